"""Characters and objects: the girls (portrait, chibi, avatar and the parts of
their skeletons), the monsters, item icons by category, gears, signs of the
elements, the gacha machine and the chest. A girl is told apart by her hair (its
shape and colour), her look by the element's colour of her clothes; a monster by
its body's shape."""

import math
from dataclasses import dataclass

import cairo

from .kit import (CREAM, ELEMENTS, GOLD, INK, NIGHT, QUALITY, WHITE, glossy_box, hue_of, mix, outlined,
                  rgba, rounded, seed_of, shade, soft_glow, sparkle, star, vgrad)

HAIR = [(0.98, 0.80, 0.45), (0.35, 0.25, 0.22), (0.95, 0.55, 0.70), (0.55, 0.75, 1.00), (0.85, 0.85, 0.92),
        (0.90, 0.35, 0.30), (0.40, 0.30, 0.60), (0.30, 0.62, 0.45), (1.00, 0.68, 0.30), (0.20, 0.20, 0.28),
        (0.75, 0.55, 0.95), (0.60, 0.90, 0.85)]
SKIN = (1.00, 0.88, 0.80)
STYLES = ["twintails", "long", "bob", "ponytail", "buns", "short", "wavy", "side", "hime", "braid", "spiky",
          "drill"]


@dataclass
class Look:
    kind: str = "girl"     # girl, assist, monster, guide
    girl: int = 0          # which girl (hair style and colour)
    element: str = "light"
    seed: int = 0
    broken: bool = False   # the torn look after a lost fight


def element_sign(cr, el, cx, cy, r):
    line = max(1.5, r * 0.14)
    if el == "wind":
        for k in range(3):
            cr.move_to(cx - r, cy - r * 0.5 + k * r * 0.5)
            cr.curve_to(cx - r * 0.2, cy - r * 0.9 + k * r * 0.5, cx + r * 0.5, cy + k * r * 0.3 - r * 0.2,
                        cx + r, cy - r * 0.6 + k * r * 0.5)
        rgba(cr, WHITE); cr.set_line_width(line); cr.stroke()
    elif el == "fire":
        cr.move_to(cx, cy - r)
        cr.curve_to(cx + r, cy - r * 0.1, cx + r * 0.6, cy + r, cx, cy + r)
        cr.curve_to(cx - r * 0.6, cy + r, cx - r, cy - r * 0.1, cx, cy - r)
        outlined(cr, WHITE, line * 0.6, INK)
    elif el == "water":
        cr.move_to(cx, cy - r)
        cr.curve_to(cx + r * 0.2, cy - r * 0.5, cx + r * 0.8, cy, cx + r * 0.8, cy + r * 0.3)
        cr.new_sub_path(); cr.arc(cx, cy + r * 0.3, r * 0.8, 0, math.pi)
        cr.curve_to(cx - r * 0.8, cy, cx - r * 0.2, cy - r * 0.5, cx, cy - r)
        outlined(cr, WHITE, line * 0.6, INK)
    elif el == "dark":
        cr.new_sub_path(); cr.arc(cx, cy, r, 0, 2 * math.pi)
        cr.arc_negative(cx + r * 0.45, cy - r * 0.2, r * 0.8, 2 * math.pi, 0)
        outlined(cr, WHITE, line * 0.6, INK)
    else:
        star(cr, cx, cy, r, 8, 0.5)
        outlined(cr, WHITE, line * 0.6, INK)


# ---------------------------------------------------------------- girls

def hair_colour(look):
    return HAIR[look.girl % len(HAIR)]


def draw_hair_back(cr, look, cx, cy, r):
    style = STYLES[look.girl % len(STYLES)]
    c = hair_colour(look)
    line = max(1.2, r * 0.06)
    if style in ("long", "hime", "wavy", "drill"):
        cr.move_to(cx - r * 1.05, cy)
        cr.curve_to(cx - r * 1.3, cy + r * 1.8, cx - r * 0.9, cy + r * 2.6, cx - r * 0.6, cy + r * 2.7)
        cr.line_to(cx + r * 0.6, cy + r * 2.7)
        cr.curve_to(cx + r * 0.9, cy + r * 2.6, cx + r * 1.3, cy + r * 1.8, cx + r * 1.05, cy)
        cr.close_path()
        outlined(cr, shade(c, 0.85), line)
    if style == "twintails":
        for s in (-1, 1):
            cr.move_to(cx + s * r * 0.9, cy - r * 0.4)
            cr.curve_to(cx + s * r * 2.0, cy, cx + s * r * 1.7, cy + r * 1.8, cx + s * r * 1.2, cy + r * 2.2)
            cr.curve_to(cx + s * r * 1.3, cy + r * 1.2, cx + s * r * 1.1, cy + r * 0.4, cx + s * r * 0.8, cy)
            cr.close_path()
            outlined(cr, shade(c, 0.9), line)
    if style == "ponytail":
        cr.move_to(cx + r * 0.6, cy - r * 0.8)
        cr.curve_to(cx + r * 1.9, cy - r * 0.6, cx + r * 1.6, cy + r * 1.4, cx + r * 1.1, cy + r * 1.8)
        cr.curve_to(cx + r * 1.2, cy + r * 0.8, cx + r * 1.0, cy, cx + r * 0.7, cy - r * 0.3)
        cr.close_path()
        outlined(cr, shade(c, 0.9), line)
    if style == "braid":
        for k in range(4):
            cr.new_sub_path(); cr.arc(cx - r * 0.9, cy + r * (0.5 + k * 0.45), r * 0.28, 0, 2 * math.pi)
            outlined(cr, shade(c, 0.9), line)


