#pragma once
// The read-only data tables of one owner. Each table is built from its file on
// first use and kept until the owner goes; two owners share no table, so a
// table file shadowed for one (a hot update in its writable folder) is never
// seen by the other.
//
// The accessor functions (item_data(), drop_data(), ...) read the current
// tables: the set a Game installed for its life (TablesScope), or, with none
// installed, a process-wide default set read through the table source
// (TableSource.h). That default serves code that runs without a Game: the
// local server's program and the table tests. The local server run in-process
// beside a Game reads that Game's tables.
//
// One thread: the engine's. A table built while another builds (a table that
// reads another one) is fine; a table that reads itself is a programming error.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "data/TableSource.h"

namespace data {

class Tables {
public:
    // `loader` reads a table file by its relative path ("data/item_data.json");
    // empty: the table source's root or loader of the moment the file is read.
    explicit Tables(TableFileLoader loader = {});
    ~Tables();
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    // The object under `key`, made by `build()` on the first call and the same
    // object on every later call for this set's life.
    template <class T, class Build>
    const T& once(const std::string& key, Build&& build) const {
        if (auto it = built_.find(key); it != built_.end()) return *static_cast<const T*>(it->second.get());
        auto made = std::make_shared<const T>(build());  // may build other tables meanwhile
        const T& ref = *made;
        built_.emplace(key, std::move(made));
        return ref;
    }

    // A table file's bytes through this set's loader; nullopt when it cannot be read.
    std::optional<std::string> readFile(const std::string& relativePath) const;
    // Whether the table or index under `key` has been built (tests).
    bool isBuilt(const std::string& key) const { return built_.count(key) != 0; }

    // The set the accessor functions read (see the top of this file).
    static const Tables& current();

private:
    friend class TablesScope;

    TableFileLoader loader_;
    mutable std::unordered_map<std::string, std::shared_ptr<const void>> built_;
};

// Makes a set current for the scope's life; the previous one is current again after it.
// A table file's bytes through the current set's loader.
std::optional<std::string> loadTableFile(const std::string& relativePath);

class TablesScope {
public:
    explicit TablesScope(const Tables& tables);
    ~TablesScope();
    TablesScope(const TablesScope&) = delete;
    TablesScope& operator=(const TablesScope&) = delete;

private:
    const Tables* previous_;
};

}  // namespace data
