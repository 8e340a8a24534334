// The handouts printed for the teams: each handout of the game (a
// "<раздатка>" block, a picture in a question's text, an old
// "[Раздаточный материал: …]") with its question's number, as many times
// as teams × copies, in cells on A4 with dashed lines to cut along.

const OldHandout = /^\s*\[\s*Раздаточный материал/i;

// [{ place, blocks }]: every handout of the game in order, a question's
// pieces each apart. No DOM.
function gameHandouts(game) {
    const out = [];
    game.places.forEach(({ question }, place) => {
        for (const block of question.text || []) {
            if ('handout' in block) out.push({ place, blocks: withoutReaderNotes(block.handout) });
            else if ('pic' in block) out.push({ place, blocks: [block] });
            else if ('p' in block && OldHandout.test(block.p)) out.push({ place, blocks: [block] });
        }
    });
    return out;
}

function handoutCells(game, teams, copies) {
    const count = Math.max(1, teams) * Math.max(1, copies);
    const sheets = gameHandouts(game).map(({ place, blocks: list }) => {
        const cell = () => el('div', { class: 'handout-cell' },
            el('p', { class: 'handout-number' }, `${place + 1}. ${game.heading(place)}`), blocks(list, game));
        return el('section', { class: 'handout-sheet' }, Array.from({ length: count }, cell));
    });
    return sheets.length ? sheets : [el('p', {}, 'В игре нет раздаточного материала.')];
}
