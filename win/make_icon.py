#!/usr/bin/env python3
"""Draw the romtwine icon (a cartridge with a flash chip) and write romtwine.ico.

Usage:
    python3 make_icon.py [--out FILE.ico] [--preview FILE.png]

Only the Python standard library is used. Each size (16, 32, 48) is laid
out by hand so that it stays crisp. The .ico holds 32-bit BGRA DIB images
with AND masks, which every Windows version understands.
"""

import argparse
import os
import struct
import zlib

# Colours as (r, g, b, a).
CLEAR = (0, 0, 0, 0)
OUTLINE = (0x2a, 0x25, 0x20, 255)
SHELL = (0x8e, 0x84, 0x75, 255)
SHELL_HI = (0xb0, 0xa6, 0x96, 255)
SHELL_LO = (0x6a, 0x61, 0x55, 255)
RIDGE = (0x74, 0x6b, 0x5e, 255)
LABEL = (0xee, 0xe4, 0xc8, 255)
STRIPES = [(0xd0, 0x3a, 0x2e, 255), (0xe8, 0x8a, 0x24, 255),
           (0xe6, 0xc8, 0x2a, 255), (0x3a, 0xa0, 0x48, 255),
           (0x34, 0x62, 0xc8, 255)]
PCB = (0x2e, 0x6e, 0x3c, 255)
PCB_LO = (0x1d, 0x48, 0x27, 255)
GOLD = (0xdc, 0xb0, 0x3c, 255)
GOLD_HI = (0xf6, 0xdc, 0x7a, 255)
CHIP = (0x1a, 0x1a, 0x1e, 255)
CHIP_HI = (0x3a, 0x3a, 0x42, 255)
DOT = (0x5a, 0x5a, 0x64, 255)
PIN = (0xcc, 0xd0, 0xd6, 255)
PIN_LO = (0x86, 0x8a, 0x92, 255)

# Hand-tuned layouts; coordinates are inclusive pixel positions.
LAYOUTS = {
    16: dict(shell=(1, 0, 14, 11), corner=1, tab=(3, 12, 12, 15),
             contacts=(4, 13, 2, 1), label=(3, 2, 12, 3), stripe_rows=1,
             window=(3, 5, 12, 10), chip=(5, 6, 10, 9), pin_len=1, pin_w=1, pin_gap=1,
             ridges=0),
    32: dict(shell=(2, 1, 29, 22), corner=2, tab=(5, 23, 26, 30),
             contacts=(6, 25, 2, 1), label=(5, 3, 26, 7), stripe_rows=2,
             window=(6, 9, 25, 20), chip=(10, 11, 21, 19), pin_len=2, pin_w=1, pin_gap=1,
             ridges=0),
    48: dict(shell=(3, 2, 44, 33), corner=3, tab=(8, 34, 39, 45),
             contacts=(9, 37, 2, 1), label=(8, 5, 39, 11), stripe_rows=3,
             window=(10, 14, 37, 30), chip=(15, 16, 32, 29), pin_len=3, pin_w=1, pin_gap=1,
             ridges=3),
}


def new_image(size):
    return [[CLEAR] * size for _ in range(size)]


def fill(img, x0, y0, x1, y1, c):
    for y in range(max(y0, 0), min(y1, len(img) - 1) + 1):
        row = img[y]
        for x in range(max(x0, 0), min(x1, len(row) - 1) + 1):
            row[x] = c


def put(img, x, y, c):
    if 0 <= y < len(img) and 0 <= x < len(img[y]):
        img[y][x] = c


