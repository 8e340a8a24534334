#!/usr/bin/env python3
"""Writes korvimo.ico: one 32x32 image in the 16 colours of the standard
Windows palette, drawn below as text, one character per pixel."""

import struct
import sys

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


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "korvimo.ico"
    with open(out, "wb") as f:
        f.write(icon_bytes())
