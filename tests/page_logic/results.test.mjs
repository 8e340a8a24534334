import assert from 'node:assert/strict';
import { test } from 'node:test';
import { plain } from './load-page-scripts.mjs';
import { loadResults, pack, playedGame } from './results-pages.mjs';

const page = loadResults();

test('places: equal totals share their places as a range, the next total takes the place after them', () => {
    const cases = [
        { totals: [], places: [] },
        { totals: [5], places: ['1'] },
        { totals: [3, 7, 5], places: ['3', '1', '2'] },
        { totals: [4, 4], places: ['1–2', '1–2'] },
        { totals: [9, 6, 6, 6, 2], places: ['1', '2–4', '2–4', '2–4', '5'] },
        { totals: [1, 8, 1, 8, 0], places: ['3–4', '1–2', '3–4', '1–2', '5'] },
        { totals: [0, 0, 0], places: ['1–3', '1–3', '1–3'] },
    ];
    for (const { totals, places } of cases)
        assert.deepEqual(plain(page.placesOf(totals)), places, `totals ${totals}`);
});

test('the leaders: the first place, shared or not, once it has taken anything', () => {
    const leaders = (totals) => page.placesOf(totals).map((place, team) => page.isLeader(place, totals[team]));
    assert.deepEqual([[3, 7, 7], [0, 0, 0], [1, 0]].map(leaders), [[false, true, true], [false, false, false], [true, false]]);
});

test('ranked teams: from the highest total down, teams of one total in their own order', () => {
    assert.deepEqual(plain(page.rankedTeams([2, 5, 2, 7, 5])), [3, 1, 4, 0, 2]);
});

test('the layout: warm-ups apart, scored questions numbered through the game in runs of one tour of one pack', () => {
    const game = new page.Game({ packs: [pack('Осень', [['0', '1', '2'], ['1', '2']]), pack('Зима', [['1', '0', '2']])] });
    const layout = page.resultsLayout(game);
    assert.deepEqual(plain(layout.warmUp), [0, 6]);
    assert.deepEqual(plain(layout.scored), [1, 2, 3, 4, 5, 7]);
    assert.deepEqual(plain(layout.tours.map((t) => [t.title, t.places])),
        [['Тур 1 · Осень', [1, 2]], ['Тур 2 · Осень', [3, 4]], ['Тур 3 · Зима', [5, 7]]]);
    assert.deepEqual(plain([...layout.numberOf]), [[1, 1], [2, 2], [3, 3], [4, 4], [5, 5], [7, 6]]);
});

test('a one-pack game names its tours alone; a pack without tours is one run', () => {
    const game = new page.Game({ packs: [pack('Осень', [['1'], ['2']])] });
    assert.deepEqual(plain(page.resultsLayout(game).tours.map((t) => t.title)), ['1 тур', '2 тур']);
    const untoured = { title: 'Без туров', questions: [{ number: '1' }, { number: '2' }] };
    assert.deepEqual(plain(page.resultsLayout(new page.Game({ packs: [untoured] })).tours.map((t) => [t.title, t.places])),
        [['Вопросы', [0, 1]]]);
});

test('a warm-up tour is apart too, whatever its questions\' numbers', () => {
    const warmUpTour = pack('Осень', [['1', '2'], ['1']]);
    warmUpTour.tours[0].title = 'Разминка';
    const layout = page.resultsLayout(new page.Game({ packs: [warmUpTour] }));
    assert.deepEqual(plain([layout.warmUp, layout.scored, [...layout.numberOf]]), [[0, 1], [2], [[2, 1]]]);
});

test('totals by tour and in all count the scored questions only; take counts count every team', () => {
    // Places: 0 warm-up, 1-2 tour 1, 3 warm-up, 4 tour 2.
    const { game, saved } = playedGame(page, [pack('Осень', [['0', '1', '2'], ['0', '1']])], ['А', 'Б', 'В'],
        [[0, 0], [0, 1], [1, 0], [2, 0], [2, 2], [3, 2], [4, 1]]);
    const layout = page.resultsLayout(game);
    const totals = page.resultsTotals(layout, saved.state.marks, 3);
    assert.deepEqual(plain(totals), { byTour: [[2, 0, 1], [0, 1, 0]], total: [2, 1, 1] });
    assert.deepEqual(plain(page.placesOf(totals.total)), ['1', '2–3', '2–3']);
    assert.deepEqual([0, 1, 4].map((place) => page.takeCount(saved.state.marks, place, 3)), ['2/3', '1/3', '1/3']);
});

test('the sheet shows the questions up to the furthest one the game stood at, was marked or disputed on', () => {
    const game = new page.Game({ packs: [pack('Осень', [['0', '1', '2'], ['1', '2', '3']])] });
    const layout = page.resultsLayout(game);
    const shown = (state) => {
        const played = page.playedLayout(layout, { started: true, place: 0, marks: {}, disputes: [], ...state });
        return plain([played.warmUp, played.tours.map((t) => t.places), played.scored]);
    };
    assert.deepEqual(shown({}), [[0], [], []], 'at the warm-up');
    assert.deepEqual(shown({ place: 3 }), [[0], [[1, 2], [3]], [1, 2, 3]], 'in the second tour');
    assert.deepEqual(shown({ place: 1, marks: { 4: [0] } }), [[0], [[1, 2], [3, 4]], [1, 2, 3, 4]], 'a mark further on');
    assert.deepEqual(shown({ place: 1, disputes: [{ place: 5, team: 0 }] }), [[0], [[1, 2], [3, 4, 5]], [1, 2, 3, 4, 5]], 'a dispute further on');
    assert.deepEqual(shown({ started: false }), [[], [], []], 'before the game');
    assert.deepEqual(plain([...page.playedLayout(layout, { started: true, place: 1, marks: {}, disputes: [] }).numberOf]),
        plain([...layout.numberOf]), 'the numbers stay the whole game\'s');
});
