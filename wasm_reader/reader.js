// Reads question files in the page with the program's own reader, compiled
// to WebAssembly and carried in the page as base64 in
// <script type="application/wasm-base64" id="korvimo-reader-module">.
//
// readPackFiles(files, onProgress): files are File objects (or anything with
// a name and arrayBuffer()); resolves to one pack per file, in their order,
// each the object the program writes for that file. Errors are told in
// Russian, for the page to show. onProgress(done, total), if given, is told
// how far the reading is, every 50 ms or so.
// readQuestionFiles(files): the same for the question files among files
// chosen together with their pictures and sounds; resolves to
// { data, mediaUrl, mediaFile }: the game's data, {packs: [...]}, and
// mediaUrl(name), the address of the picture or sound of that file name among
// the files chosen (an object URL), or null; mediaFile(name) that file. Nothing
// leaves the page.

const korvimoReaderErrnoNosys = 52;
let korvimoReaderCompiled = null;
let korvimoReaderInstance = null;

// The module asks its C library's system for little (writing a message when it
// aborts, ending itself); every such call is refused, and ending the module is
// an error of the read that asked for it.
function korvimoReaderImports(module) {
    const imports = {};
    for (const entry of WebAssembly.Module.imports(module)) {
        if (entry.kind !== 'function') continue;
        imports[entry.module] ??= {};
        imports[entry.module][entry.name] = entry.name === 'proc_exit'
            ? (status) => { throw new Error(`чтение файла прервано (код ${status})`); }
            : () => korvimoReaderErrnoNosys;
    }
    return imports;
}

// The module compiled, once: a page may also give it to workers of its own.
function korvimoReaderModule() {
    korvimoReaderCompiled ??= (async () => {
        const text = document.getElementById('korvimo-reader-module')?.textContent.trim();
        if (!text) throw new Error('в этой странице нет программы чтения файлов');
        const binary = atob(text);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
        return WebAssembly.compile(bytes);
    })().catch((error) => {
        korvimoReaderCompiled = null;
        throw error;
    });
    return korvimoReaderCompiled;
}

function korvimoReaderLoad() {
    korvimoReaderInstance ??= (async () => {
        const module = await korvimoReaderModule();
        const instance = await WebAssembly.instantiate(module, korvimoReaderImports(module));
        instance.exports._initialize();
        return instance.exports;
    })().catch((error) => {
        // The next choice of files tries again.
        korvimoReaderInstance = null;
        throw error;
    });
    return korvimoReaderInstance;
}

// Copies bytes into a buffer of the module's; the caller frees it.
function korvimoReaderCopyIn(exports, bytes) {
    const pointer = exports.korvimo_alloc(Math.max(bytes.length, 1));
    if (pointer === 0) throw new Error('недостаточно памяти, чтобы прочитать файл');
    new Uint8Array(exports.memory.buffer, pointer, bytes.length).set(bytes);
    return pointer;
}

// Copies a file's bytes and name into the module, gives their places to
// read(data, size, name, nameSize), and frees them after.
function korvimoReaderWithFile(exports, bytes, name, read) {
    const nameBytes = new TextEncoder().encode(name);
    const data = korvimoReaderCopyIn(exports, bytes);
    let namePointer = 0;
    try {
        namePointer = korvimoReaderCopyIn(exports, nameBytes);
        return read(data, bytes.length, namePointer, nameBytes.length);
    } finally {
        exports.korvimo_free(data);
        if (namePointer !== 0) exports.korvimo_free(namePointer);
    }
}

function korvimoReaderReadOne(exports, bytes, name) {
    return korvimoReaderWithFile(exports, bytes, name, (...file) => {
        const json = exports.korvimo_read_pack(...file);
        // A view made after the read: the memory may have grown meanwhile.
        const size = exports.korvimo_json_size();
        const text = new TextDecoder().decode(new Uint8Array(exports.memory.buffer, json, size));
        // A text longer than the browser can hold as one string decodes as empty.
        if (!text && size) throw new RangeError('the data read is longer than a browser can hold');
        return JSON.parse(text);
    });
}

async function readPackFiles(files, onProgress = null) {
    const exports = await korvimoReaderLoad();
    const list = Array.from(files);
    // Every file's bytes are asked for at once, and read while the ones before are parsed.
    const reads = list.map((file) => file.arrayBuffer());
    reads.forEach((read) => read.catch(() => {}));
    const packs = [];
    let turnAt = performance.now();
    for (const [i, file] of list.entries()) {
        const bytes = new Uint8Array(await reads[i]);
        reads[i] = null;  // its bytes go once read
        try {
            packs.push(korvimoReaderReadOne(exports, bytes, file.name));
        } catch (error) {
            // A module that trapped may be left in any state: the next read gets a new one.
            korvimoReaderInstance = null;
            throw new (error instanceof RangeError ? RangeError : Error)(`${file.name}: ${error.message}`);
        }
        // A long read gives the page a turn now and then, to show how far it is.
        if (onProgress && performance.now() - turnAt > 50) {
            onProgress(i + 1, list.length);
            await new Promise((resolve) => setTimeout(resolve, 0));
            turnAt = performance.now();
        }
    }
    onProgress?.(list.length, list.length);
    return packs;
}

// Pictures and sounds come with the question files; everything else is read as questions.
function korvimoReaderIsMedia(file) {
    return /^(image|audio|video)\//.test(file.type || '');
}

async function readQuestionFiles(files) {
    const chosen = Array.from(files);
    const packs = await readPackFiles(chosen.filter((file) => !korvimoReaderIsMedia(file)));
    // By the file's own name, as korvimo-pack copies a picture beside the page.
    const media = new Map();
    for (const file of chosen) if (korvimoReaderIsMedia(file) && !media.has(file.name)) media.set(file.name, file);
    const urls = new Map();
    const mediaUrl = (name) => {
        const file = media.get(name);
        if (!file) return null;
        if (!urls.has(name)) urls.set(name, URL.createObjectURL(file));
        return urls.get(name);
    };
    // The file itself too: another window of the page cannot load this one's object URLs.
    return { data: { packs }, mediaUrl, mediaFile: (name) => media.get(name) || null };
}
