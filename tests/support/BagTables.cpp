/*
 * Builds table text for tests by reading a shipped file and, for the item and drop tables, parsing
 * it, appending rows and serializing it again. An item's mode_id is the id of the drop row with
 * its contents, so the rows of both tables must change together. Each call reads the disk afresh
 * and writes nothing back, so the shipped files stay as they are.
 */
#include "support/BagTables.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace rktest::bag {

namespace {

// Binary mode keeps the bytes as they are on disk; a file that cannot be opened gives nullopt
// rather than an empty string.
std::optional<std::string> shipped(const std::string& relativePath) {
    std::ifstream in(std::string(RK_RES_DIR) + "/" + relativePath, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json item(int id, const char* name, int category, std::optional<int> mode,
                    std::optional<int> limit = {}) {
    nlohmann::json row = {{"id", id},
                          {"name", name},
                          {"intro", "测试物品"},
                          {"image_id", id},
                          {"bag_item_type", category},
                          {"equip_quality", 3}};
    // Optional values leave the key out instead of storing null: the box key has no mode_id, and
    // only the grade gift has a level_limit.
    if (mode) row["mode_id"] = *mode;
    if (limit) row["level_limit"] = *limit;
    return row;
}

}  // namespace

std::optional<std::string> tableWithBagRows(const std::string& relativePath) {
    std::optional<std::string> text = shipped(relativePath);
    if (!text) return text;
    if (relativePath == "data/item_data.json") {
        nlohmann::json rows = nlohmann::json::parse(*text);
        rows.push_back(item(kGoldBag, "金币袋", 79, 91000001));
        rows.push_back(item(kStoneBag, "强化石袋", 80, 91000002));
        rows.push_back(item(kEmptyStoneBag, "空强化石袋", 80, 91000004));
        rows.push_back(item(kBox, "宝箱", 78, 91000003));
        rows.push_back(item(kBoxKey, "宝箱钥匙", 77, std::nullopt));
        rows.push_back(item(kGradeGift, "等级礼包", 88, 91000003, 30));
        rows.push_back(item(kPartGift, "零件礼包", 89, 91000003));
        return rows.dump();
    }
    if (relativePath == "data/drop_data.json") {
        nlohmann::json table = nlohmann::json::parse(*text);
        // This reference stays valid while rows are pushed below, because that changes another
        // member of the object.
        const nlohmann::json& columns = table["columns"];
        // Rows may end early: the columns after the last value are absent.
        auto row = [&](int id, int gold, std::optional<int> item) {
            nlohmann::json r = nlohmann::json::array();
            for (const auto& c : columns) {
                const std::string name = c.get<std::string>();
                if (name == "id") {
                    r.push_back(id);
                } else if (name == "gold") {
                    r.push_back(gold);
                    // Ending the row here also keeps the empty optional from being dereferenced
                    // further on, which relies on the gold column coming before drop_id1. For
                    // 91000003 the row goes on: gold 100, then kCrystal, 2 and 1 in the three drop
                    // columns.
                    if (!item) break;
                } else if (name == "drop_id1") {
                    r.push_back(*item);
                } else if (name == "drop_num1") {
                    r.push_back(2);
                } else if (name == "drop_rate1") {
                    r.push_back(1);
                    break;
                } else {
                    r.push_back(nullptr);  // absent
                }
            }
            return r;
        };
        table["rows"].push_back(row(91000001, 123456, std::nullopt));
        table["rows"].push_back(row(91000002, 50, std::nullopt));
        table["rows"].push_back(row(91000003, 100, kCrystal));
        table["rows"].push_back(row(91000004, 0, std::nullopt));
        return table.dump();
    }
    return text;
}

}  // namespace rktest::bag
