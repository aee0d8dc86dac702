#pragma once
// Listeners for the server's pushes (proto::push::*), typed. Every listener of
// a push runs, in registration order, with the decoded push; the answer the
// last one returns, when there is one, is the push's answer (pushes the
// server expects no answer to ignore it). A listener belongs to an owner
// (net_owner.h) and hears nothing once its owner is gone or its handle removed
// it; the session's own listeners belong to nobody and live as long as the
// dispatcher. Owned by the Game.
//
//   net_dispatcher::getInstance().registerListener<proto::push::offline_alert>(owner_,
//       [](const proto::push::offline_alert::Request& push) { show(push.msg); return std::nullopt; });

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/codec/MessageHost.h"
#include "network/net_owner.h"
#include "proto/Catalogue.h"

class net_dispatcher {
public:
    template <class P>
    using Answer = std::conditional_t<P::kAnswered, typename P::Answer, proto::NoAnswer>;
    // The answer, or nothing for none.
    template <class P>
    using Listener = std::function<std::optional<Answer<P>>(const typename P::Request& push)>;

    static net_dispatcher& getInstance();  // the Game's dispatcher

    net_dispatcher() = default;
    net_dispatcher(const net_dispatcher&) = delete;
    net_dispatcher& operator=(const net_dispatcher&) = delete;

    template <class P>
    CallbackHandle registerListener(Owner owner, Listener<P> listener) {
        Slot& slot = slots_[std::string(P::kName)];
        if (!slot.run) slot.run = &run<P>;
        return slot.listeners.add(
            std::move(owner), [listener = std::move(listener)](const void* push) -> std::shared_ptr<void> {
                std::optional<Answer<P>> answer = listener(*static_cast<const typename P::Request*>(push));
                if (!answer) return nullptr;
                return std::make_shared<Answer<P>>(std::move(*answer));
            });
    }
    size_t listenerCount(std::string_view name) const;  // with live owners

    // Decodes a push's body (its name from the header), runs its listeners and
    // gives the encoded answer body to send back, if any. A push nobody listens
    // to is still read (and answers nothing); a body that does not decode is logged.
    std::optional<std::string> dispatch(std::string_view name, std::string_view body,
                                        const engine::MessageHost& host, const proto::Catalogue& catalogue);

private:
    using Erased = std::function<std::shared_ptr<void>(const void* push)>;
    using Runner = std::optional<std::string> (*)(OwnedCallbacks<Erased>& listeners, std::string_view body,
                                                  const engine::MessageHost& host,
                                                  const proto::Catalogue& catalogue);
    struct Slot {
        Runner run = nullptr;
        OwnedCallbacks<Erased> listeners;
    };

    template <class P>
    static std::optional<std::string> run(OwnedCallbacks<Erased>& listeners, std::string_view body,
                                          const engine::MessageHost& host,
                                          const proto::Catalogue& catalogue) {
        typename P::Request push;
        std::string error;
        std::optional<engine::AnswerEncoder> answer =
            host.decodeRequest(body, catalogue.request<P>(), push, &error);
        if (!answer) {
            engine::logf("network: dropped a push that does not decode: %s", error.c_str());
            return std::nullopt;
        }
        std::shared_ptr<void> last;
        listeners.each([&](const Erased& listener) {
            last.reset();
            engine::guard([&] { last = listener(&push); });
        });
        if constexpr (P::kAnswered) {
            if (last && answer->expectsAnswer())
                return answer->encode(catalogue.answer<P>(),
                                      *static_cast<const typename P::Answer*>(last.get()));
        }
        return std::nullopt;
    }

    std::map<std::string, Slot, std::less<>> slots_;
};
