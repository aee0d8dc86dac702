#!/usr/bin/env python3
"""The gallery's two halves around a scripted run of rkgame (scripts/gallery):

    tools/gallery.py script STOPS OUT     # the stop list as the scripted player's steps
    tools/gallery.py check FOLDER STOPS   # reads each shot's draw list, writes index.html,
                                          # exit 1 when a shot breaks a rule below

The stop list (scripts/gallery.stops) has one stop a line: a name, options ("screen=NAME": the
registry screen it shows; "overlay=NAME": a node that must sit on a panel of its own), then the
steps that reach it (the scripted player's, ";" between). The shot is taken after the last step.
A line "skip NAME REASON" names a screen left out and why; it goes on the index page.

Rules, read from the renderer's draw list of each shot (what was drawn where, in order):
- no picture is drawn as a placeholder box;
- no button, text or icon lies outside the screen;
- no two texts that show overlap;
- no text is wider than the widget it sits in, or breaks a line in the middle of a short
  word (one character a line) or runs past the width it wraps to;
- no bright button is covered by another drawn widget or bar of its own screen;
- every text and button of an overlay or pop-up lies on a panel or backdrop of its own;
- no text shows a word in a language the game does not speak.
"""

import html
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))

# Words the game shows in Latin letters: units and marks of games, and the girls' own names.
LATIN_WORDS = {"Lv", "LV", "lv", "VIP", "ID", "MB", "KB", "HP", "XP", "BOSS", "Boss", "SSR", "SR", "N", "R",
               "S", "A", "B", "C", "x", "X", "K", "M", "vs", "VS", "QQ", "min", "s", "h",
               "FIGHT"}  # an event dungeon's name
# Top-level nodes that float by design: the touch trail, rising words, the debug overlay.
FREE_GROUPS = ("<TouchEffectLayer>", "TouchEffectLayer", "riseWord", "global_riseWord", "<RiseWord>",
               "offline_barrage")  # the barrage's lines fly across the screen
LINK = re.compile(r"(?:[a-z]+://)?[\w.-]*(?:/[\w.?=&%-]+)+/?")
TEXT_TYPES = ("Text", "Label", "Button", "TextField", "EditBox")
SMALL_TYPES = ("Button", "Text", "Label", "ImageView", "Sprite", "TextField", "EditBox")


# ---------------------------------------------------------------- the stop list

def read_stops(path):
    stops, skips = [], []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            word, _, rest = line.partition(" ")
            if word == "skip":
                name, _, reason = rest.strip().partition(" ")
                skips.append((name, reason.strip()))
                continue
            # Options before the steps: "overlay=NAME" asks a panel or backdrop under every text
            # and button below the node NAME, as for an overlay of its own.
            options = {}
            while True:
                m = re.match(r"(\w+)=(\S+)\s+", rest.strip() + " ")
                if not m:
                    break
                options.setdefault(m.group(1), []).append(m.group(2))
                rest = rest.strip()[m.end():]
            steps = [s.strip() for s in rest.split(";") if s.strip()]
            if not re.fullmatch(r"[A-Za-z0-9_.-]+", word) or not steps:
                raise SystemExit("%s:%d: a stop is a name and its steps" % (path, number))
            stops.append((word, steps, options))
    names = [n for n, _, _ in stops]
    doubles = sorted({n for n in names if names.count(n) > 1})
    if doubles:
        raise SystemExit("%s: stops named twice: %s" % (path, ", ".join(doubles)))
    return stops, skips


def write_script(stops_path, out):
    stops, _ = read_stops(stops_path)
    lines = ["# Written by tools/gallery.py from %s: each stop's steps, then its shot." % os.path.relpath(
        stops_path, ROOT)]
    for name, steps, _ in stops:
        lines.append("# " + name)
        lines.extend(steps)
        lines.append("shot " + name)
    lines.append("end")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------- geometry

def rect(r):
    return (r[0], r[1], r[0] + r[2], r[1] + r[3])  # x0, y0, x1, y1


def area(r):
    return max(0, r[2] - r[0]) * max(0, r[3] - r[1])


