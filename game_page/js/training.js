// Training alone: one question after another, the player types an answer,
// Enter checks it (answer-check.js; a blitz's or a duplet's item by item,
// item-check.js), and the verdict comes with the real answer and its
// fields. The verdict is a hint: the player marks the question taken (Y)
// or not (N) by the key's place, then goes on (→).
// What the player marks is kept (training-record.js).

const KindNames = { Ч: 'обычная игра', Б: 'брейн-ринг', И: 'интернет', Л: 'бескрылка', Я: 'Своя игра', Э: 'эрудитка', Д: 'детский, юношеский' };
const TrainingKeyList = [
    ['Enter', 'проверить набранный ответ; после ответа — следующий вопрос'],
    ['Shift+Enter', 'в ответе на блиц или дуплет — следующий ответ с новой строки'],
    ['Y', 'засчитать себе вопрос'],
    ['N', 'не засчитывать'],
    ['→', 'следующий вопрос'],
    ['Esc', 'к выбору вопросов'],
];

class Training {
    constructor(app) {
        this.app = app;
        this.game = app.game;
        this.record = new TrainingRecord(`korvimo-training:${app.game.storageKey}`, app.game.count);
        this.search = new QuestionSearch(app.game);
        this.step = 'setup';     // 'setup', 'question' or 'answer'
        this.reply = '';
        this.checked = null;     // the check's verdict, 'taken', 'near' or 'missed', and its items' (item-check.js)
        this.decision = null;    // the player's: true, false, or null before Y or N
        this.shownAt = 0;
        this.found = null;       // { word, places } of the last search
        this.timerBox = null;
        this.timer = new GameTimer(app.signals, () => this.timerBox?.update());
    }

    get state() { return this.record.state; }

    chosenPlaces() {
        return filteredPlaces(this.game, this.state.filter);
    }

    // A round over the places, in the order chosen, from its first question.
    play(places) {
        if (!places.length) return;
        this.record.startRound(orderedPlaces(places, this.state.order));
        this.show();
    }

    // The round's current question, or the choice of questions after its last.
    show() {
        const place = this.record.current;
        this.step = place === null ? 'setup' : 'question';
        this.reply = '';
        this.checked = null;
        this.decision = null;
        this.shownAt = Date.now();
        this.timer.setTimes(this.app.saved.state.discussion, this.app.saved.state.writing);
        if (this.step === 'question' && this.state.timerOn) this.timer.toggle();
        this.app.render();
    }

    check(reply) {
        if (this.step !== 'question') return;
        const place = this.record.current;
        this.reply = reply;
        this.checked = checkReply(reply, this.game.place(place).question, this.game.answerItems(place));
        this.decision = this.checked.verdict === 'taken';
        this.step = 'answer';
        this.timer.reset();
        this.save();
        this.app.render();
    }

    // The player's own mark, kept at once: a reload does not lose it.
    decide(taken) {
        if (this.step !== 'answer') return;
        this.decision = taken;
        this.save();
        this.app.current?.querySelector('.decision')?.replaceWith(decisionButtons(this));
    }

    save() {
        this.record.record(this.record.current, this.decision, Date.now(), Math.round((Date.now() - this.shownAt) / 1000));
    }

    next() {
        if (this.step !== 'answer') return;
        this.record.advance();
        this.show();
    }

    toSetup() {
        this.timer.reset();
        this.step = 'setup';
        this.app.render();
    }

    setFilter(change) {
        Object.assign(this.state.filter, change);
        this.record.save();
        this.app.render();
    }

    setOption(change) {
        Object.assign(this.state, change);
        this.record.save();
        this.app.render();
    }

    // Only the search's own form is made again: the screen may list thousands of packs.
    find(word) {
        this.found = { word, places: this.search.find(word) };
        const form = trainingSearch(this);
        this.app.current.querySelector('.training-search')?.replaceWith(form);
        form.querySelector('input').focus();
    }

