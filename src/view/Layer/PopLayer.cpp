/*
 * Builds the game's pop-ups: each *_Init method loads one layout, fills its widgets from the
 * shared parameter record, wires the buttons and starts the opening animation. load() sets Pop and
 * params_, and the handlers read params_ again when they fire, so the record has to stay valid
 * while the pop-up is up. closing_ is the common lock: once it is set, handlers wired through
 * onTap() and onButton() do nothing. A pop-up ends either by fading out in removeSelf() or at once
 * in closeNow(), and that choice decides whether a caller's callback has to run before the close.
 */
#include "view/Layer/PopLayer.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "controller/SwitchManageLayer.h"
#include "controller/audio_manager.h"
#include "controller/global_func.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "data/language_constants.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "view/Layer/PopLayerNeighbours.h"
#include "view/Layer/lab/LabHubLink.h"
#include "view/Layer/TopcostLayer.h"
#include "view/Sprite/ItemSprite.h"

namespace {

constexpr const char* kRowButtonNormal = "public/public/UI_public_button_6.png";
constexpr const char* kRowButtonPressed = "public/public/UI_public_button_6_on.png";
constexpr const char* kRowButtonDisabled = "public/public/UI_public_button_off.png";
constexpr const char* kNoTimesButton = "public/public/UI_public_button_2_off.png";
constexpr float kRowButtonGap = 250;  // between the item pop-up's buttons
constexpr float kRowButtonFontSize = 25;
constexpr float kCostAboveRow = 70;
constexpr float kSmallIconScale = 0.3125f;  // the clothes-ticket icon is drawn larger
constexpr float kIconScale = 0.6f;
constexpr float kPhotoLift = 20;
constexpr float kGainDesSize = 30;
constexpr float kBackButtonGap = 20;
constexpr float kMethodStep = 95;
constexpr float kInfoTop = 800;
constexpr float kInfoStep = 50;
constexpr float kInfoNoteSize = 16;
constexpr float kScrollRowGap = 30;
constexpr float kUpgradeRowStep = 40;
constexpr float kMaterialStep = 110;

// These names are rooms within LabLayer rather than screens of their own; layerNameFor() tests
// target names against them.
const std::set<std::string>& labRooms() {
    static const std::set<std::string> rooms = {"CommandLayer", "SmeltLayer", "CompoundLabLayer"};
    return rooms;
}

// Each component is cut to eight bits, so it has to lie within 0 to 255. The result is fully
// opaque.
engine::Color4B colour(const data::Rgb& c) {
    return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255};
}

// Without a text the widget keeps the one from its layout. A null widget or one that is not a Text
// is skipped, so callers can pass lookups straight in.
void setText(engine::Widget* w, const std::optional<std::string>& text) {
    if (!w || !text) return;
    if (auto* t = dynamic_cast<engine::Text*>(w)) t->setString(*text);
}

// Where a target screen name leads: the lab rooms open the lab screen on that room.
std::string layerNameFor(const std::string& targetlayer) {
    if (labRooms().count(targetlayer)) {
        // This changes the lab's stored room, so ask for the name only when the switch is really
        // about to be sent.
        LabHubLink::setSwitchLabType(targetlayer);
        return "LabLayer";
    }
    return targetlayer;
}

// The callers here test the result before they add a layer to it.
engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// A currency icon with an amount beside it, centred on its own origin.
std::unique_ptr<engine::Node> costLine(const PopCostIcon& cost) {
    auto line = engine::Node::create();
    line->setCascadeOpacityEnabled(true);
    auto icon = engine::Sprite::createWithSpriteFrameName(cost.costtype);
    icon->setScale(cost.costtype == data::IMAGE_CLOTHESTICKET ? kSmallIconScale : kIconScale);
    // The content size is unscaled, so the drawn width needs the scale factor.
    const float iconWidth = icon->getContentSize().width * icon->getScaleX();
    auto amount = engine::Label::createWithTTF(popNumberText(cost.costnum), PopLayer::kNumberFont,
                                               PopLayer::kNumberSize);
    const float amountWidth = amount->getContentSize().width;
    // With an icon 40 wide and an amount 60 wide, left is -50: the icon's centre is at -30 and the
    // amount runs from -10 to 50.
    const float left = -(iconWidth + amountWidth) / 2;
    icon->setPosition(left + iconWidth / 2, 0);
    amount->setAnchorPoint({0, 0.5f});
    amount->setPosition(left + iconWidth, 0);
    line->addChild(std::move(icon), 0, "cost_icon");
    line->addChild(std::move(amount), 0, "cost_num");
    return line;
}

}  // namespace

// ============================================================ record helpers

PopNumber::PopNumber(const std::string& text) {
    try {
        size_t used = 0;
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        value = 0;
    }
}

// A callback can be held in one of three shapes, and each of the three calls tries its own shape
// first and then the others. Here a target callback gets an empty name and a close callback gets a
// function that does nothing. With no shape set the call does nothing.
void PopSureCallback::operator()() const {
    if (plain_)
        plain_();
    else if (target_)
        target_({});
    else if (close_)
        close_([] {});
}

