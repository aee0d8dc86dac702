#pragma once
// The player services' tables: sign_data (the rewards of each sign-in day),
// task_data (the task catalogue) and mail_data (mail templates).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Table.h"

namespace data {

struct SignRow : Row {
    explicit SignRow(Row raw);

    int ID = 0;                      // the day, 1 the opening day
    ItemCount first, second, third;  // firsttime / firstnum ... (item ids despite the names)
    std::string manual;              // spreadsheet day serial

    // The reward of the sign-in made when `made` of the day's three are already made;
    // nullopt from the fourth on.
    std::optional<ItemCount> rewardAfter(int made) const;
};

using SignTable = Table<SignRow>;
const SignTable& sign_data();

// The sign-in day of a server time, both in Unix seconds: floor((t - openTime) / 86400) + 1,
// openTime being OPEN_DATE as a local time. Times before the opening give day 0 or less.
long long signDay(long long serverTime, long long openTime);

struct TaskRow : Row {
    explicit TaskRow(Row raw);

    int id = 0;
    std::string name;
    std::string task_des;
    int icon = 0;  // image_data id; the list keeps its layout icon when that has no row
    int drop = 0;  // drop model of the reward preview
    int needs_type = 0;
    int task_type = 0;  // TASK_TYPE_NORMAL, TASK_TYPE_DAILY, TASK_TYPE_ACHIEVE
    std::optional<int> needs_target, needs_num, finish_per, trigger_type, trigger_condition, jump;
    std::optional<std::string> continue_task;  // the next task's id as text
};

using TaskTable = Table<TaskRow>;
const TaskTable& task_data();

// Order of a tab: percent 100 (or above) first, then needs_type, then task id, all ascending; in the
// achievement tab the claimed ids follow by id. A task without a row sorts after those
// with one. `tasks` are (task id, percent).
std::vector<int> taskListOrder(const std::vector<std::pair<int, int>>& tasks, std::vector<int> claimed = {});

struct MailRow : Row {
    explicit MailRow(Row raw);

    int id = 0;
    int mail_type = 0;  // 0 own texts, 1 arena, 2 month card, 3 raid notice, 4 friend reward, 10 system
    std::optional<std::string> name;  // title
    std::optional<std::string> info;  // body; kinds 3 and 4 hold one "#" for the other player's name
    int recycle = 0;
    std::optional<std::string> send_time, send_date;
    std::optional<int> dropid;
};

using MailTable = Table<MailRow>;
const MailTable& mail_data();

// The template id of a mail id "<part>_<template id>_<rest>"; nullopt when the id has
// not that form.
std::optional<int> mailTemplateId(std::string_view mailId);

// What the mailbox shows of one mail.
struct MailView {
    std::string title;
    std::string body;
    int kind = 0;
    bool attachmentHeading = true;  // "附件："
    std::string button;             // "领取", or "确定" for a raid notice
};
// Own title and body win over the template's; kinds 3 and 4 put the target's name, between
// two blanks, where the body's first "#" stood (a body without "#" shows as it stands).
MailView mailView(const MailRow& tmpl, const std::optional<std::string>& title,
                  const std::optional<std::string>& body, const std::string& target);

}  // namespace data
