#pragma once
// The favour screen (layout "StageRes/Goodwell.UiJson"). Two faces, never
// both: three buildings of four rooms, where the owned girls live in id order
// as walking chibis (building b holds the owned girls 4(b - 1) + 1 .. 4b), and
// a girl's room panel (GoodwellLayerRoom.cpp) with her picture, favour bar and
// three tabs: her profile file, her favour events (which open their talks)
// and her gifts. Red dots mark the buildings, rooms, tab and events of girls
// with unread favour events (goodwell_manager). The rooms are built once the
// unread events have come (building 1); a building button rebuilds its
// building. A tap on her picture makes her say a line of small talk in a
// bubble (a 3 s gate); a swipe of more than 200 points moves to the next or
// previous owned girl, round.
//
// Widgets: "scrollview_home" (640 x 930 inside) with the room template
// "panel_list1" ("image_role", "button_home", and the hidden "label_progress",
// "progressbar", "label_num", "image_bg"); "button_building" with
// "building1".."building3"; "image_goodwell_bg"; "panel_no_role"; and
// "panel_role" with "panel_left" ("image_role", "image_role_system",
// "label_name", "button_arrow_left", "button_arrow_right"), "panel_right" (the
// tabs "button_files", "button_event", "button_gift", "panel_statistic"),
// "label_progress_2" ("progressbar", "label_num", "goodwell_lv",
// "label_goodwell2"), "line", the gift sheet "panel_confirm" ("equip/equip_sp",
// "label_name", "number", "panel_info" with "attr", "add_attr",
// "add_goodwell", "button_sure" with "send"), "button_return", "scroll" and
// "descri".

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "view/Armature/RkSkeleton.h"
#include "view/Layer/GoodwellChibi.h"
#include "view/Layer/ScreenLayer.h"

class GoodwellLayer final : public Screen<GoodwellLayer> {
public:
    static constexpr int kRoomsPerBuilding = 4;
    static constexpr int kBuildings = 3;
    static constexpr float kInnerWidth = 640, kInnerHeight = 930;
    static constexpr float kRoomTop = 708, kRoomStep = 227;
    static constexpr int kRoomZ = 2;
    static constexpr float kChibiSpeedScale = 0.6f;
    static constexpr double kTalkSeconds = 3;
    static constexpr double kFeedbackSeconds = 1.5;
    static constexpr float kSwipe = 200;
    static constexpr const char* kTalkName = "talkLabel";
    static constexpr const char* kFeedbackName = "giftFeedback";
    static constexpr const char* kTabContentName = "tab_content";

    static std::unique_ptr<GoodwellLayer> create();
    GoodwellLayer();

    // ---- Buildings and rooms
    void switchFlat(int building);
    void inithome(int building);
    void refreshHomealert();

    // ---- The girl's room panel (GoodwellLayerRoom.cpp)
    void initfavor(int girl);
    void showFiles();
    void showEvents();
    void showGifts();
    void giftsCallback(int itemid);
    void updateDegreeofFavor(int girl, int ignored, int itemid);
    void showFavorTalk(int girl);
    void changehouse(int direction);  // 1 next, 0 previous
    void backToBuildings();

    // ---- What tests and the room panel read.
    const std::vector<int>& fightgirlid() const { return fightgirlid_; }
    const std::map<int, int>& curroles() const { return curroles_; }
    int shownBuilding() const { return building_; }
    int currentGirl() const;
    const std::deque<int>& talkQueue() const { return talkQueue_; }
    bool isTalking() const { return talking_; }
    const GoodwellChibi* chibi(int slot) const;
    engine::Widget* room(int slot) const;
    enum class Tab { Files, Event, Gift };
    Tab shownTab() const { return tab_; }

protected:
    void onScreenEnter() override;
    void onScreenExit() override;

private:
    void buildRoom(int slot, int girl, engine::Widget* room);
    void chooseTab(Tab tab);
    engine::Widget* newTabContent();
    void showGirl();
    void refreshEventsTabDot();
    void refreshProgress(int girl);
    void scrollRL();
    void onGiftAnswer(int girl, int itemid, int result);
    void removeTalkBubble();

    std::vector<int> fightgirlid_;
    std::map<int, int> curroles_;  // slot -> girl
    std::map<int, engine::NodeRef<RkSkeleton>> roleskel_;
    std::map<int, std::unique_ptr<GoodwellChibi>> chibis_;
    std::map<int, engine::TimerHandle> scheduler_;
    std::map<int, engine::NodeRef<engine::Widget>> rooms_;
    int building_ = 0;  // 0 before the first build

    engine::ScrollView* home_ = nullptr;
    engine::Widget* flats_ = nullptr;
    std::unique_ptr<engine::Widget> panellist_;
    engine::Widget* panelRole_ = nullptr;
    engine::Widget* panelRight_ = nullptr;
    engine::Widget* confirm_ = nullptr;
    engine::Button* buttonGift_ = nullptr;
    engine::Button* buttonEvent_ = nullptr;
    engine::Button* buttonFiles_ = nullptr;
    engine::Text* progressLevel_ = nullptr;
    engine::LoadingBar* progressBar_ = nullptr;
    engine::Text* progressPoints_ = nullptr;
    engine::ImageView* progressTitle_ = nullptr;
    engine::Text* progressHint_ = nullptr;

    Tab tab_ = Tab::Files;
    engine::NodeRef<engine::Widget> tabContent_;
    int sheetItem_ = 0;  // the gift the sheet shows
    std::deque<int> talkQueue_;
    bool talking_ = false;
    engine::TimerHandle talkTimer_;
    float swipeStartX_ = 0;
};
