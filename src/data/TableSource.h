#pragma once
// Where table files come from. A table file is named relative to the resource
// root ("data/item_data.json"); the game routes it through the engine's search
// paths by installing a loader, tests point the root at the repository's res/.
// Set before the first table is used: a table is built once and never reloaded.

#include <functional>
#include <optional>
#include <string>

namespace data {

// Returns the file's bytes, or nullopt when it cannot be read.
using TableFileLoader = std::function<std::optional<std::string>(const std::string& relativePath)>;

void setResourceRoot(std::string root);  // default "res", relative to the working directory
const std::string& resourceRoot();
void setTableFileLoader(TableFileLoader loader);  // empty restores reading under the resource root
std::optional<std::string> loadTableFile(const std::string& relativePath);

}  // namespace data
