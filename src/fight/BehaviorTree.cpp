/*
 * Turns the JSON of a behaviour tree into two flat arrays, nodes and leaves, linked by index.
 * BehaviorTrees::get looks in its cache and otherwise calls load, which finds the file and passes
 * its text to parse; there a BehaviorTreeReader fills the tree. Words for operators, conditions
 * and leaf methods become enum values during reading, so a fight needs no text lookups for them. A
 * fault does not leave parse as an exception: it becomes the tree's error text, and callers must
 * check ok() before using a root index.
 */
#include "fight/BehaviorTree.h"

#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

using nlohmann::json;

// What a leaf takes as its param.
enum class ParamKind { none, text, optionalText, number, distance, area, poolArea };

// One row ties a method name to its operation and to the shape its param must have. A new leaf
// needs a row in kLeaves and a matching array size; a size too large leaves a blank row that
// matches an empty method name.
struct LeafSpec {
    std::string_view method;
    BehaviorLeafOp op;
    ParamKind param;
};

// The fixed table of the fighters' leaves.
constexpr std::array<LeafSpec, 16> kLeaves = {{
    {"lock_target_pool", BehaviorLeafOp::lock_target_pool, ParamKind::optionalText},
    {"lock_target_by_condition", BehaviorLeafOp::lock_target_by_condition, ParamKind::text},
    {"lock_target_in_area", BehaviorLeafOp::lock_target_in_area, ParamKind::area},
    {"lock_distance_by_targetpool", BehaviorLeafOp::lock_distance_by_targetpool, ParamKind::none},
    {"lock_distance", BehaviorLeafOp::lock_distance, ParamKind::number},
    {"check_target_distance", BehaviorLeafOp::check_target_distance, ParamKind::distance},
    {"check_targetpool_hp_percent", BehaviorLeafOp::check_targetpool_hp_percent, ParamKind::number},
    {"check_character_hp_percent", BehaviorLeafOp::check_character_hp_percent, ParamKind::number},
    {"check_targetpool_in_area", BehaviorLeafOp::check_targetpool_in_area, ParamKind::poolArea},
    {"can_xp_usable", BehaviorLeafOp::can_xp_usable, ParamKind::none},
    {"useSkill", BehaviorLeafOp::useSkill, ParamKind::text},
    {"move_forward", BehaviorLeafOp::move_forward, ParamKind::none},
    {"move_to_target", BehaviorLeafOp::move_to_target, ParamKind::distance},
    {"wait", BehaviorLeafOp::wait, ParamKind::number},
    {"change_to_invincible", BehaviorLeafOp::change_to_invincible, ParamKind::none},
    {"remove_invincible", BehaviorLeafOp::remove_invincible, ParamKind::none},
}};

// The one exception type that parse turns into an error text. The reader therefore checks a JSON
// value's type before get(), since the library's own type errors would pass through parse to the
// caller.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Names of modules are plain words: they become part of a file path.
bool isModuleName(std::string_view name) {
    if (name.empty()) return false;
    // Dots and slashes are refused, so "../x" cannot lead out of the behaviour folder. The cast is
    // needed because isalnum is undefined for negative char values.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

}  // namespace

CompareOp compareOpFor(std::string_view text) {
    if (text == "<") return CompareOp::lt;
    if (text == "<=") return CompareOp::le;
    if (text == "=") return CompareOp::eq;
    if (text == ">") return CompareOp::gt;
    if (text == ">=") return CompareOp::ge;
    if (text == "~=") return CompareOp::ne;
    if (text == "and") return CompareOp::both;
    if (text == "or") return CompareOp::either;
    // An unknown operator does not fail the file: "==" ends up here, and its comparison is then
    // false for any values.
    return CompareOp::never;
}

