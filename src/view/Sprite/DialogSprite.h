#pragma once
// The speech bubble of the layered lead model: a one-line black text on a
// stretching backdrop that bobs, types its text out at 0.01 s a three-byte
// character, and then either runs its caller's done action after 1 s (and
// stays until the caller removes it) or, without one, removes itself after
// 2.5 s + 0.05 s a character. Each call makes a new bubble; callers that show
// one at a time find the last by its name and remove it themselves.

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class DialogSprite {
public:
    static constexpr const char* kName = "boxDialog";
    static constexpr int kZOrder = 1000;
    static constexpr const char* kFont = "StageRes/fonts/new1.ttf";
    static constexpr float kFontSize = 18;
    static constexpr float kTextHeight = 76;
    static constexpr const char* kBackdrop = "mainScenebg/word_bg.png";
    static constexpr engine::Rect kBackdropInsets{57, 15, 10, 20};
    static constexpr double kSecondsPerCharacter = 0.01;
    static constexpr double kDoneDelay = 1;            // from the end of typing to the done action
    static constexpr double kShowSeconds = 2.5;        // from the end of typing to the removal, plus
    static constexpr double kShowPerCharacter = 0.05;  // this a character
    static constexpr float kBackdropPadWidth = 24;
    static constexpr float kBackdropRaise = 10;

    // Adds a bubble with `text` (UTF-8) to `parent` with its top-left corner at (x, y); a line
    // that would run past the screen's right edge is drawn as far left as it needs. `extra`
    // is accepted and not read; `done` is optional. Returns the bubble node.
    static engine::Node* addBox(engine::Node* parent, const std::string& text, float x, float y, int extra,
                                std::function<void()> done);

    // The counts of a text of `bytes` bytes: characters typed (bytes / 3), and the seconds of
    // typing and of showing after it without a done action.
    static long long characters(size_t bytes) { return static_cast<long long>(bytes / 3); }
    static double typingSeconds(size_t bytes) {
        return static_cast<double>(characters(bytes)) * kSecondsPerCharacter;
    }
    static double showSeconds(size_t bytes) {
        return kShowSeconds + static_cast<double>(characters(bytes)) * kShowPerCharacter;
    }
};
