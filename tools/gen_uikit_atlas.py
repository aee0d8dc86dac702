#!/usr/bin/env python3
"""Writes the UI kit's placeholder atlas: res/public1.plist (our JSON atlas format,
docs/engine.md) and res/public1.png, one flat-coloured frame with a darker rim per
name below, at the size the layouts and widgets expect.

    tools/gen_uikit_atlas.py           # rewrite both files
    tools/gen_uikit_atlas.py --check   # exit 1 when the committed files differ
"""

import json
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ATLAS = ROOT / "res" / "public1.plist"
TEXTURE = ROOT / "res" / "public1.png"
WIDTH = 1024
PAD = 2

# name: (width, height, (r, g, b, a))
FRAMES = {
    # message box
    "guide/guidShade.png": (64, 64, (0, 0, 0, 150)),
    "public/public/UI_public_box_2.png": (560, 160, (40, 62, 84, 255)),
    # buttons
    "public/public/UI_public_button_6.png": (200, 88, (240, 170, 60, 255)),
    "public/public/UI_public_button_6_on.png": (200, 88, (210, 140, 40, 255)),
    "public/public/UI_public_button_off.png": (200, 88, (128, 128, 128, 255)),
    "public/public/UI_public_button_2.png": (200, 80, (210, 140, 40, 255)),
    "public/public/UI_public_button_2_on.png": (200, 80, (240, 170, 60, 255)),
    "public/public/UI_public_button_2_off.png": (200, 80, (128, 128, 128, 255)),
    "public/public/UI_public_return.png": (80, 80, (200, 200, 200, 255)),
    # count sliders
    "public/public/add7.png": (56, 56, (220, 90, 90, 255)),
    "public/public/add8.png": (56, 56, (90, 200, 90, 255)),
    "public/public/slider_bar.png": (400, 20, (60, 60, 60, 255)),
    "public/public/button_slide.png": (40, 40, (250, 250, 250, 255)),
    # pop-up panels
    "public/public/UI_public_bg_pop.png": (560, 420, (24, 40, 56, 240)),
    "public/public/UI_public_title.png": (320, 60, (80, 120, 170, 255)),
    # currencies and figures
    "public/UI_battleEnd_diamond.png": (64, 64, (90, 200, 250, 255)),
    "public/UI_battleEnd_gold.png": (64, 64, (250, 210, 60, 255)),
    "public/6800201.png": (128, 128, (230, 120, 200, 255)),
    "public/arenascene_dot.png": (64, 64, (200, 80, 200, 255)),
    "systemrole/bag.png": (300, 460, (150, 110, 170, 255)),
    "systemrole/shop.png": (300, 460, (170, 120, 110, 255)),
    # item cells
    "public/box/UI_smeltScene_equipBox1.png": (104, 104, (200, 200, 200, 255)),
    "public/box/UI_smeltScene_equipBox2.png": (104, 104, (132, 239, 55, 255)),
    "public/box/UI_smeltScene_equipBox3.png": (104, 104, (61, 168, 245, 255)),
    "public/box/UI_smeltScene_equipBox4.png": (104, 104, (200, 83, 255, 255)),
    "public/box/UI_smeltScene_equipBox5.png": (104, 104, (243, 177, 62, 255)),
    "public/box/UI_smeltScene_equipBox6.png": (104, 104, (236, 190, 91, 255)),
    "public/box/UI_smeltScene_equipOn.png": (104, 104, (255, 255, 255, 120)),
    "public/fragment_tic.png": (32, 32, (90, 220, 90, 255)),
    # part pictures of the part service
    "parts/bg_white.png": (104, 104, (220, 220, 220, 255)),
    "parts/bg_green.png": (104, 104, (132, 239, 55, 255)),
    "parts/bg_blue.png": (104, 104, (61, 168, 245, 255)),
    "parts/bg_purple.png": (104, 104, (200, 83, 255, 255)),
    "parts/bg_orange.png": (104, 104, (243, 177, 62, 255)),
    "parts/bg_yellow.png": (104, 104, (236, 190, 91, 255)),
    "parts/8900001.png": (80, 80, (160, 160, 160, 255)),
    # set-effect pictures (component_effect_data image_id)
    **{f"parts/{n}.png": (80, 80, (60 + 20 * n, 120, 200 - 15 * n, 255)) for n in (1, 2, 3, 4, 5, 6, 7, 9)},
    # top bar
    "zhucheng3/topbar_bg.png": (640, 74, (20, 30, 44, 230)),
    "zhucheng3/goldbg.png": (180, 44, (50, 40, 20, 255)),
    "zhucheng3/diamondbg.png": (180, 44, (20, 40, 60, 255)),
    "zhucheng3/add.png": (40, 40, (90, 200, 90, 255)),
    "zhucheng3/progress_bg.png": (200, 24, (40, 40, 40, 255)),
    "zhucheng3/progress_lv.png": (196, 20, (90, 200, 250, 255)),
    "zhucheng3/class_not.png": (40, 40, (250, 90, 90, 255)),
}


def pack():
    """Shelf packing in the order above; returns {name: (x, y, w, h)} and the height."""
    placed, x, y, shelf = {}, PAD, PAD, 0
    for name, (w, h, _) in FRAMES.items():
        if x + w + PAD > WIDTH:
            x, y, shelf = PAD, y + shelf + PAD, 0
        placed[name] = (x, y, w, h)
        x += w + PAD
        shelf = max(shelf, h)
    height = y + shelf + PAD
    return placed, height


def png(width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(pixels[row * width * 4:(row + 1) * width * 4]) for row in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def render(placed, height):
    pixels = bytearray(WIDTH * height * 4)
    for name, (x, y, w, h) in placed.items():
        r, g, b, a = FRAMES[name][2]
        rim = (r * 3 // 5, g * 3 // 5, b * 3 // 5, a)
        for row in range(y, y + h):
            for col in range(x, x + w):
                edge = row in (y, y + h - 1) or col in (x, x + w - 1)
                i = (row * WIDTH + col) * 4
                pixels[i:i + 4] = bytes(rim if edge else (r, g, b, a))
    return png(WIDTH, height, pixels)


def atlas_text(placed):
    frames = {name: {"x": x, "y": y, "w": w, "h": h} for name, (x, y, w, h) in placed.items()}
    return json.dumps({"texture": TEXTURE.name, "frames": frames}, ensure_ascii=False, indent=2) + "\n"


def main():
    placed, height = pack()
    text, picture = atlas_text(placed), render(placed, height)
    if "--check" in sys.argv[1:]:
        same = ATLAS.exists() and ATLAS.read_text() == text and TEXTURE.exists() and TEXTURE.read_bytes() == picture
        if not same:
            print("res/public1.plist or res/public1.png is stale: run tools/gen_uikit_atlas.py", file=sys.stderr)
        return 0 if same else 1
    ATLAS.write_text(text)
    TEXTURE.write_bytes(picture)
    return 0


if __name__ == "__main__":
    sys.exit(main())
