#pragma once
// Who a request callback or a listener belongs to, and the lists that hold
// such callbacks.
//
// An Owner is a node (held as a NodeRef: gone once the node is destroyed) or
// a manager's OwnerToken (gone once the token is destroyed, i.e. with the
// manager that holds it as a member). A default Owner belongs to nobody: the
// callback lives as long as the list that holds it (the session's own
// listeners). A callback whose owner is gone is never called again and is
// dropped at the list's next walk.
//
//   class item_manager { ... OwnerToken owner_; };        // listeners die with the manager
//   network::getInstance().rpc("x", fields, owner_, cb);  // or `this` from a node

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/scene/NodeRef.h"

// The life of a manager's callbacks: alive while this object lives. Not copyable:
// a copy would be a second life.
class OwnerToken {
public:
    OwnerToken() : life_(std::make_shared<char>(0)) {}
    OwnerToken(const OwnerToken&) = delete;
    OwnerToken& operator=(const OwnerToken&) = delete;

    // Ends the life early: every callback of this token is gone, later ones live.
    void renew() { life_ = std::make_shared<char>(0); }

private:
    friend class Owner;
    std::shared_ptr<char> life_;
};

class Owner {
public:
    Owner() = default;                                             // nobody: lives with the list
    Owner(engine::Node* node) : kind_(Kind::Node), node_(node) {}  // NOLINT: implicit, `this` of a node
    Owner(const OwnerToken& token) : kind_(Kind::Token), token_(token.life_) {}  // NOLINT: implicit

    // A node destroyed, a token destroyed or renewed; a null node counts as gone.
    bool isGone() const {
        switch (kind_) {
            case Kind::Node:
                return !node_.isAlive();
            case Kind::Token:
                return token_.expired();
            default:
                return false;
        }
    }
    // The owning node while it lives, else nullptr (also for token owners).
    engine::Node* node() const { return kind_ == Kind::Node ? node_.get() : nullptr; }

private:
    enum class Kind { Nobody, Node, Token };
    Kind kind_ = Kind::Nobody;
    engine::NodeRef<engine::Node> node_;
    std::weak_ptr<char> token_;
};

namespace detail {
struct CallbackSlots {
    std::set<uint64_t> live;
};
}  // namespace detail

// Removes its callback on request; copies share it. Dropping a handle keeps the callback.
class CallbackHandle {
public:
    CallbackHandle() = default;
    bool isRegistered() const {
        auto slots = slots_.lock();
        return slots && slots->live.count(id_) != 0;
    }
    void remove() const {
        if (auto slots = slots_.lock()) slots->live.erase(id_);
    }
    explicit operator bool() const { return isRegistered(); }

private:
    template <class>
    friend class OwnedCallbacks;
    CallbackHandle(std::weak_ptr<detail::CallbackSlots> slots, uint64_t id)
        : slots_(std::move(slots)), id_(id) {}
    std::weak_ptr<detail::CallbackSlots> slots_;
    uint64_t id_ = 0;
};

// Callbacks of type Fn with their owners, in the order added. Walking takes a
// snapshot: one added meanwhile is first called at the next walk, one removed
// (or whose owner goes) meanwhile is not called any more.
template <class Fn>
class OwnedCallbacks {
public:
    CallbackHandle add(Owner owner, Fn fn) {
        const uint64_t id = ++lastId_;
        items_.push_back({id, std::move(owner), std::make_shared<Fn>(std::move(fn))});
        slots_->live.insert(id);
        return CallbackHandle(slots_, id);
    }

    // Calls `call(fn)` for each live callback whose owner lives, in order.
    template <class Call>
    void each(Call&& call) {
        prune();
        const std::vector<Item> snapshot = items_;
        for (const Item& item : snapshot) {
            if (!slots_->live.count(item.id) || item.owner.isGone()) continue;
            call(*item.fn);
        }
    }

    // Live callbacks whose owners live.
    size_t size() const {
        size_t n = 0;
        for (const Item& item : items_) n += slots_->live.count(item.id) && !item.owner.isGone();
        return n;
    }
    void clear() {
        items_.clear();
        slots_->live.clear();
    }

private:
    struct Item {
        uint64_t id;
        Owner owner;
        std::shared_ptr<Fn> fn;  // shared with a walk's snapshot
    };

    void prune() {
        std::erase_if(items_, [&](const Item& item) {
            const bool gone = !slots_->live.count(item.id) || item.owner.isGone();
            if (gone) slots_->live.erase(item.id);
            return gone;
        });
    }

    std::shared_ptr<detail::CallbackSlots> slots_ = std::make_shared<detail::CallbackSlots>();
    std::vector<Item> items_;
    uint64_t lastId_ = 0;
};
