// The bag's item pop-up and the actions it offers by category: opening gift
// bags, gold bags, strengthen-stone bags and boxes (one or ten), the favour
// lines of gifts and dresses, and a part piece's lock toggle and strengthening.
//
// Each action is one operation of bag_manager, which applies its answer to the
// player model and the inventory even when the bag has gone meanwhile; the
// list and the cells are touched only through a NodeRef of the screen.

#include <algorithm>
#include <cmath>
#include <memory>

#include "controller/bag_manager.h"
#include "controller/component_manager.h"
#include "controller/drop_manager.h"
#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "data/language_constants.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "proto/Messages.h"
#include "proto/Results.h"
#include "view/Layer/BagLayer.h"
#include "view/Layer/PartStrengthenPop.h"
#include "view/Layer/PopLayer.h"
#include "view/Sprite/ItemSprite.h"

namespace {

constexpr int kOverZ = 999;            // pop-ups on the running scene and the strengthen pop-up

// The answer to an action can arrive after the bag was closed, so the reference is tested first.
// updateEquip drops the grid with its cells, so a BagCell pointer taken before this call must not
// be used after it.
void rebuild(const engine::NodeRef<BagLayer>& bag) {
    if (bag) bag->updateEquip();
}

// The bag rebuilds its list after an item action answered 1.
bag_manager::ResultCallback rebuildOnDone(BagLayer* bag) {
    // A NodeRef is captured, not the raw pointer, because the callback may outlive the bag.
    // Results other than 1 leave the list as it stands.
    return [self = engine::NodeRef<BagLayer>(bag)](int64_t result) {
        if (result == proto::result::kDone) rebuild(self);
    };
}

void addToRunningScene(std::unique_ptr<engine::Node> node, int z) {
    // Without a running scene the node is not attached and is destroyed on return, since this
    // function owns it.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->addChild(std::move(node), z);
}

// The anchor is the middle of the left edge, so every line starts at x = 40 and `y` is its
// vertical centre, whatever the text's length.
std::unique_ptr<engine::Text> line(const std::string& text, float y) {
    auto t = engine::Text::create(text, PopLayer::kTextFont, 24);
    t->setAnchorPoint({0, 0.5f});
    t->setPosition(40, y);
    return t;
}

// The favour lines of a gift or a dress.
std::unique_ptr<engine::Layer> favourLayer(const data::ItemRow& row) {
    auto layer = engine::Layer::create();
    const bool dress = row.bag_item_type == data::kITEM_CLOTHES;
    layer->addChild(line(dress ? "服装赠送效果：(快去魂姬界面换装吧!)" : "礼物赠送效果：", 120), 0,
                    "favor_title");
    // A row without a favour value counts as 0; a value of 20 reads "增加20点好感度".
    layer->addChild(line("增加" + std::to_string(row.favor.value_or(0)) + "点好感度", 85), 0, "favor_line");
    if (dress) layer->addChild(line(row.fashion_fffect.value_or(""), 50), 0, "fashion_effect");
    return layer;
}

std::unique_ptr<engine::Layer> componentLayer(int itemid, int order) {
    auto layer = engine::Layer::create();
    auto text = line(component_manager::getInstance().initComponentIntro(itemid, PartOrder(order)), 100);
    text->setTextAreaSize({520, 0});
    layer->addChild(std::move(text), 0, "component_intro");
    return layer;
}

// Turns an item's drop group into the list the pop-up shows. An item without a mode_id gives an
// empty list, and gold or diamond of 0 stays unset instead of being stored as a zero.
PopDropMessage contentsOf(const data::ItemRow& row) {
    PopDropMessage drops;
    if (!row.mode_id) return drops;
    const DropMsg msg = drop_manager::getInstance().getDropMsg(*row.mode_id);
    if (msg.gold) drops.gold = msg.gold;
    if (msg.diamond) drops.diamond = msg.diamond;
    for (const DropEntry& e : msg.equips) drops.equips.push_back(PopDrop{e.dropid, e.dropNum, std::nullopt});
    return drops;
}

PopButton button(const std::string& label, std::function<void()> action) {
    // The action runs only when the touch ends on the button; a touch that begins and is then
    // cancelled does nothing. The handler owns the action it was given.
    return PopButton{label, [action = std::move(action)](engine::Widget*, engine::TouchEventType type) {
                         if (type == engine::TouchEventType::Ended) action();
                     }};
}

// These categories share openGift and offer only a single use. Gold bags, stone bags and boxes
// have their own handlers because they can also be opened ten at a time.
bool isGiftBag(int category) {
    return category == data::kITEM_GIFT || category == data::kITEM_GEM_BAG ||
           category == data::kITEM_HELPGIRL_BAG || category == data::kITEM_COMPONENT_GIFT ||
           category == data::kITEM_SUPPLY;
}

}  // namespace

