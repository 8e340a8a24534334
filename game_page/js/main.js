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
        this.timer.setTimes(this.saved.state.discussion, this.saved.state.writing);
        this.view = 'start';       // 'start', 'play' or 'end'
        this.scoresShown = false;  // the scores over the game
        this.panel = null;         // 'keys' or 'goto', over whatever is on show
        this.screen = document.getElementById('screen');
        this.overlay = document.getElementById('overlay');
        this.current = null;
        game.onLayoutChange = () => this.current?.fit?.();
        window.addEventListener('resize', () => this.current?.fit?.());
        preparePrinting(game);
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

    moveTo(view, place, step) {
        const state = this.saved.state;
        this.view = view;
        state.place = place;
        state.step = step;
        if (view !== 'start') state.started = true;
        this.saved.save();
        this.timer.reset();
        this.render();
    }

    next() {
        if (this.closePanel()) return;
        const { place, step } = this.saved.state;
        if (this.view === 'start') {
            if (this.game.count) this.moveTo('play', place, this.saved.state.started ? step : 'question');
        } else if (this.view === 'play') {
            if (step === 'question') this.moveTo('play', place, 'answer');
            else if (place + 1 < this.game.count) this.moveTo('play', place + 1, 'question');
            else this.moveTo('end', place, 'answer');
        }
    }

    back() {
        if (this.closePanel()) return;
        const { place, step } = this.saved.state;
        if (this.view === 'end') this.moveTo('play', place, 'answer');
        else if (this.view !== 'play') return;
        else if (step === 'answer') this.moveTo('play', place, 'question');
        else if (place > 0) this.moveTo('play', place - 1, 'answer');
        else {
            this.view = 'start';
            this.timer.reset();
            this.render();
        }
    }

    goTo(place) {
        this.panel = null;
        this.scoresShown = false;
        this.moveTo('play', place, 'question');
    }

    mark(team) {
        if (this.view !== 'play' || this.scoresShown || this.panel || team >= this.saved.state.teams.length) return;
        this.saved.toggleMark(this.saved.state.place, team);
        this.current.querySelector('.marks')?.replaceWith(teamMarks(this, this.saved.state.place));
    }

    onQuestion() {
        return this.view === 'play' && !this.scoresShown && this.saved.state.step === 'question';
    }

    toggleTimer() {
        if (this.onQuestion()) this.timer.toggle();
    }

    resetTimer() {
        if (this.onQuestion()) this.timer.reset();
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
        this.timer.setTimes(this.saved.state.discussion, this.saved.state.writing);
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
        this.timer.setTimes(this.saved.state.discussion, this.saved.state.writing);
        this.view = 'start';
        this.scoresShown = false;
        this.panel = null;
        this.render();
    }
}

// The page without questions in it asks for question files. Reading them
// needs the question file reader built into the page: its script, listed
// before this one, defines readQuestionFiles(files), which gives, for the
// File objects chosen, a promise of { data, mediaUrl }: the game's data,
// {"packs":[...]}, and the address of a picture or sound of that name among
// the files chosen (null when it is not among them).
function emptyPage(screen, start) {
    const canRead = typeof readQuestionFiles === 'function';
    const status = el('p', { class: canRead ? 'status' : 'missing', role: 'status' },
        canRead ? '' : 'Чтение файлов в эту страницу ещё не встроено. Страницу с вопросами делает команда ' +
            '«korvimo-pack --game -o ПАПКА ФАЙЛЫ…».');
    const input = el('input', { type: 'file', id: 'files', multiple: true, accept: '.txt,text/plain,image/*,audio/*',
        disabled: !canRead,
        onchange: async () => {
            if (!input.files.length) return;
            status.textContent = 'Читаю файлы…';
            try {
                // eslint-disable-next-line no-undef
                const { data, mediaUrl } = await readQuestionFiles([...input.files]);
                start(data, mediaUrl);
            } catch (error) {
                status.textContent = `Не удалось прочитать файлы: ${error.message}`;
            }
        } });
    screen.replaceChildren(el('div', { class: 'start empty' },
        el('h1', {}, 'Игра Korvimo'),
        el('p', {}, 'В этой странице нет вопросов. Выберите файлы с вопросами (можно несколько сразу, вместе с их рисунками).'),
        input, el('label', { class: 'file-button', for: 'files' }, 'Выбрать файлы…'),
        status));
}

function startGame(data, mediaUrl) {
    const game = new Game(data);
    if (mediaUrl) game.mediaUrl = mediaUrl;
    new App(game).render();
}

function main() {
    const screen = document.getElementById('screen');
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
