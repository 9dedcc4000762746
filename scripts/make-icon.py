#!/usr/bin/env python3
"""Writes demo/res/TempicorDemo.ico: the demo's application icon, a small
calendar sheet, as a 32 x 32 and a 16 x 16 image of 16 colours each.

Run from anywhere: scripts/make-icon.py [OUTPUT.ico]. Standard library only.
"""
import os
import struct
import sys

# The 16 colours of the standard 4-bit palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
# Letters used in the drawings below; '.' is transparent.
COLOURS = {'K': 0, 'R': 9, 'r': 1, 'G': 8, 'L': 7, 'W': 15, 'b': 12}

# 32 x 32: a sheet with a red title band, two binder rings, a grid of days
# and one day picked out in blue, with a grey shadow at the right and bottom.
ICON_32 = [
    "................................",
    "................................",
    "........KK..........KK..........",
    "...KKKKKLKKKKKKKKKKKLKKKKKKKK...",
    "...KRRRRLRRRRRRRRRRRLRRRRRRRKG..",
    "...KRRRRKRRRRRRRRRRRKRRRRRRRKG..",
    "...KRRRRRRRRRRRRRRRRRRRRRRRRKG..",
    "...KRRRRRRWWWWWWWWWWRRRRRRRRKG..",
    "...KRRRRRRRRRRRRRRRRRRRRRRRRKG..",
    "...KrrrrrrrrrrrrrrrrrrrrrrrrKG..",
    "...KWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "...KWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "...KWWKKWWKKWWKKWWKKWWKKWWWWKG..",
    "...KWWKKWWKKWWKKWWKKWWKKWWWWKG..",
    "...KWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "...KWWKKWWKKWWKKWWKKWWKKWWWWKG..",
    "...KWWKKWWKKWWKKWWKKWWKKWWWWKG..",
    "...KWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "...KWWKKWWKKWbbbbWKKWWKKWWWWKG..",
    "...KWWKKWWKKWbbbbWKKWWKKWWWWKG..",
    "...KWWWWWWWWWbbbbWWWWWWWWWWWKG..",
    "...KWWKKWWKKWbbbbWKKWWKKWWWWKG..",
    "...KWWKKWWKKWWKKWWKKWWKKWWWWKG..",
    "...KWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "...KWWKKWWKKWWKKWWWWWWWWWWWWKG..",
    "...KWWKKWWKKWWKKWWWWWWWWWWWWKG..",
    "...KWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "...KWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "...KKKKKKKKKKKKKKKKKKKKKKKKKKG..",
    "....GGGGGGGGGGGGGGGGGGGGGGGGGG..",
    "................................",
    "................................",
]

# 16 x 16: the same sheet, smaller.
ICON_16 = [
    "................",
    "....K......K....",
    ".KKKLKKKKKKLKKK.",
    ".KRRLRRRRRRLRRKG",
    ".KRRRRWWWWRRRRKG",
    ".KrrrrrrrrrrrrKG",
    ".KWWWWWWWWWWWWKG",
    ".KWKWKWKWKWKWWKG",
    ".KWWWWWWWWWWWWKG",
    ".KWKWKWbbWKWKWKG",
    ".KWWWWWbbWWWWWKG",
    ".KWKWKWKWKWWWWKG",
    ".KWWWWWWWWWWWWKG",
    ".KKKKKKKKKKKKKKG",
    "..GGGGGGGGGGGGGG",
    "................",
]


def image(rows):
    """One icon image: BITMAPINFOHEADER, palette, 4-bit colour rows and the
    1-bit transparency mask, both bottom-up with rows padded to 4 bytes."""
    size = len(rows)
    assert all(len(row) == size for row in rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b''.join(struct.pack('BBBB', b, g, r, 0) for r, g, b in PALETTE)
    colour = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        indices = [COLOURS.get(ch, 0) for ch in row]
        packed = bytes((indices[i] << 4) | indices[i + 1] for i in range(0, size, 2))
        colour += packed + bytes(-len(packed) % 4)
        bits = bytearray((size + 7) // 8)
        for x, ch in enumerate(row):
            if ch == '.':
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits + bytes(-len(bits) % 4)
    return header + palette + bytes(colour) + bytes(mask)


def icon_file(drawings):
    images = [image(rows) for rows in drawings]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for rows, data in zip(drawings, images):
        size = len(rows)
        out += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b''.join(images)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'demo', 'res', 'TempicorDemo.ico')
    with open(target, 'wb') as f:
        f.write(icon_file([ICON_32, ICON_16]))
    print(target)


if __name__ == '__main__':
    main()