void BagLayer::createInfoPanel(int itemid, std::optional<int> order) {
    const data::ItemRow* row = data::item_data().tryFind(itemid);
    if (!row) return;
    auto params = std::make_shared<PopParams>();
    params->itemid = itemid;
    if (order) params->order = PartOrder(*order);
    const int category = row->bag_item_type;
    // Boxes are left out here, so their pop-up carries no contents list.
    if (isGiftBag(category) || category == data::kITEM_GOLD_BAG ||
        category == data::kITEM_STRENGTHEN_STONE_BAG)
        params->drops = contentsOf(*row);
    if (category == data::kITEM_GIFT_FOR_FRIEND || category == data::kITEM_CLOTHES)
        params->layer = favourLayer(*row);
    // Locking and strengthening address one piece of an item, so these buttons need its number as
    // well as the item id.
    if (category == data::kITEM_COMPONENT && order) {
        params->layer = componentLayer(itemid, *order);
        addComponentButtons(itemid, *order, *params);
    } else {
        addBagButtons(itemid, category, *params);
    }
    addChild(PopLayer::Item(params), kPopZ, "bag_item_pop");
}

void BagLayer::addBagButtons(int itemid, int category, PopParams& params) {
    engine::NodeRef<BagLayer> self(this);
    // Wraps a member function and its arguments into a callback without parameters. The arguments
    // are copied into it, and the bag is checked at the moment of the tap.
    auto act = [self](auto method, auto... args) {
        return [self, method, args...] {
            if (self) (self.get()->*method)(args...);
        };
    };
    // A category that matches no branch, such as a gift for a friend or a dress, gets no button
    // and its pop-up only informs.
    if (isGiftBag(category)) {
        params.button.push_back(button("使用", act(&BagLayer::openGift, itemid, category)));
    } else if (category == data::kITEM_GOLD_BAG) {
        params.button.push_back(button("使用", act(&BagLayer::openGoldBag, itemid, false)));
        params.button.push_back(button("使用10", act(&BagLayer::openGoldBag, itemid, true)));
    } else if (category == data::kITEM_STRENGTHEN_STONE_BAG) {
        params.button.push_back(button("使用", act(&BagLayer::openStoneBag, itemid, false)));
        params.button.push_back(button("使用10", act(&BagLayer::openStoneBag, itemid, true)));
    } else if (category == data::kITEM_BOX) {
        params.button.push_back(button("使用", act(&BagLayer::openBox, itemid, false)));
        params.button.push_back(button("使用10", act(&BagLayer::openBox, itemid, true)));
    }
}

void BagLayer::addComponentButtons(int itemid, int order, PopParams& params) {
    engine::NodeRef<BagLayer> self(this);
    const inventory_entry* entry = item_manager::getInstance().findItem(itemid);
    // Piece numbers count from 1 and the vector from 0, so piece 2 is read at index 1. A missing
    // entry or a number past the end counts as unlocked.
    const bool locked = entry && order <= static_cast<int>(entry->component_attrs.size()) &&
                        entry->component_attrs[static_cast<size_t>(order - 1)].lock;
    // The label is fixed when the pop-up opens, while toggleLock reads the lock state again at the
    // tap.
    params.button.push_back(button(locked ? data::L_UNLOCK : data::L_LOCK, [self, itemid, order] {
        if (self) self->toggleLock(itemid, order);
    }));
    const bool more = component_manager::getInstance().getStrengthenStatus(itemid, order);
    // A piece at its top level keeps its button, labelled "已满级", but the captured `more` is false
    // and the tap does nothing.
    params.button.push_back(button(more ? "强化" : "已满级", [self, itemid, order, more] {
        if (self && more) self->openStrengthen(itemid, order);
    }));
}

// ============================================================ bags and boxes

void BagLayer::openGift(int itemid, int category) {
    const data::ItemRow* row = data::item_data().tryFind(itemid);
    const playermodel& model = playermodel::getInstance();
    // Only plain gift bags are held to the level limit, and a row without one counts as 0. With a
    // limit of 30, grade 29 is refused and grade 30 passes.
    if (category == data::kITEM_GIFT && row && row->level_limit.value_or(0) > model.grade) {
        global_ShowBlockWords(std::to_string(*row->level_limit) + "级才可使用。。。");
        return;
    }
    // Both categories are refused before any request once the part bag is full, and full includes
    // being exactly at the limit: 100 of 100 is refused, 99 of 100 is not.
    if ((category == data::kITEM_COMPONENT_GIFT || category == data::kITEM_HELPGIRL_BAG) &&
        model.component_count >= model.component_limit) {
        global_ShowBlockWords("零件背包已满，不可打开");
        return;
    }
    bag_manager::getInstance().use_gift_bag(itemid, rebuildOnDone(this));
}

void BagLayer::openGoldBag(int itemid, bool ten) {
    bag_manager::getInstance().use_gold_bag(itemid, ten, rebuildOnDone(this));
}

void BagLayer::openStoneBag(int itemid, bool ten) {
    bag_manager::getInstance().use_strengthen_stone_bag(itemid, ten, rebuildOnDone(this));
}

