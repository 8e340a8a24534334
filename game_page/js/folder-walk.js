// Question files chosen or dropped by the folder, subfolders included: the
// files a folder holds besides packs (a system's Thumbs.db or desktop.ini,
// hidden files, documents) are left out and counted, and a picture is found
// by its name whatever the case of its letters ("20170297.JPG" for
// "(pic: 20170297.jpg)").

const SystemFileNames = /^(?:thumbs\.db|desktop\.ini|ehthumbs\.db|\.ds_store)$/i;
// Files that are never question text, whatever a folder holds them for.
const NotQuestionFiles = /\.(?:db|ini|exe|dll|zip|rar|7z|gz|pdf|docx?|xlsx?|pptx?|odt|rtf|html?|css|js|lnk|url|ico)$/i;
const MediaFiles = /\.(?:jpe?g|gif|png|bmp|webp|svg|mp3|ogg|wav|m4a|mp4|webm)$/i;

function baseName(path) {
    return path.slice(path.lastIndexOf('/') + 1);
}

function isMediaFile(file) {
    return /^(?:image|audio|video)\//.test(file.type || '') || MediaFiles.test(file.name);
}

// 'media', 'question' or 'skipped' by the file's name and type alone.
function fileRole(file) {
    const name = baseName(file.name);
    if (isMediaFile(file)) return 'media';
    if (name.startsWith('.') || SystemFileNames.test(name) || NotQuestionFiles.test(name)) return 'skipped';
    return 'question';
}

// The files sorted by what they are, each kind in the order given.
function sortChosenFiles(files) {
    const out = { question: [], media: [], skipped: [] };
    for (const file of files) out[fileRole(file)].push(file);
    return out;
}

// A folder's files in the order of their paths in it, so that its packs
// come as the folder lists them, whatever order the browser gave.
function inPathOrder(files, pathOf = (file) => file.webkitRelativePath || file.name) {
    return files.map((file) => ({ file, path: pathOf(file) }))
        .sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0))
        .map(({ file }) => file);
}

// The pictures and sounds chosen, found by name whatever its case (the
// first of a name wins): { mediaUrl(name), mediaFile(name) }, the address
// makeUrl(file) gives it, made once, and the file itself; null for none.
function mediaFinder(files, makeUrl) {
    const byName = new Map();
    for (const file of files) {
        const key = baseName(file.name).toLowerCase();
        if (!byName.has(key)) byName.set(key, file);
    }
    const urls = new Map();
    const mediaFile = (name) => byName.get(String(name).toLowerCase()) || null;
    const mediaUrl = (name) => {
        const file = mediaFile(name);
        if (!file) return null;
        if (!urls.has(file)) urls.set(file, makeUrl(file));
        return urls.get(file);
    };
    return { mediaUrl, mediaFile };
}

// Every file under the dropped entries (the browser's FileSystemEntry),
// its subfolders' too, each with the path it has under the folder dropped.
async function filesOfEntries(entries) {
    const files = [];
    const walk = async (entry, path) => {
        if (entry.isFile) {
            const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
            files.push({ file, path: path + entry.name });
        } else if (entry.isDirectory) {
            const reader = entry.createReader();
            // A folder's entries come a batch at a time, until an empty one.
            for (;;) {
                const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
                if (!batch.length) break;
                for (const child of batch) await walk(child, `${path}${entry.name}/`);
            }
        }
    };
    for (const entry of entries) if (entry) await walk(entry, '');
    return inPathOrder(files, (item) => item.path).map(({ file }) => file);
}

// "пропущено файлов: 3", or nothing when none were.
function skippedFilesNote(count) {
    return count ? `пропущено файлов: ${count}` : '';
}

// "прочитано 1 200 из 4 365 файлов"
function readingProgress(done, total) {
    const number = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '\u00a0');
    return `прочитано ${number(done)} из ${number(total)} файлов`;
}
