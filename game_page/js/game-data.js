// The game's data: the packs from the page's JSON element, and the game's
// places, every question of every pack in order ("n из M" counts them).

// The fields of an answer, in the order they are shown, under their labels.
const AnswerFields = [
    ['accepted', 'Зачёт'],
    ['rejected', 'Незачёт'],
    ['comment', 'Комментарий'],
    ['source', 'Источник'],
    ['author', 'Автор'],
    ['rating', 'Рейтинг'],
];

// The pack's headings its summary shows, under their labels.
const HeadingLabels = {
    date: 'Дата',
    editors: 'Редакторы',
    author: 'Автор',
    info: 'Инфо',
};

// The game's data is longer than the browser can hold as one string
// (korvimo-pack warns of such a page when it writes it).
class GameDataTooLarge extends Error {
    constructor(units) {
        super(`${Math.round(units / 1048576)} МБ`);
        this.units = units;
    }
}

// The data element's text: {"packs":[...]}, or nothing in the empty page.
// Throws on data that is not such an object.
function readGameData(doc) {
    const node = doc.getElementById('game-data');
    const raw = node ? node.textContent : '';
    // Text too long for one string reads as empty, though the element's text nodes have their lengths.
    const held = node ? Array.from(node.childNodes, (child) => child.length || 0).reduce((a, b) => a + b, 0) : 0;
    if (raw.length < held) throw new GameDataTooLarge(held);
    const text = raw.trim();
    if (!text) return null;
    const data = JSON.parse(text);
    if (!data || !Array.isArray(data.packs)) throw new Error('no "packs" list');
    return data;
}

function packTitle(pack) {
    return pack.title || pack.file || 'Пакет';
}

// A stored pack's outline has only its questions' tours (pack-store.js).
function questionCount(pack) {
    return (pack.questionTours || pack.questions || []).length;
}

function hashText(text) {
    // FNV-1a: short, stable keys; not for security.
    let hash = 0x811c9dc5;
    for (let i = 0; i < text.length; ++i) {
        hash ^= text.charCodeAt(i);
        hash = Math.imul(hash, 0x01000193) >>> 0;
    }
    return hash.toString(16).padStart(8, '0');
}

class Game {
    // data.store, where there is one, holds the packs' questions, and
    // data.packs only their outlines (numbers and tours); data.packKeys
    // then has each pack's hash. A place is asked for by place(), all of
    // them gone through by places.forEach, as an array's.
    constructor(data) {
        this.packs = data.packs;
        this.store = data.store || null;
        // Those of stored packs are made when asked for (stored-places.js).
        this.places = this.store ? new StoredPlaces(this.store, this.packs) : [];
        if (!this.store) {
            this.packs.forEach((pack, packIndex) => {
                (pack.questions || []).forEach((question, index) => this.places.push({ pack, packIndex, question, tour: question.tour }));
            });
        }
        // One saved game per game's data: two pages of other questions under
        // the same file names have games of their own.
        // Pack by pack: the whole game's data may be more than one string can hold.
        // Packs read compactly come with their keys, made while they were read.
        const packKeys = data.packKeys || this.packs.map((pack) => hashText(JSON.stringify(pack)));
        this.storageKey = `korvimo-game:${hashText(packKeys.join())}`;
        // Where pages before kept it, by the packs' files, titles and sizes.
        const identity = this.packs.map((p) => [p.file, p.title, questionCount(p)]);
        this.legacyStorageKey = `korvimo-game:${hashText(JSON.stringify(identity))}`;
        this.onLayoutChange = null;
        this.mediaUrl = null;  // see mediaBlock
        this.mediaFile = null;  // the picked file of that name, for the room's window (room-view.js)
    }

    get count() { return this.places.length; }

    // { pack, packIndex, question, tour } of a place of the game.
    place(place) {
        return this.store ? this.places.at(place) : this.places[place];
    }

