#!/usr/bin/env python3
"""Writes the drop-down button's two bitmaps (normal and disabled) as 8-bit
uncompressed device-independent bitmaps with a 256-entry colour table.

Usage: make-bitmaps.py [OUTPUT_DIR]   (default: demo/res next to this script)
"""
import os
import struct
import sys

# Pixel classes and their colours. The two corners of the title band are
# blues close to the band's own.
COLOURS = {
    "B": (0, 8, 140),      # dark blue
    "b": (0, 0, 132),      # top-left corner
    "c": (8, 16, 148),     # top-right corner
    "K": (33, 33, 33),     # near-black
    "W": (255, 255, 255),  # white
    "G": (136, 132, 132),  # grey
    "L": (198, 198, 198),  # light grey
}

# A calendar sheet: title band with two ring marks and a label, frame,
# three rows of day dots, and a bar. Top row first.
NORMAL = [
    "bBBBBBBBBBBBc",
    "BGBBLLLLLBBGB",
    "KKKKKKKKKKKKK",
    "KWWWWWWWWWWWK",
    "KWGWGWKWKWKWK",
    "KWWWWWWWWWWWK",
    "KWKWKWKWKWKWK",
    "KWWWWWWWWWWWK",
    "KWKWKWKWGWGWK",
    "KWWWWWWWWWWWK",
    "KWGGGGGGWWWWK",
    "KKKKKKKKKKKKK",
]

# The same drawing greyed out: dark pixels grey, light ones light grey.
DISABLED_OF = {"B": "G", "b": "G", "c": "G", "K": "G", "G": "G", "W": "L", "L": "L"}
DISABLED = ["".join(DISABLED_OF[p] for p in row) for row in NORMAL]


def dib(rows):
    """The file's bytes for rows of pixel classes, top row first."""
    width, height = len(rows[0]), len(rows)
    palette = sorted({p for row in rows for p in row}, key="BbcKWGL".index)
    index = {p: i for i, p in enumerate(palette)}
    table = b"".join(struct.pack("<BBBB", b, g, r, 0)
                     for r, g, b in (COLOURS[p] for p in palette))
    table += bytes(4 * (256 - len(palette)))
    stride = (width + 3) // 4 * 4
    pixels = b"".join(bytes(index[p] for p in row).ljust(stride, b"\0")
                      for row in reversed(rows))  # bottom-up
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0,  # BI_RGB
                       len(pixels), 0, 0, 256, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + table + pixels


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "demo", "res")
    os.makedirs(out, exist_ok=True)
    for name, rows in (("DropDown.bmp", NORMAL), ("DropDownDisabled.bmp", DISABLED)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(dib(rows))


if __name__ == "__main__":
    main()
