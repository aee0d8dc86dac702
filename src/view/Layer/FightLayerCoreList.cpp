/*
 * Keeps one row per core slot in step with the player model and turns taps into requests to the
 * core manager. Rows, records and callbacks are all tied together by the core order, and what a
 * row shows or does is decided by asking StrengthenJudge for the slot's state at that moment. A
 * tap sends a request, or for an advance opens a pop-up first, and a successful answer refills the
 * row from the model. A timer renews the unlock texts and bright states between taps. Rows are
 * copies of a template taken from the layout, so building must come before release, which drops
 * that template.
 */
#include "view/Layer/FightLayerCoreList.h"

#include <algorithm>

#include "controller/audio_manager.h"
#include "controller/core_manager.h"
#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "model/playermodel.h"
#include "proto/Results.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/Widgets.h"

namespace {

namespace res = proto::result;

// The unlock pictures also serve the advance and full states; only strengthening has its own pair.
// The dimmed picture is shared by all of them.
constexpr const char* kUnlockNormal = "Map/jiesuo_button.png";
constexpr const char* kUnlockPressed = "Map/jiesuo_button_on.png";
constexpr const char* kDimmed = "Map/weijiesuo_button.png";
constexpr const char* kStrengthenNormal = "Map/qianghua_button.png";
constexpr const char* kStrengthenPressed = "Map/qianghua_button_on.png";


void notice(const std::string& text, const data::Rgb& colour) {
    global_ShowBlockWords(text, BlockWordsOptions().withColor(colour));
}

// The grade needed is inclusive: with unlock_class 30, grade 29 gives "30级解锁" and grade 30 gives
// "解锁".
std::string unlockText(const data::CoreRow& core) {
    return playermodel::getInstance().grade >= core.unlock_class
               ? "解锁"
               : std::to_string(core.unlock_class) + "级解锁";
}

// The bright state from an affordability answer; states without a test keep it.
void brighten(engine::Button* button, std::optional<int> affordable) {
    // A missing answer, or a number other than 0 and 1, leaves the button as it was instead of
    // dimming it.
    if (button && affordable && (*affordable == 0 || *affordable == 1)) button->setBright(*affordable == 1);
}

// The total level and the tech text of an unlocked core (states 1 and 2).
void showLevel(engine::Widget* row, const core_record& rec, const data::CoreRow& core) {
    // A core at rank 0 with no strengthening shows no level. The text is blanked explicitly, since
    // the row may still hold an older one.
    if (rec.strengthenLv > 0 || core.rank > 0)
        widgets::setChildText(row, "name", "/" + std::to_string(core_manager::totalLevel(core.rank, rec.strengthenLv)));
    else
        widgets::setChildText(row, "name", "");
    widgets::setChildText(row, "addnum", "Tech: " + std::to_string(rec.strengthenValue));
}

}  // namespace

FightLayerCoreList::FightLayerCoreList(ScreenLayer& screen) : screen_(screen) {
    auto* view = screen.require<engine::ScrollView>("scrollview_strong");
    scrollView_ = view;
    if (auto* templ = view->getChildByName<engine::Widget>("strong_long_bg")) {
        // The copy is made before the original leaves the scroll view, which owns it. The original
        // must go, or it would stand among the real rows.
        strongbnt_ = templ->clone();
        templ->removeFromParent();
    } else {
        // The list goes on without a template: buildRow then adds nothing, while the power label
        // and the rate buttons still work.
        engine::logf("%s: no core row template \"strong_long_bg\" in \"scrollview_strong\"",
                     screen.className().c_str());
    }
    coretypebt_[1] = screen.require<engine::Button>("button_rate");
    coretypebt_[10] = screen.require<engine::Button>("button_rate10");
    coretypebt_[100] = screen.require<engine::Button>("button_rate100");
    for (auto& [rate, button] : coretypebt_) {
        // Brightness marks the chosen rate here, so the two dimmed buttons must still take taps or
        // the rate could never be changed.
        button->setActsWhenDimmed(true);
        button->setBright(rate == corety_);
    }
    power_ = screen.require<engine::Text>("image_bg/number");
}

