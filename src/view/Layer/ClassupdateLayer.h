#pragma once
// The class-advancement overlay: the conditions of the player's current class
// with their progress (the server keeps it), a jump for each unmet condition to
// the screen where it is worked on, the girl of the advance reward previewed,
// and the advance request.
//
// The top bar opens it from its level button and adds it to the running scene
// (z 5), so it stays above screen switches. It asks for the conditions at once
// ("get_class_info"); it starts fully transparent and fades in when they come.
// A tap on the backdrop or on "button_return_0" closes it: after 0.1 s it
// fades out over 0.2 s and removes itself. A successful advance reveals the
// previewed girl (z 999 on the running scene), stores the class and the
// reward, and after a short pause the experience and grade, then closes; an
// answer that comes after the overlay closed is applied all the same.
//
// Layout "StageRes/Class.UiJson": the root (the backdrop), "button_return_0",
// "num" (experience / need of the grade), "panel_right/scrollview_task" with
// the row template "panel_task_1" ("label_task", "label_num/num",
// "image_done", "button_undone"), the image view "model", "button_name_0/
// label_name" and the advance button "button_fight_0".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"

class ClassupdateLayer final : public Screen<ClassupdateLayer> {
public:
    static constexpr const char* kLayout = "StageRes/Class.UiJson";
    static constexpr double kCloseDelay = 0.1;      // seconds before the fade out
    static constexpr double kFadeSeconds = 0.2;     // fade in and fade out
    static constexpr double kExpPause = 0.5;        // between the reveal and the grade update, seconds
    static constexpr float kRowHeight = 88;         // points
    static constexpr float kRowStep = 100;          // a row and the gap below it
    static constexpr float kShortListHeight = 530;  // the scroll area for up to four rows
    static constexpr int kRevealZOrder = 999;

    static std::unique_ptr<ClassupdateLayer> create();
    ClassupdateLayer();

    // Fades out after kCloseDelay and removes itself; later calls do nothing.
    void close();
    bool isClosing() const { return closing_; }

    // After the conditions came: their rows in list order, whether all are met,
    // and the hero card of the reward preview (its item id).
    const std::vector<engine::Widget*>& rows() const { return rows_; }
    bool allMet() const { return allMet_; }
    std::optional<int> previewCard() const { return previewCard_; }

    // The notice of a screen code that is still locked for the player's stage
    // progress, or nothing when the screen opens (also for unknown codes).
    static std::optional<std::string> lockedNotice(int jump);

private:
    void conditionsArrived(int result, const std::vector<proto::class_condition>& conditions, int drop);
    void addRow(const proto::class_condition& condition, int index, float innerHeight);
    void showPreview(int drop);
    void jump(int code);
    void advance();
    // The answer of an advance; `self` may be gone by then.
    static void advanced(engine::NodeRef<ClassupdateLayer> self,
                         const proto::player_update_class::Answer& answer);
    // The hero card among the items an advance granted (the last one), or none.
    static std::optional<int> grantedCard(const std::vector<proto::server_item>& items);

    engine::ScrollView* tasks_ = nullptr;
    std::unique_ptr<engine::Widget> rowTemplate_;
    engine::Button* fight_ = nullptr;
    std::vector<engine::Widget*> rows_;
    bool allMet_ = false;
    std::optional<int> previewCard_;
    bool closing_ = false;
};
