#pragma once
// The roster's unit models: a girl's model for one look and costume, filled
// from the player model (the account's power and element values, her clothes
// level) and with her parts applied, as the battle fills hers.

#include <string>

#include "fight/model_manager.h"

// The chosen costume of a girl's look; -1 when none is chosen.
int soulConfigOf(int soul, const std::string& element);

// `model` (already init()ed) filled for `soul` in `element` wearing `dress` (-1 none), with the
// girl's worn parts applied.
void fillRoleModel(model_manager& model, int soul, const std::string& element, int dress);
