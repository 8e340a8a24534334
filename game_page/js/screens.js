// The screens. Each is built whole when it comes on show and replaces the
// one before, so the document holds only what is seen.

// The keys, as the list of keys shows them; controls.js maps them.
const KeyList = [
    ['Пробел, →', 'дальше: вопрос → ответ → следующий вопрос'],
    ['←', 'назад'],
    ['↓ ↑, PageDown, PageUp, Home, End', 'прокрутить длинный вопрос; PageDown и PageUp в его конце — дальше и назад'],
    ['T', 'таймер: старт, пауза, продолжить'],
    ['R', 'сбросить таймер'],
    ['1–9, 0', 'команда N взяла вопрос (0 — десятая; ещё раз — снять отметку)'],
    ['K, номер, Enter', 'отметить команду с этим номером'],
    ['U', 'отменить последнюю отметку (и ещё раз — предыдущую)'],
    ['D', 'спорный ответ: команда, её ответ или комментарий'],
    ['G, номер, Enter', 'перейти к вопросу: номер в игре или тур и вопрос («2.3»)'],
    ['S', 'счёт: команды и вопросы по турам, места'],
    ['B', 'табло: места и суммы, в окне для зала, если оно открыто'],
    ['F', 'во весь экран'],
    ['M', 'звук сигналов: вкл./выкл.'],
    ['P', 'экран для зала: второе окно, без ответа и заметок ведущему'],
    ['H', 'скрыть или показать заметки ведущему (на одном экране)'],
    ['?', 'этот список'],
    ['Esc', 'закрыть список, счёт или переход'],
];
const KeyListNote = 'Буквы работают на любой раскладке (T — там, где «Е»). ' +
    'На сенсорном экране касание правой трети экрана — дальше, левой — назад.';

function details(rows) {
    const list = el('dl', { class: 'details' });
    for (const [label, value] of rows) if (value) list.append(el('dt', {}, label), el('dd', {}, value));
    return list;
}

// withTitle: false where the pack's title is the screen's heading already.
function packSummary(pack, withTitle = true) {
    const numbers = packTourNumbers(pack);
    const tours = (pack.tours || []).map((tour, i) => tour.title || `Тур ${numbers[i]}`);
    return el('section', { class: 'pack' },
        withTitle ? el('h2', {}, packTitle(pack)) : null,
        details([
            [HeadingLabels.date, readableDate(pack.date)],
            [HeadingLabels.editors, pack.editors || [...new Set((pack.tours || []).map((t) => t.editors).filter(Boolean))].join('; ')],
            ['Туры', tours.length ? `${tours.length}: ${tours.join('; ')}` : ''],
            ['Вопросов', String(questionCount(pack))],
            [HeadingLabels.author, pack.author],
            [HeadingLabels.info, pack.info],
        ]));
}

// A folder of the whole archive holds thousands of packs: the start screen
// describes the first ones and counts the rest.
const ShownPackSummaries = 20;
// A game of many packs describes each in a line, and past the first few
// folds them, so that the teams, the times and "Начать игру" stay near the
// top of the screen.
const OpenPackSummaries = 3;

function packLine(pack) {
    const facts = [pack.date, pack.tours?.length ? `туров: ${pack.tours.length}` : '', `вопросов: ${questionCount(pack)}`];
    return el('li', {}, el('strong', {}, packTitle(pack)), ` — ${facts.filter(Boolean).join(', ')}`);
}

function packSummaries(packs, withTitles) {
    const uncounted = packs.length > ShownPackSummaries
        ? el('p', { class: 'note' }, `Ещё пакетов: ${packs.length - ShownPackSummaries}; их вопросы тоже в игре.`) : null;
    if (packs.length <= OpenPackSummaries) return packs.map((pack) => packSummary(pack, withTitles));
    const lines = packs.slice(0, ShownPackSummaries).map(packLine);
    return [el('ul', { class: 'pack-lines' }, lines.slice(0, OpenPackSummaries)),
        el('details', { class: 'more-packs' },
            el('summary', {}, `Остальные пакеты: ${packs.length - OpenPackSummaries}`), el('ul', { class: 'pack-lines' }, lines.slice(OpenPackSummaries))),
        uncounted];
}

