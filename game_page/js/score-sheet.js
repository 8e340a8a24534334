// The score sheet: teams down, questions across in the game's order, grouped
// by tour with each tour's subtotal, then the total and the place; under each
// question its take count. A click, or the arrow keys and Space, toggles a
// mark. A toggle changes only the cells it touches, so a sheet of a hundred
// teams and ninety questions answers at once; it opens with the rows and the
// columns in view, the others following once those are on the screen.

// The columns' widths, in em: the table is laid out by them alone (fixed
// layout), never by measuring ten thousand cells again after a toggle.
// The total and the place stay in view at the right (game.css: the total
// stands the place's width from the edge), except on a phone, where the
// team's column is narrower too and only it stays.
const SheetColumnWidths = { team: 14, warmUp: 3.4, mark: 2.4, tour: 2.6, total: 4.4, place: 4.6 };
const PhoneTeamWidth = 8;
// A game of more questions than that (an archive read whole) shows only
// those it has come to: a sheet of every one would be too long to build.
const SheetMostQuestions = 300;
const PhoneWidth = '(max-width: 40rem)';
// A row's height in rem (a question cell's 2em, its padding and border
// inside, at the sheet's type: smaller on a phone), and the least height in
// rem of what stands above and below the rows in the window (the bar, the
// head, the take counts): the sheet opens with as many rows as the window
// could show, worked out from its height without laying anything out, and
// adds the rest after.
const SheetRowRem = { wide: 2, phone: 2 * 0.85 };
const SheetAroundRowsRem = 7;
// How far in em beyond the window's width, on each side, the first rows'
// cells are laid out at opening (the scroll to the question on show may stop
// a little off the place worked out here).
const SheetSideEm = 4;
// Under each question "7/12" fits its column up to 99 teams; of a hundred
// ("100/100" would be cut short) the counts stand alone, the row's heading
// saying of how many.
const SheetTakesAlone = 100;

// A column of the sheet after the team's: a warm-up question's (which takes
// no marks, as on its screen), a question's marks, a tour's subtotal, the
// total, or the place.
function sheetColumns(layout) {
    const columns = layout.warmUp.map((place) => ({ kind: 'warmUp', place }));
    layout.tours.forEach((tour, t) => {
        for (const place of tour.places) columns.push({ kind: 'mark', place });
        columns.push({ kind: 'tour', tour: t });
    });
    columns.push({ kind: 'total' }, { kind: 'place' });
    return columns;
}

// A question column's tip: its own number and tour, and in a game of
// several packs its pack.
function questionTitle(game, place) {
    const heading = game.heading(place);
    return game.packs.length > 1 ? `${packTitle(game.place(place).pack)} · ${heading}` : heading;
}

// The box a changing number is written in (a subtotal, the total, the
// place, a take count): its size is fixed (game.css), so a new number lays
// out that box alone, not the table of ten thousand cells around it.
function valueBox(text = '') {
    return el('span', { class: 'value' }, text);
}

class ScoreSheet {
    // live: the sheet S opens over the game, which brings its focused cell
    // into view and takes the arrows from anywhere on it; at the game's end
    // only a focused cell takes them (← goes back to the last answer).
    constructor(app, { live }) {
        this.live = live;
        this.app = app;
        this.saved = app.saved;
        const layout = resultsLayout(app.game);
        this.layout = app.game.count <= SheetMostQuestions ? layout : playedLayout(layout, app.saved.state);
        this.columns = sheetColumns(this.layout);
        // The table's cell index of each question's column: the team's heading first.
        this.cellOfPlace = new Map();
        this.columns.forEach((column, i) => column.kind === 'mark' && this.cellOfPlace.set(column.place, i + 1));
        // The keys start at the first team's cell of the question on show (at a
        // break, the last one played), or at the first question's.
        // A sheet made again while on show (the room's window opened, another
        // tab's change) keeps the cell it had.
        const shown = app.view === 'break' ? app.saved.state.place - 1 : app.saved.state.place;
        this.active = { team: 0, cell: this.cellOfPlace.get(shown) ?? this.columns.findIndex((c) => c.kind === 'mark') + 1 };
        const kept = live && app.sheetCell;
        if (kept && this.cellOfPlace.has(kept.place) && kept.team < app.saved.state.teams.length)
            this.active = { team: kept.team, cell: this.cellOfPlace.get(kept.place) };
        this.body = el('tbody', { onclick: (event) => this.clicked(event) });
        this.foot = el('tfoot');
        this.cut = null;  // while the first frame's rows are cut to the columns in view (cutTo)
        this.phone = window.matchMedia(PhoneWidth).matches;
        const team = this.phone ? PhoneTeamWidth : SheetColumnWidths.team;
        const widths = [team, ...this.columns.map((c) => SheetColumnWidths[c.kind])];
        this.table = el('table', { class: 'sheet', 'aria-label': 'Счёт по вопросам' },
            el('colgroup', {}, widths.map((w) => {
                const col = el('col');
                col.style.width = `${w}em`;  // through the style object: the page's policy refuses style attributes
                return col;
            })),
            this.head(), this.body, this.foot);
        this.table.style.width = `${widths.reduce((sum, w) => sum + w, 0)}em`;
        this.build(widths);
    }

