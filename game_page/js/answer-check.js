// Whether a typed reply would be taken for a question's answer: a hint for
// the player, who has the last word. The rules, after the game's own (case,
// spelling, punctuation, form and typos cost nothing while the reply cannot
// be read two ways):
// - Both sides are compared as their words' letters and digits only: lower
//   case, ё as е, look-alike Latin and Cyrillic letters in a word of both as
//   its main alphabet's, numbers in words as digits, Roman numerals too.
// - The answers taken: the answer with and without its "[…]" parts, without
//   "(…)" and as each text inside "(…)", without a leading "Это", and every
//   "Зачёт" alternative (split on ";", ",", " или ", " / "); "Незачёт"
//   answers, in their field or after "Незачёт:" in another, are refused.
// - "засчитано": a taken answer exactly up to 3 letters, within 1 typo up to
//   5, one per six letters beyond; the same words in other forms (a stem of
//   3 letters or more, other endings of up to 3). Numbers match exactly.
// - "похоже": within twice the typos, or the words of one among the
//   other's in their order, of at least 4 letters.
// A reply that a refused answer would take is missed, unless it is exactly
// one of the answers taken.

const Verdicts = {
    taken: 'засчитано',
    near: 'похоже',
    missed: 'не засчитано',
};

// Letters drawn alike in the two alphabets. In a word of both, the fewer
// become the more: "Kошка" typed with a Latin K is "кошка".
const LookalikeLetters = [['a', 'а'], ['c', 'с'], ['e', 'е'], ['o', 'о'], ['p', 'р'], ['x', 'х'], ['y', 'у'],
    ['A', 'А'], ['B', 'В'], ['C', 'С'], ['E', 'Е'], ['H', 'Н'], ['K', 'К'], ['M', 'М'], ['O', 'О'], ['P', 'Р'],
    ['T', 'Т'], ['X', 'Х'], ['Y', 'У']];
const AsCyrillic = new Map(LookalikeLetters);
const AsLatin = new Map(LookalikeLetters.map(([latin, cyrillic]) => [cyrillic, latin]));

const NumberWords = new Map(Object.entries({
    ноль: 0, нуль: 0, один: 1, одна: 1, одно: 1, два: 2, две: 2, три: 3, четыре: 4, пять: 5, шесть: 6, семь: 7,
    восемь: 8, девять: 9, десять: 10, одиннадцать: 11, двенадцать: 12, тринадцать: 13, четырнадцать: 14,
    пятнадцать: 15, шестнадцать: 16, семнадцать: 17, восемнадцать: 18, девятнадцать: 19, двадцать: 20,
    тридцать: 30, сорок: 40, пятьдесят: 50, шестьдесят: 60, семьдесят: 70, восемьдесят: 80, девяносто: 90,
    сто: 100, двести: 200, триста: 300, четыреста: 400, пятьсот: 500, шестьсот: 600, семьсот: 700,
    восемьсот: 800, девятьсот: 900,
}));
const ThousandWords = new Set(['тысяча', 'тысячи', 'тысяч']);
const RomanNumeral = /^(?=[mdclxvi])m{0,3}(?:cm|cd|d?c{0,3})(?:xc|xl|l?x{0,3})(?:ix|iv|v?i{0,3})$/;
const RomanDigits = { i: 1, v: 5, x: 10, l: 50, c: 100, d: 500, m: 1000 };

// Letters that end the forms of a word ("кошк-ами", "лифт-ом"), so that
// another ending is another form and not another word ("лифт-ер").
const EndingLetters = /^[аеиоуыэюяйьмхвгтлшс]*$/;

// Words of a "Зачёт" line that say how to judge, not what to take.
const JudgingNotes = /^(?:по смыслу|точный ответ|синонимичные ответы|аналогичные ответы|в любой форме|и т\.? ?[пд]\.?)$/;

function lookalikesAsOneAlphabet(word) {
    const cyrillic = (word.match(/[\u0400-\u04ff]/g) || []).length;
    const latin = (word.match(/[a-zA-Z]/g) || []).length;
    if (!cyrillic || !latin) return word;
    const map = cyrillic >= latin ? AsCyrillic : AsLatin;
    return [...word].map((ch) => map.get(ch) ?? ch).join('');
}

