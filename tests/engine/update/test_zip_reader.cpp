// The zip reader: entry names and kinds it refuses, size caps, and
// extraction that stays inside its folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/archive/ZipReader.h"
#include "engine/net/Sha256.h"
#include "pack/PackageWriter.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::ZipFailure;
using engine::ZipLimits;
using engine::ZipReader;

class ZipReaderTest : public ::testing::Test {
protected:
    // Writes the items to a new archive in the test's own folder and returns its path. The counter
    // keeps names apart, so a second archive does not replace the first. If packing fails, the
    // expectation reports it and an empty file is written, so the caller still gets a path.
    std::string zipOf(const std::vector<rkpack::ZipItem>& items) {
        std::string error;
        auto bytes = rkpack::writeZip(items, error);
        EXPECT_TRUE(bytes) << error;
        return dir_.write("archive-" + std::to_string(++count_) + ".zip", bytes.value_or(""));
    }

    rktest::TempDir dir_{"rk-zip"};
    int count_ = 0;
};

TEST(ZipNames, OnlyPlainRelativeNamesAreSafe) {
    // Dots are refused only as a whole step: "a..b" and ".hidden" are ordinary names, and a
    // trailing slash is allowed for a folder entry.
    const char* safe[] = {"a", "res/config.json", "res/sub/", "res/a..b/c.txt", "src/.hidden"};
    // Parent steps are refused even where the path would end up inside the folder again, as in
    // "res/x/../y". A drive letter and a backslash are refused too, because they separate paths on
    // Windows.
    const char* unsafe[] = {"",      "/etc/passwd", "../x", "res/../../x", "res/..", "..",
                            "a/./b", "a//b",        "C:/x", "res\\x",      "./a",    "res/x/../y"};
    for (const char* name : safe) EXPECT_TRUE(ZipReader::isSafeName(name)) << name;
    for (const char* name : unsafe) EXPECT_FALSE(ZipReader::isSafeName(name)) << name;
    // The length is given by hand so that the view keeps the zero byte. Built from the bare
    // literal it would end at "a", which is a good name.
    EXPECT_FALSE(ZipReader::isSafeName(std::string_view("a\0b", 3)));
}

TEST_F(ZipReaderTest, RefusesTheWholeArchiveForOneBadEntry) {
    const std::string good = "res/ok.txt";
    struct Row {
        const char* what;
        rkpack::ZipItem bad;
        // The first limit is for one entry, the second for all of them together. In the last row
        // the bad entry has 999 bytes and the good one 4: each is under 1000, but their sum of
        // 1003 is over the total.
        ZipLimits limits;
        const char* says;
    } rows[] = {
        {"a parent step", {"../escape.txt", "x"}, {}, "unsafe name"},
        {"a deep parent step", {"res/../../escape.txt", "x"}, {}, "unsafe name"},
        {"an absolute name", {"/tmp/escape.txt", "x"}, {}, "unsafe name"},
        {"a link", {"res/link", "/etc/passwd", true}, {}, "link"},
        {"an entry over the cap",
         {"res/big.bin", std::string(2000, 'b')},
         {1000, 1 << 20},
         "larger than 1000"},
        {"entries over the total", {"res/big.bin", std::string(999, 'b')}, {1000, 1000}, "add up to more"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The good entry comes first, so a null reader shows that one bad entry costs the whole
        // archive, not just itself.
        const std::string path = zipOf({{good, "fine"}, r.bad});
        std::string error;
        EXPECT_EQ(ZipReader::open(path, r.limits, error), nullptr);
        // The message is checked as well, so a row cannot pass by being refused for some other
        // reason.
        EXPECT_NE(error.find(r.says), std::string::npos) << error;
    }
    std::string error;
    // The text starts with the two letters of a zip signature, which alone must not be enough to
    // open it.
    EXPECT_EQ(ZipReader::open(dir_.write("not.zip", "PK but not really"), {}, error), nullptr);
    EXPECT_NE(error.find("not a readable zip"), std::string::npos) << error;
}

// An archive whose outer shape lies is refused before libzip reads it: its end record's counts,
// offsets or disks do not fit its central directory, or it is a zip64 archive.
TEST_F(ZipReaderTest, RefusesAnArchiveWhoseShapeDoesNotHold) {
    std::string error;
    const std::string good =
        rkpack::writeZip({{"res/a.txt", "alpha"}, {"res/b.txt", "beta"}}, error).value_or("");
    // An end record without a comment takes 22 bytes, so a longer archive must hold something
    // before it.
    ASSERT_GT(good.size(), 22u) << error;
    // The search runs from the back because the end record is the last structure in the file.
    const size_t end = good.rfind("PK\x05\x06");
    ASSERT_NE(end, std::string::npos);
    // Overwrites bytes at an offset counted from the start of the end record and works on a copy,
    // so each row differs from the good archive in one place. The length stays the same and
    // nothing else moves.
    auto with = [&](size_t at, std::string bytes) {
        std::string z = good;
        z.replace(end + at, bytes.size(), bytes);
        return z;
    };
    // Offsets into the end record: 4 is the disk number, 8 the two entry counts, 16 the
    // directory's start and 20 the comment length. The archive has two entries, so counts of 3 and
    // 1 are both wrong. Strings with zero bytes are given their length, or they would be cut at
    // the first zero.
    struct Row {
        const char* what;
        std::string archive;
    } rows[] = {
        {"one entry more than the directory holds", with(8, std::string("\x03\x00\x03\x00", 4))},
        {"one entry fewer", with(8, std::string("\x01\x00\x01\x00", 4))},
        {"a directory that starts a byte late",
         with(16, std::string(1, static_cast<char>(good[end + 16] + 1)))},
        {"a second disk", with(4, std::string("\x01\x00", 2))},
        {"a zip64 marker", with(8, std::string("\xff\xff\xff\xff", 4))},
        {"a comment longer than the file", with(20, std::string("\x10\x00", 2))},
        {"bytes after the end record", good + "trailing"},
        {"no end record", good.substr(0, end)},
    };
    // The unchanged archive must open first. Only then do the refusals below come from the changed
    // bytes and not from the archive itself.
    ASSERT_NE(ZipReader::open(dir_.write("good.zip", good), {}, error), nullptr) << error;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(ZipReader::open(dir_.write("shape.zip", r.archive), {}, error), nullptr);
        EXPECT_NE(error.find("not a readable zip archive"), std::string::npos) << error;
    }
}