// Passes on the screen the player chose; a plain or close callback runs without learning it.
void PopSureCallback::withTarget(const std::string& targetlayer) const {
    if (target_)
        target_(targetlayer);
    else if (plain_)
        plain_();
    else if (close_)
        close_([] {});
}

// Only the close shape receives the function that closes the pop-up. After a plain or target
// callback the pop-up stays up unless something else closes it.
void PopSureCallback::withClose(std::function<void()> close) const {
    if (close_)
        close_(std::move(close));
    else if (plain_)
        plain_();
    else if (target_)
        target_({});
}

std::string popNumberText(double value) {
    char text[64];
    // Whole numbers below 1e15 are printed in plain digits, so 1500 gives "1500". Others keep up
    // to 14 significant digits: 2.5 gives "2.5", and 1e15 gives "1e+15".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.14g", value);
    }
    return text;
}

std::unique_ptr<PopCountButton> PopCountButton::create(const std::string& normal,
                                                       const std::string& pressed) {
    auto button = std::make_unique<PopCountButton>();
    button->loadTextures(normal, pressed, "", engine::ImageSource::Frame);
    return button;
}

// ============================================================ the layer

std::unique_ptr<PopLayer> PopLayer::create() {
    return std::make_unique<PopLayer>();
}

// Fades the whole root in while the panel alone plays the chosen movement. Growing and bouncing
// start from whatever scale the layout gives the panel, since no starting scale is set here.
void PopLayer::open(Opening how, engine::Widget* panel) {
    if (!Pop) return;
    Pop->setOpacity(0);
    Pop->runAction(engine::FadeTo::create(how == Opening::Grow ? 0.25 : 0.2, 255));
    if (!panel) return;
    switch (how) {
        case Opening::Grow:
            panel->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.2, 1), engine::DelayTime::create(0.1)));
            break;
        case Opening::Bounce:
            panel->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.15, 1.1f), engine::ScaleTo::create(0.1, 1)));
            break;
        case Opening::Drop: {
            // The resting place is read before the panel is lifted by 10, so the move ends exactly
            // where the layout put it.
            const engine::Vec2 home = panel->getPosition();
            panel->setPosition(home.x, home.y + 10);
            panel->runAction(engine::MoveTo::create(0.2, home));
            break;
        }
        case Opening::Fade:
            break;
    }
}

engine::Widget* PopLayer::load(const char* layout, const PopParamsPtr& params) {
    // A missing record is replaced by an empty one, so after load() the Init methods and handlers
    // can read params_ without a null test.
    params_ = params ? params : std::make_shared<PopParams>();
    auto root = engine::LayoutLoader::load(layout);
    if (!root) {
        engine::logf("PopLayer: %s did not load; the pop-up stays empty", layout);
        // The Init methods stop on this null. The layer itself remains, without content, and
        // removeSelf() then removes it without a fade.
        return nullptr;
    }
    Pop = addChild(std::move(root));
    return Pop;
}

// Gives null both without a layout and for an unknown name, so a layout may lack optional widgets
// and the callers test for that.
engine::Widget* PopLayer::widget(const std::string& name) const {
    return Pop ? Pop->seekWidgetByName(name) : nullptr;
}

// Only the first caller gets true, so code that must run once per close can depend on the result.
bool PopLayer::beginClose() {
    if (closing_) return false;
    closing_ = true;
    return true;
}

// Unlike onButton(), this leaves the widget active, so the action runs on each tap until the
// pop-up is closing.
void PopLayer::onTap(engine::Widget* w, std::function<void()> action) {
    if (!w) return;
    w->setTouchEnabled(true);
    w->addClickEventListener([this, action = std::move(action)](engine::Widget*) {
        if (!closing_) action();
    });
}

// Uses the bright state as a one-shot lock: a press dims the button, and further presses do
// nothing until it is bright again. With anyPhase the action runs on the first touch event instead
// of the finished click, and the later events of the same touch find the button dimmed.
void PopLayer::onButton(engine::Button* button, std::function<void()> action, bool anyPhase) {
    if (!button) return;
    button->setTouchEnabled(true);
    auto act = [this, button, action = std::move(action)] {
        if (closing_ || !button->isBright()) return;
        // Dimmed before the action, since the action may close the pop-up or light the button
        // again itself.
        button->setBright(false);
        action();
    };
    if (anyPhase) {
        button->addTouchEventListener([act](engine::Widget*, engine::TouchEventType) { act(); });
    } else {
        button->addClickEventListener([act](engine::Widget*) { act(); });
    }
}

