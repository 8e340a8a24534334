// Printing gives every question with its answer and fields, one after
// another. They are built only when the browser prints and removed after,
// so the document on screen holds only the screen on show.

function printedGame(game) {
    const out = [];
    for (const pack of game.packs) out.push(packSummary(pack));
    game.places.forEach(({ question }, place) => {
        const parts = [el('h2', {}, `${place + 1}. ${game.heading(place)}`)];
        if (question.theme) parts.push(el('div', { class: 'field' }, el('h3', {}, 'Тема'), blocks(question.theme, game)));
        parts.push(el('div', { class: 'question-text' }, blocks(question.text, game)));
        parts.push(el('div', { class: 'field' }, el('h3', {}, 'Ответ'), blocks(question.answer, game)));
        for (const [key, label] of AnswerFields)
            if (question[key]) parts.push(el('div', { class: 'field' }, el('h3', {}, label), blocks(question[key], game)));
        out.push(el('article', { class: 'printed-question' }, parts));
    });
    return out;
}

// printing() names what the host asked to print: 'handouts' (handouts.js)
// or the whole game.
function preparePrinting(game, printing = () => 'game', handouts = () => []) {
    const target = document.getElementById('print');
    // One by one: a game of many questions spread into one call overflows its stack.
    window.addEventListener('beforeprint', () => {
        const printed = document.createDocumentFragment();
        target.dataset.printing = printing();
        for (const node of printing() === 'handouts' ? handouts() : printedGame(game)) printed.append(node);
        target.replaceChildren(printed);
    });
    window.addEventListener('afterprint', () => target.replaceChildren());
}
