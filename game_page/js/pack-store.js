// A large set of packs, up to the whole archive, held compactly: each pack
// as its file's own bytes (one a letter in the archive's encodings), read
// again by the reader when one of its questions is shown, and its
// questions' texts as one-byte search lines. The start screen, the filters
// and the places need only each pack's outline: its headings, tours, and its
// questions' numbers and tours.

// A hundred question files and more are held compactly. Their count, not
// their size: a picked folder's File.size asks the disk, file by file, on
// the page's own thread.
const CompactFromFiles = 100;

// The search lines have no bytes 0x80..0x9F, where windows-1252 (the
// decoder's "latin1") and Latin-1 differ, so each byte is one character of
// a one-byte string.
const SearchLineText = new TextDecoder('latin1');

// Each character's Windows-1251 byte, as the search lines have it.
const SearchLineBytes = (() => {
    const map = new Map();
    const text = new TextDecoder('windows-1251').decode(Uint8Array.from({ length: 256 }, (_, i) => i));
    [...text].forEach((ch, byte) => { if (byte >= 0x20 && (byte < 0x80 || byte >= 0xA0)) map.set(ch, byte); });
    return map;
})();

// A word as the search lines write it: small letters, ё as е, Windows-1251.
function searchLineForm(word) {
    return [...word.toLowerCase().replace(/ё/g, 'е')].map((ch) => String.fromCharCode(SearchLineBytes.get(ch) ?? 0x20)).join('');
}

class PackStore {
    // readPack(bytes, name): the pack of a file's bytes, as the reader reads it.
    constructor(readPack) {
        this.readPack = readPack;
        this.files = [];        // each pack's file: { bytes, name }
        // Each pack's search lines, one per question: a string, or its bytes
        // until it is made (decodeSearchLines).
        this.searchLines = [];
        this.undecoded = 0;  // the packs before it have their lines as strings
        this.firstPlaces = [];  // the game's place of each pack's first question
        this.count = 0;
        this.shown = { packIndex: -1, pack: null };  // the one pack read, the last asked for
    }

    add(file, searchLines, questionCount) {
        this.files.push(file);
        this.searchLines.push(searchLines);
        this.firstPlaces.push(this.count);
        this.count += questionCount;
    }

    question(packIndex, index) {
        if (this.shown.packIndex !== packIndex) {
            const { bytes, name } = this.files[packIndex];
            this.shown = { packIndex, pack: this.readPack(bytes, name) };
        }
        return this.shown.pack.questions[index];
    }

    // Makes the search lines strings, a few packs at a time with turns for
    // the page between, after the start screen shows: making them all takes
    // a fifth of a second at the archive's size.
    async decodeSearchLines() {
        while (this.decodeSome(performance.now() + 20)) await new Promise((resolve) => setTimeout(resolve, 0));
    }

    // Until the time given (all of them without one); true while some are left.
    decodeSome(until = Infinity) {
        const lines = this.searchLines;
        for (; this.undecoded < lines.length && performance.now() < until; ++this.undecoded)
            if (typeof lines[this.undecoded] !== 'string') lines[this.undecoded] = SearchLineText.decode(lines[this.undecoded]);
        return this.undecoded < lines.length;
    }

    // The places of the questions whose text has the word, in the game's order.
    find(word) {
        const key = searchLineForm(word.trim().replace(/\s+/g, ' '));
        const hits = [];
        if (!key.trim()) return hits;
        this.decodeSome();
        this.searchLines.forEach((lines, packIndex) => {
            let at = lines.indexOf(key);
            let question = 0;
            let lineStart = 0;
            while (at >= 0) {
                for (let end = lines.indexOf('\n', lineStart); end >= 0 && end < at; end = lines.indexOf('\n', lineStart)) {
                    ++question;
                    lineStart = end + 1;
                }
                hits.push(this.firstPlaces[packIndex] + question);
                const end = lines.indexOf('\n', at);
                if (end < 0) break;
                ++question;
                lineStart = end + 1;
                at = lines.indexOf(key, lineStart);
            }
        });
        return hits;
    }
}

// One file read into its outline (JSON text) and its search lines (bytes of
// their own) by the reader's exports. Run by the page and by each reading
// worker alike.
function readPackOutline(exports, bytes, name) {
    return korvimoReaderWithFile(exports, bytes, name, (...file) => {
        exports.korvimo_read_pack_outline(...file);
        const part = (n) => new Uint8Array(exports.memory.buffer, exports.korvimo_outline_part(n), exports.korvimo_outline_part_size(n));
        return { outline: new TextDecoder().decode(part(0)), lines: part(1).slice() };
    });
}

