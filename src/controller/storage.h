#pragma once
// The game's one device key-value store, a file in the writable folder. It is
// opened on first use from the folder FileUtils names at that moment, and stays
// open for the run. Player preferences and small client state live here under
// fixed keys; passwords never do (they go to the credential store).

#include "engine/storage/KeyValueStore.h"

namespace storage {

// The store, opened on first use in FileUtils' writable folder.
engine::KeyValueStore& keyValues();

// Closes the store; the next keyValues() opens it again from the writable
// folder of that moment. Used when the writable folder changes and by tests
// that play a restart of the client.
void closeKeyValues();

}  // namespace storage
