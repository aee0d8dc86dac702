/*
 * Turns a string into cell numbers of a character map image and sizes the node to match. create()
 * stores the map's metrics first and sets the text last, because layout() reads the start
 * character, item size and cell count. Each setString lays the text out afresh.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

namespace engine {

std::unique_ptr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                                               int itemWidth, int itemHeight, char startChar) {
    auto label = std::make_unique<LabelAtlas>();
    if (itemWidth <= 0 || itemHeight <= 0) {
        logf("LabelAtlas: invalid item size %d x %d for \"%s\"", itemWidth, itemHeight, charMapFile.c_str());
    }
    label->charMapFile_ = charMapFile;
    // A negative size becomes 0, so the content size can't go negative and the divisions below are
    // skipped.
    label->itemWidth_ = std::max(0, itemWidth);
    label->itemHeight_ = std::max(0, itemHeight);
    label->startChar_ = startChar;
    auto texture = TextureCache::getInstance()->addImage(charMapFile);
    Size map = texture ? texture->getContentSize() : Size();
    if (map.width > 0 && label->itemWidth_ > 0 && label->itemHeight_ > 0) {
        // Whole cells only: a 100 x 32 map with 16 x 16 items gives 6 x 2 = 12 cells, and the last
        // 4 pixels of each row are ignored.
        label->cellCount_ = static_cast<int>(map.width) / label->itemWidth_ *
                            (static_cast<int>(map.height) / label->itemHeight_);
    }
    label->setString(text);
    return label;
}

LabelAtlas::LabelAtlas() {
    setAnchorPoint({0, 0});
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    layout();
}

void LabelAtlas::layout() {
    cells_.clear();
    bool reported = false;
    for (unsigned char c : text_) {
        // Works on bytes, so a multi-byte UTF-8 character takes several cells. With '0' (48) as
        // start, '7' (55) gives cell 7 and '/' (47) gives -1.
        int cell = static_cast<int>(c) - static_cast<unsigned char>(startChar_);
        // With an unknown cell count only characters below the start are rejected.
        if (cell < 0 || (cellCount_ >= 0 && cell >= cellCount_)) {
            if (!reported)
                logf("LabelAtlas: \"%s\" has characters outside \"%s\"", text_.c_str(), charMapFile_.c_str());
            reported = true;
            cell = -1;
        }
        cells_.push_back(cell);
    }
    setContentSize(
        {static_cast<float>(text_.size() * itemWidth_), static_cast<float>(text_.empty() ? 0 : itemHeight_)});
}

}  // namespace engine
