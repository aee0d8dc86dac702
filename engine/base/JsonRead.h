#pragma once
// Reading a JSON file that is accepted whole or refused: the reader throws a
// refusal naming the first fault it finds, and readJson hands its reason back
// to the caller instead of a half-read result.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine::jsonread {

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void refuse(const std::string& why) {
    throw Refusal(why);
}

inline std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// Parses `text` and hands the document to `read`. False, with the reason in `error`, when the
// text is not JSON or `read` refuses it.
template <class Read>
bool readJson(const std::string& text, std::string* error, Read read) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    try {
        if (doc.is_discarded()) refuse("not JSON");
        read(doc);
    } catch (const Refusal& r) {
        if (error) *error = r.what();
        return false;
    }
    return true;
}

}  // namespace engine::jsonread
