#!/usr/bin/env python3
"""Writes the game's content tables under res/data/: units, skills, buffs and
statuses; assist girls; stages, monsters, teams and drops; dialogue, favour,
album, sign-in, task and mail rows; the name generator's tables. Rows that designers fixed are written as
they stand; the rest follow the rules below. The item rows this content needs
(assist girls, chips, costumes, tickets, event items) come from extra_items(),
which tools/gen_tables.py adds to item_data.

Large tables are written in the column form ({"columns": [...], "rows": [[...]]}),
the others as one object a line. Run from anywhere: python3 tools/gen_content.py"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_names as N  # noqa: E402
import content_story as S  # noqa: E402
import content_text as T  # noqa: E402  (texts of the content, kept apart from the rules)
from gen_tables import ELEMENTS, ELEMENT_CN, FIGURES, OUT, write  # noqa: E402


def write_columns(name, rows, order=None):
    """Column form: the columns in first-seen order (or `order` first), null for absent."""
    columns = list(order or [])
    seen = set(columns)
    for r in rows:
        for k in r:
            if k not in seen:
                seen.add(k)
                columns.append(k)
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"columns": ' + json.dumps(columns, ensure_ascii=False) + ',\n "rows": [\n')
        lines = []
        for r in rows:
            values = [r.get(c) for c in columns]
            while values and values[-1] is None:
                values.pop()
            lines.append("  " + json.dumps(values, ensure_ascii=False, separators=(",", ":")))
        f.write(",\n".join(lines))
        f.write("\n]}\n")


# ================================================================ units
# Souls 1..12: figure, career, attack type, default element, hub offset (fixed).
SOULS = [
    (1, 201, "tank", "melee", "light", 0), (2, 212, "shooter", "remote", "light", 70),
    (3, 211, "support", "remote", "light", 80), (4, 208, "fighter", "melee", "fire", 70),
    (5, 202, "assassin", "melee", "fire", 0), (6, 205, "witcher", "remote", "fire", 0),
    (7, 210, "assassin", "melee", "fire", 80), (8, 204, "shooter", "remote", "dark", 0),
    (9, 214, "witcher", "remote", "dark", 0), (10, 206, "tank", "melee", "water", 0),
    (11, 207, "fighter", "melee", "water", 50), (12, 203, "witcher", "remote", "water", 70),
]
assert [s[1] for s in SOULS] == FIGURES
SOUL_OF_FIGURE = {fig: soul for soul, fig, *_ in SOULS}

# Behaviour trees that exist; other models take a template by how they attack.
TREES = {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 214, 301, 302, 304, 305, 306, 307, 308,
         311, 401, 402, 403, 404, 406, 410, 502, 503, 504, 505, 507, 508}
# Configurations whose normal attack is a projectile (the others hit in reach).
RANGED = {203, 204, 205, 209, 211, 212, 214, 309, 310, 311, 402, 403, 405, 407, 408, 409, 508, 509}
# XP skills each configuration applies (+201 .. +204 of its family); 212 and 504 apply their
# normal attack's skill in the XP and have none of their own.
XP_SKILLS = {f: [1] for f in [201, 202, 203, 204, 205, 206, 207, 209, 210, 211, 214, 301, 302, 303, 304, 305, 306,
                              308, 309, 310, 311, 401, 402, 403, 405, 406, 407, 408, 409, 410, 501, 502, 505,
                              506, 507, 508, 509, 510]}
XP_SKILLS.update({208: [1, 2, 3], 307: [1, 2], 404: [1, 2, 3, 4], 503: [1, 2], 212: [], 504: []})
ASSIST_FIGURES = list(range(401, 411)) + list(range(501, 511))
MONSTER_FAMILIES = list(range(301, 312))
# Girls who also fight on the enemy side (story and dungeon bosses) do so as monster families of
# their own, figures 341 .. 360 for the assist girls 401 .. 510 and 320 for figure 209: monster
# models are 3xxxx, and the figure (model id / 100) tells an enemy from the girl herself.
ENEMY_FIGURES = {fig: 340 + i for i, fig in enumerate(ASSIST_FIGURES, 1)}
ENEMY_FIGURES[209] = 320


def behavior_of(fig):
    if fig in TREES:
        return "ai_%d" % fig
    return "cfg_300" if fig in RANGED else "cfg_150"


def look_row(mid, fig, element, name, english, pictures=True, clothes=True, **extra):
    """A unit model: pictures named after the model id, skeleton after the figure."""
    e = ELEMENTS[element - 1]
    row = {"id": mid, "name": name, "English_name": english, e: 1}
    if pictures:
        row.update({"role_image": str(mid), "cute_role": str(mid), "head_image": str(mid),
                    "broken_role": "broken_%d" % mid, "expression": "%d_zhengchang" % fig})
    if clothes:
        row["clothes_model"] = str(mid)
    row.update({"skel_model": str(fig * 100), "skelcfg": "cfg_%d" % fig, "behavior": behavior_of(fig),
                "passive": fig * 100, "XP": fig * 100 + 2})
    row.update(extra)
    return row


def girl_stats(fig):
    ranged = fig in RANGED
    return {"hpFactor": 25, "damageFactor": 1, "attackspeed": 1 if fig != 210 else 1.1, "movingspeed": 200,
            "range": T.GIRL_RANGE.get(fig, 340 if ranged else 68), "modelheight": 390,
            "modelweight": 81}


def model_rows():
    rows = []
    for soul, fig, career, attack, default, offset in SOULS:
        name, english = T.GIRLS[fig][0], T.GIRLS[fig][1]
        for e in range(1, 6):
            mid = fig * 100 + e
            extra = girl_stats(fig)
            if fig in T.GIRL_XP_REACH:
                extra["max_distance"] = T.GIRL_XP_REACH[fig]
            rows.append(look_row(mid, fig, e, name, english, clothes=(mid != 20104), **extra))
        for k, (suffix, elements) in enumerate(costume_looks(soul), 1):
            for e in elements:
                mid = fig * 100 + 10 * k + e
                extra = girl_stats(fig)
                if fig in T.GIRL_XP_REACH:
                    extra["max_distance"] = T.GIRL_XP_REACH[fig]
                rows.append(look_row(mid, fig, e, "【%s】%s" % (suffix, T.GIRLS[fig][2]), english, **extra))
    # Figure 209 fights only on the enemy side.
    for e in range(1, 6):
        rows.append(look_row(20900 + e, 209, e, T.GIRLS[209][0], T.GIRLS[209][1], max_distance=-1,
                             **girl_stats(209)))
    # Assist girls: one look per family, also fielded by story and dungeon bosses.
    for fig in ASSIST_FIGURES:
        name, english = T.ASSISTS[fig][0], T.ASSISTS[fig][1]
        for e in range(1, 6):
            ranged = fig in RANGED
            rows.append(look_row(fig * 100 + e, fig, e, name, english, clothes=False, hpFactor=25,
                                 damageFactor=1, attackspeed=1, movingspeed=180,
                                 range=320 if ranged else 80, modelheight=300, modelweight=70,
                                 modelscale=0.9))
    # Monsters: per family and element a plain look (x1, never fires its XP) and an
    # elite look (x5); family 311 also has a giant look (3110e) of its own configuration.
    for fig in MONSTER_FAMILIES:
        name, english, height, width = T.MONSTERS[fig]
        ranged = fig in RANGED
        for e in range(1, 6):
            for tier, label in ((1, ""), (5, "精英")):
                mid = fig * 100 + e * 10 + tier
                row = look_row(mid, fig, e, label + name, english, clothes=False,
                               hpFactor=20 if tier == 1 else 30, damageFactor=0.8 if tier == 1 else 1,
                               attackspeed=1, movingspeed=160, range=300 if ranged else 75,
                               modelheight=height, modelweight=width)
                if tier == 1:
                    row["behavior"] = "ai_monster"
                rows.append(row)
        if fig == 311:
            for e in range(1, 6):
                row = look_row(31100 + e, 311, e, "巨型" + name, english, clothes=False, hpFactor=40,
                               damageFactor=1.2, attackspeed=0.8, movingspeed=120, range=320,
                               modelheight=height, modelweight=width, modelscale=1.5)
                row["skelcfg"] = "cfg_31100"
                row["skel_model"] = "31100"
                rows.append(row)
    rows += enemy_look_rows({r["id"]: r for r in rows})
    rows.sort(key=lambda r: r["id"])
    return rows


def enemy_look_rows(looks):
    """The enemy looks: her look's pictures, figures, configuration and behaviour, with a skeleton
    of the family's own (no clothes atlas) and the family's shown skills."""
    rows = []
    for source, fig in ENEMY_FIGURES.items():
        for e in range(1, 6):
            row = dict(looks[source * 100 + e], id=fig * 100 + e, skel_model=str(fig * 100), passive=fig * 100,
                       XP=fig * 100 + 2)
            row.pop("clothes_model", None)
            rows.append(row)
    return rows


def enemy_skills():
    """The shown skills of the enemy families: those of the girl they are, under the family's ids."""
    for source, fig in ENEMY_FIGURES.items():
        for kind in range(3):
            TOTAL[fig * 100 + kind] = dict(TOTAL[source * 100 + kind], id=fig * 100 + kind)


