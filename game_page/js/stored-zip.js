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
        local.setUint16(4, 20, true);  // version needed: 2.0
        local.setUint16(6, ZipUtf8Names, true);
        local.setUint16(8, 0, true);   // stored
        local.setUint16(10, 0, true);
        local.setUint16(12, ZipDosDate, true);
        local.setUint32(14, crc, true);
        local.setUint32(18, bytes.length, true);
        local.setUint32(22, bytes.length, true);
        local.setUint16(26, nameBytes.length, true);
        local.setUint16(28, 0, true);
        const central = new DataView(new ArrayBuffer(46));
        central.setUint32(0, 0x02014b50, true);
        central.setUint16(4, 20, true);
        central.setUint16(6, 20, true);
        central.setUint16(8, ZipUtf8Names, true);
        central.setUint16(10, 0, true);
        central.setUint16(12, 0, true);
        central.setUint16(14, ZipDosDate, true);
        central.setUint32(16, crc, true);
        central.setUint32(20, bytes.length, true);
        central.setUint32(24, bytes.length, true);
        central.setUint16(28, nameBytes.length, true);
        central.setUint32(42, offset, true);  // the rest (extra, comment, disk, attributes) zero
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
