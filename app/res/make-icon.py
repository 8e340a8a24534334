#!/usr/bin/env python3
"""Draws the program's icon, 32x32 pixels in the 16 colours of the standard
Windows palette, drawn below as text, one character per pixel.

make-icon.py [korvimo.ico]   the Windows icon
make-icon.py --hicolor DIR   DIR/SIZExSIZE/apps/korvimo.png for the desktop's
                             sizes, and DIR/scalable/apps/korvimo.svg
"""

import os
import struct
import sys
import zlib

PALETTE = [  # (R, G, B), index = position
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# '.' transparent, k black, b navy, B blue, w white, y yellow, g green,
# G bright green, s silver.
COLOURS = {"k": 0, "b": 4, "B": 12, "w": 15, "y": 11, "g": 2, "G": 10, "s": 7}

# A question card with a yellow question mark; a green tick at its corner
# stands for the answer.
PICTURE = """
................................
...kkkkkkkkkkkkkkkkkkkkkkkkk....
..kbbbbbbbbbbbbbbbbbbbbbbbbbk...
..kbBBBBBBBBBBBBBBBBBBBBBBBBbk..
..kbBBBBBBBBBBBBBBBBBBBBBBBBbk..
..kbBBBBBBBBByyyyyyBBBBBBBBBbk..
..kbBBBBBBByyyyyyyyyyBBBBBBBbk..
..kbBBBBBByyyyBBBByyyyBBBBBBbk..
..kbBBBBByyyBBBBBBBByyyBBBBBbk..
..kbBBBBByyyBBBBBBBByyyBBBBBbk..
..kbBBBBBBBBBBBBBBBByyyBBBBBbk..
..kbBBBBBBBBBBBBBBByyyBBBBBBbk..
..kbBBBBBBBBBBBBByyyyBBBBBBBbk..
..kbBBBBBBBBBBBByyyyBBBBBBBBbk..
..kbBBBBBBBBBBByyyBBBBBBBBBBbk..
..kbBBBBBBBBBBByyyBBBBBBBBBBbk..
..kbBBBBBBBBBBByyyBBBBBBBBBBbk..
..kbBBBBBBBBBBBBBBBBBBBBBBBBbk..
..kbBBBBBBBBBBByyyBBBBBBBBBBbk..
..kbBBBBBBBBBBByyyBBBBBBBBBBbk..
..kbBBBBBBBBBBBBBBBBBBBBBkkkkkkk
..kbBBBBBBBBBBBBBBBBBBBBkwwwwwwk
..kbBBBBBBBBBBBBBBBBBBBBkwwwwwGk
..kbBBBBBBBBBBBBBBBBBBBBkwwwwGgk
..kbBBBBBBBBBBBBBBBBBBBBkGwwGgwk
..kbBBBBBBBBBBBBBBBBBBBBkgGGgwwk
..kbBBBBBBBBBBBBBBBBBBBBkwggwwwk
..kbbbbbbbbbbbbbbbbbbbbbkwwwwwwk
...kkkkkkkkkkkkkkkkkkkkkkkkkkkkk
................................
................................
................................
"""


def rows():
    lines = PICTURE.strip("\n").split("\n")
    if len(lines) != 32 or any(len(line) != 32 for line in lines):
        sys.exit("the picture must be 32 lines of 32 pixels")
    return lines


def icon_bytes():
    lines = rows()
    xor = bytearray()
    mask = bytearray()
    for line in reversed(lines):  # bitmaps are stored bottom-up
        indices = [COLOURS.get(c, 0) for c in line]
        for i in range(0, 32, 2):
            xor.append(indices[i] << 4 | indices[i + 1])
        bits = 0
        for c in line:
            bits = bits << 1 | (1 if c == "." else 0)
        mask += bits.to_bytes(4, "big")
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


HICOLOR_SIZES = (16, 32, 48, 64, 128, 256)


def rgba(c):
    if c == ".":
        return (0, 0, 0, 0)
    return PALETTE[COLOURS.get(c, 0)] + (255,)


def png_bytes(size):
    """The picture at SIZE pixels: each pixel the mean of the picture's
    pixels it covers, so 16 px keeps the question mark and the larger sizes
    stay sharp."""
    lines = rows()
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        for x in range(size):
            y0, y1 = y * 32 // size, max(y * 32 // size + 1, (y + 1) * 32 // size)
            x0, x1 = x * 32 // size, max(x * 32 // size + 1, (x + 1) * 32 // size)
            covered = [rgba(lines[j][i]) for j in range(y0, y1) for i in range(x0, x1)]
            alpha = sum(p[3] for p in covered)
            if alpha == 0:
                raw += bytes(4)
                continue
            colour = [round(sum(p[k] * p[3] for p in covered) / alpha) for k in range(3)]
            raw += bytes(colour + [round(alpha / len(covered))])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def svg_text():
    """The same pixels as squares, one run of a colour per rectangle."""
    shapes = []
    for y, line in enumerate(rows()):
        x = 0
        while x < 32:
            c = line[x]
            run = 1
            while x + run < 32 and line[x + run] == c:
                run += 1
            if c != ".":
                r, g, b, _ = rgba(c)
                shapes.append(f'<rect x="{x}" y="{y}" width="{run}" height="1" fill="#{r:02x}{g:02x}{b:02x}"/>')
            x += run
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32" '
            'shape-rendering="crispEdges">\n' + "\n".join(shapes) + "\n</svg>\n")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--hicolor":
        for size in HICOLOR_SIZES:
            write(os.path.join(sys.argv[2], f"{size}x{size}", "apps", "korvimo.png"), png_bytes(size))
        write(os.path.join(sys.argv[2], "scalable", "apps", "korvimo.svg"), svg_text().encode())
    else:
        write(sys.argv[1] if len(sys.argv) > 1 else "korvimo.ico", icon_bytes())
