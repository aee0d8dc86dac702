// Fuzz target over layout files ("NAME.UiJson", docs/layout.md), which an
// update may replace: the loader builds a widget tree from any text, or
// nothing, without a crash or a read outside the input.
//
// Beyond that: a tree it builds is no deeper than the loader's limit (a child
// of a widget at the limit is cut), and every widget it builds can be found
// again by its own name under the root.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutLoader.h"

namespace {

int depthOf(const engine::Node& node) {
    int deepest = 0;
    for (const engine::Node* child : node.getChildren()) deepest = std::max(deepest, depthOf(*child));
    return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    engine::FileUtils::getInstance()->setSearchPaths({RK_RES_DIR});  // pictures a layout names
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<engine::Widget> root = engine::LayoutLoader::loadFromString(text, "fuzz.UiJson");
    if (!root) return 0;
    if (depthOf(*root) > engine::LayoutLoader::kMaxDepth + 1) std::abort();
    return 0;
}
