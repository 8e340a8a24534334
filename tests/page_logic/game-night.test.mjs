import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { loadPageScripts, MemoryStorage, plain } from './load-page-scripts.mjs';

const page = loadPageScripts(['game-data.js', 'question-parts.js', 'saved-game.js', 'game-steps.js', 'results.js', 'room-link.js', 'room-view.js']);
const p = (text) => ({ p: text });

// A warm-up tour's question, a usual one with notes, a blitz of three, a duplet.
const game = new page.Game({ packs: [{ file: 'night.txt', tours: [{ title: 'Разминка' }, { title: '1 тур' }], questions: [
    { number: '1', tour: 0, text: [p('Столица Франции?')], answer: [p('Париж.')] },
    { number: '1', tour: 1, text: [p('[Ведущему: медленно.]'), p('Назовите ЕГО. [Чтецу: пауза.]')], answer: [p('Маяк. Незачет: Башня.')], comment: [p('Чудо света.')] },
    { number: '2', tour: 1, text: [p('Блиц.'), p('1. Раз?'), p('2. Два?'), p('3. Три?')], answer: [p('1. Один.')] },
    { number: '3', tour: 1, text: [p('Дуплет.'), p('1. Первый?'), p('2. Второй?')], answer: [p('1. Скетч.')] },
] }] });
const at = (view, place, step, item = 0) => ({ view, place, step, item });

describe('steps through the game', () => {
    test('forward from the start to the end: each item of the blitz and the duplet is a step of its own, a break between tours', () => {
        const walked = [];
        for (let position = at('start', 0, 'question'); position; position = page.stepForward(game, position, true))
            walked.push(`${position.view} ${position.place} ${position.step} ${position.item}`);
        assert.deepEqual(walked, [
            'start 0 question 0', 'play 0 question 0', 'play 0 answer 0', 'break 1 question 0', 'play 1 question 0', 'play 1 answer 0',
            'play 2 question 0', 'play 2 question 1', 'play 2 question 2', 'play 2 answer 2',
            'play 3 question 0', 'play 3 question 1', 'play 3 answer 1', 'end 3 answer 1']);
    });
    test('back from the end to the start retraces them, an answer going back to its last item', () => {
        const walked = [];
        for (let position = at('end', 3, 'answer', 1); position.view !== 'start'; position = page.stepBack(game, position))
            walked.push(`${position.view} ${position.place} ${position.step} ${position.item}`);
        assert.deepEqual(walked, ['end 3 answer 1', 'play 3 answer 1', 'play 3 question 1', 'play 3 question 0', 'play 2 answer 2',
            'play 2 question 2', 'play 2 question 1', 'play 2 question 0', 'play 1 answer 0', 'play 1 question 0', 'break 1 question 0',
            'play 0 answer 0', 'play 0 question 0']);
    });
    test('the next button names the step it goes to: a blitz\'s next item, the answer, the next question, the results', () => {
        const cases = [
            [at('play', 0, 'question'), 'Ответ'],
            [at('play', 0, 'answer'), 'Следующий вопрос'],  // a break between tours comes next
            [at('play', 2, 'question', 0), 'Пункт 2'],
            [at('play', 2, 'question', 1), 'Пункт 3'],
            [at('play', 2, 'question', 2), 'Ответ'],
            [at('play', 2, 'answer', 2), 'Следующий вопрос'],
            [at('play', 3, 'question', 1), 'Ответ'],
            [at('play', 3, 'answer', 1), 'Итоги'],
        ];
        for (const [position, label] of cases) assert.equal(page.nextStepLabel(game, position), label, JSON.stringify(position));
    });
    test('the start resumes a saved place, or a game not begun at its first question', () => {
        assert.deepEqual(plain(page.stepForward(game, at('start', 2, 'question', 1), true)), at('play', 2, 'question', 1));
        assert.deepEqual(plain(page.stepForward(game, at('start', 2, 'answer', 1), false)), at('play', 2, 'question', 0));
    });
});

