/*
 * Shows helper girls in a grid with five element tabs and builds two choosers on it: one puts an
 * assist into a line-up place, the other a member into a job team. Both mark the manager's
 * entries, sort them per tab and hand them to the grid with a decorate and a touch handler; setTab
 * has to come before switchElementTab, which creates the cells. Touching a cell fills the detail
 * strip and stores detailAction_, which the strip's button runs. That action edits the team shared
 * with the caller, redraws the view behind and removes the layer at the end of the frame.
 */
#include "view/Layer/AssistChooseLayer.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "controller/global_func.h"
#include "data/Element.h"
#include "data/SkillTables.h"
#include "data/UnitTables.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "view/Armature/RkSkeleton.h"
#include "view/Layer/Widgets.h"

namespace {

constexpr data::Rgb kRed{255, 0, 0};
// Text area width and line height used by setWrappedText.
constexpr float kWrapWidth = 310;
constexpr float kLineHeight = 27;

void notice(const std::string& text) {
    global_ShowBlockWords(text, BlockWordsOptions().withColor(kRed).withDuration(3));
}

using widgets::setText;
using widgets::show;

// Badge frame and label of an element on a grid cell.
struct Badge {
    const char* frame;
    const char* label;
};
// Wind is the fallback, so an attribute the tests do not match also gets the wind badge.
Badge cellBadge(const std::string& attr) {
    if (attr == "water") return {"Help_figure/new/element_bg_2.png", "水"};
    if (attr == "dark") return {"Help_figure/new/element_bg_3.png", "暗"};
    if (attr == "light") return {"Help_figure/new/element_bg_4.png", "光"};
    if (attr == "fire") return {"Help_figure/new/element_bg_5.png", "火"};
    return {"Help_figure/new/element_bg_1.png", "风"};
}

// An entry without a table row counts as zero stars, so it sorts last and shows no star.
int stars(const helpgirl_list_entry& e) {
    return e.value ? e.value->equip_quality : 0;
}

// Most stars first, then the larger number. The sort is stable, so entries equal in both keep the
// order they came in.
void byStarThenChips(std::vector<helpgirl_list_entry>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const helpgirl_list_entry& a, const helpgirl_list_entry& b) {
                         if (stars(a) != stars(b)) return stars(a) > stars(b);
                         return a.number > b.number;
                     });
}

void byStar(std::vector<helpgirl_list_entry>& list) {
    std::stable_sort(
        list.begin(), list.end(),
        [](const helpgirl_list_entry& a, const helpgirl_list_entry& b) { return stars(a) > stars(b); });
}

// The skeletal figure of a row's model, named "idle", playing "idle".
std::unique_ptr<RkSkeleton> figureOf(int modelId, float scale) {
    // Null when the model id has no row; callers must test the result before placing it.
    const data::ModelRow* model = data::model_data().find(modelId);
    if (!model) return nullptr;
    std::optional<std::string> clothes;
    if (model->clothes_model) clothes = "skel/test/" + *model->clothes_model + ".atlas";
    auto skeleton = RkSkeleton::create("skel/test/" + model->skel_model + ".json",
                                       "skel/test/" + model->skel_model + ".atlas", clothes);
    skeleton->refreshSkeleton();
    skeleton->setScale(scale);
    // redrawJobTeam finds and removes the old figure by this name, so the two must stay the same.
    skeleton->setName("idle");
    skeleton->play("idle", true);
    return skeleton;
}

const data::TotalSkillRow* skillOf(const helpgirl_list_entry& e) {
    return e.value ? data::total_skill_data().find(e.value->skill) : nullptr;
}

std::string levelText(int level) {
    return std::to_string(level) + "级";
}

std::string levelDescription(int level) {
    const data::HelpGirlLevelRow* row = data::HelpGirl_level_data().find(level);
    return row ? row->description : std::string();
}

}  // namespace

// Gives the element of tab k, falling back to wind for an index that has none; tabOf goes the
// other way and sends index 0 to tab 1, so both always give something usable.
std::string tabElement(int k) {
    auto e = data::elementFromIndex(k);
    return e ? std::string(data::elementName(*e)) : std::string("wind");
}

int tabOf(const std::string& attr) {
    const int k = data::elementIndex(attr);
    return k == 0 ? 1 : k;
}

