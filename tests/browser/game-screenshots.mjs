// Takes the README's pictures of the game page: the question and the answer
// screens on a projector-sized and a phone-sized window, for the small pack
// of the browser tests, and the empty page on a laptop-sized one.
//
// Usage: node game-screenshots.mjs COMPOSE-GAME-PAGE DOCS-FOLDER

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

import { ChromiumFlags, findOnPath } from './chromium.mjs';

const Fixtures = path.join(path.dirname(fileURLToPath(import.meta.url)), 'fixtures');
const Sizes = [
    { name: 'projector', viewport: { width: 1920, height: 1080 } },
    { name: 'phone', viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
];

const [compose, docs] = process.argv.slice(2);
if (!compose || !docs) {
    console.error('usage: node game-screenshots.mjs COMPOSE-GAME-PAGE DOCS-FOLDER');
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvimo-shots-'));
const browser = await chromium.launch({ executablePath: findOnPath('chromium'), headless: true, args: ChromiumFlags });
try {
    fs.writeFileSync(path.join(work, 'Korvimo_Game.html'), execFileSync(compose, [path.join(Fixtures, 'small-pack.json')]));
    fs.copyFileSync(path.join(Fixtures, 'harbour.svg'), path.join(work, 'harbour.svg'));
    for (const size of Sizes) {
        const context = await browser.newContext({ ...size, locale: 'ru-RU', colorScheme: 'light' });
        const page = await context.newPage();
        await page.clock.install();
        await page.goto(pathToFileURL(path.join(work, 'Korvimo_Game.html')).href);
        await page.getByRole('button', { name: 'Добавить команду' }).click();
        await page.getByLabel('Название команды 1').fill('Совы');
        await page.getByLabel('Название команды 2').fill('Ежи');
        await page.locator('#start').click();
        await page.keyboard.press('KeyT');
        await page.clock.runFor(17_000);
        await page.waitForFunction(() => [...document.images].every((img) => img.complete));
        await page.screenshot({ path: path.join(docs, `game-question-${size.name}.png`) });
        await page.keyboard.press('Space');
        await page.keyboard.press('Space');
        await page.keyboard.press('Space');
        await page.keyboard.press('Digit2');
        await page.screenshot({ path: path.join(docs, `game-answer-${size.name}.png`) });
        await context.close();
    }
    fs.writeFileSync(path.join(work, 'empty.html'), execFileSync(compose));
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, locale: 'ru-RU', colorScheme: 'light' });
    const page = await context.newPage();
    await page.goto(pathToFileURL(path.join(work, 'empty.html')).href);
    await page.screenshot({ path: path.join(docs, 'game-empty.png') });
    await context.close();
} finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
}
