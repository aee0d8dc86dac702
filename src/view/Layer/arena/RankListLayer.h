#pragma once
// The arena's rank list ("RankListLayer"): the top 50 of the ladder in a
// scroll list fed one row every 0.01 s, and below it the player's own power
// and rank ("未上榜" while she is not on the ladder). It loads once, 0.8 s after
// it opened; its return button switches back to the arena screen. Answers that
// come after the screen left are dropped.
//
// Layout "StageRes/RankLayer.UiJson": "framepanel" (the row template
// "userrank_exp" with name, lv, headimage, rank, power and zhandouli; the own
// line "my_power_back" with zhanli, power and rank) and "button_return".

#include <memory>

#include "engine/ui/ScrollView.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"

class RankListLayer final : public Screen<RankListLayer> {
public:
    static constexpr const char* kLayout = "StageRes/RankLayer.UiJson";
    static constexpr int kSingleArena = 1;
    static constexpr int kTeamArena = 2;
    static constexpr int kRows = 50;
    static constexpr float kRowHeight = 102;
    static constexpr float kListWidth = 620, kListHeight = 800;
    static constexpr float kInnerWidth = 575, kInnerHeight = kRowHeight * kRows;
    static constexpr double kFirstDelay = 0.5, kSecondDelay = 0.3;
    static constexpr double kFeedSeconds = 0.01;
    static constexpr const char* kListName = "ranklist";

    static std::unique_ptr<RankListLayer> create(int kind = kSingleArena);
    explicit RankListLayer(int kind);

    int ranktype() const { return ranktype_; }
    engine::ScrollView* list() const;  // the list of the last load; null before one

    void seletedRankCallback();

private:
    void initItems(engine::ScrollView* list, const proto::rank_row& row, int i);
    void initBottom(const proto::get_player_rank::Answer& a);

    int ranktype_ = kSingleArena;
    engine::Widget* frame_ = nullptr;
    engine::Widget* rowTemplate_ = nullptr;
};
