// The saved game in headless Chromium: two tabs of one page play one game,
// a reload finds the running timer running, the press after typing a time
// is not lost (on a phone too), a team is removed only when the host says
// so, and a page of other questions under the same file name has a game of
// its own.
//
// Usage: node game-saved.mjs COMPOSE-GAME-PAGE

import { Phone, equal, holdClock, makePage, newContext, openPage, runSteps, text } from './game-page.mjs';

function twoQuestions(answer) {
    const question = (n) => ({ number: String(n), text: [{ p: `Вопрос ${n} этого пакета.` }], answer: [{ p: `${answer} ${n}.` }] });
    return { packs: [{ file: 'pack.txt', title: 'Пакет', questions: [question(1), question(2)] }] };
}

const teamNames = (page) => page.locator('.teams input').evaluateAll((inputs) => inputs.map((input) => input.value));
const pressed = (page) => page.locator('.marks button').evaluateAll((b) => b.map((x) => x.getAttribute('aria-pressed')));

// Tab B was opened first and stands on the start screen while tab A names
// two teams and marks; then B steps on and marks. Neither loses anything.
async function twoTabs(browser, site) {
    const context = await newContext(browser);
    try {
        const b = await openPage(browser, site, { context });
        const a = await openPage(browser, site, { context });
        await a.page.getByRole('button', { name: 'Добавить команду' }).click();
        await a.page.getByLabel('Название команды 1').fill('Совы');
        await a.page.getByLabel('Название команды 2').fill('Ежи');
        await a.page.locator('#screen').focus();
        await a.page.keyboard.press('Space');
        await a.page.keyboard.press('Digit2');
        await b.page.waitForFunction(() => document.querySelectorAll('.teams input').length === 2);
        equal(await teamNames(b.page), ['Совы', 'Ежи'], 'the other tab\'s teams');
        equal(await text(b.page, '#start'), 'Продолжить с вопроса 1 из 2 Пробел', 'the other tab\'s start button');
        await b.page.keyboard.press('Space');
        await b.page.keyboard.press('Digit1');
        equal(await pressed(b.page), ['true', 'true'], 'the marks in the tab opened first');
        await a.page.waitForFunction(() => document.querySelectorAll('.marks [aria-pressed="true"]').length === 2);
        // A step in one tab is the step in the other.
        await a.page.keyboard.press('Space');
        await b.page.locator('.answer-text').waitFor();
        await a.page.reload();
        equal(await teamNames(a.page), ['Совы', 'Ежи'], 'the teams after a reload');
        await a.page.keyboard.press('Space');
        await a.page.keyboard.press('ArrowLeft');
        equal(await pressed(a.page), ['true', 'true'], 'the marks after a reload');
        a.verify();
        b.verify();
    } finally {
        await context.close();
    }
}

// The page's clock is held: a reload on a busy machine takes more than the
// second the timer shows.
async function timerAcrossAReload(browser, site) {
    const { context, page, verify } = await openPage(browser, site, { clock: true });
    try {
        await holdClock(page);
        await page.keyboard.press('Space');
        await page.keyboard.press('KeyT');
        await page.clock.runFor(25_000);
        equal(await text(page, '.timer .seconds'), '35', 'the timer before the reload');
        await page.reload();
        await page.keyboard.press('Space');
        equal([await text(page, '.timer .seconds'), await text(page, '.timer-toggle')], ['35', 'Пауза T'], 'the timer after the reload');
        await page.clock.runFor(5_000);
        equal(await text(page, '.timer .seconds'), '30', 'the timer running on after the reload');
        // Paused, it stays paused across a reload.
        await page.keyboard.press('KeyT');
        await page.reload();
        await page.clock.runFor(10_000);
        await page.keyboard.press('Space');
        equal([await text(page, '.timer .seconds'), await text(page, '.timer-toggle')], ['30', 'Продолжить T'], 'the paused timer after the reload');
        verify();
    } finally {
        await context.close();
    }
}