def costume_looks(soul):
    """The costume looks of a soul: the school uniform dresses her default element,
    the summer dress all five."""
    default = ELEMENTS.index(SOULS[soul - 1][4]) + 1
    return [("书苑制服", [default]), ("夏日泳装", [1, 2, 3, 4, 5])]


# Critical, dodge and strike are thousandths of a chance (x 0.001). A girl's base values follow her
# career; a monster's rise with its chapter, 2 to 5 a chapter as a part's strengthen bonus rises 5 a
# level, up to a ceiling. The account's fire, water and dark points add to the girls' later.
CAREER_CHANCES = {  # critical, dodge, strike
    "tank": (30, 60, 20), "fighter": (50, 40, 50), "assassin": (90, 50, 40),
    "shooter": (70, 30, 60), "witcher": (60, 30, 50), "support": (40, 40, 30),
}
MONSTER_CHANCES = ((20, 4, 200), (10, 2, 120), (10, 3, 150))  # (first chapter, per chapter, ceiling)


def battle_chances(chapter):
    """A monster's critical, dodge and strike in a chapter (from 1)."""
    return {name: min(top, base + step * (max(1, chapter) - 1))
            for name, (base, step, top) in zip(("critical", "dodge", "strike"), MONSTER_CHANCES)}


def major_factor_rows():
    rows = []
    for soul, fig, career, attack, default, offset in SOULS:
        row = {"id": soul, "head_image": fig, "career": career, "attacktype": attack, "default_model": default,
               "offset": offset}
        for e, name in enumerate(ELEMENTS, 1):
            row["modelid_" + name] = fig * 100 + e
        row["science_point"] = 100
        row.update({e: 0 for e in ELEMENTS})
        row.update(zip(("critical", "dodge", "strike"), CAREER_CHANCES[career]))
        row["descrip"] = T.GIRLS[fig][3]
        rows.append(row)
    return rows


# ================================================================ statuses, skills, buffs
STATUSES = {}


def status(sid, stype, **cols):
    assert sid // 1000 == 900 + stype, sid
    assert sid not in STATUSES, sid
    row = {"id": sid, "status_type": stype}
    row.update(cols)
    STATUSES[sid] = row
    return sid


class Ids:
    """Next free number of each status type (n counts from the first free one)."""

    def __init__(self):
        self.next = {}

    def take(self, stype):
        n = self.next.get(stype, 1)
        while 900000 + stype * 1000 + n in STATUSES:
            n += 1
        self.next[stype] = n + 1
        return 900000 + stype * 1000 + n


FREE = Ids()


def fixed_statuses():
    status(901001, 1, name="晕眩")
    status(902001, 2, value1=0.2, target1=2, name="20%伤害增加")
    for n, v in enumerate([0.2, 0.15, 0.2, 0.1], 1):
        status(903000 + n, 3, value1=v, name="%d%%伤害减免" % round(v * 100))
    status(904001, 4, value1=0.2, param2=10, target2=1, value2=0.0002, param3=2, target3=2, value3=1,
           name="治疗（奥义加成）")
    status(904002, 4, param1=2, target1=2, value1=0.04, name="4%生命恢复")
    status(905001, 5, value1=0.1, name="10%吸血")
    status(912007, 12, value1=-0.5, name="治疗效果降低50%")
    status(913001, 13, param1=2, target1=1, value1=0.2, name="护盾（自身生命20%）")
    status(914001, 14, name="免死")
    status(921001, 21, param1=0, target1=1, value1=0.6, name="科技值60%伤害")
    status(921004, 21, param1=0, target1=1, value1=0.2, name="科技值20%追加伤害")
    status(921006, 21, param1=1, target1=1, value1=0.1, name="灼烧（攻击10%）")
    status(927001, 27, value1=0.2, name="闪避减伤提高20%")
    status(931001, 31, value1=0.15, name="伤害提高15%")
    status(933001, 33, value1=0.1, name="防御提高10%")
    # The heal statuses 904003 .. 904011 of the girls, the assists and the bosses.
    for n, (v, name) in enumerate(T.HEALS, 3):
        status(904000 + n, 4, param1=2, target1=2, value1=v, name=name)


def damage(value, label=None):
    """A carried MAKE_ATTACK status worth `value` x the caster's science point."""
    sid = FREE.take(21)
    status(sid, 21, param1=0, target1=1, value1=value, name=label or "科技值%d%%伤害" % round(value * 100))
    return sid


def simple(stype, value, name, **cols):
    sid = FREE.take(stype)
    status(sid, stype, value1=value, name=name, **cols)
    return sid


def st(sid, target=1, prob=1, judge="0", **extra):
    """One member of a status family."""
    return dict(status_add=sid, status_target=target, status_prob=prob, status_judge_type=judge, **extra)


def bf(bid, target=5, prob=1, judge="0", **extra):
    return dict(buff_add=bid, buff_target=target, buff_prob=prob, buff_judge_type=judge, **extra)


def families(row, statuses=(), buffs=()):
    for n, s in enumerate(statuses, 1):
        for k, v in s.items():
            row["%s%d" % (k, n)] = v
    for n, b in enumerate(buffs, 1):
        for k, v in b.items():
            row["%s%d" % (k, n)] = v
    return row


SKILLS = {}
BUFFS = {}
TOTAL = {}


def skill(sid, skilltype, exe_target=None, offsets=None, statuses=(), buffs=(), exe_type=None, insider_cd=None,
          name=None):
    row = {"id": sid, "skilltype": skilltype}
    if name:
        row["name"] = name
    if exe_type is not None:
        row["exe_type"] = exe_type
    if exe_target is not None:
        row["exe_target"] = exe_target
    if offsets:
        row["effective_left_offset"], row["effective_right_offset"] = offsets
    families(row, statuses, buffs)
    if insider_cd is not None:
        row["insider_cd"] = insider_cd
    assert sid not in SKILLS, sid
    SKILLS[sid] = row
    return sid


def buff(bid, time, appendable, kind, exe_type, image, statuses, effect=None, name=None, insider_cd=None):
    row = {"id": bid}
    if name:
        row["name"] = name
    row.update({"time": time, "appendable": appendable, "buff_or_debuff": kind, "exe_type": exe_type,
                "buff_image": image, "cleanable": 1})
    if effect:
        row["effect"], row["ani"] = effect
        row["offsetX"], row["offsetY"], row["offsetZ"] = 0, 0.5, 1
    families(row, statuses)
    if insider_cd is not None:
        row["insider_cd"] = insider_cd
    assert bid not in BUFFS, bid
    BUFFS[bid] = row
    return bid


def total(tid, name, description=None, icon=True, cd=None, skills=()):
    row = {"id": tid, "name": name}
    if description:
        row["description"] = description
    if icon:
        row["icon"] = str(tid)
    if cd is not None:
        row["cd"] = cd
    for n, s in enumerate(skills, 1):
        row["skill%d" % n] = s
    TOTAL[tid] = row


SINGLE, ALLY_ALL, FOE_ALL, FOE_NEAR_SELF, FOE_NEAR_TARGET = 5, 2, 6, 7, 8


