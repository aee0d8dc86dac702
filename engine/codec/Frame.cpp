#include "engine/codec/Frame.h"

#include "engine/base/Log.h"

namespace engine {

std::optional<std::string> packFrame(std::string_view body) {
    if (body.size() > kMaxFrameBody) {
        logf("codec: frame refused: a body of %zu bytes exceeds %zu", body.size(), kMaxFrameBody);
        return std::nullopt;
    }
    std::string frame;
    frame.reserve(body.size() + 2);
    frame.push_back(static_cast<char>(body.size() >> 8));
    frame.push_back(static_cast<char>(body.size() & 0xff));
    frame.append(body);
    return frame;
}

void FrameReader::feed(std::string_view bytes) {
    if (start_ > 0 && start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    } else if (start_ > 4096 && start_ * 2 > buffer_.size()) {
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

size_t FrameReader::wanted() const {
    size_t h = held();
    if (h < 2) return 2 - h;
    size_t total = 2 + bodyLength();
    return h >= total ? 0 : total - h;
}

std::optional<std::string> FrameReader::next() {
    if (held() < 2) return std::nullopt;
    size_t length = bodyLength();
    if (held() < 2 + length) return std::nullopt;
    std::string body = buffer_.substr(start_ + 2, length);
    start_ += 2 + length;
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
