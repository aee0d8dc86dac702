/*
 * Turns a list of rewards into rising texts, each with an optional picture, and hands the whole
 * batch to one of two global rise functions, picked by `second`.
 */
#include "view/Sprite/RisenRewards.h"

#include <utility>

#include "engine/scene/Sprite.h"
#include "view/Sprite/ItemSprite.h"

namespace {

class RisenRewards final : public services_feedback {
public:
    void riseRewards(std::vector<risen_reward> items, bool second, const RiseWordsOptions& options) override {
        std::vector<RiseItem> rising;
        for (risen_reward& item : items) {
            std::unique_ptr<engine::Node> picture;
            // An item id wins over a frame name. With neither, the picture stays null and the
            // entry is passed on with its text alone.
            if (item.itemid != 0) {
                picture = ItemSprite::create(item.itemid);
            } else if (!item.picture.empty()) {
                picture = engine::Sprite::createWithSpriteFrameName(item.picture);
            }
            if (picture) picture->setScale(item.scale);
            rising.emplace_back(std::move(item.text), std::move(picture));
        }
        if (second) {
            global_riseWords2(std::move(rising), options);
        } else {
            global_riseWords(std::move(rising), options);
        }
    }
};

}  // namespace

std::unique_ptr<services_feedback> makeServicesFeedback() {
    return std::make_unique<RisenRewards>();
}