def girl_skills():
    """The kits of figures 201 .. 214. Ids follow the figure: 2ff00nn passive,
    2ff01nn normal attack, 2ff02nn XP; buffs carry the figure of the girl who gives them."""
    # 201: given rows.
    skill(2010001, 0, exe_type=0, exe_target=1, statuses=[st(927001), st(903004)], name="虚晃")
    skill(2010101, 1, exe_target=SINGLE, name="重击")
    skill(2010201, 2, exe_target=SINGLE, statuses=[st(921001, target=5)], name="组合重拳")
    buff(2010001, 0.5, 1, 0, 0, "2010001", [st(901001)], effect=("buff", "stun"), name="晕眩")
    # 202: assassin; lifesteal on every offence.
    skill(2020001, 0, exe_type=11, exe_target=1, statuses=[st(905001)], name="血之渴望")
    skill(2020101, 1, exe_target=SINGLE, name="影袭")
    skill(2020201, 2, exe_target=SINGLE, statuses=[st(damage(1.5), target=5)], name="月影连斩")
    # 203: extra damage on every offence.
    skill(2030001, 0, exe_type=11, exe_target=1, statuses=[st(921004, target=5)], name="静电")
    skill(2030101, 1, exe_target=SINGLE, name="电弧")
    skill(2030201, 2, exe_target=SINGLE, statuses=[st(damage(1.2), target=5)], name="连锁闪电")
    # 204: area shots.
    crit = simple(23, 0.1, "暴击率提高10%")
    skill(2040001, 0, exe_type=0, exe_target=1, statuses=[st(crit)], name="精准校准")
    skill(2040101, 1, exe_target=FOE_NEAR_TARGET, offsets=(-80, 80), name="散射激光")
    skill(2040201, 2, exe_target=FOE_NEAR_SELF, offsets=(0, 1000), statuses=[st(damage(1.8), target=5)],
          name="聚能射线")
    # 205: burns.
    more = simple(2, 0.1, "10%伤害增加")
    skill(2050001, 0, exe_type=0, exe_target=1, statuses=[st(more)], name="魔力涌动")
    skill(2050101, 1, exe_target=SINGLE, buffs=[bf(2050001), bf(2050002)], name="火球术")
    skill(2050201, 2, exe_target=SINGLE, statuses=[st(damage(1.0), target=5)], buffs=[bf(2050001)],
          name="爆炎连锁")
    buff(2050001, 3, 99, 0, 8, "2050001", [st(921006)], name="灼烧")
    buff(2050002, 3, 1, 0, 0, "2050002", [st(912007)], name="灼烧·治疗降低")
    # 206: guards the squad.
    buff(2060001, 2, 3, 1, 0, "2060001", [st(933001)], name="防御提高")
    buff(2060201, 3, 1, 1, 0, "2060201", [st(913001)], effect=("buff", "shield"), name="护盾")
    skill(2060001, 0, exe_type=2, exe_target=1, buffs=[bf(2060001, target=1, prob=0.2)], insider_cd=2,
          name="坚守")
    skill(2060101, 1, exe_target=SINGLE, name="盾击")
    skill(2060201, 2, exe_target=ALLY_ALL, buffs=[bf(2060201)], name="铁壁屏障")
    # 207: group stun.
    strike = simple(25, 0.1, "强击率提高10%")
    skill(2070001, 0, exe_type=0, exe_target=1, statuses=[st(strike)], name="蛮力")
    skill(2070101, 1, exe_target=SINGLE, name="锤击")
    skill(2070201, 2, exe_target=FOE_NEAR_SELF, offsets=(-150, 150), statuses=[st(damage(1.5), target=5)],
          buffs=[bf(2070201, prob=0.5)], name="大地震颤")
    buff(2070201, 2, 1, 0, 0, "2070201", [st(901001)], effect=("buff", "stun"), name="群体晕眩")
    # 208: two cuts, then a breath.
    injure = simple(18, 0.2, "目标受到伤害提高20%")
    skill(2080001, 0, exe_type=4, exe_target=1, statuses=[st(904005)], name="斩杀余韵")
    skill(2080101, 1, exe_target=SINGLE, name="居合")
    skill(2080201, 2, exe_target=SINGLE, statuses=[st(damage(1.0), target=5)], name="绝返斩·一")
    skill(2080202, 2, exe_target=SINGLE, statuses=[st(damage(2.0), target=5), st(injure, target=5)],
          name="绝返斩·二")
    skill(2080203, 2, exe_target=1, statuses=[st(904003)], name="绝返斩·收刀")
    # 209: heals and keeps the weakest ally alive.
    skill(2090001, 0, exe_type=8, exe_target=1, statuses=[st(904002)], insider_cd=5, name="祈祷")
    skill(2090101, 1, exe_target=SINGLE, name="圣光弹")
    skill(2090201, 2, exe_target=SINGLE, statuses=[st(904001, target=5)], buffs=[bf(2090201)], name="守护祷言")
    buff(2090201, 3, 1, 1, 0, "2090201", [st(914001)], effect=("buff", "clock"), name="免死")
    # 210: frenzy on a kill.
    buff(2100001, 2, 1, 1, 0, "2100001", [st(931001)], name="攻击提高")
    skill(2100001, 0, exe_type=4, exe_target=1, buffs=[bf(2100001, target=1)], name="嗜战")
    skill(2100101, 1, exe_target=SINGLE, name="锯击")
    skill(2100201, 2, exe_target=SINGLE, statuses=[st(damage(0.5), target=5)], name="雷霆切割")
    # 211: a halo over the squad and a group heal.
    halo = simple(2, 0.05, "队友伤害提高5%")
    skill(2110001, 0, exe_type=0, exe_target=1, statuses=[st(halo, target=ALLY_ALL)], name="圣歌庇护")
    skill(2110101, 1, exe_target=SINGLE, name="音波")
    skill(2110201, 2, exe_target=ALLY_ALL, statuses=[st(904006, target=5)], name="治愈之歌")
    # 212: more damage on a critical hit; her XP fires her normal attack.
    skill(2120001, 0, exe_type=5, exe_target=1, statuses=[st(damage(0.5, "暴击追加科技值50%伤害"), target=5)],
          name="弱点洞察")
    skill(2120101, 1, exe_target=SINGLE, name="速射")
    # 214: a storm over every opponent that silences.
    silence = simple(9, 0, "沉默")
    buff(2140201, 2, 1, 0, 0, "2140201", [st(silence)], effect=("buff", "silence"), name="沉默")
    strike_rate = simple(25, 0.08, "强击率提高8%")
    skill(2140001, 0, exe_type=0, exe_target=1, statuses=[st(strike_rate)], name="导电")
    skill(2140101, 1, exe_target=SINGLE, name="雷击")
    skill(2140201, 2, exe_target=FOE_ALL, statuses=[st(damage(0.8), target=5)], buffs=[bf(2140201)],
          name="雷暴降临")

    for fig, (pas, pas_des, normal, xp, xp_des, cd) in T.GIRL_SKILLS.items():
        base = fig * 10000
        passives = sorted(s for s in SKILLS if base <= s < base + 100)
        total(fig * 100, pas, pas_des, skills=passives)
        total(fig * 100 + 1, normal, icon=False, skills=[base + 101])
        xps = [base + 200 + n for n in XP_SKILLS[fig]] or [base + 101]
        total(fig * 100 + 2, xp, xp_des, cd=cd, skills=xps)


def family_skills():
    """Monster and assist-girl families: a normal attack, the XP hits their configuration
    applies, and the shown passive, attack and XP rows the models name."""
    for fig in MONSTER_FAMILIES + ASSIST_FIGURES:
        base = fig * 10000
        name, xp_name, xp_value, cd = T.FAMILY_SKILLS[fig]
        skill(base + 101, 1, exe_target=SINGLE, name=name)
        xps = []
        for n in XP_SKILLS[fig]:
            target = SINGLE if n == 1 else FOE_NEAR_TARGET
            offsets = None if n == 1 else (-60, 60)
            xps.append(skill(base + 200 + n, 2, exe_target=target, offsets=offsets,
                             statuses=[st(damage(xp_value), target=5)], name=xp_name))
        if fig == 311:  # the heal drone mends its allies instead
            SKILLS[base + 201]["exe_target"] = ALLY_ALL
            SKILLS[base + 201]["status_add1"] = 904004
        total(fig * 100, "被动", icon=False)
        total(fig * 100 + 1, name, icon=False, skills=[base + 101])
        total(fig * 100 + 2, xp_name, T.family_xp_text(xp_name, xp_value), cd=cd, skills=xps or [base + 101])
    # The stun of the guards' XP and the bosses' heal cut.
    SKILLS[3010201]["buff_add1"] = 2010001
    SKILLS[3010201].update({"buff_target1": 5, "buff_prob1": 0.3, "buff_judge_type1": "0"})


