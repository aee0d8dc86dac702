/*
 * Sends requests for mail, sign-in and event rewards and for a new nickname, and applies the
 * answers to the player. Each operation packs the caller's owner, callback and give-up function
 * into one shared CallerPart and sends the request under owner_. The answer handler changes the
 * model or the bag first and runs the caller's part last, so a callback already sees the new
 * balances. An answer other than kDone changes nothing here but still reaches the callback with
 * its result. Item rewards all pass through creditItems, and floating texts leave only through
 * rise.
 */
#include "controller/services_manager.h"

#include <utility>

#include "controller/audio_manager.h"
#include "controller/item_manager.h"
#include "data/ItemTable.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Results.h"

namespace {

constexpr data::Rgb kMailTextColor{255, 152, 0};
constexpr float kCurrencyScale = 0.8f;
constexpr float kItemScale = 0.6f;

// The caller's part of an answer: it runs while its owner lives.
template <class Callback>
struct CallerPart {
    // Checked before either function below runs, since the caller may be gone when the answer
    // comes.
    Owner owner;
    Callback callback;
    GiveUpCallback giveUp;

    template <class... Args>
    void run(Args&&... args) const {
        // Both checks matter: the callback may use what its owner held, and calling an empty
        // std::function throws.
        if (!owner.isGone() && callback) callback(std::forward<Args>(args)...);
    }
    void gaveUp() const {
        if (!owner.isGone() && giveUp) giveUp();
    }
};

// The answer handler and the give-up handler both need the caller's functions, but each can be
// moved into only one of them. A shared pointer lets both lambdas hold the same CallerPart, which
// is freed with the last of them.
template <class Callback>
std::shared_ptr<CallerPart<Callback>> callerPart(Owner owner, Callback callback, GiveUpCallback giveUp) {
    return std::make_shared<CallerPart<Callback>>(
        CallerPart<Callback>{std::move(owner), std::move(callback), std::move(giveUp)});
}

// An amount that the player model can take without leaving 64 bits; 0 (nothing credited) otherwise.
int64_t addTo(int64_t& total, int64_t amount) {
    // The sum goes to a local first, so an overflow leaves `total` as it was. With total 100 and
    // amount 50 the total becomes 150 and 50 is returned; with total at the 64-bit maximum and
    // amount 1 the total stays and 0 is returned.
    int64_t sum = 0;
    if (amount == 0 || __builtin_add_overflow(total, amount, &sum)) return 0;
    total = sum;
    return amount;
}

}  // namespace

services_manager::services_manager(network& session, playermodel& model, item_manager& items,
                                   audio_manager& audio)
    : session_(session), model_(model), items_(items), audio_(audio) {}

std::vector<risen_reward> services_manager::creditItems(const std::vector<proto::server_item>& items) {
    std::vector<risen_reward> texts;
    for (const proto::server_item& item : items) {
        const int gained = items_.setItemByServerItem(item);
        const data::ItemRow* row = data::item_data().find(static_cast<int>(item.itemid));
        // The number is what setItemByServerItem returned, not a field of the answer. An id
        // without a table row still gets its text, with an empty name: a gain of 3 reads "【】+3".
        // Repeated ids are not merged; each entry has its own text.
        texts.push_back({"【" + (row ? row->name : std::string()) + "】+" + std::to_string(gained),
                         static_cast<int>(item.itemid),
                         {},
                         kItemScale});
    }
    return texts;
}

void services_manager::rise(std::vector<risen_reward> items, bool second, const RiseWordsOptions& options) {
    // The items are already credited when this runs, so a missing feedback or an empty list drops
    // only the display.
    if (feedback_ && !items.empty()) feedback_->riseRewards(std::move(items), second, options);
}

