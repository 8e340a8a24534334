// The game: where it stands (the start screen, a question or its answer,
// the end), what is open over it, and the steps between them.

class App {
    constructor(game) {
        this.game = game;
        this.saved = new SavedGame(game.storageKey, game.count);
        this.signals = new Signals();
        this.signals.muted = this.saved.state.muted;
        this.timerBox = null;
        this.timer = new GameTimer(this.signals, () => this.timerBox?.update());
        this.view = 'start';       // 'start', 'play' or 'end'
        this.applyTimes();
        this.scoresShown = false;  // the scores over the game
        this.panel = null;         // 'keys' or 'goto', over whatever is on show
        this.notesHidden = false;  // the reader's notes, on a single screen (H)
        // The room's windows (room-screen.js): while one is open this window
        // is the host's, with the answer beside the question.
        this.room = new RoomHost(roomPorts(game.storageKey), () => this.render());
        window.addEventListener('pagehide', () => this.room.close());
        this.screen = document.getElementById('screen');
        this.overlay = document.getElementById('overlay');
        this.current = null;
        game.onLayoutChange = () => this.current?.fit?.();
        window.addEventListener('resize', () => this.current?.fit?.());
        this.printing = 'game';
        preparePrinting(game, () => this.printing,
            () => handoutCells(game, this.saved.state.teams.length, this.saved.state.copies));
        attachControls(this);
    }

    render() {
        this.timerBox = null;
        let node;
        if (this.view === 'start') node = startScreen(this);
        else if (this.view === 'end') node = scoresScreen(this, true);
        else if (this.scoresShown) node = scoresScreen(this, false);
        else node = playScreen(this);
        this.screen.replaceChildren(node);
        this.current = node;
        node.fit?.();
        this.renderPanel();
        if (!this.panel) this.screen.focus({ preventScroll: true });
        window.scrollTo(0, 0);
        this.showInRoom();
    }

    position() {
        const { place, step, item } = this.saved.state;
        return { view: this.view, place, step, item };
    }

    // What the room's window shows follows every change here.
    showInRoom() {
        const { discussion, writing, startedAt, elapsedBefore } = this.timer;
        const scores = this.view === 'end' || this.scoresShown
            ? scoresTable(this.saved.state.teams.map((_, team) => this.saved.teamName(team)), this.saved.totals((p) => !this.game.isWarmUp(p)))
            : null;
        this.room.show(roomView(this.game, this.position(), { discussion, writing, startedAt, elapsedBefore }, scores));
    }

    openRoom() {
        const url = location.href.replace(/#.*$/, '') + roomHash(this.game.storageKey);
        const room = window.open(url, RoomWindowName, 'popup,width=1280,height=720');
        if (!room) window.alert('Браузер не открыл окно для зала: разрешите этой странице всплывающие окна и нажмите P ещё раз.');
    }

    printHandouts() {
        this.printing = 'handouts';
        try {
            window.print();
        } finally {
            this.printing = 'game';
        }
    }

    toggleNotes() {
        if (this.view !== 'play' || this.room.open) return;
        this.notesHidden = !this.notesHidden;
        this.render();
    }

    // The timer's times where the game stands: a blitz's item has its own.
    applyTimes() {
        const { place, item } = this.saved.state;
        const times = timesAt(this.game, place, item, this.saved.state);
        this.timer.setTimes(times.discussion, times.writing);
    }

    renderPanel() {
        const panel = this.panel === 'keys' ? keysPanel(this) : this.panel === 'goto' ? gotoPanel(this) : null;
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
        } else if (this.scoresShown) {
            this.scoresShown = false;
            this.render();
        } else {
            return false;
        }
        return true;
    }

    moveTo(view, place, step, item = 0) {
        const state = this.saved.state;
        this.view = view;
        state.place = place;
        state.step = step;
        state.item = item;
        if (view !== 'start') state.started = true;
        this.saved.save();
        this.applyTimes();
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
        if (!to) return;
        if (to.view !== 'start') {
            this.moveTo(to.view, to.place, to.step, to.item);
            return;
        }
        this.view = 'start';
        this.timer.reset();
        this.render();
    }

