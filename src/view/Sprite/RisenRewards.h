#pragma once
// The view's side of the player services' floating rewards: each text rises
// with its item's icon (ItemSprite) or its sprite frame, scaled as asked.

#include <memory>

#include "controller/services_manager.h"

std::unique_ptr<services_feedback> makeServicesFeedback();
