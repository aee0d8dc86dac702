/*
 * Builds the rank screen in stages. The constructor prepares the layout, and after a short delay
 * seletedRankCallback makes an empty scroll list and asks for the rows and for the player's own
 * line in two separate calls. The rows are not laid out at once: a timer on the list lets
 * initItems clone rowTemplate_ for one row per tick. The answers and the timer reach their targets
 * through NodeRefs and do nothing once a target is gone.
 */
#include "view/Layer/arena/RankListLayer.h"

#include <utility>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/global_func.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kClassName = "RankListLayer";
constexpr int kListZ = 2;
constexpr float kListY = 100;  // above the own line

template <class T>
T* child(engine::Node* parent, const char* name) {
    return parent ? parent->getChildByName<T>(name) : nullptr;
}

}  // namespace

std::unique_ptr<RankListLayer> RankListLayer::create(int kind) {
    return std::make_unique<RankListLayer>(kind);
}

RankListLayer::RankListLayer(int kind) : Screen(kClassName, kLayout), ranktype_(kind) {
    frame_ = require<engine::Widget>("framepanel");
    rowTemplate_ = require<engine::Widget>("framepanel/userrank_exp");
    // The template is only the source of the clones and stays hidden itself; initItems makes each
    // clone visible.
    rowTemplate_->setVisible(false);
    for (const char* hidden : {"zhandouli", "power"})
        if (auto* n = child<engine::Node>(rowTemplate_, hidden)) n->setVisible(false);

    onClick(require<engine::Button>("button_return"), [](engine::Widget*) {
        dispatchSwitchShowLayer({"ArenaLayer", std::nullopt, std::nullopt});
    });
    runAction(engine::Sequence::create(engine::DelayTime::create(kFirstDelay),
                                       engine::DelayTime::create(kSecondDelay),
                                       engine::CallFunc::create([this] { seletedRankCallback(); })));
}

// Looked up by name on each call instead of kept as a pointer, so it follows a reload.
engine::ScrollView* RankListLayer::list() const {
    return frame_ ? frame_->getChildByName<engine::ScrollView>(kListName) : nullptr;
}

void RankListLayer::seletedRankCallback() {
    if (ranktype_ == kTeamArena) {
        global_riseWord("竞技场3V3排行尚未开启，敬请期待！！！");
        return;
    }
    // A reload first removes the old list and its feed timer, so that list() finds a single list
    // and no more rows go into the old one.
    if (engine::ScrollView* old = list()) {
        old->stopAllActions();
        old->unscheduleAllCallbacks();
        frame_->removeChild(old);
    }
    std::unique_ptr<engine::ScrollView> made = engine::ScrollView::create();
    made->setDirection(engine::ScrollView::Direction::Vertical);
    made->setContentSize({kListWidth, kListHeight});
    // The inner height is fixed at 50 rows of 102, that is 5100, however many rows arrive. A
    // shorter ladder leaves the space below its last row blank.
    made->setInnerContainerSize({kInnerWidth, kInnerHeight});
    made->setBounceEnabled(true);
    made->setPosition(0, kListY);
    made->setName(kListName);
    // Ties the answer to the list made here: once a reload has replaced that list, its late answer
    // finds null and is dropped.
    engine::NodeRef<engine::ScrollView> listRef(frame_->addChild(std::move(made), kListZ));

    engine::NodeRef<RankListLayer> self(this);
    rpc<proto::get_rank_data>({kRows, 1}, [self, listRef](const proto::get_rank_data::Answer& a) {
        RankListLayer* screen = self.get();
        engine::ScrollView* rows = listRef.get();
        if (!screen || !rows) return;
        auto next = std::make_shared<int>(0);
        auto data = std::make_shared<std::vector<proto::rank_row>>(a.data);
        // The handle sits in shared storage because the lambda is built before schedule returns
        // it, and the lambda needs it to stop its own timer.
        auto feed = std::make_shared<engine::TimerHandle>();
        *feed = rows->schedule(
            [self, listRef, next, data, feed](double) {
                RankListLayer* s = self.get();
                engine::ScrollView* l = listRef.get();
                if (!s || !l) return;
                // With 30 rows the first 30 ticks add one each and the 31st stops the timer. Rows
                // beyond kRows are not shown.
                if (*next >= kRows || *next >= static_cast<int>(data->size())) {
                    l->unschedule(*feed);
                    return;
                }
                s->initItems(l, (*data)[static_cast<size_t>(*next)], *next + 1);
                ++*next;
            },
            kFeedSeconds);
    });
    rpc<proto::get_player_rank>({}, [self](const proto::get_player_rank::Answer& a) {
        if (RankListLayer* screen = self.get()) screen->initBottom(a);
    });
}

void RankListLayer::initItems(engine::ScrollView* list, const proto::rank_row& row, int i) {
    std::unique_ptr<engine::Widget> item = rowTemplate_->clone();
    item->setVisible(true);
    if (auto* t = child<engine::Text>(item.get(), "name")) t->setString(row.name);
    if (auto* t = child<engine::Text>(item.get(), "lv")) t->setString(std::to_string(row.level));
    if (auto* n = child<engine::Node>(item.get(), "power")) n->setVisible(false);
    if (auto* head = child<engine::ImageView>(item.get(), "headimage")) {
        const std::string path = "role/wuji/" + std::to_string(row.head_sculpture) + ".png";
        // With a TextureManager the picture is loaded under this screen's name; without one the
        // image view loads it directly.
        if (TextureManager) {
            TextureManager->loadImageViewTexture(kClassName, head, path);
        } else {
            head->loadTexture(path);
        }
    }
    if (auto* t = child<engine::Text>(item.get(), "rank")) {
        t->setString(std::to_string(row.rank));
        t->setVisible(true);
    }
    // Rows are placed from the top by their index in the answer, not by their rank: row 1 at y
    // 5050, row 2 at 4948, row 50 at 52.
    item->setPosition(kListWidth / 2, kInnerHeight - 50 - kRowHeight * static_cast<float>(i - 1));
    list->addChild(std::move(item));
}

void RankListLayer::initBottom(const proto::get_player_rank::Answer& a) {
    require<engine::Text>("my_power_back/zhanli")->setString("科技值");
    // Both fields are optional, and a missing power is shown as 0.
    require<engine::Text>("my_power_back/power")
        ->setString(a.fightpower ? global_trans_number(*a.fightpower) : "0");
    require<engine::Text>("my_power_back/rank")->setString(a.rank ? std::to_string(*a.rank) : "未上榜");
}
