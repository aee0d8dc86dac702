/*
 * Shows the conditions for the next grade and carries out the advance. The constructor leaves the
 * overlay transparent and asks grade_manager for the conditions; conditionsArrived() fills the
 * rows and the preview, wires the advance button and fades the overlay in. From there jump()
 * leaves for the screen where a condition can be met, or advance() sends the request, whose answer
 * advanced() turns into the card reveal and, after a pause, the new experience and grade. The ways
 * out meet in close(), whose closing_ flag also makes a late list of conditions go unused.
 */
#include "view/Layer/ClassupdateLayer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/drop_manager.h"
#include "controller/global_func.h"
#include "controller/grade_manager.h"
#include "controller/item_manager.h"
#include "controller/texture_manager.h"
#include "data/ClassUpdateTable.h"
#include "data/GradeExpTable.h"
#include "data/ItemTable.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "proto/Results.h"
#include "view/Layer/GetRoleAnimationLayer.h"
#include "view/Layer/Widgets.h"

namespace {

constexpr const char* kClassName = "ClassupdateLayer";
constexpr const char* kRolePath = "role/";
constexpr uint8_t kBackdropOpacity = 240;

// Holds a pointer to the member, not its value, so lockedNotice() reads the stage from the unlock
// gates at the time of the jump.
struct Gate {
    int data::UnlockGates::*gate;  // null: always open
    const char* system;
};

// The screens a condition can jump to, their unlock gate and the name the notice gives.
const std::map<std::string, Gate>& gates() {
    // Keyed by the screen names that SYSTEMID gives for jump codes. A screen missing here is
    // treated by lockedNotice() like one with a null gate: no notice.
    static const std::map<std::string, Gate> table = {
        {"ChooseLayer", {nullptr, "战斗"}},
        {"EquipLayer", {nullptr, "装备"}},
        {"MailLayer", {nullptr, "邮箱"}},
        {"MainLayer", {nullptr, "主城"}},
        {"RechargeLayer", {nullptr, "充值"}},
        {"ShopLayer", {nullptr, "商城"}},
        {"SignLayer", {nullptr, "签到"}},
        {"TaskLayer", {nullptr, "任务"}},
        {"HandOfMidasLayer", {&data::UnlockGates::UNLOCK_MIDAS, "点金"}},
        {"PhotoLayer", {&data::UnlockGates::UNLOCK_PHOTO, "图鉴"}},
        {"TwisteggLayer", {&data::UnlockGates::UNLOCK_TWIST, "扭蛋"}},
        {"HelpfigureLayer", {&data::UnlockGates::UNLOCK_HELP, "助战"}},
        {"BagLayer", {&data::UnlockGates::UNLOCK_BAG, "背包"}},
        {"AdventureLayer", {&data::UnlockGates::UNLOCK_AD, "试炼"}},
        {"GoodwellLayer", {&data::UnlockGates::UNLOCK_FAVOR, "好感"}},
        {"SmeltLayer", {&data::UnlockGates::UNLOCK_SMELT, "熔炼"}},
        {"ArenaLayer", {&data::UnlockGates::UNLOCK_ARENA, "竞技"}},
        {"RankLayer", {&data::UnlockGates::UNLOCK_RANK, "排行"}},
        {"MarketLayer", {&data::UnlockGates::UNLOCK_SHOP, "黑市"}},
        {"LabLayer", {&data::UnlockGates::UNLOCK_LAB, "生产"}},
    };
    return table;
}


// Experience is whole but for grades 91 to 99, which count halves.
std::string amount(double value) {
    // 12.0 gives "12" and 12.5 gives "12.5".
    if (value == std::floor(value)) return std::to_string(static_cast<int64_t>(value));
    return engine::formatf("%.1f", value);
}

void notice(const std::string& text) {
    global_ShowBlockWords(text);
}

}  // namespace

std::unique_ptr<ClassupdateLayer> ClassupdateLayer::create() {
    return std::make_unique<ClassupdateLayer>();
}

ClassupdateLayer::ClassupdateLayer() : Screen(kClassName, kLayout) {
    // Stays transparent until the conditions are in, so the unfilled layout is not seen;
    // conditionsArrived() fades it in.
    setOpacity(0);
    if (engine::Widget* root = layoutRoot()) {
        root->setTouchEnabled(true);
        root->addClickEventListener([this](engine::Widget*) { close(); });
    }
    onClick(require<engine::Button>("button_return_0"), [this](engine::Widget*) { close(); });

    tasks_ = require<engine::ScrollView>("panel_right/scrollview_task");
    if (auto* templ = tasks_->getChildByName<engine::Widget>("panel_task_1")) {
        // The copy is taken while the template still hangs in the list, and is then owned by the
        // layer; the original goes so that it does not stand among the real rows.
        rowTemplate_ = templ->clone();
        templ->removeFromParent();
    } else {
        engine::logf("%s: no row template \"panel_task_1\" in \"scrollview_task\"", kClassName);
    }
    fight_ = require<engine::Button>("button_fight_0");

    const playermodel& model = playermodel::getInstance();
    const data::GradeExpRow* need = data::grade_exp_data().find(model.grade);
    // A grade without a row in the table shows 0 as its need.
    require<engine::Text>("num")->setString(amount(model.exp) + " / " + amount(need ? need->exp : 0));

    engine::NodeRef<ClassupdateLayer> self(this);
    grade_manager::getInstance().show_update_classes(
        [self](int result, const std::vector<proto::class_condition>& conditions, int drop) {
            // An overlay that is fading out ignores the answer too; otherwise the fade-in would
            // start against the fade-out.
            if (ClassupdateLayer* overlay = self.get(); overlay && !overlay->closing_)
                overlay->conditionsArrived(result, conditions, drop);
        });
}

