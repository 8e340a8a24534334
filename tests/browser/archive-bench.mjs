// The empty game page given a folder the size of the whole archive, in
// headless Chromium, beside its floor: the time to its start screen against
// the time the page takes to read the same files' bytes (every file's
// arrayBuffer(), all at once), in alternating rounds of one run; the page's
// memory (JavaScript heap and array buffers, the reader's WebAssembly
// memory among them) against the files' text in UTF-8; the longest the
// page was blocked while it read; a shuffled round's first question, the
// next one, and a search of every question's text. Figures, not a test.
//
// Usage: node archive-bench.mjs COMPOSE-GAME-PAGE [FOLDER]
// Without a folder it writes an archive-sized one (4 365 files, 170 MB in
// KOI8-R) made of the archive reader's fixtures' questions; with
// KORVIMO_BENCH_KEEP=DIR it writes it there once and uses it again after.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

import { ChromiumFlags, findOnPath } from './chromium.mjs';

const Here = path.dirname(fileURLToPath(import.meta.url));
const ReaderFixtures = path.join(Here, '..', 'archive_reader', 'fixtures');
// KORVIMO_BENCH_FILES=400 writes a tenth of the archive, for a quick look.
const ArchiveFiles = Number(process.env.KORVIMO_BENCH_FILES) || 4365;
const ArchiveBytes = (ArchiveFiles / 4365) * 170 * 1024 * 1024;
// Five alternating rounds, their medians: the floor alone swings by half
// from one round to the next on a busy machine. KORVIMO_BENCH_ROUNDS=N for more or fewer.
const Rounds = Number(process.env.KORVIMO_BENCH_ROUNDS) || 5;
const SearchWord = 'музей';

const Koi8r = (() => {
    const text = new TextDecoder('koi8-r').decode(Uint8Array.from({ length: 256 }, (_, i) => i));
    return new Map([...text].map((ch, byte) => [ch, byte]));
})();
const koi8r = (text) => Buffer.from([...text].map((ch) => Koi8r.get(ch) ?? 0x3f));

// The fixtures' questions, each from its "Вопрос N:" line to the next question or tour.
function fixtureQuestions() {
    const questions = [];
    for (const name of fs.readdirSync(ReaderFixtures).filter((n) => n.endsWith('.txt')).sort()) {
        const text = new TextDecoder('windows-1251').decode(fs.readFileSync(path.join(ReaderFixtures, name))).replace(/\r\n/g, '\n');
        for (const part of text.split(/^(?=Вопрос \d+[.:])/m).slice(1))
            questions.push(part.split(/^Тур:/m)[0].replace(/^Вопрос \d+[.:]\n?/, '').trimEnd());
    }
    return questions;
}

// Packs of tours of 12 questions, each file about the archive's mean size,
// in folders of a hundred. Returns the text's size in UTF-8.
function writeArchive(dir) {
    const questions = fixtureQuestions();
    const perFile = ArchiveBytes / ArchiveFiles;
    let utf8 = 0;
    let next = 0;
    for (let file = 0; file < ArchiveFiles; ++file) {
        let text = `Чемпионат:\nПакет для проверки скорости № ${file + 1}\n\nДата:\n01-Jan-2018\n\n`;
        for (let n = 0; Buffer.byteLength(text, 'latin1') < perFile; ++n) {
            if (n % 12 === 0) text += `Тур:\n${n / 12 + 1} тур\n\n`;
            text += `Вопрос ${(n % 12) + 1}:\n${questions[next++ % questions.length]}\n\n`;
        }
        const folder = path.join(dir, String(Math.floor(file / 100)).padStart(2, '0'));
        fs.mkdirSync(folder, { recursive: true });
        fs.writeFileSync(path.join(folder, `pack${String(file).padStart(4, '0')}.txt`), koi8r(text));
        utf8 += Buffer.byteLength(text, 'utf8');
    }
    return utf8;
}

function folderTextSize(dir) {
    let utf8 = 0;
    const walk = (d) => {
        for (const entry of fs.readdirSync(d, { withFileTypes: true })) {
            const file = path.join(d, entry.name);
            if (entry.isDirectory()) walk(file);
            else if (/\.txt$/i.test(entry.name)) utf8 += Buffer.byteLength(new TextDecoder('koi8-r').decode(fs.readFileSync(file)), 'utf8');
        }
    };
    walk(dir);
    return utf8;
}

