// The game's state, kept in the browser's local storage under the packs'
// key after every change, so a reload or a closed tab loses nothing.

const DefaultTimes = { discussion: 60, writing: 10 };
const BlitzTimes = [20, 30];
// Seconds of discussion of each item of a blitz and of a duplet.
const ItemTimes = { blitz: 20, duplet: 30 };
const MaxTeams = 9;  // one key each, 1 to 9
const MaxCopies = 10;

function freshState() {
    return {
        place: 0,            // the question the game stands at, 0-based
        step: 'question',    // 'question' or 'answer' there
        item: 0,             // the item on show of a blitz, a duplet or a theme
        started: false,      // false until the game first left the start screen
        teams: ['Команда 1'],
        discussion: DefaultTimes.discussion,
        writing: DefaultTimes.writing,
        blitz: ItemTimes.blitz,
        duplet: ItemTimes.duplet,
        copies: 1,           // of each handout per team, when printed
        muted: false,
        marks: {},           // place -> the indexes of the teams that took it
    };
}

function validTime(value, fallback) {
    const seconds = Math.round(Number(value));
    return Number.isFinite(seconds) && seconds >= 1 && seconds <= 3600 ? seconds : fallback;
}

class SavedGame {
    constructor(key, placeCount) {
        this.key = key;
        this.placeCount = placeCount;
        this.storageWorks = true;
        this.state = this.load();
    }

    // What was saved, with anything out of shape replaced by the default:
    // the stored text may come from another version of the page.
    load() {
        const state = freshState();
        let saved = null;
        try {
            saved = JSON.parse(localStorage.getItem(this.key) || 'null');
        } catch {
            this.storageWorks = false;
        }
        if (!saved || typeof saved !== 'object') return state;
        if (Number.isInteger(saved.place) && saved.place >= 0 && saved.place < this.placeCount) state.place = saved.place;
        if (saved.step === 'answer') state.step = 'answer';
        if (Number.isInteger(saved.item) && saved.item >= 0 && saved.item < 100) state.item = saved.item;
        state.started = saved.started === true;
        if (Array.isArray(saved.teams) && saved.teams.length >= 1)
            state.teams = saved.teams.slice(0, MaxTeams).map((name) => String(name));
        state.discussion = validTime(saved.discussion, state.discussion);
        state.writing = validTime(saved.writing, state.writing);
        state.blitz = validTime(saved.blitz, state.blitz);
        state.duplet = validTime(saved.duplet, state.duplet);
        if (Number.isInteger(saved.copies) && saved.copies >= 1 && saved.copies <= MaxCopies) state.copies = saved.copies;
        state.muted = saved.muted === true;
        if (saved.marks && typeof saved.marks === 'object') {
            for (const [place, teams] of Object.entries(saved.marks)) {
                const at = Number(place);
                if (!Number.isInteger(at) || at < 0 || at >= this.placeCount || !Array.isArray(teams)) continue;
                const valid = teams.filter((t) => Number.isInteger(t) && t >= 0 && t < state.teams.length);
                if (valid.length) state.marks[at] = [...new Set(valid)].sort((a, b) => a - b);
            }
        }
        return state;
    }

    save() {
        try {
            localStorage.setItem(this.key, JSON.stringify(this.state));
            this.storageWorks = true;
        } catch {
            this.storageWorks = false;
        }
    }

    clear() {
        try {
            localStorage.removeItem(this.key);
        } catch {
            this.storageWorks = false;
        }
        this.state = freshState();
    }

    isMarked(place, team) {
        return (this.state.marks[place] || []).includes(team);
    }

    toggleMark(place, team) {
        const teams = new Set(this.state.marks[place] || []);
        if (teams.has(team)) teams.delete(team);
        else teams.add(team);
        if (teams.size) this.state.marks[place] = [...teams].sort((a, b) => a - b);
        else delete this.state.marks[place];
        this.save();
    }

    addTeam() {
        if (this.state.teams.length >= MaxTeams) return;
        this.state.teams.push(`Команда ${this.state.teams.length + 1}`);
        this.save();
    }

    // The marks of the teams after it move down with them.
    removeTeam(team) {
        if (this.state.teams.length <= 1) return;
        this.state.teams.splice(team, 1);
        for (const [place, teams] of Object.entries(this.state.marks)) {
            const kept = teams.filter((t) => t !== team).map((t) => (t > team ? t - 1 : t));
            if (kept.length) this.state.marks[place] = kept;
            else delete this.state.marks[place];
        }
        this.save();
    }

    teamName(team) {
        return this.state.teams[team].trim() || `Команда ${team + 1}`;
    }

    // Totals per team, of the places counted (the warm-up is not: Game.isWarmUp).
    totals(counted = () => true) {
        const totals = this.state.teams.map(() => 0);
        for (const [place, teams] of Object.entries(this.state.marks))
            if (counted(Number(place))) for (const t of teams) totals[t] += 1;
        return totals;
    }
}