def assist_skills():
    """Assist girls: figure index i (401 -> 1 .. 410 -> 10, 501 -> 11 .. 510 -> 20) and star s give
    the skill 1020000 + 100 i + s, the same id in total_skill_data and skill_data."""
    for i, fig in enumerate(ASSIST_FIGURES, 1):
        kind = T.ASSIST_KITS[fig]
        for star in range(2, 7):
            sid = 1020000 + 100 * i + star
            value = round(kind["base"] + kind["step"] * (star - 2), 4)
            stype = kind["type"]
            if stype == 4:
                status_id = FREE.take(4)
                status(status_id, 4, param1=2, target1=2, value1=value, name="%g%%生命恢复" % (value * 100))
            elif stype == 21:
                status_id = damage(value, "追加科技值%g%%伤害" % (value * 100))
            else:
                status_id = simple(stype, value, kind["label"] % (value * 100))
            target = kind.get("target", 1)
            skill(sid, 0, exe_type=kind["exe_type"], exe_target=1, statuses=[st(status_id, target=target)],
                  insider_cd=kind.get("insider_cd"), name=T.ASSISTS[fig][0] + "·%d星" % star)
            total(sid, kind["name"], kind["text"] % (value * 100), icon=False)


# ================================================================ assist girls
COMPOUND = [40, 70, 130, 210, 310]  # stars 2..6
MIDAS_CRIT = {2: 0.04, 3: 0.06, 4: 0.08, 5: 0.1}


def assist_index(fig):
    return ASSIST_FIGURES.index(fig) + 1


def helpgirl_rows():
    rows = []
    for fig in ASSIST_FIGURES:
        name, english, intro = T.ASSISTS[fig]
        cls = 1 if fig < 500 else 2
        for e in range(1, 6):
            spent = 0
            for star in range(2, 7):
                spent += COMPOUND[star - 2]
                hid = 3000000 + fig * 100 + e * 10 + star
                row = {"id": hid, "type": 3000000 + fig * 100 + e, "name": name, "model": fig * 100 + e,
                       "skill": 1020000 + 100 * assist_index(fig) + star, "chip": 3100000 + fig * 100 + e,
                       "equip_quality": star, "compound_quantity": COMPOUND[star - 2], "allamount": spent,
                       "advanced_quantity": 1 if star == 6 else 0, "class": cls, "level": 3,
                       ELEMENTS[e - 1]: 1, "intro": intro, "image_id": hid, "max_stack": 999,
                       "bag_item_type": 30, "advanced_level": star}
                if star in MIDAS_CRIT:
                    row["handofmidas_critical"] = MIDAS_CRIT[star]
                rows.append(row)
    return rows


GAIN_FIRST = [1022, 1045, 1069, 1093, 1118, 1143, 1169, 1195, 1222, 1250, 1278, 1307, 1336, 1366, 1397, 1429,
              1461, 1494, 1528]


def helpgirl_level_rows():
    rows = []
    gain = GAIN_FIRST[-1]
    for level in range(1, 101):
        exp = 550 + 50 * (level - 1) if level <= 10 else 1000 + 100 * (level - 10)
        if level <= len(GAIN_FIRST):
            gain = GAIN_FIRST[level - 1]
        else:
            gain = round(gain * 1.0225)  # the early levels grow by about 2.25% a level
        rows.append({"id": level, "level": level, "exp": exp, "gainexp": gain,
                     "description": "打工时每小时获得%d经验" % gain})
    return rows


def job_rows():
    rows = []
    for n in range(1, 6):  # designers' rows
        rows.append({"id": n, "name": "搜索魂晶" + "I II III IV V".split()[n - 1], "level": 0, "time": 0.5 * n,
                     "drop": 3000000 + n, "pos_1": "无限制", "pos_2": "无限制",
                     "pos_3": "限定%s属性" % ELEMENT_CN[n - 1], "pos_attr_3": ELEMENTS[n - 1],
                     "weight": [180000, 150000, 120000, 90000, 60000][n - 1]})
    for n in range(6, 13):  # jobs 1 to 3 again in turn, never offered by weight
        rows.append(dict(rows[(n - 6) % 3], id=n, weight=0))
    rows += [dict(row, id=jid) for jid, row, _ in T.more_jobs(13)]
    return rows


def job_drop_rows():
    rows = [rated({"id": 3000000 + n}, [(1100000 + n, 6 - n, 1)]) for n in range(1, 6)]
    for jid, row, (item, num) in T.more_jobs(13):
        rows.append(rated({"id": row["drop"]}, [(item, num, 1)]))
    return rows


# ================================================================ stages, teams, monsters, drops
STORY_MODES = [1, 2, 3]
STORY_STAGES = 1000  # 100 chapters of ten
GROWTH = 1000 ** (1 / 996)  # boss strength of the easy row: 60 at stage 4, 60000 at stage 1000
MODE_FACTOR = {1: 1.0, 2: 1.5, 3: 1.9}
TEAM_LAYOUTS = {  # members -> the (positions, lanes) a wave team takes, in turn
    2: [([750, 850], [-10, 30]), ([700, 820], [20, -20])],
    3: [([700, 800, 900], [0, 20, 40]), ([700, 760, 820], [40, 0, -40]), ([800, 900, 1000], [-30, 10, 30])],
    4: [([650, 750, 850, 950], [-20, 0, 20, 40]), ([700, 760, 840, 900], [30, -10, 10, -30])],
}
# The wave teams of a story chapter form a ladder of rungs, each a team of one monster kind a
# little stronger than the rung before; stage s of the chapter draws its waves from rungs s to
# s + 4, so each stage trades its weakest team for a new, stronger one and the make-up turns over
# along the chapter. A rung: the chapter's first or second family, plain (1) or elite (5) look,
# members. Rungs alternate families, so the rung a stage takes in (r + 5) never has the look of
# the rung it gives up (r).
LADDER = [("a", 1, 3), ("b", 1, 2), ("a", 1, 4), ("b", 1, 3), ("a", 1, 3), ("b", 1, 4), ("a", 5, 2),
          ("b", 1, 4), ("a", 1, 3), ("b", 5, 2), ("a", 1, 4), ("b", 5, 3), ("a", 5, 3), ("b", 5, 4)]
WAVE_TEAMS = 5
assert len(LADDER) == 10 + WAVE_TEAMS - 1
# A wave team is worth about 2.4 of the boss curve's science points in plain monsters (three at
# 0.8 on the first stages). Strength is power: science point x sqrt(hpFactor x damageFactor), the
# geometric mean of hit points and damage, so that plain and elite teams compare.
WAVE_SHARE = 2.4
PLAIN_POWER = math.sqrt(20 * 0.8)
FIRST_WAVE = (1011, 30111, 32)  # the designers' stage 1-1: three of monster 1011 in each team
BOSS_LAYOUT = ([700, 800, 900], [0, 20, 40])
BOSS_GIRLS = ASSIST_FIGURES + [209]


def team_base(mode):
    return (mode - 1) * 200000


def monster_base(mode):
    return (mode - 1) * 2000000


def drop_base(mode):
    return (mode - 1) * 200000


def boss_strength(mode, stage):
    b = 40 if stage <= 3 else 60 * GROWTH ** (stage - 4)
    return b * MODE_FACTOR[mode]


