// The score sheet and the results in headless Chromium, as a host keeps
// them through a game night: five teams loaded from a CSV with a bad line,
// marks made on the questions and in the sheet, undone, two disputes
// settled, places with a tie; the workbook and the CSV downloaded and read
// back (the workbook by Python's zipfile and openpyxl); the game saved to a
// file, the browser's storage cleared and the file opened; another pack's
// file and a damaged one refused with nothing changed; the sheet and the
// scoreboard on a sweep of screen sizes; boards of 5 to 100 teams, some
// with words too long for any column, in the host's window and the room's;
// and, as a figure, how long a sheet
// of 100 teams and 90 questions takes to open and to show a toggle.
//
// Usage: node results-in-browser.mjs COMPOSE-GAME-PAGE

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { check } from './chromium.mjs';
import { equal, makePage, openPage, runSteps, sheetCells, text, watch } from './game-page.mjs';

const Laptop = { width: 1366, height: 768 };

// A pack of tours of questions numbered from 1, a warm-up ("0") first.
function packData(title, tours, perTour) {
    const questions = [{ number: '0', tour: 0, text: [{ p: 'Разминка.' }], answer: [{ p: 'Ответ.' }] }];
    for (let tour = 0; tour < tours; ++tour)
        for (let n = 1; n <= perTour; ++n)
            questions.push({ number: String(n), tour, text: [{ p: `Вопрос ${n} тура ${tour + 1}.` }], answer: [{ p: 'Ответ.' }] });
    return { packs: [{ file: 'pack.txt', title, tours: Array.from({ length: tours }, (_, i) => ({ title: `${i + 1} тур` })), questions }] };
}

// The page, its opening questions (a new game, a file over this one) answered yes.
async function open(browser, site, options = {}) {
    const opened = await openPage(browser, site, options);
    opened.page.on('dialog', (dialog) => dialog.accept());
    return opened;
}

// The cell of a team's mark on a scored question, 1 … N.
const markCell = (page, team, scored) => page.locator('.sheet tbody tr').nth(team).locator('td.mark').nth(scored - 1);

// The files a press downloads, by their suggested names, saved in dir.
async function downloads(page, count, press, dir) {
    const files = [];
    const done = new Promise((resolve) => {
        page.on('download', async function saveOne(download) {
            const file = path.join(dir, download.suggestedFilename());
            await download.saveAs(file);
            files.push(file);
            if (files.length === count) {
                page.off('download', saveOne);
                resolve();
            }
        });
    });
    await press();
    await done;
    return files.sort();
}

// openpyxl comes from Debian's package, so into Debian's Python, whatever
// other python3 comes first on PATH.
const DebianPython = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';

// Every sheet of a workbook as Python's openpyxl reads it, empty cells as
// '', after zipfile has checked every entry's CRC.
function workbookAsRead(file) {
    const script = `
import json, sys, zipfile, openpyxl
bad = zipfile.ZipFile(sys.argv[1]).testzip()
if bad: sys.exit('bad entry ' + bad)
book = openpyxl.load_workbook(sys.argv[1])
print(json.dumps({ws.title: [['' if c is None else c for c in row] for row in ws.iter_rows(values_only=True)] for ws in book.worksheets}, ensure_ascii=False))
`;
    return JSON.parse(execFileSync(DebianPython, ['-c', script, file], { encoding: 'utf8' }));
}

const TeamList = [
    'Team ID;Название;Город',
    '101;Совы;Минск',
    '102;Ежи;Пинск',
    'abc;Плохая строка;',
    '103;"Сборная ""Кемерово""";Кемерово',
    ';Лоси;',
    '105;Тигры;Брест',
].join('\r\n');

// The marks the scenario makes, as the upload table has them, and the sheet.
const Upload = [
    ['Team ID', 'Название', 'Город', 1, 2, 3, 4, 5, 6],
    [101, 'Совы', 'Минск', 1, 0, 1, 0, 0, 0],
    [102, 'Ежи', 'Пинск', 1, 0, 0, 0, 0, 0],
    [103, 'Сборная "Кемерово"', 'Кемерово', 0, 1, 0, 0, 0, 0],
    ['', 'Лоси', '', 1, 0, 0, 1, 1, 0],
    [105, 'Тигры', 'Брест', 0, 0, 0, 0, 0, 0],
];
const Sheet = [
    ['1. Совы', '', '✓', '', '✓', '2', '', '', '', '0', '2', '2'],
    ['2. Ежи', '', '✓', '', '', '1', '', '', '', '0', '1', '3–4'],
    ['3. Сборная "Кемерово"', '', '', '✓', '', '1', '', '', '', '0', '1', '3–4'],
    ['4. Лоси', '', '✓', '', '', '1', '✓', '✓', '', '2', '3', '1'],
    ['5. Тигры', '', '', '', '', '0', '', '', '', '0', '0', '5'],
    ['Взяли', '', '3/5', '1/5', '1/5', '', '1/5', '1/5', '0/5', '', '', ''],
];
const Tours = [
    ['Место', 'Team ID', 'Название', 'Город', '1 тур', '2 тур', 'Всего'],
    ['1', '', 'Лоси', '', 1, 2, 3],
    ['2', 101, 'Совы', 'Минск', 2, 0, 2],
    ['3–4', 102, 'Ежи', 'Пинск', 1, 0, 1],
    ['3–4', 103, 'Сборная "Кемерово"', 'Кемерово', 1, 0, 1],
    ['5', 105, 'Тигры', 'Брест', 0, 0, 0],
];
const Disputes = [
    ['Вопрос', 'Команда', 'Ответ или комментарий', 'Решение'],
    [1, 'Лоси', 'Ответили «маяк»', 'принят'],
    [2, 'Тигры', 'Спорили о порте', 'отклонён'],
];

