#!/usr/bin/env python3
"""Writes res/devserver/arena_ladder.json, the arena ladder the local server
starts from when no stored player holds a rank: sixty players, best first,
each made from a player fixture (res/devserver/players/) with a nickname from
the name generator's tables, a head picture and a defence team the fixture's
girls and assist girls can field.

The top of the ladder plays the "endgame" fixture, the middle "developed", the
rest "fresh" with teams of one to three girls. The last rank holds one girl of
the "fresh" fixture and the rank above it an "endgame" team, so that a new
player (three "fresh" girls, placed below them) beats the first and loses to
the second.

Run from anywhere:  python3 tools/gen_arena_ladder.py   (--check: exit 1 when
the committed file differs from what would be written)."""

import json
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "res/devserver/arena_ladder.json")
SEED = 30

# (girl, assists) that each fixture can field: its girls in the element they wear
# and the assist families of that element it owns.
ENDGAME_GIRLS = list(range(1, 13))          # every girl, all in wind
ENDGAME_ASSISTS = [3040101, 3040201, 3040301, 3040401, 3040501]  # wind families
DEVELOPED = {1: [3040101, 3040201], 2: [3040202], 3: [3040303], 5: []}
FRESH_GIRLS = [1, 2, 3]


def names():
    def column(table, key):
        with open(os.path.join(ROOT, "res/data", table + ".json"), encoding="utf-8") as f:
            return [row[key].split(",")[-1].strip() for row in json.load(f)]
    return column("namegen_surname", "surname"), column("namegen_girlname", "lastname"), \
        column("namegen_boyname", "lastname")


def entry(pos, girl, assists):
    e = {"pos": pos, "fight_girl": girl}
    if len(assists) > 0:
        e["first_assist"] = assists[0]
    if len(assists) > 1:
        e["second_assist"] = assists[1]
    return e


def endgame_team(rng):
    girls = rng.sample(ENDGAME_GIRLS, 3)
    families = rng.sample(ENDGAME_ASSISTS, rng.randint(2, 5))
    split = [families[0:2], families[2:4], families[4:5]]
    return [entry(i + 1, g, split[i]) for i, g in enumerate(girls)]


def developed_team(rng):
    girls = rng.sample(sorted(DEVELOPED), 3)
    return [entry(i + 1, g, DEVELOPED[g][: rng.randint(0, len(DEVELOPED[g]))]) for i, g in enumerate(girls)]


def fresh_team(rng, size):
    return [entry(i + 1, g, []) for i, g in enumerate(rng.sample(FRESH_GIRLS, size))]


def ladder():
    rng = random.Random(SEED)
    surnames, girls, boys = names()
    taken = set()
    out = []
    for rank in range(1, 61):
        while True:
            name = rng.choice(surnames) + rng.choice(girls if rng.random() < 0.5 else boys)
            if name not in taken:
                taken.add(name)
                break
        if rank <= 12 or rank == 59:
            fixture, team = "endgame", endgame_team(rng)
        elif rank <= 30:
            fixture, team = "developed", developed_team(rng)
        elif rank == 60:
            fixture, team = "fresh", fresh_team(rng, 1)
        else:
            fixture, team = "fresh", fresh_team(rng, rng.randint(2, 3))
        out.append({"fixture": fixture, "nickname": name, "head_sculpture": team[0]["fight_girl"], "team": team})
    return out


def render():
    lines = ["["]
    rows = ladder()
    for i, row in enumerate(rows):
        lines.append("  " + json.dumps(row, ensure_ascii=False) + ("," if i + 1 < len(rows) else ""))
    lines.append("]")
    return "\n".join(lines) + "\n"


def main():
    text = render()
    if "--check" in sys.argv[1:]:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                print("gen_arena_ladder: %s is not what the generator writes" % OUT)
                return 1
        return 0
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    print("gen_arena_ladder: wrote %s" % os.path.relpath(OUT, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
