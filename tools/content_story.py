"""Spoken content: tutorial and story dialogues, the hub girls' talk lines,
favour events and their dialogues, profile fields, album pictures and
character files. Read by gen_content.py."""

import os

from content_text import GIRLS, PLACES, ASSISTS, MONSTERS, ELEMENT_CN

# Souls 1..12 in order: (figure, portrait model of her default look, face prefix)
SOUL_FIGURES = [201, 212, 211, 208, 202, 205, 210, 204, 214, 206, 207, 203]
PORTRAIT = {1: "20104", 2: "21204", 3: "21104", 4: "20802", 5: "20202", 6: "20502", 7: "21002", 8: "20405",
            9: "21405", 10: "20602", 11: "20703", 12: "20303"}
GUIDE = ("喵酱", "guider_youbian")
PLAYER = "灵械师"


def girl(soul):
    fig = SOUL_FIGURES[soul - 1]
    return GIRLS[fig][2], PORTRAIT[soul], fig


# ---------------------------------------------------------------- tutorial dialogues
# id -> lines; a line is (who, text[, mood]); who is "guide", "player", a soul number, or
# ("model", motion group, motion index) for the lead model's own dialogues.
TUTORIAL = {
    1: [(("model", "idle", "0"), "你就是新来的灵械师吧？我是书苑的看板娘，今后由我来陪着你。"),
        (("model", "tapbody", "1"), "先用手指在屏幕上横着划一下，让我看看你的手法~")],
    2: [(("model", "taphead", "0"), "划得真漂亮！看来你很快就能指挥械娘们了。"),
        (("model", "idle", "1"), "最后，点一下那根手指指着的地方，和我打个招呼吧！")],
    99010: [("guide", "欢迎来到灵械书苑！我是你的向导喵酱~"), ("guide", "书苑遭到了失控机械的袭击，快和布兰琪一起击退它们吧！"),
            (1, "灵械师大人，请下达指令吧！", "kaixin")],
    2302: [("guide", "械娘们会自动战斗，你只需要在关键时刻帮她们一把。"), ("guide", "看到下面的头像了吗？那是械娘们的XP技能按钮。")],
    2303: [("guide", "XP技能充能完毕了！点击头像释放技能吧！")],
    2304: [("guide", "又一位械娘的技能准备好了，继续点击！")],
    2305: [("guide", "最后一位！把敌人一口气打倒吧！")],
    2307: [("guide", "打倒关卡BOSS之后就能前往下一关了，记得常回来看看哦。")],
    99019: [(1, "呼……总算把它们赶跑了。", "kaixin"), ("player", "干得漂亮，布兰琪。"),
            ("guide", "战斗结束后点击这里，回到主界面看看吧~")],
    1011: [("guide", "点击这里可以返回主界面哦。")],
    1012: [("guide", "新的功能开放了，去主界面看看吧！")],
    1014: [("guide", "在主界面可以找到书苑的所有设施喵~")],
    1111: [("guide", "点金手开放了！用钻石就能换来大把金币，每天第一次还是免费的哦！")],
    1301: [(("model", "tapbody", "0"), "灵械师，今天也要加油哦！"), (("model", "idle", "1"), "有什么需要随时叫我~")],
    1302: [(("model", "taphead", "0"), "摸、摸头什么的……只许一下哦。")],
    1501: [("guide", "核心是提升科技值的关键，科技值越高，械娘们就越强。")],
    1502: [("guide", "核心强化到上限之后，可以用材料进阶成更强的核心。")],
    1511: [("guide", "点击核心就能用金币强化，快试试吧！")],
    1512: [("guide", "强化完成！科技值提高了喵~")],
    1801: [("guide", "扭蛋机开放了！用扭蛋券就能抽取械娘、助战械娘和服装哦！")],
    1802: [("guide", "十连抽一次消耗十张扭蛋券，更划算喵~")],
    1803: [("guide", "抽到的械娘会出现在械娘列表里。")],
    1821: [("guide", "服装扭蛋机里有可爱的服装，穿上还能增加好感度哦。")],
    1831: [("guide", "扭蛋券不够的时候，也可以用钻石直接扭蛋。")],
    1901: [("guide", "助战械娘开放了！她们不直接战斗，却能为出战的械娘提供强力的加成。")],
    1902: [("guide", "集齐碎片就能合成助战械娘，碎片越多星级越高。")],
    1903: [("guide", "给助战械娘喂食打工手册，可以提升她的等级。")],
    2011: [(("model", "idle", "0"), "这里就是灵械书苑的主界面。"), (("model", "tapbody", "1"), "以后就请多多指教啦，灵械师！")],
    2101: [("guide", "点击技能按钮可以随时释放XP技能。")],
    2111: [("guide", "打开自动战斗后，械娘们会自己释放XP技能哦。")],
    2201: [("guide", "这里可以调整出战械娘的阵容。")],
    2202: [("guide", "每位出战械娘还可以带上两位助战械娘。")],
    2211: [("guide", "阵容调整好之后，战斗会立刻使用新的阵容。")],
    2401: [("guide", "挂机收益会一直累积，离线的时候也不会停止喵~")],
    2501: [("guide", "获得了新零件！给械娘装上试试吧。")],
    2503: [("guide", "零件有四个部位，每个部位都能装备一个零件。")],
    2601: [("guide", "快速挂机可以立刻获得两小时的战斗收益。")],
    2603: [("guide", "每天可以快速挂机五次，记得用完哦。")],
    3001: [("guide", "这里是械娘界面，可以查看械娘的属性和技能。")],
    3002: [("guide", "械娘有风、火、水、光、暗五种属性形态，收集契约卡就能解锁。")],
    3003: [("guide", "点击零件栏可以为械娘装备零件。")],
    3004: [("guide", "装备更高品质的零件，械娘会变得更强。")],
    3011: [("guide", "零件可以用魂能结晶强化，提升主属性。")],
    3021: [("guide", "集齐同一套装的零件还能激活套装效果哦。")],
    3201: [("guide", "强化零件需要消耗魂能结晶。")],
    3204: [("guide", "强化成功！零件的属性提升了。")],
    3211: [("guide", "不需要的零件可以拿去熔炼车间熔炼。")],
    3212: [("guide", "点击这里查看零件的详细属性。")],
    3221: [("guide", "符文可以镶嵌在零件上，进一步提升属性。")],
    3222: [("guide", "符文的品质越高，提升的属性就越多。")],
    3231: [("guide", "新的械娘加入了！去械娘界面看看她吧。")],
    3251: [("guide", "切换属性形态，可以克制不同属性的敌人。")],
    3261: [("guide", "风克水、水克火、火克风，光与暗互相克制喵~")],
    3262: [("guide", "换上克制敌人的属性，战斗会轻松很多。")],
    3263: [("guide", "属性形态的等级越高，克制效果就越强。")],
    3281: [("guide", "服装可以改变械娘的外观。")],
    3284: [("guide", "换上新服装之后，械娘的好感度也会提升。")],
    3285: [("guide", "每位械娘的服装都是独一无二的。")],
    3286: [("guide", "服装可以在服装商店用服装券兑换。")],
    3287: [("guide", "械娘的技能会随着战斗自动释放。")],
    3288: [("guide", "点击技能图标可以查看技能说明。")],
    3289: [("guide", "被动技能在战斗开始时就会生效。")],
    3290: [("guide", "XP技能威力巨大，但需要时间充能。")],
    3301: [("guide", "阶级提升了！新的核心槽位已经开放。")],
    3303: [("guide", "完成阶级任务就能进阶，获得丰厚奖励。")],
    3402: [("guide", "背包里的物品可以在这里使用。")],
    3403: [("guide", "礼包打开后可以获得各种道具。")],
    3404: [("guide", "零件背包满了的话，记得拓展或者熔炼哦。")],
    3405: [(("model", "tapbody", "2"), "背包整理得真干净呢~")],
    4001: [("guide", "任务系统开放了！完成任务可以领取丰厚的奖励。")],
    4101: [("guide", "每日任务每天都会刷新，别忘了完成哦。")],
    4201: [("guide", "完成的任务会排在最前面，点击领取奖励吧！")],
    4202: [("guide", "成就任务记录着你在书苑的点点滴滴。")],
    6001: [("guide", "试炼副本开放了！每天都能挑战，奖励助战械娘碎片。")],
    6101: [("guide", "不同的试炼领域会在不同的日子开放，周末全部开放哦。")],
    6103: [("guide", "挑战次数用完了可以用钻石购买。")],
    7004: [("guide", "赠送礼物可以提升械娘的好感度。")],
    7005: [("guide", "好感度系统开放了！和械娘们好好相处吧~")],
    7006: [("guide", "好感度提升后，可以解锁械娘的专属事件和档案。")],
    8001: [("guide", "熔炼零件可以获得熔炼值，用来打造新的零件。")],
    8003: [("guide", "熔炼车间开放了！不需要的零件都可以拿来熔炼。")],
    8004: [("guide", "选择要熔炼的零件，点击熔炼就好啦。")],
    8005: [("guide", "零件打造会随机出现四种零件，消耗熔炼值就能打造。")],
    8006: [("guide", "车间等级越高，能打造的零件品质越好。")],
    8007: [("guide", "熔炼得到的魂能结晶也会放进背包里。")],
    9001: [("guide", "竞技场开放了！和其他灵械师一决高下吧！")],
    9002: [("guide", "设置好防守阵容，别人挑战你的时候就会由她们迎战。")],
    10101: [("guide", "喵酱商店开放了！这里每天会刷新好多好东西喵~")],
    10102: [("guide", "商店每天9点、12点、18点和0点刷新货物。")],
    11001: [("guide", "车间开放了！指挥、金币、熔炼、合成四个车间各有用处。")],
    11002: [("guide", "升级车间需要金币和芯片，升级后效率更高。")],
    11111: [("guide", "金币车间会持续生产金币，装满之前记得收取。")],
    11121: [("guide", "合成车间可以把低级芯片合成为高级芯片。")],
    11131: [("guide", "指挥车间的等级决定了打工任务的等级。")],
    11201: [("guide", "助战械娘可以派去打工，完成后获得奖励和经验。")],
    12001: [("guide", "冒险副本开放了！首次通关不需要挑战券哦。")],
    12101: [("guide", "冒险副本可以获得各职业的专属零件！")],
    12102: [("guide", "选择一个副本，挑战里面的关卡吧。")],
    12103: [("guide", "没有阵亡就通关的关卡，以后可以直接扫荡。")],
    12201: [("guide", "活动副本只在活动期间开放，每关只能通关一次。")],
    1294: [("guide", "这是书苑的旧档案……以后再慢慢看吧。")],
    10550: [("guide", "先点击这里。")], 10551: [("guide", "然后点击这里。")], 10552: [("guide", "再点这里。")],
    10553: [("guide", "完成啦！")],
}


