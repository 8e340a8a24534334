// A game night in headless Chromium: the host's window and the room's
// window it opens with P, a blitz on a virtual clock, the warm-up left out
// of the scores, the handouts printed per team. Each scenario runs on its
// own page; name some to run only those.
//
// Usage: node game-night.mjs COMPOSE-GAME-PAGE [SCENARIO...]

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { ChromiumFlags, StepTimeoutMs, check, findOnPath } from './chromium.mjs';
import { Fixtures, Png, ReaderFixtures, boardRows, equal, holdClock, makePage, openPage, sheetCells, text, watch } from './game-page.mjs';

const Laptop = { width: 1366, height: 768 };
const AxeScript = fileURLToPath(new URL('node_modules/axe-core/axe.min.js', import.meta.url));
// What the room must never see before the answer: the fixture's answers, fields and notes.
const HostOnly = ['Париж', 'Фаросский', 'Башня', 'Александрийский', 'Чудо', 'Один.', 'Скетч', 'Ведущему', 'Чтецу', 'читать медленно'];

const newGame = (browser, site, options = {}) => openPage(browser, site, { viewport: Laptop, ...options });

async function goTo(page, number) {
    await page.keyboard.press('KeyG');
    await page.keyboard.type(String(number));
    await page.keyboard.press('Enter');
}

// What the room shows, waited for up to a second: the host's heading and
// place, the item on show, and whether an answer is shown.
async function roomFollows(room, host, what) {
    const expected = await host.evaluate(() => ({
        where: document.querySelector('.where')?.textContent ?? null,
        place: document.querySelector('.place')?.textContent ?? null,
        item: document.querySelector('.item-label')?.textContent ?? null,
        answer: !!document.querySelector('.play.answer'),
    }));
    try {
        await room.waitForFunction((e) => {
            const shown = {
                where: document.querySelector('.where')?.textContent ?? null,
                place: document.querySelector('.place')?.textContent ?? null,
                item: document.querySelector('.item-label')?.textContent ?? null,
                answer: !!document.querySelector('.play.answer'),
            };
            return JSON.stringify(shown) === JSON.stringify(e);
        }, expected, { timeout: 1000 });
    } catch {
        throw new Error(`${what}: the room shows "${await text(room, '#screen')}" a second after the host showed ${JSON.stringify(expected)}`);
    }
    if (!expected.answer) {
        const shown = await text(room, '#screen');
        for (const hidden of HostOnly) check(!shown.includes(hidden), `${what}: the room shows "${hidden}" before the answer: ${shown}`);
    }
}

async function hostHasAnswerBeside(page, expected, what) {
    await page.waitForFunction((e) => !!document.querySelector('.host-answer') === e, expected, { timeout: 1000 })
        .catch(() => { throw new Error(`${what}: the answer beside the question ${expected ? 'is missing' : 'stays'}`); });
}

