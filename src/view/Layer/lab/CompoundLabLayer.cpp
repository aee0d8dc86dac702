/*
 * Shows one compound job and redraws itself from the lab manager's answers. initLayer empties the
 * slots, asks for the job's record and hands over to the idle, running or finished view by its
 * status. A chip picked in the idle view lives only in the slots until confirmStart sends it. A
 * successful start, harvest or quick harvest, and a countdown that reaches zero, go back through
 * initLayer rather than changing the view by hand. Answers can arrive after the screen has gone,
 * so their callbacks hold a NodeRef and test it first.
 */
#include "view/Layer/lab/CompoundLabLayer.h"

#include <algorithm>

#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "controller/lab/lab_manager.h"
#include "data/ItemTable.h"
#include "data/LabTables.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "model/playermodel.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/lab/LabHubLink.h"
#include "view/Sprite/ItemSprite.h"
#include "view/Sprite/ItemsPanel.h"

namespace {

// initLayer's switch names just kRunning and kFinished; a record with another status, kIdle
// included, takes the default branch and gets the idle view.
constexpr int kIdle = 1;
constexpr int kRunning = 2;
constexpr int kFinished = 3;
constexpr engine::Color3B kMissingColour{112, 128, 144};
// On the 0 to 255 scale: 60 fades a diagram the player doesn't own, 20 fades the two inputs of a
// finished job.
constexpr uint8_t kMissingOpacity = 60;
constexpr uint8_t kSpentOpacity = 20;

void notice(const std::string& text) {
    global_ShowBlockWords(text);
}

// Reads the level from the room the lab manager holds now, without a request; empty when it holds
// no compound room.
std::optional<int64_t> compoundLevel() {
    const proto::lab_room* room = lab_manager::getInstance().room(data::LAB_TYPE_COMPOUND);
    return room ? std::optional<int64_t>(room->level) : std::nullopt;
}

// Called from the constructor's initialiser list, when level_ is still empty and levelText_ still
// null. Both are therefore captured by reference and read when the upgrade flow calls back, and
// the title is tested for null.
LabRoomRow compoundRoom(CompoundLabLayer& screen, std::optional<int64_t>& level, engine::Text*& title) {
    LabRoomRow room;
    room.labtype = data::LAB_TYPE_COMPOUND;
    room.lockedText = "该车间未解锁~~~";
    room.fullText = "该车间已满级";
    room.level = [&screen] { return screen.level(); };
    // Compares the level with the next one; no rows come back when either is absent from the
    // table, as at the top level. speed_up is a fraction on top of the normal speed: 0.5 gives 0.5
    // * 100 + 100, shown as 150%.
    room.rows = [](int64_t l) {
        std::vector<PopAttrRow> rows;
        const data::LabCompoundRow* now = data::lab_compound_data().tryFind(static_cast<int>(l));
        const data::LabCompoundRow* next = data::lab_compound_data().tryFind(static_cast<int>(l + 1));
        if (!now || !next) return rows;
        rows.push_back({"合成速度", popNumberText(now->speed_up * 100 + 100) + "%",
                        popNumberText(next->speed_up * 100 + 100) + "%"});
        return rows;
    };
    // Without a room the old level and title stay as they are.
    room.refresh = [&level, &title] {
        if (std::optional<int64_t> l = compoundLevel()) {
            level = l;
            if (title) title->setString(std::to_string(*l));
        }
    };
    return room;
}

}  // namespace

// The division keeps the leading digits: 1200101 gives 120 and passes, 1210101 gives 121 and
// fails. 1200110 fails on its last digit.
bool CompoundLabLayer::isLabChip(int itemid) {
    return itemid / 10000 == 120 && itemid > 1200100 && itemid % 10 != 0;
}

std::unique_ptr<CompoundLabLayer> CompoundLabLayer::create(bool upgrading) {
    return std::make_unique<CompoundLabLayer>(upgrading);
}

