"""What each picture shows, by its role (built.py, the layouts, or its name),
drawn at its size with the kit. `paint(pic, world)` returns a cairo surface."""

import math
import re

import cairo

from . import figures
from .kit import (CREAM, ELEMENTS, ELEMENT_ORDER, GOLD, INK, NAVY, NIGHT, PINYIN_ELEMENT, QUALITY,
                  QUALITY_WORDS, WHITE, glossy_box, hue_of, mix, outlined, rgba, rounded, seed_of, shade,
                  soft_glow, sparkle, star, surface, vgrad)

ORANGE = (1.00, 0.62, 0.20)
BLUE = (0.26, 0.58, 0.98)
GREEN = (0.36, 0.80, 0.40)
PURPLE = (0.62, 0.40, 0.95)
PINK = (1.00, 0.45, 0.65)
GREY = (0.55, 0.56, 0.60)
BUTTON_HUES = [ORANGE, BLUE, GREEN, PURPLE, PINK]


def role_of(pic):
    """The role to draw: the declared one, else the layouts' use, else a guess from the name."""
    name = pic.name.lower()
    base = re.sub(r"\.(png|jpg)$", "", name.rsplit("/", 1)[-1])
    if pic.declared:
        return pic.declared
    roles = [r for r in pic.roles if not r.startswith("named:")]
    if roles and (roles[0] not in ("image", "button", "backdrop") or pic.firm):
        role = roles[0]
    elif "button_pressed" in roles or (roles and roles[0] == "button" and base.endswith("_on")):
        role = "button_pressed" if roles and "button" in roles[0] else guess(name, base, pic)
    elif "button_disabled" in roles and not [r for r in roles if r in ("button",)]:
        role = "button_disabled"
    elif roles and roles[0] == "button":
        role = guess(name, base, pic, default="button")
    else:
        role = guess(name, base, pic, default=roles[0] if roles else "tile")
    if role in ("button", "button_pressed") and re.search(r"(_off|weijiesuo|gray|_hui)$", base):
        role = "button_disabled"
    return role


def guess(name, base, pic, default="tile"):
    w, h = pic.size
    if name.endswith(".jpg") or (w >= 600 and h >= 1000):
        return "scene_bg"
    if "return" in base:
        return "return_on" if base.endswith("_on") else "return"
    if base.startswith("add") or base.endswith("_add") or base in ("button_add", "add", "upgrade"):
        return "plus"
    if base in ("diamondbg", "goldbg") or base.endswith("bg") and h <= 60 and w >= 120:
        return "pill"
    if base in ("gold", "ui_battleend_gold") or "gold" in base and w <= 80:
        return "icon:gold"
    if "diamond" in base and w <= 80:
        return "icon:diamond"
    if base in ("diamondbg", "goldbg") or base.endswith("bg") and h <= 60 and w >= 120:
        return "pill"
    if "star" in base:
        return "icon:star"
    if "suo" in base or "lock" in base:
        return "icon:lock"
    if "reddot" in base or base == "dot":
        return "icon:reddot"
    if "progress" in base or "bar" in base or "strip" in base:
        return "bar_fill" if ("lv" in base or "fill" in base) else "bar_track"
    if "title" in base:
        return "banner"
    if base.startswith("tab") or "tab_" in base:
        return "tab_on" if base.endswith("_on") else "tab"
    if "shade" in base or "whitebg" in base:
        return "shade"
    if "bg" in base or "box" in base or "frame" in base or "pop" in base or "panel" in base:
        return "panel" if w >= 120 or h >= 120 else "tile"
    if "cover" in base:
        return "shade"
    if "recommend" in base or "discount" in base or base.startswith("word_"):
        return "badge"
    if "button" in base or default.startswith("button"):
        return "button_pressed" if base.endswith("_on") else "button"
    return default


def key_of(pic, world):
    """Pictures with one key look alike: drawn once, the others are copies."""
    kind = pic.role.split(":")[0]
    if kind in ("portrait", "chibi", "avatar"):
        look = world.look_for_picture(pic.name)
        # The torn look after a lost fight is the same picture: one portrait a girl and element.
        return (kind, pic.size, look.kind, look.girl, look.element, look.seed if look.kind == "monster" else 0)
    if kind == "item":
        item = world.item_for_picture(pic.name)
        return (kind, pic.size, item.get("bag_item_type"), item.get("equip_quality"), item.get("element"),
                item.get("girl"))
    if kind == "emote":
        return (kind, pic.size, next((k for k in figures.MOODS if k in pic.name), ""))
    return ("name", pic.name)


# ---------------------------------------------------------------- painters


def paint(pic, world):
    w, h = pic.size
    s, cr = surface(w, h)
    role = pic.role
    kind, _, arg = role.partition(":")
    fn = PAINTERS.get(kind) or PAINTERS["tile"]
    cr.save()
    fn(cr, w, h, pic, arg, world)
    cr.restore()
    s.flush()
    return s


def hue_for(pic):
    name = pic.name.lower()
    for word, hue in (("green", GREEN), ("blue", BLUE), ("purple", PURPLE), ("red", (0.92, 0.30, 0.30)),
                      ("orange", ORANGE), ("yellow", GOLD), ("pink", PINK)):
        if word in name:
            return hue
    for p, el in PINYIN_ELEMENT.items():
        if re.search(r"(^|[/_])" + p + r"($|[._])", name):
            return ELEMENTS[el][0]
    return BUTTON_HUES[seed_of(re.sub(r"(_on|_off)?\.(png|jpg)$", "", name)) % len(BUTTON_HUES)]


