#pragma once
// The top currency bar over the full screens: gold, diamonds, the experience
// bar with its numbers, the grade, the nickname and the class-advancement mark,
// with buttons to the gold exchange, the recharge screen and class advancement.
// The screen switcher creates it (z 3), names the screen it shows it for
// (setrunningLayer), slides its panel "panel_topcost" in and out, and removes it
// (deletLabels first) when a screen without the bar is shown.
//
// While the bar is in the scene it publishes its labels as the handles below,
// through which the code that changes currencies, experience, grade or nickname
// refreshes it in place; the bar never polls the player model. A handle is a
// weak reference: empty when no bar exists, emptied when the bar leaves the
// scene, and never pointing at a removed node. Every writer tests it first:
//
//   if (engine::Text* gold = global_gold_label.get()) gold->setString(global_trans_number(model.gold));

#include <memory>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/NodeRef.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

extern engine::NodeRef<engine::Text> global_gold_label;         // "goldnum"
extern engine::NodeRef<engine::Text> global_diamond_label;      // "diamondnum"
extern engine::NodeRef<engine::Text> global_exp_label;          // "label_num": exp "/" need
extern engine::NodeRef<engine::LoadingBar> global_exp_bar;      // "progressbar_lv": percent, at most 100
extern engine::NodeRef<engine::Text> global_grade_label;        // "user_level"
extern engine::NodeRef<engine::ImageView> global_update_image;  // "image_class": class advancement due
extern engine::NodeRef<engine::Text> global_name_label;         // "name": the nickname

class TopcostLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "StageRes/TopCost.UiJson";
    static constexpr const char* kClassMarkFrame = "zhucheng3/class_not.png";
    static constexpr float kShownY = 1062;   // the panel in view at the top of the screen
    static constexpr float kHiddenY = 1162;  // above the screen's top edge
    static constexpr double kSlideSeconds = 0.2;

    static std::unique_ptr<TopcostLayer> create();

    // ---- Called on the class by the screen switcher.
    static void setrunningLayer(const std::string& layerName);
    // Empties the handles of gold, diamonds, experience, the bar, the grade and the
    // class mark (the nickname's stays until the bar leaves the scene).
    static void deletLabels();
    // Move the panel of the bar built last in and out of view (0.2 s).
    static void showTopcostLayer();
    static void hideTopcostLayer();

    // The screen the bar was last shown for; empty at first.
    static std::string runninglayer;

    engine::Widget* getPanel() const { return panel_.get(); }

    void onEnter() override;
    void onExit() override;

private:
    bool build();
    void fill();
    void wire();
    void listen();
    void onAddGold();

    engine::Widget* root_ = nullptr;  // child
    engine::NodeRef<engine::Widget> panel_;
};