# ---------------------------------------------------------------- story
# The story talks are written scene by scene in story/*.txt, one place of five chapters a
# file. A talk starts with "@N<" (before stage N), "@N>" (after it) or "@N+" (the second talk
# of the list before stage N); each line below it is "WHO：text", where WHO is a girl's
# mark (GIRL_MARKS) or the name of another speaker (OTHER_SPEAKERS), optionally followed by a
# mood mark (MOOD_MARKS). "#" starts a comment line.
STORY_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "story")
GIRL_MARKS = {"布": 1, "艾": 2, "塞": 3, "凛": 4, "莉": 5, "菲": 6, "诺": 7, "薇": 8, "伊": 9, "格": 10,
              "米": 11, "奥": 12}
MOOD_MARKS = {"笑": "kaixin", "平": "zhengchang", "怒": "fanu", "惊": "jingya", "羞": "haixiu",
              "哀": "shangxin"}
# name -> (portrait, figure whose faces the lines wear); None where the speaker has no picture.
OTHER_SPEAKERS = {name: (str(fig * 100 + 1), None) for fig, (name, *_) in ASSISTS.items()}
# The shadows the enemy copies from a freed assist girl wear her picture.
OTHER_SPEAKERS.update({name + "的残影": (str(fig * 100 + 1), None) for fig, (name, *_) in ASSISTS.items()})
OTHER_SPEAKERS.update({name: (str(fig * 100 + 15), None) for fig, (name, *_) in MONSTERS.items()})
# The nun and her reflection wear figure 209's picture and faces; the people of the story have none.
OTHER_SPEAKERS.update({"安洁拉": ("20904", 209), "湖中的安洁拉": ("20904", 209)})
OTHER_SPEAKERS.update({name: (None, None) for name in ("海伦娜", "汉娜", "艾德琳", "守护者", "终焉", "灰袍人", "？？？")})
STORY_LINES = (2, 6)  # lines a story talk holds
LONG_STORY = {100209: 7}  # the album's first picture replays a talk of seven lines
TALK_MARKS = {"<": 0, ">": 9, "+": 1}


