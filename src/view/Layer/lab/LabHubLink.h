#pragma once
// What the room screens call on the open lab hub, which creates them: the hub
// registers itself here while it is in the scene.

#include "controller/lab/lab_manager.h"
#include "engine/scene/NodeRef.h"

class LabHubLink {
public:
    virtual ~LabHubLink() = default;
    // Rebuilds the room buttons from a lab-state record (after a started upgrade).
    virtual void updateLabInfos(const lab_state_record& record) = 0;
    // Refreshes the red dots from the lab state's rooms (a room screen closed).
    virtual void updateAlert() = 0;

    // The open hub, or null.
    static LabHubLink* open();

protected:
    static void setOpen(LabHubLink* hub);
};
