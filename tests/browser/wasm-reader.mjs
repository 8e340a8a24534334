// The WebAssembly reader against the native one: question files chosen in a
// page's file input under the game page's kind of policy, from file:// in
// headless Chromium, must give the same packs as the native reader
// (archive-json) for the same files, compared as JSON. Each fixture, a
// Windows-1251 file as the archive has them, goes as it is and in every
// other encoding the reader knows. Then the time the page takes to read an
// archive-sized pack (3 195 questions, about 1 MB). A picture chosen among
// the files is left out of the packs.
//
// Usage: node wasm-reader.mjs READER-PAGE ARCHIVE-JSON FIXTURE...

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { isDeepStrictEqual } from 'node:util';
import { check, openChromium } from './chromium.mjs';

const ArchiveQuestions = 3195;
const ReadWithinMs = 1000;

// How each encoding's copy of a fixture is made from its text. Letters that
// KOI8-R or CP866 lack (the guillemets, the dash) become their nearest ASCII.
const Encodings = [
    { suffix: 'cp1251', make: (text) => iconv(text, 'WINDOWS-1251') },
    { suffix: 'utf8', make: (text) => Buffer.from(text, 'utf8') },
    { suffix: 'utf8-bom', make: (text) => Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(text, 'utf8')]) },
    { suffix: 'utf16le', make: (text) => Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]) },
    { suffix: 'utf16be', make: (text) => Buffer.concat([Buffer.from([0xfe, 0xff]), Buffer.from(text, 'utf16le').swap16()]) },
    { suffix: 'koi8r', make: (text) => iconv(text, 'KOI8-R//TRANSLIT') },
    { suffix: 'cp866', make: (text) => iconv(text, 'CP866//TRANSLIT') },
];

function iconv(text, to) {
    return execFileSync('iconv', ['-f', 'UTF-8', '-t', to], { input: Buffer.from(text, 'utf8') });
}

function fromCp1251(bytes) {
    return new TextDecoder('windows-1251').decode(bytes);
}

// Where two JSON values first differ, for a message a person can follow.
function firstDifference(a, b, where = '') {
    if (isDeepStrictEqual(a, b)) return null;
    if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null || Array.isArray(a) !== Array.isArray(b))
        return `${where || 'top'}: ${JSON.stringify(a)?.slice(0, 200)} against ${JSON.stringify(b)?.slice(0, 200)}`;
    for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
        const found = firstDifference(a[key], b[key], `${where}/${key}`);
        if (found) return found;
    }
    return `${where || 'top'}: keys in another order`;
}

// A pack of the archive's largest size, made of one real-like question over and over.
function archiveSizedPack() {
    const lines = ['Чемпионат:', 'Большой пакет для проверки скорости', '', 'Дата:', '01-Jan-2000', ''];
    for (let n = 1; n <= ArchiveQuestions; ++n) {
        if (n % 36 === 1) lines.push('Тур:', `Тур ${Math.ceil(n / 36)}`, '');
        lines.push(`Вопрос ${n}:`,
            'Ежегодно в мире более сорока тысяч тонн ИХ выбрасывают на свалки. И при',
            'этом одна тонна ИХ содержит до 150 г золота и 3 кг серебра. Назовите ИХ',
            'двумя словами.', '', 'Ответ:', 'Мобильные телефоны.', '', 'Зачет:', 'Сотовые телефоны.', '',
            'Источник:', '"Тайны XX века", 2013, N 23.', '', 'Автор:', 'Владимир Крикунов (Харьков)', '');
    }
    return iconv(lines.join('\r\n'), 'WINDOWS-1251');
}

async function readInPage(page, pageUrl, files) {
    await page.goto(pageUrl);
    await page.locator('#files').setInputFiles(files);
    const result = page.locator('#result');
    await page.waitForFunction(() => {
        const r = document.getElementById('result');
        return r.dataset.ms !== undefined || r.dataset.error !== undefined;
    });
    const error = await result.getAttribute('data-error');
    check(error === null, `the page could not read the files: ${error}`);
    return { packs: JSON.parse(await result.textContent()), ms: Number(await result.getAttribute('data-ms')) };
}

async function run(readerPage, archiveJson, fixtures, work) {
    const files = [];
    for (const fixture of fixtures) {
        const text = fromCp1251(fs.readFileSync(fixture));
        for (const encoding of Encodings) {
            const file = path.join(work, `${path.basename(fixture, '.txt')}-${encoding.suffix}.txt`);
            fs.writeFileSync(file, encoding.make(text));
            files.push(file);
        }
    }
    const native = execFileSync(archiveJson, files, { encoding: 'utf8', maxBuffer: 1 << 26 })
        .split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
    check(native.length === files.length, `archive-json gave ${native.length} packs for ${files.length} files`);
    const pageFile = path.join(work, 'reader.html');
    execFileSync(readerPage, [pageFile]);
    const large = path.join(work, 'archive-sized.txt');
    fs.writeFileSync(large, archiveSizedPack());

    const { context, page } = await openChromium(path.join(work, 'profile'));
    try {
        const problems = [];
        page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
        page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
        page.on('request', (request) => {
            if (!request.url().startsWith('file:')) problems.push(`request to ${request.url()}`);
        });
        const pageUrl = pathToFileURL(pageFile).href;

        // A picture chosen with them is no question file.
        const picture = path.join(work, '20160839.jpg');
        fs.writeFileSync(picture, Buffer.from([0xff, 0xd8, 0xff, 0xd9]));
        const { packs } = await readInPage(page, pageUrl, [...files.slice(0, 1), picture, ...files.slice(1)]);
        check(packs.length === files.length, `the page gave ${packs.length} packs for ${files.length} files`);
        files.forEach((file, i) => {
            const difference = firstDifference(packs[i], native[i]);
            check(difference === null, `${path.basename(file)}: the page's pack differs from the native one at ${difference}`);
        });

        // A page loaded afresh, so the module's compiling counts too.
        const first = await readInPage(page, pageUrl, [large]);
        const questions = first.packs[0].questions?.length;
        check(questions === ArchiveQuestions, `the archive-sized pack gave ${questions} questions`);
        check(first.ms < ReadWithinMs, `the archive-sized pack took ${first.ms.toFixed(0)} ms to read in the page`);
        check(problems.length === 0, problems.join('; '));
        return { files: files.length, ms: first.ms, bytes: fs.statSync(large).size };
    } finally {
        await context.close();
    }
}

const [readerPage, archiveJson, ...fixtures] = process.argv.slice(2);
if (!readerPage || !archiveJson || fixtures.length === 0) {
    console.error('usage: node wasm-reader.mjs READER-PAGE ARCHIVE-JSON FIXTURE...');
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvimo-wasm-reader-'));
try {
    const result = await run(path.resolve(readerPage), path.resolve(archiveJson), fixtures, work);
    console.log(`WebAssembly reader: PASS (${result.files} files read in Chromium as the native reader reads them;` +
        ` ${ArchiveQuestions} questions, ${(result.bytes / 1048576).toFixed(2)} MB, read in the page in ${result.ms.toFixed(0)} ms)`);
} catch (error) {
    console.log(`WebAssembly reader: FAIL: ${error.message}`);
    process.exitCode = 1;
} finally {
    fs.rmSync(work, { recursive: true, force: true });
}