def p_button(cr, w, h, pic, arg, world, state="normal"):
    colour = hue_for(pic)
    if state == "disabled":
        colour = GREY
    line = max(2, min(w, h) * 0.06)
    drop = max(2, h * 0.07)
    if state == "pressed":
        colour = shade(colour, 0.8)
        glossy_box(cr, 1, 1 + drop * 0.6, w - 2, h - 2 - drop * 0.6, colour, line=line)
        return
    # a darker base under the face gives the button its depth
    rounded(cr, 1 + line / 2, 1 + drop, w - 2 - line, h - 2 - drop - line / 2, min(w, h) * 0.28)
    rgba(cr, shade(colour, 0.45))
    cr.fill()
    glossy_box(cr, 1, 1, w - 2, h - 2 - drop, colour, line=line)


def p_pressed(cr, w, h, pic, arg, world):
    p_button(cr, w, h, pic, arg, world, "pressed")


def p_disabled(cr, w, h, pic, arg, world):
    p_button(cr, w, h, pic, arg, world, "disabled")


def p_panel(cr, w, h, pic, arg, world):
    line = max(2, min(w, h) * 0.025)
    r = min(24, min(w, h) * 0.2)
    rounded(cr, line, line, w - 2 * line, h - 2 * line, r)
    cr.set_source(vgrad(0, h, (0.20, 0.24, 0.46), NIGHT, 0.96))
    cr.fill_preserve()
    rgba(cr, GOLD)
    cr.set_line_width(line * 1.4)
    cr.stroke()
    inset = line * 3.2
    if w > 4 * inset and h > 4 * inset:
        rounded(cr, inset, inset, w - 2 * inset, h - 2 * inset, max(2, r - inset))
        rgba(cr, (0.55, 0.62, 0.95), 0.5)
        cr.set_line_width(max(1, line * 0.6))
        cr.stroke()
    # corner studs
    for cx, cy in ((inset, inset), (w - inset, inset), (inset, h - inset), (w - inset, h - inset)):
        if w > 60 and h > 60:
            star(cr, cx, cy, min(8, r * 0.4), 4, 0.4, 0)
            rgba(cr, GOLD)
            cr.fill()


def p_tile(cr, w, h, pic, arg, world):
    colour = hue_for(pic)
    glossy_box(cr, 1, 1, w - 2, h - 2, shade(colour, 0.75), r=min(w, h) * 0.22)
    motif(cr, w / 2, h / 2, min(w, h) * 0.3, pic.name)


def motif(cr, cx, cy, r, name):
    """A small emblem chosen by the name: a star, a gem, a shield, a leaf or a bolt."""
    pick = seed_of(name) % 5
    if pick == 0:
        star(cr, cx, cy, r)
    elif pick == 1:
        cr.move_to(cx, cy - r); cr.line_to(cx + r * 0.8, cy); cr.line_to(cx, cy + r); cr.line_to(cx - r * 0.8, cy)
        cr.close_path()
    elif pick == 2:
        cr.move_to(cx - r * 0.8, cy - r * 0.8); cr.line_to(cx + r * 0.8, cy - r * 0.8)
        cr.curve_to(cx + r * 0.8, cy + r * 0.2, cx + r * 0.3, cy + r * 0.8, cx, cy + r)
        cr.curve_to(cx - r * 0.3, cy + r * 0.8, cx - r * 0.8, cy + r * 0.2, cx - r * 0.8, cy - r * 0.8)
        cr.close_path()
    elif pick == 3:
        cr.arc(cx, cy, r * 0.8, 0, 2 * math.pi)
    else:
        cr.move_to(cx + r * 0.2, cy - r); cr.line_to(cx - r * 0.6, cy + r * 0.1); cr.line_to(cx, cy + r * 0.1)
        cr.line_to(cx - r * 0.2, cy + r); cr.line_to(cx + r * 0.6, cy - r * 0.1); cr.line_to(cx, cy - r * 0.1)
        cr.close_path()
    outlined(cr, CREAM, max(1.2, r * 0.12))


def p_scene(cr, w, h, pic, arg, world):
    seed = seed_of(pic.name)
    top = mix((0.16, 0.10, 0.36), hue_of(pic.name, 0.5, 0.5), 0.35)
    cr.set_source(vgrad(0, h, top, (0.95, 0.55, 0.62)))
    cr.rectangle(0, 0, w, h)
    cr.fill()
    # soft lights
    for i in range(14):
        s = seed_of(pic.name + str(i))
        soft_glow(cr, s % w, (s >> 8) % int(h * 0.7), 30 + (s >> 16) % 90, WHITE, 0.16)
    # two rows of far towers
    for row, (k, alpha) in enumerate(((0.55, 0.55), (0.72, 0.85))):
        base = h * k
        x = -(seed >> row) % 40
        rgba(cr, mix((0.20, 0.12, 0.40), NIGHT, row * 0.5), alpha)
        while x < w:
            s = seed_of("%s%d%d" % (pic.name, row, int(x)))
            bw, bh = 40 + s % 60, 60 + (s >> 8) % 220
            rounded(cr, x, base - bh, bw, bh + h, 6)
            cr.fill()
            x += bw + 6
    rgba(cr, NIGHT, 0.95)
    cr.rectangle(0, h * 0.8, w, h * 0.2)
    cr.fill()
    for i in range(40):
        s = seed_of(pic.name + "s" + str(i))
        sparkle(cr, s % w, (s >> 9) % int(h * 0.5), 2 + (s >> 20) % 5, 0.7)


