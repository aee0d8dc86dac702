#pragma once
// The favour system and the album: favor_data (favour levels 0..10),
// favorevent_data (three events a soul), favorfile_data (profile fields with a
// value for each soul), photo_data (the album's story pictures) and
// photofile_data (character files).

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/Table.h"

namespace data {

struct FavorRow : Row {
    explicit FavorRow(Row raw);

    int level = 0;       // the key, 0..10
    int experience = 0;  // points that fill the level
    int power_recovery = 0;
    std::string title;
    std::string title_name;  // picture "Goodwell/" + title_name + ".png"

    std::string titlePicture() const { return "Goodwell/" + title_name + ".png"; }
};

using FavorTable = Table<FavorRow>;
const FavorTable& favor_data();

// The favour bar of a girl at level L with p points: "LV" + L, p + "/" + experience, and the
// share filled (p x 100 / experience per cent). nullopt when the level has no row.
struct FavorBar {
    std::string levelText;
    std::string pointsText;
    double percent = 0;
    std::string titlePicture;
};
std::optional<FavorBar> favorBar(int level, int points);

struct FavorEventRow : Row {
    explicit FavorEventRow(Row raw);

    int id = 0;        // 20000 + soul x 100 + n; also the id of its dialogue
    int class_ = 0;    // column "class": the soul
    int level = 0;     // favour level that opens it
    int image_id = 0;  // icon "equipment/" + image_id + ".png"
    std::string name;
};

using FavorEventTable = Table<FavorEventRow>;
const FavorEventTable& favorevent_data();

// The soul an event id names.
constexpr int soulOfFavorEvent(int eventId) {
    return eventId / 100 % 100;
}

struct FavorEventEntry {
    int id = 0;
    int level = 0;
    bool open = false;    // level <= the girl's favour level
    bool unread = false;  // the server lists it among the open, unread events
};
// The events of one soul at a favour level, by ascending opening level.
std::vector<FavorEventEntry> favorEventsOf(int soul, int favourLevel, const std::set<int>& unreadIds);
// floor(open / all x 100); 0 without events.
int favorEventCompletion(const std::vector<FavorEventEntry>& events);

struct FavorFileRow : Row {
    explicit FavorFileRow(Row raw);

    int id = 0;
    std::string filename;
    int unlock_level = 0;
    std::vector<std::string> values;  // column "values": the value for soul 1..12, in soul order

    // The value for a soul 1..12; empty when the row has none for it.
    std::string valueFor(int soul) const;
    // A field shows its value from its unlock level on.
    bool shownAt(int favourLevel) const { return unlock_level <= favourLevel; }
    // The file tab shows label() and then the value, or a lock with lockText() before the unlock level.
    std::string label() const { return filename + ": "; }
    std::string lockText() const { return "LV" + std::to_string(unlock_level); }
};

using FavorFileTable = Table<FavorFileRow>;
const FavorFileTable& favorfile_data();

struct PhotoRow : Row {
    explicit PhotoRow(Row raw);

    int id = 0;  // 100 + picture number
    std::string name;
    int portrait = 0;        // "Photo/" + portrait + ".png"
    int unlock_level = 0;    // the stage that must be reached
    int classification = 0;  // the dialogue replayed on a tap
    std::string unlock_condition;
};

using PhotoTable = Table<PhotoRow>;
const PhotoTable& photo_data();

// Album pictures open at a highest stage reached: counted from picture 1 up to the first
// closed one, at most `pictures`.
int openPictureCount(int highestStage, int pictures);

struct PhotoFileRow : Row {
    explicit PhotoFileRow(Row raw);

    int id = 0;
    int type = 0;
    std::string name;
    std::string model_id;     // a model_data id written as text
    std::string declaration;  // a quote, "——" and who said it
    std::string Background;

    // The declaration broken before its first "—": (the quote, the rest from "—").
    std::pair<std::string, std::string> declarationLines() const;
};

using PhotoFileTable = Table<PhotoFileRow>;
const PhotoFileTable& photofile_data();

}  // namespace data
