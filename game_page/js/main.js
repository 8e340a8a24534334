// The game: where it stands (the start screen, a question or its answer,
// the end), what is open over it, and the steps between them.

// The browser's local storage, or null where it gives none (a page from
// disk in a browser that keeps nothing for such pages).
function pageStorage() {
    try {
        return window.localStorage;
    } catch {
        return null;
    }
}

const Panels = { keys: keysPanel, goto: gotoPanel, 'new-game': newGamePanel, times: timesPanel, team: teamNumberPanel, dispute: disputePanel };

class App {
    constructor(game) {
        this.game = game;
        this.saved = new SavedGame({ key: game.storageKey, legacyKey: game.legacyStorageKey, placeCount: game.count, storage: pageStorage() });
        this.signals = new Signals();
        this.signals.onSignal = (name) => announce(SignalWords[name]);
        this.timerBox = null;
        this.timer = new GameTimer(this.signals, () => this.timerBox?.update());
        this.followState();
        this.view = 'start';       // 'start', 'play' or 'end'
        this.scoresShown = false;  // the score sheet over the game
        this.sheetCell = null;     // { team, place } of the sheet's focused cell, while it is on show
        this.boardShown = false;   // the scoreboard over the game
        this.panel = null;         // a name in Panels, over whatever is on show
        this.lastMark = null;      // { place, team } of the last mark made, for a dispute
        this.notice = null;        // { problem, text } for the start screen to say once
        this.notesHidden = false;  // the reader's notes, on a single screen (H)
        // The room's windows (room-screen.js): while one is open this window
        // is the host's, with the answer beside the question.
        this.room = new RoomHost(roomPorts(game.storageKey), () => this.render(), (name) => game.mediaFile?.(name) || null);
        window.addEventListener('pagehide', () => this.room.close());
        this.screen = document.getElementById('screen');
        this.overlay = document.getElementById('overlay');
        this.current = null;
        this.readySheet = new ReadySheet(document.getElementById('ready-sheet'), () => this.sheetToMakeAhead(), () => sheetKey(this));
        this.saved.onChange = () => this.readySheet.prepare();
        this.training = null;      // made when training is first chosen
        game.onLayoutChange = () => this.current?.fit?.();
        window.addEventListener('resize', () => {
            this.current?.fit?.();
            this.readySheet.prepare();
        });
        // Another tab or window of this page changed the game.
        window.addEventListener('storage', (event) => {
            if (event.key === this.saved.key && this.saved.takeNewer()) this.followOtherTab();
        });
        this.printing = 'game';
        preparePrinting(game, () => this.printing,
            () => handoutCells(game, this.saved.state.teams.length, this.saved.state.copies));
        attachControls(this);
    }

    render() {
        this.timerBox = null;
        // The sheet's focused cell is kept only while it is on show.
        if (!this.scoresShown) this.sheetCell = null;
        const ready = this.readySheet.take();
        let node;
        if (this.view === 'start') node = startScreen(this);
        else if (this.view === 'training') node = this.training.screen();
        // With the room's window open the board is the room's, and this screen stays the host's.
        else if (this.boardShown && !this.room.open) node = hostScoreboard(this);
        else if (this.view === 'end') node = sheetScreen(this, true);
        else if (this.scoresShown) node = ready ?? sheetScreen(this, false);
        else if (this.view === 'break') node = breakScreen(this);
        else node = playScreen(this);
        this.screen.replaceChildren(node);
        this.current = node;
        node.onShow?.();
        node.fit?.();
        this.renderPanel();
        if (!this.panel) (node.focusOnShow || this.screen).focus({ preventScroll: true });
        window.scrollTo(0, 0);
        this.showInRoom();
        announcePlace(this);
        this.readySheet.prepare();
    }

    // The sheet S would open over the game, made ahead (ready-sheet.js):
    // over a question or a break, when neither the sheet nor the board is
    // on show (S closes the board).
    sheetToMakeAhead() {
        const overGame = this.view === 'play' || this.view === 'break';
        return overGame && !this.scoresShown && !this.boardShown ? sheetScreen(this, false) : null;
    }

