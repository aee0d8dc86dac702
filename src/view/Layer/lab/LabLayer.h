#pragma once
// The production hub: one button per lab room with its level or lock text, a
// red dot on the rooms with something to collect, the room screens opened as
// its children at z 10, and the lab upgrade countdown driven once a second
// while it is open. One hub at a time (getInstance).
//
// The preset room (setSwitchLabType) names a room screen to open by itself
// when the rooms are next built; it is kept by LabHubLink, open hub or not,
// and cleared when the hub leaves.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/lab/lab_manager.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/lab/LabHubLink.h"

class LabLayer final : public Screen<LabLayer>, public ReloadableLayer, public LabHubLink {
public:
    static constexpr const char* kLayoutFile = "StageRes/Produce.UiJson";
    static constexpr double kTickSeconds = 1;
    static constexpr int kRoomZOrder = 10;

    struct RoomScreen {
        int labtype;
        const char* button;      // "button_room1"
        const char* childName;   // the room screen's name under the hub
        const char* presetName;  // the name setSwitchLabType uses; null: none
        const char* lockText;
        bool redDot;
    };
    static const std::array<RoomScreen, 4> kRooms;  // by room type 1..4

    static std::unique_ptr<LabLayer> create();
    LabLayer();
    ~LabLayer() override;

    // Rebuilds the four room buttons and their red dots from the record.
    void updateLabInfos(const lab_state_record& record) override;
    // Closes the room screens, asks for the lab state again and rebuilds.
    void reloadLayer() override;
    // The room screen to open next ("CommandLayer", "SmeltLayer", "CompoundLabLayer").
    static void setSwitchLabType(const std::string& name);
    // Refreshes the red dots of the unlocked rooms of `rooms` (room type t at t - 1).
    void updateAlert(const std::vector<proto::lab_room>& rooms);
    // The room screens call this on the open hub when they close: the lab state's rooms.
    void updateAlert() override;
    void presetChanged(const std::string& room) override;

    const std::string& currentRoom() const { return currentRoom_; }
    engine::Button* roomButton(int labtype) const;

private:
    void onScreenEnter() override;
    void onScreenExit() override;
    void buildRooms(const lab_state_record& record);
    void openRoom(const RoomScreen& room);
    bool isRoomOpen(const RoomScreen& room) const;
    void startTick();

    std::array<engine::Button*, 4> buttons_{};
    std::string currentRoom_;
    lab_state_record snapshot_;
    engine::TimerHandle tick_;
    bool entered_ = false;
};