void PopLayer::removeSelf() {
    // Set at once, so taps during the fade are ignored although the widgets are still there.
    closing_ = true;
    // Ends what runs on the layer itself, such as the timed close that Gain_Init() starts.
    stopAllActions();
    if (!Pop) {
        removeFromParent();
        return;
    }
    // Stops an opening fade that is still running, which would otherwise work against the fade to
    // 0. The layer is removed only when that fade has ended, so callers can still use params_
    // right after removeSelf().
    Pop->stopAllActions();
    Pop->runAction(engine::Sequence::create(engine::FadeTo::create(kFadeCloseSeconds, 0),
                                            engine::CallFunc::create([this] { removeFromParent(); })));
}

// Removes the layer without a fade, and it may be destroyed by that. A handler that needs its
// members or its callback has to use them before this call.
void PopLayer::closeNow() {
    closing_ = true;
    stopAllActions();
    // Without a parent there is nothing to leave, so a call on a layer that was not added yet, or
    // was already removed, only marks it as closing.
    if (getParent()) removeFromParent();
}

// Arms the sure button again after onButton() dimmed it, for a caller whose action did not go
// through and left the pop-up open. While the pop-up is closing it stays dimmed.
void PopLayer::brightenSureButton() {
    if (closing_) return;
    if (auto* sure = dynamic_cast<engine::Button*>(widget("button_sure"))) sure->setBright(true);
}

// ============================================================ Popup_Init: the item pop-up

engine::Widget* PopLayer::Popup_Init(const PopParamsPtr& params) {
    if (!load(kPopupNormal, params)) return nullptr;
    const PopParams& p = *params_;
    engine::Widget* back = widget("panel_back");
    // The callback runs first because closeNow() may destroy this layer together with its hold on
    // the record.
    onTap(back, [this] {
        if (params_->cancelcallback) params_->cancelcallback();
        closeNow();
    });
    if (p.labels) setText(widget("title"), p.labels->title);
    // The layout's own sure button is only a placeholder: it is hidden and lends its height and
    // its parent to the row of buttons.
    engine::Widget* sure = widget("button_sure");
    if (sure) sure->setVisible(false);

    const float rowY = sure ? sure->getPositionY() : 260;
    engine::Node* panel = sure && sure->getParent() ? sure->getParent() : Pop;
    // Only a cost with an icon is drawn here; one given as a plain number shows nothing in this
    // pop-up.
    if (const auto* cost = std::get_if<PopCostIcon>(&p.cost)) {
        auto line = costLine(*cost);
        line->setPosition(data::SCREEN_WIDTH / 2.0f, rowY + kCostAboveRow);
        panel->addChild(std::move(line), 2, "item_cost");
    }
    const size_t n = p.button.size();
    for (size_t k = 0; k < n; ++k) {
        auto button = engine::Button::create(kRowButtonNormal, kRowButtonPressed, kRowButtonDisabled,
                                             engine::ImageSource::Frame);
        button->setTitleText(p.button[k].label);
        button->setTitleFontName(kTextFont);
        button->setTitleFontSize(kRowButtonFontSize);
        // Centres the row on the screen: two buttons stand at -125 and +125 from the middle, three
        // at -250, 0 and +250.
        const float offset = kRowButtonGap * (static_cast<float>(k) - (static_cast<float>(n) - 1) / 2);
        button->setPosition(data::SCREEN_WIDTH / 2.0f + offset, rowY);
        engine::Button* raw = panel->addChild(std::move(button), 2, "item_button_" + std::to_string(k + 1));
        // The handler looks its button up by index at tap time, so the record's button list must
        // not shrink while the pop-up is open.
        raw->addClickEventListener([this, raw, k](engine::Widget*) {
            if (closing_) return;
            // Blocks a second press while the callback runs. The callback receives the button
            // itself, so the pop-up is closed only afterwards.
            raw->setTouchEnabled(false);
            if (params_->button[k].surecallback)
                params_->button[k].surecallback(raw, engine::TouchEventType::Ended);
            closeNow();
        });
    }

    open(Opening::Grow, back);
    return Pop;
}

// ============================================================ Go_Init: go to a screen that supplies

engine::Widget* PopLayer::Go_Init(const PopParamsPtr& params) {
    if (!load(kCostConfirm, params)) return nullptr;
    const PopParams& p = *params_;
    engine::Widget* back = widget("Panel_9");
    // The backdrop closes with the caller's cancel, so a caller that dimmed a button can brighten it.
    onTap(back, [this] {
        if (params_->cancelcallback) params_->cancelcallback();
        closeNow();
    });
    if (p.labels) {
        // In this layout the widget called "title" takes des and "Label_22" takes title, so go by
        // the widget names when changing a text.
        setText(widget("title"), p.labels->des);
        setText(widget("Label_22"), p.labels->title);
    }
    auto* sure = dynamic_cast<engine::Button*>(widget("button_sure"));
    if (sure && p.labels) setText(sure->findByPath("label"), p.labels->button);
    onButton(sure, [this] {
        const PopParams& rec = *params_;
        // Without a target screen the button only closes the pop-up.
        if (rec.targetlayer) {
            SwitchShowLayerRequest request;
            request.layerName = layerNameFor(*rec.targetlayer);
            // This screen is also told the name of the screen active now, or an empty name when
            // there is none.
            if (*rec.targetlayer == "HandOfMidasLayer") {
                SwitchInitParam init;
                init.returnlayer = SwitchManageLayer::activeLayerName().value_or("");
                request.initparam = init;
            }
            request.returnLayer = TopcostLayer::runninglayer;
            dispatchSwitchShowLayer(std::move(request));
        }
        // Taken out of the record before the close starts, so what follows depends on this copy
        // alone. The reference gives null when the other pop-up is already gone.
        engine::NodeRef<PopLayer> release = rec.releaselayer;
        removeSelf();
        // Closes the pop-up this one was opened from, for instance the cost pop-up of Do_Init(),
        // which passes itself as releaselayer.
        if (PopLayer* other = release.get()) other->removeSelf();
    });

    open(Opening::Bounce, back);
    return Pop;
}

