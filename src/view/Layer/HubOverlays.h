#pragma once
// Stand-ins for the player services' overlays that the hub opens, until their
// own work replaces them: the daily sign-in (SignLayer), the share sheet
// (ShareLayer) and the events (ActivityLayer). Each is a full-screen layer
// that takes every touch, with a close button "button_close" that removes it;
// the close callback given to create runs when it leaves the scene. The
// notice board the hub opens is PublishnoticeLayer.

#include <functional>
#include <memory>

#include "engine/scene/Layer.h"

// The shared body of the three stand-ins.
class HubOverlay : public engine::Layer {
public:
    static constexpr const char* kCloseName = "button_close";

    void onExit() override;

protected:
    HubOverlay(const char* name, std::function<void()> onClose);

private:
    std::function<void()> onClose_;
};

class SignLayer final : public HubOverlay {
public:
    static std::unique_ptr<SignLayer> create(std::function<void()> onClose = {});
    explicit SignLayer(std::function<void()> onClose) : HubOverlay("SignLayer", std::move(onClose)) {}
};

class ShareLayer final : public HubOverlay {
public:
    static std::unique_ptr<ShareLayer> create();
    ShareLayer() : HubOverlay("ShareLayer", {}) {}
};

class ActivityLayer final : public HubOverlay {
public:
    static std::unique_ptr<ActivityLayer> create(std::function<void()> onClose = {});
    explicit ActivityLayer(std::function<void()> onClose) : HubOverlay("ActivityLayer", std::move(onClose)) {}
};
