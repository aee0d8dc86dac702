#pragma once
// Drawing primitives over a canvas, in the space of the node being drawn: the
// caller sets the node's transform (node space, y up, to output pixels, y
// down) and draws rectangles, pictures, nine-slices, fans, texts and
// placeholders in the node's own coordinates. Upright pictures go through
// blits; rotated, skewed or mirrored ones through textured polygons.
// Clipping is a stack of pixel rectangles (the transformed rectangle's bounds).
//
// Colours are tints: a picture's pixels are multiplied by the tint, alpha
// included; a tint of alpha 0 draws nothing.

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Label.h"

namespace engine {

class TextTextures;

// A picture to draw: a rectangle of a texture. `rect` is in texture pixels
// (y down) and has the picture's own width and height; a rotated picture is
// stored turned 90 degrees clockwise, covering rect.h x rect.w in the texture.
struct Picture {
    const Bitmap* bitmap = nullptr;  // nullptr: missing
    Rect rect;
    bool rotated = false;

    bool isMissing() const { return bitmap == nullptr; }
    Size size() const { return rect.size; }
};

struct TextStyle {
    std::string font;  // file or system font name
    float size = 12;   // points
    Color4B color;
    Color4B outlineColor{0, 0, 0, 0};
    int outline = 0;  // points; 0: none
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

// A placeholder drawn this frame: its label and its place in output pixels (y down).
struct PlaceholderRecord {
    std::string label;
    Rect pixels;
};

struct FrameStats {
    int drawCalls = 0;
    std::vector<PlaceholderRecord> placeholders;
};

Color4B modulate(Color4B a, Color4B b);

class Painter {
public:
    static constexpr float kPlaceholderFontSize = 14;  // points
    static constexpr int kMaxTextPixels = 1024;        // em size of drawn glyphs, at most
    static constexpr Color4B kPlaceholderFill{200, 60, 160, 110};
    static constexpr Color4B kPlaceholderEdge{240, 90, 200, 255};
    static constexpr Color4B kAnimatedFill{40, 150, 200, 110};
    static constexpr Color4B kAnimatedEdge{90, 200, 240, 255};

    explicit Painter(TextTextures& texts) : texts_(texts) {}

    // Starts a frame on `canvas`: clears it and clips everything to `area` (pixels).
    void beginFrame(Canvas& canvas, Color4B clear, const Rect& area);
    // Goes on drawing on `canvas` over the frame begun last, within its area.
    void continueFrame(Canvas& canvas);
    const FrameStats& stats() const { return stats_; }
    // What is painted goes into `list`'s open item as well; nullptr: nowhere.
    void setDrawList(DrawList* list) { list_ = list; }

    void setTransform(const AffineTransform& nodeToPixels) { transform_ = nodeToPixels; }
    const AffineTransform& getTransform() const { return transform_; }
    // How what follows meets the canvas; each frame starts plain (source over).
    void setCompositing(const Compositing& c);

    void fillRect(const Rect& r, Color4B color);
    void strokeRect(const Rect& r, Color4B color);  // one pixel wide, inside the rectangle
    // The picture (or the part `part` of it, fractions of its size, y up) stretched over `dst`.
    void drawPicture(const Picture& p, const Rect& dst, Color4B tint, bool flipX = false, bool flipY = false);
    void drawPicturePart(const Picture& p, const Rect& dst, const Rect& part, Color4B tint,
                         bool flipX = false, bool flipY = false);
    // Nine parts cut at the centre rectangle `centre` (picture pixels, y down), corners kept.
    void drawNineSlice(const Picture& p, const Rect& centre, const Rect& dst, Color4B tint);
    // A polygon fan around points[0], textured by the picture laid over `box` (no picture: filled).
    void drawFan(const Picture* p, const std::vector<Vec2>& points, const Rect& box, Color4B tint);
    // Lines of text laid out in `box` by the style's alignment; the tint multiplies its colours.
    void drawText(const TextStyle& style, const std::vector<std::string>& lines, const Rect& box,
                  Color4B tint);
    // A box of the given colours with `label` written in it, recorded in the frame's stats.
    void drawPlaceholder(const std::string& label, const Rect& box, Color4B tint,
                         Color4B fill = kPlaceholderFill, Color4B edge = kPlaceholderEdge);

    // ---- Clipping. Every push is popped; a push answers whether anything can show.
    bool pushClip(const Rect& localRect);
    bool pushClipPixels(const Rect& pixels);
    void popClip();
    Rect getClipPixels() const { return clips_.empty() ? Rect() : clips_.back(); }
    // The transformed rectangle's bounds in output pixels.
    Rect toPixels(const Rect& localRect) const;

private:
    struct Corner {
        Vec2 pos;  // node space
        Vec2 uv;   // picture pixels, y down
    };
    bool isPlain() const;    // no rotation, skew or mirroring
    bool isUpright() const;  // no rotation or skew
    void quad(const Picture& p, const Corner (&c)[4], Color4B tint);
    void applyClip();
    Vec2 texturePoint(const Picture& p, Vec2 uv) const;
    IntRect textureBounds(const Picture& p) const;

    Canvas* canvas_ = nullptr;
    TextTextures& texts_;
    DrawList* list_ = nullptr;
    AffineTransform transform_;
    std::vector<Rect> clips_;
    FrameStats stats_;
};

}  // namespace engine
