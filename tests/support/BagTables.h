#pragma once
// Item and drop rows of the kinds the shipped tables lack (gold bags, stone
// bags, boxes with their key, a gift with a grade limit, a part gift), added
// to the shipped files for tests of the bag: as a table loader for a data::Tables
// of the local server, or as shadow files of a driver's writable folder.

#include <optional>
#include <string>

namespace rktest::bag {

inline constexpr int kGoldBag = 7900001;        // contents: drop 91000001, gold 123456
inline constexpr int kStoneBag = 8000001;       // drop 91000002, gold 50 (stones)
inline constexpr int kEmptyStoneBag = 8000002;  // drop 91000004, nothing
inline constexpr int kBox = 7800001;            // drop 91000003: gold 100 and two 1100001
inline constexpr int kBoxKey = kBox - 100000;   // 7700001
inline constexpr int kGradeGift = 8800002;      // level_limit 30, drop 91000003
inline constexpr int kPartGift = 8900101;       // drop 91000003
inline constexpr int kCrystal = 1100001;        // what drop 91000003 holds

// The shipped file under res/ with the rows above added for data/item_data.json and
// data/drop_data.json; other files as shipped. nullopt when the file cannot be read.
std::optional<std::string> tableWithBagRows(const std::string& relativePath);

}  // namespace rktest::bag