def draw_face(cr, look, cx, cy, r, mood="happy"):
    line = max(1.2, r * 0.06)
    cr.new_sub_path(); cr.arc(cx, cy, r, 0, 2 * math.pi)
    outlined(cr, SKIN, line)
    eye = ELEMENTS[look.element][0]
    for s in (-1, 1):
        ex, ey = cx + s * r * 0.38, cy + r * 0.15
        cr.save()
        cr.translate(ex, ey)
        cr.scale(1, 1.35)
        cr.new_sub_path(); cr.arc(0, 0, r * 0.17, 0, 2 * math.pi)
        cr.restore()
        outlined(cr, shade(eye, 0.8), line * 0.8)
        cr.new_sub_path(); cr.arc(ex - r * 0.05, ey - r * 0.08, r * 0.06, 0, 2 * math.pi)
        rgba(cr, WHITE); cr.fill()
        cr.new_sub_path(); cr.arc(ex + s * r * 0.2, ey + r * 0.3, r * 0.1, 0, 2 * math.pi)
        rgba(cr, (1, 0.5, 0.55), 0.5); cr.fill()
    if mood == "sad":
        cr.new_sub_path(); cr.arc(cx, cy + r * 0.68, r * 0.14, math.pi * 1.15, math.pi * 1.85)
    elif mood == "surprised":
        cr.new_sub_path(); cr.arc(cx, cy + r * 0.58, r * 0.09, 0, 2 * math.pi)
    else:
        cr.new_sub_path(); cr.arc(cx, cy + r * 0.45, r * 0.16, math.pi * 0.15, math.pi * 0.85)
    rgba(cr, INK); cr.set_line_width(line); cr.stroke()


def draw_hair_front(cr, look, cx, cy, r):
    style = STYLES[look.girl % len(STYLES)]
    c = hair_colour(look)
    line = max(1.2, r * 0.06)
    # the crown and the fringe
    cr.move_to(cx - r * 1.05, cy + r * 0.2)
    cr.curve_to(cx - r * 1.2, cy - r * 1.1, cx + r * 1.2, cy - r * 1.1, cx + r * 1.05, cy + r * 0.2)
    spikes = 5 if style != "bob" else 3
    for k in range(spikes, -1, -1):
        x = cx - r * 0.95 + k * (r * 1.9 / spikes)
        cr.line_to(x + r * 0.15, cy - r * 0.1 + (k % 2) * r * 0.12)
        cr.line_to(x, cy - r * 0.35)
    cr.close_path()
    cr.set_source(vgrad(cy - r, cy, shade(c, 1.25), c))
    cr.fill_preserve()
    rgba(cr, INK); cr.set_line_width(line); cr.stroke()
    if style in ("bob", "short", "hime", "side"):
        for s in (-1, 1):
            cr.move_to(cx + s * r * 1.02, cy - r * 0.1)
            cr.curve_to(cx + s * r * 1.15, cy + r * 0.6, cx + s * r * 0.95, cy + r * 0.95, cx + s * r * 0.7, cy + r)
            cr.line_to(cx + s * r * 0.8, cy + r * 0.2)
            cr.close_path()
            outlined(cr, c, line)
    if style == "buns":
        for s in (-1, 1):
            cr.new_sub_path(); cr.arc(cx + s * r * 0.75, cy - r * 0.85, r * 0.35, 0, 2 * math.pi)
            outlined(cr, c, line)
    if style == "spiky":
        for s in (-1, 0, 1):
            cr.move_to(cx + s * r * 0.5 - r * 0.2, cy - r * 0.8)
            cr.line_to(cx + s * r * 0.6, cy - r * 1.35)
            cr.line_to(cx + s * r * 0.5 + r * 0.25, cy - r * 0.75)
            outlined(cr, c, line)
    if style == "drill":
        for s in (-1, 1):
            for k in range(3):
                cr.new_sub_path(); cr.arc(cx + s * r * 1.15, cy + r * (0.3 + k * 0.38), r * 0.22, 0, 2 * math.pi)
                outlined(cr, c, line)
    # a hair clip in the element's colour
    star(cr, cx + r * 0.55, cy - r * 0.55, r * 0.2, 4, 0.45, 0)
    outlined(cr, ELEMENTS[look.element][1], line * 0.7)


