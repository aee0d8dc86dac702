#!/usr/bin/env python3
"""Draws every picture the game can ask for into OUT/res/ (the art folder the
game searches after the writable folder and before the packaged res/): each as
a file at its name, and each asked for as a frame also in one of the atlases
the loading scene loads (OUT/res/<sheet>.plist and .png). The names and sizes
come from the data (tools/art/names.py); what each shows from its role
(tools/art/draw.py). Needs Debian's python3-cairo.

    tools/gen_art.py OUT            # draw everything (a stamp OUT/art.stamp when done)
    tools/gen_art.py --list         # the names, kinds, sizes and roles, one a line
    tools/gen_art.py --check        # exit 1 when a name the code writes has no size
"""

import json
import os
import re
import shutil
import sys
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import names  # noqa: E402
from art.figures import Look  # noqa: E402
from art.kit import ELEMENT_ORDER, seed_of, write_png  # noqa: E402

SHEET_WIDTH = 2048
PAD = 2

# The loading scene's atlases, and the folders whose frames each holds; the first listed
# for a folder takes its frames, the last sheet takes the rest.
SHEETS = [
    ("login.plist", ("login/",)), ("Bag.plist", ("Bag/",)), ("EquipLayer.plist", ("EquipLayer/",)),
    ("Help_figure.plist", ("Help_figure/",)), ("ListButtonLayer.plist", ("ListButtonLayer/", "reddot/")),
    ("Map.plist", ("Map/",)), ("market.plist", ("market/",)), ("parts.plist", ("parts/",)),
    ("fight.plist", ("fight/",)), ("expression0.plist", ("expression/",)), ("Goodwell.plist", ("Goodwell/",)),
    ("Photo.plist", ("Photo/",)), ("TwistEgg0.plist", ("TwistEgg/",)), ("zhucheng30.plist", ("zhucheng3/",)),
    ("skill_new0.plist", ("skill_new/",)), ("recharge.plist", ("recharge/",)), ("adventure0.plist", ("adventure/",)),
    ("produce.plist", ("produce/",)), ("systemrole.plist", ("systemrole/",)), ("public0.plist", ("public/",)),
    ("GUI.plist", ()),
]


