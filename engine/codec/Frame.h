#pragma once
// Frames on the wire: a 2-byte big-endian body length, then the body. There
// is no other marker or checksum, so a body holds at most 65,535 bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr size_t kMaxFrameBody = 65535;

// The frame of `body`, or nullopt (logged) when the body is over kMaxFrameBody.
std::optional<std::string> packFrame(std::string_view body);

// Makes a frame in place of `frame`, whose body was written after two bytes
// held for its length; false (logged) when the body is over kMaxFrameBody.
bool closeFrame(std::string& frame);
constexpr size_t kFrameHeader = 2;  // the bytes to hold before the body

// Reassembles frames from bytes that arrive in pieces of any size. Feed what
// arrived, then take whole bodies with next() until it gives nothing. A reader
// that reads at most wanted() bytes at a time finishes a length and a body in
// separate reads.
class FrameReader {
public:
    void feed(std::string_view bytes);
    std::optional<std::string> next();  // the oldest complete body, removed from the reader
    // The same without a copy: the view holds until the next feed(), next(), nextBody() or reset().
    std::optional<std::string_view> nextBody();

    // Bytes still missing from the item being read: of the 2-byte length, or of
    // the body that the length announced; 0 when a whole body is waiting.
    size_t wanted() const;
    bool readingBody() const { return held() >= 2; }  // the length is complete
    size_t bodyLength() const;                        // 0 until the length is complete
    size_t held() const { return buffer_.size() - start_; }

    void reset();  // drops everything held; the next byte starts a length

private:
    std::string buffer_;
    size_t start_ = 0;  // consumed bytes at the front of buffer_, dropped lazily
};

}  // namespace engine
