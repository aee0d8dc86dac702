// Fuzz target over the documents a hot update reads from outside: the version
// file and the update-size table (fetched), the signed manifest (inside a
// package) and the commit marker (left in the staging folder by an update
// that stopped half way). Every input goes to every parser.
//
// Beyond "no crash": a version file, manifest or marker that parses writes
// out to a text that parses to the same document; the packages a version
// file keeps rise strictly in version, and the version order stays total
// over the versions the input names (a < b and b < c never give c <= a).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/update/UpdateFormats.h"

using engine::compareVersions;

namespace {

void checkOrder(const std::vector<std::string>& versions) {
    for (const std::string& a : versions) {
        for (const std::string& b : versions) {
            const int ab = compareVersions(a, b);
            if (compareVersions(b, a) != -ab) std::abort();
            for (const std::string& c : versions)
                if (ab < 0 && compareVersions(b, c) < 0 && compareVersions(a, c) >= 0) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;

    if (auto file = engine::VersionFile::parse(text, error)) {
        std::vector<std::string> versions{file->minClient};
        for (size_t i = 1; i < file->packages.size(); ++i)
            if (compareVersions(file->packages[i - 1].version, file->packages[i].version) >= 0) std::abort();
        for (const auto& p : file->packages) versions.push_back(p.version);
        if (versions.size() <= 12) checkOrder(versions);
        auto again = engine::VersionFile::parse(file->toJson(), error);
        if (!again || again->toJson() != file->toJson()) std::abort();
        for (const auto& p : file->packages) file->packagesAfter(p.version);
    } else if (error.empty()) {
        std::abort();
    }

    error.clear();
    if (auto manifest = engine::UpdateManifest::parse(text, error)) {
        auto again = engine::UpdateManifest::parse(manifest->toJson(), error);
        if (!again || again->toJson() != manifest->toJson()) std::abort();
    } else if (error.empty()) {
        std::abort();
    }

    if (auto marker = engine::CommitMarker::parse(text)) {
        auto again = engine::CommitMarker::parse(marker->toJson());
        if (!again || again->version != marker->version || again->files != marker->files) std::abort();
    }

    // The size table under the versions the input itself might name.
    engine::updateSizeFor(text, "3.4.8");
    engine::updateSizeFor(text, "");
    if (size > 0 && size < 64) engine::updateSizeFor(text, text.substr(0, size / 2));
    return 0;
}
