import assert from 'node:assert/strict';
import { test } from 'node:test';
import { plain } from './load-page-scripts.mjs';
import { loadResults, pack, playedGame } from './results-pages.mjs';

const page = loadResults();

// Two tours of two questions after a warm-up; three teams.
function smallGame() {
    const played = playedGame(page, [pack('Кубок: осень/2025', [['0', '1', '2'], ['1', '2']])], ['Совы', 'Ежи', ' '],
        [[0, 1], [1, 0], [2, 0], [2, 1], [4, 2]]);
    played.saved.state.teamInfo = [{ id: '101', town: 'Минск' }, { id: '', town: '' }, { id: '0077', town: 'Пинск' }];
    return played;
}

test('the upload table: Team ID, Название, Город, then 1 … N over the scored questions, 1 or 0 as marked', () => {
    const { game, saved } = smallGame();
    assert.deepEqual(plain(page.resultsSheets(game, saved)[0].rows), [
        ['Team ID', 'Название', 'Город', 1, 2, 3, 4],
        [101, 'Совы', 'Минск', 1, 1, 0, 0],
        ['', 'Ежи', '', 0, 1, 0, 0],
        ['0077', 'Команда 3', 'Пинск', 0, 0, 0, 1],
    ]);
});

test('the totals by tour come ranked with their places; the disputes with the question as the upload numbers it', () => {
    const { game, saved } = smallGame();
    saved.addDispute(2, 2, 'Лоси; "лось"');
    saved.addDispute(0, 0, '');
    saved.settleDispute(1, 'rejected');
    const [, tours, disputes] = page.resultsSheets(game, saved);
    assert.equal(tours.name, 'Итоги по турам');
    assert.deepEqual(plain(tours.rows), [
        ['Место', 'Team ID', 'Название', 'Город', '1 тур', '2 тур', 'Всего'],
        ['1', 101, 'Совы', 'Минск', 2, 0, 2],
        ['2–3', '', 'Ежи', '', 1, 0, 1],
        ['2–3', '0077', 'Команда 3', 'Пинск', 0, 1, 1],
    ]);
    assert.deepEqual(plain(disputes.rows), [
        ['Вопрос', 'Команда', 'Ответ или комментарий', 'Решение'],
        [2, 'Команда 3', 'Лоси; "лось"', 'не решён'],
        ['Разминка: Вопрос 0 · Тур 1', 'Совы', '', 'отклонён'],
    ]);
});

test('CSV: a byte-order mark, ";" between fields, quotes where a field needs them, CR LF after every row', () => {
    const bytes = page.csvBytes([['Team ID', 'Название', 1], [5, 'Кот; "пёс"', 0], ['', ' край ', 'две\nстроки']]);
    const expected = '\ufeffTeam ID;Название;1\r\n5;"Кот; ""пёс""";0\r\n;" край ";"две\nстроки"\r\n';
    assert.deepEqual([...bytes], [...new TextEncoder().encode(expected)]);
    assert.deepEqual([...bytes.slice(0, 3)], [0xef, 0xbb, 0xbf]);
});

// A field a spreadsheet program would take for a formula, against ones that
// only look close: the marks and IDs written as numbers stay as they are.
test('CSV: a text beginning with =, +, -, @, a tab or CR is written quoted after a leading \'', () => {
    const cases = [
        ['=1+1', '"\'=1+1"'],
        ['+7 (495)', '"\'+7 (495)"'],
        ['-Лоси-', '"\'-Лоси-"'],
        ['@Совы', '"\'@Совы"'],
        ['\tЕжи', '"\'\tЕжи"'],
        ['\rЕжи', '"\'\rЕжи"'],
        ['=HYPERLINK("x";"y")', '"\'=HYPERLINK(""x"";""y"")"'],
        ['Ежи = Лоси', 'Ежи = Лоси'],
        [' =1', '" =1"'],
        ['Минск-2', 'Минск-2'],
        ['', ''],
        [-1, '-1'],
        [0, '0'],
    ];
    for (const [value, field] of cases) {
        const bytes = page.csvBytes([[value]]);
        assert.equal(new TextDecoder().decode(bytes), `${field}\r\n`, JSON.stringify(value));
    }
});