describe("the timer's times", () => {
    const times = { discussion: 60, writing: 10, blitz: 20, duplet: 30 };
    const cases = [
        [1, 0, { discussion: 60, writing: 10 }],
        [2, 0, { discussion: 20, writing: 0 }],
        [2, 1, { discussion: 20, writing: 0 }],
        [2, 2, { discussion: 20, writing: 10 }],
        [3, 0, { discussion: 30, writing: 0 }],
        [3, 1, { discussion: 30, writing: 10 }],
    ];
    for (const [place, item, expected] of cases)
        test(`question ${place + 1}, item ${item + 1}`, () => assert.deepEqual(plain(page.timesAt(game, place, item, times)), expected));
    test('the blitz time set for the game', () =>
        assert.deepEqual(plain(page.timesAt(game, 2, 2, { ...times, blitz: 25, writing: 15 })), { discussion: 25, writing: 15 }));
    const own = [
        ['its own question', 1, 0, { discussion: 45, writing: 5 }],
        ['another question', 2, 2, { discussion: 20, writing: 10 }],
    ];
    for (const [what, place, item, expected] of own)
        test(`times set for question 2 alone, at ${what}`, () =>
            assert.deepEqual(plain(page.timesAt(game, place, item, { ...times, ownTimes: { place: 1, discussion: 45, writing: 5 } })), expected));
    test("a blitz's own times: each item's discussion, the writing after the last only", () => {
        const ownTimes = { place: 2, discussion: 15, writing: 5 };
        assert.deepEqual(plain([0, 2].map((item) => page.timesAt(game, 2, item, { ...times, ownTimes }))),
            [{ discussion: 15, writing: 0 }, { discussion: 15, writing: 5 }]);
    });
    test('times set for one question are left behind when the game moves on, kept on its items', () => {
        const saved = new page.SavedGame({ key: 'k', placeCount: game.count, storage: new MemoryStorage() });
        saved.moveTo(2, 'question', true, 0);
        saved.setOwnTimes(2, { discussion: 15, writing: 5 });
        saved.moveTo(2, 'question', true, 1);
        assert.deepEqual(plain(saved.state.ownTimes), { place: 2, discussion: 15, writing: 5 });
        saved.moveTo(3, 'question', true, 0);
        assert.equal(saved.state.ownTimes, null);
    });
});

describe('the warm-up in the totals', () => {
    test('marks on warm-up places count in no total', () => {
        const saved = new page.SavedGame({ key: 'k', placeCount: game.count, storage: new MemoryStorage() });
        saved.toggleMark(0, 0);
        saved.toggleMark(1, 0);
        assert.deepEqual(plain(saved.totals((place) => !game.isWarmUp(place))), [1]);
        assert.deepEqual(plain(saved.totals()), [2]);
    });
});