    // The timer and the signals as the saved game has them; a blitz's item
    // has times of its own (game-steps.js).
    followState() {
        const { state } = this.saved;
        this.signals.muted = state.muted;
        const times = timesAt(this.game, state.place, state.item, state);
        this.timer.setTimes(times.discussion, times.writing);
        this.timer.restore(state.timer);
    }

    position() {
        const { place, step, item } = this.saved.state;
        return { view: this.view, place, step, item };
    }

    // What the room's window shows follows every change here.
    showInRoom() {
        const { discussion, writing } = this.timer;
        const scores = this.view === 'end' || this.scoresShown || this.boardShown ? scoreboardData(this.game, this.saved, this.view) : null;
        this.room.show(roomView(this.game, roomPosition(this.position(), this.saved.state.started), { discussion, writing, snapshot: this.timer.snapshot() }, scores));
    }

    openRoom() {
        const url = location.href.replace(/#.*$/, '') + roomHash(this.game.storageKey);
        const room = window.open(url, RoomWindowName, 'popup,width=1280,height=720');
        if (!room) window.alert('Браузер не открыл окно для зала: разрешите этой странице всплывающие окна и нажмите P ещё раз.');
    }

    toggleNotes() {
        if (this.view !== 'play' || this.room.open) return;
        this.notesHidden = !this.notesHidden;
        this.render();
    }

    setQuestionTimes(times) {
        this.saved.setOwnTimes(this.saved.state.place, times);
        this.panel = null;
        this.followState();
        this.render();
    }

    // From here on: a blitz's or duplet's item keeps its own time.
    setTimesFromHere(times) {
        const items = this.game.items(this.saved.state.place);
        this.saved.setTimes(items?.timed ? { [items.kind]: times.discussion, writing: times.writing } : times);
        this.panel = null;
        this.followState();
        this.render();
    }

    printHandouts() {
        this.printing = 'handouts';
        try {
            window.print();
        } finally {
            this.printing = 'game';
        }
    }

    // The screen again for the game another tab changed; a field being typed
    // in keeps the focus.
    followOtherTab() {
        this.followState();
        if (!this.saved.state.started) {
            this.view = 'start';
            this.scoresShown = false;
            this.boardShown = false;
        }
        const focused = document.activeElement?.getAttribute('aria-label');
        this.render();
        const again = focused && [...this.screen.querySelectorAll('input')].find((input) => input.getAttribute('aria-label') === focused);
        again?.focus({ preventScroll: true });
    }

    renderPanel() {
        const panel = this.panel ? Panels[this.panel](this) : null;
        this.overlay.replaceChildren(...(panel ? [el('div', { class: 'backdrop' }, panel)] : []));
        panel?.focusFirst?.();
        if (panel && !panel.focusFirst) panel.querySelector('button')?.focus();
    }

    // A step, or closing what is open over the game: a press that closes
    // it does not step as well.
    closePanel() {
        if (this.panel) {
            this.panel = null;
            this.renderPanel();
            this.screen.focus({ preventScroll: true });
        } else if (this.boardShown || this.scoresShown) {
            if (this.boardShown) this.boardShown = false;
            else this.scoresShown = false;
            this.render();
        } else {
            return false;
        }
        return true;
    }

    moveTo(view, place, step, item = 0) {
        this.view = view;
        this.saved.moveTo(place, step, view !== 'start', item);
        this.followState();
        this.render();
    }

    next() {
        if (this.closePanel()) return;
        const to = stepForward(this.game, this.position(), this.saved.state.started);
        if (to) this.moveTo(to.view, to.place, to.step, to.item);
    }

    back() {
        if (this.closePanel()) return;
        const to = stepBack(this.game, this.position());
        if (to && to.view !== 'start') this.moveTo(to.view, to.place, to.step, to.item);
        else if (to) {
            this.view = 'start';
            this.saved.setTimer(null);
            this.followState();
            this.render();
        }
    }

    goTo(place) {
        this.panel = null;
        this.scoresShown = false;
        this.boardShown = false;
        this.moveTo('play', place, 'question');
    }

    onQuestionScreen() {
        return this.view === 'play' && !this.scoresShown && !this.boardShown && !this.panel;
    }

    // A warm-up question is never scored, so it takes no marks.
    mark(team) {
        if (!this.onQuestionScreen() || team >= this.saved.state.teams.length) return;
        const { place } = this.saved.state;
        if (this.game.isWarmUp(place)) return;
        this.saved.toggleMark(place, team);
        this.lastMark = { place, team };
        // Another tab may have moved the game on: then the whole screen is behind.
        if (this.saved.state.place !== place) this.render();
        // A team's button pressed keeps the focus, as a button does.
        else this.showMarks(team, Boolean(document.activeElement?.closest?.('.marks')));
        this.showInRoom();
    }

    // The question's row of marks made again after a change: it stays where
    // it was scrolled to and shows the team changed, if any (K 1 2 Enter
    // marks one past the tenth, out of view).
    showMarks(team = null, focus = false) {
        const before = this.current.querySelector('.marks');
        if (!before) return;
        const marks = teamMarks(this, this.saved.state.place);
        before.replaceWith(marks);
        marks.scrollLeft = before.scrollLeft;
        const button = team === null ? null : marks.querySelectorAll('button')[team];
        if (focus) button?.focus();
        button?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    }

    // U: the last change of a mark undone, on whatever screen shows it.
    undoMark() {
        if (this.panel) return;
        const change = this.saved.undoMark();
        if (!change) return;
        // A dispute opened again shows in the sheet's list and corners as made anew.
        if (change.dispute !== undefined) {
            this.render();
            return;
        }
        this.current.markChanged?.(change.place, change.team);
        this.showMarks(change.place === this.saved.state.place ? change.team : null);
        this.showInRoom();
    }

    // A game opened from a file takes this one's place, on the start screen.
    replaceGame(state, notice) {
        this.saved.replace(state);
        this.notice = { problem: false, text: notice };
        this.toStartScreen();
    }

    onQuestion() {
        return this.view === 'play' && !this.scoresShown && !this.boardShown && this.saved.state.step === 'question';
    }

    toggleTimer() {
        if (!this.onQuestion()) return;
        this.timer.toggle();
        this.saved.setTimer(this.timer.snapshot());
        this.showInRoom();
    }

    resetTimer() {
        if (!this.onQuestion()) return;
        this.timer.reset();
        this.saved.setTimer(null);
        this.showInRoom();
    }

    toggleMute() {
        this.saved.setMuted(!this.signals.muted);
        this.signals.muted = this.saved.state.muted;
        this.timerBox?.update();
    }

    // The start screen's fields take the times in place: redrawing the
    // screen would lose the press that took the focus from a field.
    setTimes(times) {
        this.saved.setTimes(times);
        this.followState();
        for (const input of this.screen.querySelectorAll('input[data-time]')) input.value = this.saved.state[input.dataset.time];
    }

    removeTeam(team) {
        const name = this.saved.teamName(team);
        const taken = this.saved.totals()[team];
        const question = taken ? `Убрать команду «${name}»? Её отметки будут стёрты: взятых вопросов — ${taken}.`
            : `Убрать команду «${name}»?`;
        if (!window.confirm(question)) return;
        this.saved.removeTeam(team);
        // D's team, from the last mark, moves up with the teams after it.
        if (this.lastMark?.team === team) this.lastMark = null;
        else if (this.lastMark?.team > team) this.lastMark = { ...this.lastMark, team: this.lastMark.team - 1 };
        this.render();
    }

    togglePanel(name) {
        if (name === 'scores' || name === 'board') {
            if (this.view === 'start' || (name === 'scores' && this.view === 'end')) return;
            this.panel = null;
            if (name === 'board') this.boardShown = !this.boardShown;
            else [this.scoresShown, this.boardShown, this.sheetCell] = [!this.scoresShown, false, null];
            this.render();
            return;
        }
        if (name === 'goto' && !this.game.count) return;
        if ((name === 'team' || name === 'dispute') && this.panel !== name &&
            (!this.onQuestionScreen() || this.game.isWarmUp(this.saved.state.place))) return;
        this.panel = this.panel === name ? null : name;
        this.renderPanel();
        if (!this.panel) this.screen.focus({ preventScroll: true });
    }

    openTraining() {
        if (!this.game.count) return;
        this.training ??= new Training(this);
        this.view = 'training';
        this.timer.reset();
        this.render();
    }

    leaveTraining() {
        this.training?.timer.reset();
        this.view = 'start';
        this.render();
    }

    toggleFullScreen() {
        // Refused without a user's press, or where there is no full screen.
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        else document.documentElement.requestFullscreen?.().catch(() => {});
    }

    // Asked in its panel first: with the same teams or none.
    newGame(keepTeams) {
        this.saved.newGame(keepTeams);
        this.toStartScreen();
    }

    // With nothing open over it, after the game changed as a whole.
    toStartScreen() {
        this.followState();
        this.view = 'start';
        this.scoresShown = false;
        this.boardShown = false;
        this.panel = null;
        this.render();
    }
}

// The packs of question files, and how many files had no questions: a
// file of none is not a pack (a folder's shopping list), and is counted.
// Many of them are held compactly (pack-store.js).
async function readChosenPacks(files, onProgress) {
    if (files.length >= CompactFromFiles) {
        const { packs, store, packKeys, empty } = await readStoredPacks(files, onProgress);
        return { data: { packs, store, packKeys }, empty };
    }
    const packs = await readPackFiles(files, onProgress);
    const kept = packs.filter((pack) => pack.questions?.length);
    return { data: { packs: kept }, empty: packs.length - kept.length };
}

// The page without questions in it asks for question files: chosen with its
// button or dropped on it, several at once, with their pictures and sounds.
// The reader built into the page (reader.js, before this script) reads them
// into the game's data, the same as korvimo-pack writes into a page for those
// files, so the game, its start screen and its saved game are that page's.
function emptyPage(screen, start) {
    const status = el('p', { class: 'status', role: 'status' });
    const tell = (problem, text) => {
        status.className = problem ? 'missing' : 'status';
        status.textContent = text;
    };
    let busy = false;
    let started = false;
    const open = async (files) => {
        if (!files.length || busy || started) return;
        busy = true;
        tell(false, 'Читаю файлы…');
        try {
            const chosen = sortChosenFiles(files);
            const { data, empty } = await readChosenPacks(chosen.question, (done, total) => tell(false, readingProgress(done, total)));
            const skipped = chosen.skipped.length + empty;
            // The game is made in a task of its own, after the reading's last.
            performance.mark('korvimo:files-read');
            await new Promise((resolve) => setTimeout(resolve, 0));
            if (!chosen.question.length) tell(true, 'Среди выбранных файлов нет файлов с вопросами, только рисунки и звуки.');
            else if (!data.packs.length) tell(true, 'В выбранных файлах не нашлось ни одного вопроса.');
            else {
                started = true;
                // The page now holds the game it plays, as a page made for these files does;
                // one of many packs, held compactly, is not copied whole into the document.
                if (!data.store) document.getElementById('game-data').textContent = JSON.stringify(data);
                const media = mediaFinder(chosen.media, (file) => URL.createObjectURL(file));
                await start(data, media, skipped);
            }
        } catch (error) {
            // The browser's refusal of a string longer than it can hold.
            if (error instanceof RangeError)
                tell(true, 'Вопросов в выбранных файлах больше, чем браузер может прочитать. Выберите меньше файлов.');
            else tell(true, `Не удалось прочитать файлы: ${error.message}.`);
        } finally {
            busy = false;
        }
    };
    const input = el('input', { type: 'file', id: 'files', multiple: true, accept: '.txt,text/plain,image/*,audio/*',
        onchange: async () => {
            await open([...input.files]);
            // The same files can be chosen again after a refusal.
            input.value = '';
        } });
    const folder = el('input', { type: 'file', id: 'folder', webkitdirectory: true, multiple: true,
        onchange: async () => {
            await open(inPathOrder([...folder.files]));
            folder.value = '';
        } });
    const zone = el('div', { class: 'drop-zone' },
        input, el('label', { class: 'file-button', for: 'files' }, 'Выбрать файлы…'), ' ',
        folder, el('label', { class: 'file-button', for: 'folder' }, 'Выбрать папку…'),
        el('p', {}, 'или перетащите их сюда: можно несколько сразу, вместе с их рисунками и звуками, ' +
            'или целую папку, хоть весь архив вопросов'));
    screen.replaceChildren(el('div', { class: 'start empty' },
        el('h1', {}, 'Игра Korvimo'),
        el('p', {}, 'Эта страница ведёт игру по файлам с вопросами: вопрос, таймер на обсуждение и запись ответа, ' +
            'ответ с комментарием, счёт команд, а также тренировку в одиночку. Вопросов в ней пока нет: откройте файлы с ними.'),
        zone, status,
        el('p', { class: 'note' }, 'Файлы читаются здесь, в браузере, и никуда не отправляются; интернет не нужен.')));
    // Files dropped anywhere on the page; once the game is on, a drop is
    // ignored rather than left to the browser, which would leave the game.
    const accepts = (event) => [...(event.dataTransfer?.types || [])].includes('Files');
    document.addEventListener('dragover', (event) => {
        if (!accepts(event)) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = started ? 'none' : 'copy';
        zone.classList.toggle('dropping', !started);
    });
    document.addEventListener('dragleave', (event) => {
        if (!event.relatedTarget) zone.classList.remove('dropping');
    });
    document.addEventListener('drop', (event) => {
        if (!accepts(event)) return;
        event.preventDefault();
        zone.classList.remove('dropping');
        // A dropped folder comes as an entry to walk; files come as themselves.
        const entries = [...(event.dataTransfer.items || [])].map((item) => item.webkitGetAsEntry?.());
        if (entries.some((entry) => entry?.isDirectory)) filesOfEntries(entries).then(open, (error) => tell(true, `Не удалось прочитать папку: ${error.message}.`));
        else open([...event.dataTransfer.files]);
    });
}

function makeGame(data, { mediaUrl = null, mediaFile = null } = {}, skippedFiles = 0) {
    const game = new Game(data);
    if (mediaUrl) game.mediaUrl = mediaUrl;
    // The file itself too: another window of the page cannot load this one's object URLs.
    if (mediaFile) game.mediaFile = mediaFile;
    game.skippedFiles = skippedFiles;
    return game;
}

function startGame(data) {
    new App(makeGame(data)).render();
}

// The empty page makes the game and shows it in a few tasks, the page
// given a turn between them: the game of the whole archive takes a while to
// make. media: the picked pictures' and sounds' { mediaUrl, mediaFile },
// found by name.
async function startGameOfFiles(data, media, skippedFiles) {
    const turn = () => new Promise((resolve) => setTimeout(resolve, 0));
    const game = makeGame(data, media, skippedFiles);
    await turn();
    // Listed once, in a task of its own: every tour of the archive's packs.
    void game.tours;
    await turn();
    const app = new App(game);
    await turn();
    app.render();
    // The search's lines are made once the start screen shows.
    if (game.store) setTimeout(() => game.store.decodeSearchLines(), 0);
}

function main() {
    const screen = document.getElementById('screen');
    const roomOf = roomGameKey(location.hash);
    if (roomOf) {
        roomPage(screen, roomOf);
        return;
    }
    let data;
    try {
        data = readGameData(document);
    } catch (error) {
        screen.replaceChildren(el('p', { class: 'missing', role: 'alert' }, error instanceof GameDataTooLarge
            ? `Данные игры в этой странице слишком велики (${error.message}): браузер не может их прочитать. ` +
              'Сделайте страницу из меньшего числа файлов с вопросами.'
            : `Данные игры в этой странице повреждены (${error.message}). Сделайте страницу заново.`));
        return;
    }
    if (data) startGame(data);
    else emptyPage(screen, startGameOfFiles);
}

main();
