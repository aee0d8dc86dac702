/*
 * Builds the row of skill buttons for the fighters in the player slots and drives each button's
 * bar and ready light during a fight. `init` must run first, since it stores the root and the
 * template that `initExskill` clones; `fightplayersflag` delays that rebuild so that calls close
 * together share it. The two classes meet only through `currentButtons` and the slot number: a
 * driver looks up its button and fighter anew at each use, so either may be absent or replaced
 * between ticks.
 */
#include "view/Sprite/SkillButtons.h"

#include <algorithm>
#include <vector>

#include "controller/global_func.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "fight/FightCharacter.h"
#include "fight/FightManager.h"
#include "fight/PlayerCharacter.h"

namespace {

constexpr int kPulseTag = 0x5842;
constexpr int kWobbleTag = 0x5843;
constexpr engine::Color3B kWhite{255, 255, 255};

engine::Scheduler& scheduler() {
    return *engine::Director::getInstance()->getScheduler();
}

// Goes from slot to fighter id to fighter; null when the slot is not among the fight's players.
FightCharacter* fighterInSlot(int slot) {
    FightManager& fight = FightManager::getInstance();
    auto it = fight.players().find(slot);
    return it == fight.players().end() ? nullptr : fight.find(it->second);
}

// Set by `init` and `attach`. The destructor and `stop` clear it only while it still points to
// themselves, so an older instance going away cannot unset a newer one.
SkillButtons* currentButtons = nullptr;

bool isLiving(const FightCharacter& c) {
    return c.getStatus() != data::STATUS_DIED;
}

engine::LoadingBar* barOf(engine::Button* button) {
    return button ? dynamic_cast<engine::LoadingBar*>(button->findByPath(SkillButtons::kBarName)) : nullptr;
}

void setBar(engine::Button* button, double percent) {
    if (engine::LoadingBar* bar = barOf(button)) bar->setPercent(static_cast<float>(percent));
}

// Empty when the fighter has no model id, the table has no such row or the row has no head image;
// the button then keeps the template's picture.
std::string headPicture(const FightCharacter& c) {
    const auto& models = data::model_data();
    const data::ModelRow* row = c.model().modelid ? models.find(*c.model().modelid) : nullptr;
    return row && row->head_image ? std::string(SkillButtons::kHeadFolder) + *row->head_image + ".png" : "";
}

// Grey and disabled: a dead fighter's button.
void greyOut(engine::Button* button) {
    button->setColor(FtLayerupdate::kDeadColor);
    button->setEnabled(false);
}

}  // namespace

// ============================================================ the buttons

SkillButtons::~SkillButtons() {
    // The poll's callback captures `this`, so it must not outlive the object.
    poll_.cancel();
    if (currentButtons == this) currentButtons = nullptr;
}

SkillButtons* SkillButtons::current() {
    return currentButtons;
}

void SkillButtons::attach() {
    currentButtons = this;
}

void SkillButtons::init(engine::Node* root, engine::Node* owner) {
    root_ = root;
    owner_ = owner;
    attach();
    auto* templ = root ? dynamic_cast<engine::Widget*>(root->getChildByName(kTemplateName)) : nullptr;
    if (!templ) {
        engine::logf("SkillButtons: the layout has no %s; no XP buttons", kTemplateName);
        return;
    }
    // The clone stays outside the scene as the pattern for later buttons, and the original leaves
    // the root so that it is not shown beside them.
    template_ = templ->clone();
    templ->removeFromParent();
}

float SkillButtons::slotX(int rank, int count) {
    // With three fighters the centre rank is 2, giving x = 470, 320 and 170; with two it is 1.5,
    // giving 395 and 245.
    return 320.f - 150.f * (static_cast<float>(rank) - static_cast<float>(count + 1) / 2.f);
}

void SkillButtons::fightplayersflag() {
    if (poll_.isScheduled()) return;
    poll_ = scheduler().schedule(
        [this](double) {
            // The timer repeats, so cancelling it here makes the rebuild happen once and lets a
            // later call schedule another.
            poll_.cancel();
            initExskill();
        },
        kPollSeconds, owner_);
}

engine::Button* SkillButtons::button(int slot) const {
    auto it = buttons_.find(slot);
    return it == buttons_.end() ? nullptr : it->second.get();
}

