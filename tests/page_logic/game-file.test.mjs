import assert from 'node:assert/strict';
import { test } from 'node:test';
import { plain } from './load-page-scripts.mjs';
import { loadResults, pack, playedGame } from './results-pages.mjs';

const page = loadResults();

function savedGameFile() {
    const { game, saved } = playedGame(page, [pack('Осень', [['1', '2', '3']])], ['Совы', 'Ежи'], [[0, 1], [2, 0], [2, 1]]);
    saved.state.teamInfo[0] = { id: '101', town: 'Минск' };
    saved.state.place = 2;
    saved.state.step = 'answer';
    saved.state.started = true;
    saved.state.discussion = 45;
    saved.addDispute(1, 0, 'Ответили «кит»');
    saved.settleDispute(0, 'accepted');
    return { game, saved, text: page.gameFileText(game, saved.state) };
}

test('a saved game read back in the same pack\'s page is the same game', () => {
    const { game, saved, text } = savedGameFile();
    const elsewhere = new page.Game({ packs: [pack('Осень', [['1', '2', '3']])] });
    assert.equal(elsewhere.storageKey, game.storageKey);
    assert.deepEqual(plain(page.readGameFile(text, elsewhere)), { state: plain(saved.state) });
});

test('a wrong, damaged or newer file is refused in plain words', () => {
    const { game, text } = savedGameFile();
    const file = JSON.parse(text);
    const edited = (change) => {
        const copy = JSON.parse(text);
        change(copy);
        return JSON.stringify(copy);
    };
    const otherPack = page.gameFileText(new page.Game({ packs: [pack('Зима', [['1']])] }), page.freshState());
    const cases = [
        ['another pack\'s game', otherPack, 'Это игра по другим вопросам («Зима»); её можно открыть только в странице той игры.'],
        ['cut short', text.slice(0, text.length / 2), 'Файл повреждён или это не сохранённая игра: он не читается.'],
        ['not a game file', '{"packs":[]}', 'Это не файл сохранённой игры Korvimo.'],
        ['JSON but no object', '[1]', 'Это не файл сохранённой игры Korvimo.'],
        ['no version', edited((f) => delete f.version), 'Файл игры повреждён: в нём нет номера версии.'],
        ['a newer version', edited((f) => { f.version = 2; }),
            'Файл сохранён более новой версией страницы игры; эта его не откроет. Откройте его в странице, сделанной новой версией Korvimo.'],
        ['no teams', edited((f) => { f.state.teams = []; }), 'Файл игры повреждён: в нём нет команд или отметок.'],
        ['no marks', edited((f) => delete f.state.marks), 'Файл игры повреждён: в нём нет команд или отметок.'],
        ['a mark of a team it does not have', edited((f) => { f.state.marks[0] = [1, 5]; }),
            'Файл игры повреждён: в нём отметки вопросов или команд, которых в игре нет.'],
        ['a mark past the last question', edited((f) => { f.state.marks[3] = [0]; }),
            'Файл игры повреждён: в нём отметки вопросов или команд, которых в игре нет.'],
        ['a dispute of a team it does not have', edited((f) => { f.state.disputes[0].team = 2; }),
            'Файл игры повреждён: в нём отметки вопросов или команд, которых в игре нет.'],
        ['a place past the last question', edited((f) => { f.state.place = 3; }),
            'Файл игры повреждён: в нём нет вопроса, на котором стоит игра, или сведений о командах.'],
        ['no teams\' IDs and towns', edited((f) => delete f.state.teamInfo),
            'Файл игры повреждён: в нём нет вопроса, на котором стоит игра, или сведений о командах.'],
    ];
    assert.equal(file.format, 'korvimo-game');
    for (const [what, bad, problem] of cases) assert.deepEqual(plain(page.readGameFile(bad, game)), { problem }, what);
});
