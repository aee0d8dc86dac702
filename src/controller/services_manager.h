#pragma once
// The player services' answers that change the player: a mail claimed, a
// sign-in signed, an event reward claimed, a new name. Each operation sends
// one request under the manager's own owner, so that what the server credited
// reaches the player model and the bag (and, for a mail, the floating texts
// and the sound) even when the screen that asked has closed; the caller's
// callback runs afterwards while its owner lives. Amounts are the server's
// answer's, never the client's own. Owned by the Game.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/global_func.h"
#include "network/net_owner.h"
#include "network/net_requesting.h"
#include "proto/Messages.h"

class network;
class playermodel;
class item_manager;
class audio_manager;

// A floating text with its picture: an item's icon when `itemid` is set, else the sprite
// frame `picture`.
struct risen_reward {
    std::string text;
    int itemid = 0;
    std::string picture;
    float scale = 1;
};

// How the floating texts of a reward are shown (the view builds the icons).
class services_feedback {
public:
    virtual ~services_feedback() = default;
    // global_riseWords (second: global_riseWords2) of the texts with their pictures.
    virtual void riseRewards(std::vector<risen_reward> items, bool second, const RiseWordsOptions& options) = 0;
};

class services_manager {
public:
    static services_manager& getInstance();  // the Game's

    services_manager(network& session, playermodel& model, item_manager& items, audio_manager& audio);
    services_manager(const services_manager&) = delete;
    services_manager& operator=(const services_manager&) = delete;

    // Installed by the Game; without one nothing floats.
    void setFeedback(services_feedback* feedback) { feedback_ = feedback; }

    using ResultCallback = std::function<void(int result)>;
    using MailsCallback = std::function<void(int result, const std::vector<proto::mail_entry>& mails)>;

    // "read_mail": on result 1 credits the answer's gold, diamonds, honour and items, plays the
    // claim sound, floats one text each (orange, 1.5 s, 0.5 s apart) and refreshes the top bar;
    // a refusal credits nothing. The callback gets the result and the answer's list.
    int64_t readMail(const std::string& mailid, Owner owner, MailsCallback callback, GiveUpCallback giveUp = {});
    // "get_sign_awards" with what the last window check saw; on result 1 the items are credited,
    // the sound plays and each item floats (3 s, 0.5 s apart).
    int64_t signAwards(int64_t limit, int64_t signday, const std::vector<int64_t>& hours, Owner owner,
                       ResultCallback callback, GiveUpCallback giveUp = {});
    // "get_activity_drop": on result 1 the items are credited and float. The callback gets the
    // result and whether items came.
    int64_t activityDrop(int64_t panel, Owner owner, std::function<void(int result, bool items)> callback,
                         GiveUpCallback giveUp = {});
    // "set_nickname": on result 1 the player model's nickname becomes `name`.
    int64_t setNickname(const std::string& name, Owner owner, ResultCallback callback);

    // What an answer's items credit: each stored, one "【name】+gained" text with the item's icon.
    std::vector<risen_reward> creditItems(const std::vector<proto::server_item>& items);

private:
    void rise(std::vector<risen_reward> items, bool second, const RiseWordsOptions& options);

    network& session_;
    playermodel& model_;
    item_manager& items_;
    audio_manager& audio_;
    services_feedback* feedback_ = nullptr;
    OwnerToken owner_;
};