FightLayerCoreList::~FightLayerCoreList() {
    // The timer's callback holds a bare pointer to this list, so it must not outlive it, even if
    // release was not called.
    refresh_.cancel();
}

// ============================================================ building

std::vector<FightLayerCoreList::Slot> FightLayerCoreList::gatherSlots() const {
    const playermodel& model = playermodel::getInstance();
    std::vector<Slot> slots;
    for (const auto& [order, core] : model.unlockedCore) slots.push_back({true, order, core.coreid});
    for (const auto& [order, core] : model.lockedCore) slots.push_back({false, order, core.coreid});
    // The unlocked cores were added first, so sorting by core order is what puts a locked slot in
    // its place between unlocked ones.
    std::sort(slots.begin(), slots.end(),
              [](const Slot& a, const Slot& b) { return a.coreorder < b.coreorder; });
    return slots;
}

void FightLayerCoreList::layOut() {
    engine::ScrollView* view = scrollView_.get();
    if (!view) return;
    const float height = kRowHeight * static_cast<float>(cores_.size());
    view->setInnerContainerSize({kInnerWidth, height});
    const float innerHeight = view->getInnerContainerSize().height;  // never below the view's own
    for (size_t i = 0; i < cores_.size(); ++i) {
        auto it = strong_info_.find(cores_[i].coreorder);
        // A slot without a row is skipped but still uses up its place, so the rows after it keep
        // their distance from the top.
        if (it == strong_info_.end()) continue;
        it->second.index = static_cast<int>(i);
        if (engine::Widget* row = it->second.row.get()) {
            // The row's top edge stands i rows below the top.
            const float top = innerHeight - kRowHeight * static_cast<float>(i);
            // The y axis points up and a position refers to the anchor, so the part of the row
            // above the anchor is taken off its top edge. With inner height 500, row 1 has its top
            // at 500 - 99 = 401; a row 90 high with anchor y 0.5 is placed at 401 - 45 = 356.
            const float h = row->getContentSize().height;
            row->setPosition(row->getPositionX(), top - (1 - row->getAnchorPoint().y) * h);
        }
    }
}

void FightLayerCoreList::buildRow(const Slot& slot) {
    engine::ScrollView* view = scrollView_.get();
    // Without the view or the template there is no row and no strong_info_ entry; rowOf then
    // returns null for this order.
    if (!view || !strongbnt_) return;
    std::unique_ptr<engine::Widget> row = strongbnt_->clone();
    row->setName("strong_long_bg");
    // The template's own text is cleared here because fillLocked never writes the row's "name".
    widgets::setChildText(row.get(), "name", "");
    if (const data::CoreRow* core = core_manager::getInstance().coreRow(slot.coreid)) {
        if (auto* picture = widgets::child<engine::ImageView>(row.get(), "technology_model"))
            picture->loadTexture("Map/" + std::to_string(core->image_id) + ".png",
                                 engine::ImageSource::Frame);
    }
    if (auto* button = widgets::child<engine::Button>(row.get(), "button_qianghua")) {
        button->setActsWhenDimmed(true);
        // The click carries the core order, not the core id or the state. The same listener
        // therefore stays right when the slot is unlocked or advanced, as onTap looks everything
        // up again.
        const int order = slot.coreorder;
        button->addClickEventListener([this, order](engine::Widget*) { onTap(order); });
    }
    engine::Widget* added = view->addChild(std::move(row));
    // The index 0 is a placeholder until layOut numbers the rows, so a layOut must follow each
    // round of building.
    strong_info_[slot.coreorder] = RowInfo{added, 0};
}

void FightLayerCoreList::initCore() {
    if (engine::ScrollView* view = scrollView_.get()) view->setBounceEnabled(true);
    // Order matters: layOut and updateCore find rows through strong_info_, which buildRow fills.
    // Calling this again without clearing first would leave the old rows in the view beside the
    // new ones; reInitCore does that clearing.
    cores_ = gatherSlots();
    for (const Slot& slot : cores_) buildRow(slot);
    layOut();
    for (const Slot& slot : cores_) updateCore(slot.coreorder);
    showPower();
    // A rebuild comes through here again while the timer runs, and the test keeps it to a single
    // timer.
    if (!refresh_.isScheduled())
        refresh_ = screen_.schedule([this](double) { updateCoreBnt(); }, kRefreshSeconds);
}

