// The game page in headless Chromium, used as a host would: a whole game by
// keys on a small pack, its timer on a virtual clock, the marks across a
// reload, going to a question by number, a phone and a projector, printing,
// and the empty page opening question files as the page korvimo-pack makes
// for them. Nothing may be fetched but the page and the files beside it (or
// picked in it), and nothing may go to the console as an error.
//
// Usage: node game-in-browser.mjs COMPOSE-GAME-PAGE KORVIMO-PACK

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

import { ChromiumFlags, check, findOnPath } from './chromium.mjs';
import { Fixtures, Phone, Png, Projector, ReaderFixtures, equal, holdClock, makePage, openPage, newContext, pressByCode, sheetCells, text } from './game-page.mjs';

// The whole screen's sizes: no sideways scrolling, and the smallest text shown.
async function layout(page) {
    return page.evaluate(() => {
        let smallest = Infinity;
        const walker = document.createTreeWalker(document.getElementById('app'), NodeFilter.SHOW_TEXT);
        while (walker.nextNode()) {
            const node = walker.currentNode;
            if (!node.textContent.trim() || !node.parentElement.checkVisibility()) continue;
            smallest = Math.min(smallest, parseFloat(getComputedStyle(node.parentElement).fontSize));
        }
        const question = document.querySelector('.question-text');
        return {
            sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
            smallest,
            question: question ? parseFloat(getComputedStyle(question).fontSize) : null,
        };
    });
}