async function floorRound(browser, floorUrl, dir) {
    const page = await browser.newPage();
    await page.goto(floorUrl);
    await page.locator('#files').setInputFiles(dir);
    const ms = await page.evaluate(async () => {
        const start = performance.now();
        await Promise.all([...document.getElementById('files').files].map((file) => file.arrayBuffer()));
        return performance.now() - start;
    });
    await page.close();
    return ms;
}

// The anonymous memory of the busiest renderer, the game page's: all that
// the page holds, strings the heap figure leaves out among it, and memory
// freed but not yet given back, so an upper bound.
async function rendererMemory(browser, page) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('HeapProfiler.collectGarbage');
    const system = await browser.newBrowserCDPSession();
    const { processInfo } = await system.send('SystemInfo.getProcessInfo');
    const renderer = processInfo.filter((p) => p.type === 'renderer').sort((a, b) => b.cpuTime - a.cpuTime)[0];
    const status = fs.readFileSync(`/proc/${renderer.id}/status`, 'utf8');
    return Number(/RssAnon:\s+(\d+)/.exec(status)[1]) * 1024;
}

async function gameRound(browser, gameUrl, dir, measureAll) {
    const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
    page.setDefaultTimeout(600000);
    await page.addInitScript(() => {
        // The task that hands the folder's files to the page, and the browser's
        // work on the folder before it, are timed apart from the page's reading.
        window.bench = { chosen: null, ready: null, longest: 0, handing: 0, making: 0 };
        document.addEventListener('change', () => { window.bench.chosen ??= performance.now(); }, true);
        new PerformanceObserver((list) => {
            const { bench } = window;
            const read = performance.getEntriesByName('korvimo:files-read')[0]?.startTime ?? Infinity;
            for (const entry of list.getEntries()) {
                if (bench.chosen === null || entry.startTime <= bench.chosen) bench.handing = Math.max(bench.handing, entry.duration);
                else if (entry.startTime < read) bench.longest = Math.max(bench.longest, entry.duration);
                else if (bench.ready === null || entry.startTime < bench.ready) bench.making = Math.max(bench.making, entry.duration);
            }
        }).observe({ type: 'longtask', buffered: true });
        new MutationObserver(() => {
            if (window.bench.ready === null && document.getElementById('start')) window.bench.ready = performance.now();
        }).observe(document, { childList: true, subtree: true });
    });
    await page.goto(gameUrl);
    const before = measureAll ? await rendererMemory(browser, page) : 0;
    await page.locator('#folder').setInputFiles(dir);
    await page.locator('#start').waitFor();
    await page.waitForTimeout(500);  // the long tasks' entries come after them
    const figures = await page.evaluate(() => ({
        readyMs: window.bench.ready - window.bench.chosen, longestTaskMs: window.bench.longest, handingMs: window.bench.handing,
        makingMs: window.bench.making, readMs: performance.getEntriesByName('korvimo:files-read')[0].startTime - window.bench.chosen,
    }));
    if (measureAll) {
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('HeapProfiler.collectGarbage');
        const heap = await cdp.send('Runtime.getHeapUsage');
        figures.memoryBytes = heap.usedSize + (heap.backingStorageSize || 0);
        figures.heap = heap;
        figures.rendererGrowth = (await rendererMemory(browser, page)) - before;
        figures.trainingMs = await page.evaluate(() => {
            const start = performance.now();
            document.getElementById('training').click();
            void document.body.offsetHeight;
            return performance.now() - start;
        });
        await page.locator('#training-order').selectOption('shuffled');
        await page.locator('#training-timer').uncheck();
        // Each step's time, its layout included.
        const timed = (action) => page.evaluate((what) => {
            const start = performance.now();
            if (what === 'start') document.getElementById('training-start').click();
            else if (what === 'check') document.querySelector('form.reply').requestSubmit();
            else if (what === 'next') document.getElementById('next').click();
            else {
                document.getElementById('training-search').value = what;
                document.querySelector('form.training-search').requestSubmit();
            }
            void document.body.offsetHeight;
            return performance.now() - start;
        }, action);
        figures.firstQuestionMs = await timed('start');
        figures.shown = (await page.locator('.question-text').innerText()).slice(0, 60);
        await timed('check');
        figures.nextQuestionMs = await timed('next');
        await page.keyboard.press('Escape');
        figures.firstSearchMs = await timed(SearchWord);
        figures.searchMs = await timed(SearchWord);
        figures.searchHits = await page.locator('.training-search [role=status]').innerText();
    }
    await page.close();
    return figures;
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function run(compose, given, work) {
    let dir = given;
    let utf8;
    const kept = process.env.KORVIMO_BENCH_KEEP && path.resolve(process.env.KORVIMO_BENCH_KEEP);
    if (dir || (kept && fs.existsSync(kept))) {
        dir ||= kept;
        utf8 = folderTextSize(dir);
    } else if (kept) {
        // Renamed when whole: a run stopped halfway leaves no half archive to use.
        fs.rmSync(`${kept}.part`, { recursive: true, force: true });
        utf8 = writeArchive(`${kept}.part`);
        fs.renameSync(`${kept}.part`, kept);
        dir = kept;
    } else {
        dir = path.join(work, 'archive');
        utf8 = writeArchive(dir);
    }
    const files = execFileSync('find', [dir, '-type', 'f'], { maxBuffer: 64 << 20 }).toString().trim().split('\n');
    const bytes = files.reduce((n, f) => n + fs.statSync(f).size, 0);
    fs.writeFileSync(path.join(work, 'Korvimo_Game.html'), execFileSync(compose, [], { maxBuffer: 64 << 20 }));
    fs.writeFileSync(path.join(work, 'floor.html'), '<!DOCTYPE html><input type="file" id="files" webkitdirectory multiple>');
    const browser = await chromium.launch({ executablePath: findOnPath('chromium'), headless: true, args: ChromiumFlags });
    try {
        const floors = [];
        const games = [];
        for (let round = 0; round < Rounds; ++round) {
            floors.push(await floorRound(browser, pathToFileURL(path.join(work, 'floor.html')).href, dir));
            games.push(await gameRound(browser, pathToFileURL(path.join(work, 'Korvimo_Game.html')).href, dir, round === Rounds - 1));
        }
        const floor = median(floors);
        const ready = median(games.map((g) => g.readyMs));
        const last = games[games.length - 1];
        const mb = (n) => `${(n / 1048576).toFixed(1)} MB`;
        console.log(`folder: ${files.length} files, ${mb(bytes)}, text ${mb(utf8)} in UTF-8`);
        console.log(`reading the bytes (floor): ${floors.map((ms) => Math.round(ms)).join(', ')} ms; median ${Math.round(floor)} ms`);
        console.log(`start screen shown:        ${games.map((g) => Math.round(g.readyMs)).join(', ')} ms; median ${Math.round(ready)} ms`);
        console.log(`time ratio: ${(ready / floor).toFixed(2)} (target 1.5)`);
        console.log(`memory: ${mb(last.memoryBytes)} (heap ${mb(last.heap.usedSize)}, array buffers ${mb(last.heap.backingStorageSize || 0)}); ` +
            `ratio to the UTF-8 text ${(last.memoryBytes / utf8).toFixed(2)} (target 1.0)`);
        console.log(`the renderer's anonymous memory grew by ${mb(last.rendererGrowth)}: ${(last.rendererGrowth / utf8).toFixed(2)} of the text ` +
            '(an upper bound: strings outside the heap figure, and memory freed but kept)');
        console.log(`files read after ${games.map((g) => Math.round(g.readMs)).join(', ')} ms, then the game and its start screen made in tasks of ` +
            `at most ${Math.round(Math.max(...games.map((g) => g.makingMs)))} ms (tasks under 50 ms are not counted)`);
        console.log(`longest task while reading: ${Math.round(Math.max(...games.map((g) => g.longestTaskMs)))} ms (target 100); ` +
            `the browser's handing over of the folder's files, before: ${Math.round(Math.max(...games.map((g) => g.handingMs)))} ms`);
        console.log(`the training's first screen (a summary row per pack): ${last.trainingMs.toFixed(1)} ms`);
        console.log(`shuffled round's first question ${last.firstQuestionMs.toFixed(1)} ms, the next ${last.nextQuestionMs.toFixed(1)} ms (target 50); ` +
            `shown "${last.shown}…"`);
        console.log(`search for "${SearchWord}": ${last.firstSearchMs.toFixed(1)} ms, again ${last.searchMs.toFixed(1)} ms (target 300); ` +
            `${last.searchHits.split('\n')[0]}`);
    } finally {
        await browser.close();
    }
}

const [compose, given] = process.argv.slice(2);
if (!compose) {
    console.error('usage: node archive-bench.mjs COMPOSE-GAME-PAGE [FOLDER]');
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvimo-archive-'));
try {
    await run(path.resolve(compose), given && path.resolve(given), work);
} finally {
    fs.rmSync(work, { recursive: true, force: true });
}
