// The draw reveal of the gacha screen: the results shown one by one on the
// draw panel (picture, name, quality glow, the machine's skeleton drawing),
// tapped through or skipped, then the result panel that shows each award
// (credited to the inventory when the draw was answered), opening the
// new-character reveal for a drawn hero card.
//
// One reveal step, t = 0 when the picture is placed: the picture grows from 0
// at t 2.0 (0.5 s) and settles (0.3 s); name, conversion line and glow fade in
// from t 2.5 over 1 s; at t 3.5 the tap area answers.

#include <algorithm>

#include "controller/audio_manager.h"
#include "controller/component_manager.h"
#include "controller/texture_manager.h"
#include "data/ComponentTable.h"
#include "data/HelpGirlTables.h"
#include "data/ItemTable.h"
#include "data/UnitTables.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "view/Layer/GetRoleAnimationLayer.h"
#include "view/Layer/TwisteggLayer.h"
#include "view/Layer/Widgets.h"

namespace {

// Above the tap area (8) and below the machine's skeleton (10), so the skeleton's drawing plays in
// front of the picture and labels.
constexpr int kRevealZ = 9;
constexpr int kRoleRevealZ = 999;  // the new-character reveal, on the running scene
constexpr double kGrowAt = 2.0, kGrowSeconds = 0.5, kSettleSeconds = 0.3;
constexpr double kLabelsAt = 2.5, kLabelsFade = 1.0;
constexpr double kTapAreaFade = 0.5;
constexpr double kListFade = 0.2;
constexpr double kAwardWait = 0.5, kTenAwardWait = 0.2, kAwardShrink = 0.15;
constexpr float kAwardStartScale = 2;
constexpr const char* kOwner = "TwisteggLayer";
constexpr const char* kIconName = "twist_icon";
// showAward() adds the shine under this name and clearAward() removes it by the same name.
// kPartPictureName works the same way for the part picture.
constexpr const char* kShineName = "effect";
constexpr const char* kShineFile = "effect/gain_awards/gain_awards_shine.UiJson";
constexpr const char* kShineArmature = "gain_awards_shine";
constexpr const char* kShineAnimation = "Animation1";
constexpr const char* kShineBone = "Layer4";
constexpr const char* kPartPictureName = "sp";

// Indexed with quality - 1, so the six entries have to match the range 1..6 that qualityOf()
// clamps to.
const char* const kGlows[] = {"TwistEgg/effect_white.png",  "TwistEgg/effect_green.png",
                              "TwistEgg/effect_blue.png",   "TwistEgg/effect_violet.png",
                              "TwistEgg/effect_orange.png", "TwistEgg/effect_yellow.png"};

const data::ItemRow* itemRow(int64_t id) {
    return data::item_data().tryFind(static_cast<int>(id));
}

// The item table comes first and the component table is asked only for ids it lacks. An id found
// in neither has category 0.
int categoryOf(int64_t id) {
    if (const data::ItemRow* row = itemRow(id)) return row->bag_item_type;
    const data::ComponentRow* part = data::component_data().tryFind(static_cast<int>(id));
    return part ? part->bag_item_type : 0;
}

// The clamp keeps table values usable as an index and in file names: a stored 0 becomes 1 and a 7
// becomes 6. An unknown id counts as quality 1.
int qualityOf(int64_t id) {
    if (const data::ItemRow* row = itemRow(id)) return std::clamp(row->equip_quality, 1, 6);
    const data::ComponentRow* part = data::component_data().tryFind(static_cast<int>(id));
    return part ? std::clamp(part->equip_quality, 1, 6) : 1;
}

// Looks in the item table only, so an id that exists just as a component has an empty name in the
// reveal and on the result panel.
std::string nameOf(int64_t id) {
    const data::ItemRow* row = itemRow(id);
    return row ? row->name : "";
}

// A row can borrow another picture through image_id. Without one, or without a row, the id itself
// names the file: id 1234 gives "equipment/1234.png".
std::string equipmentPicture(int64_t id) {
    const data::ItemRow* row = itemRow(id);
    return "equipment/" + std::to_string(row && row->image_id ? *row->image_id : id) + ".png";
}

std::string cuteRole(int modelId) {
    const data::ModelRow* model = data::model_data().tryFind(modelId);
    return model ? "role1/" + model->cute_role + ".png" : "";
}

bool isBigFigure(int category) {
    return category == data::kITEM_HELPGIRL || category == data::kITEM_HERO;
}

using widgets::enable;
using widgets::setText;

// Only the width changes: it springs from 0.1 to 1.2 and settles at 1.08. Earlier actions are
// stopped first, so a panel opened again soon does not run two stretches at once.
void animateNotice(engine::Widget* notice) {
    if (!notice) return;
    notice->stopAllActions();
    notice->setScale(0.1f, 1.0f);
    notice->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3, 1.2f, 1.0f),
                                               engine::ScaleTo::create(0.1, 1.08f, 1.0f)));
}

