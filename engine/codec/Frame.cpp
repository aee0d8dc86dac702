/*
 * Builds and takes apart length-prefixed frames. Packing puts two length bytes before a body, in a
 * new string or in one that already holds room for them. The reader appends arriving bytes to a
 * single buffer and moves a start offset past each body it gives out; feed() drops the consumed
 * bytes later, which is why a borrowed view ends there.
 */
#include "engine/codec/Frame.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

bool fits(size_t body) {
    if (body <= kMaxFrameBody) return true;
    logf("codec: frame refused: a body of %zu bytes exceeds %zu", body, kMaxFrameBody);
    return false;
}

}  // namespace

std::optional<std::string> packFrame(std::string_view body) {
    if (!fits(body.size())) return std::nullopt;
    std::string frame;
    frame.reserve(kFrameHeader + body.size());
    frame.append(kFrameHeader, '\0').append(body);
    closeFrame(frame);
    return frame;
}

// A string shorter than two bytes wraps the unsigned subtraction to a huge size and is refused
// like an overlong body. A refused string is left unchanged.
bool closeFrame(std::string& frame) {
    const size_t body = frame.size() - kFrameHeader;
    if (!fits(body)) return false;
    // High byte first: a body of 300 bytes gives 1 and 44.
    frame[0] = static_cast<char>(body >> 8);
    frame[1] = static_cast<char>(body & 0xff);
    return true;
}

void FrameReader::feed(std::string_view bytes) {
    if (start_ > 0 && start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    } else if (start_ > 4096 && start_ * 2 > buffer_.size()) {
        // Here the consumed part is more than half the buffer, so fewer bytes are moved down than
        // are dropped.
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

size_t FrameReader::bodyLength() const {
    if (held() < 2) return 0;
    auto hi = static_cast<unsigned char>(buffer_[start_]);
    auto lo = static_cast<unsigned char>(buffer_[start_ + 1]);
    return size_t{hi} * 256 + lo;
}

// With a length of 10 announced and 5 bytes held, this gives 12 - 5 = 7.
size_t FrameReader::wanted() const {
    size_t h = held();
    if (h < 2) return 2 - h;
    size_t total = 2 + bodyLength();
    return h >= total ? 0 : total - h;
}

std::optional<std::string_view> FrameReader::nextBody() {
    if (held() < 2) return std::nullopt;
    size_t length = bodyLength();
    if (held() < 2 + length) return std::nullopt;
    std::string_view body(buffer_.data() + start_ + 2, length);
    start_ += 2 + length;  // the bytes stay until the next feed() drops them
    return body;
}

std::optional<std::string> FrameReader::next() {
    std::optional<std::string_view> view = nextBody();
    if (!view) return std::nullopt;
    // Copied before the clear below, because the view points into buffer_.
    std::string body(*view);
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    return body;
}

void FrameReader::reset() {
    buffer_.clear();
    start_ = 0;
}

}  // namespace engine
