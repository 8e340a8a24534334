import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadPageScripts } from './load-page-scripts.mjs';

const { pieceEnd } = loadPageScripts(['dom.js']);

test('a long paragraph is cut after a blank near the limit, else at it, never inside a letter of two units', () => {
    const cases = [
        { name: 'shorter than the limit', text: 'короткий', limit: 100, end: 8 },
        { name: 'a blank just before the limit', text: `${'а'.repeat(95)} ${'б'.repeat(50)}`, limit: 100, end: 96 },
        { name: 'the only blank far back', text: `аа ${'б'.repeat(200)}`, limit: 100, end: 100 },
        { name: 'no blank at all', text: 'я'.repeat(300), limit: 100, end: 100 },
        { name: 'a letter of two units at the limit', text: `${'я'.repeat(99)}😀${'я'.repeat(10)}`, limit: 100, end: 101 },
        { name: 'a letter of two units first, limit 1', text: '😀😀', limit: 1, end: 2 },
    ];
    for (const c of cases) assert.equal(pieceEnd(c.text, c.limit), c.end, c.name);
});
