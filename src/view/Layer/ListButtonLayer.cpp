/*
 * Runs the navigation bar: it turns taps into switch requests and shows two badges from the game's
 * state. A tap goes through press, which only sends the request; the picture and the active button
 * change when setButtonImg is called for the screens involved. The badge checks run once on
 * construction and then on the red dot event, and can be repeated freely because a badge is found
 * by name on its button.
 */
#include "view/Layer/ListButtonLayer.h"

#include "controller/SwitchManageLayerEvents.h"
#include "controller/alert_manager.h"
#include "controller/item_manager.h"
#include "data/constants.h"
#include "engine/action/ActionInterval.h"
#include "engine/codec/Value.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace {

// The parts bag is full: the parts held reach the capacity.
bool partsBagFull() {
    // Reaching the limit counts as full, and so does exceeding it: 100 or 101 parts with a limit
    // of 100 both give true.
    const playermodel& model = playermodel::getInstance();
    return model.component_count >= model.component_limit;
}

// Brings the badge to the wanted state: adds it when missing, removes it when present, and
// otherwise does nothing, so repeated calls never stack badges.
void setBadge(engine::Node* button, const char* name, data::Point at, bool on) {
    if (!button) return;
    engine::Node* badge = button->getChildByName(name);
    if (on && !badge) {
        auto sprite = engine::Sprite::create(ListButtonLayer::kBadgePicture);
        sprite->setName(name);
        sprite->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
        button->addChild(std::move(sprite));
    } else if (!on && badge) {
        badge->removeFromParent();
    }
}

}  // namespace

// The button strings are the layout's widget names and need not describe the screen: button_task
// leads to HelpfigureLayer.
const std::array<ListButtonLayer::ButtonEntry, 5> ListButtonLayer::layerButtonNames = {{
    {"MainLayer", "button_main", "ListButtonLayer/new/home.png", "ListButtonLayer/new/home_on.png"},
    {"FightLayer", "button_fight", "ListButtonLayer/new/battle1.png", "ListButtonLayer/new/battle_on.png"},
    {"EquipLayer", "button_equ", "ListButtonLayer/new/character.png", "ListButtonLayer/new/character_on.png"},
    {"BagLayer", "button_bag", "ListButtonLayer/new/item.png", "ListButtonLayer/new/item_on.png"},
    {"HelpfigureLayer", "button_task", "ListButtonLayer/new/mission.png",
     "ListButtonLayer/new/mission_on.png"},
}};

std::unique_ptr<ListButtonLayer> ListButtonLayer::create() {
    return std::make_unique<ListButtonLayer>();
}

ListButtonLayer::ListButtonLayer() : Screen("ListButtonLayer", kLayoutFile) {
    if (engine::Widget* root = layoutRoot()) root->setName(kRootName);
    auto* panel = require<engine::Widget>("panel_right");
    list_ = require<engine::ListView>("panel_right/list_back");
    rightPanel_ = panel;
    for (const ButtonEntry& entry : layerButtonNames) {
        if (engine::Button* b = button(entry.button)) {
            // The entry is captured by reference, which is sound because layerButtonNames is
            // static and outlives the bar.
            onClick(b, [this, &entry](engine::Widget*) { press(entry); });
        }
    }
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        UPDATE_RED_DOT_EVENT,
        [this](engine::EventCustom* event) {
            const auto* update = event->getDataAs<engine::Record>();
            if (update && update->getBoolean("updateBag")) {
                checkFullDot();
            } else {
                checkRedDot();
            }
        },
        this);
    // The listener reacts only to later events, so both badges are computed once here.
    checkRedDot();
    checkFullDot();
}

engine::Button* ListButtonLayer::button(std::string_view name) const {
    return list_ ? list_->getChildByName<engine::Button>(std::string(name)) : nullptr;
}

void ListButtonLayer::press(const ButtonEntry& entry) {
    // An empty activeButtonName_ equals no button name, so after a screen without a bar button
    // each of the five responds.
    if (activeButtonName_ == entry.button) return;
    dispatchSwitchShowLayer({std::string(entry.screen), std::nullopt, std::nullopt});
}

// Going from the hub to the fight, ("MainLayer", false) restores home.png, then ("FightLayer",
// true) loads battle_on.png and records button_fight. Both calls clear the record first, so in the
// reverse order the lit button would not be recorded as active.
void ListButtonLayer::setButtonImg(std::string_view screen, bool active) {
    activeButtonName_.reset();
    for (const ButtonEntry& entry : layerButtonNames) {
        if (entry.screen != screen) continue;
        engine::Button* b = button(entry.button);
        if (!b) return;
        if (active) activeButtonName_ = std::string(entry.button);
        b->loadTextureNormal(std::string(active ? entry.active : entry.normal), engine::ImageSource::Frame);
        b->setEnabled(true);
        return;
    }
}

void ListButtonLayer::checkRedDot() {
    setBadge(button("button_main"), kHubDotName, data::LISTBUTTON,
             alert_manager::getInstance().is_main_alert());
}

void ListButtonLayer::checkFullDot() {
    setBadge(button("button_bag"), kFullMarkName, data::LISTBUTTON1, partsBagFull());
}

void ListButtonLayer::hideLayer() {
    // The panel reference is static and may be empty, for instance before a bar is built; the call
    // then does nothing.
    if (engine::Node* panel = rightPanel_.get())
        panel->runAction(engine::MoveTo::create(kMoveSeconds, {0, kHiddenY}));
}

void ListButtonLayer::showLayer() {
    if (engine::Node* panel = rightPanel_.get())
        panel->runAction(engine::MoveTo::create(kMoveSeconds, {0, 0}));
}
