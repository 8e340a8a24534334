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
