/*
 * Reads sign-in, task and mail rows into typed fields and holds the rules applied to them: which
 * reward comes next, which day a time falls on, how tasks are ordered and how a mail is shown. The
 * row constructors first move the raw row into the base, then read through it, so key and columns
 * must be taken from the base and not from the emptied argument.
 */
#include "data/PlayerServiceTables.h"
#include "data/Tables.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace data {

SignRow::SignRow(Row raw) : Row(std::move(raw)) {
    ID = intKey();
    first = {requiredInt("firsttime"), requiredInt("firstnum")};
    second = {requiredInt("secondtime"), requiredInt("secondnum")};
    third = {requiredInt("thirdtime"), requiredInt("thirdnum")};
    manual = optionalText("manual").value_or("");
}

std::optional<ItemCount> SignRow::rewardAfter(int made) const {
    switch (made) {
        case 0:
            return first;
        case 1:
            return second;
        case 2:
            return third;
        // Negative counts end here too, not just those from three up.
        default:
            return std::nullopt;
    }
}

const SignTable& sign_data() {
    return Tables::current().once<SignTable>("sign_data", [] {
        return SignTable::load({"sign_data", "ID"});
    });
}

long long signDay(long long serverTime, long long openTime) {
    long long elapsed = serverTime - openTime;
    // Division truncates toward zero, so negative spans are rounded up in size and then negated.
    // One second before the opening gives -((1 + 86399) / 86400) = -1, hence day 0; plain division
    // would give day 1. Exactly 86400 seconds after it gives day 2.
    long long days = elapsed >= 0 ? elapsed / 86400 : -((-elapsed + 86399) / 86400);  // floor
    return days + 1;
}

TaskRow::TaskRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    name = requiredText("name");
    task_des = requiredText("task_des");
    icon = requiredInt("icon");
    drop = requiredInt("drop");
    needs_type = requiredInt("needs_type");
    task_type = requiredInt("task_type");
    needs_target = optionalInt("needs_target");
    needs_num = optionalInt("needs_num");
    finish_per = optionalInt("finish_per");
    trigger_type = optionalInt("trigger_type");
    trigger_condition = optionalInt("trigger_condition");
    jump = optionalInt("jump");
    continue_task = optionalText("continue_task");
}

const TaskTable& task_data() {
    return Tables::current().once<TaskTable>("task_data", [] {
        return TaskTable::load({"task_data", "id"});
    });
}

std::vector<int> taskListOrder(const std::vector<std::pair<int, int>>& tasks, std::vector<int> claimed) {
    struct Key {
        int id;
        bool complete;
        int needs;
    };
    std::vector<Key> keys;
    keys.reserve(tasks.size());
    for (const auto& [id, percent] : tasks) {
        const TaskRow* row = task_data().find(id);
        // INT_MAX puts a task without a row behind the others of its completion group; a complete
        // one still precedes the incomplete tasks.
        keys.push_back({id, percent >= 100, row ? row->needs_type : INT_MAX});  // above 100 is complete too
    }
    // std::sort does not keep equal elements in place, so the id is the last tie-break that makes
    // the order repeatable. Tasks (3, 40%), (7, 100%) and (5, 120%) with equal needs_type come out
    // as 5, 7, 3.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.complete != b.complete) return a.complete;
        if (a.needs != b.needs) return a.needs < b.needs;
        return a.id < b.id;
    });
    std::vector<int> out;
    out.reserve(keys.size() + claimed.size());
    for (const auto& k : keys) out.push_back(k.id);
    // claimed is a by-value copy, so sorting it leaves the caller's list alone. Its ids are
    // appended without being checked against tasks.
    std::sort(claimed.begin(), claimed.end());
    out.insert(out.end(), claimed.begin(), claimed.end());
    return out;
}

MailRow::MailRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    mail_type = requiredInt("mail_type");
    name = optionalText("name");
    info = optionalText("info");
    recycle = requiredInt("recycle");
    send_time = optionalText("send_time");
    send_date = optionalText("send_date");
    dropid = optionalInt("dropid");
}

const MailTable& mail_data() {
    return Tables::current().once<MailTable>("mail_data", [] {
        return MailTable::load({"mail_data", "id"});
    });
}

std::optional<int> mailTemplateId(std::string_view mailId) {
    size_t first = mailId.find('_');
    // An underscore at position 0 means the leading part is empty, which is refused.
    if (first == std::string_view::npos || first == 0) return std::nullopt;
    size_t second = mailId.find('_', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // In "12_305_9" the underscores stand at 2 and 6, so 3 characters from position 3 give "305".
    // What follows the second underscore is not checked.
    std::string_view digits = mailId.substr(first + 1, second - first - 1);
    int id = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The digits must be used up entirely, so "3x5" is refused, as is a number too large for int.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}

MailView mailView(const MailRow& tmpl, const std::optional<std::string>& title,
                  const std::optional<std::string>& body, const std::string& target) {
    MailView view;
    view.kind = tmpl.mail_type;
    // Presence decides, not content: an own title that is an empty string still hides the
    // template's. The body follows the same rule.
    view.title = title ? *title : tmpl.name.value_or("");
    view.body = body ? *body : tmpl.info.value_or("");
    // This runs after the body is chosen, so an own body is filled in too. "Hi#!" with target
    // "Ann" becomes "Hi Ann !"; later "#" signs and those inside the name stay.
    if (view.kind == 3 || view.kind == 4) {
        size_t hash = view.body.find('#');
        if (hash != std::string::npos)
            view.body = view.body.substr(0, hash) + " " + target + " " + view.body.substr(hash + 1);
    }
    view.attachmentHeading = view.kind != 3;
    view.button = view.kind == 3 ? "确定" : "领取";
    return view;
}

}  // namespace data