def draw_dress(cr, look, cx, top, w, h):
    c, light = ELEMENTS[look.element]
    line = max(1.2, w * 0.03)
    cr.move_to(cx - w * 0.28, top)
    cr.line_to(cx + w * 0.28, top)
    cr.curve_to(cx + w * 0.3, top + h * 0.4, cx + w * 0.5, top + h * 0.8, cx + w * 0.55, top + h)
    cr.line_to(cx - w * 0.55, top + h)
    cr.curve_to(cx - w * 0.5, top + h * 0.8, cx - w * 0.3, top + h * 0.4, cx - w * 0.28, top)
    cr.close_path()
    cr.set_source(vgrad(top, top + h, shade(c, 1.25), shade(c, 0.75)))
    cr.fill_preserve()
    rgba(cr, INK); cr.set_line_width(line); cr.stroke()
    # collar, belt and a gem
    cr.move_to(cx - w * 0.2, top); cr.line_to(cx, top + h * 0.15); cr.line_to(cx + w * 0.2, top)
    outlined(cr, WHITE, line)
    cr.rectangle(cx - w * 0.33, top + h * 0.42, w * 0.66, h * 0.07)
    outlined(cr, light, line)
    element_sign(cr, look.element, cx, top + h * 0.455, h * 0.06)
    if look.broken:
        for k in range(3):
            x = cx - w * 0.35 + k * w * 0.3
            cr.move_to(x, top + h); cr.line_to(x + w * 0.08, top + h * 0.8); cr.line_to(x + w * 0.16, top + h)
            rgba(cr, SKIN); cr.fill()


def girl_figure(cr, look, cx, bottom, height, head_ratio=0.22, mood="happy"):
    r = height * head_ratio / 2 * 1.1
    head_cy = bottom - height + r * 1.15
    body_top = head_cy + r * 0.95
    body_h = (bottom - body_top) * 0.62
    draw_hair_back(cr, look, cx, head_cy, r)
    # legs and arms
    line = max(1.2, r * 0.06)
    for s in (-1, 1):
        rounded(cr, cx + s * r * 0.35 - r * 0.16, body_top + body_h * 0.9, r * 0.32, bottom - body_top - body_h * 0.9,
                r * 0.12)
        outlined(cr, SKIN, line)
        rounded(cr, cx + s * r * 0.35 - r * 0.22, bottom - r * 0.28, r * 0.44, r * 0.28, r * 0.1)
        outlined(cr, shade(ELEMENTS[look.element][0], 0.6), line)
        rounded(cr, cx + s * r * 0.85 - r * 0.14, body_top + r * 0.1, r * 0.28, body_h * 0.6, r * 0.14)
        outlined(cr, SKIN, line)
    draw_dress(cr, look, cx, body_top, r * 2.4, body_h)
    cr.rectangle(cx - r * 0.14, head_cy + r * 0.8, r * 0.28, body_top - head_cy - r * 0.7)
    outlined(cr, SKIN, line * 0.6)
    draw_face(cr, look, cx, head_cy, r, mood)
    draw_hair_front(cr, look, cx, head_cy, r)


def portrait(cr, w, h, look):
    if look.kind == "monster":
        return monster_figure(cr, look, w / 2, h * 0.95, min(w * 0.9, h * 0.6))
    girl_figure(cr, look, w / 2, h * 0.99, h * 0.97, 0.2, "sad" if look.broken else "happy")


def chibi(cr, w, h, look):
    if look.kind == "monster":
        return monster_figure(cr, look, w / 2, h * 0.95, min(w, h) * 0.8)
    girl_figure(cr, look, w / 2, h * 0.98, h * 0.95, 0.44)


def avatar(cr, w, h, look):
    c = ELEMENTS[look.element][0]
    r = min(w, h) / 2 - 2
    cr.new_sub_path(); cr.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    cr.set_source(vgrad(0, h, shade(c, 1.3), shade(c, 0.7)))
    cr.fill()
    cr.save()
    cr.new_sub_path(); cr.arc(w / 2, h / 2, r - 2, 0, 2 * math.pi)
    cr.clip()
    if look.kind == "monster":
        monster_figure(cr, look, w / 2, h * 1.0, r * 1.6)
    else:
        hr = r * 0.55
        draw_hair_back(cr, look, w / 2, h * 0.5, hr)
        draw_face(cr, look, w / 2, h * 0.5, hr)
        draw_hair_front(cr, look, w / 2, h * 0.5, hr)
    cr.restore()
    cr.new_sub_path(); cr.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    rgba(cr, GOLD)
    cr.set_line_width(max(2, r * 0.08))
    cr.stroke()


def girl_bust(cr, cx, bottom, height, look):
    girl_figure(cr, look, cx, bottom + height * 0.5, height * 1.5, 0.22)


MOODS = {"haixiu": ("happy", (1.0, 0.55, 0.65)), "jingya": ("surprised", (1.0, 0.85, 0.35)),
         "kaixin": ("happy", (0.55, 0.95, 0.55)), "shangxin": ("sad", (0.55, 0.70, 1.0)),
         "zhengchang": ("happy", (1.0, 1.0, 1.0))}


