#pragma once
// Draws the scene graph into a software canvas, which a window shows or a
// screenshot keeps; no display is needed. It reads the tree as the engine
// keeps it (positions, sizes, anchors, rotation, scale, z order, visibility,
// opacity and colour with their cascades, clipping, textures, texts) and
// changes nothing in it.
//
// Per node, in drawing order: the children with a negative z, the node's own
// content, the other children, then what lies over them (scroll bars). The
// design area is shown whole in the output (show-all, centred, the rest
// black), and nothing is drawn outside it. A clipping panel or clipping node
// clips its children to its (stencil's) rectangle; a rotated one to that
// rectangle's bounds, and an alpha-tested stencil to its rectangle.
//
// A skeleton node is drawn as its current pose, slot by slot (SkeletonDrawer);
// an armature node's pose is its bone children. Pictures that cannot be found,
// an armature node without an armature, and other animated nodes, are drawn as
// labelled placeholder boxes, so every screen reads without its art.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontStore.h"
#include "engine/render/NodeDrawer.h"
#include "engine/render/Painter.h"
#include "engine/render/Pictures.h"
#include "engine/render/SkeletonDrawer.h"
#include "engine/render/TextTextures.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WidgetDrawer.h"

namespace engine {

class ChildList;
class Node;
class Scene;
class TransitionScene;

struct RendererOptions {
    std::string fontFile;              // the system font; "" finds one in the usual font folders
    Color4B clearColor{0, 0, 0, 255};  // the letterbox and whatever the scene leaves uncovered
};

class Renderer {
public:
    explicit Renderer(const RendererOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the director's running scene (a transition as it stands) over the whole canvas,
    // the design size of the director's view shown whole.
    void drawFrame(Canvas& canvas);
    // Draws one tree whose root covers `designSize` (design points), shown whole.
    void drawTree(Canvas& canvas, Node* root, Size designSize);
    // Draws a tree over what the last drawFrame or drawTree left in `canvas`, with its mapping
    // (a window's overlays).
    void drawOver(Canvas& canvas, Node* root);

    const FrameStats& getFrameStats() const { return painter_.stats(); }
    // Each frame drawn from now on is recorded into `list` (emptied first); nullptr: none.
    // The caller keeps the list.
    void setDrawList(DrawList* list);
    // Output pixels of a design point (y up) in the last frame's mapping.
    Vec2 designToPixels(Vec2 designPoint) const { return designToPixels_.apply(designPoint); }
    FontStore& getFonts() { return fonts_; }
    TextureStore& getTextures() { return textures_; }

private:
    enum class Kind;
    struct Look {
        uint8_t opacity = 255;  // what the parent passes down
        Color3B color;
    };

    void begin(Canvas& canvas, Size designSize);
    void drawTransition(TransitionScene& transition);
    void visit(Node* node, const AffineTransform& parentToPixels, Look inherited);
    void visitChildren(Node* node, Kind kind, const ChildList& children, const AffineTransform& toPixels,
                       Color4B tint, Look passed);
    void drawOwn(Node* node, Kind kind, Color4B tint);
    void openItem(Node* node, Kind kind, Color4B tint);
    Kind kindOf(Node* node);

    RendererOptions options_;
    FontStore fonts_;
    TextureStore textures_;
    TextTextures texts_;
    Painter painter_;
    Pictures pictures_;
    NodeDrawer nodes_;
    SkeletonDrawer skeletons_;
    WidgetDrawer widgets_;
    std::unordered_map<std::type_index, Kind> kinds_;
    DrawList* drawList_ = nullptr;
    std::vector<const Node*> path_;  // the nodes being visited, while a list records
    AffineTransform designToPixels_;
    Size designSize_;
};

// The director's running scene drawn at its design size times `scale` (at least one pixel a
// side). Empty (logged) when there is nothing to draw or the size is refused. With `list`, what
// the frame drew is recorded there.
Image captureFrame(float scale = 1, const RendererOptions& options = {}, DrawList* list = nullptr);

}  // namespace engine