const csvOf = (rows) => '\ufeff' + rows.map((row) => row.map((v) => (/[;"]/.test(String(v)) ? `"${String(v).replace(/"/g, '""')}"` : v)).join(';') + '\r\n').join('');

async function dispute(page, expectedTeam, team, comment) {
    await page.keyboard.press('KeyD');
    equal(await page.locator('#dispute-team').inputValue(), expectedTeam, 'the team a dispute starts with: the last one marked');
    await page.locator('#dispute-team').selectOption(team);
    await page.locator('#dispute-comment').fill(comment);
    await page.getByRole('button', { name: 'Записать спор' }).click();
}

async function playedNight(page, work) {
    fs.writeFileSync(path.join(work, 'teams.csv'), TeamList);
    await page.locator('input[type=file][accept^=".csv"]').setInputFiles(path.join(work, 'teams.csv'));
    equal(await text(page, '.start [role=alert]'),
        'Загружено команд: 5. Не прочитаны строки: 4 (ID «abc» — не число).', 'the team list\'s report');
    equal(await page.locator('.teams input').evaluateAll((inputs) => inputs.map((i) => i.value)),
        ['Совы', 'Ежи', 'Сборная "Кемерово"', 'Лоси', 'Тигры'], 'the teams loaded');
    check((await text(page, '.teams')).includes('ID 101 · Минск'), 'the team\'s ID and town on the start screen');

    await page.locator('#start').click();
    await page.keyboard.press('Digit1');            // the warm-up takes no marks
    check(await page.locator('.marks button').count() === 0, 'mark buttons on the warm-up');
    await page.keyboard.press('Space');
    await page.keyboard.press('Space');
    await page.keyboard.press('Digit1');            // question 1
    await page.keyboard.press('Digit2');
    await dispute(page, '1', '3', 'Ответили «маяк»');
    check((await text(page, '.marks')).includes('Лоси ?'), 'the disputing team is marked on the question');
    await page.keyboard.press('Space');
    await page.keyboard.press('Space');
    await page.keyboard.press('KeyK');              // question 2: K 5 Enter
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Digit3');
    await page.keyboard.press('Digit3');
    await page.keyboard.press('KeyU');              // the unmarking undone
    equal(await page.locator('.marks button').evaluateAll((b) => b.map((x) => x.getAttribute('aria-pressed'))),
        ['false', 'false', 'true', 'false', 'true'], 'the marks of question 2 after K 5, 3, 3 and U');
    await dispute(page, '2', '4', 'Спорили о порте');
    await page.keyboard.press('Space');
    await page.keyboard.press('Space');
    await page.keyboard.press('Digit0');            // no tenth team: nothing
    await page.keyboard.press('Digit1');            // question 3
    await page.keyboard.press('KeyG');              // on to the last question
    await page.keyboard.type('7');
    await page.keyboard.press('Enter');

    // In the sheet: a click, then arrows and Space, and U.
    await page.keyboard.press('KeyS');
    await markCell(page, 3, 4).click();             // Лоси, question 4
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Space');             // Лоси, question 5
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Space');             // Тигры, question 5 …
    await page.keyboard.press('KeyU');              // … undone
    check(await markCell(page, 4, 2).evaluate((cell) => cell.classList.contains('disputed')), 'a disputed cell at a glance');
    const onCell = () => page.evaluate(() => [document.activeElement.closest('td.mark')?.parentElement.sectionRowIndex,
        document.activeElement.cellIndex]);
    await page.locator('.dispute-list li').nth(0).getByRole('button', { name: 'Принять' }).click();
    equal(await onCell(), [4, 7], 'the focus back on the sheet\'s cell after a dispute is settled');
    await page.locator('.dispute-list li').nth(1).getByRole('button', { name: 'Отклонить' }).click();
    // U undoes the settling whole: the mark and the open dispute; the sheet,
    // made again, keeps its cell.
    await page.keyboard.press('KeyU');
    equal([await page.locator('.dispute-list li').allInnerTexts(), await markCell(page, 4, 2).evaluate((cell) => cell.className), await onCell()],
        [['Вопрос 1 · Лоси: Ответили «маяк» принят Пересмотреть', 'Вопрос 2 · Тигры: Спорили о порте Принять Отклонить'], 'mark taken disputed', [4, 7]],
        'a rejection undone');
    await page.locator('.dispute-list li').nth(1).getByRole('button', { name: 'Отклонить' }).click();
    equal(await page.locator('.dispute-list li').allInnerTexts(),
        ['Вопрос 1 · Лоси: Ответили «маяк» принят Пересмотреть', 'Вопрос 2 · Тигры: Спорили о порте отклонён Пересмотреть'], 'the disputes settled');
    // The arrows act on the sheet from a button pressed too, and never
    // step the game; Space there only brings the focus back to the cell.
    await page.getByRole('button', { name: 'Табло' }).click();
    await page.getByRole('button', { name: 'Вернуться' }).click();
    await page.getByRole('button', { name: 'Отменить' }).focus();
    await page.keyboard.press('ArrowLeft');
    await page.getByRole('button', { name: 'Отменить' }).focus();
    await page.keyboard.press('Space');
    equal([await text(page, '.sheet-bar h1'), await onCell()], ['Счёт', [4, 6]], 'the sheet after ← and Space from a button');
    equal(await sheetCells(page), Sheet, 'the score sheet');
}

async function resultsDownloaded(page, work) {
    const [csv, xlsx] = await downloads(page, 2, () => page.getByRole('button', { name: 'Скачать результаты' }).click(), work);
    equal([path.basename(csv), path.basename(xlsx)], ['Кубок_ осень_2025.csv', 'Кубок_ осень_2025.xlsx'], 'the results\' file names');
    const bytes = fs.readFileSync(csv);
    equal([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], 'the CSV\'s byte-order mark');
    equal(bytes.toString('utf8'), csvOf(Upload), 'the CSV');
    equal(workbookAsRead(xlsx), { 'Результаты': Upload, 'Итоги по турам': Tours, 'Споры': Disputes }, 'the workbook');
}

// Saved, the storage cleared, opened: the same game; then a file of another
// pack and a damaged one are refused and change nothing.
async function savedAndOpened(browser, page, context, otherSite, work) {
    const [saved] = await downloads(page, 1, () => page.getByRole('button', { name: 'Сохранить игру' }).click(), work);
    equal(path.basename(saved), 'Кубок_ осень_2025.korvimo-game.json', 'the game file\'s name');
    const before = await page.evaluate(() => ({ ...localStorage }));
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    equal(await page.locator('.teams input').count(), 1, 'the teams after the storage is cleared');
    await page.locator('input[type=file][accept^=".json"]').setInputFiles(saved);
    await page.locator('.start .status:not(:empty)').waitFor();
    equal(await text(page, '.start .status'), `Игра открыта из файла «${path.basename(saved)}».`, 'opening the game file');
    const games = (items) => Object.values(items).map((text) => JSON.parse(text));
    const [was] = games(before);
    const [now] = games(await page.evaluate(() => ({ ...localStorage })));
    equal({ ...now, revision: was.revision }, was, 'the stored game after the file is opened');
    check(now.revision > was.revision, `the opened game's revision ${now.revision}, the saved one's ${was.revision}`);
    equal(await text(page, '#start'), 'Продолжить с вопроса 7 из 7 Пробел', 'the place after the file is opened');
    await page.keyboard.press('Space');
    await page.keyboard.press('KeyS');
    equal(await sheetCells(page), Sheet, 'the score sheet after the file is opened');

    const other = await open(browser, otherSite, { context });
    await other.page.locator('#start').click();
    await other.page.keyboard.press('Digit1');
    await other.page.keyboard.press('KeyS');
    const [otherFile] = await downloads(other.page, 1, () => other.page.getByRole('button', { name: 'Сохранить игру' }).click(), work);
    await other.page.close();
    const damaged = path.join(work, 'damaged.json');
    fs.writeFileSync(damaged, fs.readFileSync(saved, 'utf8').slice(0, 200));
    const stored = await page.evaluate(() => ({ ...localStorage }));
    for (const [file, problem] of [
        [otherFile, 'Это игра по другим вопросам («Зима»); её можно открыть только в странице той игры.'],
        [damaged, 'Файл повреждён или это не сохранённая игра: он не читается.'],
    ]) {
        await page.evaluate(() => document.querySelector('.sheet-screen .status').replaceChildren());
        await page.locator('.sheet-screen input[type=file]').setInputFiles(file);
        await page.locator('.sheet-screen [role=alert]:not(:empty)').waitFor();
        equal(await text(page, '.sheet-screen [role=alert]'), `Игра не открыта, ничего не изменилось. ${problem}`, `opening ${path.basename(file)}`);
        equal(await sheetCells(page), Sheet, `the sheet after ${path.basename(file)} is refused`);
    }
    equal(await page.evaluate(() => ({ ...localStorage })), stored, 'the storage after the refusals');
}

// The scoreboard as the window shows it: its rows' size; whether it fits
// its box (or, on a window too small, scrolls down it, and fits its width);
// the team names out of sight (or clipped; out of reach of the scrolling),
// out of reading order (down each column, then the next), with a word
// broken inside, or cut short (with the title they bear); places and totals
// that do not fit.
const boardShown = (page) => page.evaluate(() => {
    const box = document.querySelector('.board-box');
    const scrolls = getComputedStyle(box).overflowY === 'auto';
    const { top, left, right } = box.getBoundingClientRect();
    const inBox = { top, left, right, bottom: top + (scrolls ? box.scrollHeight : box.clientHeight) };
    const rows = [...document.querySelectorAll('.board-rows li')];
    const name = (row) => row.querySelector('.board-name').textContent;
    const at = rows.map((row) => row.getBoundingClientRect());
    const unseen = rows.filter((row, i) => at[i].top < inBox.top - 0.5 || at[i].bottom > inBox.bottom + 0.5
        || at[i].left < inBox.left - 0.5 || at[i].right > inBox.right + 0.5).map(name);
    const reading = rows.map((row, i) => i).sort((a, b) => Math.round(at[a].left) - Math.round(at[b].left) || at[a].top - at[b].top);
    const outOfOrder = reading.flatMap((row, i) => (row === i ? [] : [name(rows[row])]));
    const brokenWords = [];
    for (const part of document.querySelectorAll('.board-name')) {
        const node = part.firstChild;
        for (const match of node.textContent.matchAll(/\S+/g)) {
            const range = document.createRange();
            range.setStart(node, match.index);
            range.setEnd(node, match.index + match[0].length);
            if (new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size > 1) brokenWords.push(match[0]);
        }
    }
    const overflowing = (selector) => [...document.querySelectorAll(selector)].filter((part) => part.scrollWidth > part.clientWidth);
    return {
        size: parseFloat(getComputedStyle(document.querySelector('.board-rows')).fontSize),
        fits: (scrolls || box.scrollHeight <= box.clientHeight) && box.scrollWidth <= box.clientWidth,
        scrolls, unseen, outOfOrder, brokenWords,
        cut: overflowing('.board-name').map((part) => [part.textContent, part.title]),
        partsCut: overflowing('.board-place, .board-total').map((part) => part.textContent),
        columns: new Set(at.map((row) => Math.round(row.left))).size,
        leaders: [...document.querySelectorAll('.board-rows li.leader .board-name')].map((n) => n.textContent),
    };
});

// Every team in sight, in reading order, whole but for the long words cut
// short, each with its whole name as its title.
function boardWhole(board, what, longWords = []) {
    check(board.fits, `the scoreboard does not fit at ${what}`);
    equal([board.unseen, board.outOfOrder, board.brokenWords, board.partsCut], [[], [], [], []],
        `the teams out of sight, out of order, with a word broken and the places or totals cut at ${what}`);
    equal(board.cut, board.cut.filter(([name, title]) => title === name && longWords.some((word) => name.includes(word))),
        `the names cut short at ${what}`);
}

// The sheet and the board at each size: nothing scrolls sideways but the
// sheet in its box, the board fits whole, no team name breaks in a word.
async function sizes(browser, site, storage) {
    const Sweep = [
        { width: 1366, height: 768 }, { width: 1366, height: 625 }, { width: 390, height: 844 },
        { width: 1920, height: 1080 }, { width: 1001, height: 677, deviceScaleFactor: 1.25 },
    ];
    for (const { deviceScaleFactor = 1, ...viewport } of Sweep) {
        const context = await browser.newContext({ viewport, deviceScaleFactor, locale: 'ru-RU' });
        const { page, verify } = await open(browser, site, { context });
        await page.evaluate((items) => Object.entries(items).forEach(([k, v]) => localStorage.setItem(k, v)), storage);
        await page.reload();
        await page.keyboard.press('Space');
        await page.keyboard.press('KeyS');
        const size = `${viewport.width}×${viewport.height}×${deviceScaleFactor}`;
        const sheet = await page.evaluate(() => ({
            sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
            teamColumn: document.querySelector('.sheet th.team').getBoundingClientRect().width,
            wrapBottom: document.querySelector('.sheet-wrap').getBoundingClientRect().bottom,
        }));
        check(!sheet.sideways, `the sheet scrolls the page sideways at ${size}`);
        check(sheet.teamColumn > 60, `the team column is ${sheet.teamColumn} px wide at ${size}`);
        await page.keyboard.press('KeyB');
        const board = await boardShown(page);
        boardWhole(board, size);
        equal(board.leaders, ['Лоси'], `the leaders at ${size}`);
        check(board.size >= (viewport.width >= 1900 ? 60 : viewport.width < 500 ? 16 : 24), `the scoreboard's text is ${board.size} px at ${size}`);
        verify();
        await context.close();
    }
}

// Boards of many teams, in the host's window and in the room's (at the
// room's own size, 1280×720, or on a projector, then resized to a
// laptop's): each with ordinary names and again with a few teams bearing
// words too long for any column, which are cut short and leave the board
// at the size and in the columns of the ordinary names; each at least the
// size given, in pixels.
const LongWords = ['Человеконенавистничество', 'Человеконенавистничествоватьсяющийся'];
const Crowds = [
    { teams: 5, viewport: { width: 1920, height: 1080 }, room: true, least: 90 },
    { teams: 12, viewport: { width: 390, height: 844 }, least: 20 },
    // Too many for a phone at any readable size: the board scrolls.
    { teams: 100, viewport: { width: 390, height: 844 }, least: 12, scrolls: true },
    { teams: 31, viewport: { width: 1280, height: 720 }, room: true, least: 24 },
    { teams: 60, viewport: { width: 1001, height: 677 }, deviceScaleFactor: 1.25, least: 14 },
    { teams: 100, viewport: { width: 1366, height: 625 }, least: 13 },
    { teams: 100, viewport: { width: 1920, height: 1080 }, room: true, least: 22 },
];
const OrdinaryNames = ['Знатоки', 'Совы', 'Сборная «Кемерово»', 'Ежи', 'Тигры', 'Гадкий утёнок', 'Не спать!', 'Ленинградские интеллектуалы'];

// The names of a crowd's teams: the last and, of many, one in the middle
// short ordinary ones, or the long words.
function crowdNames(teams, long) {
    const names = Array.from({ length: teams }, (_, i) => `${OrdinaryNames[i % OrdinaryNames.length]} ${i + 1}`);
    names[teams - 1] = long ? LongWords[0] : 'Ежи';
    if (teams > 30) names[teams >> 1] = long ? `Сборная ${LongWords[1]}` : 'Сборная Ежей';
    return names;
}

// The board of a crowd after 21 questions of 36, the totals falling down
// the list with ties, as the window (the host's or the room's) shows it.
async function crowdBoard(browser, site, work, { teams, viewport, deviceScaleFactor = 1, room = false }, long) {
    const context = await browser.newContext({ viewport, deviceScaleFactor, locale: 'ru-RU' });
    const { page, verify } = await open(browser, site, { context });
    const list = path.join(work, `crowd-${teams}-${long}.csv`);
    fs.writeFileSync(list, ['ID;Название;Город', ...crowdNames(teams, long).map((name, i) => `${i + 1};${name};`)].join('\n'));
    await page.locator('input[type=file][accept^=".csv"]').setInputFiles(list);
    await page.locator('#start').click();
    await page.evaluate((count) => {
        const key = Object.keys(localStorage).find((k) => localStorage.getItem(k).includes('"marks"'));
        const state = JSON.parse(localStorage.getItem(key));
        state.marks = Object.fromEntries(Array.from({ length: 36 }, (_, q) => [q + 1,
            Array.from({ length: count }, (_, i) => i).filter((i) => (q * 7919 + i * 31) % count < count - i)]));
        state.place = 21;
        localStorage.setItem(key, JSON.stringify(state));
    }, teams);
    await page.reload();
    await page.keyboard.press('Space');
    let shown = page;
    let verifyRoom = () => {};
    if (room) {
        [shown] = await Promise.all([context.waitForEvent('page'), page.keyboard.press('KeyP')]);
        verifyRoom = watch(shown, site);
        await shown.setViewportSize(viewport);
        await shown.waitForLoadState();
    }
    await page.keyboard.press('KeyB');
    await shown.locator('.board-rows').waitFor();
    const boards = [await boardShown(shown)];
    if (room) {
        // The room's window made a laptop's while it shows the board: fitted again.
        await shown.setViewportSize(Laptop);
        await shown.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        boards.push(await boardShown(shown));
    }
    verify();
    verifyRoom();
    await context.close();
    return boards;
}

async function crowdedBoards(browser, work, compose) {
    const site = makePage(work, compose, 'crowds', packData('Фестиваль', 3, 12));
    for (const crowd of Crowds) {
        const what = `${crowd.teams} teams at ${crowd.viewport.width}×${crowd.viewport.height} in the ${crowd.room ? 'room\'s' : 'host\'s'} window`;
        const [ordinary, ordinaryResized] = await crowdBoard(browser, site, work, crowd, false);
        const [long, longResized] = await crowdBoard(browser, site, work, crowd, true);
        const { least, scrolls = false } = crowd;
        for (const [board, how, longWords, expected] of [
            [ordinary, '', [], { least, scrolls }], [long, ', long words', LongWords, { least, scrolls }],
            [ordinaryResized, ', resized to a laptop\'s', [], { least: 12, scrolls: false }],
            [longResized, ', long words, resized to a laptop\'s', LongWords, { least: 12, scrolls: false }]]) {
            if (!board) continue;
            boardWhole(board, what + how, longWords);
            equal(board.scrolls, expected.scrolls, `the board scrolling for ${what}${how}`);
            check(board.size >= expected.least, `the scoreboard's text is ${board.size} px for ${what}${how}`);
            equal(board.leaders.length > 0, true, `the leaders marked for ${what}${how}`);
        }
        equal([long.size, long.columns], [ordinary.size, ordinary.columns], `the size and columns of the board with long words against the ordinary one, ${what}`);
    }
}

// The figures for a sheet of 100 teams and 90 questions, in milliseconds:
// from S until the sheet is painted with the rows in view, until it has
// all the rows, and toggles each until its tick, take count, totals and
// places are painted: on cells in view (a click, Space), and on cells the
// focus has to scroll to first.
async function largeSheet(browser, compose, work) {
    const site = makePage(work, compose, 'large', packData('Фестиваль', 6, 15));
    const { context, page, verify } = await open(browser, site, { viewport: Laptop });
    const teams = ['ID;Название;Город', ...Array.from({ length: 100 }, (_, i) => `${1000 + i};Команда «${i + 1}»;Город`)];
    fs.writeFileSync(path.join(work, 'hundred.csv'), teams.join('\n'));
    await page.locator('input[type=file][accept^=".csv"]').setInputFiles(path.join(work, 'hundred.csv'));
    await page.locator('#start').click();
    // At the last question: the sheet has every question.
    await page.keyboard.press('KeyG');
    await page.keyboard.type('91');
    await page.keyboard.press('Enter');
    // Team 81 takes the question before the sheet opens: its row is one of
    // those added after the first frame.
    for (const key of ['KeyK', 'Digit8', 'Digit1', 'Enter']) await page.keyboard.press(key);
    // The question's row of marks, scrolled sideways, shows the team just marked.
    const markShown = await page.evaluate(() => {
        const row = document.querySelector('.marks').getBoundingClientRect();
        const button = document.querySelectorAll('.marks button')[80];
        const box = button.getBoundingClientRect();
        return [button.getAttribute('aria-pressed'), box.left >= row.left - 1 && box.right <= row.right + 1];
    });
    equal(markShown, ['true', true], 'team 81\'s mark, made by K 8 1 Enter, on the question\'s row');
    // Each figure runs from the event to the end of the frame painted after
    // it: the frame is asked for before the event, so that its wait comes
    // before anything the page itself leaves for after that frame.
    const figures = await page.evaluate(async () => {
        const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
        const key = (code) => document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { code, bubbles: true, cancelable: true }));
        // The page idle since the last change, and so the sheet made ahead.
        const idle = async () => {
            for (let twice = 0; twice < 2; ++twice) await new Promise((resolve) => requestIdleCallback(resolve));
        };
        const allCells = async () => {
            while (document.querySelectorAll('.sheet td.mark').length < 100 * 90) await frame();
        };
        // The host looks at the question a moment before S.
        await idle();
        let start = performance.now();
        let painted = frame();
        key('KeyS');
        await painted;
        const open = performance.now() - start;
        const shownRows = document.querySelector('.sheet tbody').rows.length;
        // In that first frame the cells out of the window's width stand as
        // one wide cell a run (in the rows, the question numbers and the
        // take counts): none of them may show between the team's column and
        // the total.
        const firstRow = document.querySelector('.sheet tbody').rows[0];
        const shown = { left: firstRow.cells[0].getBoundingClientRect().right,
            right: firstRow.querySelector('td.total').getBoundingClientRect().left };
        const wideInView = [...document.querySelectorAll('.sheet tbody td, .sheet .numbers th, .sheet tfoot td')].filter((cell) => cell.colSpan > 1).filter((cell) => {
            const box = cell.getBoundingClientRect();
            return box.right > shown.left + 1 && box.left < shown.right - 1;
        }).length;
        while (document.querySelector('.sheet tbody').rows.length < 100) await frame();
        const allRows = performance.now() - start;
        // The focused cell, at the current question and where the keys take
        // it (a row added after the first frame, the row's first question),
        // is in view clear of the columns and rows that stay.
        const clear = () => {
            const box = document.activeElement.getBoundingClientRect();
            return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2) === document.activeElement;
        };
        const inView = [clear()];
        for (let row = 0; row < 40; ++row) key('ArrowDown');
        inView.push(clear());
        key('Home');
        inView.push(clear());
        const timed = async (act) => {
            start = performance.now();
            painted = frame();
            act();
            await painted;
            return performance.now() - start;
        };
        // Cells in view (the focus is at the row's first question, row 41 at
        // the window's foot), each toggled twice, so the marks stay as they
        // were; the frame that scrolled there first.
        await frame();
        const toggles = [];
        for (const team of [30, 33, 36, 39]) {
            const cell = document.querySelector('.sheet tbody').rows[team].cells[6];
            for (let twice = 0; twice < 2; ++twice) toggles.push(await timed(() => cell.click()));
        }
        for (let twice = 0; twice < 2; ++twice) toggles.push(await timed(() => key('Space')));
        const far = [];
        for (const [team, cell] of [[99, 90], [50, 45], [0, 2], [99, 90]])
            far.push(await timed(() => document.querySelector('.sheet tbody').rows[team].cells[cell].click()));
        // U undoes the last toggle, which took team 100's mark away again.
        key('KeyU');
        await frame();
        // Scrolled down and right, the head's corner stays above the team
        // names and the question numbers above the rows.
        const wrap = document.querySelector('.sheet-wrap');
        wrap.scrollTo(wrap.scrollWidth / 3, wrap.scrollHeight / 2);
        await frame();
        const onTop = (cell) => {
            const box = cell.getBoundingClientRect();
            return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2)?.closest('th') === cell;
        };
        const middle = wrap.getBoundingClientRect().left + wrap.clientWidth / 2;
        const number = [...document.querySelectorAll('.sheet .numbers th')].find((th) => th.getBoundingClientRect().right > middle);
        const headsOnTop = [document.querySelector('.sheet thead th.team'), number, document.querySelector('.sheet tfoot th.team')].map(onTop);
        const rows = document.querySelector('.sheet tbody').rows;
        // Of a hundred teams each take count stands alone, the heading
        // saying of how many; each is its column's ticks.
        const takes = document.querySelector('.sheet tfoot tr');
        const takesWrong = [...takes.cells].flatMap((cell, i) => (cell.classList.contains('takes')
            ? [[i, cell.textContent, [...rows].filter((row) => row.cells[i].classList.contains('taken')).length]] : []))
            .filter(([, text, ticks]) => text !== String(ticks));
        const takesCount = [takes.cells[0].textContent, takes.querySelectorAll('td.takes').length];
        const late = [rows[80], rows[99]].map((row) => [row.querySelectorAll('td.taken').length, row.cells[row.cells.length - 2].textContent]);
        // S pressed at once after a mark (team 1's) finds the sheet made
        // ahead out of date, and makes its own, with that mark.
        key('KeyS');
        await frame();
        key('Digit1');
        const atOnce = await timed(() => key('KeyS'));
        const markedAtOnce = [document.activeElement.parentElement.sectionRowIndex, document.activeElement.classList.contains('taken')];
        await allCells();
        // The sheet made ahead is the sheet S makes itself (M M changes the
        // saved game, the sound's switch, and nothing the sheet shows).
        const whole = async (open) => {
            key('KeyS');
            await frame();
            await idle();
            open();
            await allCells();
            await frame();
            const wrap = document.querySelector('.sheet-wrap');
            return [document.getElementById('screen').innerHTML, document.activeElement.outerHTML, wrap.scrollLeft, wrap.scrollTop];
        };
        const madeAhead = await whole(() => key('KeyS'));
        const madeAtOnce = await whole(() => ['KeyM', 'KeyM', 'KeyS'].forEach(key));
        const aheadAsAtOnce = madeAhead.every((part, i) => part === madeAtOnce[i]);
        return { open, atOnce, markedAtOnce, aheadAsAtOnce, shownRows, wideInView, allRows, inView, headsOnTop, toggles, far, late, takesWrong, takesCount, cells: document.querySelectorAll('.sheet td.mark').length,
            totals: [...document.querySelectorAll('.sheet tbody tr')].slice(49, 51).map((row) => row.cells[row.cells.length - 2].textContent) };
    });
    equal([figures.cells, figures.totals], [100 * 90, ['0', '1']], 'the large sheet\'s cells and the toggled team\'s total');
    equal([figures.takesCount, figures.takesWrong], [['Взяли из 100', 90], []], 'the take counts of a hundred teams');
    equal(figures.late, [[1, '1'], [1, '1']], 'the marks of team 81, made before the sheet opened, and of team 100, undone');
    equal(figures.markedAtOnce, [0, true], 'team 1\'s mark, made just before S, on its focused cell');
    equal(figures.aheadAsAtOnce, true, 'the sheet made ahead, all of it, its focused cell and its scroll, as the sheet S makes itself');
    equal(figures.wideInView, 0, 'the cells left out of the first frame, in view');
    equal(figures.inView, [true, true, true], 'the focused cell clear of the team column, the total, the numbers and the take counts');
    equal(await walkedCovered(page), [], 'the steps along a row and back that left the focused cell covered');
    await pressedWhileCut(page);
    equal(figures.headsOnTop, [true, true, true], 'the corner, a question\'s number and the foot\'s corner above the rows scrolled under them');
    verify();
    await context.close();
    return figures;
}

