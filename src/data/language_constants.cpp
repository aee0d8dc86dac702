/*
 * Defines the texts that pop-ups and screens show, and joins numbers to some of them. Records
 * leave unused fields unset, so a reader tests for presence instead of comparing with an empty
 * text. countLine and timeLine work on a record passed in, while quickFightDescription reads
 * L_QUICK_FIGHT itself. The strings and maps are built during static initialisation, so a global
 * initialised in another source file must not rely on them.
 */
#include "data/language_constants.h"

#include "data/constants.h"

namespace data {

// Designated initialisers must follow the member order of TextRecord, so reordering the struct
// breaks these definitions.
const TextRecord L_GO_BUY_DIAMOND{
    .title = "钻石不足", .des = "钻石不足了哦,建议氪金护肝~v~", .button = "前往充值"};
const TextRecord L_GO_BUY_GOLD{
    .title = "金币不足", .des = "金币不足了哦,建议钻石点金~v~", .button = "前往点金"};
const TextRecord L_GO_CONTRACT{
    .title = "无出战角色", .des = "需要与械娘签订契约并指派出战！", .button = "出战角色"};
const TextRecord L_GO_LAB_SMELT{
    .title = "背包已满", .des = "清理背包物品！减轻负载", .button = "前往熔炼车间"};
const TextRecord L_GO_BUY_BAGLIMIT_COMPONENT{
    .title = "零件背包已满", .des = "零件背包剩余空间不足！！！", .button = "拓展零件背包"};
const TextRecord L_GO_BUY_BAGLIMIT_ELEMENT{
    .title = "拓展符文背包", .des = "符文背包剩余空间不足！！！", .button = "拓展符文背包"};

// The 8 and the 200 are plain text: if the amount sold or the limit changes, these strings need
// editing too.
const TextRecord L_ADD_BAGLIMIT_COMPONENT{.title = "购买8格零件背包",
                                          .des = "立即购买8格零件背包，让零件不再溢出~",
                                          .button = "购买8格零件背包",
                                          .more = "最多拥有200格负重"};
const TextRecord L_ADD_BAGLIMIT_ELEMENT{.title = "购买8格符文背包",
                                        .des = "立即购买8格符文背包，让符文不再溢出~",
                                        .button = "购买8格符文背包",
                                        .more = "最多拥有200格负重"};
const TextRecord L_ADD_INSTANCE_TIMES{
    .title = "增加挑战次数", .des = "花费钻石增加一次挑战次数", .button = "确认"};
const TextRecord L_DETACH_COMPONENT{
    .title = "卸下已安装零件", .des = "卸下已安装零件，要消耗金币哟=v=", .button = "卸下零件"};
const TextRecord L_CHANGE_COMPONENT{
    .title = "替换已安装零件", .des = "替换已安装零件，要消耗金币哟=v=", .button = "替换零件"};
const TextRecord L_COMPONENT_TWIST{
    .title = "扭蛋券不足", .des = "消耗钻石购买扭蛋券,直接开启", .button = "确认购买并开启"};

// The keys have a gap: at(3) throws std::out_of_range and find(3) returns end(). The label under 2
// speaks of refreshes already made today, the others of refreshes left.
const std::map<int, TextRecord> L_REFRESH_MARKET = {
    {1,
     {.title = "刷新商店", .des = "立刻刷新喵酱商店的物品~", .button = "刷新商店", .more = "今日剩余次数："}},
    {2,
     {.title = "刷新任务",
      .des = "立刻刷新十个勤工俭学任务~",
      .button = "刷新任务",
      .more = "今日已經刷新次数："}},
    {4,
     {.title = "刷新零件打造",
      .des = "立刻刷新四个新零件~",
      .button = "刷新零件打造",
      .more = "今日剩余次数："}},
    {5,
     {.title = "刷新符文打造",
      .des = "立刻刷新四个新符文~",
      .button = "刷新符文打造",
      .more = "今日剩余次数："}},
};

// `des` stays unset because this description has numbers in its middle; quickFightDescription
// assembles it from des1 and des2.
const TextRecord L_QUICK_FIGHT{.title = "快速挂机",
                               .button = "快速挂机",
                               .more = "今日剩余次数：",
                               .des1 = "立刻进行",
                               .des2 = "min的快速战斗并获得对应奖励~"};
const TextRecord L_QUICK_FINISH_HELP_ADVENTURE{.title = "快速完成打工",
                                               .des = "立刻完成打工，土豪就要任性~v~",
                                               .button = "快速完成",
                                               .more = "打工剩余时间："};
const TextRecord L_QUICK_FINISH_GEM{.title = "快速完成升级",
                                    .des = "立刻完成车间升级，土豪就要任性~v~",
                                    .button = "快速完成",
                                    .more = "生产剩余时间："};
const TextRecord L_QUICK_FINISH_COMPOUND{.title = "快速完成合成",
                                         .des = "立刻完成芯片合成，土豪就要任性~v~",
                                         .button = "快速完成",
                                         .more = "合成剩余时间："};

const std::string L_NO_TIMES = "护肝护肝，明日再来";
const std::string L_LOCK = "锁定";
const std::string L_UNLOCK = "解锁";

const std::map<std::string, std::string> L_INSTANCE_LAYER = {
    {"activitylocked", "活动副本尚未开启哦"}, {"guankalocked", "需要通关上一关卡"},
    {"guankanorob", "该关卡未达到扫荡条件"},  {"instancelocked", "该副本尚未解锁"},
    {"pagelocked", "需要通关上一章节"},       {"trainlocked", "该副本暂未开放"},
};

const std::map<std::string, std::string> L_ADVENTURE_NAMES = {
    {"TR_1", "疾风领域"},
    {"TR_2", "烈焰领域"},
    {"TR_3", "波涛领域"},
    {"TR_4", "光耀领域"},
    {"TR_5", "暗影领域"},
    {"AD_1", "急速射击"},
    {"AD_2", "领域狂暴"},
    {"AD_3", "控制领域"},
    {"AD_4", "坚若磐石"},
    {"AD_5", "稳定输出"},
    {"AD_6", "究极吸血"},
    {"AC_1", " FIGHT！\n国庆大乱斗"},
    {"AC_2", "中秋祭！\n科技无差别"},
};

// Uses the same 13 keys as L_ADVENTURE_NAMES, so a new dungeon needs an entry in both. The leading
// line breaks push the AC texts two lines down.
const std::map<std::string, std::string> L_ADVENTURE_DROPNAMES = {
    {"TR_1", "奖励风·助战碎片"},      {"TR_2", "奖励火·助战碎片"},  {"TR_3", "奖励水·助战碎片"},
    {"TR_4", "奖励光·助战碎片"},      {"TR_5", "奖励暗·助战碎片"},  {"AD_1", "奖励射手专属零件"},
    {"AD_2", "奖励法师专属零件"},     {"AD_3", "奖励辅助专属零件"}, {"AD_4", "奖励坦克专属零件"},
    {"AD_5", "奖励战士专属零件"},     {"AD_6", "奖励刺客专属零件"}, {"AC_1", "\n\n通关奖励扭蛋券"},
    {"AC_2", "\n\n通关获取书苑月饼"},
};

// The AD and AC dungeons have no entry, so a lookup must cope with a missing key.
const std::map<std::string, std::string> L_TRAIN_LOCKED_WORDS = {
    {"TR_1", "周一/周末开放哦!"}, {"TR_2", "周二/周末开放哦!"}, {"TR_3", "周三/周末开放哦!"},
    {"TR_4", "周四/周末开放哦!"}, {"TR_5", "周五/周末开放哦!"},
};

// Paired by index with L_SHOW_ROLE_INFO_2: index 2 is "攻速" here and "每秒攻击" there. Reorder both
// together.
const std::array<std::string, 10> L_SHOW_ROLE_INFO_1 = {"血量", "攻击", "攻速", "防御", "闪避",
                                                        "暴击", "强击", "奥义", "加伤", "免伤"};
const std::array<std::string, 10> L_SHOW_ROLE_INFO_2 = {
    "血量资质",         "攻击资质",        "每秒攻击",     "受到的普攻伤害",
    "普攻闪避概率",     "普攻暴击概率",    "普攻强击概率", "每秒回血,加强部分大招",
    "造成所有伤害加深", "受到所有伤害减免"};
// Looked up by the attribute's wording, so renaming one of these three in L_SHOW_ROLE_INFO_1
// without its key here loses the note.
const std::map<std::string, std::string> L_SHOW_ROLE_INFO_3 = {
    {"强击", "(伤害1.5倍,无视闪避)"}, {"暴击", "(伤害翻倍,无视防御)"}, {"闪避", "(受伤减半,无视暴击)"}};

std::string countLine(const TextRecord& record, int remaining, int perDay) {
    // A record without `more` yields just the numbers, such as "3/5".
    return record.more.value_or("") + std::to_string(remaining) + "/" + std::to_string(perDay);
}

std::string timeLine(const TextRecord& record, int remainingSeconds) {
    // Seconds are rounded down: 125 gives 2 and 59 gives 0. A deadline already passed also shows 0
    // instead of a negative time.
    int minutes = remainingSeconds > 0 ? remainingSeconds / 60 : 0;
    return record.more.value_or("") + std::to_string(minutes) + "min";
}

std::string quickFightDescription(int extraSeconds) {
    std::string text = L_QUICK_FIGHT.des1.value_or("") + std::to_string(QUICK_FIGHT_TIME / 60);
    // The test is on seconds but the text is in whole minutes: 600 adds "(+10)", and 30 still adds
    // "(+0)".
    if (extraSeconds != 0) text += "(+" + std::to_string(extraSeconds / 60) + ")";
    return text + L_QUICK_FIGHT.des2.value_or("");
}

}  // namespace data