def p_fight(cr, w, h, pic, arg, world, layer="far"):
    theme = int(re.search(r"fightbg(\d)", pic.name).group(1)) if re.search(r"fightbg(\d)", pic.name) else 1
    palettes = {1: ((0.45, 0.70, 0.98), (0.98, 0.92, 0.78), (0.45, 0.62, 0.40)),
                2: ((0.98, 0.62, 0.45), (1.00, 0.88, 0.66), (0.70, 0.45, 0.35)),
                3: ((0.20, 0.22, 0.45), (0.55, 0.45, 0.80), (0.32, 0.28, 0.50)),
                4: ((0.35, 0.80, 0.85), (0.85, 1.00, 0.95), (0.30, 0.55, 0.60)),
                5: ((0.45, 0.30, 0.60), (0.95, 0.60, 0.75), (0.40, 0.30, 0.45))}
    sky, haze, ground = palettes.get(theme, palettes[1])
    if layer == "far":
        cr.set_source(vgrad(0, h, sky, haze))
        cr.rectangle(0, 0, w, h)
        cr.fill()
        for i in range(6):
            s = seed_of(pic.name + "c" + str(i))
            cx, cy = s % w, 40 + (s >> 8) % int(h * 0.4)
            for k in range(3):
                cr.new_sub_path()
                cr.arc(cx + k * 26, cy + (k % 2) * 8, 26 - k * 3, 0, 2 * math.pi)
            rgba(cr, WHITE, 0.7)
            cr.fill()
        cr.move_to(0, h)
        for x in range(0, w + 40, 40):
            s = seed_of(pic.name + "m" + str(x))
            cr.line_to(x, h * 0.55 + (s % 90))
        cr.line_to(w, h)
        cr.close_path()
        rgba(cr, mix(ground, sky, 0.5))
        cr.fill()
    elif layer == "mid":
        x = 0
        while x < w:
            s = seed_of("%s%d" % (pic.name, x))
            bw, bh = 70 + s % 70, 90 + (s >> 8) % (h - 100)
            rounded(cr, x, h - bh, bw, bh + 10, 10)
            cr.set_source(vgrad(h - bh, h, mix(ground, WHITE, 0.25), ground))
            cr.fill()
            for wy in range(int(h - bh + 16), h - 16, 28):
                for wx in range(int(x + 12), int(x + bw - 16), 24):
                    cr.rectangle(wx, wy, 10, 14)
                    rgba(cr, haze, 0.8)
                    cr.fill()
            x += bw + 30 + (s >> 16) % 40
    else:
        cr.set_source(vgrad(h * 0.35, h, shade(ground, 1.1), shade(ground, 0.6)))
        cr.move_to(0, h * 0.4)
        for x in range(0, w + 30, 30):
            cr.line_to(x, h * 0.35 + (seed_of(pic.name + str(x)) % 12))
        cr.line_to(w, h)
        cr.line_to(0, h)
        cr.close_path()
        cr.fill()
        for i in range(30):
            s = seed_of(pic.name + "g" + str(i))
            cr.arc(s % w, h * 0.55 + (s >> 8) % int(h * 0.4), 3 + (s >> 16) % 6, 0, 2 * math.pi)
            rgba(cr, shade(ground, 1.3), 0.6)
            cr.fill()


def p_bar(cr, w, h, pic, arg, world, fill=False):
    r = h / 2
    if fill:
        glossy_box(cr, 0, 0, w, h, GREEN if "lv" not in pic.name else BLUE, r=r, line=max(1, h * 0.12))
    else:
        rounded(cr, 0.5, 0.5, w - 1, h - 1, r)
        rgba(cr, NIGHT, 0.9)
        cr.fill_preserve()
        rgba(cr, GOLD, 0.9)
        cr.set_line_width(max(1, h * 0.1))
        cr.stroke()


def p_tab(cr, w, h, pic, arg, world, on=False):
    colour = shade(ORANGE, 1.05) if on else (0.30, 0.34, 0.58)
    line = max(2, h * 0.06)
    rounded(cr, line / 2, line / 2, w - line, h + 20, min(w, h) * 0.35)
    cr.set_source(vgrad(0, h, shade(colour, 1.3), shade(colour, 0.8)))
    cr.fill_preserve()
    rgba(cr, INK)
    cr.set_line_width(line)
    cr.stroke()
    motif(cr, w * 0.2, h / 2, h * 0.2, pic.name.replace("_on", ""))


def p_pill(cr, w, h, pic, arg, world):
    rounded(cr, 1, 1, w - 2, h - 2, h / 2)
    rgba(cr, NIGHT, 0.85)
    cr.fill_preserve()
    rgba(cr, (0.55, 0.62, 0.95), 0.9)
    cr.set_line_width(2)
    cr.stroke()