// The widgets are looked up before initLayer runs, because it hides the time box and calls
// clearSlots, which uses the three slot buttons at once.
CompoundLabLayer::CompoundLabLayer(bool upgrading)
    : Screen("CompoundLabLayer", kLayoutFile), upgrade_(*this, compoundRoom(*this, level_, levelText_)) {
    if (auto* bg = require<engine::ImageView>("bg")) bg->loadTexture(kBackground);
    registerTexture({kBackground});
    levelText_ = require<engine::Text>("title_bg/lv/num");
    // The level plate stays hidden until an answer brings a level, so the layout's own number
    // isn't shown.
    require<engine::Widget>("title_bg/lv")->setVisible(false);
    timeBox_ = require<engine::Widget>("timeleft_bg");
    timeLabel_ = require<engine::Text>("timeleft_bg/label");
    action_ = require<engine::Button>("button_gainawards");
    actionLabel_ = require<engine::Text>("button_gainawards/label");
    // Buttons and the slot arguments of setSlot and slotItem count from 1, the array from 0:
    // "button_1" is slots_[0].
    for (int k = 0; k < 3; ++k)
        slots_[static_cast<size_t>(k)].button = require<engine::Button>("button_" + std::to_string(k + 1));
    initReturnButton();
    initLayer();
    upgrade_.initLabLevelup(upgrading);
}

// The screen stays for kReturnDelaySeconds after the tap and then removes itself through the
// action.
void CompoundLabLayer::initReturnButton() {
    require<engine::Button>("button_return")->addClickEventListener([this](engine::Widget*) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kReturnDelaySeconds),
                                           engine::RemoveSelf::create()));
    });
}

// The countdown's callback holds a bare this, so it must be stopped before the screen goes. The
// hub is told to update its alert if it is open.
void CompoundLabLayer::onScreenExit() {
    stopTimer();
    upgrade_.stop();
    if (LabHubLink* hub = LabHubLink::open()) hub->updateAlert();
}

// May be called with no timer running. Clearing the handle lets showRunning schedule a new
// countdown later.
void CompoundLabLayer::stopTimer() {
    if (timer_.isScheduled()) unschedule(timer_);
    timer_ = {};
}

// Gives the slot buttons empty click handlers, so that in the running and finished views a tap on
// a slot does nothing; showIdle sets the real ones again. The action button isn't touched here.
void CompoundLabLayer::clearSlots() {
    for (Slot& slot : slots_) {
        slot.button->addClickEventListener([](engine::Widget*) {});
        slot.item.reset();
        while (engine::Node* icon = slot.button->getChildByName(kIconName)) icon->removeFromParent();
    }
    diagramMissing_ = false;
}

// slot runs from 1 to 3. Older icons are removed first so that the slot shows one item, the same
// one that s.item records.
void CompoundLabLayer::setSlot(int slot, int itemid) {
    Slot& s = slots_[static_cast<size_t>(slot - 1)];
    while (engine::Node* icon = s.button->getChildByName(kIconName)) icon->removeFromParent();
    s.item = itemid;
    auto icon = ItemSprite::create(itemid, 1);
    const engine::Size size = s.button->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2);
    s.button->addChild(std::move(icon), 1, kIconName);
}

// Can be called at any time to reload. The slots are emptied before the request, so a pick not yet
// started is dropped. An answer whose result isn't 1 leaves record_ and level_ unchanged.
void CompoundLabLayer::initLayer() {
    timeBox_->setVisible(false);
    timeLabel_->setVisible(false);
    clearSlots();
    engine::NodeRef<CompoundLabLayer> self(this);
    lab_manager::getInstance().getCompoundLabInfo(
        [self](const proto::get_compound_lab_info::Answer& a, std::optional<int64_t> level) {
            CompoundLabLayer* screen = self.get();
            if (!screen || a.result != 1) return;
            screen->level_ = level;
            if (level) {
                screen->levelText_->setString(std::to_string(*level));
                screen->require<engine::Widget>("title_bg/lv")->setVisible(true);
            }
            screen->record_ = a.info;
            // The running case doesn't stop the timer: a countdown already scheduled reads record_
            // on each tick and so goes on from the new remain_time. The other cases must stop it.
            switch (a.info.status) {
                case kRunning:
                    screen->showRunning();
                    break;
                case kFinished:
                    screen->stopTimer();
                    screen->showFinished();
                    break;
                default:
                    screen->stopTimer();
                    screen->showIdle();
                    break;
            }
        });
}

