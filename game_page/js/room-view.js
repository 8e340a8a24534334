// What the room's window shows, made by the host's window from where the
// game stands: the question's text without the reader's notes, the item on
// show of a blitz or duplet, the timer; the answer only once the host went
// to it; the scores while the host shows them. Only what is made here ever
// reaches the room, so nothing else of the question can show there.

// A question's text as the room is to see it: a question played item by
// item shows its preamble and the item on show.
function shownText(game, place, item) {
    const items = game.items(place);
    const text = items ? [...items.preamble, ...items.items[Math.min(item, items.items.length - 1)]] : game.place(place).question.text;
    return withoutReaderNotes(text);
}

// timer: the host's timer's { discussion, writing, startedAt, elapsedBefore };
// scores: the scoreboard (scoreboardData) while the host shows the scores.
function roomView(game, position, timer, scores = null) {
    const { view, place, step, item } = position;
    if (scores) return { screen: 'scores', ...scores };
    if (view === 'break') return { screen: 'break', next: tourName(game, place), place: playedSoFar(game, place) };
    if (view !== 'play' || !game.count) return { screen: view === 'end' ? 'end' : 'waiting' };
    const items = game.items(place);
    const shown = {
        screen: step,
        heading: game.heading(place),
        place: `${place + 1} из ${game.count}`,
        warmUp: game.isWarmUp(place),
        item: items && step === 'question' ? itemLabel(items, item) : '',
    };
    const room = step === 'question' ? { ...shown, text: shownText(game, place, item), timer }
        : { ...shown, answer: answerParts(game.place(place).question).map(({ label, blocks }) => ({ label, blocks })) };
    return game.mediaFile ? { ...room, media: mediaNames(room) } : room;
}

// The place the room shows: a started game's, even while the host is on the
// start screen, where a reload of the host's window lands.
function roomPosition(position, started) {
    return position.view === 'start' && started ? { ...position, view: 'play' } : position;
}

// The pictures and sounds a view names. Where they are files the user picked
// in the host's window, the host sends them after the view: the room cannot
// load the host's object URLs.
function mediaNames(view) {
    const names = new Set();
    const visit = (list) => {
        for (const block of list || []) {
            for (const kind of ['pic', 'aud']) if (kind in block) names.add(block[kind]);
            if ('handout' in block) visit(block.handout);
        }
    };
    visit(view.text);
    for (const part of view.answer || []) visit(part.blocks);
    return [...names];
}
