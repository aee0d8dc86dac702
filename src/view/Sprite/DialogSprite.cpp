/*
 * Builds a speech bubble from a bare node with a label and a stretching backdrop, then leaves the
 * rest to actions on that node. addBox starts an endless bob beside a sequence that types the text
 * and then runs either the caller's action or the removal. Each typing step goes through
 * showTyped, which sets the text, measures it and lays out the backdrop again.
 */
#include "view/Sprite/DialogSprite.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "controller/utfsub.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Scale9Sprite.h"

namespace {

constexpr double kBobSeconds = 5;
constexpr float kBobHeight = 2;
constexpr int kBobHops = 3;

// Shows the first `shown` bytes' worth of the text and fits the node and its backdrop to it.
void showTyped(engine::Node* bubble, engine::Label* label, engine::Scale9Sprite* backdrop,
               const std::string& text, long long shown) {
    // The text is set before anything is measured, since the label's size drives all of the layout
    // below.
    label->setString(utfsub(text, shown));
    const engine::Size size = label->getContentSize();
    bubble->setContentSize(size);
    backdrop->setPreferredSize({size.width + DialogSprite::kBackdropPadWidth, size.height});
    // A line longer than the room right of the bubble's corner is drawn further left, so that it
    // stays on the screen.
    const float right = bubble->convertToWorldSpace({size.width + DialogSprite::kBackdropPadWidth / 2, 0}).x;
    const float left = bubble->convertToWorldSpace({0, 0}).x;
    const float room = engine::Director::getInstance()->getWinSize().width;
    // With the corner at world x 700, a text 300 wide and a screen of 960, the backdrop ends at
    // 1012 and the shift is 52. The upper bound, here 688, keeps the backdrop's left edge from
    // passing x 0.
    const float shift =
        std::clamp(right - room, 0.0f, std::max(0.0f, left - DialogSprite::kBackdropPadWidth / 2));
    label->setPosition(-shift, 0);
    backdrop->setPosition(size.width / 2 - shift, size.height / 2 + DialogSprite::kBackdropRaise);
}

}  // namespace

engine::Node* DialogSprite::addBox(engine::Node* parent, const std::string& text, float x, float y,
                                   int /*extra*/, std::function<void()> done) {
    if (!parent) return nullptr;
    auto node = std::make_unique<engine::Node>();
    node->setAnchorPoint({0, 1});
    node->setPosition(x, y);
    // The jump has no net displacement, so repeating it does not carry the bubble away from (x,
    // y).
    node->runAction(
        engine::RepeatForever::create(engine::JumpBy::create(kBobSeconds, {0, 0}, kBobHeight, kBobHops)));
    engine::Node* bubble = parent->addChild(std::move(node), kZOrder, kName);

    auto label = engine::Label::createWithTTF("", kFont, kFontSize, {0, kTextHeight},
                                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint({0, 0});
    engine::Label* shownText = bubble->addChild(std::move(label), 1);
    auto backdrop = engine::Scale9Sprite::create(kBackdrop, kBackdropInsets);
    backdrop->setAnchorPoint({0.5f, 0.5f});
    engine::Scale9Sprite* back = bubble->addChild(std::move(backdrop), 0);

    const long long bytes = static_cast<long long>(text.size());
    const long long n = characters(text.size());
    // A text under three bytes counts as 0 characters and is shown whole at once.
    showTyped(bubble, shownText, back, text, n == 0 ? bytes : std::min(bytes, 1LL));

    engine::NodeRef<engine::Node> self = bubble;
    engine::NodeRef<engine::Label> labelRef = shownText;
    engine::NodeRef<engine::Scale9Sprite> backRef = back;
    // The tween runs t from 0 to n, and 3 * floor(t) + 1 reaches the first byte of the next
    // three-byte character. For 10 bytes n is 3, so the steps are 1, 4 and 7, and t = 3 shows all
    // 10, including the odd byte. The text is captured by copy because the caller's string may be
    // gone by then.
    auto step = [self, labelRef, backRef, text, bytes, n](float t, const std::string&) {
        if (!self || !labelRef || !backRef) return;
        const long long shown =
            t >= static_cast<float>(n) ? bytes : 3 * static_cast<long long>(std::floor(t)) + 1;
        showTyped(self.get(), labelRef.get(), backRef.get(), text, std::min(bytes, shown));
    };
    std::unique_ptr<engine::Action> after;
    if (done) {
        after = engine::Sequence::create(engine::DelayTime::create(kDoneDelay),
                                         engine::CallFunc::create(std::move(done)));
    } else {
        after = engine::Sequence::create(engine::DelayTime::create(showSeconds(text.size())),
                                         engine::RemoveSelf::create());
    }
    bubble->runAction(engine::Sequence::create(
        engine::ActionTween::create(typingSeconds(text.size()), "typing", 0, static_cast<float>(n), step),
        std::move(after)));
    return bubble;
}
