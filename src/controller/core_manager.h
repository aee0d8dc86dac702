#pragma once
// The account's cores: the strengthen value a core adds to the science point.
//
// Stand-in: the characters-and-equipment work (the core screens and their
// requests) replaces this class; it keeps only what the login load uses.

#include "data/CoreTable.h"

class core_manager {
public:
    static core_manager& getInstance();  // the Game's

    explicit core_manager(const data::CoreTable& cores, const data::CoreStrengthenTable& strengthen);

    // Builds the lookup of strengthen rows by rank and level; sends nothing.
    void init();
    // The core's attr plus its rank's strengthen bonus at `level` (0 without a row) times
    // its factor; 0 (logged) for a core id without a row.
    int getStrengthenValue(int coreid, int level);

private:
    const data::CoreTable& cores_;
    const data::CoreStrengthenTable& strengthen_;
    data::CoreStrengthenIndex index_;
    bool built_ = false;
};
