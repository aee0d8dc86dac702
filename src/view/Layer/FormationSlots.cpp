/*
 * Builds, wires and repaints the slot panels of a formation screen. makePanels() comes first,
 * since wire() and draw() work on the panels it returns; draw() can then be repeated whenever an
 * entry changes, because it sets both the filled and the empty look. What is shown is read from
 * the player model and the data tables at each call, and nothing is cached here.
 */
#include "view/Layer/FormationSlots.h"

#include "controller/texture_manager.h"
#include "data/Element.h"
#include "data/HelpGirlTables.h"
#include "data/SkillTables.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "engine/scene/NodeRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "view/Layer/ScreenLayer.h"

namespace formation_slots {

namespace {

// Accepts a null parent, so lookups can be chained through a place that may itself be missing.
template <class T>
T* child(engine::Node* parent, const char* name) {
    return parent ? parent->getChildByName<T>(name) : nullptr;
}

void setShown(engine::Node* parent, const char* name, bool shown) {
    if (auto* n = child<engine::Node>(parent, name)) n->setVisible(shown);
}

// The small picture of a model, or nothing when the model has no row.
std::optional<std::string> cutePicture(int modelid) {
    const data::ModelRow* model = data::model_data().find(modelid);
    if (!model) return std::nullopt;
    return std::string(data::CUTE_ROLE_IMAGE_PATH) + model->cute_role + ".png";
}

// Without a button or a path nothing is loaded, and the button keeps whatever picture it had.
void showPicture(engine::Button* button, const std::optional<std::string>& path,
                 const std::string& className) {
    if (!button || !path) return;
    // With no texture manager the picture is loaded straight into the button and is not counted
    // for className.
    if (TextureManager) {
        TextureManager->loadButtonTextures(className, button, *path, *path, "");
    } else {
        button->loadTextures(*path, *path, "");
    }
}

// Resolves a family to a row id through the model, then to a table row. No family, a family in
// neither map and an id without a row all end in the same empty place.
void drawAssist(engine::Widget* place, std::optional<int> family, const std::string& className) {
    if (!place) return;
    const playermodel& model = playermodel::getInstance();
    std::optional<int> rowId;
    if (family) {
        // The owned entry wins; unhaveGirl is consulted only when the family is not among the
        // owned ones.
        if (auto owned = model.helpgirl.find(*family); owned != model.helpgirl.end()) {
            rowId = owned->second.id;
        } else if (auto other = model.unhaveGirl.find(*family); other != model.unhaveGirl.end()) {
            rowId = other->second.id;
        }
    }
    const data::HelpGirlRow* row = rowId ? data::HelpGirl_data().find(*rowId) : nullptr;
    if (!row) {
        setShown(place, "button_role", false);
        setShown(place, "button_add", true);
        setShown(place, "skill_name", false);
        return;
    }
    setShown(place, "button_add", false);
    setShown(place, "button_role", true);
    showPicture(child<engine::Button>(place, "button_role"), cutePicture(row->model), className);
    auto* name = child<engine::Text>(place, "skill_name");
    if (!name) return;
    const data::TotalSkillRow* skill = data::total_skill_data().find(row->skill);
    // A missing skill row writes an empty text, so a name from an earlier draw does not stay on
    // screen.
    name->setString(skill ? skill->name : "");
    name->setVisible(true);
}

}  // namespace

std::map<int, engine::Widget*> makePanels(ScreenLayer& screen) {
    std::map<int, engine::Widget*> panels;
    engine::Widget* first = screen.require<engine::Widget>("panel_add");
    // Renamed before cloning, after which the layout has no "panel_add" left; each copy then gets
    // its own numbered name.
    first->setName("panel_add1");
    panels[1] = first;
    const float step = first->getContentSize().height + kPanelGap;
    for (int pos = 2; pos <= kSlots; ++pos) {
        std::unique_ptr<engine::Widget> copy = first->clone();
        copy->setName("panel_add" + std::to_string(pos));
        // Y grows upwards, so lower slots subtract. With a panel 200 high at y 600 the step is
        // 210, which puts slot 2 at 390 and slot 3 at 180.
        copy->setPositionY(first->getPositionY() - step * static_cast<float>(pos - 1));
        engine::Node* parent = first->getParent() ? first->getParent() : &screen;
        // The scene tree owns the copies; the map holds plain pointers that are valid only as long
        // as the panels stay in it.
        panels[pos] = parent->addChild(std::move(copy), first->getLocalZOrder());
    }
    return panels;
}

void wire(ScreenLayer& screen, engine::Widget* panel, std::function<void()> chooseGirl,
          std::function<void(int place)> chooseAssist) {
    // Both buttons run the same choice, since draw() shows just one of them at a time. The
    // handlers keep their own copies of the functions because they outlive this call.
    for (const char* name : {"button_role", "button_add"})
        screen.onClick(child<engine::Widget>(panel, name), [chooseGirl](engine::Widget*) { chooseGirl(); });
    for (int place = 1; place <= 2; ++place) {
        auto* box = child<engine::Widget>(panel, place == 1 ? "hunyin_role_1" : "hunyin_role_2");
        for (const char* name : {"button_role", "button_add"})
            screen.onClick(child<engine::Widget>(box, name),
                           [chooseAssist, place](engine::Widget*) { chooseAssist(place); });
    }
}

std::optional<std::string> wornElement(const formation_entry* entry) {
    if (!entry) return std::nullopt;
    const playermodel& model = playermodel::getInstance();
    auto wear = model.soulWear.find(entry->fight_girl);
    if (wear == model.soulWear.end()) return std::nullopt;
    return wear->second;
}

std::optional<std::string> girlPicture(int girl) {
    const std::optional<int> modelid = playermodel::getInstance().wornModelId(girl);
    return modelid ? cutePicture(*modelid) : std::nullopt;
}

void draw(engine::Widget* panel, const formation_entry* entry, const std::string& className) {
    if (!panel) return;
    auto* first = child<engine::Widget>(panel, "hunyin_role_1");
    auto* second = child<engine::Widget>(panel, "hunyin_role_2");
    // An empty slot also clears both assist places, so nothing of a former entry remains visible.
    if (!entry) {
        setShown(panel, "button_role", false);
        setShown(panel, "button_add", true);
        drawAssist(first, std::nullopt, className);
        drawAssist(second, std::nullopt, className);
        return;
    }
    setShown(panel, "button_add", false);
    setShown(panel, "button_role", true);
    showPicture(child<engine::Button>(panel, "button_role"), girlPicture(entry->fight_girl), className);
    drawAssist(first, entry->first_assist, className);
    drawAssist(second, entry->second_assist, className);
}

void showChooser(engine::Node* parent, std::unique_ptr<engine::Node> chooser) {
    if (!parent || !chooser) return;
    // Ownership passes to the parent here; from now on the chooser is reached through the returned
    // pointer.
    engine::Node* shown = parent->addChild(std::move(chooser), kChooserZOrder);
    if (auto* back = dynamic_cast<engine::Widget*>(shown->findChildByName("button_return"))) {
        // The click handler holds a NodeRef instead of a bare pointer and tests it, so a click
        // arriving after the list is gone does nothing.
        engine::NodeRef<engine::Node> ref(shown);
        back->addClickEventListener([ref](engine::Widget*) {
            if (engine::Node* list = ref.get()) list->removeFromParentAtFrameEnd();
        });
    }
}

}  // namespace formation_slots
