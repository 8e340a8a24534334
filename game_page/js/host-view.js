// The question and its answer as the host's window shows them: the reader's
// notes marked as notes (or hidden, with H, on a single screen), a blitz's
// items one at a time, an answer's optional words muted, and, while a room
// window shows the question, the answer and its fields beside it.

function notedParagraph(text) {
    return el('p', {}, readerNoteParts(text).map((part) => (part.note ? el('span', { class: 'reader-note' }, part.text) : part.text)));
}

function answerParagraph(text) {
    return el('p', {}, optionalParts(text).map((part) => (part.optional ? el('span', { class: 'optional' }, part.text) : part.text)));
}

function answerBlocks(app, question) {
    return answerParts(question).map(({ key, label, blocks: list }) => (key === 'answer'
        ? el('div', { class: 'answer-text' }, el('h2', {}, label), blocks(list, app.game, answerParagraph))
        : el('div', { class: 'field' }, el('h3', {}, label), blocks(list, app.game, answerParagraph))));
}

// The text on a single screen, or on the host's beside the room's: there
// every item shows, the one the room sees marked.
function questionBlocks(app, place, item) {
    const { game } = app;
    const hostOnly = app.room?.open;
    const text = (list) => (hostOnly || !app.notesHidden ? blocks(list, game, notedParagraph) : blocks(withoutReaderNotes(list), game));
    const items = game.items(place);
    if (!items) return el('div', { class: 'question-text' }, text(game.places[place].question.text));
    const shown = hostOnly ? items.items.map((_, i) => i) : [Math.min(item, items.items.length - 1)];
    return el('div', { class: 'question-text' }, text(items.preamble),
        shown.map((i) => el('div', { class: i === item ? 'item current' : 'item', 'aria-current': i === item ? 'step' : false }, text(items.items[i]))));
}

// The stage's content at a question or its answer.
function playContent(app, place, step, item) {
    const { game } = app;
    const { question } = game.places[place];
    const content = el('div', { class: 'content' });
    const items = game.items(place);
    if (step === 'question') {
        if (question.theme) content.append(el('div', { class: 'field' }, el('h3', {}, 'Тема'), blocks(question.theme, game)));
        if (items) content.append(el('p', { class: 'item-label' }, itemLabel(items, item)));
        content.append(questionBlocks(app, place, item));
        if (app.room?.open) {
            content.classList.add('with-answer');
            content.append(el('aside', { class: 'host-answer', 'aria-label': 'Ответ (только ведущему)' }, answerBlocks(app, question)));
        }
    } else {
        content.append(...answerBlocks(app, question));
    }
    return content;
}

// "разминка" beside the heading of a question that is never scored.
function warmUpBadge(app, place) {
    return app.game.isWarmUp(place) ? el('span', { class: 'warm-up' }, 'разминка') : null;
}
