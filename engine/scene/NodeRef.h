#pragma once
// A weak reference to a node that survives frames: an id and a generation.
// It tells whether the node still lives; a destroyed node's slot gets a new
// generation, so an old ref never finds a newer node that reuses the slot.

#include <cstdint>

#include "engine/scene/Node.h"

namespace engine {

namespace detail {
Node* lookupNode(uint32_t id, uint32_t generation);  // nullptr once the node is gone
}

template <class T>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* node)  // NOLINT: implicit, so a raw pointer can be captured as a ref
        : id_(node ? node->getNodeId() : 0), generation_(node ? node->getNodeGeneration() : 0) {}

    // The node while it lives, else nullptr. T is the type the ref was made from.
    T* get() const { return static_cast<T*>(detail::lookupNode(id_, generation_)); }
    bool isAlive() const { return get() != nullptr; }
    explicit operator bool() const { return isAlive(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { id_ = generation_ = 0; }
    bool operator==(const NodeRef& o) const { return id_ == o.id_ && generation_ == o.generation_; }

private:
    uint32_t id_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