def p_banner(cr, w, h, pic, arg, world):
    cr.move_to(0, h * 0.2); cr.line_to(w * 0.08, h * 0.5); cr.line_to(0, h * 0.8)
    cr.line_to(w, h * 0.8); cr.line_to(w * 0.92, h * 0.5); cr.line_to(w, h * 0.2); cr.close_path()
    cr.set_source(vgrad(0, h, shade(PINK, 1.2), shade(PINK, 0.7)))
    cr.fill_preserve()
    rgba(cr, INK)
    cr.set_line_width(max(2, h * 0.05))
    cr.stroke()


def p_starfield(cr, w, h, pic, arg, world):
    cr.set_source(vgrad(0, h, (0.10, 0.06, 0.24), (0.30, 0.12, 0.36)))
    cr.paint()
    for i in range(26):
        s = seed_of(pic.name + str(i))
        sparkle(cr, s % w, (s >> 8) % h, 1 + (s >> 16) % 3, 0.8)


def p_shade(cr, w, h, pic, arg, world):
    rgba(cr, (0, 0, 0), 0.6)
    cr.paint()


def p_field(cr, w, h, pic, arg, world):
    rounded(cr, 1, 1, w - 2, h - 2, min(12, h / 3))
    rgba(cr, CREAM, 0.95)
    cr.fill_preserve()
    rgba(cr, (0.45, 0.40, 0.60))
    cr.set_line_width(2)
    cr.stroke()


def p_return(cr, w, h, pic, arg, world, pressed=False):
    r = min(w, h) / 2 - 2
    cr.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    cr.set_source(vgrad(0, h, shade(BLUE, 1.3 if not pressed else 1.0), shade(BLUE, 0.7)))
    cr.fill_preserve()
    rgba(cr, INK)
    cr.set_line_width(max(2, r * 0.1))
    cr.stroke()
    k = r * 0.5
    cr.move_to(w / 2 + k * 0.6, h / 2 - k); cr.line_to(w / 2 - k * 0.6, h / 2); cr.line_to(w / 2 + k * 0.6, h / 2 + k)
    rgba(cr, WHITE)
    cr.set_line_width(max(3, r * 0.22))
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()


def p_plus(cr, w, h, pic, arg, world):
    r = min(w, h) / 2 - 1.5
    cr.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    cr.set_source(vgrad(0, h, shade(GREEN, 1.3), shade(GREEN, 0.7)))
    cr.fill_preserve()
    rgba(cr, INK)
    cr.set_line_width(max(1.5, r * 0.12))
    cr.stroke()
    k = r * 0.5
    cr.move_to(w / 2 - k, h / 2); cr.line_to(w / 2 + k, h / 2)
    cr.move_to(w / 2, h / 2 - k); cr.line_to(w / 2, h / 2 + k)
    rgba(cr, WHITE)
    cr.set_line_width(max(2, r * 0.28))
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke()


def p_icon(cr, w, h, pic, arg, world):
    icon(cr, arg or "star", w / 2, h / 2, min(w, h) / 2 - 1)


