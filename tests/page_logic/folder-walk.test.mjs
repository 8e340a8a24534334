import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadPageScripts, plain } from './load-page-scripts.mjs';

const page = loadPageScripts(['folder-walk.js']);

const file = (name, type = '') => ({ name, type });

// A folder as the browser hands a dropped one over: entries that give
// their file, or read their children a batch at a time.
function folder(name, children) {
    return {
        isFile: false, isDirectory: true, name,
        createReader() {
            const batches = [children.slice(0, 2), children.slice(2), []];
            return { readEntries: (done) => setTimeout(() => done(batches.shift() || [])) };
        },
    };
}
const entry = (name, type) => ({ isFile: true, isDirectory: false, name, file: (done) => done(file(name, type)) });

test('a folder\'s files that are not question files are left out, and pictures and sounds kept apart', () => {
    const files = [
        file('pack1.txt', 'text/plain'), file('Thumbs.db'), file('desktop.ini'), file('.DS_Store'), file('.hidden.txt'),
        file('20170297.JPG', 'image/jpeg'), file('20170002.mp3'), file('readme.pdf'), file('покупки.TXT', 'text/plain'),
        file('pack2'), file('page.html', 'text/html'),
    ];
    const sorted = page.sortChosenFiles(files);
    assert.deepEqual(plain(Object.fromEntries(Object.entries(sorted).map(([role, list]) => [role, list.map((f) => f.name)]))), {
        question: ['pack1.txt', 'покупки.TXT', 'pack2'],
        media: ['20170297.JPG', '20170002.mp3'],
        skipped: ['Thumbs.db', 'desktop.ini', '.DS_Store', '.hidden.txt', 'readme.pdf', 'page.html'],
    });
    assert.equal(page.skippedFilesNote(6), 'пропущено файлов: 6');
    assert.equal(page.skippedFilesNote(0), '');
});

test('a dropped folder is walked through its subfolders, every batch of each, in the order of the paths', async () => {
    const dropped = folder('Архив', [
        entry('b.txt'), folder('2018', [entry('z.txt'), entry('Thumbs.db'), entry('a.txt')]),
        entry('a.txt'), folder('пусто', []), entry('c.jpg', 'image/jpeg'),
    ]);
    const files = await page.filesOfEntries([dropped, null, entry('single.txt')]);
    // single.txt, Архив/2018/Thumbs.db, Архив/2018/a.txt, Архив/2018/z.txt, Архив/a.txt, Архив/b.txt, Архив/c.jpg
    assert.deepEqual(plain(files.map((f) => f.name)), ['single.txt', 'Thumbs.db', 'a.txt', 'z.txt', 'a.txt', 'b.txt', 'c.jpg']);
});

test('a picked folder\'s files come in the order of their paths', () => {
    const picked = ['Архив/b.txt', 'Архив/2018/a.txt', 'Архив/a.txt'].map((p) => ({ name: p.split('/').pop(), webkitRelativePath: p }));
    assert.deepEqual(plain(page.inPathOrder(picked).map((f) => f.webkitRelativePath)), ['Архив/2018/a.txt', 'Архив/a.txt', 'Архив/b.txt']);
});

test('a picture is found whatever the case of its name, each file given one address', () => {
    let made = 0;
    const files = [file('20170297.JPG'), file('20170297.jpg'), file('Sound.MP3')];
    const { mediaUrl, mediaFile } = page.mediaFinder(files, (f) => `blob:${++made}:${f.name}`);
    assert.equal(mediaUrl('20170297.jpg'), 'blob:1:20170297.JPG');
    assert.equal(mediaUrl('20170297.Jpg'), 'blob:1:20170297.JPG');
    assert.equal(mediaUrl('sound.mp3'), 'blob:2:Sound.MP3');
    assert.equal(mediaUrl('20170298.jpg'), null);
    assert.equal(made, 2);
    assert.equal(mediaFile('20170297.jpg'), files[0]);
    assert.equal(mediaFile('20170298.jpg'), null);
});

test('the reading progress counts files with thousands apart', () => {
    assert.equal(page.readingProgress(1200, 4365), 'прочитано 1\u00a0200 из 4\u00a0365 файлов');
    assert.equal(page.readingProgress(3, 12), 'прочитано 3 из 12 файлов');
});
