// The game's state, kept in the browser's local storage under the game's
// key after every change, so a reload or a closed tab loses nothing. Every
// tab and window that has the page open plays the one stored game.
//
// The state as it is stored (JSON):
//   revision    how many changes have been written: each writes revision + 1
//   place       the question the game stands at, 0-based
//   step        'question' or 'answer' there
//   item        the item on show of a blitz, a duplet or a theme (game-steps.js)
//   started     false until the game first left the start screen
//   teams       the teams' names, in order (a team is its index)
//   teamInfo    for each team { id: its rating ID, town }, both text, maybe empty
//   discussion, writing   the timer's seconds
//   blitz, duplet         the seconds of each item of a blitz, of a duplet
//   copies      of each handout per team, when they are printed
//   ownTimes    null, or { place, discussion, writing }: the times of that
//               question alone, changed during the game
//   muted       the signals are off
//   marks       { place: [indexes of the teams that took it] }
//   disputes    [{ place, team, comment, outcome: null, 'accepted' or 'rejected' }]
//   timer       the question's timer: null while it stands at its start,
//               else { elapsed: ms run before it last started,
//                      startedAt: the clock's ms then, null while paused }
//
// Tabs: a change is made on the newest stored state. Before it changes
// anything a tab takes what another tab wrote since (read before write),
// so it never writes an older game over a newer one; the other tabs hear of
// the change through the window's storage event and take it (takeNewer).

const DefaultTimes = { discussion: 60, writing: 10 };
const BlitzTimes = [20, 30];
const ItemTimes = { blitz: 20, duplet: 30 };
const MaxCopies = 10;
const MaxTeams = 100;
const DisputeOutcomes = ['accepted', 'rejected'];

function defaultTeamName(team) {
    return `Команда ${team + 1}`;
}

function blankTeamInfo() {
    return { id: '', town: '' };
}

function freshState(teams = [defaultTeamName(0)], teamInfo = teams.map(blankTeamInfo)) {
    return {
        revision: 0,
        place: 0,
        step: 'question',
        item: 0,
        started: false,
        teams,
        teamInfo,
        discussion: DefaultTimes.discussion,
        writing: DefaultTimes.writing,
        blitz: ItemTimes.blitz,
        duplet: ItemTimes.duplet,
        copies: 1,
        ownTimes: null,
        muted: false,
        marks: {},
        disputes: [],
        timer: null,
    };
}

const shortText = (value, length) => (typeof value === 'string' ? value.slice(0, length) : '');

function validTime(value, fallback) {
    const seconds = Math.round(Number(value));
    return Number.isFinite(seconds) && seconds >= 1 && seconds <= 3600 ? seconds : fallback;
}

function validTimer(timer) {
    if (!timer || typeof timer !== 'object') return null;
    const { elapsed, startedAt } = timer;
    if (!Number.isFinite(elapsed) || elapsed < 0) return null;
    if (startedAt !== null && !Number.isFinite(startedAt)) return null;
    return { elapsed, startedAt };
}

// What was saved, with anything out of shape replaced by the default: the
// stored text may come from another version of the page, or be tampered with.
function stateFrom(saved, placeCount) {
    const state = freshState();
    if (!saved || typeof saved !== 'object') return state;
    if (Number.isSafeInteger(saved.revision) && saved.revision > 0) state.revision = saved.revision;
    if (Number.isInteger(saved.place) && saved.place >= 0 && saved.place < placeCount) state.place = saved.place;
    if (saved.step === 'answer') state.step = 'answer';
    if (Number.isInteger(saved.item) && saved.item >= 0 && saved.item < 100) state.item = saved.item;
    state.started = saved.started === true;
    // A name that is not text (null, an object) is no name: the team keeps its place under its number.
    if (Array.isArray(saved.teams) && saved.teams.length >= 1)
        state.teams = saved.teams.slice(0, MaxTeams).map((name, team) => (typeof name === 'string' ? name : defaultTeamName(team)));
    state.teamInfo = state.teams.map((_, team) => {
        const info = Array.isArray(saved.teamInfo) ? saved.teamInfo[team] : null;
        return { id: shortText(info?.id, 20), town: shortText(info?.town, 80) };
    });
    state.discussion = validTime(saved.discussion, state.discussion);
    state.writing = validTime(saved.writing, state.writing);
    state.blitz = validTime(saved.blitz, state.blitz);
    state.duplet = validTime(saved.duplet, state.duplet);
    if (Number.isInteger(saved.copies) && saved.copies >= 1 && saved.copies <= MaxCopies) state.copies = saved.copies;
    const own = saved.ownTimes;
    if (own && Number.isInteger(own.place) && own.place >= 0 && own.place < placeCount)
        state.ownTimes = { place: own.place, discussion: validTime(own.discussion, state.discussion), writing: validTime(own.writing, state.writing) };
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
    state.timer = validTimer(saved.timer);
    return state;
}

