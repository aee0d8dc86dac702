/*
 * Plays a script against the running game by sending touches, keys and typed text through the
 * engine, one step at a time. parse turns the script into steps, and the constructor hangs tick on
 * the frame scheduler. Each tick gives the current step one attempt through runStep: true moves on
 * to the next step, false leaves it for another try next frame until its time is up. Nodes are
 * looked up and judged ready afresh on each attempt, because the scene may change between frames.
 * Dismiss steps only fill a list, which later tap and swipe steps go through in tapAway.
 */
#include "ScriptedPlayer.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "controller/global_logout.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/HeadlessSmsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "view/Layer/guide/CommonGuide.h"
#include "view/Layer/guide/SwipeGuide.h"

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

// The scene shown: during a transition the one it leads to.
engine::Scene* shownScene() {
    engine::Scene* running = director()->getRunningScene();
    if (auto* t = dynamic_cast<engine::TransitionScene*>(running)) return t->getInScene();
    return running;
}

// Empty parts are skipped, so "/a//b" reads as "a/b". An empty path or a name that is not found
// gives nullptr, which callers take as "not there yet".
engine::Node* findPath(const std::string& path) {
    engine::Node* node = nullptr;
    std::istringstream parts(path);
    std::string name;
    bool first = true;
    while (std::getline(parts, name, '/')) {
        if (name.empty()) continue;
        if (first) {
            engine::Scene* scene = shownScene();
            node = scene ? scene->findChildByName(name) : nullptr;
            first = false;
        } else {
            node = node->getChildByName(name);
        }
        // Leaving here on a miss is what lets the next round call getChildByName on `node` without
        // a check.
        if (!node) return nullptr;
    }
    return node;
}

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

// Shown whole: in the scene, visible all the way up, not fading, no transition running.
bool isShown(const engine::Node* node) {
    if (!node || node->getDisplayedOpacity() != 255) return false;
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return !dynamic_cast<engine::TransitionScene*>(director()->getRunningScene());
}

// Shown whole, not fading, and able to take a touch at its centre now.
bool isReady(const engine::Node* node) {
    // Null and nodes that are not widgets both end up as a null `widget` and answer false. Callers
    // rely on this: once isReady is true they static_cast the node to Widget.
    auto* widget = dynamic_cast<const engine::Widget*>(node);
    if (!widget || widget->getDisplayedOpacity() != 255) return false;
    // A button that is not bright counts as not ready, so a step aimed at it waits instead of
    // spending its tap.
    if (auto* button = dynamic_cast<const engine::Button*>(widget); button && !button->isBright())
        return false;
    return widget->canTakeTouchAt(centreOf(*widget)) &&
           !dynamic_cast<engine::TransitionScene*>(director()->getRunningScene());
}

// One finger for the whole script: began, moved and ended must carry the same id to belong to one
// touch.
constexpr int kTouchId = 0;

void tapAt(engine::Vec2 point) {
    auto* events = director()->getEventDispatcher();
    events->dispatchTouchBegan(kTouchId, director()->convertToUI(point));
    events->dispatchTouchEnded(kTouchId, director()->convertToUI(point));
}

// A point of the screen given from its top left, in the scene's points.
engine::Vec2 fromTopLeft(const std::string& x, const std::string& y) {
    const engine::Size win = director()->getWinSize();
    // Script points count down from the top, scene points up from the bottom. In a window 640
    // high, "100 40" becomes (100, 600).
    return {static_cast<float>(std::atof(x.c_str())), win.height - static_cast<float>(std::atof(y.c_str()))};
}

