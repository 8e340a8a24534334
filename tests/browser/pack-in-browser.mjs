// Writes a question pack with korvimo-pack and uses it in headless Chromium
// as a reader would: the Cyrillic must show as Cyrillic although the pages
// declare no character set, and the real links must lead where they should.
//
// Usage: node pack-in-browser.mjs PATH-TO-KORVIMO-PACK

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { check, openChromium } from './chromium.mjs';

const Heading = 'Случайный пакет вопросов';
const Questions = [
    {
        text: 'Вопрос 1:\nЭтот город на Неве называют Северной столицей. Назовите его.',
        answer: 'Ответ: Санкт-Петербург.\nКомментарий: прозвище известно с девятнадцатого века.',
    },
    {
        text: 'Вопрос 2:\nКакая река впадает в Каспийское море и считается самой длинной в Европе?',
        answer: 'Ответ: Волга.',
    },
    {
        text: 'Вопрос 3:\nКак называется самая высокая гора России?',
        answer: 'Ответ: Эльбрус.',
    },
];
// Saved as UTF-8: the characters Windows-1251 lacks reach the page as
// numeric references, and the browser must show them as they were.
const Utf8Question = {
    text: 'Вопрос 1:\nЧему равно π с точностью ≈ 0,01? 😀',
    answer: 'Ответ: 3,14.',
};

// A question file from elsewhere may carry script; the pages let its markup
// work (the picture, the bold) but no script run, in the question or in its
// answer.
const PageOpening = '<HTML><HEAD><META http-equiv="Content-Security-Policy" content="script-src \'none\'; ' +
    'object-src \'none\'; base-uri \'none\'; form-action \'none\'"></HEAD><BODY>';
const HostileQuestion = {
    text: 'Вопрос 1:\n<b>Жирный</b> <img id="picture" src="dot.png">' +
        '<script>document.title = "script ran"</script>' +
        '<img src="absent.png" onerror="document.title = \'onerror ran\'">',
    answer: 'Ответ: <script>document.title = "answer script ran"</script>' +
        '<img src="absent.png" onerror="document.title = \'answer onerror ran\'">',
};
// One black pixel.
const DotPng = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNgAAAAAgABSK+kcQAAAABJRU5ErkJggg==',
    'base64');

// Windows-1251 for the letters the fixture uses; anything else is a mistake
// in the fixture, not something to pass through.
function toCp1251(text) {
    const bytes = [];
    for (const ch of text) {
        const cp = ch.codePointAt(0);
        if (cp < 0x80) bytes.push(cp);
        else if (cp >= 0x410 && cp <= 0x44f) bytes.push(0xc0 + cp - 0x410);
        else if (cp === 0x401) bytes.push(0xa8);
        else if (cp === 0x451) bytes.push(0xb8);
        else throw new Error(`fixture character U+${cp.toString(16)} has no byte here`);
    }
    return Buffer.from(bytes);
}

function normalised(text) {
    return text.replace(/\s+/g, ' ').trim();
}

