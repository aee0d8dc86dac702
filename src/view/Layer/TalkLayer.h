#pragma once
// The talk scene: plays one two-sided talk (the rows of a conversation id,
// data/DialogueTables.h) as a full-screen overlay. Its caller creates it with
// the id, adds it (the favour room and the album to the running scene at
// kZOrder) and may set finishCallBack; the scene removes itself at the end.
//
// Layout "StageRes/Talk.UiJson": the root takes the taps; "Info" the line;
// "player_l", "image_name_l" (a plate with its text "title"), "expression_l"
// and the same with "_r"; the backdrop "background" (takes no touches);
// "button_skip".
//
// A line: the speaking side ("L" left, else right) fades in over 0.2 s from
// transparent, the other fades out over 0.03 s and keeps what it showed; the
// plate shows the speaker's name ("灵械师" exactly: the player's nickname),
// sized to the name's width + 50 by its height + 20 in a 20-point font; the
// portrait "role/" + icon + ".png" and the face "role/" + expression + ".png"
// show or hide; the backdrop shows "mainScenebg/" + background + ".jpg" or
// turns its own picture transparent. The text types out at 0.02 s a three
// bytes, in whole characters (utfsub); a tap while it types is ignored, except
// on the last line, whose tap ends the talk like a tap after it and like the
// skip button: the scene leaves at the end of the frame and finishCallBack
// runs once. A talk without rows ends on the next frame, so a callback set
// after create still runs. Portraits and faces are counted under "TalkLayer"
// and released when the scene leaves.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DialogueTables.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "view/Layer/ScreenLayer.h"

class TalkLayer final : public Screen<TalkLayer> {
public:
    static constexpr int kZOrder = 5;
    static constexpr double kSecondsPerCharacter = 0.02;  // a three-byte character
    static constexpr double kFadeInSeconds = 0.2;
    static constexpr double kFadeOutSeconds = 0.03;
    static constexpr double kEntranceSeconds = 0.3;
    static constexpr float kPlateFontSize = 20;
    static constexpr float kPlatePadWidth = 50, kPlatePadHeight = 20;

    static std::unique_ptr<TalkLayer> create(int classification = 1);
    TalkLayer();

    // Run once when the talk ends (tap after the last line, skip, or a talk without rows).
    std::function<void()> finishCallBack;

    // Off: taps pass through to what lies below and the skip button hides; on: both back.
    void setRootEnabled(bool on);
    // (Re)loads the talk's rows and sets the line counter back to 0.
    void initConversation(int classification);
    // The tap handler: the next line, or the end.
    void ShowNext();

    int classType = 0;
    std::vector<const data::ConversationRow*> dialogTabel;
    size_t lineNum = 0;
    bool waitPrintText = false;

private:
    struct Side {
        engine::ImageView* player = nullptr;
        engine::ImageView* plate = nullptr;
        engine::Text* plateTitle = nullptr;
        engine::ImageView* expression = nullptr;
    };

    void showLine(const data::ConversationRow& row);
    void speak(Side& side, const data::ConversationRow& row);
    void showPicture(engine::ImageView* view, const std::optional<std::string>& id);
    void type(const std::string& text);
    void finish();

    engine::Text* UIText = nullptr;
    Side left_, right_;
    engine::ImageView* background = nullptr;
    engine::Button* skip_ = nullptr;
    bool finished_ = false;
};