def emote(cr, w, h, name):
    """A mood mark that floats by a girl's head: a small bubble with its sign."""
    word = next((k for k in MOODS if k in name), "zhengchang")
    r = min(w, h) * 0.36
    cx, cy = w * 0.55, h * 0.42
    cr.new_sub_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.move_to(cx - r * 0.5, cy + r * 0.8); cr.line_to(cx - r * 0.9, cy + r * 1.45); cr.line_to(cx - r * 0.05, cy + r * 0.95)
    outlined(cr, WHITE, 2.5, (0.45, 0.40, 0.60))
    if word in ("haixiu", "kaixin"):
        cr.move_to(cx, cy + r * 0.55)
        cr.curve_to(cx - r * 0.9, cy, cx - r * 0.5, cy - r * 0.75, cx, cy - r * 0.25)
        cr.curve_to(cx + r * 0.5, cy - r * 0.75, cx + r * 0.9, cy, cx, cy + r * 0.55)
        rgba(cr, (1.0, 0.45, 0.60) if word == "haixiu" else (1.0, 0.70, 0.25)); cr.fill()
    elif word == "jingya":
        cr.rectangle(cx - r * 0.12, cy - r * 0.6, r * 0.24, r * 0.75)
        cr.new_sub_path(); cr.arc(cx, cy + r * 0.42, r * 0.14, 0, 2 * math.pi)
        rgba(cr, (0.95, 0.55, 0.10)); cr.fill()
    elif word == "shangxin":
        cr.move_to(cx, cy - r * 0.6)
        cr.curve_to(cx + r * 0.55, cy, cx + r * 0.4, cy + r * 0.55, cx, cy + r * 0.55)
        cr.curve_to(cx - r * 0.4, cy + r * 0.55, cx - r * 0.55, cy, cx, cy - r * 0.6)
        rgba(cr, (0.35, 0.60, 1.0)); cr.fill()
    else:
        for k in (-1, 0, 1):
            cr.new_sub_path(); cr.arc(cx + k * r * 0.45, cy, r * 0.13, 0, 2 * math.pi)
        rgba(cr, (0.45, 0.40, 0.60)); cr.fill()


# ---------------------------------------------------------------- monsters

MONSTER_SHAPES = ["blob", "robot", "beast", "drone", "golem", "imp"]


def monster_shape(look):
    return MONSTER_SHAPES[look.seed % len(MONSTER_SHAPES)]


def monster_figure(cr, look, cx, bottom, size):
    c, light = ELEMENTS[look.element]
    metal = mix((0.62, 0.64, 0.72), c, 0.35)
    line = max(1.5, size * 0.03)
    shape = monster_shape(look)
    top = bottom - size
    if shape == "blob":
        cr.move_to(cx - size * 0.45, bottom)
        cr.curve_to(cx - size * 0.55, top + size * 0.2, cx + size * 0.55, top + size * 0.2, cx + size * 0.45, bottom)
        cr.close_path()
        outlined(cr, c, line)
    elif shape == "robot":
        rounded(cr, cx - size * 0.3, top + size * 0.35, size * 0.6, size * 0.5, size * 0.08)
        outlined(cr, metal, line)
        rounded(cr, cx - size * 0.22, top + size * 0.08, size * 0.44, size * 0.3, size * 0.06)
        outlined(cr, metal, line)
        cr.move_to(cx, top + size * 0.08); cr.line_to(cx, top)
        rgba(cr, INK); cr.set_line_width(line); cr.stroke()
        cr.new_sub_path(); cr.arc(cx, top, size * 0.04, 0, 2 * math.pi); outlined(cr, light, line)
        for s in (-1, 1):
            rounded(cr, cx + s * size * 0.18 - size * 0.07, bottom - size * 0.16, size * 0.14, size * 0.16, 3)
            outlined(cr, shade(metal, 0.7), line)
    elif shape == "beast":
        cr.save(); cr.translate(cx, bottom - size * 0.35); cr.scale(1, 0.7)
        cr.new_sub_path(); cr.arc(0, 0, size * 0.45, 0, 2 * math.pi); cr.restore()
        outlined(cr, c, line)
        for s in (-1, 1):
            cr.move_to(cx + s * size * 0.15, top + size * 0.38)
            cr.line_to(cx + s * size * 0.32, top + size * 0.05)
            cr.line_to(cx + s * size * 0.38, top + size * 0.35)
            outlined(cr, shade(c, 0.8), line)
    elif shape == "drone":
        cr.new_sub_path(); cr.arc(cx, bottom - size * 0.55, size * 0.3, 0, 2 * math.pi)
        outlined(cr, metal, line)
        for s in (-1, 1):
            cr.save(); cr.translate(cx + s * size * 0.38, bottom - size * 0.8); cr.scale(1, 0.3)
            cr.new_sub_path(); cr.arc(0, 0, size * 0.16, 0, 2 * math.pi); cr.restore()
            outlined(cr, light, line)
    elif shape == "golem":
        rounded(cr, cx - size * 0.42, top + size * 0.25, size * 0.84, size * 0.75, size * 0.2)
        outlined(cr, shade(c, 0.8), line)
        for s in (-1, 1):
            cr.new_sub_path(); cr.arc(cx + s * size * 0.42, top + size * 0.45, size * 0.14, 0, 2 * math.pi)
            outlined(cr, shade(c, 0.7), line)
    else:
        cr.move_to(cx, top + size * 0.1)
        cr.curve_to(cx + size * 0.5, top + size * 0.2, cx + size * 0.4, bottom, cx, bottom)
        cr.curve_to(cx - size * 0.4, bottom, cx - size * 0.5, top + size * 0.2, cx, top + size * 0.1)
        outlined(cr, c, line)
        for s in (-1, 1):
            cr.move_to(cx + s * size * 0.35, top + size * 0.35); cr.line_to(cx + s * size * 0.6, top + size * 0.2)
            cr.line_to(cx + s * size * 0.45, top + size * 0.5); outlined(cr, shade(c, 0.7), line)
    monster_eyes(cr, cx, bottom - size * (0.62 if shape != "beast" else 0.45), size * 0.12, light)


