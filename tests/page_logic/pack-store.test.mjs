import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadPageScripts, plain } from './load-page-scripts.mjs';

const page = loadPageScripts(['answer-check.js', 'stored-places.js', 'game-data.js', 'pack-store.js', 'training-record.js', 'question-search.js'],
    { TextDecoder, TextEncoder, performance, setTimeout, clearTimeout });

const question = (number, tour, text) => ({ number: String(number), tour, text: [{ p: text }], answer: [{ p: 'Ответ' }] });
const Packs = [
    { file: 'a.txt', title: 'Кубок', tours: [{ title: '1 тур' }, { title: '2 тур' }],
        questions: [question(1, 0, 'Про Ёжика в тумане'), question(2, 0, 'Про «кота» — и всё'), question(1, 1, 'Снова про ежика')] },
    { file: 'b.txt', title: 'Брейн', questions: [question(1, undefined, 'Про ЁЛКУ'), question(2, undefined, 'Про море')] },
];

// The store and outlines of Packs, as the reader's outlines and search
// lines make them; a "file" here is its pack's JSON, read back by the store.
// The lines come as strings, or as the reading workers hand them over: bytes.
async function storedGame({ linesAsBytes = false } = {}) {
    const reads = [];
    const store = new page.PackStore((bytes, name) => {
        reads.push(name);
        return JSON.parse(new TextDecoder().decode(bytes));
    });
    store.reads = reads;
    const outlines = Packs.map((pack) => {
        const lines = pack.questions.map((q) => `${page.searchLineForm(q.text[0].p.replace(/[«»—]/g, ' '))} \n`).join('');
        store.add({ bytes: new TextEncoder().encode(JSON.stringify(pack)), name: pack.file },
            linesAsBytes ? Uint8Array.from(lines, (ch) => ch.charCodeAt(0)) : lines, pack.questions.length);
        const { outline, tours } = page.compactOutline(JSON.stringify({ ...pack, questions: pack.questions.map(({ number, tour }) => ({ number, tour })) }));
        return page.keptOutline(outline, tours);
    });
    return new page.Game({ packs: outlines, store });
}

test('a stored pack\'s questions are read when asked for, one pack parsed at a time', async () => {
    const game = await storedGame();
    assert.equal(game.count, 5);
    assert.deepEqual(plain(game.place(4).question), plain(Packs[1].questions[1]));
    assert.equal(game.place(3).question.text[0].p, 'Про ЁЛКУ');
    assert.equal(game.heading(2), 'Вопрос 1 · Тур 2');
    assert.equal(game.heading(1), 'Вопрос 2 · Тур 1');
    assert.deepEqual(plain(game.store.reads), ['b.txt', 'a.txt'], 'the packs read again');
    assert.deepEqual(plain(page.filteredPlaces(game, { pack: -1, tour: 1, kind: '' })), [2]);
    // The outlines keep only their questions' tours; a pack without tours has none.
    assert.deepEqual(game.packs.map((pack) => page.questionCount(pack)), [3, 2]);
    const tours = [];
    game.places.forEach((place) => tours.push(place.tour));
    assert.deepEqual(tours, [0, 0, 1, undefined, undefined]);
    assert.equal(game.packs[0].questions, undefined);
});

test('the search of stored packs finds the questions of a word whatever its case and ё, each once', async () => {
    // Lines as strings; as bytes, searched before they are made strings; as
    // bytes made strings after the start screen, a few packs at a time.
    for (const [how, linesAsBytes, decoded] of [['strings', false, false], ['bytes', true, false], ['bytes decoded', true, true]]) {
        const game = await storedGame({ linesAsBytes });
        if (decoded) await game.store.decodeSearchLines();
        const search = new page.QuestionSearch(game);
        for (const [word, places] of [['ежика', [0, 2]], ['ЁЖИКА', [0, 2]], ['елку', [3]], ['про', [0, 1, 2, 3, 4]],
            ['кота', [1]], ['и все', [1]], ['тумане снова', []], ['  ', []], ['море', [4]]])
            assert.deepEqual(plain(search.find(word)), places, `${word} (${how})`);
        assert.ok(game.store.searchLines.every((lines) => typeof lines === 'string'), `the lines made strings (${how})`);
    }
});

test('a stored game\'s places are made from each pack\'s first place and tours, across packs of no questions', () => {
    // Packs of no questions are not kept from files; the places hold without them being skipped.
    const packs = [
        { file: 'a.txt', tours: [{ title: '1 тур' }, { title: '2 тур' }], questions: [question(1, 0, 'А1'), question(2, 0, 'А2'), question(3, 1, 'А3')] },
        { file: 'empty.txt', questions: [] },
        { file: 'b.txt', questions: [question(1, undefined, 'Б1'), question(2, undefined, 'Б2')] },
        { file: 'empty-last.txt', questions: [] },
    ];
    const store = new page.PackStore((bytes) => JSON.parse(new TextDecoder().decode(bytes)));
    const outlines = packs.map((pack) => {
        store.add({ bytes: new TextEncoder().encode(JSON.stringify(pack)), name: pack.file }, '', pack.questions.length);
        const { outline, tours } = page.compactOutline(JSON.stringify({ ...pack, questions: pack.questions.map(({ number, tour }) => ({ number, tour })) }));
        return page.keptOutline(outline, tours);
    });
    const game = new page.Game({ packs: outlines, store });
    const expected = [[0, 0, 0, 'А1'], [0, 1, 0, 'А2'], [0, 2, 1, 'А3'], [2, 0, undefined, 'Б1'], [2, 1, undefined, 'Б2']];
    const seen = (place) => [place.packIndex, place.index, place.tour, place.question.text[0].p];
    assert.equal(game.count, 5);
    assert.deepEqual(expected.map((_, place) => seen(game.place(place))), expected);
    const all = [];
    game.places.forEach((place, at) => all.push([at, ...seen(place)]));
    assert.deepEqual(all, expected.map((row, at) => [at, ...row]));
    for (const outside of [-1, 5, 1.5, NaN]) assert.equal(game.place(outside), undefined, `place ${outside}`);
    assert.deepEqual(plain(game.tours.map(({ place, packIndex, tour }) => [place, packIndex, tour])), [[0, 0, 0], [2, 0, 1], [3, 2, null]]);
    assert.deepEqual(plain(page.filteredPlaces(game, { pack: 2, tour: -1, kind: '' })), [3, 4]);
    const record = new page.TrainingRecord('k', game.count, new Map());
    record.state.results = { 2: { taken: true }, 3: { taken: false }, 4: { taken: true } };
    assert.deepEqual(plain(record.summary(game).map(({ questions, taken, missed }) => [questions, taken, missed])),
        [[3, 1, 0], [0, 0, 0], [2, 1, 1], [0, 0, 0]]);
});
