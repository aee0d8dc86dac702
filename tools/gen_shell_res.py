#!/usr/bin/env python3
"""Writes the shell's placeholder resources under res/: the touch overlay's
pictures and trail, the notice frame's atlas and a minimal TrueType font.
The output is deterministic; run it again after changing a shape."""

import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def png(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); rows top first."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def streak(x, y):
    # A soft orange dash, 32 x 16, brightest in the middle.
    dx, dy = (x - 15.5) / 16, (y - 7.5) / 8
    a = max(0.0, 1 - dx * dx - dy * dy)
    return (255, 170, 60, int(255 * a))


def ring(radius, thickness):
    def pixel(x, y):
        d = math.hypot(x - 31.5, y - 31.5)
        a = max(0.0, 1 - abs(d - radius) / thickness)
        return (255, 255, 255, int(255 * a))
    return pixel


def white_box(x, y):
    edge = x < 2 or y < 2 or x > 61 or y > 61
    return (90, 80, 70, 255) if edge else (255, 255, 255, 230)


def ttf():
    """A TrueType font holding only an empty .notdef glyph and a space."""
    units = 1000
    glyphs = 2

    def table_checksum(data):
        data += b"\0" * (-len(data) % 4)
        return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF

    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, units,
                       0, 0, 0, 0, 0, 0, 0, 8, 2, 0, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 500, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, glyphs)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, glyphs, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)
    hmtx = struct.pack(">HhHh", 500, 0, 250, 0)
    loca = struct.pack(">HHH", 0, 0, 0)  # both glyphs empty
    glyf = b""
    # cmap: format 4 mapping U+0020 to glyph 1.
    seg = [(0x20, 0x20, 1 - 0x20), (0xFFFF, 0xFFFF, 1)]
    segx2 = len(seg) * 2
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * len(seg), 0, segx2, 4, 1, 0)
    sub += b"".join(struct.pack(">H", e) for _, e, _ in seg) + b"\0\0"
    sub += b"".join(struct.pack(">H", s) for s, _, _ in seg)
    sub += b"".join(struct.pack(">h", d if d < 0x8000 else d - 0x10000) for _, _, d in seg)
    sub += b"\0\0" * len(seg)
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    names = [(1, "Rk Placeholder"), (2, "Regular"), (4, "Rk Placeholder"), (6, "RkPlaceholder")]
    strings = b""
    records = b""
    for nid, text in names:
        enc = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, nid, len(enc), len(strings))
        strings += enc
    name = struct.pack(">HHH", 0, len(names), 6 + 12 * len(names)) + records + strings
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    os2 = struct.pack(">HhHHHhhhhhhhhhh", 4, 500, 400, 5, 0, 650, 600, 0, 75, 650, 600, 0, 350, 50, 300)
    os2 += struct.pack(">h", 0) + b"\0" * 10 + b"\0" * 16 + b"NONE" + struct.pack(">HHHhhhHH", 0x40, 0x20, 0x20, 800, -200, 0, 800, 200)
    os2 += struct.pack(">IIhhHHH", 1, 0, 500, 700, 0, 0x20, 0)
    tables = {b"OS/2": os2, b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
              b"loca": loca, b"maxp": maxp, b"name": name, b"post": post}
    count = len(tables)
    power = 1 << (count.bit_length() - 1)
    out = struct.pack(">IHHHH", 0x00010000, count, power * 16, power.bit_length() - 1, count * 16 - power * 16)
    offset = 12 + 16 * count
    directory, body = b"", b""
    for tag in sorted(tables):
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, table_checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(out + directory + body)
    adjust = (0xB1B0AFBA - table_checksum(bytes(font))) & 0xFFFFFFFF
    head_at = font.find(b"head", 12) + 8
    head_offset = struct.unpack(">I", font[head_at:head_at + 4])[0]
    font[head_offset + 8:head_offset + 12] = struct.pack(">I", adjust)
    return bytes(font)


def main():
    write("effect/particle/fire.png", png(32, 16, streak))
    for n, (radius, thickness) in zip((1, 2, 3), ((12, 4), (20, 5), (28, 4))):
        write("effect/touchEffect/touchCircle%d.png" % n, png(64, 64, ring(radius, thickness)))
    tail = {"texture": "fire.png", "maxParticles": 60, "emissionRate": 120, "duration": -1,
            "life": 0.5, "lifeVariance": 0.1, "positionType": "free"}
    write("effect/particle/touch_tail.plist", (json.dumps(tail, indent=2) + "\n").encode())
    write("public0.png", png(64, 64, white_box))
    atlas = {"texture": "public0.png",
             "frames": {"public/new/whitebg.png": {"x": 0, "y": 0, "w": 64, "h": 64}}}
    write("public0.plist", (json.dumps(atlas, indent=2) + "\n").encode())
    write("fonts/new.ttf", ttf())


if __name__ == "__main__":
    main()
