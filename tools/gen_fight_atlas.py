#!/usr/bin/env python3
"""Writes the battle stage's placeholder atlas: res/fight.plist (our JSON atlas format,
docs/engine.md) and res/fight.png, one flat-coloured frame with a darker rim per name
below, at the size the stage, its sprites and the fighters' views expect. The loading
scene loads fight.plist with the other atlases.

    tools/gen_fight_atlas.py           # rewrite both files
    tools/gen_fight_atlas.py --check   # exit 1 when the committed files differ
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gen_uikit_atlas as kit  # noqa: E402  (the packing and the PNG writer)

ROOT = Path(__file__).resolve().parent.parent
ATLAS = ROOT / "res" / "fight.plist"
TEXTURE = ROOT / "res" / "fight.png"

# name: (width, height, (r, g, b, a))
FRAMES = {
    # hit-point bars over the fighters
    "fight/UI_haemalStrandy_box.png": (96, 14, (30, 30, 30, 220)),
    "fight/UI_haemalStrandy.png": (92, 10, (90, 220, 90, 255)),
    "fight/UI_haemalStrandy2.png": (92, 10, (230, 70, 60, 255)),
    "fight/UI_haemalStrandy3.png": (92, 10, (250, 240, 200, 255)),
    # the pictures beside hit numbers
    "fight/crit.png": (64, 36, (250, 200, 60, 255)),
    "fight/miss.png": (64, 36, (170, 170, 250, 255)),
    "fight/addhurt.png": (64, 36, (250, 120, 60, 255)),
    # the boss warning
    "fight/bosscomeshadow.png": (640, 180, (0, 0, 0, 160)),
    "fight/bosscome.png": (420, 120, (220, 40, 40, 255)),
    # element badges beside the bars
    "public/part_bg/shuxing/feng.png": (28, 28, (120, 220, 120, 255)),
    "public/part_bg/shuxing/huo.png": (28, 28, (240, 90, 60, 255)),
    "public/part_bg/shuxing/shui.png": (28, 28, (70, 140, 240, 255)),
    "public/part_bg/shuxing/guang.png": (28, 28, (250, 230, 120, 255)),
    "public/part_bg/shuxing/an.png": (28, 28, (120, 70, 160, 255)),
    # the speed-up chest's tap target and its token
    "public/hunyin_role.png": (120, 120, (250, 210, 90, 255)),
    "public/accelerate_bg1.png": (96, 96, (60, 150, 230, 255)),
    # the new-character reveal's backdrop
    "TwistEgg/bottom1.png": (160, 284, (20, 20, 36, 230)),
}


def main():
    kit.FRAMES = FRAMES
    kit.TEXTURE = TEXTURE
    placed, height = kit.pack()
    text, picture = kit.atlas_text(placed), kit.render(placed, height)
    if "--check" in sys.argv[1:]:
        same = ATLAS.exists() and ATLAS.read_text() == text and TEXTURE.exists() and TEXTURE.read_bytes() == picture
        if not same:
            print("res/fight.plist or res/fight.png is stale: run tools/gen_fight_atlas.py", file=sys.stderr)
        return 0 if same else 1
    ATLAS.write_text(text)
    TEXTURE.write_bytes(picture)
    return 0


if __name__ == "__main__":
    sys.exit(main())