// ============================================================ Do_Init: confirm a cost

engine::Widget* PopLayer::Do_Init(const PopParamsPtr& params) {
    if (!load(kPopupSmall, params)) return nullptr;
    const PopParams& p = *params_;
    engine::Widget* back = widget("panel_back");
    onTap(back, [this] {
        if (params_->cancelcallback) params_->cancelcallback();
        closeNow();
    });

    const char* texts[] = {"title", "title_des", "title_more"};
    for (const char* name : texts) {
        engine::Widget* w = widget(name);
        std::optional<std::string> text;
        if (p.labels) {
            // Comparing the pointers works because name is taken from this same array; it would
            // not hold for an equal string from elsewhere.
            text = name == texts[0] ? p.labels->title : name == texts[1] ? p.labels->des : p.labels->more;
        }
        // A line without text is hidden, so the layout's sample text does not show.
        if (w) w->setVisible(text.has_value());
        setText(w, text);
    }
    auto* sure = dynamic_cast<engine::Button*>(widget("button_sure"));
    auto* caption = sure ? dynamic_cast<engine::Text*>(sure->findByPath("label")) : nullptr;
    if (p.labels) setText(caption, p.labels->button);

    if (auto* figure = dynamic_cast<engine::ImageView*>(widget("image_system_figure"))) {
        const bool shown = p.labels && p.system_figure;
        figure->setVisible(shown);
        if (shown) figure->loadTexture(*p.system_figure, engine::ImageSource::Frame);
    }

    engine::Widget* price = widget("label_cost_num_gold");
    auto* icon = price ? dynamic_cast<engine::ImageView*>(price->findByPath("image_gold")) : nullptr;
    // Null both when there is no cost and when the cost comes with an icon; both cases count as
    // having no price.
    const double* cost = std::get_if<double>(&p.cost);
    if (!cost) {
        if (price) price->setVisible(false);
        if (caption) {
            // Without a price line the caption is enlarged and moved down by 15.
            caption->setFontSize(32);
            caption->setPositionY(caption->getPositionY() - 15);
        }
    } else if (*cost == 0) {
        setText(price, std::string("本次免费"));
        if (icon) icon->setVisible(false);
    } else {
        setText(price, popNumberText(*cost));
        // The icon changes only for these two types; with another one the picture from the layout
        // stays.
        if (icon && p.costtype == "diamond")
            icon->loadTexture(data::IMAGE_DIAMOND, engine::ImageSource::Frame);
        if (icon && p.costtype == "gold") icon->loadTexture(data::IMAGE_GOLD, engine::ImageSource::Frame);
    }

    if (p.photo) {
        auto photo = engine::Sprite::createWithSpriteFrameName(*p.photo);
        photo->setAnchorPoint({0.5f, 0});
        engine::Node* bg = Pop->getChildByName("bg");
        // Without a "bg" node the box has no height and the width of the screen, so the photo
        // stands at mid-screen, 20 above the origin.
        const engine::Rect box = bg ? bg->getBoundingBox() : engine::Rect(0, 0, data::SCREEN_WIDTH, 0);
        photo->setPosition(box.origin.x + box.size.width / 2, box.origin.y + kPhotoLift);
        (back ? static_cast<engine::Node*>(back) : Pop)->addChild(std::move(photo), 1, "photo");
    }

    // Tested before the money, so a player with no tries left gets that message even when the cost
    // could not be paid either. Without a value in remaintimes there is no limit.
    if (p.remaintimes && *p.remaintimes <= 0) {
        if (sure) {
            sure->loadTextureNormal(kNoTimesButton, engine::ImageSource::Frame);
            sure->loadTexturePressed(kNoTimesButton, engine::ImageSource::Frame);
        }
        if (price) price->setVisible(false);
        // Wired with onTap(), so the pop-up stays open and each further tap shows the message
        // again.
        onTap(sure, [] { global_riseWord(data::L_NO_TIMES); });
    } else if (cost && p.own.value_or(0) < *cost) {
        onTap(sure, [this] {
            const std::string type = params_->costtype.value_or("");
            if (type != "diamond" && type != "gold") return;
            if (params_->cancelcallback) params_->cancelcallback();
            auto record = std::make_shared<PopParams>();
            // The notice gets a reference to this pop-up, which stays open beneath it, so that
            // confirming there can close both.
            record->releaselayer = this;
            auto notice = type == "diamond" ? Go_Buy_Diamond(record) : Go_Buy_Gold(record);
            if (engine::Node* scene = runningScene()) scene->addChild(std::move(notice), kOverZOrder);
        });
    } else {
        onButton(
            sure,
            [this] {
                // The pop-up is already closing when the callback runs, so the callback can open
                // another one. The record is still there because the removal waits for the fade.
                removeSelf();
                if (params_->surecallback) params_->surecallback();
            },
            p.isguide);
    }

    open(Opening::Drop, back);
    return Pop;
}

