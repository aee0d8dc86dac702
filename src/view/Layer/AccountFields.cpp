/*
 * Puts an edit box into a layout widget and shows failed rule verdicts on it. create remembers the
 * box, its background and the resting place of both, and shake returns them there before each run.
 * showVerdict links the rules to the fields: it gives the feedback and returns whether the caller
 * may go on.
 */
#include "view/Layer/AccountFields.h"

#include "controller/global_func.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {

constexpr float kShakeRise = 5;
constexpr double kShakeStep = 0.1;  // seconds; the middle move takes two steps
constexpr float kSidePadding = 20;
constexpr float kBoxHeight = 44;

void shakeNode(engine::Node& node, engine::Vec2 home) {
    // Only the tagged shake is stopped; other actions on the node keep running. Without this, two
    // quick rejections would add their offsets together.
    node.stopActionByTag(ACCOUNT_SHAKE_ACTION_TAG);
    node.setPosition(home);  // a shake cut short leaves no offset behind
    // The moves are relative and sum to zero (5 - 10 + 5), so a full run ends at home after 0.4 s.
    auto shake = engine::Sequence::create(engine::MoveBy::create(kShakeStep, {0, kShakeRise}),
                                          engine::MoveBy::create(2 * kShakeStep, {0, -2 * kShakeRise}),
                                          engine::MoveBy::create(kShakeStep, {0, kShakeRise}));
    shake->setTag(ACCOUNT_SHAKE_ACTION_TAG);
    node.runAction(std::move(shake));
}

}  // namespace

bool AccountField::create(engine::Widget* holder, const AccountFieldOptions& options) {
    // A second call succeeds without applying its options, so the first set stays in force.
    if (exists()) return true;
    if (!holder) return false;
    for (const char* hint : {"input_describle", "input_describle_1"}) {
        if (engine::Node* label = holder->getChildByName(hint)) label->setVisible(false);
    }
    engine::Node* background = holder->getChildByName(options.background);
    const engine::Size area = background ? background->getContentSize() : holder->getContentSize();
    engine::Vec2 centre = options.centre;
    // A negative x alone marks the default; y is not looked at. The background's position can be
    // used as it is because both nodes are children of the holder. Without a background, a 300 by
    // 60 holder gives (150, 30).
    if (centre.x < 0) {
        centre = background ? background->getPosition() : engine::Vec2(area.width / 2, area.height / 2);
    }
    // An area 300 wide gives a box of 280. One 30 wide would give 10, so the lower bound of 20
    // applies.
    const float width = options.width > 0 ? options.width : std::max(area.width - kSidePadding, kSidePadding);

    auto box =
        engine::EditBox::create({width, kBoxHeight}, ACCOUNT_FIELD_BACKGROUND, engine::ImageSource::Frame);
    box->setName(options.name);
    box->setPosition(centre);
    box->setFont(ACCOUNT_FIELD_FONT, ACCOUNT_FIELD_FONT_SIZE);
    box->setPlaceholderFont(ACCOUNT_FIELD_FONT, ACCOUNT_FIELD_FONT_SIZE);
    box->setPlaceHolder(options.placeholder);
    box->setMaxLength(ACCOUNT_TEXT_MAX);
    box->setInputMode(engine::EditBox::InputMode::SingleLine);
    box->setReturnType(engine::EditBox::ReturnType::Done);
    // Just one input flag is set, so password wins when both options are on.
    if (options.password) {
        box->setInputFlag(engine::EditBox::InputFlag::Password);
    } else if (options.capitalised) {
        box->setInputFlag(engine::EditBox::InputFlag::InitialCapsWord);
    }
    box_ = holder->addChild(std::move(box));
    background_ = background;
    // The homes are taken once, here. If the box or background is moved later, the next shake puts
    // it back to these places.
    boxHome_ = box_->getPosition();
    if (background) backgroundHome_ = background->getPosition();
    return true;
}

std::string AccountField::text() const {
    engine::EditBox* box = box_.get();
    return box ? box->getText() : std::string();
}

void AccountField::setText(const std::string& text) {
    if (engine::EditBox* box = box_.get()) box->setText(text);
}

void AccountField::shake() {
    if (engine::EditBox* box = box_.get()) shakeNode(*box, boxHome_);
    if (engine::Node* background = background_.get()) shakeNode(*background, backgroundHome_);
}

void AccountField::onEditingEnded(std::function<void()> handler) {
    engine::EditBox* box = box_.get();
    if (!box) return;
    box->addEventListener([handler = std::move(handler)](engine::EditBox*, engine::EditBox::EventType type) {
        // The handler is tested when the event comes, because calling an empty std::function
        // throws.
        if (type == engine::EditBox::EventType::EditingDidEnd && handler) handler();
    });
}

bool showVerdict(const RuleVerdict& verdict, AccountField* first, AccountField* second) {
    if (verdict.passed()) return true;
    // Rules without the shake flag still raise their text. Either field may be null.
    if (verdict.shake) {
        if (first) first->shake();
        if (second) second->shake();
    }
    global_riseWord(verdict.text);
    return false;
}