void BagLayer::openBox(int itemid, bool ten) {
    engine::NodeRef<BagLayer> self(this);
    // The id of a box's key lies a fixed offset below the id of the box, so the key needs no
    // lookup.
    const int key = itemid - bag_manager::BOX_KEY_OFFSET;
    bag_manager::getInstance().use_box(itemid, ten, [self, key](int64_t result) {
        if (result == proto::result::use_gift_bag::kNoKey) {
            auto params = std::make_shared<PopParams>();
            params->item = key;
            // The hint goes on the running scene instead of the bag, so it still appears when the
            // bag was closed before the answer came.
            addToRunningScene(PopLayer::Go_Gain_Key(params), kOverZ);
        }
        if (result == proto::result::use_gift_bag::kNoKey || result == proto::result::kDone) rebuild(self);
    });
}

// ============================================================ part pieces

void BagLayer::toggleLock(int itemid, int order) {
    const inventory_entry* entry = item_manager::getInstance().findItem(itemid);
    // With three pieces, numbers 1 to 3 pass. The check must come before the index below, which
    // subtracts one.
    if (!entry || order < 1 || order > static_cast<int>(entry->component_attrs.size())) return;
    const bool locked = entry->component_attrs[static_cast<size_t>(order - 1)].lock;
    engine::NodeRef<BagLayer> self(this);
    bag_manager::getInstance().lock_item(itemid, order, locked, [self, itemid, order](int64_t, bool lock) {
        // The cell is looked up by key when the answer arrives, because a rebuild or a change of
        // tab in between replaces the cells. If the piece is not on show there is nothing to
        // redraw.
        BagCell* cell = self ? self->cellOf(cellKey(itemid, order)) : nullptr;
        if (!cell) return;
        // The lock is held twice, on the cell and in its copy of the piece, and createComponent
        // sets both; keep them equal.
        cell->lock = lock;
        cell->attr.lock = lock;
        if (!lock) {
            // Looking for the badge by name before adding one keeps a cell from carrying two when
            // the answer is locked and the badge is already there.
            cell->removeChildByName(kLockTag);
        } else if (!cell->getChildByName(kLockTag)) {
            auto badge = engine::Sprite::create(kLockBadge);
            badge->setScale(0.5f);
            const engine::Size size = cell->getContentSize();
            badge->setPosition(size.width - 15, size.height - 20);
            cell->addChild(std::move(badge), 1, kLockTag);
        }
    });
}

void BagLayer::openStrengthen(int itemid, int order) {
    component_manager& parts = component_manager::getInstance();
    // This copy is taken before the request and travels with the callbacks, because the rises
    // shown afterwards are differences from it.
    const component_strengthen_info before = parts.getStrengthenInfo(itemid, order);
    std::shared_ptr<PopParams> params = partStrengthenParams(before);
    engine::NodeRef<BagLayer> self(this);
    // The pop-up hands over its own `close`, which is called only on success, so a refusal leaves
    // it open for another try.
    params->surecallback = [self, itemid, order, before](std::function<void()> close) {
        component_manager::getInstance().strengthenComponent(
            itemid, order, [self, itemid, order, before, close](int code) {
                if (code == 2) global_ShowBlockWords("零件已经强化至满级!");
                if (code == 3) global_ShowBlockWords("魂能结晶不足，请补充！");
                // The pop-up is a child of the bag and goes with it, so without the bag there is
                // nothing left to close or reopen.
                if (code != 1 || !self) return;
                BagCell* cell = self->cellOf(cellKey(itemid, order));
                // Only the icon is refreshed; the cell keeps its place in the grid, as the list is
                // not sorted again here.
                if (cell && cell->sp) cell->sp->updateComponentInfo();
                close();
                component_manager& parts = component_manager::getInstance();
                const component_strengthen_info after = parts.getStrengthenInfo(itemid, order);
                // The main rise comes from the preview taken beforehand: a value of 100 with 120
                // as the next shows "+20".
                std::vector<std::string> lines{"主:" + before.now.name + "+" +
                                               std::to_string(before.next.value - before.now.value)};
                // Secondary values are matched by name. One that went from 5 to 8 shows "+3", a
                // new one of 4 counts from 0 and shows "+4", and an unchanged one is left out.
                for (const auto& [name, value] : after.subs) {
                    auto was = std::find_if(before.subs.begin(), before.subs.end(),
                                            [&name](const auto& sub) { return sub.first == name; });
                    const int old = was == before.subs.end() ? 0 : was->second;
                    if (value != old) lines.push_back("副:" + name + "+" + std::to_string(value - old));
                }
                global_ShowBlockWords(lines, BlockWordsOptions{}.withColor(data::RISE_WORDS_SUCCESS));
                // While a further level is possible the pop-up opens again with fresh values. It
                // does so after close(), so the old one is dismissed first, and the chain ends at
                // the top level.
                if (parts.getStrengthenStatus(itemid, order)) self->openStrengthen(itemid, order);
            });
    };
    addChild(PopLayer::Component_upgrade(params), kOverZ, "bag_strengthen_pop");
}