// ============================================================ Gain_Init: the reward pop-up

engine::Widget* PopLayer::Gain_Init(const PopParamsPtr& params) {
    // Played before the layout is loaded, so the sound is heard even when the pop-up stays empty.
    audio_manager::getInstance().playeffectMusic(data::GET_AWARDS);
    if (!load(kPopGain, params)) return nullptr;
    const PopParams& p = *params_;
    Pop->setOpacity(0);
    auto* sure = dynamic_cast<engine::Button*>(widget("button_sure"));

    // The second button is a clone of the sure button, made before that one gets its own caption
    // and handler below.
    if (p.backcallback && sure && sure->getParent()) {
        std::unique_ptr<engine::Widget> copy = sure->clone();
        copy->setName("button_back");
        // Stands to the left by the drawn width and a gap: a sure button at x 320 and 200 wide,
        // unscaled, puts the copy at 320 - 200 - 20 = 100.
        copy->setPositionX(sure->getPositionX() - sure->getContentSize().width * sure->getScaleX() -
                           kBackButtonGap);
        setText(copy->findByPath("label"), std::string("继续冒险"));
        auto* back = static_cast<engine::Button*>(
            sure->getParent()->addChild(std::move(copy), sure->getLocalZOrder()));
        onButton(back, [this] {
            removeSelf();
            if (params_->backcallback) params_->backcallback();
        });
    }
    engine::Widget* panel = widget("Panel_Back");
    if (p.labels && p.labels->des && panel) {
        if (engine::Node* bg = panel->getChildByName("bg")) {
            auto des = engine::Label::createWithTTF(*p.labels->des, kTextFont, kGainDesSize);
            des->setAnchorPoint({0.5f, 0.5f});
            des->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
            bg->addChild(std::move(des), 1, "gain_des");
        }
    }
    if (auto* figure = dynamic_cast<engine::ImageView*>(widget("image_system_figure"))) {
        figure->setVisible(p.system_figure.has_value());
        if (p.system_figure) figure->loadTexture(*p.system_figure, engine::ImageSource::Frame);
    }
    if (p.labels) {
        setText(widget("title"), p.labels->title);
        if (sure) setText(sure->findByPath("label"), p.labels->button);
    }
    onButton(sure, [this] {
        removeSelf();
        if (params_->surecallback) params_->surecallback();
    });
    // The root itself takes the tap, so touching beside the buttons cancels. The closing_ test in
    // onTap() lets only the first of the possible closes run.
    onTap(Pop, [this] {
        removeSelf();
        if (params_->cancelcallback) params_->cancelcallback();
    });

    open(Opening::Grow, panel);
    // The timer runs on the layer, so an earlier close by the player stops it through
    // stopAllActions() and the callback does not come a second time. closing_ is still false
    // during the one-second fade, so the buttons work until its end.
    if (p.poptype == "pass") {
        // 4 s shown, 1 s fading, then the fade close with the sure callback at its start.
        runAction(engine::Sequence::create(engine::DelayTime::create(4), engine::CallFunc::create([this] {
                                               if (Pop) Pop->runAction(engine::FadeTo::create(1, 0));
                                           }),
                                           engine::DelayTime::create(1), engine::CallFunc::create([this] {
                                               if (closing_) return;
                                               removeSelf();
                                               if (params_->surecallback) params_->surecallback();
                                           })));
    }
    return Pop;
}

// ============================================================ Go_Gain_Init: how to obtain an item

engine::Widget* PopLayer::Go_Gain_Init(const PopParamsPtr& params) {
    if (!load(kGoGain, params)) return nullptr;
    const PopParams& p = *params_;
    engine::Widget* back = widget("panel_back");
    // Closes without a cancel callback, unlike the backdrops of most other pop-ups here.
    onTap(back, [this] { closeNow(); });
    if (p.labels) {
        setText(widget("title"), p.labels->title);
        setText(widget("des"), p.labels->des);
    }
    // The slot only marks a place: it is hidden, and the item's icon is put at its position and
    // depth.
    if (engine::Widget* slot = widget("equip")) {
        slot->setVisible(false);
        if (p.item && slot->getParent()) {
            auto icon = ItemSprite::create(*p.item, std::nullopt, true);
            icon->setPosition(slot->getPosition());
            slot->getParent()->addChild(std::move(icon), slot->getLocalZOrder(), "equip_icon");
        }
    }
    addMethodRows(params_);

    open(Opening::Bounce, back);
    return Pop;
}

