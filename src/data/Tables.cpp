/*
 * Routes table reads to the current set, held in one process-wide pointer that scopes replace and
 * put back. Nested scopes must therefore end in reverse order of their start.
 */
#include "data/Tables.h"

namespace data {
namespace {

const Tables* installed = nullptr;

}  // namespace

Tables::Tables(TableFileLoader loader) : loader_(std::move(loader)) {}

Tables::~Tables() = default;

std::optional<std::string> Tables::readFile(const std::string& relativePath) const {
    if (loader_) return loader_(relativePath);
    return readTableSource(relativePath);
}

const Tables& Tables::current() {
    if (installed) return *installed;
    static const Tables fallback;  // the default set for code without a Game
    return fallback;
}

std::optional<std::string> loadTableFile(const std::string& relativePath) {
    return Tables::current().readFile(relativePath);
}

TablesScope::TablesScope(const Tables& tables) : previous_(installed) {
    // Only the address is kept, so the set must outlive the scope.
    installed = &tables;
}

TablesScope::~TablesScope() {
    installed = previous_;
}

}  // namespace data