def inter(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def contains(r, x, y):
    return r[0] <= x <= r[2] and r[1] <= y <= r[3]


def covers(outer, inner, slack=1):
    return (outer[0] - slack <= inner[0] and outer[1] - slack <= inner[1] and inner[2] <= outer[2] + slack and
            inner[3] <= outer[3] + slack)


def related(a, b):
    """One path is the other's or lies below it."""
    return a == b or a.startswith(b + "/") or b.startswith(a + "/")


def group_of(path):
    return path.split("/", 1)[0]


# ---------------------------------------------------------------- the rules

class Shot:
    def __init__(self, name, doc, overlays=()):
        self.name = name
        self.overlays = list(overlays)
        self.screen = rect(doc["screen"])
        self.items = doc["items"]
        for i, it in enumerate(self.items):
            it["order"] = i
            it["box_"] = rect(it["box"])
            it["ink_"] = rect(it["ink"])
            it["clip_"] = rect(it["clip"])
            it["lines_"] = [rect(r) for r in it.get("lineInk", [])]
        self.faults = []

    def fault(self, text):
        if text not in self.faults:
            self.faults.append(text)

    def solid(self, it, alpha=128):
        return (it.get("pictures") or it.get("fills")) and it["opacity"] >= alpha and area(it["ink_"]) > 0

    def hidden(self, it, r):
        """Whether a later solid item of another branch covers `r` whole."""
        for later in self.items[it["order"] + 1:]:
            if self.solid(later, 200) and not related(later["path"], it["path"]) and covers(later["ink_"], r, 0):
                return True
        return False

    def run(self, latin_words):
        for it in self.items:
            self.placeholder(it)
            if group_of(it["path"]) in FREE_GROUPS:
                continue
            self.outside(it)
            self.fits(it)
            self.words(it, latin_words)
        self.overlaps()
        self.covered()
        self.backdrops()
        return self.faults

    def placeholder(self, it):
        for label in it.get("placeholders", []):
            self.fault("a picture drawn as a placeholder: %s (%s)" % (label, it["path"]))

    def outside(self, it):
        if it["type"] not in SMALL_TYPES or area(it["ink_"]) == 0:
            return
        if it["clip_"] != self.screen:  # inside a scrolling or clipping panel: it shows cut
            return
        box = it["box_"]
        if box[2] - box[0] >= 600 and it["type"] != "Button":  # a background
            return
        if not covers(self.screen, box, 2):
            self.fault("%s %s lies outside the screen at %s" % (it["type"], it["path"], it["box"]))

    def fits(self, it):
        lines, inks = it.get("lines", []), it["lines_"]
        if not lines or self.hidden(it, it["ink_"]):
            return
        if it["type"] == "Button":
            width = it["box_"][2] - it["box_"][0]
            for line, r in zip(lines, inks):
                if r[2] - r[0] > width + 2:
                    self.fault("the title \"%s\" is wider than its button %s" % (line, it["path"]))
            return
        wrap = it.get("wrapWidth", 0)
        if wrap:
            for line, r in zip(lines, inks):
                # The font's glyphs may run a little wider than the layout's metric.
                if r[2] - r[0] > wrap * 1.08 + 3:
                    self.fault("\"%s\" runs past the width it wraps to (%s)" % (line, it["path"]))
            if len(lines) >= 3 and all(len(line.strip()) <= 1 for line in lines):
                self.fault("\"%s\" wraps one character a line (%s)" % ("".join(lines), it["path"]))
        # Inside the nearest drawn widget above it: a button or a picture holding it.
        parent = self.holder(it)
        if parent is not None:
            for line, r in zip(lines, inks):
                if r[0] < parent["box_"][0] - 3 or r[2] > parent["box_"][2] + 3:
                    self.fault("\"%s\" is wider than %s (%s)" % (line, parent["path"], it["path"]))

    def holder(self, it):
        best = None
        for other in self.items:
            if other is it or not it["path"].startswith(other["path"] + "/"):
                continue
            if other["type"] in ("Button", "ImageView") and other.get("pictures"):
                if best is None or len(other["path"]) > len(best["path"]):
                    best = other
        return best

    def words(self, it, latin_words):
        for line in it.get("lines", []):
            # A link's path or address is no word of a language.
            line = LINK.sub(" ", line)
            for word in re.findall(r"[A-Za-z]+", line):
                if word not in latin_words:
                    self.fault("\"%s\" is not in a language the game speaks (%s)" % (line, it["path"]))
                    break

    def overlaps(self):
        texts = []
        for it in self.items:
            # The fight's own labels (bars, hit numbers) move with the fighters.
            if group_of(it["path"]) in FREE_GROUPS or "/bgScrollView/map/" in it["path"]:
                continue
            for line, r in zip(it.get("lines", []), it["lines_"]):
                if area(r) > 0 and not self.hidden(it, r):
                    texts.append((it, line, r))
        for i, (a, la, ra) in enumerate(texts):
            for b, lb, rb in texts[i + 1:]:
                if a is b:
                    continue
                overlap = inter(ra, rb)
                if area(overlap) > 0.15 * min(area(ra), area(rb)) and overlap[3] - overlap[1] > 3:
                    self.fault("\"%s\" (%s) and \"%s\" (%s) overlap" % (la, a["path"], lb, b["path"]))

    def covered(self):
        """A bright button under a later drawn widget of its own screen: over its centre, or over
        more than a fifth of it."""
        for it in self.items:
            if not it.get("button") or area(it["ink_"]) == 0:
                continue
            if area(it["box_"]) >= 0.8 * area(self.screen):  # a backdrop that takes the taps around
                continue
            if "/bgScrollView/map/" in it["path"]:  # pickups on the stage, where the fighters walk
                continue
            ink = it["ink_"]
            x, y = (ink[0] + ink[2]) / 2, (ink[1] + ink[3]) / 2
            for later in self.items[it["order"] + 1:]:
                # Fighters walk over what lies on the stage: a skeleton covers nothing for good.
                if (group_of(later["path"]) != group_of(it["path"]) or not self.solid(later) or
                        later["type"] == "Skeleton" or later.get("lines") or related(later["path"], it["path"])):
                    continue
                over = area(inter(later["ink_"], ink))
                if contains(later["ink_"], x, y) or over > 0.2 * area(ink):
                    if not self.modal(later, it):
                        self.fault("the button %s is under %s" % (it["path"], later["path"]))
                    break

    def modal(self, later, it):
        """Whether `later` belongs to an overlay over `it` that covers most of the screen: an
        overlay taking the screen covers the controls below it by design."""
        a, b = later["path"].split("/"), it["path"].split("/")
        n = 0
        while n < min(len(a), len(b)) and a[n] == b[n]:
            n += 1
        branch = "/".join(a[:n + 1])
        return any(related(o["path"], branch) and o["path"].startswith(branch) and
                   area(o["ink_"]) >= 0.6 * area(self.screen) for o in self.items)

    def backdrops(self):
        groups = []
        for it in self.items:
            g = group_of(it["path"])
            if g not in groups:
                groups.append(g)
        members = {g: [it for it in self.items if group_of(it["path"]) == g] for g in groups[1:]
                   if g not in FREE_GROUPS}
        for name in self.overlays:  # overlays inside a screen, named by the stop
            members[name] = [it for it in self.items if ("/" + it["path"] + "/").find("/" + name + "/") >= 0]
        for g, own in members.items():
            for it in own:
                if not (it.get("lines") or it.get("button")) or area(it["ink_"]) == 0:
                    continue
                x, y = (it["ink_"][0] + it["ink_"][2]) / 2, (it["ink_"][1] + it["ink_"][3]) / 2
                # A caption may lie on its own button; other buttons are no panel.
                under = [o for o in own if o["order"] < it["order"] and self.solid(o) and contains(o["ink_"], x, y)
                         and (not o.get("button") or it["path"].startswith(o["path"] + "/"))]
                if not under and not (it.get("button") and it.get("pictures")):
                    self.fault("%s of the overlay %s has no panel or backdrop of its own under it" % (
                        it["path"], g))
                    break


def latin_words():
    words = set(LATIN_WORDS)
    try:
        with open(os.path.join(ROOT, "res", "data", "model_data.json"), encoding="utf-8") as f:
            for row in json.load(f):
                for w in re.findall(r"[A-Za-z]+", row.get("English_name") or ""):
                    words.add(w)
    except (OSError, ValueError):
        pass
    return words


def check(folder, stops_path):
    stops, skips = read_stops(stops_path)
    words = latin_words()
    results, missing = [], []
    for name, _, options in stops:
        drawn = os.path.join(folder, name + ".draw.json")
        if not os.path.exists(drawn):
            missing.append(name)
            continue
        with open(drawn, encoding="utf-8") as f:
            shot = Shot(name, json.load(f), options.get("overlay", []))
        results.append((name, shot.run(words)))
    write_index(folder, results, missing, skips)
    bad = 0
    for name, faults in results:
        for text in faults:
            print("gallery: %s: %s" % (name, text))
            bad += 1
    for name in missing:
        print("gallery: %s: no shot (the playthrough did not reach it)" % name)
    print("gallery: %d shots, %d faults, %d not reached, %d screens skipped" % (
        len(results), bad, len(missing), len(skips)))
    return 1 if bad or missing else 0


def write_index(folder, results, missing, skips):
    cells = []
    for name, faults in results:
        note = "".join("<li>%s</li>" % html.escape(t) for t in faults)
        cells.append('<figure class="%s"><a href="%s.png"><img src="%s.png" loading="lazy"></a>'
                     '<figcaption>%s<ul>%s</ul></figcaption></figure>' % (
                         "bad" if faults else "good", name, name, html.escape(name), note))
    for name in missing:
        cells.append('<figure class="bad"><figcaption>%s: not reached</figcaption></figure>' % html.escape(name))
    skipped = "".join("<li><b>%s</b> %s</li>" % (html.escape(n), html.escape(r)) for n, r in skips)
    page = """<!doctype html><meta charset="utf-8"><title>Gallery</title>
<style>body{font-family:sans-serif;background:#1b1830;color:#eee}main{display:flex;flex-wrap:wrap;gap:12px}
figure{margin:0;width:200px}img{width:200px;border:2px solid #4a4;border-radius:6px}
.bad img{border-color:#e44}figcaption{font-size:12px}li{color:#f99}</style>
<h1>Every screen</h1><main>%s</main><h2>Screens left out</h2><ul>%s</ul>
""" % ("\n".join(cells), skipped)
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)


def main(argv):
    if len(argv) == 3 and argv[0] == "script":
        write_script(argv[1], argv[2])
        return 0
    if len(argv) == 3 and argv[0] == "check":
        return check(argv[1], argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
