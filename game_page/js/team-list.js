// A list of teams loaded from a file, one team a line: "ID;Название;Город",
// the rating site's ID and the town may be empty; a comma or a tab may stand
// for ";", a field may be quoted as a spreadsheet program writes it, and a
// header line is skipped. A line of a name alone is a team without an ID.

// In the order one is chosen: a name may hold a comma in a ";" list.
const TeamListSeparators = [';', '\t', ','];
// A header's fields, each whole: a team may well be called "Команда А", so
// no field is taken for a header by a word it starts with.
const TeamListHeaderWords = new Set(['team id', 'teamid', 'id', 'ид', '№', 'номер', 'название', 'названия', 'наименование',
    'название команды', 'названия команд', 'команда', 'команды', 'список команд', 'team', 'teams', 'team name', 'name',
    'город', 'town', 'city']);
const TeamFieldLength = 80;

// The file's bytes as text: UTF-8 where they are valid UTF-8, otherwise
// Windows-1251, the other encoding such lists come in.
function decodeTeamList(bytes) {
    try {
        return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch {
        return new TextDecoder('windows-1251').decode(bytes);
    }
}

// One line's fields; null where a quote is left open.
function splitTeamLine(line, separator) {
    const fields = [];
    let field = '';
    let quoted = false;
    for (let i = 0; i < line.length; ++i) {
        const c = line[i];
        if (quoted) {
            if (c === '"' && line[i + 1] === '"') {
                field += '"';
                ++i;
            } else if (c === '"') quoted = false;
            else field += c;
        } else if (c === '"' && field.trim() === '') {
            field = '';
            quoted = true;
        } else if (c === separator) {
            fields.push(field);
            field = '';
        } else field += c;
    }
    if (quoted) return null;
    fields.push(field);
    return fields.map((f) => f.trim());
}

// The separators that stand outside quotes in a line, a quote opening a
// field at the line's start or after any of them, blanks aside.
function separatorsOutsideQuotes(line) {
    const found = new Set();
    let quoted = false;
    let fieldStart = true;
    for (let i = 0; i < line.length; ++i) {
        const c = line[i];
        if (quoted) {
            if (c === '"' && line[i + 1] === '"') ++i;
            else if (c === '"') quoted = false;
        } else if (TeamListSeparators.includes(c)) {
            found.add(c);
            fieldStart = true;
        } else if (c === '"' && fieldStart) quoted = true;
        else if (c.trim()) fieldStart = false;
    }
    return found;
}

// The file's separator, by its first line (the header or the first team):
// a ";" inside a quoted name further down says nothing of the file's.
function teamListSeparator(lines) {
    const found = separatorsOutsideQuotes(lines.find((line) => line.trim()) || '');
    return TeamListSeparators.find((s) => found.has(s)) || ';';
}

// "Список команд:", "ID" or "Название команды" as a header writes it; case,
// blanks and punctuation around the words aside.
function isTeamListHeaderField(field) {
    const word = field.toLowerCase().replace(/^[\s\p{P}]+|[\s\p{P}]+$/gu, '').replace(/\s+/g, ' ');
    return TeamListHeaderWords.has(word);
}

// { teams: [{ id, name, town }], problems: [{ line, reason }] }, line
// counted from 1 as an editor shows it.
function readTeamList(text) {
    const lines = text.split(/\r\n|\r|\n/);
    const separator = teamListSeparator(lines);
    const teams = [];
    const problems = [];
    const lineOfId = new Map();
    let seenLine = false;
    lines.forEach((line, index) => {
        const number = index + 1;
        if (!line.trim()) return;
        const fields = splitTeamLine(line, separator);
        const first = !seenLine;
        seenLine = true;
        if (!fields) {
            problems.push({ line: number, reason: 'кавычка не закрыта' });
            return;
        }
        if (first && fields.every((f) => f === '' || isTeamListHeaderField(f))) return;
        const [id, name, town = ''] = fields.length === 1 ? ['', fields[0]] : fields;
        if (!name) problems.push({ line: number, reason: 'нет названия команды' });
        else if (id && !/^\d+$/.test(id)) problems.push({ line: number, reason: `ID «${id}» — не число` });
        else if (id && lineOfId.has(id)) problems.push({ line: number, reason: `ID ${id} уже был в строке ${lineOfId.get(id)}` });
        else {
            if (id) lineOfId.set(id, number);
            teams.push({ id, name: name.slice(0, TeamFieldLength), town: town.slice(0, TeamFieldLength) });
        }
    });
    return { teams, problems };
}

// What the host is told after loading: how many teams came, and each line
// left out with why.
function teamListReport(taken, problems, overLimit) {
    const parts = [taken ? `Загружено команд: ${taken}.` : 'Ни одной команды не загружено.'];
    if (problems.length)
        parts.push(`Не прочитаны строки: ${problems.map((p) => `${p.line} (${p.reason})`).join('; ')}.`);
    if (overLimit) parts.push(`Команд не может быть больше ${MaxTeams}: ещё ${overLimit} не добавлено.`);
    return parts.join(' ');
}
