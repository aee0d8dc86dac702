#pragma once
// PopGuideLayer: the full-screen tip picture after some story boss fights: a
// lost boss fight on the first 40 stages of a difficulty, or a won one on a
// stage that has a picture. It fades in over 0.5 s, takes and ignores touches
// for 2 s, then goes at the first tap. The caller adds it (z 999).

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/NodeRef.h"

struct PopGuideParams {
    static constexpr int fightfall = 0;     // boss fight lost
    static constexpr int fightsuccess = 1;  // boss fight won
    int guidetype = fightfall;
    int fightlevel = 0;       // stage within the difficulty
    int fightdifficulty = 1;  // 1 easy, 2 normal, 3 hard
};

class PopGuideLayer final : public engine::Layer {
public:
    static constexpr const char* kName = "PopGuideLayer";
    static constexpr const char* kPictureName = "guide_picture";
    static constexpr const char* kFirstPicture = "mainScenebg/zhi_lose.jpg";
    static constexpr double kFadeSeconds = 0.5;
    static constexpr double kLockedSeconds = 2;

    // The tip of that fight, or nullptr when none applies (a lost fight above stage 40, a won
    // fight without a picture for its difficulty and stage).
    static std::unique_ptr<PopGuideLayer> create(const PopGuideParams& params);
    static PopGuideLayer* getInstance() { return current_.get(); }
    // The picture that fight shows; nullopt when it shows none.
    static std::optional<std::string> pictureFor(const PopGuideParams& params);

    const std::string& picture() const { return picture_; }
    bool isClosable() const { return closable_; }

    void onEnter() override;
    void onExit() override;

private:
    std::string picture_;
    bool closable_ = false;
    inline static engine::NodeRef<PopGuideLayer> current_;
};