async function roomWindow(browser, site) {
    const { context, page, verify } = await newGame(browser, site);
    try {
        await page.getByRole('button', { name: 'Добавить команду' }).click();
        await page.keyboard.press('Space');
        // One screen: the notes shown as notes, the answer not shown; H hides the notes.
        await goTo(page, 2);
        equal(await page.locator('.question-text .reader-note').count(), 2, 'the notes on a single screen');
        equal(await page.locator('.host-answer').count(), 0, 'the answer beside the question on a single screen');
        await page.keyboard.press('KeyH');
        check(!(await text(page, '.question-text')).includes('Ведущему'), 'the notes after H');
        await page.keyboard.press('KeyH');
        await goTo(page, 1);

        // P, by the key's place ("з" on a Russian layout), opens the room's window.
        const [room] = await Promise.all([context.waitForEvent('page'),
            page.evaluate(() => document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { code: 'KeyP', key: 'з', bubbles: true })))]);
        room.setDefaultTimeout(StepTimeoutMs);
        const verifyRoom = watch(room, site);
        await room.waitForLoadState();
        await roomFollows(room, page, 'the room just opened');
        await hostHasAnswerBeside(page, true, 'with the room open');
        await room.waitForFunction(() => [...document.images].some((img) => img.complete && img.naturalWidth > 0));
        equal(await room.locator('button, input').count(), 0, 'controls in the room');
        check((await text(room, '.bar')).includes('разминка'), 'the warm-up is not said so in the room');

        // Every step of the game, the room a second behind at most.
        const steps = ['Space', 'Space', 'Space', 'Space', 'Space', 'Space', 'ArrowLeft', 'Space', 'Space'];
        for (const [i, key] of steps.entries()) {
            await page.keyboard.press(key);
            await roomFollows(room, page, `after step ${i + 1} (${key})`);
            if (i === 1) equal(await text(room, '.content'), 'Дальше — Тур 1 из 1', 'the break between the tours in the room');
        }
        equal(await text(room, '.item-label'), 'Блиц, часть 3 из 3', 'the room at the blitz\'s last item');
        equal(await room.locator('.question-text p').allInnerTexts(), ['Блиц.', '3. Третий вопрос блица?'], 'the blitz\'s item in the room');
        equal(await page.locator('.question-text .item').count(), 3, 'the host sees every item of the blitz');

        // The timer: start, pause, reset reach the room; its seconds keep up with the host's.
        const seconds = async (p) => Number(await text(p, '.seconds'));
        await page.keyboard.press('KeyT');
        await page.waitForTimeout(2300);
        const [hostSeconds, roomSeconds] = [await seconds(page), await seconds(room)];
        check(hostSeconds <= 18 && Math.abs(hostSeconds - roomSeconds) <= 1, `the timer: host ${hostSeconds}, room ${roomSeconds}`);
        await page.keyboard.press('KeyT');
        await room.waitForFunction(() => document.querySelector('.phase')?.textContent === 'пауза', null, { timeout: 1000 });
        equal(await text(page, '.timer .phase'), 'пауза', 'the host\'s paused timer');
        equal(await seconds(room), await seconds(page), 'the paused seconds');
        await page.keyboard.press('KeyR');
        await room.waitForFunction(() => document.querySelector('.seconds')?.textContent === '20', null, { timeout: 1000 });

        // The scores, with a mark made while they are away.
        await page.keyboard.press('Digit2');
        await page.keyboard.press('KeyS');
        await room.waitForFunction(() => !!document.querySelector('.room-scores'), null, { timeout: 1000 });
        equal(await boardRows(room), [['1', 'Команда 2', '1'], ['2', 'Команда 1', '0']], 'the scoreboard in the room');
        await page.keyboard.press('KeyS');
        await roomFollows(room, page, 'back from the scores');
        // The board (B) goes to the room; the host keeps its question.
        await page.keyboard.press('KeyB');
        await room.waitForFunction(() => !!document.querySelector('.room-scores'), null, { timeout: 1000 });
        check(await page.locator('.play').count() === 1, 'the host\'s screen with the board in the room');
        await page.keyboard.press('KeyB');
        await roomFollows(room, page, 'back from the board');

        // Reloads: the room finds the host's view again, the host finds its room.
        await room.reload();
        await roomFollows(room, page, 'the room reloaded');
        await page.reload();
        await page.keyboard.press('Space');
        await hostHasAnswerBeside(page, true, 'the host reloaded');
        await roomFollows(room, page, 'the host reloaded');
        equal(await text(page, '.item-label'), 'Блиц, часть 3 из 3', 'the host\'s item after a reload');

        // The answer reaches the room only when the host shows it.
        await page.keyboard.press('Space');
        await roomFollows(room, page, 'the answer');
        check((await text(room, '.content')).includes('3. Три.'), 'the blitz\'s answer in the room');

        // The room closed: one screen again.
        verifyRoom();
        await room.close();
        await page.keyboard.press('ArrowLeft');
        await hostHasAnswerBeside(page, false, 'with the room closed');
        verify();
    } finally {
        await context.close();
    }
}