    // "Вопрос 5 · Тур 2": the question's own number and its tour's number in
    // the game; a warm-up tour's question names no tour (its number is 0 or none).
    heading(place) {
        const { question } = this.place(place);
        const { number } = this.tourAt(place);
        const parts = [`Вопрос ${question.number || place + 1}`];
        if (number) parts.push(`Тур ${number}`);
        return parts.join(' · ');
    }

    // The game's tours in order: [{ place, number, pack, packIndex }], place
    // the tour's first question. Every screen names a tour by its number here.
    // A game of one pack has that pack's tours under the pack's own numbers
    // (packTourNumbers; none for a pack without tours); in a game of several
    // packs they are numbered through the game, a pack without tours being
    // one tour, as a host calls them out when the packs are played one after
    // another.
    get tours() {
        if (!this.tourList) this.tourList = listTours(this);
        return this.tourList;
    }

    // The tour place is in.
    tourAt(place) {
        const tours = this.tours;
        let [low, high] = [0, tours.length - 1];
        while (low < high) {
            const mid = (low + high + 1) >> 1;
            if (tours[mid].place <= place) low = mid; else high = mid - 1;
        }
        return tours[low];
    }

    // By the place's own tour, which a stored pack's place has at hand.
    tour(place) {
        const { pack, tour } = this.place(place);
        return Number.isInteger(tour) ? pack.tours?.[tour] || null : null;
    }

    // Played and timed, but in no total, place or export (question-parts.js).
    isWarmUp(place) {
        return isWarmUpQuestion(this.place(place).question, this.tour(place)?.title || '');
    }

    // The pack's and the tour's "Вид:" letters.
    kindLetters(place) {
        return `${this.place(place).pack.kind || ''} ${this.tour(place)?.kind || ''}`;
    }

    // The preamble and items of a blitz, a duplet or a "Своя игра" theme, or
    // null for a question played whole (question-parts.js).
    items(place) {
        return questionItems(this.place(place).question, this.kindLetters(place));
    }

    // A blitz's or a duplet's answer item by item, or null for one checked
    // whole (question-parts.js).
    answerItems(place) {
        return answerItems(this.place(place).question, this.kindLetters(place));
    }

    // The tour's own title, where it says more than its number ("1 тур").
    tourTitle(place) {
        return meaningfulTitle(this.tour(place)?.title);
    }

    // What names one of the game's tours besides its number: in a game of
    // one pack the tour's own title (or "Тур N"); in a game of several the
    // pack's title and the tour's, where that says more than the pack's own
    // number of it, which would read as another tour's.
    tourCaption(tour) {
        const own = (tour.pack.tours?.[tour.tour]?.title || '').trim();
        if (this.packs.length === 1) return own || (tour.number ? `Тур ${tour.number}` : '');
        return [packTitle(tour.pack), meaningfulTitle(own)].filter(Boolean).join(' · ');
    }
}

function meaningfulTitle(title) {
    const text = (title || '').trim();
    return /^(?:\d+\s*тур|тур\s*\d+)\.?$/i.test(text) ? '' : text;
}

// A pack's own numbers of its tours, as its titles count them: a warm-up
// tour ("Разминка", isWarmUpTourTitle) is not one of them, so the tour after
// it is tour 1, as the pack calls it and the score sheet heads it. A warm-up
// before the first tour is tour 0, the "нулевой тур" a host may start at;
// one further on has no number.
function packTourNumbers(pack) {
    let counted = 0;
    return (pack.tours || []).map((tour) => {
        if (!isWarmUpTourTitle(tour.title || '')) return ++counted;
        return counted ? null : 0;
    });
}

function listTours(game) {
    const several = game.packs.length > 1;
    const ownNumbers = several ? [] : packTourNumbers(game.packs[0] || {});
    const tours = [];
    game.places.forEach(({ pack, packIndex, tour }, place) => {
        const last = tours[tours.length - 1];
        if (last && last.packIndex === packIndex && last.tour === tour) return;
        const own = Number.isInteger(tour) ? ownNumbers[tour] ?? null : null;
        tours.push({ place, packIndex, pack, tour, number: several ? tours.length + 1 : own });
    });
    return tours;
}
