/*
 * Fills a girl's unit model for the roster and looks up the costume configured for one of her
 * looks. The fill reads the player through a short-lived adapter over the player model and the
 * part service, and her parts are applied afterwards. The adapter shares the costume lookup with
 * outside callers but turns its "none" value into 0.
 */
#include "view/Layer/EquipLayerModel.h"

#include <algorithm>
#include <map>
#include <optional>

#include "controller/component_manager.h"
#include "fight/FightPlayerModel.h"
#include "model/playermodel.h"

namespace {

// What the unit model's fill reads of the player, over the player model and
// the part service. Built for one fill; reads the model at each call.
class RosterPlayerView final : public FightPlayerModel {
public:
    // The squad is copied into the entry type the interface returns by reference, so later squad
    // changes are not seen; the other lookups read live data.
    explicit RosterPlayerView(const playermodel& model) : model_(model) {
        for (const auto& [pos, e] : model.curSoul)
            squad_[pos] = FormationEntry{e.pos, e.fight_girl, e.first_assist, e.second_assist};
    }
    const std::map<int, FormationEntry>& curSoul() const override { return squad_; }
    std::string soulWear(int girl) const override {
        auto it = model_.soulWear.find(girl);
        return it == model_.soulWear.end() ? std::string() : it->second;
    }
    int soulConfig(int girl, const std::string& element) const override {
        // A missing costume is -1 in soulConfigOf but 0 here, so the fill never sees a negative id
        // from this call.
        return std::max(0, soulConfigOf(girl, element));
    }
    int soulClothes(int girl, const std::string& element) const override {
        auto it = model_.soulClothes.find(girl);
        if (it == model_.soulClothes.end()) return -1;
        auto level = it->second.find(element);
        return level == it->second.end() ? -1 : level->second;
    }
    std::optional<int> helpgirlId(int) const override { return std::nullopt; }  // the roster shows no assists
    const model_manager& basicmodel() const override { return model_.basicmodel; }
    int curMode() const override { return 0; }
    int curLevel() const override { return 0; }
    bool autoXP() const override { return false; }
    SoulComponents getSoulComponentlist(int girl) const override {
        return component_manager::getInstance().getSoulComponentlist(girl).parts;
    }

private:
    // Held by reference, so the view must not outlive the player model.
    const playermodel& model_;
    std::map<int, FormationEntry> squad_;
};

}  // namespace

// Gives -1 both for a girl without entries and for a look without a costume.
int soulConfigOf(int soul, const std::string& element) {
    const auto& config = playermodel::getInstance().soulConfig;
    auto it = config.find(soul);
    if (it == config.end()) return -1;
    auto dress = it->second.find(element);
    return dress == it->second.end() ? -1 : dress->second;
}

void fillRoleModel(model_manager& model, int soul, const std::string& element, int dress) {
    const RosterPlayerView player(playermodel::getInstance());
    model.initPlayerAttribute(soul, element, dress, std::nullopt, player);
    model.updateComponentAttr(component_manager::getInstance().getSoulComponentlist(soul).parts);
}
