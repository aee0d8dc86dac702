/*
 * Checks the encoding, random key and digest helpers by their return values alone, without a
 * connection. Base64 is run both ways over known pairs and then over malformed text, where
 * decoding must give no value rather than a partial one. Keys are judged by length and spread,
 * since their bytes cannot be predicted. The file digest is compared with the digest of the same
 * bytes in memory, so it rests on the two known digests checked first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/net/Base64.h"
#include "engine/net/RandomKey.h"
#include "engine/net/Sha256.h"

namespace fs = std::filesystem;

namespace {

TEST(SocketBase64, KnownVectorsRoundTrip) {
    struct Row {
        std::string plain;
        const char* encoded;
    };
    // The rows from "f" to "foobar" go twice through the three possible endings: one byte over
    // gives "==", two give "=", a full group of three gives no padding.
    const Row rows[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"LOGIN", "TE9HSU4="},
        {"RECONNECT", "UkVDT05ORUNU"},
        {"-1", "LTE="},
        {std::string("\x00\xff\xfe\x3e\x3f", 5), "AP/+Pj8="},  // uses '+' and '/'
        {"灵械师", "54G15qKw5biI"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.encoded);
        EXPECT_EQ(engine::base64Encode(r.plain), r.encoded);
        auto back = engine::base64Decode(r.encoded);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, r.plain);
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(engine::base64Decode(engine::base64Encode(all)).value_or(""), all);
}

TEST(SocketBase64, MalformedTextIsRejectedAndUnpaddedTextAccepted) {
    // Two characters carry 12 bits for one byte, so the low four bits of the second must be zero.
    // "g" is 32 (100000) and passes; "h" is 33 (100001) and is refused. A lone last character, as
    // in "Zm9vY", has only 6 bits and cannot make a byte.
    const char* bad[] = {
        "Zm9v!", "Zm9=v", "Z", "Zm9vY", "Zg===", "=Zg=", " Zm9v", "Zm\n9v", "Zm9v@Zg==", "Zg=a",
        // Bits beyond the data set in the last character: "Zg==" and "Zm8=" are the only spellings.
        "Zh==", "Zv==", "Zm9=", "Zm/=", "Zh", "Zm9"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::base64Decode(text).has_value());
    }
    EXPECT_EQ(engine::base64Decode("Zm8").value_or("?"), "fo");
    EXPECT_EQ(engine::base64Decode("Zg").value_or("?"), "f");
    EXPECT_FALSE(engine::base64Decode("Zg=").has_value());  // padding, but not to a whole block
}

TEST(SocketRandomKey, KeysHaveTheAskedLengthAndDiffer) {
    // A length of 0 must give an empty key, not the absent value that stands for failure.
    for (size_t n : {size_t{0}, size_t{1}, size_t{8}, size_t{1000}}) {
        SCOPED_TRACE(n);
        auto key = engine::randomKey(n);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->size(), n);
    }
    // A set drops duplicates, so a repeated key would leave fewer than 20.
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) seen.insert(engine::randomKey(16).value());
    EXPECT_EQ(seen.size(), 20u);
    // Not a constant fill: a long key uses many byte values.
    std::string big = engine::randomKey(4096).value();
    EXPECT_GT(std::set<char>(big.begin(), big.end()).size(), 200u);
}

TEST(SocketSha256, DigestsOfBytesAndFiles) {
    EXPECT_EQ(engine::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(engine::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    // mkdtemp replaces the six X's in place, so the string must be writable, and from then on it
    // holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "rk-sha-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    std::string file = pattern + "/update.zip";
    std::string content(200'000, '\0');  // spans several read chunks
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + 3);
    // The stream is a temporary, closed at the end of this statement, so the whole content is
    // written out before the file is read back.
    std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    EXPECT_EQ(engine::sha256FileHex(file).value_or(""), engine::sha256Hex(content));

    std::ofstream(pattern + "/empty", std::ios::binary).flush();
    EXPECT_EQ(engine::sha256FileHex(pattern + "/empty").value_or(""), engine::sha256Hex(""));

    engine::LogCapture log;
    EXPECT_FALSE(engine::sha256FileHex(pattern + "/missing").has_value());
    EXPECT_TRUE(log.contains("missing"));
    // With an error code the removal does not throw on a file system error, so a failed clean-up
    // does not fail the test.
    std::error_code ec;
    fs::remove_all(pattern, ec);
}

}  // namespace