class SavedGame {
    // storage: localStorage or a stand-in, null where the browser gives none.
    // legacyKey: where pages before this one kept the game (see Game).
    constructor({ key, legacyKey = null, placeCount, storage }) {
        this.key = key;
        this.placeCount = placeCount;
        this.storage = storage;
        this.storageWorks = Boolean(storage);
        if (legacyKey) this.takeLegacy(legacyKey);
        this.state = stateFrom(this.read(), placeCount);
        // This tab's mark changes, latest last, for undoing them.
        this.markChanges = [];
        this.onChange = null;  // called after each change this tab writes
    }

    read() {
        try {
            return JSON.parse(this.storage?.getItem(this.key) || 'null');
        } catch {
            this.storageWorks = false;
            return null;
        }
    }

    // An older page kept its game under a key of its files' names. The first
    // page with this content to open takes that game, and the key is removed
    // so no page of other questions under those names is offered it.
    takeLegacy(legacyKey) {
        try {
            const old = this.storage.getItem(legacyKey);
            if (old === null) return;
            if (this.storage.getItem(this.key) === null) this.storage.setItem(this.key, old);
            this.storage.removeItem(legacyKey);
        } catch {
            this.storageWorks = false;
        }
    }

    // Takes the stored game when another tab wrote a newer one; says whether it did.
    takeNewer() {
        const stored = this.read();
        if (!stored || !(Number.isSafeInteger(stored.revision) && stored.revision > this.state.revision)) return false;
        this.state = stateFrom(stored, this.placeCount);
        return true;
    }

    // Every change goes through here: on the newest state, then written.
    change(apply) {
        this.takeNewer();
        apply(this.state);
        this.state.revision += 1;
        try {
            this.storage?.setItem(this.key, JSON.stringify(this.state));
            this.storageWorks = Boolean(this.storage);
        } catch {
            this.storageWorks = false;
        }
        this.onChange?.();
    }

    moveTo(place, step, started, item = 0) {
        this.change((state) => {
            // The timer belongs to the question on show: coming back to it from
            // the start screen (after a reload, say) finds it where it was.
            if (state.place !== place || state.step !== step || state.item !== item) state.timer = null;
            if (state.ownTimes && state.ownTimes.place !== place) state.ownTimes = null;
            state.place = place;
            state.step = step;
            state.item = item;
            if (started) state.started = true;
        });
    }

    setTimer(timer) {
        this.change((state) => { state.timer = validTimer(timer); });
    }

    setTimes(times) {
        this.change((state) => {
            state.discussion = validTime(times.discussion, state.discussion);
            state.writing = validTime(times.writing, state.writing);
            state.blitz = validTime(times.blitz, state.blitz);
            state.duplet = validTime(times.duplet, state.duplet);
            state.ownTimes = null;
            state.timer = null;
        });
    }

    // Times for the question at place alone; moving on leaves them behind.
    setOwnTimes(place, times) {
        this.change((state) => {
            state.ownTimes = { place, discussion: validTime(times.discussion, state.discussion), writing: validTime(times.writing, state.writing) };
            state.timer = null;
        });
    }

    setCopies(copies) {
        this.change((state) => { if (Number.isInteger(copies) && copies >= 1 && copies <= MaxCopies) state.copies = copies; });
    }

    setMuted(muted) {
        this.change((state) => { state.muted = muted; });
    }

    // keepTeams: the same teams play again, with no marks.
    newGame(keepTeams) {
        this.change((state) => {
            const { revision, teams, teamInfo, discussion, writing, blitz, duplet, copies, muted } = state;
            Object.assign(state, keepTeams ? freshState(teams, teamInfo) : freshState(),
                { revision, discussion, writing, blitz, duplet, copies, muted });
        });
        this.markChanges = [];
    }

