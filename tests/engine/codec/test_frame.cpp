// The 2-byte length frame and the reader that puts frames back together from
// pieces of any size.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/codec/Frame.h"

using engine::FrameReader;
using engine::packFrame;

TEST(Frame, LengthIsTwoBytesBigEndian) {
    // 300 is 0x012C, so the high byte comes first as 1 and the low byte second as 44 (1 * 256 +
    // 44). The frame is the two length bytes plus the 300 of the body.
    auto frame = packFrame(std::string(300, 'b'));
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->size(), 302u);
    EXPECT_EQ(static_cast<unsigned char>((*frame)[0]), 1);
    EXPECT_EQ(static_cast<unsigned char>((*frame)[1]), 44);
    EXPECT_EQ(frame->substr(2), std::string(300, 'b'));
    // The explicit count of 2 is needed: built from the bare literal, the string would stop at its
    // first zero byte and be empty. An empty body is a valid frame with length 0.
    EXPECT_EQ(*packFrame(""), std::string("\0\0", 2));
}

TEST(Frame, BodyOverTheLimitIsRefusedNotTruncated) {
    auto largest = packFrame(std::string(engine::kMaxFrameBody, 'x'));
    ASSERT_TRUE(largest);
    // Both length bytes full means 65535, the largest number two bytes can hold. One byte more is
    // refused, and the log names the refused length.
    EXPECT_EQ(largest->substr(0, 2), "\xff\xff");
    engine::LogCapture log;
    EXPECT_FALSE(packFrame(std::string(engine::kMaxFrameBody + 1, 'x')));
    EXPECT_TRUE(log.contains("65536"));
}

TEST(Frame, ABodyWrittenAfterItsLengthIsFramedInPlace) {
    // closeFrame fills in the two bytes reserved at the front, so its result must match packFrame
    // byte for byte. The lengths cover nothing, a value that needs both bytes, and the limit.
    for (size_t n : {size_t{0}, size_t{300}, engine::kMaxFrameBody}) {
        std::string frame(engine::kFrameHeader, '\0');
        frame.append(n, 'c');
        ASSERT_TRUE(engine::closeFrame(frame)) << n;
        EXPECT_EQ(frame, *packFrame(std::string(n, 'c'))) << n;
    }
    engine::LogCapture log;
    // The header bytes are not part of the announced length: this string is 65538 bytes long, but
    // the length refused and logged is 65536.
    std::string tooLong(engine::kFrameHeader + engine::kMaxFrameBody + 1, 'x');
    EXPECT_FALSE(engine::closeFrame(tooLong));
    EXPECT_TRUE(log.contains("65536"));
}

TEST(Frame, ReaderWaitsForExactlyTheAnnouncedBody) {
    // A reader that takes only what is wanted finishes the length and the body
    // in separate reads, as the session's receive tick does.
    std::string wire = *packFrame(std::string(300, 'z')) + *packFrame("next");
    FrameReader reader;
    size_t pos = 0;
    // The argument is worked out before the feed, so read(reader.wanted()) hands over just what
    // was wanted at that moment.
    auto read = [&](size_t n) {
        reader.feed(std::string_view(wire).substr(pos, n));
        pos += n;
    };
    EXPECT_EQ(reader.wanted(), 2u);
    EXPECT_FALSE(reader.readingBody());
    read(reader.wanted());
    EXPECT_TRUE(reader.readingBody());
    EXPECT_EQ(reader.bodyLength(), 300u);
    EXPECT_EQ(reader.wanted(), 300u);
    // With only the length read there is no body yet, and asking for one must not disturb the
    // state: 300 bytes are still wanted afterwards.
    EXPECT_FALSE(reader.next());
    read(299);
    EXPECT_EQ(reader.wanted(), 1u);
    EXPECT_FALSE(reader.next()) << "one byte short";
    read(1);
    EXPECT_EQ(reader.wanted(), 0u);
    EXPECT_EQ(reader.next(), std::string(300, 'z'));
    EXPECT_FALSE(reader.next()) << "a body comes out once";
    EXPECT_EQ(reader.wanted(), 2u) << "back to reading a length";
    // The six bytes left, two of length and four of body, arrive in one piece, so a single feed
    // has to carry the reader through both stages.
    read(wire.size() - pos);
    EXPECT_EQ(reader.next(), "next");
    EXPECT_EQ(reader.held(), 0u);
}

TEST(Frame, SingleBytesAndOneBigPieceGiveTheSameBodies) {
    // The empty body checks that next() returns a present but empty value. The loops below stop on
    // an absent value, so an empty body taken for "nothing yet" would hold up the frames behind
    // it.
    const std::vector<std::string> bodies = {"a", "", std::string(engine::kMaxFrameBody, '\x7f'),
                                             std::string("\0\x01\xff", 3), std::string(256, 'q')};
    std::string wire;
    for (const auto& b : bodies) wire += *packFrame(b);

    FrameReader bytewise;
    std::vector<std::string> got;
    for (char c : wire) {
        bytewise.feed(std::string_view(&c, 1));
        while (auto body = bytewise.next()) got.push_back(*body);
    }
    EXPECT_EQ(got, bodies);

    FrameReader whole;
    whole.feed(wire);
    got.clear();
    while (auto body = whole.next()) got.push_back(*body);
    EXPECT_EQ(got, bodies);

    // Views of the bodies where they lie, taken between pieces as they arrive, a copy now and then.
    FrameReader views;
    got.clear();
    for (size_t pos = 0; pos < wire.size(); pos += 500) {
        views.feed(std::string_view(wire).substr(pos, 500));
        while (true) {
            // The body at index 2, the largest one, is taken as a copy through next(), the others
            // as views through nextBody(). Mixing the two on one reader shows that they advance
            // the same position. Each view is copied into got before more bytes are fed.
            if (got.size() % 3 == 2) {
                auto body = views.next();
                if (!body) break;
                got.push_back(*body);
            } else {
                auto body = views.nextBody();
                if (!body) break;
                got.emplace_back(*body);
            }
        }
    }
    EXPECT_EQ(got, bodies);
    EXPECT_EQ(views.held(), 0u);

    // Pieces that cut across frames, with a partial frame left over and reset.
    FrameReader pieces;
    got.clear();
    // The first piece of 777 bytes holds "a", the empty body and the start of the largest one, so
    // one feed can complete several frames and leave another unfinished.
    for (size_t pos = 0; pos < wire.size(); pos += 777) {
        pieces.feed(std::string_view(wire).substr(pos, 777));
        while (auto body = pieces.next()) got.push_back(*body);
    }
    EXPECT_EQ(got, bodies);
    pieces.feed(
        "\x00\x05"
        "ab");
    EXPECT_FALSE(pieces.next());
    pieces.reset();
    pieces.feed(*packFrame("ok"));
    EXPECT_EQ(pieces.next(), "ok");
}