// "XIV" and "xiv" are 14; a lone small "i" or "x" is a letter, "I" a number.
function romanAsDigits(word) {
    const small = word.toLowerCase();
    if ((word === small && word.length < 2) || !RomanNumeral.test(small)) return null;
    let value = 0;
    for (let i = 0; i < small.length; ++i) {
        const digit = RomanDigits[small[i]];
        value += digit < (RomanDigits[small[i + 1]] || 0) ? -digit : digit;
    }
    return String(value);
}

// "двадцать пять" is "25", "тысяча восемьсот двенадцать" "1812", while
// "десять, одиннадцать" stays two numbers: a word joins the number before
// it only where it fills a smaller place.
function numberWordsAsDigits(words) {
    const out = [];
    let total = null;
    let group = 0;
    let last = 0;
    const flush = () => {
        if (total !== null) out.push(String(total + group));
        total = null;
        group = 0;
        last = 0;
    };
    for (const word of words) {
        if (NumberWords.has(word)) {
            const value = NumberWords.get(word);
            const fills = total !== null && (last === 0 || (last >= 100 && value < 100) || (last >= 20 && last < 100 && value < 10));
            if (!fills) flush();
            total ??= 0;
            group += value;
            last = value;
        } else if (ThousandWords.has(word)) {
            total = (total ?? 0) + (group || 1) * 1000;
            group = 0;
            last = 0;
        } else {
            flush();
            out.push(word);
        }
    }
    flush();
    return out;
}

// The words of a text as compared: small letters and digits, ё as е.
function answerWords(text) {
    const words = text.normalize('NFC').split(/[^\p{L}\p{N}]+/u).filter(Boolean)
        .map((word) => romanAsDigits(word) ?? lookalikesAsOneAlphabet(word).toLowerCase().replace(/ё/g, 'е'));
    return numberWordsAsDigits(words);
}

// Every form of one answer: "[…]" parts kept and dropped (all, and each
// alone), "(…)" parts dropped, and each text inside "(…)".
function answerForms(text) {
    const forms = new Set();
    const optional = [...text.matchAll(/\[([^\]]*)\]/g)];
    const keepAll = text.replace(/\[([^\]]*)\]/g, '$1');
    const bases = [keepAll, text.replace(/\[[^\]]*\]/g, ' ')];
    optional.forEach((_, skipped) => {
        let at = -1;
        bases.push(text.replace(/\[([^\]]*)\]/g, (whole, inside) => (++at === skipped ? ' ' : inside)));
    });
    for (const base of bases) {
        forms.add(base);
        const inner = [...base.matchAll(/\(([^)]*)\)/g)].map((m) => m[1]);
        if (!inner.length) continue;
        forms.add(base.replace(/\([^)]*\)/g, ' '));
        for (const part of inner) if (!JudgingNotes.test(part.trim().toLowerCase())) forms.add(part);
    }
    return [...forms];
}

// A "Зачёт" or "Незачёт" line's alternatives.
function alternatives(text) {
    return text.split(/;|,|\s+или\s+|\s+\/\s+|\n/)
        .map((part) => part.trim().replace(/\s*и\s+т\.\s*[пд]\.?$/i, '').trim())
        .filter((part) => part && !JudgingNotes.test(part.toLowerCase().replace(/[.!]+$/, '')));
}

// What a question takes and refuses, as lists of word lists. "Незачёт"
// written inside the answer or the "Зачёт" line starts the refused ones.
function answerTargets({ answer = '', accepted = '', rejected = '' }) {
    const refusedStart = /\s*\(?(?<!\p{L})не\s?зач[её]т(?!\p{L})\s*:?/iu;
    const taken = [];
    const refused = [];
    const add = (list, texts) => {
        for (const text of texts)
            for (const form of answerForms(text)) {
                const words = answerWords(form);
                if (words.length) list.push(words);
                // "Это белила." is answered "белила".
                if (words.length > 1 && words[0] === 'это') list.push(words.slice(1));
            }
    };
    const split = (text) => {
        const at = text.search(refusedStart);
        return at < 0 ? [text, ''] : [text.slice(0, at), text.slice(at).replace(refusedStart, '').replace(/\)\s*\.?\s*$/, '')];
    };
    const [answerText, answerRefused] = split(answer);
    const [acceptedText, acceptedRefused] = split(accepted);
    add(taken, [answerText]);
    add(taken, alternatives(acceptedText));
    add(refused, [rejected, answerRefused, acceptedRefused].flatMap(alternatives));
    return { taken, refused };
}

