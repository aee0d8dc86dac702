/*
 * Plays the reveal of a girl by stacking a newly built root node on the layer at each init().
 * show() chooses between rebuilding the current instance and adding a new one; init() resets the
 * closing state, then adds the background, the picture, the info box and the particles in that
 * order. The static current_ ties the calls together: init() and onEnter() set it, onExit() clears
 * it and then runs the stored callback.
 */
#include "view/Layer/GetRoleAnimationLayer.h"

#include "controller/audio_manager.h"
#include "controller/texture_manager.h"
#include "data/ItemTable.h"
#include "data/UnitTables.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionGrid.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kCentreX = data::SCREEN_WIDTH / 2.0f;
constexpr float kCentreY = data::SCREEN_HEIGHT / 2.0f;
constexpr const char* kBackground = "TwistEgg/bottom1.png";
constexpr uint8_t kFaintOpacity = 80;
constexpr float kFaintX = kCentreX + 100, kFaintY = 170;
constexpr float kRoleY = 20;
constexpr float kRoleScale = 0.9f;
constexpr double kBreathSeconds = 2;
constexpr float kBreathRise = 10;
constexpr float kBreathGrowth = 1.007f;
constexpr const char* kBox = "showNewRole/huode_bg.png";
constexpr float kBoxWidth = 630, kBoxHeight = 150, kBoxY = 200;
constexpr float kTextWidth = 600, kTextHeight = 96;
constexpr const char* kFont = "fonts/new1.ttf";
constexpr const char* kParticles = "showNewRole/particle_texture.plist";
constexpr const char* kStar = "showNewRole/star.png";

// One endless breath of two halves, each 2 s long. The second half undoes the first exactly,
// moving 10 points down again and scaling by 1 / 1.007, so the picture does not drift or grow over
// many cycles. Starting from scale 0.9 it peaks at about 0.906.
std::unique_ptr<engine::Action> breathing() {
    auto up = engine::Spawn::create(engine::MoveBy::create(kBreathSeconds, {0, kBreathRise}),
                                    engine::ScaleBy::create(kBreathSeconds, kBreathGrowth));
    auto down = engine::Spawn::create(engine::MoveBy::create(kBreathSeconds, {0, -kBreathRise}),
                                      engine::ScaleBy::create(kBreathSeconds, 1 / kBreathGrowth));
    return engine::RepeatForever::create(engine::Sequence::create(engine::EaseInOut::create(std::move(up), 2),
                                                                  engine::EaseInOut::create(std::move(down), 2)));
}

}  // namespace

std::optional<GetRoleAnimationLayer::Look> GetRoleAnimationLayer::lookOf(int id) {
    // The item table is tried first, so an id found there is treated as a card even if a soul has
    // the same number. A card without a girl gives nullopt and does not fall through to the soul
    // lookup.
    if (const data::ItemRow* card = data::item_data().tryFind(id)) {
        const data::MajorFactorRow* girl = card->major ? data::major_factor_data().find(*card->major) : nullptr;
        if (!girl) return std::nullopt;
        // A card without an element shows the look of element 1.
        return Look{girl->modelFor(card->ele.value_or(1)), girl->id};
    }
    const data::MajorFactorRow* girl = data::major_factor_data().find(id);
    if (!girl) return std::nullopt;
    return Look{girl->modelFor(data::elementIndex(girl->default_model)), girl->id};
}

std::unique_ptr<GetRoleAnimationLayer> GetRoleAnimationLayer::create(int id, std::function<void()> onExit,
                                                                     bool hold) {
    auto layer = std::make_unique<GetRoleAnimationLayer>();
    layer->setName(kName);
    layer->init(id, std::move(onExit), hold);
    return layer;
}