def monster_eyes(cr, cx, cy, r, colour):
    for s in (-1, 1):
        cr.new_sub_path(); cr.arc(cx + s * r * 1.3, cy, r, 0, 2 * math.pi)
        outlined(cr, WHITE, max(1, r * 0.2))
        cr.new_sub_path(); cr.arc(cx + s * r * 1.3, cy + r * 0.15, r * 0.5, 0, 2 * math.pi)
        rgba(cr, shade(colour, 0.5)); cr.fill()
    cr.move_to(cx - r * 2.4, cy - r * 1.2); cr.line_to(cx - r * 0.4, cy - r * 0.7)
    cr.move_to(cx + r * 2.4, cy - r * 1.2); cr.line_to(cx + r * 0.4, cy - r * 0.7)
    rgba(cr, INK); cr.set_line_width(max(1.5, r * 0.4)); cr.stroke()


# ---------------------------------------------------------------- skeleton parts

WEAPONS = ["sword", "staff", "gun", "fist", "bow", "hammer"]


def sheet(cr, regions, look):
    """The parts of a skeleton, each centred in its region: body, head, hair, arm, weapon."""
    for name, (x, y, w, h) in regions.items():
        cr.save()
        cr.rectangle(x, y, w, h)
        cr.clip()
        cr.translate(x, y)
        part(cr, name, w, h, look)
        cr.restore()


def layered(cr, regions, look):
    """The parts of a layered model, each filling its region: hair behind and before the face, the
    head, the body, the legs and the arms."""
    for name, (x, y, w, h) in regions.items():
        cr.save()
        cr.rectangle(x, y, w, h)
        cr.clip()
        cr.translate(x, y)
        r = min(w, h) * 0.36
        if name == "head":
            draw_face(cr, look, w / 2, h / 2, min(w, h) * 0.42)
        elif name == "hair_back":
            line = max(1.5, w * 0.012)
            cr.move_to(w * 0.1, h * 0.2)
            cr.curve_to(w * 0.1, -h * 0.05, w * 0.9, -h * 0.05, w * 0.9, h * 0.2)
            cr.curve_to(w * 0.98, h * 0.6, w * 0.92, h * 0.9, w * 0.8, h - line)
            cr.line_to(w * 0.2, h - line)
            cr.curve_to(w * 0.08, h * 0.9, w * 0.02, h * 0.6, w * 0.1, h * 0.2)
            cr.close_path()
            outlined(cr, shade(hair_colour(look), 0.85), line)
        elif name == "hair_front":
            cr.save()
            cr.scale(1, h / (w * 0.62))
            draw_hair_front(cr, look, w / 2, w * 0.52, w * 0.44)
            cr.restore()
        elif name.startswith("arm"):
            part(cr, "arm", w, h, look)
        elif name == "legs":
            c = ELEMENTS[look.element][0]
            line = max(1.5, min(w, h) * 0.04)
            for side in (-1, 1):
                rounded(cr, w / 2 + side * w * 0.12 - w * 0.08, 2, w * 0.16, h * 0.8, w * 0.06)
                outlined(cr, SKIN, line)
                rounded(cr, w / 2 + side * w * 0.12 - w * 0.1, h * 0.78, w * 0.2, h * 0.2, w * 0.05)
                outlined(cr, shade(c, 0.6), line)
        else:
            part(cr, name, w, h, look)
        cr.restore()