function startScreen(app) {
    const { saved } = app;
    const state = saved.state;
    const teams = el('ol', { class: 'teams' });
    state.teams.forEach((name, i) => {
        const input = el('input', {
            type: 'text', value: name, 'aria-label': `Название команды ${i + 1}`, maxlength: 80,
            oninput: (event) => saved.renameTeam(i, event.target.value),
        });
        const { id, town } = state.teamInfo[i];
        // The key that marks the team in the game: 1 to 9, 0 the tenth.
        teams.append(el('li', {}, i < 10 ? keyHint(String((i + 1) % 10)) : null, input,
            id || town ? el('span', { class: 'note' }, [id && `ID ${id}`, town].filter(Boolean).join(' · ')) : null,
            state.teams.length > 1 ? button('Убрать', () => app.removeTeam(i),
                { 'aria-label': `Убрать команду ${i + 1}` }) : null));
    });
    const time = (label, key) => el('label', {}, label, el('input', {
        type: 'number', min: 1, max: 3600, step: 1, value: state[key], inputmode: 'numeric', 'data-time': key,
        onchange: (event) => app.setTimes({ [key]: event.target.value }),
    }));
    const resume = state.started;
    const single = app.game.packs.length === 1;
    const startLabel = resume ? `Продолжить с вопроса ${state.place + 1} из ${app.game.count}` : 'Начать игру';
    const start = button([startLabel, ' ', keyHint('Пробел')], () => app.next(), { class: 'primary', id: 'start', disabled: !app.game.count });

    const actions = el('div', { class: 'actions' }, start,
        resume ? button('Новая игра', () => app.togglePanel('new-game')) : null,
        button('Тренировка', () => app.openTraining(), { id: 'training', disabled: !app.game.count }),
        button(['Клавиши ', keyHint('?')], () => app.togglePanel('keys')),
        button('Печать всех вопросов', () => window.print()));

    // A game under way goes on from the top of the screen, above the packs'
    // summaries, which run long for a dozen packs; a new one starts below
    // its teams and times.
    return el('div', { class: 'start' },
        el('h1', {}, single ? packTitle(app.game.packs[0]) : 'Игра'),
        resume ? actions : null,
        packSummaries(app.game.packs, !single),
        el('p', { class: 'total' }, `Всего вопросов: ${app.game.count}`),
        app.game.skippedFiles ? el('p', { class: 'note skipped' }, 'Файлы без вопросов не вошли в игру: ', skippedFilesNote(app.game.skippedFiles)) : null,
        el('fieldset', {}, el('legend', {}, 'Команды'), teams,
            state.teams.length < MaxTeams ? button('Добавить команду', () => { saved.addTeam(); app.render(); }) : null,
            startFileButtons(app)),
        el('fieldset', { class: 'times' }, el('legend', {}, 'Время на вопрос, секунд'),
            time('Обсуждение ', 'discussion'), time('Запись ответа ', 'writing'),
            time('Блиц, на каждый вопрос ', 'blitz'), time('Дуплет, на каждый вопрос ', 'duplet'),
            el('div', { class: 'presets' },
                button('60 + 10', () => app.setTimes({ ...DefaultTimes })),
                BlitzTimes.map((s) => button(`Блиц ${s} с`, () => app.setTimes({ discussion: s, writing: DefaultTimes.writing }))))),
        resume ? null : actions,
        tourChoice(app),
        handoutPrinting(app),
        app.game.count ? startSearch(app) : null,
        saved.storageWorks ? null
            : el('p', { class: 'missing', role: 'note' }, 'Браузер не даёт сохранить игру: после перезагрузки она начнётся заново.'));
}

// The game can start at any tour. The pack's summary lists them; the choice
// is a number, so a pack of hundreds of tours builds no list of them here,
// and only the tour chosen is named (the whole archive has tens of thousands).
function tourChoice(app) {
    const tours = app.game.tours.filter(hasTourNumber);
    if (tours.length < 2) return null;
    const last = tours[tours.length - 1].number;
    // A warm-up before the first tour is tour 0 (packTourNumbers).
    const range = tours[0].number === 0 ? `0–${last}` : `из ${last}`;
    const named = (tour) => `${app.game.tourCaption(tour)} — с вопроса ${tour.place + 1} в игре`;
    const which = el('span', { class: 'tour-name', 'aria-live': 'polite' }, named(tours[0]));
    const number = el('input', { type: 'number', id: 'tour-choice', min: tours[0].number, max: last, step: 1, value: tours[0].number, inputmode: 'numeric',
        oninput: () => { if (chosen()) which.textContent = named(chosen()); } });
    const chosen = () => tours.find((tour) => tour.number === Math.round(Number(number.value)));
    return el('fieldset', { class: 'tours' }, el('legend', {}, 'Туры'),
        el('label', { for: 'tour-choice' }, `Начать с тура (${range}) `), number, ' ', which, ' ',
        button('Начать с этого тура', () => { if (chosen()) app.goTo(chosen().place); }));
}

