// The roster's part slots: the four slots of the shown girl, the part picker
// with equip, detach and strengthen, the seven attribute rows with the notice
// of what changed, and the lines of her complete sets. Every change goes
// through the part service; this keeps the girl's role-info model in step.

#include <cmath>
#include <map>
#include <string>

#include "controller/component_manager.h"
#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/ComponentEffectTable.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "view/Layer/EquipLayer.h"
#include "view/Layer/PartStrengthenPop.h"
#include "view/Layer/PopLayer.h"
#include "view/Sprite/ItemsPanel.h"

namespace {

// One attribute row. `attribute` is the key asked of the girl's model and `caption` the
// one-character prefix in the change notice. Row n reads kRows[n - 1] and writes to num_n, and the
// loops below run to a literal 7, so the table's order and its length both matter.
struct AttrRow {
    const char* attribute;
    const char* caption;
};

// Rows 1..7.
constexpr AttrRow kRows[] = {{"defence", "防"},         {"dodge", "闪"},      {"critical", "暴"},
                             {"strike", "强"},          {"spellpower", "奥"}, {"ex_attack_point", "伤"},
                             {"ex_defence_point", "免"}};

std::string slotPath(int slot) {
    return "panel_select/part_" + std::to_string(slot);
}

// Looks the slot up in the player's own record with find, so that asking about a bare girl or an
// empty slot adds no entry; both give null. The pointer goes into that record, so use it at once
// and don't keep it across a change of parts.
const equipped_part* partIn(int soul, int slot) {
    const auto& worn = playermodel::getInstance().component;
    auto it = worn.find(soul);
    if (it == worn.end()) return nullptr;
    auto part = it->second.find(slot);
    return part == it->second.end() ? nullptr : &part->second;
}

// A set id without a table row still gives a line, just with an empty name after the caption.
std::string setLine(int set) {
    const data::ComponentEffectRow* row = data::component_effect_data().find(set);
    return std::string("零件套装: ") + (row ? row->name : std::string());
}

std::string number(double value) {
    return popNumberText(value);
}

}  // namespace

void EquipLayer::wireParts() {
    for (int slot = 1; slot <= 4; ++slot) {
        auto* add = require<engine::Button>(slotPath(slot) + "/button_add");
        onClick(add, [this, slot](engine::Widget*) { openPartPicker(slot); });
    }
}

// The icon is a sibling of the add button, found by name under their common parent. With no icon
// there, this only makes the button opaque again.
void EquipLayer::removePartIcon(int slot) {
    auto* add = require<engine::Button>(slotPath(slot) + "/button_add");
    if (engine::Node* icon = add->getParent()->getChildByName(kPartIconName)) icon->removeFromParent();
    add->setOpacity(255);
}

// Clears the slot before looking at it, so repeated calls never stack two icons of the same name,
// and a slot that has become empty ends up showing its add button.
void EquipLayer::placePartIcon(int slot, bool grow) {
    removePartIcon(slot);
    const equipped_part* part = partIn(curSoul_, slot);
    if (!part) return;
    auto* add = require<engine::Button>(slotPath(slot) + "/button_add");
    auto icon = component_manager::getInstance().create_component_icon(
        part->id, PartOrder(component_slot_address(curSoul_, slot)), 1);
    // Leaving here keeps the add button visible, because it is made transparent only once an icon
    // is in place.
    if (!icon) return;
    icon->setPosition(add->getPosition());
    // A newly equipped part starts at scale 2 and shrinks to its resting size in 0.2 seconds; a
    // plain redraw puts it there directly.
    icon->setScale(grow ? 2.0f : kPartScale);
    engine::Node* placed =
        add->getParent()->addChild(std::move(icon), add->getLocalZOrder() + 1, kPartIconName);
    if (grow) placed->runAction(engine::ScaleTo::create(0.2, kPartScale));
    // Transparent, not hidden or disabled: the same button opens the picker for a filled slot,
    // where the part can be detached.
    add->setOpacity(0);
}

void EquipLayer::updateComponentInfo() {
    for (int slot = 1; slot <= 4; ++slot) placePartIcon(slot, false);
    updateEffectInfo();
}

