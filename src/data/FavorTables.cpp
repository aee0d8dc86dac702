/*
 * Loads the favour and album tables and derives what their screens show: the favour bar, a soul's
 * event list and its completion, profile values and the number of open pictures. Row constructors
 * read the columns, and the accessors load each table through the current table set. The remaining
 * functions work on those rows and on progress passed in by the caller, so they keep no player
 * state. Event completion is computed from the list favorEventsOf returns, not from the table.
 */
#include "data/FavorTables.h"
#include "data/Tables.h"

#include <algorithm>

namespace data {

FavorRow::FavorRow(Row raw) : Row(std::move(raw)) {
    level = intKey();
    experience = requiredInt("experience");
    power_recovery = requiredInt("power_recovery");
    title = requiredText("title");
    title_name = requiredText("title_name");
}

const FavorTable& favor_data() {
    return Tables::current().once<FavorTable>("favor_data", [] {
        return FavorTable::load({"favor_data", "level"});
    });
}

std::optional<FavorBar> favorBar(int level, int points) {
    const FavorRow* row = favor_data().find(level);
    if (!row) return std::nullopt;
    FavorBar bar;
    bar.levelText = "LV" + std::to_string(level);
    bar.pointsText = std::to_string(points) + "/" + std::to_string(row->experience);
    // Multiplying by 100.0 keeps the fraction: 30 of 120 points gives 25, 1 of 8 gives 12.5. A
    // level with experience 0 shows 0 instead of dividing by zero. The share is not capped, so 150
    // of 120 gives 125.
    bar.percent = row->experience > 0 ? points * 100.0 / row->experience : 0;
    bar.titlePicture = row->titlePicture();
    return bar;
}

FavorEventRow::FavorEventRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    class_ = requiredInt("class");
    level = requiredInt("level");
    image_id = requiredInt("image_id");
    name = requiredText("name");
}

const FavorEventTable& favorevent_data() {
    return Tables::current().once<FavorEventTable>("favorevent_data", [] {
        return FavorEventTable::load({"favorevent_data", "id"});
    });
}

std::vector<FavorEventEntry> favorEventsOf(int soul, int favourLevel, const std::set<int>& unreadIds) {
    std::vector<FavorEventEntry> out;
    for (const auto& row : favorevent_data()) {
        if (row.class_ != soul) continue;
        out.push_back({row.id, row.level, row.level <= favourLevel, unreadIds.count(row.id) != 0});
    }
    // The stable sort keeps events that open at the same level in table order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
    return out;
}

int favorEventCompletion(const std::vector<FavorEventEntry>& events) {
    if (events.empty()) return 0;
    long open = std::count_if(events.begin(), events.end(), [](const auto& e) { return e.open; });
    // Multiplying before the integer division matters: 2 open of 3 gives 200 / 3 = 66, whereas
    // dividing first would give 0 until all are open.
    return static_cast<int>(open * 100 / static_cast<long>(events.size()));
}

FavorFileRow::FavorFileRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    filename = requiredText("filename");
    unlock_level = requiredInt("unlock_level");
    const Value* list = get("values");
    if (!list || !list->asList()) {
        // The row is kept with an empty values list, so valueFor then returns an empty text for
        // every soul.
        reportColumn("values", "is not a list of texts");
        return;
    }
    for (const auto& v : *list->asList()) {
        if (!v.asText()) {
            reportColumn("values", "holds a value that is not a text");
            // An empty text holds the place of the bad value. Skipping it would shift every later
            // soul onto its neighbour's value, since position decides the soul.
            values.emplace_back();
            continue;
        }
        values.push_back(*v.asText());
    }
}

std::string FavorFileRow::valueFor(int soul) const {
    // Souls count from 1 and the list from 0, so soul 3 reads values[2]. A list shorter than the
    // soul number gives an empty text.
    if (soul < 1 || soul > static_cast<int>(values.size())) return {};
    return values[soul - 1];
}

const FavorFileTable& favorfile_data() {
    return Tables::current().once<FavorFileTable>("favorfile_data", [] {
        return FavorFileTable::load({"favorfile_data", "id"});
    });
}

PhotoRow::PhotoRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    name = requiredText("name");
    portrait = requiredInt("portrait");
    unlock_level = requiredInt("unlock_level");
    classification = requiredInt("classification");
    unlock_condition = requiredText("unlock_condition");
}

const PhotoTable& photo_data() {
    return Tables::current().once<PhotoTable>("photo_data", [] {
        return PhotoTable::load({"photo_data", "id"});
    });
}

int openPictureCount(int highestStage, int pictures) {
    int open = 0;
    while (open < pictures) {
        // Picture numbers start at 1, so with none counted yet the first row asked for is 101.
        const PhotoRow* row = photo_data().find(100 + open + 1);
        // Counting stops at the first missing or closed picture. With unlock levels 5, 10, 8 and
        // stage 9 the result is 1, although the third alone would qualify.
        if (!row || row->unlock_level > highestStage) break;
        ++open;
    }
    return open;
}

PhotoFileRow::PhotoFileRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    type = requiredInt("type");
    name = requiredText("name");
    model_id = requiredText("model_id");
    declaration = requiredText("declaration");
    Background = requiredText("Background");
}

std::pair<std::string, std::string> PhotoFileRow::declarationLines() const {
    // The cut falls before the first dash, so the dashes stay with the second part: "A——B" becomes
    // "A" and "——B". Without a dash the whole text is the first part and the second is empty.
    size_t dash = declaration.find("—");
    if (dash == std::string::npos) return {declaration, {}};
    return {declaration.substr(0, dash), declaration.substr(dash)};
}

const PhotoFileTable& photofile_data() {
    return Tables::current().once<PhotoFileTable>("photofile_data", [] {
        return PhotoFileTable::load({"photofile_data", "id"});
    });
}

}  // namespace data