def parse_speaker(mark):
    """(who, mood) of a line's mark: who is a soul number, "guide", "player" or another name."""
    for who, mood in ((mark, None), (mark[:-1], mark[-1:])):
        if mood is not None and mood not in MOOD_MARKS:
            continue
        if who in GIRL_MARKS:
            return GIRL_MARKS[who], MOOD_MARKS.get(mood or "平")
        if who == "喵":
            return "guide", None
        if who == "我":
            return "player", None
        if who in OTHER_SPEAKERS:
            return who, MOOD_MARKS.get(mood) if mood else None
    raise ValueError("unknown speaker " + mark)


def parse_story(text, where="story"):
    """{dialogue id: [(who, text, mood)]} of one story file."""
    talks, current = {}, None
    for n, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        at = "%s:%d" % (where, n)
        if line.startswith("@"):
            stage, kind = int(line[1:-1]), line[-1]
            if kind not in TALK_MARKS:
                raise ValueError(at + ": talk mark " + line)
            current = 100000 + 10 * stage + TALK_MARKS[kind]
            if current in talks:
                raise ValueError(at + ": talk %d written twice" % current)
            talks[current] = []
            continue
        if current is None or "：" not in line:
            raise ValueError(at + ": line outside a talk or without a speaker: " + line)
        mark, said = line.split("：", 1)
        who, mood = parse_speaker(mark.strip())
        if not said.strip():
            raise ValueError(at + ": empty line")
        talks[current].append((who, said.strip(), mood))
    return talks


def story_talks(stage_count):
    """Every story talk: before and after each stage 1..stage_count, and 100151."""
    talks = {}
    for name in sorted(os.listdir(STORY_DIR)):
        if name.startswith("arc") and name.endswith(".txt"):
            with open(os.path.join(STORY_DIR, name), encoding="utf-8") as f:
                part = parse_story(f.read(), name)
            clash = set(part) & set(talks)
            assert not clash, "%s writes talks again: %s" % (name, sorted(clash))
            talks.update(part)
    wanted = {100000 + 10 * s + k for s in range(1, stage_count + 1) for k in (0, 9)} | {100151}
    missing, extra = sorted(wanted - set(talks)), sorted(set(talks) - wanted)
    assert not missing, "story talks not written: %s" % missing[:20]
    assert not extra, "story talks for no stage: %s" % extra[:20]
    said = {}
    for d, lines in sorted(talks.items()):
        low, high = STORY_LINES
        if d in LONG_STORY:
            low = high = LONG_STORY[d]
        assert low <= len(lines) <= high, "talk %d has %d lines" % (d, len(lines))
        for who, text, mood in lines:
            assert text not in said, "talk %d repeats a line of talk %d: %s" % (d, said.get(text), text)
            said[text] = d
    return talks