void swipeAlong(engine::Vec2 from, engine::Vec2 to) {
    constexpr int kMoves = 10;
    auto* events = director()->getEventDispatcher();
    events->dispatchTouchBegan(kTouchId, director()->convertToUI(from));
    for (int i = 1; i <= kMoves; ++i) {
        // t runs from 0.1 to 1, so the last move already lands on `to` before the touch ends
        // there. From x 100 to x 300 the moves fall on 120, 140 and so on up to 300.
        const float t = static_cast<float>(i) / kMoves;
        events->dispatchTouchMoved(kTouchId, director()->convertToUI(from + (to - from) * t));
    }
    events->dispatchTouchEnded(kTouchId, director()->convertToUI(to));
}

// Whether the touch in progress began on `node` or a widget inside it.
bool touchBeganIn(const engine::Node& node) {
    // Means something only between a began and its end or cancel, while the widget still reports
    // the touch. The children are searched too, since a widget inside the target may be the one
    // that took it.
    if (auto* widget = dynamic_cast<const engine::Widget*>(&node); widget && widget->isTouchInProgress())
        return true;
    for (const engine::Node* child : node.getChildren()) {
        if (touchBeganIn(*child)) return true;
    }
    return false;
}

// Taps `widget` at its centre; false when the touch began on something over it (a pop-up's
// backdrop that closes on a tap), which then hears a cancel instead of the end.
bool tapWidget(engine::Widget& widget) {
    auto* events = director()->getEventDispatcher();
    const engine::Vec2 point = director()->convertToUI(centreOf(widget));
    // The began may run game code that removes the widget; the reference then reads as empty, and
    // the check below does not touch a dead node.
    engine::NodeRef<engine::Widget> target(&widget);
    events->dispatchTouchBegan(kTouchId, point);
    if (!target || !touchBeganIn(*target)) {
        events->dispatchTouchCancelled(kTouchId, point);
        return false;
    }
    events->dispatchTouchEnded(kTouchId, point);
    return true;
}

bool typeInto(const std::string& path, const std::string& text) {
    // A missing path and a node that is not an edit box both give null here, which isReady turns
    // down.
    auto* box = dynamic_cast<engine::EditBox*>(findPath(path));
    if (!isReady(box)) return false;
    tapAt(centreOf(*box));
    // The tap may have gone to something else; without an open edit nothing is typed, and the step
    // is tried again next frame.
    if (!box->isEditing()) return false;
    while (!box->getText().empty()) box->deleteBackward();
    // The old text has been deleted backward by now, so `text` replaces it instead of being added
    // to it.
    box->insertText(text);
    box->pressReturn();
    return true;
}

// Exactly `count` numbers.
bool isPoints(const std::string& text, int count) {
    std::istringstream in(text);
    float value = 0;
    int read = 0;
    while (in >> value) ++read;
    // The count alone would let "10 20 30 40 up" pass as four numbers; eof() demands that nothing
    // is left over after the last one.
    return read == count && in.eof();
}

