#pragma once
// Builds signed hot-update packages (docs/update.md): Ed25519 key pairs, the
// manifest of a folder's files, its signature, and the zip that carries them.
// Used by the rkpack tool and by the tests' update server.
//
// Private keys are PEM (PKCS #8) texts, as `openssl genpkey -algorithm ed25519`
// writes them; public keys are Base64 of the raw 32 bytes, the form the
// client's update_public_key setting takes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/update/UpdateFormats.h"

namespace rkpack {

struct KeyPair {
    std::string privatePem;  // secret
    std::string publicKey;   // Base64 of 32 bytes
};

std::optional<KeyPair> generateKeyPair(std::string& error);
std::optional<std::string> publicKeyOf(const std::string& privatePem, std::string& error);
// The 64-byte signature of `message`.
std::optional<std::string> signMessage(const std::string& privatePem, std::string_view message,
                                       std::string& error);

// One entry of a zip as it is written; names are taken as they stand (tests write unsafe ones on purpose).
struct ZipItem {
    std::string name;
    std::string bytes;     // the content, or a link's target
    bool symlink = false;  // recorded as a Unix symbolic link
};
std::optional<std::string> writeZip(const std::vector<ZipItem>& items,
                                    std::string& error);  // the archive's bytes

struct PackageFile {
    std::string path;  // relative, '/' separated
    std::string bytes;
};

engine::UpdateManifest manifestFor(int number, const std::string& version,
                                   const std::vector<PackageFile>& files);

// The zip items of a package: manifest.json, manifest.sig and the files.
std::optional<std::vector<ZipItem>> packageItems(int number, const std::string& version,
                                                 const std::vector<PackageFile>& files,
                                                 const std::string& privatePem, std::string& error);
std::optional<std::string> buildPackage(int number, const std::string& version,
                                        const std::vector<PackageFile>& files, const std::string& privatePem,
                                        std::string& error);

// Every regular file below `folder`, by relative path in name order. Links and
// names a package may not hold are refused.
std::optional<std::vector<PackageFile>> readFolder(const std::string& folder, std::string& error);

}  // namespace rkpack
