#pragma once
// Data files found through the search paths and parsed once per file, keyed
// by the full path found (so a file that shadows another, as a hot update's
// does, is a file of its own). A refused file is remembered as refused, so it
// is logged once; a missing file is not remembered (an update may bring it)
// and logs at every request.
//
// A name once found is not looked up on disk again until the files change
// (FileUtils::getFilesGeneration: new search paths, a file written, an
// update's files moved into place). Then names are looked up and files read
// afresh, so a file an update brings or replaces is the one used from then on;
// what was built before keeps what it was built with.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

template <class T>
class ParsedFileCache {
public:
    // `owner` and `kind` name the file in the log ("SkeletonCache", "atlas").
    ParsedFileCache(const char* owner, const char* kind) : owner_(owner), kind_(kind) {}

    // The parsed file of `name`, or nullptr (logged) when it is missing or refused. parse(text,
    // &error) gives the data or nullptr with the reason.
    template <class Parse>
    std::shared_ptr<const T> get(const std::string& name, Parse parse) {
        FileUtils* fu = FileUtils::getInstance();
        if (fu->getFilesGeneration() != generation_) {
            clear();
            generation_ = fu->getFilesGeneration();
        }
        if (auto known = byName_.find(name); known != byName_.end()) return known->second;
        const std::string path = name.empty() ? std::string() : fu->findFullPath(name);
        if (path.empty()) {
            logf("%s: %s \"%s\" not found", owner_, kind_, name.c_str());
            return nullptr;
        }
        auto it = byPath_.find(path);
        if (it == byPath_.end()) {
            std::string error;
            std::shared_ptr<const T> data = parse(fu->getStringFromFile(path), &error);
            if (!data) logf("%s: %s \"%s\" refused: %s", owner_, kind_, name.c_str(), error.c_str());
            it = byPath_.emplace(path, std::move(data)).first;
        }
        byName_.emplace(name, it->second);
        return it->second;
    }

    void clear() {
        byPath_.clear();
        byName_.clear();
    }
    size_t size() const { return byPath_.size(); }  // files read, refused ones included

private:
    const char* owner_;
    const char* kind_;
    std::map<std::string, std::shared_ptr<const T>> byPath_;            // nullptr: refused
    std::unordered_map<std::string, std::shared_ptr<const T>> byName_;  // while the files stay as they were
    uint64_t generation_ = 0;  // of FileUtils when the entries were made
};

}  // namespace engine