def part(cr, name, w, h, look):
    c, light = ELEMENTS[look.element]
    line = max(1.5, min(w, h) * 0.05)
    if name.endswith("_effect") or "effect" in name or name.startswith(("Fire_", "UI", "role_", "twist_")):
        return effect(cr, w, h, look, name)
    if look.kind == "monster":
        return monster_part(cr, name, w, h, look)
    if name == "head":
        r = min(w, h) * 0.42
        draw_face(cr, look, w / 2, h / 2, r)
    elif name == "hair":
        # Drawn over the head (70 wide, centred on the same bone): what hangs behind it is cut
        # around the face, the fringe and the crown lie over it.
        r = 70 * 0.42
        cr.save()
        cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        cr.rectangle(0, 0, w, h)
        cr.new_sub_path()
        cr.arc(w / 2, h / 2, r * 1.02, 0, 2 * math.pi)
        cr.clip()
        draw_hair_back(cr, look, w / 2, h / 2, r)
        cr.restore()
        draw_hair_front(cr, look, w / 2, h / 2, r)
    elif name == "body":
        for s in (-1, 1):
            rounded(cr, w / 2 + s * w * 0.14 - w * 0.08, h * 0.6, w * 0.16, h * 0.38, w * 0.06)
            outlined(cr, SKIN, line)
            rounded(cr, w / 2 + s * w * 0.14 - w * 0.11, h * 0.9, w * 0.22, h * 0.1 - 1, w * 0.05)
            outlined(cr, shade(c, 0.6), line)
        rounded(cr, w / 2 - w * 0.06, 0, w * 0.12, h * 0.12, 2)
        outlined(cr, SKIN, line * 0.7)
        draw_dress(cr, look, w / 2, h * 0.08, w * 0.9, h * 0.62)
    elif name == "arm":
        rounded(cr, w * 0.2, 1, w * 0.6, h - 2, w * 0.3)
        outlined(cr, SKIN, line)
        rounded(cr, w * 0.12, 1, w * 0.76, h * 0.35, w * 0.3)
        outlined(cr, c, line)
    elif name == "weapon":
        weapon(cr, w, h, look)
    else:
        glossy_box(cr, 1, 1, w - 2, h - 2, c)


def weapon(cr, w, h, look):
    c, light = ELEMENTS[look.element]
    line = max(1.2, h * 0.08)
    kind = WEAPONS[look.girl % len(WEAPONS)] if look.kind != "monster" else "claw"
    if kind in ("sword", "staff", "bow"):
        rounded(cr, 1, h * 0.38, w * 0.3, h * 0.24, 3)
        outlined(cr, (0.50, 0.35, 0.25), line)
        cr.move_to(w * 0.3, h * 0.2); cr.line_to(w - 2, h * 0.5); cr.line_to(w * 0.3, h * 0.8); cr.close_path()
        outlined(cr, light if kind != "staff" else c, line)
        if kind == "staff":
            cr.new_sub_path(); cr.arc(w - h * 0.35, h / 2, h * 0.3, 0, 2 * math.pi)
            outlined(cr, light, line)
    elif kind == "gun":
        rounded(cr, 1, h * 0.2, w - 2, h * 0.4, 3)
        outlined(cr, (0.45, 0.48, 0.58), line)
        rounded(cr, w * 0.15, h * 0.5, w * 0.2, h * 0.48, 3)
        outlined(cr, c, line)
    elif kind == "hammer":
        rounded(cr, 1, h * 0.4, w * 0.7, h * 0.2, 3)
        outlined(cr, (0.50, 0.35, 0.25), line)
        rounded(cr, w * 0.65, 1, w * 0.33, h - 2, 4)
        outlined(cr, c, line)
    else:
        cr.new_sub_path(); cr.arc(w * 0.7, h / 2, h * 0.45, 0, 2 * math.pi)
        outlined(cr, light, line)


def monster_part(cr, name, w, h, look):
    c, light = ELEMENTS[look.element]
    metal = mix((0.62, 0.64, 0.72), c, 0.35)
    line = max(1.5, min(w, h) * 0.05)
    shape = monster_shape(look)
    if name == "body":
        if shape in ("robot", "golem", "drone"):
            rounded(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.72, w * 0.18)
            outlined(cr, metal, line)
            for s in (-1, 1):
                rounded(cr, w / 2 + s * w * 0.22 - w * 0.12, h * 0.78, w * 0.24, h * 0.22 - 1, 4)
                outlined(cr, shade(metal, 0.7), line)
            cr.new_sub_path(); cr.arc(w / 2, h * 0.4, w * 0.14, 0, 2 * math.pi)
            outlined(cr, light, line)
        else:
            cr.move_to(w * 0.08, h - 2)
            cr.curve_to(0, h * 0.1, w, h * 0.1, w * 0.92, h - 2)
            cr.close_path()
            cr.set_source(vgrad(0, h, shade(c, 1.2), shade(c, 0.7)))
            cr.fill_preserve()
            rgba(cr, INK); cr.set_line_width(line); cr.stroke()
            for k in range(3):
                cr.new_sub_path(); cr.arc(w * (0.3 + k * 0.2), h * 0.55, w * 0.06, 0, 2 * math.pi)
                rgba(cr, light, 0.8); cr.fill()
    elif name == "head":
        if shape in ("robot", "drone", "golem"):
            rounded(cr, w * 0.1, h * 0.15, w * 0.8, h * 0.7, w * 0.15)
            outlined(cr, metal, line)
        else:
            cr.new_sub_path(); cr.arc(w / 2, h / 2, min(w, h) * 0.42, 0, 2 * math.pi)
            outlined(cr, c, line)
        monster_eyes(cr, w / 2, h * 0.5, min(w, h) * 0.1, light)
    elif name == "hair":
        for s in (-1, 1):
            cr.move_to(w / 2 + s * w * 0.15, h * 0.55)
            cr.line_to(w / 2 + s * w * 0.38, h * 0.05)
            cr.line_to(w / 2 + s * w * 0.42, h * 0.5)
            outlined(cr, shade(c, 0.75), line)
    elif name == "arm":
        rounded(cr, w * 0.15, 1, w * 0.7, h - 2, w * 0.3)
        outlined(cr, metal if shape in ("robot", "golem", "drone") else shade(c, 0.85), line)
    else:
        cr.move_to(2, h * 0.5); cr.line_to(w * 0.7, h * 0.1); cr.line_to(w - 2, h * 0.5); cr.line_to(w * 0.7, h * 0.9)
        cr.close_path()
        outlined(cr, light, line)


