/*
 * Keeps two file-wide values, the registered hub and the preset room's name; a preset is stored
 * before the hub is told, so a rebuild reads the new one.
 */
#include "view/Layer/lab/LabHubLink.h"

namespace {

LabHubLink* openHub = nullptr;
std::string preset;

}  // namespace

LabHubLink* LabHubLink::open() {
    return openHub;
}

void LabHubLink::setOpen(LabHubLink* hub) {
    openHub = hub;
}

void LabHubLink::setSwitchLabType(const std::string& room) {
    preset = room;
    if (openHub) openHub->presetChanged(room);
}

const std::string& LabHubLink::presetRoom() {
    return preset;
}

void LabHubLink::clearPresetRoom() {
    preset.clear();
}