// Expects slots just emptied by clearSlots. The product slot gets no handler, since choose works
// out its item from the chip.
void CompoundLabLayer::showIdle() {
    actionLabel_->setString("开始合成");
    slots_[0].button->addClickEventListener([this](engine::Widget*) { openPicker(); });
    slots_[1].button->addClickEventListener([this](engine::Widget*) { tapDiagram(); });
    action_->addClickEventListener([this](engine::Widget*) {
        // choose fills both slots together, so this fails when no chip has been picked.
        // confirmStart reads both items without a test and relies on this check.
        if (slots_[0].item && slots_[1].item) {
            confirmStart();
        } else {
            notice("芯片与电路图不符");
        }
    });
}

// Needs record_ to be set. The slots are filled from the record, not from the player's pick, so a
// job started earlier shows properly when the screen is opened again.
void CompoundLabLayer::showRunning() {
    const proto::compound_info& r = *record_;
    setSlot(1, static_cast<int>(r.consume_crystal));
    setSlot(2, static_cast<int>(r.consume_scroll));
    setSlot(3, static_cast<int>(r.compound_crystal));
    timeBox_->setVisible(true);
    timeLabel_->setVisible(true);
    timeLabel_->setString(LabUpgradeFlow::clock(r.remain_time));
    actionLabel_->setString("快速收获");
    action_->addClickEventListener([this](engine::Widget*) { quickHarvest(); });
    if (timer_.isScheduled()) return;
    // Counts down locally between answers, one second of remain_time per tick. From 2, the first
    // tick shows 1 and the second shows 0, then asks for the record again.
    timer_ = schedule(
        [this](double) {
            // Ends the countdown if a reload has replaced the record with one that is no longer
            // running.
            if (!record_ || record_->status != kRunning) {
                stopTimer();
                return;
            }
            record_->remain_time -= 1;
            timeLabel_->setString(LabUpgradeFlow::clock(record_->remain_time));
            if (record_->remain_time <= 0) {
                // Stopped before the reload: if the answer still says running, showRunning finds
                // no timer and starts a fresh one. The finished view comes only from the answer,
                // not from the local count.
                stopTimer();
                initLayer();
            }
        },
        kTickSeconds);
}

// Needs record_ to be set, like showRunning. The loop fades slots 1 and 2, which were used up, and
// leaves the product at full strength.
void CompoundLabLayer::showFinished() {
    const proto::compound_info& r = *record_;
    setSlot(1, static_cast<int>(r.consume_crystal));
    setSlot(2, static_cast<int>(r.consume_scroll));
    setSlot(3, static_cast<int>(r.compound_crystal));
    for (int k = 0; k < 2; ++k) {
        if (engine::Node* icon = slots_[static_cast<size_t>(k)].button->getChildByName(kIconName)) {
            icon->setOpacity(kSpentOpacity);
        }
    }
    actionLabel_->setString("收获晶体");
    // Copied now because record_ can be replaced before the harvest is answered; the gain pop-up
    // then still names this job's product.
    const int crystal = static_cast<int>(r.compound_crystal);
    action_->addClickEventListener([this, crystal](engine::Widget*) {
        engine::NodeRef<CompoundLabLayer> self(this);
        lab_manager::getInstance().harvestCrystalCompound([self, crystal](int code, int64_t) {
            CompoundLabLayer* screen = self.get();
            if (!screen || code != 1) return;
            screen->showGain(crystal);
            screen->initLayer();
        });
    });
}

