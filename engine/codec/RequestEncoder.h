#pragma once
// Encodes the requests we send, from the schema attached to a MessageHost
// (MessageHost::attach). For a message that expects an answer the header
// carries the session number and the host remembers which message that
// session belongs to, so that it can decode the answer when it arrives.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/RecordBinding.h"
#include "engine/codec/Value.h"

namespace engine {

struct CodecState;
struct SchemaMessage;

class RequestEncoder {
public:
    RequestEncoder() = default;  // not attached: every encode is refused
    explicit RequestEncoder(std::shared_ptr<CodecState> state) : state_(std::move(state)) {}

    bool isValid() const;

    // The body of request `message` with `fields` (frame it with packFrame).
    // `session` is written only when the message has a response type; a
    // message that is never answered uses no session on the wire. Refused,
    // with a log line and nullopt, for an unknown message or fields that do not
    // fit its request type; field values never reach the log.
    std::optional<std::string> encode(std::string_view message, const Record& fields, int64_t session) const;

    // The same from a struct, through a binding of the message's request type
    // (RecordBinding's message constructor, or a record type the request
    // names). Refused, logged, for a binding of another type or message or of
    // another schema; the session rules are those above.
    template <class T>
    std::optional<std::string> encode(std::string_view message, const RecordBinding<T>& binding,
                                      const T& value, int64_t session) const {
        return encodeBound(message, binding.bound(), &value, session);
    }

private:
    // The message to encode, or null (logged) when it cannot be.
    const SchemaMessage* find(std::string_view message, int& index) const;
    std::optional<std::string> encodeBound(std::string_view message, const detail::BoundType& binding,
                                           const void* value, int64_t session) const;

    std::shared_ptr<CodecState> state_;
};

}  // namespace engine