    exportResults() {
        const url = URL.createObjectURL(new Blob([this.record.exportJson(this.game)], { type: 'application/json' }));
        const link = el('a', { href: url, download: 'korvimo-training.json' });
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 0);
    }

    clear() {
        if (!window.confirm('Стереть итоги тренировки по этим пакетам?')) return;
        this.record.clear();
        this.app.render();
    }

    screen() {
        return this.step === 'setup' ? trainingSetup(this) : trainingQuestion(this);
    }

    // Keys by their place on the keyboard, as the game's. In the answer box
    // keys type; Enter checks (Shift+Enter starts a blitz's next answer)
    // and Escape leaves.
    handleKey(event) {
        const { code } = event;
        const enter = code === 'Enter' || code === 'NumpadEnter';
        const act = (action) => {
            event.preventDefault();
            action();
        };
        if (code === 'Escape') return act(() => (this.step === 'setup' ? this.app.leaveTraining() : this.toSetup()));
        if (isTextField(event.target)) {
            const newLine = event.shiftKey && event.target instanceof HTMLTextAreaElement;
            if (enter && !newLine && event.target.id === 'reply') act(() => this.check(event.target.value));
            return;
        }
        if (this.step !== 'answer') return;
        if (code === 'KeyY') act(() => this.decide(true));
        else if (code === 'KeyN') act(() => this.decide(false));
        else if (code === 'ArrowRight' || code === 'Space' || (enter && !(event.target instanceof HTMLButtonElement)))
            act(() => this.next());
    }
}

function share(row) {
    return row.share === null ? '–' : `${Math.round(row.share * 100)} %`;
}

// A row per pack; of thousands of packs, those answered in, and the total.
function trainingSummary(training) {
    const all = training.record.summary(training.game);
    const rows = all.length <= ShownPackSummaries ? all : all.filter((row) => row.taken + row.missed);
    const total = { pack: { title: 'Всего' }, questions: 0, taken: 0, missed: 0, share: null };
    for (const row of all) for (const key of ['questions', 'taken', 'missed']) total[key] += row[key];
    if (total.taken + total.missed) total.share = total.taken / (total.taken + total.missed);
    const line = (row, cell = 'th') => el('tr', {},
        el(cell, { scope: 'row' }, packTitle(row.pack)),
        [row.questions, row.taken, row.missed].map((n) => el('td', {}, String(n))),
        el('td', {}, share(row)));
    return el('table', { class: 'training-summary' },
        el('caption', {}, 'Итоги по пакетам'),
        el('thead', {}, el('tr', {}, ['Пакет', 'Вопросов', 'Взято', 'Не взято', 'Доля взятых'].map((h) => el('th', { scope: 'col' }, h)))),
        el('tbody', {}, rows.map((row) => line(row))),
        all.length > 1 ? el('tfoot', {}, line(total)) : null);
}

function choiceSelect(label, id, value, options, onchange) {
    return el('label', { for: id }, label, ' ',
        el('select', { id, onchange: (event) => onchange(event.target.value) },
            options.map(([v, text]) => el('option', { value: String(v), selected: String(v) === String(value) }, text))));
}

function trainingChoice(training) {
    const { game, state } = training;
    const { filter } = state;
    const packs = filter.pack >= 0 ? [game.packs[filter.pack]].filter(Boolean) : game.packs;
    const tourCount = Math.max(0, ...packs.map((pack) => (pack.tours || []).length));
    const kinds = [...new Set(game.packs.flatMap(packKinds))];
    const number = (value) => Number(value);
    return el('fieldset', { class: 'training-choice' }, el('legend', {}, 'Какие вопросы'),
        game.packs.length > 1 ? choiceSelect('Пакет:', 'training-pack', filter.pack,
            [[-1, 'все пакеты'], ...game.packs.map((pack, i) => [i, packTitle(pack)])],
            (v) => training.setFilter({ pack: number(v), tour: -1 })) : null,
        tourCount > 1 ? choiceSelect('Тур:', 'training-tour', filter.tour,
            [[-1, 'все туры'], ...Array.from({ length: tourCount }, (_, i) => [i, `${i + 1}`])],
            (v) => training.setFilter({ tour: number(v) })) : null,
        kinds.length > 1 ? choiceSelect('Вид:', 'training-kind', filter.kind,
            [['', 'все'], ...kinds.map((k) => [k, `${k} — ${KindNames[k] || k}`])],
            (v) => training.setFilter({ kind: v })) : null,
        choiceSelect('Порядок:', 'training-order', state.order, [['pack', 'как в пакете'], ['shuffled', 'вперемешку']],
            (v) => training.setOption({ order: v })),
        el('label', {}, el('input', { type: 'checkbox', id: 'training-timer', checked: state.timerOn,
            onchange: (event) => training.setOption({ timerOn: event.target.checked }) }), 'таймер:'),
        state.timerOn ? [trainingTime(training, 'Обсуждение', 'discussion'), trainingTime(training, 'запись ответа', 'writing')] : null);
}