int64_t services_manager::readMail(const std::string& mailid, Owner owner, MailsCallback callback,
                                   GiveUpCallback giveUp) {
    auto caller = callerPart(std::move(owner), std::move(callback), std::move(giveUp));
    return session_.rpc<proto::read_mail>(
        {mailid}, owner_,
        [this, caller](const proto::read_mail::Answer& a) {
            if (a.result == proto::result::kDone) {
                std::vector<risen_reward> texts;
                // addTo returns the amount really added. The texts and the top bar below use that
                // value, so an absent or overflowing amount counts as 0 in all three places.
                const int64_t gold = addTo(model_.gold, a.gold.value_or(0));
                const int64_t diamond = addTo(model_.diamond, a.diamond.value_or(0));
                const int64_t honor = addTo(model_.honor, a.honor.value_or(0));
                if (gold)
                    texts.push_back(
                        {"金币+" + global_trans_number(gold), 0, data::IMAGE_GOLD, kCurrencyScale});
                if (diamond)
                    texts.push_back(
                        {"钻石+" + std::to_string(diamond), 0, data::IMAGE_DIAMOND, kCurrencyScale});
                if (honor)
                    texts.push_back(
                        {"荣誉点+" + std::to_string(honor), 0, data::IMAGE_HONOR, kCurrencyScale});
                // Items follow the currencies, so the texts float in the order gold, diamonds,
                // honour, items.
                for (risen_reward& t : creditItems(a.items)) texts.push_back(std::move(t));
                audio_.playeffectMusic(data::MAIL_GET_AWARDS_EFFECT);
                rise(std::move(texts), true,
                     RiseWordsOptions().withColor(kMailTextColor).withDuration(1.5).withInterval(0.5));
                global_update_gold_stone_diamond(static_cast<double>(gold), 0, static_cast<double>(diamond));
            }
            // Runs for refusals too, with whatever list the answer carries.
            caller->run(static_cast<int>(a.result), a.mails);
        },
        [caller] { caller->gaveUp(); });
}

int64_t services_manager::signAwards(int64_t limit, int64_t signday, const std::vector<int64_t>& hours,
                                     Owner owner, ResultCallback callback, GiveUpCallback giveUp) {
    auto caller = callerPart(std::move(owner), std::move(callback), std::move(giveUp));
    return session_.rpc<proto::get_sign_awards>(
        {limit, signday, hours}, owner_,
        [this, caller](const proto::get_sign_awards::Answer& a) {
            if (a.result == proto::result::kDone) {
                audio_.playeffectMusic(data::SIGN_GET_AWARDS_EFFECT);
                // creditItems is evaluated as an argument, so the items are in the bag before rise
                // decides whether anything can be shown.
                rise(
                    creditItems(a.items), false,
                    RiseWordsOptions().withColor(data::RISE_WORDS_SUCCESS).withDuration(3).withInterval(0.5));
            }
            caller->run(static_cast<int>(a.result));
        },
        [caller] { caller->gaveUp(); });
}

int64_t services_manager::activityDrop(int64_t panel, Owner owner,
                                       std::function<void(int result, bool items)> callback,
                                       GiveUpCallback giveUp) {
    auto caller = callerPart(std::move(owner), std::move(callback), std::move(giveUp));
    return session_.rpc<proto::get_activity_drop>(
        {panel}, owner_,
        [this, caller](const proto::get_activity_drop::Answer& a) {
            const bool paid = a.result == proto::result::kDone;
            if (paid) rise(creditItems(a.items), false, RiseWordsOptions());
            // The flag needs both success and at least one item: result 1 with an empty list gives
            // (1, false), and a refusal gives false whatever its list holds.
            caller->run(static_cast<int>(a.result), paid && !a.items.empty());
        },
        [caller] { caller->gaveUp(); });
}

int64_t services_manager::setNickname(const std::string& name, Owner owner, ResultCallback callback) {
    auto caller = callerPart(std::move(owner), std::move(callback), GiveUpCallback());
    // `name` is captured by copy because the reference parameter may be dead when the answer
    // comes. No give-up handler is passed, so the caller isn't told when the request is abandoned.
    return session_.rpc<proto::set_nickname>({name}, owner_,
                                             [this, caller, name](const proto::set_nickname::Answer& a) {
                                                 if (a.result == proto::result::kDone) model_.nickname = name;
                                                 caller->run(static_cast<int>(a.result));
                                             });
}
