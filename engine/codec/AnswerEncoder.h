#pragma once
// Encodes our answer to one request that the peer sent: the header carries
// that request's session number and the fields follow as the message's
// response type. Handed out by MessageHost::dispatch() with every request and
// by MessageHost::answerFor(); cheap to copy and keep until the answer is due.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/codec/RecordBinding.h"
#include "engine/codec/Value.h"

namespace engine {

struct CodecState;

class AnswerEncoder {
public:
    AnswerEncoder() = default;  // answers nothing
    AnswerEncoder(std::shared_ptr<const CodecState> state, int message, std::optional<int64_t> session);

    // True when the message has a response type and the request carried a
    // session number, so that an answer can reach the peer.
    bool expectsAnswer() const;
    std::optional<int64_t> session() const { return session_; }
    const std::string& messageName() const;

    // The body of the answer (frame it with packFrame). Refused, with a log
    // line and nullopt, when no answer is expected or the fields do not fit
    // the response type; field values never reach the log.
    std::optional<std::string> encode(const Record& fields) const;

    // The same from a struct, through a binding of the message's response type.
    template <class T>
    std::optional<std::string> encode(const RecordBinding<T>& binding, const T& fields) const {
        return encodeBound(binding.bound(), &fields, false);
    }

    // The frame of that answer, its length written in front of the body in one
    // buffer; refused as above, and as packFrame refuses a body too long.
    template <class T>
    std::optional<std::string> encodeFrame(const RecordBinding<T>& binding, const T& fields) const {
        return encodeBound(binding.bound(), &fields, true);
    }

private:
    const SchemaMessage* answerable() const;  // logs and gives null when no answer can be encoded
    std::optional<std::string> encodeBound(const detail::BoundType& binding, const void* fields,
                                           bool framed) const;

    std::shared_ptr<const CodecState> state_;
    int message_ = -1;
    std::optional<int64_t> session_;
};

}  // namespace engine
