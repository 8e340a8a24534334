import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { loadPageScripts, plain } from './load-page-scripts.mjs';

const page = loadPageScripts(['question-parts.js', 'answer-check.js', 'item-check.js']);
const p = (text) => ({ p: text });

describe("a blitz's reply cut into its answers", () => {
    const cases = [
        ['Скетч\nСкотч', 2, ['Скетч', 'Скотч']],
        ['  Скетч ;Скотч  ', 2, ['Скетч', 'Скотч']],
        ['Скетч, Скотч', 2, ['Скетч', 'Скотч']],
        ['1. Скетч 2. Скотч', 2, ['Скетч', 'Скотч']],
        ['а) Скетч б) Скотч', 2, ['Скетч', 'Скотч']],
        ['1) Москва\n2) Париж\n3) Рим', 3, ['Москва', 'Париж', 'Рим']],
        // The commas give four answers, the semicolons the three asked for.
        ['Маркс, Ленин; рабочий; пятилетка', 3, ['Маркс, Ленин', 'рабочий', 'пятилетка']],
        // Lines come first: a comma inside a line stays in its answer.
        ['Маркс, Ленин\nрабочий', 3, ['Маркс, Ленин', 'рабочий', '']],
        ['Москва\n\nРим', 3, ['Москва', '', 'Рим']],
        ['Скетч', 2, ['Скетч', '']],
        ['', 2, ['', '']],
        ['один; два; три', 2, ['один', 'два, три']],
        ['Людовик 14. Генрих', 2, ['Людовик 14. Генрих', '']],
    ];
    for (const [reply, count, answers] of cases)
        test(`${JSON.stringify(reply)} as ${count}`, () => assert.deepEqual(plain(page.replyItems(reply, count)), answers));
});

describe('a reply checked item by item', () => {
    const duplet = {
        text: [p('Дуплет.'), p('1. Первый?'), p('2. Второй?')],
        answer: [p('1. Анекдот. 2. [Клейкая лента] скотч.')],
        accepted: [p('2. Изолента.')],
        rejected: [p('1. Шутка.')],
    };
    const blitz = {
        text: [p('Блиц.'), p('а) Марлен'), p('б) Велира'), p('в) Пятвчет')],
        answer: [p('а) Маркс, Ленин! б) Великий Рабочий! в) Пятилетку - в четыре года!')],
    };
    const check = (reply, question) => plain(page.checkReply(reply, question, page.answerItems(question)));
    const cases = [
        ['every answer right', duplet, 'анекдот\nскотч', 'taken', ['taken', 'taken']],
        ["an item's own Зачёт", duplet, 'Анекдот; изолента', 'taken', ['taken', 'taken']],
        ["another item's Зачёт is not this one's", duplet, 'Изолента; скотч', 'missed', ['missed', 'taken']],
        ["an item's own Незачёт", duplet, 'Шутка; скотч', 'missed', ['missed', 'taken']],
        ['one answer near', duplet, 'Анекдот, клейкая', 'near', ['taken', 'near']],
        ['one answer wrong', duplet, '1. Анекдот 2. Скрепка', 'missed', ['taken', 'missed']],
        ['one answer missing', duplet, 'Анекдот', 'missed', ['taken', 'missed']],
        ['in the wrong order', duplet, 'Скотч; Анекдот', 'missed', ['missed', 'missed']],
        ['a lettered blitz, one line, commas inside answers', blitz,
            'Маркс, Ленин; Великий рабочий; Пятилетку в четыре года', 'taken', ['taken', 'taken', 'taken']],
        ['a typo in each', blitz, 'Маркс Ленин\nВеликий рабочй\nпятилетку в 4 года', 'taken', ['taken', 'taken', 'taken']],
    ];
    for (const [what, question, reply, verdict, items] of cases)
        test(what, () => {
            const found = check(reply, question);
            assert.deepEqual([found.verdict, found.items.map((item) => item.verdict)], [verdict, items]);
        });

    test("each item's reply is kept beside its verdict", () => {
        assert.deepEqual(check('1. Анекдот\n2. Скрепка', duplet).items, [{ reply: 'Анекдот', verdict: 'taken' }, { reply: 'Скрепка', verdict: 'missed' }]);
    });

    test('an ordinary question is checked whole, its items none', () => {
        const question = { text: [p('Кто?')], answer: [p('Людовик 14.')] };
        assert.deepEqual(check('Людовик XIV', question), { verdict: 'taken', items: null });
        assert.deepEqual(check('Людовик 14; Генрих', question).items, null);
    });
});