// Measures first, then wraps: a zero area lets the text take its natural width on one line, from
// which the lines are counted. A width of 700 gives ceil(700 / 310) = 3 lines and a height of 81;
// 310 or less gives one line of 27.
void setWrappedText(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->setTextAreaSize({0, 0});
    text->setString(value);
    const float width = text->getContentSize().width;
    const float lines = width > kWrapWidth ? std::ceil(width / kWrapWidth) : 1;
    text->setTextAreaSize({kWrapWidth, kLineHeight * lines});
}

// Keeps the entries of one element that have a table row and joins three groups: ready, owned, not
// owned. "Ready" mixes owned girls who can rise with unowned ones who can be compounded, so an
// unowned girl may stand before an owned one. Each group is sorted by itself, by stars and then
// number.
std::vector<helpgirl_list_entry> sortByElement(const std::vector<helpgirl_list_entry>& entries,
                                               const std::string& element) {
    std::vector<helpgirl_list_entry> ready, kept, locked;
    for (const helpgirl_list_entry& e : entries) {
        if (e.attr != element || !e.value) continue;
        if (e.ishave) {
            (data::readyToRise(*e.value, e.number) ? ready : kept).push_back(e);
        } else {
            (data::readyToCompound(*e.value, e.number) ? ready : locked).push_back(e);
        }
    }
    byStarThenChips(ready);
    byStarThenChips(kept);
    byStarThenChips(locked);
    ready.insert(ready.end(), kept.begin(), kept.end());
    ready.insert(ready.end(), locked.begin(), locked.end());
    return ready;
}

// ============================================================ the grid

AssistGrid::AssistGrid(ScreenLayer& screen, std::string key)
    : screen_(screen),
      key_(std::move(key)),
      list_(screen.require<engine::ScrollView>("listview_role")),
      about_(screen.require<engine::Widget>("About")),
      detail_(screen.require<engine::Widget>("detail_bg")),
      detailButton_(screen.require<engine::Button>("detail_bg/button")),
      detailLabel_(screen.require<engine::Text>("detail_bg/button/name")),
      center_(screen.require<engine::Text>("Center")) {
    list_->setName("girllist");
    if (engine::Node* cell = list_->getInnerContainer()->getChildByName("button_help_role_bg")) {
        // The layout's sample cell is cloned before it is removed; fill later clears the container
        // and makes each cell from this clone. Without it the list stays empty.
        if (auto* w = dynamic_cast<engine::Widget*>(cell)) template_ = w->clone();
        cell->removeFromParent();
    }
    for (int k = 1; k <= 5; ++k) {
        engine::Button* tab = screen.require<engine::Button>("panel_icon/button_" + std::to_string(k));
        tabButtons_[k - 1] = tab;
        screen.onClick(tab, [this, k](engine::Widget*) {
            // An empty allowed_ means no limit. The limit is checked only on a touch, so code
            // calling switchElementTab directly can open any tab.
            if (!allowed_.empty() && std::find(allowed_.begin(), allowed_.end(), k) == allowed_.end()) {
                notice(refusal_);
                return;
            }
            switchElementTab(k);
        });
    }
    if (auto* descri = screen.require<engine::Widget>("bg/descri")) descri->setTouchEnabled(false);
    // fill reads this height as the least inner height, so the size has to be set before a tab is
    // opened.
    list_->setContentSize({580, key_ == "choose" ? 710.0f : 828.0f});
    list_->setBounceEnabled(true);
}

// Only stores the tab; cells already on screen do not change until switchElementTab is called for
// it.
void AssistGrid::setTab(int k, std::vector<helpgirl_list_entry> entries, CellHandler decorate,
                        CellHandler touch) {
    if (k < 1 || k > 5) return;
    tabs_[k - 1] = Tab{std::move(entries), std::move(decorate), std::move(touch)};
}

void AssistGrid::limitTabs(std::vector<int> allowed, std::string refusal) {
    allowed_ = std::move(allowed);
    refusal_ = std::move(refusal);
}

// The strip and the description are hidden before fill, not after: decorating the chosen cell
// during fill can open them again through its touch handler, and hiding them later would undo
// that.
void AssistGrid::switchElementTab(int k, bool withNotice) {
    if (k < 1 || k > 5) return;
    // The highlighted cell belongs to the tab that fill is about to clear, so it is let go first.
    clearHighlight();
    show(about_, false);
    show(detail_, false);
    const Tab& tab = tabs_[k - 1];
    if (withNotice && tab.entries.empty()) {
        center_->setString(ASSIST_NOTICE_NO_GIRL);
        show(center_, true);
    } else {
        show(center_, false);
    }
    for (engine::Button* b : tabButtons_) b->setHighlighted(false);
    tabButtons_[k - 1]->setHighlighted(true);
    lit_ = k;
    fill(tab);
}

