// The host's window and the room's talk by messages only: a page opened from
// a file has an origin of its own, so neither can reach into the other's
// document. The host sends the room the whole of what it is to show after
// every change; the room only shows it, and never changes the game. Either
// may be reloaded or closed: each says so when it comes and goes, and the
// host answers a room that comes with what it shows now.
//
// A port is { send(message), listen(handler) }: a BroadcastChannel between
// the windows, or their window.postMessage, handed in by the page.

const RoomWindowName = 'korvimo-room';

function roomChannelName(gameKey) {
    return `korvimo-room:${gameKey}`;
}

// The room's address: the page itself, told by its hash which game to follow.
function roomHash(gameKey) {
    return `#room=${encodeURIComponent(gameKey)}`;
}

// The game a page opened as a room follows, or null for the host's page.
function roomGameKey(hash) {
    const match = /^#room=(.+)$/.exec(hash || '');
    return match ? decodeURIComponent(match[1]) : null;
}

class RoomHost {
    // onRoomsChange(open) is called when the first room comes or the last
    // goes; fileOf(name) gives a picture or sound the user picked, or null.
    constructor(ports, onRoomsChange, fileOf = () => null) {
        this.ports = ports;
        this.onRoomsChange = onRoomsChange;
        this.fileOf = fileOf;
        this.rooms = new Set();
        this.view = null;
        this.sentFiles = new Set();
        for (const port of ports) port.listen((message) => this.receive(message));
        // A room left open by this window before a reload answers this.
        this.send({ kind: 'host' });
    }

    get open() { return this.rooms.size > 0; }

    show(view) {
        this.view = view;
        this.sendView();
    }

    // The view, then each picked file it names that the rooms lack.
    sendView() {
        this.send({ kind: 'view', view: this.view });
        for (const name of this.view.media || []) {
            const file = this.fileOf(name);
            if (!file || this.sentFiles.has(name)) continue;
            this.sentFiles.add(name);
            this.send({ kind: 'media', name, file });
        }
    }

    close() {
        this.send({ kind: 'host-closed' });
    }

    send(message) {
        for (const port of this.ports) port.send(message);
    }

    receive(message) {
        if (!message || typeof message.room !== 'string') return;
        const wasOpen = this.open;
        if (message.kind === 'room') {
            this.rooms.add(message.room);
            this.sentFiles.clear();  // a room new or reloaded has none
            if (this.view) this.sendView();
        } else if (message.kind === 'room-closed') {
            this.rooms.delete(message.room);
        } else {
            return;
        }
        if (this.open !== wasOpen) this.onRoomsChange?.(this.open);
    }
}

class RoomFollower {
    // onView(view) is called with each view the host sends that differs from
    // the one on show; onHostGone() when the host's window closes;
    // onFile(name, file) with each picked picture or sound the host sends.
    constructor(ports, id, onView, onHostGone, onFile = () => {}) {
        this.ports = ports;
        this.id = id;
        this.onView = onView;
        this.onHostGone = onHostGone;
        this.onFile = onFile;
        this.shown = '';
        for (const port of ports) port.listen((message) => this.receive(message));
        this.send({ kind: 'room' });
    }

    close() {
        this.send({ kind: 'room-closed' });
    }

    send(message) {
        for (const port of this.ports) port.send({ ...message, room: this.id });
    }

    receive(message) {
        if (!message) return;
        if (message.kind === 'host') {
            this.send({ kind: 'room' });
        } else if (message.kind === 'host-closed') {
            // The room says so in place of the view: the host's next one,
            // the same after a reload, is shown again.
            this.shown = '';
            this.onHostGone?.();
        } else if (message.kind === 'media' && typeof message.name === 'string' && message.file) {
            this.onFile(message.name, message.file);
        } else if (message.kind === 'view' && message.view) {
            // The same view may come by two ports, or again after a reload.
            const text = JSON.stringify(message.view);
            if (text === this.shown) return;
            this.shown = text;
            this.onView(message.view);
        }
    }
}