GetRoleAnimationLayer* GetRoleAnimationLayer::show(engine::Node* parent, int z, int id,
                                                   std::function<void()> onExit, bool hold) {
    // When a reveal is already current, parent and z are ignored and the girl is built on the
    // existing layer. Otherwise a null parent means nothing is created and onExit is dropped
    // uncalled.
    if (GetRoleAnimationLayer* shown = getInstance()) {
        shown->init(id, std::move(onExit), hold);
        return shown;
    }
    if (!parent) return nullptr;
    return parent->addChild(create(id, std::move(onExit), hold), z);
}

void GetRoleAnimationLayer::init(int id, std::function<void()> onExit, bool hold) {
    // Set here as well as in onEnter(), so getInstance() finds the layer even before it is added
    // to a scene.
    current_ = this;
    shown_.push_back(id);
    // On a rebuild this replaces the callback of the previous girl, which is then never run.
    onExit_ = std::move(onExit);
    hold_ = hold;
    closable_ = false;
    // Identifies this build for its timer and doubles as the z order of its root, so each later
    // root lies above the earlier ones, which stay in place.
    const int build = ++build_;

    auto root = std::make_unique<engine::Node>();
    root->setCascadeOpacityEnabled(true);
    engine::Node* shownRoot = addChild(std::move(root), build);

    auto background = engine::Button::create(kBackground, kBackground, kBackground, engine::ImageSource::Frame);
    background->setName(kBackgroundName);
    // The button would otherwise take its picture's size and leave part of the screen without
    // touch cover.
    background->ignoreContentAdaptWithSize(false);  // the whole screen takes the touches
    background->setContentSize({float(data::SCREEN_WIDTH), float(data::SCREEN_HEIGHT)});
    background->setPosition(kCentreX, kCentreY);
    background->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
        // Both flags are read at the moment of the tap, so they are those of the latest build,
        // even when an older background receives it.
        if (type == engine::TouchEventType::Ended && closable_ && !hold_) removeFromParentAtFrameEnd();
    });
    shownRoot->addChild(std::move(background));
    if (!hold)
        scheduleOnce(
            [this, build](double) {
                // A rebuild must start its own wait. If the second build comes 1 s after the
                // first, the first timer fires at 2 s, finds build 1 against 2 and does nothing;
                // the second opens the layer at 3 s.
                if (build == build_) closable_ = true;
            },
            kTapAfterSeconds);

    if (std::optional<Look> look = lookOf(id)) {
        showRole(shownRoot, *look);
        showInfo(shownRoot, *look);
    } else {
        // An unknown id is only logged: background, particles and sound still play, and the layer
        // can be closed as usual.
        engine::logf("GetRoleAnimationLayer: %d is neither a hero card nor a girl", id);
    }
    showEffect(shownRoot);
    audio_manager::getInstance().playeffectMusic(data::GAIN_NEW_ROLE_EFFECT);
}

void GetRoleAnimationLayer::showRole(engine::Node* root, const Look& look) {
    const data::ModelRow* model = data::model_data().find(look.model);
    // Without a model row there is no picture at all, while showInfo() still draws its box with an
    // empty name.
    if (!model) return;
    texture_manager& textures = *TextureManager;
    auto faint = textures.createSprite(kName, "role/broken_" + model->role_image + ".png");
    faint->setOpacity(kFaintOpacity);
    faint->setAnchorPoint({0.5f, 0});
    faint->setPosition(kFaintX, kFaintY);
    root->addChild(std::move(faint));

    auto role = textures.createSprite(kName, "role/" + model->role_image + ".png");
    role->setName(kRoleName);
    role->setAnchorPoint({0.5f, 0});
    role->setPosition(kCentreX, kRoleY);
    role->setScale(kRoleScale);
    role->setOpacity(0);
    // The face is a child sprite; cascading makes it fade in with the body instead of standing
    // there at full opacity from the start.
    role->setCascadeOpacityEnabled(true);
    auto face = engine::Sprite::createWithSpriteFrameName("expression/" + model->expression + ".png");
    face->setName("curface");
    face->setAnchorPoint({0, 0});
    role->addChild(std::move(face));
    engine::Sprite* shown = root->addChild(std::move(role));
    shown->runAction(engine::FadeIn::create(1));
    // Runs beside the fade rather than after it, so the figure already moves while it appears.
    shown->runAction(breathing());
}

