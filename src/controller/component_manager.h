#pragma once
// Part pieces in the inventory: one entry per part kind (kITEM_COMPONENT)
// whose `component_attrs` hold one record per piece, addressed by its 1-based
// order. Keeps the player model's component_count with every change.
//
// Stand-in: the characters-and-equipment work (the part screens, strengthen
// and forge) replaces this class; it keeps put and delete.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/playermodel.h"

// What the strengthen pop-up shows of one piece: its main attribute now and at the
// next level, its sub attributes by display name, the next level's materials.
struct component_strengthen_info {
    std::string mainName;                        // display name of the main attribute
    int mainValue = 0;                           // base + bonus of the current level
    int nextValue = 0;                           // base + bonus of the next level (the base at the top)
    std::map<std::string, int> subs;             // sub display name -> value
    std::vector<std::pair<int, int>> materials;  // {item id, count} of the next level
    int extra = 0;                               // the current strengthen level
};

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

    // ---- Strengthening a bag piece (item id, 1-based order). Stand-in until the parts work
    // brings "strengthen_component": the status and the info read the tables;
    // strengthenComponent sends nothing and calls back 0 (no change).
    bool getStrengthenStatus(int itemid, int order) const;
    component_strengthen_info getStrengthenInfo(int itemid, int order) const;
    void strengthenComponent(int itemid, int order, std::function<void(int code)> callback);

private:
    playermodel& model_;
    bool ready_ = false;
};
