import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadPageScripts, plain } from './load-page-scripts.mjs';

const page = loadPageScripts(['sheet-columns.js']);

// Ten columns after the team's (4 em): marks of 2 em, a subtotal, marks, the
// total and the place; a mark's column i (1…) spans [2 + 2i, 4 + 2i] em.
const columns = [...Array(4).fill('mark'), 'tour', ...Array(3).fill('mark'), 'total', 'place'].map((kind) => ({ kind }));
const widths = [4, ...Array(10).fill(2)];

test('the cells out of the window at opening: runs of two or more, never the total or the place', () => {
    const cases = [
        { window: [0, 40], runs: [] },
        // Cells 1…4 end by 12 em; cell 5 reaches in.
        { window: [13, 40], runs: [{ from: 1, to: 5 }] },
        // One cell out alone stays: a run of one saves nothing.
        { window: [7, 40], runs: [] },
        // Out at both ends; the total and the place (cells 9, 10) show all the same.
        { window: [9, 12], runs: [{ from: 1, to: 3 }, { from: 6, to: 9 }] },
        { window: [100, 120], runs: [{ from: 1, to: 9 }] },
    ];
    for (const { window: [from, to], runs } of cases)
        assert.deepEqual(plain(page.cellsOutside(widths, columns, from, to)), runs, `window ${from}–${to} em`);
});