// Opens the new-character reveal of a drawn hero card: the live one shows it instead of a second one.
void openRoleReveal(int id, std::function<void()> onClose) {
    GetRoleAnimationLayer::show(engine::Director::getInstance()->getRunningScene(), kRoleRevealZ, id,
                                std::move(onClose));
}

}  // namespace

// The category follows the drawn id, while most pictures follow the awarded item. A help girl is
// the exception: when she is converted, the award is something else, yet the reveal still shows
// her. A missing girl, hero card or soul row gives an empty path.
std::string TwisteggLayer::resultPicture(int drawnId, const proto::server_item& awarded, int* category) {
    const int cat = categoryOf(drawnId);
    if (category) *category = cat;
    if (cat == data::kITEM_COMPONENT) return component_quality_frame(qualityOf(awarded.itemid));
    if (cat == data::kITEM_HELPGIRL) {
        const data::HelpGirlRow* girl = data::HelpGirl_data().tryFind(drawnId);
        return girl ? cuteRole(girl->model) : "";
    }
    if (cat == data::kITEM_HERO) {
        const data::ItemRow* card = itemRow(awarded.itemid);
        const data::MajorFactorRow* soul =
            card && card->major ? data::major_factor_data().tryFind(*card->major) : nullptr;
        // The hero's model depends on the element as well as on the soul, so the card needs both
        // major and ele.
        return soul && card->ele ? cuteRole(soul->modelFor(*card->ele)) : "";
    }
    return equipmentPicture(awarded.itemid);
}

// ============================================================ building

