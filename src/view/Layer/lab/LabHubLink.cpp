#include "view/Layer/lab/LabHubLink.h"

namespace {

LabHubLink* openHub = nullptr;

}  // namespace

LabHubLink* LabHubLink::open() {
    return openHub;
}

void LabHubLink::setOpen(LabHubLink* hub) {
    openHub = hub;
}
