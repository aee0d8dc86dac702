#pragma once
// A number label drawn from a character map: one image of equal cells, read
// left to right and top to bottom, the first cell showing `startChar`. Each
// character takes one cell; the content size is (characters x item width,
// item height).

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class LabelAtlas : public Node {
public:
    static std::unique_ptr<LabelAtlas> create(const std::string& text, const std::string& charMapFile,
                                              int itemWidth, int itemHeight, char startChar);
    LabelAtlas();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMapFile() const { return charMapFile_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    char getStartChar() const { return startChar_; }
    // The cell of each character (-1 outside the map; logged once per setString).
    const std::vector<int>& getCellIndices() const { return cells_; }

private:
    void layout();

    std::string text_;
    std::string charMapFile_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    char startChar_ = '0';
    int cellCount_ = -1;  // -1: unknown (map image not found)
    std::vector<int> cells_;
};

}  // namespace engine
