/*
 * Lets the player edit a draft of the battle formation and submit it as a whole. The constructor
 * copies the current squad into battleInfos_, the choosers opened from the panels share that same
 * map, and the player model's squad is not written here. confirm sends the draft, and answered
 * either closes the overlay or repairs the refused position in the draft, redraws it and leaves
 * the overlay open for another try.
 */
#include "view/Layer/BattleArrayLayer.h"

#include "controller/SwitchManageLayerEvents.h"
#include "controller/global_func.h"
#include "data/constants.h"
#include "proto/Results.h"
#include "view/Layer/FormationSlots.h"
#include "view/Layer/Widgets.h"

namespace {

namespace r = proto::result::set_battlearray;

constexpr const char* kClassName = "BattleArrayLayer";

void notice(const std::string& text, const data::Rgb& colour = data::RISE_WORDS_WARNING) {
    global_ShowBlockWords(text, BlockWordsOptions().withColor(colour));
}

}  // namespace

std::unique_ptr<BattleArrayLayer> BattleArrayLayer::create() {
    return std::make_unique<BattleArrayLayer>();
}

BattleArrayLayer::BattleArrayLayer() : Screen(kClassName, kLayout) {
    if (engine::Widget* root = layoutRoot()) {
        root->setTouchEnabled(true);
        root->addClickEventListener([this](engine::Widget*) { exit(); });
    }
    sure_ = require<engine::Button>("button_sure");
    onClick(sure_, [this](engine::Widget*) { confirm(); });
    // The draft must exist before the loop below, since updateArray reads it to draw each panel.
    initBattleInfos();

    arrays_ = formation_slots::makePanels(*this);
    for (int pos = 1; pos <= kPositions; ++pos) {
        initArray(pos);
        updateArray(pos);
    }
    playermodel::getInstance().setFormationScreen(this, this);
}

void BattleArrayLayer::initBattleInfos() {
    battleInfos_ = std::make_shared<battle_infos>();
    // Only positions present in the squad get an entry; a position without one counts as empty and
    // is drawn from a null entry.
    for (const auto& [pos, entry] : playermodel::getInstance().curSoul)
        (*battleInfos_)[pos] =
            formation_entry{pos, entry.fight_girl, entry.first_assist, entry.second_assist};
}

engine::Widget* BattleArrayLayer::arrayPanel(int pos) const {
    auto it = arrays_.find(pos);
    return it == arrays_.end() ? nullptr : it->second;
}

void BattleArrayLayer::exit() {
    // Removal waits for the end of the frame because exit is also called from click listeners of
    // this overlay's own widgets, which must outlive their call.
    removeFromParentAtFrameEnd();
}

// Changes the draft only; updateArray does the drawing.
void BattleArrayLayer::refreshArray(int pos, const formation_entry& entry) {
    (*battleInfos_)[pos] = entry;
}

// ============================================================ drawing

void BattleArrayLayer::initArray(int pos) {
    formation_slots::wire(
        *this, arrayPanel(pos), [this, pos] { chooseFighter(pos); },
        [this, pos](int slot) { chooseAssist(pos, slot); });
}

void BattleArrayLayer::updateArray(int pos) {
    auto it = battleInfos_->find(pos);
    formation_slots::draw(arrayPanel(pos), it == battleInfos_->end() ? nullptr : &it->second, kClassName);
}

// ============================================================ choosing

void BattleArrayLayer::chooseFighter(int pos) {
    auto param = std::make_shared<EquipLayerParam>();
    param->showtype = SHOW_TYPE_FIGHT;
    if (auto it = battleInfos_->find(pos); it != battleInfos_->end()) param->soulid = it->second.fight_girl;
    param->pos = pos;
    // Shares the map rather than a copy, so what the other screen writes into it is what the
    // callback below redraws and confirm later sends.
    param->battleinfos = battleInfos_;
    // The callback may run after this overlay has gone; the reference then yields null and nothing
    // is redrawn.
    engine::NodeRef<BattleArrayLayer> self(this);
    param->callback = [self, pos] {
        if (BattleArrayLayer* overlay = self.get()) overlay->updateArray(pos);
    };
    SwitchInitParam init;
    init.equip = std::move(param);
    dispatchSwitchShowLayer({"EquipLayer", std::nullopt, std::move(init)});
}

