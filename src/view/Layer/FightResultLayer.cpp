/*
 * Turns a Report into the texts of a panel. create() stores the record and fills the widgets once,
 * using the static helpers for the duration and the item list, so the panel shows the values as
 * they were at creation. Confirming runs the record's callback and then takes the panel off the
 * scene.
 */
#include "view/Layer/FightResultLayer.h"

#include <cstdio>

#include "controller/level_manager.h"
#include "data/constants.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"

std::unique_ptr<FightResultLayer> FightResultLayer::create(Report report) {
    auto layer = std::make_unique<FightResultLayer>();
    layer->report_ = std::move(report);
    // fill() reads report_, so the record has to be stored first.
    layer->fill();
    return layer;
}

FightResultLayer::FightResultLayer() : Screen("FightResultLayer", kLayout) {}

std::string FightResultLayer::durationText(int64_t t) {
    char buf[64];
    // %lld expects a long long, which int64_t need not be on every platform.
    const long long s = static_cast<long long>(t);
    // Only the two largest units are printed and the rest is cut off, not rounded: 93784 s gives
    // "01天02小时", 7384 s gives "02小时03分钟" and 184 s gives "03分钟04秒".
    if (s >= 86400) {
        std::snprintf(buf, sizeof buf, "%02lld天%02lld小时", s / 86400, s % 86400 / 3600);
    } else if (s >= 3600) {
        std::snprintf(buf, sizeof buf, "%02lld小时%02lld分钟", s / 3600, s % 3600 / 60);
    } else {
        std::snprintf(buf, sizeof buf, "%02lld分钟%02lld秒", s / 60, s % 60);
    }
    return buf;
}

std::string FightResultLayer::categoryName(int type) {
    using namespace data;
    switch (type) {
        case kITEM_EQUIPMENT: return "装备";
        case kITEM_HELPGIRL: return "助战械娘";
        case kITEM_HELPGIRL_CHIP: return "助战械娘碎片";
        case kITEM_HELPGIRL_EXE: return "这是瞎米";
        case kITEM_GEM: return "晶体";
        case kITEM_GIFT_BAG: return "芯片";
        case kITEM_HERO: return "灵械娘";
        case kITEM_LAB: return "实验室材料";
        case kITEM_BOSS_TICKET: return "boss券";
        case kITEM_SUPPLY: return "礼包";
        case kITEM_GIFT: return "礼物";
        case kITEM_COMPONENT_GIFT: return "零件礼包";
        case kITEM_BOX_KEY: return "宝箱钥匙";
        case kITEM_BOX: return "宝箱";
        case kITEM_GOLD_BAG: return "金钱袋";
        case kITEM_GEM_BAG: return "宝石袋";
        case kITEM_HELPGIRL_BAG: return "零件箱";
        case kITEM_CLOTHES: return "服装";
        case kITEM_GIFT_FOR_FRIEND: return "食物";
        case kITEM_COMPONENT: return "零件";
        case kITEM_AWARD_TICKET: return "奖励券";
        default: return "";
    }
}

std::string FightResultLayer::itemsText(const std::map<int, int64_t>& itemcount) {
    std::string out;
    for (const auto& [type, count] : itemcount) {
        const std::string name = categoryName(type);
        // Entries follow the map's key order with no separator; a category without a name is
        // dropped together with its count.
        if (!name.empty()) out += name + "X" + std::to_string(count);
    }
    return out;
}

void FightResultLayer::fill() {
    auto set = [this](const char* row, const std::string& text) {
        require<engine::Text>(std::string("panel_lable/") + row + "/num")->setString(text);
    };
    set("info1", durationText(report_.time));
    set("info2", stageLabel(playermodel::getInstance().curLevel));
    set("info3", std::to_string(report_.fightcount));
    set("info4", std::to_string(report_.diecount));
    set("result1", std::to_string(report_.exp));
    set("result2", std::to_string(report_.gold));
    set("result3", itemsText(report_.itemcount));
    require<engine::ImageView>("image_system_figure")->loadTexture(kFigure);
    registerTexture({kFigure});
    onClick(require<engine::Button>(kConfirmName), [this](engine::Widget* sender) {
        sender->setTouchEnabled(false);  // acts once
        // The callback runs while the panel still exists; removal waits for the frame's end, so
        // the button is not destroyed inside its own click handler.
        if (report_.callback) report_.callback();
        removeFromParentAtFrameEnd();
    });
}
