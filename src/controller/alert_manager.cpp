/*
 * Keeps one boolean per game system and puts the badges for them on nodes. Setting and clearing a
 * flag both go through one lookup from code to flag, while the list of waiting codes and the
 * any-set test read the flags directly. Setting raises no event; clearing raises one once nothing
 * is left set. The badge functions do not read the flags: the caller passes the wanted state, and
 * a named child on the node records what is already shown.
 */
#include "controller/alert_manager.h"

#include "controller/item_manager.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace {

engine::Vec2 at(data::Point p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

std::unique_ptr<engine::Sprite> badge(const char* name, data::Point position) {
    auto sprite = engine::Sprite::create(alert_manager::kBadgePicture);
    sprite->setName(name);
    sprite->setPosition(at(position));
    return sprite;
}

}  // namespace

// Returns a pointer into this object so that one switch serves both setting and clearing.
// ALERT_ASSIST_ADVENTURE leads to lab_command, not to adventure.
bool* alert_manager::flagOf(int64_t code) {
    switch (code) {
        case data::ALERT_LAB:
            return &lab;
        case data::ALERT_ADVENTURE:
            return &adventure;
        case data::ALERT_ARENA:
            return &arena;
        case data::ALERT_MARKET:
            return &market;
        case data::ALERT_FAVOR:
            return &favor;
        case data::ALERT_SIGN:
            return &sign;
        case data::ALERT_MAIL:
            return &mail;
        case data::ALERT_PHOTO:
            return &photo;
        case data::ALERT_TASK:
            return &task;
        case data::ALERT_ASSIST_ADVENTURE:
            return &lab_command;
        default:
            return nullptr;
    }
}

void alert_manager::dispatch_alert(int64_t code) {
    if (bool* flag = flagOf(code)) *flag = true;
}

void alert_manager::undispatch_alert(int64_t code) {
    bool* flag = flagOf(code);
    if (!flag) return;
    *flag = false;
    // Tested after the flag is cleared, so the last one counts as gone. Clearing a flag that was
    // already clear raises the event too if none is set.
    if (!is_main_alert()) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(UPDATE_RED_DOT_EVENT);
    }
}

std::vector<int> alert_manager::check_system_status() const {
    std::vector<int> codes;
    // lab and lab_command share one code, so with both set ALERT_LAB appears twice in the result.
    const std::pair<bool, int> order[] = {
        {lab, data::ALERT_LAB},     {lab_command, data::ALERT_LAB}, {adventure, data::ALERT_ADVENTURE},
        {arena, data::ALERT_ARENA}, {market, data::ALERT_MARKET},   {favor, data::ALERT_FAVOR},
        {sign, data::ALERT_SIGN},   {mail, data::ALERT_MAIL},       {photo, data::ALERT_PHOTO},
        {task, data::ALERT_TASK},
    };
    for (const auto& [set, code] : order) {
        if (set) codes.push_back(code);
    }
    return codes;
}

bool alert_manager::is_main_alert() const {
    return lab || adventure || arena || market || favor || sign || mail || photo || task || lab_command;
}

void alert_manager::beginLogin(int64_t playerid) {
    // On the first login player_ is empty and nothing is cleared, so flags set before it stay.
    if (player_ && *player_ != playerid) clearAll();
    player_ = playerid;
}

void alert_manager::clearAll() {
    lab = adventure = arena = market = favor = sign = mail = photo = task = lab_command = false;
}

void alert_manager::add_redDot(engine::Node* node, bool on, data::Point position,
                               std::optional<float> rotation) {
    if (!node) return;
    if (!on) {
        node->removeChildByName(kRedDotName);
        return;
    }
    // The name is the guard against stacking: a second call with on set adds no further dot.
    if (node->getChildByName(kRedDotName)) return;
    auto dot = badge(kRedDotName, position);
    if (rotation) dot->setRotation(*rotation);
    node->addChild(std::move(dot));
}

bool alert_manager::isShining(const engine::Node* node) {
    return node && node->getChildByName(kShineName) != nullptr;
}

void alert_manager::add_shine(engine::Node* node, bool on) {
    // Acting only on a change keeps a second pulse from being started, and keeps stopAllActions
    // away from a node that is not shining.
    if (!node || on == isShining(node)) return;
    if (on) {
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(kShineFadeSeconds, kShineLowOpacity),
            engine::FadeTo::create(kShineFadeSeconds, 255), engine::DelayTime::create(kShineRestSeconds))));
        node->addChild(badge(kShineName, data::LISTBUTTON_THIRD));
        return;
    }
    node->stopAllActions();
    // The pulse may be stopped midway, at an opacity between 100 and 255, so full opacity is put
    // back by hand.
    node->setOpacity(255);
    node->removeChildByName(kShineName);
}

void alert_manager::add_alert(int64_t code, engine::Node* node, bool on) {
    if (!node) return;
    switch (code) {
        case data::ALERT_LAB:
        case data::ALERT_ADVENTURE:
        case data::ALERT_ARENA:
        case data::ALERT_MARKET:
        case data::ALERT_FAVOR:
            add_redDot(node, on, data::MAINBUTTON);
            return;
        case data::ALERT_SIGN:
        case data::ALERT_MAIL:
        case data::ALERT_PHOTO:
        case data::ALERT_TASK:
            add_shine(node, on);
            return;
        default:
            return;
    }
}
