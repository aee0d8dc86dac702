#include "engine/codec/RequestEncoder.h"

#include "engine/base/Log.h"
#include "engine/codec/CodecState.h"
#include "engine/codec/RecordCodec.h"

namespace engine {

bool RequestEncoder::isValid() const {
    return state_ && state_->outgoing;
}

std::optional<std::string> RequestEncoder::encode(std::string_view message, const Record& fields,
                                                  int64_t session) const {
    if (!isValid()) {
        logf("codec: request '%.*s' refused: no schema attached", static_cast<int>(message.size()),
             message.data());
        return std::nullopt;
    }
    const Schema& schema = *state_->outgoing;
    int index = schema.messageIndex(message);
    if (index < 0) {
        logf("codec: request refused: no message '%.*s'", static_cast<int>(message.size()), message.data());
        return std::nullopt;
    }
    const SchemaMessage& m = schema.message(index);
    std::optional<int64_t> headerSession;
    if (m.expectsAnswer()) headerSession = session;
    std::string body;
    state_->outgoingHeader.write(body, m.tag, headerSession);
    std::string error;
    if (!RecordCodec::encode(schema, m.requestType, fields, body, &error)) {
        logf("codec: request '%s' refused: %s", m.name.c_str(), error.c_str());
        return std::nullopt;
    }
    if (m.expectsAnswer()) state_->openSessions[session] = index;
    return body;
}

}  // namespace engine
