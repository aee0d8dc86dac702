#pragma once
// The player model as the fight reads it: the squad's formation entries, the
// girls' worn elements, costumes and clothes levels, the assist girls of the
// formation's families, the account's unit model, the story stage and the
// automatic-XP choice. The Game hands one to its FightManager.

#include <map>

#include "fight/FightPlayerModel.h"

class playermodel;

class playermodel_fight final : public FightPlayerModel {
public:
    explicit playermodel_fight(const playermodel& model) : model_(model) {}

    // The formation as it stands now; an entry's assist slots are its assist families.
    const std::map<int, FormationEntry>& curSoul() const override;
    std::string soulWear(int girl) const override;          // "" for a girl without a worn look
    int soulConfig(int girl, const std::string& element) const override;   // 0 for the plain look
    int soulClothes(int girl, const std::string& element) const override;  // 0 when unknown
    std::optional<int> helpgirlId(int family) const override;  // the owned assist girl's row
    const model_manager& basicmodel() const override;
    int curMode() const override;
    int curLevel() const override;
    bool autoXP() const override;
    // Parts are not applied yet: the part service's lists join with the part screens.
    SoulComponents getSoulComponentlist(int girl) const override;

private:
    const playermodel& model_;
    mutable std::map<int, FormationEntry> formation_;  // rebuilt by each curSoul()
};