// A time typed into its field, then one press of the start button, by mouse
// and by a tap: the game starts with that time.
async function onePressAfterTyping(browser, site) {
    for (const hasTouch of [false, true]) {
        const { context, page, verify } = await openPage(browser, site, { viewport: hasTouch ? Phone : undefined, hasTouch });
        try {
            await page.getByLabel('Обсуждение').fill('45');
            const start = page.getByRole('button', { name: /Начать игру/ });
            if (hasTouch) await start.tap();
            else await start.click();
            await page.locator('.timer').waitFor({ timeout: 2_000 });
            equal(await text(page, '.timer .seconds'), '45', `the timer after one ${hasTouch ? 'tap' : 'click'}`);
            verify();
        } finally {
            await context.close();
        }
    }
}

// Two teams, one of them named; the first question, with the keys given
// pressed there; back on the start screen.
async function twoTeamsPlayed(page, team, name, keys = []) {
    await page.getByRole('button', { name: 'Добавить команду' }).click();
    await page.getByLabel(`Название команды ${team}`).fill(name);
    await page.locator('#screen').focus();
    for (const key of ['Space', ...keys, 'ArrowLeft']) await page.keyboard.press(key);
}

async function removingATeam(browser, site) {
    const { context, page, verify } = await openPage(browser, site);
    try {
        await twoTeamsPlayed(page, 2, 'Ежи', ['Digit2']);
        const asked = [];
        for (const answer of [false, true]) {
            page.once('dialog', (dialog) => {
                asked.push(dialog.message());
                return answer ? dialog.accept() : dialog.dismiss();
            });
            await page.getByRole('button', { name: 'Убрать команду 2' }).click();
            equal(await teamNames(page), answer ? ['Команда 1'] : ['Команда 1', 'Ежи'], `the teams after the answer ${answer}`);
        }
        equal(asked[0], 'Убрать команду «Ежи»? Её отметки будут стёрты: взятых вопросов — 1.', 'the question');
        verify();
    } finally {
        await context.close();
    }
}

async function newGameWithoutTeams(browser, site) {
    const { context, page, verify } = await openPage(browser, site);
    try {
        await twoTeamsPlayed(page, 1, 'Совы');
        await page.getByRole('button', { name: 'Новая игра' }).click();
        await page.getByRole('button', { name: 'Отмена' }).click();
        equal(await teamNames(page), ['Совы', 'Команда 2'], 'the teams after the new game was called off');
        await page.getByRole('button', { name: 'Новая игра' }).click();
        await page.getByRole('button', { name: 'Без команд' }).click();
        equal([await teamNames(page), await text(page, '#start')], [['Команда 1'], 'Начать игру Пробел'], 'a new game without teams');
        verify();
    } finally {
        await context.close();
    }
}

// Two pages of two questions each, both of "pack.txt": one's game is not the other's.
async function gameOfOtherQuestions(browser, work, compose) {
    const first = makePage(work, compose, 'first', twoQuestions('Первый'));
    const second = makePage(work, compose, 'second', twoQuestions('Второй'));
    const context = await newContext(browser);
    try {
        const one = await openPage(browser, first, { context });
        await one.page.keyboard.press('Space');
        await one.page.keyboard.press('Space');
        await one.page.keyboard.press('Space');
        await one.page.keyboard.press('Digit1');
        const other = await openPage(browser, second, { context });
        equal(await text(other.page, '#start'), 'Начать игру Пробел', 'the page of other questions');
        await one.page.reload();
        equal(await text(one.page, '#start'), 'Продолжить с вопроса 2 из 2 Пробел', 'the first page again');
        one.verify();
        other.verify();
    } finally {
        await context.close();
    }
}

// The steps on one page of two questions, made once.
let site = null;
const onOnePage = (step) => (browser, work, compose) => step(browser, site ??= makePage(work, compose, 'game', twoQuestions('Ответ')));

await runSteps({
    title: 'saved game test',
    usage: 'node game-saved.mjs COMPOSE-GAME-PAGE',
    tools: 1,
    steps: {
        twoTabs: onOnePage(twoTabs), timerAcrossAReload: onOnePage(timerAcrossAReload),
        onePressAfterTyping: onOnePage(onePressAfterTyping), removingATeam: onOnePage(removingATeam),
        newGameWithoutTeams: onOnePage(newGameWithoutTeams), gameOfOtherQuestions,
    },
    what: 'two tabs of one page, the timer across a reload, one press after typing a time by mouse and on a phone, ' +
        'removing a team, a new game without teams, a page of other questions under the same name',
});
