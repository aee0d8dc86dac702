#pragma once
// Texts of the common pop-ups and of a few screens. A text record holds up to
// six optional texts; a pop-up variant shows a line only where its record has it.

#include <array>
#include <map>
#include <optional>
#include <string>

namespace data {

struct TextRecord {
    std::optional<std::string> title = std::nullopt;
    std::optional<std::string> des = std::nullopt;     // the description
    std::optional<std::string> button = std::nullopt;  // the confirm button's label
    std::optional<std::string> more =
        std::nullopt;  // extra line; in count and time records the label before a number
    std::optional<std::string> des1 = std::nullopt;  // description before a number
    std::optional<std::string> des2 = std::nullopt;  // description after a number
};

// Go-to pop-ups: the button closes the pop-up and switches screens.
extern const TextRecord L_GO_BUY_DIAMOND;
extern const TextRecord L_GO_BUY_GOLD;
extern const TextRecord L_GO_CONTRACT;
extern const TextRecord L_GO_LAB_SMELT;
extern const TextRecord L_GO_BUY_BAGLIMIT_COMPONENT;
extern const TextRecord L_GO_BUY_BAGLIMIT_ELEMENT;

// Confirm pop-ups of paid actions.
extern const TextRecord L_ADD_BAGLIMIT_COMPONENT;
extern const TextRecord L_ADD_BAGLIMIT_ELEMENT;
extern const TextRecord L_ADD_INSTANCE_TIMES;
extern const TextRecord L_DETACH_COMPONENT;
extern const TextRecord L_CHANGE_COMPONENT;
extern const TextRecord L_COMPONENT_TWIST;

// Paid refreshes by markettype (1 cat shop, 2 work-task list, 4 part forge, 5 rune forge).
extern const std::map<int, TextRecord> L_REFRESH_MARKET;
extern const TextRecord L_QUICK_FIGHT;
extern const TextRecord L_QUICK_FINISH_HELP_ADVENTURE;
extern const TextRecord L_QUICK_FINISH_GEM;
extern const TextRecord L_QUICK_FINISH_COMPOUND;

extern const std::string L_NO_TIMES;
extern const std::string L_LOCK;
extern const std::string L_UNLOCK;

// Dungeon screen: refusal notices by key; names, reward lines and open days by dungeon key.
extern const std::map<std::string, std::string> L_INSTANCE_LAYER;
extern const std::map<std::string, std::string> L_ADVENTURE_NAMES;
extern const std::map<std::string, std::string> L_ADVENTURE_DROPNAMES;
extern const std::map<std::string, std::string> L_TRAIN_LOCKED_WORDS;

// Attribute explanation pop-up: ten attributes in order, their explanations, and
// the notes that follow three of them (keyed by the attribute text).
extern const std::array<std::string, 10> L_SHOW_ROLE_INFO_1;
extern const std::array<std::string, 10> L_SHOW_ROLE_INFO_2;
extern const std::map<std::string, std::string> L_SHOW_ROLE_INFO_3;

// `more` + remaining + "/" + perDay ("今日剩余次数：17/20").
std::string countLine(const TextRecord& record, int remaining, int perDay);
// `more` + whole minutes left + "min".
std::string timeLine(const TextRecord& record, int remainingSeconds);
// Description of the quick idle pop-up: des1, QUICK_FIGHT_TIME in minutes, "(+" extra
// minutes ")" when extraSeconds is not 0, then des2.
std::string quickFightDescription(int extraSeconds);

}  // namespace data
