// Takes the README's pictures of the game page: the question and the answer
// screens on a projector-sized and a phone-sized window, for the small pack
// of the browser tests, the empty page on a laptop-sized one, and there the
// score sheet of a game of three tours half played.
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

const SheetTeams = ['Совы', 'Ежи', 'Сборная Кемерова', 'Лоси', 'Тигры', 'Эпсилон', 'Бобры', 'Квант'];

// Three tours of twelve after a warm-up, eight teams, the game at question
// 20 of them, marks made in the sheet
// (team t takes question q when (t + 1) * (q + 3) % 7 < 4: a spread with
// ties), and one dispute on question 5.
async function scoreSheet(browser, compose, work, docs) {
    const questions = [{ number: '0', tour: 0, text: [{ p: 'Разминка.' }], answer: [{ p: '—' }] }];
    for (let tour = 0; tour < 3; ++tour)
        for (let n = 1; n <= 12; ++n) questions.push({ number: String(n), tour, text: [{ p: '…' }], answer: [{ p: '—' }] });
    const data = { packs: [{ file: 'cup.txt', title: 'Кубок города — 2010', tours: [{ title: '1 тур' }, { title: '2 тур' }, { title: '3 тур' }], questions }] };
    fs.writeFileSync(path.join(work, 'cup.json'), JSON.stringify(data));
    fs.writeFileSync(path.join(work, 'cup.html'), execFileSync(compose, [path.join(work, 'cup.json')]));
    fs.writeFileSync(path.join(work, 'teams.csv'), SheetTeams.map((name, i) => `${4000 + i};${name};`).join('\n'));
    const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, locale: 'ru-RU', colorScheme: 'light' });
    const page = await context.newPage();
    await page.goto(pathToFileURL(path.join(work, 'cup.html')).href);
    await page.locator('input[type=file][accept^=".csv"]').setInputFiles(path.join(work, 'teams.csv'));
    await page.locator('#start').click();
    await page.keyboard.press('Digit2');
    await page.keyboard.press('KeyG');
    await page.keyboard.type('21');
    await page.keyboard.press('Enter');
    await page.keyboard.press('KeyS');
    for (let team = 0; team < SheetTeams.length; ++team)
        for (let q = 1; q <= 20; ++q)
            if (((team + 1) * (q + 3)) % 7 < 4) await page.locator('.sheet tbody tr').nth(team).locator('td.mark').nth(q - 1).click();
    await page.keyboard.press('KeyS');
    await page.keyboard.press('KeyG');
    await page.keyboard.type('6');
    await page.keyboard.press('Enter');
    await page.keyboard.press('KeyD');
    await page.locator('#dispute-team').selectOption('3');
    await page.locator('#dispute-comment').fill('«Фарос» вместо «Фаросский маяк»');
    await page.getByRole('button', { name: 'Записать спор' }).click();
    await page.keyboard.press('KeyS');
    await page.screenshot({ path: path.join(docs, 'game-sheet-laptop.png') });
    await context.close();
}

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
    await scoreSheet(browser, compose, work, docs);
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
