/*
 * Runs the smelting room: one panel melts spare component pieces into points and sometimes new
 * parts, the other buys parts with those points. Smelting goes in a loop: sortComponent lists the
 * free pieces, the slots take the first of them, the player may swap some, and the request's
 * answer plays its result before afterSmelt lists and fills again. The forge panel asks the market
 * for its goods, then for the refresh count that sets the renew button. Its purchases update a
 * single cell, while a refresh loads the panel anew. Late answers reach the screen through a
 * NodeRef and stop if it is gone.
 */
#include "view/Layer/lab/SmeltLayer.h"

#include <algorithm>
#include <tuple>

#include "controller/audio_manager.h"
#include "controller/component_manager.h"
#include "controller/global_func.h"
#include "controller/lab/lab_manager.h"
#include "data/ComponentTable.h"
#include "data/DiamondUpdateTable.h"
#include "data/ItemTable.h"
#include "data/LabTables.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "model/playermodel.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/lab/LabHubLink.h"
#include "view/Sprite/ItemSprite.h"
#include "view/Sprite/ItemsPanel.h"

namespace {

// Finds a slot's icon again when it is replaced or faded out, so a slot must hold no more than one
// child with this name.
constexpr const char* kIconName = "slot_icon";
constexpr const char* kRevealButton = "reveal_button";
constexpr double kFadeSeconds = 0.2;
constexpr double kStepPause = 0.2;
constexpr double kRingTurnSeconds = 0.5;
constexpr double kLineSeconds = 1.5;
constexpr double kLineInterval = 0.5;
constexpr float kCellX = 15;
constexpr float kCellTopY = 531;
// The tops of the four cells lie at 531, 423, 315 and 207, each 108 below the one before.
constexpr float kCellStep = 108;

// An id missing from the table counts as quality 0, which puts it ahead of the known qualities
// above 0 when the slots are filled.
int qualityOf(int itemid) {
    const data::ComponentRow* row = data::component_data().tryFind(itemid);
    return row ? row->equip_quality : 0;
}

// Called while the screen is still being constructed, so it may only store the reference; the
// functions made here run later. They live in the screen's own upgrade flow and so do not outlast
// it.
LabRoomRow smeltRoom(SmeltLayer& screen) {
    LabRoomRow room;
    room.labtype = data::LAB_TYPE_SMELT;
    room.lockedText = "打造车间未解锁~~~";
    room.fullText = "打造车间已满级";
    // Read from the manager at each tap, so the pop-up starts from the current level. No smelting
    // room there means no level, and the tap does nothing.
    room.level = [] {
        const proto::lab_room* smelt = lab_manager::getInstance().getSmeltLabInfo();
        return smelt ? std::optional<int64_t>(smelt->level) : std::nullopt;
    };
    room.rows = [](int64_t level) {
        std::vector<PopAttrRow> rows;
        const data::LabSmeltRow* now = data::lab_smelt_data().tryFind(static_cast<int>(level));
        const data::LabSmeltRow* next = data::lab_smelt_data().tryFind(static_cast<int>(level + 1));
        // The row compares two levels, so it is left out unless the table holds both.
        if (now && next) rows.push_back({"可打造零件品质", now->description, next->description});
        return rows;
    };
    room.refresh = [&screen] { screen.refreshTitleLevel(); };
    return room;
}

bool smeltRoomUpgrading() {
    const lab_manager::LevelupInfo info = lab_manager::getInstance().getLabLevelupInfo();
    return info.status == LAB_STATUS_LEVELUP && info.levelup_lab == data::LAB_TYPE_SMELT;
}

}  // namespace

// ============================================================ building

std::unique_ptr<SmeltLayer> SmeltLayer::create(bool upgrading) {
    return std::make_unique<SmeltLayer>(upgrading);
}

std::unique_ptr<SmeltLayer> SmeltLayer::create() {
    return create(smeltRoomUpgrading());
}

