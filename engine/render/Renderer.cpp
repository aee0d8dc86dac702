/*
 * Walks a node tree recursively and paints it, settling order, place, tint and clip here and
 * leaving the content to the painter and the node, skeleton and widget drawers. begin() fixes the
 * mapping from design points to pixels; visit() works out a node's transform, tint and clip;
 * visitChildren() paints the node between its lower and upper children and calls visit() for them.
 * The painter's transform is shared by the whole walk, so painting after a child's visit needs the
 * transform set again. While a draw list is set, path_ runs from the root to the current node.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/armature/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionFadeTR.h"
#include "engine/scene/AnimatedNode.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine {

// The order carries meaning: comparisons with Kind::Layout pick out the widgets, and kindName()
// uses the value as an index. A new kind also needs a test in kindOf() and a case in drawOwn().
enum class Renderer::Kind {
    Plain,
    Sprite,
    Scale9,
    Label,
    LabelAtlas,
    LayerColor,
    Clipping,
    Progress,
    Skeleton,
    Armature,
    Animated,
    // Widgets from here on.
    Layout,
    ScrollView,
    Button,
    ImageView,
    Text,
    TextField,
    EditBox,
    Slider,
    LoadingBar
};

namespace {

// 255 leaves a channel unchanged and the division truncates: 200 and 128 give 25600 / 255 = 100.
Color3B multiply(Color3B a, Color3B b) {
    return {static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
            static_cast<uint8_t>(a.b * b.b / 255)};
}

bool isFinite(const AffineTransform& t) {
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty);
}

// Bands of `clip` around `hole` (pixels): where an inverted clipping node shows its children.
std::vector<Rect> bandsAround(const Rect& clip, const Rect& hole) {
    const float x0 = clip.getMinX(), x1 = clip.getMaxX(), y0 = clip.getMinY(), y1 = clip.getMaxY();
    // Clamping keeps the band sizes from going negative. A hole wholly to the right of the clip
    // gets hx0 = hx1 = x1, so the left band spans the full width and nothing is cut out.
    const float hx0 = std::clamp(hole.getMinX(), x0, x1), hx1 = std::clamp(hole.getMaxX(), x0, x1);
    const float hy0 = std::clamp(hole.getMinY(), y0, y1), hy1 = std::clamp(hole.getMaxY(), y0, y1);
    // Two bands of full width lie beyond the hole in y and two fill its sides, so none overlap. A
    // 100 x 100 clip at the origin with a hole of x 20 to 60 and y 30 to 50 gives 100 x 30, 100 x
    // 50, 20 x 20 and 40 x 20.
    std::vector<Rect> bands = {{x0, y0, x1 - x0, hy0 - y0},
                               {x0, hy1, x1 - x0, y1 - hy1},
                               {x0, hy0, hx0 - x0, hy1 - hy0},
                               {hx1, hy0, x1 - hx1, hy1 - hy0}};
    std::erase_if(bands, [](const Rect& r) { return r.size.width <= 0 || r.size.height <= 0; });
    return bands;
}

}  // namespace

// Members are built in the order the header declares them, not in the order written here. Those
// passed as arguments have to stay declared before the members that take them.
Renderer::Renderer(const RendererOptions& options)
    : options_(options),
      fonts_(options.fontFile),
      texts_(fonts_),
      painter_(texts_),
      pictures_(textures_),
      nodes_(painter_, pictures_),
      skeletons_(painter_, pictures_),
      widgets_(painter_, pictures_) {}

Renderer::~Renderer() = default;

void Renderer::begin(Canvas& canvas, Size designSize) {
    const float w = static_cast<float>(canvas.getWidth()), h = static_cast<float>(canvas.getHeight());
    // A design without area takes the canvas size, which gives a scale of 1 and avoids a division
    // by zero.
    if (designSize.width <= 0 || designSize.height <= 0) designSize = Size(w, h);
    designSize_ = designSize;
    // The smaller ratio lets the whole design fit, and the spare space is split evenly. A 400 x
    // 200 design on an 800 x 600 canvas gives s = min(2, 3) = 2, ox = 0 and oy = 100.
    const float s = std::min(w / designSize.width, h / designSize.height);
    const float ox = (w - designSize.width * s) / 2, oy = (h - designSize.height * s) / 2;
    // The y scale is negative because design points count upwards and pixel rows downwards. In the
    // example, design y 0 lands on row 500 and y 200 on row 100.
    designToPixels_ = {s, 0, 0, -s, ox, h - oy};
    const Rect area(ox, oy, designSize.width * s, designSize.height * s);
    painter_.beginFrame(canvas, options_.clearColor, area);
    path_.clear();
    if (drawList_) drawList_->beginFrame(area);
}

// The painter holds its own pointer, so both change together. Set the list before a frame starts,
// since begin() is what calls its beginFrame().
void Renderer::setDrawList(DrawList* list) {
    drawList_ = list;
    painter_.setDrawList(list);
}

void Renderer::drawFrame(Canvas& canvas) {
    Director* director = Director::getInstance();
    const View* view = director->getView();
    begin(canvas, view ? view->getDesignResolutionSize() : Size());
    Scene* scene = director->getRunningScene();
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        drawTransition(*transition);
    } else if (scene) {
        visit(scene, designToPixels_, {});
    }
}

void Renderer::drawTree(Canvas& canvas, Node* root, Size designSize) {
    begin(canvas, designSize);
    if (root) visit(root, designToPixels_, {});
}

// Does not call begin(), so the last frame's mapping stays in force and the draw list is not
// restarted. path_ is empty at this point because visit() removes what it adds.
void Renderer::drawOver(Canvas& canvas, Node* root) {
    if (!root || canvas.getWidth() == 0) return;
    painter_.continueFrame(canvas);
    visit(root, designToPixels_, {});
}

// The two scenes are visited with the frame's mapping and a default look, so the transition node's
// own transform, colour and opacity do not reach them.
void Renderer::drawTransition(TransitionScene& transition) {
    Scene* in = transition.getInScene();
    Scene* out = transition.getOutScene();
    const Rect area(0, 0, designSize_.width, designSize_.height);
    if (auto* fade = dynamic_cast<TransitionFade*>(&transition)) {
        if (Scene* shown = fade->isShowingInScene() ? in : out) visit(shown, designToPixels_, {});
        painter_.setTransform(designToPixels_);
        painter_.fillRect(area, Color4B(fade->getColor(), fade->getCoverOpacity()));
        return;
    }
    if (auto* tiles = dynamic_cast<TransitionFadeTR*>(&transition)) {
        // The incoming scene lies whole underneath. A tile of the old one is either shown or not,
        // so opacity 1 covers as fully as 255.
        if (in) visit(in, designToPixels_, {});
        if (!out) return;
        // Each row's tiles still showing the old scene, drawn run by run.
        const int columns = tiles->getColumns(), rows = tiles->getRows();
        const float tw = designSize_.width / columns, th = designSize_.height / rows;
        for (int row = 0; row < rows; ++row) {
            for (int c = 0; c < columns;) {
                if (tiles->getTileOpacity(c, row) == 0) {
                    ++c;
                    continue;
                }
                // Neighbouring tiles are joined so that the old scene is walked once per run, not
                // once per tile. Four columns on a 400 point wide design with opacities 0, 255,
                // 90, 0 give c = 1 and end = 3, a clip from x 100 to 300.
                int end = c;
                while (end < columns && tiles->getTileOpacity(end, row) > 0) ++end;
                painter_.setTransform(designToPixels_);
                if (painter_.pushClip(Rect(c * tw, row * th, (end - c) * tw, th)))
                    visit(out, designToPixels_, {});
                // The pop is due even when pushClip() returned false; the result only decides
                // whether to visit.
                painter_.popClip();
                c = end;
            }
        }
        return;
    }
    Scene* shown = transition.getProgress() >= 0.5 ? in : out;
    if (shown) visit(shown, designToPixels_, {});
}

// Runs the casts once per concrete class and caches the answer under the runtime type, so it may
// depend on the class but not on one node's state. The node must not be null.
Renderer::Kind Renderer::kindOf(Node* node) {
    const std::type_index type(typeid(*node));
    auto it = kinds_.find(type);
    if (it != kinds_.end()) return it->second;
    // The most derived engine kind wins; game classes derive from these.
    Kind kind = Kind::Plain;
    // A derived class has to be tested before its base, or its own branch is not reached.
    // ScrollView therefore comes before Layout, and ArmatureNode before AnimatedNode.
    if (dynamic_cast<SkeletonNode*>(node))
        kind = Kind::Skeleton;
    else if (dynamic_cast<ArmatureNode*>(node))
        kind = Kind::Armature;
    else if (dynamic_cast<AnimatedNode*>(node))
        kind = Kind::Animated;
    else if (dynamic_cast<ProgressTimer*>(node))
        kind = Kind::Progress;
    else if (dynamic_cast<ClippingNode*>(node))
        kind = Kind::Clipping;
    else if (dynamic_cast<LayerColor*>(node))
        kind = Kind::LayerColor;
    else if (dynamic_cast<Label*>(node))
        kind = Kind::Label;
    else if (dynamic_cast<LabelAtlas*>(node))
        kind = Kind::LabelAtlas;
    else if (dynamic_cast<Scale9Sprite*>(node))
        kind = Kind::Scale9;
    else if (dynamic_cast<Sprite*>(node))
        kind = Kind::Sprite;
    else if (dynamic_cast<ScrollView*>(node))
        kind = Kind::ScrollView;
    else if (dynamic_cast<Layout*>(node))
        kind = Kind::Layout;
    else if (dynamic_cast<Button*>(node))
        kind = Kind::Button;
    else if (dynamic_cast<ImageView*>(node))
        kind = Kind::ImageView;
    else if (dynamic_cast<Text*>(node))
        kind = Kind::Text;
    else if (dynamic_cast<TextField*>(node))
        kind = Kind::TextField;
    else if (dynamic_cast<EditBox*>(node))
        kind = Kind::EditBox;
    else if (dynamic_cast<Slider*>(node))
        kind = Kind::Slider;
    else if (dynamic_cast<LoadingBar*>(node))
        kind = Kind::LoadingBar;
    kinds_.emplace(type, kind);
    return kind;
}

void Renderer::visit(Node* node, const AffineTransform& parentToPixels, Look inherited) {
    if (!node->isVisible()) return;
    const AffineTransform toPixels = parentToPixels.concat(node->getNodeToParentTransform());
    // A position, scale or turn that is not a number puts the node and all below it nowhere.
    if (!isFinite(toPixels)) return;
    // The displayed opacity and colour, as Node::getDisplayedOpacity/Color compute them.
    const uint8_t opacity = static_cast<uint8_t>(node->getOpacity() * inherited.opacity / 255);
    const Color3B color = multiply(node->getColor(), inherited.color);
    const Color4B tint(color, opacity);
    // Children get the defaults unless the node cascades its values. A node of opacity 128 under
    // an inherited 128 shows at 128 * 128 / 255 = 64; its children start from 64 with the cascade
    // on and from 255 with it off.
    Look passed;
    if (node->isCascadeOpacityEnabled()) passed.opacity = opacity;
    if (node->isCascadeColorEnabled()) passed.color = color;
    const Kind kind = kindOf(node);
    const ChildList children = node->children();
    // Takes the node off path_ on every return below, the early ones of the clipping branches
    // included. The pointer is null when nothing is recorded, matching the push.
    struct PathEntry {
        std::vector<const Node*>* path;
        ~PathEntry() {
            if (path) path->pop_back();
        }
    } entry{drawList_ ? &path_ : nullptr};
    if (drawList_) path_.push_back(node);

    painter_.setTransform(toPixels);
    if (kind == Kind::Clipping) {
        auto* clip = static_cast<ClippingNode*>(node);
        const Node* stencil = clip->getStencil();
        // Without a stencil, an inverted node cuts nothing away and a normal one shows no
        // children.
        if (!stencil) {
            if (clip->isInverted()) visitChildren(node, kind, children, toPixels, tint, passed);
            return;
        }
        const Size s = stencil->getContentSize();
        const Rect hole =
            toPixels.concat(stencil->getNodeToParentTransform()).applyToRect(Rect(0, 0, s.width, s.height));
        if (!clip->isInverted()) {
            if (painter_.pushClipPixels(hole)) visitChildren(node, kind, children, toPixels, tint, passed);
            painter_.popClip();
            return;
        }
        // The children are visited once per band, so a draw list gets their items again for each
        // band they are visited in. The bands are computed from the outer clip, before the first
        // push.
        for (const Rect& band : bandsAround(painter_.getClipPixels(), hole)) {
            if (painter_.pushClipPixels(band)) visitChildren(node, kind, children, toPixels, tint, passed);
            painter_.popClip();
        }
        return;
    }
    const bool clips =
        (kind == Kind::Layout || kind == Kind::ScrollView) && static_cast<Layout*>(node)->isClippingEnabled();
    if (clips) {
        const Size s = node->getContentSize();
        if (painter_.pushClip(Rect(0, 0, s.width, s.height)))
            visitChildren(node, kind, children, toPixels, tint, passed);
        painter_.popClip();
        return;
    }
    visitChildren(node, kind, children, toPixels, tint, passed);
}

void Renderer::visitChildren(Node* node, Kind kind, const ChildList& children,
                             const AffineTransform& toPixels, Color4B tint, Look passed) {
    // The children must be sorted by local z, as the first loop stops at the first one that is not
    // negative. With z of -2, -1, 0 and 3, two are drawn before the node's content and two after
    // it.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visit(children[i], toPixels, passed);
    painter_.setTransform(toPixels);
    // The item is opened even at opacity 0, so an invisible node is still listed, and closed
    // before the upper children open theirs.
    if (drawList_) openItem(node, kind, tint);
    if (tint.a > 0) drawOwn(node, kind, tint);
    if (drawList_) drawList_->close();
    for (; i < children.size(); ++i) visit(children[i], toPixels, passed);
    if (kind == Kind::ScrollView && tint.a > 0) {
        painter_.setTransform(toPixels);
        widgets_.drawScrollBars(*static_cast<ScrollView*>(node), tint);
    }
}

namespace {

// Takes an int because Kind is private to Renderer and a free function cannot name it. The index
// is not checked at run time.
const char* kindName(int kind) {
    static const char* const names[] = {"Node",       "Sprite",    "Scale9",     "Label",    "LabelAtlas",
                                        "LayerColor", "Clipping",  "Progress",   "Skeleton", "Armature",
                                        "Animated",   "Layout",    "ScrollView", "Button",   "ImageView",
                                        "Text",       "TextField", "EditBox",    "Slider",   "LoadingBar"};
    static_assert(std::size(names) == 20, "a name per kind, in the order of Renderer::Kind");
    return names[kind];
}

}  // namespace

void Renderer::openItem(Node* node, Kind kind, Color4B tint) {
    static_assert(static_cast<int>(Kind::LoadingBar) == 19, "kindName has a name per kind");
    // With an unnamed root, a child "hud" and an unnamed node below it, the path is "hud/" and
    // that node's class name in angle brackets. The root's own path is empty.
    std::string path;
    // The scene itself is the root of every path and is left out.
    for (size_t i = 1; i < path_.size(); ++i) {
        if (i > 1) path += '/';
        const std::string& name = path_[i]->getName();
        path += name.empty() ? "<" + NodeDrawer::className(*path_[i]) + ">" : name;
    }
    DrawItem& item = drawList_->open(std::move(path), kindName(static_cast<int>(kind)));
    const Size s = node->getContentSize();
    item.box = painter_.toPixels(Rect(0, 0, s.width, s.height));
    item.clip = painter_.getClipPixels();
    item.opacity = tint.a;
    if (kind >= Kind::Layout) {
        const auto* widget = static_cast<const Widget*>(node);
        item.tappable = widget->isTouchEnabled() && widget->isEnabledInTree();
        item.button = kind == Kind::Button && item.tappable && widget->isBright();
    }
    // The length of the node's x axis in pixels, which holds for turned nodes too: a quarter turn
    // at scale 2 has a = 0 and b = 2 or -2, so a width of 150 becomes 300.
    const float sx = std::hypot(painter_.getTransform().a, painter_.getTransform().b);
    if (kind == Kind::Text) item.wrapWidth = static_cast<const Text*>(node)->getTextAreaSize().width * sx;
    if (kind == Kind::Label) item.wrapWidth = static_cast<const Label*>(node)->getDimensions().width * sx;
}

void Renderer::drawOwn(Node* node, Kind kind, Color4B tint) {
    // Widgets that are not bright look dimmed; a button shows its own disabled look.
    if (kind >= Kind::Layout && kind != Kind::Button)
        tint = WidgetDrawer::lookOf(*static_cast<Widget*>(node), tint);
    // The static casts rely on kindOf() having found the class with a dynamic_cast.
    switch (kind) {
        case Kind::Plain:
        case Kind::Clipping:
            return;
        case Kind::Sprite:
            return nodes_.drawSprite(*static_cast<Sprite*>(node), tint);
        case Kind::Scale9:
            return nodes_.drawScale9(*static_cast<Scale9Sprite*>(node), tint);
        case Kind::Label:
            return nodes_.drawLabel(*static_cast<Label*>(node), tint);
        case Kind::LabelAtlas:
            return nodes_.drawLabelAtlas(*static_cast<LabelAtlas*>(node), tint);
        case Kind::LayerColor:
            return nodes_.drawLayerColor(*static_cast<LayerColor*>(node), tint);
        case Kind::Progress:
            return nodes_.drawProgress(*static_cast<ProgressTimer*>(node), tint);
        case Kind::Skeleton:
            return skeletons_.draw(*static_cast<SkeletonNode*>(node), tint);
        case Kind::Armature:  // its bones are its children; without an armature it is a box
            if (!static_cast<ArmatureNode*>(node)->hasArmature())
                nodes_.drawAnimated(*static_cast<AnimatedNode*>(node), tint);
            return;
        case Kind::Animated:
            if (!static_cast<AnimatedNode*>(node)->isDrawnByChildren())
                nodes_.drawAnimated(*static_cast<AnimatedNode*>(node), tint);
            return;
        case Kind::Layout:
        case Kind::ScrollView:
            return widgets_.drawLayout(*static_cast<Layout*>(node), tint);
        case Kind::Button:
            return widgets_.drawButton(*static_cast<Button*>(node), tint);
        case Kind::ImageView:
            return widgets_.drawImageView(*static_cast<ImageView*>(node), tint);
        case Kind::Text:
            return widgets_.drawText(*static_cast<Text*>(node), tint);
        case Kind::TextField:
            return widgets_.drawTextField(*static_cast<TextField*>(node), tint);
        case Kind::EditBox:
            return widgets_.drawEditBox(*static_cast<EditBox*>(node), tint);
        case Kind::Slider:
            return widgets_.drawSlider(*static_cast<Slider*>(node), tint);
        case Kind::LoadingBar:
            return widgets_.drawLoadingBar(*static_cast<LoadingBar*>(node), tint);
    }
}

}  // namespace engine

namespace engine {

Image captureFrame(float scale, const RendererOptions& options, DrawList* list) {
    Director* director = Director::getInstance();
    Size design = director->getView() ? director->getView()->getDesignResolutionSize() : Size();
    if (design.width <= 0 || design.height <= 0) design = director->getWinSize();
    // Written as !(scale > 0) so that NaN is refused along with zero and negative scales.
    if (design.width <= 0 || design.height <= 0 || !(scale > 0)) {
        logf("captureFrame: nothing to capture (design %.0f x %.0f, scale %.2f)", design.width, design.height,
             scale);
        return {};
    }
    // A 480 x 320 design at scale 0.5 gives 240 x 160; a side that would round to 0 is kept at one
    // pixel.
    const int w = std::max(1, roundPixel(design.width * scale));
    const int h = std::max(1, roundPixel(design.height * scale));
    Canvas canvas(w, h);
    if (canvas.getWidth() == 0) return {};
    Renderer renderer(options);
    renderer.setDrawList(list);
    renderer.drawFrame(canvas);
    return canvas.toImage();
}

}  // namespace engine
