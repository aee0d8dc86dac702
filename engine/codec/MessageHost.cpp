#include "engine/codec/MessageHost.h"

#include "engine/base/Log.h"
#include "engine/codec/CodecState.h"
#include "engine/codec/RecordCodec.h"

namespace engine {

MessageHost::MessageHost(std::shared_ptr<const Schema> incoming, std::string_view headerType) {
    if (!incoming) {
        logLine("codec: host not made: no schema");
        return;
    }
    auto state = std::make_shared<CodecState>();
    std::string why;
    if (!HeaderLayout::find(*incoming, headerType, state->incomingHeader, why)) {
        logf("codec: host not made: %s", why.c_str());
        return;
    }
    state->headerName = std::string(headerType);
    state->incoming = std::move(incoming);
    state_ = std::move(state);
}

RequestEncoder MessageHost::attach(std::shared_ptr<const Schema> outgoing) {
    if (!state_) {
        logLine("codec: attach refused: the host is not valid");
        return RequestEncoder();
    }
    if (!outgoing) {
        logLine("codec: attach refused: no schema");
        return RequestEncoder();
    }
    HeaderLayout layout;
    std::string why;
    if (!HeaderLayout::find(*outgoing, state_->headerName, layout, why)) {
        logf("codec: attach refused: %s", why.c_str());
        return RequestEncoder();
    }
    state_->outgoing = std::move(outgoing);
    state_->outgoingHeader = layout;
    state_->openSessions.clear();
    return RequestEncoder(state_);
}

namespace {

Dispatched invalid(std::string error) {
    Dispatched d;
    d.error = std::move(error);
    return d;
}

// Decodes the fields that follow the header; nothing may follow them.
bool decodeFields(const Schema& schema, int type, std::string_view& rest, size_t offset, Record& out,
                  std::string& error) {
    if (!RecordCodec::decode(schema, type, rest, out, &error, offset)) return false;
    if (!rest.empty()) {
        error = std::to_string(rest.size()) + " bytes after the end of the message";
        return false;
    }
    return true;
}

}  // namespace

Dispatched MessageHost::dispatch(std::string_view body) {
    if (!state_) return invalid("the host is not valid");
    const CodecState& s = *state_;
    std::string_view rest = body;
    Record header;
    std::string error;
    if (!RecordCodec::decode(*s.incoming, s.incomingHeader.type, rest, header, &error)) {
        return invalid("bad header: " + error);
    }
    size_t offset = body.size() - rest.size();
    const Value* tag = header.find("type");
    const Value* session = header.find("session");

    if (tag) {  // a request from the peer
        int index = s.incoming->messageIndexByTag(tag->asInteger());
        if (index < 0) return invalid("unknown message tag " + std::to_string(tag->asInteger()));
        const SchemaMessage& m = s.incoming->message(index);
        Dispatched d;
        if (!decodeFields(*s.incoming, m.requestType, rest, offset, d.fields, error)) {
            return invalid("bad request '" + m.name + "': " + error);
        }
        d.kind = Dispatched::Kind::Request;
        d.name = m.name;
        if (session) d.session = session->asInteger();
        d.answer = AnswerEncoder(state_, index, d.session);
        return d;
    }

    // An answer to one of our requests.
    if (!session) return invalid("an answer without a session number");
    int64_t number = session->asInteger();
    if (!s.outgoing)
        return invalid("an answer to session " + std::to_string(number) + " but no schema is attached");
    auto open = s.openSessions.find(number);
    if (open == s.openSessions.end()) {
        return invalid("an answer to session " + std::to_string(number) + ", which has no open request");
    }
    const SchemaMessage& m = s.outgoing->message(open->second);
    Dispatched d;
    if (!decodeFields(*s.outgoing, m.responseType, rest, offset, d.fields, error)) {
        return invalid("bad answer to '" + m.name + "' (session " + std::to_string(number) + "): " + error);
    }
    state_->openSessions.erase(
        open);  // only a good answer closes the session; a resend may still be answered
    d.kind = Dispatched::Kind::Response;
    d.name = m.name;
    d.session = number;
    return d;
}

AnswerEncoder MessageHost::answerFor(std::string_view message, int64_t session) const {
    if (!state_) {
        logLine("codec: answerFor refused: the host is not valid");
        return AnswerEncoder();
    }
    int index = state_->incoming->messageIndex(message);
    if (index < 0) {
        logf("codec: answerFor refused: no message '%.*s'", static_cast<int>(message.size()), message.data());
        return AnswerEncoder();
    }
    return AnswerEncoder(state_, index, session);
}

size_t MessageHost::openSessionCount() const {
    return state_ ? state_->openSessions.size() : 0;
}

bool MessageHost::isSessionOpen(int64_t session) const {
    return state_ && state_->openSessions.count(session) > 0;
}

void MessageHost::forgetSession(int64_t session) {
    if (state_) state_->openSessions.erase(session);
}

void MessageHost::forgetAllSessions() {
    if (state_) state_->openSessions.clear();
}

}  // namespace engine
