#pragma once
// Feedback every screen shows the same way, drawn on the running scene:
//   - rising texts: a label that floats 200 px up from the screen centre and
//     fades (z 10000), alone or in staggered groups;
//   - the boxed notice: a framed box of one or more lines for about 2 s, at
//     most one per scene (node "global_blockword", z 999);
//   - the short number form with the units 万 and 亿.
// Every argument after the first has a default; the option records below
// name them, so a caller sets only what differs.
// Times are seconds; positions are design points.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/constants.h"
#include "engine/base/Geometry.h"
#include "engine/codec/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRef.h"
#include "proto/Messages.h"

class item_manager;

class playermodel;
namespace engine {
class ImageView;
class LoadingBar;
class Text;
}  // namespace engine

// Alignment of a rising text to its position.
inline constexpr int RISE_ALIGN_CENTER = 1;  // centred on it
inline constexpr int RISE_ALIGN_LEFT = 2;    // the text starts at it
inline constexpr int RISE_ALIGN_RIGHT = 3;   // the text ends at it

// A rising text: the text, and optionally a sprite shown just left of it. The
// sprite is handed over; the rising text removes it when it is done.
struct RiseItem {
    RiseItem() = default;
    RiseItem(std::string t) : text(std::move(t)) {}  // NOLINT: implicit, a plain text is an item
    RiseItem(const char* t) : text(t ? t : "") {}    // NOLINT
    RiseItem(std::string t, std::unique_ptr<engine::Node> sprite)
        : text(std::move(t)), sp(std::move(sprite)) {}

    std::string text;
    std::unique_ptr<engine::Node> sp;
};

// The items of a group, in order. A braced list of texts or a vector of texts
// converts; items with sprites come as a vector of RiseItem (moved in).
struct RiseItems {
    RiseItems() = default;
    RiseItems(std::initializer_list<std::string> texts) : RiseItems(std::vector<std::string>(texts)) {}
    RiseItems(const std::vector<std::string>& texts);                    // NOLINT: implicit
    RiseItems(std::vector<RiseItem>&& list) : items(std::move(list)) {}  // NOLINT: implicit

    std::vector<RiseItem> items;
};

// Options of the feedback functions: each field left alone takes its default.
// Set them in a chain:
//   global_riseWord("...", RiseWordOptions().withColor(data::RISE_WORDS_FAIL).withDelay(0.5));
#define RK_OPTION(Self, Type, field, setter) \
    Self& setter(Type value) {               \
        field = std::move(value);            \
        return *this;                        \
    }

struct RiseWordOptions {
    std::optional<data::Rgb> color;  // default: RISE_WORDS_WARNING (global_riseSuccess: RISE_WORDS_SUCCESS)
    float dy = 0;                    // raises (or, negative, lowers) the position
    double delay = 0;                // stands still at full opacity this long first
    std::optional<engine::Vec2> position;  // default: the screen centre
    double duration = 3;                   // of the rise and the fade
    int alignment = RISE_ALIGN_CENTER;

    RK_OPTION(RiseWordOptions, data::Rgb, color, withColor)
    RK_OPTION(RiseWordOptions, float, dy, withDy)
    RK_OPTION(RiseWordOptions, double, delay, withDelay)
    RK_OPTION(RiseWordOptions, engine::Vec2, position, withPosition)
    RK_OPTION(RiseWordOptions, double, duration, withDuration)
    RK_OPTION(RiseWordOptions, int, alignment, withAlignment)
};

struct RiseWordsOptions {
    std::optional<data::Rgb> color;        // default: RISE_WORDS_SUCCESS (not used by global_riseWords3)
    std::optional<engine::Vec2> position;  // default: the screen centre
    double duration = 3;
    double interval = 0.6;              // between two items of the group
    int alignment = RISE_ALIGN_CENTER;  // not used by global_riseWords, which always centres