// Works in two passes. Cells are placed downwards from the top of the inner container, so its
// height, and with it the number of rows, must be known before the first cell gets a position.
void AssistGrid::fill(const Tab& tab) {
    engine::Layout* inner = list_->getInnerContainer();
    inner->removeAllChildren();
    if (!template_) return;
    const float height = list_->getContentSize().height;
    // Cells three to a row; in the menu the first family not owned starts a new row.
    std::vector<std::pair<int, int>> places;
    int row = 0, col = 0;
    bool seenUnowned = false;
    for (const helpgirl_list_entry& e : tab.entries) {
        // Only the first unowned entry breaks the row, and only if the row has begun. With two
        // owned and two unowned the places are (0,0), (0,1), (1,0), (1,1); with three owned the
        // row is already full and no gap is added.
        if (key_ == "ishave" && !e.ishave && !seenUnowned) {
            seenUnowned = true;
            if (col != 0) {
                ++row;
                col = 0;
            }
        }
        places.emplace_back(row, col);
        if (++col == 3) {
            col = 0;
            ++row;
        }
    }
    const int rows = places.empty() ? 0 : places.back().first + 1;
    // Never lower than the view, so that a few cells sit at its top and not at its bottom.
    const float innerHeight = std::max(height, static_cast<float>(rows * ASSIST_CELL_GAP_Y));
    list_->setInnerContainerSize({580, innerHeight});
    for (size_t i = 0; i < tab.entries.size(); ++i) {
        const helpgirl_list_entry& e = tab.entries[i];
        auto cloned = template_->clone();
        auto* cell = dynamic_cast<engine::Button*>(cloned.get());
        // A template that is not a button ends the fill here, before any cell is added.
        if (!cell) return;
        // The row id is the cell's name, which cellOf looks up.
        cell->setName(std::to_string(e.id));
        cell->setPosition(95.0f + places[i].second * ASSIST_CELL_GAP_X,
                          innerHeight - 150.0f - places[i].first * ASSIST_CELL_GAP_Y);
        const Badge badge = cellBadge(e.attr);
        if (auto* bg = widgets::find<engine::ImageView>(cell, "element_bg"))
            bg->loadTexture(badge.frame, engine::ImageSource::Frame);
        setText(cell, "element_bg/element", badge.label);
        // The badge starts hidden on each cell; a decorate handler turns it on where it applies.
        show(widgets::find<engine::Widget>(cell, "upgrade"), false);
        for (int s = 1; s <= 6; ++s)
            show(widgets::find<engine::Widget>(cell, "level_" + std::to_string(s)), s <= stars(e));
        if (e.value) {
            if (const data::ModelRow* model = data::model_data().find(e.value->model)) {
                const std::string picture = "role1/" + model->cute_role + ".png";
                if (auto* image = widgets::find<engine::ImageView>(cell, "panel_cut/image_role"))
                    image->loadTexture(picture);
                screen_.registerTexture({picture});
            }
        }
        setText(cell, "name", e.value ? e.value->name : std::string());
        // Ownership passes to the container. `placed` is only borrowed and serves the steps below.
        engine::Button* placed =
            inner->addChild(std::unique_ptr<engine::Button>(static_cast<engine::Button*>(cloned.release())));
        if (e.chooseed) highlight(placed);
        // Runs after the cell is in the container, because the handler may act as if the cell had
        // been touched and highlight it.
        if (tab.decorate) tab.decorate(placed, e);
        if (tab.touch) {
            // The listener keeps its own copies of handler and entry, so it does not depend on the
            // tab's list, which a later setTab replaces.
            CellHandler touch = tab.touch;
            helpgirl_list_entry copy = e;
            screen_.onClick(placed, [touch, copy](engine::Widget* sender) {
                touch(static_cast<engine::Button*>(sender), copy);
            });
        }
    }
    list_->jumpToTop();
}

// Lets the old cell go first, so at most one cell is lit through here. A null cell just clears the
// highlight.
void AssistGrid::highlight(engine::Button* cell) {
    clearHighlight();
    if (!cell) return;
    cell->setHighlighted(true);
    highlighted_ = engine::NodeRef<engine::Button>(cell);
}

