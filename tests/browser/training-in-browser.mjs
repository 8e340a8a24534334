// Training alone on the game page, in headless Chromium: a pack trained by
// keys (a right typed answer, a near one, a wrong one, the player's own
// mark by the key's place), the results across a reload, the missed
// question repeated and the results saved to a file; a blitz and a duplet
// checked item by item; then the empty page given a folder with
// subfolders, picked and dropped, its other files left out and counted, a
// picture found whatever the case of its name; and a folder of many packs,
// held compactly, searched and played.
//
// Usage: node training-in-browser.mjs COMPOSE-GAME-PAGE KORVIMO-PACK

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { check } from './chromium.mjs';
import { Fixtures, Png, ReaderFixtures, equal, makePage, newContext, openPage, pressByCode, runSteps, text } from './game-page.mjs';

const Laptop = { width: 1366, height: 768 };

async function summaryRows(page) {
    return page.locator('.training-summary tbody tr').evaluateAll((rows) =>
        rows.map((row) => [...row.cells].map((cell) => cell.textContent.trim())));
}

// Types a reply, checks it with Enter, and reads the verdict and the fields shown.
async function answer(page, reply) {
    await page.locator('#reply').fill(reply);
    await page.locator('#reply').press('Enter');
    return { verdict: await text(page, '.verdict strong'), fields: await page.locator('.content h3').allInnerTexts() };
}

async function trainingByKeys(browser, site) {
    const context = await newContext(browser, { viewport: Laptop });
    try {
        const { page, verify } = await openPage(browser, site, { context });
        await page.getByRole('button', { name: 'Тренировка' }).click();
        equal(await text(page, 'h1'), 'Тренировка', 'the training\'s first screen');
        await page.locator('#training-timer').uncheck();
        await page.locator('#training-start').click();
        equal(await text(page, '.place'), '1 из 3', 'the first question of the round');
        check(await page.locator('#reply').evaluate((input) => input === document.activeElement), 'the answer box has no focus');

        const right = await answer(page, 'Эркюль Пуарро');
        equal(right, { verdict: 'засчитано', fields: ['Зачёт', 'Незачёт', 'Комментарий', 'Источник', 'Автор'] },
            'a right answer with a typo');
        check((await text(page, '.answer-text')).includes('Эркюль Пуаро.'), 'the real answer is not shown');
        await page.keyboard.press('Enter');

        equal((await answer(page, 'правая')).verdict, 'похоже', 'a near answer');
        equal(await page.locator('.mark[aria-pressed="true"]').allInnerTexts(), ['Не взят N'], 'the mark of a near answer');
        await pressByCode(page, 'KeyY', 'н');
        equal(await page.locator('.mark[aria-pressed="true"]').allInnerTexts(), ['Взят Y'], 'the mark after Y');
        await page.keyboard.press('ArrowRight');

        equal((await answer(page, 'Мэтт Деймон')).verdict, 'не засчитано', 'a wrong answer');
        await pressByCode(page, 'KeyY', 'н');
        await pressByCode(page, 'KeyN', 'т');
        equal(await page.locator('.mark[aria-pressed="true"]').allInnerTexts(), ['Не взят N'], 'the last word, N after Y');
        await page.keyboard.press('ArrowRight');
        equal(await summaryRows(page), [['Тренировочный пакет', '3', '2', '1', '67 %']], 'the summary after the round');
        verify();

        // A reload keeps the results; the missed question is played again.
        const again = await openPage(browser, site, { context });
        await again.page.getByRole('button', { name: 'Тренировка' }).click();
        equal(await summaryRows(again.page), [['Тренировочный пакет', '3', '2', '1', '67 %']], 'the summary after a reload');
        await again.page.getByRole('button', { name: 'Повторить пропущенные (1)' }).click();
        equal(await text(again.page, '.place'), '1 из 1', 'the round of the missed');
        check((await text(again.page, '.question-text')).includes('Титаник'), 'the missed question is not the one repeated');
        equal((await answer(again.page, 'ди Каприо')).verdict, 'засчитано', 'the optional part left out');
        await again.page.keyboard.press('Enter');
        equal(await summaryRows(again.page), [['Тренировочный пакет', '3', '3', '0', '100 %']], 'the summary after the repeat');
        check(await again.page.locator('#training-missed').isDisabled(), 'nothing missed, yet a repeat is offered');

        const [download] = await Promise.all([again.page.waitForEvent('download'),
            again.page.getByRole('button', { name: 'Сохранить итоги в файл' }).click()]);
        const saved = JSON.parse(fs.readFileSync(await download.path(), 'utf8'));
        equal(saved.results.map((r) => [r.number, r.taken]), [['1', true], ['2', true], ['3', true]], 'the results saved to a file');
        await again.page.keyboard.press('Escape');
        check((await text(again.page, '#screen')).includes('Начать игру'), 'Escape does not go back to the game');
        again.verify();
    } finally {
        await context.close();
    }
}