async function wholeGameByKeys(browser, site) {
    const { context, page, verify } = await openPage(browser, site, { clock: true, missing: ['lost.jpg', 'signal.ogg'] });
    try {
        // The start screen: the pack, its tours and size; teams; times.
        const start = await text(page, '#screen');
        for (const shown of ['Кубок города — 2010', '17-Apr-2010', 'Юрий Петренко (Киев)', '2: 1 тур; 2 тур', 'Вопросов 4'])
            check(start.includes(shown), `the start screen shows no "${shown}": ${start}`);
        await page.getByRole('button', { name: 'Добавить команду' }).click();
        await page.getByLabel('Название команды 1').fill('Совы');
        await page.getByLabel('Название команды 2').fill('Ежи');
        await page.getByRole('button', { name: 'Блиц 20 с' }).click();
        equal(await page.getByLabel('Обсуждение').inputValue(), '20', 'discussion after the blitz button');
        await page.getByRole('button', { name: '60 + 10' }).click();
        equal(await page.getByLabel('Обсуждение').inputValue(), '60', 'discussion after 60 + 10');

        // Enter from a field starts the game at question 1, with what was typed there.
        await page.getByLabel('Обсуждение').selectText();
        await page.keyboard.type('45');
        await page.keyboard.press('Enter');
        equal(await text(page, '.timer .seconds'), '45', 'the timer of a 45 s discussion');
        await page.keyboard.press('ArrowLeft');
        await page.getByRole('button', { name: '60 + 10' }).click();
        await page.getByLabel('Название команды 2').press('Enter');
        equal(await text(page, '.where'), 'Вопрос 1 · Тур 1', 'the first question\'s heading');
        equal(await text(page, '.place'), '1 из 4', 'the first question\'s place');
        await page.waitForFunction(() => [...document.images].every((img) => img.complete));
        check(await page.locator('figure.picture img').evaluate((img) => img.naturalWidth > 0),
            'the picture beside the page does not show');

        // The timer, 60 + 10 s: the signals at 50, 60 and 70 s.
        const seconds = () => text(page, '.timer .seconds');
        const tones = () => page.evaluate(() => window.tones.map((t) => t.seconds));
        equal(await seconds(), '60', 'the timer before it starts');
        await holdClock(page);
        await page.keyboard.press('KeyT');
        await page.clock.runFor(30_000);
        await page.keyboard.press('KeyT');  // a pause holds the time
        await page.clock.runFor(5_000);
        equal(await seconds(), '30', 'the timer paused at 30 s');
        await pressByCode(page, 'KeyT', 'е');  // resumed from a Russian layout
        await page.clock.runFor(19_900);
        equal([await seconds(), (await tones()).length], ['11', 0], 'the timer just before 50 s');
        await page.clock.runFor(100);
        equal([await seconds(), (await tones()).length], ['10', 1], 'the timer at 50 s');
        await page.clock.runFor(10_000);
        equal([await seconds(), await text(page, '.timer .phase'), (await tones()).length], ['10', 'запись ответа', 2],
            'the timer at 60 s');
        await page.clock.runFor(10_000);
        equal([await seconds(), await text(page, '.timer .phase'), (await tones()).length], ['0', 'время вышло', 3],
            'the timer at 70 s');
        const [warning, discussionOver, writingOver] = await tones();
        check(discussionOver > warning && writingOver > warning, `the tones' lengths ${[warning, discussionOver, writingOver]}`);
        await page.clock.runFor(30_000);
        equal((await tones()).length, 3, 'signals after the time is over');
        await page.keyboard.press('KeyR');
        equal(await seconds(), '60', 'the timer after R');
        await page.keyboard.press('KeyM');
        await page.keyboard.press('KeyT');
        await page.clock.runFor(70_000);
        equal((await tones()).length, 3, 'signals with the sound off');
        await page.keyboard.press('KeyM');
        await page.clock.resume();

        // Marks: 2 marks the second team, again unmarks, 1 by the key's place.
        await page.keyboard.press('Digit2');
        await page.keyboard.press('Digit1');
        await page.keyboard.press('Digit1');
        equal(await page.locator('.marks button').evaluateAll((b) => b.map((x) => x.getAttribute('aria-pressed'))),
            ['false', 'true'], 'the marks of question 1');

        // The answer, then each field under its label, in order.
        await page.keyboard.press('Space');
        equal(await page.locator('.content h2, .content h3').allInnerTexts(), ['Ответ', 'Комментарий', 'Источник', 'Автор'],
            'the first answer\'s labels');
        check((await text(page, '.content')).includes('1. https://ru.wikipedia.org/wiki/Фаросский_маяк 2. Плиний'),
            'the numbered sources');
        await page.keyboard.press('ArrowRight');
        equal(await text(page, '.where'), 'Вопрос 2 · Тур 1', 'after → on the first answer');
        await page.keyboard.press('Digit1');
        await page.keyboard.press('Space');
        equal(await page.locator('.content h2, .content h3').allInnerTexts(),
            ['Ответ', 'Зачёт', 'Незачёт', 'Комментарий', 'Источник', 'Автор'], 'the second answer\'s labels');
        await page.keyboard.press('ArrowLeft');
        await page.keyboard.press('ArrowLeft');
        equal([await text(page, '.where'), await text(page, '.content h2')], ['Вопрос 1 · Тур 1', 'Ответ'],
            '← twice from the second answer');
        for (let i = 0; i < 3; ++i) await page.keyboard.press('Space');
        // Between the tours, a break names the next one.
        equal([await text(page, '.where'), await text(page, '.content h2')], ['Перерыв', 'Дальше — Тур 2 из 2'], 'the break between the tours');
        await page.keyboard.press('Space');

        // The handout's question: framed, its markup-like text shown as text.
        equal(await text(page, '.where'), 'Вопрос 1 · Тур 2', 'the second tour restarts the numbers');
        equal(await text(page, '.handout p:not(.handout-label)'), 'Лед тронулся, господа присяжные заседатели!', 'the handout');
        check((await text(page, '.question-text')).includes('<b>Не</b> HTML & не ссылка') &&
            await page.locator('.question-text b').count() === 0, 'the question\'s text was taken for markup');

        // G, a number, Enter; a number out of range says so.
        await page.keyboard.press('KeyG');
        await page.keyboard.type('9');
        await page.keyboard.press('Enter');
        equal(await text(page, '.goto-message'), 'В игре вопросы с 1 по 4.', 'going to question 9 of 4');
        await page.keyboard.press('Backspace');
        await page.keyboard.type('4');
        await page.keyboard.press('Enter');
        equal([await text(page, '.where'), await text(page, '.place')], ['Вопрос 2 · Тур 2', '4 из 4'], 'after G 4 Enter');
        await page.waitForFunction(() => document.querySelectorAll('.missing').length >= 3);
        equal(await page.locator('.missing').allInnerTexts(),
            ['Звук «signal.ogg» не найден рядом со страницей', 'Рисунок «lost.jpg» не найден рядом со страницей',
                'Рисунок «sub/secret.jpg» не найден рядом со страницей'],
            'the lines for the missing files and the one outside the folder, which is never asked for');

        // The list of keys, by ? and closed by Escape.
        await page.keyboard.press('Shift+Slash');
        check((await text(page, '#overlay')).includes('G, номер, Enter'), 'the list of keys');
        await page.keyboard.press('Escape');
        equal(await page.locator('#overlay > *').count(), 0, 'the list of keys after Escape');

        // A reload loses nothing: the start screen offers the place, the marks stand.
        await page.reload();
        equal(await text(page, '#start'), 'Продолжить с вопроса 4 из 4 Пробел', 'the start button after a reload');
        equal(await page.getByLabel('Название команды 1').inputValue(), 'Совы', 'the first team after a reload');
        await page.keyboard.press('Space');
        equal(await text(page, '.place'), '4 из 4', 'the place after a reload');
        await page.keyboard.press('KeyS');
        equal(await sheetCells(page), [
            ['1. Совы', '', '✓', '1', '', '', '0', '1', '1–2'],
            ['2. Ежи', '✓', '', '1', '', '', '0', '1', '1–2'],
            ['Взяли', '1/2', '1/2', '', '0/2', '0/2', '', '', ''],
        ], 'the score sheet');
        await page.keyboard.press('KeyS');

        // The end of the game shows the scores; back returns to the last answer.
        await page.keyboard.press('Space');
        await page.keyboard.press('Space');
        equal(await text(page, '.sheet-screen h1'), 'Игра окончена', 'after the last answer');
        await page.keyboard.press('ArrowLeft');
        equal(await text(page, '.content h2'), 'Ответ', 'back from the end');

        // A new game, after asking, clears the marks and the place; the teams stay.
        await page.keyboard.press('KeyG');
        await page.keyboard.type('1');
        await page.keyboard.press('Enter');
        await page.keyboard.press('ArrowLeft');
        equal(await text(page, '#start'), 'Продолжить с вопроса 1 из 4 Пробел', 'back from question 1');
        await page.getByRole('button', { name: 'Новая игра' }).click();
        equal(await text(page, '#overlay p:nth-of-type(2)'), 'Команды: Совы, Ежи.', 'the new game\'s question');
        await page.getByRole('button', { name: 'С этими командами' }).click();
        equal([await text(page, '#start'), await page.getByLabel('Название команды 1').inputValue()],
            ['Начать игру Пробел', 'Совы'], 'after a new game');
        await page.reload();
        equal([await page.locator('.teams li').count(), await page.locator('.marks').count()], [2, 0], 'teams after a new game and a reload');
        await page.keyboard.press('Space');
        equal(await page.locator('.marks button[aria-pressed="true"]').count(), 0, 'the marks of the new game');
        verify();
    } finally {
        await context.close();
    }
}

