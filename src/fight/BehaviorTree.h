#pragma once
// A fighter's behaviour tree as data (docs/fight.md): read once from
// "fight/behavior/<name>.json", validated whole, and kept as flat nodes for
// the runner. Leaves name operations of the fighter from a fixed table, chosen
// here: an unknown name fails the whole file with "do a nil behavior <name>",
// so nothing is ever looked up by name while a fight runs.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The leaves a behaviour tree may name (operations of FightCharacter).
enum class BehaviorLeafOp : uint8_t {
    lock_target_pool,
    lock_target_by_condition,
    lock_target_in_area,
    lock_distance_by_targetpool,
    lock_distance,
    check_target_distance,
    check_targetpool_hp_percent,
    check_character_hp_percent,
    check_targetpool_in_area,
    can_xp_usable,
    useSkill,
    move_forward,
    move_to_target,
    wait,
    change_to_invincible,
    remove_invincible,
};

// A check leaf compares its measured value (a) with its parameter (b).
enum class CompareOp : uint8_t { lt, le, eq, gt, ge, ne, both, either, never };
CompareOp compareOpFor(std::string_view text);  // "<" "<=" "=" ">" ">=" "~=" "and" "or"; else never
bool compareByOperator(CompareOp op, std::optional<double> a, std::optional<double> b);

enum class LockCondition : uint8_t {
    nearest,
    farest,
    middle,
    hp_lowest,
    hp_highest,
    hp_percent_lowest,
    hp_percent_highest,
    random,
    all,
    other,  // locks nothing (and the leaf succeeds)
};
LockCondition lockConditionFor(std::string_view text);

struct BehaviorLeaf {
    BehaviorLeafOp op = BehaviorLeafOp::wait;
    std::string method;            // as written, for messages
    std::string text;              // a text parameter: pool, skill kind, condition word
    std::optional<double> number;  // a number parameter: distance, share, seconds, area
    bool useRange = false;         // a text distance or area: the fighter's range
    LockCondition condition = LockCondition::other;
    double center = 0, left = 0, right = 0, count = 0;  // check_targetpool_in_area
    CompareOp cmp = CompareOp::never;
    bool yield = false;  // hold after the leaf succeeds
};

struct BehaviorNode {
    enum class Kind : uint8_t { leaf, sequence, selector, circle };
    Kind kind = Kind::selector;
    int leaf = -1;     // index of the leaf (kind leaf)
    int maxround = 0;  // circle
    std::vector<int> children;
};

class BehaviorTree {
public:
    // Reads a tree module from its text; `name` names it in messages.
    static BehaviorTree parse(std::string_view text, const std::string& name);
    // Reads "fight/behavior/<name>.json" through the search paths.
    static BehaviorTree load(const std::string& name);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }  // the first fault, "" when valid
    const std::string& name() const { return name_; }

    int mainRoot() const { return main_; }
    int xpRoot() const { return xp_; }  // -1 without an xp tree
    // The root of a pass runs as a sequence when its type is "sequence", else as a selector.
    bool rootIsSequence(int root) const { return nodes_[root].kind == BehaviorNode::Kind::sequence; }
    const BehaviorNode& node(int index) const { return nodes_[index]; }
    const BehaviorLeaf& leaf(int index) const { return leaves_[index]; }
    size_t nodeCount() const { return nodes_.size(); }

private:
    friend class BehaviorTreeReader;
    std::string name_;
    std::string error_;
    std::vector<BehaviorNode> nodes_;
    std::vector<BehaviorLeaf> leaves_;
    int main_ = -1;
    int xp_ = -1;
};

// The trees of one fight, each read once and shared by every fighter that names it.
class BehaviorTrees {
public:
    // The tree of a unit's cfg ("fight.behavior.<name>", or a bare name).
    const BehaviorTree& get(const std::string& cfg);
    // A tree given as text under a name (tests and tools). It replaces one read before for
    // fighters made later; runners made earlier keep the tree they hold.
    const BehaviorTree& add(const std::string& name, std::string_view text);

private:
    std::map<std::string, std::unique_ptr<BehaviorTree>> trees_;
    std::vector<std::unique_ptr<BehaviorTree>> replaced_;  // still held by earlier runners
};