// Shows a single piece of the made chip.
void CompoundLabLayer::showGain(int crystal) {
    auto params = std::make_shared<PopParams>();
    params->items = {PopDrop{crystal, 1, std::nullopt}};
    PopLabels labels;
    labels.button = "确认";
    labels.title = "恭喜获得";
    params->labels = labels;
    if (auto pop = PopLayer::Gain(params)) addChild(std::move(pop), 20);
}

void CompoundLabLayer::openPicker() {
    const item_manager& items = item_manager::getInstance();
    item_filter filter;
    filter.categories = std::vector<int>{data::kITEM_GIFT_BAG};
    std::vector<int> ids = items.filterItem(filter).value_or(std::vector<int>{});
    const std::optional<int> chosen = slots_[0].item;
    // An item without a table row sorts as quality 0.
    const auto quality = [](int id) {
        const data::ItemRow* row = data::item_data().tryFind(id);
        return row ? row->equip_quality : 0;
    };
    // The chip already in the slot comes first, then lower quality before higher. The id settles
    // ties, which keeps the order the same each time the picker opens.
    std::sort(ids.begin(), ids.end(), [&](int a, int b) {
        const bool ca = chosen && a == *chosen;
        const bool cb = chosen && b == *chosen;
        if (ca != cb) return ca;
        if (quality(a) != quality(b)) return quality(a) < quality(b);
        return a < b;
    });
    std::vector<ItemsPanelEntry> entries;
    for (int id : ids) {
        if (isLabChip(id)) entries.push_back({id, std::nullopt});
    }
    engine::NodeRef<CompoundLabLayer> self(this);
    ItemsPanelCallbacks callbacks;
    // The callbacks have to exist before the panel does, so they share this holder, which is
    // filled once the panel is made. After the panel has gone, close does nothing.
    auto picker = std::make_shared<engine::NodeRef<ItemsPanel>>();
    const auto close = [picker] {
        if (ItemsPanel* p = picker->get()) p->exit();
    };
    callbacks.unused = [self, close](int itemid, const std::optional<PartOrder>&) {
        close();
        if (CompoundLabLayer* screen = self.get()) screen->choose(itemid);
    };
    // Taking the chosen chip back empties all three slots. showIdle must follow, because
    // clearSlots has also removed the handlers that open the picker.
    callbacks.used = [self, close](int, const std::optional<PartOrder>&) {
        close();
        if (CompoundLabLayer* screen = self.get()) {
            screen->clearSlots();
            screen->showIdle();
        }
    };
    ItemsPanelCurrent current;
    current.id = chosen;
    auto panel = ItemsPanel::create(data::kITEM_GEM, std::move(entries), current, std::move(callbacks),
                                    data::ITEMPANEL_TYPE_COMPOUND);
    *picker = panel.get();
    addChild(std::move(panel), 10, "compound_picker");
}

// The last digit is the chip's level and 5 is the highest: 1200103 makes 1200104, while 1200105 is
// refused before any slot changes, so an earlier pick stays.
void CompoundLabLayer::choose(int chip) {
    if (chip % 10 == 5) {
        notice("芯片已满级");
        return;
    }
    const data::ItemRow* row = data::item_data().tryFind(chip);
    const int diagram = row ? row->compound_crystal.value_or(0) : 0;
    setSlot(1, chip);
    setSlot(2, diagram);
    setSlot(3, chip + 1);
    // Worked out anew for each pick. It fades the icon and lets tapDiagram answer, but doesn't
    // block the start; a shortage is reported by the start's code 3.
    diagramMissing_ = item_manager::getInstance().getItemNumber(diagram) < 1;
    if (diagramMissing_) {
        if (auto* icon = dynamic_cast<ItemSprite*>(slots_[1].button->getChildByName(kIconName))) {
            icon->setColor(kMissingColour);
            icon->setOpacity(kMissingOpacity);
        }
    }
}