// A pack's outline as the page keeps it (JSON text) and its questions'
// tours, a number a question, -1 for none: the outline's questions as
// objects, some 300 000 of them in the archive, took the page's thread as
// long to parse as all the rest it does with the files.
function compactOutline(text) {
    const { questions = [], ...outline } = JSON.parse(text);
    return { outline: JSON.stringify(outline), tours: Int32Array.from(questions, (q) => (Number.isInteger(q.tour) ? q.tour : -1)) };
}

// The outline the page keeps: questionTours in place of its questions.
function keptOutline(text, tours) {
    const outline = JSON.parse(text);
    outline.questionTours = tours;
    return outline;
}

// A reading worker: given the compiled reader first, then files' bytes a
// few at a time, it answers them together: each file with its bytes back,
// its outline (JSON text, compactOutline's) with its questions' tours and
// the whole outline's hash, and its search lines' bytes; or with what went
// wrong. The page's own thread, busy taking the files' bytes from the
// browser, only takes these.
function packReadingWorker() {
    let ready = null;
    self.onmessage = async ({ data }) => {
        if (data.module) {
            ready = WebAssembly.instantiate(data.module, korvimoReaderImports(data.module)).then((instance) => {
                instance.exports._initialize();
                return instance.exports;
            });
            return;
        }
        const exports = await ready;
        const made = [];
        for (const { index, bytes, name } of data.files) {
            try {
                const { outline, lines } = readPackOutline(exports, bytes, name);
                const { outline: kept, tours } = compactOutline(outline);
                made.push({ index, bytes, outline: kept, tours, key: hashText(outline), lines });
            } catch (error) {
                self.postMessage({ error: `${name}: ${error.message}` });
                return;
            }
        }
        // Answered together, as they were given.
        self.postMessage({ made }, made.flatMap((file) => [file.bytes.buffer, file.lines.buffer, file.tours.buffer]));
    };
}

// The worker's script: the same functions' own source.
function packReadingWorkerSource() {
    return [`const korvimoReaderErrnoNosys = ${korvimoReaderErrnoNosys};`,
        korvimoReaderImports, korvimoReaderCopyIn, korvimoReaderWithFile, hashText, readPackOutline, compactOutline, packReadingWorker,
        'packReadingWorker();'].join('\n');
}

// fn run once the page has nothing more pressing to do.
function later(fn) {
    if (globalThis.scheduler?.postTask) scheduler.postTask(fn, { priority: 'background' });
    else setTimeout(fn, 0);
}

// Files whose bytes have come, handed over to a worker together, and
// answered together: each message either way costs the page's thread while
// it takes the files' bytes from the browser, and so slows the reading.
const HandedTogether = 32;

// The progress line told at most this often (ms).
const ProgressEvery = 100;

