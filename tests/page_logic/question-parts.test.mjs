import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { loadPageScripts, plain } from './load-page-scripts.mjs';

const page = loadPageScripts(['game-data.js', 'question-parts.js']);
const p = (text) => ({ p: text });

describe("the reader's notes", () => {
    const cases = [
        ['[Ведущему: читать медленно.]', [['[Ведущему: читать медленно.]', true]]],
        ['Назовите ЕГО. [Чтецу: пауза.] Кто он?', [['Назовите ЕГО. ', false], ['[Чтецу: пауза.]', true], [' Кто он?', false]]],
        ['[ведущим: выделить голосом] а [ВЕДУЩЕМУ: тише]', [['[ведущим: выделить голосом]', true], [' а ', false], ['[ВЕДУЩЕМУ: тише]', true]]],
        ['[Раздаточный материал: карта] Что это?', [['[Раздаточный материал: карта] Что это?', false]]],
        ['Слово [в скобках] и [Ведущему: не читать]', [['Слово [в скобках] и ', false], ['[Ведущему: не читать]', true]]],
        ['Текст [Ведущему: без конца', [['Текст ', false], ['[Ведущему: без конца', true]]],
        ['[ Ведущему : с пробелом]', [['[ Ведущему : с пробелом]', true]]],
        ['Ведущему: без скобок', [['Ведущему: без скобок', false]]],
    ];
    for (const [text, parts] of cases)
        test(text, () => assert.deepEqual(plain(page.readerNoteParts(text)).map((x) => [x.text, x.note]), parts));

    test('the room sees the text without them, a paragraph of notes only is left out, handouts included', () => {
        const text = [p('[Ведущему: читать медленно.]'), p('Перед вами ОН.  [Чтецу: пауза.]  Назовите ЕГО.'),
            { pic: '1.jpg' }, { handout: [p('[Чтецу: раздать] Маяк')] }];
        assert.deepEqual(plain(page.withoutReaderNotes(text)),
            [p('Перед вами ОН. Назовите ЕГО.'), { pic: '1.jpg' }, { handout: [p('Маяк')] }]);
        assert.equal(page.hasReaderNotes(text), true);
        assert.equal(page.hasReaderNotes([p('[Раздаточный материал: карта]')]), false);
    });
});

describe('questions played item by item', () => {
    const items = (text, letters) => plain(page.questionItems({ text }, letters));
    test('a duplet: its first line as the preamble, two items', () => {
        const found = items([p('Дуплет.'), p('1. Первый?'), p('2. Второй?')]);
        assert.deepEqual([found.kind, found.timed, found.preamble, found.items], ['duplet', true, [p('Дуплет.')], [[p('1. Первый?')], [p('2. Второй?')]]]);
    });
    test('a blitz with a shared preamble, a picture belonging to its item, lettered items', () => {
        const found = items([p('Блиц (3 вопроса по 20 секунд):'), p('Имена советских лет.'), p('а) Марлен'), { pic: 'x.jpg' }, p('б) Велира'), p('в) Пятвчет')]);
        assert.equal(found.kind, 'blitz');
        assert.equal(found.preamble.length, 2);
        assert.deepEqual(found.items, [[p('а) Марлен'), { pic: 'x.jpg' }], [p('б) Велира')], [p('в) Пятвчет')]]);
    });
    test('a "Своя игра" theme by the pack\'s kind letter, untimed', () => {
        const found = items([p('Тема: Реки.'), ...[1, 2, 3, 4, 5].map((n) => p(`${n}. Вопрос за ${n * 10}.`))], 'Я');
        assert.deepEqual([found.kind, found.timed, found.items.length], ['theme', false, 5]);
    });
    const played = [
        ['a plain question', [p('Назовите ЕГО.')], ''],
        ['a blitz with one item', [p('Блиц.'), p('1. Один?')], ''],
        ['numbers out of order', [p('Дуплет.'), p('2. Второй?'), p('1. Первый?')], ''],
        ['numbered lines in a usual question', [p('Вопрос с перечнем:'), p('1. Раз.'), p('2. Два.')], 'Ч'],
        ['a year, not an item', [p('Блиц.'), p('1812. Год.'), p('1913. Год.')], ''],
    ];
    for (const [what, text, letters] of played)
        test(`${what} is played whole`, () => assert.equal(page.questionItems({ text }, letters), null));
    test('a blitz written on one line is cut into its preamble and items', () => {
        const found = items([p('Блиц. Три вопроса о столицах. 1. Франции? 2. Италии? 3. Испании?')]);
        assert.deepEqual([found.preamble, found.items],
            [[p('Блиц. Три вопроса о столицах.')], [[p('1. Франции?')], [p('2. Италии?')], [p('3. Испании?')]]]);
    });
});

