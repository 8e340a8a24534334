// How the archive writes the parts of a question that the game treats
// apart: the reader's notes in its text, the items of a blitz, a duplet or
// a "Своя игра" theme and of its answer, a "Незачёт" written inside an
// answer, an answer's optional words, and the warm-up. Plain data in, plain
// data out: no DOM.

// "[Ведущему: …]", "[Чтецу: …]", "[Ведущим: …]" in any case: said to the
// reader, never shown to the room. "[Раздаточный материал: …]" is not one.
const ReaderNoteStart = /^\[\s*(?:ведущ(?:ему|им)|чтецу)/i;

// A paragraph's text cut into its plain runs and its notes, in order:
// [{ text, note }]. A note left open runs to the paragraph's end.
function readerNoteParts(text) {
    const parts = [];
    let cut = 0;  // where the text not yet given to a part starts
    for (let open = text.indexOf('['); open >= 0; open = text.indexOf('[', open + 1)) {
        const close = text.indexOf(']', open);
        const end = close < 0 ? text.length : close + 1;
        if (!ReaderNoteStart.test(text.slice(open))) continue;
        pushPart(parts, text.slice(cut, open), false);
        pushPart(parts, text.slice(open, end), true);
        cut = end;
        open = end - 1;
    }
    pushPart(parts, text.slice(cut), false);
    return parts;
}

function pushPart(parts, text, note) {
    if (!text) return;
    const last = parts[parts.length - 1];
    if (last && last.note === note) last.text += text;
    else parts.push({ text, note });
}

// The blocks as the room sees them: every note taken out, a paragraph that
// held only notes left out.
function withoutReaderNotes(blocks) {
    const out = [];
    for (const block of blocks || []) {
        if ('p' in block) {
            const text = readerNoteParts(block.p).filter((part) => !part.note).map((part) => part.text).join('')
                .replace(/\s{2,}/g, ' ').trim();
            if (text) out.push({ p: text });
        } else if ('handout' in block) {
            out.push({ handout: withoutReaderNotes(block.handout) });
        } else {
            out.push(block);
        }
    }
    return out;
}

function hasReaderNotes(blocks) {
    return (blocks || []).some((block) => ('p' in block && readerNoteParts(block.p).some((part) => part.note))
        || ('handout' in block && hasReaderNotes(block.handout)));
}

// The kinds of questions played item by item: the word their text starts
// with, or the pack's kind letter ("Вид: Я" is "Своя игра"), whether each
// item has a timer of its own, and whether a reply is checked item by item
// (a blitz or a duplet is taken only when all its answers are).
const ItemKinds = [
    { kind: 'blitz', starts: /^\s*блиц/i, timed: true, checkedByItem: true },
    { kind: 'duplet', starts: /^\s*дуплет/i, timed: true, checkedByItem: true },
    { kind: 'theme', letter: 'Я', timed: false, checkedByItem: false },
];

// "1. …", "2) …", or "а) …", "б) …": at a paragraph's start, or after a
// blank inside it, as a blitz's answer is often written on one line
// ("а) Москва. б) Париж.").
const ItemMarks = /(?<!\S)(?:(\d{1,2})[.)]|([а-е])\))(?=\s)/gi;
const LeadingItemMark = /^\s*(?:\d{1,2}[.)]|[а-е]\))\s+/i;

// How the items' numbers run: the question and its answer number every
// item, 1, 2, … in order; a "Зачёт" or a "Незачёт" may name only some.
const NextItem = (last, number) => number === last + 1;
const LaterItem = (last, number) => number > last;

function markNumber(match) {
    return match[1] ? Number(match[1]) : 'абвгде'.indexOf(match[2].toLowerCase()) + 1;
}

// Where items start in a paragraph, after the item numbered last:
// [{ at, number }]. Of two marks of one number before the next item's, the
// later starts the item: "1. Генрих 2. 2. Людовик" is Генрих II, then Людовик.
function itemCuts(text, last, follows) {
    const marks = [...text.matchAll(ItemMarks)].map((match) => ({ at: match.index, number: markNumber(match) }));
    const cuts = [];
    let from = 0;
    for (;;) {
        const first = marks.findIndex((mark) => mark.at >= from && follows(last, mark.number));
        if (first < 0) return cuts;
        let cut = marks[first];
        for (const mark of marks.slice(first + 1)) {
            if (follows(cut.number, mark.number)) break;
            if (mark.number === cut.number) cut = mark;
        }
        cuts.push(cut);
        last = cut.number;
        from = cut.at + 1;
    }
}