    RK_OPTION(RiseWordsOptions, data::Rgb, color, withColor)
    RK_OPTION(RiseWordsOptions, engine::Vec2, position, withPosition)
    RK_OPTION(RiseWordsOptions, double, duration, withDuration)
    RK_OPTION(RiseWordsOptions, double, interval, withInterval)
    RK_OPTION(RiseWordsOptions, int, alignment, withAlignment)
};

struct BlockWordsOptions {
    std::optional<data::Rgb> color;        // every line; default RISE_WORDS_WARNING
    std::vector<data::Rgb> colors;         // when given, line k takes colors[k]
    std::optional<engine::Vec2> position;  // default: the screen centre
    double duration = 2;

    RK_OPTION(BlockWordsOptions, data::Rgb, color, withColor)
    RK_OPTION(BlockWordsOptions, std::vector<data::Rgb>, colors, withColors)
    RK_OPTION(BlockWordsOptions, engine::Vec2, position, withPosition)
    RK_OPTION(BlockWordsOptions, double, duration, withDuration)
};

#undef RK_OPTION

// Font and sizes of the feedback texts.
inline constexpr const char* FEEDBACK_FONT = "fonts/new.ttf";
inline constexpr const char* BLOCKWORD_NAME = "global_blockword";
inline constexpr const char* BLOCKWORD_FRAME = "public/new/whitebg.png";

void global_riseWord(RiseItem item, const RiseWordOptions& options = {});
// As global_riseWord in the success colour, always centred (options.alignment is not used).
void global_riseSuccess(RiseItem item, const RiseWordOptions& options = {});

// Groups, item k counting from 0, all at the group's position and duration:
//   global_riseWords:  shown after k x interval, dy = -110 - 5k, centred;
//   global_riseWords2: shown after 0.2 + k x interval, dy = b - 5k + s, the group's alignment;
//   global_riseWords3: as global_riseWords2, item k in colors[k].
// b = -110 + r, r drawn once per call from 1..10; s drawn per item when it shows, from 1..3.
// The waits run on the running scene: a scene replaced meanwhile takes the rest with it.
void global_riseWords(RiseItems items, const RiseWordsOptions& options = {});
void global_riseWords2(RiseItems items, const RiseWordsOptions& options = {});
void global_riseWords3(RiseItems items, const std::vector<data::Rgb>& colors,
                       const RiseWordsOptions& options = {});

// The boxed notice of one text or of one line per text. A notice shown while
// another still stands replaces it at once and restarts the timings.
void global_ShowBlockWords(const std::string& text, const BlockWordsOptions& options = {});
void global_ShowBlockWords(const std::vector<std::string>& lines, const BlockWordsOptions& options = {});
// A braced list of texts is a list of lines, also with a single entry: {"..."}.
inline void global_ShowBlockWords(std::initializer_list<std::string> lines,
                                  const BlockWordsOptions& options = {}) {
    global_ShowBlockWords(std::vector<std::string>(lines), options);
}

// Large amounts in short form: 9999, 1.23万, 123.5万, 1234万, 1.00亿, 9999亿, 1.235E14.
std::string global_trans_number(double value);
template <class T>
requires std::is_arithmetic_v<T> std::string global_trans_number(T value) {
    return global_trans_number(static_cast<double>(value));
}
// A text holding a number is read first; a text that holds none is logged and given back unchanged.
std::string global_trans_number(const std::string& value);

// ============================================================ power

// The account's science point from its cores: the base model reset, then
// INIT_SCIENCE_POINT plus the strengthenValue of every unlocked core. The
// first form works on the Game's player model.
void global_CalculateCoreAddition();
void global_CalculateCoreAddition(playermodel& model);

// Whether element `a` restrains element `b` (names "wind" .. "dark").
bool elementRestrains(std::string_view a, std::string_view b);

// ============================================================ rewards and the top bar

