#!/usr/bin/env python3
"""Writes the sample skeleton files under res/ in our JSON skeleton format
(docs/engine.md, "Skeleton files"): one skeleton and atlas per unit skeleton
that res/data/model_data.json names, one clothes atlas per clothes model, the
effect and projectile skeletons of the buffs and the skill-animation
configurations, and the figures of the screens (update runners, spinner,
element flash, gacha machines).

The art is absent: an atlas names regions with sizes and a texture that is not
shipped. Animation names and lengths (frames at 30 a second) follow the
configurations of the characters; the root bone stays at the origin, so a
figure's root position is its node position. The output is deterministic; run
it again after changing a table or a length below."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "res")

# Normal attack of each configuration: (frame of the hit, length in frames).
ATTACKS = {
    "cfg_201": (16, 30), "cfg_202": (16, 25), "cfg_203": (11, 25), "cfg_204": (15, 24), "cfg_205": (10, 25),
    "cfg_206": (23, 36), "cfg_207": (16, 35), "cfg_208": (20, 37), "cfg_209": (10, 20), "cfg_210": (14, 30),
    "cfg_211": (13, 25), "cfg_212": (8, 20), "cfg_214": (11, 25),
    "cfg_301": (20, 30), "cfg_302": (23, 37), "cfg_303": (20, 35), "cfg_304": (30, 45), "cfg_305": (25, 37),
    "cfg_306": (13, 35), "cfg_307": (13, 25), "cfg_308": (18, 30), "cfg_309": (10, 20), "cfg_310": (16, 27),
    "cfg_311": (15, 25), "cfg_31100": (15, 25),
    "cfg_401": (12, 20), "cfg_402": (15, 20), "cfg_403": (12, 20), "cfg_404": (17, 30), "cfg_405": (13, 20),
    "cfg_406": (11, 30), "cfg_407": (14, 25), "cfg_408": (13, 20), "cfg_409": (11, 20), "cfg_410": (10, 20),
    "cfg_501": (19, 33), "cfg_502": (20, 35), "cfg_503": (10, 20), "cfg_504": (11, 20), "cfg_505": (13, 20),
    "cfg_506": (12, 20), "cfg_507": (13, 20), "cfg_508": (10, 20), "cfg_509": (11, 20), "cfg_510": (22, 37),
}

# The animations of each configuration's XP states, with their lengths in frames.
XPS = {
    "cfg_201": {"xp_begin": 15, "xp_end": 40},
    "cfg_202": {"xp_begin": 23, "xp_attack2": 10, "xp_end": 7},
    "cfg_203": {"xp": 45}, "cfg_204": {"xp": 60}, "cfg_205": {"xp": 45}, "cfg_206": {"xp": 40},
    "cfg_207": {"xp": 50},
    "cfg_208": {"xp_begin": 20, "xp_rush": 2, "xp_end": 24},
    "cfg_209": {"xp": 35},
    "cfg_210": {"xp_begin": 23, "xp_rush": 5, "xp_attack": 67},
    "cfg_211": {"xp": 55}, "cfg_212": {"xp": 79}, "cfg_214": {"xp": 50},
    "cfg_301": {"xp": 25},
    "cfg_302": {"xp": 20, "xp2": 25},
    "cfg_303": {"xp": 25, "xp2": 25},
    "cfg_304": {"xp": 70}, "cfg_305": {"xp": 30}, "cfg_306": {"xp": 62}, "cfg_307": {"xp": 60},
    "cfg_308": {"xp": 108}, "cfg_309": {"xp": 30}, "cfg_310": {"xp": 40}, "cfg_311": {"xp": 32},
    "cfg_31100": {"xp": 32},
    "cfg_401": {"xp1": 10, "xp2": 21},
    "cfg_402": {"xp": 114}, "cfg_403": {"xp": 37}, "cfg_404": {"xp1": 65}, "cfg_405": {"xp": 32},
    "cfg_406": {"xp": 30}, "cfg_407": {"xp": 50}, "cfg_408": {"xp": 40}, "cfg_409": {"xp": 30},
    "cfg_410": {"xp": 10, "xp2": 27},
    "cfg_501": {"xp": 40}, "cfg_502": {"xp": 50}, "cfg_503": {"xp": 28},
    "cfg_504": {"xp_begin": 27, "xp_rush": 3, "xp_end": 16},
    "cfg_505": {"xp": 35}, "cfg_506": {"xp": 45}, "cfg_507": {"xp": 25}, "cfg_508": {"xp": 30},
    "cfg_509": {"xp": 35}, "cfg_510": {"xp": 50},
}

# Animations every fighter plays: walking, waiting, being hit, stunned, dying.
FIGHT_ANIMATIONS = {"idle": 30, "run": 20, "hit": 10, "stun": 20, "die": 30}
WIN_FRAMES = 40  # the girls' victory pose

# Effect and projectile skeletons of the configurations: animation -> length. Projectiles fly
# with "run" (or "xp") and play "attack" at impact; where several configurations share a file
# the impact is as long as the longest of them.
EFFECTS = {
    "21000_effect": {"attack": 15},
    "21100_effect2": {"attack": 15},
    "50300_effect1": {"xp_gethit": 15},
    "40800_effect2": {"xp": 20},
    "21400_effect1": {"run": 10, "attack": 15},
    "20300_effect2": {"run": 10, "attack": 6},
    "20400_effect": {"run": 10, "attack": 13},
    "Fire_bolt": {"run": 10, "xp": 10, "attack": 21},
    "40500_effect": {"run": 10, "attack": 8},
    "21100_effect": {"run": 10, "attack": 3},
    "21200_effect": {"run": 10, "attack": 7},
    "21200_effect2": {"run": 10, "attack": 10},
    "30500_effect": {"run": 10, "attack": 2},
    "30900_effect": {"run": 10, "attack": 4},
    "31000_effect3": {"run": 10, "attack": 10},
    "50700_effect6": {"run": 10, "xp": 20, "attack": 20},
    "50700_effect2": {"run": 10, "attack": 20},
    "40200_effect": {"run": 10, "attack": 4},
    "40800_effect": {"run": 10, "attack": 2},
    "40900_effect": {"run": 10, "attack": 4},
    "50900_effect": {"run": 10, "attack": 4},
}
BUFF_EFFECT_FRAMES = 30  # looping buff effects (the "ani" of a buff row)

# Figures of the screens: path without extension -> animation -> length.
UI_FIGURES = {"skel/ui/UIzhuanquan": {"animation": 30}}
for element in ("wind", "fire", "water", "excellent", "dark"):
    UI_FIGURES["skel/ui/role_switch/role_" + element] = {"shanshuo": 20}
for machine in ("normal", "wind", "fire", "water", "light", "dark", "excellent"):
    UI_FIGURES["skel/ui/twist_" + machine] = {"idle": 40, "twist": 60, "bg_n": 30}
UPDATE_RUNNERS = ("20400", "21100", "21200")  # "update/" + name, unit skeletons that run

# A figure's parts, back to front: the far arm, the body, the head, the hair, the near arm and the
# weapon in its hand. The parts are pictures of the unit's atlas (tools/gen_art.py draws them).
UNIT_BONES = [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 0, "y": 120},
    {"name": "head", "parent": "body", "x": 0, "y": 125},
    {"name": "arm_back", "parent": "body", "x": -32, "y": 40},
    {"name": "arm_front", "parent": "body", "x": 32, "y": 40},
    {"name": "weapon", "parent": "arm_front", "x": 10, "y": -30},
]
UNIT_SLOTS = [
    {"name": "arm_back", "bone": "arm_back", "attachment": "arm"},
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "head", "bone": "head", "attachment": "head"},
    {"name": "hair", "bone": "head", "attachment": "hair"},
    {"name": "arm_front", "bone": "arm_front", "attachment": "arm"},
    {"name": "weapon", "bone": "weapon", "attachment": "weapon"},
]
UNIT_REGIONS = {"body": (0, 0, 90, 160), "head": (90, 0, 70, 70), "weapon": (160, 0, 60, 24),
                "hair": (90, 70, 96, 96), "arm": (186, 24, 24, 70)}
CLOTHES_REGIONS = {"body": (0, 0, 90, 160), "head": (90, 0, 70, 70), "hair": (90, 70, 96, 96),
                   "arm": (186, 0, 24, 70)}


def bob(frames, dy):
    return {"body": [{"frame": 0, "y": 0}, {"frame": frames // 2, "y": dy}, {"frame": frames, "y": 0}]}


def unit_animation(name, frames, hit=None):
    anim = {"name": name, "frames": frames}
    if name in ("idle", "run", "win"):
        anim["bones"] = bob(frames, 4 if name == "idle" else 8)
    elif name == "hit":
        anim["bones"] = {"body": [{"frame": 0, "x": 0}, {"frame": 3, "x": -8}, {"frame": frames, "x": 0}]}
    elif name == "stun":
        anim["bones"] = {"head": [{"frame": 0, "x": -3}, {"frame": frames // 2, "x": 3}, {"frame": frames, "x": -3}]}
    elif name == "die":
        anim["bones"] = {"body": [{"frame": 0, "y": 0}, {"frame": frames, "y": -110}]}
        anim["slots"] = {"weapon": [{"frame": 0, "attachment": "weapon"}, {"frame": frames // 2, "attachment": None}]}
    else:  # attacks and skills swing the near arm and its weapon
        anim["bones"] = {"arm_front": [{"frame": 0, "x": 0, "y": 0}, {"frame": hit or frames // 2, "x": 30, "y": 20},
                                       {"frame": frames, "x": 0, "y": 0}],
                         "weapon": [{"frame": 0, "x": 0}, {"frame": hit or frames // 2, "x": 10},
                                    {"frame": frames, "x": 0}]}
    if hit is not None:
        anim["events"] = [{"frame": hit, "name": "hit"}]
    return anim


def unit_skeleton(cfg, girl):
    hit, length = ATTACKS[cfg]
    anims = [unit_animation(name, frames) for name, frames in FIGHT_ANIMATIONS.items()]
    anims.append(unit_animation("attack", length, hit))
    if girl:
        anims.append(unit_animation("win", WIN_FRAMES))
    for name, frames in XPS[cfg].items():
        anims.append(unit_animation(name, frames))
    return {"bones": UNIT_BONES, "slots": UNIT_SLOTS, "animations": anims}


def effect_skeleton(name, animations):
    anims = []
    for anim, frames in animations.items():
        anims.append({"name": anim, "frames": frames,
                      "bones": {"fx": [{"frame": 0, "y": 0}, {"frame": frames, "y": 10}]}})
    return {"bones": [{"name": "root"}, {"name": "fx", "parent": "root"}],
            "slots": [{"name": "fx", "bone": "fx", "attachment": name}],
            "animations": anims}


def atlas(name, regions):
    return {"texture": os.path.basename(name) + ".png",
            "regions": {r: {"x": x, "y": y, "w": w, "h": h} for r, (x, y, w, h) in regions.items()}}


def dump(doc):
    """One top-level key per line, one animation per line: small files that diff well."""
    lines = []
    for key, value in doc.items():
        if key == "animations":
            body = ",\n  ".join(json.dumps(a, ensure_ascii=False, separators=(",", ":")) for a in value)
            lines.append('"animations":[\n  ' + body + "\n]")
        else:
            lines.append(json.dumps(key) + ":" + json.dumps(value, ensure_ascii=False, separators=(",", ":")))
    return "{\n" + ",\n".join(lines) + "\n}\n"


written = []


def write(rel, doc):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(doc))
    written.append(rel)


def load(table):
    with open(os.path.join(RES, "data", table + ".json"), encoding="utf-8") as f:
        return json.load(f)


def main():
    models = load("model_data")
    skeletons = {}
    clothes = set()
    for row in models:
        cfg = row["skelcfg"]
        if cfg not in ATTACKS:
            raise SystemExit("model %s: no lengths for %s" % (row["id"], cfg))
        girl = row["id"] // 10000 == 2
        skeletons.setdefault(row["skel_model"], (cfg, girl))
        if row.get("clothes_model"):
            clothes.add(row["clothes_model"])
    if clothes & set(skeletons):
        raise SystemExit("a clothes atlas shares a skeleton's name: %s" % sorted(clothes & set(skeletons)))

    for name, (cfg, girl) in sorted(skeletons.items()):
        write("skel/test/%s.json" % name, unit_skeleton(cfg, girl))
        write("skel/test/%s.atlas" % name, atlas(name, UNIT_REGIONS))
    for name in sorted(clothes):
        write("skel/test/%s.atlas" % name, atlas(name, CLOTHES_REGIONS))

    effects = dict(EFFECTS)
    for buff in load("buff_data"):
        if buff.get("effect"):
            effects.setdefault(buff["effect"], {})[buff["ani"]] = BUFF_EFFECT_FRAMES
    for name, animations in sorted(effects.items()):
        if name in skeletons:
            raise SystemExit("effect %s shares a unit skeleton's name" % name)
        write("skel/test/%s.json" % name, effect_skeleton(name, animations))
        write("skel/test/%s.atlas" % name, atlas(name, {name: (0, 0, 64, 64)}))

    for path, animations in sorted(UI_FIGURES.items()):
        base = os.path.basename(path)
        write(path + ".json", effect_skeleton(base, animations))
        write(path + ".atlas", atlas(base, {base: (0, 0, 128, 128)}))
    for name in UPDATE_RUNNERS:
        fig = "cfg_%s" % name[:3]
        write("update/%s.json" % name, unit_skeleton(fig, True))
        write("update/%s.atlas" % name, atlas(name, UNIT_REGIONS))

    print("wrote %d files under res/" % len(written))


if __name__ == "__main__":
    main()