// Archive/2016/picture.txt with its picture named in capitals, Archive/tours.txt,
// and three files that are not packs: two a system leaves, one a shopping list.
function archiveFolder(work) {
    const root = path.join(work, 'Архив');
    fs.mkdirSync(path.join(root, '2016'), { recursive: true });
    fs.copyFileSync(path.join(ReaderFixtures, 'picture.txt'), path.join(root, '2016', 'picture.txt'));
    fs.writeFileSync(path.join(root, '2016', '20160839.JPG'), Png);
    fs.copyFileSync(path.join(ReaderFixtures, 'tours.txt'), path.join(root, 'tours.txt'));
    fs.writeFileSync(path.join(root, 'Thumbs.db'), Buffer.alloc(64, 1));
    fs.writeFileSync(path.join(root, '2016', 'desktop.ini'), '[.ShellClassInfo]\r\n');
    fs.writeFileSync(path.join(root, 'покупки.txt'), 'молоко\nхлеб\n');
    return root;
}

async function startsFromFolder(page, what) {
    await page.locator('#start').waitFor();
    equal(await text(page, '.total'), 'Всего вопросов: 3', `the questions of the folder ${what}`);
    check((await text(page, '.skipped')).endsWith('пропущено файлов: 3'), `the files left out of the folder ${what}`);
    await page.getByRole('button', { name: 'Тренировка' }).click();
    await page.locator('#training-start').click();
    await page.waitForFunction(() => [...document.images].every((img) => img.complete));
    check(await page.locator('figure.picture img').evaluate((img) => img.naturalWidth === 2),
        `the picture of the folder ${what} does not show`);
}

// A drop as the browser hands a folder over: entries to walk, made here of
// the folder's files.
async function dropFolder(page, root) {
    const walk = (dir) => fs.readdirSync(dir, { withFileTypes: true }).map((entry) => entry.isDirectory()
        ? { name: entry.name, children: walk(path.join(dir, entry.name)) }
        : { name: entry.name, base64: fs.readFileSync(path.join(dir, entry.name)).toString('base64') });
    const tree = { name: path.basename(root), children: walk(root) };
    await page.evaluate((folder) => {
        const asEntry = (item) => (item.children
            ? { isFile: false, isDirectory: true, name: item.name, createReader: () => {
                let batches = [item.children.map(asEntry), []];
                return { readEntries: (done) => setTimeout(() => done(batches.shift() || [])) };
            } }
            : { isFile: true, isDirectory: false, name: item.name, file: (done) => {
                const bytes = Uint8Array.from(atob(item.base64), (c) => c.charCodeAt(0));
                done(new File([bytes], item.name, { type: item.name.toLowerCase().endsWith('.jpg') ? 'image/jpeg' : '' }));
            } });
        const drop = new Event('drop', { bubbles: true, cancelable: true });
        Object.defineProperty(drop, 'dataTransfer', { value: { types: ['Files'], files: [], items: [{ webkitGetAsEntry: () => asEntry(folder) }] } });
        document.querySelector('.drop-zone').dispatchEvent(drop);
    }, tree);
}

