#pragma once
// One message of the client-to-server schema as the server handles it: the
// request struct that every body of the message is read into before anything
// else looks at it (a body that does not decode closes its connection, with
// or without a handler), and the handler that answers it. The server keeps
// one slot per message for its whole life; registering a handler replaces
// the slot's handler, never the slot.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/MessageHost.h"
#include "engine/codec/Value.h"
#include "proto/Catalogue.h"

namespace devserver {

class Context;

// What a handler needs before it may run.
enum class Access {
    Connection,  // nothing: only the handshake
    Session,     // a handshake on this connection (account and login messages)
    Player,      // a game login in this client session (everything about a player)
};

// A handler of message M: the request as its struct, the answer as its
// struct (proto::NoAnswer for a message that is never answered).
template <class M>
using TypedHandler = std::function<typename M::Answer(Context& ctx, const typename M::Request& request)>;

// A handler on the fields as Records, for tests that script what a struct
// cannot say (a field left out that the struct always sends, fields the
// schema does not have) and for tools.
using Handler = std::function<engine::Record(Context& ctx, const engine::Record& request)>;

class MessageSlot {
public:
    explicit MessageSlot(std::string_view name) : name_(name) {}
    virtual ~MessageSlot() = default;
    MessageSlot(const MessageSlot&) = delete;
    MessageSlot& operator=(const MessageSlot&) = delete;

    const std::string& name() const { return name_; }
    Access access() const { return access_; }
    bool hasHandler() const { return typedHandler() || record_; }

    // Reads `body` into the request struct; nullopt with the codec's reason
    // when it does not decode.
    virtual std::optional<engine::AnswerEncoder> decode(const engine::MessageHost& host,
                                                        std::string_view body, std::string& error) = 0;

    // Runs the handler on the request that decode() read (the Record handler
    // reads `body` again). The answer's body; nullopt for a message that is
    // never answered, or when the answer does not fit its type (logged).
    // Throws what the handler throws.
    std::optional<std::string> run(Context& ctx, engine::MessageHost& host, std::string_view body,
                                   const engine::AnswerEncoder& answer) {
        if (!record_) return runTyped(ctx, answer);
        Handler handler = record_;  // a handler may replace itself
        engine::Dispatched in = host.dispatch(body);
        engine::Record fields = handler(ctx, in.fields);
        return answer.expectsAnswer() ? answer.encode(fields) : std::nullopt;
    }

    void setRecordHandler(Handler handler, Access access) {
        record_ = std::move(handler);
        access_ = access;
        clearTyped();
    }

protected:
    virtual bool typedHandler() const = 0;
    virtual void clearTyped() = 0;
    virtual std::optional<std::string> runTyped(Context& ctx, const engine::AnswerEncoder& answer) = 0;
    void setAccess(Access access) {
        access_ = access;
        record_ = nullptr;
    }

private:
    std::string name_;
    Access access_ = Access::Player;
    Handler record_;
};

template <class M>
class TypedSlot final : public MessageSlot {
public:
    explicit TypedSlot(const proto::Catalogue& catalogue) : MessageSlot(M::kName), catalogue_(catalogue) {}

    void set(TypedHandler<M> handler, Access access) {
        handler_ = std::move(handler);
        setAccess(access);
    }

    std::optional<engine::AnswerEncoder> decode(const engine::MessageHost& host, std::string_view body,
                                                std::string& error) override {
        return host.decodeRequest(body, catalogue_.request<M>(), request_, &error);
    }

protected:
    bool typedHandler() const override { return static_cast<bool>(handler_); }
    void clearTyped() override { handler_ = nullptr; }
    std::optional<std::string> runTyped(Context& ctx, const engine::AnswerEncoder& answer) override {
        TypedHandler<M> handler = handler_;  // a handler may replace itself
        typename M::Answer out = handler(ctx, request_);
        if constexpr (M::kAnswered) {
            return answer.encode(catalogue_.answer<M>(), out);
        } else {
            return std::nullopt;
        }
    }

private:
    const proto::Catalogue& catalogue_;
    TypedHandler<M> handler_;
    typename M::Request request_;  // reused: a steady stream of one message allocates nothing
};

}  // namespace devserver
