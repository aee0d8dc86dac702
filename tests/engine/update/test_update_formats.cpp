// Version order, and the version file and manifest forms that are refused.
#include <gtest/gtest.h>

#include "engine/update/UpdateFormats.h"

namespace {

using engine::compareVersions;
using engine::UpdateManifest;
using engine::VersionFile;

// Each row is compared part by part: "3.4.10" beats "3.4.9" because 10 > 9 as numbers, though as
// text it would sort first. A missing part counts as 0, so "3.4" equals "3.4.0", and a numeric
// part comes before a text part, so "1" < "0a" even though the text starts with a zero.
TEST(UpdateFormats, VersionsCompareByNumberedParts) {
    struct Row {
        const char* a;
        const char* b;
        int order;
    } rows[] = {
        {"3.4.8", "3.4.8", 0}, {"3.4.9", "3.4.10", -1},  {"3.4", "3.4.0", 0},    {"3.10", "3.9.9", 1},
        {"03.4", "3.4", 0},    {"3.4.8", "3.4.8.1", -1}, {"3.4.b", "3.4.a", 1},  {"0", "3.4.8", -1},
        {"1", "0a", -1},       {"01", "0a", -1},         {"3.4.9", "3.4.a", -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.a) + " vs " + r.b);
        EXPECT_EQ(compareVersions(r.a, r.b), r.order);
        // The swapped call must give the opposite sign. Rows that expect 0 pass through the same
        // line, as -0 is 0.
        EXPECT_EQ(compareVersions(r.b, r.a), -r.order);
    }
}

// Numbers, texts, leading zeros and missing parts mixed: no three of them contradict each other,
// so sorting and picking the packages after a version never depend on the order asked.
TEST(UpdateFormats, VersionOrderIsTotal) {
    // Sixteen versions make 4096 triples in the loops below, so the empty text, the trailing dot
    // and the upper-case letter are each set against every other form.
    const std::vector<std::string> versions = {"1", "01", "0a", "a",  "1.0", "1.a", "1.01", "10",
                                               "9", "0",  "",   "1.", "00",  "1.1", "A",    "3.4.10"};
    for (const std::string& a : versions) {
        for (const std::string& b : versions) {
            SCOPED_TRACE("'" + a + "' vs '" + b + "'");
            const int ab = compareVersions(a, b);
            // This asserts instead of expecting, because the checks on triples below mean nothing
            // once the two directions disagree.
            ASSERT_EQ(compareVersions(b, a), -ab);
            for (const std::string& c : versions) {
                const int bc = compareVersions(b, c), ac = compareVersions(a, c);
                // If a is not after b and b is not after c, then a must not be after c. A sort
                // could otherwise give a result that depends on the order of its input.
                if (ab <= 0 && bc <= 0) {
                    EXPECT_LE(ac, 0) << "'" << c << "'";
                }
                // Equality has to carry over as well: if "01" equals "1" and "1" equals "1.0",
                // then "01" must equal "1.0".
                if (ab == 0 && bc == 0) {
                    EXPECT_EQ(ac, 0) << "'" << c << "'";
                }
            }
        }
    }
}

TEST(UpdateFormats, VersionFileRoundTripsAndPicksWhatIsNeeded) {
    VersionFile file;
    file.minClient = "3.0";
    // Numbers and versions both rise here, as parse requires. The step from 3.4.9 to 3.4.10 also
    // shows that parse compares versions by number, since as text it would be a fall.
    file.packages = {{1, "3.4.8"}, {2, "3.4.9"}, {3, "3.4.10"}};
    std::string error;
    auto back = VersionFile::parse(file.toJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->minClient, "3.0");
    // The version asked for is left out of the answer: after 3.4.8 only packages 2 and 3 remain,
    // in their file order.
    auto needed = back->packagesAfter("3.4.8");
    ASSERT_EQ(needed.size(), 2u);
    EXPECT_EQ(needed[0].number, 2);
    EXPECT_EQ(needed[1].number, 3);
    // A client that already has the newest version gets an empty list.
    EXPECT_TRUE(back->packagesAfter("3.4.10").empty());
}

TEST(UpdateFormats, MalformedDocumentsAreRefusedWhole) {
    const char* versionFiles[] = {
        "not json",
        R"([])",
        R"({"packages": {}})",
        R"({"packages": [{"number": 1}]})",
        R"({"packages": [{"number": 0, "version": "1"}]})",
        R"({"packages": [{"number": 2, "version": "1.1"}, {"number": 1, "version": "1.2"}]})",  // numbers
                                                                                                // fall
        R"({"packages": [{"number": 1, "version": "1.2"}, {"number": 2, "version": "1.1"}]})",  // versions
                                                                                                // fall
        R"({"min_client": 3, "packages": []})",
    };
    for (const char* text : versionFiles) {
        // The text is declared anew for each row, so a message left by the row before cannot
        // satisfy the check that every refusal explains itself.
        std::string error;
        EXPECT_FALSE(VersionFile::parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
    // Sixty-four hex digits are the length of a SHA-256, so the rows that use this digest are left
    // with their other flaw: a size of -1, or the path "a" listed twice.
    const std::string digest(64, 'a');
    const std::string manifests[] = {
        R"({"format": 2, "number": 1, "version": "1", "files": []})",
        R"({"format": 1, "version": "1", "files": []})",
        R"({"format": 1, "number": 1, "version": "1", "files": [{"path": "a", "size": -1, "sha256": ")" +
            digest + R"("}]})",
        R"({"format": 1, "number": 1, "version": "1", "files": [{"path": "a", "size": 1, "sha256": "ABC"}]})",
        R"({"format": 1, "number": 1, "version": "1", "files": [{"path": "a", "size": 1, "sha256": ")" +
            digest + R"("}, {"path": "a", "size": 1, "sha256": ")" + digest + R"("}]})",
    };
    for (const auto& text : manifests) {
        std::string error;
        EXPECT_FALSE(UpdateManifest::parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
