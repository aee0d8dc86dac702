#pragma once
// The rows of a part piece's strengthen pop-up, shared by the roster and the
// bag: the piece's level now and next, its main value now and after the step,
// the sub-attribute bonus on odd levels, and the step's materials with the
// counts held.

#include <memory>

#include "controller/component_manager.h"
#include "view/Layer/PopLayer.h"

std::shared_ptr<PopParams> partStrengthenParams(const component_strengthen_info& before);