describe("what the room's window is sent", () => {
    const timer = { discussion: 60, writing: 10, startedAt: 1000, elapsedBefore: 0 };
    const everyView = () => {
        const views = [];
        for (let position = at('start', 0, 'question'); position; position = page.stepForward(game, position, true))
            views.push([position, plain(page.roomView(game, position, timer))]);
        return views;
    };
    test('at a question: never its answer, fields or the reader\'s notes', () => {
        for (const [position, view] of everyView()) {
            if (position.step !== 'question' || position.view !== 'play') continue;
            const sent = JSON.stringify(view);
            for (const hidden of ['Маяк', 'Башня', 'Чудо', 'Ведущему', 'Чтецу', 'Париж', 'Один', 'Скетч'])
                assert.ok(!sent.includes(hidden), `${JSON.stringify(position)} sends "${hidden}": ${sent}`);
            assert.deepEqual(view.timer, timer);
        }
    });
    test('a blitz shows its preamble and the item on show only', () => {
        const view = plain(page.roomView(game, at('play', 2, 'question', 1), timer));
        assert.deepEqual([view.text, view.item], [[p('Блиц.'), p('2. Два?')], 'Блиц, часть 2 из 3']);
    });
    test('at the answer: the answer and its fields, the inline "Незачёт" apart; the warm-up says so', () => {
        const view = plain(page.roomView(game, at('play', 1, 'answer'), timer));
        assert.deepEqual(view.answer.map((part) => [part.label, part.blocks.map((b) => b.p)]),
            [['Ответ', ['Маяк.']], ['Незачёт', ['Башня.']], ['Комментарий', ['Чудо света.']]]);
        assert.equal(view.timer, undefined);
        assert.deepEqual([view.warmUp, page.roomView(game, at('play', 0, 'question'), timer).warmUp], [false, true]);
    });
    test('the scoreboard while the host shows it, over any place: ranked, the warm-up counted nowhere', () => {
        const saved = new page.SavedGame({ key: 'night', placeCount: game.count, storage: new MemoryStorage() });
        saved.addTeams([{ name: 'Совы', id: '', town: '' }, { name: 'Ежи', id: '', town: '' }], true);
        for (const [place, team] of [[0, 0], [1, 1], [2, 1]]) saved.toggleMark(place, team);
        saved.moveTo(2, 'answer', true);
        const scores = page.scoreboardData(game, saved);
        assert.deepEqual(plain(page.roomView(game, at('play', 1, 'question'), timer, scores)), {
            screen: 'scores', title: 'Счёт', played: 'после 2 из 3',
            rows: [{ place: '1', name: 'Ежи', total: 2, leader: true }, { place: '2', name: 'Совы', total: 0, leader: false }],
        });
    });
    // At a break the place is the next tour's first question, not yet played.
    const playedCases = [
        ['at the break before the tour', 'break', 1, 'question', 'после 0 из 3'],
        ["at the tour's first question", 'play', 1, 'question', 'после 1 из 3'],
        ["at the tour's first answer", 'play', 1, 'answer', 'после 1 из 3'],
        ['at the end', 'end', 3, 'answer', 'после 3 из 3'],
    ];
    for (const [what, view, place, step, played] of playedCases)
        test(`the scoreboard counts the questions played ${what}`, () => {
            const saved = new page.SavedGame({ key: 'night', placeCount: game.count, storage: new MemoryStorage() });
            saved.moveTo(place, step, true);
            assert.equal(page.scoreboardData(game, saved, view).played, played);
        });
    test('before the game and after it, nothing of a question', () => {
        assert.deepEqual(plain(page.roomView(game, at('start', 2, 'question'), timer)), { screen: 'waiting' });
        assert.deepEqual(plain(page.roomView(game, at('end', 3, 'answer'), timer)), { screen: 'end' });
    });
    test('a host on the start screen of a started game, as after a reload, leaves the room at the saved place', () => {
        const cases = [
            [at('start', 2, 'question', 1), true, at('play', 2, 'question', 1)],
            [at('start', 1, 'answer'), true, at('play', 1, 'answer')],
            [at('start', 2, 'question', 1), false, at('start', 2, 'question', 1)],
            [at('break', 1, 'question'), true, at('break', 1, 'question')],
        ];
        for (const [position, started, shown] of cases)
            assert.deepEqual(plain(page.roomPosition(position, started)), shown, `${JSON.stringify(position)}, started ${started}`);
        const view = plain(page.roomView(game, page.roomPosition(at('start', 2, 'question', 1), true), timer));
        assert.deepEqual([view.screen, view.item], ['question', 'Блиц, часть 2 из 3']);
    });
});