// Edits (a letter put in, left out, changed, or two swapped) from a to b;
// anything beyond limit counts as limit + 1.
function editDistance(a, b, limit) {
    if (Math.abs(a.length - b.length) > limit) return limit + 1;
    let before = null;
    let previous = Array.from({ length: b.length + 1 }, (_, j) => j);
    for (let i = 1; i <= a.length; ++i) {
        const row = [i];
        let best = i;
        for (let j = 1; j <= b.length; ++j) {
            const cost = a[i - 1] === b[j - 1] ? 0 : 1;
            let d = Math.min(previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost);
            if (before && i > 1 && j > 1 && a[i - 1] === b[j - 2] && a[i - 2] === b[j - 1]) d = Math.min(d, before[j - 2] + 1);
            row.push(d);
            best = Math.min(best, d);
        }
        if (best > limit) return limit + 1;
        before = previous;
        previous = row;
    }
    return Math.min(previous[b.length], limit + 1);
}

// One typo per six letters, at least one from 4 letters, none below.
function typosAllowed(letters) {
    return letters < 4 ? 0 : Math.max(1, Math.floor(letters / 6));
}

// The same word in another form (one stem of at least 3 letters, endings of
// at most 3 ending letters), or with the typos its length allows.
function sameWord(a, b) {
    if (a === b) return true;
    if (/\d/.test(a) || /\d/.test(b)) return false;
    let stem = 0;
    while (stem < a.length && a[stem] === b[stem]) ++stem;
    const endA = a.slice(stem);
    const endB = b.slice(stem);
    if (stem >= 3 && endA.length <= 3 && endB.length <= 3 && EndingLetters.test(endA) && EndingLetters.test(endB)) return true;
    const allowed = typosAllowed(Math.min(a.length, b.length));
    return editDistance(a, b, allowed) <= allowed;
}

const digitsOf = (words) => words.filter((w) => /\d/.test(w)).join(' ');

// Whether every word of part is, in its order, one of whole's.
function wordsWithin(part, whole) {
    let at = 0;
    for (const word of part) {
        while (at < whole.length && !sameWord(word, whole[at])) ++at;
        if (at++ >= whole.length) return false;
    }
    return true;
}

// How closely a reply's words come to one answer's: 'taken', 'near' or
// null. With as many words, each is compared with its own; words run
// together or apart ("Ди Каприо", "Дикаприо") are compared as one text.
function closeness(reply, target) {
    const replyKey = reply.join('');
    const targetKey = target.join('');
    if (replyKey === targetKey) return 'taken';
    const sameDigits = digitsOf(reply) === digitsOf(target);
    const allowed = typosAllowed(targetKey.length);
    if (sameDigits) {
        if (reply.length === target.length) {
            if (reply.every((word, i) => sameWord(word, target[i]))) return 'taken';
        } else if (editDistance(replyKey, targetKey, allowed) <= allowed) {
            return 'taken';
        }
        if (targetKey.length >= 6 && editDistance(replyKey, targetKey, 2 * allowed) <= 2 * allowed) return 'near';
    }
    const [part, whole] = reply.length <= target.length ? [reply, target] : [target, reply];
    return part.join('').length >= 4 && wordsWithin(part, whole) ? 'near' : null;
}

// The verdict on a typed reply: 'taken', 'near' or 'missed' (Verdicts has
// their words). fields: the question's answer, "Зачёт" and "Незачёт" as
// plain text. A reply that a refused answer takes is missed unless it is
// exactly one of the taken ones.
function checkAnswer(reply, fields) {
    const words = answerWords(reply);
    if (!words.length) return 'missed';
    const { taken, refused } = answerTargets(fields);
    const results = taken.map((target) => closeness(words, target));
    if (taken.some((target) => target.join('') === words.join(''))) return 'taken';
    if (refused.some((target) => closeness(words, target) === 'taken')) return 'missed';
    if (results.includes('taken')) return 'taken';
    if (results.includes('near')) return 'near';
    return 'missed';
}

// The plain text of a field's blocks (paragraphs; pictures and handouts say nothing).
function blocksText(list) {
    return (list || []).filter((block) => 'p' in block).map((block) => block.p).join('\n');
}

// A question's or an item's answer, "Зачёт" and "Незачёт" as checkAnswer takes them.
function answerFieldsText({ answer, accepted, rejected }) {
    return { answer: blocksText(answer), accepted: blocksText(accepted), rejected: blocksText(rejected) };
}
