// The question and its answer as the host's window shows them: the reader's
// notes marked as notes (or hidden, with H, on a single screen), a blitz's
// items one at a time, an answer's optional words muted, and, while a room
// window shows the question, the answer and its fields beside it.

function notedText(text) {
    return readerNoteParts(text).map((part) => (part.note ? el('span', { class: 'reader-note' }, breakable(part.text)) : breakable(part.text)));
}

function optionalText(text) {
    return optionalParts(text).map((part) => (part.optional ? el('span', { class: 'optional' }, breakable(part.text)) : breakable(part.text)));
}

// The answer and what else is accepted mute their optional words; a
// bracket elsewhere (an author's city) is only text.
const FieldsWithOptionalWords = new Set(['answer', 'accepted']);

// The answer and its fields, each appended to parent under its label.
function appendAnswer(parent, app, question, budget) {
    for (const { key, label, blocks: list } of answerParts(question)) {
        const node = key === 'answer' ? el('div', { class: 'answer-text' }, el('h2', {}, label))
            : el('div', { class: 'field' }, el('h3', {}, label));
        parent.append(node);
        appendBlocks(node, list, app.game, budget, 0, FieldsWithOptionalWords.has(key) ? optionalText : undefined);
    }
}

// The text on a single screen, or on the host's beside the room's: there
// every item shows, the one the room sees marked.
function appendQuestion(parent, app, place, item, budget) {
    const { game } = app;
    const hostOnly = app.room?.open;
    const append = (node, list) => (hostOnly || !app.notesHidden
        ? appendBlocks(node, list, game, budget, 0, notedText) : appendBlocks(node, withoutReaderNotes(list), game, budget));
    const text = el('div', { class: 'question-text' });
    parent.append(text);
    const items = game.items(place);
    if (!items) {
        append(text, game.place(place).question.text);
        return;
    }
    append(text, items.preamble);
    const current = Math.min(item, items.items.length - 1);
    for (const i of hostOnly ? items.items.keys() : [current]) {
        const node = el('div', { class: i === current ? 'item current' : 'item', 'aria-current': i === current ? 'step' : false });
        text.append(node);
        append(node, items.items[i]);
    }
}

// The stage's content at a question or its answer.
function playContent(app, place, step, item, budget) {
    const { game } = app;
    const { question } = game.place(place);
    const content = el('div', { class: 'content' });
    if (step !== 'question') {
        appendAnswer(content, app, question, budget);
        return content;
    }
    // Beside the room's window the question is a column of its own, the
    // answer the other.
    const column = app.room?.open ? el('div', { class: 'host-question' }) : content;
    if (question.theme) {
        const theme = el('div', { class: 'field' }, el('h3', {}, 'Тема'));
        column.append(theme);
        appendBlocks(theme, question.theme, game, budget);
    }
    const items = game.items(place);
    if (items) column.append(el('p', { class: 'item-label' }, itemLabel(items, item)));
    appendQuestion(column, app, place, item, budget);
    if (column !== content) {
        content.classList.add('with-answer');
        const aside = el('aside', { class: 'host-answer', 'aria-label': 'Ответ (только ведущему)' });
        content.append(column, aside);
        appendAnswer(aside, app, question, null);
    }
    return content;
}

// Between tours: the tour to come, and the way on.
function breakScreen(app) {
    const { game } = app;
    const { place } = app.saved.state;
    return el('div', { class: 'play break' },
        el('header', { class: 'bar' }, el('h1', { class: 'where' }, 'Перерыв'), el('span', { class: 'place' }, playedSoFar(game, place))),
        el('div', { class: 'stage' }, el('div', { class: 'content break-content' },
            el('h2', {}, `Дальше — ${tourName(game, place)}`),
            el('p', {}, 'Пробел или → — начать тур.'))),
        el('footer', { class: 'controls' }, el('nav', { class: 'steps', 'aria-label': 'Игра' },
            button(['← ', 'Назад'], () => app.back()),
            button(['Начать тур', ' →'], () => app.next(), { class: 'primary', id: 'next' }),
            button(['Счёт ', keyHint('S')], () => app.togglePanel('scores')),
            button(['Табло ', keyHint('B')], () => app.togglePanel('board'), { 'aria-pressed': String(app.boardShown) }))));
}

// "разминка" beside the heading of a question that is never scored.
function warmUpBadge(app, place) {
    return app.game.isWarmUp(place) ? el('span', { class: 'warm-up' }, 'разминка') : null;
}

// A screen reader hears where the game went and the timer's signals: a live
// region, made on first use, and the document's title.
const SignalWords = { warning: 'Осталось 10 секунд', discussionOver: 'Время обсуждения вышло', writingOver: 'Время записи ответа вышло' };

function announce(text) {
    let region = document.getElementById('announce');
    if (!region) {
        region = el('div', { id: 'announce', class: 'visually-hidden', 'aria-live': 'polite', role: 'status' });
        document.body.append(region);
    }
    region.textContent = text;
}

function announcePlace(app) {
    const { game } = app;
    const { place, step } = app.saved.state;
    if (app.view === 'break' && !app.scoresShown) {
        document.title = 'Перерыв — Korvimo';
        announce(`Перерыв. Дальше — ${tourName(game, place)}.`);
        return;
    }
    if (app.view !== 'play' || app.scoresShown) {
        document.title = app.view === 'end' ? 'Игра окончена — Korvimo' : 'Korvimo: игра';
        return;
    }
    const view = roomView(game, app.position(), null);
    const words = (list) => (list || []).filter((block) => 'p' in block).map((block) => block.p).join(' ');
    document.title = `${view.heading}, ${view.place} — Korvimo`;
    announce(step === 'question'
        ? [`${view.heading}, ${view.place}.`, view.warmUp ? 'Разминка.' : '', view.item, words(view.text)].filter(Boolean).join(' ')
        : `Ответ: ${words(answerParts(game.place(place).question)[0].blocks)}`);
}

// The times changed during the game: for the question on show only, or for
// it and every one after.
function timesPanel(app) {
    const field = (label, id, value) => el('label', { for: id }, label,
        el('input', { type: 'number', id, min: 0, max: 3600, step: 1, value, inputmode: 'numeric' }));
    const dialog = el('div', { class: 'panel', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'times-title' },
        el('h2', { id: 'times-title' }, 'Время на вопрос, секунд'),
        el('div', { class: 'times' },
            field('Обсуждение ', 'times-discussion', app.timer.discussion),
            field('Запись ответа ', 'times-writing', app.timer.writing)),
        el('p', { class: 'note' }, 'У блица и дуплета обсуждение — на каждый пункт, запись — после последнего.'));
    const read = () => ({
        discussion: validTime(dialog.querySelector('#times-discussion').value, app.timer.discussion),
        writing: validTime(dialog.querySelector('#times-writing').value, app.saved.state.writing),
    });
    dialog.append(el('div', { class: 'actions' },
        button('Только для этого вопроса', () => app.setQuestionTimes(read()), { class: 'primary' }),
        button('С этого вопроса и дальше', () => app.setTimesFromHere(read())),
        button('Отмена', () => app.togglePanel('times'))));
    dialog.focusFirst = () => dialog.querySelector('input').focus();
    return dialog;
}
