/*
 * Keeps an RGBA buffer that nodes are drawn into and that can be saved as a PNG. The drawing
 * itself is delegated to one drawer shared by all targets; without it, visits are only recorded. A
 * drawing pass runs begin, visit, end, and a visit outside that pair is dropped. Begin does not
 * clear, so successive passes build up on the same pixels until clear is called.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Png.h"

namespace engine {
namespace {

// A plain relative name: no absolute path, no "..", no empty part.
bool staysInFolder(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    // The <= lets a trailing slash produce one last empty part: "a/" is refused, while "a" ends
    // the loop after its single part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// A function-local static is built on first use, so a drawer can be installed even during static
// initialisation.
RenderTexture::Drawer& drawer() {
    static RenderTexture::Drawer d;
    return d;
}

}  // namespace

void RenderTexture::setDrawer(Drawer d) {
    drawer() = std::move(d);
}

bool RenderTexture::hasDrawer() {
    return static_cast<bool>(drawer());
}

std::unique_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    return std::make_unique<RenderTexture>(width, height);
}

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
    if (width <= 0 || height <= 0) logf("RenderTexture: invalid size %d x %d", width, height);
    setContentSize({static_cast<float>(width_), static_cast<float>(height_)});
    clear(clearColor_);
}

void RenderTexture::clear(const Color4B& color) {
    clearColor_ = color;
    drawn_.clear();
    // Widening before multiplying avoids int overflow on large sizes. A zero side leaves the
    // buffer empty, which visit() checks before calling the drawer.
    pixels_.resize(size_t(width_) * size_t(height_) * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = color.r;
        pixels_[i + 1] = color.g;
        pixels_[i + 2] = color.b;
        pixels_[i + 3] = color.a;
    }
}

void RenderTexture::beginWithClear(const Color4B& color) {
    begin();
    clear(color);
}

void RenderTexture::begin() {
    if (drawing_) logLine("RenderTexture::begin: already drawing");
    drawing_ = true;
}

void RenderTexture::visit(Node* node) {
    if (!drawing_) {
        logLine("RenderTexture::visit: outside begin()/end()");
        return;
    }
    if (!node) return;
    // Recorded even with no drawer installed, and a node visited twice counts twice. The entry is
    // a weak reference, so the node may be destroyed afterwards.
    drawn_.emplace_back(node);
    if (drawer() && !pixels_.empty()) drawer()(node, width_, height_, pixels_);
}

void RenderTexture::end() {
    if (!drawing_) logLine("RenderTexture::end: not drawing");
    drawing_ = false;
}

bool RenderTexture::hasDrawn(const Node* node) const {
    return std::any_of(drawn_.begin(), drawn_.end(), [&](const auto& r) { return r.get() == node; });
}

std::string RenderTexture::saveToFile(const std::string& name) const {
    if (!staysInFolder(name)) {
        logf("RenderTexture::saveToFile: refused name \"%s\" (must be relative, without \"..\")",
             name.c_str());
        return {};
    }
    // The name is checked before the size, so a bad name is reported as such even on an empty
    // target.
    if (width_ <= 0 || height_ <= 0) {
        logf("RenderTexture::saveToFile: empty target, \"%s\" not written", name.c_str());
        return {};
    }
    std::string full = FileUtils::getInstance()->getWritablePath() + name;
    return writePng(full, width_, height_, pixels_) ? full : std::string();
}

}  // namespace engine
