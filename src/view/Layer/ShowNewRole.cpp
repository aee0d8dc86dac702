/*
 * Plays the presentation of a new girl as steps that call one another by name. setNewRole stores
 * her texts and starts the first step; each animated step ends its action sequence with a callback
 * into exeAni for the next, so the timing lives in the actions and no timer is kept. Once the info
 * box stands, the last four steps run one after another in the same call. The steps read the
 * stored fields when they run, so these must be set before the chain starts. Backdrop, box,
 * particles and stars are kept between girls, while both pictures and both labels are replaced.
 */
#include "view/Layer/ShowNewRole.h"

#include "controller/helper.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionGrid.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "view/Layer/GetRoleAnimationLayer.h"

namespace {

constexpr float kCentreX = data::SCREEN_WIDTH / 2.0f;
constexpr float kCentreY = data::SCREEN_HEIGHT / 2.0f;
constexpr float kBoxWidth = 930, kBoxHeight = 100, kBoxY = 200;
constexpr const char* kFont = "fonts/new1.ttf";
constexpr uint8_t kFaintOpacity = 126;

// The girl's picture with her expression on it, at the screen centre.
std::unique_ptr<engine::Sprite> girl(const std::string& image, const std::string& expression) {
    auto sprite = engine::Sprite::create(image);
    sprite->setPosition(kCentreX, kCentreY);
    // Opacity must cascade, or the expression would stay fully visible while the body fades in.
    sprite->setCascadeOpacityEnabled(true);
    if (!expression.empty()) {
        auto face = engine::Sprite::create(expression);
        // With its anchor at the corner and no position set, the face is laid from the lower left
        // corner of the body's picture.
        face->setAnchorPoint({0, 0});
        sprite->addChild(std::move(face), 1, "curface");
    }
    return sprite;
}

}  // namespace

std::unique_ptr<ShowNewRole> ShowNewRole::create() {
    return std::make_unique<ShowNewRole>();
}

ShowNewRole::ShowNewRole() {
    setName("ShowNewRole");
    setSwallowTouchesListenner(this);
}

void ShowNewRole::setNewRole(const std::string& image, const std::string& name,
                             const std::string& description, const std::string& expression) {
    // Empty texts are turned away first, so the comparison below cannot match the empty fields of
    // a layer that has shown nobody yet. The expression may be empty and is not compared.
    if (image.empty() || name.empty() || description.empty()) return;
    if (image == image_ || name == name_ || description == description_) return;
    image_ = image;
    name_ = name;
    description_ = description;
    expression_ = expression;
    exeAni("BGLayer");
}

// Null until the "InfoBG" step has added the grid node; the label and star steps stop on that.
engine::Node* ShowNewRole::infoBox() const {
    engine::Node* grid = getChildByName("GridNode");
    return grid ? grid->getChildByName("InfoBox") : nullptr;
}