// The night's game, played once: the sizes are tried on what it left in the storage.
let nightStorage = null;

async function gameNight(browser, work, compose) {
    const site = makePage(work, compose, 'autumn', packData('Кубок: осень/2025', 2, 3));
    const otherSite = makePage(work, compose, 'winter', packData('Зима', 1, 2));
    const { context, page, verify } = await open(browser, site, { viewport: Laptop });
    try {
        await playedNight(page, work);
        await resultsDownloaded(page, work);
        await savedAndOpened(browser, page, context, otherSite, work);
        nightStorage = { site, items: await page.evaluate(() => ({ ...localStorage })) };
        verify();
    } finally {
        await context.close();
    }
}

async function sheetAndBoardSizes(browser) {
    check(nightStorage, 'no game night to show');
    await sizes(browser, nightStorage.site, nightStorage.items);
}

// Walked along the row by the arrow keys, a frame between presses, and
// back: the steps after which the focused cell was covered, even in part,
// by the team column or the total (the focus alone leaves it under them).
async function walkedCovered(page) {
    await page.keyboard.press('Home');
    const covered = [];
    for (const [step, code] of [...Array(40).fill('ArrowRight'), ...Array(40).fill('ArrowLeft')].entries()) {
        await page.keyboard.press(code);
        const clear = await page.evaluate(() => {
            const cell = document.activeElement;
            const box = cell.getBoundingClientRect();
            const left = cell.parentElement.cells[0].getBoundingClientRect().right;
            const right = cell.parentElement.querySelector('td.total').getBoundingClientRect().left;
            return box.left >= left - 1 && box.right <= right + 1;
        });
        if (!clear) covered.push(`${step + 1}: ${code}`);
    }
    return covered;
}

