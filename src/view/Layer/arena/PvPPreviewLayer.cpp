/*
 * Shows an opponent's team and leaves the decision to the caller's confirm action. The constructor
 * does the whole setup: it adapts the shared layout, wires the button and the panel, copies the
 * opponent's entries into battleInfos_ and draws the pictures from that map. Afterwards the
 * button's lit state is switched by a tap and by the refused callback, and closing_ is set once
 * when the fade-out begins.
 */
#include "view/Layer/arena/PvPPreviewLayer.h"

#include <utility>

#include "controller/arena_manager.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kClassName = "PvPPreviewLayer";
constexpr const char* kConfirmText = "确认挑战";
constexpr float kScreenMiddle = 320;
constexpr float kLabelRise = 10;
constexpr float kLabelSize = 40;
constexpr int kOutlineWidth = 2;
const engine::Color4B kOutline{184, 76, 56, 255};

}  // namespace

std::unique_ptr<PvPPreviewLayer> PvPPreviewLayer::create(const proto::arena_record&,
                                                         const proto::arena_record& enemy,
                                                         ConfirmAction confirm) {
    return std::make_unique<PvPPreviewLayer>(enemy, std::move(confirm));
}

PvPPreviewLayer::PvPPreviewLayer(const proto::arena_record& enemy, ConfirmAction confirm)
    : Screen(kClassName, kLayout), confirm_(std::move(confirm)) {
    require<engine::Widget>("image_fight_finish")->setVisible(false);
    require<engine::Widget>("Panel_awards")->setVisible(false);
    require<engine::Text>("Panel_confirm_fight/title")->setString("挑战玩家");

    buttonConfirm_ = require<engine::Button>("button_sure");
    const engine::Size size = buttonConfirm_->getContentSize();
    auto label = engine::Text::create(kConfirmText, "fonts/W5.ttf", kLabelSize);
    label->enableOutline(kOutline, kOutlineWidth);
    // Centred on the button, then raised by 10: on a button of 200 by 80 the label sits at (100,
    // 50).
    label->setPosition(size.width / 2, size.height / 2 + kLabelRise);
    buttonConfirm_->addChild(std::move(label));
    buttonConfirm_->setPositionX(kScreenMiddle);

    auto* panel = require<engine::Widget>("Panel_confirm_fight");
    panel->setTouchEnabled(true);
    panel->addClickEventListener([this](engine::Widget*) { close(); });
    engine::NodeRef<PvPPreviewLayer> self(this);
    buttonConfirm_->addClickEventListener([self](engine::Widget*) {
        PvPPreviewLayer* preview = self.get();
        if (!preview || !preview->confirm_) return;
        // The button goes dark before the action runs, so an action that refuses at once still
        // leaves it lit in the end.
        preview->buttonConfirm_->setBright(false);
        preview->buttonConfirm_->setEnabled(false);
        // The caller may keep this callback longer than the preview lives, so it looks the preview
        // up again through the NodeRef.
        preview->confirm_([self] {
            if (PvPPreviewLayer* p = self.get()) {
                p->buttonConfirm_->setBright(true);
                p->buttonConfirm_->setEnabled(true);
            }
        });
    });

    // The map is keyed by position: of two entries with the same pos the later one stays. A
    // missing dress becomes 0.
    for (const proto::arena_entry& e : enemy.battle_array) {
        Slot s;
        s.pos = static_cast<int>(e.pos);
        s.fight_girl = static_cast<int>(e.fight_girl);
        s.first_assist = e.first_assist;
        s.second_assist = e.second_assist;
        s.dress = e.soul_dress.value_or(0);
        s.wear = e.soul_wear;
        battleInfos_[s.pos] = s;
    }
    for (const auto& [pos, s] : battleInfos_) {
        // An entry outside positions 1 to 3 stays in battleInfos() but gets no picture. One
        // without a picture path leaves its slot hidden.
        if (pos < 1 || pos > 3) continue;
        const std::string picture = arenaLookPicture(s.fight_girl, s.wear, s.dress);
        if (picture.empty()) continue;
        // Loaded directly: the preview's pictures are not counted for a screen.
        auto* slot = require<engine::ImageView>("zhenrong/player" + std::to_string(pos));
        slot->loadTexture(picture);
        slot->setVisible(true);
    }
}

void PvPPreviewLayer::close() {
    // Without this flag a second touch during the fade would start another fade and removal.
    if (closing_) return;
    closing_ = true;
    runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
}
