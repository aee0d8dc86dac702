#!/usr/bin/env python3
"""Writes the armature files of the game's frame animations under res/ in our
armature format (docs/armature.md): the waiting spinner, the speed-up chest,
the level-up effect, the gacha award's shine, the quick idle clock, the
recharge overlay's spinner and the system-unlocked announcement.

Pictures are named under effect/ (the art generator draws them); the game's
own pictures (a system's name) go into bones at run time. Lengths and bone
names are what the screens rely on: the chest's "Layer6" is the bone its tap
target follows, the shine's "Layer4" shows the award's colour, the
announcement's "systemname" takes the system's picture and the announcement
lasts 23 frames at 8 a second (2.875 s). The output is deterministic; run it
again after changing an effect below."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "res")


def bone(name, picture=None, parent=None, **setup):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    b.update(setup)
    if picture:
        b["displays"] = [{"file": picture}]
    return b


def keys(*frames):
    """Keys from (frame, {property: value}) pairs."""
    return [dict(frame=f, **values) for f, values in frames]


def spin(frames, turns=1, start=0):
    return keys((0, {"rotation": start}), (frames, {"rotation": start + 360 * turns}))


def armature(bones, animations):
    return {"bones": bones, "animations": animations}


def animation(frames, fps, loop, tracks):
    return {"fps": fps, "frames": frames, "loop": loop, "bones": tracks}


# ---------------------------------------------------------------- the effects

def pangci():
    """The waiting spinner: a ring turning once a second round a softly beating core."""
    return {"pangci": armature(
        [bone("ring", "effect/pangci/pangci_ring.png"), bone("core", "effect/pangci/pangci_core.png")],
        {"Animation1": animation(30, 30, True, {
            "ring": spin(30),
            "core": keys((0, {"scaleX": 1, "scaleY": 1}), (15, {"scaleX": 1.15, "scaleY": 1.15}),
                         (30, {"scaleX": 1, "scaleY": 1})),
        })})}


def chest():
    """The speed-up chest: it hops and squashes over a turning glow; "Layer6" is the chest."""
    return {"ChestAni": armature(
        [bone("Layer5", "effect/ChestAni/chest_glow.png", z=-1, opacity=200),
         bone("Layer6", "effect/ChestAni/chest.png")],
        {"Animation1": animation(40, 30, True, {
            "Layer5": keys((0, {"rotation": 0, "opacity": 200}), (20, {"opacity": 255}),
                           (40, {"rotation": 180, "opacity": 200})),
            "Layer6": keys((0, {"y": 0, "scaleX": 1.1, "scaleY": 0.9}), (6, {"scaleX": 1, "scaleY": 1}),
                           (14, {"y": 24}), (22, {"y": 0, "scaleX": 1.1, "scaleY": 0.9}),
                           (28, {"scaleX": 1, "scaleY": 1}), (40, {"y": 0})),
        })})}


def update():
    """The level-up effect: rays open behind the word, which springs in and fades by 2 s."""
    return {"update": armature(
        [bone("rays", "effect/update/update_rays.png", z=-1, opacity=0),
         bone("word", "effect/update/update_word.png", y=40, scaleX=0, scaleY=0)],
        {"Animation1": animation(60, 30, False, {
            "rays": keys((0, {"rotation": 0, "opacity": 0}), (10, {"opacity": 255}), (45, {"opacity": 255}),
                         (60, {"rotation": 90, "opacity": 0})),
            "word": keys((0, {"scaleX": 0, "scaleY": 0, "opacity": 255}), (8, {"scaleX": 1.3, "scaleY": 1.3}),
                         (12, {"scaleX": 1, "scaleY": 1}), (50, {"opacity": 255}), (60, {"opacity": 0})),
        })})}


def gain_awards_shine():
    """The shine behind a high-quality award: "Layer4" turns slowly and breathes."""
    return {"gain_awards_shine": armature(
        [bone("Layer4", "effect/gain_awards/gain_item_purple.png", opacity=180)],
        {"Animation1": animation(120, 30, True, {
            "Layer4": keys((0, {"rotation": 0, "opacity": 180}), (60, {"opacity": 255}),
                           (120, {"rotation": 360, "opacity": 180})),
        })})}


def clock():
    """The quick idle clock: hands race round a still face, the long one three turns to one."""
    return {"clock": armature(
        [bone("face", "effect/clock/clock_face.png"),
         bone("hand_short"), bone("hand_short_tip", "effect/clock/clock_hand_short.png", "hand_short", y=18),
         bone("hand_long"), bone("hand_long_tip", "effect/clock/clock_hand_long.png", "hand_long", y=28)],
        {"clock": animation(54, 30, True, {"hand_short": spin(54), "hand_long": spin(54, turns=3)})})}


def loading_recharge():
    """The recharge overlay's spinner: a coin turns on its edge inside a turning ring."""
    return {"loading_recharge": armature(
        [bone("ring", "effect/loading_recharge/loading_ring.png"),
         bone("coin", "effect/loading_recharge/loading_coin.png")],
        {"Animation1": animation(36, 30, True, {
            "ring": spin(36),
            "coin": keys((0, {"scaleX": 1}), (9, {"scaleX": 0}), (18, {"scaleX": -1}), (27, {"scaleX": 0}),
                         (36, {"scaleX": 1})),
        })})}