    // A whole game put in place of this one (a game file opened); its timer
    // ran on another clock, so it starts again. It is written as newer than
    // both, so another tab of this page takes it and never writes over it.
    replace(saved) {
        this.change((state) => {
            const revision = Math.max(state.revision, saved.revision);
            Object.assign(state, saved, { revision, timer: null });
        });
        this.markChanges = [];
    }

    isMarked(place, team) {
        return (this.state.marks[place] || []).includes(team);
    }

    // remember: false for the undoing itself, which the next undo does not undo.
    setMark(place, team, taken, remember = true) {
        this.change((state) => {
            const teams = new Set(state.marks[place] || []);
            if (team >= state.teams.length || teams.has(team) === taken) return;
            if (taken) teams.add(team);
            else teams.delete(team);
            if (teams.size) state.marks[place] = [...teams].sort((a, b) => a - b);
            else delete state.marks[place];
            if (remember) this.markChanges.push({ place, team, taken: !taken });
        });
    }

    toggleMark(place, team) {
        this.takeNewer();
        this.setMark(place, team, !this.isMarked(place, team));
    }

    // Puts back the mark the last change changed; returns where, or null
    // when there is nothing to undo.
    undoMark() {
        const change = this.markChanges.pop();
        if (!change) return null;
        if (change.dispute !== undefined)
            this.change((state) => { if (state.disputes[change.dispute]) state.disputes[change.dispute].outcome = change.outcome; });
        this.setMark(change.place, change.team, change.taken, false);
        return change;
    }

    renameTeam(team, name) {
        this.change((state) => { if (team < state.teams.length) state.teams[team] = String(name); });
    }

    addTeam() {
        this.addTeams([{ name: null, ...blankTeamInfo() }]);
    }

    // teams: [{ name (null: the default), id, town }]; with replace they take
    // the place of the teams there are. Returns how many were taken: no more
    // than MaxTeams play.
    addTeams(teams, replace = false) {
        let taken = 0;
        this.change((state) => {
            if (replace) [state.teams, state.teamInfo] = [[], []];
            for (const { name, id, town } of teams.slice(0, MaxTeams - state.teams.length)) {
                state.teams.push(name ?? defaultTeamName(state.teams.length));
                state.teamInfo.push({ id, town });
                ++taken;
            }
        });
        return taken;
    }

    // The marks and disputes of the teams after it move down with them.
    removeTeam(team) {
        this.change((state) => {
            if (state.teams.length <= 1 || team >= state.teams.length) return;
            state.teams.splice(team, 1);
            state.teamInfo.splice(team, 1);
            const renumber = (t) => (t > team ? t - 1 : t);
            for (const [place, teams] of Object.entries(state.marks)) {
                const kept = teams.filter((t) => t !== team).map(renumber);
                if (kept.length) state.marks[place] = kept;
                else delete state.marks[place];
            }
            state.disputes = state.disputes.filter((d) => d.team !== team).map((d) => ({ ...d, team: renumber(d.team) }));
        });
        this.markChanges = [];
    }

    teamName(team) {
        return this.state.teams[team].trim() || defaultTeamName(team);
    }

    addDispute(place, team, comment) {
        this.change((state) => {
            if (team < state.teams.length) state.disputes.push({ place, team, comment, outcome: null });
        });
    }

    // An accepted dispute takes the question for the team, a rejected one
    // does not; outcome null opens a settled one again (an appeal), its mark
    // left as it is. One undo puts back both the mark and the dispute's
    // outcome before.
    settleDispute(index, outcome) {
        this.takeNewer();
        const dispute = this.state.disputes[index];
        if (!dispute) return;
        const { place, team, outcome: before } = dispute;
        const taken = this.isMarked(place, team);
        this.change((state) => { if (state.disputes[index]) state.disputes[index].outcome = outcome; });
        if (outcome) this.setMark(place, team, outcome === 'accepted', false);
        this.markChanges.push({ place, team, taken, dispute: index, outcome: before });
    }

    // How many of the questions counted each team took (the warm-up is not: Game.isWarmUp).
    totals(counted = () => true) {
        const totals = this.state.teams.map(() => 0);
        for (const [place, teams] of Object.entries(this.state.marks))
            if (counted(Number(place))) for (const t of teams) totals[t] += 1;
        return totals;
    }
}
