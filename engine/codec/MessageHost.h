#pragma once
// One end of a message conversation over the codec.
//
// A host is made from the schema of the messages that arrive unasked (on the
// client: the server-to-client schema; on the server: the client-to-server
// one) and the name of the header type. attach() adds the schema of the
// messages this end sends and returns their encoder. dispatch() decodes one
// received body into either
//   - a Request: message name, fields, the session number it carried, and an
//     AnswerEncoder that answers with that session number; or
//   - a Response: the answer to one of our requests, by session number,
//     decoded with the response type of the message sent under that session.
// Typed ends decode into structs instead: peek() reads the header and names
// the message, then decodeRequest() or decodeAnswer() reads the body through
// a RecordBinding of that message, with the same checks and session rules.
// A session is forgotten once its answer is decoded, so a second answer to it
// comes back as Invalid, as does any body that is cut short, too long,
// malformed or names an unknown tag. Decoding never reads outside the body.
//
//     MessageHost host(incoming, "header");
//     RequestEncoder requests = host.attach(outgoing);
//     auto body = requests.encode("measure", Record{{"route", route}}, 12);
//     ...
//     Dispatched in = host.dispatch(receivedBody);
//     if (in.kind == Dispatched::Kind::Response) { /* in.session, in.fields */ }
//
// The host is a handle: copies share one state. Single thread; no locks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/AnswerEncoder.h"
#include "engine/codec/RecordBinding.h"
#include "engine/codec/RequestEncoder.h"
#include "engine/codec/Schema.h"
#include "engine/codec/Value.h"

namespace engine {

struct CodecState;

struct Dispatched {
    enum class Kind { Invalid, Request, Response };

    Kind kind = Kind::Invalid;
    std::string name;                // Request: its message; Response: the message answered
    std::optional<int64_t> session;  // Request: as sent (absent when never answered); Response: always set
    Record fields;
    AnswerEncoder answer;  // Request only
    std::string error;     // Invalid only: what is wrong with the body
};

// What a received body is, from its header alone (MessageHost::peek): the
// way to choose the struct that its message is decoded into.
struct BodyHeader {
    enum class Kind { Invalid, Request, Response };

    Kind kind = Kind::Invalid;
    int message = -1;                // Request: index in the incoming schema; Response: in the outgoing one
    std::string_view name;           // of that message; valid while the host's schemas live
    std::optional<int64_t> session;  // as Dispatched carries it
    std::string error;               // Invalid only: a bad header, an unknown tag, no open request
};

class MessageHost {
public:
    MessageHost() = default;  // not valid
    // Logs and stays invalid when `incoming` is null or lacks a header type
    // `headerType` with integer fields "type" and "session".
    MessageHost(std::shared_ptr<const Schema> incoming, std::string_view headerType);

    bool isValid() const { return state_ != nullptr; }

    // Sets the schema of the messages this end sends (it needs the same header
    // type) and returns their encoder. Attaching again replaces it and forgets
    // every open session.
    RequestEncoder attach(std::shared_ptr<const Schema> outgoing);

    Dispatched dispatch(std::string_view body);

    // Reads only the header of `body`: a request and its message, or an
    // answer and the message of its open session. Changes nothing; the
    // message record is not looked at, so a body that peeks well may still
    // fail to decode.
    BodyHeader peek(std::string_view body) const;

    // Decodes `body`, a request from the peer, straight into `out` with a
    // binding of its message's request type (RecordBinding's message
    // constructor), with dispatch()'s checks. Gives the AnswerEncoder that
    // dispatch() would hand out. On any fault (not a request, a binding of
    // another message, bad bytes) gives nullopt, leaves the bound members of
    // `out` empty and says why in *error, as dispatch() does.
    template <class T>
    std::optional<AnswerEncoder> decodeRequest(std::string_view body, const RecordBinding<T>& binding, T& out,
                                               std::string* error = nullptr) const {
        return decodeRequestInto(body, binding.bound(), &out, error);
    }

    // Decodes `body` as the answer to one of our requests straight into
    // `out`, with a binding of the response type of the message sent under
    // that session. The checks and session rules are dispatch()'s: a good
    // answer closes its session and gives its number. On any fault (a body
    // that is not an answer too) gives nullopt, leaves the bound members of
    // `out` empty and says why in *error.
    template <class T>
    std::optional<int64_t> decodeAnswer(std::string_view body, const RecordBinding<T>& binding, T& out,
                                        std::string* error = nullptr) {
        return decodeAnswerInto(body, binding.bound(), &out, error);
    }

    // An encoder for an answer to `message` of the incoming schema under
    // `session`, for answers sent later than the dispatch (a server that
    // delays or repeats an answer). Logs and answers nothing for an unknown message.
    AnswerEncoder answerFor(std::string_view message, int64_t session) const;

    // Open sessions: requests sent that expect an answer not yet decoded.
    // A caller that gives up on a request (or on all) forgets it here.
    size_t openSessionCount() const;
    bool isSessionOpen(int64_t session) const;
    void forgetSession(int64_t session);
    void forgetAllSessions();

private:
    std::optional<AnswerEncoder> decodeRequestInto(std::string_view body, const detail::BoundType& binding,
                                                   void* out, std::string* error) const;
    std::optional<int64_t> decodeAnswerInto(std::string_view body, const detail::BoundType& binding,
                                            void* out, std::string* error);

    std::shared_ptr<CodecState> state_;
};

}  // namespace engine