// The name belongs to the model, so it follows the look, while the description belongs to the
// girl. Either text is left empty when its row is missing.
void GetRoleAnimationLayer::showInfo(engine::Node* root, const Look& look) {
    const data::ModelRow* model = data::model_data().find(look.model);
    const data::MajorFactorRow* girl = data::major_factor_data().find(look.soul);
    auto grid = std::make_unique<engine::Node>();
    grid->setName("reveal_info");
    auto box = engine::Scale9Sprite::create(kBox, {75, 50, 1, 1});
    box->setPreferredSize({kBoxWidth, kBoxHeight});
    box->setPosition(kCentreX, kBoxY);
    engine::Scale9Sprite* shownBox = grid->addChild(std::move(box));

    auto name = engine::Label::createWithTTF(model ? model->name : std::string(), kFont, 28,
                                             {kTextWidth, kTextHeight}, engine::TextHAlignment::Center,
                                             engine::TextVAlignment::Center);
    name->setName(kNameLabel);
    // Positions are relative to the box: the name sits at 0.7 of its height, y 105, and the
    // description at 0.3, y 45.
    name->setPosition(kBoxWidth / 2, kBoxHeight * 0.7f);
    shownBox->addChild(std::move(name));
    auto desc = engine::Label::createWithTTF(girl ? girl->descrip : std::string(), kFont, 20,
                                             {kTextWidth, kTextHeight}, engine::TextHAlignment::Center,
                                             engine::TextVAlignment::Center);
    desc->setName(kDescLabel);
    desc->setPosition(kBoxWidth / 2, kBoxHeight * 0.3f);
    shownBox->addChild(std::move(desc));

    addStars(shownBox, kBoxWidth, kBoxHeight, kStar);
    engine::Node* shownGrid = root->addChild(std::move(grid));
    // The action switches tiles off; played in reverse it switches them on until the whole box is
    // visible. It runs on the grid node, so box, texts and stars appear together.
    shownGrid->runAction(engine::TurnOffTiles::create(1, {120, 120}, 2)->reverse());
}

void GetRoleAnimationLayer::addStars(engine::Node* box, float width, float height,
                                     const std::string& picture) {
    const float scales[] = {1, 0.4f, 0.5f};
    for (int end = 0; end < 2; ++end) {
        for (int i = 0; i < 3; ++i) {
            auto star = engine::Sprite::create(picture);
            star->setScale(scales[i]);
            // The two ends mirror each other, stepping 20 points inwards and 20 down per star. For
            // a box 630 by 150 the left stars are at x 20, 40, 60, the right ones at 610, 590,
            // 570, and y is 150, 130, 110.
            const float x = end == 0 ? 20.0f + 20 * i : width - 20.0f - 20 * i;
            star->setPosition(x, height - 20.0f * i);
            // Numbers 1 to 3 are the left end and 4 to 6 the right, each counted from the outer,
            // largest star.
            box->addChild(std::move(star), 0, "star_" + std::to_string(end * 3 + i + 1));
        }
    }
}

void GetRoleAnimationLayer::showEffect(engine::Node* root) {
    auto particles = engine::ParticleSystem::create(kParticles);
    particles->setPosition(kCentreX, float(data::SCREEN_HEIGHT));
    root->addChild(std::move(particles));
}

void GetRoleAnimationLayer::onEnter() {
    current_ = this;
}

void GetRoleAnimationLayer::onExit() {
    // Cleared only if it still points here, so a newer instance is not forgotten. It happens
    // before the callback, so a show() made from there builds a new layer instead of reusing this
    // one.
    if (current_.get() == this) current_.reset();
    if (onExit_) {
        // Moved out and emptied before the call, so the callback runs at most once even if this is
        // entered again.
        auto done = std::move(onExit_);
        onExit_ = nullptr;
        done();
    }
    if (TextureManager) TextureManager->unregisterTexture(kName);
}