// The page's clock is held: on two busy cores the steps between two checks
// took more than the second the timer shows.
async function blitzOnClock(browser, site) {
    const { context, page, verify } = await newGame(browser, site, { clock: true });
    try {
        await holdClock(page);
        await page.keyboard.press('Space');
        await goTo(page, 3);
        const state = async () => [await text(page, '.item-label'), await text(page, '.timer .seconds'),
            await text(page, '.timer .phase'), await page.evaluate(() => window.tones.length)];
        const items = ['Блиц, часть 1 из 3', 'Блиц, часть 2 из 3', 'Блиц, часть 3 из 3'];
        for (const [i, label] of items.entries()) {
            const before = i * 2;
            equal(await state(), [label, '20', 'обсуждение', before], `item ${i + 1} before its time`);
            equal(await text(page, '#next'), i < 2 ? `Пункт ${i + 2} →` : 'Ответ →', `the next button at item ${i + 1}`);
            await page.keyboard.press('KeyT');
            await page.clock.runFor(10_000);
            equal(await state(), [label, '10', 'обсуждение', before + 1], `item ${i + 1} at 10 s`);
            await page.clock.runFor(10_000);
            if (i < 2) {
                equal(await state(), [label, '0', 'время вышло', before + 2], `item ${i + 1} at 20 s: no writing time`);
                equal(await text(page, '.timer-toggle'), 'Заново T', 'the timer\'s button when the time is up');
                await page.clock.runFor(30_000);
                equal((await state())[3], before + 2, `signals after item ${i + 1}'s time`);
                await page.keyboard.press('Space');
            }
        }
        equal(await state(), [items[2], '10', 'запись ответа', 6], 'the writing time after the last item');
        await page.clock.runFor(10_000);
        equal(await state(), [items[2], '0', 'время вышло', 7], 'the end of the writing time');
        // A duplet: 2 × 30 s.
        await page.keyboard.press('Space');
        await page.keyboard.press('Space');
        equal([await text(page, '.item-label'), await text(page, '.timer .seconds')], ['Дуплет, часть 1 из 2', '30'], 'the duplet');
        verify();
    } finally {
        await context.close();
    }
}

async function warmUpUnscored(browser, site) {
    const { context, page, verify } = await newGame(browser, site);
    try {
        await page.getByRole('button', { name: 'Добавить команду' }).click();
        await page.keyboard.press('Space');
        // The warm-up tour's question and "Вопрос 0": said so, and taking no marks.
        for (const number of [1, 5]) {
            await goTo(page, number);
            check((await text(page, '.bar')).includes('разминка'), `question ${number} is not marked as the warm-up`);
            await page.keyboard.press('Digit1');
            equal(await page.locator('.marks button').count(), 0, `mark buttons on warm-up question ${number}`);
        }
        await goTo(page, 2);
        await page.keyboard.press('Digit1');
        await goTo(page, 5);
        await page.keyboard.press('KeyS');
        // The warm-ups apart, before the tours, taking no marks; counted nowhere.
        equal(await sheetCells(page), [
            ['1. Команда 1', '', '', '✓', '', '', '1', '1', '1'],
            ['2. Команда 2', '', '', '', '', '', '0', '0', '2'],
            ['Взяли', '', '', '1/2', '0/2', '0/2', '', '', ''],
        ], 'the score sheet');
        equal(await page.locator('.sheet .numbers th').evaluateAll((cells) => cells.map((cell) => cell.title)),
            ['Вопрос 1', 'Вопрос 0 · Тур 1', 'Вопрос 1 · Тур 1', 'Вопрос 2 · Тур 1', 'Вопрос 3 · Тур 1', 'Итого: 1 тур'],
            'the questions of the score sheet, the warm-up tour counted among no tours');
        verify();
    } finally {
        await context.close();
    }
}

