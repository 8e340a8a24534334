import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadPageScripts, MemoryStorage, plain } from './load-page-scripts.mjs';

// The page's scripts with a clock the test moves by hand; the timer's next
// tick is never due by itself.
function pageWithClock() {
    const clock = { ms: 1_000_000 };
    const page = loadPageScripts(['game-data.js', 'saved-game.js', 'timer.js'], { setTimeout: () => 0, clearTimeout: () => {} });
    return { page, clock };
}

function savedGame(storage, placeCount = 5, page = pageWithClock().page) {
    return new page.SavedGame({ key: 'game-key', placeCount, storage });
}

const stored = (storage) => JSON.parse(storage.getItem('game-key'));

test('removing a team takes its marks and renumbers the marks of the teams after it', () => {
    const game = savedGame(new MemoryStorage());
    game.addTeam();
    game.addTeam();
    game.toggleMark(0, 0);
    game.toggleMark(0, 1);
    game.toggleMark(1, 2);
    game.removeTeam(1);
    assert.deepEqual(plain(game.state.marks), { 0: [0], 1: [1] });
    assert.deepEqual(plain(game.totals()), [1, 1]);
});

test('a saved game comes back from storage, and marks of unknown places or teams are dropped', () => {
    const storage = new MemoryStorage();
    storage.setItem('game-key', JSON.stringify({ place: 2, teams: ['А', 'Б'], marks: { 1: [0, 1, 7], 9: [0] } }));
    const game = savedGame(storage);
    assert.equal(game.state.place, 2);
    assert.deepEqual(plain(game.state.marks), { 1: [0, 1] });
});

test('tampered fields of a stored game are refused, field by field', () => {
    const cases = [
        { field: 'teams', value: [null, { name: 'x' }, 5, 'Совы', ''], read: ['Команда 1', 'Команда 2', 'Команда 3', 'Совы', ''] },
        { field: 'teams', value: 'Совы', read: ['Команда 1'] },
        { field: 'timer', value: { elapsed: -5, startedAt: null }, read: null },
        { field: 'timer', value: { elapsed: 1000, startedAt: 'now' }, read: null },
        { field: 'timer', value: { elapsed: 1000, startedAt: 2000 }, read: { elapsed: 1000, startedAt: 2000 } },
        { field: 'revision', value: 1e300, read: 0 },
        { field: 'revision', value: -3, read: 0 },
    ];
    for (const { field, value, read } of cases) {
        const storage = new MemoryStorage();
        storage.setItem('game-key', JSON.stringify({ [field]: value }));
        assert.deepEqual(plain(savedGame(storage).state[field]), read, `${field} stored as ${JSON.stringify(value)}`);
    }
    const storage = new MemoryStorage();
    storage.setItem('game-key', JSON.stringify({ teams: [null, {}] }));
    const game = savedGame(storage);
    assert.deepEqual([game.teamName(0), game.teamName(1)], ['Команда 1', 'Команда 2'], 'the names shown for tampered teams');
});

// Tab B opened the page before tab A named its teams and marked; whatever
// B then does is done on A's game, which it takes first.
const ChangesOfAnOlderTab = [
    { name: 'a mark', change: (game) => game.toggleMark(0, 0), marks: { 0: [0], 1: [1] } },
    { name: 'a step on', change: (game) => game.moveTo(1, 'answer', true), marks: { 1: [1] } },
    { name: 'a team more', change: (game) => game.addTeam(), teams: ['Совы', 'Ежи', 'Команда 3'], marks: { 1: [1] } },
    { name: 'a name typed', change: (game) => game.renameTeam(0, 'Совушки'), teams: ['Совушки', 'Ежи'], marks: { 1: [1] } },
    { name: 'the times', change: (game) => game.setTimes({ discussion: 20 }), marks: { 1: [1] } },
    { name: 'the sound', change: (game) => game.setMuted(true), marks: { 1: [1] } },
    { name: 'the timer', change: (game) => game.setTimer({ elapsed: 0, startedAt: 5 }), marks: { 1: [1] } },
];

test('a change made in a tab that is behind keeps the other tab\'s teams and marks', () => {
    for (const c of ChangesOfAnOlderTab) {
        const storage = new MemoryStorage();
        const older = savedGame(storage);
        const host = savedGame(storage);
        host.addTeam();
        host.renameTeam(0, 'Совы');
        host.renameTeam(1, 'Ежи');
        host.toggleMark(1, 1);
        c.change(older);
        const game = stored(storage);
        assert.deepEqual([game.teams, game.marks], [c.teams || ['Совы', 'Ежи'], c.marks], c.name);
        assert.equal(game.revision, 5, `${c.name}: the revision after five changes`);
        assert.ok(host.takeNewer(), `${c.name}: the host takes the other tab's change`);
        assert.deepEqual(plain(host.state), game, `${c.name}: the host's game`);
    }
});

