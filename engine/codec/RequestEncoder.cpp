/*
 * Turns a message name and its field values into the bytes of one request. Both encoders follow
 * the same path: find() looks the message up in the outgoing schema, the header goes into the body
 * string, and the fields follow it. The session is entered in the shared CodecState only after the
 * fields have encoded, so a refused request leaves openSessions as it was.
 */
#include "engine/codec/RequestEncoder.h"

#include "engine/base/Log.h"
#include "engine/codec/CodecState.h"
#include "engine/codec/RecordCodec.h"

namespace engine {

bool RequestEncoder::isValid() const {
    return state_ && state_->outgoing;
}

const SchemaMessage* RequestEncoder::find(std::string_view message, int& index) const {
    if (!isValid()) {
        logf("codec: request '%.*s' refused: no schema attached", static_cast<int>(message.size()),
             message.data());
        return nullptr;
    }
    index = state_->outgoing->messageIndex(message);
    if (index < 0) {
        logf("codec: request refused: no message '%.*s'", static_cast<int>(message.size()), message.data());
        return nullptr;
    }
    // Points into the outgoing schema, so it is good only while that schema lives; `index` is set
    // to match it.
    return &state_->outgoing->message(index);
}

std::optional<std::string> RequestEncoder::encode(std::string_view message, const Record& fields,
                                                  int64_t session) const {
    int index = -1;
    const SchemaMessage* m = find(message, index);
    if (!m) return std::nullopt;
    std::optional<int64_t> headerSession;
    if (m->expectsAnswer()) headerSession = session;
    std::string body;
    state_->outgoingHeader.write(body, m->tag, headerSession);
    std::string error;
    if (!RecordCodec::encode(*state_->outgoing, m->requestType, fields, body, &error)) {
        logf("codec: request '%s' refused: %s", m->name.c_str(), error.c_str());
        return std::nullopt;
    }
    if (m->expectsAnswer()) state_->openSessions[session] = index;
    return body;
}

std::optional<std::string> RequestEncoder::encodeBound(std::string_view message,
                                                       const detail::BoundType& binding, const void* value,
                                                       int64_t session) const {
    int index = -1;
    const SchemaMessage* m = find(message, index);
    if (!m) return std::nullopt;
    // Type indexes mean something only within one schema, so the schema is compared first, by
    // pointer: a second parse of the same text does not match. A negative binding.message stands
    // for no particular message, and then the request type alone decides.
    if (binding.schema != state_->outgoing || binding.typeIndex != m->requestType ||
        (binding.message >= 0 && binding.message != index)) {
        logf("codec: request '%s' refused: the binding is not of its request type", m->name.c_str());
        return std::nullopt;
    }
    std::optional<int64_t> headerSession;
    if (m->expectsAnswer()) headerSession = session;
    std::string body;
    state_->outgoingHeader.write(body, m->tag, headerSession);
    std::string error;
    if (!detail::encodeBound(binding, value, body, &error)) {
        logf("codec: request '%s' refused: %s", m->name.c_str(), error.c_str());
        return std::nullopt;
    }
    if (m->expectsAnswer()) state_->openSessions[session] = index;
    return body;
}

}  // namespace engine
