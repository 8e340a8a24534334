// The room's scoreboard: the teams from the first place down, with their
// places and totals, as large as the screen allows, the leaders marked.
// A team's name breaks only between words; the text shrinks until the
// longest word fits. It is drawn from scoreboardData (results.js), the same
// in the host's window and in the room's.

function scoreboardView(board) {
    const rows = board.rows.map(({ place, name, total, leader }) => el('li', { class: leader ? 'leader' : '' },
        el('span', { class: 'board-place' }, place),
        el('span', { class: 'board-name' }, name),
        el('span', { class: 'board-total' }, String(total))));
    return el('div', { class: 'scoreboard' },
        el('h1', {}, board.title, el('span', { class: 'board-played' }, ` ${board.played}`)),
        el('ol', { class: 'board-rows' }, rows));
}

// The largest size, up to a tenth of the screen's height, at which the
// whole board fits in its box without scrolling either way.
function fitScoreboard(box) {
    const rows = box.querySelector('.board-rows');
    if (!rows) return;
    const fits = (size) => {
        rows.style.fontSize = `${size}px`;
        return box.scrollHeight <= box.clientHeight && box.scrollWidth <= box.clientWidth;
    };
    let low = 12;
    let high = Math.max(low, Math.floor(window.innerHeight / 10));
    if (fits(high)) return;
    while (high - low > 1) {
        const middle = Math.floor((low + high) / 2);
        if (fits(middle)) low = middle;
        else high = middle;
    }
    fits(low);
}

// The board filling a screen, with what comes under it (the host's button).
function scoreboardScreen(board, ...below) {
    const box = el('div', { class: 'board-box' }, scoreboardView(board));
    const screen = el('div', { class: 'board-screen' }, box, ...below);
    screen.fit = () => fitScoreboard(box);
    return screen;
}

// On the host's own screen, over the game, while no room's window is open.
function hostScoreboard(app) {
    return scoreboardScreen(scoreboardData(app.game, app.saved, app.view),
        el('div', { class: 'actions' }, button(['Вернуться ', keyHint('B')], () => app.togglePanel('board'), { class: 'primary' })));
}
