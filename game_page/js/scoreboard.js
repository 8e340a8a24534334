// The room's scoreboard: the teams from the first place down, with their
// places and totals, as large as the screen allows, the leaders marked.
// A team's name breaks only between words; the text shrinks until the
// longest word fits.

function scoreboardView(game, saved) {
    const layout = resultsLayout(game);
    const { total } = resultsTotals(layout, saved.state.marks, saved.state.teams.length);
    const places = placesOf(total);
    const rows = rankedTeams(total).map((team) => {
        const leader = places[team].split('–')[0] === '1';
        return el('li', { class: leader ? 'leader' : '' },
            el('span', { class: 'board-place' }, places[team]),
            el('span', { class: 'board-name' }, saved.teamName(team)),
            el('span', { class: 'board-total' }, String(total[team])));
    });
    const played = layout.scored.filter((place) => place <= saved.state.place).length;
    return el('div', { class: 'scoreboard' },
        el('h1', {}, 'Счёт', el('span', { class: 'board-played' }, ` после ${played} из ${layout.scored.length}`)),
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

// The board on the host's own screen, over the game.
function scoreboardScreen(app) {
    const box = el('div', { class: 'board-box' }, scoreboardView(app.game, app.saved));
    const screen = el('div', { class: 'board-screen' }, box,
        el('div', { class: 'actions' }, button(['Вернуться ', keyHint('B')], () => app.togglePanel('board'), { class: 'primary' })));
    screen.fit = () => fitScoreboard(box);
    return screen;
}
