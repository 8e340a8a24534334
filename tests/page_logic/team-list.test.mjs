import assert from 'node:assert/strict';
import { test } from 'node:test';
import { plain } from './load-page-scripts.mjs';
import { loadResults } from './results-pages.mjs';

const page = loadResults();
const read = (text) => plain(page.readTeamList(text));
const team = (id, name, town = '') => ({ id, name, town });

test('team lists: the separators, quoting, a header, empty IDs and towns', () => {
    const cases = [
        { what: 'semicolons, with a header', text: 'ID;Название;Город\n101;Совы;Минск\n102;Ежи;\n',
            teams: [team('101', 'Совы', 'Минск'), team('102', 'Ежи')] },
        { what: 'the rating site\'s header', text: 'Team ID;Название;Город\r\n7;Ы;Тверь\r\n', teams: [team('7', 'Ы', 'Тверь')] },
        { what: 'commas, no header', text: '5,Совы,Минск\n,Ежи,Пинск', teams: [team('5', 'Совы', 'Минск'), team('', 'Ежи', 'Пинск')] },
        { what: 'tabs, blanks around fields', text: ' 5\t Совы \tМинск \n', teams: [team('5', 'Совы', 'Минск')] },
        { what: 'a name alone on a line', text: 'Совы\n\nСборная Кемеровской области\n',
            teams: [team('', 'Совы'), team('', 'Сборная Кемеровской области')] },
        { what: 'quoted fields with the separator and quotes', text: '9;"Кот; пёс";"""Эпсилон"", Москва"\n',
            teams: [team('9', 'Кот; пёс', '"Эпсилон", Москва')] },
        { what: 'a semicolon file whose names hold commas', text: '1;Совы, Ежи и др.;Минск\n',
            teams: [team('1', 'Совы, Ежи и др.', 'Минск')] },
        { what: 'old Mac line ends and more columns than three', text: '1;А;Б;1;0\r2;В;;0;1', teams: [team('1', 'А', 'Б'), team('2', 'В')] },
        { what: 'a name that only looks like a header word further down', text: '1;Совы\n2;Команда\n',
            teams: [team('1', 'Совы'), team('2', 'Команда')] },
    ];
    for (const { what, text, teams } of cases) {
        const result = read(text);
        assert.deepEqual(result, { teams, problems: [] }, what);
    }
});

// The separator is the first line's, counted outside quotes: a ";" in a
// quoted name of a comma or tab list further down leaves the list as it is.
test('team lists: the separator of the first line, a quoted name\'s own aside', () => {
    const cases = [
        { what: 'commas under a header, a semicolon in a quoted name',
            text: 'ID,Название,Город\n100,"Совы",Город0\n106,"Вперёд; назад",Город6\n107,Ежи,\n',
            teams: [team('100', 'Совы', 'Город0'), team('106', 'Вперёд; назад', 'Город6'), team('107', 'Ежи')] },
        { what: 'commas, the first team\'s quoted name holding semicolons and a tab',
            text: '106, "Вперёд; назад;\tи вбок" ,Город6\r\n107,Ежи,Пинск\r\n',
            teams: [team('106', 'Вперёд; назад;\tи вбок', 'Город6'), team('107', 'Ежи', 'Пинск')] },
        { what: 'tabs, a quoted name with a semicolon and an escaped quote',
            text: '5\t"А; ""Б"""\tМинск\n6\tВ;Г\t\n', teams: [team('5', 'А; "Б"', 'Минск'), team('6', 'В;Г')] },
        { what: 'semicolons after a first line of one quoted name with commas',
            text: '\n"Совы, Ежи"\n1;Лоси;Брест\n', teams: [team('', 'Совы, Ежи'), team('1', 'Лоси', 'Брест')] },
        { what: 'one column: a comma further down is the name\'s', text: 'Команды\nСовы, Ежи и др.\nЛоси\n',
            teams: [team('', 'Совы, Ежи и др.'), team('', 'Лоси')] },
    ];
    for (const { what, text, teams } of cases) assert.deepEqual(read(text), { teams, problems: [] }, what);
});

// A first line that is a header word whole, in any case, with punctuation
// around it, is skipped; a team's name that only holds one is not.
test('team lists: a header of one column or of several, against names like one', () => {
    const oneColumn = ['Команды', 'Список команд', 'СПИСОК КОМАНД:', 'Название команды', 'Названия команд', 'Команда', 'Название',
        '«Команды»', 'Команды.', ' список  команд ', 'Teams', 'Team name'];
    for (const header of oneColumn)
        assert.deepEqual(read(`${header}\nСовы\nЕжи\n`).teams, [team('', 'Совы'), team('', 'Ежи')], header);
    const severalColumns = ['№;Команда;Город\n1;Совы;Минск', 'ID;Название команды;Город\n1;Совы;Минск', 'Team ID,Команды,Город:\n1,Совы,Минск'];
    for (const text of severalColumns) assert.deepEqual(read(text).teams, [team('1', 'Совы', 'Минск')], text);
    const names = ['Команда А', 'Команды мечты', 'Сборная команд', 'Список', 'Наша команда', 'Команда-1'];
    for (const name of names) assert.deepEqual(read(`${name}\nСовы\n`).teams, [team('', name), team('', 'Совы')], name);
});

test('lines it cannot read are told by number and why, the rest are taken', () => {
    const text = 'ID;Название;Город\n1;Совы;Минск\n2;;Пинск\nабв;Ежи;\n"3;Лоси\n1;Тигры;\n4;Волки;Брест\n;\n';
    assert.deepEqual(read(text), {
        teams: [team('1', 'Совы', 'Минск'), team('4', 'Волки', 'Брест')],
        problems: [
            { line: 3, reason: 'нет названия команды' },
            { line: 4, reason: 'ID «абв» — не число' },
            { line: 5, reason: 'кавычка не закрыта' },
            { line: 6, reason: 'ID 1 уже был в строке 2' },
            { line: 8, reason: 'нет названия команды' },
        ],
    });
});

test('the report names the lines left out and the teams past the limit', () => {
    assert.equal(page.teamListReport(2, [{ line: 3, reason: 'нет названия команды' }], 0),
        'Загружено команд: 2. Не прочитаны строки: 3 (нет названия команды).');
    assert.equal(page.teamListReport(0, [], 4), 'Ни одной команды не загружено. Команд не может быть больше 100: ещё 4 не добавлено.');
});

test('a file is read as UTF-8 (its byte-order mark dropped) where it is valid UTF-8, otherwise as Windows-1251', () => {
    const utf8 = new Uint8Array([0xef, 0xbb, 0xbf, ...new TextEncoder().encode('1;Ёжики;Орёл')]);
    // "1;Ёжики;Орёл" in Windows-1251.
    const cp1251 = new Uint8Array([0x31, 0x3b, 0xa8, 0xe6, 0xe8, 0xea, 0xe8, 0x3b, 0xce, 0xf0, 0xb8, 0xeb]);
    for (const bytes of [utf8, cp1251])
        assert.deepEqual(read(page.decodeTeamList(bytes)).teams, [team('1', 'Ёжики', 'Орёл')]);
});

test('names and towns are cut to the length a team field takes', () => {
    const [only] = read(`1;${'Я'.repeat(200)};${'Г'.repeat(90)}`).teams;
    assert.deepEqual([only.name.length, only.town.length], [80, 80]);
});
