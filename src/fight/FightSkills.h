#pragma once
// The skills wired into a fight: every fighter's skill uses are played by one
// SkillExecuter (its configurations read once) and every hit is resolved by
// the DamageResolver.

struct FightHooks;

void installFightSkills(FightHooks& hooks);
