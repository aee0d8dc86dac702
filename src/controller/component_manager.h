#pragma once
// Part pieces in the inventory: one entry per part kind (kITEM_COMPONENT)
// whose `component_attrs` hold one record per piece, addressed by its 1-based
// order. Keeps the player model's component_count with every change.
//
// Stand-in: the characters-and-equipment work (the part screens, strengthen
// and forge) replaces this class; it keeps put and delete.

#include <vector>

#include "model/playermodel.h"

class component_manager {
public:
    static component_manager& getInstance();  // the Game's

    explicit component_manager(playermodel& model);

    // Builds the lookup of part strengthen rows; sends nothing.
    void init() { ready_ = true; }
    bool isReady() const { return ready_; }

    // Adds `count` pieces of part `id` with their records; no event, no result.
    void putComponent(int id, int count, const std::vector<component_piece>& pieces);
    // Removes the piece at 1-based `order`; false (logged) when the part or the order is not held.
    bool deleteComponent(int id, int order);

private:
    playermodel& model_;
    bool ready_ = false;
};