test('file names: the game\'s title with what file systems refuse replaced', () => {
    const cases = [
        [['Кубок: осень/2025'], 'Кубок_ осень_2025.xlsx'],
        [['  .Весна?  '], 'Весна_.xlsx'],
        [['<>'], '__.xlsx'],
        [['...'], 'Игра.xlsx'],
        [['А', 'Б'], 'А, Б.xlsx'],
    ];
    for (const [titles, name] of cases)
        assert.equal(page.resultsFileName({ packs: titles.map((title) => ({ title })) }, 'xlsx'), name, titles.join('|'));
});

test('XML text: markup escaped, characters XML cannot hold dropped, letters beyond the BMP kept', () => {
    assert.equal(page.xmlText('a<b>&"c"\u0001\u0008\t\n\ud83e\udd89\ud800x'), 'a&lt;b&gt;&amp;&quot;c&quot;\t\n\ud83e\udd89x');
});

test('column letters run A … Z, AA … AZ, BA', () => {
    assert.deepEqual([0, 25, 26, 51, 52, 701, 702].map((i) => page.columnName(i)), ['A', 'Z', 'AA', 'AZ', 'BA', 'ZZ', 'AAA']);
});

// The entries of a stored zip, read through its central directory.
function zipEntries(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const end = bytes.length - 22;
    assert.equal(view.getUint32(end, true), 0x06054b50, 'the end of the central directory');
    const entries = [];
    let at = view.getUint32(end + 16, true);
    for (let i = 0; i < view.getUint16(end + 10, true); ++i) {
        assert.equal(view.getUint32(at, true), 0x02014b50);
        const [size, nameLength, offset] = [view.getUint32(at + 20, true), view.getUint16(at + 28, true), view.getUint32(at + 42, true)];
        const name = new TextDecoder().decode(bytes.slice(at + 46, at + 46 + nameLength));
        const data = offset + 30 + view.getUint16(offset + 26, true);
        entries.push({ name, crc: view.getUint32(at + 16, true), text: new TextDecoder().decode(bytes.slice(data, data + size)) });
        at += 46 + nameLength;
    }
    return entries;
}

test('the workbook is a zip of the parts a spreadsheet program needs, each stored with its CRC', () => {
    const { game, saved } = smallGame();
    const entries = zipEntries(page.workbookBytes(page.resultsSheets(game, saved)));
    assert.deepEqual(entries.map((e) => e.name), ['[Content_Types].xml', '_rels/.rels', 'xl/workbook.xml',
        'xl/_rels/workbook.xml.rels', 'xl/styles.xml', 'xl/worksheets/sheet1.xml', 'xl/worksheets/sheet2.xml', 'xl/worksheets/sheet3.xml']);
    for (const entry of entries) assert.equal(entry.crc, page.crc32(new TextEncoder().encode(entry.text)), entry.name);
    const workbook = entries.find((e) => e.name === 'xl/workbook.xml').text;
    assert.match(workbook, /<sheet name="Результаты" sheetId="1" r:id="rId1"\/><sheet name="Итоги по турам".*<sheet name="Споры"/);
    const first = entries.find((e) => e.name === 'xl/worksheets/sheet1.xml').text;
    assert.match(first, /<row r="2"><c r="A2"><v>101<\/v><\/c><c r="B2" t="inlineStr"><is><t xml:space="preserve">Совы<\/t><\/is><\/c>/);
});

test('the workbook writes a name that looks like a formula as text, as it is', () => {
    const xml = page.sheetXml([['Team ID', 'Название', 'Город'], ['-5', '=1+1', '@Минск']]);
    assert.doesNotMatch(xml, /<f[ >]/);
    assert.match(xml, new RegExp('<row r="2"><c r="A2" t="inlineStr"><is><t xml:space="preserve">-5</t></is></c>' +
        '<c r="B2" t="inlineStr"><is><t xml:space="preserve">=1\\+1</t></is></c>' +
        '<c r="C2" t="inlineStr"><is><t xml:space="preserve">@Минск</t></is></c></row>'));
});

test('CRC-32 of the check string', () => {
    assert.equal(page.crc32(new TextEncoder().encode('123456789')), 0xcbf43926);
});
