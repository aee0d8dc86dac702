/*
 * Fills a five-tab grid with assist girls and decides how each cell shows its chip progress.
 * Update() fetches the owned and unowned lists, joins them, and hands the joined list to setTab()
 * five times, which keeps one element per tab and gives the grid two callbacks: one that dresses a
 * cell and one that opens its card. The constructor does this once through init(), and calling
 * Update() again rebuilds the tabs from fresh lists. The job board is opened with the team object
 * that this menu holds.
 */
#include "view/Layer/HelpfigureLayer.h"

#include <any>

#include "data/HelpGirlTables.h"
#include "engine/ui/LoadingBar.h"
#include "view/Layer/Widgets.h"
#include "view/Layer/DisplayRoleLayer.h"
#include "view/Layer/JobBoardLayer.h"

namespace {

using widgets::setText;
using widgets::show;

}  // namespace

std::unique_ptr<HelpfigureLayer> HelpfigureLayer::create(const std::any& initparam) {
    std::string attr = "wind";
    // The pointer form of any_cast gives null for an empty or differently typed value, so the
    // default stays. The type must match exactly: a plain const char* is not taken as a
    // std::string.
    if (const auto* given = std::any_cast<std::string>(&initparam)) attr = *given;
    return std::make_unique<HelpfigureLayer>(attr);
}

HelpfigureLayer::HelpfigureLayer(const std::string& attr)
    : Screen("HelpfigureLayer", kLayoutFile), grid_(*this, "ishave") {
    onClick(require<engine::Button>("panel_icon/button_help_adventure"),
            [this](engine::Widget*) { Adventure(); });
    init(attr);
}

void HelpfigureLayer::init(const std::string& attr) {
    Update(attr);
}

void HelpfigureLayer::Update(const std::string& attr) {
    Helpgirl_manager& assists = Helpgirl_manager::getInstance();
    std::vector<helpgirl_list_entry> entries = assists.sortOwnedHelpgirl();
    // Only owned entries get `exist` set here, and only a present status equal to 1 makes it true;
    // a missing status counts as false.
    for (helpgirl_list_entry& e : entries) e.exist = e.status && *e.status == 1;
    for (helpgirl_list_entry& e : assists.sortUnownedHelpgirl()) entries.push_back(std::move(e));
    for (int k = 1; k <= 5; ++k) {
        setTab(k, entries);
    }
    // The tab is chosen after all five are filled, so the grid switches to contents that are
    // already up to date.
    grid_.switchElementTab(tabOf(attr), false);
}

void HelpfigureLayer::setTab(int k, const std::vector<helpgirl_list_entry>& entries) {
    grid_.setTab(
        k, sortByElement(entries, tabElement(k)),
        [this](engine::Button* cell, const helpgirl_list_entry& e) { showChipBar(cell, e); },
        [this](engine::Button* cell, const helpgirl_list_entry& e) { openCard(cell, e); });
}

// Shows chips held against chips needed. An unowned girl is measured by her own row's
// compound_quantity, an owned one by that of her next star; with no next star the bar is hidden.
// Holding 30 of 50 writes "30/50" at 60 percent, and holding 50 or more writes "Get" on a full
// bar.
void HelpfigureLayer::showChipBar(engine::Button* cell, const helpgirl_list_entry& e) {
    auto* bar = widgets::find<engine::Widget>(cell, "Role_suipian");
    show(bar, true);
    // Without a table row there is no amount to compare with, so the bar stays visible as it is.
    if (!e.value) return;
    const data::HelpGirlRow* target = e.value;
    if (e.ishave) {
        if (e.value->isLastStar()) {
            show(bar, false);
            return;
        }
        target = data::nextStar(*e.value);
        if (!target) {
            show(bar, false);
            return;
        }
    } else {
        show(widgets::find<engine::Widget>(cell, "Cover"), true);
        // Raised so that the upgrade mark, shown below once there are enough chips, is drawn above
        // the cover just made visible.
        if (auto* up = widgets::find<engine::Widget>(cell, "upgrade")) up->setLocalZOrder(99);
    }
    const int needed = target->compound_quantity;
    auto* progress = widgets::find<engine::LoadingBar>(cell, "Role_suipian/Progressbar");
    if (e.number < needed) {
        setText(cell, "Role_suipian/Label", std::to_string(e.number) + "/" + std::to_string(needed));
        if (progress) progress->setPercent(needed > 0 ? e.number * 100.0f / needed : 0);
    } else {
        show(widgets::find<engine::Widget>(cell, "upgrade"), true);
        setText(cell, "Role_suipian/Label", "Get");
        if (progress) progress->setPercent(100);
    }
}

void HelpfigureLayer::openCard(engine::Button* cell, const helpgirl_list_entry&) {
    engine::Widget* root = layoutRoot();
    if (!root) return;
    if (DisplayRoleLayer* card = root->addChild(DisplayRoleLayer::create(cell), 88)) card->AnimationPlay();
}

void HelpfigureLayer::Adventure() {
    // The team is shared with the board through the same pointer, so it is cleared first and the
    // board does not open on an earlier selection.
    AdTeam->clear();
    addChild(JobBoardLayer::create(AdTeam), 10);
}