SmeltLayer::SmeltLayer(bool upgrading)
    : Screen("SmeltLayer", kLayoutFile), upgrade_(*this, smeltRoom(*this)) {
    // Removal waits for the end of the frame, because the click that asks for it comes from a
    // widget inside this screen, which must outlive its own handler.
    const auto close = [this](engine::Widget*) { removeFromParentAtFrameEnd(); };
    if (engine::Widget* root = layoutRoot()) root->addClickEventListener(close);
    onClick(require<engine::Button>("button_return"), close);
    onClick(require<engine::Button>("button_select"), [](engine::Widget*) {
        global_ShowBlockWords("抱歉,尚未开启", BlockWordsOptions{}.withColor(data::RISE_WORDS_WARNING));
    });
    titleLevel_ = require<engine::Text>("title_bg/lv/num");
    points_ = require<engine::Text>("label_num/image_bg/label_num");
    smeltTab_ = require<engine::Button>("button_smelt");
    forgeTab_ = require<engine::Button>("button_bulid");
    onClick(smeltTab_, [this](engine::Widget*) { switchPanel(kPanelSmelt); });
    onClick(forgeTab_, [this](engine::Widget*) { switchPanel(kPanelForge); });
    refreshTitleLevel();
    updateSmeltnumLabel();

    // The smelt panel.
    smeltPanel_ = require<engine::Widget>("framepanel");
    // Must come before switchPanel below, which fills the slots from this list.
    candidates_ = sortComponent();
    for (int k = 1; k <= kSlots; ++k) {
        engine::Button* button = require<engine::Button>("image_smelt/button_" + std::to_string(k));
        // The layout counts its buttons from 1 and slots_ from 0, so button_1 opens the picker for
        // slot 0.
        button->addClickEventListener([this, k](engine::Widget*) { openPicker(k - 1); });
        slotButtons_.push_back(button);
    }
    sure_ = require<engine::Button>("framepanel/button_sure");
    sure_->addClickEventListener([this](engine::Widget*) {
        // Dimmed while a request is out or a result plays, so the same pieces cannot be sent
        // twice.
        if (sure_->isBright()) runSmeltComponent();
    });

    // The forge panel: four cells cloned from the template.
    forgePanel_ = require<engine::Widget>("framepanel_build");
    forgeList_ = require<engine::ScrollView>("scrollview_parts");
    if (engine::Node* cell = forgeList_->getInnerContainer()->getChildByName("panel_parts")) {
        // The clone is kept as the pattern and the layout's own cell removed, so that only the
        // cells made below appear in the list.
        if (auto* w = dynamic_cast<engine::Widget*>(cell)) cellTemplate_ = w->clone();
        cell->removeFromParent();
    }
    // Without a template no cells are made; the later updates loop over cells_ and then have
    // nothing to do.
    for (int k = 0; k < kForgeGoods && cellTemplate_; ++k) {
        std::unique_ptr<engine::Widget> cell = cellTemplate_->clone();
        cell->setPosition(kCellX, kCellTopY - kCellStep * static_cast<float>(k));
        cell->setName("forge_" + std::to_string(k + 1));
        // Stays hidden until the market's answer says that a good belongs here.
        cell->setVisible(false);
        cells_.push_back(forgeList_->getInnerContainer()->addChild(std::move(cell)));
    }
    renew_ = require<engine::Button>("button_renew");
    // Hidden until the number of refreshes used is known, as price and tap depend on it.
    renew_->setVisible(false);
    renewPrice_ = require<engine::Widget>("button_renew/cost_icon");

    initLabLevelup(upgrading);
    // switchPanel returns early when the panel is already current, so this first call needs panel_
    // to start with a different value.
    switchPanel(kPanelSmelt);
}

// The countdown's timer calls into the upgrade flow, so it ends when the screen leaves.
void SmeltLayer::onScreenExit() {
    upgrade_.stop();
}

void SmeltLayer::refreshTitleLevel() {
    // Without a record for the room the old text stays.
    if (const proto::lab_room* smelt = lab_manager::getInstance().getSmeltLabInfo())
        titleLevel_->setString(std::to_string(smelt->level));
}

void SmeltLayer::initLabLevelup(bool upgrading) {
    refreshTitleLevel();
    upgrade_.initLabLevelup(upgrading);
}

void SmeltLayer::updateSmeltnumLabel() {
    points_->setString(std::to_string(playermodel::getInstance().component_smeltnum));
}

void SmeltLayer::setTabs() {
    smeltTab_->loadTextureNormal(panel_ == kPanelSmelt ? "smelt/smelt_on.png" : "smelt/smelt.png",
                                 engine::ImageSource::Frame);
    forgeTab_->loadTextureNormal(panel_ == kPanelForge ? "smelt/build_on.png" : "smelt/build.png",
                                 engine::ImageSource::Frame);
}

