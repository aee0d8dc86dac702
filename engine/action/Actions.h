#pragma once
// Every timed action in one include.

#include "engine/action/Action.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionGrid.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/ActionManager.h"
#include "engine/action/ActionProgress.h"
#include "engine/action/ActionTween.h"
#include "engine/action/Animation.h"
