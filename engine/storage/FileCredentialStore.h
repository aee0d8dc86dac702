#pragma once
// Desktop credential store: a folder of mode 0700 holding one file of mode 0600
// per key. A secret is written to a fresh temporary file (created with
// O_CREAT|O_EXCL and mode 0600 before any byte is written), synced, and renamed
// over the entry, so a reader sees the old secret or the new one, never a part.
// A temporary file that a killed writer left behind is removed when the store
// is next opened. File names are the hex spelling of the key, so no key can
// name a path.

#include <string>

#include "engine/storage/CredentialStore.h"

namespace engine {

class FileCredentialStore final : public CredentialStore {
public:
    static constexpr const char* kFolderName = "credentials";

    // Entries live in parentFolder/credentials (created on first use).
    explicit FileCredentialStore(const std::string& parentFolder);

    bool set(std::string_view key, std::string_view secret) override;
    std::optional<std::string> get(std::string_view key) override;
    bool remove(std::string_view key) override;

    const std::string& folder() const { return folder_; }
    std::string entryPath(std::string_view key) const;

private:
    bool ensureFolder();
    void removeStaleTemporaries();

    std::string folder_;
};

}  // namespace engine
