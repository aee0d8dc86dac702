#pragma once
// The result codes of the game server's answers, shared by the client and the
// local server. Every answer with a `result` uses kDone for success; kOther
// is the refusal that the client does not tell apart from other failures
// (and the answer to a request that came too early: before the handshake or
// the game login). The codes a message's reader tells apart are named under
// the message.

#include <cstdint>

namespace proto::result {

inline constexpr int64_t kDone = 1;
inline constexpr int64_t kOther = 0;

namespace handshake {
inline constexpr int64_t kRefused = 2;      // identity, type, token or session key wrong
inline constexpr int64_t kWrongPlayer = 3;  // RECONNECT for a player the session does not play
}  // namespace handshake

namespace register_zembra_player {
inline constexpr int64_t kNameTaken = 2;
}

namespace login_zembra_player {
inline constexpr int64_t kWrongNameOrPassword = 2;
}

// player_login and guest_login: refused outright (the client logs out with code 5).
namespace game_login {
inline constexpr int64_t kRefused = 2;
inline constexpr int64_t kShowMessage = 3;  // the answer's errmsg is shown
}  // namespace game_login

namespace check_account_bind {
inline constexpr int64_t kHasPhone = 2;
inline constexpr int64_t kNoSuchAccount = 3;
}  // namespace check_account_bind

namespace check_phone_number {
inline constexpr int64_t kBadPhone = 2;
inline constexpr int64_t kNotBound = 3;
}  // namespace check_phone_number

// verify_smscode: its kinds (the request's `verifytype`) and the codes of each kind.
namespace verify_smscode {
inline constexpr int64_t kKindBindPhone = 1;
inline constexpr int64_t kKindFindPassword = 2;
inline constexpr int64_t kKindPhoneRegister = 3;
inline constexpr int64_t kBindAccountInvalid = 2;        // kind 1: wrong account or password
inline constexpr int64_t kBindPhoneTaken = 4;            // kind 1: the phone is bound elsewhere
inline constexpr int64_t kBindAccountHasOtherPhone = 5;  // kind 1
inline constexpr int64_t kBadPasswordFormat = 2;         // kind 2: not 6-24 letters and digits
inline constexpr int64_t kPhoneAlreadyBound = 2;         // kind 3
}  // namespace verify_smscode

namespace change_soul_wear {
inline constexpr int64_t kNotOwned = 2;    // the girl
inline constexpr int64_t kLookLocked = 3;  // her look of that element
}  // namespace change_soul_wear

namespace change_soul_config {
inline constexpr int64_t kNotOwned = 2;
inline constexpr int64_t kLookLocked = 3;
inline constexpr int64_t kDressNotOwned = 4;
}  // namespace change_soul_config

namespace set_battlearray {
inline constexpr int64_t kEmpty = 2;          // no entry to send (the client's own check)
inline constexpr int64_t kUnchanged = 3;      // the squad as it stands (the client's own check)
inline constexpr int64_t kGirlRefused = 4;    // errpos names the entry, errmsg the reason
inline constexpr int64_t kAssistRefused = 5;  // errpos names the entry, errmsg the reason
// Reasons (errmsg) of kGirlRefused.
inline constexpr int64_t kGirlNotOwned = 1;
inline constexpr int64_t kGirlTwice = 2;
// Reasons (errmsg) of kAssistRefused.
inline constexpr int64_t kAssistNotOwned = 1;
inline constexpr int64_t kAssistOtherElement = 2;  // not the element the girl wears
inline constexpr int64_t kAssistTwice = 3;
}  // namespace set_battlearray

namespace unlock_next_chapter {
inline constexpr int64_t kLastChapter = 2;      // no chapter after this one
inline constexpr int64_t kNotAtChapterEnd = 3;  // the stage is not the chapter's last one reached
inline constexpr int64_t kTooWeak = 4;          // the power is below the next stage's requirement
inline constexpr int64_t kModeClosed = 5;       // the difficulty is closed
}  // namespace unlock_next_chapter

namespace select_curmode {
inline constexpr int64_t kModeClosed = 2;
inline constexpr int64_t kUnchanged = 3;  // already on that difficulty
}  // namespace select_curmode

namespace quick_pass_level {
inline constexpr int64_t kTooFewDiamonds = 2;
}

namespace get_class_info {
inline constexpr int64_t kHighestClass = 2;
}

namespace player_update_class {
inline constexpr int64_t kConditionsNotMet = 2;
inline constexpr int64_t kShowMessage = 3;  // the answer's errmsg is shown
}  // namespace player_update_class

namespace unlock_core {
inline constexpr int64_t kGradeTooLow = 2;  // below the core's unlock_class
}

namespace strengthen_core {
inline constexpr int64_t kGoldShort = 2;
inline constexpr int64_t kNoSuchLevel = 4;  // no row for the level asked (the client's own check)
}  // namespace strengthen_core

namespace upgrade_core {
inline constexpr int64_t kGoldShort = 2;
inline constexpr int64_t kMaterialsShort = 3;
inline constexpr int64_t kCannotAdvance = 4;  // no successor, or the level below the rank's cap
}  // namespace upgrade_core
namespace strengthen_component {
inline constexpr int64_t kTopLevel = 2;        // no strengthen level after the piece's
inline constexpr int64_t kMaterialsShort = 3;  // a material of the step is short
// The request's componentType.
inline constexpr int64_t kWorn = 1;   // a piece a girl wears: soul and pos
inline constexpr int64_t kInBag = 2;  // a bag piece: id and order
}  // namespace strengthen_component

namespace smelt_component {
inline constexpr int64_t kEmptyList = 2;  // nothing to smelt (the client's own check)
// kOther: refused; the answer carries every part kind held and component_count.
}  // namespace smelt_component

namespace set_component {
inline constexpr int64_t kWrongSlot = 3;  // the part does not fit the slot (the client's own check)
}

namespace detach_component {
inline constexpr int64_t kEmptySlot = 2;  // nothing in the slot (the client's own check)
}

namespace check_uncomplete_form {
inline constexpr int64_t kWaiting = 1;  // undelivered purchases wait in the mailbox
inline constexpr int64_t kNone = 2;
}  // namespace check_uncomplete_form

// ---- assist girls and their jobs
namespace compound_helpgirl {
inline constexpr int64_t kChipsShort = 2;
}

namespace update_helpgirl {
inline constexpr int64_t kChipsShort = 2;
inline constexpr int64_t kTopStar = 3;  // already on the family's last star
}  // namespace update_helpgirl

namespace feed_assist {
inline constexpr int64_t kItemsShort = 2;
}

namespace refresh_assist_adventure_list {
inline constexpr int64_t kTooFewDiamonds = 2;
inline constexpr int64_t kNoneLeftToday = 3;  // ten paid refreshes a day
}  // namespace refresh_assist_adventure_list

namespace start_assist_adventure {
inline constexpr int64_t kTeamRefused = 2;  // a girl not owned, busy, twice, or no fit for the slots
inline constexpr int64_t kBelowLevel = 3;   // a girl below the task's level (also the client's own check)
inline constexpr int64_t kNoGirl = 4;       // the client's own check: nobody chosen
}  // namespace start_assist_adventure

namespace quick_get_assist_adventure_awards {
inline constexpr int64_t kTooFewDiamonds = 2;
}

namespace add_favor_degree {
inline constexpr int64_t kNotOwned = 2;  // the girl
}

namespace give_favor_gift {
inline constexpr int64_t kNotOwned = 2;     // the girl
inline constexpr int64_t kNotEnough = 3;    // a gift held fewer times than given
inline constexpr int64_t kNoGiftsLeft = 4;  // her gifts of the day are used up
}  // namespace give_favor_gift

// ---- The bag and the gacha machines.

namespace add_bag_content {
inline constexpr int64_t kTooFewDiamonds = 2;
inline constexpr int64_t kAtLimit = 3;  // every expansion bought
}  // namespace add_bag_content

// use_gift_bag and use_gift_bag_for_10 on a box.
namespace use_gift_bag {
inline constexpr int64_t kNoKey = 2;
}

// add_twistegg_items and add_twistegg_items_for_ten.
namespace add_twistegg_items {
inline constexpr int64_t kCannotPay = 2;     // free uses or tickets short
inline constexpr int64_t kPartBagFull = 3;
inline constexpr int64_t kClosed = 4;        // the machine is not open today
}  // namespace add_twistegg_items

namespace buy_twist_ticket {
inline constexpr int64_t kTooFewDiamonds = 2;
}
namespace shop_buy {
inline constexpr int64_t kChanged = 2;         // the good is no longer listed
inline constexpr int64_t kLimit = 3;           // the buy limit is reached
inline constexpr int64_t kNoDiamond = 4;
inline constexpr int64_t kNoCurrencyItem = 5;  // the dress ticket (or another currency item) is short
}  // namespace shop_buy

namespace market_buy {
inline constexpr int64_t kSoldOut = 2;
inline constexpr int64_t kNoDiamond = 3;
inline constexpr int64_t kNoGold = 4;
inline constexpr int64_t kNoHonor = 5;
inline constexpr int64_t kNoSmeltnum = 6;
}  // namespace market_buy

namespace refresh_market {
inline constexpr int64_t kNoDiamond = 2;
inline constexpr int64_t kNoneLeft = 3;  // today's refreshes are used up
}  // namespace refresh_market

namespace hand_of_midas {
inline constexpr int64_t kNoDiamond = -1;  // any other refusal: no use left today
}  // namespace hand_of_midas

namespace get_recharge_info {
inline constexpr int64_t kTestClientRefused = 2;  // a production server refuses the test client
}  // namespace get_recharge_info

namespace get_recharge {
inline constexpr int64_t kAlreadyCredited = 2;  // other refusals: not confirmed (yet)
}  // namespace get_recharge

// The labs.
namespace start_lab_levelup {
inline constexpr int64_t kOtherRoomUpgrading = 2;
inline constexpr int64_t kLocked = 3;
inline constexpr int64_t kTooLittleGold = 4;
inline constexpr int64_t kTooFewMaterials = 5;
inline constexpr int64_t kTopLevel = 6;
inline constexpr int64_t kCentreTooLow = 7;  // a room may not pass the command centre's level
}  // namespace start_lab_levelup

namespace check_lab_levelup_complete {
inline constexpr int64_t kNotYet = 2;        // the upgrade still runs: the answer carries its time left
inline constexpr int64_t kNotUpgrading = 3;  // no upgrade of that room runs
}  // namespace check_lab_levelup_complete

namespace quick_complete_lab_levelup {
inline constexpr int64_t kNotThisRoom = 2;  // not the room being upgraded
inline constexpr int64_t kTooFewDiamonds = 3;
inline constexpr int64_t kAlreadyDone = 4;  // the upgrade of that room has just ended
}  // namespace quick_complete_lab_levelup

namespace start_crystal_compound {
inline constexpr int64_t kMismatch = 2;  // the diagram is not the chip's
inline constexpr int64_t kTooFew = 3;    // chip or diagram not held
inline constexpr int64_t kTooLittleGold = 4;
inline constexpr int64_t kTopLevel = 5;  // the chip has no next level
}  // namespace start_crystal_compound

namespace harvest_crystal_compound {
inline constexpr int64_t kNotFinished = 2;  // the answer carries the time left
}

namespace quick_harvest_crystal_compound {
inline constexpr int64_t kTooFewDiamonds = 2;
}

// The arena.
namespace set_arena_battle_array {
// The refusals and reasons of the squad's formation (set_battlearray), for the defence team.
inline constexpr int64_t kEmpty = set_battlearray::kEmpty;  // no slot holds a girl (the client's own check)
inline constexpr int64_t kGirlRefused = set_battlearray::kGirlRefused;
inline constexpr int64_t kAssistRefused = set_battlearray::kAssistRefused;
}  // namespace set_arena_battle_array

namespace fight_with_player_result {
// The request's `result`.
inline constexpr int64_t kWon = 1;
inline constexpr int64_t kLost = 2;
}  // namespace fight_with_player_result

namespace arena_clear_time {
inline constexpr int64_t kTooFewDiamonds = 2;
}

namespace arena_buy_times {
inline constexpr int64_t kTooFewDiamonds = 2;
inline constexpr int64_t kBoughtToday = 3;  // none left to buy today
}  // namespace arena_buy_times

// The player services.
namespace get_activity_info {
inline constexpr int64_t kClaimable = 1;
inline constexpr int64_t kNotEarned = 2;
inline constexpr int64_t kClaimed = 3;
inline constexpr int64_t kNotRegistered = 4;  // the phone tab of a guest
inline constexpr int64_t kFailed = 5;         // as kOther
}  // namespace get_activity_info

namespace use_certificate_code {
inline constexpr int64_t kInvalid = 0;  // no such code
inline constexpr int64_t kUsed = 2;     // the code was used already
inline constexpr int64_t kKindReceived = 3;  // the player has a gift of this kind
}  // namespace use_certificate_code

namespace set_nickname {
inline constexpr int64_t kBadCharacters = 2;  // other refusals (the length): kOther
}

// The dungeons.
namespace add_train_time {
inline constexpr int64_t kAllBought = 2;      // today's tries are all bought
inline constexpr int64_t kDiamondsShort = 3;
}  // namespace add_train_time

}  // namespace proto::result