describe("a blitz's and a duplet's answer, item by item", () => {
    const blitz = [p('Блиц.'), p('1. Первый?'), p('2. Второй?'), p('3. Третий?')];
    const duplet = [p('Дуплет.'), p('1. Первый?'), p('2. Второй?')];
    const answers = (question, letters) => {
        const found = page.answerItems(question, letters);
        return found && plain(found).map((item) => item.answer.map((block) => block.p).join(' | '));
    };
    const cases = [
        ['numbered lines', duplet, [p('1. Скетч.'), p('2. Скотч.')], ['Скетч.', 'Скотч.']],
        ['numbered on one line, no stop between', duplet, [p('1. Москва 2. Париж')], ['Москва', 'Париж']],
        ['lettered on one line', blitz, [p('а) Маркс, Ленин! б) Великий Рабочий! в) Пятилетку - в четыре года!')],
            ['Маркс, Ленин!', 'Великий Рабочий!', 'Пятилетку - в четыре года!']],
        ['"1)" on lines, an item over two paragraphs', blitz, [p('1) Разбавляли водой.'), p('То есть водой.'), p('2) Дворянство.'), p('3) В полёте.')],
            ['Разбавляли водой. | То есть водой.', 'Дворянство.', 'В полёте.']],
        ['a number inside an item', duplet, [p('1. Людовик 14. 2. Генрих IV.')], ['Людовик 14.', 'Генрих IV.']],
        ["an item's number ending the one before", duplet, [p('1. Генрих 2. 2. Людовик.')], ['Генрих 2.', 'Людовик.']],
        ['years inside the items', duplet, [p('1. В 1812 г. 2. В 1813 г.')], ['В 1812 г.', 'В 1813 г.']],
        ['an ordinary question with "1)" in its answer', [p('Кто это?')], [p('Ответ: 1) нет 2) да')], null],
        ['an ordinary question with a number in its answer', [p('Кто?')], [p('Людовик 14. 2. Нет.')], null],
        ['a numbered list in a usual question', [p('Перечень:'), p('1. Раз.'), p('2. Два.')], [p('1. Раз.'), p('2. Два.')], null],
        ['a blitz whose answer numbers nothing', blitz, [p('Маркс, Ленин; Великий Рабочий; Пятилетка.')], null],
        ['a blitz whose answer numbers one item', blitz, [p('1. Москва.')], null],
        ['a "Своя игра" theme, played item by item but checked whole', [p('Тема: Реки.'), p('1. За 10.'), p('2. За 20.')],
            [p('1. Волга. 2. Дон.')], null, 'Я'],
    ];
    for (const [what, text, answer, expected, letters = ''] of cases)
        test(what, () => assert.deepEqual(answers({ text, answer }, letters), expected));

    test('an item has its own "Зачёт" and "Незачёт", where they name it; what they say unnumbered holds for all', () => {
        const found = plain(page.answerItems({ text: blitz, answer: [p('1. Скетч. 2. Скотч. 3. Клей.')],
            accepted: [p('По смыслу.'), p('2. Скотч-лента; изолента. 3) Клейстер.')], rejected: [p('1. Эскиз.')] }));
        const texts = (blocks) => blocks.map((block) => block.p);
        assert.deepEqual(found.map((item) => [texts(item.accepted), texts(item.rejected)]), [
            [['По смыслу.'], ['Эскиз.']],
            [['По смыслу.', 'Скотч-лента; изолента.'], []],
            [['По смыслу.', 'Клейстер.'], []],
        ]);
    });
});

describe("an answer's parts", () => {
    const labels = (question) => plain(page.answerParts(question)).map(({ label, blocks }) => [label, blocks.map((b) => b.p)]);
    test('"Незачет:" inside the answer and inside "Зачёт:" go to the "Незачёт" field, after its own', () => {
        assert.deepEqual(labels({ answer: [p('Правая рука. Незачет: Рука.')], accepted: [p('Десница; незачёт: левая.')], rejected: [p('Нога.')], comment: [p('См.')] }),
            [['Ответ', ['Правая рука.']], ['Зачёт', ['Десница;']], ['Незачёт', ['Нога.', 'Рука.', 'левая.']], ['Комментарий', ['См.']]]);
    });
    test('an answer that is all "Незачёт" leaves the answer empty rather than inventing one', () => {
        assert.deepEqual(labels({ answer: [p('Незачёт: Рыбаков.')] }), [['Ответ', []], ['Незачёт', ['Рыбаков.']]]);
    });
    test('optional words and glosses are cut out as written', () => {
        assert.deepEqual(plain(page.optionalParts('[Малюта] Скуратов (Бельский).')).map((x) => [x.text, x.optional]),
            [['[Малюта]', true], [' Скуратов ', false], ['(Бельский)', true], ['.', false]]);
        assert.deepEqual(plain(page.optionalParts('Без скобок [открытая')).map((x) => x.optional), [false]);
    });
});

describe('the warm-up', () => {
    const cases = [
        ['0', '', true], [' 0 ', '1 тур', true], ['1', 'Разминка', true], ['1', 'разминка.', true],
        ['3', 'Нулевой тур', true], ['10', '', false], ['1', 'Разминка перед финалом', false], ['1', 'Тур 1', false],
    ];
    for (const [number, tour, warm] of cases)
        test(`question ${JSON.stringify(number)} of tour ${JSON.stringify(tour)}: ${warm}`,
            () => assert.equal(page.isWarmUpQuestion({ number }, tour), warm));
});
