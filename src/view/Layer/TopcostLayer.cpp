/*
 * Builds the currency bar from its layout, fills it once from the player model and wires its
 * buttons. While filling, it publishes its widgets in the global handles, through which other code
 * updates them later. The class-level show and hide do not act on a given instance: they slide the
 * panel remembered by the latest successful build, and the "swithTopcost" event leads to the same
 * two calls. Leaving the scene drops the event listeners and the handles that still name this
 * bar's widgets.
 */
#include "view/Layer/TopcostLayer.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "controller/global_func.h"
#include "data/GradeExpTable.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "model/playermodel.h"
#include "controller/SwitchManageLayer.h"
#include "view/Layer/ClassupdateLayer.h"
#include "view/Layer/Widgets.h"

// Assigned in fill(), where a newer bar simply overwrites the handles of an older one. A widget
// missing from the layout leaves its handle as it was.
engine::NodeRef<engine::Text> global_gold_label;
engine::NodeRef<engine::Text> global_diamond_label;
engine::NodeRef<engine::Text> global_exp_label;
engine::NodeRef<engine::LoadingBar> global_exp_bar;
engine::NodeRef<engine::Text> global_grade_label;
engine::NodeRef<engine::ImageView> global_update_image;
engine::NodeRef<engine::Text> global_name_label;

// Set through setrunningLayer and read in onAddGold, which passes it on as the screen to return
// to.
std::string TopcostLayer::runninglayer;

namespace {

constexpr int kClassupdateZOrder = 5;

// The bar whose panel the class-level show and hide move: the one built last.
engine::NodeRef<engine::Widget>& lastPanel() {
    static engine::NodeRef<engine::Widget> panel;
    return panel;
}

// Stopping the running slide first keeps a quick show after a hide from leaving two moves pulling
// at the panel. The new move starts from wherever the panel is. Without a living panel nothing
// happens.
void movePanel(float y) {
    if (engine::Widget* panel = lastPanel().get()) {
        panel->stopAllActions();
        panel->runAction(engine::MoveTo::create(TopcostLayer::kSlideSeconds, {0, y}));
    }
}


// First stages of the story chapters, from the stage table: the stages of
// difficulty 1 that carry a chapter name, in order.
std::vector<int> chapterStarts() {
    std::vector<int> starts;
    const std::string prefix = std::to_string(data::MODE_EASY) + "-";
    for (const data::LevelRow& row : data::level_data().rows()) {
        // The prefix must stand at the very start and includes the dash: with "1-", the id "1-11"
        // passes and gives stage 11, while "11-3" does not.
        if (!row.nextname || row.id.rfind(prefix, 0) != 0) continue;
        int stage = 0;
        const char* begin = row.id.data() + prefix.size();
        // An id with no number after the prefix is left out instead of counting as stage 0.
        if (std::from_chars(begin, row.id.data() + row.id.size(), stage).ec == std::errc())
            starts.push_back(stage);
    }
    // stageLabel stops at the first start beyond its stage, so it depends on this ascending order.
    std::sort(starts.begin(), starts.end());
    return starts;
}

// "chapter-stage" of the story stage `stage` by the chapters of the stage table
// (ten stages a chapter when the table names none).
std::string stageLabel(int stage) {
    // With chapters starting at 1, 11 and 21, stage 15 passes two starts, the last being 11, and
    // becomes "2-5". The ten-stage rule also serves a stage that lies before the first start;
    // there stage 20 gives "2-10", because the count begins at 1.
    const std::vector<int> starts = chapterStarts();
    int chapter = 0;
    int first = 1;
    for (int start : starts) {
        if (start > stage) break;
        ++chapter;
        first = start;
    }
    if (chapter == 0)
        return std::to_string((stage - 1) / 10 + 1) + "-" + std::to_string((stage - 1) % 10 + 1);
    return std::to_string(chapter) + "-" + std::to_string(stage - first + 1);
}

}  // namespace

// The bar is returned even when the layout fails to load. It then has no widgets, and neither the
// handles nor the remembered panel have been changed.
std::unique_ptr<TopcostLayer> TopcostLayer::create() {
    auto bar = std::make_unique<TopcostLayer>();
    if (!bar->build()) engine::logf("TopcostLayer: %s did not load; the bar is empty", kLayout);
    return bar;
}

bool TopcostLayer::build() {
    auto root = engine::LayoutLoader::load(kLayout);
    if (!root) return false;
    root_ = addChild(std::move(root));
    engine::Widget* panel = widgets::find<engine::Widget>(root_, "panel_topcost");
    panel_ = panel;
    // From here on show and hide move this panel, even if an older bar is still in the scene.
    lastPanel() = panel;
    if (engine::Widget* title = panel ? panel->getChildByName<engine::Widget>("title") : nullptr)
        title->setVisible(false);
    fill();
    wire();
    return true;
}

