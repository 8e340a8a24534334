// The room's window: the page opened with "#room=…", shown on the projector.
// It draws the views the host's window sends (room-view.js) and holds no
// controls; F puts it on the whole screen.

// The ports between the windows of one game (room-link.js).
function roomPorts(gameKey) {
    if (typeof BroadcastChannel !== 'function') return [];
    const channel = new BroadcastChannel(roomChannelName(gameKey));
    return [{
        send: (message) => channel.postMessage(message),
        listen: (handler) => channel.addEventListener('message', (event) => handler(event.data)),
    }];
}

// The room's timer counts on its own from the host's start, and is silent:
// the host's window gives the signals.
const SilentSignals = { muted: true, wake() {}, play() {} };

function followTimer(timer, shown) {
    timer.discussion = shown.discussion;
    timer.writing = shown.writing;
    timer.restore(shown.snapshot);
}

function timerPhaseText(timer) {
    const { phase } = timer.view();
    if (phase !== 'over' && !timer.running && timer.elapsed() > 0) return 'пауза';
    return { discussion: 'обсуждение', writing: 'запись ответа', over: 'время вышло' }[phase];
}

function roomQuestion(view, media, timer) {
    const seconds = el('span', { class: 'seconds' });
    const phase = el('span', { class: 'phase' });
    const clock = el('div', { class: 'room-timer', role: 'timer' }, seconds, phase);
    clock.update = () => {
        seconds.textContent = String(timer.view().left);
        phase.textContent = timerPhaseText(timer);
        clock.dataset.phase = timer.view().phase;
    };
    const content = el('div', { class: 'content' });
    if (view.item) content.append(el('p', { class: 'item-label' }, view.item));
    if (view.screen === 'question') content.append(el('div', { class: 'question-text' }, blocks(view.text, media)));
    else
        for (const part of view.answer)
            content.append(part.label === 'Ответ'
                ? el('div', { class: 'answer-text' }, el('h2', {}, part.label), blocks(part.blocks, media))
                : el('div', { class: 'field' }, el('h3', {}, part.label), blocks(part.blocks, media)));
    const stage = el('div', { class: 'stage' }, content);
    const node = el('div', { class: `play room ${view.screen}` },
        el('header', { class: 'bar' },
            el('h1', { class: 'where' }, view.heading),
            view.warmUp ? el('span', { class: 'warm-up' }, 'разминка') : null,
            el('span', { class: 'place' }, view.place)),
        stage,
        view.screen === 'question' ? el('footer', { class: 'controls' }, clock) : null);
    node.timer = view.screen === 'question' ? clock : null;
    node.fit = () => fitText(stage, content, view.screen === 'question' ? 96 : 64);
    // The stage is what the bars leave: when the timer's seconds come in, or
    // a heading wraps, it shrinks, and the text is fitted to it again.
    let fittedTo = null;
    const resizes = new ResizeObserver(() => {
        if (fittedTo === stage.clientHeight) return;
        fittedTo = stage.clientHeight;
        node.fit();
    });
    resizes.observe(stage);
    node.leave = () => resizes.disconnect();
    return node;
}

function roomScores(view) {
    const screen = scoreboardScreen(view);
    screen.classList.add('room-scores');
    return screen;
}

function roomBreak(view) {
    return el('div', { class: 'play room break' },
        el('header', { class: 'bar' }, el('h1', { class: 'where' }, 'Перерыв'), el('span', { class: 'place' }, view.place)),
        el('div', { class: 'stage' }, el('div', { class: 'content break-content' }, el('h2', {}, `Дальше — ${view.next}`))));
}

function roomMessage(title, text) {
    return el('div', { class: 'start room-message' }, el('h1', {}, title), el('p', {}, text));
}

function roomPage(screen, gameKey) {
    document.title = 'Korvimo: экран для зала';
    document.documentElement.classList.add('room-window');
    let current = null;
    const media = { mediaUrl: null, onLayoutChange: () => current?.fit?.() };
    const timer = new GameTimer(SilentSignals, () => current?.timer?.update());
    const show = (node) => {
        current?.leave?.();
        screen.replaceChildren(node);
        current = node;
        // The timer's seconds first: they make the footer as tall as it stays.
        current.timer?.update();
        node.fit?.();
    };
    // The pictures and sounds the host sent, under their own object URLs.
    const files = new Map();
    let last = null;
    const render = (view) => {
        last = view;
        media.mediaUrl = view.media ? (name) => files.get(name) || null : null;
        if (view.screen === 'question' || view.screen === 'answer') {
            show(roomQuestion(view, media, timer));
            if (view.timer) followTimer(timer, view.timer);
            else timer.reset();
        } else if (view.screen === 'scores') show(roomScores(view));
        else if (view.screen === 'end') show(roomMessage('Игра окончена', 'Спасибо за игру!'));
        else if (view.screen === 'break') show(roomBreak(view));
        else show(roomMessage('Экран для зала', 'Вопрос появится здесь, когда ведущий начнёт игру. F — во весь экран.'));
    };
    render({ screen: 'waiting' });
    const id = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
    const follower = new RoomFollower(roomPorts(gameKey), id, render,
        () => show(roomMessage('Окно ведущего закрыто', 'Откройте игру снова: этот экран её найдёт.')),
        (name, file) => {
            if (files.has(name) || !(file instanceof Blob)) return;
            files.set(name, URL.createObjectURL(file));
            if (last?.media?.includes(name)) render(last);
        });
    window.addEventListener('pagehide', () => follower.close());
    window.addEventListener('resize', () => current?.fit?.());
    document.addEventListener('keydown', (event) => {
        if (event.code !== 'KeyF' || event.ctrlKey || event.altKey || event.metaKey) return;
        event.preventDefault();
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        else document.documentElement.requestFullscreen?.().catch(() => {});
    });
}
