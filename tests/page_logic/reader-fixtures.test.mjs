// The reader's fixtures, cut from real packs, as the game page plays them:
// the JSON each is read into (checked against the reader by its own test)
// through the page's rules.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { loadPageScripts, plain } from './load-page-scripts.mjs';

const page = loadPageScripts(['game-data.js', 'question-parts.js', 'saved-game.js', 'game-steps.js', 'room-view.js']);
const fixture = (name) => new page.Game({ packs: [JSON.parse(readFileSync(new URL(`../archive_reader/fixtures/${name}.json`, import.meta.url), 'utf8'))] });
const times = { discussion: 60, writing: 10, blitz: 20, duplet: 30 };
const shownItems = (game) => plain(game.items(0)?.items.map((_, item) => page.timesAt(game, 0, item, times)) ?? null);

test('a blitz: three items of 20 s, the writing time after the last', () => {
    const game = fixture('blitz');
    assert.equal(game.items(0).kind, 'blitz');
    assert.deepEqual(shownItems(game), [{ discussion: 20, writing: 0 }, { discussion: 20, writing: 0 }, { discussion: 20, writing: 10 }]);
    assert.match(plain(page.roomView(game, { view: 'play', place: 0, step: 'question', item: 1 }, null)).text[1].p, /^2\. Когда в октябре 1812/);
});

test('a duplet: two items of 30 s', () => {
    assert.deepEqual(shownItems(fixture('duplet')), [{ discussion: 30, writing: 0 }, { discussion: 30, writing: 10 }]);
});

test('a "Своя игра" pack: five items, the question\'s own times throughout', () => {
    const game = fixture('theme');
    assert.deepEqual(plain([game.items(0).kind, game.items(0).preamble.map((b) => b.p)]), ['theme', ['Реки.']]);
    assert.deepEqual(shownItems(game), Array(5).fill({ discussion: 60, writing: 10 }));
});

test('a warm-up tour\'s "Вопрос 0" is the warm-up, the next tour\'s question is not', () => {
    const game = fixture('warm-up');
    assert.deepEqual([game.isWarmUp(0), game.isWarmUp(1)], [true, false]);
    assert.ok(!JSON.stringify(page.roomView(game, { view: 'play', place: 1, step: 'question', item: 0 }, null)).includes('Чтецу'));
});

test('a "Незачет" inside the answer is a part of its own; the note to the reader never reaches the room', () => {
    const game = fixture('inline-rejected');
    assert.deepEqual(plain(page.answerParts(game.places[0].question)).map((part) => [part.label, part.blocks.map((b) => b.p)]).slice(0, 2),
        [['Ответ', ['Правая рука.']], ['Незачёт', ['Рука.']]]);
    const room = plain(page.roomView(game, { view: 'play', place: 0, step: 'question', item: 0 }, null));
    assert.deepEqual(room.text.length, 1);
    assert.match(room.text[0].p, /^Александр Скрябин/);
});