void PopLayer::addMethodRows(const PopParamsPtr& params) {
    auto* list = dynamic_cast<engine::ScrollView*>(widget("listview"));
    engine::Widget* row = list ? list->findByPath("method") : nullptr;
    if (!row) return;
    // The sample row is taken out of the list and kept here as the template. It is destroyed when
    // the method returns, so a record without methods shows an empty list.
    std::unique_ptr<engine::Node> owned = row->getParent()->detachChild(row);
    auto* templ = static_cast<engine::Widget*>(owned.get());
    const engine::Vec2 place = templ->getPosition();
    for (size_t k = 0; k < params->methods.size(); ++k) {
        std::unique_ptr<engine::Widget> copy = templ->clone();
        // Rows go down from the sample's place in steps of 95, so the third one stands 190 below
        // it.
        copy->setPosition(place.x, place.y - kMethodStep * static_cast<float>(k));
        setText(copy->findByPath("des"), params->methods[k].des);
        // Found before the copy is moved into the list; the pointer stays valid because the list
        // takes over the same widget.
        auto* button = dynamic_cast<engine::Button*>(copy->findByPath("button"));
        engine::Widget* added = list->addChild(std::move(copy));
        (void)added;
        onButton(button, [this, k] {
            // Both are copied before the close and the callback, so nothing the callback does to
            // the record changes where the tap leads.
            const PopMethod method = params_->methods[k];
            const PopSureCallback sure = params_->surecallback;
            removeSelf();
            if (sure) sure.withTarget(method.targetlayer);
            // Sharing is not a screen to switch to: the sheet is laid over the running scene,
            // provided a creator function has been set.
            if (method.targetlayer == "ShareLayer") {
                if (PopLayerNeighbours::createShareLayer) {
                    if (auto sheet = PopLayerNeighbours::createShareLayer())
                        if (engine::Node* scene = runningScene())
                            scene->addChild(std::move(sheet), kOverZOrder);
                }
                return;
            }
            SwitchShowLayerRequest request;
            request.layerName = layerNameFor(method.targetlayer);
            // The type means something different for each target: a shop type together with the
            // screen to return to, or the panel of the instance screen. Other targets open without
            // parameters.
            if (method.targettype) {
                if (method.targetlayer == "ShopLayer") {
                    request.initparam = SwitchInitParam{.returnlayer = method.returnlayer, .shoptype = *method.targettype};
                } else if (method.targetlayer == "InstanceLayer") {
                    request.initparam = SwitchInitParam{.panelID = *method.targettype};
                }
            }
            dispatchSwitchShowLayer(std::move(request));
        });
    }
}

// ============================================================ Show_Init: an information table

engine::Widget* PopLayer::Show_Init(const PopParamsPtr& params) {
    if (!load(kPopupLarge, params)) return nullptr;
    const PopParams& p = *params_;
    engine::Widget* back = widget("panel_back");
    onTap(back, [this] {
        removeSelf();
        if (params_->cancelcallback) params_->cancelcallback();
    });
    auto* sure = dynamic_cast<engine::Button*>(widget("button_sure"));
    if (p.labels) {
        setText(widget("title"), p.labels->title);
        if (sure) setText(sure->findByPath("label"), p.labels->button);
    }
    engine::Widget* des = widget("title_des");
    if (p.labels && p.labels->desTable) {
        // Hidden but still needed: addInfoRows() clones this widget for each text of the table.
        if (des) des->setVisible(false);
        addInfoRows(params_);
    } else if (p.labels) {
        setText(des, p.labels->des);
    }
    if (auto* figure = dynamic_cast<engine::ImageView*>(widget("image_system_figure"))) {
        figure->setVisible(p.system_figure.has_value());
        if (p.system_figure) figure->loadTexture(*p.system_figure, engine::ImageSource::Frame);
    }
    engine::Widget* price = widget("label_cost_num_gold");
    // Only a cost with an icon is shown here; for any other the price line is hidden.
    if (const auto* cost = std::get_if<PopCostIcon>(&p.cost)) {
        setText(price, popNumberText(cost->costnum));
        if (auto* icon = price ? dynamic_cast<engine::ImageView*>(price->findByPath("image_gold")) : nullptr)
            icon->loadTexture(cost->costtype, engine::ImageSource::Frame);
    } else if (price) {
        price->setVisible(false);
    }
    // The callback runs after the close has begun, so it can put up the next pop-up while this one
    // fades.
    onButton(sure, [this] {
        removeSelf();
        if (params_->surecallback) params_->surecallback();
    });

    open(Opening::Fade);
    return Pop;
}