void TwisteggLayer::buildRevealLabels() {
    engine::Widget* image = require<engine::Widget>("panel_choose/image");
    const engine::Vec2 at = image->getPosition();
    // Places a label dy below the picture's centre, the name at 500 and the conversion line at
    // 550. Labels start hidden at opacity 0, the state from which startStep() fades them in.
    auto label = [&](const char* name, float size, float dy) {
        auto l = engine::Label::createWithTTF("", "fonts/new.ttf", size);
        l->enableOutline({static_cast<uint8_t>(data::RISE_WORDS_OUTLINE.r),
                          static_cast<uint8_t>(data::RISE_WORDS_OUTLINE.g),
                          static_cast<uint8_t>(data::RISE_WORDS_OUTLINE.b), 255},
                         2);
        l->setPosition(at.x, at.y - dy);
        l->setVisible(false);
        l->setOpacity(0);
        return panelChoose_->addChild(std::move(l), kRevealZ, name);
    };
    nameLabel_ = label("dropNameLabel", 32, 500);
    numLabel_ = label("dropNumLabel", 18, 550);
    auto glow = engine::Sprite::create();
    glow->setPosition(at.x, static_cast<float>(data::SCREEN_HEIGHT) - 140);
    glow->setVisible(false);
    glow->setOpacity(0);
    glow_ = panelChoose_->addChild(std::move(glow), kRevealZ, "dropBg");
    // The counter is a copy of "now_have", so it has the same place and look. Its icon is hidden
    // because it counts results still to come, not tickets.
    if (auto* have = dynamic_cast<engine::Widget*>(require<engine::Widget>("panel_choose/now_have"))) {
        std::unique_ptr<engine::Widget> counter = have->clone();
        counter->setName("bnt_ten_sure");
        counter->setVisible(false);
        if (engine::Widget* cost = counter->findByPath("image_cost")) cost->setVisible(false);
        tenCounter_ = panelChoose_->addChild(std::move(counter), kRevealZ);
    }

    // The result panels' buttons.
    for (const char* panelPath : {"panel_result_1", "panel_result_11"}) {
        const bool ten = std::string(panelPath) == "panel_result_11";
        engine::Widget* panel = require<engine::Widget>(panelPath);
        if (engine::Widget* sure = widgets::find(panel, "button_sure")) {
            sure->addClickEventListener([this, panel, ten](engine::Widget*) {
                // The callback is moved out and cleared before the call, so it runs once per ten
                // draw. For a ten draw this is the moment when the draw buttons become usable; a
                // single draw has already unlocked them in endSingle().
                if (ten && panelDone_) {
                    std::function<void()> done = std::move(panelDone_);
                    panelDone_ = nullptr;
                    done();
                }
                engine::Widget* holder = ten ? widgets::find(panel, "panel_awards") : panel;
                for (int k = 1; k <= (ten ? 11 : 1); ++k) {
                    engine::Widget* award = widgets::find(holder, ten ? "awards_" + std::to_string(k) : "awards");
                    // Stops an award that is still shrinking and takes off its added pictures, so
                    // the next draw starts with bare award widgets.
                    if (award) award->stopAllActions();
                    clearAward(award);
                }
                panel->setVisible(false);
                // Comes after the callback, which leaves the tap area in its after-draw state; the
                // restore then hides that area and has the last word.
                restoreAfterPanel();
            });
        }
    }
}

// Built once and kept for later draws. show_effect() and both reveals call it, so tapArea_ and
// skipButton_ exist before a reveal uses them.
void TwisteggLayer::buildTapArea() {
    if (tapArea_) return;
    auto area = engine::Button::create("TwistEgg/bottom1.png");
    // Without this the button would take the size of its texture instead of the full screen set on
    // the next line. The skip button needs the same for its 200 x 70.
    area->ignoreContentAdaptWithSize(false);
    area->setContentSize({static_cast<float>(data::SCREEN_WIDTH), static_cast<float>(data::SCREEN_HEIGHT)});
    area->setAnchorPoint({0, 0});
    area->setPosition(0, 0);
    area->setVisible(false);
    area->setOpacity(0);
    // The area is faded from 0, and with cascading on, the skip button inside it would fade along
    // and be invisible whenever the area is.
    area->setCascadeOpacityEnabled(false);
    auto skip = engine::Button::create("public/public/UI_public_button_6.png",
                                       "public/public/UI_public_button_6_on.png",
                                       "public/public/UI_public_button_off.png");
    skip->ignoreContentAdaptWithSize(false);
    skip->setContentSize({200, 70});
    skip->setAnchorPoint({0.5f, 0});
    skip->setPosition(static_cast<float>(data::SCREEN_WIDTH) / 2, 10);
    skip->setVisible(false);
    skip->setTitleText("一键结算");
    skip->setTitleFontSize(25);
    tapArea_ = panelChoose_->addChild(std::move(area), 8, "imgbgBnt");
    skipButton_ = tapArea_->addChild(std::move(skip), 1, "skipBnt");
    tapArea_->addClickEventListener([this](engine::Widget*) { onTapArea(); });
    skipButton_->addClickEventListener([this](engine::Widget*) { onSkip(); });
}

// ============================================================ one step

