// Keys and taps. Keys are matched by their place on the keyboard
// (KeyboardEvent.code), so T is T on a Russian layout too, where it types "е".

const KeyActions = [
    { codes: ['Space', 'ArrowRight'], action: (app) => app.next() },
    { codes: ['ArrowLeft'], action: (app) => app.back() },
    // A presenter's remote sends PageDown and PageUp: they step once there is no more to scroll.
    { codes: ['PageDown'], action: (app, code) => scrollStage(code) || app.next() },
    { codes: ['PageUp'], action: (app, code) => scrollStage(code) || app.back() },
    { codes: ['ArrowDown', 'ArrowUp', 'Home', 'End'], action: (app, code) => scrollStage(code) },
    { codes: ['KeyT'], action: (app) => app.toggleTimer() },
    { codes: ['KeyR'], action: (app) => app.resetTimer() },
    { codes: ['KeyG'], action: (app) => app.togglePanel('goto') },
    { codes: ['KeyS'], action: (app) => app.togglePanel('scores') },
    { codes: ['KeyB'], action: (app) => app.togglePanel('board') },
    { codes: ['KeyK'], action: (app) => app.togglePanel('team') },
    { codes: ['KeyD'], action: (app) => app.togglePanel('dispute') },
    { codes: ['KeyU'], action: (app) => app.undoMark() },
    { codes: ['KeyF'], action: (app) => app.toggleFullScreen() },
    { codes: ['KeyM'], action: (app) => app.toggleMute() },
    { codes: ['KeyP'], action: (app) => app.openRoom() },
    { codes: ['KeyH'], action: (app) => app.toggleNotes() },
    { codes: ['Slash'], action: (app) => app.togglePanel('keys') },
    { codes: ['Escape'], action: (app) => app.closePanel() },
];

// Scrolls a text longer than the screen: the stage, or the page where it
// scrolls as a whole (a phone). Says whether it moved.
function scrollStage(code) {
    const stage = document.querySelector('#screen .stage');
    const scroller = stage && stage.scrollHeight > stage.clientHeight + 1 ? stage : document.scrollingElement;
    const page = scroller.clientHeight * 0.9;
    const to = { ArrowDown: scroller.scrollTop + page / 6, ArrowUp: scroller.scrollTop - page / 6,
        PageDown: scroller.scrollTop + page, PageUp: scroller.scrollTop - page, Home: 0, End: scroller.scrollHeight }[code];
    const before = scroller.scrollTop;
    scroller.scrollTo({ top: to, behavior: 'instant' });
    return scroller.scrollTop !== before;
}

// 1 to 9 mark the first nine teams, 0 the tenth.
function teamOfKey(code) {
    const match = /^(?:Digit|Numpad)([0-9])$/.exec(code);
    return match ? (Number(match[1]) + 9) % 10 : -1;
}

function isTextField(target) {
    return target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement;
}

// Tab and Shift+Tab go round the open dialog's controls, never behind it.
function keepFocusInPanel(event) {
    const panel = document.querySelector('#overlay .panel');
    if (!panel || event.code !== 'Tab') return false;
    const focusable = [...panel.querySelectorAll('button, input, select, textarea, a[href]')].filter((node) => !node.disabled);
    if (!focusable.length) return false;
    const at = focusable.indexOf(document.activeElement);
    const next = event.shiftKey ? (at <= 0 ? focusable.length - 1 : at - 1) : (at + 1) % focusable.length;
    event.preventDefault();
    focusable[next].focus();
    return true;
}

function handleKey(app, event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return;
    if (keepFocusInPanel(event)) return;
    if (app.view === 'training') {
        app.training.handleKey(event);
        return;
    }
    const { code } = event;
    // The screen on show may take a key first (the score sheet its arrows).
    if (app.current?.onKey?.(event)) return;
    // In a text field keys type; only Enter (start the game, go to the
    // number) and Escape act.
    if (isTextField(event.target)) {
        if (code === 'Escape') {
            event.preventDefault();
            app.closePanel();
        // A search box's Enter searches.
        } else if ((code === 'Enter' || code === 'NumpadEnter') && app.view === 'start' && !app.panel && event.target.type !== 'search') {
            event.preventDefault();
            // Leaving the field commits a time typed into it before the game starts.
            event.target.blur();
            app.next();
        }
        return;
    }
    // Enter presses the focused button; elsewhere it steps on from the start screen.
    if (code === 'Enter' || code === 'NumpadEnter') {
        if (event.target instanceof HTMLButtonElement || app.view !== 'start' || app.panel) return;
        event.preventDefault();
        app.next();
        return;
    }
    // "?" is Shift+7 on a Russian layout: the list of keys, not team 7.
    const team = event.key === '?' ? -1 : teamOfKey(code);
    if (team >= 0) {
        event.preventDefault();
        app.mark(team);
        return;
    }
    const entry = KeyActions.find((k) => k.codes.includes(code)) || (event.key === '?' ? KeyActions.find((k) => k.codes.includes('Slash')) : null);
    if (!entry) return;
    // Space would also press the focused button; here it always steps.
    event.preventDefault();
    if (!event.repeat || code.startsWith('Arrow') || code.startsWith('Page')) entry.action(app, code);
}

// On a touch screen a tap on the right third of the game steps on, on the
// left third back; taps on buttons, fields, pictures' controls act as usual.
function handleTap(app, event) {
    if (event.pointerType !== 'touch' && event.pointerType !== 'pen') return;
    if (app.view !== 'play' || app.panel) return;
    if (event.target.closest('button, input, a, audio, label, select, textarea')) return;
    const third = window.innerWidth / 3;
    if (event.clientX >= 2 * third) app.next();
    else if (event.clientX < third) app.back();
}

function attachControls(app) {
    document.addEventListener('keydown', (event) => handleKey(app, event));
    // Space's keyup would press a focused button.
    document.addEventListener('keyup', (event) => {
        if (event.code === 'Space' && !isTextField(event.target)) event.preventDefault();
    });
    document.getElementById('screen').addEventListener('pointerup', (event) => handleTap(app, event));
}