// Tests presence for `both` and `either`, and values for the rest. A present 0 counts as present:
// with a = 0 and b missing, `both` is false and `either` is true.
bool compareByOperator(CompareOp op, std::optional<double> a, std::optional<double> b) {
    switch (op) {
        case CompareOp::both:
            return a.has_value() && b.has_value();
        case CompareOp::either:
            return a.has_value() || b.has_value();
        case CompareOp::never:
            return false;
        default:
            break;
    }
    // A missing value fails the remaining operators, `ne` included: nothing compared with 5 is
    // false, not "different". It also guards the dereferences below.
    if (!a || !b) return false;
    switch (op) {
        case CompareOp::lt:
            return *a < *b;
        case CompareOp::le:
            return *a <= *b;
        case CompareOp::eq:
            // Exact comparison of doubles, without tolerance: a computed 0.1 + 0.2 does not equal
            // 0.3.
            return *a == *b;
        case CompareOp::gt:
            return *a > *b;
        case CompareOp::ge:
            return *a >= *b;
        case CompareOp::ne:
            return *a != *b;
        default:
            return false;
    }
}

LockCondition lockConditionFor(std::string_view text) {
    static const std::array<std::pair<std::string_view, LockCondition>, 9> table = {{
        {"nearest", LockCondition::nearest},
        {"farest", LockCondition::farest},
        {"middle", LockCondition::middle},
        {"hp_lowest", LockCondition::hp_lowest},
        {"hp_highest", LockCondition::hp_highest},
        {"hp_percent_lowest", LockCondition::hp_percent_lowest},
        {"hp_percent_highest", LockCondition::hp_percent_highest},
        {"random", LockCondition::random},
        {"all", LockCondition::all},
    }};
    for (const auto& [name, condition] : table)
        if (name == text) return condition;
    // An unknown word is accepted and becomes `other`, so a misspelt condition shows up as a leaf
    // that locks nothing, not as a load error.
    return LockCondition::other;
}

// Builds a tree from its JSON, node by node; the first fault stops it.
class BehaviorTreeReader {
public:
    // Keeps a reference, so the tree must outlive the reader. As a friend it writes the tree's
    // private members directly.
    explicit BehaviorTreeReader(BehaviorTree& tree) : tree_(tree) {}

    void read(std::string_view text) {
        // The last argument turns the parser's exceptions off; bad input comes back as a discarded
        // value, tested next.
        json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded()) throw LoadError("is not valid JSON");
        if (!doc.is_object() || !doc.contains("behavior") || !doc["behavior"].is_object())
            throw LoadError("has no behavior record");
        const json& behavior = doc["behavior"];
        // Read before main, because a ref in main needs the index of the finished xp tree. While
        // xp itself is being read, xp_ is still -1, so a ref inside it is refused and the tree
        // cannot contain itself.
        if (behavior.contains("xp")) tree_.xp_ = root(behavior["xp"], "xp");
        if (!behavior.contains("main")) throw LoadError("has no main tree");
        tree_.main_ = root(behavior["main"], "main");
    }