async function run(tool, work) {
    const fixture = path.join(work, 'questions.txt');
    const packDir = path.join(work, 'pack');
    fs.mkdirSync(packDir);
    const lines = ['Турнир для проверки пакета', ''];
    for (const q of Questions) lines.push(q.text, q.answer, '');
    fs.writeFileSync(fixture, toCp1251(lines.join('\n')));
    execFileSync(tool, ['-o', packDir, fixture], { stdio: ['ignore', 'inherit', 'inherit'] });

    const utf8Fixture = path.join(work, 'utf8.txt');
    const utf8PackDir = path.join(work, 'utf8-pack');
    fs.mkdirSync(utf8PackDir);
    fs.writeFileSync(utf8Fixture, Buffer.from([Utf8Question.text, Utf8Question.answer, ''].join('\n'), 'utf8'));
    execFileSync(tool, ['-o', utf8PackDir, utf8Fixture], { stdio: ['ignore', 'inherit', 'inherit'] });

    const hostileFixture = path.join(work, 'hostile.txt');
    const hostilePackDir = path.join(work, 'hostile-pack');
    fs.mkdirSync(hostilePackDir);
    fs.writeFileSync(path.join(hostilePackDir, 'dot.png'), DotPng);
    fs.writeFileSync(hostileFixture, toCp1251([HostileQuestion.text, HostileQuestion.answer, ''].join('\n')));
    execFileSync(tool, ['-o', hostilePackDir, hostileFixture], { stdio: ['ignore', 'inherit', 'inherit'] });
    for (const name of ['Korvimo_Main.html', 'Korvimo_Q1.html']) {
        const start = fs.readFileSync(path.join(hostilePackDir, name)).subarray(0, PageOpening.length).toString('latin1');
        check(start === PageOpening, `${name} starts "${start}"`);
    }

    const { context, page } = await openChromium(path.join(work, 'profile'));
    try {
        for (const name of ['Korvimo_Main.html', 'Korvimo_Q1.html']) {
            await page.goto(pathToFileURL(path.join(hostilePackDir, name)).href);
            // An image's error comes after the load; a moment more lets a handler that would run, run.
            await page.waitForLoadState('load');
            await page.waitForTimeout(200);
            const title = await page.title();
            check(title === '', `${name}: a question file's script ran ("${title}")`);
        }
        await page.goto(pathToFileURL(path.join(hostilePackDir, 'Korvimo_Main.html')).href);
        const markup = await page.evaluate(() => ({
            bold: document.querySelector('b')?.textContent,
            picture: document.getElementById('picture')?.naturalWidth,
        }));
        check(markup.bold === 'Жирный' && markup.picture === 1,
            `the question's own markup no longer works: ${JSON.stringify(markup)}`);

        const mainUrl = pathToFileURL(path.join(packDir, 'Korvimo_Main.html')).href;
        await page.goto(mainUrl);

        const charset = await page.evaluate(() => document.characterSet);
        const heading = await page.locator('h1').innerText();
        check(heading === Heading, `heading reads "${heading}" (character set ${charset})`);
        const body = normalised(await page.locator('body').innerText());
        for (const q of Questions)
            check(body.includes(normalised(q.text)), `question not shown as written: "${q.text.split('\n')[1]}"`);

        await page.getByRole('link', { name: 'Ответ...', exact: true }).first().click();
        await page.waitForURL(/Korvimo_Q1\.html$/);
        const answer = normalised(await page.locator('body').innerText());
        check(answer.includes(normalised(Questions[0].answer)), `answer page shows "${answer}"`);

        await page.getByRole('link', { name: 'Следующий вопрос', exact: true }).click();
        await page.waitForURL(/Korvimo_Main\.html#Q2$/);
        const landed = await page.evaluate(() => ({ file: location.pathname.split('/').pop(), hash: location.hash }));
        check(landed.file === 'Korvimo_Main.html' && landed.hash === '#Q2',
            `next question link landed on ${landed.file}${landed.hash}`);

        await page.goto(pathToFileURL(path.join(utf8PackDir, 'Korvimo_Main.html')).href);
        const utf8Body = normalised(await page.locator('body').innerText());
        check(utf8Body.includes(normalised(Utf8Question.text)), `a UTF-8 file's question shows as "${utf8Body}"`);
        return charset;
    } finally {
        await context.close();
    }
}

const tool = process.argv[2];
if (!tool) {
    console.error('usage: node pack-in-browser.mjs PATH-TO-KORVIMO-PACK');
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvimo-browser-'));
try {
    const charset = await run(path.resolve(tool), work);
    console.log(`browser test: PASS (Chromium read the pack as ${charset}; links to Korvimo_Q1.html and back to #Q2 work;` +
        ' characters outside Windows-1251 from a UTF-8 file show as written; a question\'s script and onerror do not run,' +
        ' its bold and picture show)');
} catch (error) {
    console.log(`browser test: FAIL: ${error.message}`);
    process.exitCode = 1;
} finally {
    fs.rmSync(work, { recursive: true, force: true });
}
