"""Every picture the game can ask for, found from the data: the layouts, the
atlases and skeleton atlases under res/, and the names the code builds (the
declared list in built.py, expanded over the tables). Each picture gets the size
it is drawn at and hints of what it shows (its role).

A picture is asked for as a file (through the search paths) or as a frame of an
atlas the loading scene loads; `kinds` says which.
"""

import glob
import json
import os
import re
from dataclasses import dataclass, field

from . import built

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "res")
SRC = os.path.join(ROOT, "src")

PICTURE = re.compile(r"\.(png|jpg)$")


@dataclass
class Pic:
    name: str
    kinds: set = field(default_factory=set)  # "file", "frame"
    size: tuple = None                       # (w, h) pixels
    roles: list = field(default_factory=list)  # what it shows, most telling first
    sources: set = field(default_factory=set)
    scale9: bool = False
    firm: bool = False      # the size is declared (built.py or a skeleton atlas), not taken from a use
    declared: str = None    # the role built.py gives
    # A skeleton atlas's texture: region name -> (x, y, w, h), and the atlas file.
    regions: dict = None
    atlas: str = None


class Catalogue:
    def __init__(self):
        self.pics = {}

    def add(self, name, kind, size=None, role=None, source="", scale9=False, firm=False):
        name = name.strip()
        if not name or not PICTURE.search(name):
            return None
        pic = self.pics.get(name)
        if pic is None:
            pic = self.pics[name] = Pic(name)
        pic.kinds.add(kind)
        if size and size[0] > 0 and size[1] > 0:
            size = (int(round(size[0])), int(round(size[1])))
            # A declared size wins; otherwise the largest use, so the picture is never blown up.
            if firm:
                pic.size, pic.firm = size, True
            elif pic.size is None:
                pic.size = size
            elif not pic.firm:
                pic.size = (max(pic.size[0], size[0]), max(pic.size[1], size[1]))
        if role and role not in pic.roles:
            pic.roles.append(role)
        if scale9:
            pic.scale9 = True
        if source:
            pic.sources.add(source)
        return pic


# ---------------------------------------------------------------- layouts

BUTTON_ROLES = {"normal": "button", "pressed": "button_pressed", "disabled": "button_disabled"}


def _documents(pattern):
    """(path below res/, JSON object) of every readable file under res/ matching `pattern`."""
    for path in sorted(glob.glob(os.path.join(RES, "**", pattern), recursive=True)):
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError):
            continue  # particle files and others of another format
        if isinstance(doc, dict):
            yield os.path.relpath(path, RES), doc


def _layouts(cat):
    for rel, doc in _documents("*.UiJson"):
        if isinstance(doc.get("root"), dict):
            _widget(cat, doc["root"], rel, None)


def _picture(cat, pic, size, role, rel, widget, scale9=False):
    if not isinstance(pic, dict):
        return
    for kind in ("file", "frame"):
        name = pic.get(kind)
        if isinstance(name, str) and name:
            p = cat.add(name, kind, size, role, rel, scale9)
            if p is not None and widget.get("name"):
                hint = "named:" + widget["name"]
                if hint not in p.roles:
                    p.roles.append(hint)


def _widget(cat, w, rel, parent):
    kind = w.get("type")
    size = w.get("size") if isinstance(w.get("size"), list) and len(w.get("size")) == 2 else None
    scale9 = bool(w.get("scale9"))
    if kind == "Button":
        for state, role in BUTTON_ROLES.items():
            _picture(cat, w.get(state), size, role, rel, w, scale9)
    elif kind == "ImageView":
        _picture(cat, w.get("image"), size, "panel" if scale9 else "image", rel, w, scale9)
    elif kind == "LoadingBar":
        _picture(cat, w.get("image"), size, "bar_fill", rel, w, scale9)
    elif kind == "Slider":
        _picture(cat, w.get("bar"), size, "bar_track", rel, w, True)
        _picture(cat, w.get("progress"), size, "bar_fill", rel, w, True)
        knob = (size[1], size[1]) if size else None
        for state in ("ballNormal", "ballPressed", "ballDisabled"):
            _picture(cat, w.get(state), knob, "knob", rel, w)
    elif kind == "EditBox":
        _picture(cat, w.get("background"), size, "field", rel, w, True)
    if kind in ("Layout", "ScrollView", "ListView", "PageView"):
        bg = w.get("background")
        if isinstance(bg, dict):
            _picture(cat, bg.get("image"), size, "panel" if bg.get("scale9") else "backdrop", rel, w,
                     bool(bg.get("scale9")))
    for child in w.get("children", []) or []:
        if isinstance(child, dict):
            _widget(cat, child, rel, w)


# ---------------------------------------------------------------- atlases

def _atlases(cat):
    """Frames of the atlas files under res/ (the loading scene's sheets) keep their sizes."""
    for rel, doc in _documents("*.plist"):
        frames = doc.get("frames")
        if not isinstance(frames, dict):
            continue
        for name, fr in frames.items():
            if isinstance(fr, dict) and "w" in fr and "h" in fr:
                size = (fr.get("sourceW", fr["w"]), fr.get("sourceH", fr["h"]))
                cat.add(name, "frame", size, None, rel)


