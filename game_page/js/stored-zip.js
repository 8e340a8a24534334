// A zip archive of files stored as they are (no compression), the container
// of a workbook: small files, so packing them would save little and need a
// compressor in the page.

const CrcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
        let c = n;
        for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        table[n] = c >>> 0;
    }
    return table;
})();

function crc32(bytes) {
    let crc = 0xffffffff;
    for (const byte of bytes) crc = CrcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
}

// Every entry dated 1 January 1980, the format's first day: the same game
// makes the same bytes.
const ZipDosDate = (1 << 5) | 1;
const ZipUtf8Names = 0x0800;

// What a file's local header and its central directory entry both say, in
// the same order, from at: the version needed, the flags, the method, the
// date, the CRC, both sizes, the name's length and no extra field.
function zipEntryFields(view, at, crc, size, nameLength) {
    view.setUint16(at, 20, true);  // version needed: 2.0
    view.setUint16(at + 2, ZipUtf8Names, true);
    view.setUint16(at + 4, 0, true);  // stored
    view.setUint16(at + 6, 0, true);  // midnight
    view.setUint16(at + 8, ZipDosDate, true);
    view.setUint32(at + 10, crc, true);
    view.setUint32(at + 14, size, true);
    view.setUint32(at + 18, size, true);
    view.setUint16(at + 22, nameLength, true);
    view.setUint16(at + 24, 0, true);
}

// files: [{ name, bytes: Uint8Array }] in the archive's order.
function storedZip(files) {
    const encoder = new TextEncoder();
    const parts = [];
    const directory = [];
    let offset = 0;
    for (const { name, bytes } of files) {
        const nameBytes = encoder.encode(name);
        const crc = crc32(bytes);
        const local = new DataView(new ArrayBuffer(30));
        local.setUint32(0, 0x04034b50, true);
        zipEntryFields(local, 4, crc, bytes.length, nameBytes.length);
        const central = new DataView(new ArrayBuffer(46));
        central.setUint32(0, 0x02014b50, true);
        central.setUint16(4, 20, true);  // made by: 2.0
        zipEntryFields(central, 6, crc, bytes.length, nameBytes.length);
        central.setUint32(42, offset, true);  // the rest (comment, disk, attributes) zero
        parts.push(new Uint8Array(local.buffer), nameBytes, bytes);
        directory.push(new Uint8Array(central.buffer), nameBytes);
        offset += 30 + nameBytes.length + bytes.length;
    }
    const directorySize = directory.reduce((sum, part) => sum + part.length, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, files.length, true);
    end.setUint16(10, files.length, true);
    end.setUint32(12, directorySize, true);
    end.setUint32(16, offset, true);
    return concatBytes([...parts, ...directory, new Uint8Array(end.buffer)]);
}

function concatBytes(parts) {
    const out = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
    let at = 0;
    for (const part of parts) {
        out.set(part, at);
        at += part.length;
    }
    return out;
}
