#pragma once
// An off-screen image target. Drawing happens between begin() and end():
// visit(node) draws a node (with its children) into it. Headless, the target
// keeps its size, its clear colour and which nodes were drawn since the last
// clear; saving writes a PNG of its size filled with the clear colour.

#include <string>
#include <vector>

#include "engine/scene/NodeRef.h"

namespace engine {

class RenderTexture : public Node {
public:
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
};

}  // namespace engine
