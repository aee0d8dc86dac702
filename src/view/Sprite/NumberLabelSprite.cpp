/*
 * Shows a number that pops, rises, fades and leaves its parent after one second. hitNumber() takes
 * the sheet, picture and peak scale from styleOf() and the characters from textOf(), then builds
 * either a lone label or a holder with a picture beside the label. The motions are separate
 * actions running side by side, so their lengths have to agree.
 */
#include "view/Sprite/NumberLabelSprite.h"

#include <cmath>
#include <cstdio>

#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace NumberLabelSprite {

namespace {

// Animation rate of the battle: the tracks are written in thirtieths of a second.
constexpr double thirtieths(int n) {
    // Dividing by 30.0 keeps the fraction; with an integer 30, thirtieths(3) would be 0 instead of
    // 0.1.
    return n / 30.0;
}

// v with two decimals below 10, one below 100, else its whole part; then the mark.
std::string scaled(double v, char mark) {
    char buf[48];
    // The branch is chosen before rounding, so 9.999 prints as 10.00. 45.678 prints as 45.7, and
    // 123.9 is cut to 123.
    if (v < 10) {
        std::snprintf(buf, sizeof buf, "/%1.2f%c", v, mark);
    } else if (v < 100) {
        std::snprintf(buf, sizeof buf, "/%2.1f%c", v, mark);
    } else {
        std::snprintf(buf, sizeof buf, "/%d%c", static_cast<int>(v), mark);
    }
    return buf;
}

// 3 + 4 + 23 thirtieths make one second, the same as rise(). removeSelf is for a node that is
// itself the parent's child; inside a holder it would leave the empty holder behind.
std::unique_ptr<engine::Action> visibility(bool removeSelf) {
    engine::ActionList steps;
    steps.push_back(engine::FadeIn::create(thirtieths(3)));
    steps.push_back(engine::DelayTime::create(thirtieths(4)));
    steps.push_back(engine::FadeOut::create(thirtieths(23)));
    if (removeSelf) steps.push_back(engine::RemoveSelf::create());
    return engine::Sequence::createWithList(std::move(steps));
}

// Holds still for 11 thirtieths, while pop() finishes its 10, then climbs until the fade ends.
std::unique_ptr<engine::Action> rise() {
    return engine::Sequence::create(engine::DelayTime::create(thirtieths(11)),
                                    engine::MoveBy::create(thirtieths(19), {0, kRise}));
}

std::unique_ptr<engine::Action> pop(float peak) {
    return engine::Sequence::create(engine::ScaleTo::create(thirtieths(5), peak),
                                    engine::ScaleTo::create(thirtieths(3), 0.9f),
                                    engine::ScaleTo::create(thirtieths(2), 1.0f));
}

}  // namespace

// The order of the tests matters: a positive number ignores the flags, then cri wins over miss and
// miss over strike. An empty picture sends hitNumber() down its single-label path.
Style styleOf(double number, bool cri, bool miss, bool strike) {
    if (number > 0) return {"", "fonts/hitNumber1.png", 1.1f};
    if (cri) return {"fight/crit.png", "fonts/critNumber.png", 1.25f};
    if (miss) return {"fight/miss.png", "fonts/missNumber.png", 1.1f};
    if (strike) return {"fight/addhurt.png", "fonts/addhurtNumber.png", 1.1f};
    return {"", "fonts/hitNumber.png", 1.1f};
}

std::string textOf(double number) {
    const double n = std::floor(std::fabs(number));
    if (n < 1e3) return "/" + std::to_string(static_cast<long long>(n));
    if (n < 1e6) return scaled(n / 1e3, ':');
    if (n < 1e9) return scaled(n / 1e6, ';');
    return "/" + std::to_string(static_cast<long long>(n / 1e9)) + "<";
}

void hitNumber(engine::Node* parent, double x, double y, double number, bool cri, bool miss, bool strike) {
    // Zero shows nothing, even with miss set, while -0.4 passes and prints "/0".
    if (!parent || number == 0) return;
    const Style style = styleOf(number, cri, miss, strike);
    auto label = engine::LabelAtlas::create(textOf(number), style.sheet, kCellWidth, kCellHeight, kFirstCell);
    const engine::Vec2 at(static_cast<float>(x), static_cast<float>(y));

    if (style.picture.empty()) {
        label->setName(kName);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(at);
        label->setOpacity(0);
        engine::Node* shown = parent->addChild(std::move(label), kZOrder);
        shown->runAction(rise());
        shown->runAction(visibility(true));
        shown->runAction(pop(style.peak));
        return;
    }

    // Picture and number must move and scale as one, so those actions run on a common holder.
    auto holder = std::make_unique<engine::Node>();
    holder->setName(kName);
    holder->setPosition(at);
    auto picture = engine::Sprite::createWithSpriteFrameName(style.picture);
    // The picture's right edge and the number's left edge share the point (0, 10), so they meet
    // there whatever their widths.
    picture->setAnchorPoint({1, 0.5f});
    picture->setPosition(0, 10);
    picture->setOpacity(0);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(0, 10);
    label->setOpacity(0);
    holder->addChild(std::move(picture))->runAction(visibility(false));
    holder->addChild(std::move(label))->runAction(visibility(false));
    engine::Node* shown = parent->addChild(std::move(holder), kZOrder);
    shown->runAction(rise());
    shown->runAction(pop(style.peak));
    // The holder waits out the 30 thirtieths of its children's fades before it removes itself and
    // them.
    shown->runAction(
        engine::Sequence::create(engine::DelayTime::create(thirtieths(30)), engine::RemoveSelf::create()));
}

}  // namespace NumberLabelSprite