private:
    // A root has to be a composite of its own: a single leaf, or a main that is just a ref to xp,
    // is refused.
    int root(const json& j, const char* which) {
        if (!j.is_object() || j.contains("method") || j.contains("ref"))
            throw LoadError(std::string("the ") + which + " tree must be a composite");
        return node(j, true);
    }

    // Returns the node's index in nodes_. Children are stored before their parent, so a parent's
    // index is higher than those of its children, and a root is the last node of its tree.
    int node(const json& j, bool isRoot) {
        if (!j.is_object()) throw LoadError("a node is not an object");
        // Checked first, so an object with a method is a leaf even if it also has a ref, a type or
        // children, which are then ignored.
        if (j.contains("method")) return leafNode(j);
        if (j.contains("ref")) {
            if (!j["ref"].is_string() || j["ref"] != "xp") throw LoadError("a ref names no tree but \"xp\"");
            if (tree_.xp_ < 0) throw LoadError("a ref names the xp tree, which it has not");
            // The xp tree is shared, not copied: its root index simply becomes a child here, and
            // nodeCount counts its nodes once.
            return tree_.xp_;
        }
        // Built as a local and stored at the end, because reading the children grows nodes_ and
        // would invalidate a reference into it.
        BehaviorNode n;
        // A type that is missing or not a text becomes "", which a root accepts and a nested
        // composite does not.
        const std::string type =
            j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
        if (type == "sequence") {
            n.kind = BehaviorNode::Kind::sequence;
        } else if (type == "selector") {
            n.kind = BehaviorNode::Kind::selector;
        } else if (type == "circle") {
            n.kind = BehaviorNode::Kind::circle;
            // The number must be written as an integer: 3 passes, while 3.0 is a floating-point
            // value to the parser and is refused.
            if (!j.contains("maxround") || !j["maxround"].is_number_integer())
                throw LoadError("a circle has no whole maxround");
            n.maxround = j["maxround"].get<int>();
        } else if (isRoot) {
            n.kind = BehaviorNode::Kind::selector;  // a root without a type runs as a selector
        } else {
            throw LoadError("a composite has no type sequence, selector or circle");
        }
        if (!j.contains("children") || !j["children"].is_array())
            throw LoadError("a composite has no children list");
        // An empty list is accepted. Passing false means that nested composites must state their
        // type.
        for (const json& child : j["children"]) n.children.push_back(node(child, false));
        // Example: xp holds one leaf, main holds a ref and a leaf. The xp leaf is node 0 and the
        // xp root 1; main's leaf is 2 and its root 3, with children 1 and 2.
        tree_.nodes_.push_back(std::move(n));
        return int(tree_.nodes_.size()) - 1;
    }

    // Adds one entry to leaves_ and one node pointing at it, and returns the index of the node,
    // not of the leaf.
    int leafNode(const json& j) {
        if (!j["method"].is_string()) throw LoadError("a leaf's method is not a text");
        const std::string method = j["method"].get<std::string>();
        const LeafSpec* spec = nullptr;
        for (const LeafSpec& s : kLeaves)
            if (s.method == method) spec = &s;
        if (!spec) throw LoadError("do a nil behavior " + method);
        BehaviorLeaf leaf;
        leaf.op = spec->op;
        // Set before readParam runs, which starts its messages with this name.
        leaf.method = method;
        // Optional for any leaf. Without it cmp keeps `never`, so a comparison made with it is
        // false.
        if (j.contains("operator")) {
            if (!j["operator"].is_string()) throw LoadError(method + ": its operator is not a text");
            leaf.cmp = compareOpFor(j["operator"].get<std::string>());
        }
        if (j.contains("yield")) {
            if (!j["yield"].is_boolean()) throw LoadError(method + ": yield is not true or false");
            leaf.yield = j["yield"].get<bool>();
        }
        // A null pointer stands for an absent param. A param written as JSON null still arrives as
        // a pointer and fails the type checks.
        readParam(leaf, *spec, j.contains("param") ? &j["param"] : nullptr);
        tree_.leaves_.push_back(std::move(leaf));
        BehaviorNode n;
        n.kind = BehaviorNode::Kind::leaf;
        n.leaf = int(tree_.leaves_.size()) - 1;
        tree_.nodes_.push_back(std::move(n));
        return int(tree_.nodes_.size()) - 1;
    }

    static double number(const json& j, const std::string& what) {
        if (!j.is_number()) throw LoadError(what + " is not a number");
        return j.get<double>();
    }

    // A number, or a text for the fighter's range.
    static void distance(BehaviorLeaf& leaf, const json& j, const std::string& what) {
        // The text itself is not examined: any string selects the fighter's range and leaves
        // `number` unset.
        if (j.is_string()) {
            leaf.useRange = true;
        } else {
            leaf.number = number(j, what);
        }
    }

    static void readParam(BehaviorLeaf& leaf, const LeafSpec& spec, const json* p) {
        const std::string what = leaf.method + ": its param";
        switch (spec.param) {
            // A param given to such a leaf is ignored, not refused.
            case ParamKind::none:
                return;
            case ParamKind::optionalText:
                if (p && !p->is_string()) throw LoadError(what + " is not a text");
                if (p) leaf.text = p->get<std::string>();
                return;
            case ParamKind::text:
                if (!p || !p->is_string()) throw LoadError(what + " is not a text");
                leaf.text = p->get<std::string>();
                // For useSkill the text stays as written; here it is also a condition word and is
                // translated once, at load.
                if (leaf.op == BehaviorLeafOp::lock_target_by_condition)
                    leaf.condition = lockConditionFor(leaf.text);
                return;
            case ParamKind::number:
                if (!p) throw LoadError(what + " is missing");
                leaf.number = number(*p, what);
                return;
            case ParamKind::distance:
                if (!p) throw LoadError(what + " is missing");
                distance(leaf, *p, what);
                return;
            case ParamKind::area:
                // The tests run left to right, so p is known to be an object before its keys are
                // touched.
                if (!p || !p->is_object() || !p->contains("area") || !p->contains("condition") ||
                    !(*p)["condition"].is_string())
                    throw LoadError(what + " is not {area, condition}");
                // Goes through distance(), so an area may also be a text that means the fighter's
                // range.
                distance(leaf, (*p)["area"], what + "'s area");
                leaf.text = (*p)["condition"].get<std::string>();
                leaf.condition = lockConditionFor(leaf.text);
                return;
            case ParamKind::poolArea:
                if (!p || !p->is_object()) throw LoadError(what + " is not {center, left, right, count}");
                // Checks the keys one by one so that the message can name the missing one, as in
                // "check_targetpool_in_area: its param lacks count".
                for (const char* key : {"center", "left", "right", "count"})
                    if (!p->contains(key)) throw LoadError(what + " lacks " + key);
                leaf.center = number((*p)["center"], what + "'s center");
                leaf.left = number((*p)["left"], what + "'s left");
                leaf.right = number((*p)["right"], what + "'s right");
                leaf.count = number((*p)["count"], what + "'s count");
                return;
        }
    }

    BehaviorTree& tree_;
};

