/*
 * Switches the game between its screens, which are looked up by name in a shared state object that
 * also remembers the live nodes, the background and the active screen's name. A request arrives as
 * an event or a direct call. The old screen's elements slide out with input off, and after a delay
 * the old screen is removed and the next one is built and slid in. The frame around it is then
 * updated: button bar, small fight stage, top bar. The guide hears of the change last. Alert and
 * reload events are relayed on the side.
 */
#include "controller/SwitchManageLayer.h"

#include <stdexcept>

#include "controller/alert_manager.h"
#include "controller/audio_manager.h"
#include "controller/global_log.h"
#include "controller/guide/GuideTable.h"
#include "controller/texture_manager.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Error.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace {

SwitchManageState& state() {
    return SwitchManageState::getInstance();
}

engine::EventDispatcher* events() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// For the frame's own entries, which the switch cannot do without: a missing one throws, whereas
// an unknown name in a request is only logged and ignored.
const LayerInfo& frameEntry(std::string_view name) {
    const LayerInfo* info = state().find(name);
    if (!info) throw std::logic_error("the screen registry lacks its frame entry " + std::string(name));
    return *info;
}

}  // namespace

// With no screen active yet, switchLayer takes the firstSwitch path, so the first screen is
// already built when this returns. Listening starts before that, so events sent while the screen
// is being built are received.
std::unique_ptr<SwitchManageLayer> SwitchManageLayer::create(const std::string& firstLayer) {
    auto layer = std::make_unique<SwitchManageLayer>();
    layer->listen();
    layer->switchLayer(firstLayer);
    return layer;
}

SwitchManageLayer::SwitchManageLayer() {
    setName(kName);
}

// ============================================================ class-level fields

std::optional<std::string> SwitchManageLayer::activeLayerName() {
    // The static getters go through current(), which may be null, and then answer with nothing, so
    // they can be called when no state exists.
    const SwitchManageState* st = SwitchManageState::current();
    return st ? st->activeLayerName : std::nullopt;
}

const SwitchManageState::Background* SwitchManageLayer::bgLayer() {
    const SwitchManageState* st = SwitchManageState::current();
    return st && st->bgLayer ? &*st->bgLayer : nullptr;
}

engine::Node* SwitchManageLayer::layerObject(std::string_view name) {
    const SwitchManageState* st = SwitchManageState::current();
    return st ? st->layerObject(name) : nullptr;
}

// ============================================================ requests

void SwitchManageLayer::listen() {
    // A request without data or with an empty name is dropped. Without an initparam the screen's
    // factory receives an empty std::any.
    events()->addCustomEventListener(
        SWITCH_SHOW_LAYER_EVENT,
        [this](engine::EventCustom* event) {
            const auto* request = event->getDataAs<SwitchShowLayerRequest>();
            if (!request || request->layerName.empty()) return;
            std::any initparam;
            if (request->initparam) initparam = *request->initparam;
            switchLayer(request->layerName, request->returnLayer, std::move(initparam));
        },
        this);
    events()->addCustomEventListener(
        ALERT_SYSTEM_EVENT,
        [this](engine::EventCustom* event) {
            if (const auto* alert = event->getDataAs<alert_system_event>()) relayAlert(*alert);
        },
        this);
    events()->addCustomEventListener(
        RELOAD_LAYER_EVENT, [this](engine::EventCustom*) { reloadActive(); }, this);
}

void SwitchManageLayer::switchLayer(const std::string& name, std::optional<std::string> returnLayer,
                                    std::any initparam) {
    const LayerInfo* info = state().find(name);
    // The name is replaced by its host before the active check. If screen B opens in A and A is
    // already active, a request for B becomes one for A and ends there, its returnLayer and
    // initparam unused.
    if (info && info->openIn) {  // a screen inside another: the host opens on it
        switchLayer(std::string(info->openIn()), std::move(returnLayer), std::move(initparam));
        return;
    }
    const std::optional<std::string> active = state().activeLayerName;
    if (active == name) return;
    if (!info) {
        cclog("SwitchManageLayer: no screen is named \"%s\"; the request is ignored", name.c_str());
        return;
    }
    if (!info->createLayer) {
        cclog("SwitchManageLayer: \"%s\" has no screen; the request is ignored", name.c_str());
        return;
    }
    // Requests made during the slide-out are dropped, not queued; whoever still wants the switch
    // must ask again.
    if (switching_) {
        cclog("SwitchManageLayer: a switch is under way; \"%s\" is ignored", name.c_str());
        return;
    }
    // An empty previous name marks the first switch; the later steps test for it to skip the
    // removal and the exit notices.
    Request request{active.value_or(""), name, std::move(returnLayer), std::move(initparam)};
    if (!active) {
        firstSwitch(request);
        return;
    }
    switching_ = true;
    inputOff();
    switchAniUIElemen(request.previous, false);
    // Going from A to B: A slides out at once, finishSwitch swaps the screens after
    // kSwitchSeconds, and purge follows kPurgeSeconds later. The request is captured by copy
    // because this function has returned long before the callback runs.
    auto sequence = engine::Sequence::create(
        engine::DelayTime::create(kSwitchSeconds),
        engine::CallFunc::create([this, request] { finishSwitch(request); }),
        engine::DelayTime::create(kPurgeSeconds), engine::CallFunc::create([this] { purge(); }));
    runAction(std::move(sequence));
}

