/*
 * Turns a raw market row into typed fields and splits its hour text into numbers; the accessor
 * hands its loader to the current Tables under the table's name.
 */
#include "data/MarketTable.h"
#include "data/Tables.h"

#include <charconv>
#include <sstream>

namespace data {

MarketRow::MarketRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    name = optionalText("name");
    time = requiredText("time");
    buy_limit = optionalInt("buy_limit");
    consume = optionalInt("consume");
    number1 = optionalInt("number1");
    number2 = optionalInt("number2");
    number3 = optionalInt("number3");
    number4 = optionalInt("number4");
    number5 = optionalInt("number5");
    number6 = optionalInt("number6");
}

std::vector<int> MarketRow::refreshHours() const {
    std::vector<int> hours;
    std::istringstream words(time);
    std::string word;
    while (words >> word) {
        int hour = -1;
        // from_chars reads in base ten, so "09" gives 9, and the end check refuses "9h", where
        // parsing stops early. A refused word is skipped and the later ones are still read;
        // repeated hours stay in the result.
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), hour);
        if (ec != std::errc() || end != word.data() + word.size() || hour < 0 || hour > 23) {
            reportColumn("time", "holds an hour that is not 00..23");
            continue;
        }
        hours.push_back(hour);
    }
    return hours;
}

const MarketTable& market_data() {
    return Tables::current().once<MarketTable>("market_data", [] {
        return MarketTable::load({"market_data", "id"});
    });
}

}  // namespace data