// Windows on one bus, each message reaching the others later, as a
// BroadcastChannel delivers it.
function bus() {
    const ports = [];
    const make = () => {
        const port = { handlers: [], listen: (h) => port.handlers.push(h),
            send: (message) => { for (const other of ports) if (other !== port) queueMicrotask(() => other.handlers.forEach((h) => h(structuredClone(message)))); } };
        ports.push(port);
        return port;
    };
    return make;
}
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("the windows' messages", () => {
    test('a room that comes gets the view on show; one reloaded gets it again; the host sees rooms come and go', async () => {
        const port = bus();
        const changes = [];
        const host = new page.RoomHost([port()], (open) => changes.push(open));
        host.show({ screen: 'question', heading: 'Вопрос 1' });
        const seen = [];
        const room = new page.RoomFollower([port()], 'a', (view) => seen.push(view.heading));
        await settle();
        host.show({ screen: 'question', heading: 'Вопрос 1' });  // the same view is drawn once
        host.show({ screen: 'question', heading: 'Вопрос 2' });
        await settle();
        assert.deepEqual(seen, ['Вопрос 1', 'Вопрос 2']);
        room.close();
        const again = [];
        new page.RoomFollower([port()], 'b', (view) => again.push(view.heading));
        await settle();
        assert.deepEqual(again, ['Вопрос 2']);
        assert.deepEqual(changes, [true, false, true]);
        assert.equal(host.open, true);
    });
    test('a host reloaded finds the room still open, and the room is told when the host goes', async () => {
        const port = bus();
        let gone = 0;
        const seen = [];
        new page.RoomFollower([port()], 'a', (view) => seen.push(view.heading), () => gone++);
        const first = new page.RoomHost([port()], () => {});
        await settle();
        first.show({ screen: 'question', heading: 'Вопрос 5' });
        await settle();
        first.close();
        await settle();
        const changes = [];
        const second = new page.RoomHost([port()], (open) => changes.push(open));
        await settle();
        // The same view as before the reload replaces what the room said of the host's going.
        second.show({ screen: 'question', heading: 'Вопрос 5' });
        await settle();
        assert.deepEqual([gone, changes, seen], [1, [true], ['Вопрос 5', 'Вопрос 5']]);
    });
    test('a room ignores what is no message of the game, and a host ignores a room without a name', async () => {
        const port = bus();
        const seen = [];
        const hostPort = port();
        new page.RoomFollower([port()], 'a', (view) => seen.push(view), () => {});
        const host = new page.RoomHost([hostPort], () => {});
        hostPort.send(null);
        hostPort.send({ kind: 'view' });
        hostPort.send({ kind: 'other', view: {} });
        host.receive({ kind: 'room' });
        await settle();
        assert.deepEqual([seen, host.open], [[], true]);
    });
    test('a picked picture goes to each room once, after the first view that names it', async () => {
        const port = bus();
        const files = { 'a.jpg': { bytes: 1 } };
        const host = new page.RoomHost([port()], () => {}, (name) => files[name] || null);
        const got = [];
        new page.RoomFollower([port()], 'a', () => {}, () => {}, (name) => got.push(name));
        await settle();
        host.show({ screen: 'question', heading: '1', media: ['a.jpg', 'gone.jpg'] });
        host.show({ screen: 'question', heading: '2', media: ['a.jpg'] });
        await settle();
        assert.deepEqual(got, ['a.jpg']);
        new page.RoomFollower([port()], 'b', () => {}, () => {}, (name) => got.push(name));
        await settle();
        assert.deepEqual(got, ['a.jpg', 'a.jpg', 'a.jpg']);
    });
    test('the room page finds its game in its address', () => {
        const key = 'korvimo-game:0a1b2c3d';
        assert.equal(page.roomGameKey(page.roomHash(key)), key);
        assert.equal(page.roomGameKey(''), null);
        assert.equal(page.roomGameKey('#room='), null);
    });
});

