// A reply to a blitz or a duplet checked item by item, each against its own
// answer and "Зачёт" (answer-check.js). The question is taken only when
// every item is, as the game marks a blitz once for all its answers; near
// when every item is at least near.

const ItemVerdicts = {
    taken: 'засчитано',
    near: 'похоже',
    missed: 'нет',
};

// The ways a player separates a blitz's answers, strongest first.
const ReplySeparators = [
    (text) => text.split('\n'),
    (text) => text.split(';'),
    (text) => splitItems([{ p: text }], NextItem).items.map((item) => item.blocks[0].p),
    (text) => text.split(','),
];

// The reply cut into count answers, in order: by the first separator that
// gives count of them, else by the strongest one it holds. A missing
// answer is empty; those beyond count join the last. An item's mark typed
// before an answer ("1. Москва") is taken off.
function replyItems(reply, count) {
    const text = reply.trim();
    const splits = ReplySeparators.map((split) => split(text)).filter((parts) => parts.length > 1);
    const parts = (splits.find((found) => found.length === count) || splits[0] || [text])
        .map((part) => withoutItemMark(part.trim()).trim());
    const answers = parts.slice(0, count - 1);
    answers.push(parts.slice(count - 1).join(', '));
    while (answers.length < count) answers.push('');
    return answers;
}

// The check of a reply: { verdict, items }, items [{ reply, verdict }] for
// a question checked item by item (answerItems: its items' fields as
// blocks), null for one checked whole.
function checkReply(reply, question, answerItems) {
    if (!answerItems) return { verdict: checkAnswer(reply, answerFieldsText(question)), items: null };
    const replies = replyItems(reply, answerItems.length);
    const items = answerItems.map((fields, i) => ({ reply: replies[i], verdict: checkAnswer(replies[i], answerFieldsText(fields)) }));
    const every = (verdicts) => items.every((item) => verdicts.includes(item.verdict));
    const verdict = every(['taken']) ? 'taken' : every(['taken', 'near']) ? 'near' : 'missed';
    return { verdict, items };
}