// There is nothing to slide out, so the swap happens at once and input stays on. The screen is
// built here first; showNext then finds it registered and does not build it again.
void SwitchManageLayer::firstSwitch(const Request& request) {
    if (const LayerInfo* info = state().find(request.next)) createScreen(*info, request.initparam);
    switchAniUIElemen(request.next, true);
    finishSwitch(request);
    runAction(engine::Sequence::create(engine::DelayTime::create(kPurgeSeconds),
                                       engine::CallFunc::create([this] { purge(); })));
}

void SwitchManageLayer::finishSwitch(const Request& request) {
    const LayerInfo* next = nullptr;
    {
        // Input comes back however the steps before it end.
        struct InputBack {
            SwitchManageLayer* self;
            ~InputBack() {
                self->switching_ = false;
                self->inputOn();
            }
        } inputBack{this};
        next = state().find(request.next);
        if (!next) return;
        // The old screen goes before the next is built, so the two are not registered together,
        // except for the fight screen, which is only hidden.
        if (!request.previous.empty()) removePrevious(request.previous);
        showNext(*next, request);
    }
    // From here switching_ is false and the active name is already the new one, so a switch
    // requested by the guide or by a listener of the return title event is accepted.
    showTopBar(*next);
    // The fight screen's moments carry the stage's key: the battle stage reports them.
    if (!request.previous.empty() && request.previous != kFightLayerName)
        global_guideRun(TRIGGER_onExitScene, std::string(request.previous));
    if (next->name != kFightLayerName) global_guideRun(TRIGGER_onEnterScene, std::string(next->name));
    if (request.returnLayer) {
        events()->dispatchCustomEvent(ADD_RETURN_TITLE_EVENT, add_return_title_event{*request.returnLayer});
    }
}

void SwitchManageLayer::removePrevious(const std::string& previous) {
    engine::Node* node = state().layerObject(previous);
    if (!node) return;
    // The fight screen stays registered while hidden, so showNext reuses the same node later and
    // the new request's initparam does not reach it.
    if (previous == kFightLayerName) {
        node->setVisible(false);
        audio_manager::getInstance().infight = false;
        return;
    }
    node->removeFromParentAtFrameEnd();
    // The node lives until the end of the frame, but it is forgotten now so that a lookup in the
    // same frame does not return a screen about to go.
    state().forgetLayerObject(previous);
}

void SwitchManageLayer::showNext(const LayerInfo& next, const Request& request) {
    setBackground(next);

    // The button bar and the small fight stage are built on the first switch and kept afterwards.
    // The bar slides in only when it is built; the stage is shown or hidden as the next screen's
    // entry says.
    engine::Node* bar = state().layerObject(kListButtonLayerName);
    if (!bar) {
        bar = createScreen(frameEntry(kListButtonLayerName), {});
        switchAniUIElemen(kListButtonLayerName, true);
    }
    engine::Node* stage = state().layerObject(kSmallFightLayerName);
    if (!stage) stage = createScreen(frameEntry(kSmallFightLayerName), {});
    if (stage) stage->setVisible(next.showSmallFightLayer);
    if (bar) bar->setVisible(true);

    engine::Node* screen = state().layerObject(next.name);
    if (!screen) screen = createScreen(next, request.initparam);
    if (next.name == kFightLayerName) {
        if (screen) screen->setVisible(true);
        audio_manager::getInstance().infight = true;
    }
    switchAniUIElemen(next.name, true);

    if (next.bgm) audio_manager::getInstance().switchLayerBGM(std::string(*next.bgm), true);

    if (const LayerInfo* barEntry = state().find(kListButtonLayerName); barEntry && barEntry->screenShown) {
        if (!request.previous.empty()) barEntry->screenShown(bar, request.previous, false);
        barEntry->screenShown(bar, next.name, true);
    }
    // Set last: while the screen is built and the bar is told, activeLayerName still holds the
    // previous screen, or nothing on the first switch.
    state().activeLayerName = request.next;
}

// Unlike the button bar, the top bar is removed when the next screen does not want it and built
// anew later. Between two screens that both want it the node stays, but its slide-in is replayed.
void SwitchManageLayer::showTopBar(const LayerInfo& next) {
    const LayerInfo* entry = state().find(kTopcostLayerName);
    const LayerScreenShown told = entry ? entry->screenShown : nullptr;
    if (next.showTopcostLayer) {
        engine::Node* topBar = state().layerObject(kTopcostLayerName);
        if (!topBar) topBar = createScreen(frameEntry(kTopcostLayerName), {});
        switchAniUIElemen(kTopcostLayerName, true);
        if (told) told(topBar, next.name, true);
        return;
    }
    // Told before the removal, so the callback still gets the registered node, or null when no top
    // bar was up.
    if (told) told(state().layerObject(kTopcostLayerName), "", false);
    if (engine::Node* topBar = state().layerObject(kTopcostLayerName)) {
        topBar->removeFromParentAtFrameEnd();
        state().forgetLayerObject(kTopcostLayerName);
    }
}