void PopLayer::addInfoRows(const PopParamsPtr& params) {
    // Needs labels and desTable to be set, which Show_Init() tests before the call.
    const PopInfoTable& table = *params->labels->desTable;
    const float x1 = params->intx1.value_or(102);
    const float x2 = params->intx2.value_or(280);
    auto* templ = dynamic_cast<engine::Text*>(widget("title_des"));
    engine::Widget* back = widget("panel_back");
    if (!templ || !back) return;
    auto textOf = [&](const std::string& s) {
        std::unique_ptr<engine::Widget> copy = templ->clone();
        // The template was hidden by Show_Init(), so each copy has to be shown explicitly.
        copy->setVisible(true);
        static_cast<engine::Text*>(copy.get())->setString(s);
        return copy;
    };

    if (!params->scroll) {
        for (size_t k = 0; k < table.key.size(); ++k) {
            // Fixed places from the top: the first row is at 800 and the fourth at 800 - 3 * 50 =
            // 650.
            const float y = kInfoTop - kInfoStep * static_cast<float>(k);
            auto key = textOf(table.key[k]);
            key->setPosition(x1, y);
            // The key's right edge, where a note begins: with x1 = 102, a width of 80 and an
            // anchor of 0 it is 182, and with an anchor of 0.5 it is 142. Worked out here because
            // key is moved away on the next line.
            const float keyRight = x1 + key->getContentSize().width * (1 - key->getAnchorPoint().x);
            back->addChild(std::move(key), 1, "info_key");
            // The value list may be shorter than the key list; such rows show only their key.
            if (k < table.value.size()) {
                auto value = textOf(table.value[k]);
                value->setPosition(x2, y);
                back->addChild(std::move(value), 1, "info_value");
            }
            if (k < data::L_SHOW_ROLE_INFO_1.size()) {
                // Notes are looked up by the row's index in L_SHOW_ROLE_INFO_1, not by the key
                // shown, so a table with notes has to keep that list's order.
                auto note = table.more.find(data::L_SHOW_ROLE_INFO_1[k]);
                if (note != table.more.end()) {
                    auto label = engine::Label::createWithTTF(note->second, kTextFont, kInfoNoteSize);
                    label->setTextColor(colour(data::RISE_WORDS_WARNING));
                    label->setAnchorPoint({0, 0.5f});
                    label->setPosition(keyRight, y);
                    back->addChild(std::move(label), 1, "info_note");
                }
            }
        }
        return;
    }

    engine::Widget* bg = widget("bg");
    if (!bg) return;
    const engine::Size bgSize = bg->getContentSize();
    auto list = engine::ScrollView::create();
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setBounceEnabled(true);
    const engine::Size viewSize(bgSize.width, bgSize.height - 164);
    list->setContentSize(viewSize);
    // The view is 164 lower than its background, so this is always 82 - 20 = 62, which leaves 62
    // free below the list and 102 above it.
    list->setPosition(0, (bgSize.height - viewSize.height) / 2 - 20);
    // The rows are built and measured first, because their places depend on the total height.
    std::vector<std::unique_ptr<engine::Widget>> rows;
    float total = 0;
    for (size_t k = 0; k < table.key.size(); ++k) {
        auto key = textOf(table.key[k]);
        const float h = key->getContentSize().height;
        auto row = engine::Layout::create();
        row->setContentSize({bgSize.width, h});
        key->setPosition(x1, h / 2);
        row->addChild(std::move(key), 0, "info_key");
        if (k < table.value.size()) {
            auto value = textOf(table.value[k]);
            value->setPosition(x2, h / 2);
            row->addChild(std::move(value), 0, "info_value");
        }
        // The gap counts only between rows: three rows of 30 need 90 + 2 * 30 = 150.
        total += h + (k ? kScrollRowGap : 0);
        rows.push_back(std::move(row));
    }
    // Never lower than the view, so a short table still begins at the top instead of the bottom.
    const float inner = std::max(total, viewSize.height);
    list->setInnerContainerSize({viewSize.width, inner});
    float top = inner;
    for (auto& row : rows) {
        const float h = row->getContentSize().height;
        // Works downwards from the top edge: with inner = 600 and rows of 30, the first lies at
        // 570 and the second at 510.
        row->setPosition(0, top - h);
        top -= h + kScrollRowGap;
        list->addChild(std::move(row), 0, "info_row");
    }
    bg->addChild(std::move(list), 2, "info_list");
    auto hint = engine::Label::createWithTTF("滑动显示更多:)", kTextFont, 20);
    hint->setTextColor(colour(data::RISE_WORDS_WARNING));
    hint->setAnchorPoint({1, 0});
    hint->setPosition(bgSize.width - 20, 0);
    bg->addChild(std::move(hint), 2, "info_hint");
}

// ============================================================ Upgrade_COST_Init