// Answers only for a diagram the player lacks. The pop-up goes on the running scene, not on this
// screen.
void CompoundLabLayer::tapDiagram() {
    if (!diagramMissing_ || !slots_[1].item) return;
    notice("尚未拥有该物品");
    auto params = std::make_shared<PopParams>();
    params->item = *slots_[1].item;
    if (auto pop = PopLayer::Go_Gain_Layer(params)) {
        engine::Director::getInstance()->getRunningScene()->addChild(std::move(pop), 999);
    }
}

// Both slots must be filled. Price and base time come from the chip's row and count as 0 without
// one; an unknown level is looked up as 0.
void CompoundLabLayer::confirmStart() {
    const int chip = *slots_[0].item;
    const int diagram = *slots_[1].item;
    const data::ItemRow* row = data::item_data().tryFind(chip);
    const int64_t level = level_.value_or(0);
    const data::LabCompoundRow* speed = data::lab_compound_data().tryFind(static_cast<int>(level));
    auto params = std::make_shared<PopParams>();
    params->costtype = "gold";
    params->cost = static_cast<double>(row ? row->compound_price.value_or(0) : 0);
    params->own = static_cast<double>(playermodel::getInstance().gold);
    params->level = static_cast<int>(level);
    params->costtime = static_cast<double>(row ? row->compound_time.value_or(0) : 0);
    params->speed = speed ? speed->speed_up : 0.0;
    engine::NodeRef<CompoundLabLayer> self(this);
    // The ids are copied when the pop-up opens, so the start sends the pair that was confirmed.
    // Codes other than 1 leave the slots as they are for another try.
    params->surecallback = [self, chip, diagram] {
        lab_manager::getInstance().startCrystalCompound(chip, diagram, [self](int code) {
            CompoundLabLayer* screen = self.get();
            if (!screen) return;
            switch (code) {
                case 1:
                    notice("开始合成~~~");
                    screen->initLayer();
                    break;
                case 2:
                    notice("芯片与电路图不符");
                    break;
                case 3:
                    notice("芯片与电路图量不足");
                    break;
                case 4:
                    notice("金币数量不足");
                    break;
                default:
                    break;
            }
        });
    };
    if (auto pop = PopLayer::Compound_remind(params)) addChild(std::move(pop), 999);
}

// The price comes from the time left when the pop-up opens and doesn't follow the countdown while
// it is up.
void CompoundLabLayer::quickHarvest() {
    if (!record_) return;
    const int64_t remain = record_->remain_time;
    const int crystal = static_cast<int>(record_->compound_crystal);
    auto params = std::make_shared<PopParams>();
    params->costtype = "diamond";
    params->cost = static_cast<double>(labQuickCost(remain, LAB_COMPOUND_SECONDS_PER_DIAMOND));
    params->own = static_cast<double>(playermodel::getInstance().diamond);
    params->remaintime = static_cast<double>(remain);
    engine::NodeRef<CompoundLabLayer> self(this);
    params->surecallback = [self, crystal] {
        lab_manager::getInstance().quickharvestCrystalCompound([self, crystal](int code) {
            CompoundLabLayer* screen = self.get();
            if (!screen) return;
            if (code == 1) {
                screen->showGain(crystal);
                global_ShowBlockWords("快速收获成功",
                                      BlockWordsOptions{}.withColor(data::RISE_WORDS_SUCCESS));
                // Stopped before the reload, or the old record would go on counting down until the
                // new answer arrives.
                screen->stopTimer();
                screen->initLayer();
            } else if (code == 2) {
                screen->addChild(PopLayer::Go_Buy_Diamond(), 999);
            } else {
                notice("快速收获失败");
            }
        });
    };
    if (auto pop = PopLayer::Quick_Finish_Compound(params)) addChild(std::move(pop), 999);
}