// Each file's bytes, outline and search lines, in the files' order: the
// bytes read by the page, all asked for at once, the rest made by workers
// (a few, each with its own reader) while the page stays free; or by the
// page itself, a turn given now and then, where there are no workers.
// onRead(index, result), if given, is told each file's as it comes.
async function readPackOutlines(files, onProgress, onRead = null) {
    let reads = null;
    const startReads = () => {
        reads = files.map((file) => file.arrayBuffer());
        reads.forEach((read) => read.catch(() => {}));
    };
    const results = new Array(files.length);
    const told = { at: performance.now() };
    const tell = (done) => {
        if (performance.now() - told.at < ProgressEvery) return;
        onProgress(done, files.length);
        told.at = performance.now();
    };
    const take = ({ index, bytes, outline, tours, key, lines }) => {
        results[index] = { bytes, name: files[index].name, outline: keptOutline(outline, tours), key, lines };
        onRead?.(index, results[index]);
    };
    if (typeof Worker !== 'function') {
        startReads();
        const exports = await korvimoReaderLoad();
        for (const [i, file] of files.entries()) {
            try {
                const bytes = new Uint8Array(await reads[i]);
                reads[i] = null;
                const { outline, lines } = readPackOutline(exports, bytes, file.name);
                take({ index: i, bytes, ...compactOutline(outline), key: hashText(outline), lines });
            } catch (error) {
                korvimoReaderInstance = null;
                throw new Error(`${file.name}: ${error.message}`);
            }
            if (performance.now() - told.at >= ProgressEvery) await new Promise((resolve) => setTimeout(resolve, 0));
            tell(i + 1);
        }
        return results;
    }
    const module = await korvimoReaderModule();
    const url = URL.createObjectURL(new Blob([packReadingWorkerSource()], { type: 'text/javascript' }));
    const count = Math.max(1, Math.min(files.length, 8, (navigator.hardwareConcurrency || 2) - 1));
    const workers = Array.from({ length: count }, () => new Worker(url));
    // The bytes each worker has been given and not yet given back: a file
    // goes to the least busy, so that none is left with a long queue at the end.
    const owed = workers.map(() => 0);
    startReads();
    try {
        await new Promise((resolve, reject) => {
            if (!files.length) resolve();
            // What the workers made is taken in tasks of a lower priority than
            // the browser's handing over of the files' bytes, so that the
            // reading goes on as fast as in a page that does nothing else.
            const made = [];
            let taken = 0;
            let taking = false;
            const takeSome = () => {
                const until = performance.now() + 10;
                while (taken < made.length && performance.now() < until) {
                    take(made[taken]);
                    made[taken++] = null;
                }
                if (taken === files.length) resolve();
                else if (taken < made.length) later(takeSome);
                else taking = false;
            };
            workers.forEach((worker, w) => {
                worker.onmessage = ({ data }) => {
                    if (data.error) return reject(new Error(data.error));
                    for (const file of data.made) {
                        owed[w] -= file.bytes.length;
                        made.push(file);
                    }
                    // Told as the workers read them: the taking may wait for the last bytes.
                    tell(made.length);
                    if (!taking) later(takeSome);
                    taking = true;
                };
                worker.onerror = (event) => reject(new Error(event.message || 'программа чтения остановилась'));
                worker.postMessage({ module });
            });
            // Handed over a batch at a time, the last one with the last
            // file's bytes: no timer per batch on the page's thread.
            let arrived = [];
            let arrivedCount = 0;  // the batch's files included
            const handOver = () => {
                const w = owed.indexOf(Math.min(...owed));
                for (const file of arrived) owed[w] += file.bytes.length;
                workers[w].postMessage({ files: arrived }, arrived.map((file) => file.bytes.buffer));
                arrived = [];
            };
            reads.forEach((read, index) => read.then((buffer) => {
                reads[index] = null;
                arrived.push({ index, bytes: new Uint8Array(buffer), name: files[index].name });
                ++arrivedCount;
                if (arrived.length >= HandedTogether || arrivedCount === files.length) handOver();
            }, (error) => reject(new Error(`${files[index].name}: ${error.message}`))));
        });
    } finally {
        for (const worker of workers) worker.terminate();
        URL.revokeObjectURL(url);
    }
    return results;
}

// Reads question files into outlines and a PackStore: { packs, store,
// packKeys, empty }, the packs of questions only, each one's hash (for the
// saved game's key), and how many files had none.
// onProgress(done, total) as readPackFiles's.
async function readStoredPacks(files, onProgress) {
    const list = Array.from(files);
    // The page's own reader reads a pack again when one of its questions is shown.
    let exports = null;
    const store = new PackStore((bytes, name) => korvimoReaderReadOne(exports, bytes, name));
    const packs = [];
    const packKeys = [];
    let empty = 0;
    // Each file's pack is kept once the files before it are: while the
    // workers read the rest, rather than all after them. A turn for the
    // page every 30 ms.
    const waiting = new Array(list.length);
    let kept = 0;
    const keepSome = () => {
        const until = performance.now() + 30;
        for (; kept < list.length && waiting[kept] && performance.now() < until; ++kept) {
            const { bytes, name, outline, key, lines } = waiting[kept];
            waiting[kept] = null;
            if (!outline.questionTours.length) {
                ++empty;
                continue;
            }
            packKeys.push(key);
            store.add({ bytes, name }, lines, outline.questionTours.length);
            packs.push(outline);
        }
    };
    await readPackOutlines(list, onProgress, (index, read) => {
        waiting[index] = read;
        keepSome();
    });
    for (keepSome(); kept < list.length; keepSome()) await new Promise((resolve) => setTimeout(resolve, 0));
    exports = await korvimoReaderLoad();
    onProgress(list.length, list.length);
    return { packs, store, packKeys, empty };
}