void TopcostLayer::fill() {
    const playermodel& model = playermodel::getInstance();
    if (auto* gold = widgets::find<engine::Text>(root_, "goldnum")) {
        gold->setString(global_trans_number(model.gold));
        global_gold_label = gold;
    }
    if (auto* diamond = widgets::find<engine::Text>(root_, "diamondnum")) {
        diamond->setString(global_trans_number(model.diamond));
        global_diamond_label = diamond;
    }
    // A grade without a table row gives a need of 0: the numbers then end in "/0" and the bar is
    // full. Otherwise 50 of 200 gives 25 percent, and 300 of 200 is held at 100.
    const data::GradeExpRow* row = data::grade_exp_data().tryFind(model.grade);
    const double need = row ? row->exp : 0;
    if (auto* label = widgets::find<engine::Text>(root_, "label_num")) {
        label->setString(global_trans_number(model.exp) + "/" + global_trans_number(need));
        global_exp_label = label;
    }
    if (auto* bar = widgets::find<engine::LoadingBar>(root_, "progressbar_lv")) {
        // No row, or nothing to gather: the bar stands full.
        bar->setPercent(need > 0 ? static_cast<float>(std::min(model.exp / need * 100, 100.0)) : 100.0f);
        global_exp_bar = bar;
    }
    if (auto* grade = widgets::find<engine::Text>(root_, "user_level")) {
        grade->setString(std::to_string(model.grade));
        global_grade_label = grade;
    }
    if (auto* mark = widgets::find<engine::ImageView>(root_, "image_class")) {
        mark->loadTexture(kClassMarkFrame, engine::ImageSource::Frame);
        mark->setVisible(data::classAdvanceDue(model.class_, model.grade));
        global_update_image = mark;
    }
    // The nickname is looked up from the panel, not from the root like the other widgets, so
    // without a panel its handle is not set.
    engine::Widget* panel = panel_.get();
    if (auto* name = panel ? panel->getChildByName<engine::Text>("name") : nullptr) {
        name->setString(model.nickname);
        global_name_label = name;
    }
}

void TopcostLayer::wire() {
    if (auto* add = widgets::find<engine::Button>(root_, "button_add_lv")) {
        add->addClickEventListener([](engine::Widget*) {
            // The class screen goes into the running scene, not into the bar, so it does not slide
            // or disappear with it. Without a running scene the click does nothing.
            if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
                scene->addChild(ClassupdateLayer::create(), kClassupdateZOrder);
        });
    }
    if (auto* add = widgets::find<engine::Button>(root_, "addgold"))
        add->addClickEventListener([this](engine::Widget*) { onAddGold(); });
    if (auto* add = widgets::find<engine::Button>(root_, "adddiamond"))
        add->addClickEventListener([](engine::Widget*) {
            dispatchSwitchShowLayer({"RechargeLayer", {}, {}});
        });
}

// Opens the gold exchange once the player's level reaches the gate; a level equal to the gate is
// enough. Below it, a message names the gate stage in "chapter-stage" form.
void TopcostLayer::onAddGold() {
    const int gate = data::unlockGates().UNLOCK_MIDAS;
    if (playermodel::getInstance().level < gate) {
        global_riseWord("通关第" + stageLabel(gate) + "关后开启点金系统！");
        return;
    }
    SwitchShowLayerRequest request;
    request.layerName = "HandOfMidasLayer";
    // Two names travel with the request: the init parameter carries the switcher's active screen,
    // or an empty string if there is none, while returnLayer carries the screen last set on this
    // bar.
    request.initparam = SwitchInitParam{.returnlayer = SwitchManageLayer::activeLayerName().value_or("")};
    request.returnLayer = runninglayer;
    dispatchSwitchShowLayer(std::move(request));
}

void TopcostLayer::onEnter() {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->addCustomEventListener(
        "swithTopcost",
        [](engine::EventCustom* e) {
            // An event without a bool counts as a request to hide, the same as false.
            const bool* visible = e->getDataAs<bool>();
            if (visible && *visible) {
                showTopcostLayer();
            } else {
                hideTopcostLayer();
            }
        },
        this);
    events->addCustomEventListener(
        "addreturnTitle", [](engine::EventCustom*) {}, this);
    events->addCustomEventListener(
        "updateTitle", [](engine::EventCustom*) {}, this);
}

// Empties the handles that name this bar's widgets (a newer bar keeps its own).
void TopcostLayer::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeListenersForNode(this);
    // Climbs from the handle's widget through its parents and empties the handle only if it meets
    // this bar. If a newer bar has already published its own widgets, the climb ends elsewhere and
    // the handle stays. An empty handle is passed over.
    auto clearOwn = [this](auto& handle) {
        for (engine::Node* n = handle.get(); n; n = n->getParent()) {
            if (n == this) {
                handle.reset();
                return;
            }
        }
    };
    clearOwn(global_gold_label);
    clearOwn(global_diamond_label);
    clearOwn(global_exp_label);
    clearOwn(global_exp_bar);
    clearOwn(global_grade_label);
    clearOwn(global_update_image);
    clearOwn(global_name_label);
}

void TopcostLayer::setrunningLayer(const std::string& layerName) {
    runninglayer = layerName;
}

void TopcostLayer::deletLabels() {
    global_gold_label.reset();
    global_diamond_label.reset();
    global_exp_label.reset();
    global_exp_bar.reset();
    global_grade_label.reset();
    global_update_image.reset();
}

void TopcostLayer::showTopcostLayer() {
    movePanel(kShownY);
}

void TopcostLayer::hideTopcostLayer() {
    movePanel(kHiddenY);
}
