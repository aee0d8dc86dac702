#pragma once
// UnlockFigureLayer: the banner announcing a new figure. Over a grey backdrop
// the figure comes in behind a turning light and then pulses; after 1.6 s the
// word box "哇塞，你获得了一个新的武械娘！" slides in from the left to the
// centre, after 1.8 s the confirm button, whose tap fades the banner out over
// 0.2 s and removes it. No screen opens it.

#include <memory>

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

class UnlockFigureLayer final : public engine::Layer {
public:
    static constexpr const char* kBackdrop = "levelScene/grayBg.png";
    static constexpr const char* kLight = "loading/loading.png";
    static constexpr const char* kFigure = "guide/talk/20181.png";
    static constexpr const char* kWordBox = "ui/word_bg.png";
    static constexpr const char* kConfirmNormal = "ui/smeltScene/UI_smeltScene_buttonBlueOn.png";
    static constexpr const char* kConfirmPressed = "ui/smeltScene/UI_smeltScene_buttonBlue.png";
    static constexpr const char* kKind = "武械娘";
    static constexpr double kWordsAfter = 1.6;
    static constexpr double kConfirmAfter = 1.8;
    static constexpr double kSlideSeconds = 0.2;
    static constexpr double kFadeSeconds = 0.2;

    static std::unique_ptr<UnlockFigureLayer> create();
    UnlockFigureLayer();

    engine::Button* confirmButton() const { return confirm_; }

private:
    void close();

    engine::Button* confirm_ = nullptr;
};