async function handoutPrint(browser, site) {
    const { context, page, verify } = await newGame(browser, site);
    try {
        for (let i = 0; i < 2; ++i) await page.getByRole('button', { name: 'Добавить команду' }).click();
        await page.getByLabel('Копий на команду').fill('2');
        await page.getByLabel('Копий на команду').press('Tab');
        // The print dialog is the browser's; what the page prints is built before it.
        await page.evaluate(() => { window.print = () => window.dispatchEvent(new Event('beforeprint')); });
        await page.getByRole('button', { name: 'Печать раздаток' }).click();
        await page.emulateMedia({ media: 'print' });
        equal(await page.locator('.handout-sheet').count(), 2, 'handouts: the picture and the handout');
        equal(await page.locator('.handout-sheet').evaluateAll((sheets) => sheets.map((s) => s.querySelectorAll('.handout-cell').length)),
            [6, 6], '3 teams × 2 copies of each');
        equal(await page.locator('.handout-cell .handout-number').evaluateAll((n) => [...new Set(n.map((x) => x.textContent))]),
            ['1. Вопрос 1', '2. Вопрос 1 · Тур 1'], 'the handouts\' questions');
        const printed = await text(page, '#print');
        check(!printed.includes('Париж') && !printed.includes('Ведущему') && !printed.includes('Перед вами'),
            `the handouts print more than the handouts: ${printed}`);
        check(await page.locator('#app').evaluate((app) => getComputedStyle(app).display === 'none'), 'the game is printed too');
        const border = await page.locator('.handout-cell').first().evaluate((cell) => getComputedStyle(cell).borderTopStyle);
        equal(border, 'dashed', 'the cut lines');
        // The whole game prints as before when asked for.
        await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
        await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
        equal(await page.locator('.handout-cell').count(), 0, 'handout cells in the printed game');
        check((await text(page, '#print')).includes('Париж'), 'the printed game after the handouts');
        verify();
    } finally {
        await context.close();
    }
}

async function hostsWants(browser, site) {
    const { context, page, verify } = await newGame(browser, site);
    try {
        // The start screen: the pack's author, its tours (the warm-up tour 0),
        // starting at the second.
        check((await text(page, '.start')).includes('Автор Пётр Сидоров'), 'the pack\'s author on the start screen');
        check((await text(page, '.start')).includes('Дата 8 февраля 2016'), 'the pack\'s date in words on the start screen');
        equal(await text(page, '.tour-name'), 'Разминка — с вопроса 1 в игре', 'the first tour to start at');
        equal(await text(page, 'label[for="tour-choice"]'), 'Начать с тура (0–1)', 'the tours to start at');
        await page.getByLabel('Начать с тура').fill('1');
        equal(await text(page, '.tour-name'), '1 тур — с вопроса 2 в игре', 'the second tour to start at');
        await page.getByRole('button', { name: 'Начать с этого тура' }).click();
        equal(await text(page, '.where'), 'Вопрос 1 · Тур 1', 'the game started at the second tour');
        equal(await page.title(), 'Вопрос 1 · Тур 1, 2 из 5 — Korvimo', 'the document\'s title');
        const heard = await text(page, '#announce');
        check(heard.startsWith('Вопрос 1 · Тур 1, 2 из 5.') && heard.includes('Назовите ЕГО') && !heard.includes('Ведущему'),
            `the live region: ${heard}`);

        // The answer's words in brackets are muted; the author's city is not.
        await page.keyboard.press('Space');
        equal(await page.locator('.content .optional').allInnerTexts(), ['[Фаросский]', '(на Фаросе)'], "the answer's muted words");
        check((await text(page, '.content')).includes('Автор Иван Петров (Харьков)'), "the question's author");
        await page.keyboard.press('ArrowLeft');

        // Перейти by a tour and its question; what names none says how to write it.
        const goToTyped = async (typed) => {
            await page.keyboard.press('KeyG');
            await page.keyboard.type(typed);
            await page.keyboard.press('Enter');
        };
        for (const [typed, where] of [['1.3', 'Вопрос 3 · Тур 1'], ['тур 0, вопрос 1', 'Вопрос 1'], ['1 0', 'Вопрос 0 · Тур 1']]) {
            await goToTyped(typed);
            equal(await text(page, '.where'), where, `Перейти "${typed}"`);
        }
        await goToTyped('5.1');
        check((await text(page, '.goto-message')).includes('«2.3»'), 'the message for a tour that is not there');

        // The dialog keeps the focus: Tab goes round its input and buttons.
        const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.textContent);
        const round = [];
        for (let i = 0; i < 3; ++i) {
            round.push(await focused());
            await page.keyboard.press('Tab');
        }
        round.push(await focused());
        equal(round, ['goto-number', 'Перейти', 'Отмена', 'goto-number'], 'Tab in Перейти');
        await page.keyboard.press('Shift+Tab');
        equal(await focused(), 'Отмена', 'Shift+Tab from the first field');
        await page.keyboard.press('Escape');

        // "?" as a Russian layout sends it (Shift+7) opens the keys, and marks no team.
        await page.evaluate(() => document.activeElement.dispatchEvent(
            new KeyboardEvent('keydown', { code: 'Digit7', key: '?', shiftKey: true, bubbles: true, cancelable: true })));
        check((await text(page, '#overlay')).includes('Клавиши'), 'the list of keys by Shift+7 on a Russian layout');
        await page.keyboard.press('Escape');

        // A team's button keeps the focus after it is pressed.
        await goToTyped('2');
        await page.locator('.marks button').first().click();
        equal(await page.evaluate(() => [document.activeElement.classList.contains('team'), document.activeElement.getAttribute('aria-pressed')]),
            [true, 'true'], 'the focus after a team\'s button');

        // Times changed during the game: this question only, then from here on.
        const setTimes = async (discussion, which) => {
            await page.getByRole('button', { name: 'Время…' }).click();
            await page.getByLabel('Обсуждение').fill(String(discussion));
            await page.getByRole('button', { name: which }).click();
        };
        const seconds = () => text(page, '.timer .seconds');
        await setTimes(45, 'Только для этого вопроса');
        equal(await seconds(), '45', 'the time of this question alone');
        await page.keyboard.press('Space');
        await page.keyboard.press('Space');
        await page.keyboard.press('ArrowLeft');
        await page.keyboard.press('ArrowLeft');
        equal(await seconds(), '60', 'back to the question after the game moved on');
        await setTimes(50, 'С этого вопроса и дальше');
        await goToTyped('5');
        equal(await seconds(), '50', 'a later question after "from here on"');
        await goToTyped('3');
        equal(await seconds(), '20', "a blitz's item keeps its own time");
        await goToTyped('2');

        // A question longer than a small window scrolls by keys; PageDown steps on at its end.
        await page.setViewportSize({ width: 700, height: 260 });
        await goToTyped('2');
        const scrolled = () => page.evaluate(() => {
            const stage = document.querySelector('.stage');
            return stage.scrollHeight > stage.clientHeight + 1 ? stage.scrollTop : document.scrollingElement.scrollTop;
        });
        await page.keyboard.press('ArrowDown');
        check(await scrolled() > 0, 'ArrowDown scrolls the long question');
        await page.keyboard.press('Home');
        equal(await scrolled(), 0, 'Home');
        await page.keyboard.press('End');
        const end = await scrolled();
        check(end > 0, 'End');
        await page.keyboard.press('ArrowUp');
        check(await scrolled() < end, 'ArrowUp');
        await page.keyboard.press('End');
        equal(await text(page, '.where'), 'Вопрос 1 · Тур 1', 'still the question after the scrolling');
        await page.keyboard.press('PageDown');
        check(await page.locator('.play.answer').count() === 1, 'PageDown at the end of the question shows the answer');
        verify();
    } finally {
        await context.close();
    }
    await toursThroughTwoPacks(browser, site.twoPacks);
}

