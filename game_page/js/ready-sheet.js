// The score sheet S would open, made ahead while the game stands still and
// laid out in a hidden box, so that S only has to put it on the screen. A
// sheet of a hundred teams made at the press took a third longer to show,
// most of it the first time the page made one at all. It is made again
// after every change of the game, and S takes it only while nothing it
// shows has changed since (sheetKey); otherwise S makes its own, as it
// would without this.
// The box's content is its own closed tree, with the page's style: nothing
// that looks for the sheet on the page finds this one.
class ReadySheet {
    // make: the sheet's screen, or null where S would not open one;
    // key: what that screen depends on, as one string.
    constructor(box, make, key) {
        this.root = box.attachShadow({ mode: 'closed' });
        this.root.append(document.querySelector('head style').cloneNode(true));  // the page has one style sheet
        this.make = make;
        this.key = key;
        this.made = null;
        this.pending = false;
    }

    // After a change: the sheet made again once the page is idle.
    prepare() {
        if (this.pending) return;
        this.pending = true;
        whenIdle(() => {
            this.pending = false;
            this.made?.node.remove();
            const node = this.make();
            this.made = node && { node, key: this.key() };
            if (node) this.root.append(node);
        });
    }

    // The sheet made for things as they are now, if there is one. The box is
    // left empty either way: the screen about to show is the only one.
    take() {
        const { made } = this;
        this.made = null;
        made?.node.remove();
        return made && made.key === this.key() ? made.node : null;
    }
}

// Browsers without idle callbacks wait a little instead.
function whenIdle(run) {
    if (window.requestIdleCallback) window.requestIdleCallback(run, { timeout: 1000 });
    else setTimeout(run, 200);
}