    head() {
        const groups = el('tr', { class: 'groups' }, el('th', { rowspan: 2, scope: 'col', class: 'team' }, 'Команда'));
        if (this.layout.warmUp.length)
            groups.append(el('th', { colspan: this.layout.warmUp.length, scope: 'colgroup', class: 'warm-up-column', title: 'Разминка' },
                this.layout.warmUp.length > 2 ? 'Разминка' : 'Разм.'));
        for (const tour of this.layout.tours)
            groups.append(el('th', { colspan: tour.places.length + 1, scope: 'colgroup' }, el('span', { class: 'tour-name' }, tour.title)));
        groups.append(el('th', { rowspan: 2, scope: 'col', class: 'total' }, 'Всего'),
            el('th', { rowspan: 2, scope: 'col', class: 'rank' }, 'Место'));
        this.numbers = this.numbersRow();
        return el('thead', {}, groups, this.numbers);
    }

    // The question numbers' row has no team cell of its own: the corner
    // spans both rows of the head.
    numbersRow() {
        const { game } = this.app;
        const tourOf = (column) => this.layout.tours[column.tour].title;
        return el('tr', { class: 'numbers' }, this.columns.map((column) => {
            if (column.kind === 'warmUp')
                return el('th', { scope: 'col', class: 'warm-up-column', title: questionTitle(game, column.place) },
                    String(game.place(column.place).question.number || '0'));
            if (column.kind === 'mark')
                return el('th', { scope: 'col', title: questionTitle(game, column.place) }, String(this.layout.numberOf.get(column.place)));
            return column.kind === 'tour' ? el('th', { scope: 'col', class: 'subtotal', title: `Итого: ${tourOf(column)}` }, 'Σ') : null;
        }));
    }

    takesRow() {
        const teams = this.saved.state.teams.length;
        return el('tr', {}, el('th', { scope: 'row', class: 'team' }, teams < SheetTakesAlone ? 'Взяли' : `Взяли из ${teams}`),
            this.columns.map((column) => el('td', { class: { mark: 'takes', total: 'total', place: 'rank' }[column.kind] },
                column.kind === 'mark' ? valueBox(this.takesText(column.place)) : null)));
    }

    takesText(place) {
        const { marks, teams } = this.saved.state;
        return teams.length < SheetTakesAlone ? takeCount(marks, place, teams.length) : String(takenBy(marks, place));
    }

    // The rows are copies of one blank row. Only those the window can show
    // are made at once, and of their cells only those in the window's width;
    // the others follow when the sheet is on the screen, so that it opens as
    // fast at a hundred teams as at ten.
    build(widths) {
        const blank = { warmUp: el('td', { class: 'warm-up-column' }), mark: el('td', { class: 'mark', 'aria-label': 'нет' }),
            tour: el('td', { class: 'subtotal' }, valueBox()), total: el('td', { class: 'total' }, valueBox()),
            place: el('td', { class: 'rank' }, valueBox()) };
        this.blankRow = el('tr', {}, el('th', { scope: 'row', class: 'team' }), this.columns.map((column) => blank[column.kind].cloneNode(true)));
        const rootPx = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
        this.cutTo(this.outOfView(widths, rootPx));
        this.takes = this.takesRow();
        this.foot.append(this.cutRow(this.takes, 0));
        this.cutRow(this.numbers, 1);
        const rowPx = (this.phone ? SheetRowRem.phone : SheetRowRem.wide) * rootPx;
        const inView = Math.max(1, Math.ceil((window.innerHeight - SheetAroundRowsRem * rootPx) / rowPx));
        this.addRows(Math.min(this.saved.state.teams.length, Math.max(inView, this.active.team + 1)));
        this.focusable(true);
        this.rowStep = inView;  // the rows added a frame once the sheet is shown
    }