// Handles of the top currency bar's widgets, published by the bar while it
// exists and cleared when it goes (defined with the bar, TopcostLayer); writers
// skip an empty one.
extern engine::NodeRef<engine::Text> global_gold_label;
extern engine::NodeRef<engine::Text> global_diamond_label;
extern engine::NodeRef<engine::Text> global_grade_label;
extern engine::NodeRef<engine::Text> global_exp_label;
extern engine::NodeRef<engine::LoadingBar> global_exp_bar;  // percent
extern engine::NodeRef<engine::ImageView> global_update_image;  // the class-advance mark

// One line of a reward list: an item id and a count; `droporder` names one
// instance of a part (its 1-based order among the part's pieces).
struct drop_entry {
    int dropid = 0;
    int dropNum = 0;
    std::optional<int> droporder;
    bool operator==(const drop_entry&) const = default;
};

// The reward part of a server answer; every field may be absent. gold may be a
// number or a text that holds one; stone is passed to the label refresh, which ignores it.
struct reward_bundle {
    engine::Value gold;
    engine::Value diamond;
    engine::Value honor;
    engine::Value stone;
    std::vector<proto::server_item> items;
};

// What a bundle credited: the amounts added and one drop entry per item record
// {itemtype, count gained} (a gain of 0 or less still has its entry).
struct gained_reward {
    int64_t gold = 0;
    int64_t diamond = 0;
    int64_t honor = 0;
    std::vector<drop_entry> items;
};

// Credits the bundle to the player model and the inventory and refreshes the
// labels. Showing it as well is global_gain (controller/global_gain.h).
gained_reward global_get(const reward_bundle& bundle);

// Applies each server item with setItemByServerItem and lists what it gained, in the
// records' order: {item id, count gained}, or with `partsByPiece`, for a part, one entry
// {item id, 1, droporder} per piece gained, the i-th of g gained pieces at droporder
// (pieces held now - g + i), so the entries name the newest pieces in order.
std::vector<drop_entry> global_credit_items(item_manager& items, const std::vector<proto::server_item>& records,
                                            bool partsByPiece);
// Adds an answer's gold and diamonds, each when present, to the model and applies its items
// (global_credit_items, parts by piece): what was gained. The top bar is left as it is.
gained_reward global_credit_reward(playermodel& model, item_manager& items, const std::optional<int64_t>& gold,
                                   const std::optional<int64_t>& diamond,
                                   const std::vector<proto::server_item>& records);

// Refreshes the gold and diamond labels from the player model's totals. The
// amounts only say what changed: a label is written when its amount is not 0.
// The gold label pulses (1.2 in 0.2 s, back in 0.2 s) unless `quiet`; the
// diamond label always pulses. The stone amount is ignored.
void global_update_gold_stone_diamond(double gold, double stone, double diamond, bool quiet = false);
inline constexpr double LABEL_PULSE_SCALE = 1.2;
inline constexpr double LABEL_PULSE_SECONDS = 0.2;  // each way

// ============================================================ time

// The seed rule of the random streams: the time as decimal text, reversed, its first six
// characters read as a number (the last six digits in reverse order, leading zeros dropped).
uint64_t seedFromTime(int64_t seconds);

// The setting naming the zone the server's dates are written in: "+08:00",
// "-05:30", "+8", "UTC". Unset (or unreadable, logged): the device's zone.
inline constexpr const char* SERVER_TIME_ZONE_SETTING = "server_time_zone";

// "YYYY-MM-DD hh:mm:ss" as whole seconds since the Unix epoch, read in the
// server's zone (above). No text, "0" give 0; a text of another form is logged and gives 0.
int64_t global_get_time_by_date(std::string_view text);
// The same in an explicit zone (a text of the setting's form; empty: the device's zone).
int64_t global_get_time_by_date(std::string_view text, std::string_view zone);
// The hour of the day (0..23) at a Unix time, in the server's zone as above (the device's when unset
// or unreadable), and in an explicit zone.
int global_local_hour(int64_t unixSeconds);
int global_local_hour(int64_t unixSeconds, std::string_view zone);