void SkillButtons::initExskill() {
    // A reference can be null if its node is already gone, hence the test before removal.
    for (auto& [slot, ref] : buttons_)
        if (engine::Button* b = ref.get()) b->removeFromParent();
    buttons_.clear();
    engine::Node* root = root_.get();
    if (!root || !template_) return;

    std::vector<std::pair<int, FightCharacter*>> squad;
    // Slots are gathered in rising order, and the place in this list, not the slot, sets the
    // position. With slots 1 and 3 filled, the ranks are 1 and 2, while the names and map keys
    // stay 1 and 3.
    for (int slot = 1; slot <= kSlots; ++slot)
        if (FightCharacter* c = fighterInSlot(slot)) squad.emplace_back(slot, c);
    const int n = static_cast<int>(squad.size());
    for (int r = 1; r <= n; ++r) {
        const auto [slot, fighter] = squad[r - 1];
        auto made = template_->clone();
        auto* raw = dynamic_cast<engine::Button*>(made.get());
        if (!raw) {
            engine::logf("SkillButtons: %s is not a button; no XP buttons", kTemplateName);
            return;
        }
        // Ownership is released only after the cast has succeeded, so a template of another type
        // is still freed by `made`.
        std::unique_ptr<engine::Button> button(static_cast<engine::Button*>(made.release()));
        button->setName(kTemplateName + std::to_string(slot));
        button->setPositionX(slotX(r, n));
        button->setVisible(true);
        if (auto* head = dynamic_cast<engine::ImageView*>(button->findByPath(kHeadName))) {
            const std::string picture = headPicture(*fighter);
            if (!picture.empty()) head->loadTexture(picture);
        }
        auto light = engine::Sprite::createWithSpriteFrameName(kLightFrame);
        light->setAnchorPoint({0, 0});
        light->setPosition(-5, -6);
        light->setVisible(false);
        light->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.5, 0), engine::FadeTo::create(0.5, 255))));
        button->addChild(std::move(light), 2, kLightName);
        // The reference is taken while `button` still owns the node; the next line moves ownership
        // to the root.
        buttons_[slot] = button.get();
        root->addChild(std::move(button), 1);
    }
    manualftlisten();
}

void SkillButtons::manualftlisten() {
    for (auto& [slot, ref] : buttons_) {
        engine::Button* button = ref.get();
        FightCharacter* fighter = fighterInSlot(slot);
        if (!button || !fighter) continue;
        if (isLiving(*fighter)) {
            setBar(button, 100);
        } else {
            setBar(button, 0);
            greyOut(button);
        }
        // The listener keeps the slot number rather than a fighter pointer, so a tap acts on
        // whoever holds the slot at that moment.
        const int s = slot;
        button->addClickEventListener([s](engine::Widget*) {
            auto* girl = dynamic_cast<PlayerCharacter*>(fighterInSlot(s));
            if (!girl) return;
            const PlayerCharacter::XPCheck check = girl->checkXPStatus();
            if (check.ready) {
                girl->useXP();
            } else if (check.refusal) {
                global_riseWord(check.refusal);
            }
        });
    }
}

// "next" leaves a button untouched when its slot has no fighter, and a mode other than these two
// changes nothing.
void SkillButtons::hideshowAllXPButton(const std::string& mode) {
    for (auto& [slot, ref] : buttons_) {
        engine::Button* button = ref.get();
        if (!button) continue;
        if (mode == "hide") {
            button->setVisible(false);
            button->setEnabled(false);
        } else if (mode == "next") {
            FightCharacter* fighter = fighterInSlot(slot);
            if (!fighter) continue;
            // The stage moved on: every fighter of the squad stands again.
            button->setVisible(true);
            button->setColor(kWhite);
            button->setEnabled(true);
            fighter->joinCD();
        }
    }
}

// The buttons stay in the map, hidden, until "next" shows them or `initExskill` replaces them.
void SkillButtons::stop() {
    poll_.cancel();
    hideshowAllXPButton("hide");
    if (currentButtons == this) currentButtons = nullptr;
}

// ============================================================ one fighter's driver

FtLayerupdate::FtLayerupdate(FighterIndex index, double cd) : index_(index), cd_(cd) {}

