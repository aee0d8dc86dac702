#pragma once
// Assist girls the player owns: the first arrival of an assist-girl item
// unlocks her family.
//
// Stand-in: the characters-and-equipment work (the assist-girl screens, jobs,
// feeding and stars) replaces this class; it keeps the unlock.

#include "data/HelpGirlTables.h"
#include "model/playermodel.h"

class Helpgirl_manager {
public:
    static Helpgirl_manager& getInstance();  // the Game's

    explicit Helpgirl_manager(playermodel& model);

    // When her family is among the model's unhaveGirl and not yet in helpgirl:
    // moves it to helpgirl {exp 0, grade 1, status 0 (idle), attr = her row's
    // element}; otherwise nothing. No result, no request.
    void unlockNewHelpgirl(int id, const data::HelpGirlRow& row);

private:
    playermodel& model_;
};
