// The game page given more than a pack ever holds: a print of 200 000
// questions. (The archive as a whole has some 336 000.)
//
// Usage: node game-large.mjs COMPOSE-GAME-PAGE

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { ChromiumFlags, check, findOnPath } from './chromium.mjs';
import { equal, makePage, openPage } from './game-page.mjs';

function manyQuestions(count) {
    const questions = [];
    for (let i = 1; i <= count; ++i) questions.push({ number: String(i), text: [{ p: `Вопрос ${i}.` }], answer: [{ p: `Ответ ${i}.` }] });
    return { packs: [{ file: 'many.txt', title: 'Много вопросов', questions }] };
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
        check(await page.locator('.scores').count() === 1, 'the scores of a large game');
        verify();
    } finally {
        await context.close();
    }
}

const [compose] = process.argv.slice(2);
if (!compose) {
    console.error('usage: node game-large.mjs COMPOSE-GAME-PAGE');
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvimo-large-'));
const browser = await chromium.launch({ executablePath: findOnPath('chromium'), headless: true, args: ChromiumFlags });
try {
    const steps = { printingMany };
    const failures = [];
    for (const [name, step] of Object.entries(steps)) {
        try {
            await step(browser, work, path.resolve(compose));
        } catch (error) {
            failures.push(`${name}: ${error.message}`);
        }
    }
    check(failures.length === 0, failures.join('; '));
    console.log('large game test: PASS (a print of 200 000 questions)');
} catch (error) {
    console.log(`large game test: FAIL: ${error.message}`);
    process.exitCode = 1;
} finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
}