void FightLayerCoreList::reInitCore() {
    // The widgets are taken out while strong_info_ still refers to them; clearing the map first
    // would leave them on screen with nothing to find them by. The chosen rate is kept, and the
    // new rows are filled by it.
    for (auto& [order, info] : strong_info_)
        if (engine::Widget* row = info.row.get()) row->removeFromParent();
    strong_info_.clear();
    cores_.clear();
    initCore();
}

void FightLayerCoreList::addCore() {
    cores_ = gatherSlots();
    for (const Slot& slot : cores_) {
        // An existing row is neither rebuilt nor refilled here, so a caller whose slot changed
        // state must call updateCore for it.
        if (strong_info_.count(slot.coreorder)) continue;
        buildRow(slot);
        updateCore(slot.coreorder);
    }
    // Placing comes last and covers old rows too, because a new slot may fall between them and the
    // inner height may grow.
    layOut();
}

void FightLayerCoreList::release() {
    refresh_.cancel();
    // From here on buildRow adds nothing, so this belongs at the end of the list's use.
    strongbnt_.reset();
}

void FightLayerCoreList::showPower() {
    if (engine::Text* label = power_.get())
        label->setString(global_trans_number(playermodel::getInstance().basicmodel.science_point));
}

engine::Widget* FightLayerCoreList::rowOf(int coreorder) const {
    auto it = strong_info_.find(coreorder);
    return it == strong_info_.end() ? nullptr : it->second.row.get();
}

engine::Button* FightLayerCoreList::buttonOf(int coreorder) const {
    return widgets::child<engine::Button>(rowOf(coreorder), "button_qianghua");
}

// ============================================================ filling a row

int FightLayerCoreList::timesFor(int coreorder) const {
    const playermodel& model = playermodel::getInstance();
    auto it = model.unlockedCore.find(coreorder);
    const data::CoreRow* core =
        it == model.unlockedCore.end() ? nullptr : core_manager::getInstance().coreRow(it->second.coreid);
    // A slot that is not unlocked, or has no table row, counts as one level. So does rate 1, which
    // is not compared with the cap.
    if (!core || corety_ == 1) return 1;
    const int level = it->second.strengthenLv;
    const int cap = core_manager::strengthenCap(core->rank);
    // With cap 30 and rate 10, level 20 gives 10 and level 25 gives 30 - 25 = 5. At the cap itself
    // the result is 0.
    if (corety_ == 10) return level + 10 <= cap ? 10 : cap - level;
    // The x100 rate means all levels left, not a hundred: level 5 of cap 30 gives 25.
    return cap - level;
}

void FightLayerCoreList::updateCore(int coreorder) {
    engine::Widget* row = rowOf(coreorder);
    engine::Button* button = buttonOf(coreorder);
    if (row && button) {
        // The fill methods read the model's maps with at(), which throws for an absent order. They
        // rely on this state matching the map that holds the slot.
        switch (core_manager::getInstance().StrengthenJudge(coreorder).state) {
            case CORE_STATE_UNLOCK:
                fillLocked(row, button, coreorder);
                break;
            case CORE_STATE_STRENG:
                fillStrengthen(row, button, coreorder);
                break;
            case CORE_STATE_UPGRADE:
                fillUpgrade(row, button, coreorder);
                break;
            case CORE_STATE_FULL_LEVEL:
                fillFull(row, button, coreorder);
                break;
            default:
                break;
        }
    }
    // Runs even when the slot has no row or its state is unknown, so the power label follows each
    // call.
    showPower();
}