void AssistGrid::clearHighlight() {
    if (engine::Button* old = highlighted_.get()) old->setHighlighted(false);
    highlighted_.reset();
}

// Finds cells of the tab now shown only, since fill removes those of the tab before.
engine::Button* AssistGrid::cellOf(int rowId) const {
    return list_->getInnerContainer()->getChildByName<engine::Button>(std::to_string(rowId));
}

// ============================================================ the choosing lists

AssistChooseLayer::AssistChooseLayer() : Screen("AssistChooseLayer", kLayoutFile), grid_(*this, "choose") {
    if (auto* detailBg = require<engine::Widget>("detail_bg")) detailBg->setContentSize({633, 135});
    // Set once for the layer's life. Touching a cell changes only detailAction_, and while that is
    // empty a press does nothing.
    onClick(grid_.detailButton(), [this](engine::Widget*) {
        if (detailAction_) detailAction_();
    });
}

std::unique_ptr<AssistChooseLayer> UpdateList(const std::string& mode, int pos,
                                              std::shared_ptr<FormationTeam> team, int slot,
                                              std::optional<std::string> element) {
    // The parameter types choose between the two overloads; `mode` is only checked for the log,
    // and an unexpected one still builds the chooser.
    if (mode != "chooseFight")
        engine::logf("UpdateList: mode %s with a line-up; building the chooser", mode.c_str());
    auto layer = std::make_unique<AssistChooseLayer>();
    layer->buildChooser(pos, std::move(team), slot, std::move(element));
    return layer;
}

std::unique_ptr<AssistChooseLayer> UpdateList(const std::string& mode, int slot,
                                              std::shared_ptr<JobTeam> team, int level,
                                              std::vector<std::string> filterAttr,
                                              std::vector<int> filterClass) {
    if (mode != "addgirl")
        engine::logf("UpdateList: mode %s with a job team; building the picker", mode.c_str());
    auto layer = std::make_unique<AssistChooseLayer>();
    layer->buildPicker(slot, std::move(team), level, std::move(filterAttr), std::move(filterClass));
    return layer;
}

// ---- the assist chooser

void AssistChooseLayer::buildChooser(int pos, std::shared_ptr<FormationTeam> team, int slot,
                                     std::optional<std::string> element) {
    pos_ = pos;
    slot_ = slot;
    // Shared with the caller, so edits made here show in the caller's line-up. A null team becomes
    // an empty one, in which no place has a fighter.
    line_ = team ? std::move(team) : std::make_shared<FormationTeam>();
    show(grid_.about(), false);
    show(require<engine::Widget>("detail_bg"), false);
    const FormationTeam& line = *line_;
    auto here = line.find(pos);
    const formation_entry* entry = here == line.end() ? nullptr : &here->second;
    int chosen = 0, other = 0;  // families in this place and in the other place; 0 for none
    if (entry) {
        // The slot decides which assist is which. With first_assist 12 and second_assist 30, slot
        // 1 gives chosen 12 and other 30, and slot 2 the reverse.
        chosen = (slot == 1 ? entry->first_assist : entry->second_assist).value_or(0);
        other = (slot == 1 ? entry->second_assist : entry->first_assist).value_or(0);
    }

    std::vector<helpgirl_list_entry> entries = Helpgirl_manager::getInstance().sortOwnedHelpgirl();
    for (helpgirl_list_entry& e : entries) {
        const int family = e.value ? e.value->type : 0;
        // Matches by family, not by row id. A girl assisting at a different position is marked
        // teaming; this position is skipped because TeamChoose and Team cover it.
        for (const auto& [p, f] : line) {
            if (p == pos) continue;
            if (f.first_assist == family || f.second_assist == family) e.teaming = true;
        }
        // The test for 0 keeps an empty slot from matching an entry without a table row, whose
        // family is also 0.
        e.TeamChoose = chosen != 0 && chosen == family;
        e.Team = other != 0 && other == family;
    }
    const bool hasAssists = entry && (entry->first_assist || entry->second_assist);
    auto decorate = [this](engine::Button* cell, const helpgirl_list_entry& e) {
        auto* badge = widgets::find<engine::ImageView>(cell, "upgrade");
        // One badge per cell, the nearest use first: this slot, then the other slot of this
        // position, then another position.
        const char* frame = e.TeamChoose ? "Help_figure/new/select.png"
                            : e.Team     ? "Help_figure/new/team.png"
                            : e.teaming  ? "Help_figure/new/line.png"
                                         : nullptr;
        if (frame && badge) {
            badge->loadTexture(frame, engine::ImageSource::Frame);
            badge->setVisible(true);
        }
        // Opens the details of the girl already in this slot as soon as her tab is drawn, so she
        // can be taken out without touching her cell first.
        if (e.TeamChoose) chooserTouch(cell, e);
    };
    for (int k = 1; k <= 5; ++k) {
        const std::string elem = tabElement(k);
        std::vector<helpgirl_list_entry> tab;
        if (!hasAssists) {
            for (const helpgirl_list_entry& e : entries)
                if (e.attr == elem) tab.push_back(e);
            byStar(tab);
        } else {
            std::vector<helpgirl_list_entry> first, second, teaming, rest;
            // With an assist set, the tab starts with the girl in this slot, then the other
            // slot's, then those used elsewhere. The rest is sorted again by stars alone, and as
            // that sort is stable, equal stars keep the order from sortByElement.
            for (const helpgirl_list_entry& e : sortByElement(entries, elem)) {
                if (e.TeamChoose)
                    first.push_back(e);
                else if (e.Team)
                    second.push_back(e);
                else if (e.teaming)
                    teaming.push_back(e);
                else
                    rest.push_back(e);
            }
            byStar(rest);
            for (auto* part : {&first, &second, &teaming, &rest})
                tab.insert(tab.end(), part->begin(), part->end());
        }
        grid_.setTab(k, std::move(tab), decorate,
                     [this](engine::Button* cell, const helpgirl_list_entry& e) { chooserTouch(cell, e); });
    }
    // With a required element the other tabs answer a touch with the notice, and the opening tab
    // is the allowed one.
    if (element) grid_.limitTabs({tabOf(*element)}, "角色属性限定");
    grid_.switchElementTab(element ? tabOf(*element) : 1);
}

