/*
 * Runs the whole client inside a test on one thread, in virtual time. Construction resets the
 * engine's singletons, boot lets the extensions edit the settings and then runs the entry, and
 * after that the game moves on only when a test asks for frames. Input goes straight to the event
 * dispatcher and takes no frame of its own, so its delayed effects need an advance or stepFrames
 * afterwards. Lookups by path start from the scene being shown, or the incoming one during a
 * transition.
 */
#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include "Game.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/device/HeadlessDevice.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/ChannelSdk.h"
#include "engine/sdk/HeadlessChannelSdk.h"
#include "engine/sdk/HeadlessSmsService.h"
#include "engine/sdk/PaymentService.h"
#include "engine/sdk/ShareService.h"
#include "engine/sdk/SmsService.h"
#include "engine/ui/EditBox.h"
#include "entry.h"
#include "support/TreeDump.h"

namespace rktest {
namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b", and "" or "/" gives no parts at all.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

}  // namespace

GameDriver::GameDriver(DriverOptions options) : options_(std::move(options)) {
    resetEngine();
}

// The extensions are told to stop while the game still exists, but their objects are destroyed
// last, so whatever the game or the engine still refers to in them stays alive during the
// teardown.
GameDriver::~GameDriver() {
    for (auto& ext : extensions_) ext->shutDown();
    dropGame();
    resetEngine();
    extensions_.clear();
}

void GameDriver::dropGame() {
    game_.reset();  // before the engine: its timers belong to the director's scheduler
}

// The engine's singletons, as at launch.
void GameDriver::resetEngine() {
    director()->reset();
    resetEntry();
    engine::FileUtils::getInstance()->reset();
    engine::Application::getInstance()->reset();
    engine::setDevice(nullptr);
    engine::setChannelSdk(nullptr);
    engine::setPaymentService(nullptr);
    engine::setShareService(nullptr);
    engine::RenderTexture::setDrawer({});
    engine::setSmsService(nullptr);
    engine::setAudioEngine(nullptr);
}

void GameDriver::boot() {
    if (booted_) {
        ADD_FAILURE() << "GameDriver::boot: already booted";
        return;
    }
    engine::FileUtils::getInstance()->setWritablePath(writable_.path());
    engine::Application::getInstance()->setTargetPlatform(options_.platform);
    if (options_.phoneFrame) {
        auto view = engine::View::createWithRect(
            "phone", engine::Rect(0, 0, options_.phoneFrame->width, options_.phoneFrame->height));
        director()->setView(std::move(view));
    }
    EntryOptions entry;
    entry.packageRoot = options_.packageRoot;
    entry.artRoot = options_.artRoot;
    entry.settings = options_.settings;
    const int64_t clock = options_.clockSeconds;
    // Captures the number by value, so the clock stands still and does not depend on the driver's
    // lifetime.
    entry.clockSeconds = [clock] { return clock; };
    // Must come before runEntry, which reads these settings; a later extension sees and may
    // overwrite what an earlier one set.
    for (auto& ext : extensions_) ext->beforeBoot(entry.settings);
    // Set before the entry runs: if start-up throws, game_ stays null, afterBoot is skipped and a
    // second boot on this driver is refused.
    booted_ = true;
    game_ = runEntry(entry);
    for (auto& ext : extensions_) ext->afterBoot();
}

// ---- Time

void GameDriver::frameOnce() {
    // Pumping first lets bytes that an extension delivers now be read by the client in the very
    // frame that follows.
    for (auto& ext : extensions_) ext->pump();
    director()->step();
}

void GameDriver::advance(double seconds) {
    if (seconds < 0) {
        ADD_FAILURE() << "GameDriver::advance: negative time " << seconds;
        return;
    }
    // The frame rule of Director::advance, with the pump before each frame.
    remainder_ += seconds;
    // Time short of a frame is carried over: advance(0.01) twice runs no frame the first time and
    // one the second, leaving about 0.0033 s in remainder_.
    while (engine::timeReached(remainder_, engine::kFrameSeconds)) {
        remainder_ -= engine::kFrameSeconds;
        frameOnce();
    }
}

void GameDriver::stepFrames(int frames) {
    // Leaves remainder_ alone, so mixing this with advance does not lose the carried time; zero or
    // a negative count runs nothing.
    for (int i = 0; i < frames; ++i) frameOnce();
}

uint64_t GameDriver::frame() const {
    return director()->getTotalFrames();
}

// ---- Input

bool GameDriver::tap(const std::string& path) {
    engine::Node* node = find(path);
    if (!node) {
        ADD_FAILURE() << "GameDriver::tap: no node at \"" << path << "\" in\n" << dumpTree();
        return false;
    }
    // Only the centre point is sent, and the dispatcher decides who gets it: true means that the
    // node was found, not that it reacted. A dimmed or covered button still gives true.
    tapAt(worldCentre(*node));
    return true;
}