def kill_drop_id(mode, stage):
    if mode == 1 and stage == 2:
        return 201
    first = 10 * ((stage - 1) // 10) + 1
    return drop_base(mode) + first * 100 + 1


def chapter_families(c):
    return (MONSTER_FAMILIES[(2 * (c - 1)) % len(MONSTER_FAMILIES)],
            MONSTER_FAMILIES[(2 * (c - 1) + 1) % len(MONSTER_FAMILIES)])


def boss_models(mode, stage):
    """The two guards and the boss of a stage's boss team."""
    c = (stage - 1) // 10 + 1
    fa, fb = chapter_families(c)
    e = (stage - 1 + mode - 1) % 5 + 1
    m1, m2 = fa * 100 + e * 10 + 5, fb * 100 + e * 10 + 5
    if stage % 10 == 0:
        m3 = ENEMY_FIGURES[BOSS_GIRLS[(c - 1 + mode - 1) % len(BOSS_GIRLS)]] * 100 + e
    elif stage % 5 == 0:
        m3 = 31100 + e
    else:
        m3 = fb * 100 + (e % 5 + 1) * 10 + 5
    if mode == 1 and stage == 1:
        m1, m2, m3 = 30445, 30945, 31115
    return m1, m2, m3


def monster_row(mid, model, sp, drop, chapter):
    row = {"id": mid, "modelid": model, "science_point": sp}
    bonus = max(0, chapter - 9)
    row.update({"ex_attack_point": 2 * bonus, "ex_defence_point": 2 * bonus})
    row.update(battle_chances(chapter))
    element = MODEL_ELEMENT[model]
    for n, name in enumerate(ELEMENTS, 1):
        row[name] = 5 * (chapter // 10) if (n == element and chapter >= 10) else 0
    row["equip_drop"] = drop
    return row


MODEL_ELEMENT = {}  # model id -> element index, filled from model_rows()
MODEL_POWER = {}  # model id -> sqrt(hpFactor x damageFactor), filled from model_rows()


def team_row(tid, members, layout, boss=None):
    row = {"id": tid}
    positions, lanes = layout
    for n, m in enumerate(members, 1):
        row["monster%d" % n] = m
        row["pos%d" % n] = positions[n - 1]
        row["offset%d" % n] = lanes[n - 1]
    if boss:
        row.update({"boss": boss, "posboss": 1000, "offsetboss": 0})
    row["mode"] = 0
    return row


def group_stage(mode, stage):
    """The stage whose guards and drop preview a stage shares: the easy row's first
    four stages have their own, every other stage those of its chapter's first stage
    (the first chapter's later stages those of stage 5). Each stage keeps its own boss
    and its own wave teams."""
    if mode == 1 and stage <= 4:
        return stage
    if mode == 1 and stage <= 10:
        return 5
    return 10 * ((stage - 1) // 10) + 1


def ladder(mode, c, previous):
    """The rungs of chapter c, in order: (model, members, science point, layout, power). Rung r
    stands at stage position p = the chapter's first stage + r - 1; the stages p - 4 to p fight
    it, so it follows the boss curve at their middle, p - 2. Where rounding would let wave
    strength fall from one stage to the next, the rung is raised just past the team it replaces:
    rung r - 5, or for the first stage's rungs r the rung r + 9 of the chapter before
    (`previous`), which that chapter's last stage fought in its place."""
    first = 10 * (c - 1) + 1
    fa, fb = chapter_families(c)
    rungs = []
    for r, (family, tier, members) in enumerate(LADDER, 1):
        p = first + r - 1
        e = (p - 1 + mode - 1) % 5 + 1
        model = (fa if family == "a" else fb) * 100 + e * 10 + tier
        per = members * MODEL_POWER[model]
        target = WAVE_SHARE * boss_strength(mode, p - (WAVE_TEAMS - 1) // 2) * PLAIN_POWER
        if r > WAVE_TEAMS:
            replaced = rungs[r - 1 - WAVE_TEAMS][4]
        else:
            replaced = previous[r + 8][4] if previous else 0
        sp = max(round(target / per), math.floor(replaced / per + 1e-6) + 1)
        layouts = TEAM_LAYOUTS[members]
        rungs.append((model, members, sp, layouts[p % len(layouts)], sp * per))
    return rungs


def story_content():
    levels, teams, monsters = [], [], []
    for mode in STORY_MODES:
        rungs = None
        for c in range(1, STORY_STAGES // 10 + 1):
            first = 10 * (c - 1) + 1
            rungs = ladder(mode, c, rungs)
            if mode == 1 and c == 1:  # the designers' first stage stands for rung 1
                assert rungs[0][4] == 3 * FIRST_WAVE[2] * PLAIN_POWER
            kill = kill_drop_id(mode, first)
            # The chapter's rungs as teams and monsters, each team all of one monster.
            lb, lm = team_base(mode) + first * 100 + 10, monster_base(mode) + first * 1000 + 100
            shared = range(5 if (mode == 1 and c == 1) else 1, len(LADDER) + 1)
            for r in shared:
                model, members, sp, layout, _ = rungs[r - 1]
                monsters.append(monster_row(lm + r, model, sp, kill, c))
                teams.append(team_row(lb + r, [lm + r] * members, layout))
            for stage in range(first, first + 10):
                s = stage - first + 1
                waves = [lb + r for r in range(s, s + WAVE_TEAMS)]
                if mode == 1 and stage <= 4:
                    waves = designed_waves(stage, rungs, teams, monsters)
                levels.append(stage_rows(mode, stage, waves, teams, monsters))
    return levels, teams, monsters


def designed_waves(stage, rungs, teams, monsters):
    """The easy row's first four stages keep wave teams of their own, stage L's teams L x 100 + 1
    to + 5 with their own monsters: 1-1 three of monster 1011 in each, the others their rungs."""
    tb, mb = stage * 100, stage * 1000
    if stage == 1:
        mid, model, sp = FIRST_WAVE
        monsters.append(monster_row(mid, model, sp, kill_drop_id(1, 1), 1))
        for n in range(1, WAVE_TEAMS + 1):
            teams.append(team_row(tb + n, [mid] * 3, TEAM_LAYOUTS[3][0]))
    else:
        for n in range(1, WAVE_TEAMS + 1):
            model, members, sp, layout, _ = rungs[stage + n - 2]
            monsters.append(monster_row(mb + 10 + n, model, sp, kill_drop_id(1, stage), 1))
            teams.append(team_row(tb + n, [mb + 10 + n] * members, layout))
    return [tb + n for n in range(1, WAVE_TEAMS + 1)]


def stage_rows(mode, stage, waves, teams, monsters):
    """A stage's row with its boss team: the group's two guards and the stage's own boss."""
    c = (stage - 1) // 10 + 1
    b = boss_strength(mode, stage)
    group = group_stage(mode, stage)
    tb, mb = team_base(mode) + stage * 100, monster_base(mode) + stage * 1000
    gb = monster_base(mode) + group * 1000
    guard1, guard2, boss_model = boss_models(mode, stage)
    kill = kill_drop_id(mode, stage)
    if group == stage:  # the group's guards
        sps = [round(b), round(1.6 * b)]
        if mode == 1 and stage == 1:
            sps[1] = 40
        monsters.append(monster_row(mb + 1, guard1, sps[0], kill, c))
        monsters.append(monster_row(mb + 2, guard2, sps[1], kill, c))
    monsters.append(monster_row(mb + 3, boss_model, round(2 * b), kill, c))
    if stage % 10 == 0:
        teams.append(team_row(tb, [gb + 1, gb + 2], BOSS_LAYOUT, boss=mb + 3))
    else:
        teams.append(team_row(tb, [gb + 1, gb + 2, mb + 3], BOSS_LAYOUT))
    row = {"id": "%d-%d" % (mode, stage)}
    for n, team in enumerate(waves, 1):
        row["monster_team%d" % n] = team
        row["monster_weight%d" % n] = 500
    row["boss_team"] = tb
    designed = mode == 1 and stage <= 4  # the first stages the designers laid out
    if designed or stage % 10 == 0:
        row["enemycount"] = 3 if designed else 5
    row["equip_drop"] = drop_base(mode) + group * 100
    row["combat_power_limit"] = round(1.8 * b)
    bg = (c - 1) % 4 + 1
    for n in range(1, 4):
        row["sceneConfigure%d" % n] = "fightbg%d_%d" % (bg, n)
    if stage % 10 == 1:
        row["nextname"], row["description"] = T.chapter(mode, c)
    if designed:
        for n in range(2, 6):
            row.update({"e_lv%d" % n: 0, "e_num%d" % n: 0, "science_single%d" % n: 0})
    return row


TRAINING = [11, 12, 13, 14, 15]
ADVENTURE = {21: 2, 22: 6, 23: 3, 24: 1, 25: 4, 26: 5}  # mode -> career number of its parts
EVENTS = [31, 32]
DUNGEON_LEVELS = {1: 20, 2: 20, 3: 10}  # by family


def dungeon_ids(mode, level):
    return 600000 + mode * 1000 + level * 10, 6000000 + mode * 10000 + level * 10


def dungeon_strength(mode, level):
    family = mode // 10
    base, rate = {1: (200, 1.25), 2: (300, 1.25), 3: (500, 1.3)}[family]
    if mode == 32:
        return 2000 + 500 * level  # the squad fights at this power whatever the account's
    return base * rate ** (level - 1)


def dungeon_content():
    levels, teams, monsters = [], [], []
    for mode in TRAINING + list(ADVENTURE) + EVENTS:
        family = mode // 10
        for level in range(1, DUNGEON_LEVELS[family] + 1):
            c, i = (level - 1) // 5 + 1, (level - 1) % 5 + 1
            tid, mid = dungeon_ids(mode, level)
            b = dungeon_strength(mode, level)
            e = mode - 10 if family == 1 else (level + mode) % 5 + 1
            girl = ASSIST_FIGURES[(mode * 3 + c) % len(ASSIST_FIGURES)]
            fa = MONSTER_FAMILIES[(mode + level) % len(MONSTER_FAMILIES)]
            fb = MONSTER_FAMILIES[(mode + level + 5) % len(MONSTER_FAMILIES)]
            models = [ENEMY_FIGURES[girl] * 100 + e, fa * 100 + e * 10 + 5, fb * 100 + e * 10 + 5]
            sps = [round(b), round(b), round(1.2 * b)] if mode == 32 else [round(1.5 * b), round(b), round(b)]
            for k, (model, sp) in enumerate(zip(models, sps), 1):
                monsters.append(monster_row(mid + k, model, sp, tid, 10 * c))
            teams.append(team_row(tid, [mid + 1, mid + 2, mid + 3], BOSS_LAYOUT))
            name = T.DUNGEON_NAMES[mode] + "%d-%d" % (c, i)
            row = {"id": "%d-%d" % (mode, level), "name": name, "description": name, "boss_team": tid,
                   "equip_drop": tid}
            if mode != 32:
                row["combat_power_limit"] = round(1.8 * b)
            if family == 2:
                row["fight_ticket"] = 6800300 + mode - 20
            for n, text in enumerate(T.affixes(mode, level), 1):
                row["affix%d" % n] = text
            bg = {1: 2, 2: 3, 3: 4}[family]
            for n in range(1, 4):
                row["sceneConfigure%d" % n] = "fightbg%d_%d" % (bg, n)
            levels.append(row)
    return levels, teams, monsters


# The twelve parts and five crystals of a kill drop.
KILL_PARTS_FIRST = [5011100, 5011200, 5011300, 5011400, 5012100, 5012200, 5012300, 5012400, 5013500, 5013600,
                    5014500, 5014600]
CRYSTAL_RATES = [0.0008, 0.0006, 0.0004, 0.0002, 0.0001]


def rated(row, entries, start=1):
    for n, (item, num, rate) in enumerate(entries, start):
        row.update({"drop_id%d" % n: item, "drop_num%d" % n: num, "drop_rate%d" % n: rate})
    return row


def weighted(row, entries):
    for n, (item, num, weight) in enumerate(entries, 1):
        row.update({"rd_drop_id%d" % n: item, "rd_drop_num%d" % n: num, "rd_drop_weight%d" % n: weight})
    return row


def part_id(quality, slot, career=None):
    return 5000000 + quality * 10000 + slot * 1000 + (100 if career is None else 200 + career)


def kill_drop_rows():
    rows = []
    for mode in STORY_MODES:
        for c in range(1, STORY_STAGES // 10 + 1):
            first = 10 * (c - 1) + 1
            b = boss_strength(mode, first)
            did = kill_drop_id(mode, first)
            q = min(5, 1 + (c - 1) // 20 + (mode - 1))
            if mode == 1 and c == 1:
                parts = KILL_PARTS_FIRST
            else:
                ca, cb = (c - 1) % 6 + 1, c % 6 + 1
                parts = [part_id(q, s) for s in range(1, 5)]
                parts += [part_id(q, s, ca) for s in range(1, 5)] + [part_id(q, s, cb) for s in range(1, 5)]
            entries = [(p, 1, 0.0001) for p in parts]
            entries += [(1100000 + n, 1, r) for n, r in enumerate(CRYSTAL_RATES, 1)]
            tier = math.ceil(b / 40)
            row = {"id": did, "gold": 10 * tier, "exp": tier}
            rows.append(rated(row, entries))
            if mode == 1 and c == 1:
                rows.append(rated({"id": 201, "gold": 10, "exp": 1}, entries))
    return rows


def stage_drop_rows():
    rows = []
    for mode in STORY_MODES:
        for stage in range(1, STORY_STAGES + 1):
            if group_stage(mode, stage) != stage:
                continue
            b = boss_strength(mode, stage)
            row = {"id": drop_base(mode) + stage * 100, "gold": round(5 * b), "exp": math.ceil(b / 20),
                   "dropmodel_id1": kill_drop_id(mode, stage), "dropmodel_num1": 3, "dropmodel_rate1": 1}
            c = (stage - 1) // 10 + 1
            soul = (c + mode - 2) % 12 + 1  # each chapter's bosses may leave a girl's hero card
            rated(row, [(1300000 + FIGURES[soul - 1] * 100 + c % 5 + 1, 1, 0.02)])
            rows.append(row)
    for mode in TRAINING + list(ADVENTURE) + EVENTS:
        family = mode // 10
        for level in range(1, DUNGEON_LEVELS[family] + 1):
            did, _ = dungeon_ids(mode, level)
            b = dungeon_strength(mode, level)
            row = {"id": did, "gold": round(3 * b)}
            if family == 1:
                e = mode - 10
                chips = [(3100000 + fig * 100 + e, 1 + level // 5, 3 if fig < 500 else 1) for fig in ASSIST_FIGURES]
                weighted(row, chips)
            elif family == 2:
                q = 1 + (level - 1) // 4
                career = ADVENTURE[mode]
                rated(row, [(part_id(q, s, career), 1, 0.25) for s in range(1, 5)])
                weighted(row, [(1100000 + min(5, q), 2, 3), (1100000 + min(5, q + 1), 1, 1)])
            elif mode == 31:
                rated(row, [(6800101, 1 + level // 5, 1)])
            else:
                rated(row, [(9000001, 2 + level, 1)])
            rows.append(row)
    return rows


def bag_drop_rows():
    """What the bag's usable items (tools/gen_tables.py, BAG_ITEMS) open: drop model 10000000 + item id."""
    part = lambda slot: part_id(2, slot)
    return [
        rated({"id": 17800101, "gold": 10000}, [(1100002, 2, 1), (6800101, 1, 0.5)]),  # the box
        {"id": 17900101, "gold": 20000},
        {"id": 17900102, "gold": 100000},
        {"id": 18000101, "gold": 500},  # paid as strengthen stones
        rated({"id": 18100101}, [(1100001, 5, 1), (1100002, 2, 1)]),
        weighted({"id": 18200101}, [(3040100 + e * 10 + 2, 1, 1) for e in range(1, 6)]),
        rated({"id": 18700101, "gold": 5000}, [(1100001, 2, 1), (3200101, 2, 1)]),
        weighted({"id": 18900101}, [(part(slot), 1, 1) for slot in range(1, 5)]),
    ]


def fixed_drop_rows():
    rows = []
    cards = [1300101, 1300102, 1300103, 1300101, 1300105, 1300104, 1300105]
    for n, card in enumerate(cards, 1):  # class-advance rewards
        rows.append(rated({"id": n}, [(card, 1, 1)]))
    rows.append({"id": 10000000, "gold": 0, "diamond": 100})  # the diamond bag
    rows += bag_drop_rows()
    for group in range(1, 11):  # market_level_data rows 1 and 2
        for row_no in (1, 2):
            rows.append({"id": 140000 + group * 100 + row_no, "gold": 1000 * group * (row_no + 1) // 2})
    bands = [(lo, lo + 4) for lo in range(1, 100, 5)] + [(lo, lo + 9) for lo in range(101, 150, 10)]
    for n, (lo, hi) in enumerate(bands, 1):  # gold of one gold exchange use, by grade band
        rows.append({"id": 199000 + n, "gold": 100 * round((5000 + 60 * (lo + hi) / 2 * (1 + lo / 100)) / 100)})
    rows.append({"id": 12000001, "diamond": 100})  # month card, each day
    rows.append({"id": 15000002, "gold": 50000, "diamond": 200})  # maintenance
    rows.append({"id": 16000001, "diamond": 100})  # server opening
    for n, rewards in enumerate(T.ACTIVITY_REWARDS, 1):  # the events panel
        rows.append(rated({"id": 18000000 + n}, [(item, num, 1) for item, num in rewards]))
    return rows


LEVEL_ORDER = (["id"] + ["monster_%s%d" % (c, n) for n in range(1, 6) for c in ("team", "weight")] +
               ["boss_team", "enemycount", "equip_drop", "combat_power_limit", "sceneConfigure1", "sceneConfigure2",
                "sceneConfigure3", "name", "description", "fight_ticket", "affix1", "affix2", "nextname"])
DROP_ORDER = ["id", "gold", "diamond", "exp", "dropmodel_id1", "dropmodel_num1", "dropmodel_rate1"]


# ================================================================ sign-in, tasks, mail
SIGN_DAYS = 5000  # from the opening day 2017-08-21 into 2031
SIGN_FIXED = [
    (3200201, 1, 1100001, 2, 1000000, 2), (3140101, 1, 6700201, 2, 6800101, 1),
    (3200201, 1, 1100001, 2, 3140102, 1), (3140103, 1, 6700301, 2, 1100002, 1),
    (3200201, 1, 1100001, 2, 3140104, 1), (3140105, 1, 6700201, 2, 1400001, 1),
    (3200201, 1, 1100001, 2, 1000000, 2), (3200201, 1, 6700201, 2, 1000000, 2),
    (3150701, 1, 1100001, 2, 6800101, 1), (3200201, 1, 6700301, 2, 3150702, 1),
    (3150703, 1, 1100001, 2, 1100002, 1), (3200201, 1, 6700201, 2, 3150704, 1),
    (3150705, 1, 1100001, 2, 1100002, 1), (3200201, 1, 6700201, 2, 1000000, 2),
    (3200201, 1, 6700201, 2, 1000000, 2),
]


def sign_week(template, figure):
    """Seven days that feature the five chips of one assist girl; the two templates are
    the first and the second week of the opening."""
    chip = [3100000 + figure * 100 + e for e in range(1, 6)]
    if template == 0:
        return [(3200201, 1, 1100001, 2, 1000000, 2), (chip[0], 1, 6700201, 2, 6800101, 1),
                (3200201, 1, 1100001, 2, chip[1], 1), (chip[2], 1, 6700301, 2, 1100002, 1),
                (3200201, 1, 1100001, 2, chip[3], 1), (chip[4], 1, 6700201, 2, 1400001, 1),
                (3200201, 1, 1100001, 2, 1000000, 2)]
    return [(3200201, 1, 6700201, 2, 1000000, 2), (chip[0], 1, 1100001, 2, 6800101, 1),
            (3200201, 1, 6700301, 2, chip[1], 1), (chip[2], 1, 1100001, 2, 1100002, 1),
            (3200201, 1, 6700201, 2, chip[3], 1), (chip[4], 1, 1100001, 2, 1100002, 1),
            (3200201, 1, 6700201, 2, 1000000, 2)]


def sign_rows():
    assert sign_week(0, 401) == SIGN_FIXED[:7] and sign_week(1, 507) == SIGN_FIXED[7:14]
    days = list(SIGN_FIXED)
    featured = [f for f in ASSIST_FIGURES if f not in (401, 507)]
    week = 0
    while len(days) < SIGN_DAYS:
        days += sign_week(week % 2, featured[week % len(featured)])
        week += 1
    rows = []
    for d, (a, an, b, bn, c, cn) in enumerate(days[:SIGN_DAYS], 1):
        rows.append({"ID": d, "firsttime": a, "firstnum": an, "secondtime": b, "secondnum": bn, "thirdtime": c,
                     "thirdnum": cn, "manual": str(42968 + d - 1)})
    return rows


STAGE_ICON = 178
DAILY = [  # (name, description, needs_type, needed, icon)
    ("每日挂机", "累计挂机战斗30分钟", 11, 30, 179), ("快速挂机", "进行1次快速挂机", 12, 1, 180),
    ("熔炼零件", "熔炼5个零件", 13, 5, 181), ("竞技挑战", "进行3次竞技场挑战", 14, 3, 182),
    ("赠送礼物", "赠送械娘1份礼物", 15, 1, 183), ("点金", "使用1次点金手", 16, 1, 184),
    ("派遣打工", "派遣助战械娘打工1次", 17, 1, 185), ("副本挑战", "挑战试炼副本2次", 18, 2, 186),
]
ACHIEVEMENTS = [  # (name pattern, description pattern, needs_type, goals, icon)
    ("收集械娘%d", "拥有%d位械娘", 21, [2, 4, 6, 8, 10, 12], 187),
    ("击败怪物%d", "累计击败%d个怪物", 22, [100, 1000, 10000, 50000, 100000], 188),
    ("熔炼大师%d", "累计熔炼%d个零件", 23, [50, 200, 1000, 5000], 189),
    ("竞技达人%d", "竞技场排名进入前%d名", 24, [1000, 500, 100, 10, 1], 190),
]


def task_rows():
    rows, drops = [], []
    for diff, prefix in ((1, 8010000), (2, 8020000), (3, 8030000)):
        cn = {1: "简单", 2: "普通", 3: "困难"}[diff]
        for c in range(1, 101):
            tid = prefix + c
            row = {"id": tid, "name": "通关%s难度：%d-10" % (cn, c), "task_des": "打倒%s难度%d-10怪物" % (cn, c),
                   "icon": STAGE_ICON, "drop": tid, "needs_type": diff, "task_type": 1, "needs_target": 10 * c,
                   "needs_num": 1, "finish_per": 1, "trigger_type": 1, "trigger_condition": 10 * (c - 1)}
            if tid == 8010001:
                row["continue_task"] = "8020001"
            row["jump"] = 20 * c
            rows.append(row)
            drops.append({"id": tid, "gold": 2000 * c * diff, "diamond": 20 + 5 * (c // 10)})
    for n in range(1, 31):
        tid = 8040000 + n
        rows.append({"id": tid, "name": "灵械师达到%d级" % (5 * n), "task_des": "灵械师等级达到%d级" % (5 * n),
                     "icon": 191, "drop": tid, "needs_type": 4, "task_type": 1, "needs_target": 5 * n, "needs_num": 1,
                     "finish_per": 1, "trigger_type": 2, "trigger_condition": 5 * (n - 1), "jump": 0})
        drops.append(rated({"id": tid, "gold": 5000 * n}, [(1100000 + min(5, 1 + n // 6), 2, 1)]))
    for n, (name, des, needs, num, icon) in enumerate(DAILY, 1):
        tid = 8100000 + n
        rows.append({"id": tid, "name": name, "task_des": des, "icon": icon, "drop": tid, "needs_type": needs,
                     "task_type": 2, "needs_target": 0, "needs_num": num, "finish_per": 1, "trigger_type": 0,
                     "trigger_condition": 0, "jump": 0})
        drops.append(rated({"id": tid, "gold": 5000, "diamond": 10}, [(3200201, 1, 0.5)]))
    for k, (name, des, needs, goals, icon) in enumerate(ACHIEVEMENTS, 1):
        for n, goal in enumerate(goals, 1):
            tid = 8200000 + 100 * k + n
            row = {"id": tid, "name": name % n, "task_des": des % goal, "icon": icon, "drop": tid,
                   "needs_type": needs, "task_type": 3, "needs_target": 0, "needs_num": goal, "finish_per": 1,
                   "trigger_type": 0, "trigger_condition": 0}
            if n < len(goals):
                row["continue_task"] = str(tid + 1)
            row["jump"] = 0
            rows.append(row)
            drops.append(rated({"id": tid, "diamond": 50 * n}, [(6800101, n, 1)]))
    return rows, drops


TASK_IMAGES = {178: "TaskLayer/icon_stage.png", 179: "TaskLayer/icon_idle.png", 180: "TaskLayer/icon_quick.png",
               181: "TaskLayer/icon_smelt.png", 182: "TaskLayer/icon_arena.png", 183: "TaskLayer/icon_gift.png",
               184: "TaskLayer/icon_midas.png", 185: "TaskLayer/icon_job.png", 186: "TaskLayer/icon_train.png",
               187: "TaskLayer/icon_girls.png", 188: "TaskLayer/icon_kill.png", 189: "TaskLayer/icon_smelt.png",
               190: "TaskLayer/icon_rank.png", 191: "TaskLayer/icon_grade.png"}


def mail_rows():
    compensation = "灵械书苑服务器昨日更新维护，基情满满的维护补偿奖励来啦！"
    return [
        {"id": 10000000, "mail_type": 0, "recycle": 30},
        {"id": 11000001, "mail_type": 1, "name": "竞技场奖励", "info": "灵械师大人，请收下您上周的竞技场奖励！", "recycle": 30,
         "send_time": "00:03:00"},
        {"id": 12000001, "mail_type": 2, "name": "月卡奖励", "info": "灵械师大人，这是今日您的月卡奖励！", "recycle": 30,
         "send_time": "00:00:00", "dropid": 12000001},
        {"id": 13000001, "mail_type": 3, "name": "家园掠夺通知", "info": "很遗憾你被玩家#掠夺了，\n\n\n共计损失", "recycle": 30},
        {"id": 14000001, "mail_type": 4, "name": "好友充电奖励通知", "info": "你的好友#容器收获了，获得奖励", "recycle": 30},
        {"id": 15000001, "mail_type": 10, "name": "维护补偿", "info": compensation, "recycle": 30, "send_date": "2016-08-20",
         "send_time": "00:00:00", "dropid": 15000002},
        {"id": 15000002, "mail_type": 10, "name": "维护补偿", "info": compensation, "recycle": 30, "send_date": "2016-09-15",
         "send_time": "00:00:00", "dropid": 15000002},
        {"id": 16000001, "mail_type": 10, "name": "开服奖励",
         "info": "欢迎各位灵械师大人来到灵械书苑，我校十分欣慰能有如此优秀的学员入学，特此发放100钻石以资鼓励。", "recycle": 7,
         "send_date": "2016-12-24", "send_time": "18:00:00", "dropid": 16000001},
    ]


# ================================================================ items this content needs
def hints(*pairs):
    row = {}
    for n, (des, layer) in enumerate(pairs, 1):
        row["targetdes%d" % n] = des
        row["targetlayer%d" % n] = layer
    return row


def extra_items():
    """Catalogue rows for assist girls (30), their chips (31), costumes (66), the
    class-advance cards of soul 1 (13001ee), dungeon tickets (68003xx) and event items (90)."""
    items = []
    for fig in ASSIST_FIGURES:
        name, english, intro = T.ASSISTS[fig]
        for e in range(1, 6):
            for star in range(2, 7):
                hid = 3000000 + fig * 100 + e * 10 + star
                items.append({"id": hid, "name": "%s·%s" % (name, ELEMENT_CN[e - 1]), "intro": intro,
                              "image_id": hid, "bag_item_type": 30, "equip_quality": star,
                              "chipnumber": 10 * star})
            cid = 3100000 + fig * 100 + e
            row = {"id": cid, "name": "%s·%s碎片" % (name, ELEMENT_CN[e - 1]),
                   "intro": "集齐碎片可以合成或升星%s" % name, "image_id": cid, "bag_item_type": 31,
                   "equip_quality": 3 if fig < 500 else 4}
            row.update(hints(("%s试炼副本掉落！" % ELEMENT_CN[e - 1], "InstanceLayer"), ("扭蛋机抽取！", "TwisteggLayer")))
            items.append(row)
    for soul, fig, *_ in SOULS:
        short = T.GIRLS[fig][2]
        for k, (suffix, elements) in enumerate(costume_looks(soul), 1):
            iid = 6600000 + fig * 100 + k
            row = {"id": iid, "name": "%s·%s" % (short, suffix), "intro": "%s的专属服装" % short, "image_id": iid,
                   "bag_item_type": 66, "equip_quality": 4 + (k - 1), "major": soul}
            for e in elements:
                row["modelid_" + ELEMENTS[e - 1]] = fig * 100 + 10 * k + e
            row.update({"favor": 200 * k, "fashion_fffect": "好感度+%d" % (200 * k), "currencytype": 6800201,
                        "cost": 10 * k})
            row.update(hints(("服装扭蛋机抽取！", "TwisteggLayer"), ("服装商店兑换！", "ShopLayer")))
            items.append(row)
    for e in range(1, 6):
        iid = 1300100 + e
        items.append({"id": iid, "name": "进阶契约·%s" % ELEMENT_CN[e - 1],
                      "intro": "阶级提升的奖励，解锁或提升布兰琪的%s形态" % ELEMENT_CN[e - 1], "image_id": 1320100 + e,
                      "bag_item_type": 13, "equip_quality": 5, "major": 1, "ele": e})
    for mode, career in ADVENTURE.items():
        iid = 6800300 + mode - 20
        row = {"id": iid, "name": "%s挑战券" % T.DUNGEON_NAMES[mode], "intro": "挑战冒险副本%s的已通关关卡时消耗" %
               T.DUNGEON_NAMES[mode], "image_id": iid, "bag_item_type": 15, "equip_quality": 3, "price_diamond": 20,
               "price_honor": 200}  # the arena shop sells the tickets for honour
        row.update(hints(("便利商店购买！", "MarketLayer")))
        items.append(row)
    for iid, name, intro in [(9000001, "书苑月饼", "中秋祭的纪念月饼，可以在活动期间兑换奖励"),
                             (9000002, "开服纪念章", "灵械书苑开服纪念，收藏价值满满")]:
        row = {"id": iid, "name": name, "intro": intro, "image_id": iid, "bag_item_type": 90, "equip_quality": 4}
        row.update(hints(("活动副本掉落！", "InstanceLayer")))
        items.append(row)
    return items


# ================================================================ main
def main():
    fixed_statuses()
    girl_skills()
    family_skills()
    assist_skills()
    enemy_skills()
    models = model_rows()
    for m in models:
        MODEL_ELEMENT[m["id"]] = next(n for n, e in enumerate(ELEMENTS, 1) if e in m)
        MODEL_POWER[m["id"]] = math.sqrt(m["hpFactor"] * m["damageFactor"])
    write("model_data", models)
    write("major_factor_data", major_factor_rows())
    write("skill_data", [SKILLS[k] for k in sorted(SKILLS)])
    write("total_skill_data", [TOTAL[k] for k in sorted(TOTAL)])
    write("buff_data", [BUFFS[k] for k in sorted(BUFFS)])
    write("status_data", [STATUSES[k] for k in sorted(STATUSES)])

    write_columns("HelpGirl_data", helpgirl_rows())
    write("HelpGirl_level_data", helpgirl_level_rows())
    write("adventure_task_data", job_rows())

    levels, teams, monsters = story_content()
    dl, dt, dm = dungeon_content()
    write_columns("level_data", levels + dl, order=LEVEL_ORDER)
    write_columns("monster_team_data", sorted(teams + dt, key=lambda r: r["id"]), order=["id", "mode"])
    write_columns("monster_data", sorted(monsters + dm, key=lambda r: r["id"]))
    tasks, task_drops = task_rows()
    drops = fixed_drop_rows() + kill_drop_rows() + stage_drop_rows() + job_drop_rows() + task_drops
    write_columns("drop_data", sorted(drops, key=lambda r: r["id"]), order=DROP_ORDER)

    write_columns("conversation_data", S.conversation_rows(STORY_STAGES))
    groups, lines = S.talk_rows()
    write("conversation_class_data", groups)
    write("role_conversation_data", lines)
    write("favor_data", [{"level": n, "experience": x, "power_recovery": 10 + n, "title": t, "title_name": i}
                         for n, (x, t, i) in enumerate(FAVOR_LEVELS)])
    write("favorevent_data", S.favor_event_rows())
    write("favorconversation_data", S.favor_conversation_rows())
    write("favorfile_data", S.favor_file_rows())
    write("photo_data", S.photo_rows(50))
    write("photofile_data", S.photo_file_rows(ASSIST_FIGURES, MONSTER_FAMILIES))
    for name, rows in N.name_tables().items():
        write("namegen_" + name, rows)

    write_columns("sign_data", sign_rows())
    write("task_data", tasks)
    write("mail_data", mail_rows())


FAVOR_LEVELS = [(2000, "人生初见", "goodwell1"), (3100, "初生情愫", "goodwell2"), (4800, "初生情愫", "goodwell2"),
                (7600, "初生情愫", "goodwell2"), (11900, "初生情愫", "goodwell2"), (18600, "幻想对象", "goodwell3"),
                (29100, "幻想对象", "goodwell3"), (45400, "幻想对象", "goodwell3"), (71000, "幻想对象", "goodwell3"),
                (111000, "幻想对象", "goodwell3"), (173400, "暧昧关系", "goodwell4")]

if __name__ == "__main__":
    main()