void TwisteggLayer::playDraw() {
    if (!effect) return;
    effect->setVisible(true);
    // The drawing plays once, and the looping "bg_n" is queued behind it, so the skeleton keeps
    // moving while the player looks at the result.
    effect->play("twist", false);
    effect->addAnimation("bg_n", true);
}

// Removes the previous picture first, so one at most is on the panel. Component pictures are
// sprite frames, not files, and need their own call. registered is true for the first picture of a
// reveal, which lets a big figure be created through TextureManager under this screen's name; the
// following ones load from the file.
void TwisteggLayer::placePicture(const twist_result& result, bool registered) {
    if (icon) icon->removeFromParent();
    std::unique_ptr<engine::Sprite> picture;
    if (result.category == data::kITEM_COMPONENT) {
        picture = engine::Sprite::createWithSpriteFrameName(result.picture);
    } else if (registered && isBigFigure(result.category) && TextureManager) {
        picture = TextureManager->createSprite(kOwner, result.picture);
    } else {
        picture = engine::Sprite::create(result.picture);
    }
    picture->setPosition(require<engine::Widget>("panel_choose/image")->getPosition());
    icon = engine::NodeRef<engine::Sprite>(panelChoose_->addChild(std::move(picture), kRevealZ, kIconName));
}

// Stopping the actions matters beyond the look: the name's fade ends by setting tapActive, and if
// it kept running after a skip, it would open the tap area again later.
void TwisteggLayer::stopLabels() {
    for (engine::Node* n : {static_cast<engine::Node*>(nameLabel_), static_cast<engine::Node*>(numLabel_),
                            static_cast<engine::Node*>(glow_)}) {
        if (!n) continue;
        n->stopAllActions();
        n->setOpacity(0);
        n->setVisible(false);
    }
}

void TwisteggLayer::startStep(const twist_result& result, bool later) {
    const bool big = isBigFigure(result.category);
    if (icon) {
        // The picture is on the panel from the start but stays at scale 0 through the 2 s delay,
        // while the skeleton plays its drawing.
        icon->setScale(0);
        // Big figures overshoot to 1.0 and settle at 0.8. Other pictures go to 1.8 and settle at
        // 1.5.
        icon->runAction(engine::Sequence::create(engine::DelayTime::create(kGrowAt),
                                                 engine::ScaleTo::create(kGrowSeconds, big ? 1.0f : 1.8f),
                                                 engine::ScaleTo::create(kSettleSeconds, big ? 0.8f : 1.5f)));
    }
    // From the second result on, the labels still show the one before and have to be cleared. On
    // the first they are already hidden, either as built or by the end of the previous reveal.
    if (later) stopLabels();
    nameLabel_->setString(nameOf(result.drop.dropid));
    const data::ItemRow* drawn = itemRow(result.drop.dropid);
    numLabel_->setString("已拥有此助战械娘,将自动转化成×" +
                         std::to_string(drawn ? drawn->chipnumber.value_or(0) : 0) + "碎片!");
    glow_->setSpriteFrame(kGlows[qualityOf(result.drop.dropid) - 1]);
    auto fadeIn = [](engine::Node* n, std::function<void()> then) {
        n->runAction(engine::Sequence::create(engine::DelayTime::create(kLabelsAt), engine::Show::create(),
                                              engine::FadeIn::create(kLabelsFade),
                                              engine::CallFunc::create(std::move(then))));
    };
    // Only the name's fade opens the tap area, since it runs for every result; the conversion line
    // may be left out. That is 2.5 + 1.0 = 3.5 s after the step starts.
    fadeIn(nameLabel_, [this] { tapActive = true; });
    if (result.converted()) {
        fadeIn(numLabel_, [] {});
    } else {
        // The text was set above all the same, so the label must stay hidden for a result that was
        // not converted.
        numLabel_->setVisible(false);
    }
    fadeIn(glow_, [] {});
}