describe('tours and going to a question', () => {
    const twoPacks = new page.Game({ packs: [
        { file: 'a.txt', tours: [{ title: 'Разминка' }, { title: '' }], questions: [
            { number: '0', tour: 0 }, { number: '1', tour: 1 }, { number: '2', tour: 1 }, { number: '3', tour: 1 }] },
        { file: 'b.txt', questions: [{ number: '1' }, { number: '2' }] },
    ] });
    test('the tours through the game, a pack without tours one of its own', () => {
        assert.deepEqual(plain(page.gameTours(twoPacks)), [
            { place: 0, number: 1, title: 'a.txt · Разминка' }, { place: 1, number: 2, title: 'a.txt' }, { place: 4, number: 3, title: 'b.txt' }]);
    });
    const cases = [
        ['1', 0], ['6', 5], ['7', -1], ['0', -1],
        ['2.3', 3], ['2 3', 3], ['тур 2, вопрос 3', 3], ['Тур 2 вопрос 1', 1], ['1.0', 0], ['3.2', 5],
        ['2.9', -1], ['4.1', -1], ['1.1', 0], ['тур', -1], ['', -1], ['2.', -1],
    ];
    for (const [typed, place] of cases)
        test(JSON.stringify(typed), () => assert.equal(page.placeOfGoTo(twoPacks, typed), place));
});