def icon(cr, what, cx, cy, r):
    line = max(1.2, r * 0.1)
    if what == "gold":
        cr.arc(cx, cy, r * 0.92, 0, 2 * math.pi)
        outlined(cr, GOLD, line)
        cr.arc(cx, cy, r * 0.6, 0, 2 * math.pi)
        rgba(cr, shade(GOLD, 0.8)); cr.set_line_width(line); cr.stroke()
        star(cr, cx, cy, r * 0.35)
        rgba(cr, CREAM); cr.fill()
    elif what == "diamond":
        cr.move_to(cx - r * 0.9, cy - r * 0.25); cr.line_to(cx - r * 0.45, cy - r * 0.75)
        cr.line_to(cx + r * 0.45, cy - r * 0.75); cr.line_to(cx + r * 0.9, cy - r * 0.25); cr.line_to(cx, cy + r * 0.9)
        cr.close_path()
        outlined(cr, (0.40, 0.85, 1.00), line)
        cr.move_to(cx - r * 0.9, cy - r * 0.25); cr.line_to(cx + r * 0.9, cy - r * 0.25)
        cr.move_to(cx, cy + r * 0.9); cr.line_to(cx - r * 0.3, cy - r * 0.25); cr.line_to(cx, cy - r * 0.75)
        cr.line_to(cx + r * 0.3, cy - r * 0.25); cr.line_to(cx, cy + r * 0.9)
        rgba(cr, WHITE, 0.7); cr.set_line_width(line * 0.7); cr.stroke()
    elif what == "heart":
        cr.move_to(cx, cy + r * 0.85)
        cr.curve_to(cx - r * 1.2, cy, cx - r * 0.7, cy - r * 1.0, cx, cy - r * 0.4)
        cr.curve_to(cx + r * 0.7, cy - r * 1.0, cx + r * 1.2, cy, cx, cy + r * 0.85)
        outlined(cr, PINK, line)
    elif what == "lock":
        cr.arc(cx, cy - r * 0.25, r * 0.45, math.pi, 2 * math.pi)
        rgba(cr, INK); cr.set_line_width(r * 0.22); cr.stroke()
        rounded(cr, cx - r * 0.7, cy - r * 0.2, r * 1.4, r * 1.1, r * 0.2)
        outlined(cr, GOLD, line)
    elif what == "reddot":
        cr.arc(cx, cy, r * 0.9, 0, 2 * math.pi)
        outlined(cr, (0.95, 0.20, 0.25), line, WHITE)
    elif what == "finger":
        rounded(cr, cx - r * 0.3, cy - r, r * 0.6, r * 1.3, r * 0.3)
        outlined(cr, CREAM, line)
        rounded(cr, cx - r * 0.6, cy, r * 1.2, r * 0.9, r * 0.4)
        outlined(cr, CREAM, line)
    elif what == "speed":
        cr.arc(cx, cy, r * 0.9, 0, 2 * math.pi)
        outlined(cr, BLUE, line)
        for dx in (-0.35, 0.15):
            cr.move_to(cx + r * dx, cy - r * 0.45); cr.line_to(cx + r * (dx + 0.35), cy); cr.line_to(cx + r * dx, cy + r * 0.45)
        rgba(cr, WHITE); cr.set_line_width(r * 0.18); cr.stroke()
    elif what == "spark":
        sparkle(cr, cx, cy, r, 1)
    elif what == "tick":
        cr.move_to(cx - r * 0.75, cy); cr.line_to(cx - r * 0.2, cy + r * 0.55); cr.line_to(cx + r * 0.8, cy - r * 0.6)
        rgba(cr, INK); cr.set_line_width(r * 0.42); cr.stroke_preserve()
        rgba(cr, GREEN); cr.set_line_width(r * 0.26); cr.stroke()
    elif what == "close":
        cr.arc(cx, cy, r * 0.9, 0, 2 * math.pi)
        outlined(cr, (0.92, 0.30, 0.30), line)
        for dx in (-1, 1):
            cr.move_to(cx - r * 0.4 * dx, cy - r * 0.4); cr.line_to(cx + r * 0.4 * dx, cy + r * 0.4)
        rgba(cr, WHITE); cr.set_line_width(r * 0.2); cr.stroke()
    elif what in ("note", "speaker"):
        rounded(cr, cx - r * 0.9, cy - r * 0.9, r * 1.8, r * 1.8, r * 0.4)
        outlined(cr, BLUE if what == "note" else PURPLE, line)
        rgba(cr, WHITE)
        if what == "note":
            cr.arc(cx - r * 0.2, cy + r * 0.35, r * 0.22, 0, 2 * math.pi); cr.fill()
            cr.rectangle(cx - r * 0.02, cy - r * 0.5, r * 0.12, r * 0.85); cr.fill()
        else:
            cr.move_to(cx - r * 0.5, cy - r * 0.2); cr.line_to(cx - r * 0.2, cy - r * 0.2)
            cr.line_to(cx + r * 0.2, cy - r * 0.5); cr.line_to(cx + r * 0.2, cy + r * 0.5)
            cr.line_to(cx - r * 0.2, cy + r * 0.2); cr.line_to(cx - r * 0.5, cy + r * 0.2); cr.close_path(); cr.fill()
    elif what == "dice":
        rounded(cr, cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6, r * 0.3)
        outlined(cr, CREAM, line)
        rgba(cr, INK)
        for dx, dy in ((-0.4, -0.4), (0.4, 0.4), (0, 0), (0.4, -0.4), (-0.4, 0.4)):
            cr.arc(cx + r * dx, cy + r * dy, r * 0.13, 0, 2 * math.pi); cr.fill()
    elif what == "pen":
        cr.move_to(cx - r * 0.7, cy + r * 0.7); cr.line_to(cx - r * 0.5, cy + r * 0.2)
        cr.line_to(cx + r * 0.45, cy - r * 0.75); cr.line_to(cx + r * 0.75, cy - r * 0.45)
        cr.line_to(cx - r * 0.2, cy + r * 0.5); cr.close_path()
        outlined(cr, GOLD, line)
    else:
        star(cr, cx, cy, r * 0.95)
        outlined(cr, GOLD, line)


def p_currency(cr, w, h, pic, arg, world):
    kinds = {"1": "gold", "2": "diamond", "3": "star", "4": "heart"}
    base = pic.name.rsplit("/", 1)[-1].split(".")[0]
    icon(cr, kinds.get(base, "star"), w / 2, h / 2, min(w, h) / 2 - 1)


def p_stat(cr, w, h, pic, arg, world):
    el = PINYIN_ELEMENT.get(pic.name.rsplit("_", 1)[-1].split(".")[0], "light")
    c = ELEMENTS[el][0]
    cr.arc(w / 2, h / 2, min(w, h) / 2 - 1, 0, 2 * math.pi)
    outlined(cr, c, 1.5)
    cr.move_to(w / 2, h * 0.22); cr.line_to(w * 0.75, h * 0.55); cr.line_to(w * 0.25, h * 0.55); cr.close_path()
    rgba(cr, WHITE); cr.fill()
    cr.rectangle(w * 0.42, h * 0.55, w * 0.16, h * 0.22); cr.fill()


def p_quality(cr, w, h, pic, arg, world):
    m = re.search(r"(\d)\.png$", pic.name)
    q = int(m.group(1)) if m and "equipBox" in pic.name else 1
    for word, n in QUALITY_WORDS.items():
        if word in pic.name:
            q = n
    c = QUALITY.get(q, QUALITY[1])
    line = max(3, w * 0.05)
    rounded(cr, line / 2, line / 2, w - line, h - line, w * 0.16)
    cr.set_source(vgrad(0, h, mix(c, NAVY, 0.55), mix(c, NIGHT, 0.8), 0.95))
    cr.fill_preserve()
    cr.set_source(vgrad(0, h, shade(c, 1.3), shade(c, 0.75)))
    cr.set_line_width(line)
    cr.stroke()
    if q >= 4:
        sparkle(cr, w * 0.82, h * 0.18, w * 0.1)


