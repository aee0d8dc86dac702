#pragma once
// Fixture for the shell's services: the game on the headless scene (GameScene).

#include <vector>

#include "engine/scene/SpriteFrameCache.h"
#include "support/GameScene.h"

class ShellTest : public rktest::GameScene {
protected:
    ShellTest() : GameScene("rk-shell") {}

    // The running scene's children of a type, in drawing order.
    template <class T>
    std::vector<T*> childrenOf(engine::Node* parent) const {
        std::vector<T*> out;
        for (engine::Node* n : parent->getChildren()) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        }
        return out;
    }
};
