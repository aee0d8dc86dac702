#pragma once
// Builds a widget tree from a layout file of our JSON format ("NAME.UiJson",
// described in docs/layout.md).
//
// Bad input never crashes and is always logged with the file and the JSON path
// ("StageRes/bag.UiJson: root.children[2].size: ..."): a file that is missing,
// not JSON, of another format version or without a root widget gives nullptr;
// inside the tree a field of the wrong type or range is reported and left at
// its default, an unknown field is reported and ignored, an unknown or missing
// type is reported and built as a plain Widget (its children still load), a
// missing picture is reported and shown empty, and a tree nested deeper than
// kMaxDepth is cut there.

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class LayoutLoader {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr int kMaxDepth = 64;

    // Reads the file through the FileUtils search paths.
    static std::unique_ptr<Widget> load(const std::string& path);
    // The same from text; `sourceName` names it in reports.
    static std::unique_ptr<Widget> loadFromString(const std::string& json, const std::string& sourceName);
};

}  // namespace engine