def unlocksystem():
    """The system-unlocked announcement, 23 frames at 8 a second: a banner and its title spring
    in, the system's picture (put into "systemname" by the caller) pops up, and all fade out."""
    fade = ((19, {"opacity": 255}), (23, {"opacity": 0}))
    return {"unlocksystem": armature(
        [bone("light", "effect/unlocksystem/unlock_light.png", z=-1, opacity=0),
         bone("banner", "effect/unlocksystem/unlock_banner.png", scaleX=0, scaleY=0),
         bone("title", "effect/unlocksystem/unlock_title.png", "banner", y=90, opacity=0),
         bone("systemname", None, "banner", scaleX=0, scaleY=0)],
        {"Animation1": animation(23, 8, False, {
            "light": keys((0, {"rotation": 0, "opacity": 0}), (3, {"opacity": 255}), (19, {"opacity": 255}),
                          (23, {"rotation": 120, "opacity": 0})),
            "banner": keys((0, {"scaleX": 0, "scaleY": 0, "opacity": 255}), (2, {"scaleX": 1.15, "scaleY": 1.15}),
                           (3, {"scaleX": 1, "scaleY": 1}), *fade),
            "title": keys((0, {"opacity": 0}), (2, {"opacity": 0}), (4, {"opacity": 255})),
            "systemname": keys((0, {"scaleX": 0, "scaleY": 0}), (3, {"scaleX": 0, "scaleY": 0}),
                               (5, {"scaleX": 1.2, "scaleY": 1.2}), (6, {"scaleX": 1, "scaleY": 1})),
        })})}


FILES = {
    "effect/pangci/pangci.UiJson": pangci,
    "StageRes/ChestAni/ChestAni.UiJson": chest,
    "effect/update/update.UiJson": update,
    "effect/gain_awards/gain_awards_shine.UiJson": gain_awards_shine,
    "StageRes/clock/clock.UiJson": clock,
    "effect/loading_recharge/loading_recharge.UiJson": loading_recharge,
    "effect/unlocksystem/unlocksystem.UiJson": unlocksystem,
}


# ---------------------------------------------------------------- writing

def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def dump(armatures):
    """One bone a line, one bone's keys a line."""
    out = ['{"armatures": {']
    for i, (name, a) in enumerate(armatures.items()):
        out.append("  %s: {" % compact(name))
        out.append('    "bones": [')
        out.append(",\n".join("      " + compact(b) for b in a["bones"]))
        out.append("    ],")
        out.append('    "animations": {')
        anims = []
        for an_name, an in a["animations"].items():
            head = {k: v for k, v in an.items() if k != "bones"}
            lines = ["      %s: {%s, \"bones\": {" % (compact(an_name), compact(head)[1:-1])]
            lines.append(",\n".join("        %s: %s" % (compact(b), compact(k)) for b, k in an["bones"].items()))
            lines.append("      }}")
            anims.append("\n".join(lines))
        out.append(",\n".join(anims))
        out.append("    }")
        out.append("  }" + ("," if i + 1 < len(armatures) else ""))
    out.append("}}")
    return "\n".join(out) + "\n"


def main():
    for rel, make in FILES.items():
        path = os.path.join(RES, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = dump(make())
        json.loads(text)  # what is written reads back
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