void AssistChooseLayer::chooserTouch(engine::Button* cell, const helpgirl_list_entry& e) {
    engine::Widget* about = grid_.about();
    show(about, true);
    // The description panel has two title and text pairs. The chooser uses only the second, for
    // the skill; the job picker fills both.
    show(widgets::find<engine::Widget>(about, "Tittle1"), false);
    show(widgets::find<engine::Widget>(about, "Attributes1"), false);
    const data::TotalSkillRow* skill = skillOf(e);
    setText(about, "Tittle2", skill ? skill->name : std::string());
    setWrappedText(widgets::find<engine::Text>(about, "Attributes2"), skill ? skill->description.value_or("") : "");
    show(require<engine::Widget>("detail_bg"), true);
    grid_.highlight(cell);
    engine::Button* button = grid_.detailButton();
    auto here = line_->find(pos_);
    // A place can exist with fight_girl 0, which counts as having no fighter. The button then
    // shows only a notice and the line-up stays as it is.
    const bool hasFighter = here != line_->end() && here->second.fight_girl != 0;
    widgets::enable(button, true);
    if (!hasFighter) {
        grid_.detailLabel()->setString("选定");
        detailAction_ = [] { notice("未设置角色"); };
        return;
    }
    const int family = e.value ? e.value->type : 0;
    // Updates the formation screen if one is open, after the line-up was edited. The layer goes at
    // the end of the frame because this runs inside detailAction_, a member of the layer itself;
    // removing it at once could destroy the closure while it runs.
    auto redrawAndClose = [this] {
        if (formation_screen* screen = playermodel::getInstance().openFormationScreen())
            screen->updateArray(pos_);
        removeFromParentAtFrameEnd();
    };
    if (e.TeamChoose) {
        grid_.detailLabel()->setString("取消");
        detailAction_ = [this, redrawAndClose] {
            formation_entry& f = (*line_)[pos_];
            (slot_ == 1 ? f.first_assist : f.second_assist).reset();
            redrawAndClose();
        };
    } else if (e.Team || e.teaming) {
        grid_.detailLabel()->setString(e.Team ? "队伍中" : "队列中");
        // A girl already assisting elsewhere cannot be moved from here: the button is off and the
        // action cleared, so the one stored for an earlier cell cannot run.
        widgets::enable(button, false);
        detailAction_ = nullptr;
    } else {
        grid_.detailLabel()->setString("选择");
        detailAction_ = [this, family, redrawAndClose] {
            // Writes over whoever held the slot, so replacing an assist needs no cancel first.
            formation_entry& f = (*line_)[pos_];
            (slot_ == 1 ? f.first_assist : f.second_assist) = family;
            redrawAndClose();
        };
    }
}