void SwitchManageLayer::purge() {
    if (TextureManager) TextureManager->collectTextures();
}

void SwitchManageLayer::inputOff() {
    // Touches in progress are cancelled while the dispatcher still takes input, so none stays
    // half-finished across the switch.
    events()->cancelTouches();
    events()->setInputEnabled(false);
    inputTakenOff_ = true;
}

void SwitchManageLayer::inputOn() {
    // Gives back only what inputOff took: if something else disabled input, it stays disabled.
    if (!inputTakenOff_) return;
    inputTakenOff_ = false;
    events()->setInputEnabled(true);
}

// Leaving in the middle of a switch must also restore input, because the dispatcher is the
// Director's and not this layer's.
void SwitchManageLayer::onExit() {
    switching_ = false;
    inputOn();
    if (SwitchManageState* st = SwitchManageState::current()) st->clear();
}

// ============================================================ screens

engine::Node* SwitchManageLayer::createScreen(const LayerInfo& info, const std::any& initparam) {
    if (engine::Node* existing = state().layerObject(info.name)) return existing;
    std::unique_ptr<engine::Node> node;
    if (info.createLayer) engine::guard([&] { node = info.createLayer(initparam); });
    if (!node) {
        cclog("SwitchManageLayer: %.*s: 不能创建层对象，异常！", static_cast<int>(info.name.size()),
              info.name.data());
        return nullptr;
    }
    engine::Node* added = addChild(std::move(node), info.zOrder);
    state().setLayerObject(info.name, added);
    return added;
}

// Slides a screen's listed elements in or out. They are looked up by name under the root, or under
// its UI layer and panel when the entry names them; elements not found are skipped.
void SwitchManageLayer::switchAniUIElemen(std::string_view name, bool show) {
    const LayerInfo* info = state().find(name);
    if (!info) {
        cclog("SwitchManageLayer: %.*s: 不能根据名字找到对应层信息，异常！", static_cast<int>(name.size()),
              name.data());
        return;
    }
    engine::Node* root = state().layerObject(name);
    if (!root) {
        cclog("SwitchManageLayer: %.*s: 没有存在层对象，没法执行后续操作，退出！",
              static_cast<int>(name.size()), name.data());
        return;
    }
    if (!info->aniUIElement) return;
    if (info->uiLayerName) {
        root = root->getChildByName(std::string(*info->uiLayerName));
        if (root && info->uiPanelName) root = root->getChildByName(std::string(*info->uiPanelName));
        if (!root) return;
    }
    for (const LayerSlide& slide : *info->aniUIElement) {
        engine::Node* element = root->getChildByName(std::string(slide.name));
        if (!element) continue;
        // An unfinished slide would compete with the new one for the position. Showing then
        // restarts from initPos, while hiding leaves from wherever the element stands, so a
        // half-finished slide-in turns back without a jump.
        element->stopAllActions();
        if (show) {
            element->setPosition(slide.initPos);
            element->runAction(engine::MoveTo::create(kSlideSeconds, slide.finalPos));
        } else {
            element->runAction(engine::MoveTo::create(kSlideSeconds, slide.initPos));
        }
    }
}

// One background node serves all screens: it is built once, then only its texture changes, and not
// even that when the picture is the same. A screen without its own picture gets data::UIBG.
void SwitchManageLayer::setBackground(const LayerInfo& next) {
    const std::string picture(next.bg.value_or(data::UIBG));
    auto& bg = state().bgLayer;
    if (bg && bg->obj) {
        if (bg->res == picture) return;
        if (auto* sprite = bg->obj->getChildByName<engine::Sprite>(kBackgroundSprite))
            sprite->setTexture(picture);
        bg->res = picture;
        return;
    }
    auto layer = engine::Layer::create();
    auto sprite = engine::Sprite::create(picture);
    sprite->setName(kBackgroundSprite);
    sprite->setPosition(kBackgroundX, kBackgroundY);
    layer->addChild(std::move(sprite));
    engine::Node* added = addChild(std::move(layer), kBackgroundZ);
    bg = SwitchManageState::Background{added, picture};
}

// ============================================================ relays

void SwitchManageLayer::relayAlert(const alert_system_event& event) {
    if (!event.system) return;
    if (event.show) {
        alert_manager::getInstance().dispatch_alert(*event.system);
    } else {
        alert_manager::getInstance().undispatch_alert(*event.system);
    }
}

void SwitchManageLayer::reloadActive() {
    const auto& active = state().activeLayerName;
    // The fight screen is exempt from reloading. Other screens reload only if they implement
    // ReloadableLayer; for the rest, or for a missing node, the cast gives null and nothing
    // happens.
    if (!active || *active == kFightLayerName) return;
    if (auto* screen = dynamic_cast<ReloadableLayer*>(state().layerObject(*active))) screen->reloadLayer();
}