// The same pack twice: its tours are the game's 1st and 2nd, then its 3rd
// and 4th, and the start screen, the heading and Перейти say so alike.
async function toursThroughTwoPacks(browser, site) {
    const { context, page, verify } = await newGame(browser, site);
    try {
        await page.getByLabel('Начать с тура').fill('3');
        equal(await text(page, '.tour-name'), 'Второй вечер · Разминка — с вопроса 6 в игре', 'the third tour to start at');
        await page.getByRole('button', { name: 'Начать с этого тура' }).click();
        equal(await text(page, '.where'), 'Вопрос 1 · Тур 3', 'the game started at the third tour');
        await goTo(page, '4.3');
        equal(await text(page, '.where'), 'Вопрос 3 · Тур 4', 'Перейти "4.3"');
        verify();
    } finally {
        await context.close();
    }
}

// Between tours: S opens the score sheet over the break, its keys at once;
// closing it leaves the break, and the next Space starts the tour.
async function scoresAtBreak(browser, site) {
    const { context, page, verify } = await newGame(browser, site);
    try {
        await page.getByRole('button', { name: 'Добавить команду' }).click();
        for (let i = 0; i < 3; ++i) await page.keyboard.press('Space');
        equal(await text(page, '.where'), 'Перерыв', 'the break after the warm-up');
        await page.keyboard.press('KeyB');
        equal(await text(page, '.board-played'), 'после 0 из 3', "the break's scoreboard, before the tour's first question");
        await page.keyboard.press('KeyB');
        await page.getByRole('button', { name: /Счёт/ }).click();
        equal(await page.locator('table.sheet').count(), 1, "the break's Счёт button");
        await page.keyboard.press('KeyS');
        await page.keyboard.press('KeyS');
        equal(await page.locator('table.sheet').count(), 1, 'S at the break');
        const focused = () => page.evaluate(() => {
            const cell = document.activeElement;
            return cell.matches('td.mark') ? [cell.parentElement.sectionRowIndex, cell.cellIndex, cell.classList.contains('taken')] : cell.tagName;
        });
        // The cells: the team's heading, the two warm-ups, then the first tour's question.
        equal(await focused(), [0, 3, false], 'the focus as the sheet opens');
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('Space');
        equal(await focused(), [1, 3, true], 'ArrowDown and Space on the sheet just opened');
        equal(await page.locator('table.sheet').count(), 1, 'the sheet stays open after Space');
        await page.keyboard.press('KeyS');
        equal(await text(page, '.where'), 'Перерыв', 'the break again after the sheet');
        await page.keyboard.press('Space');
        equal(await text(page, '.where'), 'Вопрос 1 · Тур 1', 'the Space after the sheet starts the tour');
        await page.keyboard.press('KeyS');
        equal(await focused(), [0, 3, false], "the sheet opened at a question: its cell of the first team");
        verify();
    } finally {
        await context.close();
    }
}

