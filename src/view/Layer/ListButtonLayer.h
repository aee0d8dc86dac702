#pragma once
// The bottom navigation bar: five buttons that lead to the hub, the home screen
// with the battle, the characters, the bag and the assist girls. The screen
// switcher builds it at its first switch (registry entry "ListButton", z 3) and
// keeps it over every screen; it tells the bar which screen is active, whose
// button then shows its highlighted picture and does nothing when pressed.
//
// Two badges: a red dot "redDot" on the hub button while any alert flag is set,
// and the full mark "fulltag" on the bag button while the parts held reach the
// capacity. "updateRedDot" recomputes the full mark when its payload (a record)
// sets updateBag, else the hub dot.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/NodeRef.h"
#include "view/Layer/ScreenLayer.h"

namespace engine {
class Button;
class ListView;
}  // namespace engine

class ListButtonLayer final : public Screen<ListButtonLayer> {
public:
    static constexpr const char* kLayoutFile = "StageRes/ListButtonLayer.UiJson";
    static constexpr const char* kRootName = "listButtonPanel";
    static constexpr const char* kHubDotName = "redDot";
    static constexpr const char* kFullMarkName = "fulltag";
    static constexpr const char* kBadgePicture = "reddot/reddot2.png";
    static constexpr double kMoveSeconds = 0.2;  // hideLayer / showLayer
    static constexpr float kHiddenY = -100;

    // layerButtonNames: a screen, its button, and the button's two pictures (sprite frames).
    struct ButtonEntry {
        std::string_view screen;
        std::string_view button;
        std::string_view normal;
        std::string_view active;
    };
    static const std::array<ButtonEntry, 5> layerButtonNames;

    static std::unique_ptr<ListButtonLayer> create();
    ListButtonLayer();

    // The switcher: false for the screen it leaves, then true for the screen it shows.
    // A screen without a bar button changes no picture and leaves no button active.
    void setButtonImg(std::string_view screen, bool active);
    const std::optional<std::string>& activeButtonName() const { return activeButtonName_; }

    void checkRedDot();   // the hub dot from the alert flags
    void checkFullDot();  // the full mark from the player model's parts

    // The right panel of the bar built last moves down out of the way, and back, in 0.2 s.
    static void hideLayer();
    static void showLayer();

    engine::Button* button(std::string_view name) const;  // a bar button; null when the layout lacks it

private:
    void press(const ButtonEntry& entry);

    engine::ListView* list_ = nullptr;
    std::optional<std::string> activeButtonName_;
    inline static engine::NodeRef<engine::Node> rightPanel_;
};
