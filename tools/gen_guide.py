#!/usr/bin/env python3
"""Writes the tutorial's data under res/data/: the trigger entries (guide_trigger_data),
the guide lists (guide_list_data) and their steps (guide_step_data).

The classes and the system lists are written below in a short notation and expanded
here; the story talks before and after the milestone stages follow their rule.
Run from anywhere: /usr/bin/python3 tools/gen_guide.py"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_tables import write  # noqa: E402

# ================================================================ trigger entries
# Class | level of its screen, end and back entries ("—": none) | entries.
# unlock {level L, mode M}; enter/exit "X" [at "stage"]; end N (a list's end);
# back N (return from system N); fight c.i; "→ N" opens list N; finish ends the class.
CLASSES = """
1|0|1: enter "FirstFight" (log line only); 2: enter "FightLayer" at "0-0" → 99010, listener turn 2 for 1.3, listener turn 4 for 1.4, listener turn 5 for 1.5; 3: fight 1.3 → 2303; 4: fight 1.4 → 2304; 5: fight 1.5 → 2305; 6: exit "FightLayer" at "0-0" → 99019; 7: enter "MainLayer0" → 3000; 8: end 3000 → 3012; 9: back 301 → 3401; 10: back 340 → 2000; 11: enter "ChooseLayer" → 2011, model idle on; 12: end 2011 → 2100, finish
2|—|1: unlock {level 2, mode 1} → 2100, finish
3|—|1: unlock {level 3, mode 1} → 2100, finish
4|—|1: unlock {level 4, mode 1} → 2100, finish
5|4|1: unlock {level 5, mode 1} → 2100; 2: back 211 → 2110; 3: enter "FightLayer" at "1-5" → 100050; 4: exit "FightLayer" at "1-5" → 100059, finish
6|5|1: enter "ChooseLayer" → 3003; 2: end 3003 → 3201, finish
8|—|1: unlock {level 8, mode 1} → 3405, finish
11|10|1: unlock {level 11, mode 1} → 3000; 2: end 3000 → 3202; 3: back 320 → 3287; 4: end 3287 → 3240; 5: end 3240 → 3288, finish
13|—|1: unlock {level 13, mode 1} → 2503, finish
16|15|1: unlock {level 16, mode 1} → 3285; 2: end 3285 → 3000; 3: end 3000 → 3203; 4: back 320 → 3242; 5: end 3242 → 3289, finish
17|16|1: unlock {level 17, mode 1} → 2501; 2: back 250 → 2502; 3: back 251 → 2512; 4: end 2512 → 1011; 5: back 101 → 1014, finish
18|17|1: unlock {level 18, mode 1} → 3286; 2: end 3286 → 3000, finish
19|—|1: unlock {level 19, mode 1} → 7006, finish
21|20|1: enter "ChooseLayer" → 1012; 2: back 101 → 1013; 3: end 1013 → 3011; 4: end 3011 → 3205; 5: back 320 → 3021; 6: end 3021 → 3010; 7: end 3010 → 3402; 8: back 340 → 3013, finish
23|24|1: unlock {level 25, mode 1} → 12101; 2: end 12101 → 1000; 3: end 1000 → 12000; 5: end 12000 → 12102; 6: end 12102 → 6102, finish
24|24|1: exit "AdventureLayer" → 12103; 2: end 12103 → 3221; 3: end 3221 → 3000; 4: end 3000 → 3023, finish
26|25|1: enter "ChooseLayer" → 3000; 2: end 3000 → 3020; 3: end 3020 → 3205, finish
29|29|1: unlock {level 30, mode 1} → 3261; 2: end 3261 → 3000; 3: end 3000 → 3020; 4: end 3020 → 3263; 5: end 3263 → 3240; 6: open point, under Left to the implementer
34|34|1: unlock {level 35, mode 1} → 8003; 2: end 8003 → 1000; 3: end 1000 → 8000; 4: end 8000 → 8004; 5: end 8004 → 8007, finish
41|40|1: enter "ChooseLayer" → 3231, finish
44|44|1: unlock {level 45, mode 1} → 7005; 2: end 7005 → 1000; 3: end 1000 → 7000; 4: end 7000 → 7001; 5: end 7001 → 7002; 6: end 7002 → 7003; 7: end 7003 → 7004, finish
49|49|1: unlock {level 50, mode 1} → 1901; 2: end 1901 → 1000; 3: end 1000 → 1900, finish
56|55|1: enter "ChooseLayer" → 1801; 2: end 1801 → 1001; 3: end 1001 → 1800, finish
59|59|1: unlock {level 60, mode 1} → 10101; 2: end 10101 → 1000; 3: end 1000 → 10100; 4: end 10100 → 10102, finish
61|60|1: enter "ChooseLayer" → 1821; 2: end 1821 → 1001; 3: end 1001 → 1800; 4: end 1800 → 1822, finish
64|64|1: unlock {level 65, mode 1} → 1111; 2: end 1111 → 1110; 3: end 1110 → 1112, finish
69|69|1: unlock {level 70, mode 1} → 4201; 2: end 4201 → 4000; 3: enter "TaskLayer" → 4202, finish
76|75|1: enter "ChooseLayer" → 1511; 2: end 1511 → 1000; 3: end 1000 → 1500; 4: end 1500 → 1512, finish
80|79|1: unlock {level 80, mode 1} → 9001; 2: end 9001 → 1000; 3: end 1000 → 9000; 4: end 9000 → 9002; 5: end 9002 → 9003, finish
86|85|1: enter "ChooseLayer" → 3301; 2: end 3301 → 3000; 3: end 3000 → 3300; 4: end 3300 → 3302; 5: end 3302 → 3303, finish
91|90|1: enter "ChooseLayer" → 1831, finish
105|105|1: enter "FightLayer" at "1-105" → 101050; 2: exit "FightLayer" at "1-105" → 101059; 3: enter "ChooseLayer" → 2601; 4: end 2601 → 2602; 5: end 2602 → 3000; 6: end 3000 → 3022; 7: end 3022 → 3204, finish
106|105|1: unlock {level 106, mode 2} → 12001; 2: end 12001 → 1000; 3: end 1000 → 12000, finish
119|119|1: unlock {level 120, mode 1} → 6001; 2: end 6001 → 1000; 3: end 1000 → 6000; 4: end 6000 → 6101; 5: end 6101 → 6102, finish
141|140|1: enter "ChooseLayer" → 8001; 2: end 8001 → 1000; 3: end 1000 → 8000; 4: end 8000 → 8006; 5: end 8006 → 8005, finish
149|149|1: unlock {level 150, mode 1} → 11001; 2: end 11001 → 1000; 3: end 1000 → 11000; 4: end 11000 → 11002; 5: end 11002 → 11003; 6: end 11003 → 11004, finish
200|200|1: enter "FightLayer" at "1-200" → 102000; 2: exit "FightLayer" at "1-200" → 102009; 3: enter "ChooseLayer" → 11201; 4: end 11201 → 1000; 5: end 1000 → 11000; 6: end 11000 → 11202; 7: end 11202 → 11203, finish
206|205|1: enter "ChooseLayer" → 2603, finish
250|—|1: unlock {level 250, mode 1} → 11111, finish
350|—|1: unlock {level 350, mode 1} → 11121, finish
"""

# Stage-talk classes: the talk before (enter) and/or after (exit) the fight of story stage S.
ENTER_AND_EXIT = [10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 81, 85, 90, 95, 100, 110, 115, 120,
                  125, 130, 135, 140, 145, 150, 155, 160, 165, 170, 175, 180, 185, 190, 195, 220, 225, 240, 245,
                  251, 255, 260, 280, 300, 305, 310, 315, 320, 340, 360, 365, 380, 480, 500]
ENTER_ONLY = [205, 210, 215, 230, 265, 270, 275, 285, 290, 295, 325, 330, 335, 345, 351, 355, 370, 375, 385,
              405, 425, 445, 465, 470, 475, 485, 490, 495]
EXIT_ONLY = [235, 400, 420, 440, 460]
# Where an unlock class holds the stage's number, the talk class takes the next one.
STAGE_OF_CLASS = {81: 80, 251: 250, 351: 350}
# Class 20's ids start at 2.
FIRST_ID = {20: 2}

TRIGGER = {"enter": 1, "exit": 2, "specific": 3, "fight": 4, "unlock": 5, "end": 6, "back": 7}
COND_LEVEL, COND_ALWAYS = 1, 3

# The last entry of class 29 waits on the end of the list its entry 5 opens and closes the
# class with list 3241 (the ids written for it, the end of 3241 and list 3264, never come or
# do not exist, and would hold the tutorial in class 29 for good).
CLASS_29_LAST = '6: end 3240 → 3241, finish'

ENTRY = re.compile(
    r'^(?P<id>\d+): (?:(?P<unlock>unlock \{level (?P<ul>\d+), mode (?P<um>\d+)\})'
    r'|(?P<scene>(?P<dir>enter|exit) "(?P<name>\w+)"(?: at "(?P<stage>[\d-]+)")?)'
    r'|(?P<end>end (?P<endid>\d+))|(?P<back>back (?P<backid>\d+))'
    r'|(?P<fight>fight (?P<fc>\d+)\.(?P<fi>\d+)))'
    r'(?: \(log line only\))?(?: → (?P<list>\d+))?(?P<rest>.*)$')
LISTENER = re.compile(r'listener turn (\d+) for (\d+)\.(\d+)')


def trigger_rows():
    rows = []
    for line in CLASSES.strip().splitlines():
        cls, level, entries = line.split("|")
        cls = int(cls)
        level = None if level == "—" else int(level)
        parts = entries.split("; ")
        if cls == 29:
            parts = [p for p in parts if not p.startswith("6:")] + [CLASS_29_LAST]
        for part in parts:
            m = ENTRY.match(part)
            assert m, part
            r = {"id": cls * 100 + int(m["id"]), "class": cls, "guide": int(m["id"])}
            if m["unlock"]:
                r.update(trigger=TRIGGER["unlock"], number=1, cond=COND_LEVEL,
                         cond_unlock=int(m["ul"]), cond_mode=int(m["um"]))
            elif m["scene"]:
                r.update(trigger=TRIGGER[m["dir"]], scene=m["name"], cond=COND_LEVEL)
                if m["stage"]:
                    r["cond_stage"] = m["stage"]
                else:
                    r["cond_level"] = level
            elif m["end"] or m["back"]:
                r.update(trigger=TRIGGER["end" if m["end"] else "back"],
                         number=int(m["endid"] or m["backid"]), cond=COND_LEVEL, cond_level=level)
            else:
                assert (int(m["fc"]), int(m["fi"])) == (cls, int(m["id"]))
                r.update(trigger=TRIGGER["fight"], cond=COND_ALWAYS)
            if m["list"]:
                r["list"] = int(m["list"])
            rest = m["rest"]
            for n, (turn, c, i) in enumerate(LISTENER.findall(rest), 1):
                r["turn%d" % n] = int(turn)
                r["receiver%d" % n] = int(c) * 100 + int(i)
            if "model idle on" in rest:
                r["model_idle"] = 1
            if "log line only" in part:
                r["log"] = "trigger the FirstFight"
            if rest.endswith("finish"):
                r["finish"] = 1
            rows.append(r)
    for cls in ENTER_AND_EXIT + ENTER_ONLY + EXIT_ONLY:
        stage = STAGE_OF_CLASS.get(cls, cls)
        guide = FIRST_ID.get(cls, 1)
        sides = (["enter"] if cls not in EXIT_ONLY else []) + (["exit"] if cls not in ENTER_ONLY else [])
        for n, side in enumerate(sides):
            rows.append({"id": cls * 100 + guide + n, "class": cls, "guide": guide + n,
                         "trigger": TRIGGER[side], "scene": "FightLayer", "cond": COND_LEVEL,
                         "cond_stage": "1-%d" % stage,
                         "list": 100000 + 10 * stage + (9 if side == "exit" else 0)})
        rows[-1]["finish"] = 1
    rows.sort(key=lambda r: r["id"])
    return rows


# ================================================================ guide lists
# id, then its steps: H a highlight, T a talk, A the unlock announcement; (s) a wait other than
# 0.8 s; /R the end report, /X the finish-fight hook; [classes that open it] (read by nothing here).
SYSTEM_LISTS = """
1000 H/R [23, 34, 44, 49, 59, 76, 80, 106, 119, 141, 149, 200]; 1001 H/R [56, 61]; 1011 T H(0.5)/R [17]; 1012 T H(0.5)/R [21]; 1013 H/R [21]; 1014 T(1) H(0.5)/R [17]
1110 H/R [64]; 1111 A(0.3) T(0.5)/R [64]; 1112 H/R [64]
1300 H/R [-]; 1301 T(0.7)/R [-]; 1302 T H/R [-]
1500 H/R [76]; 1501 T/R [-]; 1502 T/R [-]; 1511 T/R [76]; 1512 T/R [76]
1800 H/R [56, 61]; 1801 A(2) T(0.7)/R [56]; 1802 H/R [-]; 1803 T(4) H/R [-]; 1810 H/R [-]; 1811 T H/R [-]; 1812 H(4)/R [-]; 1821 T/R [61]; 1822 H/R [61]; 1831 T/R [91]
1900 H/R [49]; 1901 A(5) T(0.7)/R [49]; 1902 T H/R [-]; 1903 T(8) H/R [-]
2000 H/R [1]; 2011 T(0.7)/R [1]
2100 H/R [1, 2, 3, 4, 5]; 2101 T H/R [-]; 2102 H/R [-]; 2110 H(1)/R [5]; 2111 T H/R [-]
2200 H/R [-]; 2201 T H/R [-]; 2202 T H/R [-]; 2203 H/R [-]; 2210 H/R [-]; 2211 T H/R [-]
2302 T(0.2) H(0.5)/R [-]; 2303 T(0.2) H(0.5)/R [1]; 2304 T(0.2) H(0.5)/R [1]; 2305 T(0.2) H(0.5)/R [1]; 2306 H(0.2)/R [-]; 2307 H(0.2)/R [-]; 2308 H(0.2)/R [-]; 2309 H(0.2)/R [-]
2400 H/R [-]; 2401 T H/R [-]
2500 H/R [-]; 2501 T H/R [17]; 2502 H/R [17]; 2503 T/R [13]; 2510 H(2.5)/R [-]; 2511 H(2.5)/R [-]; 2512 H/R [17]
2601 T H/R [105]; 2602 H/R [105]; 2603 T/R [206]
3000 H/R [1, 11, 16, 18, 24, 26, 29, 86, 105]; 3001 T H/R [-]; 3002 T H/R [-]; 3003 T H/R [6]; 3004 T H/R [-]; 3010 H/R [21]; 3011 T(6) H/R [21]; 3012 H/R [1]; 3013 H/R [21]; 3020 H/R [26, 29]; 3021 T H/R [21]; 3022 H/R [105]; 3023 T H/R [24]
3100 H(1)/R [-]; 3101 H(1)/R [-]
3200 H/R [-]; 3201 T H/R [6]; 3202 H/R [11]; 3203 H/R [16]; 3204 H T/R [105]; 3205 H/R [21, 26]; 3210 H/R [-]; 3211 T/R [-]; 3212 T H/R [-]; 3213 H/R [-]; 3220 H/R [-]; 3221 T/R [24]; 3222 H/R [-]; 3230 (no steps) [-]; 3231 T/R [41]; 3240 H/R [11, 29]; 3241 H/R [-]; 3242 H/R [16]; 3243 H/R [-]; 3251 T H/R [-]; 3252 H/R [-]; 3260 H/R [-]; 3261 T/R [29]; 3262 T H/R [-]; 3263 T/R [29]; 3281 T/R [-]; 3282 H/R [-]; 3283 H/R [-]; 3284 H(1) T/R [-]; 3285 T/R [16]; 3286 T/R [18]; 3287 T/R [11]; 3288 T/R [11]; 3289 T/R [16]; 3290 T/R [-]
3300 H/R [86]; 3301 T/R [86]; 3302 H/R [86]; 3303 T/R [86]
3400 H(1)/R [-]; 3401 T(5) H/R [1]; 3402 T(5) H/R [21]; 3403 T H/R [-]; 3404 T H/R [-]; 3405 T/R [8]
4000 H/R [69]; 4001 A(0.3) T H/R [-]; 4101 T H/R [-]; 4102 H/R [-]; 4201 T/R [69]; 4202 T H/R [69]
6000 H/R [119]; 6001 A(0.3) T/R [119]; 6100 H/R [-]; 6101 T H/R [119]; 6102 H/R [23, 119]; 6103 T/R [-]
7000 H(1)/R [44]; 7001 H(1)/R [44]; 7002 H(1.5)/R [44]; 7003 H/R [44]; 7004 H T/R [44]; 7005 A(0.3) T/R [44]; 7006 T/R [19]; 7007 H/R [-]
8000 H/R [34, 141]; 8001 T/R [141]; 8002 H/R [-]; 8003 A(0.3) T/R [34]; 8004 H(1.5) T/R [34]; 8005 T H/R [141]; 8006 T H/R [141]; 8007 T H/R [34]
9000 H/R [80]; 9001 A(0.3) T/R [80]; 9002 T H/R [80]; 9003 H/R [80]
10100 H/R [59]; 10101 A(0.3) T/R [59]; 10102 T/R [59]
11000 H/R [149, 200]; 11001 A(0.3) T/R [149]; 11002 T(2) H/R [149]; 11003 H/R [149]; 11004 H/R [149]; 11111 T/R [250]; 11121 T/R [350]; 11131 T/R [-]; 11201 T/R [200]; 11202 H(2)/R [200]; 11203 H(2)/R [200]; 11204 H(1)/R [-]
12000 H(1)/R [23, 106]; 12001 T/R [106]; 12101 A(0.3) T/R [23]; 12102 T H/R [23]; 12103 T(0)/X H(1.5)/R [24]; 12201 T/R [-]
"""

# Announcement pictures by list.
ANNOUNCED = {1111: "HandOfMidasLayer", 1801: "TwisteggLayer", 1901: "HelpfigureLayer", 4001: "TaskLayer",
             6001: "TrainingLayer", 7005: "GoodwellLayer", 8003: "system_smelt", 9001: "ArenaLayer",
             10101: "MarketLayer", 11001: "LabLayer", 12101: "AdventureLayer"}

# Talk steps that play another conversation than their list's id: (list, step) -> conversation.
BORROWED = {(30, 2): 1294, (30, 5): 10550, (30, 8): 10551, (30, 12): 10552, (30, 14): 10553,
            (1811, 1): 1802, (3023, 1): 3222, (3401, 1): 3002, (99010, 2): 2302, (100050, 2): 2307,
            (100150, 2): 100151, (1000040, 1): 100040}

# Highlight rectangles, in the 1136 x 640 landscape frame: centre and size (None: the 20 x 20 default).
SHARED_RECTS = [
    ((1074, 293), (142, 77), [3000, 3001, 3002, 3003, 3004, 3011, 3212, 8007]),
    ((500, 60), (496, 81), [2100, 2101, 2102, 2200, 2201, 2202, 2203]),
    ((900, 410), (155, 82), [3200, 3201, 3204, 3210, 3213, 3220]),
    ((391, 136), (116, 56), [3400, 3401, 3402, 3403, 3404]),
    ((1078, 517), (141, 78), [1000, 1001, 1803]),
    ((253, 140), (167, 59), [3010, 3012, 3013]),
    ((784, 457), (228, 61), [6100, 6101, 12102]),
]
FIRST_FIGHT_RECTS = [((163, 58), (93, 95)), ((280, 85), (93, 95)), ((395, 87), (93, 95)), ((520, 90), (103, 103))]
RECTS = {4001: ((1073, 180), (142, 77)), 12103: ((652, 72), (265, 81)), 100300: ((56, 20), (110, 45)),
         100049: ((655, 73), None), 99019: ((707, 81), (146, 84)), 3: ((1070, 400), None)}
for _c, _s, _ids in SHARED_RECTS:
    for _id in _ids:
        RECTS[_id] = (_c, _s)
for _n, _rect in enumerate(FIRST_FIGHT_RECTS):
    RECTS[2302 + _n] = _rect
    RECTS[2306 + _n] = _rect
# The control each highlight points at: the screen (its node's name) and the path below it,
# one line a control and the lists whose highlights stand on it. The highlight is placed on
# that control of the open screen; the rectangles above only tell which lists share a place.
CONTROLS_BY_LIST = """
ListButtonLayer button_main: 1000 1001 1011 1012 1013 1014 1803 99019 100049
ListButtonLayer button_fight: 3 2000 2110
ListButtonLayer button_equ: 2500 2501 3000 3001 3002 3003 3004 3011 3212 8007
ListButtonLayer button_bag: 3400 3401 3402 3403 3404
ListButtonLayer button_task: 1900
panel_topcost goldbg/addgold: 1110
panel_topcost progressbar_bg/button_add_lv: 3300
HandOfMidasLayer box/button_sure: 1112
MainLayer showGirlBnt: 1300 1302
MainLayer panel_bg1/button_twist: 1800
MainLayer panel_bg1/button_task: 4000 4001
MainLayer panel_bg1/button_maoxian: 6000 12000
MainLayer panel_bg1/button_shangdian: 10100
MainLayer panel_sencondlist/button_jingji: 9000
MainLayer panel_sencondlist/button_market: 8000 11000
MainLayer panel_sencondlist/button_friend: 7000
FightLayer button_bigskill1: 2101 2302 2306
FightLayer button_bigskill2: 2303 2307
FightLayer button_bigskill3: 2304 2308
FightLayer model: 2111 2305 2309
FightLayer panel_button/boss: 2100 2102
FightLayer panel_button/change_fight_role: 2200 2201 2202 2203 2210 2211
FightLayer panel_button/fast_hook: 2400 2401 2601
quick_fight Popup_small/panel_back/button_sure: 2602
FightLayer scrollview_strong/strong_long_bg/button_qianghua: 1500
FightLayer panel_select_stage/button_select: 100300
EquipLayer scrollview_rolelist/button_role1: 3010 3012 3013 3020 3021 3022 3023 3100 3202 3203
EquipLayer scrollview_rolelist/button_role2: 3101
EquipLayer panel_select/part_1/button_add: 2502 2510 3200 3201 3204 3205 3210 3213 3220 3222
EquipLayer panel_select/part_2/button_add: 2511
EquipLayer button_return: 2512
EquipLayer panel_select/skill_masterskill: 3240 3241
EquipLayer panel_select/skill_passiveskill: 3242 3243
EquipLayer panel_yuansu/button_1: 3260
EquipLayer panel_yuansu/button_2: 3251 3262
EquipLayer panel_yuansu/button_3: 3252
EquipLayer panel_select/button_change_cloth: 3282 3283 3284
ClassupdateLayer panel_right/button_fight_0: 3302
TwisteggLayer twistegg_1/button: 1810
TwisteggLayer twistegg_2/button: 1822
TwisteggLayer panel_choose/button_11: 1802 1811
TwisteggLayer panel_result_11/button_sure: 1812
HelpfigureLayer girllist/3040112: 1902
DisplayRoleLayer Role_PowerUp/Button: 1903
TaskLayer button_daily: 4101
TaskLayer button_common: 4102
TaskLayer button_achieve: 4202
InstanceLayer panel_1/panel_left/adven_1: 6100 6101 12102
InstanceLayer framepanel/button_guanka1: 6102 12103
GoodwellLayer button_building/building1: 7001
GoodwellLayer scrollview_home/panel_list1/button_home: 7002
GoodwellLayer panel_role/panel_right/gift: 7003
GoodwellLayer panel_role/panel_confirm/button_sure: 7004
GoodwellLayer panel_role/panel_right/event: 7007
LabLayer button_room3: 8004 8006
SmeltLab framepanel/button_sure: 8002
SmeltLab leftUI/button_bulid: 8005
ArenaLayer frame_bg_single/button_change_0: 9002
ArenaLayer frame_vs/vs_1/panel_cut/button_vs: 9003
LabLayer button_room2: 11002
GoldLab Produce_jinbi/button_upgrade: 11003
GoldLab Produce_jinbi/button_colle: 11004
LabLayer button_room1: 11202
CenterLab frame/button_refresh: 11203
LabLayer button_room4: 11204
"""
CONTROLS = {}
for _line in CONTROLS_BY_LIST.strip().splitlines():
    _where, _ids = _line.split(": ")
    for _id in _ids.split():
        assert int(_id) not in CONTROLS, _id
        CONTROLS[int(_id)] = tuple(_where.split(" "))
LIST_30 = "H(1) T(0.1) H(0.1) H(0.4) T(3) H(0.1) H(1) T(0.2) H(0.1) H(0.5) H(3) T(0.2) H(0.1) T(3) H(0.1) H(3) H(0.5)"
# List 30 walks through the hub and the album; one control a centre.
LIST_30_CONTROLS = {(682, 55): ("MainLayer", "panel_thirdlist/button_photo"),
                    (1070, 510): ("ListButtonLayer", "button_main"),
                    (555, 210): ("MainLayer", "panel_thirdlist/button_sign"),
                    (255, 135): ("PhotoLayer", "bg/photo"), (170, 230): ("PhotoLayer", "bg/files"),
                    (200, 60): ("PhotoLayer", "bg/files_2"), (810, 490): ("PhotoLayer", "bg/button_type1"),
                    (900, 60): ("ListButtonLayer", "button_main"),
                    (300, 440): ("MainLayer", "panel_thirdlist/button_mail")}
LIST_30_CENTRES = [(682, 55), (1070, 510), (555, 210), (255, 135), (170, 230), (200, 60), (810, 490), (255, 135),
                   (200, 60), (900, 60), (900, 60), (300, 440)]

# Story talks: stages with a list before their fight and after it.
BEFORE = [1, 2, 3] + list(range(5, 231, 5)) + list(range(240, 406, 5)) + [425, 430, 445] + list(range(455, 501, 5))
AFTER = ([1, 2, 3, 4] + list(range(5, 226, 5)) + list(range(235, 326, 5))
         + [340, 350, 360, 365, 375, 380, 400, 420, 425, 440, 450, 460, 475, 480, 500])

STEP = re.compile(r'^([HTA])(?:\(([\d.]+)\))?(?:/([RX]))?$')


def parse_steps(text, list_id):
    steps = []
    for token in text.split():
        m = STEP.match(token)
        assert m, (list_id, token)
        kind = {"H": "highlight", "T": "talk", "A": "announce"}[m[1]]
        s = {"kind": kind, "delay": float(m[2]) if m[2] is not None else 0.8}
        if m[3] == "R":
            s["callback"] = "report"
        elif m[3] == "X":
            s["callback"] = "finishfight"
        steps.append(s)
    return steps


def guide_lists():
    lists = {}
    for line in SYSTEM_LISTS.strip().splitlines():
        for item in line.split("; "):
            item = re.sub(r"\s*\[[^\]]*\]\s*$", "", item)
            list_id, _, body = item.partition(" ")
            lists[int(list_id)] = [] if body == "(no steps)" else parse_steps(body, list_id)
    lists[3] = [{"kind": "highlight", "delay": 0}]
    lists[30] = parse_steps(LIST_30, 30)
    lists[99010] = [{"kind": "talk", "delay": 0, "callback": "beginfight"}, {"kind": "talk", "delay": 2.2}]
    lists[99019] = [{"kind": "talk", "delay": 0, "callback": "finishfight"}, {"kind": "highlight", "delay": 0.5}]
    for stage in BEFORE:
        lists[100000 + 10 * stage] = [{"kind": "talk", "delay": 0, "callback": "beginfight"}]
    for stage in AFTER:
        lists[100000 + 10 * stage + 9] = [{"kind": "talk", "delay": 0, "callback": "finishfight"}]
    lists[100010] = [{"kind": "talk", "delay": 0.7}]
    lists[100019] = [{"kind": "talk", "delay": 0}]
    for list_id in (100050, 100150):
        lists[list_id].append({"kind": "talk", "delay": 2.2})
    lists[100300].append({"kind": "highlight", "delay": 2.2, "callback": "report"})
    lists[100049].append({"kind": "highlight", "delay": 2})
    lists[1000040] = [{"kind": "talk", "delay": 0, "callback": "seeui"}]

    highlights_30 = iter(LIST_30_CENTRES)
    for list_id, steps in lists.items():
        for n, s in enumerate(steps, 1):
            if s["kind"] == "talk":
                s["talk"] = BORROWED.get((list_id, n), list_id)
            elif s["kind"] == "announce":
                s["system"] = ANNOUNCED[list_id]
            elif list_id == 30:
                s["x"], s["y"] = next(highlights_30)
                s["screen"], s["control"] = LIST_30_CONTROLS[(s["x"], s["y"])]
            elif list_id in RECTS:
                (s["x"], s["y"]), size = RECTS[list_id]
                if size:
                    s["width"], s["height"] = size
            if s["kind"] == "highlight" and list_id != 30:
                s["screen"], s["control"] = CONTROLS[list_id]
    unused = set(CONTROLS) - {i for i, steps in lists.items() if any(s["kind"] == "highlight" for s in steps)}
    assert not unused, sorted(unused)
    return lists


def main():
    triggers = trigger_rows()
    lists = guide_lists()
    write("guide_trigger_data", triggers)
    write("guide_list_data", [{"id": i, "steps": len(lists[i])} for i in sorted(lists)])
    steps = []
    for list_id in sorted(lists):
        for n, s in enumerate(lists[list_id], 1):
            row = {"id": list_id * 100 + n, "list": list_id, "index": n}
            row.update(s)
            steps.append(row)
    write("guide_step_data", steps)


if __name__ == "__main__":
    main()