// Changes the flag before setTabs, which picks the tab pictures from it. Coming back to the smelt
// panel fills the slots from the candidates again, so pieces chosen by hand are replaced; coming
// to the forge asks for the goods anew.
void SmeltLayer::switchPanel(int panel) {
    if (panel == panel_) return;
    panel_ = panel;
    smeltPanel_->setVisible(panel == kPanelSmelt);
    forgePanel_->setVisible(panel == kPanelForge);
    setTabs();
    if (panel == kPanelSmelt) {
        updateSmeltPanel();
    } else {
        updateBuildPanel();
    }
}

// ============================================================ smelting

std::vector<smelt_candidate> SmeltLayer::sortComponent() {
    // Collects the pieces that may be melted, in the order in which the slots take them.
    std::vector<smelt_candidate> list;
    for (const auto& [itemid, entry] : playermodel::getInstance().items) {
        if (entry.itemtype != data::kITEM_COMPONENT) continue;
        for (size_t k = 0; k < entry.component_attrs.size(); ++k) {
            const auto& piece = entry.component_attrs[k];
            if (piece.lock) continue;
            // `order` is the piece's place in the whole list, locked ones included: of two pieces
            // with the first locked, the second keeps order 2. Counting only free pieces would
            // name the wrong one to the server.
            list.push_back({itemid, static_cast<int>(k + 1), qualityOf(itemid), piece.effect, piece.extra});
        }
    }
    // Lowest quality first, so the automatic fill offers the least valuable pieces: quality 1
    // comes before quality 2 whatever their extra. Item id and order settle ties, which makes the
    // result the same on each run.
    std::sort(list.begin(), list.end(), [](const smelt_candidate& a, const smelt_candidate& b) {
        return std::tie(a.quality, a.extra, a.itemid, a.order) <
               std::tie(b.quality, b.extra, b.itemid, b.order);
    });
    return list;
}

// Puts a piece into a slot or, with no value, empties it. The old icon goes first in both cases,
// so picture and slots_ stay in step.
void SmeltLayer::placeInSlot(int slot, std::optional<smelt_candidate> part) {
    engine::Button* button = slotButtons_[static_cast<size_t>(slot)];
    button->removeChildByName(kIconName);
    slots_[static_cast<size_t>(slot)] = part;
    if (!part) return;
    auto icon = ItemSprite::create(component_part_key(part->itemid, PartOrder(part->order)), 1);
    const engine::Size size = button->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2);
    button->addChild(std::move(icon), 1, kIconName);
}

void SmeltLayer::updateSmeltPanel() {
    for (int k = 0; k < kSlots; ++k) {
        const size_t index = static_cast<size_t>(k);
        // With two candidates, slots 0 and 1 get them and the rest are emptied.
        placeInSlot(k, index < candidates_.size() ? std::optional<smelt_candidate>(candidates_[index])
                                                  : std::nullopt);
    }
}

void SmeltLayer::openPicker(int slot) {
    std::vector<ItemsPanelEntry> entries;
    // Built in place: a moved order of a bag piece (an int) makes the compiler see a string unset.
    for (const smelt_candidate& c : candidates_) {
        ItemsPanelEntry& entry = entries.emplace_back();
        entry.itemid = c.itemid;
        entry.order.emplace(std::in_place_type<int>, c.order);
    }
    ItemsPanelCurrent current;
    // The picker counts positions from 1, so slot 0 goes out as 1 here and in the list of held
    // pieces below.
    current.pos = slot + 1;
    for (int k = 0; k < kSlots; ++k)
        if (const auto& held = slots_[static_cast<size_t>(k)]) {
            ItemsPanelSmeltPart& part = current.components.emplace_back();
            part.itemid = held->itemid;
            part.order.emplace<int>(held->order);
            part.pos = k + 1;
        }
    // The callbacks have to be built before the panel exists. They share this reference, which is
    // filled from addChild's result below, and use it to close the panel.
    auto picker = std::make_shared<engine::NodeRef<ItemsPanel>>();
    engine::NodeRef<SmeltLayer> self(this);
    ItemsPanelCallbacks callbacks;
    callbacks.used = [self, picker, slot](int, const std::optional<PartOrder>&) {  // 卸下
        if (SmeltLayer* room = self.get()) room->placeInSlot(slot, std::nullopt);
        if (ItemsPanel* open = picker->get()) open->exit();
    };
    callbacks.unused = [self, picker, slot](int itemid, const std::optional<PartOrder>& order) {  // 更换
        SmeltLayer* room = self.get();
        // Bag pieces are named by an int order. A missing order or one of another kind matches
        // nothing, and the panel just closes.
        const int* bagOrder = order ? std::get_if<int>(&*order) : nullptr;
        if (room && bagOrder) {
            // Looked up again in the current candidates, because the slot needs the whole record
            // and the panel hands back only id and order. A piece no longer listed leaves the slot
            // as it was.
            auto it = std::find_if(
                room->candidates_.begin(), room->candidates_.end(),
                [&](const smelt_candidate& c) { return c.itemid == itemid && c.order == *bagOrder; });
            if (it != room->candidates_.end()) room->placeInSlot(slot, *it);
        }
        if (ItemsPanel* open = picker->get()) open->exit();
    };
    *picker = addChild(ItemsPanel::create(data::kITEM_COMPONENT, std::move(entries), std::move(current),
                                          std::move(callbacks), data::ITEMPANEL_TYPE_SMELT_COMPONENT),
                       kPickerZ, "smelt_picker");
}

