/*
 * Builds the reply to one received request from the shared codec state, the message index and the
 * session number. Both encoders first ask answerable() whether a reply is possible, then write the
 * header and append the fields as the response type. A refusal at any of these steps comes back as
 * nullopt, without a partly written body.
 */
#include "engine/codec/AnswerEncoder.h"

#include "engine/base/Log.h"
#include "engine/codec/CodecState.h"
#include "engine/codec/Frame.h"
#include "engine/codec/RecordCodec.h"

namespace engine {

AnswerEncoder::AnswerEncoder(std::shared_ptr<const CodecState> state, int message,
                             std::optional<int64_t> session)
    : state_(std::move(state)), message_(message), session_(session) {}

bool AnswerEncoder::expectsAnswer() const {
    // The state and index are tested before the lookup, since a default-built encoder holds no
    // state and index -1.
    return state_ && message_ >= 0 && session_ && state_->incoming->message(message_).expectsAnswer();
}

const std::string& AnswerEncoder::messageName() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return state_ && message_ >= 0 ? state_->incoming->message(message_).name : none;
}

const SchemaMessage* AnswerEncoder::answerable() const {
    if (!state_ || message_ < 0) {
        logLine("codec: answer refused: no request to answer");
        return nullptr;
    }
    const SchemaMessage& m = state_->incoming->message(message_);
    if (!m.expectsAnswer()) {
        logf("codec: answer to '%s' refused: the message has no response type", m.name.c_str());
        return nullptr;
    }
    if (!session_) {
        logf("codec: answer to '%s' refused: the request carried no session", m.name.c_str());
        return nullptr;
    }
    return &m;
}

std::optional<std::string> AnswerEncoder::encode(const Record& fields) const {
    const SchemaMessage* m = answerable();
    if (!m) return std::nullopt;
    std::string body;
    // No tag is written: the header carries only the session of the request being answered.
    state_->incomingHeader.write(body, std::nullopt, session_);
    std::string error;
    if (!RecordCodec::encode(*state_->incoming, m->responseType, fields, body, &error)) {
        logf("codec: answer to '%s' (session %lld) refused: %s", m->name.c_str(),
             static_cast<long long>(*session_), error.c_str());
        return std::nullopt;
    }
    return body;
}

std::optional<std::string> AnswerEncoder::encodeBound(const detail::BoundType& binding, const void* fields,
                                                      bool framed) const {
    const SchemaMessage* m = answerable();
    if (!m) return std::nullopt;
    // A binding made on another schema is refused even if its type index matches, as indexes count
    // within one schema. A negative binding.message skips the message check.
    if (binding.schema != state_->incoming || binding.typeIndex != m->responseType ||
        (binding.message >= 0 && binding.message != message_)) {
        logf("codec: answer to '%s' refused: the binding is not of its response type", m->name.c_str());
        return std::nullopt;
    }
    // Leaves room for the frame header so that the body is encoded in place behind it; closeFrame
    // runs once the length is known.
    std::string body(framed ? kFrameHeader : 0, '\0');
    state_->incomingHeader.write(body, std::nullopt, session_);
    std::string error;
    if (!detail::encodeBound(binding, fields, body, &error)) {
        logf("codec: answer to '%s' (session %lld) refused: %s", m->name.c_str(),
             static_cast<long long>(*session_), error.c_str());
        return std::nullopt;
    }
    if (framed && !closeFrame(body)) return std::nullopt;
    return body;
}

}  // namespace engine
