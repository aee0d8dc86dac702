"""The drawing kit of the art generator: one palette and a few shapes that every
picture is made of (rounded boxes with a soft gradient, a dark outline and a
light top edge), so that all pictures read as one game."""

import colorsys
import hashlib
import math
import struct
import zlib

import cairo

# ---------------------------------------------------------------- palette

INK = (0.10, 0.08, 0.18)          # outlines
NAVY = (0.13, 0.16, 0.32)         # panel bodies
NIGHT = (0.07, 0.08, 0.18)
GOLD = (1.00, 0.78, 0.30)
CREAM = (1.00, 0.96, 0.86)
WHITE = (1, 1, 1)

ELEMENTS = {  # body colour, light accent
    "wind": ((0.30, 0.78, 0.46), (0.70, 1.00, 0.74)),
    "fire": ((0.93, 0.33, 0.22), (1.00, 0.74, 0.42)),
    "water": ((0.22, 0.55, 0.95), (0.62, 0.88, 1.00)),
    "light": ((0.98, 0.80, 0.26), (1.00, 0.97, 0.70)),
    "dark": ((0.55, 0.30, 0.85), (0.86, 0.68, 1.00)),
}
ELEMENT_ORDER = ["wind", "fire", "water", "light", "dark"]
PINYIN_ELEMENT = {"feng": "wind", "huo": "fire", "shui": "water", "guang": "light", "an": "dark",
                  "mu": "wind", "jin": "light", "tu": "dark"}
QUALITY = {  # 1 white .. 6 gold
    1: (0.80, 0.82, 0.86), 2: (0.40, 0.85, 0.35), 3: (0.25, 0.62, 1.00),
    4: (0.72, 0.38, 1.00), 5: (1.00, 0.60, 0.18), 6: (1.00, 0.86, 0.25),
}
QUALITY_WORDS = {"white": 1, "green": 2, "blue": 3, "purple": 4, "violet": 4, "orange": 5, "yellow": 6}


def seed_of(text):
    return int(hashlib.md5(text.encode("utf-8")).hexdigest()[:8], 16)


def hue_of(text, s=0.62, v=0.92):
    h = (seed_of(text) % 360) / 360.0
    return colorsys.hsv_to_rgb(h, s, v)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(c, k):
    """k < 1 darker, k > 1 lighter (towards white)."""
    if k <= 1:
        return tuple(x * k for x in c)
    return mix(c, WHITE, min(1, k - 1))


# ---------------------------------------------------------------- surfaces

def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, max(1, int(w)), max(1, int(h)))
    return s, cairo.Context(s)


def rounded(cr, x, y, w, h, r):
    r = max(0, min(r, w / 2, h / 2))
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def vgrad(y0, y1, top, bottom, a=1.0):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, *top, a)
    g.add_color_stop_rgba(1, *bottom, a)
    return g


def rgba(cr, c, a=1.0):
    cr.set_source_rgba(c[0], c[1], c[2], a)


def glossy_box(cr, x, y, w, h, colour, r=None, outline=INK, line=None, alpha=1.0, gloss=True):
    """The house shape: a rounded box, lighter at the top, a dark outline, a shine."""
    r = min(w, h) * 0.28 if r is None else r
    line = max(1.5, min(w, h) * 0.05) if line is None else line
    rounded(cr, x + line / 2, y + line / 2, w - line, h - line, r)
    cr.set_source(vgrad(y, y + h, shade(colour, 1.35), shade(colour, 0.72), alpha))
    cr.fill_preserve()
    rgba(cr, outline, alpha)
    cr.set_line_width(line)
    cr.stroke()
    if gloss and h > 10:
        inset = line * 1.6
        rounded(cr, x + inset, y + inset, w - 2 * inset, (h - 2 * inset) * 0.45, max(0, r - inset))
        cr.set_source(vgrad(y + inset, y + h * 0.5, WHITE, colour, 0.45 * alpha))
        cr.fill()


def star(cr, cx, cy, r, points=5, inner=0.45, turn=-math.pi / 2):
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = turn + i * math.pi / points
        (cr.move_to if i == 0 else cr.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
    cr.close_path()


def outlined(cr, colour, line, outline=INK, alpha=1.0):
    rgba(cr, colour, alpha)
    cr.fill_preserve()
    rgba(cr, outline, alpha)
    cr.set_line_width(line)
    cr.stroke()


def sparkle(cr, cx, cy, r, alpha=0.9):
    star(cr, cx, cy, r, 4, 0.25, 0)
    rgba(cr, WHITE, alpha)
    cr.fill()


def soft_glow(cr, cx, cy, r, colour, alpha=0.6):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *colour, alpha)
    g.add_color_stop_rgba(1, *colour, 0)
    cr.set_source(g)
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.fill()


# ---------------------------------------------------------------- PNG out

_PARTIAL = bytes([0] + [1] * 254 + [0])


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png_bytes(s):
    """A straight-alpha RGBA PNG of a surface, quickly compressed (cairo keeps premultiplied BGRA)."""
    s.flush()
    w, h, stride = s.get_width(), s.get_height(), s.get_stride()
    data = s.get_data().tobytes()
    if stride != w * 4:
        data = b"".join(data[y * stride:y * stride + w * 4] for y in range(h))
    px = bytearray(data)
    px[0::4], px[2::4] = data[2::4], data[0::4]
    alpha = data[3::4]
    marks = alpha.translate(_PARTIAL)
    i = marks.find(1)
    while i != -1:  # only the edges are partly covered: undo the premultiplication there
        a, j = alpha[i], i * 4
        px[j], px[j + 1], px[j + 2] = px[j] * 255 // a, px[j + 1] * 255 // a, px[j + 2] * 255 // a
        i = marks.find(1, i + 1)
    row = w * 4
    raw = b"".join(b"\x00" + px[y * row:(y + 1) * row] for y in range(h))
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            _chunk(b"IDAT", zlib.compress(raw, 1)) + _chunk(b"IEND", b""))


def write_png(s, path):
    with open(path, "wb") as f:
        f.write(png_bytes(s))