BehaviorTree BehaviorTree::parse(std::string_view text, const std::string& name) {
    BehaviorTree tree;
    tree.name_ = name;
    try {
        BehaviorTreeReader(tree).read(text);
    } catch (const LoadError& e) {
        tree.error_ = e.what();
        // Drops the half-built arrays and resets both roots to -1, so a failed tree looks the same
        // wherever reading stopped.
        tree.nodes_.clear();
        tree.leaves_.clear();
        tree.main_ = tree.xp_ = -1;
        engine::logf("behaviour tree %s: %s", name.c_str(), e.what());
    }
    return tree;
}

// Does not throw for a bad name or a missing file: both give an empty tree with its error set and
// a log line.
BehaviorTree BehaviorTree::load(const std::string& name) {
    if (!isModuleName(name)) {
        BehaviorTree tree;
        tree.name_ = name;
        tree.error_ = "behaviour module \"" + name + "\" is not a plain name";
        engine::logf("%s", tree.error_.c_str());
        return tree;
    }
    const std::string path = "fight/behavior/" + name + ".json";
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        BehaviorTree tree;
        tree.name_ = name;
        tree.error_ = "behaviour module " + path + " not found";
        engine::logf("%s", tree.error_.c_str());
        return tree;
    }
    // The path is passed as the name, so messages about a loaded tree show which file is at fault.
    return parse(files->getStringFromFile(path), path);
}

const BehaviorTree& BehaviorTrees::get(const std::string& cfg) {
    constexpr std::string_view prefix = "fight.behavior.";
    // rfind with position 0 tests for the prefix at the start. "fight.behavior.boar" and "boar"
    // both become "boar" and share one tree.
    const std::string name = cfg.rfind(prefix, 0) == 0 ? cfg.substr(prefix.size()) : cfg;
    auto it = trees_.find(name);
    // A tree that failed to load is cached as well, so a bad file is read and logged once, not for
    // each fighter naming it.
    if (it == trees_.end())
        it = trees_.emplace(name, std::make_unique<BehaviorTree>(BehaviorTree::load(name))).first;
    // The tree lives on the heap behind its pointer, so the reference stays valid while the map
    // grows.
    return *it->second;
}

// The name is used as the key unchanged, while get strips the prefix, so pass the bare name here.
const BehaviorTree& BehaviorTrees::add(const std::string& name, std::string_view text) {
    auto tree = std::make_unique<BehaviorTree>(BehaviorTree::parse(text, name));
    auto& slot = trees_[name];
    // The old tree is moved aside, not destroyed, because runners may still refer to it. It is
    // kept until this BehaviorTrees goes. For a new name the slot is empty and nothing is kept.
    if (slot) replaced_.push_back(std::move(slot));
    slot = std::move(tree);
    return *slot;
}