// Slot positions are sent from 1 and empty slots skipped: pieces in slots 0 and 2 go out with
// positions 1 and 3. An empty list is sent too, and code 2 is the answer that asks for at least
// one piece.
void SmeltLayer::runSmeltComponent() {
    std::vector<proto::smelt_entry> list;
    for (int k = 0; k < kSlots; ++k)
        if (const auto& held = slots_[static_cast<size_t>(k)])
            list.push_back({k + 1, held->itemid, held->order});
    engine::NodeRef<SmeltLayer> self(this);
    sendFrom(sure_, [&] {
        component_manager::getInstance().smeltComponent(
            std::move(list), [self](int code, const std::vector<proto::smelt_award>& awards,
                                    const std::vector<proto::drop_entry>& refunds) {
                SmeltLayer* room = self.get();
                if (!room) return;
                // The three outcomes differ in what happens to the slots: success plays the result
                // and refills later, code 2 leaves them alone, and other codes list the bag again
                // at once.
                if (code == 1) return room->showSmeltResult(awards, refunds);
                if (code == 2) return global_ShowBlockWords("需要至少一个进行熔炼！！！");
                // Refused (the bag was taken again from the server's answer), or an answer this
                // client does not know: the room shows the bag as it now stands.
                global_ShowBlockWords("熔炼失败~~~");
                room->afterSmelt();
            });
    });
}

void SmeltLayer::showSmeltResult(const std::vector<proto::smelt_award>& awards,
                                 const std::vector<proto::drop_entry>& refunds) {
    sure_->setBright(false);  // no smelt while the result plays: the room fills again after it
    for (int k = 0; k < kSlots; ++k) {
        // The pieces are used up, so the slots are emptied now, while their icons are still
        // fading.
        slots_[static_cast<size_t>(k)].reset();
        if (engine::Node* icon = slotButtons_[static_cast<size_t>(k)]->getChildByName(kIconName)) {
            // Renamed so that placeInSlot no longer finds it: the fading icon removes itself, and
            // a new icon can take the name meanwhile.
            icon->setName("");
            icon->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                                     engine::RemoveSelf::create()));
        }
    }
    int64_t total = 0;
    std::vector<proto::smelt_award> parts;
    for (const proto::smelt_award& award : awards) {
        // Points add up over all awards, but only those with an item are shown as new parts.
        // Awards of 5 and 10 points, the second with an item, give "+15" and one part.
        total += award.smeltnum;
        if (award.itemid) parts.push_back(award);
    }
    std::vector<std::string> lines{" 熔炼点+" + std::to_string(total)};
    // Lines and colours are matched by index, so each line pushed below needs exactly one colour.
    std::vector<data::Rgb> colours{data::EQUIP_COLOR_TBL.at(6)};
    for (const proto::drop_entry& refund : refunds) {
        const data::ItemRow* item = data::item_data().tryFind(static_cast<int>(refund.dropid));
        lines.push_back("返还" + (item ? item->name : std::string()) + " * " +
                        std::to_string(refund.dropNum));
        // An item missing from the table takes quality 1, and a quality without a colour falls
        // back to that of 1, so the lookup cannot throw for an odd refund.
        auto colour = data::EQUIP_COLOR_TBL.find(item ? item->equip_quality : 1);
        colours.push_back(colour == data::EQUIP_COLOR_TBL.end() ? data::EQUIP_COLOR_TBL.at(1)
                                                                : colour->second);
    }
    // Both start now: the first new part appears shortly after, without waiting for the rising
    // lines to end.
    playSmeltAnimation(std::move(lines), std::move(colours));
    revealNext(std::move(parts), 0);
}