// The list of keys is longer than a laptop's screen: it opens at its
// heading, holding the focus, its keys' column narrow; ↓ scrolls it.
async function keysList(browser, site) {
    const { context, page, verify } = await newGame(browser, site);
    try {
        await page.keyboard.press('Space');
        // A zoom of 1.25 lays the page out at fractional sizes (1093.6×500.8 here).
        for (const [width, height, zoom] of [[1366, 768, 1], [1366, 625, 1], [1367, 626, 1.25], [1920, 1080, 1], [390, 844, 1], [360, 640, 1]]) {
            await page.setViewportSize({ width, height });
            await page.evaluate((by) => { document.documentElement.style.zoom = String(by); }, zoom);
            await page.keyboard.press('Slash');
            const seen = await page.evaluate(() => {
                const panel = document.querySelector('#overlay .panel');
                const heading = panel.querySelector('h2').getBoundingClientRect();
                const [key] = panel.querySelectorAll('.keys dt');
                return { scrolled: panel.scrollTop, headingSeen: heading.top >= 0 && heading.bottom <= window.innerHeight,
                    focusInside: panel.contains(document.activeElement),
                    keysNarrow: key.getBoundingClientRect().width <= 0.45 * panel.querySelector('.keys').getBoundingClientRect().width };
            });
            equal(seen, { scrolled: 0, headingSeen: true, focusInside: true, keysNarrow: true }, `the list of keys at ${width}×${height}`);
            await page.keyboard.press('ArrowDown');
            const after = await page.evaluate(() => {
                const panel = document.querySelector('#overlay .panel');
                return panel.scrollHeight > panel.clientHeight + 1 ? panel.scrollTop : -1;
            });
            check(after !== 0, `ArrowDown scrolls the list of keys at ${width}×${height}`);
            await page.keyboard.press('Escape');
            equal(await page.locator('#overlay .panel').count(), 0, `Esc closes the list of keys at ${width}×${height}`);
        }
        await page.evaluate(() => { document.documentElement.style.zoom = ''; });
        verify();
    } finally {
        await context.close();
    }
}

// axe-core's checks of one screen: the violations, each with the nodes it names.
async function accessibilityProblems(page, screen) {
    await page.evaluate(fs.readFileSync(AxeScript, 'utf8'));
    const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ')})`));
    return violations.map((v) => `${screen}: ${v}`);
}

