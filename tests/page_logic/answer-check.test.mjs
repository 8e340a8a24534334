import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadPageScripts } from './load-page-scripts.mjs';

const page = loadPageScripts(['answer-check.js']);

// Answers, "Зачёт" and "Незачёт" lines as the archive's packs have them,
// each with replies a player might type and the verdict the check gives.
// Each group: [answer, accepted, rejected], then [reply, verdict] pairs.
const Groups = [
    ['case, ё and е, blanks', ['Петр Первый и кунсткамера - первый публичный музей России.'], [
        ['Пётр Первый и Кунсткамера — первый публичный музей России', 'taken'],
        ['петр первый и кунсткамера первый публичный музей россии', 'taken'],
        ['ПЁТР ПЕРВЫЙ И КУНСТКАМЕРА - ПЕРВЫЙ ПУБЛИЧНЫЙ МУЗЕЙ РОССИИ', 'taken'],
        ['Петр Первый и кунсткамера', 'near'],
        ['кунсткамера', 'near'],
        ['Эрмитаж', 'missed'],
    ]],
    ['ё in the answer', ['Четки.'], [
        ['чётки', 'taken'],
        ['Четки', 'taken'],
        ['Чечётки', 'missed'],
        ['Ч', 'missed'],
    ]],
    ['quotes of every kind', ['"Сказка о тройке".'], [
        ['«Сказка о тройке»', 'taken'],
        ['„Сказка о тройке“', 'taken'],
        ['“Сказка о тройке”', 'taken'],
        ['Сказка о тройке', 'taken'],
        ['сказка о тройке!', 'taken'],
        ['Сказка о рыбаке и рыбке', 'missed'],
    ]],
    ['trailing punctuation and an ellipsis', ['"... по мозгам".'], [
        ['по мозгам', 'taken'],
        ['...по мозгам!!!', 'taken'],
        ['по лбу', 'missed'],
    ]],
    ['an optional first name in "[…]"', ['[Леонардо] ди Каприо.'], [
        ['Леонардо ди Каприо', 'taken'],
        ['ди Каприо', 'taken'],
        ['Ди-Каприо', 'taken'],
        ['[Леонардо] ди Каприо', 'taken'],
        ['Леонардо да Винчи', 'missed'],
    ]],
    ['several words in "[…]"', ['[Иоганн Карл Фридрих] Гаусс.'], [
        ['Гаусс', 'taken'],
        ['Карл Фридрих Гаусс', 'near'],
        ['Иоганн Карл Фридрих Гаусс', 'taken'],
        ['Гаус', 'taken'],
        ['Гесс', 'missed'],
    ]],
    ['an optional word at the end', ['Одиннадцатый номер [на футболке].'], [
        ['одиннадцатый номер', 'taken'],
        ['Одиннадцатый номер на футболке', 'taken'],
        ['номер на футболке', 'near'],
        ['десятый номер', 'missed'],
    ]],
    ['an optional adjective', ['На [новогодней] елке.'], [
        ['на елке', 'taken'],
        ['на новогодней ёлке', 'taken'],
        ['на ёлку', 'taken'],
        ['под елкой', 'missed'],
    ]],
    ['"(…)" left out or typed', ['Царицын (Волгоград) - носил имя Сталина.'], [
        ['Царицын', 'near'],
        ['Царицын носил имя Сталина', 'taken'],
        ['Волгоград', 'taken'],
        ['Сталинград', 'missed'],
    ]],
    ['"(…)" as an alternative', ['Ульянов (Ленин).'], [
        ['Ульянов', 'taken'],
        ['Ленин', 'taken'],
        ['Ульянов (Ленин)', 'taken'],
        ['Ульянов-Ленин', 'taken'],
        ['Сталин', 'missed'],
    ]],
    ['"(…)" explaining', ['Мейсен (фарфор).'], [
        ['мейсен', 'taken'],
        ['мейсенский фарфор', 'near'],
        ['севр', 'missed'],
    ]],
    ['"(…)" with a foreign word', ['Таракана (cockroach).'], [
        ['таракан', 'taken'],
        ['cockroach', 'taken'],
        ['тараканов', 'taken'],
        ['муравья', 'missed'],
    ]],
    ['every "Зачёт" alternative, ";"', ['Иллюзионисты', 'Престидижитаторы'], [
        ['иллюзионисты', 'taken'],
        ['престидижитаторы', 'taken'],
        ['престижидитаторы', 'taken'],
        ['фокусники', 'missed'],
    ]],
    ['"Зачёт" with "синонимичные ответы"', ['Кулинар.', 'Кулинаром; синонимичные ответы.'], [
        ['кулинар', 'taken'],
        ['кулинаром', 'taken'],
        ['синонимичные ответы', 'missed'],
        ['повар', 'missed'],
    ]],
    ['"Зачёт" on "," and "или"', ['Римляне.', 'Римлян, местных жителей или аборигенов'], [
        ['римлян', 'taken'],
        ['местных жителей', 'taken'],
        ['аборигены', 'taken'],
        ['греки', 'missed'],
    ]],
    ['"Зачёт" with a phrase and "и т.п."', ['Все остались живы.', 'Все участники остались живы; никто не погиб и т.п.'], [
        ['все участники остались живы', 'taken'],
        ['никто не погиб', 'taken'],
        ['все живы', 'near'],
        ['все погибли', 'missed'],
        ['и т п', 'missed'],
    ]],
    ['"Зачёт" "По смыслу" takes nothing itself', ['Зашить карманы.', 'По смыслу.'], [
        ['зашить карманы', 'taken'],
        ['зашили карманы', 'taken'],
        ['по смыслу', 'missed'],
    ]],
    ['"Незачёт" inside the answer', ['Правая рука. Незачет: Рука.'], [
        ['правая рука', 'taken'],
        ['Правую руку', 'taken'],
        ['рука', 'missed'],
        ['руку', 'missed'],
        ['левая рука', 'missed'],
    ]],
    ['"Незачёт" inside the "Зачёт" line', ['Иллюзионисты.', 'Престидижитаторы. Незачет: Редакторы. :-)'], [
        ['Престидижитаторы', 'taken'],
        ['редакторы', 'missed'],
        ['редактор', 'missed'],
    ]],
    ['a "Незачёт" field', ['Слоновая кость.', '', 'Кость.'], [
        ['слоновая кость', 'taken'],
        ['кость', 'missed'],
        ['Слоновья кость', 'taken'],
    ]],
    ['a "Незачёт" in brackets', ['Шахматы (незачет: шашки).'], [
        ['шахматы', 'taken'],
        ['шашки', 'missed'],
    ]],
    ['a typo in a long word', ['Престидижитаторы.'], [
        ['престидижитатры', 'taken'],
        ['престидижтаторы', 'taken'],
        ['престидижитатор', 'taken'],
        ['престидигитаторы', 'taken'],
        ['престо', 'missed'],
    ]],
    ['typos in names', ['Эркюль Пуаро.'], [
        ['Эркюль Пуарро', 'taken'],
        ['Еркюль Пуаро', 'taken'],
        ['Пуаро', 'near'],
        ['Шерлок Холмс', 'missed'],
    ]],
    ['a swap of two letters', ['Стоунхендж.'], [
        ['Стоунхедж', 'taken'],
        ['Стонухендж', 'taken'],
        ['Стоунхенж', 'taken'],
    ]],
    ['a one-letter reply to a long answer', ['Чемпионат мира по квиддичу.'], [
        ['ч', 'missed'],
        ['к', 'missed'],
        ['а', 'missed'],
        ['чемпионат мира по квиддичу', 'taken'],
        ['квиддич', 'near'],
        ['чемпионат мира по футболу', 'missed'],
    ]],
    ['a one-letter reply elsewhere', ['Розовый слон.'], [
        ['р', 'missed'],
        ['с', 'missed'],
        ['розовый слон', 'taken'],
        ['розовые слоны', 'taken'],
        ['белый слон', 'missed'],
    ]],
    ['short answers are exact', ['Том.'], [
        ['том', 'taken'],
        ['Тим', 'missed'],
        ['дом', 'missed'],
    ]],
    ['4 and 5 letters allow one typo, other endings are other words', ['Лифт.'], [
        ['лифт', 'taken'],
        ['лифты', 'taken'],
        ['лифтом', 'taken'],
        ['лиифт', 'taken'],
        ['лист', 'taken'],
        ['лифтер', 'missed'],
        ['лифтовая', 'missed'],
    ]],
    ['numbers in digits or in words', ['100 долларов.'], [
        ['сто долларов', 'taken'],
        ['100 долларов', 'taken'],
        ['сто баксов', 'missed'],
        ['200 долларов', 'missed'],
        ['1000 долларов', 'missed'],
    ]],
    ['a date in words', ['8 мая и 9 мая.'], [
        ['восемь мая и девять мая', 'taken'],
        ['8 и 9 мая', 'near'],
        ['7 мая и 9 мая', 'missed'],
    ]],
    ['a year in words', ['1812 год.'], [
        ['тысяча восемьсот двенадцатый', 'missed'],
        ['тысяча восемьсот двенадцать', 'near'],
        ['в 1812 году', 'near'],
        ['1813 год', 'missed'],
    ]],
    ['two numbers', ['10, 11.'], [
        ['10 11', 'taken'],
        ['десять, одиннадцать', 'taken'],
        ['10 12', 'missed'],
        ['11', 'missed'],
    ]],
    ['a number with a word', ['24 часовых деления.'], [
        ['двадцать четыре часовых деления', 'taken'],
        ['24 деления', 'near'],
        ['12 часовых делений', 'missed'],
    ]],
    ['Roman numerals', ['Людовик XIV.'], [
        ['людовик xiv', 'taken'],
        ['Людовик XV', 'missed'],
    ]],
    ['Latin letters that look Cyrillic', ['Колесо.'], [
        ['Koлесо', 'taken'],
        ['KОЛЕСO', 'taken'],
        ['колесo', 'taken'],
        ['Kolesо', 'missed'],
    ]],
    ['Latin lookalikes in a longer answer', ['Мобильные телефоны.', 'Сотовые телефоны.'], [
        ['MOбильные телeфоны', 'taken'],
        ['cотовые тeлефоны', 'taken'],
        ['телефоны', 'near'],
        ['рации', 'missed'],
    ]],
    ['a Latin answer stays Latin', ['IKEA.'], [
        ['ikea', 'taken'],
        ['Икеа', 'missed'],
        ['ikeа', 'taken'],
    ]],
    ['a Latin answer with its Cyrillic alternative', ['Горячая (Hot) и холодная (Cold).'], [
        ['горячая и холодная', 'taken'],
        ['hot', 'taken'],
        ['Горячая и холодна', 'taken'],
        ['теплая и холодная', 'missed'],
    ]],
    ['a hyphenated answer', ['Мини-юбка.'], [
        ['мини юбка', 'taken'],
        ['миниюбка', 'taken'],
        ['мини-юбку', 'taken'],
        ['макси-юбка', 'missed'],
    ]],
    ['"Это" before the answer', ['Это белила.'], [
        ['белила', 'taken'],
        ['это белила', 'taken'],
        ['белилами', 'taken'],
        ['румяна', 'missed'],
    ]],
    ['other forms of the same words', ['Ивана Великого'], [
        ['Иван Великий', 'taken'],
        ['колокольня Ивана Великого', 'near'],
        ['Иван Грозный', 'missed'],
    ]],
    ['forms of a phrase', ['Семейное счастье.', 'Супружеское счастье.'], [
        ['семейного счастья', 'taken'],
        ['супружеское счастье', 'taken'],
        ['счастье', 'near'],
        ['семейное несчастье', 'near'],
        ['горе', 'missed'],
    ]],
    ['close words that are other words', ['Австрия.'], [
        ['Австралия', 'near'],
        ['Австрию', 'taken'],
        ['Австрия-Венгрия', 'near'],
    ]],
    ['a Cyrillic answer and its number', ['Числительное ("третья").'], [
        ['числительное', 'taken'],
        ['третья', 'taken'],
        ['3', 'missed'],
        ['прилагательное', 'missed'],
    ]],
    ['empty or blank replies', ['Колесо.'], [
        ['', 'missed'],
        ['   ', 'missed'],
        ['...', 'missed'],
    ]],
];

