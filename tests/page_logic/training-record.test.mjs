import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadPageScripts, MemoryStorage, plain } from './load-page-scripts.mjs';

// The round's places are written on a timer of their own; a test runs it when it wants.
const timers = [];
const runTimers = () => timers.splice(0).forEach((run) => run());
const page = loadPageScripts(['answer-check.js', 'game-data.js', 'training-record.js', 'question-search.js'],
    { setTimeout: (run) => timers.push(run), clearTimeout: () => {} });

const question = (number, tour, text) => ({ number: String(number), tour, text: [{ p: text }], answer: [{ p: 'Ответ' }] });
// Two packs: the first a usual game of two tours, the second a brain-ring one.
const Game = new page.Game({ packs: [
    { file: 'a.txt', title: 'Кубок А', tours: [{ title: '1 тур' }, { title: '2 тур' }],
        questions: [question(1, 0, 'Про Ёжика в тумане'), question(2, 0, 'Про кота'), question(1, 1, 'Снова про ежика')] },
    { file: 'b.txt', title: 'Брейн Б', kind: 'Б', questions: [question(1, undefined, 'Про ЁЛКУ'), question(2, undefined, 'Про море')] },
] });

const record = (storage = new MemoryStorage()) => new page.TrainingRecord('training-key', Game.count, storage);

test('the summary per pack counts taken and missed answers and the share of those answered', () => {
    const r = record();
    r.record(0, true, 1000, 12);
    r.record(1, false, 2000, 60);
    r.record(1, true, 3000, 5);  // answered again: the last mark counts
    r.record(4, false, 4000, null);
    assert.deepEqual(plain(r.summary(Game).map(({ questions, taken, missed, share }) => [questions, taken, missed, share])),
        [[3, 2, 0, 1], [2, 0, 1, 0]]);
    assert.equal(record().summary(Game)[0].share, null);
});

test('the missed questions are repeated as a round, and the results come back after a reload', () => {
    const storage = new MemoryStorage();
    const r = record(storage);
    r.startRound([4, 2, 0]);
    for (const taken of [false, true, false]) {
        r.record(r.current, taken, 5000, 3);
        r.advance();
    }
    assert.equal(r.current, null);
    assert.deepEqual(plain(r.missedPlaces()), [0, 4]);
    r.startRound(r.missedPlaces());
    r.record(r.current, true, 6000, 2);
    r.advance();
    assert.ok(!('round' in JSON.parse(storage.getItem('training-key'))), 'the round is written apart');
    runTimers();
    const again = record(storage);
    assert.deepEqual(plain(again.missedPlaces()), [4]);
    assert.deepEqual(plain([again.state.round, again.state.position, again.current]), [[0, 4], 1, 4]);
    assert.deepEqual(plain(again.result(2)), { taken: true, at: 5000, seconds: 3 });
});

test('stored results out of shape or of places the game has not are left out', () => {
    const storage = new MemoryStorage();
    storage.setItem('training-key', JSON.stringify({
        results: { 0: { taken: true, at: 1 }, 1: { taken: 'yes' }, 9: { taken: false }, x: { taken: true } },
        filter: { pack: 1, tour: 'all', kind: 'Б' }, order: 'sideways', position: 1,
    }));
    storage.setItem('training-key:round', JSON.stringify([0, 99]));
    const r = record(storage);
    assert.deepEqual(plain(r.state.results), { 0: { taken: true, at: 1, seconds: null } });
    assert.deepEqual(plain([r.state.filter, r.state.order, r.state.round, r.state.position]),
        [{ pack: 1, tour: -1, kind: 'Б' }, 'pack', [], 0]);
    storage.setItem('training-key', '{broken');
    assert.deepEqual(plain(record(storage).state.results), {});
});

test('the filter by pack, tour and kind, and the two orders', () => {
    for (const [filter, places] of [
        [{ pack: -1, tour: -1, kind: '' }, [0, 1, 2, 3, 4]],
        [{ pack: 0, tour: -1, kind: '' }, [0, 1, 2]],
        [{ pack: 0, tour: 1, kind: '' }, [2]],
        [{ pack: -1, tour: 0, kind: '' }, [0, 1]],
        [{ pack: -1, tour: -1, kind: 'Б' }, [3, 4]],
        [{ pack: -1, tour: -1, kind: 'Ч' }, [0, 1, 2]],
        [{ pack: 1, tour: -1, kind: 'Ч' }, []],
    ]) assert.deepEqual(plain(page.filteredPlaces(Game, filter)), places, JSON.stringify(filter));
    const all = [0, 1, 2, 3, 4];
    assert.deepEqual(plain(page.orderedPlaces(all, 'pack')), all);
    const shuffled = page.orderedPlaces(all, 'shuffled', () => 0);
    assert.deepEqual(plain(shuffled), [1, 2, 3, 4, 0]);
    assert.deepEqual(plain(all), [0, 1, 2, 3, 4], 'the places given stay as they were');
});

test('the export names each result by its pack, tour and number', () => {
    const r = record();
    r.record(2, false, Date.UTC(2026, 0, 2), 61);
    const exported = JSON.parse(r.exportJson(Game));
    assert.deepEqual(exported.results, [{ file: 'a.txt', pack: 'Кубок А', tour: 2, number: '1', taken: false,
        at: '2026-01-02T00:00:00.000Z', seconds: 61 }]);
    assert.deepEqual(exported.summary.map((s) => [s.file, s.questions, s.missed]), [['a.txt', 3, 1], ['b.txt', 2, 0]]);
});

test('the search finds a word in every question\'s text, whatever its case and ё', () => {
    const search = new page.QuestionSearch(Game);
    for (const [word, places] of [['ежик', [0, 2]], ['ЁЖИК', [0, 2]], ['елку', [3]], ['про', [0, 1, 2, 3, 4]],
        ['кота', [1]], ['тумане снова', []], ['  ', []], ['нет такого', []]])
        assert.deepEqual(plain(search.find(word)), places, word);
});
