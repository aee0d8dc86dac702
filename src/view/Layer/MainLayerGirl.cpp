/*
 * Shows one girl on the hub, as the layered model or as a clickable picture, and runs her talk. A
 * tap takes a line id from queue_, which is refilled from a talk group once empty, and that line
 * becomes a bubble, sometimes a new face and a favour request. talking_ blocks further taps until
 * talkTimer_ clears it. The hub owns the nodes and this class keeps only NodeRefs, so they are
 * tested before use. girl_, offset_ and hidden_ decide every position, so they must be set before
 * anything is placed.
 */
#include "view/Layer/MainLayerGirl.h"

#include <optional>
#include <utility>

#include "config.h"
#include "controller/global_func.h"
#include "controller/goodwell_manager.h"
#include "controller/hubgirl_manager.h"
#include "controller/storage.h"
#include "controller/texture_manager.h"
#include "data/DialogueTables.h"
#include "data/Element.h"
#include "data/ItemTable.h"
#include "data/UnitTables.h"
#include "engine/action/Actions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/R2dLayer.h"
#include "view/Sprite/TalkBubble.h"

namespace {

constexpr data::Rgb kFavorColor{255, 152, 0};
constexpr double kFavorRiseSeconds = 1.5;
constexpr float kHeartScale = 0.8f;
constexpr float kFavorDrop = 200;  // the favour text starts this far below the anchor

// The model of the look girl `soul` wears now.
const data::ModelRow* wornModel(int soul) {
    // Null when no model id is worn, so callers must test the result before reading a picture or
    // face from it.
    const std::optional<int> id = playermodel::getInstance().wornModelId(soul);
    return id ? data::model_data().find(*id) : nullptr;
}

std::string rolePicture(const data::ModelRow& model) {
    return "role/" + model.role_image + ".png";
}

std::string faceFrame(const std::string& expression) {
    return "expression/" + expression + ".png";
}

}  // namespace

MainLayerGirl::MainLayerGirl(ScreenLayer& hub, std::function<void(double x, double y)> shake)
    : hub_(hub), shake_(std::move(shake)) {}

MainLayerGirl::~MainLayerGirl() {
    // The pending callback writes talking_ through `this` but is scheduled on the hub, so it could
    // otherwise fire after this object is gone.
    talkTimer_.cancel();
}

R2dLayer* MainLayerGirl::leadModel() const {
    // The reference is held as a plain Node, so the cast gives the real type back, and null when
    // no lead model is up.
    return dynamic_cast<R2dLayer*>(leadModel_.get());
}

// ============================================================ which girl shows

void MainLayerGirl::build() {
    const int girl = playermodel::getInstance().showgirl;
    // The switch counts as on when it was never stored. With it off, girl 0 goes to
    // showPicture(0), which finds no model and leaves the hub without a girl.
    if (girl == 0 && storage::keyValues().getBool(RIG2D_STORAGE_KEY, true)) {
        showLeadModel();
    } else {
        showPicture(girl);
    }
}

void MainLayerGirl::showLeadModel() {
    girl_ = 0;
    offset_ = 0;
    auto layer = R2dLayer::create();
    R2dLayer* lead = hub_.addChild(std::move(layer), kLeadModelZ, kLeadModelName);
    leadModel_ = lead;
    // hidden_ may already be true here, so the model takes the same pose that
    // setPanelsHidden(true) would give it.
    if (hidden_) lead->movePlayer(1);
    if (!config().debug_on_mac_simulator) lead->addPlayer();
}

void MainLayerGirl::showPicture(int girl) {
    girl_ = girl;
    const data::MajorFactorRow* soul = data::major_factor_data().tryFind(girl);
    // A girl without a row stands at the plain position. girl_ and offset_ are set even when no
    // picture follows, because the greeting bubble still uses them.
    offset_ = soul ? soul->offset : 0;
    const data::ModelRow* model = girl > 0 ? wornModel(girl) : nullptr;
    if (!model) return;

    const std::string path = rolePicture(*model);
    std::unique_ptr<engine::Button> button = TextureManager->createButton(hub_.className(), path, path, "");
    // Must be off for the fixed size below to hold, otherwise the button would take the size of
    // its texture.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({kPictureWidth, kPictureHeight});
    button->setAnchorPoint({0.5f, 0});
    // With offset 20 she stands at x 170, or at 340 while the panels are hidden.
    button->setPosition((hidden_ ? kHiddenX : kShownX) + static_cast<float>(offset_), 0);
    auto face = engine::Sprite::createWithSpriteFrameName(faceFrame(model->expression));
    face->setAnchorPoint({0, 0});
    button->addChild(std::move(face), 1, kFaceName);
    button->addClickEventListener([this](engine::Widget*) { tap(); });
    picture_ = hub_.addChild(std::move(button), kPictureZ, kPictureName);
    startIdleMotion();
}