void SmeltLayer::playSmeltAnimation(std::vector<std::string> lines, std::vector<data::Rgb> colours) {
    audio_manager::getInstance().playeffectMusic(data::SMELT_EFFECT);
    // One turn for every two lines, rounded up: three lines give (3 + 1) / 2 = 2 turns, one second
    // in all.
    const int turns = static_cast<int>((lines.size() + 1) / 2);
    if (engine::Widget* ring = require<engine::Widget>("image_bg2"); turns > 0)
        ring->runAction(engine::Repeat::create(engine::RotateBy::create(kRingTurnSeconds, 360),
                                               static_cast<unsigned>(turns)));
    global_riseWords3(lines, colours,
                      RiseWordsOptions{}
                          .withPosition({data::SCREEN_WIDTH / 2.0f - 120, data::SCREEN_HEIGHT / 2.0f + 80})
                          .withDuration(kLineSeconds)
                          .withInterval(kLineInterval)
                          .withAlignment(RISE_ALIGN_LEFT));
}

// New parts one after another, each 0.2 s after the one before has closed; then the room
// fills again 0.2 s later.
void SmeltLayer::revealNext(std::vector<proto::smelt_award> parts, size_t next) {
    // Steps through the list by calling itself with next + 1. With two parts, 0 and 1 are shown
    // and 2 ends in afterSmelt; an empty list goes there after a single pause.
    engine::NodeRef<SmeltLayer> self(this);
    scheduleOnce(
        [self, parts = std::move(parts), next](double) {
            SmeltLayer* room = self.get();
            if (!room) return;
            if (next >= parts.size()) return room->afterSmelt();
            // The list is copied into the callback, because this timer's own copy need not last
            // until the part is closed.
            room->revealPart(parts[next], [self, parts, next] {
                if (SmeltLayer* r = self.get()) r->revealNext(parts, next + 1);
            });
        },
        kStepPause);
}

// Shows one new part and calls `done` once it is closed by a tap or by time. The part must have an
// itemid, which is read without a check; showSmeltResult passes on only such awards.
void SmeltLayer::revealPart(const proto::smelt_award& part, std::function<void()> done) {
    auto* panel = require<engine::Widget>("panel_new");
    auto* place = require<engine::Widget>("panel_new/button_new");
    // The layout's button serves only as a marker for position and depth. A fresh button is shown
    // in its place and removed at the end, so no icon or scale is left over for the next part.
    place->setVisible(false);
    auto button = engine::Button::create(data::ITEM_BUTTON_DEFAULT_IMAGE, data::ITEM_BUTTON_DEFAULT_IMAGE,
                                         data::ITEM_BUTTON_DEFAULT_IMAGE, engine::ImageSource::Frame);
    button->setPosition(place->getPosition());
    button->setTouchEnabled(false);
    engine::Button* shown = panel->addChild(std::move(button), place->getLocalZOrder() + 1, kRevealButton);
    const int itemid = static_cast<int>(*part.itemid);
    // An award without an order is shown as piece 1.
    const PartOrder order(static_cast<int>(part.order.value_or(1)));
    const data::ComponentRow* row = data::component_data().tryFind(itemid);
    // Shared, since finish is copied into both the tap handler and the time-out, and the copies
    // must see the same flag.
    auto closed = std::make_shared<bool>(false);
    auto finish = [panel = engine::NodeRef<engine::Widget>(panel),
                   shownRef = engine::NodeRef<engine::Button>(shown), closed, done = std::move(done)] {
        if (*closed) return;  // exactly once: a tap and the time-out may both come
        *closed = true;
        if (engine::Widget* p = panel.get()) {
            p->setVisible(false);
            p->addClickEventListener(nullptr);
        }
        if (engine::Button* b = shownRef.get()) b->removeFromParent();
        // Comes last, so the panel is already hidden and clear when the next part is lined up.
        done();
    };
    // Drops any earlier handler, so a tap does nothing until this part is armed below.
    panel->addClickEventListener(nullptr);
    engine::NodeRef<SmeltLayer> self(this);
    // Steps are scheduled on the screen and skipped if it is gone, so a chain that has begun ends
    // with it.
    const auto after = [self](double seconds, std::function<void()> step) {
        if (SmeltLayer* room = self.get())
            room->scheduleOnce([step = std::move(step)](double) { step(); }, seconds);
    };
    after(0.1, [self, panel, shown, itemid, order, row, finish, after] {
        // The raw pointers to panel and button are used only after this check: both are inside the
        // screen, and nothing can call finish before this step.
        if (!self) return;
        panel->setVisible(true);
        auto icon = ItemSprite::create(component_part_key(itemid, order), 1);
        const engine::Size size = shown->getContentSize();
        icon->setPosition(size.width / 2, size.height / 2);
        shown->addChild(std::move(icon), 1, "part_icon");
        // The part starts at double size and shrinks to normal in 0.2 s.
        shown->setScale(2);
        shown->runAction(engine::ScaleTo::create(0.2, 1));
        if (auto* name = panel->findChildByName<engine::Text>("label_name"))
            name->setString(row ? row->name : "");
        if (auto* des = panel->findChildByName<engine::Text>("label_des"))
            des->setString(component_manager::getInstance().initComponentIntro(itemid, order));
        // Taps count only after this delay, so one meant for the screen before does not close the
        // part unseen. From then on the hold time closes it if no tap comes.
        after(kRevealArmed, [panel, finish, after] {
            panel->addClickEventListener([finish](engine::Widget*) { finish(); });
            after(kRevealHold, finish);
        });
    });
}

