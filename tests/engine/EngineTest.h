#pragma once
// Fixture for engine tests: the headless scene (a clean director with a 640 x 1136
// show-all view and a running scene; errors collected).

#include "support/HeadlessScene.h"

class EngineTest : public rktest::HeadlessScene {};