// ---- the job-team picker

namespace {

// Looks by slot number, while memberByRow looks by girl. Both return null when there is none, and
// a pointer into the team's vector, which adding or erasing a member can make invalid.
const job_team_member* memberOfSlot(const JobTeam& team, int slot) {
    for (const job_team_member& m : team)
        if (m.pos == slot) return &m;
    return nullptr;
}
const job_team_member* memberByRow(const JobTeam& team, int row) {
    for (const job_team_member& m : team)
        if (m.value == row) return &m;
    return nullptr;
}

}  // namespace

void AssistChooseLayer::buildPicker(int slot, std::shared_ptr<JobTeam> team, int level,
                                    std::vector<std::string> filterAttr, std::vector<int> filterClass) {
    slot_ = slot;
    // The picker changes this team in place, so the caller holding the same pointer sees the
    // result.
    jobTeam_ = team ? std::move(team) : std::make_shared<JobTeam>();
    level_ = level;
    engine::Widget* about = grid_.about();
    show(about, false);
    setText(about, "Tittle1", "打工等级");
    setText(about, "Tittle2", "打工经验");
    show(require<engine::Widget>("detail_bg"), false);
    show(require<engine::Widget>("panel_icon/button_help_adventure"), false);

    std::vector<helpgirl_list_entry> kept;
    const job_team_member* current = memberOfSlot(*jobTeam_, slot);
    for (helpgirl_list_entry& e : Helpgirl_manager::getInstance().sortOwnedHelpgirl()) {
        e.exist = e.status && *e.status == 1;
        e.chooseed = current && current->value == e.id;
        // Both filters list what is accepted, so an empty list accepts nothing and leaves the grid
        // without girls.
        const bool elementOk = std::find(filterAttr.begin(), filterAttr.end(), e.attr) != filterAttr.end();
        const bool classOk = e.value && std::find(filterClass.begin(), filterClass.end(), e.value->class_) !=
                                            filterClass.end();
        if (elementOk && classOk) kept.push_back(std::move(e));
    }
    auto decorate = [this](engine::Button* cell, const helpgirl_list_entry& e) {
        auto* badge = widgets::find<engine::ImageView>(cell, "upgrade");
        // Looked up in the team each time the cell is drawn, not stored in the entry, so the badge
        // follows the team as it is then.
        const job_team_member* member = memberByRow(*jobTeam_, e.id);
        const char* frame = nullptr;
        if (member && member->pos == slot_)
            frame = "Help_figure/new/select.png";
        else if (member)
            frame = "Help_figure/new/team.png";
        else if (e.exist)
            frame = "Help_figure/new/tanxian.png";
        if (frame && badge) {
            badge->loadTexture(frame, engine::ImageSource::Frame);
            badge->setVisible(true);
        }
        // A girl with status 1 who is not in this team is covered and cannot be touched. One who
        // is in the team stays touchable, so she can still be cancelled or swapped.
        if (e.exist && !member) {
            show(widgets::find<engine::Widget>(cell, "Cover"), true);
            cell->setTouchEnabled(false);
        }
        if (member && member->pos == slot_) pickerTouch(cell, e);
    };
    for (int k = 1; k <= 5; ++k) {
        std::vector<helpgirl_list_entry> free, busy;
        for (const helpgirl_list_entry& e : sortByElement(kept, tabElement(k)))
            (e.exist ? busy : free).push_back(e);
        // Highest grade first, a missing grade counting as 1: grades 2, none, 3 become 3, 2, none.
        // Girls with status 1 are left out of this sort and put behind.
        std::stable_sort(free.begin(), free.end(),
                         [](const helpgirl_list_entry& a, const helpgirl_list_entry& b) {
                             return a.grade.value_or(1) > b.grade.value_or(1);
                         });
        free.insert(free.end(), busy.begin(), busy.end());
        grid_.setTab(k, std::move(free), decorate,
                     [this](engine::Button* cell, const helpgirl_list_entry& e) { pickerTouch(cell, e); });
    }
    // Fewer than five elements is a real restriction, so the first one's tab opens; five or none
    // opens tab 1.
    const int lit = filterAttr.size() < 5 && !filterAttr.empty() ? tabOf(filterAttr.front()) : 1;
    grid_.switchElementTab(lit);
}