def story_sides(lines):
    """The side of each line: with the player in the talk she stands left and everyone else
    right; in a talk among others the speakers take right and left by turns of first appearance."""
    whos = [who for who, *_ in lines]
    if "player" in whos:
        return ["L" if who == "player" else "R" for who in whos]
    order = []
    for who in whos:
        if who not in order:
            order.append(who)
    return ["R" if order.index(who) % 2 == 0 else "L" for who in whos]


def speaker_columns(who):
    """The columns of one line's speaker."""
    if isinstance(who, tuple):  # the lead model: motion group and index
        return {"speaker": "model", "showName": who[1], "icon": who[2]}
    if who == "guide":
        return {"speaker": "R", "showName": GUIDE[0], "icon": GUIDE[1]}
    if who == "player":
        return {"speaker": "L", "showName": PLAYER}
    if isinstance(who, str):
        icon = OTHER_SPEAKERS[who][0]
        return {"speaker": "R", "showName": who, **({"icon": icon} if icon else {})}
    name, icon, fig = girl(who)
    return {"speaker": "R", "showName": name, "icon": icon}


def face_of(who, mood):
    """The face a line wears: the speaker's figure and the mood, where she has faces."""
    if mood is None or who in ("guide", "player") or isinstance(who, tuple):
        return None
    fig = OTHER_SPEAKERS[who][1] if isinstance(who, str) else girl(who)[2]
    return "%d_%s" % (fig, mood) if fig else None


def line_rows(dialogue, first_id, lines, background=None, sides=None):
    """Rows of one talk; a line is (who, text[, mood]); `sides` overrides each line's side."""
    rows = []
    for n, line in enumerate(lines):
        who, text = line[0], line[1]
        row = {"id": first_id + n, "classification": dialogue}
        row.update(speaker_columns(who))
        if sides:
            row["speaker"] = sides[n]
        face = face_of(who, line[2] if len(line) > 2 else None)
        if face:
            row["expression"] = face
        row["dec"] = text
        if background:
            row["background"] = background
        row["skip"] = 1
        rows.append(row)
    return rows