def effect(cr, w, h, look, name):
    c, light = ELEMENTS[look.element]
    soft_glow(cr, w / 2, h / 2, min(w, h) / 2, light, 0.9)
    star(cr, w / 2, h / 2, min(w, h) * 0.3, 6, 0.5)
    rgba(cr, WHITE, 0.9)
    cr.fill()


# ---------------------------------------------------------------- objects

def gear(cr, cx, cy, r, colour):
    teeth = 8
    for i in range(teeth * 2):
        a = i * math.pi / teeth
        rr = r if i % 2 == 0 else r * 0.78
        (cr.move_to if i == 0 else cr.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
    cr.close_path()
    cr.arc_negative(cx, cy, r * 0.32, 2 * math.pi, 0)
    outlined(cr, colour, max(1.5, r * 0.1))


CATEGORIES = {
    11: "gem", 12: "gift", 13: "soul", 14: "flask", 15: "ticket", 30: "assist", 31: "chip", 32: "book",
    50: "gear", 66: "dress", 67: "flower", 68: "ticket", 88: "bag", 90: "bag",
}


def item_icon(cr, w, h, item):
    """An item by its category, its colour from its quality (or element)."""
    category = CATEGORIES.get(item.get("bag_item_type"), "box")
    q = item.get("equip_quality") or 1
    c = QUALITY.get(q, QUALITY[1])
    el = item.get("element")
    if el:
        c = ELEMENTS[el][0]
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.36
    line = max(1.5, r * 0.09)
    soft_glow(cr, cx, cy, r * 1.3, shade(c, 1.3), 0.35)
    if category == "gem":
        cr.move_to(cx, cy - r); cr.line_to(cx + r * 0.75, cy - r * 0.2); cr.line_to(cx + r * 0.45, cy + r)
        cr.line_to(cx - r * 0.45, cy + r); cr.line_to(cx - r * 0.75, cy - r * 0.2); cr.close_path()
        outlined(cr, c, line)
        cr.move_to(cx, cy - r); cr.line_to(cx, cy + r); rgba(cr, WHITE, 0.6); cr.set_line_width(line * 0.6); cr.stroke()
    elif category in ("gift", "bag"):
        rounded(cr, cx - r * 0.85, cy - r * 0.35, r * 1.7, r * 1.25, r * 0.15)
        outlined(cr, c, line)
        cr.rectangle(cx - r * 0.15, cy - r * 0.35, r * 0.3, r * 1.25)
        outlined(cr, GOLD, line * 0.6)
        for s in (-1, 1):
            cr.save(); cr.translate(cx + s * r * 0.3, cy - r * 0.55); cr.scale(1, 0.6)
            cr.new_sub_path(); cr.arc(0, 0, r * 0.32, 0, 2 * math.pi); cr.restore()
            outlined(cr, GOLD, line * 0.6)
    elif category in ("soul", "assist"):
        look = Look(kind="girl", girl=item.get("girl", 0), element=el or "light")
        avatar(cr, w, h, look)
    elif category == "flask":
        cr.move_to(cx - r * 0.25, cy - r); cr.line_to(cx + r * 0.25, cy - r); cr.line_to(cx + r * 0.25, cy - r * 0.3)
        cr.line_to(cx + r * 0.8, cy + r); cr.line_to(cx - r * 0.8, cy + r); cr.line_to(cx - r * 0.25, cy - r * 0.3)
        cr.close_path()
        outlined(cr, mix(c, WHITE, 0.5), line)
        cr.move_to(cx - r * 0.55, cy + r * 0.4); cr.line_to(cx + r * 0.55, cy + r * 0.4); cr.line_to(cx + r * 0.8, cy + r)
        cr.line_to(cx - r * 0.8, cy + r); cr.close_path(); rgba(cr, c); cr.fill()
    elif category == "ticket":
        rounded(cr, cx - r, cy - r * 0.55, r * 2, r * 1.1, r * 0.15)
        outlined(cr, c, line)
        star(cr, cx, cy, r * 0.35)
        rgba(cr, WHITE); cr.fill()
    elif category == "chip":
        rounded(cr, cx - r * 0.75, cy - r * 0.75, r * 1.5, r * 1.5, r * 0.2)
        outlined(cr, c, line)
        cr.new_sub_path(); cr.arc(cx + r * 0.75, cy, r * 0.25, 0, 2 * math.pi)
        outlined(cr, c, line)
    elif category == "book":
        rounded(cr, cx - r * 0.75, cy - r * 0.9, r * 1.5, r * 1.8, r * 0.12)
        outlined(cr, c, line)
        cr.rectangle(cx - r * 0.5, cy - r * 0.6, r, r * 0.3)
        rgba(cr, CREAM); cr.fill()
    elif category == "gear":
        gear(cr, cx, cy, r, c)
    elif category == "dress":
        look = Look(element=el or "light", girl=item.get("girl", 0))
        draw_dress(cr, look, cx, cy - r, r * 2.1, r * 1.9)
    elif category == "flower":
        for i in range(5):
            a = i * 2 * math.pi / 5
            cr.new_sub_path(); cr.arc(cx + math.cos(a) * r * 0.5, cy + math.sin(a) * r * 0.5, r * 0.4, 0, 2 * math.pi)
            outlined(cr, shade(c, 1.2), line)
        cr.new_sub_path(); cr.arc(cx, cy, r * 0.3, 0, 2 * math.pi)
        outlined(cr, GOLD, line)
    else:
        rounded(cr, cx - r * 0.8, cy - r * 0.6, r * 1.6, r * 1.4, r * 0.2)
        outlined(cr, c, line)
        cr.rectangle(cx - r * 0.8, cy - r * 0.15, r * 1.6, r * 0.2)
        outlined(cr, GOLD, line * 0.6)
    if q >= 5:
        sparkle(cr, cx + r * 0.8, cy - r * 0.8, r * 0.3)


def gacha_machine(cr, w, h, name):
    """A machine's card: its colour behind, the machine on the left."""
    el = next((e for p, e in (("feng", "wind"), ("huo", "fire"), ("shui", "water"), ("guang", "light"),
                              ("an", "dark")) if "_" + p in name), None)
    c = ELEMENTS[el][0] if el else hue_of(name)
    glossy_box(cr, 2, 2, w - 4, h - 4, shade(c, 0.8), r=28, line=4)
    for i in range(12):
        s = seed_of(name + "b" + str(i))
        sparkle(cr, w * 0.4 + (s % 100) / 100 * w * 0.55, 20 + (s >> 8) % int(h - 40), 4 + (s >> 16) % 6, 0.6)
    cr.save()
    cr.translate(w * 0.06, h * 0.04)
    machine(cr, h * 0.55, h * 0.92, name, c)
    cr.restore()


def machine(cr, w, h, name, c):
    cx = w / 2
    top, r = h * 0.02, w * 0.42
    cr.new_sub_path(); cr.arc(cx, top + r, r, 0, 2 * math.pi)
    cr.set_source(vgrad(top, top + 2 * r, (0.85, 0.95, 1.0), (0.55, 0.70, 0.95), 0.85))
    cr.fill_preserve()
    rgba(cr, INK); cr.set_line_width(5); cr.stroke()
    for i in range(9):
        s = seed_of(name + str(i))
        bx, by = cx + ((s % 100) / 100 - 0.5) * r * 1.2, top + r + (((s >> 8) % 100) / 100 - 0.2) * r * 0.8
        cr.new_sub_path(); cr.arc(bx, by, r * 0.18, 0, 2 * math.pi)
        outlined(cr, hue_of(name + str(i)), 3)
    glossy_box(cr, cx - r * 1.05, top + r * 1.85, r * 2.1, h - top - r * 1.85, c, r=20, line=4)
    cr.new_sub_path(); cr.arc(cx, top + r * 2.35, r * 0.28, 0, 2 * math.pi)
    outlined(cr, GOLD, 4)
    rounded(cr, cx - r * 0.4, h - r * 0.55, r * 0.8, r * 0.3, 8)
    outlined(cr, NIGHT, 4)


def chest(cr, w, h):
    glossy_box(cr, w * 0.1, h * 0.4, w * 0.8, h * 0.5, (0.75, 0.45, 0.25), r=8)
    cr.move_to(w * 0.1, h * 0.45)
    cr.curve_to(w * 0.1, h * 0.1, w * 0.9, h * 0.1, w * 0.9, h * 0.45)
    cr.close_path()
    outlined(cr, (0.85, 0.55, 0.30), 3)
    rounded(cr, w * 0.42, h * 0.38, w * 0.16, h * 0.2, 4)
    outlined(cr, GOLD, 3)
    sparkle(cr, w * 0.8, h * 0.2, w * 0.1)