    // The cells out of the window's width as the sheet opens, worked out from
    // the columns' widths (the scroll to the focused cell stops it at the
    // window's right edge, short of the total and the place).
    outOfView(widths, rootPx) {
        const emPx = rootPx * (this.phone ? 0.85 : 1);
        const view = window.innerWidth / emPx;
        const focused = widths.slice(0, this.active.cell + 1).reduce((sum, w) => sum + w, 0);
        const stays = this.phone ? 0 : SheetColumnWidths.total + SheetColumnWidths.place;
        const right = this.live ? Math.max(view, focused + stays) : view;
        return cellsOutside(widths, this.columns, right - view - SheetSideEm, right + SheetSideEm);
    }

    // Until the first frame is on the screen the rows have no cells for the
    // runs of columns out of view, the run's first spanning its columns
    // instead. `at` is each column's cell index in a row so cut, -1 for a
    // column left out.
    cutTo(runs) {
        if (!runs.length) return;
        const at = [];
        for (let column = 0, left = 0; column <= this.columns.length; ++column) {
            const out = runs.some(({ from, to }) => column > from && column < to);
            at.push(out ? -1 : column - left);
            if (out) ++left;
        }
        this.cut = { runs, at };
        this.cutBlank = this.cutRow(this.blankRow.cloneNode(true), 0);
    }

    // shift: the row's first cell stands in the table's column `shift`.
    cutRow(row, shift) {
        if (!this.cut) return row;
        const cells = [...row.cells];
        for (const { from, to } of this.cut.runs) {
            cells[from - shift].colSpan = to - from;
            for (let i = from + 1; i < to; ++i) cells[i - shift].remove();
        }
        return row;
    }

    // The rows made whole: each cut row takes the cells of its runs from a
    // whole row made alike, so the cells it has (the focused one, one a
    // mouse button is down on) stay as they are.
    putBack() {
        if (!this.cut) return;
        const { runs, at } = this.cut;
        const fill = (row, whole, shift) => {
            const cells = [...whole.cells];
            const firsts = runs.map(({ from }) => row.cells[at[from] - shift]);
            runs.forEach(({ from, to }, r) => {
                firsts[r].colSpan = 1;
                firsts[r].after(...cells.slice(from + 1 - shift, to - shift));
            });
        };
        for (const row of this.body.rows) fill(row, this.blankRow.cloneNode(true), 0);
        fill(this.numbers, this.numbersRow(), 1);
        fill(this.takes, this.takesRow(), 0);
        this.cut = null;
        this.showState(0);
    }

    // A row's cell in a column; none for a column left out of a cut row.
    cellOf(row, column) {
        const at = this.cut ? this.cut.at[column] : column;
        return at < 0 ? undefined : row.cells[at];
    }

    // A window's worth of rows after each frame from the one that first shows
    // the sheet (one made ahead waits, cut, till it is shown), so that a key
    // pressed meanwhile waits for one such step at most; none once the sheet
    // has left the screen.
    addRowsAfterFrame() {
        if (!this.cut && this.body.rows.length >= this.saved.state.teams.length) return;
        requestAnimationFrame(() => setTimeout(() => {
            if (!this.table.isConnected) return;
            if (this.cut) this.putBack();
            else this.addRows(Math.min(this.saved.state.teams.length, this.body.rows.length + this.rowStep));
            this.addRowsAfterFrame();
        }));
    }

    // The rows up to the count, with their marks, disputes, totals and places.
    addRows(count) {
        const { saved } = this;
        const from = this.body.rows.length;
        const rows = [];
        for (let team = from; team < count; ++team) {
            const row = (this.cut ? this.cutBlank : this.blankRow).cloneNode(true);
            const name = saved.teamName(team);
            row.cells[0].title = name;
            row.cells[0].textContent = `${team + 1}. ${name}`;
            rows.push(row);
        }
        this.body.append(...rows);
        this.showState(from);
    }

    // The marks of the teams from `from` on, the disputes, the totals and the places.
    showState(from) {
        for (const [place, teams] of Object.entries(this.saved.state.marks))
            if (this.cellOfPlace.has(Number(place))) for (const team of teams) if (team >= from) this.showMark(Number(place), team);
        this.showDisputes();
        this.showTotals();
    }

    // A team's cell of a question; none while its row is still to come.
    cell(team, place) {
        const row = this.body.rows[team];
        return row && this.cellOf(row, this.cellOfPlace.get(place));
    }