async function folderOfPacks(browser, work, compose) {
    const empty = makePage(work, compose, 'empty-for-folders');
    const root = archiveFolder(work);
    for (const [what, give] of [
        ['picked', (page) => page.locator('#folder').setInputFiles(root)],
        ['dropped', (page) => dropFolder(page, root)],
    ]) {
        const context = await newContext(browser, { viewport: Laptop });
        try {
            const { page, verify } = await openPage(browser, empty, { context });
            await give(page);
            await startsFromFolder(page, what);
            verify();
        } finally {
            await context.close();
        }
    }
}

// A folder of a hundred and twenty copies of tours.txt, one pack in UTF-8
// with letters Windows-1251 has not, and a shopping list first of all: a
// folder this large is held compactly, its questions read from the store when
// shown and searched there, in the files' order whatever order they are read in.
async function manyPacks(browser, work, compose) {
    const empty = makePage(work, compose, 'empty-for-many');
    const root = path.join(work, 'many');
    fs.mkdirSync(root);
    const tours = fs.readFileSync(path.join(ReaderFixtures, 'tours.txt'));
    for (let i = 0; i < 120; ++i) fs.writeFileSync(path.join(root, `tours${String(i).padStart(3, '0')}.txt`), tours);
    fs.writeFileSync(path.join(root, 'utf8.txt'), 'Чемпионат:\nКафе\n\nВопрос 1:\nКто сидел в «Café de Flore» ☃?\n\nОтвет:\nСартр.\n');
    fs.writeFileSync(path.join(root, 'shopping.txt'), 'Молоко\nХлеб\n');
    const context = await newContext(browser, { viewport: Laptop });
    try {
        const { page, verify } = await openPage(browser, empty, { context });
        await page.locator('#folder').setInputFiles(root);
        await page.locator('#start').waitFor();
        equal(await text(page, '.total'), 'Всего вопросов: 241', 'the questions of many packs');
        check((await text(page, '#screen')).includes('Ещё пакетов: 101;'), 'the packs beyond the first ones are not counted');
        equal(await text(page, '.skipped'), 'Файлы без вопросов не вошли в игру: пропущено файлов: 1', 'the shopping list among the packs');
        // The last file's pack is the game's last tour, at its last question.
        const lastTour = await page.locator('#tour-choice').getAttribute('max');
        await page.locator('#tour-choice').fill(lastTour);
        equal(await text(page, '.tour-name'), 'Кафе — с вопроса 241 в игре', 'the last tour of many packs');
        // The packs are a line each, most of them folded: the game starts from the first screen.
        equal(await page.locator('.pack-lines li:visible').count(), 3, 'the packs shown unfolded');
        const startBottom = await page.locator('#start').evaluate((button) => button.getBoundingClientRect().bottom);
        check(startBottom <= Laptop.height, `"Начать игру" ends ${startBottom} px down, past the laptop's screen`);
        // Searched from the game's start screen, the hits come up on the training's.
        await page.locator('#start-search').fill('МУЗЕЙ');
        await page.locator('#start-search').press('Enter');
        equal(await text(page, 'h1'), 'Тренировка', 'the screen of the start screen\'s search');
        equal(await text(page, '.training-search [role=status]'), 'Найдено вопросов: 120. Играть найденные', 'the start screen\'s search');
        for (const [word, found] of [['МУЗЕЙ', 'Найдено вопросов: 120.'], ['café', 'Найдено вопросов: 1.'], ['кунсткамера', 'Таких вопросов нет.']]) {
            await page.locator('#training-search').fill(word);
            await page.locator('#training-search').press('Enter');
            equal((await text(page, '.training-search [role=status]')).replace(' Играть найденные', ''), found, `the search for "${word}"`);
        }
        await page.locator('#training-search').fill('café');
        await page.locator('#training-search').press('Enter');
        await page.getByRole('button', { name: 'Играть найденные' }).click();
        equal(await text(page, '.question-text'), 'Кто сидел в «Café de Flore» ☃?', 'a stored question with letters Windows-1251 has not');
        equal((await answer(page, 'Сартр')).verdict, 'засчитано', 'the answer to a stored question');
        verify();
    } finally {
        await context.close();
    }
}

