#pragma once
// What the fight reads of the player: the formation and looks of the squad, the
// assist girls, the account's unit model, automatic XP, the story stage and the
// parts a girl wears. The player model implements it (or an adapter over the
// player model and the part service); the fight only reads.

#include <map>
#include <optional>
#include <string>

class model_manager;
struct SoulComponents;

// One formation slot (curSoul): the girl, and the assist slots of her two assists.
struct FormationEntry {
    int pos = 0;
    int fight_girl = 0;
    std::optional<int> first_assist;  // assist slot (a key of helpgirl), none when empty
    std::optional<int> second_assist;
};

class FightPlayerModel {
public:
    virtual ~FightPlayerModel() = default;

    // Formation slot -> entry (slots 1 to 3; holes allowed).
    virtual const std::map<int, FormationEntry>& curSoul() const = 0;
    // The element a girl wears ("wind" .. "dark").
    virtual std::string soulWear(int girl) const = 0;
    // The costume a girl wears in an element: an item id, 0 for the plain look.
    virtual int soulConfig(int girl, const std::string& element) const = 0;
    // The clothes level of a girl in an element: -1 locked, 0 to 20.
    virtual int soulClothes(int girl, const std::string& element) const = 0;
    // The assist girl held in an assist slot (its record's id), none when the slot is empty.
    virtual std::optional<int> helpgirlId(int assistSlot) const = 0;
    // The account's unit model (science point and element values).
    virtual const model_manager& basicmodel() const = 0;
    virtual int curMode() const = 0;
    virtual int curLevel() const = 0;
    virtual bool autoXP() const = 0;
    // The parts a girl wears (the part service's getSoulComponentlist).
    virtual SoulComponents getSoulComponentlist(int girl) const = 0;
};
