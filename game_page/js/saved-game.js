// The game's state, kept in the browser's local storage under the packs'
// key after every change, so a reload or a closed tab loses nothing.

const DefaultTimes = { discussion: 60, writing: 10 };
const BlitzTimes = [20, 30];
const MaxTeams = 100;
const DisputeOutcomes = ['accepted', 'rejected'];

function freshState() {
    return {
        place: 0,            // the question the game stands at, 0-based
        step: 'question',    // 'question' or 'answer' there
        started: false,      // false until the game first left the start screen
        teams: ['Команда 1'],
        teamInfo: [blankTeamInfo()],  // per team: its rating ID and town
        discussion: DefaultTimes.discussion,
        writing: DefaultTimes.writing,
        muted: false,
        marks: {},           // place -> the indexes of the teams that took it
        disputes: [],        // { place, team, comment, outcome: null, 'accepted' or 'rejected' }
    };
}

function blankTeamInfo() {
    return { id: '', town: '' };
}

function validTime(value, fallback) {
    const seconds = Math.round(Number(value));
    return Number.isFinite(seconds) && seconds >= 1 && seconds <= 3600 ? seconds : fallback;
}

const shortText = (value, length) => (typeof value === 'string' ? value.slice(0, length) : '');

// A saved state, with anything out of shape replaced by the default: the
// stored text (or an opened game file) may come from another version of
// the page.
function readState(saved, placeCount) {
    const state = freshState();
    if (!saved || typeof saved !== 'object') return state;
    if (Number.isInteger(saved.place) && saved.place >= 0 && saved.place < placeCount) state.place = saved.place;
    if (saved.step === 'answer') state.step = 'answer';
    state.started = saved.started === true;
    if (Array.isArray(saved.teams) && saved.teams.length >= 1)
        state.teams = saved.teams.slice(0, MaxTeams).map((name) => String(name));
    state.teamInfo = state.teams.map((_, team) => {
        const info = Array.isArray(saved.teamInfo) ? saved.teamInfo[team] : null;
        return { id: shortText(info?.id, 20), town: shortText(info?.town, 80) };
    });
    state.discussion = validTime(saved.discussion, state.discussion);
    state.writing = validTime(saved.writing, state.writing);
    state.muted = saved.muted === true;
    if (saved.marks && typeof saved.marks === 'object') {
        for (const [place, teams] of Object.entries(saved.marks)) {
            const at = Number(place);
            if (!Number.isInteger(at) || at < 0 || at >= placeCount || !Array.isArray(teams)) continue;
            const valid = teams.filter((t) => Number.isInteger(t) && t >= 0 && t < state.teams.length);
            if (valid.length) state.marks[at] = [...new Set(valid)].sort((a, b) => a - b);
        }
    }
    for (const d of Array.isArray(saved.disputes) ? saved.disputes : []) {
        if (!d || !Number.isInteger(d.place) || d.place < 0 || d.place >= placeCount) continue;
        if (!Number.isInteger(d.team) || d.team < 0 || d.team >= state.teams.length) continue;
        const outcome = DisputeOutcomes.includes(d.outcome) ? d.outcome : null;
        state.disputes.push({ place: d.place, team: d.team, comment: shortText(d.comment, 1000), outcome });
    }
    return state;
}

class SavedGame {
    constructor(key, placeCount) {
        this.key = key;
        this.placeCount = placeCount;
        this.storageWorks = true;
        this.state = this.load();
        // The mark changes, latest last, for undoing them; this page's own only.
        this.markChanges = [];
    }

    load() {
        let saved = null;
        try {
            saved = JSON.parse(localStorage.getItem(this.key) || 'null');
        } catch {
            this.storageWorks = false;
        }
        return readState(saved, this.placeCount);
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
        this.markChanges = [];
    }

    // A whole game put in place of this one (a game file opened).
    replace(state) {
        this.state = state;
        this.markChanges = [];
        this.save();
    }

    isMarked(place, team) {
        return (this.state.marks[place] || []).includes(team);
    }

    // remember: false for the undoing itself, which the next undo does not undo.
    setMark(place, team, taken, remember = true) {
        if (this.isMarked(place, team) === taken) return;
        const teams = new Set(this.state.marks[place] || []);
        if (taken) teams.add(team);
        else teams.delete(team);
        if (teams.size) this.state.marks[place] = [...teams].sort((a, b) => a - b);
        else delete this.state.marks[place];
        if (remember) this.markChanges.push({ place, team, taken: !taken });
        this.save();
    }

    toggleMark(place, team) {
        this.setMark(place, team, !this.isMarked(place, team));
    }

    // Puts back the mark the last change changed; returns where, or null
    // when there is nothing to undo.
    undoMark() {
        const change = this.markChanges.pop();
        if (!change) return null;
        this.setMark(change.place, change.team, change.taken, false);
        return change;
    }

    addTeam(name = `Команда ${this.state.teams.length + 1}`, info = blankTeamInfo()) {
        if (this.state.teams.length >= MaxTeams) return false;
        this.state.teams.push(name);
        this.state.teamInfo.push({ id: info.id, town: info.town });
        this.save();
        return true;
    }

    // The marks and disputes of the teams after it move down with them.
    removeTeam(team) {
        if (this.state.teams.length <= 1) return;
        this.state.teams.splice(team, 1);
        this.state.teamInfo.splice(team, 1);
        const renumber = (t) => (t > team ? t - 1 : t);
        for (const [place, teams] of Object.entries(this.state.marks)) {
            const kept = teams.filter((t) => t !== team).map(renumber);
            if (kept.length) this.state.marks[place] = kept;
            else delete this.state.marks[place];
        }
        this.state.disputes = this.state.disputes.filter((d) => d.team !== team).map((d) => ({ ...d, team: renumber(d.team) }));
        this.markChanges = [];
        this.save();
    }

    teamName(team) {
        return this.state.teams[team].trim() || `Команда ${team + 1}`;
    }

    addDispute(place, team, comment) {
        this.state.disputes.push({ place, team, comment, outcome: null });
        this.save();
    }

    // An accepted dispute takes the question for the team, a rejected one
    // does not.
    settleDispute(index, outcome) {
        const dispute = this.state.disputes[index];
        dispute.outcome = outcome;
        this.setMark(dispute.place, dispute.team, outcome === 'accepted');
        this.save();
    }

    // Totals per team, and the furthest place anything happened at.
    totals() {
        const totals = this.state.teams.map(() => 0);
        for (const teams of Object.values(this.state.marks)) for (const t of teams) totals[t] += 1;
        return totals;
    }
}
