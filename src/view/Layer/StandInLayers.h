#pragma once
// Stand-ins for the full screens of the registry that have no screen of their
// own: dungeons. It goes when its screen takes its registry row.
//
// A stand-in loads "StageRes/standin/<Class>.UiJson", whose root is the layout
// element the registry names and holds the elements that slide, resting where
// the screen shows them; it keeps the switch request's initparam, and records
// the calls the shell makes on the real screen, so that the switcher, the
// slides and the relogin can be driven now.

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "view/Layer/ScreenLayer.h"

template <class Self>
class StandInLayer : public Screen<Self> {
public:
    static std::unique_ptr<Self> create(std::any initparam = {}) {
        auto layer = std::make_unique<Self>();
        layer->initparam_ = std::move(initparam);
        return layer;
    }
    const std::any& initparam() const { return initparam_; }

protected:
    explicit StandInLayer(const char* className)
        : Screen<Self>(className, std::string("StageRes/standin/") + className + ".UiJson") {}

private:
    std::any initparam_;
};

// ---- The dungeon screen refreshes its level panel after a won dungeon fight.

class InstanceLayer final : public StandInLayer<InstanceLayer> {
public:
    InstanceLayer() : StandInLayer("InstanceLayer") {}
    void updataUI(int mode, int level) { updates.emplace_back(mode, level); }
    std::vector<std::pair<int, int>> updates;
};

// ---- Plain screens.

#define RK_PLAIN_STAND_IN(Name)                    \
    class Name final : public StandInLayer<Name> { \
    public:                                        \
        Name() : StandInLayer(#Name) {}            \
    };


#undef RK_PLAIN_STAND_IN