FtLayerupdate::~FtLayerupdate() {
    release();
}

FightCharacter* FtLayerupdate::fighter() const {
    return fighterInSlot(index_.number);
}

// Null while no home screen is current; callers then skip the drawing.
engine::Button* FtLayerupdate::button() const {
    SkillButtons* buttons = SkillButtons::current();
    return buttons ? buttons->button(index_.number) : nullptr;
}

// With a cool-down of 5 the bar reads 100 at 0 s, 60 at 0.5 s, 20 at 1 s, 40 at 2 s and 100 at 5
// s. Both formulas give 100 / cd at one second, so the bar does not jump there. A cool-down of 0
// or less counts as full, which also avoids the division.
double FtLayerupdate::barPercent(double elapsed, double cd) {
    if (cd <= 0) return 100;
    if (elapsed <= 1) return 100 - elapsed * 100 * (1 - 1 / cd);
    return std::min(100.0, elapsed * 100 / cd);
}

// A running timer takes the new length from its next tick, so no second one is started.
void FtLayerupdate::updataExskill(double cooldown) {
    cd_ = cooldown;
    if (exCoolTime_.isScheduled()) return;
    exCoolTime_ = scheduler().schedule([this](double) { fillTick(); }, SkillButtons::kTickSeconds);
}

void FtLayerupdate::fillTick() {
    engine::Button* b = button();
    FightCharacter* c = fighter();
    // The timer keeps running without a button. Elapsed time comes from the fighter's remaining
    // cool-down, not from counted ticks, so the bar is right as soon as a button appears.
    if (!b || !c) return;
    const double elapsed = cd_ - c->getCD();
    setBar(b, barPercent(elapsed, cd_));
    if (elapsed >= cd_) {
        // An earlier pulse still running would scale the same button, so it is stopped by its tag
        // first.
        b->stopActionByTag(kPulseTag);
        auto pulse =
            engine::Sequence::create(engine::ScaleTo::create(0.15, 1.2f), engine::ScaleTo::create(0.15, 1));
        pulse->setTag(kPulseTag);
        b->runAction(std::move(pulse));
        exCoolTime_.cancel();
    }
}

void FtLayerupdate::checkSkillReady(bool ready) {
    if (engine::Button* b = button())
        if (engine::Node* light = b->getChildByName(SkillButtons::kLightName)) light->setVisible(ready);
}

// Ends the filling in every case; the wobble and the drain start only if there is a button to show
// them on.
void FtLayerupdate::unshcedule() {
    {
        if (engine::Button* b = button()) {
            setBar(b, 0);
            b->setColor(kDeadColor);
            // The death: a wobble while the bar drains from what was left of the cool-down.
            FightCharacter* c = fighter();
            // With no cool-down left the drain starts from 10, which `drainTick` maps to a full
            // bar.
            drain_ = c && c->getCD() > 0 ? c->getCD() : 10;
            b->stopActionByTag(kWobbleTag);
            auto wobble = engine::Sequence::create(engine::RotateTo::create(0.1, 10),
                                                   engine::RotateTo::create(0.2, -10),
                                                   engine::RotateTo::create(0.1, 0));
            wobble->setTag(kWobbleTag);
            b->runAction(std::move(wobble));
            scheduler_.cancel();
            scheduler_ = scheduler().schedule([this](double) { drainTick(); }, SkillButtons::kTickSeconds);
            b->setEnabled(false);
            if (engine::Node* light = b->getChildByName(SkillButtons::kLightName)) light->setVisible(false);
        }
    }
    exCoolTime_.cancel();
}

// Each tick takes off 0.5, so from 10 the bar shows 95, then 90, and is empty after 20 ticks. A
// start above 10 is clamped to a full bar until the value falls below 10.
void FtLayerupdate::drainTick() {
    drain_ -= 0.5;
    if (engine::Button* b = button()) setBar(b, std::clamp(10 * drain_, 0.0, 100.0));
    if (drain_ <= 0) scheduler_.cancel();
}

// Both callbacks capture `this`, so the destructor relies on this to stop them.
void FtLayerupdate::release() {
    exCoolTime_.cancel();
    scheduler_.cancel();
}
