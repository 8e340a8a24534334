// Takes the README's pictures of a game night: the host's window on a laptop
// and the room's on a projector at a question, the room at a blitz's item,
// the start screen with its tours and handouts, and the handouts as printed.
//
// Usage: node game-night-screenshots.mjs COMPOSE-GAME-PAGE DOCS-FOLDER

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { ChromiumFlags, findOnPath } from './chromium.mjs';
import { Fixtures, Projector, makePage } from './game-page.mjs';

const Laptop = { width: 1366, height: 768 };

const [compose, docs] = process.argv.slice(2);
if (!compose || !docs) {
    console.error('usage: node game-night-screenshots.mjs COMPOSE-GAME-PAGE DOCS-FOLDER');
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvimo-night-shots-'));
const browser = await chromium.launch({ executablePath: findOnPath('chromium'), headless: true, args: ChromiumFlags });
try {
    const site = makePage(work, path.resolve(compose), 'night', fs.readFileSync(path.join(Fixtures, 'game-night.json'), 'utf8'), ['harbour.svg']);
    const context = await browser.newContext({ viewport: Laptop, locale: 'ru-RU', colorScheme: 'light' });
    const host = await context.newPage();
    await host.goto(site.url);
    await host.getByRole('button', { name: 'Добавить команду' }).click();
    await host.getByLabel('Название команды 1').fill('Совы');
    await host.getByLabel('Название команды 2').fill('Ежи');
    await host.getByLabel('Копий на команду').fill('2');
    await host.getByLabel('Копий на команду').press('Tab');
    await host.screenshot({ path: path.join(docs, 'game-night-start.png'), fullPage: true });
    await host.keyboard.press('Space');
    const [room] = await Promise.all([context.waitForEvent('page'), host.keyboard.press('KeyP')]);
    await room.setViewportSize(Projector);
    await host.keyboard.press('KeyG');
    await host.keyboard.type('1.1');
    await host.keyboard.press('Enter');
    await host.keyboard.press('KeyT');
    await room.waitForFunction(() => document.querySelector('.where')?.textContent === 'Вопрос 1 · Тур 1');
    await host.waitForTimeout(2200);
    await host.screenshot({ path: path.join(docs, 'game-night-host.png') });
    await room.screenshot({ path: path.join(docs, 'game-night-room.png') });
    await host.keyboard.press('KeyG');
    await host.keyboard.type('1.2');
    await host.keyboard.press('Enter');
    await host.keyboard.press('Space');
    await room.waitForFunction(() => document.querySelector('.item-label')?.textContent === 'Блиц, часть 2 из 3');
    await room.screenshot({ path: path.join(docs, 'game-night-blitz-room.png') });
    await room.close();
    await host.reload();
    await host.evaluate(() => { window.print = () => window.dispatchEvent(new Event('beforeprint')); });
    await host.getByRole('button', { name: 'Печать раздаток' }).click();
    await host.emulateMedia({ media: 'print' });
    await host.setViewportSize({ width: 794, height: 1123 });
    await host.screenshot({ path: path.join(docs, 'game-night-handouts.png') });
    await context.close();
} finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
}
