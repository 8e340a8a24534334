// The room's scoreboard: the teams from the first place down, with their
// places and totals, as large as the screen allows, the leaders marked.
// It is drawn from scoreboardData (results.js), the same in the host's
// window and in the room's.

function scoreboardView(board) {
    const rows = board.rows.map(({ place, name, total, leader }) => el('li', { class: leader ? 'leader' : '' },
        el('span', { class: 'board-place' }, place),
        el('span', { class: 'board-name' }, name),
        el('span', { class: 'board-total' }, String(total))));
    const list = el('ol', { class: 'board-rows' }, rows);
    // The places' column as wide as the longest place ("99–100"), which never wraps.
    list.style.setProperty('--place-width', `${Math.max(1, ...board.rows.map(({ place }) => place.length))}ch`);
    return el('div', { class: 'scoreboard' },
        el('h1', {}, board.title, el('span', { class: 'board-played' }, ` ${board.played}`)),
        list);
}

// The sizes the board's rows are tried at: from a size still read across a
// room up to a tenth of the screen's height.
const BoardMinSize = 12;
// A team's name breaks only between words. A word longer than this, in the
// board's ems (some seventeen letters, fifteen in bold), never makes the
// board smaller: its name stays on one line, cut short with an ellipsis
// where it does not fit its column, so that one long name leaves every
// other one the size they allow.
const BoardLongWord = 11;

// Marks the names with a word too long to shrink the board for.
function markLongWords(list, names) {
    const em = parseFloat(getComputedStyle(list).fontSize);
    const range = document.createRange();
    for (const name of names) {
        const text = name.firstChild;
        const long = [...(text?.textContent || '').matchAll(/\S+/g)].some((word) => {
            range.setStart(text, word.index);
            range.setEnd(text, word.index + word[0].length);
            return range.getBoundingClientRect().width > BoardLongWord * em;
        });
        name.classList.toggle('long-word', long);
    }
}

// The board's list laid out at a size in a number of columns, and whether
// it then fits its box.
function boardLayout(box) {
    const list = box.querySelector('.board-rows');
    const names = [...list.querySelectorAll('.board-name')];
    const count = Math.max(1, names.length);
    const layOut = (columns, size) => {
        list.style.fontSize = `${size}px`;
        list.style.columnCount = String(columns);
    };
    const tooTall = () => box.scrollHeight > box.clientHeight;
    markLongWords(list, names);
    const tooNarrow = () => box.scrollWidth > box.clientWidth
        || names.some((name) => name.scrollWidth > name.clientWidth && !name.classList.contains('long-word'));
    return {
        box, list, names, count, layOut, tooTall, tooNarrow,
        fits: (columns, size) => {
            layOut(columns, size);
            return !tooTall() && !tooNarrow();
        },
        // What the columns and the size depend on but the totals and the
        // order they put the teams in.
        key: [box.clientWidth, box.clientHeight, window.innerHeight, list.style.getPropertyValue('--place-width'),
            ...[...list.children].map((row) => `${row.className}:${row.children[1].textContent}`).sort()].join('\n'),
    };
}

// The columns and the size of the board last fitted: a mark while the
// board is up changes the totals only, and the fit tries them first.
let lastBoardFit = null;

// The largest size, and the number of columns giving it, at which the whole
// board fits; null when even the smallest size does not fit.
function bestBoardLayout(board, max) {
    const { box, list, count, layOut, tooTall, tooNarrow } = board;
    let best = null;
    for (let columns = 1; columns <= count; ++columns) {
        const from = best ? best.size + 1 : BoardMinSize;
        if (from > max) break;
        layOut(columns, from);
        // More columns are narrower still; a board too tall may fit in more.
        if (tooNarrow()) break;
        if (tooTall()) continue;
        // The rows' lines grow with the size (their borders do not), and a
        // name may wrap onto more lines: no larger size than the one whose
        // lines would fill the box's height, as they stand, can fit. (The box
        // is the list's offset parent.)
        const rows = Math.ceil(count / columns);
        const room = box.clientHeight - list.offsetTop - rows;
        const high = Math.min(max, Math.floor((from * room) / (list.offsetHeight - rows)) + 1);
        best = { columns, size: largestFittingSize((size) => board.fits(columns, size), from, high) };
    }
    return best;
}

// The board at the largest size at which every team shows, in its box,
// without scrolling either way and with no name cut short but in a long
// word: the ranked list in one column, or in as many as give the largest
// type, read down the first column, then the next.
function fitScoreboard(box) {
    if (!box.querySelector('.board-rows')) return;
    const board = boardLayout(box);
    box.classList.remove('scrolls');
    const max = Math.max(BoardMinSize, Math.floor(window.innerHeight / 10));
    const last = lastBoardFit?.key === board.key ? lastBoardFit : null;
    const kept = last && (last.size >= max || !board.fits(last.columns, last.size + 1)) && board.fits(last.columns, last.size);
    const best = kept ? last : bestBoardLayout(board, max);
    if (best) {
        board.layOut(best.columns, best.size);
        lastBoardFit = { ...best, key: board.key };
    } else {
        // A window too small for every team at the smallest size: one column
        // that scrolls, rather than teams left out.
        board.layOut(1, BoardMinSize);
        box.classList.add('scrolls');
    }
    for (const name of board.names) {
        if (name.scrollWidth > name.clientWidth) name.title = name.textContent;
        else name.removeAttribute('title');
    }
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