// Blocks as what comes before the first item and the items, each with its
// number and its blocks (pictures after an item belonging to it):
// { preamble, items: [{ number, blocks }] }. A paragraph holding several
// items is cut into one per item.
function splitItems(blocks, follows) {
    const preamble = [];
    const items = [];
    const current = () => (items.length ? items[items.length - 1].blocks : preamble);
    for (const block of blocks || []) {
        const last = items.length ? items[items.length - 1].number : 0;
        const cuts = 'p' in block ? itemCuts(block.p, last, follows) : [];
        if (!cuts.length) {
            current().push(block);
            continue;
        }
        const before = block.p.slice(0, cuts[0].at).trim();
        if (before) current().push({ p: before });
        cuts.forEach((cut, i) => items.push({ number: cut.number, blocks: [{ p: block.p.slice(cut.at, cuts[i + 1]?.at).trim() }] }));
    }
    return { preamble, items };
}

function withoutItemMark(text) {
    return text.replace(LeadingItemMark, '');
}

// The kind of a question played item by item, or undefined. kindLetters:
// the pack's and its tour's "Вид:".
function itemKind(question, kindLetters) {
    const first = (question.text || []).find((block) => 'p' in block);
    return ItemKinds.find((k) => (k.starts && first && k.starts.test(first.p))
        || (k.letter && kindLetters.toUpperCase().includes(k.letter)));
}

// A question's text as its preamble and its items (each one's blocks),
// when the question is of a kind played item by item and numbers two or
// more items 1, 2, … in order: { kind, timed, preamble, items }; otherwise
// null.
function questionItems(question, kindLetters = '') {
    const kind = itemKind(question, kindLetters);
    if (!kind) return null;
    const { preamble, items } = splitItems(question.text, NextItem);
    if (items.length < 2) return null;
    return { kind: kind.kind, timed: kind.timed, preamble, items: items.map((item) => item.blocks) };
}

// A blitz's or a duplet's answer item by item, each with its own "Зачёт"
// and "Незачёт", marks taken off: [{ answer, accepted, rejected }] of
// blocks, or null when the answer does not number two items or more. What
// a "Зачёт" says before any number holds for every item.
function answerItems(question, kindLetters = '') {
    if (!itemKind(question, kindLetters)?.checkedByItem) return null;
    const { items } = splitItems(question.answer, NextItem);
    if (items.length < 2) return null;
    const bare = (blocks) => blocks.map((block, i) => (i === 0 && 'p' in block ? { p: withoutItemMark(block.p) } : block));
    const byNumber = (blocks) => {
        const { preamble, items: named } = splitItems(blocks, LaterItem);
        return (number) => [...preamble, ...bare(named.find((item) => item.number === number)?.blocks || [])];
    };
    const accepted = byNumber(question.accepted);
    const rejected = byNumber(question.rejected);
    return items.map(({ number, blocks }) => ({ answer: bare(blocks), accepted: accepted(number), rejected: rejected(number) }));
}

// "Незачёт:" written inside an answer or a "Зачёт:" paragraph, cut off into
// a part of its own.
const InlineRejected = /\s*Незач[её]т\s*:\s*/i;

function splitInlineRejected(blocks) {
    const kept = [];
    const rejected = [];
    for (const block of blocks || []) {
        const at = 'p' in block ? block.p.search(InlineRejected) : -1;
        if (at < 0) {
            kept.push(block);
            continue;
        }
        const before = block.p.slice(0, at).trim();
        const after = block.p.slice(at).replace(InlineRejected, '').trim();
        if (before) kept.push({ p: before });
        if (after) rejected.push({ p: after });
    }
    return { kept, rejected };
}

// The answer and its fields, in the order shown, under their labels:
// [{ key, label, blocks }], with an inline "Незачёт" moved to that field.
function answerParts(question) {
    const answer = splitInlineRejected(question.answer);
    const accepted = splitInlineRejected(question.accepted);
    const rejected = [...(question.rejected || []), ...answer.rejected, ...accepted.rejected];
    const parts = [{ key: 'answer', label: 'Ответ', blocks: answer.kept }];
    for (const [key, label] of AnswerFields) {
        const blocks = key === 'accepted' ? accepted.kept : key === 'rejected' ? rejected : question[key];
        if (blocks && blocks.length) parts.push({ key, label, blocks });
    }
    return parts;
}

// An answer's "[…]" (words that may be left out) and "(…)" (a gloss or an
// alternative), cut out so they can be shown muted: [{ text, optional }].
function optionalParts(text) {
    const parts = [];
    const pattern = /\[[^\]]*\]|\([^)]*\)/g;
    let at = 0;
    for (const match of text.matchAll(pattern)) {
        if (match.index > at) parts.push({ text: text.slice(at, match.index), optional: false });
        parts.push({ text: match[0], optional: true });
        at = match.index + match[0].length;
    }
    if (at < text.length) parts.push({ text: text.slice(at), optional: false });
    return parts;
}

// The warm-up: a question numbered 0, or one in a tour called "Разминка"
// or "Нулевой …". Played and timed, never scored.
function isWarmUpQuestion(question, tourTitle = '') {
    return String(question.number || '').trim() === '0' || isWarmUpTourTitle(tourTitle);
}

function isWarmUpTourTitle(tourTitle) {
    const title = tourTitle.trim();
    return /^разминка[.!]?$/i.test(title) || /^нулев/i.test(title);
}