void TwisteggLayer::onTapArea() {
    if (!tapActive) return;
    if (reveal == Reveal::Single) return endSingle();
    if (reveal != Reveal::Ten) return;  // after a ten draw a release does nothing
    // tenStep counts from 1 and names the result on show. With 11 results, a tap at step 11 ends
    // the reveal, while a tap at step 1 moves to step 2 and leaves the counter at 9.
    if (tenStep >= static_cast<int>(ten_icon.size())) return endTen();
    if (icon) icon->removeFromParent();
    icon.reset();
    // Closed until the next name has faded in, so quick taps cannot run through several results at
    // once.
    tapActive = false;
    audio_manager::getInstance().pauseeffectMusic();
    audio_manager::getInstance().playeffectMusic(data::OPEN_TWISTEGG_EFFECT);
    playDraw();
    ++tenStep;
    const twist_result& next = ten_icon[static_cast<size_t>(tenStep - 1)];
    placePicture(next, false);
    startStep(next, true);
    setText(widgets::find(tenCounter_, "label_num"),
            "还剩" + std::to_string(static_cast<int>(ten_icon.size()) - tenStep) + "个");
}

// Unlike a tap, this works while the labels are still fading, and in a ten draw it jumps over all
// remaining results to the panel.
void TwisteggLayer::onSkip() {
    if (!skipActive) return;
    if (reveal == Reveal::Single) return endSingle();
    if (reveal == Reveal::Ten) endTen();
}

// Both the tap area and the skip button lead here, and ended_ lets only the first of them through.
// The next draw clears it.
void TwisteggLayer::endSingle() {
    if (ended_) return;
    ended_ = true;
    reveal = Reveal::None;
    tapActive = false;
    skipActive = false;
    audio_manager::getInstance().pauseeffectMusic();
    // Moved out and cleared before it is called, so the callback cannot run a second time for this
    // draw.
    std::function<void()> done = std::move(drawDone_);
    drawDone_ = nullptr;
    if (done) done();
    const twist_result result = ten_icon.empty() ? twist_result{} : ten_icon.front();
    twist_one_final(revealType_, result.item, result.drop, result.gained);
    if (effect) effect->setVisible(false);
    if (icon) icon->removeFromParent();
    icon.reset();
    stopLabels();
    // The hidden skeleton is set back to idle now, so it is already at rest when
    // restoreAfterPanel() shows it again.
    if (effect) effect->play("idle", true);
}

// ============================================================ single draw

void TwisteggLayer::twist_one_reveal(int type, const proto::server_item& item, const proto::drop_record& drop,
                                     int gained, std::function<void()> done) {
    // The single draw uses the same members as the ten draw, with ten_icon holding its one result.
    // The caller's done is kept in drawDone_ until endSingle().
    buildTapArea();
    revealType_ = type;
    drawDone_ = std::move(done);
    ended_ = false;
    reveal = Reveal::Single;
    tenStep = 0;
    twist_result result{item, drop, 0, "", gained};
    result.picture = resultPicture(static_cast<int>(drop.dropid), item, &result.category);
    ten_icon = {result};
    playDraw();
    tapActive = false;
    tapArea_->setVisible(true);
    tapArea_->setOpacity(0);
    // The first step starts only when this 0.5 s fade is over, so its picture begins to grow 2.5 s
    // after the answer. Skipping is possible from the end of the fade; tapping waits for the name.
    tapArea_->runAction(
        engine::Sequence::create(engine::FadeIn::create(kTapAreaFade), engine::CallFunc::create([this] {
                                     if (ten_icon.empty()) return;
                                     placePicture(ten_icon.front(), true);
                                     startStep(ten_icon.front(), false);
                                     tapActive = false;
                                     skipButton_->setVisible(true);
                                     skipActive = true;
                                 })));
}

