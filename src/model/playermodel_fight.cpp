/*
 * Answers the fight's questions from the live player model, so a change there shows at the next
 * call; the formation is converted into the fight's own entry type.
 */
#include "model/playermodel_fight.h"

#include "model/playermodel.h"

// The reference points at one cached map that the next call clears and refills, so entries or
// iterators kept from an earlier call do not survive it.
const std::map<int, FormationEntry>& playermodel_fight::curSoul() const {
    formation_.clear();
    for (const auto& [pos, entry] : model_.curSoul)
        formation_[pos] = FormationEntry{entry.pos, entry.fight_girl, entry.first_assist, entry.second_assist};
    return formation_;
}

std::string playermodel_fight::soulWear(int girl) const {
    auto it = model_.soulWear.find(girl);
    return it == model_.soulWear.end() ? std::string() : it->second;
}

int playermodel_fight::soulConfig(int girl, const std::string& element) const {
    auto soul = model_.soulConfig.find(girl);
    if (soul == model_.soulConfig.end()) return 0;
    auto dress = soul->second.find(element);
    // A stored -1 (default costume) comes out as 0, the same as a missing entry.
    return dress == soul->second.end() || dress->second <= 0 ? 0 : dress->second;
}

int playermodel_fight::soulClothes(int girl, const std::string& element) const {
    auto soul = model_.soulClothes.find(girl);
    if (soul == model_.soulClothes.end()) return 0;
    auto level = soul->second.find(element);
    // Unlike the costume, a locked look's -1 passes through unchanged, so callers can get it
    // besides 0..20.
    return level == soul->second.end() ? 0 : level->second;
}

std::optional<int> playermodel_fight::helpgirlId(int family) const {
    auto it = model_.helpgirl.find(family);
    if (it == model_.helpgirl.end()) return std::nullopt;
    return it->second.id;
}

const model_manager& playermodel_fight::basicmodel() const {
    return model_.basicmodel;
}

int playermodel_fight::curMode() const {
    return model_.curMode;
}

int playermodel_fight::curLevel() const {
    return model_.curLevel;
}

bool playermodel_fight::autoXP() const {
    return model_.autoXP;
}

SoulComponents playermodel_fight::getSoulComponentlist(int) const {
    return {};
}
