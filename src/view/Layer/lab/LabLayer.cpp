/*
 * Shows the four lab rooms as buttons and opens their screens as children. One lab-state record
 * drives the display: buildRooms stores what openRoom needs, sets the lock or level on the
 * buttons, opens the preset room and ends by asking for the red dots. Records come from the first
 * request, the one-second tick, a reload and a started upgrade. The request callbacks hold a
 * NodeRef and check entered_, so an answer that comes after the hub left changes nothing. Entering
 * registers the hub with LabHubLink; leaving undoes that, stops the tick and clears the preset.
 */
#include "view/Layer/lab/LabLayer.h"

#include <algorithm>

#include "controller/Helpgirl_manager.h"
#include "controller/alert_manager.h"
#include "controller/global_func.h"
#include "data/LabTables.h"
#include "data/constants.h"
#include "engine/ui/Text.h"
#include "view/Layer/lab/CommandLayer.h"
#include "view/Layer/lab/CompoundLabLayer.h"
#include "view/Layer/lab/GoldLabLayer.h"
#include "view/Layer/lab/SmeltLayer.h"

namespace {

constexpr data::Point kRedDotAt{50, 200};

// Room type t sits at index t - 1, so type 3 needs at least three rooms. A type below 1 or beyond
// the list gives null instead of reading outside it.
const proto::lab_room* roomOf(const std::vector<proto::lab_room>& rooms, int labtype) {
    return labtype >= 1 && static_cast<size_t>(labtype) <= rooms.size()
               ? &rooms[static_cast<size_t>(labtype - 1)]
               : nullptr;
}

// A room the list does not hold counts as locked, the same as one with status 0.
bool unlocked(const std::vector<proto::lab_room>& rooms, int labtype) {
    const proto::lab_room* room = roomOf(rooms, labtype);
    return room && room->status != 0;
}

// The class name of a room's screen: what the current room and the preset name.
std::string screenName(int labtype) {
    switch (labtype) {
        case data::LAB_TYPE_CENTER:
            return "CommandLayer";
        case data::LAB_TYPE_GOLD:
            return "GoldLabLayer";
        case data::LAB_TYPE_SMELT:
            return "SmeltLayer";
        default:
            return "CompoundLabLayer";
    }
}

}  // namespace

// The gold room has no preset name, so buildRooms never opens it by itself. Handlers keep pointers
// into this table, which works because it is static.
const std::array<LabLayer::RoomScreen, 4> LabLayer::kRooms = {{
    {data::LAB_TYPE_CENTER, "button_room1", "CenterLab", "CommandLayer", "需要通关XXX关解锁", true},
    {data::LAB_TYPE_GOLD, "button_room2", "GoldLab", nullptr, "需要灵械娘达到XXX级解锁", true},
    {data::LAB_TYPE_SMELT, "button_room3", "SmeltLab", "SmeltLayer", "需要灵械娘达到XXX级解锁", false},
    {data::LAB_TYPE_COMPOUND, "button_room4", "CompoundLab", "CompoundLabLayer", "需要灵械娘达到XXX级解锁",
     true},
}};

std::unique_ptr<LabLayer> LabLayer::create() {
    return std::make_unique<LabLayer>();
}

LabLayer::LabLayer() : Screen("LabLayer", kLayoutFile) {
    for (const RoomScreen& room : kRooms) {
        engine::Button* button = require<engine::Button>(room.button);
        // Hidden until the first record comes: before that there is neither a level or lock text
        // to show nor a tap handler.
        button->setVisible(false);
        buttons_[static_cast<size_t>(room.labtype - 1)] = button;
    }
    engine::NodeRef<LabLayer> self(this);
    lab_manager::getInstance().getLabInfo([self](const lab_state_record& record) {
        LabLayer* hub = self.get();
        if (!hub || !hub->entered_) return;
        hub->buildRooms(record);
        hub->startTick();
    });
}

engine::Button* LabLayer::roomButton(int labtype) const {
    return labtype >= 1 && labtype <= 4 ? buttons_[static_cast<size_t>(labtype - 1)] : nullptr;
}