// A mouse button pressed on a cell of the sheet's first frame (its rows cut
// to the columns in view) and let go after the frame that makes the rows
// whole still toggles that cell: the cut rows keep their cells. The key and
// the press go to the page at once, as a quick host's would.
async function pressedWhileCut(page) {
    await page.keyboard.press('KeyS');
    await page.keyboard.press('KeyS');
    const target = await page.evaluate(async () => {
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 100)));
        const cell = document.querySelector('.sheet tbody').rows[3].cells[document.activeElement.cellIndex];
        const box = cell.getBoundingClientRect();
        window.pressedWhileCut = null;
        document.addEventListener('mousedown', () => { window.pressedWhileCut ??= Boolean(document.querySelector('.sheet td[colspan]')); }, true);
        return { x: box.left + box.width / 2, y: box.top + box.height / 2, index: cell.cellIndex, taken: cell.classList.contains('taken') };
    });
    await page.keyboard.press('KeyS');
    const cdp = await page.context().newCDPSession(page);
    const { x, y } = target;
    await Promise.all([
        cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', code: 'KeyS', key: 's', windowsVirtualKeyCode: 83 }),
        cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: 1 }),
    ]);
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', code: 'KeyS', key: 's', windowsVirtualKeyCode: 83 });
    await page.waitForTimeout(200);
    await cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: 1 });
    const after = await page.evaluate((index) => [window.pressedWhileCut,
        document.querySelector('.sheet tbody').rows[3].cells[index].classList.contains('taken')], target.index);
    equal(after, [true, !target.taken], 'a cell pressed in the first frame and let go after it');
    await cdp.detach();
}