def _skeleton_atlases(cat):
    """Each skeleton atlas names its texture and the regions drawn in it."""
    for rel, doc in _documents("*.atlas"):
        regions = doc.get("regions")
        if not isinstance(regions, dict) or not regions:
            continue
        folder = os.path.dirname(rel)
        texture = doc.get("texture") or os.path.splitext(os.path.basename(rel))[0] + ".png"
        name = os.path.normpath(os.path.join(folder, texture))
        boxes = {r: (v["x"], v["y"], v["w"], v["h"]) for r, v in regions.items()}
        w = max(x + bw for x, _, bw, _ in boxes.values())
        h = max(y + bh for _, y, _, bh in boxes.values())
        pic = cat.add(name, "file", (w, h), "sheet", rel, firm=True)
        pic.regions = boxes
        pic.atlas = rel


def _layered_models(cat):
    """Each layered model's texture slots ("<name>_512/texture_NN.png" beside the model's file, where
    the hub asks for them) with the parts cut from them."""
    for rel, doc in _documents("rig2d/model/*.model.json"):
        name, slots = doc.get("name"), doc.get("textures")
        if not isinstance(name, str) or not isinstance(slots, int):
            continue
        folder = os.path.dirname(rel).replace(os.sep, "/")
        for slot in range(slots):
            boxes = {p["id"]: tuple(p["region"]) for p in doc.get("parts", []) if p.get("texture") == slot}
            texture = "%s/%s_512/texture_%02d.png" % (folder, name, slot)
            pic = cat.add(texture, "file", (512, 512), "layered", rel, firm=True)
            pic.regions = boxes


def _armatures(cat):
    """Each armature file's bones name the pictures they show; their sizes are declared in built.py."""
    for rel, doc in _documents("*.UiJson"):
        armatures = doc.get("armatures")
        if not isinstance(armatures, dict):
            continue
        for armature in armatures.values():
            for bone in (armature.get("bones") or []) if isinstance(armature, dict) else []:
                for display in (bone.get("displays") or []) if isinstance(bone, dict) else []:
                    if not isinstance(display, dict):
                        continue
                    for kind in ("file", "frame"):
                        if isinstance(display.get(kind), str):
                            cat.add(display[kind], kind, None, None, rel)


# ---------------------------------------------------------------- names the code builds

_table_cache = {}


def _table(name):
    if name not in _table_cache:
        with open(os.path.join(RES, "data", name + ".json"), encoding="utf-8") as f:
            doc = json.load(f)
        if isinstance(doc, dict) and "columns" in doc:  # a table of columns and rows
            doc = [dict(zip(doc["columns"], row)) for row in doc["rows"]]
        elif isinstance(doc, dict):
            doc = list(doc.values())
        _table_cache[name] = [row for row in doc if isinstance(row, dict)]
    return _table_cache[name]


_FIELD = re.compile(r"\{([^{}]+)\}")


def _choices(field, where=None):
    """The values one {..} of a pattern takes; `where` keeps the rows it holds for."""
    if "|" in field:
        return field.split("|")
    m = re.fullmatch(r"(\d+)-(\d+)", field)
    if m:
        return [str(i) for i in range(int(m.group(1)), int(m.group(2)) + 1)]
    table, _, column = field.partition(".")
    values = []
    for row in _table(table):
        if where and not eval(where, {}, dict(row)):  # noqa: S307 (our own declared list)
            continue
        v = row.get(column)
        if v is None or v == "":
            continue
        if isinstance(v, float) and v.is_integer():
            v = int(v)
        if str(v) not in values:
            values.append(str(v))
    return values


def expand(pattern, where=None):
    m = _FIELD.search(pattern)
    if not m:
        return [pattern]
    out = []
    for value in _choices(m.group(1), where):
        out.extend(expand(pattern[:m.start()] + value + pattern[m.end():], where))
    return out


def _built(cat):
    for entry in built.BUILT:
        pattern, kinds, size, role = entry[:4]
        where = entry[4] if len(entry) > 4 else None
        for name in expand(pattern, where):
            for kind in kinds.split("+"):
                pic = cat.add(name, kind, size, role, "built", firm=size is not None)
                if pic is not None and role:
                    pic.declared = role


# ---------------------------------------------------------------- the code's own literals

LITERAL = re.compile(r'"([A-Za-z0-9_ ./-]+\.(?:png|jpg))"')


def code_literals():
    """Whole picture names written in the code, with the files they are in."""
    found = {}
    for path in sorted(glob.glob(os.path.join(SRC, "**", "*.*"), recursive=True)):
        if not path.endswith((".h", ".cpp")):
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for m in LITERAL.finditer(text):
            found.setdefault(m.group(1), set()).add(os.path.relpath(path, ROOT))
    return found


def catalogue():
    cat = Catalogue()
    _layouts(cat)
    _atlases(cat)
    _skeleton_atlases(cat)
    _layered_models(cat)
    _armatures(cat)
    _built(cat)
    return cat


def unsized(cat):
    """Pictures without a size, and code literals that no source names: each needs a line in built.py."""
    missing = sorted(n for n, p in cat.pics.items() if p.size is None)
    for name, files in code_literals().items():
        # A literal that is only a part of a name ("_on.png") is built: its pattern is in built.py.
        if name not in cat.pics and "/" in name:
            missing.append("%s (named in %s)" % (name, ", ".join(sorted(files))))
    return sorted(set(missing))
