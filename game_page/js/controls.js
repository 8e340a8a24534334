// Keys and taps. Keys are matched by their place on the keyboard
// (KeyboardEvent.code), so T is T on a Russian layout too, where it types "е".

const KeyActions = [
    { codes: ['Space', 'ArrowRight', 'PageDown'], action: (app) => app.next() },
    { codes: ['ArrowLeft', 'PageUp'], action: (app) => app.back() },
    { codes: ['KeyT'], action: (app) => app.toggleTimer() },
    { codes: ['KeyR'], action: (app) => app.resetTimer() },
    { codes: ['KeyG'], action: (app) => app.togglePanel('goto') },
    { codes: ['KeyS'], action: (app) => app.togglePanel('scores') },
    { codes: ['KeyF'], action: (app) => app.toggleFullScreen() },
    { codes: ['KeyM'], action: (app) => app.toggleMute() },
    { codes: ['Slash'], action: (app) => app.togglePanel('keys') },
    { codes: ['Escape'], action: (app) => app.closePanel() },
];

function teamOfKey(code) {
    const match = /^(?:Digit|Numpad)([1-9])$/.exec(code);
    return match ? Number(match[1]) - 1 : -1;
}

function isTextField(target) {
    return target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement;
}

function handleKey(app, event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return;
    if (app.view === 'training') {
        app.training.handleKey(event);
        return;
    }
    const { code } = event;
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
    const team = teamOfKey(code);
    if (team >= 0) {
        event.preventDefault();
        app.mark(team);
        return;
    }
    const entry = KeyActions.find((k) => k.codes.includes(code)) || (event.key === '?' ? KeyActions.find((k) => k.codes.includes('Slash')) : null);
    if (!entry) return;
    // Space would also press the focused button; here it always steps.
    event.preventDefault();
    if (!event.repeat || code.startsWith('Arrow') || code.startsWith('Page')) entry.action(app);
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
