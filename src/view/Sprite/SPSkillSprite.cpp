/*
 * Builds a skill banner from a table row and plays its short life on screen. `create` assembles
 * background, portrait and caption inside a clipping strip and leaves it transparent at its
 * starting edge. Nothing moves until `showAction` is called, and that sequence ends by taking the
 * banner off its parent, so a raw pointer to it must not be used afterwards.
 */
#include "view/Sprite/SPSkillSprite.h"

#include "data/SkillTables.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kBackground = "ui/skill/skillbg.png";
constexpr const char* kPortraitFolder = "StageRes/role1/";
constexpr float kPortraitScale = 1 / 0.7f;
constexpr float kCaptionSize = 40;

}  // namespace

std::string SPSkillSprite::captionOf(int skillId, const std::string& name) {
    return (skillId % 10 == 4 ? "大招/" : "技能/") + name;
}

std::unique_ptr<SPSkillSprite> SPSkillSprite::create(int skillId, const std::string& portrait,
                                                     const std::string& side) {
    const data::TotalSkillRow* skill = data::total_skill_data().tryFind(skillId);
    if (!skill) {
        engine::logf("skill%d no exist!!!", skillId);
        return nullptr;
    }
    auto banner = std::make_unique<SPSkillSprite>();
    banner->left_ = side == "L";
    banner->setClippingEnabled(true);
    banner->setContentSize({kWidth, kHeight});
    banner->setAnchorPoint({0, 0.5f});
    // The anchor's x is 0, so a left banner at -666 ends exactly at the screen's left edge, and a
    // right one begins at the right edge.
    banner->setPosition(banner->left_ ? -kWidth : static_cast<float>(data::SCREEN_WIDTH),
                        data::SCREEN_HEIGHT / 2.0f + 100);
    banner->setOpacity(0);

    auto bg = engine::Sprite::create(kBackground);
    const engine::Size size = bg->getContentSize();
    bg->setPosition(size.width / 2, size.height / 2);
    if (!banner->left_) bg->setScaleX(-1);

    auto role = engine::Sprite::create(kPortraitFolder + portrait + ".png");
    // A negative x scale mirrors the portrait for the left side. Portrait and caption also swap
    // places: the left banner has its portrait at 3/4 of the background width and its caption at
    // 1/4.
    role->setScale(banner->left_ ? -kPortraitScale : kPortraitScale, kPortraitScale);
    role->setPosition(size.width * (banner->left_ ? 0.75f : 0.25f), size.height / 2);

    auto caption = engine::Label::createWithTTF(captionOf(skillId, skill->name), "", kCaptionSize);
    caption->setPosition(size.width * (banner->left_ ? 0.25f : 0.75f), size.height / 2);

    banner->addChild(std::move(bg));
    banner->addChild(std::move(role));
    banner->addChild(std::move(caption));
    return banner;
}

void SPSkillSprite::showAction() {
    const float centred = (data::SCREEN_WIDTH - kWidth) / 2;
    // The steps take 0.15 + 0.5 + 0.15 = 0.8 seconds. Folding scales only y to 0, and with the
    // anchor at half height the strip closes onto its middle line.
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(kSlideSeconds),
                              engine::MoveTo::create(kSlideSeconds, {centred, getPositionY()})),
        engine::DelayTime::create(kHoldSeconds),
        engine::Spawn::create(engine::FadeOut::create(kSlideSeconds),
                              engine::ScaleTo::create(kSlideSeconds, 1, 0)),
        engine::RemoveSelf::create()));
}