void TwisteggLayer::twist_one_final(int type, const proto::server_item& item, const proto::drop_record& drop,
                                    int gained) {
    (void)type;
    engine::Widget* panel = require<engine::Widget>("panel_result_1");
    engine::Widget* award = widgets::find(panel, "awards");
    // The count shown is what the draw added, because item carries the absolute count after the
    // credit. The award starts hidden at double size for the drop-in below.
    showAward(award, item, gained, true);
    engine::Widget* again = widgets::find(panel, "button_11");
    engine::Widget* sure = widgets::find(panel, "button_sure");
    enable(again, false);
    enable(sure, false);
    animateNotice(widgets::find(panel, "image_notice"));
    panel->setVisible(true);
    if (!award) return;
    const bool hero = categoryOf(drop.dropid) == data::kITEM_HERO;
    const int drawn = static_cast<int>(drop.dropid);
    // The button references are tested when the award has landed, 0.5 + 0.15 = 0.65 s later, as
    // the widgets could be gone by then.
    engine::NodeRef<engine::Widget> againRef(again), sureRef(sure);
    award->runAction(engine::Sequence::create(engine::DelayTime::create(kAwardWait), engine::Show::create(),
                                              engine::ScaleTo::create(kAwardShrink, 1.0f),
                                              engine::CallFunc::create([hero, drawn, againRef, sureRef] {
                                                  audio_manager::getInstance().playeffectMusic(
                                                      data::TWIST_EFFECT);
                                                  // The buttons below are enabled right away and do
                                                  // not wait for the hero's reveal to close. The ten
                                                  // draw differs: there, its chain of awards pauses.
                                                  if (hero) openRoleReveal(drawn, {});
                                                  enable(againRef.get(), true);
                                                  enable(sureRef.get(), true);
                                              })));
}

// ============================================================ ten draw

void TwisteggLayer::twist_ten_reveal(int type, const std::vector<proto::server_item>& items,
                                     const std::vector<proto::drop_record>& drops,
                                     std::function<void()> done) {
    buildTapArea();
    revealType_ = type;
    drawDone_ = std::move(done);
    ended_ = false;
    reveal = Reveal::Ten;
    ten_icon.clear();
    // Items and drops belong together by index, so a longer list is cut to the shorter one. gained
    // stays 0 here, as the ten panel works out its counts from the drop records.
    for (size_t k = 0; k < std::min(items.size(), drops.size()); ++k) {
        twist_result result{items[k], drops[k], 0, ""};
        result.picture = resultPicture(static_cast<int>(drops[k].dropid), items[k], &result.category);
        ten_icon.push_back(result);
    }
    // With nothing to show, the buttons are unlocked at once; no tap or skip would ever come to do
    // it.
    if (ten_icon.empty()) {
        reveal = Reveal::None;
        if (drawDone_) drawDone_();
        drawDone_ = nullptr;
        return;
    }
    playDraw();
    tapActive = false;
    tapArea_->setVisible(true);
    tapArea_->setOpacity(0);
    tapArea_->runAction(engine::Sequence::create(
        engine::FadeIn::create(kTapAreaFade), engine::CallFunc::create([this] {
            tenStep = 1;
            placePicture(ten_icon.front(), true);
            startStep(ten_icon.front(), false);
            if (tenCounter_) {
                tenCounter_->setVisible(true);
                // The result on show is not counted, so 11 results start at 10 left.
                setText(widgets::find(tenCounter_, "label_num"),
                        "还剩" + std::to_string(static_cast<int>(ten_icon.size()) - 1) + "个");
            }
            tapActive = false;
            skipButton_->setVisible(true);
            skipActive = true;
        })));
}

void TwisteggLayer::endTen() {
    if (ended_) return;
    ended_ = true;
    if (icon) icon->removeFromParent();
    icon.reset();
    audio_manager::getInstance().pauseeffectMusic();
    tapActive = false;
    skipActive = false;
    // In this state both onTapArea() and onSkip() do nothing, which keeps the reveal closed while
    // the result panel is open.
    reveal = Reveal::TenShown;
    engine::NodeRef<TwisteggLayer> self(this);
    // Runs when the panel is confirmed, not when the reveal ends, so the draw buttons stay locked
    // while the awards appear one after another.
    twist_ten_final(revealType_, ten_icon, [self] {
        if (!self) return;
        std::function<void()> done = std::move(self->drawDone_);
        self->drawDone_ = nullptr;
        if (done) done();
        self->skipActive = true;
        self->skipButton_->setVisible(false);
        self->tapActive = true;  // a release now does nothing
    });
    if (tenCounter_) tenCounter_->setVisible(false);
    if (effect) {
        effect->setVisible(false);
        effect->play("idle", true);
    }
    stopLabels();
}