def p_ring(cr, w, h, pic, arg, world):
    on = "_on" in pic.name or "1" in pic.name
    r = min(w, h) / 2 - 3
    cr.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    rgba(cr, GOLD if on else (0.75, 0.85, 1.0), 0.9)
    cr.set_line_width(max(2, r * 0.12))
    cr.stroke()
    soft_glow(cr, w / 2, h / 2, r, GOLD if on else WHITE, 0.25)


def p_glow(cr, w, h, pic, arg, world):
    c = WHITE
    for word, n in QUALITY_WORDS.items():
        if word in pic.name:
            c = QUALITY[n]
    soft_glow(cr, w / 2, h / 2, min(w, h) / 2, c, 0.85)
    for i in range(8):
        a = i * math.pi / 4
        cr.move_to(w / 2, h / 2)
        cr.line_to(w / 2 + math.cos(a - 0.08) * w / 2, h / 2 + math.sin(a - 0.08) * h / 2)
        cr.line_to(w / 2 + math.cos(a + 0.08) * w / 2, h / 2 + math.sin(a + 0.08) * h / 2)
        cr.close_path()
        rgba(cr, c, 0.3)
        cr.fill()


def p_badge(cr, w, h, pic, arg, world):
    c = hue_for(pic)
    rounded(cr, 1, 1, w - 2, h - 2, h / 2)
    cr.set_source(vgrad(0, h, shade(c, 1.3), shade(c, 0.8)))
    cr.fill_preserve()
    rgba(cr, WHITE)
    cr.set_line_width(2)
    cr.stroke()


def p_navbutton(cr, w, h, pic, arg, world, on=False):
    cr.set_source(vgrad(0, h, (0.24, 0.22, 0.46) if not on else (0.45, 0.30, 0.62), NIGHT, 0.97))
    cr.rectangle(0, 0, w, h)
    cr.fill()
    rgba(cr, GOLD if on else (0.45, 0.50, 0.80))
    cr.rectangle(0, 0, w, 3)
    cr.fill()
    rgba(cr, (0, 0, 0), 0.4)
    cr.rectangle(w - 2, 6, 2, h - 12)
    cr.fill()
    base = pic.name.rsplit("/", 1)[-1]
    what = next((k for k in ("home", "battle", "character", "item", "mission") if base.startswith(k)), "home")
    cx, cy, r = w / 2, h * 0.42, min(w, h) * 0.26
    colour = GOLD if on else (0.80, 0.84, 1.0)
    line = max(2, r * 0.12)
    if on:
        soft_glow(cr, cx, cy, r * 1.8, GOLD, 0.35)
    if what == "home":
        cr.move_to(cx - r, cy); cr.line_to(cx, cy - r); cr.line_to(cx + r, cy); cr.line_to(cx + r * 0.7, cy)
        cr.line_to(cx + r * 0.7, cy + r * 0.8); cr.line_to(cx - r * 0.7, cy + r * 0.8); cr.line_to(cx - r * 0.7, cy)
        cr.close_path()
    elif what == "battle":
        cr.move_to(cx - r, cy + r); cr.line_to(cx + r * 0.6, cy - r * 0.6); cr.line_to(cx + r, cy - r)
        cr.line_to(cx + r * 0.8, cy - r * 0.5); cr.line_to(cx - r * 0.75, cy + r * 1.05); cr.close_path()
        outlined(cr, colour, line)
        cr.move_to(cx + r, cy + r); cr.line_to(cx - r * 0.6, cy - r * 0.6); cr.line_to(cx - r, cy - r)
        cr.line_to(cx - r * 0.8, cy - r * 0.5); cr.line_to(cx + r * 0.75, cy + r * 1.05); cr.close_path()
    elif what == "character":
        cr.arc(cx, cy - r * 0.35, r * 0.5, 0, 2 * math.pi)
        outlined(cr, colour, line)
        cr.move_to(cx - r, cy + r); cr.curve_to(cx - r, cy, cx + r, cy, cx + r, cy + r); cr.close_path()
    elif what == "item":
        rounded(cr, cx - r, cy - r * 0.6, r * 2, r * 1.6, r * 0.3)
        outlined(cr, colour, line)
        cr.rectangle(cx - r * 0.25, cy - r * 0.8, r * 0.5, r * 0.5)
    else:
        rounded(cr, cx - r * 0.8, cy - r, r * 1.6, r * 2, r * 0.2)
        outlined(cr, colour, line)
        for k in range(3):
            cr.rectangle(cx - r * 0.5, cy - r * 0.55 + k * r * 0.5, r, r * 0.14)
    outlined(cr, colour, line)


def p_navbutton_on(cr, w, h, pic, arg, world):
    p_navbutton(cr, w, h, pic, arg, world, True)