def conversation_rows(stage_count=1000):
    rows = []
    for d, lines in sorted(TUTORIAL.items()):
        assert len(lines) <= 9
        rows += line_rows(d, 10 * d + 1, lines, background=None if d < 99000 else "fightbg1")
    for d, lines in sorted(story_talks(stage_count).items()):
        s, k = (d - 100000) // 10, d % 10
        first = 1000000 + 100 * s + (0 if k == 9 else 10 * (k + 1)) + 1
        bg = "fightbg%d" % (((s - 1) // 10) % 4 + 1)
        rows += line_rows(d, first, lines, background=bg, sides=story_sides(lines))
    return rows


# ---------------------------------------------------------------- hub talk
# soul -> (small talk groups 1..3, greeting, the two lines after three cycles); a line is
# (text, face mood or None). Group sizes are fixed by the designers.
TALK = {
    1: ([[("灵械师大人，今天的训练完成了吗？", "zhengchang"), ("布兰琪已经做完一百个俯卧撑了！", "kaixin"), ("下次一起训练吧？", "haixiu")],
         [("诶？你在看我的手套吗？", "jingya"), ("这是学姐送给我的礼物。", "zhengchang"), ("戴上它的时候，感觉什么都能打倒！", "kaixin"),
          ("……当然，灵械师大人除外啦。", "haixiu")],
         [("肚子好饿……", "shangxin"), ("我们去食堂吧，今天有草莓蛋糕！", "kaixin")]],
        "从今天开始，布兰琪就是你的专属护卫了！", ["每天都能和灵械师大人待在一起，真好。", "以后也请多多指教！"]),
    2: ([[("哼，别老盯着我看！", "fanu"), ("……也、也不是不可以啦。", "haixiu"), ("看够了就去工作！", "fanu")],
         [("我的枪法可是书苑第一！", "kaixin"), ("不信？那就比一比吧！", "zhengchang"), ("输的人请喝奶茶哦~", "kaixin"), ("嘿嘿，说好了！", "kaixin")],
         [("今天的靶子好像特别好打。", "zhengchang"), ("是因为你在旁边吗？", "haixiu"), ("才、才不是那个意思！", "fanu"), ("忘掉刚才的话！", "fanu")]],
        "艾莉卡来啦！有我在，什么敌人都别想靠近！", ["哼，陪你聊了这么久，要好好谢谢我哦。", "……明天也会来找你的。"]),
    3: ([[("灵械师大人，要听我唱歌吗？", "kaixin"), ("这首歌是春天的味道哦。", "zhengchang"), ("啦啦啦~", "kaixin")],
         [("受伤了要告诉我哦。", "zhengchang"), ("我会一直守护大家的。", "kaixin")],
         [("书苑的樱花开了呢。", "kaixin"), ("下次一起去赏花吧。", "haixiu")]],
        "我是塞西莉亚，愿歌声为你带来平静。", ["和你在一起的时光，就像春天一样温暖。", "谢谢你一直陪着我。"]),
    4: ([[("……", "zhengchang"), ("不用在意，我只是在冥想。", "zhengchang"), ("心如止水，刀才会快。", "zhengchang")],
         [("你的剑术基础不错。", "zhengchang"), ("要不要我教你？", "haixiu")],
         [("这把刀叫“绝影”。", "zhengchang"), ("是我唯一的伙伴……现在，也许不是唯一了。", "haixiu")]],
        "凛。从今天起，我的刀为你而挥。", ["……和你说话，感觉还不坏。", "明天见。"]),
    5: ([[("嘻嘻，被发现了？", "kaixin"), ("我可是在暗处保护你哦。", "haixiu")],
         [("月亮出来的时候，我最有精神了。", "kaixin"), ("要不要一起去夜游？", "haixiu"), ("不会让你被怪物抓走的~", "kaixin")],
         [("嘘——", "zhengchang"), ("有人在偷听我们说话。", "jingya"), ("……骗你的啦！", "kaixin"), ("你刚才的表情好好笑！", "kaixin")]],
        "我是莉莉丝。放心，我的刀只对着敌人。", ["你身上的味道，我已经记住了哦。", "以后不管你在哪里，我都能找到你~"]),
    6: ([[("魔导书又被我烧焦了……", "shangxin"), ("明明只是想点个蜡烛……", "shangxin"), ("你、你不许笑！", "fanu")],
         [("火焰魔法才不是只会破坏！", "fanu"), ("冬天的时候，我可以帮你取暖哦。", "haixiu"), ("……前提是不把你烤焦。", "jingya")],
         [("我在练习新的魔法。", "kaixin"), ("这次一定不会失误！", "kaixin")]],
        "菲娅参上！炽焰魔导的力量，让你见识一下！", ["今天一次都没有烧到东西！", "一定是因为你在身边吧……"]),
    7: ([[("轰隆隆——", "kaixin"), ("电锯的声音是不是很帅？", "kaixin"), ("诶？很吵吗？", "jingya")],
         [("我最喜欢改装机械了！", "kaixin"), ("下次帮你的核心也改装一下吧！", "kaixin")],
         [("锯子又钝了……", "shangxin"), ("你能陪我去工坊吗？", "haixiu")]],
        "诺拉来也！让我们大闹一场吧！", ["今天也超开心的！", "明天也要一起疯！"]),
    8: ([[("……", "zhengchang"), ("你挡住我的视线了。", "zhengchang"), ("……不过，这样也好。", "haixiu")],
         [("狙击手要学会等待。", "zhengchang"), ("我已经等了很久了。", "haixiu")],
         [("风速三，湿度六十。", "zhengchang"), ("今天是适合约会的天气。", "haixiu")]],
        "薇拉。目标已确认：你。", ["观察完毕。结论：你是个好人。", "……我会继续观察的。"]),
    9: ([[("雷光啊……", "zhengchang"), ("啊，你来了！", "kaixin")],
         [("打雷的时候你会害怕吗？", "zhengchang"), ("不用怕，雷电是我的朋友。", "kaixin"), ("也会保护你的。", "haixiu")],
         [("今天的咏唱练习结束了。", "zhengchang"), ("一起去吃点东西吧？", "kaixin"), ("我请客哦！", "kaixin")]],
        "我是伊芙，雷光的咏唱者。请多指教。", ["和你在一起，心里暖洋洋的，一点都不像雷雨天。", "下次也要来找我哦。"]),
    10: ([[("站在我身后就好。", "zhengchang"), ("不管什么攻击，我都会挡下来。", "zhengchang"), ("这是骑士的誓言。", "zhengchang"),
           ("嗯？你问我累不累？", "jingya"), ("……有你在，就不累。", "haixiu")],
          [("盾牌要每天擦亮。", "zhengchang"), ("这样才能映出敌人的身影。", "zhengchang"), ("也能映出你的笑容。", "haixiu")],
          [("今天的巡逻结束了。", "zhengchang"), ("书苑一切正常。", "kaixin"), ("……你一直在等我吗？", "haixiu")]],
         "格洛丽亚，愿以此盾守护于你。", ["守护你，是我最骄傲的事。", "今天也辛苦了。"]),
    11: ([[("嘿咻！", "kaixin"), ("看我举起这么重的锤子！", "kaixin"), ("厉害吧厉害吧？", "kaixin")],
          [("米娅饿了……", "shangxin"), ("有没有好吃的？", "haixiu"), ("蛋糕！米娅最喜欢蛋糕了！", "kaixin")],
          [("锤子敲下去的时候，", "zhengchang"), ("整个地面都会咚咚咚地响！", "kaixin"), ("要不要试一试？", "kaixin"),
           ("……算了，你的小身板会被震飞的。", "jingya")]],
         "米娅来了！敌人什么的，一锤子就解决啦！", ["今天玩得好开心！", "明天还要陪米娅玩哦！"]),
    12: ([[("呵呵，你在害怕吗？", "kaixin"), ("放心，我不会电你的。", "zhengchang"), ("……大概。", "kaixin"),
           ("开玩笑的啦~", "kaixin")],
          [("电流在指尖跳舞的感觉……", "zhengchang"), ("真是美妙呢。", "kaixin"), ("你也想感受一下吗？", "haixiu")],
          [("今天的实验很成功。", "kaixin"), ("作为奖励，", "zhengchang"), ("允许你陪我喝下午茶哦。", "haixiu")]],
         "我是奥黛丽。呵呵，你会成为我最有趣的实验对象吗？", ["和你聊天比做实验还有意思呢。", "明天也要准时来哦~"]),
}
GROUP_SIZES = {1: (3, 4, 2), 2: (3, 4, 4), 3: (3, 2, 2), 4: (3, 2, 2), 5: (2, 3, 4), 6: (3, 3, 2), 7: (3, 2, 2),
               8: (3, 2, 2), 9: (2, 3, 3), 10: (5, 3, 3), 11: (3, 3, 4), 12: (4, 3, 3)}


def talk_rows():
    groups, lines = [], []
    for soul in range(1, 13):
        small, greeting, after = TALK[soul]
        assert tuple(len(g) for g in small) == GROUP_SIZES[soul], soul
        entries = [(g, h, [(t, m, 1) for t, m in small[g - 1]]) for g, h in ((1, 1), (2, 2), (3, 3))]
        entries.append((101, 11, [(greeting, "kaixin", 2)]))
        entries.append((201, 21, [(t, "haixiu", 3) for t in after]))
        fig = SOUL_FIGURES[soul - 1]
        for g, h, texts in entries:
            key = soul * 1000 + g
            row = {"classification": key}
            for n, (text, mood, cls) in enumerate(texts, 1):
                lid = soul * 10000 + 100 * h + n
                row["conversation%d" % n] = lid
                line = {"id": lid, "classification": key, "class": cls, "dec": text}
                if mood:
                    line["expression"] = "%d_%s" % (fig, mood)
                if cls == 1:
                    line["favorability"] = 10
                lines.append(line)
            groups.append(row)
    return groups, lines


# ---------------------------------------------------------------- favour events
# Written in story/favour.txt: "@ID title" starts the talk of favour event ID (20000 + soul x 100
# + n), its lines are "WHO：text" as in the story files; only the girl herself and the player speak.
EVENT_IMAGE = {1: 1320104, 2: 1321204, 3: 1321104, 4: 1320802, 5: 1320202, 6: 1320502, 7: 1321002, 8: 1320405,
               9: 1321405, 10: 1320602, 11: 1320703, 12: 1320303}
EVENT_FILE_ORDER = [1, 5, 12, 8, 6, 10, 11, 4, 7, 3, 2, 9]
EVENT_LEVELS = [2, 6, 10]
EVENT_LINES = (6, 12)


def favour_events():
    """{event id: (title, [(who, text, mood)])}, three events for each girl."""
    events, current = {}, None
    with open(os.path.join(STORY_DIR, "favour.txt"), encoding="utf-8") as f:
        for n, raw in enumerate(f.read().splitlines(), 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("@"):
                number, title = line[1:].split(None, 1)
                current = int(number)
                assert current not in events, "favour event %d written twice" % current
                events[current] = (title.strip(), [])
                continue
            mark, said = line.split("：", 1)
            who, mood = parse_speaker(mark.strip())
            assert who in ("player", (current - 20000) // 100), "favour.txt:%d: %s speaks in %d" % (n, who, current)
            events[current][1].append((who, said.strip(), mood))
    assert sorted(events) == [20000 + soul * 100 + n for soul in range(1, 13) for n in (1, 2, 3)]
    for event, (title, lines) in events.items():
        assert EVENT_LINES[0] <= len(lines) <= EVENT_LINES[1], "favour event %d has %d lines" % (event, len(lines))
    return events


def favor_event_rows():
    events = favour_events()
    rows = []
    for soul in EVENT_FILE_ORDER:
        for n in (1, 2, 3):
            event = 20000 + soul * 100 + n
            rows.append({"id": event, "class": soul, "level": EVENT_LEVELS[n - 1],
                         "image_id": EVENT_IMAGE[soul], "name": events[event][0]})
    return rows


def favor_conversation_rows():
    rows = []
    for event, (title, lines) in sorted(favour_events().items()):
        first = (event - 20000) * 100 + 1
        rows += line_rows(event, first, lines, background="levelBg", sides=["L"] * len(lines))
    return rows


# ---------------------------------------------------------------- profile fields
FIELDS = ["性格", "年龄", "灵械名", "爱好", "血型", "身高", "体重", "生日", "星座", "喜食", "喜欢色", "理想", "重要人", "三围",
          "弱点", "重要事"]
FIELD_LEVELS = [1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8, 9, 10]
PROFILES = {
    1: ["元气", "16", "百合重拳", "格斗训练", "O型", "158cm", "46kg", "4月12日", "白羊座", "草莓蛋糕", "粉色", "成为书苑最强的护卫",
        "学姐", "82/56/83", "怕黑", "守护学姐留下的书苑"],
    2: ["傲娇", "15", "星坠枪火", "射击、奶茶", "B型", "152cm", "42kg", "8月3日", "狮子座", "珍珠奶茶", "红色", "百发百中",
        "还没有……才不告诉你", "78/55/80", "被夸奖", "赢过灵械师一次"],
    3: ["温柔", "17", "春日圣歌", "唱歌、照顾花草", "A型", "162cm", "47kg", "3月21日", "白羊座", "蜂蜜柠檬茶", "嫩绿色", "让所有人都不再受伤",
        "书苑的大家", "84/57/85", "不会拒绝别人", "春天的第一场音乐会"],
    4: ["沉稳", "18", "绝影刀锋", "冥想、练刀", "AB型", "165cm", "49kg", "11月7日", "天蝎座", "抹茶", "墨色", "刀道的极致",
        "师父", "83/56/84", "不擅长表达", "继承师父的刀"],
    5: ["神秘", "17", "月下暗刃", "夜游、恶作剧", "B型", "160cm", "45kg", "10月31日", "天蝎座", "黑巧克力", "暗紫色", "不再躲在影子里",
        "秘密", "85/55/84", "阳光太刺眼", "第一次被人找到"],
    6: ["冒失", "15", "炽焰魔导", "研究魔导书", "O型", "150cm", "41kg", "7月22日", "巨蟹座", "烤红薯", "橙色", "成为大魔导师",
        "魔导书的作者", "77/54/79", "控制不住火候", "第一次成功施法"],
    7: ["活泼", "16", "雷霆电锯", "改装机械", "A型", "157cm", "44kg", "6月6日", "双子座", "汉堡", "亮黄色", "造出世界上最酷的机器",
        "工坊的老师傅", "80/57/82", "安静不下来", "烟花大会"],
    8: ["冷静", "17", "激光狙击", "观察、天文", "AB型", "163cm", "46kg", "1月15日", "摩羯座", "黑咖啡", "深蓝色", "看清一切",
        "观察对象", "81/55/82", "被近距离注视", "天台上的星空"],
    9: ["纯真", "15", "雷光咏唱", "咏唱、收集石头", "O型", "151cm", "40kg", "5月20日", "金牛座", "牛奶布丁", "淡紫色", "让雷光温柔起来",
        "灵械师", "76/54/78", "咏唱忘词", "第一次独立咏唱"],
    10: ["认真", "18", "铁壁守护", "擦盾牌、巡逻", "A型", "170cm", "55kg", "9月9日", "处女座", "黑面包", "银白色", "守护所有人",
         "守护之人", "88/60/89", "不会撒娇", "骑士的誓言"],
    11: ["天然", "14", "震地重锤", "吃东西、睡觉", "O型", "145cm", "38kg", "12月24日", "摩羯座", "蛋糕", "天蓝色", "吃遍书苑的甜点",
         "做蛋糕的人", "72/52/74", "饿肚子", "圣诞节的大蛋糕"],
    12: ["腹黑", "18", "电弧魔女", "实验、下午茶", "B型", "166cm", "48kg", "2月14日", "水瓶座", "红茶配司康", "酒红色", "揭开魂能的秘密",
         "有趣的人", "86/56/86", "真心话", "第一次被人担心"],
}


def favor_file_rows():
    rows = []
    for n, (field, level) in enumerate(zip(FIELDS, FIELD_LEVELS), 1):
        rows.append({"id": n, "filename": field, "unlock_level": level,
                     "values": [PROFILES[soul][n - 1] for soul in range(1, 13)]})
    return rows


# ---------------------------------------------------------------- album
# The album's pictures: the scene after every 20th stage, in story order.
PHOTO_TITLES = ["冷饮部的胜利", "转播室的录像", "三分钟的约定", "台灯下的长夜", "图书馆的摇篮曲",
                "扇子与粗人", "只为守护出鞘", "镜中的学姐", "祭典的灯笼", "骑士之盾",
                "洗净的影子", "刚刚好的风", "不再饥饿", "辛苦了", "钟声再响",
                "导师的曲子", "合上的书", "雨停的站台", "末班车发车", "清醒的铃声",
                "修女的答案", "米娅的拥抱", "电视塔的晚安", "饭好了", "星辰交汇之夜",
                "轻声的谢谢", "风里的两个人", "剑客的归宿", "映着阳光的碎片", "回家的路",
                "骑士的回礼", "孤单变成想念", "刚刚好的温度", "一点点就够了", "归途号起飞",
                "最后一碗饭", "一个音一个魂灵", "未完待续", "替学姐撑伞", "通往神殿的诗",
                "湖上的铃", "湖中的修女", "第四次的拥抱", "换一个结局", "光之桥",
                "故事读完了", "塔里的摇篮曲", "合上的扇子", "最后的剑礼", "新的约定"]


def photo_rows(count):
    assert count == len(PHOTO_TITLES)
    rows = []
    for i in range(1, count + 1):
        stage = 20 * i
        place = PLACES[min(len(PLACES) - 1, (2 * i - 1) // 5)]
        rows.append({"id": 100 + i, "name": "%s·%s" % (place, PHOTO_TITLES[i - 1]),
                     "portrait": 100 + i, "unlock_level": stage, "classification": 100000 + 10 * stage + 9,
                     "unlock_condition": "通关简单%d-10解锁" % (2 * i)})
    return rows


DECLARATIONS = {
    1: ("拳头是用来守护重要之人的！", "布兰琪", "书苑格斗社的王牌，性格开朗直率。为了守护学姐留下的书苑，每天坚持特训。"),
    2: ("子弹不会说谎，我也不会！", "艾莉卡", "射击社的天才少女，嘴上不饶人，其实比谁都在意同伴。"),
    3: ("只要歌声还在，就不会有人孤单。", "塞西莉亚", "圣歌班的首席，温柔的治愈者，总是默默照顾着每一个人。"),
    4: ("刀不出鞘，心不动摇。", "凛", "沉默寡言的剑客，继承了师父的名刀“绝影”。"),
    5: ("月光照不到的地方，就是我的舞台。", "莉莉丝", "神出鬼没的暗杀者，喜欢恶作剧，真实身份是个谜。"),
    6: ("下一次一定不会失败的！", "菲娅", "努力却冒失的魔导见习生，梦想成为大魔导师。"),
    7: ("没有什么是一把电锯解决不了的！", "诺拉", "工坊里的机械狂人，热爱一切会轰隆作响的东西。"),
    8: ("看清了，才能命中。", "薇拉", "冷静的狙击手，习惯观察一切，唯独不擅长被人注视。"),
    9: ("雷光啊，请温柔地回应我。", "伊芙", "年幼的雷光咏唱者，害怕雷声却能驾驭雷电。"),
    10: ("此盾在，身后之人必在。", "格洛丽亚", "书苑骑士团的团员，以守护为己任的坚强少女。"),
    11: ("一锤子下去，什么烦恼都没啦！", "米娅", "力大无穷的小个子，最大的爱好是吃甜点。"),
    12: ("呵呵，真相往往藏在电流之中。", "奥黛丽", "研究魂能的天才魔女，喜欢捉弄人，内心却很寂寞。"),
}
PORTRAIT_FILES = {1: "20104", 2: "21204", 3: "21104", 4: "20802", 5: "20202", 6: "20502", 7: "21002", 8: "20405",
                  9: "21405", 10: "20602", 11: "20703", 12: "20303"}


# What each assist girl says on her file, in the voice the story gives her.
ASSIST_QUOTES = {
    401: "弄脏了也没关系，交给我，保证洗得干干净净！", 402: "冷冰冰的是外表，冰淇淋要不要分你一半？",
    403: "不冷不热，刚刚好的风，才最舒服。", 404: "下一条新闻：灵械师今天也很努力！",
    405: "肚子饿的时候，就来找我聊聊天吧。", 406: "只要愿意等我三分钟，我就能让你暖和起来。",
    407: "停下来也没关系，有人会记得我的风。", 408: "熬夜的时候，我陪你等到天亮。",
    409: "饭好了！快来吃，要趁热哦！", 410: "轻轻地说，我也听得见。",
    501: "有人在听，琴声就不会寂寞。", 502: "本小姐的扇子，也可以为你扇一扇。",
    503: "故事太长的话，我们一人读一页。", 504: "此剑出鞘，只为守护。",
    505: "下雨了吗？站到我的伞下来吧。", 506: "镜子映出的，是站在镜前的你。",
    507: "字，是用来写诗的。", 508: "迷路了就看看我，我照着回家的路。",
    509: "叮铃——醒一醒，看清你想去的地方。", 510: "此盾守护的，是盾后的人。",
}
MONSTER_NOTES = {
    301: "书苑最常见的守卫机械。被芯片控制后，会把手边的东西都拆来当盾牌。",
    302: "原本用来点燃锅炉的机械，失控后把火焰对准了一切。",
    303: "会模仿人的阵型，方阵越排越整齐。", 304: "搬运重物的巨像，关节的缝隙是它唯一的弱点。",
    305: "专挑镜子和地板敲打，好像在找藏起来的东西。", 306: "熔炉里诞生的魔像，吸收火焰就会变大。",
    307: "失去命令后会到处乱跑，撞伤自己也停不下来。", 308: "锯片只用一颗螺丝固定，是工坊省下来的成本。",
    309: "伪装成树、挂在窗口，耐心地等人走进射界。", 310: "导弹会追着人跑，只是转弯很慢。",
    311: "本是修补机械的浮游炮，被芯片改成了替敌人疗伤的帮手。",
}


def photo_file_rows(assist_figures, monster_families):
    rows = []
    for soul in range(1, 13):
        quote, who, background = DECLARATIONS[soul]
        rows.append({"id": soul, "type": 1, "name": girl(soul)[0], "model_id": PORTRAIT_FILES[soul],
                     "declaration": quote + "——" + who, "Background": background})
    for fig in assist_figures:  # files 13 .. 112: every assist-girl family
        name, english, intro = ASSISTS[fig]
        for e in range(1, 6):
            rows.append({"id": len(rows) + 1, "type": 2, "name": "%s·%s" % (name, ELEMENT_CN[e - 1]),
                         "model_id": str(fig * 100 + e),
                         "declaration": ASSIST_QUOTES[fig] + "——" + name,
                         "Background": "%s。拥有%s属性的魂能。" % (intro, ELEMENT_CN[e - 1])})
    rows.append({"id": len(rows) + 1, "type": 3, "name": "安洁拉", "model_id": "20904",
                 "declaration": "迷途的孩子，愿光指引你。——安洁拉",
                 "Background": "旧校舍教堂的修女。十年来，一个人为被书苑遗忘的魂灵祈祷。"})
    for fig in monster_families:
        name, english, *_ = MONSTERS[fig]
        rows.append({"id": len(rows) + 1, "type": 4, "name": name, "model_id": str(fig * 100 + 15),
                     "declaration": "……（机械的嗡鸣声）——" + name,
                     "Background": MONSTER_NOTES[fig]})
    return rows
