#pragma once
// The moments the screens and the battle stage report to the tutorial, in the names and
// codes its trigger list uses:
// - a screen entered or left by the switcher, by its registry name, and under the name the
//   list gives it: the home screen entered from another screen is "ChooseLayer" (the
//   stage choice), the hub "MainLayer0", the dungeon screen left "AdventureLayer";
// - a screen left also reports the return from its system: the codes of that system (its
//   screen code in tens, else in hundreds) are tried in order until one fires an entry;
// - the fight of a stage entered or left as "FightLayer" with its stage key: the first
//   fight of a player whose first class has not finished is "0-0" and is announced by
//   "FirstFight"; after it the story stages report "mode-stage".
// All of it goes through global_guideRun, and so is nothing with open_guide off.

#include <string>
#include <vector>

namespace guide_moments {

void screenEntered(const std::string& name, bool fromAnotherScreen);
void screenLeft(const std::string& name);

// The system codes reported when `screen` is left, in the order they are tried.
const std::vector<int>& systemBackCodes(const std::string& screen);

// A story fight begins on a stage; the first fight of a new player reports "0-0" instead.
void fightEntered(int mode, int stage);
// The fight of a stage has ended: the first fight once it is over, a story stage once its
// boss is beaten.
void fightLeft(int mode, int stage);
// Whether the fight being fought is a new player's first, keyed "0-0".
bool inFirstFight();

}  // namespace guide_moments
