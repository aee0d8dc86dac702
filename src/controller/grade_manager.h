#pragma once
// The player's experience and grade, kept in step with the server's answers
// and with the top bar, the level-up effect, and the two class requests. The
// server decides experience, grade and class; this only stores what the
// answers say and shows it.
//
// The top bar's experience bar shows experience / need of the grade x 100,
// capped at 100; at the table's top grade, or when the grade has no row or
// needs nothing, it shows 100. Its class-advance mark shows while the grade
// equals the class's advance grade (CLASS_UPDATE_GRADE).

#include <functional>
#include <string>
#include <vector>

#include "data/GradeExpTable.h"
#include "engine/codec/Value.h"
#include "model/playermodel.h"
#include "network/net_owner.h"
#include "proto/Messages.h"

class item_manager;

class network;

inline constexpr int LEVELUP_EFFECT_Z = 10000;
inline constexpr double LEVELUP_EFFECT_SECONDS = 2.5;
inline constexpr const char* LEVELUP_EFFECT_NAME = "levelup_effect";
inline constexpr const char* LEVELUP_ARMATURE_FILE = "effect/update/update.UiJson";
inline constexpr const char* LEVELUP_ARMATURE_NAME = "update";
inline constexpr const char* LEVELUP_ARMATURE_ANIMATION = "Animation1";

class grade_manager {
public:
    static grade_manager& getInstance();  // the Game's

    grade_manager(playermodel& model, network& session, item_manager& items, const data::GradeExpTable& grades);
    grade_manager(const grade_manager&) = delete;
    grade_manager& operator=(const grade_manager&) = delete;

    // Stores the experience (a number, or a text that holds one) and, when it differs, the grade;
    // refreshes the top bar's experience label, bar and class mark.
    void update_player_exp(const engine::Value& exp, int grade);
    // Stores a new grade, plays the level-up effect once and writes the grade label.
    void player_upgrade(int grade);

    // "player_update_class": every answer calls back with the whole answer (so the caller's
    // button comes back); 1 first stores the new class and the granted items (the experience
    // is the caller's, after its pause), 3 first shows its errmsg as a rising text.
    void player_update_class(std::function<void(const proto::player_update_class::Answer&)> callback);
    // "get_class_info": 1 calls back (1, conditions, drop id of the reward); 2 (highest class)
    // calls back (2, {}, 0); others do nothing.
    void show_update_classes(
        std::function<void(int result, const std::vector<proto::class_condition>& conditions, int drop)>
            callback);

    // The bar's percent for an amount of experience at a grade (see the top of this file).
    double expPercent(double exp, int grade) const;

private:
    void refreshTopBar();
    void showLevelUpEffect();

    playermodel& model_;
    item_manager& items_;
    network& session_;
    const data::GradeExpTable& grades_;
    OwnerToken owner_;
};