// Every place that names a tour names it alike: the heading, the start
// screen's list, the break, "Перейти" with "тур N, вопрос M" and the score
// sheet's groups. In a game of one pack a warm-up tour is not counted among
// the pack's tours: the one after it is tour 1, as the pack titles it.
describe('one number for a tour on every screen', () => {
    const toured = (title, tours, numbers) => ({ file: `${title}.txt`, title, tours: tours.map((t) => ({ title: t })),
        questions: numbers.flatMap((run, tour) => run.map((number) => ({ number, tour }))) });
    const untoured = (title, numbers) => ({ file: `${title}.txt`, title, questions: numbers.map((number) => ({ number })) });
    const cases = [
        { name: 'one pack with tours: the pack\'s own, the warm-up before them tour 0',
            packs: [toured('Осень', ['Разминка', '1 тур', 'Финал'], [['0'], ['1', '2'], ['3']])],
            headings: ['Вопрос 0', 'Вопрос 1 · Тур 1', 'Вопрос 2 · Тур 1', 'Вопрос 3 · Тур 2'],
            tours: [[0, 0, 'Разминка'], [1, 1, '1 тур'], [3, 2, 'Финал']], breaks: { 1: 'Тур 1 из 2', 3: 'Тур 2 из 2: Финал' },
            groups: ['1 тур', 'Финал'] },
        { name: 'one pack whose tours are "Тур 1" … "Тур 3" after "Разминка" of questions not numbered 0',
            packs: [toured('Лето', ['Разминка', 'Тур 1', 'Тур 2', 'Тур 3'], [['1', '2'], ['1', '2'], ['1'], ['1']])],
            headings: ['Вопрос 1', 'Вопрос 2', 'Вопрос 1 · Тур 1', 'Вопрос 2 · Тур 1', 'Вопрос 1 · Тур 2', 'Вопрос 1 · Тур 3'],
            tours: [[0, 0, 'Разминка'], [2, 1, 'Тур 1'], [4, 2, 'Тур 2'], [5, 3, 'Тур 3']],
            breaks: { 2: 'Тур 1 из 3', 4: 'Тур 2 из 3', 5: 'Тур 3 из 3' }, groups: ['Тур 1', 'Тур 2', 'Тур 3'] },
        { name: 'one pack, untitled tours after a warm-up and a warm-up between them',
            packs: [toured('Зима', ['Разминка', '', 'Разминка', ''], [['0'], ['1'], ['1'], ['2']])],
            headings: ['Вопрос 0', 'Вопрос 1 · Тур 1', 'Вопрос 1', 'Вопрос 2 · Тур 2'],
            tours: [[0, 0, 'Разминка'], [1, 1, 'Тур 1'], [3, 2, 'Тур 2']], breaks: { 1: 'Тур 1 из 2', 2: 'Разминка', 3: 'Тур 2 из 2' },
            groups: ['Тур 1', 'Тур 2'] },
        { name: 'one pack without tours: none', packs: [untoured('Зима', ['1', '2'])],
            headings: ['Вопрос 1', 'Вопрос 2'], tours: [], breaks: {}, groups: ['Вопросы'] },
        { name: 'several packs: through the game, a pack without tours one tour, warm-ups counted',
            packs: [toured('Осень', ['Разминка', '1 тур', '2 тур'], [['0'], ['1'], ['2']]), untoured('Зима', ['1', '2']),
                toured('Весна', ['1 тур', 'Финал'], [['1'], ['2']])],
            headings: ['Вопрос 0 · Тур 1', 'Вопрос 1 · Тур 2', 'Вопрос 2 · Тур 3', 'Вопрос 1 · Тур 4', 'Вопрос 2 · Тур 4', 'Вопрос 1 · Тур 5', 'Вопрос 2 · Тур 6'],
            tours: [[0, 1, 'Осень · Разминка'], [1, 2, 'Осень'], [2, 3, 'Осень'], [3, 4, 'Зима'], [5, 5, 'Весна'], [6, 6, 'Весна · Финал']],
            breaks: { 2: 'Тур 3 из 6: Осень', 3: 'Тур 4 из 6: Зима', 5: 'Тур 5 из 6: Весна', 6: 'Тур 6 из 6: Весна · Финал' },
            groups: ['Тур 2 · Осень', 'Тур 3 · Осень', 'Тур 4 · Зима', 'Тур 5 · Весна', 'Тур 6 · Весна · Финал'] },
    ];
    const tourNumber = (text) => {
        const found = /тур\s*(\d+)|(\d+)\s*тур/i.exec(text);
        return found ? Number(found[1] || found[2]) : null;
    };
    for (const { name, packs, headings, tours, breaks, groups } of cases) {
        const game = new page.Game({ packs });
        test(name, () => {
            assert.deepEqual(headings.map((_, place) => game.heading(place)), headings);
            assert.deepEqual(plain(page.gameTours(game).map((t) => [t.place, t.number, t.title])), tours);
            for (const [place, text] of Object.entries(breaks)) assert.equal(page.tourName(game, Number(place)), text);
            // The heading of "тур N, вопрос M" says tour N, for every question of every tour.
            headings.forEach((heading, place) => {
                const tour = tourNumber(heading);
                if (tour !== null) assert.equal(page.placeOfGoTo(game, `тур ${tour}, вопрос ${place - page.gameTours(game).find((t) => t.number === tour).place + 1}`), place);
            });
            // The score sheet's groups, and the number a group's title says
            // is the one in its questions' headings and at the break before it.
            const layout = page.resultsLayout(game);
            assert.deepEqual(plain(layout.tours.map((group) => group.title)), groups);
            for (const group of layout.tours) {
                const number = tourNumber(group.title);
                if (number === null) continue;
                for (const place of group.places) assert.equal(tourNumber(game.heading(place)), number, game.heading(place));
                if (breaks[group.places[0]]) assert.equal(tourNumber(breaks[group.places[0]]), number);
            }
        });
    }
});

describe('the break between tours', () => {
    const game = new page.Game({ packs: [
        { file: 'a.txt', tours: [{ title: '1 тур' }, { title: '2 тур' }, { title: 'Финал' }],
            questions: [{ number: '1', tour: 0 }, { number: '1', tour: 1 }, { number: '1', tour: 2 }] },
        { file: 'b.txt', title: 'Кубок', questions: [{ number: '1' }] },
    ] });
    const cases = [[1, 'Тур 2 из 4: a.txt'], [2, 'Тур 3 из 4: a.txt · Финал'], [3, 'Тур 4 из 4: Кубок'], [0, 'Тур 1 из 4: a.txt']];
    for (const [place, name] of cases)
        test(`the tour at question ${place + 1}: ${name}`, () => assert.equal(page.tourName(game, place), name));
    test('the room is told the tour to come and how far the game went', () =>
        assert.deepEqual(plain(page.roomView(game, { view: 'break', place: 2, step: 'question', item: 0 }, null)),
            { screen: 'break', next: 'Тур 3 из 4: a.txt · Финал', place: '2 из 4 сыграно' }));
});
