// The random name generator's tables: numbered rows in the forms the
// generator reads, family names in two writings joined by one comma.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/TableLoader.h"
#include "engine/base/Log.h"

namespace {

// Characters of a UTF-8 text (bytes that do not continue a character).
size_t characters(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::vector<data::Row> loadClean(const char* name) {
    engine::LogCapture log;
    auto rows = data::loadTableRows({name, "id"});
    EXPECT_EQ(log.lines().size(), 0u) << log.text();
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].intKey(), static_cast<int>(i) + 1) << name;
    return rows;
}

TEST(NameTables, FamilyNamesHaveTheJapaneseAndTheChineseWriting) {
    auto rows = loadClean("namegen_surname");
    EXPECT_GE(rows.size(), 950u);
    EXPECT_LE(rows.size(), 1050u);
    std::set<std::string> seen;
    for (const auto& row : rows) {
        const std::string text = row.textOr("surname", "");
        const size_t comma = text.find(',');
        ASSERT_NE(comma, std::string::npos) << row.intKey();
        EXPECT_EQ(text.find(',', comma + 1), std::string::npos) << text;
        const std::string japanese = text.substr(0, comma), chinese = text.substr(comma + 1);
        EXPECT_GE(characters(japanese), 1u) << text;
        EXPECT_GE(characters(chinese), 1u) << text;
        // The shown form has no kana or repeat mark, and no character is plain ASCII.
        for (const char* mark : {"々", "ノ"}) EXPECT_EQ(chinese.find(mark), std::string::npos) << text;
        for (unsigned char c : text) EXPECT_TRUE(c >= 0x80 || c == ',') << text;
        EXPECT_TRUE(seen.insert(japanese).second) << "written twice: " << text;
    }
}

TEST(NameTables, GivenNamesHaveOneToThreeCharacters) {
    struct Case {
        const char* table;
        size_t repeated;  // names that stand twice
        size_t endingInBlank;
    };
    for (const Case& c : {Case{"namegen_boyname", 1, 0}, Case{"namegen_girlname", 0, 2}}) {
        SCOPED_TRACE(c.table);
        auto rows = loadClean(c.table);
        ASSERT_EQ(rows.size(), 34u);
        std::set<std::string> names;
        size_t blanks = 0;
        for (const auto& row : rows) {
            std::string name = row.textOr("lastname", "");
            if (!name.empty() && name.back() == ' ') {
                ++blanks;
                name.pop_back();
            }
            EXPECT_GE(characters(name), 1u) << row.intKey();
            EXPECT_LE(characters(name), 3u) << name;
            names.insert(name);
        }
        EXPECT_EQ(rows.size() - names.size(), c.repeated);
        EXPECT_EQ(blanks, c.endingInBlank);
    }
}

}  // namespace
