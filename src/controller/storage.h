#pragma once
// The game's one device key-value store, a file in the writable folder. The
// Game owns it: it is opened on first use from the folder FileUtils names at
// that moment, and stays open while the Game lives (a restart of the client is
// a new Game). Player preferences and small client state live here under
// fixed keys; passwords never do (they go to the credential store).

#include <memory>

#include "engine/storage/KeyValueStore.h"

namespace storage {

// The Game's store, opened on first use in FileUtils' writable folder.
engine::KeyValueStore& keyValues();

// A store opened lazily; the Game holds one.
class LazyKeyValues {
public:
    engine::KeyValueStore& get();
    void close() { store_.reset(); }

private:
    std::unique_ptr<engine::KeyValueStore> store_;
};

}  // namespace storage
