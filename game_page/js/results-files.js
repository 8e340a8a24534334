// The files the host takes out of the page and brings into it: the results
// (a workbook and a CSV), the game saved to a file and opened from one, a
// list of teams. Reading and writing their contents is in results-export.js,
// game-file.js and team-list.js; here are the buttons, the file choosers and
// the downloads.

const WorkbookType = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = el('a', { href: url, download: name, hidden: true });
    document.body.append(link);
    link.click();
    link.remove();
    // The browser has the file by the time a minute is over.
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// A file chooser of its own for each button; picking the same file again
// after a refusal still reports.
function fileButton(label, accept, onFile) {
    const input = el('input', { type: 'file', accept, hidden: true,
        onchange: async () => {
            const [file] = input.files;
            input.value = '';
            if (file) await onFile(file);
        } });
    return [button(label, () => input.click()), input];
}

function tell(status, problem, text) {
    status.className = problem ? 'status missing' : 'status';
    status.setAttribute('role', problem ? 'alert' : 'status');
    status.textContent = text;
}

function downloadResults(app, status) {
    try {
        const sheets = resultsSheets(app.game, app.saved);
        download(resultsFileName(app.game, 'xlsx'), workbookBytes(sheets), WorkbookType);
        download(resultsFileName(app.game, 'csv'), csvBytes(sheets[0].rows), 'text/csv');
        tell(status, false, `Результаты записаны: ${resultsFileName(app.game, 'xlsx')} и ${resultsFileName(app.game, 'csv')}.`);
    } catch (error) {
        tell(status, true, `Не удалось записать результаты: ${error.message}.`);
    }
}

function saveGameFile(app, status) {
    const name = resultsFileName(app.game, 'korvimo-game.json');
    download(name, new TextEncoder().encode(gameFileText(app.game, app.saved.state)), 'application/json');
    tell(status, false, `Игра записана в файл ${name}.`);
}

async function openGameFile(app, status, file) {
    let text;
    try {
        text = await file.text();
    } catch (error) {
        tell(status, true, `Не удалось прочитать файл «${file.name}»: ${error.message}.`);
        return;
    }
    const { state, problem } = readGameFile(text, app.game);
    if (problem) {
        tell(status, true, `Игра не открыта, ничего не изменилось. ${problem}`);
        return;
    }
    const current = app.saved.state;
    if ((current.started || Object.keys(current.marks).length) &&
        !window.confirm('Открыть игру из файла? Отметки, команды и место в этой игре заменятся на сохранённые в файле.')) return;
    app.replaceGame(state, `Игра открыта из файла «${file.name}».`);
}

// Imported teams take the place of the teams when no question is marked
// yet, and come after them otherwise, so no mark changes its team.
async function importTeamList(app, status, file) {
    let result;
    try {
        result = readTeamList(decodeTeamList(new Uint8Array(await file.arrayBuffer())));
    } catch (error) {
        tell(status, true, `Не удалось прочитать файл «${file.name}»: ${error.message}.`);
        return;
    }
    const { saved } = app;
    const replacing = result.teams.length > 0 && !Object.keys(saved.state.marks).length && !saved.state.disputes.length;
    const taken = result.teams.length ? saved.addTeams(result.teams, replacing) : 0;
    app.notice = { problem: result.problems.length > 0 || taken < result.teams.length || !taken,
        text: teamListReport(taken, result.problems, result.teams.length - taken) };
    app.render();
}

function resultsFileButtons(app, status) {
    return [
        button('Скачать результаты', () => downloadResults(app, status)),
        button('Сохранить игру', () => saveGameFile(app, status)),
        fileButton('Открыть игру', '.json,application/json', (file) => openGameFile(app, status, file)),
    ];
}

// On the start screen: loading a team list, opening a saved game, and what
// the last of them said.
function startFileButtons(app) {
    const status = el('p', { class: 'status', role: 'status' });
    if (app.notice) tell(status, app.notice.problem, app.notice.text);
    app.notice = null;
    return [
        el('div', { class: 'actions' },
            fileButton('Загрузить список команд', '.csv,.txt,.tsv,text/csv,text/plain', (file) => importTeamList(app, status, file)),
            fileButton('Открыть игру', '.json,application/json', (file) => openGameFile(app, status, file))),
        status,
    ];
}