void MainLayerGirl::removeShown() {
    // Either node may be up, or neither, so both are tried. The references are cleared afterwards
    // so that greet sees no picture.
    if (engine::Node* lead = leadModel_.get()) lead->removeFromParent();
    if (engine::Node* picture = picture_.get()) picture->removeFromParent();
    leadModel_.reset();
    picture_.reset();
}

void MainLayerGirl::startIdleMotion() {
    engine::Button* picture = picture_.get();
    if (!picture) return;
    // One breath lasts 4 s and ends where it began: up 6 and down 6, scaled by 1.007 and then by
    // its inverse, so repeating it does not make her drift or grow.
    auto breathe = [] {
        auto up = engine::Spawn::create(engine::MoveBy::create(2, {0, 6}), engine::ScaleBy::create(2, 1.007f));
        auto down =
            engine::Spawn::create(engine::MoveBy::create(2, {0, -6}), engine::ScaleBy::create(2, 1 / 1.007f));
        return engine::RepeatForever::create(engine::Sequence::create(engine::EaseInOut::create(std::move(up), 2),
                                                                      engine::EaseInOut::create(std::move(down), 2)));
    };
    engine::NodeRef<engine::Button> ref = picture;
    // The short dip of 3 comes first so that the 6 unit breath swings from -3 to +3 around her
    // resting place. The endless breath is started as its own action when the dip ends, through a
    // reference that is empty if the picture has gone by then.
    picture->runAction(engine::Sequence::create(engine::MoveBy::create(0.1, {0, -3}),
                                                engine::CallFunc::create([ref, breathe] {
                                                    if (engine::Button* p = ref.get()) p->runAction(breathe());
                                                })));
}

// ============================================================ tap talk

void MainLayerGirl::tap() {
    // Done before the talking_ test, so a greeting goes away even when the tap brings no new line.
    if (engine::Node* greeting = hub_.getChildByName(kGreetingName)) greeting->removeFromParent();
    if (talking_) return;
    if (engine::Button* picture = picture_.get()) {
        // The three moves add up to zero (6 - 12 + 6), so repeated taps leave her in place.
        picture->runAction(engine::Sequence::create(engine::MoveBy::create(0.06, {0, 6}),
                                                    engine::MoveBy::create(0.12, {0, -12}),
                                                    engine::MoveBy::create(0.06, {0, 6})));
    }
    hubgirl_manager& state = hubgirl_manager::getInstance();
    const int64_t now = network::getInstance().unixTime();
    // Only a pause above 20 s resets: taps at 100 and 120 continue the group, taps at 100 and 121
    // drop its remaining lines. The first tap ever has no lastTap and resets nothing. Taps ignored
    // while she talks do not reach this point, so they do not extend the time.
    if (state.lastTap && now - *state.lastTap > kTalkResetSeconds) {
        queue_.clear();
        state.talkCycle = 1;
    }
    state.lastTap = now;
    talking_ = true;

    // Read before nextLine, which may raise the cycle from 3 to 4 when it takes a group's last
    // line. That line still belongs to cycle 3 and must still earn its favour.
    const bool smallTalk = state.talkCycle <= 3;
    const data::TalkLineRow* line = nextLine();
    if (!line) {
        // No timer is started on this path, so the flag has to be released here or she would never
        // answer a tap again.
        talking_ = false;
        return;
    }
    if (smallTalk && line->favorability > 0) askFavor(line->favorability);
    say(*line, kTalkName);
    if (line->expression) showFace(*line->expression, 1);
    talkTimer_.cancel();
    talkTimer_ = hub_.scheduleOnce([this](double) { talking_ = false; }, kTalkSeconds);
}

const data::TalkLineRow* MainLayerGirl::nextLine() {
    hubgirl_manager& state = hubgirl_manager::getInstance();
    const bool smallTalk = state.talkCycle <= 3;
    int id = 0;
    if (!queue_.empty()) {
        // A group of three lines goes out over three taps: the first fills the queue and takes
        // line one, the second takes line two, and the third empties it and ends up in the branch
        // below.
        id = queue_.front();
        queue_.pop_front();
        if (queue_.empty()) {
            if (smallTalk) {
                ++state.talkCycle;
            } else {
                if (shake_) shake_(2, 5);
            }
        }
    } else {
        const int group =
            smallTalk ? static_cast<int>(engine::Random::cosmetic().nextInt(1, 3)) : data::TALK_AFTER_CYCLES;
        // On failure the queue stays empty, so the next tap draws a group again.
        if (!fillQueue(group)) return nullptr;
        id = queue_.front();
        queue_.pop_front();
    }
    return data::role_conversation_data().find(id);
}

bool MainLayerGirl::fillQueue(int group) {
    // The key joins the shown girl with the group, so the same group number gives different girls
    // their own lines.
    const data::TalkGroupRow* row = data::conversation_class_data().find(data::talkGroupKey(girl_, group));
    if (!row || row->lines.empty()) return false;
    queue_.assign(row->lines.begin(), row->lines.end());
    return true;
}