void TwisteggLayer::twist_ten_final(int type, std::vector<twist_result> results,
                                    std::function<void()> onDone) {
    (void)type;
    panelDone_ = std::move(onDone);
    // Kept in a member because showTenAward() walks through the results over many frames, long
    // after this call has returned.
    tenAwards_ = std::move(results);
    engine::Widget* list = require<engine::Widget>("panel_twistegg");
    // The machine list fades out and is hidden before the panel is filled and shown.
    // restoreAfterPanel() brings it back.
    list->runAction(engine::Sequence::create(
        engine::FadeOut::create(kListFade), engine::Hide::create(), engine::CallFunc::create([this] {
            engine::Widget* panel = require<engine::Widget>("panel_result_11");
            engine::Widget* holder = widgets::find(panel, "panel_awards");
            for (size_t k = 0; k < tenAwards_.size(); ++k) {
                const twist_result& r = tenAwards_[k];
                const data::ItemRow* drawn = itemRow(r.drop.dropid);
                // A converted result shows the fragments the drawn item is worth, any other the
                // dropped count. For example, a girl with chipnumber 20 shows 20, and a drop of 3
                // that was not converted shows 3. The item's own count is the new total and would
                // be too high.
                const int count =
                    r.converted() && drawn ? drawn->chipnumber.value_or(0) : static_cast<int>(r.drop.dropNum);
                showAward(widgets::find(holder, "awards_" + std::to_string(k + 1)), r.item, count, true);
            }
            enable(widgets::find(panel, "button_11"), false);
            enable(widgets::find(panel, "button_sure"), false);
            setText(widgets::find(panel, "button_11/label_11"), "再扭十次");
            animateNotice(widgets::find(panel, "image_notice"));
            panel->setVisible(true);
            showTenAward(0);
        })));
}

// Shows award k and calls itself for k + 1 when that one has landed, so the awards appear strictly
// in order. Each takes 0.2 + 0.15 = 0.35 s, about 3.9 s for eleven without a hero. The call past
// the last one enables the buttons.
void TwisteggLayer::showTenAward(size_t k) {
    engine::Widget* panel = require<engine::Widget>("panel_result_11");
    if (k >= tenAwards_.size()) {
        enable(widgets::find(panel, "button_11"), true);
        enable(widgets::find(panel, "button_sure"), true);
        return;
    }
    engine::Widget* award = widgets::find(panel, "panel_awards/awards_" + std::to_string(k + 1));
    // An award without a widget is passed over at once; stopping here would leave the buttons
    // disabled.
    if (!award) return showTenAward(k + 1);
    const bool hero = categoryOf(tenAwards_[k].drop.dropid) == data::kITEM_HERO;
    const int drawn = static_cast<int>(tenAwards_[k].drop.dropid);
    engine::NodeRef<TwisteggLayer> self(this);
    award->runAction(engine::Sequence::create(
        engine::DelayTime::create(kTenAwardWait), engine::Show::create(),
        engine::CallFunc::create([] { audio_manager::getInstance().playeffectMusic(data::TWIST_EFFECT); }),
        engine::ScaleTo::create(kAwardShrink, 1.0f), engine::CallFunc::create([self, k, hero, drawn] {
            if (!self) return;
            if (!hero) return self->showTenAward(k + 1);
            // The chain waits until the player closes the hero's reveal, so later awards do not
            // appear behind it and two heroes are shown one after the other.
            openRoleReveal(drawn, [self, k] {
                if (self) self->showTenAward(k + 1);
            });
        })));
}