def p_logo(cr, w, h, pic, arg, world):
    soft_glow(cr, w / 2, h / 2, w / 2, PINK, 0.35)
    # a gear-and-heart emblem with a ribbon across
    cx, cy, r = w / 2, h * 0.42, h * 0.36
    for i in range(10):
        a = i * math.pi / 5
        cr.save(); cr.translate(cx, cy); cr.rotate(a)
        rounded(cr, -r * 0.16, -r * 1.08, r * 0.32, r * 0.4, 4)
        cr.restore()
    outlined(cr, GOLD, 3)
    cr.arc(cx, cy, r * 0.85, 0, 2 * math.pi)
    outlined(cr, GOLD, 3)
    icon(cr, "heart", cx, cy, r * 0.6)
    p_banner_at(cr, w * 0.06, h * 0.62, w * 0.88, h * 0.3)
    for i in range(6):
        s = seed_of("logo" + str(i))
        sparkle(cr, (s % 100) / 100 * w, (s >> 8) % int(h * 0.5), 6 + (s >> 16) % 8)


def p_banner_at(cr, x, y, w, h):
    cr.save()
    cr.translate(x, y)
    cr.move_to(0, 0); cr.line_to(w, 0); cr.line_to(w * 0.95, h / 2); cr.line_to(w, h); cr.line_to(0, h)
    cr.line_to(w * 0.05, h / 2); cr.close_path()
    cr.set_source(vgrad(0, h, shade(PINK, 1.25), shade(PINK, 0.75)))
    cr.fill_preserve()
    rgba(cr, INK)
    cr.set_line_width(3)
    cr.stroke()
    cr.restore()


def p_bubble(cr, w, h, pic, arg, world):
    rounded(cr, 2, 2, w - 4, h * 0.78, h * 0.25)
    cr.move_to(w * 0.3, h * 0.78); cr.line_to(w * 0.24, h - 2); cr.line_to(w * 0.42, h * 0.78)
    outlined(cr, CREAM, 2.5, (0.45, 0.40, 0.60))


def p_digits(cr, w, h, pic, arg, world):
    cells = ".-0123456789KMB"
    base = pic.name.rsplit("/", 1)[-1]
    colour = {"critNumber.png": (1.0, 0.80, 0.20), "missNumber.png": (0.75, 0.78, 1.0),
              "addhurtNumber.png": (1.0, 0.50, 0.25), "hitNumber1.png": (0.45, 1.0, 0.45)}.get(base, (1.0, 0.35, 0.30))
    if base == "hitNumber1.png":
        cells = ".+0123456789KMB"
    cw = w / len(cells)
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(h * 0.95)
    for i, ch in enumerate(cells):
        ext = cr.text_extents(ch)
        x = i * cw + (cw - ext.x_advance) / 2
        y = h * 0.86
        cr.move_to(x, y)
        cr.text_path(ch)
        rgba(cr, INK)
        cr.set_line_width(3)
        cr.stroke_preserve()
        rgba(cr, colour)
        cr.fill()


def p_element(cr, w, h, pic, arg, world, on=True):
    base = pic.name.rsplit("/", 1)[-1].split("_")[0].split(".")[0]
    el = PINYIN_ELEMENT.get(base, "light")
    c, light = ELEMENTS[el]
    if not on:
        c, light = mix(c, GREY, 0.7), mix(light, GREY, 0.7)
    r = min(w, h) / 2 - 2
    cr.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    cr.set_source(vgrad(0, h, light, shade(c, 0.7)))
    cr.fill_preserve()
    rgba(cr, INK)
    cr.set_line_width(max(2, r * 0.08))
    cr.stroke()
    figures.element_sign(cr, el, w / 2, h / 2, r * 0.55)


def p_element_card(cr, w, h, pic, arg, world):
    n = int(re.search(r"(\d)\.png$", pic.name).group(1))
    el = ELEMENT_ORDER[(n - 1) % 5] if n != 1 else "light"
    c = ELEMENTS[el][0]
    glossy_box(cr, 1, 1, w - 2, h - 2, shade(c, 0.8), r=14)


def p_line(cr, w, h, pic, arg, world):
    cr.set_source(vgrad(0, h, GOLD, shade(GOLD, 0.6)))
    rounded(cr, 0, 0, w, h, h / 2)
    cr.fill()


def p_chapter(cr, w, h, pic, arg, world):
    p_fight(cr, w, h, pic, arg, world, "far")
    rounded(cr, 1.5, 1.5, w - 3, h - 3, 16)
    rgba(cr, GOLD)
    cr.set_line_width(3)
    cr.stroke()


def p_machine(cr, w, h, pic, arg, world):
    figures.gacha_machine(cr, w, h, pic.name)


def p_flash(cr, w, h, pic, arg, world):
    soft_glow(cr, w / 2, h / 2, h * 0.6, WHITE, 0.9)


HUB_ICONS = {"maoxian": "speed", "task": "star", "twist": "spark", "shop": "diamond", "set": "lock",
             "share": "heart", "photo": "star", "sign": "gold", "mail": "heart", "hide": "speed"}


def p_hubbutton(cr, w, h, pic, arg, world):
    base = pic.name.rsplit("/", 1)[-1].split(".")[0]
    on = base.endswith("_on")
    colour = hue_for(pic)
    r = min(w, h) / 2 - 2
    cr.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    cr.set_source(vgrad(0, h, shade(colour, 1.35 if not on else 1.0), shade(colour, 0.6)))
    cr.fill_preserve()
    rgba(cr, GOLD)
    cr.set_line_width(3)
    cr.stroke()
    # the emblem sits high, leaving the lower half to the caption
    icon(cr, HUB_ICONS.get(base.replace("_on", ""), "star"), w / 2, h * 0.36, r * 0.36)


