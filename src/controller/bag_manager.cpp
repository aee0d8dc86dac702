/*
 * Sends the bag's requests and, when an answer comes back as done, applies it to the player model
 * and the inventory. Each method hands the session a lambda that holds the item id and the
 * caller's callback, since the answer arrives after the method has returned. The gold and stone
 * methods route their single and tenfold answers, which are different message types, through one
 * shared apply step, while boxes share usedBox for the inventory part. The used items leave the
 * bag before the reward is shown and before the callback runs, so a screen that redraws from the
 * callback reads the new counts.
 */
#include "controller/bag_manager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "controller/audio_manager.h"
#include "controller/global_func.h"
#include "controller/global_gain.h"
#include "controller/item_manager.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "engine/codec/Value.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Messages.h"
#include "proto/Results.h"

namespace {

constexpr data::Rgb kGreen{0, 255, 0};
constexpr double kGreenSeconds = 3;

// An amount the answer leaves out becomes an empty Value, which stays distinct from an amount of
// 0.
engine::Value valueOf(const std::optional<int64_t>& v) {
    return v ? engine::Value(*v) : engine::Value();
}

// A template because the single and tenfold gift answers are separate types with the same reward
// fields. The fourth field of the bundle stays empty, as these answers give nothing for it.
template <class Answer>
reward_bundle bundleOf(const Answer& a) {
    return reward_bundle{valueOf(a.gold), valueOf(a.diamond), valueOf(a.honor), {}, a.items};
}

void opened() {
    audio_manager::getInstance().playeffectMusic(data::BAG_OPEN_GIFT_EFFECT);
}

}  // namespace

bag_manager::bag_manager(network& session, playermodel& model, item_manager& items)
    : session_(session), model_(model), items_(items) {}

void bag_manager::use_gift_bag(int itemid, ResultCallback done) {
    session_.rpc<proto::use_gift_bag>(
        {itemid}, owner_, [this, itemid, done = std::move(done)](const proto::use_gift_bag::Answer& a) {
            if (a.result == proto::result::kDone) {
                opened();
                items_.deleteItem(itemid, 1);
                global_gain(bundleOf(a));
            }
            if (done) done(a.result);
        });
}

void bag_manager::use_gold_bag(int itemid, bool ten, ResultCallback done) {
    // Takes plain numbers so that both answer types can feed it. The callback is moved in here
    // once, and the request lambdas below then hold a copy of apply.
    auto apply = [this, itemid, done = std::move(done)](int64_t result, int64_t gold, int64_t count) {
        if (result == proto::result::kDone) {
            opened();
            // The count comes from the answer, not from the button pressed: a tenfold request
            // answered with count 7 removes 7 bags.
            items_.deleteItem(itemid, static_cast<int>(count));
            if (gold > 0) model_.gold += gold;
            global_ShowBlockWords("获得" + global_trans_number(gold) + "金币！",
                                  BlockWordsOptions{}.withColor(kGreen).withDuration(kGreenSeconds));
            global_update_gold_stone_diamond(static_cast<double>(gold), 0, 0);
        }
        if (done) done(result);
    };
    if (ten) {
        session_.rpc<proto::use_gold_bag_for_10>(
            {itemid}, owner_,
            [apply](const proto::use_gold_bag_for_10::Answer& a) { apply(a.result, a.gold, a.count); });
    } else {
        // The single answer is applied with a fixed count of 1.
        session_.rpc<proto::use_gold_bag>(
            {itemid}, owner_, [apply](const proto::use_gold_bag::Answer& a) { apply(a.result, a.gold, 1); });
    }
}

void bag_manager::use_strengthen_stone_bag(int itemid, bool ten, ResultCallback done) {
    auto apply = [this, itemid, done = std::move(done)](int64_t result, std::optional<int64_t> stone,
                                                        int64_t count) {
        if (result == proto::result::kDone) {
            opened();
            items_.deleteItem(itemid, static_cast<int>(count));
            // A missing stone amount counts as 0: the model then stays as it is, but the bag is
            // still used up and the text still shows, with 0.
            const int64_t s = stone.value_or(0);
            if (s > 0) model_.stone += static_cast<int>(s);
            const std::string text = "获得" + global_trans_number(s) + "强化石";
            global_riseWord(text);
            global_ShowBlockWords(text, BlockWordsOptions{}.withColor(kGreen).withDuration(kGreenSeconds));
        }
        if (done) done(result);
    };
    if (ten) {
        session_.rpc<proto::use_strengthen_stone_bag_for_10>(
            {itemid}, owner_, [apply](const proto::use_strengthen_stone_bag_for_10::Answer& a) {
                apply(a.result, a.stone, a.count);
            });
    } else {
        session_.rpc<proto::use_strengthen_stone_bag>(
            {itemid}, owner_,
            [apply](const proto::use_strengthen_stone_bag::Answer& a) { apply(a.result, a.stone, 1); });
    }
}