void PopLayer::Upgrade_COST_Init(const PopParamsPtr& params) {
    if (!load(kJinjie, params)) return;
    const PopParams& p = *params_;
    engine::Widget* price = widget("label_cost_num_gold");
    engine::Widget* box = widget("equip_4");
    // attr_1 and equip_4 are the templates for the rows below, and the price comes back only with
    // a gold cost. A hidden template can still be cloned.
    for (engine::Widget* w : {price, box, widget("attr_1"), widget("attr_2"), widget("attr_3")}) {
        if (w) w->setVisible(false);
    }
    onTap(widget("panel_jinjie"), [this] {
        if (params_->cancelcallback) params_->cancelcallback();
        closeNow();
        Pop = nullptr;
    });
    setText(widget("title"), p.title);
    auto* sure = dynamic_cast<engine::Button*>(widget("button_sure"));
    if (sure) setText(sure->findByPath("Label_21"), p.bntstr);
    if (p.gold_cost && price) {
        price->setVisible(true);
        setText(price, popNumberText(*p.gold_cost));
    }
    addUpgradeRows(params_);
    onButton(sure, [this] {
        // The callback may keep the close function and call it later, when this pop-up is already
        // gone. The reference then gives null and the call does nothing.
        engine::NodeRef<PopLayer> self(this);
        // The pop-up does not close by itself here: the callback decides when. Until then the
        // button stays dimmed unless brightenSureButton() lights it.
        params_->surecallback.withClose([self] {
            if (PopLayer* pop = self.get(); pop && !pop->closing_) pop->closeNow();
        });
    });
}

void PopLayer::addUpgradeRows(const PopParamsPtr& params) {
    if (auto* templ = widget("attr_1"); templ && templ->getParent()) {
        const engine::Vec2 place = templ->getPosition();
        for (size_t k = 0; k < params->attrLabels.size(); ++k) {
            const PopAttrRow& row = params->attrLabels[k];
            std::unique_ptr<engine::Widget> copy = templ->clone();
            copy->setVisible(true);
            // The copies get a name of their own, so a search for attr_1 means the template alone.
            copy->setName("attr_row");
            copy->setPosition(place.x, place.y - kUpgradeRowStep * static_cast<float>(k));
            setText(copy.get(), row.name);
            setText(copy->findByPath("value"), row.value);
            setText(copy->findByPath("value_new"), row.newvalue);
            templ->getParent()->addChild(std::move(copy), templ->getLocalZOrder());
        }
    }
    engine::Widget* templ = widget("equip_4");
    engine::Widget* panelCost = widget("panel_cost");
    if (!templ || !panelCost) return;
    const size_t n = params->materials.size();
    const float x0 = templ->getPositionX();
    for (size_t k = 0; k < n; ++k) {
        const PopMaterial m = params->materials[k];
        std::unique_ptr<engine::Widget> copy = templ->clone();
        copy->setVisible(true);
        copy->setName("material");
        // The template's x is the middle of the row: two materials stand at -55 and +55 from it,
        // three at -110, 0 and +110.
        copy->setPositionX(x0 +
                           kMaterialStep * (static_cast<float>(k + 1) - (static_cast<float>(n) + 1) / 2));
        const engine::Size size = copy->getContentSize();
        auto icon = ItemSprite::create(m.id, std::nullopt, true);
        icon->setPosition(size.width / 2, size.height / 2);
        copy->addChild(std::move(icon), 1, "material_icon");
        if (auto* num = dynamic_cast<engine::Text*>(copy->findByPath("label_num"))) {
            num->setString(std::to_string(m.ownnum) + "/" + std::to_string(m.neednum));
            num->enableOutline(colour({70, 60, 50}), 1);
            num->setLocalZOrder(2);
        }
        const bool enough = m.ownnum >= m.neednum;
        // Looked up while copy still owns the widget; after the move below, copy is empty.
        engine::Widget* add = copy->findByPath("image_add");
        engine::Widget* added = panelCost->addChild(std::move(copy), enough ? 2 : 0);
        if (add) {
            add->setVisible(!enough);
            add->setLocalZOrder(2);
        }
        // Only a material that is short can be tapped; holding exactly the needed number counts as
        // enough.
        if (enough) continue;
        onTap(added, [this, m] {
            auto record = std::make_shared<PopParams>();
            record->item = m.id;
            record->returnlayer = params_->returnlayer;
            // The inner pop-up may outlive this one, so its callback holds a reference that can
            // turn null instead of this pointer.
            engine::NodeRef<PopLayer> upgrade(this);
            // Runs when the player picks a way to get the item: addMethodRows() calls it before
            // the screen switch, so this pop-up is gone by then.
            record->surecallback = [upgrade] {
                PopLayer* pop = upgrade.get();
                if (!pop) return;
                // Copied out first, because closeNow() may destroy the pop-up along with its hold
                // on the record.
                std::function<void()> cancel = pop->params_->cancelcallback;
                pop->closeNow();
                if (cancel) cancel();
            };
            if (engine::Node* scene = runningScene()) scene->addChild(Go_Gain_Layer(record), kOverZOrder);
        });
    }
}
