#pragma once
// What is spoken: conversation_data (story and tutorial dialogue lines),
// favorconversation_data (the lines of favour events, same record),
// conversation_class_data (talk groups of the hub girl and the favour rooms)
// and role_conversation_data (the talk lines the groups list).

#include <optional>
#include <string>
#include <vector>

#include "data/Table.h"

namespace data {

struct ConversationRow : Row {
    explicit ConversationRow(Row raw);

    int id = 0;              // line id; a dialogue's lines are said in ascending id
    int classification = 0;  // the dialogue id
    std::string speaker;     // "L" the left side, "model" the lead model, anything else the right side
    std::string showName;    // in a lead-model dialogue: the motion group
    std::optional<std::string> icon;        // portrait "role/" + icon + ".png"; lead model: the motion index
    std::optional<std::string> expression;  // "role/" + expression + ".png"
    std::string dec;                        // what is said
    std::optional<std::string> background;  // "mainScenebg/" + background + ".jpg"

    bool fromLeft() const { return speaker == "L"; }
    // The name plate: the player's nickname where the line names "灵械师".
    std::string shownName(const std::string& nickname) const;
};

using ConversationTable = Table<ConversationRow>;
const ConversationTable& conversation_data();
const ConversationTable& favorconversation_data();

// The dialogue ids of a story stage S (numbered over all chapters, ten a chapter):
// 100000 + 10 x S + k, k 0 before the fight, 9 after it.
constexpr int storyDialogueId(int stage, int k) {
    return 100000 + 10 * stage + k;
}
// The table a dialogue id reads: favour events for 20000 < id < 30000, else conversation_data.
const ConversationTable& dialogueTable(int dialogueId);
// The lines of a dialogue in the order they are said; empty when it has none.
std::vector<const ConversationRow*> dialogueLines(int dialogueId);
// Lines of `dialogueId` in `table`, by ascending line id (for tables other than the shared ones).
std::vector<const ConversationRow*> dialogueLines(const ConversationTable& table, int dialogueId);
// Whether any line of the dialogue in conversation_data is said by the lead model.
bool isModelDialogue(int dialogueId);

struct TalkGroupRow : Row {
    explicit TalkGroupRow(Row raw);

    int classification = 0;  // soul x 1000 + g
    std::vector<int> lines;  // conversation1, conversation2, ... up to the first missing
};

using TalkGroupTable = Table<TalkGroupRow>;
const TalkGroupTable& conversation_class_data();

// Group keys: g 1..3 small talk, 101 the greeting, 201 the lines after three cycles.
inline constexpr int TALK_GREETING = 101;
inline constexpr int TALK_AFTER_CYCLES = 201;
constexpr int talkGroupKey(int soul, int g) {
    return soul * 1000 + g;
}
// The hub reads the greeting line directly.
constexpr int greetingLineId(int soul) {
    return soul * 10000 + 1101;
}

struct TalkLineRow : Row {
    explicit TalkLineRow(Row raw);

    int id = 0;
    int classification = 0;  // the group key
    int class_ = 0;          // column "class": 1 small talk, 2 greeting, 3 after-cycles
    std::string dec;
    std::optional<std::string> expression;  // "expression/" + expression + ".png", hub only
    int favorability = 0;                   // favour gained on the hub during small talk; 0 when absent
};

using TalkLineTable = Table<TalkLineRow>;
const TalkLineTable& role_conversation_data();

}  // namespace data
