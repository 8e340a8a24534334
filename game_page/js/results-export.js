// The results as files: the rating site's upload table (Team ID, Название,
// Город, then 1 or 0 for each scored question 1 … N), the totals by tour
// with the places, and the disputes; as a workbook of three sheets, and the
// upload table alone as CSV the way a spreadsheet program on Windows opens
// it with a double click (UTF-8 with a byte-order mark, ";", CR LF).

const DisputeOutcomeWords = { accepted: 'принят', rejected: 'отклонён' };

// A rating ID of digits is written as a number, as the rating site's own
// tables have it.
function teamIdCell(id) {
    return /^[1-9]\d{0,14}$/.test(id) ? Number(id) : id;
}

function teamColumns(saved, team) {
    const { id, town } = saved.state.teamInfo[team];
    return [teamIdCell(id), saved.teamName(team), town];
}

function uploadTable(saved, layout) {
    const rows = [['Team ID', 'Название', 'Город', ...layout.scored.map((_, i) => i + 1)]];
    saved.state.teams.forEach((_, team) =>
        rows.push([...teamColumns(saved, team), ...layout.scored.map((place) => (saved.isMarked(place, team) ? 1 : 0))]));
    return rows;
}

function toursTable(saved, layout) {
    const { byTour, total } = resultsTotals(layout, saved.state.marks, saved.state.teams.length);
    const places = placesOf(total);
    const rows = [['Место', 'Team ID', 'Название', 'Город', ...layout.tours.map((tour) => tour.title), 'Всего']];
    for (const team of rankedTeams(total))
        rows.push([places[team], ...teamColumns(saved, team), ...byTour.map((tour) => tour[team]), total[team]]);
    return rows;
}

// The question as the upload table numbers it; a warm-up one by its heading.
function disputedQuestion(game, layout, place) {
    return layout.numberOf.get(place) ?? `Разминка: ${game.heading(place)}`;
}

function disputesTable(game, saved, layout) {
    const rows = [['Вопрос', 'Команда', 'Ответ или комментарий', 'Решение']];
    for (const d of saved.state.disputes)
        rows.push([disputedQuestion(game, layout, d.place), saved.teamName(d.team), d.comment,
            DisputeOutcomeWords[d.outcome] || 'не решён']);
    return rows;
}

function resultsSheets(game, saved) {
    const layout = resultsLayout(game);
    return [
        { name: 'Результаты', rows: uploadTable(saved, layout) },
        { name: 'Итоги по турам', rows: toursTable(saved, layout) },
        { name: 'Споры', rows: disputesTable(game, saved, layout) },
    ];
}

// A spreadsheet program opening the CSV takes text beginning so for a
// formula (a team named "=1+1", or "@…", would be computed, or worse); such
// a field is written quoted with a leading "'", which it shows as text.
const CsvFormulaStart = /^[=+\-@\t\r]/;

