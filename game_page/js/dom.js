// Building the page's elements. Every text from the game's data goes in as
// a text node (textContent, append of a string), never as markup.

function el(tag, props, ...children) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(props || {})) {
        if (value === undefined || value === null || value === false) continue;
        if (key === 'class') node.className = value;
        else if (key === 'text') node.textContent = value;
        else if (key.startsWith('on')) node.addEventListener(key.slice(2), value);
        else node.setAttribute(key, value === true ? '' : String(value));
    }
    for (const child of children.flat(Infinity)) if (child !== null && child !== undefined && child !== false) node.append(child);
    return node;
}

function button(label, onclick, props = {}) {
    return el('button', { type: 'button', onclick, ...props }, label);
}

// A key's sign beside a button's label, so the keys are learnt by using the buttons.
function keyHint(key) {
    return el('kbd', { 'aria-hidden': 'true' }, key);
}

// Pictures and sounds are files beside the page, named by a plain file
// name; anything else (a folder, a way up, a hidden file) is never looked
// up, and shows as missing.
function isPlainFileName(name) {
    return typeof name === 'string' && name !== '' && !/[/\\:\0]/.test(name) && !name.startsWith('.');
}

// Where the page looks for it says where the host is to put it.
function missingMedia(kind, name, game) {
    const where = game.mediaUrl ? 'не выбран вместе с файлами вопросов' : 'не найден рядом со страницей';
    return el('p', { class: 'missing', role: 'note' }, `${kind} «${name}» ${where}`);
}

// Where a picture or a sound of the game is read from: the file of that
// name beside the page. A page that reads its question files itself may
// set game.mediaUrl to give the files the user picked instead.
function fileBesidePage(name) {
    return encodeURIComponent(name);
}

// A pack that names the page itself as a picture would have the page load
// itself; names compare as Windows compares them, whatever their capitals.
function isThePage(name) {
    const own = decodeURIComponent(location.pathname.split('/').pop() || '');
    return [own, 'Korvimo_Game.html'].some((page) => page !== '' && page.toLowerCase() === name.toLowerCase());
}

function mediaBlock(kind, name, game) {
    const beside = isPlainFileName(name) && (game.mediaUrl || !isThePage(name));
    const url = beside ? (game.mediaUrl || fileBesidePage)(name) : null;
    const what = kind === 'pic' ? 'Рисунок' : 'Звук';
    if (!url) return missingMedia(what, name, game);
    const media = kind === 'pic'
        ? el('img', { src: url, alt: `Рисунок ${name}` })
        : el('audio', { src: url, controls: true, preload: 'metadata', 'aria-label': `Звук ${name}` });
    const figure = el('figure', { class: kind === 'pic' ? 'picture' : 'sound' }, media);
    media.addEventListener('error', () => figure.replaceWith(missingMedia(what, name, game)), { once: true });
    // A picture that arrives changes how much room the text has.
    if (kind === 'pic') media.addEventListener('load', () => game.onLayoutChange?.(), { once: true });
    return figure;
}

// A screen lays out at most ShownAtOnce letters of its text at first, and
// the rest a piece of that size at a time as the stage is scrolled down to
// it: a question of any length shows at once, from its start. A paragraph
// is cut between pieces, at a blank near the cut where there is one.
const ShownAtOnce = 12000;
// A browser's line breaking slows down sharply on a long run of letters with
// no place to break; such a run is given one every so many letters.
const LongestUnbroken = 60;
// A picture or a sound counts as so many letters: a question of thousands of
// pictures shows a piece of them at a time too.
const MediaLetters = 500;

// The letters a screen may still lay out, and what waits past them: each
// entry appends the rest of one list of blocks where it belongs, in order.
class TextBudget {
    constructor() {
        this.left = ShownAtOnce;
        this.waiting = [];
    }

    get spent() { return this.waiting.length > 0; }

    // The next piece. What a piece leaves waiting comes before what waited
    // already, as it stands before it in the text.
    showMore() {
        this.left = ShownAtOnce;
        while (this.left > 0 && this.waiting.length) {
            const next = this.waiting.shift();
            const after = this.waiting;
            this.waiting = [];
            next();
            this.waiting = this.waiting.concat(after);
        }
    }
}

// Where a piece of at most limit letters ends: after a blank near the limit,
// else at it, never between the halves of a letter written as two units.
function pieceEnd(text, limit) {
    if (text.length <= limit) return text.length;
    const blank = text.lastIndexOf(' ', limit - 1);
    if (blank >= limit * 0.9) return blank + 1;
    const unit = text.charCodeAt(limit - 1);
    return unit >= 0xd800 && unit <= 0xdbff ? limit + 1 : limit;
}

// The text with a line-break opportunity (<wbr>) in every long run of letters.
function breakable(text) {
    const parts = [];
    let from = 0;
    for (const run of text.matchAll(new RegExp(`\\S{${LongestUnbroken}}(?=\\S)`, 'gu'))) {
        const end = run.index + run[0].length;
        parts.push(text.slice(from, end), el('wbr', {}));
        from = end;
    }
    parts.push(text.slice(from));
    return parts;
}

// decorate(text) gives a paragraph's nodes: its text in parts where some are
// shown apart (the reader's notes, an answer's optional words: host-view.js).
function appendParagraph(parent, text, budget, continued = false, decorate = breakable) {
    const end = budget ? pieceEnd(text, budget.left) : text.length;
    const paragraph = el('p', { class: continued ? 'continued' : null }, decorate(text.slice(0, end)));
    parent.append(paragraph);
    if (!budget) return;
    budget.left -= end;
    if (end < text.length) {
        paragraph.classList.add('cut');
        budget.waiting.push(() => appendParagraph(parent, text.slice(end), budget, true, decorate));
    }
}

// The blocks of a question's text or of one of its fields, appended to
// parent: paragraphs, pictures, sounds and handouts. With a budget, what is
// past it waits in the budget; without, everything is appended (a print).
function appendBlocks(parent, list, game, budget = null, from = 0, decorate = breakable) {
    const all = list || [];
    for (let i = from; i < all.length; ++i) {
        if (budget && budget.left <= 0) {
            budget.waiting.push(() => appendBlocks(parent, all, game, budget, i, decorate));
            return;
        }
        const block = all[i];
        if ('p' in block) appendParagraph(parent, String(block.p), budget, false, decorate);
        else if ('pic' in block || 'aud' in block) {
            const kind = 'pic' in block ? 'pic' : 'aud';
            parent.append(mediaBlock(kind, block[kind], game));
            if (budget) budget.left -= MediaLetters;
        } else if ('handout' in block) {
            const handout = el('div', { class: 'handout', role: 'group', 'aria-label': 'Раздаточный материал' },
                el('p', { class: 'handout-label' }, 'Раздаточный материал'));
            parent.append(handout);
            appendBlocks(handout, block.handout, game, budget, 0, decorate);
        }
    }
}

// The blocks of a list as one piece, for a parent still to be built.
function blocks(list, game, decorate = breakable) {
    const out = document.createDocumentFragment();
    appendBlocks(out, list, game, null, 0, decorate);
    return out;
}
