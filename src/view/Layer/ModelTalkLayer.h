#pragma once
// A talk the layered lead model "player" speaks herself: for each line of the
// talk (conversation_data, whatever the id) she plays the motion of group
// `showName` and index `icon` at priority PRIORITY_FORCE, and the line types
// out in a speech bubble at (460, 330) of this layer. The next tap moves on
// once the bubble has typed and 1 s has passed; the tap after the last line
// runs the finish action once. A full-screen transparent layer that only
// listens for taps (it swallows none; callers that must block the screen do
// so themselves) and keeps its last bubble until its caller removes it.
// Creating it switches the model's touch areas off.

#include <deque>
#include <functional>
#include <memory>

#include "data/DialogueTables.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

// The motion priority of a talk's motions; set to 3 before each one.
extern int PRIORITY_FORCE;

class ModelTalkLayer final : public engine::Layer {
public:
    static constexpr const char* kModelName = "player";
    static constexpr engine::Vec2 kBubblePoint{460, 330};

    static std::unique_ptr<ModelTalkLayer> create();
    ModelTalkLayer();

    // Stores the finish action, loads the talk and says its first line (or, without rows, runs
    // the finish action at once).
    void SetTalkLayer(int classification, std::function<void()> finish);
    // The next line, or the end of the talk.
    void Say();

    std::deque<const data::ConversationRow*> talkContent;
    std::function<void()> finishCallBack;
    bool waitPrintText = false;
};
