#pragma once
// The assist menu (HelpfigureLayer): a grid of every assist girl, owned or not,
// one element per tab, with her chip progress; a cell opens her card, the job
// button the job board.

#include <any>
#include <memory>
#include <string>

#include "view/Layer/AssistChooseLayer.h"
#include "view/Layer/ScreenLayer.h"

class HelpfigureLayer final : public Screen<HelpfigureLayer>, public assist_menu {
public:
    static constexpr const char* kLayoutFile = "StageRes/Help_figure.UiJson";

    // initparam: an element name (std::string) naming the tab to open; wind by default.
    static std::unique_ptr<HelpfigureLayer> create(const std::any& initparam = {});
    explicit HelpfigureLayer(const std::string& attr = "wind");

    const std::string headtag = kHeadTag;  // the card finds the menu by it
    const std::string& headTag() const override { return headtag; }
    void init(const std::string& attr);
    // Rebuilds the grid on the tab of element `attr`.
    void Update(const std::string& attr) override;
    // Opens the job board on the menu at z 10.
    void Adventure();

    AssistGrid& grid() { return grid_; }
    std::shared_ptr<JobTeam> AdTeam = std::make_shared<JobTeam>();

private:
    void setTab(int k, const std::vector<helpgirl_list_entry>& entries);
    void showChipBar(engine::Button* cell, const helpgirl_list_entry& entry);
    void openCard(engine::Button* cell, const helpgirl_list_entry& entry);

    AssistGrid grid_;
};