// Every screen of the pack at a size: whether it scrolls sideways, its smallest text and the question's size.
async function screensAt(browser, site, viewport, hasTouch) {
    const { context, page, verify } = await openPage(browser, site, { viewport, hasTouch, missing: ['lost.jpg', 'signal.ogg'] });
    try {
        const seen = [{ screen: 'start', ...(await layout(page)) }];
        for (let step = 0; step < 8; ++step) {
            await page.keyboard.press('Space');
            await page.waitForFunction(() => [...document.querySelectorAll('figure.picture img')].every((img) => img.complete));
            seen.push({ screen: await text(page, '.bar'), ...(await layout(page)) });
        }
        if (hasTouch) {
            // A tap on the right third steps on, on the left third back.
            await page.keyboard.press('KeyG');
            await page.keyboard.type('2');
            await page.keyboard.press('Enter');
            await page.touchscreen.tap(viewport.width - 30, 200);
            equal(await text(page, '.content h2'), 'Ответ', 'after a tap on the right');
            await page.touchscreen.tap(30, 200);
            await page.touchscreen.tap(30, 200);
            equal(await text(page, '.where'), 'Вопрос 1 · Тур 1', 'after two taps on the left');
        }
        verify();
        return seen;
    } finally {
        await context.close();
    }
}