// Each fill method sets the same three children of the button, cost, icon and gain, to shown or
// hidden. A row can thus change state without keeping parts of its former look; a new child needs
// setting in all four.
void FightLayerCoreList::fillLocked(engine::Widget* row, engine::Button* button, int coreorder) {
    const playermodel& model = playermodel::getInstance();
    const data::CoreRow* core = core_manager::getInstance().coreRow(model.lockedCore.at(coreorder).coreid);
    if (!core) return;
    widgets::setChildText(row, "addnum", "");
    button->loadTextures(kUnlockNormal, kUnlockPressed, kDimmed, engine::ImageSource::Frame);
    widgets::setChildText(button, "name", unlockText(*core));
    widgets::setChildText(button, "label_cost_num_jinbi", core->price ? std::to_string(*core->price) : "");
    widgets::showChild(button, "label_cost_num_jinbi", true);
    widgets::showChild(button, "image_cost", false);
    widgets::showChild(button, "technology_addnum", false);
    brighten(button, core_manager::getInstance().StrengthenBnt(coreorder, CORE_STATE_UNLOCK));
}

void FightLayerCoreList::fillStrengthen(engine::Widget* row, engine::Button* button, int coreorder) {
    core_manager& manager = core_manager::getInstance();
    const core_record& rec = playermodel::getInstance().unlockedCore.at(coreorder);
    const data::CoreRow* core = manager.coreRow(rec.coreid);
    if (!core) return;
    button->loadTextures(kStrengthenNormal, kStrengthenPressed, kDimmed, engine::ImageSource::Frame);
    widgets::showChild(button, "technology_addnum", true);
    widgets::showChild(button, "image_cost", true);
    widgets::showChild(button, "label_cost_num_jinbi", true);
    showLevel(row, rec, *core);
    const int times = timesFor(coreorder);
    widgets::setChildText(button, "name", corety_ == 1 ? "强化" : "强化×" + std::to_string(times));
    // When the manager gives no cost the label shows 0; whether the button is lit is asked
    // separately below.
    const int cost = manager.strengthenCost(*core, rec.strengthenLv, times).value_or(0);
    widgets::setChildText(button, "label_cost_num_jinbi", global_trans_number(cost));
    // The value after the tap is the bonus at the target level plus the core's attr, and the gain
    // is what that adds to the stored value. With bonus 40, attr 100 and stored value 120 the text
    // is "+20 T". tapStrengthen uses the same sum for its notice, so the two must change together.
    const int gain =
        manager.strengthenBonus(*core, rec.strengthenLv + times) + core->attr - rec.strengthenValue;
    widgets::setChildText(button, "technology_addnum", "+" + std::to_string(gain) + " T");
    brighten(button, manager.StrengthenBnt(coreorder, CORE_STATE_STRENG, times));
}

void FightLayerCoreList::fillUpgrade(engine::Widget* row, engine::Button* button, int coreorder) {
    core_manager& manager = core_manager::getInstance();
    const core_record& rec = playermodel::getInstance().unlockedCore.at(coreorder);
    const data::CoreRow* core = manager.coreRow(rec.coreid);
    const data::CoreRow* next = core ? manager.successorRow(*core) : nullptr;
    // This also covers a missing core, for which next is null too, so core may be used below.
    if (!next) return;
    showLevel(row, rec, *core);
    button->loadTextures(kUnlockNormal, kUnlockPressed, kDimmed, engine::ImageSource::Frame);
    widgets::setChildText(button, "name", "进阶");
    // The price is that of the core being advanced to, not of the present one.
    widgets::setChildText(button, "label_cost_num_jinbi", global_trans_number(next->price.value_or(0)));
    widgets::showChild(button, "label_cost_num_jinbi", true);
    widgets::showChild(button, "image_cost", true);
    widgets::showChild(button, "technology_addnum", false);
    brighten(button, manager.StrengthenBnt(coreorder, CORE_STATE_UPGRADE));
}

void FightLayerCoreList::fillFull(engine::Widget* row, engine::Button* button, int coreorder) {
    const core_record& rec = playermodel::getInstance().unlockedCore.at(coreorder);
    // The row's level text is left as it was, and brightness is not touched.
    widgets::setChildText(row, "addnum", "Tech: " + std::to_string(rec.strengthenValue));
    button->loadTextures(kUnlockNormal, kUnlockPressed, kDimmed, engine::ImageSource::Frame);
    widgets::setChildText(button, "name", "已满级");
    widgets::showChild(button, "label_cost_num_jinbi", false);
    widgets::showChild(button, "image_cost", false);
    widgets::showChild(button, "technology_addnum", false);
}

