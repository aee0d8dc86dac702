"""Picture names the code builds or writes out, which no layout or atlas names
with a size: one line per name or pattern, next to the generator.

    (pattern, kinds, (w, h), role)

- pattern: "{table.column}" takes every value of that column of res/data/<table>.json,
  "{a|b|c}" each choice, "{1-6}" each number;
- kinds: "file" (looked up through the search paths), "frame" (an atlas frame the loading
  scene loads) or "file+frame";
- (w, h): the size drawn, in pixels (design points); None keeps the size a layout gives;
- role: what the picture shows (see draw.py); None lets the name and the layouts decide;
- optionally a condition on the table's rows (a Python expression of its columns).

A screen that builds a new name adds its line here; gen_art.py --check names every literal
of the code that no line, layout or atlas covers.
"""

BOTH = "file+frame"
GIRLS = "id // 10000 != 3"  # the girls and the assist girls; monsters show only as skeletons

BUILT = [
    # ---- scenes
    ("mainScenebg/{loginBG|mainbg|levelBg|zhi_lose|xinpianbg}.jpg", "file", (640, 1136), "scene_bg"),
    ("mainScenebg/fightbg{1-5}_1.png", "file", (960, 190), "fight_near"),
    ("mainScenebg/fightbg{1-5}_2.png", "file", (960, 330), "fight_mid"),
    ("mainScenebg/fightbg{1-5}_3.png", "file", (960, 570), "fight_far"),
    ("mainScenebg/{conversation_data.background}.jpg", "file", (640, 1136), "scene_bg"),
    ("mainScenebg/flash.png", "file", (640, 1136), "flash"),
    ("mainScenebg/word_bg.png", BOTH, (260, 110), "bubble"),
    ("login/logo.png", BOTH, (420, 210), "logo"),
    ("login/editBoxBG.png", BOTH, (400, 60), "field"),
    ("login/{bind|bind_phone}.png", BOTH, (200, 80), "button"),
    ("login/Load strip-bg4.png", BOTH, (500, 30), "bar_track"),
    ("update/upgrade_background.png", "file", (640, 1136), "scene_bg"),
    ("update/{load|upgrade}.png", "file", (500, 30), "bar_fill"),
    ("update/sp.png", "file", (48, 48), "icon:spark"),
    ("update/box.png", "file", (560, 320), "panel"),
    ("update/button.png", "file", (200, 80), "button"),
    ("update/button_on.png", "file", (200, 80), "button_pressed"),
    ("update/button_off.png", "file", (200, 80), "button_disabled"),
    # ---- the bottom bar and its red dots
    ("ListButtonLayer/new/{home|battle1|character|item|mission}.png", BOTH, (128, 120), "navbutton"),
    ("ListButtonLayer/new/{home|battle|character|item|mission}_on.png", BOTH, (128, 120), "navbutton_on"),
    ("reddot/reddot2.png", BOTH, (28, 28), "icon:reddot"),
    # ---- the home screen
    ("Map/{ordinary|secondary|Hard|yanxi|jingsai}.png", BOTH, (120, 56), "button"),
    ("Map/{ordinary|secondary|Hard|yanxi|jingsai}_on.png", BOTH, (120, 56), "button_pressed"),
    ("Map/{boss_|fast_hook}.png", BOTH, (200, 80), "button"),
    ("Map/fast_hook_on.png", BOTH, (200, 80), "button_pressed"),
    ("Map/{model_auto|model_not_auto}.png", BOTH, (100, 60), "button"),
    ("Map/{model_auto|model_not_auto}_on.png", BOTH, (100, 60), "button_pressed"),
    ("Map/Have in hand_bg_{on|off}.png", BOTH, (110, 110), "ring"),
    ("Map/{jiesuo_button|qianghua_button}.png", BOTH, (180, 86), "button"),
    ("Map/{jiesuo_button|qianghua_button}_on.png", BOTH, (180, 86), "button_pressed"),
    ("Map/weijiesuo_button.png", BOTH, (180, 86), "button_disabled"),
    ("Map/{core_data.image_id}.png", BOTH, (80, 80), "core"),
    ("Map/Click_light.png", BOTH, (120, 120), "glow"),
    ("Map/rate.png", "frame", (70, 50), "pill"),
    ("Map/rate_on.png", "frame", (70, 50), "badge"),
    # ---- characters: portraits, chibis, avatars, faces, hub pictures
    ("role/{model_data.role_image}.png", "file", (300, 640), "portrait", GIRLS),
    ("role/{model_data.broken_role}.png", "file", (300, 640), "portrait", GIRLS),
    ("role/{conversation_data.icon}.png", "file", (300, 640), "portrait"),
    ("role/{conversation_data.expression}.png", "file", (300, 640), "portrait"),
    ("role1/{model_data.cute_role}.png", "file", (160, 200), "chibi", GIRLS),
    ("StageRes/role1/{model_data.cute_role}.png", "file", (160, 200), "chibi", GIRLS),
    ("role/wuji/{model_data.head_image}.png", "file", (100, 100), "avatar", GIRLS),
    ("StageRes/role/wuji/{model_data.head_image}.png", "file", (100, 100), "avatar", GIRLS),
    ("role/wuji/10000.png", "file", (100, 100), "avatar"),
    ("role/shop_image/{item_data.image_id}.png", "file", (180, 240), "item", "bag_item_type in (11, 12, 14, 15, 66, 67, 68)"),
    ("expression/{model_data.expression}.png", "frame", (72, 72), "emote"),
    ("expression/{role_conversation_data.expression}.png", "frame", (72, 72), "emote"),
    ("expression/{201-212}_haixiu.png", "frame", (72, 72), "emote"),
    ("{image_data.filePath}", "file", (100, 100), "avatar"),
    ("showNewRole/huode_bg.png", BOTH, (630, 150), "panel"),
    ("TwistEgg/bottom1.png", "frame", (160, 284), "starfield"),
    ("showNewRole/star.png", BOTH, (40, 40), "icon:star"),
    ("ui/skill/skillbg.png", BOTH, (640, 200), "banner"),
    # ---- items, parts and their frames
    ("equipment/{item_data.image_id}.png", "file", (104, 104), "item"),
    ("equipment/{favorevent_data.image_id}.png", "file", (104, 104), "item"),
    ("equipment/{1000000|1000001|1000002}.png", "file", (104, 104), "item"),
    ("public/box/UI_smeltScene_equipBox{1-6}.png", BOTH, (104, 104), "quality"),
    ("parts/{bg_white|bg_green|bg_blue|bg_purple|bg_orange|bg_yellow}.png", BOTH, (104, 104), "quality"),
    ("parts/{bg_white|bg_green|bg_blue|bg_purple|bg_orange|bg_yellow}_1.png", BOTH, (104, 104), "quality"),
    ("parts/{component_effect_data.image_id}.png", BOTH, (104, 104), "part"),
    ("parts/8900001.png", BOTH, (104, 104), "part"),
    ("public/{1|2|3|4|5|6|7|8|9}.png", BOTH, (40, 40), "currency"),
    ("public/part_bg/add_{huo|shui|jin|tu|mu}.png", BOTH, (36, 36), "stat"),
    ("levelScene/suo.png", BOTH, (40, 48), "icon:lock"),
    ("skill_new/skill/{total_skill_data.icon}.png", BOTH, (96, 96), "skill"),
    ("skill_new/buff/{buff_data.buff_image}.png", BOTH, (32, 32), "buff"),
    # ---- hit numbers and their words
    ("fonts/{hitNumber|hitNumber1|critNumber|missNumber|addhurtNumber}.png", "file", (260, 36), "digits"),
    # ---- screens
    ("Bag/{gift|baoshi|kuangshi|parts|else}.png", BOTH, (104, 60), "tab"),
    ("Bag/{gift|baoshi|kuangshi|parts|else}_on.png", BOTH, (104, 60), "tab_on"),
    ("market/{Prop|supply|clothing|miaojiang|jingji|gonghui}.png", BOTH, (150, 64), "tab"),
    ("market/{Prop|supply|clothing|miaojiang|jingji|gonghui}_on.png", BOTH, (150, 64), "tab_on"),
    ("recharge/{recharge_data.image}.png", BOTH, (130, 130), "icon:diamond"),
    ("EquipLayer/{feng|huo|shui|guang|an}_on.png", BOTH, (90, 90), "element_on"),
    ("EquipLayer/{feng|huo|shui|guang|an}_off.png", BOTH, (90, 90), "element_off"),
    ("EquipLayer/choose_role/choose_role_{on|locked}.png", BOTH, (150, 150), "rolecell"),
    ("EquipLayer/choose_role/word_{fight|lock|rest|showgirl}.png", BOTH, (64, 30), "badge"),
    ("Help_figure/new/element_bg_{1-5}.png", BOTH, (140, 180), "element_card"),
    ("Help_figure/new/{select|team|tanxian}.png", BOTH, (64, 30), "badge"),
    ("Help_figure/new/line.png", BOTH, (500, 6), "line"),
    ("Help_figure/new/electric appliance.png", BOTH, (150, 60), "tab"),
    ("Help_figure/new/electric appliance_on.png", BOTH, (150, 60), "tab_on"),
    ("Help_figure/new/soul_on.png", BOTH, (150, 60), "tab_on"),
    ("Goodwell/heart.png", BOTH, (48, 44), "icon:heart"),
    ("Goodwell/{favor_data.title_name}.png", BOTH, (200, 60), "badge"),
    ("Photo/{photo_data.portrait}.png", "file", (560, 320), "album"),
    ("TwistEgg/twist_{1|2|an|feng|guang|huo|shui}.png", "frame", (600, 300), "machine"),
    ("TwistEgg/effect_{white|green|blue|violet|orange|yellow}.png", BOTH, (220, 220), "glow"),
    ("effect/gain_awards/gain_item_{purple|orange|yellow}.png", "file", (200, 200), "glow"),
    ("adventure/{adven_1|adven_2|adven_3|adven_4|adven_5|adven_6}.png", BOTH, (600, 240), "chapter"),
    ("adventure/{baoluan_1|baoluan_2|baoluan_3|baoluan_4|baoluan_5|activity_1|activity_2}.png", BOTH,
     (600, 240), "chapter"),
    ("adventure/word_done{|2}.png", BOTH, (90, 44), "badge"),
    ("StageRes/role1/{model_data.cute_role}.png", "file", (160, 200), "chibi", "id // 10000 == 3"),
    ("zhucheng3/secondlist/activity{|2|3|4}.png", BOTH, (560, 120), "chapter"),
    ("zhucheng3/hub/{maoxian|task|twist|shop|set|share|photo|sign|mail|hide}{|_on}.png", "frame", None, "hubbutton"),
    ("zhucheng3/hub/dot{|_on}.png", "frame", (20, 20), "dot"),
    ("produce/progress_circle.png", BOTH, (160, 160), "ring"),
    ("produce/room{1-4}.png", "frame", (640, 216), "chapter"),
    ("Mall/{market|heishi|recharge}.png", "frame", (560, 260), "chapter"),
    ("Mall/{market|heishi|recharge}_on.png", "frame", (560, 260), "chapter"),
    ("systemrole/{bag|shop}.png", BOTH, (300, 460), "portrait"),
    ("public/public/UI_public_button_5.png", BOTH, (200, 80), "button"),
    ("public/public/row_bg.png", "frame", (120, 60), "pill"),
    ("public/public/mode_fight_on.png", BOTH, (180, 50), "badge"),
    ("public/hunyin_role.png", BOTH, (120, 120), "chest"),
    ("public/UI_battleEnd_gold.png", BOTH, (64, 64), "icon:gold"),
    ("public/UI_battleEnd_diamond.png", BOTH, (64, 64), "icon:diamond"),
    ("public/accelerate_bg1.png", BOTH, (96, 96), "icon:speed"),
    # ---- the touch overlay and the guide
    ("effect/touchEffect/touchCircle{1-3}.png", "file", (64, 64), "ring"),
    ("effect/touchEffect/guideCircle{1-2}.png", "file", (96, 96), "ring"),
    ("guide/finger.png", BOTH, (80, 96), "icon:finger"),
    ("effect/particle/fire.png", "file", (32, 32), "glow"),
]
