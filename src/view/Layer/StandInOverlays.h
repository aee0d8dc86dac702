#pragma once
// Stand-ins for the overlays the main scene opens, until their own work
// replaces them: the offline report's barrage (BarrageLayer) and result panel
// (FightResultLayer) and the speed-up chest (ChestLayer) of the battle stage.
// Each does what the main scene relies on and keeps what it was given, so that
// the scene flow can be driven and checked now; the art and the effects of the
// real overlays are not here.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
class Button;
}

// Lines of text that scroll across the screen from right to left; with `dim` a
// full-screen backdrop (RGB 15, 15, 15 at opacity 150) takes every touch.
// Queued lines start in random order, one each `interval`, each 50 points below
// the one before (from the top again once the screen is full), and cross the
// screen in `scrollTime`. The run-dry callback runs once, a scroll time after
// the last line started.
class BarrageLayer final : public engine::Layer {
public:
    static constexpr const char* kBackdropName = "barrage_backdrop";
    static constexpr const char* kLineName = "barrage_line";
    static constexpr float kBaseSize = 22;  // sizes are relative to it
    static constexpr float kLineSpacing = 50;
    static constexpr float kTopY = 1036;

    struct Line {
        std::string text;
        engine::Color3B color;
        bool bold = false;
        float size = kBaseSize;
    };

    static std::unique_ptr<BarrageLayer> create(bool dim);

    void addText(const std::string& text, engine::Color3B color = engine::Color3B::white(), bool bold = false,
                 float size = kBaseSize, int count = 1);
    void setScrollConfig(double interval, double scrollTime);
    void registerNoTextCallback(std::function<void()> callback);
    void run();

    const std::vector<Line>& added() const { return added_; }  // every queued line, in order of adding
    size_t waiting() const { return queue_.size(); }
    int started() const { return started_; }

private:
    void startNext();

    std::vector<Line> added_;
    std::deque<Line> queue_;
    double interval_ = 1;
    double scrollTime_ = 2.5;
    std::function<void()> noText_;
    engine::TimerHandle tick_;
    int started_ = 0;
    float nextY_ = kTopY;
    bool running_ = false;
};

// The idle-result panel: the report, and a confirm button that runs the report's
// callback and removes the panel.
class FightResultLayer final : public engine::Layer {
public:
    static constexpr const char* kConfirmName = "button_confirm";

    struct Report {
        int64_t time = 0;  // seconds
        int fightcount = 0;
        int diecount = 0;
        int64_t exp = 0;
        int64_t gold = 0;
        std::map<int, int64_t> itemcount;  // count per bag type
        std::function<void()> callback;
    };

    static std::unique_ptr<FightResultLayer> create(Report report);

    const Report& report() const { return report_; }
    engine::Button* confirmButton() const { return confirm_; }

private:
    Report report_;
    engine::Button* confirm_ = nullptr;
};

// The speed-up chest: it rides at a random x from 270 to 370 at y 368; a tap takes
// it away, and untapped it goes by itself after 14 s. (The speed-up token a tap
// gives belongs to the battle stage.)
class ChestLayer final : public engine::Layer {
public:
    static constexpr const char* kChestName = "chest";
    static constexpr double kLifeSeconds = 14;
    static std::unique_ptr<ChestLayer> create();
};
