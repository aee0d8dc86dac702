#pragma once
// GetRoleAnimationLayer: the full-screen reveal of a girl just won: her
// picture fading in over a faint second picture, her name and description in
// a box that comes into view tile by tile, falling particles, stars and a
// sound. At most one exists: while one is shown, a new girl rebuilds it
// (init on getInstance()) instead of making a second, and only a new one is
// added to the scene (z 999; the main scene's first-start reveal is its
// child). Unless held, a tap from 2 s on closes it; the exit callback of the
// latest build runs when it leaves the scene.
//
// The girl is given by a hero card's item id (the card's girl in the look of
// its element) or by a soul id (her default look).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/NodeRef.h"

class GetRoleAnimationLayer final : public engine::Layer {
public:
    static constexpr const char* kName = "GetRoleAnimationLayer";  // also its texture set
    static constexpr const char* kBackgroundName = "reveal_background";
    static constexpr const char* kRoleName = "reveal_role";
    static constexpr const char* kNameLabel = "reveal_name";
    static constexpr const char* kDescLabel = "reveal_descrip";
    static constexpr double kTapAfterSeconds = 2;

    static std::unique_ptr<GetRoleAnimationLayer> create(int id, std::function<void()> onExit = nullptr,
                                                         bool hold = false);
    static GetRoleAnimationLayer* getInstance() { return current_.get(); }
    // The shown reveal rebuilt for `id`, or a new one added to `parent` at z.
    static GetRoleAnimationLayer* show(engine::Node* parent, int z, int id,
                                       std::function<void()> onExit = nullptr, bool hold = false);

    // Builds the reveal on this instance (again on the shown one: its new root lies above the last).
    void init(int id, std::function<void()> onExit = nullptr, bool hold = false);

    // The look shown for an id: {model id, soul id}; nullopt when neither table knows it.
    struct Look {
        int model = 0;
        int soul = 0;
    };
    static std::optional<Look> lookOf(int id);
    // Six stars of `picture` on an info box `width` wide and `height` high, three at each end at
    // scales 1, 0.4 and 0.5, named "star_1" .. "star_6".
    static void addStars(engine::Node* box, float width, float height, const std::string& picture);

    const std::vector<int>& shown() const { return shown_; }  // ids, in order of building
    bool isHeld() const { return hold_; }
    bool isClosable() const { return closable_; }

    void onEnter() override;
    void onExit() override;

private:
    void showRole(engine::Node* root, const Look& look);
    void showInfo(engine::Node* root, const Look& look);
    void showEffect(engine::Node* root);

    std::vector<int> shown_;
    std::function<void()> onExit_;
    bool hold_ = false;
    bool closable_ = false;
    int build_ = 0;  // the latest build; an earlier build's timer does nothing
    inline static engine::NodeRef<GetRoleAnimationLayer> current_;
};