void ClassupdateLayer::close() {
    // The backdrop, the return button, a jump and a finished advance can each call this, even more
    // than once; only the first call starts the closing sequence.
    if (closing_) return;
    closing_ = true;
    if (engine::Widget* root = layoutRoot()) root->setTouchEnabled(false);
    // Ends a fade-in that is still running and would compete for the opacity. It has to come
    // before the next line, or it would cancel the closing sequence itself.
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelay),
                                       engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
}

// Returns the notice to show if the jump's screen is still locked. No value means nothing here
// forbids the jump, which also covers a code that SYSTEMID does not know, so jump() looks the code
// up again.
std::optional<std::string> ClassupdateLayer::lockedNotice(int jump) {
    auto screen = data::SYSTEMID.find(jump);
    if (screen == data::SYSTEMID.end()) return std::nullopt;
    auto gate = gates().find(screen->second);
    if (gate == gates().end() || !gate->second.gate) return std::nullopt;
    const int stage = data::unlockGates().*(gate->second.gate);
    if (data::isUnlocked(stage, playermodel::getInstance().level)) return std::nullopt;
    // Stages count five to a chapter here: gate 7 opens after 2-2.
    const int chapter = (stage - 1) / 5 + 1;
    const int number = (stage - 1) % 5 + 1;
    return "通关第" + std::to_string(chapter) + "-" + std::to_string(number) + "关后开启" +
           gate->second.system + "！";
}

// ============================================================ the conditions

void ClassupdateLayer::conditionsArrived(int result, const std::vector<proto::class_condition>& conditions,
                                         int drop) {
    if (result == 2) {
        notice("当前已是最高阶!!!");
        close();
        return;
    }
    if (result != 1) return;

    // rows_ only borrows widgets that the list owns, so it is emptied as soon as they are taken
    // out.
    for (engine::Widget* row : rows_) row->removeFromParent();
    rows_.clear();
    const size_t count = conditions.size();
    // Up to four conditions share one fixed height. Beyond that the height is one step more than
    // the rows need: six conditions take seven steps.
    const float height = count <= 4 ? kShortListHeight : static_cast<float>(count + 1) * kRowStep;
    tasks_->setInnerContainerSize({tasks_->getContentSize().width, height});
    // Read back instead of reusing height, so the rows are measured from the size the list really
    // took.
    const float innerHeight = tasks_->getInnerContainerSize().height;
    for (size_t i = 0; i < count; ++i) addRow(conditions[i], static_cast<int>(i), innerHeight);
    tasks_->jumpToPercentVertical(0);

    // An empty list counts as all met. This is only the local verdict; the server judges again and
    // can still answer that the conditions are not met.
    allMet_ =
        std::all_of(conditions.begin(), conditions.end(), [](const auto& c) { return c.percent >= 100; });
    showPreview(drop);
    // Wired only now, so a tap before the conditions are known sends nothing.
    onClick(fight_, [this](engine::Widget*) { advance(); });
    runAction(engine::FadeIn::create(kFadeSeconds));
}

void ClassupdateLayer::addRow(const proto::class_condition& condition, int index, float innerHeight) {
    if (!rowTemplate_) return;
    std::unique_ptr<engine::Widget> row = rowTemplate_->clone();
    // A taskid without a table row still gets its row, with an empty label, its progress and jump
    // code 0.
    const data::ClassUpdateRow* task = data::class_update_data().find(static_cast<int>(condition.taskid));
    if (auto* label = widgets::child<engine::Text>(row.get(), "label_task"))
        label->setString(task ? task->task_des : "");
    if (auto* progress = widgets::child<engine::Text>(widgets::child<engine::Node>(row.get(), "label_num"), "num"))
        progress->setString(std::to_string(condition.finished) + "/" + std::to_string(condition.need));
    const bool done = condition.percent >= 100;
    if (auto* mark = widgets::child<engine::Node>(row.get(), "image_done")) mark->setVisible(done);
    if (auto* undone = widgets::child<engine::Button>(row.get(), "button_undone")) {
        undone->setVisible(!done);
        const int code = task ? task->jump : 0;
        // A finished condition gets no handler, as its button is hidden.
        if (!done) onClick(undone, [this, code](engine::Widget*) { jump(code); });
    }
    // The row's top edge stands `index` steps below the top of the list.
    const float top = innerHeight - kRowStep * static_cast<float>(index);
    // Falls back to the constant when the template reports no height, which would otherwise put
    // the row's anchor on its top edge.
    const float h = row->getContentSize().height > 0 ? row->getContentSize().height : kRowHeight;
    // Turns the top edge into the anchor's position. For example, with an inner height of 400, a
    // step of 80, index 2, a height of 70 and an anchor of 0.5, top is 240 and y is 240 - 35 =
    // 205.
    row->setPosition(row->getPositionX(), top - (1 - row->getAnchorPoint().y) * h);
    rows_.push_back(tasks_->addChild(std::move(row)));
}

