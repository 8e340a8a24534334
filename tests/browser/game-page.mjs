// What the game page's browser tests share: a page made for a JSON fixture,
// opened in a context that may fetch nothing but files from disk, watched
// for requests outside its folder and for errors.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

import { ChromiumFlags, StepTimeoutMs, check, findOnPath } from './chromium.mjs';

export const Here = path.dirname(fileURLToPath(import.meta.url));
export const Fixtures = path.join(Here, 'fixtures');
// The archive reader's own fixtures, each cut from a real pack to show one of its rules.
export const ReaderFixtures = path.join(Here, '..', 'archive_reader', 'fixtures');
// A 2 x 2 PNG, for a picture the reader's fixture names.
export const Png = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVQI12P8z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==', 'base64');
export const Projector = { width: 1920, height: 1080 };
export const Phone = { width: 390, height: 844 };

export function equal(actual, expected, what) {
    const a = JSON.stringify(actual);
    const e = JSON.stringify(expected);
    check(a === e, `${what}: ${a}, expected ${e}`);
}

// A folder with the page for the JSON fixture (none: the empty page) and the
// files the fixture's questions name that exist among the fixtures.
export function makePage(work, compose, name, json, media = []) {
    const dir = path.join(work, name);
    fs.mkdirSync(dir);
    const args = [];
    if (json !== undefined) {
        const data = path.join(work, `${name}.json`);
        fs.writeFileSync(data, typeof json === 'string' ? json : JSON.stringify(json));
        args.push(data);
    }
    fs.writeFileSync(path.join(dir, 'Korvimo_Game.html'), execFileSync(compose, args, { maxBuffer: 1 << 30 }));
    for (const file of media) fs.copyFileSync(path.join(Fixtures, file), path.join(dir, file));
    return { dir, url: pathToFileURL(path.join(dir, 'Korvimo_Game.html')).href };
}

// Every request and console error of a page, to be found empty at the end.
// Requests may only go to files in the page's folder, or to the files the
// user picked in it (object URLs); files the fixture names but does not have
// may fail to load (the page says so itself).
export function watch(page, site, missing = []) {
    const problems = [];
    const inFolder = pathToFileURL(site.dir).href + '/';
    page.on('request', (request) => {
        const url = request.url();
        if (url.startsWith('blob:')) return;
        if (!url.startsWith(inFolder) || /[/\\]/.test(decodeURIComponent(url.slice(inFolder.length))))
            problems.push(`request for ${url}`);
    });
    page.on('console', (message) => {
        if (message.type() !== 'error') return;
        const from = message.location().url || '';
        if (missing.some((name) => from === inFolder + encodeURIComponent(name))) return;
        problems.push(`console error: ${message.text()} (${from})`);
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    return () => check(problems.length === 0, problems.join('; '));
}

export async function newContext(browser, { viewport = Projector, hasTouch = false } = {}) {
    const context = await browser.newContext({ viewport, hasTouch, isMobile: hasTouch, locale: 'ru-RU' });
    // Anything not from disk is refused outright, whatever the page's own policy says.
    await context.route(/^(?!file:)/, (route) => route.abort());
    return context;
}

// loadTimeout: how long the page may take to load, for a page far larger
// than any step's.
export async function openPage(browser, site, { viewport = Projector, hasTouch = false, clock = false, missing = [], context = null, loadTimeout = StepTimeoutMs } = {}) {
    context ??= await newContext(browser, { viewport, hasTouch });
    const page = await context.newPage();
    page.setDefaultTimeout(StepTimeoutMs);
    const verify = watch(page, site, missing);
    // Each tone the page starts, with its length: the timer's signals.
    await page.addInitScript(() => {
        window.tones = [];
        const { start, stop } = OscillatorNode.prototype;
        OscillatorNode.prototype.start = function (when) {
            window.tones.push({ at: Date.now(), seconds: null });
            this.tone = window.tones[window.tones.length - 1];
            return start.call(this, when);
        };
        OscillatorNode.prototype.stop = function (when) {
            if (this.tone) this.tone.seconds = when - this.context.currentTime;
            return stop.call(this, when);
        };
    });
    if (clock) await page.clock.install();
    await page.goto(site.url, { timeout: loadTimeout });
    return { context, page, verify };
}

// Holds the clock of a page opened with { clock: true } a second ahead of
// where it stands: from then on the page's time moves only by
// page.clock.runFor, however long the machine takes between two steps (on a
// busy two-core machine, more than the tenth of a second a check of the timer
// leaves), until page.clock.resume().
export async function holdClock(page) {
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
}

// A key pressed by its place alone, as a Russian layout sends it: code
// "KeyT" with the key "е".
export async function pressByCode(page, code, key) {
    await page.evaluate(([c, k]) => {
        const target = document.activeElement || document.body;
        target.dispatchEvent(new KeyboardEvent('keydown', { code: c, key: k, bubbles: true, cancelable: true }));
    }, [code, key]);
}

export const text = async (page, selector) => (await page.locator(selector).innerText()).replace(/\s+/g, ' ').trim();

// Runs a test file's steps in one headless Chromium: each step gets the
// browser, a work folder and the tools named on the command line, and opens
// pages of its own, so one failure hides no other. A step may return
// benchmark figures, printed after what passed.
// Prints "TITLE: PASS (what)" or "TITLE: FAIL: why" and sets the exit status.
export async function runSteps({ title, usage, tools, steps, what }) {
    const given = process.argv.slice(2, 2 + tools);
    if (given.length < tools) {
        console.error(`usage: ${usage}`);
        process.exit(2);
    }
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvimo-game-'));
    const browser = await chromium.launch({ executablePath: findOnPath('chromium'), headless: true, args: ChromiumFlags });
    try {
        const failures = [];
        const figures = [];
        for (const [name, step] of Object.entries(steps)) {
            try {
                figures.push(...((await step(browser, work, ...given.map((tool) => path.resolve(tool)))) || []));
            } catch (error) {
                failures.push(`${name}: ${error.message}`);
            }
        }
        check(failures.length === 0, failures.join('; '));
        console.log(`${title}: PASS (${what}${figures.length ? `: ${figures.join(', ')}` : ''})`);
    } catch (error) {
        console.log(`${title}: FAIL: ${error.message}`);
        process.exitCode = 1;
    } finally {
        await browser.close();
        fs.rmSync(work, { recursive: true, force: true });
    }
}
// The score sheet's rows, the take counts last, as the cells' texts a few
// frames on (a long sheet adds its rows below the window after the first);
// a question's cell reads "✓" where it shows its tick (drawn by the style
// sheet where taken).
export const sheetCells = (page) => page.locator('.sheet tbody tr, .sheet tfoot tr').evaluateAll(async (rows) => {
    for (let frame = 0; frame < 3; ++frame) await new Promise((resolve) => requestAnimationFrame(resolve));
    return rows.map((row) => [...row.cells].map((cell) =>
        (cell.classList.contains('mark') ? (cell.classList.contains('taken') ? '✓' : '') : cell.textContent)));
});

// The scoreboard's rows, from the first place down: place, name, total.
export const boardRows = (page) => page.locator('.board-rows li')
    .evaluateAll((rows) => rows.map((row) => [...row.children].map((part) => part.textContent)));