// The game's own times, set here too.
function trainingTime(training, label, key) {
    const { app } = training;
    return el('label', {}, label, el('input', {
        type: 'number', min: 1, max: 3600, step: 1, value: app.saved.state[key], inputmode: 'numeric',
        onchange: (event) => {
            app.setTimes({ [key]: validTime(event.target.value, app.saved.state[key]) });
            app.render();
        },
    }), 'с');
}

// "Найти вопросы со словом …": on the training's first screen, and on the
// game's, where its hits come up on the training's, playable as a set.
function searchForm(id, word, onFind, status = null) {
    const input = el('input', { type: 'search', id, value: word, autocomplete: 'off' });
    return el('form', { class: 'training-search', role: 'search',
        onsubmit: (event) => { event.preventDefault(); onFind(input.value); } },
    el('label', { for: id }, 'Найти вопросы со словом '), input, ' ', el('button', { type: 'submit' }, 'Найти'), status);
}

function trainingSearch(training) {
    const found = training.found;
    return searchForm('training-search', found?.word || '', (word) => training.find(word),
        found ? el('p', { role: 'status' }, found.places.length ? `Найдено вопросов: ${found.places.length}. ` : 'Таких вопросов нет.',
            found.places.length ? button('Играть найденные', () => training.play(found.places)) : null) : null);
}

function startSearch(app) {
    return searchForm('start-search', '', (word) => {
        app.openTraining();
        app.training?.find(word);
    });
}

function trainingSetup(training) {
    const { record } = training;
    const chosen = training.chosenPlaces();
    const missed = record.missedPlaces();
    const { round, position } = training.state;
    const going = position < round.length;
    return el('div', { class: 'start training' },
        el('h1', {}, 'Тренировка'),
        el('p', {}, 'Вопросы по одному: наберите ответ и нажмите Enter. Проверка подскажет, засчитали бы его или нет, ' +
            'и покажет настоящий ответ; решаете вы: Y — взят, N — не взят, → — следующий вопрос.'),
        trainingChoice(training),
        el('div', { class: 'actions' },
            button(`Начать: ${chosen.length} вопр.`, () => training.play(chosen), { class: 'primary', id: 'training-start', disabled: !chosen.length }),
            going ? button(`Продолжить: вопрос ${position + 1} из ${round.length}`, () => training.show(), { id: 'training-resume' }) : null,
            button(`Повторить пропущенные (${missed.length})`, () => training.play(missed), { id: 'training-missed', disabled: !missed.length })),
        trainingSearch(training),
        trainingSummary(training),
        el('dl', { class: 'keys' }, TrainingKeyList.map(([keys, what]) => [el('dt', {}, el('kbd', {}, keys)), el('dd', {}, what)])),
        el('p', { class: 'note' }, 'Y и N — по месту клавиши: на русской раскладке это «Н» и «Т».'),
        el('div', { class: 'actions' },
            button('Сохранить итоги в файл', () => training.exportResults()),
            button('Стереть итоги', () => training.clear()),
            button(['← К игре ', keyHint('Esc')], () => training.app.leaveTraining())),
        record.storageWorks ? null
            : el('p', { class: 'missing', role: 'note' }, 'Браузер не даёт сохранить итоги: после перезагрузки их не будет.'));
}

function decisionButtons(training) {
    const choice = (taken, label, key) => button([label, ' ', keyHint(key)], () => training.decide(taken),
        { class: training.decision === taken ? `mark chosen ${taken ? 'yes' : 'no'}` : 'mark', 'aria-pressed': String(training.decision === taken) });
    return el('div', { class: 'decision', role: 'group', 'aria-label': 'Ваша отметка' },
        el('span', {}, 'Засчитать?'), choice(true, 'Взят', 'Y'), choice(false, 'Не взят', 'N'));
}