void GameDriver::tapAt(engine::Vec2 point) {
    touchDown(point, kTapTouchId);
    touchUp(point, kTapTouchId);
}

bool GameDriver::touchDown(engine::Vec2 point, int id) {
    // Points are given with y up, while the dispatcher is fed view coordinates, hence the
    // conversion here and in the two methods below.
    return director()->getEventDispatcher()->dispatchTouchBegan(id, director()->convertToUI(point));
}

void GameDriver::touchMove(engine::Vec2 point, int id) {
    director()->getEventDispatcher()->dispatchTouchMoved(id, director()->convertToUI(point));
}

void GameDriver::touchUp(engine::Vec2 point, int id) {
    director()->getEventDispatcher()->dispatchTouchEnded(id, director()->convertToUI(point));
}

void GameDriver::pressBack() {
    director()->getEventDispatcher()->dispatchKeyPressed(engine::KeyCode::Back);
    director()->getEventDispatcher()->dispatchKeyReleased(engine::KeyCode::Back);
}

void GameDriver::enterBackground() {
    engine::Application::getInstance()->applicationDidEnterBackground();
}

void GameDriver::enterForeground() {
    engine::Application::getInstance()->applicationWillEnterForeground();
}

bool GameDriver::type(const std::string& path, const std::string& text) {
    auto* box = dynamic_cast<engine::EditBox*>(find(path));
    if (!box) {
        ADD_FAILURE() << "GameDriver::type: no edit box at \"" << path << "\" in\n" << dumpTree();
        return false;
    }
    tapAt(worldCentre(*box));
    // Another widget may have claimed the tap, so the box itself is asked whether its keyboard
    // opened before any text goes in.
    if (!box->isEditing()) {
        ADD_FAILURE() << "GameDriver::type: the tap on \"" << path << "\" did not open its keyboard";
        return false;
    }
    while (!box->getText().empty()) box->deleteBackward();
    box->insertText(text);
    return true;
}

bool GameDriver::endEditing(const std::string& path) {
    auto* box = dynamic_cast<engine::EditBox*>(find(path));
    if (!box || !box->isEditing()) {
        ADD_FAILURE() << "GameDriver::endEditing: no edit box is editing at \"" << path << "\"";
        return false;
    }
    // Ends the editing through the return key, as a player would, so the box goes through its own
    // handling of that key.
    box->pressReturn();
    return true;
}

// ---- Looking

engine::Scene* GameDriver::scene() const {
    engine::Scene* running = director()->getRunningScene();
    // A transition is itself the running scene while it lasts; looking through it lets paths and
    // names refer to the new screen at once.
    if (auto* t = dynamic_cast<engine::TransitionScene*>(running)) return t->getInScene();
    return running;
}

std::string GameDriver::sceneName() const {
    engine::Scene* s = scene();
    return s ? s->getName() : std::string();
}

engine::Node* GameDriver::find(const std::string& path) const {
    engine::Scene* root = scene();
    std::vector<std::string> parts = splitPath(path);
    if (!root || parts.empty()) return nullptr;
    // Only the first name is searched at any depth, and the search does not go back: if the first
    // node of that name lacks the next child, the result is null even when another node of the
    // same name has it.
    engine::Node* node = root->findChildByName(parts[0]);
    for (size_t i = 1; node && i < parts.size(); ++i) node = node->getChildByName(parts[i]);
    return node;
}

engine::Vec2 GameDriver::worldCentre(const engine::Node& node) const {
    const engine::Size s = node.getContentSize();
    // The middle in the node's own space, then through its transforms: a 200 by 80 button is hit
    // at local (100, 40), wherever its parents have moved or scaled it.
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

std::string GameDriver::dumpTree() const {
    // Prints the running scene itself, so during a transition the dump starts at the transition
    // and not at the incoming scene that find searches.
    engine::Scene* running = director()->getRunningScene();
    return running ? rktest::dumpTree(*running) : std::string("(no scene)\n");
}

engine::HeadlessDevice& GameDriver::device() const {
    // The cast is checked because a test could have installed another kind of device; the throw
    // ends the test there instead of handing out a bad reference. The two accessors below work the
    // same way.
    auto* headless = dynamic_cast<engine::HeadlessDevice*>(&engine::device());
    if (!headless) throw std::logic_error("GameDriver::device: the device is not headless");
    return *headless;
}

engine::HeadlessChannelSdk& GameDriver::channelSdk() const {
    auto* headless = dynamic_cast<engine::HeadlessChannelSdk*>(&engine::channelSdk());
    if (!headless) throw std::logic_error("GameDriver::channelSdk: the SDK is not headless");
    return *headless;
}

engine::HeadlessSmsService& GameDriver::smsService() const {
    auto* headless = dynamic_cast<engine::HeadlessSmsService*>(&engine::smsService());
    if (!headless) throw std::logic_error("GameDriver::smsService: the SMS service is not headless");
    return *headless;
}

}  // namespace rktest