// Both lines are hidden first, so nothing stays from the girl shown before. A single set goes into
// the second line; with two or more, the first two fill both lines in order.
void EquipLayer::updateEffectInfo() {
    engine::Text* first = textAt("panel_select/name_1");
    engine::Text* second = textAt("panel_select/name_2");
    const RoleInfo* info = shownInfo();
    first->setVisible(false);
    second->setVisible(false);
    if (!info || info->effects.empty()) return;
    if (info->effects.size() == 1) {
        second->setVisible(true);
        second->setString(setLine(info->effects[0]));
        return;
    }
    first->setVisible(true);
    second->setVisible(true);
    first->setString(setLine(info->effects[0]));
    second->setString(setLine(info->effects[1]));
}

// Besides writing the numbers, this stores them in attrValues_, the baseline that showAttrInfo
// compares with. An attribute the model lacks counts as 0.
void EquipLayer::updateAttrInfo() {
    const RoleInfo* info = shownInfo();
    if (!info) return;
    for (int row = 1; row <= 7; ++row) {
        const double value = info->model.getAttribute(kRows[row - 1].attribute).value_or(0);
        textAt("num_list/num_" + std::to_string(row))->setString(number(value));
        attrValues_[row] = value;
    }
}

// Compares the model with the numbers last written by updateAttrInfo and shows one line for each
// row that differs. If defence goes from 120 to 135, the line is 防 with +15 in the success colour;
// going back gives -15 in the fail colour.
void EquipLayer::showAttrInfo() {
    const RoleInfo* info = shownInfo();
    if (!info) return;
    std::vector<std::string> lines;
    std::vector<data::Rgb> colours;
    for (int row = 1; row <= 7; ++row) {
        const double now = info->model.getAttribute(kRows[row - 1].attribute).value_or(0);
        // A row with no stored number is compared with itself and gives no line. Indexing without
        // the count check would create a 0 and report the whole value as a gain.
        const double before = attrValues_.count(row) ? attrValues_[row] : now;
        if (now == before) continue;
        const bool lower = now < before;
        lines.push_back(std::string(kRows[row - 1].caption) + (lower ? "-" : "+") +
                        number(std::fabs(now - before)));
        colours.push_back(lower ? data::RISE_WORDS_FAIL : data::RISE_WORDS_SUCCESS);
    }
    if (lines.empty()) return;
    global_ShowBlockWords(lines, BlockWordsOptions().withColors(colours).withDuration(kNoticeSeconds));
}

// Brings the shown girl's model and set list in line with the parts she now wears, then redraws
// from them. The attributes must be recomputed before anything is compared or shown.
void EquipLayer::refreshAfterParts() {
    RoleInfo* info = shownInfo();
    if (!info) return;
    const component_list worn = component_manager::getInstance().getSoulComponentlist(curSoul_);
    info->model.updateComponentAttr(worn.parts);
    info->effects = worn.sets;
    // The notice has to come before updateAttrInfo, which overwrites the old numbers; in the other
    // order no row would ever differ.
    showAttrInfo();
    updateAttrInfo();
    updateEffectInfo();
}

// The girl is copied at opening, since curSoul_ may have changed by the time a reply arrives. The
// replies use the copy for the request and compare it with curSoul_ before redrawing.
void EquipLayer::openPartPicker(int slot) {
    component_manager& parts = component_manager::getInstance();
    const int soul = curSoul_;
    const std::vector<component_candidate> bag =
        parts.filterComponent(std::nullopt, std::vector<int>{slot}, parts.getSoulComponentConditions(soul));
    const equipped_part* worn = partIn(soul, slot);
    // Sized first and filled in place (growing a vector of these trips a false warning).
    std::vector<ItemsPanelEntry> entries(bag.size() + (worn ? 1 : 0));
    ItemsPanelCurrent current;
    size_t k = 0;
    // The worn part takes the first place and is identified by its girl-and-slot address, while
    // bag parts carry a bag order number. With five candidates and a worn part the list has six
    // entries.
    if (worn) {
        entries[k].itemid = worn->id;
        entries[k++].order = PartOrder(component_slot_address(soul, slot));
        current.id = worn->id;
    }
    for (const component_candidate& c : bag) {
        entries[k].itemid = c.itemid;
        entries[k++].order = PartOrder(c.order);
    }

    engine::NodeRef<EquipLayer> self(this);
    // The callbacks are built before the panel exists, so they share this holder, which is filled
    // when addChild returns the panel.
    auto picker = std::make_shared<engine::NodeRef<ItemsPanel>>();
    ItemsPanelCallbacks callbacks;
    callbacks.used = [self, picker, soul, slot](int, const std::optional<PartOrder>&) {
        component_manager::getInstance().detachComponent(soul, slot, [self, picker, soul, slot](int code) {
            // The picker closes on success and failure alike, and before the check on the roster,
            // because it is tracked by its own reference.
            if (ItemsPanel* open = picker->get()) open->exit();
            if (!self) return;
            if (code != 1) {
                engine::logf("失败");
                return;
            }
            // If another girl is on show by now, the slot widgets are hers and must not be redrawn
            // for this one.
            if (self->curSoul_ != soul) return;
            self->removePartIcon(slot);
            self->refreshAfterParts();
        });
    };
    callbacks.unused = [self, picker, soul, slot](int itemid, const std::optional<PartOrder>& order) {
        // Only an entry with a bag number can be put on. A worn part's address holds no int, so it
        // stops here, as does an entry without an order.
        const int* bagOrder = order ? std::get_if<int>(&*order) : nullptr;
        if (!bagOrder) return;
        component_manager::getInstance().setComponent(soul, slot, itemid, *bagOrder,
                                                      [self, picker, soul, slot](int code) {
                                                          if (ItemsPanel* open = picker->get()) open->exit();
                                                          if (!self) return;
                                                          if (code != 1) {
                                                              engine::logf("失败");
                                                              return;
                                                          }
                                                          if (self->curSoul_ != soul) return;
                                                          self->placePartIcon(slot, true);
                                                          self->refreshAfterParts();
                                                      });
    };
    callbacks.extra = [self](int itemid, const PartOrder& order, std::function<void(bool)> done) {
        if (self) self->strengthenPart(itemid, order, std::move(done));
    };
    *picker = addChild(ItemsPanel::create(data::kITEM_COMPONENT, std::move(entries), current,
                                          std::move(callbacks), data::ITEMPANEL_TYPE_ROLE_COMPONENT),
                       kPickerZ, kPickerName);
}

