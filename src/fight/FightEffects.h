#pragma once
// The combat effects wired into a fight: every fighter's status pool gets a
// status_manager and every buff a FightBuff icon.

struct FightHooks;

void installFightEffects(FightHooks& hooks);