function handoutPrinting(app) {
    const { saved } = app;
    return el('fieldset', { class: 'handouts' }, el('legend', {}, 'Раздаточный материал'),
        el('label', {}, 'Копий на команду ', el('input', {
            type: 'number', min: 1, max: MaxCopies, step: 1, value: saved.state.copies, inputmode: 'numeric',
            onchange: (event) => {
                saved.setCopies(Math.round(Number(event.target.value)));
                event.target.value = saved.state.copies;
            },
        })),
        button('Печать раздаток', () => app.printHandouts()));
}

function timerBox(app) {
    const seconds = el('span', { class: 'seconds', 'aria-live': 'off' });
    const phase = el('span', { class: 'phase' });
    const toggle = button('', () => app.toggleTimer(), { class: 'timer-toggle' });
    const reset = button(['Сброс ', keyHint('R')], () => app.resetTimer());
    const times = button('Время…', () => app.togglePanel('times'), { 'aria-haspopup': 'dialog' });
    const mute = button('', () => app.toggleMute(), { 'aria-pressed': 'false' });
    const box = el('div', { class: 'timer', role: 'timer' }, el('div', { class: 'clock' }, seconds, phase), toggle, reset, times, mute);
    box.update = () => {
        const { phase: now, left } = app.timer.view();
        seconds.textContent = String(left);
        phase.textContent = timerPhaseText(app.timer);
        box.dataset.phase = now;
        const label = app.timer.running ? 'Пауза ' : now === 'over' ? 'Заново ' : app.timer.elapsed() ? 'Продолжить ' : 'Старт ';
        toggle.replaceChildren(label, keyHint('T'));
        mute.replaceChildren(app.signals.muted ? 'Звук выкл. ' : 'Звук вкл. ', keyHint('M'));
        mute.setAttribute('aria-pressed', String(app.signals.muted));
    };
    return box;
}

// One row however many teams play, scrolling sideways past the tenth: the
// question keeps its room, and K or the score sheet marks the others.
function teamMarks(app, place) {
    const { saved } = app;
    if (app.game.isWarmUp(place)) return el('p', { class: 'marks warm-up-note' }, 'Разминка: вопрос не идёт в зачёт.');
    const disputed = new Set(saved.state.disputes.filter((d) => d.place === place && !d.outcome).map((d) => d.team));
    const count = saved.state.teams.length;
    return el('div', { class: 'marks', role: 'group', 'aria-label': 'Кто взял вопрос' },
        count > 10 ? el('span', { class: 'takes' }, takeCount(saved.state.marks, place, count)) : null,
        saved.state.teams.map((_, team) => {
            const taken = saved.isMarked(place, team);
            const key = team < 10 ? keyHint(String((team + 1) % 10)) : el('span', { class: 'number' }, String(team + 1));
            return button([key, ' ', saved.teamName(team), taken ? ' ✓' : '', disputed.has(team) ? ' ?' : ''],
                () => app.mark(team), { class: taken ? 'team taken' : 'team', 'aria-pressed': String(taken),
                    title: disputed.has(team) ? 'спорный ответ' : null });
        }));
}

function playScreen(app) {
    const { game, saved } = app;
    const { place, step, item } = saved.state;
    const { pack } = game.place(place);
    const budget = new TextBudget();
    const content = playContent(app, place, step, item, budget);
    const stage = el('div', { class: 'stage', 'data-step': step }, content);
    if (budget.spent) showRestOnScroll(stage, budget);
    const tourTitle = game.tourTitle(place);
    const header = el('header', { class: 'bar' },
        el('h1', { class: 'where' }, game.heading(place)),
        warmUpBadge(app, place),
        el('span', { class: 'pack-title' }, [game.packs.length > 1 ? pack.title : '', tourTitle].filter(Boolean).join(' · ')),
        el('span', { class: 'place' }, `${place + 1} из ${game.count}`));
    const timer = timerBox(app);
    app.timerBox = timer;
    timer.update();
    const nav = el('nav', { class: 'steps', 'aria-label': 'Игра' },
        button(['← ', 'Назад'], () => app.back()),
        button([nextStepLabel(game, app.position()), ' →'],
            () => app.next(), { class: 'primary', id: 'next' }),
        button(['Счёт ', keyHint('S')], () => app.togglePanel('scores')),
        button(['Табло ', keyHint('B')], () => app.togglePanel('board'), { 'aria-pressed': String(app.boardShown) }),
        button(['Перейти ', keyHint('G')], () => app.togglePanel('goto')),
        button(['Клавиши ', keyHint('?')], () => app.togglePanel('keys')),
        button(['Экран ', keyHint('F')], () => app.toggleFullScreen()),
        button(['Экран для зала ', keyHint('P')], () => app.openRoom(), { 'aria-pressed': String(app.room.open) }));
    const screen = el('div', { class: `play ${step}` }, header, stage,
        el('footer', { class: 'controls' }, step === 'question' ? timer : null, teamMarks(app, place), nav));
    // A text longer than a screen's budget fits at no size above the smallest.
    screen.fit = () => (budget.spent ? setFontSize(content, minFontSize()) : fitText(stage, content, step === 'question' ? 96 : 64));
    return screen;
}

