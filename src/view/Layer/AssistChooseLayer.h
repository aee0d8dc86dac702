#pragma once
// The grid of assist girls, one element per tab, that the assist menu shows,
// and the two choosing lists other screens open on it (UpdateList):
//   "chooseFight" the assist chooser for one assist place of a formation
//                 position; the choice edits the caller's line-up in place and
//                 redraws that position of the open formation screen; nothing is sent;
//   "addgirl"     the job-team picker for one slot of a job team; the choice
//                 edits the team in place and redraws the job-team pop-up
//                 ("addgirl" on the running scene).
// Refusals are boxed notices in red for 3 s.

#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/Helpgirl_manager.h"
#include "engine/scene/NodeRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "view/Layer/ScreenLayer.h"

// A member of a job team: the job slot (1..3) and the row of the girl chosen.
struct job_team_member {
    int pos = 0;
    int value = 0;
    bool operator==(const job_team_member&) const = default;
};
using JobTeam = std::vector<job_team_member>;
using FormationTeam = std::map<int, formation_entry>;  // by position 1..3

inline constexpr const char* ASSIST_NOTICE_NO_GIRL = "此项没有对应属性助战械娘";
inline constexpr int ASSIST_CELL_GAP_X = 207;
inline constexpr int ASSIST_CELL_GAP_Y = 300;

// Ordering of one element: ready to build or rise, then the other owned girls, then the
// other families not owned; each by star, then chips, descending.
std::vector<helpgirl_list_entry> sortByElement(const std::vector<helpgirl_list_entry>& entries,
                                               const std::string& element);

// The grid of a screen's layout: five element tabs, the list and its template cell, the
// highlighted cell. Tab k (1..5) is the element of that index (wind, fire, water, light, dark).
class AssistGrid {
public:
    using CellHandler = std::function<void(engine::Button* cell, const helpgirl_list_entry& entry)>;

    AssistGrid(ScreenLayer& screen, std::string key);  // key "ishave" (menu) or "choose"

    void setTab(int k, std::vector<helpgirl_list_entry> entries, CellHandler decorate, CellHandler touch);
    // Tabs outside `allowed` answer a touch with `refusal` (empty: every tab works).
    void limitTabs(std::vector<int> allowed, std::string refusal);
    void switchElementTab(int k, bool withNotice = true);
    int litTab() const { return lit_; }
    void highlight(engine::Button* cell);
    void clearHighlight();
    engine::Button* highlighted() const { return highlighted_.get(); }
    engine::Button* cellOf(int rowId) const;  // in the shown grid

    engine::ScrollView* list() const { return list_; }
    engine::Widget* about() const { return about_; }
    engine::Button* detailButton() const { return detailButton_; }
    engine::Text* detailLabel() const { return detailLabel_; }

private:
    struct Tab {
        std::vector<helpgirl_list_entry> entries;
        CellHandler decorate, touch;
    };
    void fill(const Tab& tab);

    ScreenLayer& screen_;
    std::string key_;
    engine::ScrollView* list_;
    std::unique_ptr<engine::Widget> template_;
    std::array<engine::Button*, 5> tabButtons_{};
    std::array<Tab, 5> tabs_;
    engine::Widget* about_;
    engine::Widget* detail_;
    engine::Button* detailButton_;
    engine::Text* detailLabel_;
    engine::Text* center_;
    std::vector<int> allowed_;
    std::string refusal_;
    int lit_ = 1;
    engine::NodeRef<engine::Button> highlighted_;
};

// Sets an About text, wrapping a text wider than 310 px into a 310 px box, 27 px a line.
void setWrappedText(engine::Text* text, const std::string& value);

// Element name of tab k (1..5; wind otherwise) and the tab of an element name (1 for an unknown).
std::string tabElement(int k);
int tabOf(const std::string& attr);

// What the assist card asks of the menu it was opened on, found among its ancestors by headtag.
class assist_menu {
public:
    static constexpr const char* kHeadTag = "HelpfigureLayer";
    virtual ~assist_menu() = default;
    virtual const std::string& headTag() const = 0;
    // Rebuilds the grid on the tab of element `attr`.
    virtual void Update(const std::string& attr) = 0;
};

// The assist chooser and the job-team picker (layout StageRes/Change_help_figure.UiJson).
class AssistChooseLayer final : public Screen<AssistChooseLayer> {
public:
    static constexpr const char* kLayoutFile = "StageRes/Change_help_figure.UiJson";

    AssistChooseLayer();
    AssistGrid& grid() { return grid_; }
    engine::Widget* root() const { return layoutRoot(); }
    engine::Button* returnButton() { return require<engine::Button>("button_return"); }

    // ---- "chooseFight": position `pos` of `team`, assist place `slot` (1 first, 2 second),
    // the worn element of the position's fighter (none: every tab works).
    void buildChooser(int pos, std::shared_ptr<FormationTeam> team, int slot,
                      std::optional<std::string> element);
    // ---- "addgirl": job slot `slot` of `team`, the task's level, the slot's limits.
    void buildPicker(int slot, std::shared_ptr<JobTeam> team, int level, std::vector<std::string> filterAttr,
                     std::vector<int> filterClass);

private:
    void chooserTouch(engine::Button* cell, const helpgirl_list_entry& entry);
    void pickerTouch(engine::Button* cell, const helpgirl_list_entry& entry);
    void pickerChoose(const helpgirl_list_entry& entry);
    void finishPicker();

    AssistGrid grid_;
    // chooser
    int pos_ = 0;
    int slot_ = 0;
    std::shared_ptr<FormationTeam> line_;
    // picker
    std::shared_ptr<JobTeam> jobTeam_;
    int level_ = 0;
    std::function<void()> detailAction_;
};

// The choosing lists. The caller adds the root (the layer) to its tree and closes it.
std::unique_ptr<AssistChooseLayer> UpdateList(const std::string& mode, int pos,
                                              std::shared_ptr<FormationTeam> team, int slot,
                                              std::optional<std::string> element);
std::unique_ptr<AssistChooseLayer> UpdateList(const std::string& mode, int slot,
                                              std::shared_ptr<JobTeam> team, int level,
                                              std::vector<std::string> filterAttr,
                                              std::vector<int> filterClass);

// Redraws the job-team pop-up "addgirl" on the running scene from the team: a figure in the
// slot panel of each member, the start button bright once someone was chosen, 25 % a member.
void redrawJobTeam(const JobTeam& team);
