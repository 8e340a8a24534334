// The whole game in one small JSON file, to carry it to another machine or
// browser: teams with their IDs and towns, marks, disputes, times, where the
// game stands. It opens only in a page of the same packs, which it names by
// their key, the one the game is kept under in the browser's storage.

const GameFileFormat = 'korvimo-game';
const GameFileVersion = 1;

function gameFileText(game, state) {
    return JSON.stringify({
        format: GameFileFormat,
        version: GameFileVersion,
        game: game.storageKey,
        packs: game.packs.map(packTitle),
        state,
    }, null, 1);
}

function isGameState(state) {
    return state && typeof state === 'object' && Array.isArray(state.teams) && state.teams.length >= 1 &&
        state.teams.length <= MaxTeams && state.teams.every((name) => typeof name === 'string') &&
        state.marks && typeof state.marks === 'object' && Array.isArray(state.disputes);
}

// { state } for a file of this game, or { problem } saying in plain words
// why it is not opened. A file whose marks or disputes do not fit the game
// is damaged, not trimmed to fit: opening it would change the game quietly.
function readGameFile(text, game) {
    let file;
    try {
        file = JSON.parse(text);
    } catch {
        return { problem: 'Файл повреждён или это не сохранённая игра: он не читается.' };
    }
    if (!file || typeof file !== 'object' || file.format !== GameFileFormat)
        return { problem: 'Это не файл сохранённой игры Korvimo.' };
    if (!Number.isInteger(file.version) || file.version < 1)
        return { problem: 'Файл игры повреждён: в нём нет номера версии.' };
    if (file.version > GameFileVersion)
        return { problem: 'Файл сохранён более новой версией страницы игры; эта его не откроет. Откройте его в странице, сделанной новой версией Korvimo.' };
    if (file.game !== game.storageKey) {
        const packs = Array.isArray(file.packs) ? file.packs.filter((t) => typeof t === 'string').join(', ') : '';
        return { problem: `Это игра по другим вопросам${packs ? ` («${packs}»)` : ''}; её можно открыть только в странице той игры.` };
    }
    if (!isGameState(file.state)) return { problem: 'Файл игры повреждён: в нём нет команд или отметок.' };
    const state = stateFrom(file.state, game.count);
    if (JSON.stringify(state.marks) !== JSON.stringify(file.state.marks) || state.disputes.length !== file.state.disputes.length)
        return { problem: 'Файл игры повреждён: в нём отметки вопросов или команд, которых в игре нет.' };
    // Nor is where the game stands or the teams' IDs made up: the game would
    // open at its start, or the rating's table lose its IDs.
    if (state.place !== file.state.place || JSON.stringify(state.teamInfo) !== JSON.stringify(file.state.teamInfo))
        return { problem: 'Файл игры повреждён: в нём нет вопроса, на котором стоит игра, или сведений о командах.' };
    return { state };
}
