/*
 * Sorts received bodies into requests and answers by their header and decodes the fields that
 * follow. A header with a tag is a request, looked up in the incoming schema; one without a tag is
 * an answer, matched by session number to an open request and decoded with the outgoing schema.
 * Decoding goes into a dynamic record or a bound struct, while peeking stops after the header.
 * State is shared with the encoders handed out, and a session closes here once its answer has
 * passed every check or the caller forgets it.
 */
#include "engine/codec/MessageHost.h"

#include "engine/base/Log.h"
#include "engine/codec/CodecState.h"
#include "engine/codec/RecordCodec.h"

namespace engine {

// state_ is assigned last, so a failure on the way leaves it null, which is what isValid() and the
// other methods test.
MessageHost::MessageHost(std::shared_ptr<const Schema> incoming, std::string_view headerType) {
    if (!incoming) {
        logLine("codec: host not made: no schema");
        return;
    }
    auto state = std::make_shared<CodecState>();
    std::string why;
    // The schema is still needed here, so it is moved into the state only further down.
    if (!HeaderLayout::find(incoming, headerType, state->incomingHeader, why)) {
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
    // The layout is found in a local first: a refused attach leaves the earlier schema, its layout
    // and its open sessions as they were.
    HeaderLayout layout;
    std::string why;
    if (!HeaderLayout::find(outgoing, state_->headerName, layout, why)) {
        logf("codec: attach refused: %s", why.c_str());
        return RequestEncoder();
    }
    state_->outgoing = std::move(outgoing);
    state_->outgoingHeader = layout;
    // The map holds message indexes into the replaced schema, which would name the wrong messages
    // in the new one.
    state_->openSessions.clear();
    return RequestEncoder(state_);
}

namespace {

// Builds a fresh result, so fields decoded before the fault are not passed on to the caller.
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

namespace {

// On success `rest` has moved past the header, and the callers work out the header's size from
// what is left. The kind of body is not known until this has run, so requests and answers are read
// with the same layout.
bool readHeader(const HeaderLayout& layout, std::string_view& rest, HeaderFields& header,
                std::string& error) {
    if (layout.reader->decode(rest, header, &error)) return true;
    error = "bad header: " + error;
    return false;
}

// The open request that an answer with `header` belongs to; the end of the map on a fault.
std::unordered_map<int64_t, int>::iterator findAnswered(CodecState& s, const HeaderFields& header,
                                                        std::string& error) {
    // Each fault below fills `error` and gives end(), so callers need to test just the iterator.
    if (!header.session) {
        error = "an answer without a session number";
        return s.openSessions.end();
    }
    const int64_t number = *header.session;
    // After this test a found entry implies an attached schema, which lets callers use s.outgoing
    // without a test of their own.
    if (!s.outgoing) {
        error = "an answer to session " + std::to_string(number) + " but no schema is attached";
        return s.openSessions.end();
    }
    auto open = s.openSessions.find(number);
    if (open == s.openSessions.end())
        error = "an answer to session " + std::to_string(number) + ", which has no open request";
    return open;
}

std::string badAnswer(const SchemaMessage& m, int64_t session, const std::string& error) {
    return "bad answer to '" + m.name + "' (session " + std::to_string(session) + "): " + error;
}

}  // namespace

Dispatched MessageHost::dispatch(std::string_view body) {
    if (!state_) return invalid("the host is not valid");
    CodecState& s = *state_;
    std::string_view rest = body;
    HeaderFields header;
    std::string error;
    if (!readHeader(s.incomingHeader, rest, header, error)) return invalid(std::move(error));
    // A body of 20 bytes with 14 left after the header gives 6. Passing it down lets errors count
    // bytes from the start of the body.
    size_t offset = body.size() - rest.size();

    // The tag alone decides: a header that holds both a tag and a session number is a request, and
    // the number is kept for its answer.
    if (header.type) {  // a request from the peer
        int index = s.incoming->messageIndexByTag(*header.type);
        if (index < 0) return invalid("unknown message tag " + std::to_string(*header.type));
        const SchemaMessage& m = s.incoming->message(index);
        Dispatched d;
        if (!decodeFields(*s.incoming, m.requestType, rest, offset, d.fields, error)) {
            return invalid("bad request '" + m.name + "': " + error);
        }
        d.kind = Dispatched::Kind::Request;
        d.name = m.name;
        d.session = header.session;
        // The session may be absent here; it is passed on as it came.
        d.answer = AnswerEncoder(state_, index, d.session);
        return d;
    }

    // An answer to one of our requests.
    auto open = findAnswered(s, header, error);
    if (open == s.openSessions.end()) return invalid(std::move(error));
    // The message lives in the schema and not in the map, so its name can still be read after the
    // entry is erased.
    const SchemaMessage& m = s.outgoing->message(open->second);
    Dispatched d;
    if (!decodeFields(*s.outgoing, m.responseType, rest, offset, d.fields, error)) {
        return invalid(badAnswer(m, *header.session, error));
    }
    s.openSessions.erase(open);  // only a good answer closes the session; a resend may still be answered
    d.kind = Dispatched::Kind::Response;
    d.name = m.name;
    d.session = header.session;
    return d;
}

BodyHeader MessageHost::peek(std::string_view body) const {
    BodyHeader h;
    if (!state_) {
        h.error = "the host is not valid";
        return h;
    }
    CodecState& s = *state_;
    std::string_view rest = body;
    HeaderFields header;
    if (!readHeader(s.incomingHeader, rest, header, h.error)) return h;
    // Set before the tag and session checks, so an Invalid result still tells which session the
    // body named.
    h.session = header.session;
    if (header.type) {
        h.message = s.incoming->messageIndexByTag(*header.type);
        if (h.message < 0) {
            h.error = "unknown message tag " + std::to_string(*header.type);
            return h;
        }
        h.kind = BodyHeader::Kind::Request;
        // A view of the schema's own string, not a copy, hence the lifetime given for
        // BodyHeader::name.
        h.name = s.incoming->message(h.message).name;
        return h;
    }
    auto open = findAnswered(s, header, h.error);
    if (open == s.openSessions.end()) return h;
    h.kind = BodyHeader::Kind::Response;
    h.message = open->second;
    h.name = s.outgoing->message(h.message).name;
    return h;
}

std::optional<AnswerEncoder> MessageHost::decodeRequestInto(std::string_view body,
                                                            const detail::BoundType& binding, void* out,
                                                            std::string* errorOut) const {
    std::string error;
    // Every refusal goes through here, even one that comes before `out` is written, so a reused
    // struct does not keep values from an earlier body.
    auto fail = [&](std::string why) -> std::optional<AnswerEncoder> {
        detail::resetBound(binding, out);
        if (errorOut) *errorOut = std::move(why);
        return std::nullopt;
    };
    if (!state_) return fail("the host is not valid");
    const CodecState& s = *state_;
    std::string_view rest = body;
    HeaderFields header;
    if (!readHeader(s.incomingHeader, rest, header, error)) return fail(std::move(error));
    if (!header.type)
        return fail("not a request: an answer to session " + std::to_string(header.session.value_or(0)));
    const int index = s.incoming->messageIndexByTag(*header.type);
    if (index < 0) return fail("unknown message tag " + std::to_string(*header.type));
    const SchemaMessage& m = s.incoming->message(index);
    // Schemas are compared by pointer: a binding made from another Schema object is refused even
    // if the contents are equal. A binding made by type name has a negative message and fits any
    // message with that request type; one made for a message fits that message alone, even where
    // two messages share a type.
    if (binding.schema != s.incoming || binding.typeIndex != m.requestType ||
        (binding.message >= 0 && binding.message != index))
        return fail("bad request '" + m.name + "': the binding is not of its request type");
    const size_t offset = body.size() - rest.size();
    // With no error wanted, null is passed down, which spares decodeBound its second pass over bad
    // bytes.
    if (!detail::decodeBound(binding, out, rest, errorOut ? &error : nullptr, offset))
        return fail("bad request '" + m.name + "': " + error);
    // The struct is already filled at this point; fail() empties it again.
    if (!rest.empty())
        return fail("bad request '" + m.name + "': " + std::to_string(rest.size()) +
                    " bytes after the end of the message");
    return AnswerEncoder(state_, index, header.session);
}

std::optional<int64_t> MessageHost::decodeAnswerInto(std::string_view body, const detail::BoundType& binding,
                                                     void* out, std::string* errorOut) {
    std::string error;
    // The same clearing as for requests. No failure path touches the session map, so the request
    // stays open.
    auto fail = [&](std::string why) -> std::optional<int64_t> {
        detail::resetBound(binding, out);
        if (errorOut) *errorOut = std::move(why);
        return std::nullopt;
    };
    if (!state_) return fail("the host is not valid");
    CodecState& s = *state_;
    std::string_view rest = body;
    HeaderFields header;
    if (!readHeader(s.incomingHeader, rest, header, error)) return fail(std::move(error));
    if (header.type) return fail("not an answer: a request with tag " + std::to_string(*header.type));
    auto open = findAnswered(s, header, error);
    if (open == s.openSessions.end()) return fail(std::move(error));
    const SchemaMessage& m = s.outgoing->message(open->second);
    // A binding of a message without a request record can have a type index of -1. The test on
    // responseType keeps that from matching a message whose response type is -1 too.
    if (binding.schema != s.outgoing || binding.typeIndex != m.responseType || m.responseType < 0 ||
        (binding.message >= 0 && binding.message != open->second))
        return fail(badAnswer(m, *header.session, "the binding is not of its response type"));
    const size_t offset = body.size() - rest.size();
    if (!detail::decodeBound(binding, out, rest, errorOut ? &error : nullptr, offset))
        return fail(badAnswer(m, *header.session, error));
    if (!rest.empty())
        return fail(badAnswer(m, *header.session,
                              std::to_string(rest.size()) + " bytes after the end of the message"));
    // Comes after the last check, for the same reason as in dispatch(). The number returned below
    // is in the local header and outlives the entry.
    s.openSessions.erase(open);
    return header.session;
}

// The session number is taken as given and not compared with requests received, so the caller must
// pass the one that its request carried.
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

// An answer that arrives afterwards is refused by findAnswered() as having no open request. A
// number that is not open changes nothing.
void MessageHost::forgetSession(int64_t session) {
    if (state_) state_->openSessions.erase(session);
}

void MessageHost::forgetAllSessions() {
    if (state_) state_->openSessions.clear();
}

}  // namespace engine
