#!/usr/bin/env python3
"""Writes the economy and growth tables under res/data/ (one JSON array a table,
one row a line). Rows that designers fixed are written as they stand; the rest
follow the curves below. item_data also takes the items of the game's content
(tools/gen_content.py, which writes the content tables themselves).
Run from anywhere: python3 tools/gen_tables.py && python3 tools/gen_content.py"""

import json
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "data")

# Souls 1..12 and their figure numbers; elements in id-digit order.
FIGURES = [201, 212, 211, 208, 202, 205, 210, 204, 214, 206, 207, 203]
ELEMENTS = ["wind", "fire", "water", "light", "dark"]
ELEMENT_CN = ["风", "火", "水", "光", "暗"]
QUALITY_CN = {1: "白色", 2: "绿色", 3: "蓝色", 4: "紫色", 5: "橙色", 6: "金色"}


def write(name, rows):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n")
        f.write(",\n".join("  " + json.dumps(r, ensure_ascii=False, separators=(", ", ": ")) for r in rows))
        f.write("\n]\n")


def ceil_div(a, b):
    return -(-a // b)


def hints(*pairs):
    row = {}
    for n, (des, layer) in enumerate(pairs, 1):
        row["targetdes%d" % n] = des
        row["targetlayer%d" % n] = layer
    return row


# ---------------------------------------------------------------- parts and runes
CAREERS = [("tank", "坦克"), ("shooter", "射手"), ("support", "辅助"),
           ("fighter", "战士"), ("assassin", "刺客"), ("witcher", "法师")]
ATTR_NAMES = {1: "defence", 2: "dodge", 3: "critical", 4: "strike", 5: "ex_attack_point", 6: "ex_defence_point"}
SUB_COLUMNS = ["sub_critical", "sub_defence", "sub_dodge", "sub_ex_attack_point", "sub_ex_defence_point",
               "sub_spellpower", "sub_strike"]
SLOT_MAIN = {1: 1, 2: 2, 3: 3, 4: 4}


def part_rows():
    parts = []
    for q in range(1, 6):
        for slot in range(1, 5):
            main = SLOT_MAIN[slot]
            row = {"id": 5000000 + q * 10000 + slot * 1000 + 100, "name": "万用零件[S%d]" % slot,
                   "intro": "通用型零件，所有械娘都能安装", "bag_item_type": 50, "equip_quality": q, "pos": slot,
                   "equip_condition": "all", "main_attr": main, "main_" + ATTR_NAMES[main]: 10 * q}
            row.update({c: 20 for c in SUB_COLUMNS})
            row["price_smeltsnum"] = 60 * 2 ** (q - 1)
            parts.append(row)
            for n, (career, cn) in enumerate(CAREERS, 1):
                main = SLOT_MAIN[slot]
                if slot == 4:
                    main = 6 if career in ("tank", "support") else 5
                row = {"id": 5000000 + q * 10000 + slot * 1000 + 200 + n, "name": "%s零件[S%d]" % (cn, slot),
                       "intro": "%s专属零件，只有%s械娘才能安装" % (cn, cn), "bag_item_type": 50,
                       "equip_quality": q, "pos": slot, "equip_condition": career, "main_attr": main,
                       "main_" + ATTR_NAMES[main]: 12 * q}
                row.update({c: 25 for c in SUB_COLUMNS})
                row["price_smeltsnum"] = 80 * 2 ** (q - 1)
                parts.append(row)
    # Further universal parts of quality 1, named by the first kill drops.
    for pid in EXTRA_PARTS:
        slot, main = pid // 1000 % 10, pid // 100 % 10
        row = {"id": pid, "name": "万用零件[S%d]" % slot, "intro": "通用型零件，所有械娘都能安装", "bag_item_type": 50,
               "equip_quality": 1, "pos": slot, "equip_condition": "all", "main_attr": main,
               "main_" + ATTR_NAMES[main]: 10}
        row.update({c: 20 for c in SUB_COLUMNS})
        row["price_smeltsnum"] = 60
        parts.append(row)
    parts.sort(key=lambda r: r["id"])
    return parts


EXTRA_PARTS = [5011200, 5011300, 5011400, 5012200, 5012300, 5012400, 5013500, 5013600, 5014500, 5014600]


def rune_rows():
    runes = []
    levels = {0: range(2, 7), 10: range(2, 5), 20: range(3, 6), 30: range(3, 6), 40: range(4, 7), 50: range(4, 7)}
    for level, qualities in levels.items():
        for q in qualities:
            name = ("新手%s符文" if level == 0 else "%d级%%s符文" % level) % QUALITY_CN[q]
            runes.append({"id": 4000000 + level * 10 + q, "name": name, "intro": "镶嵌在零件上的符文，提升零件属性",
                          "image_id": 4000000 + q - 1, "bag_item_type": 51, "equip_quality": q, "level": level})
    return runes


STRENGTHEN_TOP = {1: 7, 2: 10, 3: 13, 4: 16, 5: 20}


def strengthen_rows():
    rows = []
    for q in range(1, 6):
        for level in range(1, STRENGTHEN_TOP[q] + 1):
            row = {"id": len(rows) + 1, "equip_quality": q, "intensify_level": level}
            for attr in ["critical", "defence", "dodge", "ex_attack_point", "ex_defence_point", "strike"]:
                row[attr] = 5 * q * level
            row["material1"] = 1100000 + min(5, ceil_div(level, 2))
            row["material1_num"] = q
            if level > 10:
                row["material2"] = 1100005
                row["material2_num"] = level - 10
            rows.append(row)
    return rows


EFFECTS = [
    (1, "吸血", "吸血：普攻造成12%吸血效果【4件套】", "hematophagy", 0.12, 4),
    (2, "减伤", "减伤：受到伤害减少4%【2件套】", "extra_defence", 0.04, 2),
    (3, "增伤", "增伤：攻击造成伤害增加4%【2件套】", "extra_attack", 0.04, 2),
    (4, "冷却", "冷却：技能CD减少20%【4件套】", "cd_minus", 0.2, 4),
    (5, "爆伤", "爆伤：暴击伤害增加20%【4件套】", "cri_damage_add", 0.2, 4),
    (6, "强伤", "强伤：强击伤害增加14%【4件套】", "strike_damage_add", 0.14, 4),
    (7, "攻速", "攻速：攻速提高4%【2件套】", "extra_attackspeed", 0.04, 2),
    (9, "闪减", "闪减：闪避减伤效果提高14%【4件套】", "dodge_damage_add", 0.14, 4),
]


def effect_rows():
    return [{"id": i, "name": n, "intro": t, "attr": a, "value": v, "need_count": c, "image_id": str(i)}
            for i, n, t, a, v, c in EFFECTS]


def image_rows():
    rows = [{"id": i, "filePath": "StageRes/role/head_%d.png" % i} for i in range(0, 11)]
    soul_cards = [1320104, 1321204, 1321104, 1320802, 1320202, 1320502, 1321002, 1320405, 1321405, 1320602]
    rows += [{"id": 11 + n, "filePath": "equipment/%d.png" % card} for n, card in enumerate(soul_cards)]
    rows.append({"id": 21, "filePath": "equipment/1400001.png"})
    rows += [{"id": 21 + n, "filePath": "equipment/%d.png" % (1100000 + n)} for n in range(1, 6)]
    rows += [{"id": 30 + n, "filePath": "StageRes/gem/%d.png" % (1100100 + n)} for n in range(1, 9)]
    rows.append({"id": 40, "filePath": "equipment/2020203.png"})
    rows.append({"id": 41, "filePath": "equipment/1400028.png"})
    from gen_content import TASK_IMAGES  # icons of the task list
    rows += [{"id": i, "filePath": path} for i, path in sorted(TASK_IMAGES.items())]
    return rows


# ---------------------------------------------------------------- items
CHIP_KINDS = [(1, "指挥"), (2, "金币"), (3, "合成"), (4, "熔炼"), (5, "通用")]


# Honour prices of the arena shop's goods (res/devserver/shop_rules.json, market 2), by item id;
# the crystals by level.
ARENA_HONOR = {1: 60, 2: 150}
ARENA_GIFT_HONOR = {6700101: 120, 6700102: 120, 6700103: 240}

# The bag's usable items: (id, name, intro, category, quality, diamond price); each opens its own
# drop model 10000000 + id (tools/gen_content.py), except the key, which opens nothing.
BAG_ITEMS = [
    (7700101, "宝箱钥匙", "打开神秘宝箱的钥匙", 77, 3, 50),
    (7800101, "神秘宝箱", "需要宝箱钥匙才能打开，里面装着不少好东西", 78, 4, 100),
    (7900101, "金币袋", "打开后获得20000金币", 79, 2, 30),
    (7900102, "大金币袋", "打开后获得100000金币", 79, 4, 120),
    (8000101, "强化石袋", "打开后获得500强化石", 80, 3, 40),
    (8100101, "魂晶袋", "打开后获得一批魂能结晶", 81, 3, 60),
    (8200101, "助战械娘袋", "打开后随机获得一位助战械娘", 82, 4, 200),
    (8700101, "补给箱", "装满金币、魂晶和打工手册的补给箱", 87, 3, 50),
    (8900101, "零件礼包", "打开后随机获得一个绿色万用零件", 89, 3, 80),
]


def bag_rows():
    rows = []
    for iid, name, intro, category, quality, diamonds in BAG_ITEMS:
        row = {"id": iid, "name": name, "intro": intro, "image_id": iid, "bag_item_type": category,
               "equip_quality": quality, "price_diamond": diamonds}
        if category != 77:
            row["mode_id"] = 10000000 + iid
        rows.append(row)
    return rows


def item_rows(parts):
    items = [{"id": 1000000, "name": "钻石袋", "intro": "打开后可获得大量钻石", "image_id": 1000000,
              "bag_item_type": 88, "equip_quality": 4, "level_limit": 0, "mode_id": 10000000}]
    crystal_price = [4500, 12000, 24000, 44000, 70000]
    for n in range(1, 6):
        row = {"id": 1100000 + n, "name": "%d级魂能结晶" % n, "intro": "蕴含魂能的结晶，车间升级和零件强化都离不开它",
               "image_id": 1100000 + n, "bag_item_type": 11, "equip_quality": n,
               "price": crystal_price[n - 1], "price_diamond": 10 * n}
        if n in ARENA_HONOR:
            row["price_honor"] = ARENA_HONOR[n]
        row.update(hints(("灵械打工获取！", "CommandLayer"), ("便利商店购买！", "MarketLayer"),
                         ("购买补给箱获取魂晶！", "ShopLayer")))
        items.append(row)
    for kind, cn in CHIP_KINDS:
        for level in range(1, 6):
            cid = 1200000 + kind * 100 + level
            row = {"id": cid, "name": "%d级%s芯片" % (level, cn), "intro": "%s车间升级所需的芯片" % cn
                   if kind < 5 else "各个车间高级升级都需要的通用芯片", "image_id": cid, "bag_item_type": 12,
                   "equip_quality": level, "price_diamond": 20 * level}
            if level < 5:
                row.update({"compound_crystal": 1210000 + kind * 100 + level, "compound_price": 5000 * level,
                            "compound_time": 1800 * level})
            row.update(hints(("合成车间合成！", "CompoundLabLayer"), ("商店购买！", "ShopLayer")))
            items.append(row)
        for level in range(1, 5):
            sid = 1210000 + kind * 100 + level
            row = {"id": sid, "name": "%d级%s芯片图纸" % (level, cn),
                   "intro": "与%d级%s芯片一起合成更高级的芯片" % (level, cn), "image_id": sid,
                   "bag_item_type": 14, "equip_quality": level}
            row.update(hints(("灵械打工获取！", "CommandLayer")))
            items.append(row)
    for soul, figure in enumerate(FIGURES, 1):
        for e in range(1, 6):
            hid = 1300000 + figure * 100 + e
            items.append({"id": hid, "name": "%s·契约卡%d" % (ELEMENT_CN[e - 1], figure),
                          "intro": "与械娘签订%s属性契约，解锁或提升她的%s形态" % (ELEMENT_CN[e - 1], ELEMENT_CN[e - 1]),
                          "image_id": hid, "bag_item_type": 13, "equip_quality": 5, "major": soul, "ele": e})
    items.append({"id": 1400001, "name": "研究资料", "intro": "车间研究用的资料", "image_id": 1400001,
                  "bag_item_type": 14, "equip_quality": 2})
    for n, (name, exp) in enumerate([("初级打工手册", 100), ("中级打工手册", 500), ("高级打工手册", 2000)], 1):
        iid = 3200001 + n * 100
        items.append({"id": iid, "name": name, "intro": "喂给助战械娘，提升%d点经验" % exp, "image_id": iid,
                      "bag_item_type": 32, "equip_quality": n + 1, "helpgirl_exp": exp})
    for part in parts:
        row = {k: part[k] for k in ("id", "name", "intro", "bag_item_type", "equip_quality")}
        row["image_id"] = part["id"]
        row.update(hints(("熔炼车间打造！", "SmeltLayer"), ("冒险副本掉落！", "InstanceLayer")))
        items.append(row)
    gifts = [(6700101, "草莓蛋糕", 2, 100, None, "哇，是草莓蛋糕！谢谢灵械师~"),
             (6700102, "珍珠奶茶", 2, 100, None, "甜甜的，好喝！"),
             (6700103, "机油饼干", 3, 200, None, "咔嚓咔嚓……这个味道好怀念~"),
             (6700201, "精致点心", 3, 300, None, "看起来好精致，舍不得吃呢"),
             (6700301, "高级机油", 4, 500, None, "是高级机油！感觉浑身充满了力量！"),
             (6700401, "百合花束", 4, 800, 1, "百合……你怎么知道我喜欢这个？")]
    for gid, name, q, favor, like, feedback in gifts:
        row = {"id": gid, "name": name, "intro": "送给械娘的礼物，增加%d点好感度" % favor, "image_id": gid,
               "bag_item_type": 67, "equip_quality": q, "favor": favor, "gift_feedback": feedback,
               "price_diamond": favor // 10}
        if gid in ARENA_GIFT_HONOR:
            row["price_honor"] = ARENA_GIFT_HONOR[gid]
        if like is not None:
            row["like"] = like
        items.append(row)
    items.append({"id": 6800101, "name": "扭蛋券", "intro": "扭蛋机使用的券，一张抽一次", "image_id": 6800101,
                  "bag_item_type": 68, "equip_quality": 4, "price_diamond": 60})
    items += bag_rows()
    items.append({"id": 6800201, "name": "服装券", "intro": "可以在服装商店兑换服装", "image_id": 6800201,
                  "bag_item_type": 68, "equip_quality": 4})
    from gen_content import extra_items  # the content's own items: assist girls, chips, costumes, ...
    items += extra_items()
    items.sort(key=lambda r: r["id"])
    return items


# ---------------------------------------------------------------- growth and prices
def solve_factor_curve(f_first, f_last, span, a, b, target):
    """Factors f(i) = f_last + (f_first - f_last) * (1 - i / span) ** p for i = a..b, with p
    chosen so that their product is target (bisection; the product falls as p grows)."""
    def factor(p):
        return lambda i: f_last + (f_first - f_last) * (1 - i / span) ** p

    lo, hi = 0.01, 50.0
    for _ in range(200):
        mid = (lo + hi) / 2
        if math.prod(factor(mid)(i) for i in range(a, b + 1)) > target:
            lo = mid
        else:
            hi = mid
    return factor(lo)


def grade_exp_rows():
    # The base curve grows ~4.56% a grade; pinned grades are designer values,
    # the grades between them are geometric steps, rounded.
    base = {}
    anchors = [(20, 2334), (50, 8906), (90, 53088), (91, 55511), (99, 79329), (101, 86735), (102, 90694),
               (120, 202515), (150, 772535)]
    for (g0, v0), (g1, v1) in zip(anchors, anchors[1:]):
        for g in range(g0, g1 + 1):
            base[g] = round(v0 * (v1 / v0) ** ((g - g0) / (g1 - g0)))
    base[100] = round(base[99] * (base[101] / base[99]) ** 0.5)
    # Grades 1 to 19 grow by a falling factor, 1.56 at grade 2 down to 1.10 at 19;
    # the factor curves are solved so that grades 10 and 19 land on their values.
    early = {1: 100, 2: 156}
    f10 = solve_factor_curve(1.56, 1.10, 17, 1, 8, 821 / 156)
    f19 = solve_factor_curve(f10(8), 1.10, 9, 1, 9, 2232 / 821)
    v = 156.0
    for g in range(3, 20):
        v *= f10(g - 2) if g <= 10 else f19(g - 10)
        early[g] = round(v)
    early[10], early[19] = 821, 2232
    rows = []
    for g in range(1, 151):
        if g <= 19:
            exp = early[g]
        elif 91 <= g <= 99:
            exp = base[g] * 3 / 2
        elif g == 100:
            exp = 99999999
        elif g == 101:
            exp = 95409
        else:
            exp = base[g]
        if isinstance(exp, float) and exp.is_integer():
            exp = int(exp)
        rows.append({"id": g, "level": g, "exp": exp})
    return rows


CLASS_CONDITIONS = [
    (1001, "灵械师到达20级", 201), (1002, "进行1次快速战斗", 201), (1003, "通关普通4-10", 201),
    (2001, "灵械师到达40级", 201), (2002, "进行5次快速挂机", 201), (2003, "通关普通20-10", 201),
    (2004, "通关中等10-10", 201), (2005, "熔炼100个零件", 810),
    (3001, "灵械师到达60级", 201), (3002, "进行15次快速挂机", 201), (3003, "通关普通50-10", 201),
    (3004, "通关中等40-10", 201), (3005, "通关困难40-10", 201), (3006, "熔炼500个零件", 810),
    (3007, "进行18次竞技战斗", 900),
    (4001, "灵械师到达80级", 201), (4002, "进行40次快速挂机", 201), (4003, "通关普通80-10", 201),
    (4004, "通关中等70-10", 201), (4005, "通关困难70-10", 201), (4006, "熔炼2000个零件", 810),
    (4007, "进行55次竞技战斗", 900),
    (5001, "灵械师到达100级", 201), (5002, "进行60次快速挂机", 201), (5003, "通关普通100-10", 201),
    (5004, "通关中等90-10", 201), (5005, "通关困难90-10", 201), (5006, "熔炼4000个零件", 810),
    (5007, "进行100次竞技战斗", 900),
    (6001, "灵械师到达100级", 201), (6002, "进行80次快速挂机", 201), (6003, "通关主线60-20（暂未开放）", 201),
    (6006, "熔炼4500个符文", 810), (6007, "进行120次竞技战斗", 900),
]


def diamond_rows():
    kinds = {
        1: [0, 60, 60, 120, 120],
        2: [20, 20, 30, 40, 50],
        3: [10 * (ceil_div(n, 5) - 1) for n in range(1, 21)],
        5: [20 * ceil_div(n, 2) for n in range(1, 21)],
        7: [40 * ceil_div(n, 5) for n in range(1, 21)],
        8: [30 * ceil_div(n, 2) for n in range(1, 11)],
    }
    return [{"id": kind * 1000 + n, "type": kind, "times": n, "costdiamond": cost}
            for kind, costs in kinds.items() for n, cost in enumerate(costs, 1)]


# ---------------------------------------------------------------- cores and arena
CORE_NAMES = ["能源核心", "机械核心", "电力核心", "金属核心", "生物核心"]
CORE_INTRO = {0: "普通却实用", 1: "稳定可靠", 4: "性能卓越", 7: "精英之选", 10: "传说中的完美核心"}
TOP_RANK = 10
STRENGTHEN_CAP = 100  # levels of ranks 0 to 9; rank 10 has none


def core_strengthen_value(rank, level):
    return 2 * (rank + 1) * level


def core_strengthen_gold(rank, level):
    return round(200 * (rank + 1) * 1.02 ** ((level - 1) // 10))


def core_rows():
    rows = []
    for family in range(1, 11):
        alpha = family <= 5
        factor = 1 if alpha else 2
        unlock = 2 * family if alpha else 20 + 2 * (family - 5)
        base_name = CORE_NAMES[(family - 1) % 5] + ("α模块" if alpha else "β模块")
        attr = 10 * factor
        for rank in range(0, TOP_RANK + 1):
            cid = family if rank == 0 else family * 100 + rank
            intro = CORE_INTRO[max(k for k in CORE_INTRO if k <= rank)]
            row = {"id": cid, "name": base_name if rank == 0 else "%s+%d" % (base_name, rank), "intro": intro,
                   "attr": attr, "factor": factor, "rank": rank, "unlock_class": unlock}
            if rank < TOP_RANK:
                row["upgrade"] = family * 100 + rank + 1
            if rank > 0:
                row["price"] = 20000 * rank * factor
                row["material1"] = 1100000 + min(5, ceil_div(rank, 2))
                row["material1_num"] = 5 * rank
                if rank >= 5:
                    row["material2"] = 1200505
                    row["material2_num"] = rank - 4
            row.update({"limit_level": STRENGTHEN_CAP if rank < TOP_RANK else 0, "image_id": cid,
                        "original_intensify_level": 0})
            rows.append(row)
            if rank < TOP_RANK:  # the next rank starts above where this one tops out
                attr += core_strengthen_value(rank, STRENGTHEN_CAP) * factor + 50 * factor * (rank + 1)
    rows.sort(key=lambda r: r["id"])
    return rows


def core_strengthen_rows():
    rows = []
    for rank in range(0, TOP_RANK):
        for level in range(1, STRENGTHEN_CAP + 1):
            rows.append({"id": len(rows) + 1, "equip_rank": rank, "intensify_level": level,
                         "consume_intensitem_number": core_strengthen_gold(rank, level),
                         "strengthen_attribute": core_strengthen_value(rank, level),
                         "intensify_fight_attribute": 2})
    return rows


ARENA = [(1, 1, 1000, 3000), (2, 2, 950, 3000), (3, 3, 900, 3000), (4, 10, 850, 3000), (11, 50, 800, 2500),
         (51, 100, 750, 2500), (101, 200, 700, 2000), (201, 400, 650, 2000), (401, 600, 600, 1500),
         (601, 800, 550, 1500), (801, 1000, 500, 1500), (1001, 1500, 450, 1000), (1501, 2000, 400, 1000),
         (2001, 5000, 350, 1000), (5001, 10000000, 300, 1000)]


# ---------------------------------------------------------------- markets, labs, store
def market_level_rows():
    def layout(row_no):
        cols = {"id": row_no}
        low = [(1, 5), (6, 10), (11, 15), (16, 20), (21, 25), (26, 30), (31, 35), (36, 40), (40, 45), (46, 50)]
        low += [(lo, lo + 4) for lo in range(51, 100, 5)]
        for lo, hi in low:
            group = 1 if hi <= 30 else 2 if hi <= 50 else 3 if hi <= 70 else 4 if hi <= 90 else 5
            cols["_%d_%d" % (lo, hi)] = 140000 + group * 100 + row_no
        for lo in range(210, 1001, 10):
            group = (4 if lo < 250 else 5 if lo < 300 else 6 if lo < 350 else 7 if lo < 400 else 8 if lo < 450
                     else 9 if lo < 500 else 10)
            cols["_%d_%d" % (lo, lo + 9)] = 140000 + group * 100 + row_no
        return cols

    exchange = {"id": 99}
    bands = [(lo, lo + 4) for lo in range(1, 100, 5)] + [(lo, lo + 9) for lo in range(101, 150, 10)]
    for n, (lo, hi) in enumerate(bands, 1):
        exchange["_%d_%d" % (lo, hi)] = 199000 + n
    return [layout(1), layout(2), exchange]


RECHARGE = [
    (1, "月卡", 2, 30, 100, 300, 10, 1, "Recharge_card", "rk.quellmir.999dimond", "30天每日邮件发放100钻石"),
    (2, "60钻石", 1, 6, 60, 300, 5, 1, "Recharge1", "rk.quellmir.60dimond", "另送300钻石（限1次）"),
    (3, "300钻石", 1, 30, 300, 300, 24, None, "Recharge2", "rk.quellmir.300dimond", "另送300钻石（限1次）"),
    (4, "980钻石", 1, 98, 980, 980, 72, None, "Recharge3", "rk.quellmir.980dimond", None),
    (5, "1980钻石", 1, 198, 1980, 1980, 148, None, "Recharge4", "rk.quellmir.1980dimond", None),
    (6, "3280钻石", 1, 328, 3280, 3280, 230, None, "Recharge5", "rk.quellmir.3280dimond", None),
    (7, "6480钻石", 1, 648, 6480, 6480, 420, 1, "Recharge6", "rk.quellmir.6480dimond", None),
]


def recharge_rows():
    rows = []
    for pid, name, kind, rmb, diamond, first, concession, free, image, store, des in RECHARGE:
        row = {"id": pid, "name": name, "type": kind, "rmb": rmb, "diamond": diamond, "first_award": first,
               "concession": concession}
        if free is not None:
            row["ifrefree"] = free
        row.update({"image": image, "appstore_ID": store, "des": des or "另送%d钻石（限1次）" % first})
        rows.append(row)
    return rows


GOLD_SPEED = [90, 100, 120, 140, 160, 190, 220, 250, 300, 340]
SMELT_MIX = ["绿色*4", "绿色*3蓝色*1", "绿色*2蓝色*2", "绿色*1蓝色*3", "蓝色*4", "蓝色*3紫色*1", "蓝色*2紫色*2",
             "蓝色*1紫色*3", "紫色*4", "紫色*3橙色*1"]
LAB_GOLD = [54000, 60000, 72000, 84000, 96000, 114000, 132000, 150000, 180000, 204000]
LAB_CHIP_KIND = {1: 1, 2: 2, 3: 4, 4: 3}  # lab kind -> chip kind (smelt room chips are 12004xx)


def lab_levelup_rows():
    rows = []
    for lab in range(1, 5):
        for level in range(1, 11):
            step = ceil_div(level, 2)
            row = {"id": lab * 1000 + level, "labtype": lab, "level": level, "gold": LAB_GOLD[level - 1],
                   "time": 1800 * 2 ** (level - 1),
                   "material1": 1200000 + LAB_CHIP_KIND[lab] * 100 + step, "material1_num": 1 if level % 2 else 2,
                   "material2": 1100000 + step, "material2_num": 10 if lab == 1 else 5}
            if level >= 9:
                row.update({"material3": 1200505, "material3_num": 1})
            rows.append(row)
    return rows


def main():
    parts = part_rows()
    write("item_data", item_rows(parts))
    write("component_data", parts)
    write("elementstone_data", rune_rows())
    write("component_effect_data", effect_rows())
    write("component_strengthen_data", strengthen_rows())
    write("image_data", image_rows())
    write("grade_exp_data", grade_exp_rows())
    write("class_update_data", [{"id": i, "task_des": t, "jump": j} for i, t, j in CLASS_CONDITIONS])
    write("diamond_update_data", diamond_rows())
    write("core_data", core_rows())
    write("core_strengthen", core_strengthen_rows())
    write("arenaawards_data", [{"id": n, "max": a, "min": b, "diamond": d, "honor": h}
                               for n, (a, b, d, h) in enumerate(ARENA, 1)])
    write("market_data", [
        {"id": 1, "name": "喵酱商店", "time": "09 12 18 00", "consume": 50,
         **{"number%d" % n: n for n in range(1, 7)}},
        {"id": 2, "name": "竞技场商店", "time": "00", "buy_limit": 10, "consume": 10,
         **{"number%d" % n: 150000 + n for n in range(1, 7)}},
        {"id": 4, "name": "零件打造", "time": "00", "consume": 10, **{"number%d" % n: 40 + n for n in range(1, 5)}},
    ])
    write("market_level_data", market_level_rows())
    midas = [0, 60, 60, 60, 90, 90, 90, 120, 120, 120]
    write("handofmidas_data", [{"id": n, "costdiamond": c, "gold": 99, "doublechance": 0.2, "requirevip": 0}
                               for n, c in enumerate(midas, 1)])
    write("recharge_data", recharge_rows())
    write("lab_adventure_data", [{"id": n, "level": 10 * n} for n in range(1, 11)])
    write("lab_compound_data", [{"id": n, "speed_up": round(0.05 * n, 2)} for n in range(1, 11)])
    write("lab_gold_data", [{"id": n, "speed": s, "limit": s * (720 + 80 * (n - 1))}
                            for n, s in enumerate(GOLD_SPEED, 1)])
    write("lab_smelt_data", [{"id": n, "description": d} for n, d in enumerate(SMELT_MIX, 1)])
    write("lab_levelup_data", lab_levelup_rows())


if __name__ == "__main__":
    main()