    showMark(place, team) {
        const taken = this.saved.isMarked(place, team);
        const cell = this.cell(team, place);
        if (!cell) return;
        cell.classList.toggle('taken', taken);
        if (taken) cell.removeAttribute('aria-label');
        else cell.setAttribute('aria-label', 'нет');
    }

    showTakes(place) {
        const box = this.cellOf(this.takes, this.cellOfPlace.get(place))?.firstChild;
        if (box) box.textContent = this.takesText(place);
    }

    showDisputes() {
        for (const cell of this.body.querySelectorAll('.disputed, .settled')) cell.classList.remove('disputed', 'settled');
        for (const d of this.saved.state.disputes)
            if (this.cellOfPlace.has(d.place)) this.cell(d.team, d.place)?.classList.add(d.outcome ? 'settled' : 'disputed');
    }

    // Only the cells whose text changes are written.
    showTotals() {
        const { byTour, total } = resultsTotals(this.layout, this.saved.state.marks, this.saved.state.teams.length);
        const places = placesOf(total);
        this.columns.forEach((column, i) => {
            const value = column.kind === 'tour' ? (team) => String(byTour[column.tour][team])
                : column.kind === 'total' ? (team) => String(total[team])
                    : column.kind === 'place' ? (team) => places[team] : null;
            if (!value) return;
            [...this.body.rows].forEach((row, team) => {
                const text = value(team);
                const box = this.cellOf(row, i + 1)?.firstChild;
                if (box && box.textContent !== text) box.textContent = text;
            });
        });
        [...this.body.rows].forEach((row, team) => row.classList.toggle('leader', isLeader(places[team], total[team])));
    }

    // After a mark changed here or elsewhere (a key, undo, a dispute settled):
    // the tick, the take count, the totals and the places are written at once
    // with nothing of the layout read in between, so the next frame lays the
    // table out once for all of them.
    markChanged(place, team) {
        if (!this.cellOfPlace.has(place)) return;
        this.showMark(place, team);
        this.showTakes(place);
        this.showTotals();
    }

    toggle(team, cellIndex) {
        const column = this.columns[cellIndex - 1];
        if (!column || column.kind !== 'mark') return;
        this.saved.toggleMark(column.place, team);
        this.markChanged(column.place, team);
        this.app.showInRoom();
    }

    clicked(event) {
        const cell = event.target.closest('td.mark');
        if (!cell) return;
        this.moveTo(cell.parentElement.sectionRowIndex, this.cut ? this.cut.at.indexOf(cell.cellIndex) : cell.cellIndex);
        this.toggle(this.active.team, this.active.cell);
    }

    focusable(on) {
        const row = this.body.rows[this.active.team];
        const cell = row && this.cellOf(row, this.active.cell);
        if (!cell || !cell.classList.contains('mark')) return null;
        if (on) cell.setAttribute('tabindex', '0');
        else cell.removeAttribute('tabindex');
        return cell;
    }

    // The focus alone would leave a cell under the sticky columns; the
    // scroll into view keeps the wrap's padding clear of them.
    moveTo(team, cellIndex) {
        this.putBack();
        this.focusable(false);
        this.active = { team, cell: cellIndex };
        this.app.sheetCell = { team, place: this.columns[cellIndex - 1].place };
        this.focusActive();
    }

    focusActive() {
        this.showActive()?.focus({ preventScroll: true });
    }

    // The cell the keys act on, in view within the wrap's padding.
    showActive() {
        const cell = this.focusable(true);
        cell?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
        return cell;
    }

