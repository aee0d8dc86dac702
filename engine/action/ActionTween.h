#pragma once
// Tweens a named value from `from` to `to` and hands each new value, with its
// key, to a callback (for properties the engine does not know).

#include <functional>
#include <string>

#include "engine/action/Action.h"

namespace engine {

class ActionTween : public ActionImpl<ActionTween, ActionInterval> {
public:
    using Callback = std::function<void(float value, const std::string& key)>;

    ActionTween(double duration, std::string key, float from, float to, Callback callback)
        : key_(std::move(key)), from_(from), to_(to), callback_(std::move(callback)) {
        setDuration(duration);
    }
    static std::unique_ptr<ActionTween> create(double duration, const std::string& key, float from, float to,
                                               Callback callback) {
        return std::make_unique<ActionTween>(duration, key, from, to, std::move(callback));
    }
    std::unique_ptr<Action> reverse() const override {
        return create(getDuration(), key_, to_, from_, callback_);
    }
    void update(double t) override {
        if (callback_) callback_(t >= 1 ? to_ : static_cast<float>(from_ + (to_ - from_) * t), key_);
    }
    const std::string& getKey() const { return key_; }

private:
    std::string key_;
    float from_, to_;
    Callback callback_;
};

}  // namespace engine
