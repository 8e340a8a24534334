// What a player training alone keeps, per set of packs, in local storage:
// each answered question's mark (taken or not), when it was answered and
// how long it took, the choice of questions (pack, tour, kind, order,
// timer) and where the current round stands.

const TrainingOrders = ['pack', 'shuffled'];

function freshTraining() {
    return {
        results: {},          // place -> { taken, at: ms since 1970, seconds }
        filter: { pack: -1, tour: -1, kind: '' },  // -1 and '' take all
        order: 'pack',
        timerOn: true,
        round: [],            // the places of the round being played
        position: 0,          // how many of them are done
    };
}

// The kinds a pack's "Вид:" letters name; a pack without one is the usual game.
function packKinds(pack) {
    return [...new Set([...(pack.kind || 'Ч').toUpperCase()].filter((ch) => /\p{L}/u.test(ch)))];
}

// The places that the filter lets through, in the game's order.
function filteredPlaces(game, filter) {
    if (filter.pack < 0 && filter.tour < 0 && !filter.kind) return Array.from({ length: game.count }, (_, place) => place);
    const out = [];
    game.places.forEach(({ pack, packIndex, tour }, place) => {
        if (filter.pack >= 0 && packIndex !== filter.pack) return;
        if (filter.tour >= 0 && tour !== filter.tour) return;
        if (filter.kind && !packKinds(pack).includes(filter.kind)) return;
        out.push(place);
    });
    return out;
}

// A copy of places in the order asked for; random() as Math.random.
function orderedPlaces(places, order, random = Math.random) {
    const out = places.slice();
    if (order !== 'shuffled') return out;
    for (let i = out.length - 1; i > 0; --i) {
        const j = Math.floor(random() * (i + 1));
        [out[i], out[j]] = [out[j], out[i]];
    }
    return out;
}

class TrainingRecord {
    constructor(key, placeCount, storage = globalThis.localStorage) {
        this.key = key;
        this.placeCount = placeCount;
        this.storage = storage;
        this.storageWorks = true;
        this.state = this.load();
    }

    isPlace(value) {
        return Number.isInteger(value) && value >= 0 && value < this.placeCount;
    }

    // What was saved, with anything out of shape left out: the stored text
    // may come from another version of the page.
    load() {
        const state = freshTraining();
        let saved = null;
        try {
            saved = JSON.parse(this.storage.getItem(this.key) || 'null');
        } catch {
            this.storageWorks = false;
        }
        if (!saved || typeof saved !== 'object') return state;
        for (const [place, result] of Object.entries(saved.results || {})) {
            if (!this.isPlace(Number(place)) || !result || typeof result.taken !== 'boolean') continue;
            state.results[place] = {
                taken: result.taken,
                at: Number.isFinite(result.at) ? result.at : 0,
                seconds: Number.isFinite(result.seconds) && result.seconds >= 0 ? result.seconds : null,
            };
        }
        const filter = saved.filter || {};
        if (Number.isInteger(filter.pack) && filter.pack >= -1) state.filter.pack = filter.pack;
        if (Number.isInteger(filter.tour) && filter.tour >= -1) state.filter.tour = filter.tour;
        if (typeof filter.kind === 'string') state.filter.kind = filter.kind.slice(0, 1);
        if (TrainingOrders.includes(saved.order)) state.order = saved.order;
        state.timerOn = saved.timerOn !== false;
        let round = null;
        try {
            round = JSON.parse(this.storage.getItem(this.roundKey) || 'null');
        } catch {
            round = null;
        }
        if (Array.isArray(round) && round.every((p) => this.isPlace(p))) {
            state.round = round;
            if (Number.isInteger(saved.position) && saved.position >= 0 && saved.position <= state.round.length)
                state.position = saved.position;
        }
        return state;
    }

    // The round is kept under a key of its own, written when a round starts:
    // a round of the whole archive is some 300 000 places, too many to write
    // again at every answer.
    get roundKey() { return `${this.key}:round`; }

    save(withRound = false) {
        try {
            if (withRound) this.storage.setItem(this.roundKey, JSON.stringify(this.state.round));
            this.storage.setItem(this.key, JSON.stringify({ ...this.state, round: undefined }));
            this.storageWorks = true;
        } catch {
            this.storageWorks = false;
        }
    }

    // The player's mark on a question; a question answered again keeps the last.
    record(place, taken, at, seconds) {
        this.state.results[place] = { taken, at, seconds };
        this.save();
    }

    result(place) {
        return this.state.results[place] || null;
    }

    // A new round over these places, the record's from now on; it is where
    // the player stands until it ends. Its places are written just after its
    // first question shows: a round of the whole archive takes a while to write.
    startRound(places) {
        this.state.round = places;
        this.state.position = 0;
        this.save();
        clearTimeout(this.roundSaving);
        this.roundSaving = setTimeout(() => this.save(true), 0);
    }

    get current() {
        const { round, position } = this.state;
        return position < round.length ? round[position] : null;
    }

    advance() {
        if (this.state.position < this.state.round.length) ++this.state.position;
        this.save();
    }

    // The places answered and not taken, in the game's order.
    missedPlaces() {
        return Object.entries(this.state.results).filter(([, r]) => !r.taken).map(([p]) => Number(p)).sort((a, b) => a - b);
    }

    // Per pack: how many of its questions were answered, taken and missed,
    // and the share taken of those answered (null before any).
    summary(game) {
        const rows = game.packs.map((pack) => ({ pack, questions: questionCount(pack), taken: 0, missed: 0, share: null }));
        // By the answered places only: the whole archive has some 300 000.
        for (const [place, result] of Object.entries(this.state.results))
            ++rows[game.place(Number(place)).packIndex][result.taken ? 'taken' : 'missed'];
        for (const row of rows) if (row.taken + row.missed) row.share = row.taken / (row.taken + row.missed);
        return rows;
    }

    // The results as a small file of their own: each answered question named
    // by its pack's file, tour and number, so it is read without the page.
    exportJson(game) {
        const results = Object.entries(this.state.results).map(([p, r]) => {
            const { pack, question } = game.place(Number(p));
            return {
                file: pack.file || '', pack: pack.title || '', tour: Number.isInteger(question.tour) ? question.tour + 1 : null,
                number: question.number || '', taken: r.taken, at: r.at ? new Date(r.at).toISOString() : null, seconds: r.seconds,
            };
        });
        const summary = this.summary(game).map(({ pack, questions, taken, missed }) => ({
            file: pack.file || '', pack: pack.title || '', questions, taken, missed,
        }));
        return JSON.stringify({ korvimoTraining: 1, summary, results }, null, 1);
    }

    clear() {
        const { filter, order, timerOn } = this.state;
        this.state = { ...freshTraining(), filter, order, timerOn };
        this.save(true);
    }
}
