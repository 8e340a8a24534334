// The game page's question screens on the window sizes hosts have, laptops
// whose browser windows have fractional font bounds among them: every
// question of a pack of many lengths shows, at the largest whole size that
// fits its stage (or the smallest, scrolled), and the page never stands still.
//
// Usage: node game-sizes.mjs COMPOSE-GAME-PAGE

import { check } from './chromium.mjs';
import { makePage, openPage, runSteps, text } from './game-page.mjs';

const Sizes = [
    { width: 1366, height: 625 },  // a maximised browser on a 1366 x 768 laptop
    { width: 1366, height: 768 },
    { width: 1536, height: 730 },
    { width: 390, height: 844 },
    { width: 1920, height: 1080 },
];

// Questions from a few words to a screenful and more, each about 6 % longer
// than the one before, so that some land just under every size.
function packOfLengths() {
    const words = ['Этот', 'вопрос', 'написан', 'для', 'проверки', 'того,', 'как', 'страница', 'подбирает', 'размер', 'шрифта.'];
    const questions = [];
    for (let length = 20, i = 0; length < 3000; length *= 1.06, ++i) {
        let textOf = '';
        for (let w = i; textOf.length < length; ++w) textOf += `${words[w % words.length]} `;
        questions.push({ number: String(i + 1), text: [{ p: textOf.trim() }], answer: [{ p: `Ответ ${i + 1}.` }] });
    }
    return { packs: [{ file: 'lengths.txt', title: 'Вопросы разной длины', questions }] };
}

// The question's size, and whether it fits there and one pixel larger.
const fitting = (page) => page.evaluate(() => {
    const stage = document.querySelector('.stage');
    const content = document.querySelector('.content');
    const fitsAt = (size) => {
        content.style.fontSize = `${size}px`;
        return stage.scrollHeight <= stage.clientHeight && stage.scrollWidth <= stage.clientWidth;
    };
    const size = parseFloat(content.style.fontSize);
    const top = Math.min(96, window.innerWidth / 16, window.innerHeight / 9);
    const result = { size, top, fits: fitsAt(size), largerFits: size + 1 <= top && fitsAt(size + 1) };
    content.style.fontSize = `${size}px`;
    return result;
});

// A frozen page answers nothing: it is given ten seconds for each question.
function inTime(promise, what) {
    let timer;
    const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${what}: the page froze`)), 10_000); });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

async function everyQuestionAt(browser, site, viewport, count) {
    const { context, page, verify } = await openPage(browser, site, { viewport });
    try {
        await page.keyboard.press('Space');
        for (let n = 1; n <= count; ++n) {
            const where = `question ${n} at ${viewport.width} x ${viewport.height}`;
            const f = await inTime((async () => {
                if (n > 1) {
                    await page.keyboard.press('KeyG');
                    await page.keyboard.type(String(n));
                    await page.keyboard.press('Enter');
                }
                check(await text(page, '.place') === `${n} из ${count}`, `${where} is not shown`);
                return fitting(page);
            })(), where);
            check(Number.isInteger(f.size) && f.size >= 16 && f.size <= Math.max(16, f.top), `${where}: shown at ${f.size} px`);
            check(f.fits || f.size === 16, `${where} does not fit at ${f.size} px`);
            check(!f.largerFits, `${where} is shown at ${f.size} px where ${f.size + 1} px fits`);
        }
        verify();
    } finally {
        await context.close();
    }
}

const Pack = packOfLengths();

async function everySize(browser, work, compose) {
    const site = makePage(work, compose, 'lengths', Pack);
    for (const viewport of Sizes) await everyQuestionAt(browser, site, viewport, Pack.packs[0].questions.length);
}

await runSteps({
    title: 'game page sizes test',
    usage: 'node game-sizes.mjs COMPOSE-GAME-PAGE',
    tools: 1,
    steps: { everySize },
    what: `${Pack.packs[0].questions.length} questions of 20 to 3000 letters, each at the largest size that fits, ` +
        `at ${Sizes.map((s) => `${s.width} x ${s.height}`).join(', ')}`,
});