// ============================================================ awards

void TwisteggLayer::showAward(engine::Widget* award, const proto::server_item& item, int count, bool hidden) {
    if (!award) return;
    // The widgets are reused from draw to draw, so additions from the last one are removed first;
    // otherwise shines and part pictures would pile up.
    clearAward(award);
    const int q = qualityOf(item.itemid);
    if (auto* box = dynamic_cast<engine::ImageView*>(award))
        box->loadTexture("public/box/UI_smeltScene_equipBox" + std::to_string(q) + ".png",
                         engine::ImageSource::Frame);
    if (auto* picture = dynamic_cast<engine::ImageView*>(award->findByPath("task_icon"))) {
        if (categoryOf(item.itemid) == data::kITEM_COMPONENT) {
            // A component is drawn in two layers: the frame of its quality as the widget's
            // picture, and the part itself as a child on top. Other items need just the one
            // picture.
            picture->loadTexture(component_quality_frame(q), engine::ImageSource::Frame);
            const data::ComponentRow* part = data::component_data().tryFind(static_cast<int>(item.itemid));
            auto own = engine::Sprite::create(
                "parts/" + std::to_string(part && part->image_id ? *part->image_id : item.itemid) + ".png");
            const engine::Size size = picture->getContentSize();
            // A child's position counts from the parent's lower left corner, so half the size puts
            // the part in the middle.
            own->setPosition(size.width / 2, size.height / 2);
            picture->addChild(std::move(own), 1, kPartPictureName);
        } else {
            picture->loadTexture(equipmentPicture(item.itemid));
        }
    }
    setText(award->findByPath("number"), "×" + std::to_string(count));
    setText(award->findByPath("label_name"), nameOf(item.itemid));
    // Only qualities 4 to 6 shine. q - 4 picks purple, orange or yellow, and the clamp in
    // qualityOf() keeps the index within these three.
    if (q > 3) {
        static const char* const kShine[] = {"purple", "orange", "yellow"};
        auto shine = engine::ArmatureNode::create(kShineFile, kShineArmature);
        shine->play(kShineAnimation);
        // One armature serves all three colours; just the picture on this bone is exchanged.
        shine->replaceDisplay(kShineBone,
                              engine::ArmatureDisplay::file(std::string("effect/gain_awards/gain_item_") +
                                                            kShine[q - 4] + ".png"));
        const engine::Size size = award->getContentSize();
        shine->setPosition(size.width / 2, size.height / 2);
        // The negative z puts the shine behind the award's picture and texts.
        award->addChild(std::move(shine), -1, kShineName);
    }
    if (hidden) {
        award->setVisible(false);
        award->setScale(kAwardStartScale);
    }
}

void TwisteggLayer::clearAward(engine::Widget* award) {
    if (!award) return;
    award->removeChildByName(kShineName);
    if (engine::Widget* picture = award->findByPath("task_icon"))
        picture->removeChildByName(kPartPictureName);
}

void TwisteggLayer::restoreAfterPanel() {
    engine::Widget* list = require<engine::Widget>("panel_twistegg");
    // Stops a fade-out that may still be running, which could otherwise hide the list again after
    // it has been shown.
    list->stopAllActions();
    list->setVisible(true);
    list->setOpacity(0);
    list->runAction(engine::FadeIn::create(kListFade));
    if (tapArea_) {
        // An unfinished fade would still place a picture and show the skip button at its end, so
        // it is stopped before the area is hidden. Once hidden, the area no longer covers the draw
        // buttons.
        tapArea_->stopAllActions();
        tapArea_->setVisible(false);
        tapArea_->setOpacity(0);
        tapArea_->setEnabled(true);
    }
    if (skipButton_) skipButton_->setVisible(false);
    skipActive = true;
    // The skeleton was hidden for the result panel and already put back to idle, so showing it is
    // enough.
    if (effect) effect->setVisible(true);
    require<engine::Button>("panel_choose/button_return")->setBright(true);
}
