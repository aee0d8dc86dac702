/*
 * Loads the dialogue and talk tables and finds the lines of a dialogue in speaking order. For the
 * shared tables, a dialogue id first selects the table, then an index built once per table gives
 * the sorted lines. Table and index are both kept under the current table set, and the results are
 * pointers to the table's rows, so they must not outlive it. A caller with its own table gets the
 * same order from a plain scan.
 */
#include "data/DialogueTables.h"
#include "data/Tables.h"

#include <algorithm>
#include <unordered_map>

namespace data {
namespace {

// Lines by dialogue id, each list in ascending line id. Built on first use for
// one table and kept with it; holds pointers into the table, which outlives it.
class DialogueIndex {
public:
    explicit DialogueIndex(const ConversationTable& table) {
        for (const auto& row : table) byDialogue_[row.classification].push_back(&row);
        // Rows are grouped in table order, which need not be line order, so each group is sorted
        // once here and lookups need no sorting.
        for (auto& [id, lines] : byDialogue_)
            std::sort(lines.begin(), lines.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
    }
    const std::vector<const ConversationRow*>& lines(int dialogueId) const {
        // One shared empty list lets an unknown id return a reference without adding an entry to
        // the map.
        static const std::vector<const ConversationRow*> none;
        auto it = byDialogue_.find(dialogueId);
        return it == byDialogue_.end() ? none : it->second;
    }

private:
    std::unordered_map<int, std::vector<const ConversationRow*>> byDialogue_;
};

// Kept with the table set that holds the table.
const DialogueIndex& indexOf(const ConversationTable& table) {
    // The table is recognised by its address, and any other table gets the index of
    // conversation_data. So only the two shared tables may be passed in. The indexes have the same
    // type and are told apart by their keys.
    if (&table == &favorconversation_data())
        return Tables::current().once<DialogueIndex>("favorconversation_data/index",
                                                     [&] { return DialogueIndex(table); });
    return Tables::current().once<DialogueIndex>("conversation_data/index",
                                                 [] { return DialogueIndex(conversation_data()); });
}

}  // namespace

ConversationRow::ConversationRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    classification = requiredInt("classification");
    speaker = requiredText("speaker");
    showName = requiredText("showName");
    icon = optionalText("icon");
    expression = optionalText("expression");
    dec = requiredText("dec");
    background = optionalText("background");
}

std::string ConversationRow::shownName(const std::string& nickname) const {
    // Only an exact match is replaced; a name that merely contains this text is shown as written.
    return showName == "灵械师" ? nickname : showName;
}

const ConversationTable& conversation_data() {
    return Tables::current().once<ConversationTable>("conversation_data", [] {
        return ConversationTable::load({"conversation_data", "id"});
    });
}

const ConversationTable& favorconversation_data() {
    return Tables::current().once<ConversationTable>("favorconversation_data", [] {
        return ConversationTable::load({"favorconversation_data", "id"});
    });
}

const ConversationTable& dialogueTable(int dialogueId) {
    // Both bounds are exclusive. Favour event 20101 reads the favour table, while story dialogue
    // 100010 (stage 1, k 0) reads conversation_data.
    return dialogueId > 20000 && dialogueId < 30000 ? favorconversation_data() : conversation_data();
}

std::vector<const ConversationRow*> dialogueLines(int dialogueId) {
    return indexOf(dialogueTable(dialogueId)).lines(dialogueId);
}

std::vector<const ConversationRow*> dialogueLines(const ConversationTable& table, int dialogueId) {
    // Nothing is cached for a table passed in, so each call walks all its rows; avoid calling it
    // in a loop.
    std::vector<const ConversationRow*> out;
    for (const auto& row : table)
        if (row.classification == dialogueId) out.push_back(&row);
    std::sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
    return out;
}

bool isModelDialogue(int dialogueId) {
    // This looks in conversation_data whatever range the id is in, without going through
    // dialogueTable. An id with no lines there gives false.
    const auto& lines = indexOf(conversation_data()).lines(dialogueId);
    return std::any_of(lines.begin(), lines.end(), [](const auto* line) { return line->speaker == "model"; });
}

TalkGroupRow::TalkGroupRow(Row raw) : Row(std::move(raw)) {
    // The key column is classification, so a group is found by talkGroupKey: soul 3's greeting is
    // 3101.
    classification = intKey();
    lines = intFamily("conversation");
}

const TalkGroupTable& conversation_class_data() {
    return Tables::current().once<TalkGroupTable>("conversation_class_data", [] {
        return TalkGroupTable::load({"conversation_class_data", "classification"});
    });
}

TalkLineRow::TalkLineRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    classification = requiredInt("classification");
    // The trailing underscore is needed because class is a C++ keyword; the column keeps the plain
    // name.
    class_ = requiredInt("class");
    dec = requiredText("dec");
    expression = optionalText("expression");
    favorability = optionalInt("favorability").value_or(0);
}

const TalkLineTable& role_conversation_data() {
    return Tables::current().once<TalkLineTable>("role_conversation_data", [] {
        return TalkLineTable::load({"role_conversation_data", "id"});
    });
}

}  // namespace data