async function phoneAndProjector(browser, site) {
    for (const s of await screensAt(browser, site, Phone, true)) {
        check(!s.sideways, `${s.screen} scrolls sideways on a phone`);
        check(s.smallest >= 16, `${s.screen} has text of ${s.smallest} px on a phone`);
    }
    for (const s of await screensAt(browser, site, Projector, false)) {
        check(!s.sideways, `${s.screen} scrolls sideways on a projector`);
        check(s.question === null || s.question >= 40, `${s.screen}: the question at ${s.question} px on a projector`);
    }
}

async function printing(browser, site) {
    const { context, page, verify } = await openPage(browser, site, { missing: ['lost.jpg', 'signal.ogg'] });
    try {
        equal(await page.locator('#print *').count(), 0, 'the printed questions before printing');
        await page.emulateMedia({ media: 'print' });
        await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
        const printed = await text(page, '#print');
        const order = ['Вопрос 1 · Тур 1', 'Фаросский маяк', 'Вопрос 2 · Тур 1', 'Зачёт Александр Рыбак.', 'Незачёт Рыбаков.',
            'Вопрос 1 · Тур 2', 'Синоптик.', 'Вопрос 2 · Тур 2', 'Точное время.'];
        let at = 0;
        for (const part of order) {
            const found = printed.indexOf(part, at);
            check(found >= 0, `the printout has no "${part}" after position ${at}`);
            at = found;
        }
        check(!(await page.locator('#app').isVisible()), 'the game shows on paper');
        await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
        equal(await page.locator('#print *').count(), 0, 'the printed questions after printing');
        verify();
    } finally {
        await context.close();
    }
}

// What a host sees from the start screen to the end of the game, screen by
// screen: the text, the fields' values and the pictures (shown or not).
async function wholeGameAsSeen(page) {
    const seen = [];
    for (;;) {
        await page.waitForFunction(() => [...document.images].every((img) => img.complete));
        seen.push(await page.evaluate(() => ({
            text: document.getElementById('screen').innerText.replace(/\s+/g, ' ').trim(),
            fields: [...document.querySelectorAll('#screen input')].map((input) => input.value),
            pictures: [...document.querySelectorAll('#screen img')].map((img) => [img.alt, img.naturalWidth]),
        })));
        if (await page.locator('.sheet-screen h1').count()) return seen;
        check(seen.length < 100, 'the game does not end');
        await page.keyboard.press('Space');
    }
}

const gameData = async (page) => JSON.parse(await page.locator('#game-data').textContent());

// The question files a user opens in the empty page, in three encodings,
// with the picture one of them names.
function filesToOpen(work) {
    const source = path.join(work, 'to-open');
    fs.mkdirSync(source);
    const fixture = (name) => fs.readFileSync(path.join(ReaderFixtures, name));
    const files = [
        ['tours-koi8r.txt', execFileSync('iconv', ['-f', 'WINDOWS-1251', '-t', 'KOI8-R//TRANSLIT'], { input: fixture('tours.txt') })],
        ['picture.txt', fixture('picture.txt')],
        ['handout-utf8.txt', execFileSync('iconv', ['-f', 'WINDOWS-1251', '-t', 'UTF-8'], { input: fixture('handout.txt') })],
        ['20160839.jpg', Png],
    ];
    return files.map(([name, bytes]) => {
        fs.writeFileSync(path.join(source, name), bytes);
        return path.join(source, name);
    });
}