// A blitz answered on lines of its own (Shift+Enter), its last item by its
// own Зачёт, and a duplet on one line with one answer wrong: each item gets
// its verdict, and the question is taken only when every item is.
async function blitzByItems(browser, work, compose, tool) {
    const dir = path.join(work, 'blitz');
    fs.mkdirSync(dir);
    execFileSync(tool, ['--game', '-o', dir, path.join(Fixtures, 'training-blitz.txt')], { stdio: ['ignore', 'ignore', 'inherit'] });
    const site = { dir, url: pathToFileURL(path.join(dir, 'Korvimo_Game.html')).href };
    const context = await newContext(browser, { viewport: Laptop });
    try {
        const { page, verify } = await openPage(browser, site, { context });
        await page.getByRole('button', { name: 'Тренировка' }).click();
        await page.locator('#training-timer').uncheck();
        await page.locator('#training-start').click();
        const items = () => page.locator('.item-verdicts li').allInnerTexts();
        const marked = () => page.locator('.mark[aria-pressed="true"]').allInnerTexts();

        await page.locator('#reply').focus();
        for (const [i, line] of ['Маркс Ленин', 'великий рабочий', 'Пятилетка в четыре года'].entries()) {
            if (i) await page.keyboard.press('Shift+Enter');
            await page.keyboard.type(line);
        }
        await page.keyboard.press('Enter');
        equal(await text(page, '.verdict'), 'засчитано — засчитано ответов: 3 из 3', 'a blitz with every answer right');
        equal(await items(), ['«Маркс Ленин» — засчитано', '«великий рабочий» — засчитано', '«Пятилетка в четыре года» — засчитано'],
            "the blitz's answers");
        equal(await marked(), ['Взят Y'], 'the mark of a blitz taken');
        await page.keyboard.press('ArrowRight');

        await page.locator('#reply').fill('1. Скетч 2. Скрепка');
        await page.locator('#reply').press('Enter');
        equal(await text(page, '.verdict'), 'не засчитано — засчитано ответов: 1 из 2', 'a duplet with one answer wrong');
        equal(await items(), ['«Скетч» — засчитано', '«Скрепка» — нет'], "the duplet's answers");
        equal(await marked(), ['Не взят N'], 'the mark of a duplet missed');
        await page.keyboard.press('ArrowRight');
        equal(await summaryRows(page), [['Блиц и дуплет', '2', '1', '1', '50 %']], 'the summary of the blitz and the duplet');
        verify();
    } finally {
        await context.close();
    }
}

// The page korvimo-pack makes for the training fixture, trained by keys.
async function trainingOnAPack(browser, work, compose, tool) {
    const dir = path.join(work, 'made');
    fs.mkdirSync(dir);
    execFileSync(tool, ['--game', '-o', dir, path.join(Fixtures, 'training-pack.txt')], { stdio: ['ignore', 'ignore', 'inherit'] });
    await trainingByKeys(browser, { dir, url: pathToFileURL(path.join(dir, 'Korvimo_Game.html')).href });
}

await runSteps({
    title: 'training test',
    usage: 'node training-in-browser.mjs COMPOSE-GAME-PAGE KORVIMO-PACK',
    tools: 2,
    steps: { trainingOnAPack, blitzByItems, folderOfPacks, manyPacks },
    what: 'a pack trained by keys with a right, a near and a wrong answer and the player\'s own marks, ' +
        'the results across a reload, the missed repeated and saved to a file, a blitz and a duplet checked item by item, ' +
        'a nested folder picked and dropped, a folder of many packs held compactly, searched and played',
});
