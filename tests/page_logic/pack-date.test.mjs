import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadPageScripts } from './load-page-scripts.mjs';

const page = loadPageScripts(['pack-date.js']);

const cases = [
    ['08-Feb-2016', '8 февраля 2016'],
    ['29-nov-2014', '29 ноября 2014'],
    ['00-May-1995', 'май 1995'],
    ['00-000-1997', '1997'],
    // A day without its month says no more than the year.
    ['05-000-1997', '1997'],
    ['20-Jun-1997 - 23-Aug-1997', '20 июня 1997 – 23 августа 1997'],
    ['00-000-1997 - 00-000-1998', '1997 – 1998'],
    // Not the archive's form, or not a date: as written.
    ['весна 1997', 'весна 1997'],
    ['2016', '2016'],
    ['32-Jan-2016', '32-Jan-2016'],
    ['08-Foo-2016', '08-Foo-2016'],
    ['08-Feb-2016 - весной', '08-Feb-2016 - весной'],
    ['01-Jan-2000 - 02-Jan-2000 - 03-Jan-2000', '01-Jan-2000 - 02-Jan-2000 - 03-Jan-2000'],
    ['08-Feb-2016-09-Feb-2016', '08-Feb-2016-09-Feb-2016'],
    ['', ''],
];
for (const [written, shown] of cases)
    test(`a pack's date "${written}" is shown as "${shown}"`, () => assert.equal(page.readableDate(written), shown));