LabLayer::~LabLayer() {
    // Only the hub that is registered may clear the entry; an old hub destroyed late must not
    // unregister the one that replaced it.
    if (LabHubLink::open() == this) setOpen(nullptr);
}

void LabLayer::onScreenEnter() {
    entered_ = true;
    setOpen(this);
}

void LabLayer::onScreenExit() {
    // Cleared first, so that answers still on their way find the hub gone from the scene.
    entered_ = false;
    if (LabHubLink::open() == this) setOpen(nullptr);
    if (tick_.isScheduled()) unschedule(tick_);
    tick_ = {};
    currentRoom_.clear();
    clearPresetRoom();
}

void LabLayer::startTick() {
    // One timer at most: a second would send the upgrade step twice a second.
    if (tick_.isScheduled()) return;
    engine::NodeRef<LabLayer> self(this);
    tick_ = schedule(
        [self](double) {
            lab_manager::getInstance().updateLabLevelup([self](int code, const lab_state_record* record) {
                LabLayer* hub = self.get();
                // A step with code 0 or without a record leaves the buttons as they are.
                if (hub && hub->entered_ && code != 0 && record) hub->buildRooms(*record);
            });
        },
        kTickSeconds);
}

void LabLayer::updateLabInfos(const lab_state_record& record) {
    buildRooms(record);
}

// No flag records an open room: the child's name under the hub is the state, so it must match the
// name openRoom gives.
bool LabLayer::isRoomOpen(const RoomScreen& room) const {
    return getChildByName(room.childName) != nullptr;
}

void LabLayer::openRoom(const RoomScreen& room) {
    // True just for the room being upgraded, so its screen starts with the countdown while the
    // other rooms start idle.
    const bool upgrading = snapshot_.status == LAB_STATUS_LEVELUP && snapshot_.levelup_lab == room.labtype;
    std::unique_ptr<engine::Node> screen;
    switch (room.labtype) {
        case data::LAB_TYPE_CENTER:
            screen = CommandLayer::create(upgrading);
            break;
        case data::LAB_TYPE_GOLD:
            screen = GoldLabLayer::create(upgrading);
            break;
        case data::LAB_TYPE_SMELT:
            screen = SmeltLayer::create(upgrading);
            break;
        default:
            screen = CompoundLabLayer::create(upgrading);
            break;
    }
    addChild(std::move(screen), kRoomZOrder, room.childName);
    currentRoom_ = screenName(room.labtype);
}

void LabLayer::buildRooms(const lab_state_record& record) {
    // Must be stored before the loop, since a preset room is opened inside it and openRoom reads
    // the upgrade state from here.
    snapshot_ = {record.status, record.levelup_lab, record.remain_time, {}};
    for (const RoomScreen& room : kRooms) {
        engine::Button* button = roomButton(room.labtype);
        button->setVisible(true);
        auto* lockPanel = button->getChildByName<engine::Widget>("adven_unlock_0");
        auto* lockText = lockPanel ? lockPanel->getChildByName<engine::Text>("Label_84") : nullptr;
        auto* levelBox = button->getChildByName<engine::Widget>("lv");
        auto* levelText = levelBox ? levelBox->getChildByName<engine::Text>("num") : nullptr;
        const proto::lab_room* rec = roomOf(record.rooms, room.labtype);
        const bool presetHere = room.presetName && presetRoom() == room.presetName;
        if (!rec || rec->status == 0) {
            if (lockPanel) lockPanel->setVisible(true);
            if (lockText) lockText->setString(room.lockText);
            if (levelBox) levelBox->setVisible(false);
            const std::string text = room.lockText;
            // The click listener is set again at each rebuild, so a room that gets unlocked
            // changes from this notice to opening its screen.
            button->addClickEventListener([text](engine::Widget*) { global_ShowBlockWords(text); });
            // A preset that names a locked room shows why it stays shut instead of opening it.
            if (presetHere) global_ShowBlockWords(text);
            continue;
        }
        if (lockPanel) lockPanel->setVisible(false);
        if (levelBox) levelBox->setVisible(true);
        if (levelText) levelText->setString(std::to_string(rec->level));
        const RoomScreen* entry = &room;
        button->addClickEventListener([this, entry](engine::Widget*) {
            if (entry->labtype == data::LAB_TYPE_CENTER && isRoomOpen(*entry)) return;
            openRoom(*entry);
        });
        // The preset outlives this call, and the tick rebuilds again and again; without the check
        // for an open screen each rebuild would stack another one.
        if (presetHere && !isRoomOpen(room)) openRoom(room);
    }
    updateAlert(record.rooms);
}

