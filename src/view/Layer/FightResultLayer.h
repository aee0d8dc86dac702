#pragma once
// FightResultLayer: the result panel of an idle summary (layout
// "StageRes/fight_result.UiJson"): the time away, the stage the squad stays
// on, the fights fought and lost, the experience and gold gained and the items
// counted by category. "button_sure" runs the record's callback and removes
// the panel. The caller adds it to the running scene (z 10000).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "view/Layer/ScreenLayer.h"

class FightResultLayer final : public Screen<FightResultLayer> {
public:
    static constexpr const char* kLayout = "StageRes/fight_result.UiJson";
    static constexpr const char* kRootName = "fight_result";  // the layout's root
    static constexpr const char* kConfirmName = "button_sure";
    static constexpr const char* kFigure = "role/20104.png";

    struct Report {
        int64_t time = 0;  // seconds
        int fightcount = 0;
        int diecount = 0;
        int64_t exp = 0;
        int64_t gold = 0;
        std::map<int, int64_t> itemcount;  // units by bag_item_type
        std::function<void()> callback;    // when confirmed; may be empty
    };

    static std::unique_ptr<FightResultLayer> create(Report report);
    FightResultLayer();

    const Report& report() const { return report_; }

    // "%02d天%02d小时" from a day on, "%02d小时%02d分钟" from an hour on, else "%02d分钟%02d秒".
    static std::string durationText(int64_t seconds);
    // Every named category with its count, "晶体X3芯片X12"; unnamed categories left out.
    static std::string itemsText(const std::map<int, int64_t>& itemcount);
    // The summary's name of a bag category; "" for one without a name.
    static std::string categoryName(int bagItemType);

private:
    void fill();

    Report report_;
};