// Ends both a played result and a refused smelt. The candidates are listed again before the slots
// are filled, or used pieces would come back; only then is the button lit for the next smelt.
void SmeltLayer::afterSmelt() {
    updateSmeltnumLabel();
    candidates_ = sortComponent();
    updateSmeltPanel();
    sure_->setBright(true);
}

// ============================================================ the forge

void SmeltLayer::updateBuildPanel() {
    engine::NodeRef<SmeltLayer> self(this);
    shop_manager::getInstance().get_market_data(data::MARKET_TYPE_COMPONENT,
                                                [self](const std::vector<market_good_info>& goods) {
                                                    SmeltLayer* room = self.get();
                                                    if (!room) return;
                                                    // Stored before the cells are updated, since they
                                                    // read their good from goods_ by index.
                                                    room->goods_ = goods;
                                                    for (size_t k = 0; k < room->cells_.size(); ++k)
                                                        room->updateBuildProduct(k);
                                                    // Asked for again with each load, so that after a
                                                    // refresh the button carries the new count and
                                                    // price.
                                                    room->updateRefreshButton();
                                                });
}

void SmeltLayer::updateBuildProduct(size_t k) {
    engine::Widget* cell = cells_[k];
    // With three goods the cell at index 3 is hidden. The return below keeps the code after it
    // from reading past the list.
    cell->setVisible(k < goods_.size());
    if (k >= goods_.size()) return;
    const proto::market_good& good = goods_[k].good;
    const data::ComponentRow* part = data::component_data().tryFind(static_cast<int>(good.itemtype));
    if (auto* equip = cell->findChildByName<engine::Widget>("equip")) {
        // The cell is reused for new goods, so the icon of the last one has to go first.
        equip->removeAllChildren();
        auto icon = ItemSprite::create(static_cast<int>(good.itemtype), good.item_number);
        icon->setPosition(equip->getContentSize().width / 2, equip->getContentSize().height / 2);
        equip->addChild(std::move(icon), 1, "good_icon");
    }
    if (auto* name = cell->findChildByName<engine::Text>("label_name"))
        name->setString(part ? part->name : "");
    if (auto* intro = cell->findChildByName<engine::Text>("descri"))
        intro->setString(part && part->intro ? *part->intro : "");
    auto* buy = cell->findChildByName<engine::Button>("button_qianghua");
    if (!buy) return;
    // The price covers the whole lot: three pieces at 20 points show 60. A part without a row or a
    // price shows 0.
    const int64_t price = good.item_number * (part ? part->price_smeltsnum.value_or(0) : 0);
    if (auto* cost = buy->findChildByName<engine::Text>("label_cost_num_jinbi"))
        cost->setString(global_trans_number(static_cast<double>(price)));
    buy->setActsWhenDimmed(true);  // a bought good still asks: the server answers that it is sold out
    // One purchase is enough to dim the button.
    buy->setBright(good.have_bought < 1);
    // Keeps the index and not the good, so a tap buys what the cell holds at that time.
    buy->addClickEventListener([this, k](engine::Widget*) { buyForgeGood(k); });
}

