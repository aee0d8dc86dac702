/*
 * Builds, on first use, the list of records that tell how a named screen is created and dressed:
 * factory, z order, layout root, widget slides, music, background and hooks. buildTable writes
 * each record as a chain of Row setters; a setter fills its field and returns the row, and the
 * finished row turns into a LayerInfo as it is pushed. layerInfoTable keeps the result for the
 * life of the program, and findLayerInfo searches it by name and hands out pointers into it. The
 * small functions before Row adapt the screens' own factories and static calls to the signatures
 * the record stores.
 */
#include "view/Layer/LayerInfoTable.h"

#include "data/audio_constants.h"
#include "data/constants.h"
#include "view/Layer/BagLayer.h"
#include "view/Layer/DisplayRoleLayer.h"
#include "view/Layer/EquipLayer.h"
#include "view/Layer/FightLayer.h"
#include "view/Layer/GoodwellLayer.h"
#include "view/Layer/HelpfigureLayer.h"
#include "view/Layer/InstanceLayer.h"
#include "view/Layer/ListButtonLayer.h"
#include "view/Layer/MainLayer.h"
#include "view/Layer/MailLayer.h"
#include "view/Layer/SignLayer.h"
#include "view/Layer/PhotoLayer.h"
#include "view/Layer/SmallFightLayer.h"
#include "view/Layer/TaskLayer.h"
#include "view/Layer/TopcostLayer.h"
#include "view/Layer/UserInfoLayer.h"
#include "view/Layer/TwisteggLayer.h"
#include "view/Layer/arena/ArenaLayer.h"
#include "view/Layer/arena/RankListLayer.h"
#include "view/Layer/lab/LabLayer.h"
#include "view/Layer/lab/SmeltLayer.h"
#include "view/Layer/shop/HandOfMidasLayer.h"
#include "view/Layer/shop/MarketLayer.h"
#include "view/Layer/shop/RechargeLayer.h"
#include "view/Layer/shop/ShopLayer.h"