test('the verdicts on replies to real answers', () => {
    let pairs = 0;
    for (const [group, [answer, accepted = '', rejected = ''], replies] of Groups) {
        for (const [reply, verdict] of replies) {
            ++pairs;
            assert.equal(page.checkAnswer(reply, { answer, accepted, rejected }), verdict,
                `${group}: "${reply}" for "${answer}"${accepted ? ` (Зачёт: ${accepted})` : ''}${rejected ? ` (Незачёт: ${rejected})` : ''}`);
        }
    }
    assert.ok(pairs >= 100, `the table holds ${pairs} pairs`);
});

test('a refused answer is never taken, nor a one-letter reply to an answer of more letters', () => {
    for (const [, [answer, accepted = '', rejected = ''], replies] of Groups) {
        const fields = { answer, accepted, rejected };
        for (const letter of ['а', 'к', 'ч', 'x', '1'])
            if (page.answerWords(answer).join('').length > 1)
                assert.notEqual(page.checkAnswer(letter, fields), 'taken', `"${letter}" for "${answer}"`);
        for (const refused of page.answerTargets(fields).refused) {
            const reply = refused.join(' ');
            const exactlyTaken = page.answerTargets(fields).taken.some((t) => t.join('') === refused.join(''));
            if (!exactlyTaken) assert.equal(page.checkAnswer(reply, fields), 'missed', `the refused "${reply}" for "${answer}"`);
        }
        assert.ok(replies.length);
    }
});

test('the check reads a field\'s blocks as their paragraphs', () => {
    const blocks = [{ p: 'Колесо' }, { pic: '1.jpg' }, { p: 'Незачет: шина.' }];
    const answer = page.blocksText(blocks);
    assert.equal(page.checkAnswer('шина', { answer }), 'missed');
    assert.equal(page.checkAnswer('колесо', { answer }), 'taken');
    assert.equal(page.blocksText(undefined), '');
});

test('the edit distance counts put in, left out, changed and swapped letters, and stops past its limit', () => {
    for (const [a, b, limit, distance] of [
        ['кот', 'кот', 2, 0], ['кот', 'кит', 2, 1], ['кот', 'кто', 2, 1], ['кот', 'крот', 2, 1],
        ['кот', 'ко', 2, 1], ['', 'кот', 5, 3], ['абвгд', 'едгвба', 2, 3], ['гаусс', 'гесс', 1, 2],
    ]) assert.equal(page.editDistance(a, b, limit), distance, `${a} → ${b}`);
});