class World:
    """What the tables say about a picture: whose look, which item."""

    def __init__(self):
        self.models = names._table("model_data")
        self.items = names._table("item_data")
        self.by_picture = {}
        # A picture several models share is the look of the model of that id, else of the first girl.
        for row in sorted(self.models, key=lambda r: (int(r["id"]) // 10000 == 3, int(r["id"]))):
            for col in ("role_image", "cute_role", "head_image", "broken_role", "clothes_model", "skel_model"):
                v = row.get(col)
                if v is not None:
                    self.by_picture.setdefault((col, str(v)), row)
        for row in self.models:
            for col in ("role_image", "cute_role", "head_image"):
                if str(row.get(col)) == str(row["id"]):
                    self.by_picture[(col, str(row["id"]))] = row
        self.item_by_image = {}
        for row in self.items:
            if row.get("image_id") is not None:
                self.item_by_image.setdefault(str(row["image_id"]), row)

    @staticmethod
    def element_of(row):
        for el in ELEMENT_ORDER:
            if row.get(el):
                return el
        return ELEMENT_ORDER[seed_of(str(row.get("id"))) % 5]

    def look_of(self, row, broken=False):
        mid = int(row["id"])
        family = mid // 10000
        kind = {2: "girl", 3: "monster"}.get(family, "assist")
        girl = (mid // 100) % 100 - 1 if kind == "girl" else seed_of(str(row.get("skel_model", mid))) % 12
        return Look(kind=kind, girl=girl, element=self.element_of(row), seed=seed_of(str(row.get("skel_model"))),
                    broken=broken)

    def look_for_picture(self, name):
        base = os.path.splitext(os.path.basename(name))[0]
        broken = base.startswith("broken_")
        for col in ("role_image", "cute_role", "head_image", "broken_role"):
            row = self.by_picture.get((col, base))
            if row:
                return self.look_of(row, broken)
        m = re.search(r"(\d+)", base)
        return Look(kind="girl", girl=(int(m.group(1)) if m else seed_of(base)) % 12,
                    element=ELEMENT_ORDER[seed_of(base) % 5])

    def look_for_photo(self, name):
        base = os.path.splitext(os.path.basename(name))[0]
        return Look(kind="girl", girl=seed_of(base) % 12, element=ELEMENT_ORDER[seed_of(base + "e") % 5])

    def figure_for_sheet(self, name):
        base = os.path.splitext(os.path.basename(name))[0]
        row = self.by_picture.get(("clothes_model", base)) or self.by_picture.get(("skel_model", base))
        if row:
            return self.look_of(row)
        return Look(kind="effect", element=ELEMENT_ORDER[seed_of(base) % 5], seed=seed_of(base))

    def item_for_picture(self, name):
        base = os.path.splitext(os.path.basename(name))[0]
        row = dict(self.item_by_image.get(base, {}))
        if row.get("bag_item_type") in (30, 31, 66):
            row["element"] = ELEMENT_ORDER[seed_of(base) % 5]
            row["girl"] = seed_of(base + "g") % 12
        if row.get("bag_item_type") in (13,):
            row["girl"] = int(base[-2:]) % 12 if base[-2:].isdigit() else 0
        return row


_world = None


def world():
    global _world
    if _world is None:
        _world = World()
    return _world


def targets(pic, out_dir):
    """The files a picture is written to: its own (a file) and its frame's, read by the sheets."""
    paths = []
    if "file" in pic.kinds:
        paths.append(os.path.join(out_dir, "res", pic.name))
    if "frame" in pic.kinds:
        paths.append(os.path.join(out_dir, "frames", pic.name + ".png"))
    return paths


def draw_one(job):
    """Draws a batch of groups of pictures that look alike: the first is drawn, the others copied."""
    groups, out_dir = job
    from art import draw
    w = world()
    count = 0
    for group in groups:
        surface = draw.paint(group[0], w)
        first = None
        for pic in group:
            for path in targets(pic, out_dir):
                os.makedirs(os.path.dirname(path), exist_ok=True)
                if os.path.lexists(path):
                    os.remove(path)
                if first is None:
                    write_png(surface, path)
                    first = path
                else:
                    try:
                        os.link(first, path)
                    except OSError:
                        shutil.copyfile(first, path)
            count += 1
    return count


def sheet_of(name):
    for sheet, folders in SHEETS:
        if name.startswith(folders) and folders:
            return sheet
    return SHEETS[-1][0]


def pack(sizes):
    """Shelf packing: name -> (x, y); and the sheet's height."""
    x = y = shelf = 0
    placed = {}
    for name in sorted(sizes, key=lambda n: (-sizes[n][1], n)):
        w, h = sizes[name]
        if x + w + PAD > SHEET_WIDTH:
            x, y, shelf = 0, y + shelf + PAD, 0
        placed[name] = (x, y)
        x += w + PAD
        shelf = max(shelf, h)
    return placed, y + shelf


def write_sheet(job):
    import cairo
    sheet, sizes, out_dir = job
    if True:
        placed, height = pack(sizes)
        width = min(SHEET_WIDTH, max(x + sizes[n][0] for n, (x, _) in placed.items()))
        target = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, max(1, height))
        cr = cairo.Context(target)
        frames = {}
        for name, (x, y) in sorted(placed.items()):
            src = cairo.ImageSurface.create_from_png(os.path.join(out_dir, "frames", name + ".png"))
            cr.set_source_surface(src, x, y)
            cr.paint()
            w, h = sizes[name]
            frames[name] = {"x": x, "y": y, "w": w, "h": h}
        texture = sheet.replace(".plist", ".png")
        write_png(target, os.path.join(out_dir, "res", texture))
        with open(os.path.join(out_dir, "res", sheet), "w", encoding="utf-8") as f:
            json.dump({"texture": texture, "frames": frames}, f, indent=0, sort_keys=True)


def write_sheets(cat, out_dir, pool):
    groups = {}
    for pic in cat.pics.values():
        if "frame" in pic.kinds:
            groups.setdefault(sheet_of(pic.name), {})[pic.name] = pic.size
    jobs = sorted(((sheet, sizes, out_dir) for sheet, sizes in groups.items()), key=lambda j: -len(j[1]))
    list(pool.map(write_sheet, jobs))
    # Sheets the loading scene names but no frame needs still load as empty atlases.
    for sheet in LOADED_SHEETS:
        path = os.path.join(out_dir, "res", sheet)
        if sheet not in groups and not os.path.exists(path):
            with open(path, "w", encoding="utf-8") as f:
                json.dump({"frames": {}}, f)


LOADED_SHEETS = []


def loaded_sheets():
    text = open(os.path.join(names.SRC, "view", "Scene", "LoadingScene.cpp"), encoding="utf-8").read()
    return re.findall(r'"([A-Za-z0-9_]+\.plist)"', text)


def resolve(cat):
    from art import draw
    for pic in cat.pics.values():
        pic.role = draw.role_of(pic)
        if pic.size is None:
            pic.size = (64, 64)
    return cat


def main(argv):
    cat = resolve(names.catalogue())
    if "--list" in argv:
        for name, pic in sorted(cat.pics.items()):
            print("%s\t%s\t%dx%d\t%s" % (name, "+".join(sorted(pic.kinds)), pic.size[0], pic.size[1], pic.role))
        return 0
    missing = names.unsized(cat)
    if "--check" in argv:
        for line in missing:
            print("gen_art: no size for %s: add a line to tools/art/built.py" % line, file=sys.stderr)
        return 1 if missing else 0
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir = os.path.abspath(argv[0])
    LOADED_SHEETS.extend(loaded_sheets())
    os.makedirs(os.path.join(out_dir, "res"), exist_ok=True)
    from art import draw
    alike = {}
    for pic in sorted(cat.pics.values(), key=lambda p: p.name):
        alike.setdefault(draw.key_of(pic, world()), []).append(pic)
    groups = sorted(alike.values(), key=lambda g: -g[0].size[0] * g[0].size[1])
    workers = max(1, min(4, os.cpu_count() or 1))
    batches = [(groups[i::workers * 4], out_dir) for i in range(workers * 4)]
    with ProcessPoolExecutor(workers) as pool:
        done = sum(pool.map(draw_one, batches))
        write_sheets(cat, out_dir, pool)
    with open(os.path.join(out_dir, "art.stamp"), "w", encoding="utf-8") as f:
        f.write("%d pictures, %d drawn\n" % (done, len(groups)))
    print("gen_art: %d pictures (%d drawn) into %s" % (done, len(groups), out_dir))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
