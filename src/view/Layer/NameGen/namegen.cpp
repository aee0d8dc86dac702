/*
 * Builds random names from three tables that are read on first use and then kept with the current
 * table set. GenerateName draws a surname and then a given name through pick, and cuts the surname
 * row down with usedForm. Empty results are replaced, so a name is produced even when a table has
 * no rows.
 */
#include "view/Layer/NameGen/namegen.h"

#include "controller/global_func.h"
#include "data/TableLoader.h"
#include "data/Tables.h"
#include "engine/platform/Random.h"
#include "network/network.h"

namespace {

// The texts of `column` of rows 1, 2, ... up to the first missing id; an absent text reads "".
std::vector<std::string> nameRows(const char* table, const char* column) {
    std::vector<std::string> out;
    for (const data::Row& row : data::loadTableRows({table, "id"})) {
        // Ids 1, 2, 4 give two texts. Stopping at the gap keeps row n at index n - 1.
        if (row.intKey() != static_cast<int>(out.size()) + 1) break;
        out.push_back(row.textOr(column, ""));
    }
    return out;
}

const std::string& pick(const std::vector<std::string>& rows) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string kNone;
    if (rows.empty()) return kNone;
    const int64_t n = engine::Random::cosmetic().nextInt(1, static_cast<int64_t>(rows.size()));
    return rows[static_cast<size_t>(n - 1)];
}

}  // namespace

const std::vector<std::string>& namegen::surname() {
    return data::Tables::current().once<std::vector<std::string>>(
        "namegen_surname", [] { return nameRows("namegen_surname", "surname"); });
}

const std::vector<std::string>& namegen::boyname() {
    return data::Tables::current().once<std::vector<std::string>>(
        "namegen_boyname", [] { return nameRows("namegen_boyname", "lastname"); });
}

const std::vector<std::string>& namegen::girlname() {
    return data::Tables::current().once<std::vector<std::string>>(
        "namegen_girlname", [] { return nameRows("namegen_girlname", "lastname"); });
}

std::string namegen::usedForm(std::string_view row) {
    // The last comma with a character before it and one after it.
    for (size_t i = row.size(); i-- > 0;) {
        // "A,B" gives "B", while "A," and ",B" stay whole. In "A,B," the final comma has nothing
        // after it, so the search goes on to the first one and gives "B,".
        if (row[i] == ',' && i > 0 && i + 1 < row.size()) return std::string(row.substr(i + 1));
    }
    return std::string(row);
}

namegen::Name namegen::GenerateName(bool male) {
    Name name;
    name.surname = usedForm(pick(surname()));
    // Tested after the draw, so it covers both an empty table and a blank text in a row.
    if (name.surname.empty()) name.surname = "Missing ";
    name.given = pick(male ? boyname() : girlname());
    if (name.given.empty()) name.given = "Missing";
    name.full = name.surname + name.given;
    return name;
}

void namegen::SetRandomSeed() {
    // Reseeds all random streams, not just the cosmetic one the names use, so later draws
    // elsewhere change too.
    engine::Random::seedAll(seedFromTime(network::getInstance().unixTime()));
}

void namegen::test() {
    SetRandomSeed();
    GenerateName(true);
    GenerateName(false);
}
