#pragma once
// The gacha screen: seven egg machines in a scrolling column (layout
// "StageRes/TwistEgg.UiJson"). An open machine opens its draw panel with a
// single draw and a ten draw (eleven results); the normal machine takes free
// uses (30 a day), the others the ticket item. Too few tickets: the screen
// offers the missing ones for diamonds and draws again at once after the
// purchase. The server decides what is drawn, whether a machine is open and
// whether the player can pay; the cost is deducted here after answer 1, and
// the results go to the reveal (TwisteggReveal.cpp), which credits them to
// the inventory when it builds its result panel.
//
// Widgets of the layout: "panel_twistegg" (the machine list) with the
// template "twist_1" ("button", "unlock/Label_time"); "panel_choose" with
// "button_1" and "button_11" (each "image_cost", "label_num"), "now_have"
// ("image_cost", "label_num"), "button_return" and "image"; the result panels
// "panel_result_1" ("awards") and "panel_result_11" ("panel_awards/awards_1"
// .. "awards_11"), each with "image_notice", "button_11" and "button_sure".
// Built here: the machine rows "twistegg_1".."_7" (clones of the template, in
// list order), and on "panel_choose" the machine's skeleton "twist_effect"
// (z 10), the tap area "imgbgBnt" (z 8) holding the skip button "skipBnt",
// and the reveal's "dropNameLabel", "dropNumLabel", "dropBg", "bnt_ten_sure"
// and current picture "twist_icon" (z 9).
//
// Requests are owned by the screen: the draw panel keeps the return button
// dim and the bars hidden while a draw runs, so the screen outlives them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "proto/Messages.h"
#include "view/Armature/RkSkeleton.h"
#include "view/Layer/ScreenLayer.h"

// One machine of the list.
struct twistegg_entry {
    int type = 0;  // twisttype 1..7
    int pos = 0;   // place in the list
    bool unlock = false;
};

// One result of a draw: what was drawn and what was awarded for it.
struct twist_result {
    proto::server_item item;  // the awarded kind, absolute count
    proto::drop_record drop;  // dropid = the drawn id
    int category = 0;         // of the drawn id
    std::string picture;      // the reveal's picture
    int gained = 0;           // the count the draw's credit added
    bool converted() const { return drop.dropid != item.itemid; }
};

class TwisteggLayer final : public Screen<TwisteggLayer> {
public:
    static constexpr const char* kLayout = "StageRes/TwistEgg.UiJson";
    static constexpr int kMachines = 7;
    static constexpr int kNormal = 1;
    static constexpr int kFreeUsesADay = 30;
    static constexpr float kListHeight = 320 * kMachines + 45;  // 2285
    static constexpr float kRowPitch = 315;
    static constexpr float kRowSlide = 640;
    static constexpr double kSlideSeconds = 0.2;
    static constexpr int kPopZ = 999;

    static std::unique_ptr<TwisteggLayer> create();
    TwisteggLayer();

    // Machine data by type 1..7: list place, skeleton name and machine image.
    static int placeOf(int type);
    static std::string skeletonNameOf(int type);
    static std::string imageOf(int type);
    // The machine list for the five element states (wind .. dark), open ones first, then by place.
    static std::vector<twistegg_entry> machineList(const std::vector<bool>& elementOpen);
    // y of the k-th row (from 1).
    static float rowY(int k) { return kListHeight - 152 - 45 - static_cast<float>(k - 1) * kRowPitch; }
    // The reveal picture of a result.
    static std::string resultPicture(int drawnId, const proto::server_item& awarded, int* category = nullptr);

    bool init() override;
    void initScrollView();
    void switchLayerAnmation(const std::string& direction);
    void showChooseTimes(int type);
    void show_effect(int type);
    void twist_one_result(int type, std::function<void()> done);
    void twist_ten_result(int type, std::function<void()> done);
    // The screen's part of a draw's cost: the normal machine's free uses and the count shown
    // (twistegg_manager took the tickets with the answer).
    void twistcost(int times, int type);
    void lackofcost(int times, int type);

    // ---- The reveal (TwisteggReveal.cpp). Display only: the draw was credited with its answer;
    // `gained` is the count the single draw's credit added.
    void twist_one_reveal(int type, const proto::server_item& item, const proto::drop_record& drop, int gained,
                          std::function<void()> done);
    void twist_one_final(int type, const proto::server_item& item, const proto::drop_record& drop, int gained);
    void twist_ten_reveal(int type, const std::vector<proto::server_item>& items,
                          const std::vector<proto::drop_record>& drops, std::function<void()> done);
    void twist_ten_final(int type, std::vector<twist_result> results, std::function<void()> onDone);

    // ---- State.
    int freetime = 0;
    int timesFlag = 1;
    int openType = 0;  // the machine whose draw panel is open; 0 none
    std::vector<twistegg_entry> twisteggsDate;
    std::map<int, engine::NodeRef<engine::Widget>> twisteggs;
    engine::NodeRef<RkSkeleton> effect;
    engine::NodeRef<engine::Sprite> icon;
    std::vector<twist_result> ten_icon;
    enum class Reveal { None, Single, Ten, TenShown };
    Reveal reveal = Reveal::None;
    bool tapActive = false;   // the tap area answers releases
    bool skipActive = false;  // the skip button answers releases
    int tenStep = 0;          // the ten reveal's current result (1..11)

protected:
    void onScreenExit() override;

private:
    void setOwned(int type);
    void closeChoosePanel();
    void draw(int type, int times, std::function<void()> done);
    void buyTickets(int type, int times, int n);
    // The same draw sent again after a ticket purchase, both draw buttons off until it ends.
    void drawAgain(int type, int times);
    void buildRevealLabels();
    void buildTapArea();
    void onTapArea();
    void onSkip();

    // Reveal helpers.
    void placePicture(const twist_result& result, bool registered);
    void startStep(const twist_result& result, bool later);
    void stopLabels();
    void endSingle();
    void endTen();
    void playDraw();
    void showAward(engine::Widget* award, const proto::server_item& item, int count, bool hidden);
    void clearAward(engine::Widget* award);
    void showTenAward(size_t k);
    void restoreAfterPanel();

    std::unique_ptr<engine::Widget> template_;
    engine::Widget* panelChoose_ = nullptr;
    engine::Button* tapArea_ = nullptr;
    engine::Button* skipButton_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Label* numLabel_ = nullptr;
    engine::Sprite* glow_ = nullptr;
    engine::Widget* tenCounter_ = nullptr;
    std::function<void()> drawDone_;   // the draw's done: buttons usable again
    std::function<void()> panelDone_;  // the ten result panel's confirm
    int revealType_ = 0;
    std::vector<twist_result> tenAwards_;
    bool ended_ = false;
};
