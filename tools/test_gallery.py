#!/usr/bin/env python3
"""The gallery's rules on small draw lists: each case shows one fault (or none)."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gallery  # noqa: E402

SCREEN = [0, 0, 640, 1136]


def item(path, kind, box, **extra):
    """A drawn node: `box` as [x, y, w, h] in pixels; its ink is its box unless given."""
    it = {"path": path, "type": kind, "box": box, "clip": extra.pop("clip", SCREEN),
          "ink": extra.pop("ink", box), "opacity": extra.pop("opacity", 255)}
    it.update(extra)
    return it


def text(path, line, box, kind="Text", **extra):
    return item(path, kind, box, lines=[line], lineInk=[box], **extra)


BACK = item("Screen/bg", "ImageView", SCREEN, pictures=True)
WORDS = gallery.latin_words()

CASES = [
    # (what, items, overlays, the fault's words or None)
    ("a clean screen", [BACK, item("Screen/ok", "Button", [100, 500, 200, 80], pictures=True, tappable=True,
                                   button=True, lines=["确定"], lineInk=[[170, 525, 60, 30]])], [], None),
    ("a placeholder", [BACK, item("Screen/icon", "ImageView", [10, 10, 64, 64], placeholders=["a/b.png"])], [],
     "placeholder: a/b.png"),
    ("a button off the screen", [BACK, item("Screen/x", "Button", [600, 500, 80, 80], pictures=True)], [],
     "outside the screen"),
    ("a button cut by its scroll view", [BACK, item("Screen/list/x", "Button", [600, 500, 80, 80], pictures=True,
                                                    clip=[0, 0, 620, 1136], ink=[600, 500, 20, 80])], [], None),
    ("two texts over each other", [BACK, text("Screen/a", "甲乙丙", [100, 100, 72, 24]),
                                   text("Screen/b", "丁戊己", [120, 104, 72, 24])], [], "overlap"),
    ("a text under a panel drawn later", [BACK, text("Screen/a", "甲乙丙", [100, 100, 72, 24]),
                                          item("Pop/panel", "ImageView", [50, 50, 300, 300], pictures=True),
                                          text("Pop/b", "丁戊己", [120, 104, 72, 24])], [], None),
    ("a title wider than its button", [BACK, item("Screen/b", "Button", [100, 100, 60, 40], pictures=True,
                                                  lines=["开始新的冒险"], lineInk=[[70, 108, 120, 24]])], [],
     "wider than its button"),
    ("one character a line", [BACK, item("Screen/name", "Text", [10, 10, 20, 80], wrapWidth=20,
                                         lines=["一", "级", "结"], lineInk=[[10, 10, 20, 24], [10, 34, 20, 24],
                                                                           [10, 58, 20, 24]])], [],
     "one character a line"),
    ("a text past its picture", [BACK, item("Screen/cell", "ImageView", [100, 100, 100, 100], pictures=True),
                                 text("Screen/cell/name", "很长很长的名字", [90, 150, 168, 24])], [], "is wider than"),
    ("a button under the bar", [BACK, item("Screen/back", "Button", [10, 30, 80, 80], pictures=True, button=True,
                                           tappable=True),
                                item("Screen/bar", "ImageView", [0, 0, 640, 120], pictures=True)], [], "is under"),
    ("a button under a modal overlay", [BACK, item("Screen/go", "Button", [10, 300, 80, 80], pictures=True,
                                                   button=True, tappable=True),
                                        item("Screen/pop", "Layout", SCREEN, fills=True, opacity=150)], [], None),
    ("a pop-up with no panel", [BACK, text("Pop/title", "公告", [200, 200, 48, 24])], [], "no panel or backdrop"),
    ("an overlay inside a screen with no panel", [BACK, text("Screen/card/name", "洗衣姬", [200, 200, 72, 24])],
     ["card"], "no panel or backdrop"),
    ("a word of another language", [BACK, text("Screen/tech", "Tech: 10 / +2 T", [100, 100, 150, 24])], [],
     "not in a language"),
    ("a link", [BACK, text("Screen/link", "http://game.example/share1/100001", [100, 100, 300, 24])], [], None),
    ("units and a girl's own name", [BACK, text("Screen/lv", "Lv.5 120min", [100, 100, 150, 24]),
                                     text("Screen/en", "Blanche", [100, 200, 150, 24])], [], None),
]


class Rules(unittest.TestCase):
    def test_each_case(self):
        for what, items, overlays, fault in CASES:
            with self.subTest(what):
                faults = gallery.Shot(what, {"screen": SCREEN, "items": items}, overlays).run(WORDS)
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertTrue(any(fault in f for f in faults), faults)


class Stops(unittest.TestCase):
    def test_stops_become_steps_with_their_shots_and_options(self):
        with tempfile.TemporaryDirectory() as folder:
            stops = os.path.join(folder, "stops")
            with open(stops, "w", encoding="utf-8") as f:
                f.write("# a comment\nhome screen=FightLayer overlay=card wait 1; see a/b\n"
                        "skip Arena not built\n")
            parsed, skips = gallery.read_stops(stops)
            self.assertEqual(parsed, [("home", ["wait 1", "see a/b"], {"screen": ["FightLayer"],
                                                                       "overlay": ["card"]})])
            self.assertEqual(skips, [("Arena", "not built")])
            script = os.path.join(folder, "script")
            gallery.write_script(stops, script)
            with open(script, encoding="utf-8") as f:
                steps = [line for line in f.read().splitlines() if not line.startswith("#")]
            self.assertEqual(steps, ["wait 1", "see a/b", "shot home", "end"])

    def test_a_stop_named_twice_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            stops = os.path.join(folder, "stops")
            with open(stops, "w", encoding="utf-8") as f:
                f.write("a wait 1\na wait 2\n")
            with self.assertRaises(SystemExit):
                gallery.read_stops(stops)


if __name__ == "__main__":
    unittest.main()
