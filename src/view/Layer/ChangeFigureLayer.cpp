/*
 * Builds the picker once, in the constructor: it gathers the ids that haveSuit marks as owned and
 * fills clones of the list's first row with their heads. heads_ and headWidgets_ grow together,
 * one entry a shown head, which lets setSelectedIDs go from an id to its mark by index. Girls
 * gained later do not appear until a new picker is made.
 */
#include "view/Layer/ChangeFigureLayer.h"

#include <algorithm>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"

std::unique_ptr<ChangeFigureLayer> ChangeFigureLayer::create() {
    return std::make_unique<ChangeFigureLayer>();
}

ChangeFigureLayer::ChangeFigureLayer() : Screen("ChangeFigureLayer", kLayoutFile) {
    panel_ = require<engine::Widget>("Panel_revise_photo");
    panel_->setVisible(true);
    require<engine::Widget>("Panel_revise_name")->setVisible(false);
    require<engine::Text>("Panel_revise_photo/frame/title")->setString("更换防守阵容");
    require<engine::Text>("Panel_revise_photo/frame/des")->setString("选择已签订契约的武械娘");
    addTouchEventListener([this](engine::Widget*) { removeFromParentAtFrameEnd(); });

    list_ = require<engine::ListView>("listview");
    // Borrowed from the list, which owns it. New rows go in behind it, so it is still item 0 when
    // it is removed after the loop.
    engine::Widget* rowTemplate = list_->getItem(0);
    if (!rowTemplate) return;
    std::vector<int> owned;
    for (const auto& [soul, has] : playermodel::getInstance().haveSuit)
        if (has) owned.push_back(soul);
    // With six girls owned, start takes 0 and 4: the second row shows indexes 4 and 5 and hides
    // its third and fourth heads.
    for (size_t start = 0; start < owned.size(); start += kHeadsARow) {
        std::unique_ptr<engine::Widget> row = rowTemplate->clone();
        for (int k = 1; k <= kHeadsARow; ++k) {
            auto* head = row->getChildByName<engine::ImageView>("figure_" + std::to_string(k));
            if (!head) continue;
            const size_t index = start + static_cast<size_t>(k - 1);
            head->setVisible(index < owned.size());
            if (index >= owned.size()) continue;
            const int soul = owned[index];
            head->loadTexture("StageRes/role/head_" + std::to_string(soul) + ".png");
            head->setTouchEnabled(true);
            head->addClickEventListener([this, soul](engine::Widget*) {
                // Read at the tap, so the owner can set it after create().
                if (outTouchCallFunc) outTouchCallFunc(soul);
            });
            heads_.push_back(soul);
            headWidgets_.push_back(head);
        }
        list_->pushBackCustomItem(std::move(row));
    }
    list_->removeItem(0);  // the template goes once its copies are made
}

void ChangeFigureLayer::setSelectedIDs(const std::vector<int>& soulids) {
    // An empty list clears the marks, and ids without a head here are ignored.
    for (size_t k = 0; k < heads_.size(); ++k) {
        const bool selected = std::find(soulids.begin(), soulids.end(), heads_[k]) != soulids.end();
        if (engine::Node* mark = headWidgets_[k]->getChildByName("selected")) mark->setVisible(selected);
    }
}

void ChangeFigureLayer::addTouchEventListener(std::function<void(engine::Widget* sender)> handler) {
    panel_->addClickEventListener(std::move(handler));
}
