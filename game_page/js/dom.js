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

function mediaBlock(kind, name, game) {
    const url = isPlainFileName(name) ? (game.mediaUrl || fileBesidePage)(name) : null;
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

// The blocks of a question's text or of one of its fields: paragraphs,
// pictures, sounds and handouts. paragraph(text) makes a paragraph's element,
// where its text is shown in parts (the reader's notes, an answer's optional words).
function blocks(list, game, paragraph = (text) => el('p', {}, text)) {
    const out = [];
    for (const block of list || []) {
        if ('p' in block) out.push(paragraph(block.p));
        else if ('pic' in block) out.push(mediaBlock('pic', block.pic, game));
        else if ('aud' in block) out.push(mediaBlock('aud', block.aud, game));
        else if ('handout' in block)
            out.push(el('div', { class: 'handout', role: 'group', 'aria-label': 'Раздаточный материал' },
                el('p', { class: 'handout-label' }, 'Раздаточный материал'), blocks(block.handout, game, paragraph)));
    }
    return out;
}
