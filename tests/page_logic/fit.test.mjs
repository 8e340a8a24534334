import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadPageScripts } from './load-page-scripts.mjs';

const { largestFittingSize } = loadPageScripts(['fit.js']);

// The stage the page fits the question into, stood in for by its room: the
// window less the bars above and below it and the stage's padding.
const BarsHeight = 190;
const SidePadding = 48;
const MinSize = 16;
const MaxSize = 96;  // the question's; the answer's is 64
const MostTries = Math.ceil(Math.log2(MaxSize - MinSize)) + 2;

// Questions as the layout sees them: their length in letters and their
// longest unbroken word, from a two-line question to one that fits at no size.
const Questions = [
    { name: 'short', letters: 60, longestWord: 9 },
    { name: 'typical', letters: 420, longestWord: 14 },
    { name: 'a long link in it', letters: 700, longestWord: 62 },
    { name: 'long', letters: 2400, longestWord: 16 },
    { name: 'fits at no size', letters: 40000, longestWord: 12 },
];

// A text laid out at a size: letters of 0.55 em, lines of 1.3 em, the
// longest word on a line of its own. Smaller letters never take more room.
function layoutAt(question, width, height) {
    const roomWidth = width - SidePadding;
    const roomHeight = height - BarsHeight;
    return (size) => {
        const letter = 0.55 * size;
        if (question.longestWord * letter > roomWidth) return false;
        const lines = Math.ceil((question.letters * letter) / roomWidth);
        return lines * 1.3 * size <= roomHeight;
    };
}

// The window sizes tried: every whole width with a spread of heights, every
// whole height with a spread of widths, and fractional sizes (a zoomed page,
// a window of 1366 x 625 with a scale factor) in steps of 1/3, 1/2 and 1/4.
function* windowSizes() {
    const spread = [];
    for (let other = 320; other <= 2560; other += 97) spread.push(other);
    for (let side = 320; side <= 2560; ++side)
        for (const other of spread) {
            yield [side, other];
            yield [other, side];
        }
    for (const step of [1 / 3, 0.5, 0.25])
        for (let width = 1360; width <= 1372; width += step)
            for (let height = 600; height <= 780; height += step) yield [width, height];
}

test('the fitting ends, in a few tries, at the largest whole size that fits, on every window size', () => {
    for (const question of Questions) {
        for (const [width, height] of windowSizes()) {
            const fits = layoutAt(question, width, height);
            const top = Math.max(MinSize, Math.min(MaxSize, width / 16, height / 9));
            let tries = 0;
            const counted = (size) => {
                assert.ok(++tries <= MostTries, `${question.name} at ${width} x ${height}: more than ${MostTries} tries`);
                assert.ok(Number.isInteger(size) && size >= MinSize && size <= top, `tried ${size} px`);
                return fits(size);
            };
            let expected = Math.floor(top);
            while (expected > MinSize && !fits(expected)) --expected;
            assert.equal(largestFittingSize(counted, MinSize, top), expected, `${question.name} at ${width} x ${height}`);
        }
    }
});

test('bounds the search cannot run on: no room above the smallest size, or a window of no size yet', () => {
    const cases = [
        { min: 16, max: 16, expected: 16 },
        { min: 16, max: 16.9, expected: 16 },
        { min: 16, max: 12, expected: 16 },
        { min: 16, max: NaN, expected: 16 },
        { min: 16, max: 17.5, expected: 17 },
    ];
    for (const { min, max, expected } of cases)
        assert.equal(largestFittingSize(() => true, min, max), expected, `from ${min} to ${max}`);
});