    goTo(place) {
        this.panel = null;
        this.scoresShown = false;
        this.moveTo('play', place, 'question');
    }

    // A warm-up question is never scored, so it takes no marks.
    mark(team) {
        if (this.view !== 'play' || this.scoresShown || this.panel || team >= this.saved.state.teams.length) return;
        if (this.game.isWarmUp(this.saved.state.place)) return;
        this.saved.toggleMark(this.saved.state.place, team);
        this.current.querySelector('.marks')?.replaceWith(teamMarks(this, this.saved.state.place));
        this.showInRoom();
    }

    onQuestion() {
        return this.view === 'play' && !this.scoresShown && this.saved.state.step === 'question';
    }

    toggleTimer() {
        if (!this.onQuestion()) return;
        this.timer.toggle();
        this.showInRoom();
    }

    resetTimer() {
        if (!this.onQuestion()) return;
        this.timer.reset();
        this.showInRoom();
    }

    toggleMute() {
        this.signals.muted = !this.signals.muted;
        this.saved.state.muted = this.signals.muted;
        this.saved.save();
        this.timerBox?.update();
    }

    setTimes(times) {
        Object.assign(this.saved.state, times);
        this.saved.save();
        this.applyTimes();
        if (this.view === 'start') this.render();
    }

    togglePanel(name) {
        if (name === 'scores') {
            if (this.view !== 'play') return;
            this.panel = null;
            this.scoresShown = !this.scoresShown;
            this.render();
            return;
        }
        if (name === 'goto' && !this.game.count) return;
        this.panel = this.panel === name ? null : name;
        this.renderPanel();
        if (!this.panel) this.screen.focus({ preventScroll: true });
    }

    toggleFullScreen() {
        // Refused without a user's press, or where there is no full screen.
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        else document.documentElement.requestFullscreen?.().catch(() => {});
    }

    newGame() {
        if (!window.confirm('Начать новую игру? Отметки, место в игре и команды будут стёрты.')) return;
        this.saved.clear();
        this.signals.muted = false;
        this.applyTimes();
        this.view = 'start';
        this.scoresShown = false;
        this.panel = null;
        this.render();
    }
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
            const { data, mediaUrl } = await readQuestionFiles(files);
            if (!data.packs.length) tell(true, 'Среди выбранных файлов нет файлов с вопросами, только рисунки и звуки.');
            else if (!data.packs.some((pack) => pack.questions?.length)) tell(true, 'В выбранных файлах не нашлось ни одного вопроса.');
            else {
                started = true;
                // The page now holds the game it plays, as a page made for these files does.
                document.getElementById('game-data').textContent = JSON.stringify(data);
                start(data, mediaUrl);
            }
        } catch (error) {
            tell(true, `Не удалось прочитать файлы: ${error.message}.`);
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
    const zone = el('div', { class: 'drop-zone' },
        input, el('label', { class: 'file-button', for: 'files' }, 'Выбрать файлы…'),
        el('p', {}, 'или перетащите их сюда: можно несколько сразу, вместе с их рисунками и звуками'));
    screen.replaceChildren(el('div', { class: 'start empty' },
        el('h1', {}, 'Игра Korvimo'),
        el('p', {}, 'Эта страница ведёт игру по файлам с вопросами: вопрос, таймер на обсуждение и запись ответа, ' +
            'ответ с комментарием, счёт команд. Вопросов в ней пока нет: откройте файлы с ними.'),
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
        open([...event.dataTransfer.files]);
    });
}

function startGame(data, mediaUrl) {
    const game = new Game(data);
    if (mediaUrl) game.mediaUrl = mediaUrl;
    new App(game).render();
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
        screen.replaceChildren(el('p', { class: 'missing', role: 'alert' },
            `Данные игры в этой странице повреждены (${error.message}). Сделайте страницу заново.`));
        return;
    }
    if (data) startGame(data);
    else emptyPage(screen, startGame);
}

main();