function korvimoPackGame(tool, work, name, files) {
    const dir = path.join(work, name);
    fs.mkdirSync(dir);
    execFileSync(tool, ['--game', '-o', dir, ...files], { stdio: ['ignore', 'ignore', 'inherit'] });
    return { dir, url: pathToFileURL(path.join(dir, 'Korvimo_Game.html')).href };
}

// Drops the files on the page as a file manager would.
async function dropFiles(page, files) {
    const dataTransfer = await page.evaluateHandle((list) => {
        const transfer = new DataTransfer();
        for (const { name, type, base64 } of list)
            transfer.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name, { type }));
        return transfer;
    }, files.map((file) => ({
        name: path.basename(file),
        type: file.endsWith('.jpg') ? 'image/jpeg' : 'text/plain',
        base64: fs.readFileSync(file).toString('base64'),
    })));
    await page.dispatchEvent('.drop-zone', 'dragover', { dataTransfer });
    check(await page.locator('.drop-zone.dropping').count() === 1, 'the drop zone shows nothing while files are dragged over it');
    await page.dispatchEvent('.drop-zone', 'drop', { dataTransfer });
}

// The empty page, given question files in three encodings and a picture,
// plays the game that the page korvimo-pack makes for those files plays: the
// same start screen, questions and answers, the same game's data, and the
// same saved game.
async function emptyPageOpensFiles(browser, tool, work) {
    const files = filesToOpen(work);
    const made = korvimoPackGame(tool, work, 'made', files.filter((file) => file.endsWith('.txt')));
    const empty = korvimoPackGame(tool, work, 'empty', []);

    let expected;
    let expectedData;
    {
        const { context, page, verify } = await openPage(browser, made);
        try {
            expectedData = await gameData(page);
            expected = await wholeGameAsSeen(page);
            verify();
        } finally {
            await context.close();
        }
    }
    // The start, five questions and their answers, a break before each of the three later tours or packs, the end.
    equal(expected.length, 2 + 2 * 5 + 3, 'the screens of the made page');
    equal(expected.filter((screen) => screen.text.startsWith('Перерыв')).length, 3, 'the breaks of the made page');
    check(expected.some((screen) => screen.pictures.length === 1 && screen.pictures[0][1] === 2),
        'the made page shows no picture');

    const context = await newContext(browser);
    try {
        const { page, verify } = await openPage(browser, empty, { context });
        const shown = await text(page, '#screen');
        check(shown.includes('Вопросов в ней пока нет') && shown.includes('Выбрать файлы…'), `the empty page shows "${shown}"`);
        // What cannot be played is told, and the page waits for the next choice.
        const refused = [
            { files: [files[3]], says: 'Среди выбранных файлов нет файлов с вопросами, только рисунки и звуки.' },
            { files: [path.join(Fixtures, 'harbour.svg'), path.join(Fixtures, 'small-pack.json')],
                says: 'В выбранных файлах не нашлось ни одного вопроса.' },
        ];
        for (const c of refused) {
            await page.locator('#files').setInputFiles(c.files);
            await page.locator('.empty .missing').waitFor();
            equal(await text(page, '.empty .missing'), c.says, `the empty page given ${c.files.map((f) => path.basename(f))}`);
        }
        await page.locator('#files').setInputFiles(files);
        await page.locator('#start').waitFor();
        equal(await gameData(page), expectedData, 'the game\'s data the empty page read');
        const seen = await wholeGameAsSeen(page);
        seen.forEach((screen, i) => equal(screen, expected[i], `screen ${i + 1} of the empty page`));
        equal(seen.length, expected.length, 'the screens of the empty page');
        verify();

        // The saved game is the made page's: it goes on where the empty page stopped.
        const other = await openPage(browser, made, { context });
        equal(await text(other.page, '#start'), 'Продолжить с вопроса 5 из 5 Пробел', 'the made page after the empty page\'s game');
        other.verify();
    } finally {
        await context.close();
    }

    const { context: dropContext, page, verify } = await openPage(browser, empty);
    try {
        await dropFiles(page, [files[0], files[3], files[1], files[2]]);
        await page.locator('#start').waitFor();
        equal(await gameData(page), expectedData, 'the game\'s data of the files dropped');
        equal((await wholeGameAsSeen(page)).slice(0, 3), expected.slice(0, 3), 'the start of the game of the files dropped');
        verify();
    } finally {
        await dropContext.close();
    }
}