test('a tab takes only a newer game, and every change writes the next revision', () => {
    const storage = new MemoryStorage();
    const first = savedGame(storage);
    const second = savedGame(storage);
    assert.equal(second.takeNewer(), false, 'nothing written yet');
    first.addTeam();
    first.toggleMark(0, 1);
    assert.deepEqual([stored(storage).revision, second.takeNewer(), second.state.revision], [2, true, 2]);
    assert.equal(second.takeNewer(), false, 'the same revision again');
    // An older game written over it (a page of an older version, say) is not taken.
    storage.setItem('game-key', JSON.stringify({ ...stored(storage), revision: 1, teams: ['Старая'] }));
    assert.equal(second.takeNewer(), false, 'an older revision');
    second.toggleMark(0, 0);
    assert.deepEqual([stored(storage).revision, stored(storage).teams], [3, ['Команда 1', 'Команда 2']]);
});

test('a new game keeps the teams unless asked not to, and the times and sound always', () => {
    for (const keepTeams of [true, false]) {
        const game = savedGame(new MemoryStorage());
        game.addTeam();
        game.renameTeam(0, 'Совы');
        game.setTimes({ discussion: 30 });
        game.setMuted(true);
        game.moveTo(3, 'answer', true);
        game.toggleMark(3, 1);
        game.newGame(keepTeams);
        const { teams, marks, place, started, discussion, muted, revision } = game.state;
        assert.deepEqual(plain({ teams, marks, place, started, discussion, muted, revision }), {
            teams: keepTeams ? ['Совы', 'Команда 2'] : ['Команда 1'], marks: {}, place: 0, started: false,
            discussion: 30, muted: true, revision: 7,
        }, `keepTeams ${keepTeams}`);
    }
});

// The timer started (and maybe paused), then the page reloaded: a new saved
// game and timer from the same storage, some time later by the clock.
const TimersAcrossAReload = [
    { name: 'running, reloaded at once', run: 25_000, paused: false, later: 0, shows: ['discussion', 35] },
    { name: 'running, reloaded 3 s later', run: 25_000, paused: false, later: 3_000, shows: ['discussion', 32] },
    { name: 'paused, reloaded a minute later', run: 30_000, paused: true, later: 60_000, shows: ['discussion', 30] },
    { name: 'running into the writing time', run: 58_000, paused: false, later: 4_000, shows: ['writing', 8] },
    { name: 'running past its end', run: 58_000, paused: false, later: 60_000, shows: ['over', 0] },
];

test('a reload finds the timer where it was, running on if it ran, with the signals past kept silent', () => {
    for (const c of TimersAcrossAReload) {
        const { page, clock } = pageWithClock();
        const storage = new MemoryStorage();
        const tones = [];
        const signals = { wake() {}, play: (name) => tones.push(name) };
        const before = new page.GameTimer(signals, null, () => clock.ms);
        const game = savedGame(storage, 5, page);
        before.toggle();
        clock.ms += c.run;
        before.tick();
        if (c.paused) before.toggle();
        game.setTimer(before.snapshot());
        const heard = tones.length;
        clock.ms += c.later;

        const after = new page.GameTimer(signals, null, () => clock.ms);
        after.restore(savedGame(storage, 5, page).state.timer);
        const { phase, left } = after.view();
        assert.deepEqual([phase, left, after.running], [...c.shows, !c.paused && c.shows[0] !== 'over'], c.name);
        assert.equal(tones.length, heard, `${c.name}: signals sounded again on restoring`);
    }
    // The signal still to come sounds when it is due.
    const { page, clock } = pageWithClock();
    const tones = [];
    const timer = new page.GameTimer({ wake() {}, play: (name) => tones.push(name) }, null, () => clock.ms);
    timer.restore({ elapsed: 45_000, startedAt: null });
    timer.toggle();
    clock.ms += 5_000;
    timer.tick();
    assert.deepEqual(tones, ['warning']);
});

test('a moved step keeps the timer only on the question it belongs to', () => {
    const game = savedGame(new MemoryStorage());
    game.moveTo(2, 'question', true);
    game.setTimer({ elapsed: 0, startedAt: 100 });
    game.moveTo(2, 'question', true);
    assert.deepEqual(plain(game.state.timer), { elapsed: 0, startedAt: 100 }, 'back at the same question');
    game.moveTo(2, 'answer', true);
    assert.equal(game.state.timer, null, 'on its answer');
});

test('a saved game belongs to the questions, not to the files\' names', () => {
    const { page } = pageWithClock();
    const pack = (answer) => ({ packs: [{ file: 'pack.txt', title: 'Пакет', questions: [{ text: [{ p: 'Вопрос' }], answer: [{ p: answer }] }] }] });
    const first = new page.Game(pack('Первый'));
    const second = new page.Game(pack('Второй'));
    assert.notEqual(first.storageKey, second.storageKey, 'two packs of one name and size');
    assert.equal(first.storageKey, new page.Game(pack('Первый')).storageKey, 'the same questions again');
    assert.equal(first.legacyStorageKey, second.legacyStorageKey, 'the older pages\' key, by names and sizes');

    // A game saved by an older page goes to the first page of these names
    // opened, and only to it.
    const storage = new MemoryStorage();
    storage.setItem(first.legacyStorageKey, JSON.stringify({ teams: ['Совы'], place: 0, marks: { 0: [0] } }));
    const open = (game) => new page.SavedGame({ key: game.storageKey, legacyKey: game.legacyStorageKey, placeCount: 1, storage });
    assert.deepEqual(plain(open(first).state.teams), ['Совы'], 'the older page\'s game');
    assert.equal(storage.getItem(first.legacyStorageKey), null, 'the older key after it was taken');
    assert.deepEqual(plain(open(second).state.teams), ['Команда 1'], 'a page of other questions under those names');
    assert.deepEqual(plain(open(first).state.teams), ['Совы'], 'the first page again');
});