// ============================================================ the refresh and the rates

void FightLayerCoreList::updateCoreBnt() {
    // Grade and means can change without a tap on this list, so these two things are renewed by
    // the timer. Costs, gains and levels are not; they wait for updateCore.
    core_manager& manager = core_manager::getInstance();
    const playermodel& model = playermodel::getInstance();
    for (const Slot& slot : cores_) {
        engine::Button* button = buttonOf(slot.coreorder);
        if (!button) continue;
        const int state = manager.StrengthenJudge(slot.coreorder).state;
        if (state == CORE_STATE_UNLOCK) {
            if (const data::CoreRow* core = manager.coreRow(model.lockedCore.at(slot.coreorder).coreid))
                widgets::setChildText(button, "name", unlockText(*core));
        }
        // The number of levels matters only for strengthening, where the whole batch must be
        // affordable: a button may be lit at x1 and dimmed at x10.
        const int times = state == CORE_STATE_STRENG ? timesFor(slot.coreorder) : 1;
        brighten(button, manager.StrengthenBnt(slot.coreorder, state, times));
    }
}

void FightLayerCoreList::changeCoreBntType() {
    for (auto& [rate, ref] : coretypebt_) {
        if (engine::Button* button = ref.get()) {
            // A plain copy, since C++17 does not let a lambda capture a structured binding.
            const int r = rate;
            button->addClickEventListener([this, r](engine::Widget*) { setRate(r); });
        }
    }
}

void FightLayerCoreList::setRate(int rate) {
    if (rate == corety_) return;
    // Stored before the rows are refilled, because timesFor reads it for their texts, costs and
    // brightness.
    corety_ = rate;
    for (auto& [r, ref] : coretypebt_)
        if (engine::Button* button = ref.get()) button->setBright(r == rate);
    for (const Slot& slot : cores_) updateCore(slot.coreorder);
}

// ============================================================ taps

void FightLayerCoreList::onTap(int coreorder) {
    // The state is judged again at the tap, so the action follows the model even if the row's look
    // is older.
    switch (core_manager::getInstance().StrengthenJudge(coreorder).state) {
        case CORE_STATE_UNLOCK:
            return tapUnlock(coreorder);
        case CORE_STATE_STRENG:
            return tapStrengthen(coreorder);
        case CORE_STATE_UPGRADE:
            return tapUpgrade(coreorder);
        default:
            return;  // complete: nothing to do
    }
}

void FightLayerCoreList::tapUnlock(int coreorder) {
    // A weak reference, since reInitCore may remove the row before the answer comes.
    engine::NodeRef<engine::Button> button(buttonOf(coreorder));
    if (button) button->setEnabled(false);
    const data::CoreRow* core =
        core_manager::getInstance().coreRow(playermodel::getInstance().lockedCore.at(coreorder).coreid);
    // Read before the request, while the slot is still in lockedCore; the success notice needs it
    // afterwards.
    const int attr = core ? core->attr : 0;
    // The callbacks use this list through a bare pointer, and the screen owns the list. The screen
    // reference is therefore tested before any member is touched.
    engine::NodeRef<ScreenLayer> screen(&screen_);
    core_manager::getInstance().unlockCore(coreorder, [this, screen, button, coreorder, attr](int result) {
        if (!screen) return;  // the home screen is gone: the model has the answer already
        if (button) button->setEnabled(true);
        if (result == res::kDone) {
            // addCore takes in the changed slots but skips rows that exist, so the tapped row
            // needs its own updateCore to leave the locked look.
            addCore();
            updateCore(coreorder);
            notice("解锁成功,科技+" + std::to_string(attr), data::RISE_WORDS_SUCCESS);
            audio_manager::getInstance().playeffectMusic(data::CORE_UPGRADE_EFFECT);
        } else if (result == res::unlock_core::kGradeTooLow) {
            notice("未达到解锁等级", data::RISE_WORDS_FAIL);
        }
    });
}

