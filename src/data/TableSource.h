#pragma once
// Where table files come from. A table file is named relative to the resource
// root ("data/item_data.json"). The current table set (Tables.h) reads it:
// a Game's set through its own loader (the engine's search paths), the
// default set through the root or loader set here, which tests and the local
// server point at the repository's res/. A table is built once per set.

#include <functional>
#include <optional>
#include <string>

namespace data {

// Returns the file's bytes, or nullopt when it cannot be read.
using TableFileLoader = std::function<std::optional<std::string>(const std::string& relativePath)>;

void setResourceRoot(std::string root);  // default "res", relative to the working directory
const std::string& resourceRoot();
void setTableFileLoader(TableFileLoader loader);  // empty restores reading under the resource root
// The file through the root or loader set here (the current table set reads
// files with Tables::current().readFile, data/Tables.h).
std::optional<std::string> readTableSource(const std::string& relativePath);

}  // namespace data