// Runs one step and notes it in steps_. The animated steps return at once and leave the next one
// to the end of their action.
void ShowNewRole::exeAni(const std::string& step) {
    // The name of the next step is captured by value, because the callback runs long after this
    // call has returned.
    const auto then = [this](const std::string& next) {
        return engine::CallFunc::create([this, next] { exeAni(next); });
    };
    if (step == "BGLayer") {
        steps_.push_back(step);
        // For a later girl the backdrop already stands, so the chain goes straight on without the
        // 0.6 second reveal. The step has been noted by then, so steps() lists it for her too.
        if (getChildByName("BGLayer")) return exeAni("BGSprite");
        auto grid = std::make_unique<engine::Node>();
        auto backdrop = engine::Sprite::create(kBackdrop);
        backdrop->setPosition(kCentreX, kCentreY);
        grid->addChild(std::move(backdrop));
        engine::Node* shown = addChild(std::move(grid), 0, "BGLayer");
        // Split rows drive a picture apart, so the reversed action starts from nine scattered rows
        // and ends with the whole backdrop. Only then does the sequence call the next step.
        shown->runAction(
            engine::Sequence::create(engine::SplitRows::create(0.6, 9)->reverse(), then("BGSprite")));
    } else if (step == "BGSprite") {
        steps_.push_back(step);
        // The copy of the previous girl goes first; otherwise her picture would stay below the new
        // one under the same name.
        removeChildByName("BGSprite");
        auto faint = girl(image_, expression_);
        faint->setScale(3);
        faint->setOpacity(0);
        engine::Sprite* shown = addChild(std::move(faint), 0, "BGSprite");
        // Scale and opacity change together in 0.3 seconds, from three times the size and
        // invisible to full size at 126 of 255, about half opaque.
        shown->runAction(
            engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(0.3, 1),
                                                           engine::FadeTo::create(0.3, kFaintOpacity)),
                                     then("MainSprite")));
    } else if (step == "MainSprite") {
        steps_.push_back(step);
        removeChildByName("MainSprite");
        auto main = girl(image_, expression_);
        main->setScale(0.2f);
        main->setOpacity(0);
        engine::Sprite* shown = addChild(std::move(main), 0, "MainSprite");
        shown->runAction(engine::FadeIn::create(0.2));
        // The fade and the growth run side by side as two actions. The fade is done after 0.2
        // seconds, the growth from 0.2 to 0.7 after 0.4, and it is the growth that leads to the
        // next step.
        shown->runAction(engine::Sequence::create(engine::ScaleTo::create(0.4, 0.7f), then("InfoBG")));
    } else if (step == "InfoBG") {
        steps_.push_back(step);
        if (!getChildByName("GridNode")) {
            auto grid = std::make_unique<engine::Node>();
            // The stretchable middle is a single pixel at 75, 50, so the borders of the box keep
            // their shape at 930 by 100.
            auto box = engine::Scale9Sprite::create(kBox, {75, 50, 1, 1});
            box->setPreferredSize({kBoxWidth, kBoxHeight});
            box->setPosition(kCentreX, kBoxY);
            grid->addChild(std::move(box), 0, "InfoBox");
            engine::Node* shown = addChild(std::move(grid), 1, "GridNode");
            shown->runAction(engine::TurnOffTiles::create(1, {120, 120}, 2)->reverse());
        }
        // These run at once, without waiting for the one second reveal, so the labels are already
        // in the box while its tiles appear. The box has to exist by now, since the labels and
        // stars are added to it.
        for (const char* next : {"NameLabel", "DescLabel", "ShowParticle", "ShowStar"}) exeAni(next);
    } else if (step == "NameLabel" || step == "DescLabel") {
        engine::Node* box = infoBox();
        if (!box) return;
        steps_.push_back(step);
        const bool isName = step == "NameLabel";
        // The label's node name is the step's name, so this drops the text of the previous girl
        // and of no other label.
        box->removeChildByName(step);
        auto label =
            isName
                ? engine::Label::createWithTTF(name_, kFont, 32, {150, 96}, engine::TextHAlignment::Center,
                                               engine::TextVAlignment::Center)
                : engine::Label::createWithTTF(description_, kFont, 20, {554, 96},
                                               engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        label->setPosition(isName ? 120.0f : 460.0f, kBoxHeight / 2);
        box->addChild(std::move(label), 1, step);
    } else if (step == "ShowParticle") {
        steps_.push_back(step);
        if (getChildByName(step)) return;
        auto particles = engine::ParticleSystem::create(kParticles);
        particles->setPosition(kCentreX, float(data::SCREEN_HEIGHT));
        addChild(std::move(particles), 2, step);
    } else if (step == "ShowStar") {
        engine::Node* box = infoBox();
        if (!box) return;
        steps_.push_back(step);
        if (box->getChildByName("star_1")) return;  // added once
        GetRoleAnimationLayer::addStars(box, kBoxWidth, kBoxHeight, kStar);
    }
}