// The archive's largest pack has 3 195 questions, about 1 MB: the time to
// its start screen, and how much of the document it builds.
function largePack() {
    const questions = [];
    for (let i = 1; i <= 3195; ++i)
        questions.push({
            number: String(((i - 1) % 15) + 1), tour: Math.floor((i - 1) / 15),
            text: [{ p: `Вопрос номер ${i}. `.padEnd(130, 'Текст вопроса для проверки скорости. ') }],
            answer: [{ p: `Ответ ${i}.` }], comment: [{ p: 'Комментарий к ответу.' }],
            author: [{ p: 'Автор Авторович' }],
        });
    const tours = Array.from({ length: 213 }, (_, i) => ({ title: `${i + 1} тур` }));
    return { packs: [{ file: 'big.txt', title: 'Большой пакет', tours, questions }] };
}

async function largePackOpens(browser, site) {
    const { context, page, verify } = await openPage(browser, site);
    try {
        const figures = await page.evaluate(() => ({
            shown: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
            elements: document.getElementsByTagName('*').length,
        }));
        equal(await text(page, '.total'), 'Всего вопросов: 3195', 'the large pack\'s start screen');
        // Its tours are listed, one entry each; its 3 195 questions are not.
        check(figures.elements < 200 + 2 * 213, `the start screen of the large pack builds ${figures.elements} elements`);
        await page.keyboard.press('KeyG');
        await page.keyboard.type('3195');
        await page.keyboard.press('Enter');
        equal(await text(page, '.place'), '3195 из 3195', 'the last question of the large pack');
        verify();
        return figures.shown;
    } finally {
        await context.close();
    }
}

// Each reader fixture as korvimo-pack --game makes it and a host sees it.
const ReaderCases = [
    {
        fixture: 'fake-question.txt',
        async check(page) {
            equal(await text(page, '.total'), 'Всего вопросов: 3', 'questions of a pack with a fake heading in a comment');
            await page.keyboard.press('Space');
            equal([await text(page, '.where'), await text(page, '.place')], ['Вопрос 13', '1 из 3'], 'its first question');
            await page.keyboard.press('Space');
            check((await text(page, '.content')).includes('Комментарий Марина Цветаева') &&
                (await text(page, '.content')).includes('Вопрос снят из-за оговорки ведущего.'), 'the comment with "Вопрос снят"');
        },
    },
    {
        fixture: 'handout.txt',
        async check(page) {
            await page.keyboard.press('Space');
            check((await text(page, '.handout')).includes('Райский климат, ширь, простор! Глянец! Блеск!'), 'the handout in its frame');
            check(!(await text(page, '.handout')).includes('Перед вами') &&
                (await text(page, '.question-text')).includes('Перед вами - фрагмент 19-строчного'), 'the text after the handout');
        },
    },
    {
        fixture: 'no-headings.txt',
        async check(page) {
            equal([await text(page, 'h1'), await text(page, '.total')], ['no-headings', 'Всего вопросов: 2'], 'a pack with no headings');
            await page.keyboard.press('Space');
            check((await text(page, '.question-text')).startsWith('То что Московскому Городскому Банку'), 'its first question');
        },
    },
    {
        fixture: 'picture.txt',
        media: { '20160839.jpg': Png },
        async check(page) {
            const start = await text(page, '#screen');
            for (const shown of ['"Кубок Огня - 2016" (Ярославль)', 'Дата 11-Dec-2016', 'Редакторы Арсений Глазовский (Ярославль)', 'Туры 1: 1 тур'])
                check(start.includes(shown), `the start screen shows no "${shown}": ${start}`);
            await page.keyboard.press('Space');
            await page.waitForFunction(() => [...document.images].every((img) => img.complete));
            check(await page.locator('figure.picture img').evaluate((img) => img.naturalWidth === 2),
                'the picture copied beside the page does not show');
        },
    },
    {
        fixture: 'tours.txt',
        async check(page) {
            check((await text(page, '.details')).includes('Туры 2: Команда "Варан"; Августовский микротурнир. Команда "Know How"'),
                'the tours on the start screen');
            await page.keyboard.press('Space');
            await page.keyboard.press('KeyG');
            await page.keyboard.type('2');
            await page.keyboard.press('Enter');
            equal([await text(page, '.where'), await text(page, '.pack-title')],
                ['Вопрос 1 · Тур 2', 'Августовский микротурнир. Команда "Know How"'], 'the second tour\'s first question');
        },
    },
];

