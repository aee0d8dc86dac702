#pragma once
// An off-screen image target. Drawing happens between begin() and end():
// visit(node) draws a node (with its children, at its own position; one point
// a pixel, y up from the bottom row) into it. The target keeps its size, its
// clear colour and which nodes were drawn since the last clear, and its
// pixels: headless they stay the clear colour; once a renderer installs its
// drawer (engine/render/OffscreenDrawing.h) each visit draws the node over
// them. Saving writes the pixels as a PNG into the writable folder.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/NodeRef.h"

namespace engine {

class RenderTexture : public Node {
public:
    // Draws `node` over `rgba` (width * height * 4 bytes, straight alpha, rows top first).
    using Drawer = std::function<void(Node* node, int width, int height, std::vector<uint8_t>& rgba)>;
    // The process-wide drawer; an empty one goes back to headless targets.
    static void setDrawer(Drawer drawer);
    static bool hasDrawer();

    static std::unique_ptr<RenderTexture> create(int width, int height);
    RenderTexture(int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    void clear(const Color4B& color);  // also forgets what was drawn
    void beginWithClear(const Color4B& color);
    void begin();
    void visit(Node* node);  // only between begin() and end(); logged otherwise
    void end();
    bool isDrawing() const { return drawing_; }
    const Color4B& getClearColor() const { return clearColor_; }
    size_t getDrawnCount() const { return drawn_.size(); }
    bool hasDrawn(const Node* node) const;
    const std::vector<uint8_t>& getPixels() const { return pixels_; }  // RGBA, rows top first

    // Writes `name` (a relative file name such as "share.png") into the writable
    // folder and returns its full path, or "" (logged) when the name would leave
    // the folder or the write fails.
    std::string saveToFile(const std::string& name) const;

private:
    int width_;
    int height_;
    Color4B clearColor_{0, 0, 0, 0};
    bool drawing_ = false;
    std::vector<NodeRef<Node>> drawn_;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