async function largeSheetFigures(browser, work, compose) {
    const { open: opened, atOnce, shownRows, allRows, toggles, far } = await largeSheet(browser, compose, work);
    const ms = (values) => values.map(Math.round).join(', ');
    const sorted = [...toggles].sort((a, b) => a - b);
    return [`100 teams × 90 questions: the sheet opened in ${Math.round(opened)} ms with ${shownRows} rows ` +
        `(made ahead; ${Math.round(atOnce)} ms when S followed a mark at once) ` +
        `and had all 100 in ${Math.round(allRows)} ms; ${toggles.length} toggles in view showed with their totals and places ` +
        `in ${Math.round(sorted[toggles.length >> 1])} ms (median), ${Math.round(sorted[toggles.length - 1])} ms at most; ` +
        `four on cells the focus scrolled to first in ${ms(far)} ms`];
}

await runSteps({
    title: 'results test',
    usage: 'node results-in-browser.mjs COMPOSE-GAME-PAGE',
    tools: 1,
    steps: { gameNight, sheetAndBoardSizes, crowdedBoards, largeSheetFigures },
    what: 'a team list with a bad line, marks on questions and in the sheet, undo, disputes, places with a tie, ' +
        'the workbook and the CSV read back, the game saved and opened, files of another pack and damaged ones refused, ' +
        'the sheet and the scoreboard at five sizes, boards of 5 to 100 teams with long words in the host\'s window and the room\'s',
});