void SmeltLayer::buyForgeGood(size_t k) {
    const playermodel& model = playermodel::getInstance();
    // A full bag is turned away here, before any request is sent.
    if (model.component_count >= model.component_limit) {
        global_ShowBlockWords("零件背包空间不足");
        return;
    }
    // Noted before the request, so that the answer can tell whether the index still means the same
    // good.
    const int64_t pos = goods_[k].good.pos;
    engine::NodeRef<SmeltLayer> self(this);
    shop_manager::getInstance().market_buy(data::MARKET_TYPE_COMPONENT, pos, [self, k, pos](int result) {
        SmeltLayer* room = self.get();
        if (!room || result != 1) return;  // the service showed its text
        room->updateSmeltnumLabel();
        // The goods may have been loaded anew while the request was out; the purchase is counted
        // only if the same position is still at k.
        if (k < room->goods_.size() && room->goods_[k].good.pos == pos) {
            ++room->goods_[k].good.have_bought;
            room->updateBuildProduct(k);
        }
    });
}

// Sets price and tap handler from the number of refreshes already used. The handler keeps that
// number, so each new answer must replace it.
void SmeltLayer::updateRefreshButton() {
    engine::NodeRef<SmeltLayer> self(this);
    shop_manager::getInstance().get_market_refresh_time(data::MARKET_TYPE_COMPONENT, [self](int used) {
        SmeltLayer* room = self.get();
        if (!room) return;
        room->renew_->setVisible(true);
        room->renew_->setBright(true);
        const std::optional<int> price = data::marketRefreshCost(data::MARKET_TYPE_COMPONENT, used);
        // A refresh needs both a count below the limit and a price in the table. Otherwise the
        // price is hidden and a tap only shows the notice.
        const bool left = used < kForgeRefreshes && price;
        room->renewPrice_->setVisible(left);
        if (left)
            if (auto* cost = room->renewPrice_->findChildByName<engine::Text>("cost"))
                cost->setString(std::to_string(*price));
        room->renew_->addClickEventListener([self, used, left](engine::Widget*) {
            SmeltLayer* r = self.get();
            if (!r) return;
            if (!left) {
                global_ShowBlockWords("今日刷新次数已用完，请明日再来!");
                return;
            }
            if (!r->renew_->isBright()) return;
            r->renew_->setBright(false);  // while its pop-up is open
            r->showRefreshDialog(used);
        });
    });
}

void SmeltLayer::showRefreshDialog(int used) {
    auto params = std::make_shared<PopParams>();
    params->costtype = "diamond";
    params->markettype = data::MARKET_TYPE_COMPONENT;
    // After two refreshes this is two below the total.
    params->remaintimes = kForgeRefreshes - used;
    params->totaltimes = kForgeRefreshes;
    params->own = static_cast<double>(playermodel::getInstance().diamond);
    params->cost =
        static_cast<double>(data::marketRefreshCost(data::MARKET_TYPE_COMPONENT, used).value_or(0));
    engine::NodeRef<SmeltLayer> self(this);
    params->surecallback = [self] {
        // Holds only the NodeRef, so it can run without the screen: a confirmed refresh is still
        // sent if the screen has gone, and just the reload is left out.
        const auto send = [self] {
            shop_manager::getInstance().refresh_market(data::MARKET_TYPE_COMPONENT, [self](int result) {
                // Only a successful refresh loads the panel again, which also fetches the new
                // count for the button.
                if (SmeltLayer* room = self.get(); room && result == 1) room->updateBuildPanel();
            });
        };
        SmeltLayer* room = self.get();
        if (!room) return send();
        // The pop-up's dim ends with its confirm; the screen base dims the button while the request is out.
        room->renew_->setBright(true);
        room->sendFrom(room->renew_, send);
    };
    params->cancelcallback = [self] {
        // Cancelling takes back the dim set at the tap; otherwise the button would ignore further
        // taps.
        if (SmeltLayer* room = self.get()) room->renew_->setBright(true);
    };
    addChild(PopLayer::Refresh_Market(params), kRefreshPopZ, "forge_refresh");
}
