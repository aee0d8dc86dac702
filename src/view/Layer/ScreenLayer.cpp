#include "view/Layer/ScreenLayer.h"

#include "engine/ui/LayoutLoader.h"

ScreenLayer::ScreenLayer(std::string className, std::string layoutFile)
    : className_(std::move(className)), layoutFile_(std::move(layoutFile)) {
    setName(className_);
    if (auto root = engine::LayoutLoader::load(layoutFile_)) {
        root_ = addChild(std::move(root));
    } else {
        engine::logf("%s: layout %s did not load", className_.c_str(), layoutFile_.c_str());
    }
}

ScreenLayer::~ScreenLayer() = default;

void ScreenLayer::onEnter() {
    setCurrent(true);
    onScreenEnter();
}

void ScreenLayer::onExit() {
    onScreenExit();
    if (TextureManager) TextureManager->unregisterTexture(className_);
    setCurrent(false);
}

engine::Node* ScreenLayer::findInLayout(const std::string& path) const {
    if (!root_) return nullptr;
    engine::Node* node = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string name = path.substr(start, slash - start);
        start = slash + 1;
        if (name.empty()) continue;
        if (!node) {
            node = root_->getName() == name ? root_ : root_->findChildByName(name);
        } else {
            node = node->getChildByName(name);
        }
        if (!node) return nullptr;
    }
    return node;
}

void ScreenLayer::reportMissing(const std::string& path) const {
    engine::logf("%s: %s has no widget of the wanted type at \"%s\"; a stand-in is used", className_.c_str(),
                 layoutFile_.c_str(), path.c_str());
}

void ScreenLayer::registerTexture(const std::vector<std::string>& paths) {
    if (TextureManager) TextureManager->registerTexture(className_, paths);
}

void ScreenLayer::onClick(engine::Widget* widget, std::function<void(engine::Widget* sender)> handler) {
    if (!widget) return;
    widget->addClickEventListener([this, handler = std::move(handler)](engine::Widget* sender) {
        clicking_ = sender;
        handler(sender);
        clicking_.reset();
    });
}

namespace {

std::pair<uint32_t, uint32_t> keyOf(const engine::Widget* widget) {
    return {widget->getNodeId(), widget->getNodeGeneration()};
}

}  // namespace

bool ScreenLayer::isDimmed(engine::Widget* widget) const {
    if (!widget) return false;
    auto it = dims_.find(keyOf(widget));
    return it != dims_.end() && it->second.pending > 0;
}

void ScreenLayer::dim(engine::Widget* widget) {
    if (!widget) return;
    Dim& d = dims_[keyOf(widget)];
    if (d.pending++ == 0) {
        d.bright = widget->isBright();
        d.enabled = widget->isEnabled();
        widget->setBright(false);
        widget->setEnabled(false);
    }
}

void ScreenLayer::light(engine::Widget* widget) {
    if (!widget) return;
    auto it = dims_.find(keyOf(widget));
    if (it == dims_.end()) return;
    if (--it->second.pending > 0) return;
    widget->setBright(it->second.bright);
    widget->setEnabled(it->second.enabled);
    dims_.erase(it);
}
