#pragma once
// The assist girls and their timed jobs. The service keeps no state of its
// own: the girls live in the player model (helpgirl for the owned ones by
// family, unhaveGirl for the families not owned yet; a family is in exactly one
// of the two), the board of jobs on the server. It lists the girls with their
// chip progress, builds a girl from chips, raises her star, feeds her
// experience items, names her skill, and runs the jobs.
//
// Every operation that asks the server checks what it can first and answers
// with the server's own result code without a request; the answers change the
// player model and the inventory even when the screen that asked is gone (the
// requests belong to this service). Callbacks are optional.
//
// Families and rows: a row id is 3000000 + figure x 100 + element x 10 + star,
// its family 3000000 + figure x 100 + element; the next star is row id + 1.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/HelpGirlTables.h"
#include "model/playermodel.h"
#include "network/net_owner.h"

class network;

// One girl as the lists and grids show her. The flags are set by the lists that use them.
struct helpgirl_list_entry {
    int id = 0;                             // row of her current star (owned) or of the family's lowest star
    int number = 0;                         // chips of the family held
    int quality = 0;                        // sort key: chips put in (owned) or chips held (not owned)
    std::optional<int> status, exp, grade;  // owned girls only
    std::string attr;                       // element name
    const data::HelpGirlRow* value = nullptr;

    bool ishave = false;      // owned
    bool exist = false;       // owned and on a job
    bool teaming = false;     // backs another position of the line-up being edited
    bool TeamChoose = false;  // in the assist place being chosen
    bool Team = false;        // in the other assist place of that position
    bool chooseed = false;    // the member of the job slot being filled
};

// Items handed over or won: an item id and a count.
struct assist_drop {
    int dropid = 0;
    int dropNum = 0;
    bool operator==(const assist_drop&) const = default;
};

// One slot of the job board.
struct job_record {
    int order = 0;   // the slot: the key of every request about it
    int id = 0;      // adventure_task_data
    int status = 0;  // JOB_FREE, JOB_WORKING, JOB_FINISHED
    int time = 0;    // seconds left while working
    std::vector<int> worktbl;
    bool operator==(const job_record&) const = default;
};
inline constexpr int JOB_FREE = 0;
inline constexpr int JOB_WORKING = 1;
inline constexpr int JOB_FINISHED = 2;

// One girl place of a job: its text and what it admits.
struct job_slot_info {
    std::string intro;
    std::vector<std::string> attrtbl;  // element names
    std::vector<int> classtbl;         // assist classes
    bool admits(const std::string& attr, int cls) const;
};

// What a collected job brought.
struct job_awards {
    int64_t gold = 0;
    std::vector<int> helpgirls;      // each girl's level before the answer, in the answer's order
    std::vector<assist_drop> items;  // {itemtype, count gained}
};

// Ten paid refreshes a day; the n-th costs diamond_update_data 8000 + n.
inline constexpr int ASSIST_REFRESH_DIAMOND_ID = 8000;
inline constexpr int ASSIST_MAX_REFRESH_TIME = 10;
inline constexpr int HELPGIRL_MAX_GRADE = 100;

class Helpgirl_manager {
public:
    static Helpgirl_manager& getInstance();  // the Game's

    // What the service uses of the inventory (item_manager, which is built after it and calls
    // back into it) and of the top bar; the Game links them.
    struct Links {
        std::function<int(int itemid)> count;                            // getItemNumber
        std::function<void(int itemid, int count)> remove;               // deleteItem
        std::function<int(const proto::server_item& record)> store;      // setItemByServerItem: gained
        std::function<void(double gold, double diamond)> refreshTopBar;  // the amounts say which changed
    };

    Helpgirl_manager(playermodel& model, network& session, const data::HelpGirlTable& girls,
                     const data::HelpGirlLevelTable& levels, const data::AdventureTaskTable& tasks);
    void setLinks(Links links) { links_ = std::move(links); }
    Helpgirl_manager(const Helpgirl_manager&) = delete;
    Helpgirl_manager& operator=(const Helpgirl_manager&) = delete;

    // ---- Lists. Ordered by quality descending, equal qualities by row id ascending.
    std::vector<helpgirl_list_entry> sortOwnedHelpgirl() const;
    std::vector<helpgirl_list_entry> sortUnownedHelpgirl() const;  // each on the family's lowest row

    // ---- Girls.
    // An assist-girl item of row `id` arrived: her family moves from unhaveGirl to helpgirl
    // {exp 0, grade 1, idle, the row's element}; nothing when the family is owned or unknown.
    void unlockNewHelpgirl(int id);
    void unlockNewHelpgirl(int id, const data::HelpGirlRow& row);
    // 1 built; 2 chips short (also without a request); 0 other.
    void compound_helpgirl(int family, std::function<void(int result)> cb);
    // 1 raised; 3 top star and 2 chips short (both also without a request); 0 other.
    void update_helpgirl(int family, std::function<void(int result)> cb);
    // 1 fed; 2 items short; 0 other (also without a request: the girl is not owned).
    void feedHelpgirl(int family, std::vector<assist_drop> list, std::function<void(int result)> cb);
    // The skill of a star row; 0 (logged) without a row.
    int getHelpgirlSkill(int id) const;

    // ---- Jobs.
    using JobList = std::vector<job_record>;
    // Always code 1: an answer without a list gives an empty list.
    void getAdventureList(std::function<void(const JobList& list, int code, int64_t refreshtime)> cb);
    // 1 with the new list; 2 diamonds short; 3 none left today; 0 other (no list).
    void refreshAdventureList(std::function<void(const std::optional<JobList>& list, int code)> cb);
    // 1 with the paid refreshes used today; 0 other.
    void getAdventureRefreshTime(std::function<void(int code, int used)> cb);
    // The girl places of a task: (their count + 1, the places). (1, {}) for a task without a row.
    std::pair<int, std::vector<job_slot_info>> getAdventureInfo(int taskid) const;
    // 1 with the job's seconds; 4 nobody sent and 3 a girl below the task's level (both without
    // a request); 2 refused; 0 other.
    void startAdventure(int order, int taskid, std::vector<int> families,
                        std::function<void(int code, int time)> cb);
    // 1 with the awards; 0 other.
    void getAdventureAwards(int order, std::function<void(int code, const job_awards& awards)> cb);
    // 1 with the awards; 2 diamonds short; 0 other.
    void quick_get_adventure_awards(int order, std::function<void(int code, const job_awards& awards)> cb);

    // ---- Prices the screens show (the server charges and reports what it took).
    // The paid refresh after `usedToday` of them; nullopt once ten are used or without a row.
    static std::optional<int> refreshCost(int usedToday);
    // One diamond for every started six minutes.
    static int quickFinishCost(int secondsLeft);

private:
    int chipsHeld(const data::HelpGirlRow& row) const;
    void removeItems(int itemid, int count);
    helpgirl_list_entry entryOf(const data::HelpGirlRow& row) const;
    job_awards applyAwards(const std::optional<int64_t>& gold, const std::vector<proto::server_item>& items,
                           const std::vector<proto::assist_growth>& girls);

    playermodel& model_;
    network& session_;
    const data::HelpGirlTable& girls_;
    const data::HelpGirlLevelTable& levels_;
    const data::AdventureTaskTable& tasks_;
    Links links_;
    OwnerToken owner_;
};
