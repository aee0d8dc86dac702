#pragma once
// The two documents of a hot update (docs/update.md): the version file the
// update server publishes, and the manifest signed inside each package.
// Parsing is strict: a document that is not exactly of the form is refused
// whole, with a reason for the log.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Compares dotted versions part by part: parts of digits as numbers, others as
// text, a number before any text, a missing part as 0 ("3.4" == "3.4.0" <
// "3.4.10" < "3.4.a"). <0, 0 or >0; a total order of the versions.
int compareVersions(const std::string& a, const std::string& b);

struct UpdatePackageInfo {
    int number = 0;       // 1 and up; the package is at <prefix><number>.zip
    std::string version;  // the client's version once this package is in place
};

struct VersionFile {
    std::string minClient;                    // clients below it must install a new client; "" for none
    std::vector<UpdatePackageInfo> packages;  // numbers and versions strictly rising

    // Packages a client of `installed` still needs, in order.
    std::vector<UpdatePackageInfo> packagesAfter(const std::string& installed) const;

    static std::optional<VersionFile> parse(const std::string& text, std::string& error);
    std::string toJson() const;
};

// The update-size table the update server publishes: a JSON object from a
// client version to the bytes of the update it needs. The size for `version`,
// nothing when the text is not such an object or has no whole, non-negative
// number for it.
std::optional<uint64_t> updateSizeFor(const std::string& tableText, const std::string& version);

// The marker an update writes into its staging folder before the first file
// moves into place ("commit.json"): the version being installed and the files
// to move, relative to the storage folder. Nothing when the text is not of that
// form; names are kept as written (the reader checks each before it uses it).
struct CommitMarker {
    std::string version;
    std::vector<std::string> files;

    static std::optional<CommitMarker> parse(const std::string& text);
    std::string toJson() const;
};

struct ManifestFile {
    std::string path;    // relative to the storage folder, '/' separated
    uint64_t size = 0;   // bytes
    std::string sha256;  // 64 lower-case hex digits
};

struct UpdateManifest {
    static constexpr int kFormat = 1;
    static constexpr const char* kEntryName = "manifest.json";     // at the package's root
    static constexpr const char* kSignatureName = "manifest.sig";  // Ed25519 over manifest.json's bytes

    int number = 0;
    std::string version;
    std::vector<ManifestFile> files;

    static std::optional<UpdateManifest> parse(const std::string& text, std::string& error);
    std::string toJson() const;
};

}  // namespace engine