// Takes the used boxes and their keys out of the inventory, and does nothing unless the result is
// done. The key's id is the box's id less the offset, so box 700001 goes with key 600001. If 10
// boxes were used while 7 keys are held, 10 boxes and 7 keys are removed.
void bag_manager::usedBox(int itemid, int64_t result, int64_t count) {
    if (result != proto::result::kDone) return;
    const int key = itemid - BOX_KEY_OFFSET;
    items_.deleteItem(itemid, static_cast<int>(count));
    // The key goes by the same number; never below what is held.
    const int keys = std::min(items_.getItemNumber(key), static_cast<int>(count));
    if (keys > 0) items_.deleteItem(key, keys);
}

void bag_manager::use_box(int itemid, bool ten, ResultCallback done) {
    if (ten) {
        session_.rpc<proto::use_gift_bag_for_10>(
            {itemid}, owner_,
            [this, itemid, done = std::move(done)](const proto::use_gift_bag_for_10::Answer& a) {
                // The boxes and keys go first and the reward is credited after, in the same order
                // as for the single box below. Both steps test the result on their own, and the
                // callback hears of failures too.
                usedBox(itemid, a.result, a.count);
                if (a.result == proto::result::kDone) global_gain(bundleOf(a));
                if (done) done(a.result);
            });
    } else {
        session_.rpc<proto::use_gift_bag>(
            {itemid}, owner_, [this, itemid, done = std::move(done)](const proto::use_gift_bag::Answer& a) {
                usedBox(itemid, a.result, 1);
                if (a.result == proto::result::kDone) global_gain(bundleOf(a));
                if (done) done(a.result);
            });
    }
}

void bag_manager::lock_item(int itemid, int order, bool locked,
                            std::function<void(int64_t result, bool lock)> done) {
    session_.rpc<proto::lock_item>(
        {locked ? 1 : 2, itemid, order}, owner_,
        [this, itemid, order, done = std::move(done)](const proto::lock_item::Answer& a) {
            // A refusal ends here without a callback, so the caller must not wait for one to leave
            // a busy state.
            if (a.result != proto::result::kDone) return;
            // The piece is looked up again when the answer arrives, because the entry may have
            // gone or shrunk since the request was sent.
            auto it = model_.items.find(itemid);
            if (it == model_.items.end() || order > static_cast<int>(it->second.component_attrs.size())) return;
            // Orders count from 1 and the vector from 0, so order 3 is index 2. The state stored
            // is the one the answer names, not the one derived from the request.
            it->second.component_attrs[static_cast<size_t>(order - 1)].lock = a.lock;
            if (done) done(a.result, a.lock);
        });
}

void bag_manager::add_bag_content(ResultCallback done) {
    constexpr int kPartBag = 1;
    session_.rpc<proto::add_bag_content>(
        {kPartBag}, owner_, [this, done = std::move(done)](const proto::add_bag_content::Answer& a) {
            namespace r = proto::result::add_bag_content;
            if (a.result == r::kTooFewDiamonds) {
                global_ShowBlockWords("钻石数量不足");
            } else if (a.result == r::kAtLimit) {
                global_ShowBlockWords("背包已达上限");
            }
            // The two known refusals have shown their text by now. Any result other than done
            // reports its code and leaves the model unchanged.
            if (a.result != proto::result::kDone) {
                if (done) done(a.result);
                return;
            }
            // The limit and the diamonds change before the callback, so the caller reads the new
            // values in it. The text and the red dot event follow after it.
            model_.component_limit += data::COMPONENT_ADD_CONTENT;
            model_.diamond -= a.diamond;
            if (done) done(a.result);
            global_ShowBlockWords("零件背包上限加" + std::to_string(data::COMPONENT_ADD_CONTENT),
                                  BlockWordsOptions{}.withColor(data::RISE_WORDS_SUCCESS));
            global_update_gold_stone_diamond(0, 0, static_cast<double>(a.diamond));
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                UPDATE_RED_DOT_EVENT, engine::Record{{"updateBag", true}});
        });
}