void AssistChooseLayer::pickerTouch(engine::Button* cell, const helpgirl_list_entry& e) {
    engine::Widget* about = grid_.about();
    show(about, true);
    const int grade = e.grade.value_or(1);
    setText(about, "Attributes1", levelText(grade));
    setWrappedText(widgets::find<engine::Text>(about, "Attributes2"), levelDescription(grade));
    show(require<engine::Widget>("detail_bg"), true);
    grid_.highlight(cell);
    engine::Button* button = grid_.detailButton();
    const job_team_member* member = memberByRow(*jobTeam_, e.id);
    widgets::enable(button, true);
    // The label tells which branch of pickerChoose will run, so the tests here and there must
    // agree.
    if (member && member->pos == slot_)
        grid_.detailLabel()->setString("取消");
    else if (member)
        grid_.detailLabel()->setString("替换");
    else
        grid_.detailLabel()->setString("选定");
    // Comes after the labels because it overrides them, also for a girl already in the team. A
    // required level of 3 refuses grade 2; an equal grade passes.
    if (level_ > grade) {
        grid_.detailLabel()->setString("等级不足");
        widgets::enable(button, false);
        detailAction_ = nullptr;
        return;
    }
    // Captures the entry by value, as the reference is only good for the length of this call.
    detailAction_ = [this, e] { pickerChoose(e); };
}

// Keeps one member per slot and no girl twice. The four cases are: she is in this slot, she is in
// another, the slot holds someone else, the slot is free.
void AssistChooseLayer::pickerChoose(const helpgirl_list_entry& e) {
    JobTeam& team = *jobTeam_;
    auto mine =
        std::find_if(team.begin(), team.end(), [&](const job_team_member& m) { return m.value == e.id; });
    auto current =
        std::find_if(team.begin(), team.end(), [&](const job_team_member& m) { return m.pos == slot_; });
    if (mine != team.end() && mine->pos == slot_) {
        team.erase(mine);  // 取消
    } else if (mine != team.end()) {
        // Her old slot is saved before mine->pos is overwritten. With girl 10 in slot 1 and girl
        // 20 in slot 2, choosing 20 for slot 1 leaves 20 in slot 1 and 10 in slot 2. If this slot
        // was empty, she moves and her old one becomes free.
        const int oldSlot = mine->pos;  // 替换: she moves here, this slot's member to her old slot
        if (current != team.end()) current->pos = oldSlot;
        mine->pos = slot_;
    } else if (current != team.end()) {
        // Only the girl changes and the slot number stays; the former member leaves the team.
        current->value = e.id;  // 选定 in a filled slot
    } else {
        team.push_back({slot_, e.id});
    }
    finishPicker();
}

void AssistChooseLayer::finishPicker() {
    redrawJobTeam(*jobTeam_);
    // The team pop-up is looked up by name in the running scene and shown again, already redrawn,
    // before this layer goes.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        show(scene->getChildByName("addgirl"), true);
    removeFromParentAtFrameEnd();
}

void redrawJobTeam(const JobTeam& team) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* popup = scene ? scene->getChildByName("addgirl") : nullptr;
    if (!popup) return;
    // All three panels are cleared first, as a cancel or swap can empty a panel that no member
    // names any more.
    for (int k = 1; k <= 3; ++k) {
        if (auto* panel = widgets::find<engine::Widget>(popup, "panel_add/panel_add" + std::to_string(k)))
            panel->removeChildByName("idle");
    }
    if (team.empty()) return;
    if (auto* go = widgets::find<engine::Button>(popup, "button_go")) go->setBright(true);
    for (const job_team_member& m : team) {
        auto* panel = widgets::find<engine::Widget>(popup, "panel_add/panel_add" + std::to_string(m.pos));
        const data::HelpGirlRow* row = data::HelpGirl_data().find(m.value);
        // A member without a panel or table row gets no figure but still counts in the rate below.
        if (!panel || !row) continue;
        if (auto figure = figureOf(row->model, 0.4f)) {
            figure->setPosition(75, 25);
            panel->addChild(std::move(figure), 99);
        }
    }
    // Each member adds 25 points: one gives 25%, three give 75%.
    setText(popup, "rate/dropoff_probability/num", std::to_string(25 * team.size()) + "%");
}
