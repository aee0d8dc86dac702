#pragma once
// State shared by a MessageHost and the encoders it hands out (internal to
// engine/codec). One thread uses it; nothing here locks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/codec/RecordBinding.h"
#include "engine/codec/Schema.h"

namespace engine {

struct HeaderFields {
    std::optional<int64_t> type;
    std::optional<int64_t> session;
};

// Where the header type keeps the message tag and the session number.
struct HeaderLayout {
    int type = -1;
    uint32_t tagField = 0;
    uint32_t sessionField = 0;
    std::shared_ptr<const RecordBinding<HeaderFields>> reader;

    // False, with the reason, when `schema` has no record type `name` with
    // integer fields "type" and "session".
    static bool find(const std::shared_ptr<const Schema>& schema, std::string_view name, HeaderLayout& out,
                     std::string& why);

    // Appends a header record holding the tag and/or session that are given.
    void write(std::string& out, std::optional<int64_t> tag, std::optional<int64_t> session) const;
};

struct CodecState {
    std::string headerName;
    std::shared_ptr<const Schema> incoming;  // what the peer sends unasked; our answers to it
    HeaderLayout incomingHeader;
    std::shared_ptr<const Schema> outgoing;  // what we send; the peer's answers to it
    HeaderLayout outgoingHeader;
    std::unordered_map<int64_t, int> openSessions;  // session -> message index in `outgoing`
};

}  // namespace engine
