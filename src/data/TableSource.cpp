/*
 * Turns a relative table path into bytes: a loader that is set answers alone, otherwise the file
 * is read under the root. Both settings are process-wide, so changing one affects later reads
 * only.
 */
#include "data/TableSource.h"

#include <fstream>
#include <sstream>

namespace data {
namespace {

std::string& rootSetting() {
    static std::string root = "res";
    return root;
}

TableFileLoader& loaderSetting() {
    static TableFileLoader loader;
    return loader;
}

std::optional<std::string> readUnderRoot(const std::string& relativePath) {
    std::ifstream in(rootSetting() + "/" + relativePath, std::ios::binary);
    // An empty file still gives an empty text; only a failed open or a read error gives nullopt.
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace

void setResourceRoot(std::string root) {
    rootSetting() = std::move(root);
}

const std::string& resourceRoot() {
    return rootSetting();
}

void setTableFileLoader(TableFileLoader loader) {
    loaderSetting() = std::move(loader);
}

std::optional<std::string> readTableSource(const std::string& relativePath) {
    if (loaderSetting()) return loaderSetting()(relativePath);
    return readUnderRoot(relativePath);
}

}  // namespace data
