#pragma once
// BarrageLayer: a storm of texts that scroll across the screen from the
// right, one launched per tick from a queue in random order, on lines 50
// points apart from the top down (22 lines, then the top again). Labels are
// made once, by setScrollConfig, and reused: a text waits in the queue while
// every label is on its way. A callback registered with
// registerNoTextCallback runs once, a scroll time after the last launch (at
// once when nothing was ever queued).
//
// With the cover, a 640 x 1136 panel of (15, 15, 15) at opacity 150 lies under
// the texts and takes every touch.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
class Label;
}

class BarrageLayer final : public engine::Layer {
public:
    static constexpr const char* kBackdropName = "barrage_backdrop";
    static constexpr const char* kLineName = "barrage_line";
    static constexpr const char* kFont = "fonts/W5.ttf";
    static constexpr float kBaseSize = 22;  // sizes are relative to it
    static constexpr float kLineSpacing = 50;
    static constexpr float kTopMargin = 25;
    static constexpr float kLowestLine = 20;

    struct Line {
        std::string text;
        engine::Color3B color = engine::Color3B::white();
        bool bold = false;  // kept, not drawn
        float size = kBaseSize;
        float posx = 0;  // start x
    };

    static std::unique_ptr<BarrageLayer> create(bool withCover);

    // Queues `count` copies (at least one), each with its own start x from SCREEN_WIDTH to + 100.
    void addText(const std::string& text, engine::Color3B color = engine::Color3B::white(), bool bold = false,
                 float size = kBaseSize, int count = 1);
    struct Entry {
        Line line;
        int count = 1;
    };
    void setText(const std::vector<Entry>& entries);  // each entry `count` times, its fields as given
    void setDelayTime(double seconds) { delayTime_ = seconds; }
    void setScrollTime(double seconds) { scrollTime_ = seconds; }
    // Both, and the label pool: ceil(scroll / delay) hidden labels.
    void setScrollConfig(double delay, double scroll);
    void registerNoTextCallback(std::function<void()> callback);
    void run();  // the per-frame launches; a second call does nothing

    const std::vector<Line>& added() const { return added_; }  // every text queued, in order of queuing
    size_t waiting() const { return texts_.size(); }
    size_t poolSize() const { return labels_.size(); }
    size_t freeLabels() const { return textpool_.size(); }
    int launched() const { return launched_; }
    double delayTime() const { return delayTime_; }
    double scrollTime() const { return scrollTime_; }

private:
    void update(double dt);
    void launch(Line line, engine::Label* label);
    void queue(Line line);

    std::vector<Line> added_;
    std::deque<Line> texts_;
    std::vector<engine::NodeRef<engine::Label>> labels_;    // every label of the pool
    std::vector<engine::NodeRef<engine::Label>> textpool_;  // those free for a launch
    int lines_ = 1;
    double delayTime_ = 0.08;
    double delayTimeCount_ = 0;
    double scrollTime_ = 4;
    struct NoText {
        std::function<void()> callback;
        bool called = false;
        double delay = 0;
    };
    std::optional<NoText> noText_;
    engine::TimerHandle tick_;
    bool running_ = false;
    int launched_ = 0;
};