// A phone as a file name: digits only.
bool isPhoneName(const std::string& phone) {
    // Between 1 and 20 digits. With digits alone the name can hold no slash or dot that would turn
    // it into a path.
    if (phone.empty() || phone.size() > 20) return false;
    for (char c : phone) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<ScriptedPlayer::Step>> ScriptedPlayer::parse(const std::string& text,
                                                                       std::string& error) {
    std::vector<Step> steps;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error or a log line is that of
    // the script's own line.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        Step step;
        step.line = number;
        if (!(words >> step.verb) || step.verb[0] == '#') continue;
        words >> step.target;
        // The rest of the line is kept whole, spaces included: "type a/b hello world" gives the
        // target "a/b" and the text "hello world".
        std::getline(words >> std::ws, step.text);
        const bool needsText =
            step.verb == "type" || step.verb == "code" || step.verb == "tapat" || step.verb == "swipe";
        const bool bare = step.verb == "end" || step.verb == "back";
        const bool known = needsText || bare || step.verb == "tap" || step.verb == "dismiss" ||
                           step.verb == "scene" || step.verb == "logout" || step.verb == "wait" ||
                           step.verb == "see" || step.verb == "shot" || step.verb == "guide" ||
                           step.verb == "swipeguide";
        // `end` and `back` must stand alone and every other verb needs a target, so "back now" and
        // a lone "tap" are both refused. One bad line rejects the whole script.
        if (!known || (step.target.empty() != bare) || (needsText && step.text.empty())) {
            error = "line " + std::to_string(number) + ": \"" + line + "\" is not a step";
            return std::nullopt;
        }
        // The first X sits in `target` and the other three numbers in `text`, so they are joined
        // again to be checked together.
        if (step.verb == "swipe" && !isPoints(step.target + " " + step.text, 4)) {
            error = "line " + std::to_string(number) + ": a swipe step names two points";
            return std::nullopt;
        }
        if (step.verb == "code" && !isPhoneName(step.text)) {
            error = "line " + std::to_string(number) + ": a code step names a phone of digits";
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

ScriptedPlayer::ScriptedPlayer(std::vector<Step> steps) : steps_(std::move(steps)) {
    // The callback holds `this`; the destructor cancels the timer, and copying is ruled out, so
    // that it keeps pointing at a live player.
    timer_ = director()->getScheduler()->scheduleEveryFrame([this](double dt) { tick(dt); });
    engine::logf("script: %zu steps", steps_.size());
}

ScriptedPlayer::~ScriptedPlayer() {
    timer_.cancel();
}

void ScriptedPlayer::tick(double dt) {
    if (done_) return;
    if (at_ >= steps_.size()) {  // no steps at all
        done_ = true;
        engine::logLine("script: done");
        return;
    }
    const Step& step = steps_[at_];
    // At most one step is finished per frame, so the game gets a frame to react before the next
    // step looks at the scene.
    if (runStep(step)) {
        // A shot that could not be kept answers true with failed_ set. It has already logged its
        // failure and ended the program, so it must not be logged as played.
        if (failed_) return;
        // A code step logs its phone. A type step logs only its path, not the text it typed.
        const std::string& what = step.verb == "code" ? step.text : step.target;
        engine::logf("script: step %zu: %s%s%s", at_ + 1, step.verb.c_str(), what.empty() ? "" : " ",
                     what.c_str());
        ++at_;
        // State of a single step, cleared for the next one. dismissed_ and tappedAway_ carry on
        // through the script.
        waited_ = 0;
        covered_ = false;
        code_.reset();
        if (at_ == steps_.size()) {
            done_ = true;
            engine::logLine("script: done");
        }
        return;
    }
    waited_ += dt;
    // Checked after the attempt, so each step gets at least one try. The limit holds for `wait` as
    // well: one that asks for more than kStepSeconds ends here.
    if (engine::timeReached(waited_, kStepSeconds)) {
        done_ = failed_ = true;
        director()->end();  // nothing is left to play
        engine::logf("script: failed at step %zu (line %d: %s %s)", at_ + 1, step.line, step.verb.c_str(),
                     step.target.c_str());
        return;
    }
    // A `wait` step needs nothing but game time, so it runs through without sleeping.
    if (step.verb != "wait") std::this_thread::sleep_for(std::chrono::milliseconds(kWaitSleepMs));
}

// Called again each frame while it answers false, so a branch that answers false must leave the
// step fit to be repeated.
bool ScriptedPlayer::runStep(const Step& step) {
    if (step.verb == "tap") {
        engine::Node* node = findPath(step.target);
        if (!isReady(node)) return false;
        if (tapWidget(*static_cast<engine::Widget*>(node))) return true;
        // The tap is repeated each frame while something covers the target, but the log mentions
        // it once per step.
        if (!covered_)
            engine::logf("script: step %zu: %s is under another widget; waiting", at_ + 1,
                         step.target.c_str());
        covered_ = true;
        // The answer stays false even when something was tapped away, since the target itself has
        // not had its tap yet; the next frame tries it again.
        tapAway();
        return false;
    }
    if (step.verb == "dismiss") {
        dismissed_.push_back(step.target);
        return true;
    }
    if (step.verb == "tapat") {
        if (dynamic_cast<engine::TransitionScene*>(director()->getRunningScene())) return false;
        tapAt(fromTopLeft(step.target, step.text));
        return true;
    }
    if (step.verb == "swipe") {
        // The transition is tested first, so nothing is tapped away during one. After a successful
        // tapAway the swipe waits a frame, to be drawn once the tip has had time to close.
        if (dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()) || tapAway()) return false;
        std::istringstream rest(step.text);
        std::string y, x2, y2;
        rest >> y >> x2 >> y2;
        swipeAlong(fromTopLeft(step.target, y), fromTopLeft(x2, y2));
        return true;
    }
    if (step.verb == "guide") {
        CommonGuide::addGuide(std::atoi(step.target.c_str()));
        return true;
    }
    if (step.verb == "swipeguide") {
        if (step.target == "2") {
            Guide2Layer::open();
        } else {
            GuideLayer::open();
        }
        return true;
    }
    if (step.verb == "type") return typeInto(step.target, step.text);
    if (step.verb == "code") {
        // The code is taken once and kept in code_ until the box accepts it. Asking again on each
        // try would drop a code that had arrived before the box was ready.
        if (!code_) code_ = takeSmsCode(step.text);
        return code_ && typeInto(step.target, *code_);
    }
    if (step.verb == "scene") {
        // Uses the running scene itself, not shownScene, so the step passes only once the
        // transition into the scene is over.
        engine::Scene* scene = director()->getRunningScene();
        return scene && !dynamic_cast<engine::TransitionScene*>(scene) && scene->getName() == step.target;
    }
    if (step.verb == "logout") {
        global_logout(std::atoi(step.target.c_str()));
        return true;
    }
    if (step.verb == "end") {
        director()->end();
        return true;
    }
    if (step.verb == "see") return isShown(findPath(step.target));
    if (step.verb == "back") {
        director()->getEventDispatcher()->dispatchKeyPressed(engine::KeyCode::Back);
        director()->getEventDispatcher()->dispatchKeyReleased(engine::KeyCode::Back);
        return true;
    }
    if (step.verb == "shot") {
        if (!shooter_) {
            engine::logf("script: no shooter for the shot \"%s\"", step.target.c_str());
        } else if (!shooter_(step.target)) {
            // Ends the script at once instead of retrying: true is returned below, and tick sees
            // failed_ and stops there.
            done_ = failed_ = true;
            director()->end();
            engine::logf("script: failed at step %zu (line %d: shot %s)", at_ + 1, step.line,
                         step.target.c_str());
        }
        return true;
    }
    // wait
    return waited_ >= std::atof(step.target.c_str());
}

// The first widget named by a dismiss step that shows and takes the tap, tapped; one that ignores
// taps a while (a tip) is tapped each frame and logged once.
bool ScriptedPlayer::tapAway() {
    // Paths are tried in the order of their dismiss steps, and at most one widget is tapped per
    // call.
    for (const std::string& path : dismissed_) {
        engine::Node* node = findPath(path);
        if (isReady(node) && tapWidget(*static_cast<engine::Widget*>(node))) {
            if (tappedAway_.get() != node) engine::logf("script: %s tapped away", path.c_str());
            tappedAway_ = node;
            return true;
        }
    }
    return false;
}

// ============================================================ SMS codes

std::optional<std::string> ScriptedPlayer::takeSmsCode(const std::string& phone) const {
    // With another kind of SMS service no code ever comes, and the code step runs into its time
    // limit.
    auto* sms = dynamic_cast<engine::HeadlessSmsService*>(&engine::smsService());
    if (!sms) return std::nullopt;
    // Polling first lets a code that arrived since the last frame be taken in this one.
    sms->poll();
    return sms->takeCode(phone);
}