// The rest of a long text, a piece each time the end of what is shown comes
// within a screen's height of the stage's view.
function showRestOnScroll(stage, budget) {
    const end = el('div', { class: 'more', 'aria-hidden': 'true' });
    stage.append(end);
    const watcher = new IntersectionObserver((entries) => {
        if (!entries.some((entry) => entry.isIntersecting)) return;
        budget.showMore();
        watcher.unobserve(end);
        if (!budget.spent) end.remove();
        // Observed anew, it is reported again at once while still in view.
        else watcher.observe(end);
    }, { root: stage, rootMargin: '0px 0px 100% 0px' });
    watcher.observe(end);
}

// The smallest text: the browser's own font size (16 px unless its user
// chose another), readable on a phone.
function minFontSize() {
    return parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
}

function setFontSize(content, size) {
    content.style.fontSize = `${size}px`;
}

// The largest font size, up to max pixels, at which the text fits on the
// stage without scrolling; when it fits at no size, the smallest and the
// stage scrolls.
function fitText(stage, content, max) {
    const fits = (size) => {
        setFontSize(content, size);
        return stage.scrollHeight <= stage.clientHeight && stage.scrollWidth <= stage.clientWidth;
    };
    setFontSize(content, largestFittingSize(fits, minFontSize(), Math.min(max, window.innerWidth / 16, window.innerHeight / 9)));
}

// Longer than a laptop's screen: it opens at its top, the dialog itself
// holding the focus, so the list is read from its heading down.
function keysPanel(app) {
    const dialog = el('div', { class: 'panel', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'keys-title', tabindex: -1 },
        el('h2', { id: 'keys-title' }, 'Клавиши'),
        el('dl', { class: 'keys' }, KeyList.map(([keys, what]) => [el('dt', {}, el('kbd', {}, keys)), el('dd', {}, what)])),
        el('p', {}, KeyListNote),
        button('Закрыть', () => app.togglePanel('keys'), { class: 'primary' }));
    dialog.focusFirst = () => {
        dialog.focus({ preventScroll: true });
        dialog.scrollTop = 0;
    };
    return dialog;
}

function newGamePanel(app) {
    const names = app.saved.state.teams.map((_, team) => app.saved.teamName(team)).join(', ');
    return el('div', { class: 'panel', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'new-game-title' },
        el('h2', { id: 'new-game-title' }, 'Новая игра'),
        el('p', {}, 'Отметки и место в игре будут стёрты.'),
        el('p', {}, `Команды: ${names}.`),
        el('div', { class: 'actions' },
            button('С этими командами', () => app.newGame(true), { class: 'primary' }),
            button('Без команд', () => app.newGame(false)),
            button('Отмена', () => app.togglePanel('new-game'))));
}

function gotoPanel(app) {
    const message = el('p', { class: 'goto-message', role: 'status' });
    const input = el('input', { type: 'text', id: 'goto-number', autocomplete: 'off', size: 14 });
    const go = () => {
        const place = placeOfGoTo(app.game, input.value);
        if (place < 0) {
            message.textContent = /^\s*\d+\s*$/.test(input.value) ? `В игре вопросы с 1 по ${app.game.count}.`
                : 'Нет такого вопроса. Тур и вопрос пишутся так: «2.3» или «тур 2, вопрос 3».';
            input.select();
            return;
        }
        app.goTo(place);
    };
    // A form may not be a dialog itself: the dialog holds it.
    const form = el('form', { onsubmit: (event) => { event.preventDefault(); go(); } },
        el('h2', { id: 'goto-title' }, 'Перейти к вопросу'),
        el('label', { for: 'goto-number' }, `Номер в игре, от 1 до ${app.game.count}, или тур и вопрос («2.3»): `), input,
        message,
        el('div', { class: 'actions' }, el('button', { type: 'submit', class: 'primary' }, 'Перейти'),
            button('Отмена', () => app.togglePanel('goto'))));
    const dialog = el('div', { class: 'panel', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'goto-title' }, form);
    dialog.focusFirst = () => input.focus();
    return dialog;
}