    // The arrow keys walk the question cells (past the subtotals), Home and
    // End go to the row's ends, Space or Enter toggles. On the sheet S
    // opens they act from anywhere on it, a button pressed or a dispute
    // settled (Enter still presses a button, and Space from elsewhere only
    // brings the focus back to the cell); at the game's end only from a cell.
    onKey(event) {
        const onCell = event.target.closest?.('td.mark') && this.body.contains(event.target);
        const marks = this.columns.map((c, i) => (c.kind === 'mark' ? i + 1 : -1)).filter((i) => i > 0);
        const at = marks.indexOf(this.active.cell);
        const moves = {
            ArrowLeft: () => this.moveTo(this.active.team, marks[Math.max(0, at - 1)]),
            ArrowRight: () => this.moveTo(this.active.team, marks[Math.min(marks.length - 1, at + 1)]),
            ArrowUp: () => this.moveTo(Math.max(0, this.active.team - 1), this.active.cell),
            ArrowDown: () => this.moveTo(Math.min(this.body.rows.length - 1, this.active.team + 1), this.active.cell),
            Home: () => this.moveTo(this.active.team, marks[0]),
            End: () => this.moveTo(this.active.team, marks[marks.length - 1]),
            Space: () => this.toggle(this.active.team, this.active.cell),
            Enter: () => this.toggle(this.active.team, this.active.cell),
        };
        let move = moves[event.code];
        if (!move || !this.body.rows.length) return false;
        if (!onCell) {
            const elsewhere = !this.live || this.app.panel || isTextField(event.target) || event.target.closest?.('#overlay');
            if (elsewhere || (event.code === 'Enter' && event.target instanceof HTMLButtonElement)) return false;
            if (event.code === 'Space' || event.code === 'Enter') move = () => this.focusActive();
        }
        event.preventDefault();
        move();
        return true;
    }
}

function disputeList(app, sheet) {
    const { game, saved } = app;
    const layout = sheet.layout;
    const list = el('ol', { class: 'disputes' });
    const fill = () => list.replaceChildren(...saved.state.disputes.map((d, index) => {
        const where = layout.numberOf.has(d.place) ? `Вопрос ${layout.numberOf.get(d.place)}` : `Разминка, ${game.heading(d.place)}`;
        // The pressed button goes with the list made again: the keys go back
        // to the sheet's cell (at the game's end, nowhere: ← goes back).
        const settle = (outcome) => {
            saved.settleDispute(index, outcome);
            sheet.markChanged(d.place, d.team);
            sheet.showDisputes();
            fill();
            if (sheet.live) sheet.focusActive();
            app.showInRoom();
        };
        return el('li', { class: d.outcome ? 'settled' : 'disputed' },
            el('span', {}, `${where} · ${saved.teamName(d.team)}${d.comment ? `: ${d.comment}` : ''}`), ' ',
            d.outcome ? [el('strong', {}, DisputeOutcomeWords[d.outcome]), ' ', button('Пересмотреть', () => settle(null))]
                : [button('Принять', () => settle('accepted')), ' ', button('Отклонить', () => settle('rejected'))]);
    }));
    fill();
    return saved.state.disputes.length ? el('section', { class: 'dispute-list' }, el('h2', {}, 'Споры'), list) : null;
}

// What the sheet S opens shows besides the saved game (its revision): the
// question on show (a break's is the last one played), the board's button,
// and the rows and columns in view, worked out from the window's size. A
// sheet made ahead is shown only while this is as it was.
function sheetKey(app) {
    return [app.saved.state.revision, app.view, app.boardShown, window.innerWidth, window.innerHeight, window.devicePixelRatio].join();
}

function sheetScreen(app, ended) {
    const sheet = new ScoreSheet(app, { live: !ended });
    const status = el('p', { class: 'status', role: 'status' });
    const ahead = resultsLayout(app.game).scored.length - sheet.layout.scored.length;
    const screen = el('div', { class: 'sheet-screen' },
        el('header', { class: 'sheet-bar' },
            el('h1', {}, ended ? 'Игра окончена' : 'Счёт'),
            el('div', { class: 'actions' },
                ended ? button('← К последнему ответу', () => app.back())
                    : button(['Вернуться к игре ', keyHint('S')], () => app.togglePanel('scores'), { class: 'primary' }),
                button(['Отменить ', keyHint('U')], () => app.undoMark()),
                button(['Табло ', keyHint('B')], () => app.togglePanel('board'), { 'aria-pressed': String(app.boardShown) }),
                resultsFileButtons(app, status),
                button('Новая игра', () => app.togglePanel('new-game')))),
        status,
        el('div', { class: 'sheet-wrap' }, sheet.table),
        ahead ? el('p', { class: 'note' }, `Ещё не сыгранных вопросов здесь нет: ${ahead}; в файлах результатов они есть.`) : null,
        disputeList(app, sheet));
    // The arrows and Space act on the sheet S opens as soon as it opens; at
    // the game's end ← still goes back to the last answer.
    if (!ended) {
        screen.focusOnShow = sheet.focusable(true);
        screen.fit = () => sheet.showActive();
    }
    screen.onShow = () => sheet.addRowsAfterFrame();
    screen.onKey = (event) => sheet.onKey(event);
    screen.markChanged = (place, team) => sheet.markChanged(place, team);
    return screen;
}
