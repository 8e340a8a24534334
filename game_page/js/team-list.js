// A list of teams loaded from a file, one team a line: "ID;Название;Город",
// the rating site's ID and the town may be empty; a comma or a tab may stand
// for ";", a field may be quoted as a spreadsheet program writes it, and a
// header line is skipped. A line of a name alone is a team without an ID.

const TeamListSeparators = [';', '\t', ','];
const TeamListHeaderWord = /^(?:team ?id|id|ид|№|номер|название|команда|team|name|город|town|city)$/i;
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

// { teams: [{ id, name, town }], problems: [{ line, reason }] }, line
// counted from 1 as an editor shows it.
function readTeamList(text) {
    const lines = text.split(/\r\n|\r|\n/);
    const separator = TeamListSeparators.find((s) => lines.some((line) => line.includes(s))) || ';';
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
        if (first && fields.every((f) => f === '' || TeamListHeaderWord.test(f))) return;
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
