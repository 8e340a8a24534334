// The game page given more than a pack ever holds: questions of one line of
// 16 KB to 50 MB with no blank in them, shown at once from their start and
// read on by scrolling (the time each takes to show is a benchmark figure),
// a print of 200 000 questions (the archive as a whole has some 336 000),
// and a question of 100 MB of "<", whose page is more than a browser can
// read: korvimo-pack warns, and the page and the empty page say so. A pack
// that names the page itself as a picture does not have it load itself.
//
// Usage: node game-large.mjs COMPOSE-GAME-PAGE KORVIMO-PACK

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { check } from './chromium.mjs';
import { equal, makePage, openPage, runSteps, text } from './game-page.mjs';

function manyQuestions(count) {
    const questions = [];
    for (let i = 1; i <= count; ++i) questions.push({ number: String(i), text: [{ p: `Вопрос ${i}.` }], answer: [{ p: `Ответ ${i}.` }] });
    return { packs: [{ file: 'many.txt', title: 'Много вопросов', questions }] };
}

const LongLines = [16 << 10, 64 << 10, 256 << 10, 50 << 20];

// One line of the given length, with no blank: the letters count up, so a
// piece of it shows where in the line it stands.
function longLine(length) {
    const unit = 'абвгдеёжзийклмнопрстуфхцчшщъыьэюя0123456789';
    return unit.repeat(Math.ceil(length / unit.length)).slice(0, length);
}

async function longLines(browser, work, compose) {
    const questions = LongLines.map((length, i) => ({ number: String(i + 1), text: [{ p: longLine(length) }], answer: [{ p: 'Ответ.' }] }));
    const site = makePage(work, compose, 'long', { packs: [{ file: 'long.txt', title: 'Длинные строки', questions }] });
    const { context, page, verify } = await openPage(browser, site, { viewport: { width: 1366, height: 768 } });
    const figures = [];
    try {
        await page.keyboard.press('Space');
        for (let n = 1; n <= LongLines.length; ++n) {
            const asked = Date.now();
            await page.keyboard.press('KeyG');
            await page.keyboard.type(String(n));
            await page.keyboard.press('Enter');
            await page.locator('.question-text').waitFor();
            const shown = await page.evaluate(() => ({
                start: document.querySelector('.question-text').textContent.slice(0, 20),
                letters: document.querySelector('.question-text').textContent.length,
                size: document.querySelector('.content').style.fontSize,
                sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
            }));
            figures.push(`${LongLines[n - 1] >= 1 << 20 ? `${LongLines[n - 1] >> 20} MB` : `${LongLines[n - 1] >> 10} KB`} in ${Date.now() - asked} ms`);
            const what = `the line of ${LongLines[n - 1]} letters`;
            equal([shown.start, shown.size, shown.sideways], [longLine(20), '16px', false], `${what} as shown`);
            check(shown.letters < 50_000, `${what}: ${shown.letters} letters laid out at once`);
            // Scrolled down, it reads on.
            for (let scroll = 0; scroll < 3; ++scroll)
                await page.locator('.stage').evaluate((stage) => { stage.scrollTop = stage.scrollHeight; });
            await page.waitForFunction((before) => document.querySelector('.question-text').textContent.length > before, shown.letters);
        }
        // The shortest is read to its end, and it is the whole line.
        await page.keyboard.press('KeyG');
        await page.keyboard.type('1');
        await page.keyboard.press('Enter');
        await page.waitForFunction((length) => {
            const stage = document.querySelector('.stage');
            stage.scrollTop = stage.scrollHeight;
            return document.querySelector('.question-text').textContent.length >= length;
        }, LongLines[0], { polling: 100 });
        equal(await page.locator('.question-text').evaluate((node) => node.textContent), longLine(LongLines[0]), 'the 16 KB line read to its end');
        verify();
        return figures;
    } finally {
        await context.close();
    }
}

// The number of elements the selector finds once it has stayed the same for
// half a second.
async function settledCount(page, selector) {
    let last = -1;
    let same = 0;
    for (let tries = 0; tries < 300 && same < 5; ++tries) {
        const count = await page.locator(selector).count();
        same = count === last ? same + 1 : 0;
        last = count;
        await page.waitForTimeout(100);
    }
    return last;
}

// A question of 5 000 pictures (none of them there) shows a piece of them at a time too.
async function manyPictures(browser, work, compose) {
    const text = [{ p: 'Рисунки:' }, ...Array.from({ length: 5000 }, (_, i) => ({ pic: `${i}.png` })), { p: 'Последний абзац.' }];
    const site = makePage(work, compose, 'pictures', { packs: [{ file: 'pictures.txt', questions: [{ text, answer: [{ p: 'Ответ.' }] }] }] });
    const missing = Array.from({ length: 5000 }, (_, i) => `${i}.png`);
    const { context, page, verify } = await openPage(browser, site, { viewport: { width: 1366, height: 768 }, missing });
    try {
        await page.keyboard.press('Space');
        // The page adds a piece whenever the end of what it shows comes within
        // a screen of the view, as many as fill that: counted right after the
        // key, the number depended on how busy the machine was (under 100, or
        // 121); counted once the page stops adding, it is what fills the screen.
        const shown = await settledCount(page, '.question-text > *');
        check(shown > 1 && shown < 500, `${shown} of the question's 5 002 blocks shown at once`);
        check(await page.locator('.more').count() === 1, `the rest of the 5 002 blocks waits for the scrolling (${shown} shown)`);
        await page.locator('.stage').evaluate((stage) => { stage.scrollTop = stage.scrollHeight; });
        await page.waitForFunction((before) => document.querySelectorAll('.question-text > *').length > before, shown);
        verify();
    } finally {
        await context.close();
    }
}

