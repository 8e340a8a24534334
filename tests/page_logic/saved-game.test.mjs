import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadPageScripts, MemoryStorage, plain } from './load-page-scripts.mjs';

function savedGame(storage, placeCount = 5) {
    const page = loadPageScripts(['saved-game.js'], { localStorage: storage });
    return new page.SavedGame('game-key', placeCount);
}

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

test('a settled dispute sets the mark, and undoing it puts the mark back', () => {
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
    assert.deepEqual(plain(game.state.marks), { 2: [1] });
});

test('removing a team takes its disputes and its ID, the others keep theirs', () => {
    const game = savedGame(new MemoryStorage());
    game.addTeam('Б', { id: '2', town: 'Брест' });
    game.addTeam('В', { id: '3', town: '' });
    game.addDispute(0, 1, 'б');
    game.addDispute(1, 2, 'в');
    game.removeTeam(1);
    assert.deepEqual(plain(game.state.teamInfo), [{ id: '', town: '' }, { id: '3', town: '' }]);
    assert.deepEqual(plain(game.state.disputes), [{ place: 1, team: 1, comment: 'в', outcome: null }]);
    assert.equal(game.undoMark(), null);
});

test('a hundred teams at most', () => {
    const game = savedGame(new MemoryStorage());
    while (game.addTeam());
    assert.equal(game.state.teams.length, 100);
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