test('U undoes the mark changes one by one, latest first, and then nothing', () => {
    const game = savedGame(new MemoryStorage());
    game.addTeam();
    game.toggleMark(0, 0);
    game.toggleMark(1, 1);
    game.toggleMark(0, 0);
    const undone = [game.undoMark(), game.undoMark()].map(plain);
    assert.deepEqual(undone, [{ place: 0, team: 0, taken: true }, { place: 1, team: 1, taken: false }]);
    assert.deepEqual(plain(game.state.marks), { 0: [0] });
    assert.deepEqual(plain(game.undoMark()), { place: 0, team: 0, taken: false });
    assert.deepEqual([game.undoMark(), plain(game.state.marks)], [null, {}]);
});

test('a settled dispute sets the mark, and undoing it puts the mark and the open dispute back', () => {
    const game = savedGame(new MemoryStorage());
    game.addTeam();
    game.toggleMark(2, 1);
    game.addDispute(2, 1, 'кит');
    game.addDispute(3, 0, 'лось');
    game.settleDispute(0, 'rejected');
    game.settleDispute(1, 'accepted');
    assert.deepEqual(plain(game.state.marks), { 3: [0] });
    assert.deepEqual(plain(game.state.disputes.map((d) => d.outcome)), ['rejected', 'accepted']);
    game.undoMark();
    game.undoMark();
    assert.deepEqual([plain(game.state.marks), plain(game.state.disputes.map((d) => d.outcome))], [{ 2: [1] }, [null, null]]);
    // Accepted where the team had the mark already, the settling is still
    // one change of its own: its undo opens the dispute, not the toggle before.
    game.settleDispute(0, 'accepted');
    game.undoMark();
    assert.deepEqual([plain(game.state.marks), game.state.disputes[0].outcome], [{ 2: [1] }, null]);
    // Opened again after an appeal, a dispute keeps its mark till settled anew.
    game.settleDispute(1, 'accepted');
    game.settleDispute(1, null);
    assert.deepEqual([plain(game.state.marks), game.state.disputes[1].outcome], [{ 2: [1], 3: [0] }, null]);
    game.undoMark();
    assert.equal(game.state.disputes[1].outcome, 'accepted');
});

test('removing a team takes its disputes and its ID, the others keep theirs', () => {
    const game = savedGame(new MemoryStorage());
    game.addTeams([{ name: 'Б', id: '2', town: 'Брест' }, { name: 'В', id: '3', town: '' }]);
    game.addDispute(0, 1, 'б');
    game.addDispute(1, 2, 'в');
    game.removeTeam(1);
    assert.deepEqual(plain(game.state.teamInfo), [{ id: '', town: '' }, { id: '3', town: '' }]);
    assert.deepEqual(plain(game.state.disputes), [{ place: 1, team: 1, comment: 'в', outcome: null }]);
    assert.equal(game.undoMark(), null);
});

test('a hundred teams at most: a list too long is taken as far as it goes, a list may take the teams\' place', () => {
    const game = savedGame(new MemoryStorage());
    const list = (count) => Array.from({ length: count }, (_, i) => ({ name: `К${i}`, id: String(i), town: '' }));
    assert.deepEqual([game.addTeams(list(150)), game.state.teams.length, game.state.teamInfo.length], [99, 100, 100]);
    game.addTeam();
    assert.equal(game.state.teams.length, 100);
    assert.deepEqual([game.addTeams(list(2), true), plain(game.state.teams), plain(game.state.teamInfo)],
        [2, ['К0', 'К1'], [{ id: '0', town: '' }, { id: '1', town: '' }]]);
});

test('saved IDs, towns and disputes come back checked: a dispute of an unknown team or of a wrong outcome is mended or dropped', () => {
    const storage = new MemoryStorage();
    storage.setItem('game-key', JSON.stringify({
        teams: ['А', 'Б'], teamInfo: [{ id: '7', town: 'Орёл' }, { id: 8 }],
        disputes: [{ place: 1, team: 1, comment: 'к', outcome: 'maybe' }, { place: 1, team: 4 }, { place: 9, team: 0 }],
    }));
    const game = savedGame(storage);
    assert.deepEqual(plain(game.state.teamInfo), [{ id: '7', town: 'Орёл' }, { id: '', town: '' }]);
    assert.deepEqual(plain(game.state.disputes), [{ place: 1, team: 1, comment: 'к', outcome: null }]);
});