def p_dot(cr, w, h, pic, arg, world):
    cr.arc(w / 2, h / 2, min(w, h) / 2 - 2, 0, 2 * math.pi)
    outlined(cr, GOLD if pic.name.endswith("_on.png") else (0.5, 0.5, 0.7), 1.5)


def p_chest(cr, w, h, pic, arg, world):
    figures.chest(cr, w, h)


def p_part(cr, w, h, pic, arg, world):
    figures.gear(cr, w / 2, h / 2, min(w, h) * 0.38, hue_for(pic))


def p_core(cr, w, h, pic, arg, world):
    c = hue_for(pic)
    cr.arc(w / 2, h / 2, min(w, h) / 2 - 2, 0, 2 * math.pi)
    cr.set_source(vgrad(0, h, shade(c, 1.2), NIGHT))
    cr.fill_preserve()
    rgba(cr, GOLD); cr.set_line_width(2.5); cr.stroke()
    figures.gear(cr, w / 2, h / 2, min(w, h) * 0.28, shade(c, 1.3))


def p_skill(cr, w, h, pic, arg, world):
    el = ELEMENT_ORDER[seed_of(pic.name) % 5]
    c, light = ELEMENTS[el]
    glossy_box(cr, 1, 1, w - 2, h - 2, c, r=w * 0.2)
    figures.element_sign(cr, el, w / 2, h / 2, w * 0.28)


def p_buff(cr, w, h, pic, arg, world):
    p_skill(cr, w, h, pic, arg, world)


def p_album(cr, w, h, pic, arg, world):
    p_scene(cr, w, h, pic, arg, world)
    figures.girl_bust(cr, w * 0.5, h, h * 0.9, world.look_for_photo(pic.name))
    rounded(cr, 2, 2, w - 4, h - 4, 12)
    rgba(cr, GOLD); cr.set_line_width(4); cr.stroke()


def p_rolecell(cr, w, h, pic, arg, world):
    locked = "locked" in pic.name
    glossy_box(cr, 2, 2, w - 4, h - 4, GREY if locked else GOLD, r=18, gloss=not locked, alpha=0.9)
    rounded(cr, 10, 10, w - 20, h - 20, 12)
    rgba(cr, NIGHT, 0.0 if not locked else 0.35)
    cr.fill()


def p_item(cr, w, h, pic, arg, world):
    figures.item_icon(cr, w, h, world.item_for_picture(pic.name))


def p_portrait(cr, w, h, pic, arg, world):
    figures.portrait(cr, w, h, world.look_for_picture(pic.name))


def p_chibi(cr, w, h, pic, arg, world):
    figures.chibi(cr, w, h, world.look_for_picture(pic.name))


def p_avatar(cr, w, h, pic, arg, world):
    figures.avatar(cr, w, h, world.look_for_picture(pic.name))


def p_emote(cr, w, h, pic, arg, world):
    figures.emote(cr, w, h, pic.name)


def p_sheet(cr, w, h, pic, arg, world):
    figures.sheet(cr, pic.regions, world.figure_for_sheet(pic.name))


def p_layered(cr, w, h, pic, arg, world):
    figures.layered(cr, pic.regions or {}, figures.Look(kind="guide", girl=0, element="light", seed=seed_of(pic.name)))


PAINTERS = {
    "button": p_button, "button_pressed": p_pressed, "button_disabled": p_disabled,
    "panel": p_panel, "backdrop": p_panel, "tile": p_tile, "image": p_tile, "scene_bg": p_scene,
    "fight_far": lambda *a: p_fight(*a, layer="far"), "fight_mid": lambda *a: p_fight(*a, layer="mid"),
    "fight_near": lambda *a: p_fight(*a, layer="near"),
    "bar_track": p_bar, "bar_fill": lambda *a: p_bar(*a, fill=True), "knob": p_plus,
    "tab": p_tab, "tab_on": lambda *a: p_tab(*a, on=True), "pill": p_pill, "banner": p_banner,
    "shade": p_shade, "starfield": p_starfield, "field": p_field, "return": p_return, "return_on": lambda *a: p_return(*a, pressed=True),
    "plus": p_plus, "icon": p_icon, "currency": p_currency, "stat": p_stat, "quality": p_quality,
    "ring": p_ring, "glow": p_glow, "badge": p_badge, "navbutton": p_navbutton, "navbutton_on": p_navbutton_on,
    "logo": p_logo, "bubble": p_bubble, "digits": p_digits, "element_on": p_element,
    "element_off": lambda *a: p_element(*a, on=False), "element_card": p_element_card, "line": p_line,
    "chapter": p_chapter, "machine": p_machine, "flash": p_flash, "hubbutton": p_hubbutton, "dot": p_dot, "chest": p_chest,
    "part": p_part, "core": p_core, "skill": p_skill, "buff": p_buff, "album": p_album, "rolecell": p_rolecell,
    "item": p_item, "portrait": p_portrait, "chibi": p_chibi, "avatar": p_avatar, "emote": p_emote,
    "sheet": p_sheet, "layered": p_layered,
}