// Every screen of both windows in the light and the dark colour scheme.
async function accessibility(browser, site) {
    const problems = [];
    for (const colorScheme of ['light', 'dark']) {
        const { context, page, verify } = await newGame(browser, site);
        try {
            await page.emulateMedia({ colorScheme });
            const look = async (p, screen) => problems.push(...await accessibilityProblems(p, `${colorScheme}, ${screen}`));
            await look(page, 'start');
            await page.keyboard.press('Space');
            await goTo(page, 2);
            await look(page, 'question');
            await page.keyboard.press('Shift+Slash');
            await look(page, 'keys');
            await page.keyboard.press('Escape');
            await page.keyboard.press('KeyG');
            await look(page, 'go to');
            await page.keyboard.press('Escape');
            await page.getByRole('button', { name: 'Время…' }).click();
            await look(page, 'times');
            await page.keyboard.press('Escape');
            await page.keyboard.press('Space');
            await look(page, 'answer');
            await page.keyboard.press('KeyS');
            await look(page, 'scores');
            await page.keyboard.press('KeyS');
            const [room] = await Promise.all([context.waitForEvent('page'), page.keyboard.press('KeyP')]);
            await room.emulateMedia({ colorScheme });
            await look(room, 'room, waiting or answer');
            await page.keyboard.press('Space');
            await page.keyboard.press('Space');
            await roomFollows(room, page, 'the blitz');
            await look(page, 'host, blitz');
            await look(room, 'room, blitz');
            await page.keyboard.press('KeyS');
            await room.waitForSelector('.room-scores');
            await look(room, 'room, scores');
            await page.keyboard.press('KeyS');
            await goTo(page, 1);
            await page.keyboard.press('Space');
            await page.keyboard.press('Space');
            await roomFollows(room, page, 'the break');
            await look(page, 'break');
            await look(room, 'room, break');
            verify();
        } finally {
            await context.close();
        }
    }
    check(problems.length === 0, problems.join('; '));
}

// The empty page given files: the room shows the picture picked in the
// host's window, which it cannot load by the host's own address.
async function emptyPageRoom(browser, site) {
    const { context, page, verify } = await newGame(browser, site.empty);
    try {
        await page.setInputFiles('#files', [
            { name: 'picture.txt', mimeType: 'text/plain', buffer: fs.readFileSync(path.join(ReaderFixtures, 'picture.txt')) },
            { name: '20160839.jpg', mimeType: 'image/png', buffer: Png }]);
        await page.waitForSelector('#start');
        await page.keyboard.press('Space');
        const [room] = await Promise.all([context.waitForEvent('page'), page.keyboard.press('KeyP')]);
        await room.waitForFunction(() => [...document.images].some((img) => img.complete && img.naturalWidth > 0), null, { timeout: 5000 })
            .catch(() => { throw new Error('the room shows no picture picked in the host\'s window'); });
        verify();
    } finally {
        await context.close();
    }
}

// Twelve packs, so the start screen runs long: questions of growing length,
// a blitz with a long item, a short question with a long answer.
function fitPacks() {
    const p = (text) => ({ p: text });
    const words = (n) => Array.from({ length: n }, (_, i) => ['маяк', 'остров', 'гавань', 'корабль', 'свет'][i % 5]).join(' ');
    const questions = [4, 12, 25, 40, 60, 85, 120, 170].map((n) => ({ text: [p(`${words(n)}?`)], answer: [p('Маяк.')] }));
    questions.push({ text: [p('Блиц.'), p('1. Первый?'), p(`2. ${words(70)}?`), p('3. Третий?')], answer: [p('1. Один.')] });
    questions.push({ text: [p('Короткий вопрос?')], answer: [p('Маяк.')], comment: [p(words(250)), p('Конец комментария.')] });
    return { packs: Array.from({ length: 12 }, (_, n) => ({
        file: `fit${n}.txt`, title: `Пакет ${n + 1}`, tours: [{ title: 'Тур 1' }],
        questions: (n ? questions.slice(0, 1) : questions).map((q, i) => ({ number: String(i + 1), tour: 0, ...q })),
    })) };
}
const FitBlitz = 9;
const FitLongAnswer = 10;

// The stage's text fits unless it is at the smallest size already.
async function fitsStage(page, what) {
    const { scroll, client, size } = await page.evaluate(() => {
        const stage = document.querySelector('.stage');
        return { scroll: stage.scrollHeight, client: stage.clientHeight, size: stage.querySelector('.content').style.fontSize };
    });
    check(scroll <= client || size === '16px', `${what}: the stage's text of ${scroll} px overflows its ${client} px at ${size}`);
}