// Opens the confirmation for one strengthening step. `before` is copied into the callback so that
// the gains can be worked out after the service has changed the part.
void EquipLayer::strengthenPart(int itemid, const PartOrder& order, std::function<void(bool)> done) {
    component_manager& parts = component_manager::getInstance();
    const component_strengthen_info before = parts.getStrengthenInfo(itemid, order);
    std::shared_ptr<PopParams> params = partStrengthenParams(before);
    params->cancelcallback = [done] { done(false); };
    engine::NodeRef<EquipLayer> self(this);
    params->surecallback = PopSureCallback([self, itemid, order, before, done](std::function<void()> close) {
        component_manager::getInstance().strengthenComponent(itemid, order, [=](int code) {
            if (code == 1) {
                if (self) {
                    // The strengthened part may be one the shown girl wears, so her attributes are
                    // recomputed. The rows are updated without showAttrInfo because this path
                    // shows its own notice below.
                    if (RoleInfo* info = self->shownInfo()) {
                        info->model.updateComponentAttr(
                            component_manager::getInstance().getSoulComponentlist(self->curSoul_).parts);
                        self->updateAttrInfo();
                    }
                }
                close();
                // Another step only while one is left: none after the top level.
                if (self && component_manager::getInstance().getStrengthenStatus(itemid, order))
                    self->strengthenPart(itemid, order, done);
                // `done` is passed on to the next step as well, so it can run several times: with
                // true after each successful step, then with false on a cancel or refusal.
                done(true);
                const component_strengthen_info after =
                    component_manager::getInstance().getStrengthenInfo(itemid, order);
                // The main gain comes from the preview read beforehand: 40 now and 46 next gives
                // +6. Sub-attributes are compared by name with their old values, so one that is
                // new counts from 0 and an unchanged one gives no line.
                std::vector<std::string> lines = {"主:" + before.now.name + "+" +
                                                  std::to_string(before.next.value - before.now.value)};
                for (const auto& [name, value] : after.subs) {
                    int old = 0;
                    for (const auto& [n, v] : before.subs) {
                        if (n == name) old = v;
                    }
                    if (value != old) lines.push_back("副:" + name + "+" + std::to_string(value - old));
                }
                global_ShowBlockWords(lines, BlockWordsOptions().withColor(data::RISE_WORDS_SUCCESS));
                return;
            }
            if (code == 2) {
                global_ShowBlockWords("零件已经强化至满级!");
            } else if (code == 3) {
                global_ShowBlockWords("魂能结晶不足，请补充！");
            }
            // Codes 2 and 3 have their own words and other failures pass silently, but each of
            // them reports false to the caller and leaves the pop-up open.
            done(false);
        });
    });
    addChild(PopLayer::Component_upgrade(params), kPopZ, kUpgradeName);
}
