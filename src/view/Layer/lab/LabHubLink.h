#pragma once
// What the room screens and the pop-up kit call on the open lab hub, which
// creates the rooms: the hub registers itself here while it is in the scene.
// The preset room is kept here too, open hub or not, so that the kit sets it
// without including the hub's screens.

#include <string>

#include "controller/lab/lab_manager.h"
#include "engine/scene/NodeRef.h"

class LabHubLink {
public:
    virtual ~LabHubLink() = default;
    // Rebuilds the room buttons from a lab-state record (after a started upgrade).
    virtual void updateLabInfos(const lab_state_record& record) = 0;
    // Refreshes the red dots from the lab state's rooms (a room screen closed).
    virtual void updateAlert() = 0;

    // Opens the room screen named `room` in place of the one shown (the preset was set first).
    virtual void presetChanged(const std::string& room) = 0;

    // The open hub, or null.
    static LabHubLink* open();

    // The room screen to open next ("CommandLayer", "SmeltLayer", "CompoundLabLayer"),
    // told to the open hub at once; cleared when the hub leaves.
    static void setSwitchLabType(const std::string& room);
    static const std::string& presetRoom();
    static void clearPresetRoom();

protected:
    static void setOpen(LabHubLink* hub);
};