// The room's text fitted below its timer whatever the question's length;
// the host's question read at a size of its own beside a long answer that
// scrolls; a reload of the host's window leaving the room as it was.
async function roomFit(browser, site) {
    const { context, page, verify } = await newGame(browser, site.fit);
    try {
        await page.keyboard.press('Space');
        const [room] = await Promise.all([context.waitForEvent('page'), page.keyboard.press('KeyP')]);
        room.setDefaultTimeout(StepTimeoutMs);
        await room.waitForLoadState();
        for (const size of [{ width: 1920, height: 1080 }, Laptop]) {
            await room.setViewportSize(size);
            for (let number = 1; number <= FitBlitz; number++) {
                await goTo(page, number);
                if (number === FitBlitz) await page.keyboard.press('Space');
                await roomFollows(room, page, `question ${number}`);
                await fitsStage(room, `the room at ${size.width}×${size.height}, question ${number}`);
            }
        }
        await goTo(page, FitLongAnswer);
        for (const height of [768, 625]) {
            await page.setViewportSize({ width: 1366, height });
            await fitsStage(page, `the host at 1366×${height}`);
            check(parseFloat(await page.evaluate(() => document.querySelector('.stage .content').style.fontSize)) > 30,
                `the host at 1366×${height}: the short question beside a long answer is small`);
            const answerEnd = await page.evaluate(() => {
                const aside = document.querySelector('.host-answer');
                aside.scrollTop = aside.scrollHeight;
                const last = aside.lastElementChild.getBoundingClientRect().bottom;
                return { last, aside: aside.getBoundingClientRect().bottom, stage: document.querySelector('.stage').getBoundingClientRect().bottom };
            });
            check(answerEnd.last <= answerEnd.aside + 1 && answerEnd.aside <= answerEnd.stage + 1,
                `the host at 1366×${height}: the end of the answer is out of reach: ${JSON.stringify(answerEnd)}`);
        }

        await goTo(page, FitBlitz);
        await page.keyboard.press('Space');
        await roomFollows(room, page, 'the blitz\'s second item');
        await page.reload();
        await page.waitForSelector('#start');
        const start = await page.locator('#start').boundingBox();
        check(start.y + start.height <= page.viewportSize().height, `the button that continues the game stands ${start.y} px down`);
        await room.waitForTimeout(500);
        equal(await text(room, '.item-label'), 'Блиц, часть 2 из 3', 'the room with the host reloaded onto its start screen');
        await page.keyboard.press('Space');
        await roomFollows(room, page, 'the host continuing after its reload');
        verify();
    } finally {
        await context.close();
    }
}

const Scenarios = { room: roomWindow, 'room fit': roomFit, blitz: blitzOnClock, 'warm-up': warmUpUnscored, handouts: handoutPrint, host: hostsWants, break: scoresAtBreak, keys: keysList, accessibility, 'empty page': emptyPageRoom };

const [compose, ...wanted] = process.argv.slice(2);
const unknown = wanted.filter((name) => !(name in Scenarios));
if (!compose || unknown.length) {
    console.error(`usage: node game-night.mjs COMPOSE-GAME-PAGE [${Object.keys(Scenarios).join(' | ')}]...`);
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvimo-night-'));
const browser = await chromium.launch({ executablePath: findOnPath('chromium'), headless: true, args: ChromiumFlags });
try {
    const site = makePage(work, path.resolve(compose), 'night', fs.readFileSync(path.join(Fixtures, 'game-night.json'), 'utf8'), ['harbour.svg']);
    site.empty = makePage(work, path.resolve(compose), 'empty');
    site.fit = makePage(work, path.resolve(compose), 'fit', fitPacks());
    const night = JSON.parse(fs.readFileSync(path.join(Fixtures, 'game-night.json'), 'utf8'));
    night.packs.push({ ...night.packs[0], file: 'second.txt', title: 'Второй вечер' });
    site.twoPacks = makePage(work, path.resolve(compose), 'two-packs', night, ['harbour.svg']);
    for (const name of wanted.length ? wanted : Object.keys(Scenarios)) {
        try {
            await Scenarios[name](browser, site);
            console.log(`game night, ${name}: PASS`);
        } catch (error) {
            console.log(`game night, ${name}: FAIL: ${error.message}`);
            process.exitCode = 1;
        }
    }
} finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
}