void MainLayerGirl::askFavor(int points) {
    // Fixed at the time of the tap, so the text rises from there even if the panels move before
    // the answer comes. With offset 10 and the panels shown it is (210, 400).
    const engine::Vec2 at{anchor().x + static_cast<float>(offset_), anchor().y - kFavorDrop};
    engine::NodeRef<engine::Node> hub = &hub_;
    // The answer may come after the hub has been left, so the callback holds a reference to the
    // hub and tests it, and does not capture `this`. Results other than 1 and 2 show nothing.
    goodwell_manager::getInstance().addFavorDegree(girl_, points, [hub, points, at](int result) {
        if (!hub) return;
        if (result == 1) {
            auto heart = engine::Sprite::createWithSpriteFrameName(kHeartFrame);
            heart->setScale(kHeartScale);
            global_riseWord(RiseItem("好感度+" + std::to_string(points), std::move(heart)),
                            RiseWordOptions().withColor(kFavorColor).withPosition(at).withDuration(kFavorRiseSeconds));
        } else if (result == 2) {
            global_riseWord("未拥有次灵械娘");
        }
    });
}

engine::Vec2 MainLayerGirl::bubblePosition() const {
    return {anchor().x + static_cast<float>(offset_), anchor().y};
}

// The bubble removes itself after kTalkSeconds, the same time that keeps talking_ set. Its name
// lets tap and greet find a greeting, and setPanelsHidden find both kinds.
void MainLayerGirl::say(const data::TalkLineRow& line, const char* bubbleName) {
    std::unique_ptr<engine::Scale9Sprite> bubble = talk_bubble::make(line.dec);
    bubble->setPosition(bubblePosition());
    bubble->runAction(engine::Sequence::create(engine::DelayTime::create(kTalkSeconds), engine::RemoveSelf::create()));
    hub_.addChild(std::move(bubble), kBubbleZ, bubbleName);
}

void MainLayerGirl::showFace(const std::string& expression, int z) {
    engine::Button* picture = picture_.get();
    // The lead model has no picture to put a face on, so there the line shows only its bubble.
    if (!picture) return;
    auto face = engine::Sprite::createWithSpriteFrameName(faceFrame(expression));
    face->setAnchorPoint({0, 0});
    face->runAction(engine::Sequence::create(engine::DelayTime::create(kTalkSeconds), engine::RemoveSelf::create()));
    picture->addChild(std::move(face), z, kExpressionName);
}

// ============================================================ the hub's toggle, the greeting, the end

void MainLayerGirl::setPanelsHidden(bool hidden) {
    // Set first, because anchor() and bubblePosition() read it for the targets below.
    hidden_ = hidden;
    if (R2dLayer* lead = leadModel()) lead->movePlayer(hidden ? 1 : 0);
    if (engine::Button* picture = picture_.get()) {
        const float x = (hidden ? kHiddenX : kShownX) + static_cast<float>(offset_);
        picture->runAction(engine::MoveTo::create(kMoveSeconds, {x, 0}));
    }
    for (const char* name : {kTalkName, kGreetingName}) {
        // Goes through all children because a name need not be unique, and getChildByName would
        // give only one of them.
        for (engine::Node* child : hub_.getChildren()) {
            if (child->getName() == name) child->runAction(engine::MoveTo::create(kMoveSeconds, bubblePosition()));
        }
    }
}

void MainLayerGirl::greet(int girl) {
    // Another girl, or none on screen, needs a new picture. For the same girl only the textures
    // and the resting face are changed, so the button keeps its position, its listener and its
    // running motion.
    if (girl_ != girl || !picture_) {
        removeShown();
        showPicture(girl);
    } else if (const data::ModelRow* model = wornModel(girl)) {
        const std::string path = rolePicture(*model);
        TextureManager->loadButtonTextures(hub_.className(), picture_.get(), path, path, "");
        if (engine::Node* old = picture_->getChildByName(kFaceName)) old->removeFromParent();
        auto face = engine::Sprite::createWithSpriteFrameName(faceFrame(model->expression));
        face->setAnchorPoint({0, 0});
        picture_->addChild(std::move(face), 1, kFaceName);
    }
    // Removed before the new one is added, so two greetings do not overlap when looks are changed
    // quickly.
    if (engine::Node* old = hub_.getChildByName(kGreetingName)) old->removeFromParent();
    const data::TalkLineRow* line = data::role_conversation_data().find(data::greetingLineId(girl));
    if (!line) return;
    say(*line, kGreetingName);
    // Its z of 2 puts it above the resting face at 1, which shows again once this one removes
    // itself.
    if (line->expression) showFace(*line->expression, kGreetingFaceZ);
}

void MainLayerGirl::endTalk() {
    queue_.clear();
    // Cleared by hand because the cancelled timer will no longer do it. The talk cycle stays in
    // hubgirl_manager, so the next hub continues from it.
    talking_ = false;
    talkTimer_.cancel();
}