void BattleArrayLayer::chooseAssist(int pos, int slot) {
    auto it = battleInfos_->find(pos);
    // The element is taken from the draft's entry, not from the squad, so it follows a fighter
    // changed in this overlay but not yet confirmed.
    std::optional<std::string> element =
        formation_slots::wornElement(it == battleInfos_->end() ? nullptr : &it->second);
    if (!neighbours.chooseAssist) return;
    formation_slots::showChooser(
        layoutRoot() ? static_cast<engine::Node*>(layoutRoot()) : this,
        neighbours.chooseAssist("chooseFight", pos, battleInfos_, slot, std::move(element)));
}

// ============================================================ confirming

void BattleArrayLayer::confirm() {
    // With no isNormalFight hook set, the fight counts as not normal: the overlay closes and the
    // draft is dropped without a request.
    if (!neighbours.isNormalFight || !neighbours.isNormalFight()) {
        notice("当前不能切换阵容~~~");
        exit();
        return;
    }
    // Stays dimmed until the answer; each branch of answered that keeps the overlay open must make
    // the button bright again.
    sure_->setBright(false);
    engine::NodeRef<BattleArrayLayer> self(this);
    playermodel::getInstance().updateBattleArray(*battleInfos_, [self](int result, int errpos, int errmsg) {
        if (BattleArrayLayer* overlay = self.get()) overlay->answered(result, errpos, errmsg);
    });
}

void BattleArrayLayer::answered(int result, int errpos, int errmsg) {
    // Clears both assists of the refused position, whichever of them was at fault, and keeps its
    // fighter.
    auto dropAssists = [this, errpos] {
        if (auto it = battleInfos_->find(errpos); it != battleInfos_->end()) {
            it->second.first_assist.reset();
            it->second.second_assist.reset();
        }
        updateArray(errpos);
    };
    if (result == proto::result::kDone) {
        notice("即将切换阵容~~~", data::RISE_WORDS_SUCCESS);
        exit();
    } else if (result == r::kEmpty) {
        notice("出战灵械娘不能为空");
        sure_->setBright(true);
    } else if (result == r::kUnchanged) {
        // The draft equals the formation already in use, so the overlay closes without a notice.
        exit();
    } else if (result == r::kGirlRefused && errmsg == r::kGirlNotOwned) {
        notice("未拥有此灵械娘");
        // Falls back to the squad's own entry for that position, assists included. If position 2
        // was empty in the squad, its draft entry is erased and the panel is drawn empty.
        const auto& squad = playermodel::getInstance().curSoul;
        if (auto it = squad.find(errpos); it != squad.end()) {
            (*battleInfos_)[errpos] = it->second;
        } else {
            battleInfos_->erase(errpos);
        }
        updateArray(errpos);
        sure_->setBright(true);
    } else if (result == r::kGirlRefused && errmsg == r::kGirlTwice) {
        notice("灵械娘选择重复");
        // Only the position named by the answer is emptied; the other one with the same fighter
        // keeps its entry.
        battleInfos_->erase(errpos);
        updateArray(errpos);
        // The range test above relies on the assist reasons being consecutive numbers from
        // kAssistNotOwned to kAssistTwice; another reason falls through to the general failure at
        // the end.
        sure_->setBright(true);
    } else if (result == r::kAssistRefused && errmsg >= r::kAssistNotOwned && errmsg <= r::kAssistTwice) {
        notice(errmsg == r::kAssistNotOwned       ? "未拥有此助战械娘"
               : errmsg == r::kAssistOtherElement ? "助战械娘与灵械娘属性不符"
                                                  : "助战械娘选择重复");
        dropAssists();
        sure_->setBright(true);
    } else {
        // A refusal of a reason this client does not know has nothing to repair either.
        notice("阵容更新失败!!!", data::RISE_WORDS_FAIL);
        sure_->setBright(true);
    }
}
