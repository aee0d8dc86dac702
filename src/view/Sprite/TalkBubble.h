#pragma once
// The small-talk bubble of the girls (the hub's shown girl and the favour
// room): black text on the nine-slice "mainScenebg/word_bg.png", anchored at
// its centre, sized to the text + 40 wide and the text + 37 high (or a fixed
// height), the text a little below the middle.

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Scale9Sprite;
}

namespace talk_bubble {

inline constexpr const char* kFrame = "mainScenebg/word_bg.png";
inline constexpr engine::Rect kInsets{65, 20, 30, 10};
inline constexpr const char* kFont = "fonts/new1.ttf";
inline constexpr float kFontSize = 20;
inline constexpr float kWrap = 357;
inline constexpr float kPadWidth = 40, kPadHeight = 37;
inline constexpr float kTextDrop = 8;  // the text sits this far below the middle

// `wrap` 0: one line; `height`: the bubble's height instead of the text's + 37.
std::unique_ptr<engine::Scale9Sprite> make(const std::string& text, float wrap = kWrap,
                                           std::optional<float> height = std::nullopt);

}  // namespace talk_bubble