namespace {

// Fits a factory without arguments to LayerCreate. The parameter is dropped, so a value sent along
// with the switch does not reach such a screen.
template <class T>
std::unique_ptr<engine::Node> plain(const std::any&) {
    return T::create();
}

// Passes the parameter on unopened: an empty std::any, or one holding another type than the screen
// expects, arrives in T::create as it is and has to be dealt with there.
template <class T>
std::unique_ptr<engine::Node> withInitparam(const std::any& initparam) {
    return T::create(initparam);
}

// SignLayer is built through createScreen, which plain<SignLayer> would not call.
std::unique_ptr<engine::Node> signScreen(const std::any&) {
    return SignLayer::createScreen();
}

// Through the table the rank list gets the fixed argument 1, whatever parameter came with the
// switch.
std::unique_ptr<engine::Node> rankList(const std::any&) {
    return RankListLayer::create(1);
}

// The smelt room lives in the lab hub: a switch to it opens the hub on that room.
std::string_view smeltInLab() {
    // The returned name carries no parameter, so the room travels through LabLayer's static
    // setting. It has to be set before the name is returned, as the caller opens the hub from that
    // name.
    LabLayer::setSwitchLabType("SmeltLayer");
    return "LabLayer";
}

// The bottom bar lights the button of the screen shown.
void markBarButton(engine::Node* frame, std::string_view screen, bool shown) {
    // The hook receives a plain Node; the cast turns a null or a node of another type into no
    // action.
    if (auto* bar = dynamic_cast<ListButtonLayer*>(frame)) bar->setButtonImg(screen, shown);
}

// The top bar follows the screen shown under it, and drops its labels before it goes.
void followTopBar(engine::Node*, std::string_view screen, bool shown) {
    if (shown) {
        // Both calls here are static, so the hook does not need the node it is given.
        TopcostLayer::setrunningLayer(std::string(screen));
    } else {
        TopcostLayer::deletLabels();
    }
}

using Slides = std::vector<LayerSlide>;

// One entry, field by field.
class Row {
public:
    // Takes the three values that each entry gives. Fields without a setter call keep LayerInfo's
    // defaults, so leaving a setter out of a chain is itself a statement about the screen.
    Row(std::string_view name, int zOrder, LayerCreate create) {
        info_.name = name;
        info_.zOrder = zOrder;
        info_.createLayer = create;
    }
    // Used by the FightLayer row alone.
    Row& stage() {
        info_.showSmallFightLayer = true;
        return *this;
    }
    // The two bars leave this out, as do screens shown without the top bar, such as UserInfoLayer
    // and DisplayRoleLayer.
    Row& topBar() {
        info_.showTopcostLayer = true;
        return *this;
    }
    // With one argument the panel name stays empty; the TwisteggLayer row is the one that gives
    // both names.
    Row& root(std::string_view layer, std::optional<std::string_view> panel = std::nullopt) {
        info_.uiLayerName = layer;
        info_.uiPanelName = panel;
        return *this;
    }
    // Replaces the whole list rather than adding to it. An explicit {} still assigns an empty
    // list, while a row that never calls this, such as SettingLayer, keeps the field's default.
    Row& slides(Slides slides) {
        info_.aniUIElement = std::move(slides);
        return *this;
    }
    // Rows that leave this out, such as UserInfoLayer and HandOfMidasLayer, keep the default of
    // the field instead of naming the main music.
    Row& music(std::string_view bgm) {
        info_.bgm = bgm;
        return *this;
    }
    // Only the MainLayer row names a background here.
    Row& background(std::string_view bg) {
        info_.bg = bg;
        return *this;
    }
    // Set for the two bars, which have to react when another screen comes or goes.
    Row& onScreenShown(LayerScreenShown hook) {
        info_.screenShown = hook;
        return *this;
    }
    // The function given here returns the name of the screen to open instead; SmeltLayer is the
    // one row that uses it.
    Row& openIn(LayerOpenIn host) {
        info_.openIn = host;
        return *this;
    }
    // Copies the record out. A chain works on a temporary Row that lives until the end of the
    // push_back statement, so the conversion must happen within that statement; a Row& kept from a
    // chain would dangle.
    operator LayerInfo() const { return info_; }  // NOLINT: implicit, rows fill the table

private:
    LayerInfo info_;
};

Row row(std::string_view name, int zOrder, LayerCreate create) {
    return Row(name, zOrder, create);
}

// The shop, market and choose-item screens share one layout.
Slides frameAndReturn() {
    // The two points of the frame lie 800 apart (1120 and 320) and those of the return button 200
    // apart on the other side (-150 and 50). The list is returned by value, so each row owns its
    // copy.
    return {{"frame_back", {1120, 1002}, {320, 1002}}, {"button_return", {-150, 180}, {50, 180}}};
}

// Names must be unique, because the lookup stops at the first match. They must also equal the
// names used by those who ask for a switch, for example the five screens in
// ListButtonLayer::layerButtonNames. Ordinary screens use z 0, the small fight 1, the hub, fight
// and mall 2, and the two bars 3.
std::vector<LayerInfo> buildTable() {
    const std::string_view main = data::MAIN_BGM;
    std::vector<LayerInfo> t;
    // The key is "ListButton", without the "Layer" ending of the other names. The root name equals
    // ListButtonLayer::kRootName, which the bar gives its layout root, so the two must change
    // together. Each slide has equal points, which means no displacement.
    t.push_back(row("ListButton", 3, plain<ListButtonLayer>)
                    .root("listButtonPanel")
                    .slides({{"panel_right", {0, 0}, {0, 0}},
                             {"bg", {0, 0}, {0, 0}},
                             {"button_showitems", {163, 633}, {163, 633}}})
                    .onScreenShown(markBarButton));
    t.push_back(
        row("FightLayer", 2, plain<FightLayer>).stage().topBar().root("panel_back").slides({}).music(main));
    // At z 1 this lies between the z 0 screens and the z 2 ones. It names no root, no slides and
    // no music.
    t.push_back(row("SmallFightLayer", 1, plain<SmallFightLayer>).slides({}));
    // Most parts differ along one axis, such as panel_thirdlist by 300 in y (1255 and 955);
    // button_allhide differs by 200 in both x and y.
    t.push_back(row("MainLayer", 2, plain<MainLayer>)
                    .topBar()
                    .root("mainLayerPanel")
                    .slides({{"panel_userinfo", {1, 869}, {1, 1191}},
                             {"panel_bg1", {185, -200}, {185, 670}},
                             {"panel_thirdlist", {122, 1255}, {122, 955}},
                             {"image_notice", {322, -163}, {322, 137}},
                             {"panel_sencondlist", {510, 696}, {210, 696}},
                             {"button_allhide", {810, 1200}, {610, 1000}}})
                    .music(main)
                    .background(data::MAINBG));
    t.push_back(
        row("BagLayer", 0, plain<BagLayer>)
            .topBar()
            .root("panel_back")
            .slides({{"button_add_num", {800, 158}, {500, 158}}, {"panel_right", {-569, 321}, {71, 321}}})
            .music(main));
    // The rooms alternate sides, 640 to the right for 1 and 3 and 640 to the left for 2 and 4, and
    // sit 236 apart in y (946, 710, 474, 238).
    t.push_back(row("LabLayer", 0, plain<LabLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides({{"button_room1", {640, 946}, {0, 946}},
                             {"button_room2", {-640, 710}, {0, 710}},
                             {"button_room3", {640, 474}, {0, 474}},
                             {"button_room4", {-640, 238}, {0, 238}}})
                    .music(main));
    // The five parts share one offset of 640 in x, for example 1139 - 499, so the frame, its tabs
    // and its list keep their places relative to each other.
    t.push_back(row("TaskLayer", 0, plain<TaskLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides({{"frame_back", {960, 1002}, {320, 1002}},
                             {"button_achieve", {1139, 971}, {499, 971}},
                             {"button_daily", {959, 971}, {319, 971}},
                             {"button_common", {779, 971}, {139, 971}},
                             {"listview_task", {649, 122}, {9, 122}}})
                    .music(main));
    // button_choose_out and button_choose_on have the same resting place at x 479, and
    // button_change and button_already_on share x 573. Each pair occupies one spot, so moving one
    // means moving its partner too.
    t.push_back(row("EquipLayer", 0, withInitparam<EquipLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides({{"panel_model", {-630, 169}, {10, 169}},
                             {"panel_yuansu", {0, -510}, {0, 90}},
                             {"scrollview_rolelist", {1119, 101}, {479, 101}},
                             {"panel_basicinfo", {-658, 900}, {-18, 649}},
                             {"button_choose_out", {1213, 129}, {479, 129}},
                             {"button_choose_on", {1213, 129}, {479, 129}},
                             {"button_change", {1213, 129}, {573, 129}},
                             {"button_already_on", {1213, 129}, {573, 129}},
                             {"button_return", {-587, 215}, {53, 215}}})
                    .music(main));
    t.push_back(row("RankListLayer", 0, rankList)
                    .topBar()
                    .root("panel_back")
                    .slides({{"framepanel", {-640, 94}, {23, 94}}, {"button_return", {-640, 180}, {50, 180}}})
                    .music(main));
    t.push_back(row("ArenaLayer", 0, withInitparam<ArenaLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides({{"frame_bg_single", {950, 560}, {310, 560}},
                             {"panel_rewards", {1119, 1014}, {479, 1014}}})
                    .music(main));
    // This row, HandOfMidasLayer and SettingLayer have "Panel_9" as root, not the usual
    // "panel_back".
    t.push_back(row("UserInfoLayer", 0, plain<UserInfoLayer>)
                    .root("Panel_9")
                    .slides({{"box", {965, 511}, {465, 511}},
                             {"frame_main", {645, 0}, {5, 0}},
                             {"role", {-678, 101}, {122, 101}}}));
    t.push_back(row("HandOfMidasLayer", 0, withInitparam<HandOfMidasLayer>)
                    .topBar()
                    .root("Panel_9")
                    .slides({{"bg", {1123, 628}, {323, 628}},
                             {"box", {920, 724}, {320, 734}},
                             {"panel_midas", {799, 0}, {-1, 0}}}));
    t.push_back(row("ShopLayer", 0, withInitparam<ShopLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides(frameAndReturn())
                    .music(main));
    t.push_back(row("InstanceLayer", 0, withInitparam<InstanceLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides({{"framepanel", {640, 0}, {0, 0}},
                             {"bg", {1211, 594}, {311, 594}},
                             {"panel_1", {-640, 0}, {0, 0}}})
                    .music(main));
    t.push_back(row("HelpfigureLayer", 0, withInitparam<HelpfigureLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides({{"framepanel", {2000, 41}, {400, 41}},
                             {"panel_icon", {0, 1376}, {0, 876}},
                             {"girllist", {-612, 143}, {28, 143}},
                             {"bg", {956, 540}, {316, 540}},
                             {"button_return", {-49, 180}, {51, 180}},
                             {"About", {-286, 862}, {14, 862}},
                             {"detail_bg", {618, 850}, {318, 850}}})
                    .music(main));
    // The seven pictures come from alternating sides, 640 away from x 322 (-318 or 962), and are
    // spaced 315 in y: 2088, 1773, 1458 and so on down to 198.
    t.push_back(row("TwisteggLayer", 0, plain<TwisteggLayer>)
                    .topBar()
                    .root("panel_twist", "panel_twistegg")
                    .slides({{"twistegg_1", {-318, 2088}, {322, 2088}},
                             {"twistegg_2", {962, 1773}, {322, 1773}},
                             {"twistegg_3", {-318, 1458}, {322, 1458}},
                             {"twistegg_4", {962, 1143}, {322, 1143}},
                             {"twistegg_5", {-318, 828}, {322, 828}},
                             {"twistegg_6", {962, 513}, {322, 513}},
                             {"twistegg_7", {-318, 198}, {322, 198}}})
                    .music(main));
    t.push_back(row("PhotoLayer", 0, plain<PhotoLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides({{"frame_back", {800, 0}, {0, 0}}, {"bg", {1120, 1010}, {320, 1010}}})
                    .music(main));
    // The one row with music of its own. panel_no_role and panel_role have identical slides, so
    // either can stand for the other in the same place.
    t.push_back(row("GoodwellLayer", 0, plain<GoodwellLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides({{"scrollview_home", {640, 125}, {0, 125}},
                             {"panel_no_role", {640, 0}, {0, 0}},
                             {"panel_role", {640, 0}, {0, 0}}})
                    .music(data::FAVOR_BGM));
    t.push_back(row("SignLayer", 0, signScreen).slides({}));
    t.push_back(row("RechargeLayer", 0, plain<RechargeLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides({{"frame_back", {658, 61}, {18, 61}},
                             {"image_system_figure", {-150, 197}, {82, 197}},
                             {"button_return", {-150, 180}, {50, 180}}})
                    .music(main));
    // The top bar does not ask for a top bar itself. Its panel has points 100 apart in y (1162 and
    // 1062), and its hook keeps it in step with the screen below.
    t.push_back(row("TopcostLayer", 3, plain<TopcostLayer>)
                    .root("panel_back")
                    .slides({{"panel_topcost", {0, 1162}, {0, 1062}}})
                    .music(main)
                    .onScreenShown(followTopBar));
    t.push_back(row("MarketLayer", 0, plain<MarketLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides(frameAndReturn())
                    .music(main));
    // Unlike the shop and the market, the mall has z 2. Its middle button comes from the opposite
    // side to the other two, each by 640.
    t.push_back(row("MallLayer", 2, plain<MallLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides({{"button_market", {958, 889}, {318, 889}},
                             {"button_heishi", {-322, 567}, {318, 567}},
                             {"button_recharge", {958, 244}, {318, 244}}})
                    .music(main));
    t.push_back(row("MailLayer", 0, plain<MailLayer>)
                    .topBar()
                    .root("panel_back")
                    .slides({{"image_system_figure", {575, 1847}, {575, 847}},
                             {"frame_back", {1120, 568}, {320, 568}}})
                    .music(main));
    // A request for this name is led to the lab hub by smeltInLab, though the row still holds a
    // full description of its own.
    t.push_back(row("SmeltLayer", 0, plain<SmeltLayer>)
                    .openIn(smeltInLab)
                    .root("layerPanel")
                    .slides({{"leftUI", {-480, 0}, {0, 0}}, {"rightUI", {640, 0}, {0, 0}}})
                    .music(main));
    t.push_back(row("DisplayRoleLayer", 0, withInitparam<DisplayRoleLayer>)
                    .root("panel_back")
                    .slides({{"help_role", {-679, 772}, {121, 772}},
                             {"Role_suipian", {-200, 723}, {488, 723}},
                             {"Role_name", {-200, 722}, {323, 722}},
                             {"button_type", {-200, 768}, {290, 768}},
                             {"Role_StarUp", {966, 605}, {326, 605}},
                             {"Role_PowerUp", {965, 455}, {325, 455}},
                             {"idle", {-510, 720}, {130, 720}}})
                    .music(main));
    // The key differs from the class name: look this screen up as "ChooseItemLayer", not
    // "ChooseItem".
    t.push_back(row("ChooseItemLayer", 0, withInitparam<ChooseItem>)
                    .root("panel_back")
                    .slides(frameAndReturn())
                    .music(main));
    // No screen is built for the settings entry (the profile screen holds the sound
    // switches); a request for it is logged and ignored.
    t.push_back(row("SettingLayer", 0, nullptr).root("Panel_9").music(main));
    return t;
}

}  // namespace

// The static local is built by the first call, and C++ makes that initialisation happen once even
// with several threads. The table is const afterwards, so references and pointers into it stay
// valid.
const std::vector<LayerInfo>& layerInfoTable() {
    static const std::vector<LayerInfo> table = buildTable();
    return table;
}

// Compares names exactly, case included, from the first entry on. A scan is enough for a table
// this small, and the pointer returned refers to the table's own entry, which the caller must not
// delete.
const LayerInfo* findLayerInfo(std::string_view name) {
    for (const LayerInfo& info : layerInfoTable()) {
        if (info.name == name) return &info;
    }
    return nullptr;
}
