#pragma once
// The base of every screen. A screen:
//   - loads its layout (engine/ui/LayoutLoader, through the search paths) as its child;
//   - finds its widgets with require<T>("path"): the first name at any depth of the
//     layout, each further name among the children of the one before. A miss (or a
//     widget of another type) logs the screen, the layout file and the path, and gives
//     a harmless stand-in that the screen owns and never shows: never null;
//   - registers the textures it shows under its class name with the texture counter and
//     unregisters them when it leaves the scene, so the next collection can release them;
//   - keeps the current-instance pointer of its class while it is in the scene
//     (Screen<Self>::getInstance(), null once it left or was destroyed);
//   - sends its requests with itself as owner (rpc<M>): an answer that comes after the
//     screen is gone is read and dropped;
//   - dims the widget a request was sent from, whoever owns the answer: its own rpc<M>
//     dims the widget whose click (onClick) is being handled, and sendFrom(sender, ...)
//     dims `sender` for every request sent inside it (a manager's operation, or a click
//     the screen did not wire through onClick). The widget stays dimmed and disabled until
//     the answer comes or the retry pool gives up, and is bright again before the answer's
//     callbacks run.
//
// Subclasses use onScreenEnter() / onScreenExit() as their enter and exit hooks; both
// are optional.
//
//   class BagLayer : public Screen<BagLayer> {
//   public:
//       BagLayer() : Screen("BagLayer", "StageRes/bag.UiJson") {
//           onClick(require<engine::Button>("panel/btn_use"), [this](engine::Widget*) {
//               rpc<proto::use_gift_bag>({itemtype_}, [this](const proto::use_gift_bag::Answer& a) { ... });
//           });
//       }
//   };

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controller/texture_manager.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeRef.h"
#include "engine/ui/Widget.h"
#include "network/network.h"

class ScreenLayer : public engine::Layer {
public:
    // `className` names the screen in reports and its texture set ("BagLayer").
    ScreenLayer(std::string className, std::string layoutFile);
    ~ScreenLayer() override;

    const std::string& className() const { return className_; }
    const std::string& layoutFile() const { return layoutFile_; }
    engine::Widget* layoutRoot() const { return root_; }  // null when the file did not load

    // The widget at `path` in the layout, or a stand-in (see above).
    template <class T>
    T* require(const std::string& path) {
        if (T* found = dynamic_cast<T*>(findInLayout(path))) return found;
        reportMissing(path);
        auto standIn = makeStandIn<T>();
        T* raw = standIn.get();
        standIns_.push_back(std::move(standIn));
        return raw;
    }

    // Counts the paths for this screen until it leaves the scene.
    void registerTexture(const std::vector<std::string>& paths);

    // Runs `handler` on a click of `widget`; a request of rpc<M> sent from it dims the widget.
    void onClick(engine::Widget* widget, std::function<void(engine::Widget* sender)> handler);
    // Runs `send` with `sender` (null: the widget whose click is being handled) as the widget it
    // sends from: every request sent meanwhile that awaits an answer, whoever owns the answer,
    // dims `sender` until that answer or the pool's give-up.
    //   sendFrom(buy, [&] { shop_manager::getInstance().shop_buy(type, id, redraw); });
    void sendFrom(engine::Widget* sender, const std::function<void()>& send);

    // Sends a request owned by this screen. `sender` (default: the widget sending, see
    // sendFrom) stays dimmed until the answer or the pool's give-up.
    template <class M>
    int64_t rpc(const typename M::Request& request, network::AnswerCallback<M> callback,
                engine::Widget* sender = nullptr) {
        const int64_t session = network::getInstance().rpc<M>(request, this, std::move(callback));
        dimUntilAnswered(sender ? sender : clicking_.get(), session);
        return session;
    }

    // Whether a request sent from `widget` is still out.
    bool isDimmed(engine::Widget* widget) const;

    void onEnter() final;
    void onExit() final;

protected:
    virtual void onScreenEnter() {}
    virtual void onScreenExit() {}
    virtual void setCurrent(bool) {}  // Screen<Self> keeps its instance pointer here

private:
    struct Dim {
        int pending = 0;
        bool bright = true;
        bool enabled = true;
    };

    engine::Node* findInLayout(const std::string& path) const;
    void reportMissing(const std::string& path) const;
    // Dims `widget` until the request of `session` leaves the retry pool (once per request).
    void dimUntilAnswered(engine::Widget* widget, int64_t session);
    void dim(engine::Widget* widget);
    void light(engine::Widget* widget);

    template <class T>
    static std::unique_ptr<T> makeStandIn() {
        if constexpr (requires { T::create(); }) {
            return T::create();
        } else {
            return std::make_unique<T>();
        }
    }

    std::string className_;
    std::string layoutFile_;
    engine::Widget* root_ = nullptr;  // child
    std::vector<std::unique_ptr<engine::Node>> standIns_;
    engine::NodeRef<engine::Widget> clicking_;
    std::map<std::pair<uint32_t, uint32_t>, Dim> dims_;  // by node id and generation
    std::set<int64_t> dimming_;                          // the requests that keep a widget dim
};

// A screen with the current-instance pointer of its class.
template <class Self>
class Screen : public ScreenLayer {
public:
    using ScreenLayer::ScreenLayer;

    // The screen of this class in the running scene; null when none is.
    static Self* getInstance() { return current_.get(); }

protected:
    void setCurrent(bool entering) override {
        if (entering) {
            current_ = static_cast<Self*>(this);
        } else if (current_.get() == this) {
            current_.reset();
        }
    }

private:
    inline static engine::NodeRef<Self> current_;
};