void FightLayerCoreList::tapStrengthen(int coreorder) {
    engine::NodeRef<engine::Button> button(buttonOf(coreorder));
    if (button) button->setEnabled(false);
    core_manager& manager = core_manager::getInstance();
    const core_record& rec = playermodel::getInstance().unlockedCore.at(coreorder);
    // The level count and the gain are fixed at the tap. Changing the rate while waiting does not
    // alter them, and the record may already hold the new value when the answer comes, which would
    // make a gain computed then wrong.
    const int times = timesFor(coreorder);
    int gain = 0;
    if (const data::CoreRow* core = manager.coreRow(rec.coreid))
        gain = manager.strengthenBonus(*core, rec.strengthenLv + times) + core->attr - rec.strengthenValue;
    engine::NodeRef<ScreenLayer> screen(&screen_);
    manager.strengthenCore(coreorder, times, [this, screen, button, coreorder, gain](int result) {
        if (!screen) return;
        if (button) button->setEnabled(true);
        if (result == res::kDone) {
            notice("强化成功,科技+" + std::to_string(gain), data::RISE_WORDS_SUCCESS);
            updateCore(coreorder);
        } else if (result == res::strengthen_core::kGoldShort) {
            screen_.addChild(PopLayer::Go_Buy_Gold(), kPopZOrder);
        }
    });
}

void FightLayerCoreList::tapUpgrade(int coreorder) {
    engine::NodeRef<engine::Button> button(buttonOf(coreorder));
    if (button) button->setEnabled(false);
    core_manager& manager = core_manager::getInstance();
    const core_record& rec = playermodel::getInstance().unlockedCore.at(coreorder);
    const data::CoreRow* core = manager.coreRow(rec.coreid);
    const data::CoreRow* next = core ? manager.successorRow(*core) : nullptr;
    if (!next) {
        // No pop-up opens on this path, so neither of its callbacks would enable the button again.
        if (button) button->setEnabled(true);
        return;
    }
    auto params = std::make_shared<PopParams>();
    params->returnlayer = "FightLayer";
    params->gold_cost = next->price.value_or(0);
    // Each line is a label, the present value and the value after the advance.
    params->attrLabels = {
        {"科技值", std::to_string(rec.strengthenValue), std::to_string(next->attr)},
        {"核心阶级", std::to_string(core->rank), std::to_string(next->rank)},
        {"强化上限", std::to_string(core->limit_level), std::to_string(next->limit_level)},
    };
    // Each entry pairs the number needed with the number the player holds when the pop-up opens.
    for (const data::ItemCount& m : next->materials)
        params->materials.push_back({m.id, m.num, item_manager::getInstance().getItemNumber(m.id)});
    // An advance replaces the whole value with the next core's attr: from 150 to an attr of 180
    // the notice says +30.
    const int gain = next->attr - rec.strengthenValue;
    engine::NodeRef<ScreenLayer> screen(&screen_);
    params->surecallback = [this, screen, button, coreorder, gain](std::function<void()> close) {
        // Unlike the other two actions, the row's button is enabled on confirming, not on the
        // answer. The callback touches no member of this list before the inner one has tested the
        // screen.
        if (button) button->setEnabled(true);
        core_manager::getInstance().upgradeCore(
            coreorder, [this, screen, coreorder, gain, close](int result) {
                if (!screen) return;
                if (result == res::kDone) {
                    updateCore(coreorder);
                    // The pop-up is closed only on success; after a refusal it is left open, with
                    // the notice or the gold pop-up added.
                    if (close) close();
                    audio_manager::getInstance().playeffectMusic(data::CORE_UPGRADE_EFFECT);
                    notice("进阶成功,科技+" + std::to_string(gain), data::RISE_WORDS_SUCCESS);
                } else if (result == res::upgrade_core::kGoldShort) {
                    screen_.addChild(PopLayer::Go_Buy_Gold(), kPopZOrder);
                } else if (result == res::upgrade_core::kMaterialsShort) {
                    notice("进阶材料不足", data::RISE_WORDS_FAIL);
                }
            });
    };
    // Cancelling sends nothing, so enabling the button is all there is to undo. It needs only the
    // button reference, not the list.
    params->cancelcallback = [button] {
        if (button) button->setEnabled(true);
    };
    screen_.addChild(PopLayer::Core_upgrade(params), kPopZOrder);
}
