#pragma once
// Chooses the account backend of a Game by the configuration's packagechannel
// (see account_manager.h).

#include <memory>
#include <string>

#include "controller/account/account_manager.h"

std::unique_ptr<account_manager> makeAccountBackend(const std::string& channel,
                                                    account_manager::Services services);