async function readerCases(browser, tool, work) {
    for (const c of ReaderCases) {
        const source = path.join(work, `source-${c.fixture}`);
        const dir = path.join(work, `game-${c.fixture}`);
        fs.mkdirSync(source);
        fs.mkdirSync(dir);
        fs.copyFileSync(path.join(ReaderFixtures, c.fixture), path.join(source, c.fixture));
        for (const [name, bytes] of Object.entries(c.media || {})) fs.writeFileSync(path.join(source, name), bytes);
        execFileSync(tool, ['--game', '-o', dir, path.join(source, c.fixture)], { stdio: ['ignore', 'ignore', 'inherit'] });
        const site = { dir, url: pathToFileURL(path.join(dir, 'Korvimo_Game.html')).href };
        const { context, page, verify } = await openPage(browser, site);
        try {
            await c.check(page);
            verify();
        } catch (error) {
            throw new Error(`${c.fixture}: ${error.message}`);
        } finally {
            await context.close();
        }
    }
}

async function run(compose, tool, work) {
    const browser = await chromium.launch({
        executablePath: findOnPath('chromium'),
        headless: true,
        args: [...ChromiumFlags, '--autoplay-policy=no-user-gesture-required'],
    });
    try {
        const small = makePage(work, compose, 'small', fs.readFileSync(path.join(Fixtures, 'small-pack.json'), 'utf8'),
            ['harbour.svg']);
        await wholeGameByKeys(browser, small);
        await phoneAndProjector(browser, small);
        await printing(browser, small);
        await emptyPageOpensFiles(browser, tool, work);
        await readerCases(browser, tool, work);
        const big = makePage(work, compose, 'big', largePack());
        const bytes = fs.statSync(path.join(big.dir, 'Korvimo_Game.html')).size;
        const ms = await largePackOpens(browser, big);
        return `the 3195-question page (${(bytes / 1048576).toFixed(1)} MB) showed its start screen ${Math.round(ms)} ms after it was asked for`;
    } finally {
        await browser.close();
    }
}

const [compose, tool] = process.argv.slice(2);
if (!compose || !tool) {
    console.error('usage: node game-in-browser.mjs COMPOSE-GAME-PAGE KORVIMO-PACK');
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvimo-game-'));
try {
    const speed = await run(path.resolve(compose), path.resolve(tool), work);
    console.log(`game page test: PASS (a whole game by keys, the timer's signals at 50, 60 and 70 s, marks across a reload, ` +
        `phone and projector sizes, printing, the empty page opening files as korvimo-pack's page has them, the reader's fixtures as korvimo-pack --game shows them; ${speed})`);
} catch (error) {
    console.log(`game page test: FAIL: ${error.message}`);
    process.exitCode = 1;
} finally {
    fs.rmSync(work, { recursive: true, force: true });
}