TEST_F(ZipReaderTest, ReadsAndExtractsWithTheDigest) {
    const std::string path = zipOf({{"res/a.txt", "alpha"}, {"res/sub/b.bin", std::string(70000, '\x07')}});
    std::string error;
    auto zip = ZipReader::open(path, {}, error);
    ASSERT_NE(zip, nullptr) << error;
    ASSERT_EQ(zip->entries().size(), 2u);
    // The fallback "?" turns a failed read into an ordinary mismatch, so the test reports it
    // instead of reading an empty optional.
    EXPECT_EQ(zip->read("res/a.txt", error).value_or("?"), "alpha");
    EXPECT_FALSE(zip->read("res/none.txt", error));

    rktest::TempDir out{"rk-zip-out"};
    std::string digest;
    // The entry keeps its own folders below the target, so the file is looked for at
    // res/sub/b.bin. The digest comes back through the argument and is that of the unpacked bytes.
    ASSERT_EQ(zip->extract("res/sub/b.bin", out.path(), digest, error), ZipFailure::None) << error;
    EXPECT_EQ(digest, engine::sha256Hex(std::string(70000, '\x07')));
    EXPECT_EQ(fs::file_size(out.path() + "res/sub/b.bin"), 70000u);
    // Apart from folders, b.bin must be the only thing in the tree. A temporary file left by the
    // extraction, or the other entry, would fail here.
    for (const auto& e : fs::recursive_directory_iterator(out.path()))
        EXPECT_TRUE(e.is_directory() || e.path().filename() == "b.bin") << "left behind: " << e.path();
}

// A link that already exists below the target folder does not carry an entry out of it.
TEST_F(ZipReaderTest, ExtractionDoesNotFollowLinksOut) {
    rktest::TempDir out{"rk-zip-out"};
    rktest::TempDir outside{"rk-zip-outside"};
    // The folder "res" in the target is a link to the other folder, so writing to res/a.txt by its
    // plain path would create a.txt there.
    fs::create_symlink(outside.path(), out.path() + "res");
    const std::string path = zipOf({{"res/a.txt", "alpha"}});
    std::string error;
    auto zip = ZipReader::open(path, {}, error);
    // The archive opens, because its name and kind are fine. The refusal can only come from
    // extract, which meets the link on disk.
    ASSERT_NE(zip, nullptr) << error;
    std::string digest;
    EXPECT_EQ(zip->extract("res/a.txt", out.path(), digest, error), ZipFailure::BadEntry);
    // The code alone would not show that nothing was written before the refusal, so the folder
    // behind the link is checked too.
    EXPECT_TRUE(fs::is_empty(outside.path()));
}

}  // namespace
