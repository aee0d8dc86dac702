/*
 * Lets the player edit a team record in place and hands it to arena_manager to be stored.
 * battleInfos_ is the state everything works on: the slot handlers, the roster and the assist
 * picker all get the same shared map, and updateArray draws a slot from it. A confirm dims the
 * button, passes the map on and waits for a code, a slot and a reason, which answered turns into a
 * notice and then either a close or a corrected slot.
 */
#include "view/Layer/arena/ChangeArenaLayer.h"

#include <utility>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/arena_manager.h"
#include "controller/global_func.h"
#include "data/constants.h"
#include "proto/Results.h"
#include "view/Layer/AssistChooseLayer.h"
#include "view/Layer/FormationSlots.h"

namespace {

namespace r = proto::result::set_battlearray;

constexpr const char* kClassName = "ChangeArenaLayer";

}  // namespace

std::unique_ptr<ChangeArenaLayer> ChangeArenaLayer::create(std::shared_ptr<formation_list> entries,
                                                           std::function<void()> stored) {
    return std::make_unique<ChangeArenaLayer>(std::move(entries), std::move(stored));
}

// Null entries become a fresh empty map, so the other methods can dereference battleInfos_ without
// a check.
ChangeArenaLayer::ChangeArenaLayer(std::shared_ptr<formation_list> entries, std::function<void()> stored)
    : Screen(kClassName, kLayout),
      battleInfos_(entries ? std::move(entries) : std::make_shared<formation_list>()),
      stored_(std::move(stored)) {
    if (engine::Widget* root = layoutRoot()) {
        root->setTouchEnabled(true);
        root->addClickEventListener([this](engine::Widget*) { exit(); });
    }
    sure_ = require<engine::Button>("button_sure");
    // The dimmed look doubles as the lock: confirmBattleArray dims the button until the answer
    // comes, and a tap in between is dropped here.
    sure_->addClickEventListener([this](engine::Widget*) {
        if (sure_->isBright()) confirmBattleArray(sure_);
    });
    // The panels must be there before the loop, since wiring and updateArray find theirs through
    // arrayPanel, which gives null for a slot not in arrays_.
    arrays_ = formation_slots::makePanels(*this);
    for (int pos = 1; pos <= formation_slots::kSlots; ++pos) {
        formation_slots::wire(
            *this, arrayPanel(pos), [this, pos] { chooseGirl(pos); },
            [this, pos](int place) { chooseAssist(pos, place); });
        updateArray(pos);
    }
    playermodel::getInstance().setFormationScreen(this, this);
}

engine::Widget* ChangeArenaLayer::arrayPanel(int pos) const {
    auto it = arrays_.find(pos);
    return it == arrays_.end() ? nullptr : it->second;
}

void ChangeArenaLayer::refreshArray(int pos, const formation_entry& entry) {
    (*battleInfos_)[pos] = entry;
}

void ChangeArenaLayer::updateArray(int pos) {
    auto it = battleInfos_->find(pos);
    formation_slots::draw(arrayPanel(pos), it == battleInfos_->end() ? nullptr : &it->second, kClassName);
}

void ChangeArenaLayer::exit() {
    removeFromParentAtFrameEnd();
}

void ChangeArenaLayer::chooseGirl(int pos) {
    auto param = std::make_shared<EquipLayerParam>();
    param->showtype = SHOW_TYPE_ARENA;
    // For an empty slot soulid keeps its default. The roster gets the shared pointer, so it works
    // on this very record and not on a copy.
    if (auto it = battleInfos_->find(pos); it != battleInfos_->end()) param->soulid = it->second.fight_girl;
    param->pos = pos;
    param->battleinfos = battleInfos_;
    SwitchInitParam init;
    init.equip = std::move(param);
    dispatchSwitchShowLayer({"EquipLayer", std::nullopt, std::move(init)});
}

void ChangeArenaLayer::chooseAssist(int pos, int place) {
    auto it = battleInfos_->find(pos);
    std::optional<std::string> element =
        formation_slots::wornElement(it == battleInfos_->end() ? nullptr : &it->second);
    formation_slots::showChooser(layoutRoot() ? static_cast<engine::Node*>(layoutRoot()) : this,
                                 UpdateList("chooseFight", pos, battleInfos_, place, std::move(element)));
}

// An empty result means that no notice is shown. A code outside the listed ones still gets the
// general failure text, while a refused girl or assist with an unlisted reason gives the empty
// string.
std::string ChangeArenaLayer::noticeFor(int code, int reason) {
    switch (code) {
        case 1:
            return "设置防守阵容成功~~~";
        case static_cast<int>(r::kEmpty):
            return "出战灵械娘不能为空";
        case static_cast<int>(r::kGirlRefused):
            if (reason == r::kGirlNotOwned) return "未拥有此灵械娘";
            if (reason == r::kGirlTwice) return "灵械娘选择重复";
            return {};
        case static_cast<int>(r::kAssistRefused):
            if (reason == r::kAssistNotOwned) return "未拥有此助战械娘";
            if (reason == r::kAssistOtherElement) return "助战械娘与灵械娘属性不符";
            if (reason == r::kAssistTwice) return "助战械娘选择重复";
            return {};
        default:
            return "阵容更新失败!!!";
    }
}

void ChangeArenaLayer::confirmBattleArray(engine::Button* sure) {
    sure->setBright(false);
    // The answer may come after the editor has gone, so the callback holds a NodeRef instead of
    // this. In that case neither stored_ nor the slot corrections run.
    engine::NodeRef<ChangeArenaLayer> self(this);
    arena_manager::getInstance().update_arena_array(*battleInfos_, [self](int code, int slot, int reason) {
        if (ChangeArenaLayer* editor = self.get()) {
            editor->answered(code, slot, reason);
        } else if (const std::string text = noticeFor(code, reason); !text.empty()) {
            global_ShowBlockWords(text);  // the editor closed: only its notice
        }
    });
}

void ChangeArenaLayer::answered(int code, int slot, int reason) {
    const std::string text = noticeFor(code, reason);
    if (!text.empty())
        global_ShowBlockWords(text, BlockWordsOptions().withColor(code == 1 ? data::RISE_WORDS_SUCCESS
                                                                            : data::RISE_WORDS_WARNING));
    if (code == 1) {
        // stored_ runs before exit, and exit asks for removal only at the end of the frame, so the
        // members stay valid through both.
        if (stored_) stored_();
        exit();
        return;
    }
    // Just the slot named in the answer is corrected. A girl chosen twice with slot 2 erases entry
    // 2 and redraws it empty, while a girl not owned stays in her slot.
    if (code == r::kGirlRefused && reason == r::kGirlTwice) {
        battleInfos_->erase(slot);
        updateArray(slot);
    } else if (code == r::kAssistRefused) {
        // Whatever the reason, both assist places are cleared, because the answer names the slot
        // but not the place. The girl stays.
        if (auto it = battleInfos_->find(slot); it != battleInfos_->end()) {
            it->second.first_assist.reset();
            it->second.second_assist.reset();
        }
        updateArray(slot);
    }
    // Every refusal, of a known reason or not, leaves the editor with its confirm bright again.
    sure_->setBright(true);
}