function csvField(value) {
    const formula = typeof value === 'string' && CsvFormulaStart.test(value);
    const text = formula ? `'${value}` : String(value);
    return formula || /[;"\r\n]/.test(text) || text !== text.trim() ? `"${text.replace(/"/g, '""')}"` : text;
}

function csvBytes(rows) {
    return new TextEncoder().encode('\ufeff' + rows.map((row) => row.map(csvField).join(';') + '\r\n').join(''));
}

// The file's name from the game's title, with what a file system refuses
// or misreads replaced.
function resultsFileName(game, extension) {
    const title = game.packs.map(packTitle).join(', ');
    const safe = title.replace(/[\\/:*?"<>|\u0000-\u001f\u007f]/g, '_').replace(/\s+/g, ' ').replace(/^[\s.]+|[\s.]+$/g, '');
    return `${safe.slice(0, 100).trim() || 'Игра'}.${extension}`;
}

const XlsxMain = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const XlsxRelationships = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const XlsxPackageRelationships = 'http://schemas.openxmlformats.org/package/2006/relationships';
const XlsxContentType = 'application/vnd.openxmlformats-officedocument.spreadsheetml';
const XmlDeclaration = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n';
// Two cell formats: the plain one and the header row's bold.
const XlsxStyles = `<styleSheet xmlns="${XlsxMain}">` +
    '<fonts count="2"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="11"/><name val="Calibri"/></font></fonts>' +
    '<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>' +
    '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>' +
    '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>' +
    '<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>' +
    '<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs>' +
    '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>';

// Text as XML character data: the markup characters escaped, and the
// characters XML 1.0 cannot hold at all (control characters, lone
// surrogates) left out.
function xmlText(text) {
    return String(text)
        .replace(/[\u0000-\u0008\u000b\u000c\u000e-\u001f\ufffe\uffff]|[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g, '')
        .replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

// "A", "B", … "Z", "AA": a column's letters.
function columnName(index) {
    let name = '';
    for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26)) name = String.fromCharCode(65 + ((n - 1) % 26)) + name;
    return name;
}

function sheetXml(rows) {
    const xmlRows = rows.map((row, r) => {
        const style = r === 0 ? ' s="1"' : '';
        const cells = row.map((value, c) => {
            const ref = `${columnName(c)}${r + 1}`;
            if (typeof value === 'number') return `<c r="${ref}"${style}><v>${value}</v></c>`;
            return `<c r="${ref}"${style} t="inlineStr"><is><t xml:space="preserve">${xmlText(value)}</t></is></c>`;
        });
        return `<row r="${r + 1}">${cells.join('')}</row>`;
    });
    return `${XmlDeclaration}<worksheet xmlns="${XlsxMain}"><sheetData>${xmlRows.join('')}</sheetData></worksheet>`;
}

// sheets: [{ name, rows }], a row a list of strings and numbers.
function workbookBytes(sheets) {
    const numbers = sheets.map((_, i) => i + 1);
    const overrides = numbers.map((n) =>
        `<Override PartName="/xl/worksheets/sheet${n}.xml" ContentType="${XlsxContentType}.worksheet+xml"/>`).join('');
    const parts = [
        ['[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">' +
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
            '<Default Extension="xml" ContentType="application/xml"/>' +
            `<Override PartName="/xl/workbook.xml" ContentType="${XlsxContentType}.sheet.main+xml"/>` +
            `<Override PartName="/xl/styles.xml" ContentType="${XlsxContentType}.styles+xml"/>${overrides}</Types>`],
        ['_rels/.rels', `<Relationships xmlns="${XlsxPackageRelationships}">` +
            `<Relationship Id="rId1" Type="${XlsxRelationships}/officeDocument" Target="xl/workbook.xml"/></Relationships>`],
        ['xl/workbook.xml', `<workbook xmlns="${XlsxMain}" xmlns:r="${XlsxRelationships}"><sheets>` +
            sheets.map((sheet, i) => `<sheet name="${xmlText(sheet.name)}" sheetId="${i + 1}" r:id="rId${i + 1}"/>`).join('') +
            '</sheets></workbook>'],
        ['xl/_rels/workbook.xml.rels', `<Relationships xmlns="${XlsxPackageRelationships}">` +
            numbers.map((n) => `<Relationship Id="rId${n}" Type="${XlsxRelationships}/worksheet" Target="worksheets/sheet${n}.xml"/>`).join('') +
            `<Relationship Id="rId${sheets.length + 1}" Type="${XlsxRelationships}/styles" Target="styles.xml"/></Relationships>`],
        ['xl/styles.xml', XlsxStyles],
        ...sheets.map((sheet, i) => [`xl/worksheets/sheet${i + 1}.xml`, sheetXml(sheet.rows)]),
    ];
    const encoder = new TextEncoder();
    return storedZip(parts.map(([name, xml]) =>
        ({ name, bytes: encoder.encode(xml.startsWith('<?xml') ? xml : XmlDeclaration + xml) })));
}