function trainingTimer(training) {
    const seconds = el('span', { class: 'seconds' });
    const phase = el('span', { class: 'phase' });
    const toggle = button('', () => training.timer.toggle(), { class: 'timer-toggle' });
    const box = el('div', { class: 'timer', role: 'timer' }, el('div', { class: 'clock' }, seconds, phase), toggle);
    box.update = () => {
        const { phase: now, left } = training.timer.view();
        seconds.textContent = String(left);
        phase.textContent = { discussion: 'обсуждение', writing: 'запись ответа', over: 'время вышло' }[now];
        box.dataset.phase = now;
        toggle.textContent = training.timer.running ? 'Пауза' : 'Старт';
    };
    box.update();
    return box;
}

// The check's verdict; for a blitz or a duplet, each answer's under it.
function trainingVerdict(training) {
    const { verdict, items } = training.checked;
    const reply = training.reply.trim();
    const taken = items?.filter((item) => item.verdict === 'taken').length;
    const line = el('p', { class: 'verdict', 'data-verdict': verdict, role: 'status' }, el('strong', {}, Verdicts[verdict]),
        items ? ` — засчитано ответов: ${taken} из ${items.length}` : reply ? ` — ваш ответ «${reply}»` : ' — ответа нет');
    if (!items) return line;
    return el('div', { class: 'verdicts' }, line, el('ol', { class: 'item-verdicts' }, items.map((item) =>
        el('li', { 'data-verdict': item.verdict }, item.reply ? `«${item.reply}»` : 'ответа нет', ' — ', el('strong', {}, ItemVerdicts[item.verdict])))));
}

// One line for an answer; for a blitz or a duplet (answerItems) a box of a
// line per answer, which a ";" or a "," may separate too.
function replyBox(training, answerItems) {
    const shared = { id: 'reply', autocomplete: 'off', spellcheck: 'false', readonly: training.step === 'answer', 'aria-label': 'Ваш ответ' };
    if (!answerItems) return el('input', { ...shared, type: 'text', value: training.reply, placeholder: 'Ваш ответ' });
    const box = el('textarea', { ...shared, rows: answerItems.length,
        placeholder: 'Ответы по порядку: через «;» или с новой строки (Shift+Enter)' });
    box.value = training.reply;
    return box;
}

function trainingQuestion(training) {
    const { game, record } = training;
    const place = record.current;
    const { pack, question } = game.place(place);
    const answered = training.step === 'answer';
    const content = el('div', { class: 'content' });
    if (question.theme) content.append(el('div', { class: 'field' }, el('h3', {}, 'Тема'), blocks(question.theme, game)));
    content.append(el('div', { class: 'question-text' }, blocks(question.text, game)));
    if (answered) {
        content.append(trainingVerdict(training));
        content.append(el('div', { class: 'answer-text' }, el('h2', {}, 'Ответ'), blocks(question.answer, game)));
        for (const [key, label] of AnswerFields)
            if (question[key]) content.append(el('div', { class: 'field' }, el('h3', {}, label), blocks(question[key], game)));
    }
    const input = replyBox(training, game.answerItems(place));
    const form = el('form', { class: 'reply', onsubmit: (event) => { event.preventDefault(); training.check(input.value); } },
        input, answered ? null : el('button', { type: 'submit', class: 'primary' }, 'Проверить ', keyHint('Enter')));
    const { round, position } = training.state;
    const screen = el('div', { class: `play training ${training.step}` },
        el('header', { class: 'bar' },
            el('h1', { class: 'where' }, game.heading(place)),
            el('span', { class: 'pack-title' }, [packTitle(pack), game.tourTitle(place)].filter(Boolean).join(' · ')),
            el('span', { class: 'place' }, `${position + 1} из ${round.length}`)),
        el('div', { class: 'stage' }, content),
        el('footer', { class: 'controls' },
            !answered && training.state.timerOn ? (training.timerBox = trainingTimer(training)) : null,
            form,
            answered ? decisionButtons(training) : null,
            el('nav', { class: 'steps', 'aria-label': 'Тренировка' },
                button(['К выбору ', keyHint('Esc')], () => training.toSetup()),
                answered ? button([position + 1 < round.length ? 'Следующий вопрос' : 'Итоги', ' →'], () => training.next(),
                    { class: 'primary', id: 'next' }) : null)));
    screen.focusOnShow = answered ? null : input;
    return screen;
}
