#pragma once
// What one frame drew, node by node, for checks that read a screen without
// guessing from its pixels: each node that painted something (or takes
// touches) gives one item with its path of names, its kind, its content
// rectangle and what it painted (pictures, fills, placeholders, lines of text),
// in drawing order, so a later item lies over an earlier one. All rectangles
// are output pixels, y down. The renderer fills a list only when one is
// attached (Renderer::setDrawList); a frame without one records nothing.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

struct DrawItem {
    std::string path;       // names from the scene down, '/' between; an unnamed node is "<Class>"
    std::string type;       // the engine kind: "Button", "Text", "ImageView", "Sprite", "Label", ...
    Rect box;               // the node's content rectangle
    Rect clip;              // what could show of it
    Rect ink;               // the bounds of everything it painted, clipped; empty when nothing
    int opacity = 255;      // displayed, 0 .. 255
    bool tappable = false;  // a widget that takes touches (touch-enabled and enabled in the tree)
    bool button = false;    // a button that is bright (acts on a tap)
    bool pictures = false;  // painted a picture (texture, nine-slice or textured fan)
    bool fills = false;     // painted a solid colour (not a placeholder)
    std::vector<std::string> placeholders;  // labels of the boxes drawn for missing pictures
    // Texts: the lines as drawn, each line's ink, and the area the text wraps to.
    std::vector<std::string> lines;
    std::vector<Rect> lineInk;
    float wrapWidth = 0;  // pixels; 0: the text does not wrap
};

class DrawList {
public:
    void clear();
    const std::vector<DrawItem>& items() const { return items_; }
    Rect screen() const { return screen_; }

    // ---- Filled by the renderer and its painter.
    void beginFrame(const Rect& screen);
    DrawItem& open(std::string path, std::string type);  // the item marks go to until close
    void close();                                        // drops an item that shows and takes nothing
    void markPicture(const Rect& pixels, const Rect& clip);
    void markFill(const Rect& pixels, const Rect& clip);
    void markPlaceholder(const std::string& label, const Rect& pixels, const Rect& clip);
    void markLine(const std::string& line, const Rect& pixels, const Rect& clip);
    bool isOpen() const { return open_; }
    // While set, marks are ignored (a placeholder's own fill and label).
    void setMuted(bool muted) { muted_ = muted; }

    // The list as JSON text: {"screen": [x, y, w, h], "items": [{...}, ...]}.
    std::string toJson() const;

private:
    bool accepts() const { return open_ && !muted_; }
    void grow(const Rect& pixels, const Rect& clip);

    Rect screen_;
    std::vector<DrawItem> items_;
    bool open_ = false;
    bool muted_ = false;
};

}  // namespace engine