void LabLayer::reloadLayer() {
    // getChildByName gives one child at a time, so each name is looked up until none is left. The
    // rooms are closed before the new record comes, which lets buildRooms open the preset room
    // afresh.
    for (const RoomScreen& room : kRooms) {
        while (engine::Node* child = getChildByName(room.childName)) child->removeFromParent();
    }
    engine::NodeRef<LabLayer> self(this);
    lab_manager::getInstance().getLabInfo([self](const lab_state_record& record) {
        LabLayer* hub = self.get();
        if (hub && hub->entered_) hub->buildRooms(record);
    });
}

void LabLayer::setSwitchLabType(const std::string& name) {
    LabHubLink::setSwitchLabType(name);
}

void LabLayer::presetChanged(const std::string& room) {
    // The preset was stored before this call, so the rebuild after the reload finds it. Naming the
    // room already recorded as current does nothing.
    if (room != currentRoom_) reloadLayer();
}

void LabLayer::updateAlert() {
    updateAlert(lab_manager::getInstance().lab_info());
}

// Sends up to three separate requests, none for a locked room. Each answer sets its own button's
// dot, so their order does not matter.
void LabLayer::updateAlert(const std::vector<proto::lab_room>& rooms) {
    engine::NodeRef<LabLayer> self(this);
    const auto live = [self]() -> LabLayer* {
        LabLayer* hub = self.get();
        return hub && hub->entered_ ? hub : nullptr;
    };
    if (unlocked(rooms, data::LAB_TYPE_GOLD)) {
        lab_manager::getInstance().getGoldLabInfo([live](const proto::get_gold_lab_info::Answer& a) {
            LabLayer* hub = live();
            if (!hub) return;
            const data::LabGoldRow* row = data::lab_gold_data().tryFind(static_cast<int>(a.level));
            // A full store lights the dot: with a limit of 1000, 1000 gold does and 999 does not.
            // A level without a table row gives no dot, as its limit is unknown.
            alert_manager::add_redDot(hub->roomButton(data::LAB_TYPE_GOLD), row && a.gold >= row->limit,
                                      kRedDotAt);
        });
    }
    if (unlocked(rooms, data::LAB_TYPE_COMPOUND)) {
        lab_manager::getInstance().getCompoundLabInfo(
            [live](const proto::get_compound_lab_info::Answer& a, std::optional<int64_t>) {
                LabLayer* hub = live();
                if (!hub) return;
                alert_manager::add_redDot(hub->roomButton(data::LAB_TYPE_COMPOUND), a.info.status == 3,
                                          kRedDotAt);
            });
    }
    if (unlocked(rooms, data::LAB_TYPE_CENTER)) {
        Helpgirl_manager::getInstance().getAdventureList([live](const Helpgirl_manager::JobList& list, int,
                                                                int64_t) {
            LabLayer* hub = live();
            if (!hub) return;
            // One finished job among several is enough, and the lab_command flag lights the dot
            // even when no job is finished.
            const bool finished = std::any_of(
                list.begin(), list.end(), [](const job_record& job) { return job.status == JOB_FINISHED; });
            alert_manager::add_redDot(hub->roomButton(data::LAB_TYPE_CENTER),
                                      finished || alert_manager::getInstance().lab_command, kRedDotAt);
        });
    }
}