// "(pic: Korvimo_Game.html)" in any capitals, and under the page's own name:
// shown as missing, never asked for.
async function thePageIsNoPicture(browser, work, compose) {
    const names = ['Korvimo_Game.html', 'KORVIMO_GAME.HTML', 'korvimo_game.html'];
    const site = makePage(work, compose, 'itself', { packs: [{ file: 'itself.txt', questions: [{ text: names.map((pic) => ({ pic })), answer: [{ p: 'Ответ.' }] }] }] });
    const { context, page, verify } = await openPage(browser, site);
    try {
        const asked = [];
        page.on('request', (request) => asked.push(request.url()));
        await page.keyboard.press('Space');
        equal(await page.locator('.question-text .missing').count(), names.length, 'the page named as a picture, shown as missing');
        equal(asked, [], 'what the page asked for');
        verify();
    } finally {
        await context.close();
    }
}

async function printingMany(browser, work, compose) {
    const count = 200_000;
    const site = makePage(work, compose, 'many', manyQuestions(count));
    const { context, page, verify } = await openPage(browser, site);
    try {
        // A few marks, for the scores screen's range over them.
        await page.keyboard.press('Space');
        await page.keyboard.press('Digit1');
        await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
        equal(await page.locator('#print article').count(), count, 'the printed questions');
        await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
        await page.keyboard.press('KeyS');
        check(await page.locator('.sheet-screen').count() === 1, 'the scores of a large game');
        verify();
    } finally {
        await context.close();
    }
}

// How long the page of the huge file below may take to load, and the empty
// page to read that file: Chromium took 9 to 11 s to load the page on four
// quiet cores, and 30 to 43 s on two busy ones.
const HugeTimeoutMs = 120_000;

// A question file of one question of 100 MB of "<": each is six letters in
// the page's data (\u003c), 600 MB in all.
function hugeQuestionFile(work) {
    const file = path.join(work, 'huge.txt');
    const fd = fs.openSync(file, 'w');
    fs.writeSync(fd, 'Вопрос 1:\n');
    const piece = '<'.repeat(1 << 20);
    for (let i = 0; i < 100; ++i) fs.writeSync(fd, piece);
    fs.writeSync(fd, '\n\nОтвет: меньше.\n');
    fs.closeSync(fd);
    return file;
}

async function tooLargeForTheBrowser(browser, work, compose, tool) {
    const file = hugeQuestionFile(work);
    const dir = path.join(work, 'huge');
    fs.mkdirSync(dir);
    const made = spawnSync(tool, ['--game', '-o', dir, file], { encoding: 'utf8' });
    check(made.status === 0, `korvimo-pack --game on the huge file: ${made.stderr}`);
    check(made.stderr.includes("warning: the game's data (600 MB) is more than a browser can read"), `korvimo-pack says: ${made.stderr}`);
    const site = { dir, url: `file://${dir}/Korvimo_Game.html` };
    {
        const { context, page, verify } = await openPage(browser, site, { loadTimeout: HugeTimeoutMs });
        try {
            check((await text(page, '#screen')).startsWith('Данные игры в этой странице слишком велики (600 МБ): браузер не может их прочитать.'),
                `the huge page says: ${await text(page, '#screen')}`);
            verify();
        } finally {
            await context.close();
        }
    }
    fs.rmSync(dir, { recursive: true });
    const empty = makePage(work, compose, 'empty-for-huge');
    const { context, page, verify } = await openPage(browser, empty);
    try {
        await page.locator('#files').setInputFiles(file);
        await page.locator('.empty .missing').waitFor({ timeout: HugeTimeoutMs });
        equal(await text(page, '.empty .missing'), 'Вопросов в выбранных файлах больше, чем браузер может прочитать. Выберите меньше файлов.',
            'the empty page given the huge file');
        verify();
    } finally {
        await context.close();
        fs.rmSync(file);
    }
}

await runSteps({
    title: 'large game test',
    usage: 'node game-large.mjs COMPOSE-GAME-PAGE KORVIMO-PACK',
    tools: 2,
    steps: { longLines, manyPictures, thePageIsNoPicture, printingMany, tooLargeForTheBrowser },
    what: 'one-line questions shown at once from their start and read on by scrolling, a question of 5 000 pictures, a print of 200 000 questions, ' +
        'a page too large for the browser and the empty page given its file, the page named as its own picture; shown',
});