void ClassupdateLayer::showPreview(int drop) {
    // Cleared first, so a drop without a hero card leaves no card from an earlier call.
    previewCard_.reset();
    const data::ItemRow* card = nullptr;
    for (const DropEntry& entry : drop_manager::getInstance().getDropMsg(drop).equips) {
        const data::ItemRow* item = data::item_data().find(entry.dropid);
        if (item && item->bag_item_type == data::kITEM_HERO) card = item;  // the last one wins
    }
    // Without a hero card the picture and the name stay as the layout has them.
    if (!card) return;
    previewCard_ = card->id;
    // The picture is found in steps: the card names its soul, the soul and the card's element (0
    // if it has none) name the model, and the model names the image. If a step finds nothing, only
    // the picture is skipped; the name is still set.
    const data::MajorFactorRow* soul = card->major ? data::major_factor_data().find(*card->major) : nullptr;
    const data::ModelRow* look =
        soul ? data::model_data().find(soul->modelFor(card->ele.value_or(0))) : nullptr;
    if (look) {
        auto* model = require<engine::ImageView>("model");
        const std::string path = kRolePath + look->role_image + ".png";
        // The manager may be absent; the widget then loads the picture itself.
        if (TextureManager) {
            TextureManager->loadImageViewTexture(kClassName, model, path);
        } else {
            model->loadTexture(path);
        }
    }
    require<engine::Text>("button_name_0/label_name")->setString(card->name);
}

// ============================================================ jumping and advancing

void ClassupdateLayer::jump(int code) {
    // The lock is tested first, so a locked screen gives its notice and the overlay stays open for
    // another choice.
    if (std::optional<std::string> locked = lockedNotice(code)) {
        notice(*locked);
        return;
    }
    auto screen = data::SYSTEMID.find(code);
    // An unknown code passes the lock test and ends here, with the overlay still open.
    if (screen == data::SYSTEMID.end()) return;
    dispatchSwitchShowLayer({screen->second, std::nullopt, std::nullopt});
    close();
}

void ClassupdateLayer::advance() {
    if (!allMet_) {
        notice("条件未达成");
        return;
    }
    engine::NodeRef<ClassupdateLayer> self(this);
    // The outer lambda captures by reference and so relies on sendFrom calling it before it
    // returns. The inner one copies self, because the answer comes after this function has ended.
    sendFrom(fight_, [&] {
        grade_manager::getInstance().player_update_class(
            [self](const proto::player_update_class::Answer& answer) { advanced(self, answer); });
    });
}

// Picks the hero card out of the granted items; records that the item table does not know are
// passed over, and no hero gives no value.
std::optional<int> ClassupdateLayer::grantedCard(const std::vector<proto::server_item>& items) {
    std::optional<int> card;
    for (const proto::server_item& record : items) {
        const data::ItemRow* item = data::item_data().find(static_cast<int>(record.itemid));
        if (item && item->bag_item_type == data::kITEM_HERO) card = item->id;  // the last one, as the preview
    }
    return card;
}

// Works from a reference instead of a this, because the player may close the overlay while the
// request is under way, and the reveal and the new grade must still come through.
void ClassupdateLayer::advanced(engine::NodeRef<ClassupdateLayer> self,
                                const proto::player_update_class::Answer& answer) {
    if (answer.result != proto::result::kDone) {
        if (answer.result == proto::result::player_update_class::kConditionsNotMet) notice("条件未达成");
        return;
    }
    // The girl the server granted, which the preview of the reward's drop may not have named.
    const std::optional<int> card = grantedCard(answer.items);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (card) GetRoleAnimationLayer::show(scene, kRevealZOrder, *card);  // a shown reveal is rebuilt

    // exp and grade are copied out, since the answer is only lent for this call and finish may run
    // after the pause. The player's values are updated whether or not the overlay still exists;
    // only close() depends on it.
    auto finish = [self, exp = answer.exp, grade = static_cast<int>(answer.grade)] {
        grade_manager::getInstance().update_player_exp(engine::Value(exp), grade);
        if (ClassupdateLayer* overlay = self.get()) overlay->close();
    };
    // The pause runs on the scene: the overlay may be gone already.
    if (scene) {
        scene->runAction(engine::Sequence::create(engine::DelayTime::create(kExpPause),
                                                  engine::CallFunc::create(std::move(finish))));
    } else {
        // With no scene to time the pause, the update happens at once instead of being lost.
        finish();
    }
}