def draw(size):
    L = LAYOUTS[size]
    img = new_image(size)

    # PCB tab with edge connector, drawn first so the shell overlaps it.
    tx0, ty0, tx1, ty1 = L["tab"]
    fill(img, tx0, ty0, tx1, ty1, PCB)
    fill(img, tx0, ty1, tx1, ty1, PCB_LO)
    fill(img, tx0, ty0, tx0, ty1, PCB_LO)
    fill(img, tx1, ty0, tx1, ty1, PCB_LO)
    cx, cy, cw, cgap = L["contacts"]
    x = cx
    while x + cw - 1 < tx1:
        fill(img, x, cy, x + cw - 1, ty1, GOLD)
        fill(img, x, cy, x + cw - 1, cy, GOLD_HI)
        x += cw + cgap

    # Shell: outlined rectangle with cut corners and bevel shading.
    sx0, sy0, sx1, sy1 = L["shell"]
    r = L["corner"]
    fill(img, sx0, sy0, sx1, sy1, SHELL)
    fill(img, sx0 + 1, sy0 + 1, sx1 - 1, sy0 + 1, SHELL_HI)
    fill(img, sx0 + 1, sy0 + 1, sx0 + 1, sy1 - 1, SHELL_HI)
    fill(img, sx0 + 1, sy1 - 1, sx1 - 1, sy1 - 1, SHELL_LO)
    fill(img, sx1 - 1, sy0 + 1, sx1 - 1, sy1 - 1, SHELL_LO)
    fill(img, sx0, sy0, sx1, sy0, OUTLINE)
    fill(img, sx0, sy1, sx1, sy1, OUTLINE)
    fill(img, sx0, sy0, sx0, sy1, OUTLINE)
    fill(img, sx1, sy0, sx1, sy1, OUTLINE)
    for i in range(r):
        # Clear the corner triangle and draw the diagonal outline.
        for j in range(r - i):
            for (x, y) in ((sx0 + j, sy0 + i), (sx1 - j, sy0 + i),
                           (sx0 + j, sy1 - i), (sx1 - j, sy1 - i)):
                img[y][x] = CLEAR
        # The bottom corners may sit over the tab; it is narrower, so fine.
        j = r - i
        for (x, y) in ((sx0 + j, sy0 + i), (sx1 - j, sy0 + i),
                       (sx0 + j, sy1 - i), (sx1 - j, sy1 - i)):
            img[y][x] = OUTLINE

    # Grip ridges on the sides of the shell (large size only).
    for k in range(L["ridges"]):
        y = L["window"][1] + 3 + 4 * k
        fill(img, sx0 + 2, y, sx0 + 4, y, RIDGE)
        fill(img, sx1 - 4, y, sx1 - 2, y, RIDGE)

    # Label with colour stripes.
    lx0, ly0, lx1, ly1 = L["label"]
    fill(img, lx0, ly0, lx1, ly1, LABEL)
    fill(img, lx0, ly1, lx1, ly1, SHELL_LO)
    rows = L["stripe_rows"]
    band = (lx1 - lx0 + 1) / len(STRIPES)
    for x in range(lx0, lx1 + 1):
        c = STRIPES[min(int((x - lx0) / band), len(STRIPES) - 1)]
        top = ly0 + (1 if size > 16 else 0)
        fill(img, x, top, x, top + rows - 1, c)

    # Window in the shell showing the circuit board under the chip.
    wx0, wy0, wx1, wy1 = L["window"]
    fill(img, wx0, wy0, wx1, wy1, PCB)
    fill(img, wx0, wy0, wx1, wy0, PCB_LO)
    fill(img, wx0, wy0, wx0, wy1, PCB_LO)
    if size > 16:
        fill(img, wx0 - 1, wy0 - 1, wx1, wy0 - 1, SHELL_LO)
        fill(img, wx0 - 1, wy0 - 1, wx0 - 1, wy1, SHELL_LO)
        fill(img, wx0, wy1 + 1, wx1 + 1, wy1 + 1, SHELL_HI)
        fill(img, wx1 + 1, wy0, wx1 + 1, wy1 + 1, SHELL_HI)

    # Flash chip: black body with silver pins on the long sides.
    hx0, hy0, hx1, hy1 = L["chip"]
    pl = L["pin_len"]
    y = hy0 + 1
    while y <= hy1 - 1:
        fill(img, hx0 - pl, y, hx0 - 1, y + L["pin_w"] - 1, PIN)
        fill(img, hx1 + 1, y, hx1 + pl, y + L["pin_w"] - 1, PIN)
        put(img, hx0 - pl, y, PIN_LO)
        put(img, hx1 + pl, y, PIN_LO)
        y += L["pin_w"] + L["pin_gap"]
    fill(img, hx0, hy0, hx1, hy1, CHIP)
    if size > 16:
        fill(img, hx0 + 1, hy0, hx1 - 1, hy0, CHIP_HI)
        fill(img, hx0, hy0 + 1, hx0, hy1 - 1, CHIP_HI)
        d = 2 if size == 32 else 3
        fill(img, hx0 + 2, hy0 + 2, hx0 + 1 + d - 1, hy0 + 1 + d - 1, DOT)
        # Notch at the top centre.
        mid = (hx0 + hx1) // 2
        fill(img, mid, hy0, mid + 1, hy0 + (1 if size == 32 else 2), SHELL_LO)
    else:
        put(img, hx0 + 1, hy0 + 1, DOT)
    return img


def dib_entry(img):
    """Return a BITMAPINFOHEADER + BGRA pixels + AND mask, bottom-up."""
    size = len(img)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         0, 0, 0, 0, 0)
    xor = bytearray()
    for row in reversed(img):
        for (r, g, b, a) in row:
            xor += bytes((b, g, r, a))
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(img):
        line = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(xor) + bytes(mask)


def write_ico(path, images):
    blobs = [dib_entry(img) for img in images]
    out = bytearray(struct.pack("<HHH", 0, 1, len(blobs)))
    offset = 6 + 16 * len(blobs)
    for img, blob in zip(images, blobs):
        n = len(img)
        out += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32,
                           len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    with open(path, "wb") as f:
        f.write(out)


def write_png(path, pixels):
    """Write an RGBA PNG from a list of rows of (r, g, b, a) tuples."""
    h = len(pixels)
    w = len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for px in row:
            raw += bytes(px)

    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body
                + struct.pack(">I", zlib.crc32(body) & 0xffffffff))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def preview(images, scale=8, pad=8):
    """Lay the icons out enlarged and at real size on a checkerboard."""
    big = sum(len(i) * scale for i in images) + pad * (len(images) + 1)
    height = max(len(i) for i in images) * scale + 48 + pad * 3
    canvas = []
    for y in range(height):
        canvas.append([(0xd8, 0xd8, 0xd8, 255) if (x // 8 + y // 8) % 2
                       else (0xf4, 0xf4, 0xf4, 255) for x in range(big)])

    def blit(img, ox, oy, s):
        for y, row in enumerate(img):
            for x, (r, g, b, a) in enumerate(row):
                if a == 0:
                    continue
                for dy in range(s):
                    for dx in range(s):
                        canvas[oy + y * s + dy][ox + x * s + dx] = (r, g, b, 255)

    x = pad
    for img in images:
        blit(img, x, pad, scale)
        x += len(img) * scale + pad
    x = pad
    y = max(len(i) for i in images) * scale + pad * 2
    for img in images:
        blit(img, x, y, 1)
        x += len(img) + pad
    return canvas


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "romtwine.ico"),
                    help="icon file to write (default: next to this script)")
    ap.add_argument("--preview", metavar="PNG",
                    help="also write an enlarged PNG preview to this path")
    args = ap.parse_args()

    images = [draw(s) for s in (16, 32, 48)]
    write_ico(args.out, images)
    if args.preview:
        write_png(args.preview, preview(images))


if __name__ == "__main__":
    main()
