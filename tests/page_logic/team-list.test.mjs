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
