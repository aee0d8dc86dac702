/*
 * Reads and writes the JSON texts of an update and puts version texts in order. Parsing runs with
 * exceptions off, so broken JSON arrives as a discarded value that fails the object test, and
 * fields are checked for their type before they are read. The version file and the manifest also
 * hand back a reason when refused. The parser of the version file and packagesAfter share
 * compareVersions, so they agree on which version is newer.
 */
#include "engine/update/UpdateFormats.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine {
namespace {

using Json = nlohmann::json;

// Gives one part more than there are dots, so the result is never empty: "3." becomes "3" and "",
// and "" becomes a single empty part.
std::vector<std::string> splitDots(const std::string& v) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = v.find('.', start);
        parts.push_back(v.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// An empty part is no number and therefore ranks as text, which puts "3." above "3".
bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Works on the digits themselves, so a part of any length compares without overflow. Without
// leading zeros the longer text is the larger number, and at equal length text order is number
// order: "007" against "10" becomes "7" against "10", hence -1. A part of zeros only shrinks to
// "", because min turns npos into the full size.
int compareNumberTexts(std::string a, std::string b) {
    a.erase(0, std::min(a.find_first_not_of('0'), a.size()));
    b.erase(0, std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// Upper-case digits are refused, which leaves one accepted spelling for each digest.
bool isHexDigest(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Accepts 1 to 1000000000, so the cast to int cannot overflow. A literal such as 1.0 is a float to
// the parser and is refused; unsigned values too large for long long turn negative and fail the
// lower bound.
bool readNumber(const Json& doc, const char* key, int& out) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) return false;
    const long long v = it->get<long long>();
    if (v < 1 || v > 1000000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool readText(const Json& doc, const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

int compareVersions(const std::string& a, const std::string& b) {
    std::vector<std::string> pa = splitDots(a), pb = splitDots(b);
    const size_t n = std::max(pa.size(), pb.size());
    // Padding lets both lists be walked with one index: "3.4" against "3.4.10" becomes 3.4.0
    // against 3.4.10, and the third part decides.
    pa.resize(n, "0");
    pb.resize(n, "0");
    for (size_t i = 0; i < n; ++i) {
        // Numbers before texts, so that the order stays total when the two kinds meet
        // ("1" == "01" < "0a", whichever of the first two is asked).
        const bool numberA = allDigits(pa[i]), numberB = allDigits(pb[i]);
        int c = numberA && numberB   ? compareNumberTexts(pa[i], pb[i])
                : numberA != numberB ? (numberA ? -1 : 1)
                                     : pa[i].compare(pb[i]);
        if (c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

std::optional<uint64_t> updateSizeFor(const std::string& tableText, const std::string& version) {
    const Json table = Json::parse(tableText, nullptr, false);
    if (!table.is_object()) return std::nullopt;
    auto it = table.find(version);
    // The parser stores whole, non-negative literals as unsigned, so this one test turns away
    // negative numbers, fractions and texts.
    if (it == table.end() || !it->is_number_unsigned()) return std::nullopt;
    return it->get<uint64_t>();
}

std::optional<CommitMarker> CommitMarker::parse(const std::string& text) {
    const Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    auto version = doc.find("version");
    auto files = doc.find("files");
    if (version == doc.end() || !version->is_string() || files == doc.end() || !files->is_array())
        return std::nullopt;
    CommitMarker marker;
    marker.version = version->get<std::string>();
    for (const auto& item : *files)
        if (item.is_string()) marker.files.push_back(item.get<std::string>());
    return marker;
}

std::string CommitMarker::toJson() const {
    return Json{{"version", version}, {"files", files}}.dump();
}

std::vector<UpdatePackageInfo> VersionFile::packagesAfter(const std::string& installed) const {
    std::vector<UpdatePackageInfo> out;
    for (const auto& p : packages)
        if (compareVersions(p.version, installed) > 0) out.push_back(p);
    return out;
}

std::optional<VersionFile> VersionFile::parse(const std::string& text, std::string& error) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the version file is not a JSON object";
        return std::nullopt;
    }
    VersionFile file;
    // The field is optional: when absent, minClient stays empty, but a value of another type
    // refuses the whole document.
    if (doc.contains("min_client") && !readText(doc, "min_client", file.minClient)) {
        error = "the version file's \"min_client\" is not a text";
        return std::nullopt;
    }
    auto list = doc.find("packages");
    if (list == doc.end() || !list->is_array()) {
        error = "the version file has no \"packages\" list";
        return std::nullopt;
    }
    for (const auto& item : *list) {
        UpdatePackageInfo p;
        if (!item.is_object() || !readNumber(item, "number", p.number) ||
            !readText(item, "version", p.version) || p.version.empty()) {
            error = "a package of the version file lacks its number or version";
            return std::nullopt;
        }
        // Comparing with the previous package is enough, since those before it already rise. Equal
        // counts as not rising, so duplicates are refused, as is "1.0" after "1"; "1.10" after
        // "1.9" passes.
        if (!file.packages.empty() && (p.number <= file.packages.back().number ||
                                       compareVersions(p.version, file.packages.back().version) <= 0)) {
            error = "the version file's packages do not rise in number and version";
            return std::nullopt;
        }
        file.packages.push_back(std::move(p));
    }
    return file;
}

std::string VersionFile::toJson() const {
    Json doc = Json::object();
    // An empty minimum is left out and parses back as empty, while the list is written even when
    // empty because parse requires it.
    if (!minClient.empty()) doc["min_client"] = minClient;
    doc["packages"] = Json::array();
    for (const auto& p : packages) doc["packages"].push_back({{"number", p.number}, {"version", p.version}});
    return doc.dump(2) + "\n";
}

std::optional<UpdateManifest> UpdateManifest::parse(const std::string& text, std::string& error) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the manifest is not a JSON object";
        return std::nullopt;
    }
    auto format = doc.find("format");
    // The type test has to come before get, which throws when the value is not a number.
    if (format == doc.end() || !format->is_number_integer() || format->get<long long>() != kFormat) {
        error = "the manifest is not of format 1";
        return std::nullopt;
    }
    UpdateManifest m;
    if (!readNumber(doc, "number", m.number) || !readText(doc, "version", m.version) || m.version.empty()) {
        error = "the manifest lacks its number or version";
        return std::nullopt;
    }
    auto list = doc.find("files");
    if (list == doc.end() || !list->is_array()) {
        error = "the manifest has no \"files\" list";
        return std::nullopt;
    }
    std::set<std::string> seen;
    for (const auto& item : *list) {
        ManifestFile f;
        auto size = item.is_object() ? item.find("size") : item.end();
        // The order of these tests matters: size is dereferenced only once it is known not to be
        // end().
        if (!item.is_object() || !readText(item, "path", f.path) || !readText(item, "sha256", f.sha256) ||
            size == item.end() || !size->is_number_unsigned() || !isHexDigest(f.sha256)) {
            error = "a file of the manifest lacks its path, size or SHA-256";
            return std::nullopt;
        }
        f.size = size->get<uint64_t>();
        // Paths are compared as exact texts, so names that differ only in case count as two files.
        // The set keeps its own copy, which leaves f free to be moved from below.
        if (!seen.insert(f.path).second) {
            error = "the manifest names \"" + f.path + "\" twice";
            return std::nullopt;
        }
        m.files.push_back(std::move(f));
    }
    return m;
}

std::string UpdateManifest::toJson() const {
    // Json keeps object keys sorted, so equal manifests with the same file order give the same
    // bytes; the signature covers those bytes, so any change of layout here changes what has to be
    // signed.
    Json doc = {{"format", kFormat}, {"number", number}, {"version", version}, {"files", Json::array()}};
    for (const auto& f : files)
        doc["files"].push_back({{"path", f.path}, {"size", f.size}, {"sha256", f.sha256}});
    return doc.dump(2) + "\n";
}

}  // namespace engine
