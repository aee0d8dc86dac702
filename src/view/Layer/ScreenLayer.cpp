/*
 * Loads a screen's layout and keeps widgets disabled while requests sent from them are unanswered.
 * onClick and sendFrom record the sending widget in clicking_, and dimUntilAnswered has the retry
 * pool report when a session ends. dims_ counts open requests per widget, while dimming_ stops one
 * session from being counted twice. The current-instance pointer is set before the enter hook and
 * cleared after the exit hook, so both hooks can use it.
 */
#include "view/Layer/ScreenLayer.h"

#include "engine/ui/LayoutLoader.h"
#include "view/Layer/Widgets.h"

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
    return widgets::findNode(root_, path);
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
        // The previous sender is put back afterwards, so a click handled inside another does not
        // lose the outer one.
        const engine::NodeRef<engine::Widget> outer = clicking_;
        clicking_ = sender;
        handler(sender);
        clicking_ = outer;
    });
}

void ScreenLayer::sendFrom(engine::Widget* sender, const std::function<void()>& send) {
    if (!sender) sender = clicking_.get();
    network& session = network::getInstance();
    const int64_t first = session.session_id_can_use;
    const engine::NodeRef<engine::Widget> outer = clicking_;
    clicking_ = sender;
    send();
    clicking_ = outer;
    // Ids are taken from the session counter: if it stood at 10 and `send` raised it to 12,
    // sessions 10 and 11 are watched. Those already watched by rpc are skipped in
    // dimUntilAnswered.
    for (int64_t id = first; id < session.session_id_can_use; ++id) dimUntilAnswered(sender, id);
}

void ScreenLayer::dimUntilAnswered(engine::Widget* widget, int64_t session) {
    if (!widget || session == 0 || dimming_.count(session)) return;
    engine::NodeRef<engine::Widget> ref(widget);
    const bool waits = network::getInstance().pool().watch(session, this, [this, ref, session] {
        dimming_.erase(session);
        light(ref.get());
    });
    if (!waits) return;  // sent without awaiting an answer, or not sent
    dimming_.insert(session);
    dim(widget);
}

namespace {

// The generation tells a widget from an earlier one that had the same node id.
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
    // Only the first request saves the widget's state. A second raises the count to 2 and must not
    // save again, or it would record the dimmed state; light restores the saved one when the count
    // returns to 0.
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
