// The named pop-ups the rest of the game opens. Each fixes the texts, targets
// and computed lines of one kind of pop-up and lets one builder build it.
#include <cmath>

#include "controller/global_func.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "data/language_constants.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "view/Layer/PopLayer.h"
#include "view/Sprite/ItemSprite.h"

namespace {

// Replaces a null record with a fresh one, so the code after it can read and write fields freely.
// A record passed in is not copied: what the pop-ups set in it is visible to the caller who shares
// it.
PopParamsPtr record(PopParamsPtr params) {
    return params ? std::move(params) : std::make_shared<PopParams>();
}

// Takes the four texts and leaves desTable unset; Show_roleinfo fills that one itself.
PopLabels labelsOf(const data::TextRecord& r) {
    PopLabels labels;
    labels.title = r.title;
    labels.des = r.des;
    labels.more = r.more;
    labels.button = r.button;
    return labels;
}

engine::Color4B colour(const data::Rgb& c) {
    return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255};
}

// Shared by the go-to-a-screen notices. It overwrites the caller's labels and targetlayer before
// Go_Init, which gets both through the record.
std::unique_ptr<PopLayer> goTo(PopParamsPtr params, const data::TextRecord& texts, const char* target) {
    params = record(std::move(params));
    params->labels = labelsOf(texts);
    params->targetlayer = target;
    auto pop = PopLayer::create();
    pop->Go_Init(params);
    return pop;
}

// Passes the record on as it is, so the caller must have run record() and set the labels first.
std::unique_ptr<PopLayer> confirm(PopParamsPtr params) {
    auto pop = PopLayer::create();
    pop->Do_Init(params);
    return pop;
}

// Upgrade pop-ups carry their texts in title and bntstr, not in labels, so both must be set before
// Upgrade_COST_Init.
std::unique_ptr<PopLayer> upgrade(PopParamsPtr params, const char* title, const char* button) {
    params = record(std::move(params));
    params->title = title;
    params->bntstr = button;
    auto pop = PopLayer::create();
    pop->Upgrade_COST_Init(params);
    return pop;
}

// Rounds down to whole seconds, so 89.7 gives 89; a missing value counts as 0.
int whole(std::optional<double> seconds) {
    return static_cast<int>(std::floor(seconds.value_or(0)));
}

double sciencePoint() {
    return playermodel::getInstance().basicmodel.science_point;
}

}  // namespace

// ============================================================ the reward and item pop-ups

std::unique_ptr<PopLayer> PopLayer::Gain(PopParamsPtr params) {
    // Gain_Init builds the pop-up first, because the reward row and the description are added to
    // the panel it returns.
    params = record(std::move(params));
    auto pop = create();
    engine::Widget* panel = pop->Gain_Init(params);
    params->panel = panel;
    // Without a panel there is nothing to add to, but the caller still gets a pop-up object, not
    // null.
    if (!panel) return pop;
    auto [row, count] = pop->Layer_Gain_List(params);
    float lineY = 640;
    // An empty row is dropped, and the description then takes the row's place at 640. With a row
    // the description moves down to 540.
    if (count >= 1) {
        row->setPosition(320, 640);
        panel->addChild(std::move(row), 2, "gain_list");
        lineY = 540;
    }
    if (params->description) {
        auto line = engine::Label::createWithTTF(*params->description, kTextFont, 25);
        line->setAnchorPoint({0.5f, 0.5f});
        line->setPosition(320, lineY);
        panel->addChild(std::move(line), 2, "gain_description");
    }
    return pop;
}

std::unique_ptr<PopLayer> PopLayer::Item(PopParamsPtr params) {
    params = record(std::move(params));
    // Replaces the labels outright, so texts the caller set there do not survive; the title is
    // fixed.
    PopLabels labels;
    labels.title = "物品详情";
    params->labels = labels;
    auto pop = create();
    engine::Widget* panel = pop->Popup_Init(params);
    params->panel = panel;
    if (!panel) return pop;
    // The position is set before the move, since afterwards the panel owns the node and the local
    // pointer is empty.
    auto place = [panel](std::unique_ptr<engine::Node> node, int z, engine::Vec2 at, const char* name) {
        node->setPosition(at);
        panel->addChild(std::move(node), z, name);
    };
    // Each part appears only if its field is set, so one record can combine several. The two
    // sliders need itemid as well and come back as empty layers without it.
    if (params->itemid) place(pop->Layer_Item_Info(params), 1, {20, 280}, "item_info");
    if (params->drops) place(pop->Layer_Drop_List(params), 2, {20, 780}, "item_drops");
    // Moves the layer out of the record, so the same record cannot supply it to a second pop-up.
    if (params->layer) place(std::move(params->layer), 2, {20, 280}, "item_layer");
    if (params->SliderCallback) place(pop->Layer_Slider(params), 2, {0, 300}, "item_slider");
    // Uses the same spot and depth as the count slider, so a record should carry one of the two
    // callbacks, not both.
    if (params->ShopSliderCallback) place(pop->Layer_Shop_Slider(params), 2, {0, 300}, "item_shop_slider");
    return pop;
}

// ============================================================ go-to-a-screen notices

std::unique_ptr<PopLayer> PopLayer::Go_Buy_Diamond(PopParamsPtr params) {
    // The notices of this group differ only in their text record and target name; goTo does the
    // rest.
    return goTo(std::move(params), data::L_GO_BUY_DIAMOND, "RechargeLayer");
}

std::unique_ptr<PopLayer> PopLayer::Go_Buy_Gold(PopParamsPtr params) {
    return goTo(std::move(params), data::L_GO_BUY_GOLD, "HandOfMidasLayer");
}

std::unique_ptr<PopLayer> PopLayer::Go_Lab_Smelt(PopParamsPtr params) {
    return goTo(std::move(params), data::L_GO_LAB_SMELT, "SmeltLayer");
}

std::unique_ptr<PopLayer> PopLayer::Go_Buy_Baglimit_Component(PopParamsPtr params) {
    return goTo(std::move(params), data::L_GO_BUY_BAGLIMIT_COMPONENT, "BagLayer");
}

// ============================================================ how-to-obtain lists

std::unique_ptr<PopLayer> PopLayer::Go_Gain_Layer(PopParamsPtr params) {
    params = record(std::move(params));
    // The list is rebuilt from the item's row, so a record used again does not collect its entries
    // twice.
    params->methods.clear();
    // A missing item and an unknown one both give a null row, but only the unknown one is logged.
    // The pop-up is still built in either case, with an empty list.
    const data::ItemRow* row = params->item ? data::item_data().tryFind(*params->item) : nullptr;
    if (params->item && !row)
        engine::logf("PopLayer: item %d has no row; no ways to obtain it", *params->item);
    if (row) {
        for (const data::ItemHint& hint : row->hints) {
            PopMethod method{hint.targetdes, hint.targetlayer, std::nullopt, std::nullopt};
            // These three screens also receive a tab, looked up by the item's bag type, and the
            // screen to return to. Other targets keep both fields empty, as does the tab when the
            // type is not in the table.
            if (hint.targetlayer == "ShopLayer" || hint.targetlayer == "InstanceLayer" ||
                hint.targetlayer == "MarketLayer") {
                auto tab = data::ITEMS_TARGETTYPE.find(row->bag_item_type);
                if (tab != data::ITEMS_TARGETTYPE.end()) method.targettype = tab->second;
                method.returnlayer = params->returnlayer;
            }
            params->methods.push_back(std::move(method));
        }
    }
    auto pop = create();
    pop->Go_Gain_Init(params);
    return pop;
}

std::unique_ptr<PopLayer> PopLayer::Go_Gain_Key(PopParamsPtr params) {
    params = record(std::move(params));
    // A fixed list that replaces what the record held; params->item is not consulted, and neither
    // entry has a tab or a return screen.
    params->methods = {{"喵酱商店低概率刷新出", "MarketLayer", std::nullopt, std::nullopt},
                       {"限时特卖商城直接购买", "ShopLayer", std::nullopt, std::nullopt}};
    auto pop = create();
    pop->Go_Gain_Init(params);
    return pop;
}

// ============================================================ cost confirmations

std::unique_ptr<PopLayer> PopLayer::Do(PopParamsPtr params) {
    // Leaves the labels as the caller filled them, unlike the named confirmations below, which set
    // their own.
    return confirm(record(std::move(params)));
}

std::unique_ptr<PopLayer> PopLayer::Quick_Fight(PopParamsPtr params) {
    params = record(std::move(params));
    // Title and button come from the text record, while des and more are replaced by lines
    // computed from the parameters. Missing counts are shown as 0.
    PopLabels labels = labelsOf(data::L_QUICK_FIGHT);
    labels.des = data::quickFightDescription(whole(params->extratime));
    labels.more =
        data::countLine(data::L_QUICK_FIGHT, params->remaintimes.value_or(0), params->totaltimes.value_or(0));
    params->labels = labels;
    return confirm(std::move(params));
}

std::unique_ptr<PopLayer> PopLayer::Refresh_Market(PopParamsPtr params) {
    params = record(std::move(params));
    // A missing market kind is looked up as kind 0.
    auto texts = data::L_REFRESH_MARKET.find(params->markettype.value_or(0));
    if (texts == data::L_REFRESH_MARKET.end()) {
        engine::logf("PopLayer: no refresh texts for market kind %d", params->markettype.value_or(0));
        // An unknown kind still opens the confirmation. The labels are set to blank ones so that
        // none left in the record show up.
        params->labels = PopLabels{};
    } else {
        PopLabels labels = labelsOf(texts->second);
        labels.more =
            data::countLine(texts->second, params->remaintimes.value_or(0), params->totaltimes.value_or(0));
        params->labels = labels;
    }
    return confirm(std::move(params));
}

namespace {

// Shared by the three quick-finish pop-ups: the texts are fixed, and only the more line is
// computed, from the remaining time in whole seconds.
std::unique_ptr<PopLayer> quickFinish(PopParamsPtr params, const data::TextRecord& texts) {
    params = record(std::move(params));
    PopLabels labels = labelsOf(texts);
    labels.more = data::timeLine(texts, whole(params->remaintime));
    params->labels = labels;
    return confirm(std::move(params));
}

}  // namespace

std::unique_ptr<PopLayer> PopLayer::Quick_Finish_Help_Adventure(PopParamsPtr params) {
    return quickFinish(std::move(params), data::L_QUICK_FINISH_HELP_ADVENTURE);
}

std::unique_ptr<PopLayer> PopLayer::Quick_Finish_Gem(PopParamsPtr params) {
    return quickFinish(std::move(params), data::L_QUICK_FINISH_GEM);
}

std::unique_ptr<PopLayer> PopLayer::Quick_Finish_Compound(PopParamsPtr params) {
    return quickFinish(std::move(params), data::L_QUICK_FINISH_COMPOUND);
}

std::unique_ptr<PopLayer> PopLayer::Add_Baglimit_Component(PopParamsPtr params) {
    params = record(std::move(params));
    // Needs no computed line, so the text record is used unchanged.
    params->labels = labelsOf(data::L_ADD_BAGLIMIT_COMPONENT);
    return confirm(std::move(params));
}

std::unique_ptr<PopLayer> PopLayer::Add_Instance_Times(PopParamsPtr params) {
    params = record(std::move(params));
    params->labels = labelsOf(data::L_ADD_INSTANCE_TIMES);
    return confirm(std::move(params));
}

std::unique_ptr<PopLayer> PopLayer::Compound_remind(PopParamsPtr params) {
    params = record(std::move(params));
    // costtime is divided by 60 to show minutes, and speed is a fraction. A costtime of 3600 with
    // a speed of 0.2 reads as 60 minutes normally, 120 percent speed, and 3600 x 0.8 / 60 = 48
    // minutes with the bonus.
    const double costtime = params->costtime.value_or(0);
    const double speed = params->speed.value_or(0);
    PopLabels labels;
    labels.title = "合成晶体";
    labels.button = "确认合成";
    labels.des = "消耗卷轴与晶体花费" + popNumberText(costtime / 60) + "min合成更高级晶体";
    labels.more = std::to_string(params->level.value_or(0)) + "级车间,时间加速" +
                  popNumberText(speed * 100 + 100) + "%,只需" + popNumberText(costtime * (1 - speed) / 60) +
                  "min";
    params->labels = labels;
    return confirm(std::move(params));
}

std::unique_ptr<PopLayer> PopLayer::Go_Buy_Tickets_Twist_Diamond(PopParamsPtr params) {
    params = record(std::move(params));
    PopLabels labels = labelsOf(data::L_COMPONENT_TWIST);
    // A description given by the caller wins over the standard one; title and button stay
    // standard.
    if (params->des) labels.des = params->des;
    params->labels = labels;
    return confirm(std::move(params));
}

// ============================================================ information tables

std::unique_ptr<PopLayer> PopLayer::Show_roleinfo(PopParamsPtr params) {
    // Builds a table of paired texts, key for the attribute and its value, value for its
    // explanation, and hands it to Show_Init through the labels.
    params = record(std::move(params));
    PopInfoTable table;
    // Reads des_value with both indexes checked, so a short or missing row counts as 0 instead of
    // reading past the end.
    const auto entry = [&](size_t k, size_t i) {
        return k < params->des_value.size() && i < params->des_value[k].size() ? params->des_value[k][i]
                                                                               : 0.0;
    };
    // Indexed by k - 4, so the table covers k from 4 to 9. A further row in L_SHOW_ROLE_INFO_1
    // needs another factor here, and a matching entry in L_SHOW_ROLE_INFO_2.
    static constexpr double kPercentFactor[] = {0.1, 0.1, 0.1, 0.005, 0.02, 0.02};  // rows 5 to 10
    const std::string science = global_trans_number(sciencePoint());
    for (size_t k = 0; k < data::L_SHOW_ROLE_INFO_1.size(); ++k) {
        const std::string& name = data::L_SHOW_ROLE_INFO_1[k];
        const std::string& meaning = data::L_SHOW_ROLE_INFO_2[k];
        const double v = entry(k, 0);
        table.key.push_back(name + ":" + popNumberText(v));
        // The first two rows are explained as science points times a coefficient, taken from the
        // second number of their entry.
        if (k < 2) {
            table.value.push_back(science + "科技值×" + popNumberText(entry(k, 1)) + meaning);
        } else if (k == 2) {
            table.value.push_back("每秒攻击" + popNumberText(v) + "次");
        } else if (k == 3) {
            // Each point is worth 0.05 percent less damage taken, so 100 points show 5 percent.
            table.value.push_back("-" + popNumberText(v * 0.05) + "%" + "受到的普攻伤害");
        } else {
            // Turns the raw number into a percentage with the row's factor: 200 in the fifth row
            // gives 200 x 0.1 = 20 percent, but in the eighth 200 x 0.005 = 1 percent.
            table.value.push_back("+" + popNumberText(v * kPercentFactor[k - 4]) + "%" + meaning);
        }
    }
    // Effects add a key without a value, so key can be longer than value and the surplus keys have
    // no partner.
    for (const std::string& effect : params->componentEffect) table.key.push_back(effect);
    table.more = data::L_SHOW_ROLE_INFO_3;
    PopLabels labels;
    labels.title = "属性说明";
    labels.desTable = std::move(table);
    params->labels = labels;
    auto pop = create();
    pop->Show_Init(params);
    return pop;
}

std::unique_ptr<PopLayer> PopLayer::Show_arenaInfo(PopParamsPtr params) {
    params = record(std::move(params));
    // Keeps the labels the caller supplied, since they hold the body of the notice, and replaces
    // only the title. Blank labels are made first if there are none, because the next line writes
    // into them.
    if (!params->labels) params->labels = PopLabels{};
    params->labels->title = "竞技场奖励说明";
    // Must be set before Show_Init, which receives the record.
    params->scroll = true;
    auto pop = create();
    pop->Show_Init(params);
    return pop;
}

// ============================================================ upgrade confirmations

std::unique_ptr<PopLayer> PopLayer::Core_upgrade(PopParamsPtr params) {
    // The three upgrade pop-ups differ in title and button text alone.
    return upgrade(std::move(params), "核心进阶", "确认进阶");
}

std::unique_ptr<PopLayer> PopLayer::Lab_upgrade(PopParamsPtr params) {
    return upgrade(std::move(params), "车间升级", "确认升级");
}

std::unique_ptr<PopLayer> PopLayer::Component_upgrade(PopParamsPtr params) {
    return upgrade(std::move(params), "零件强化", "确认强化");
}

// ============================================================ purchase notices

namespace {

constexpr const char* kShopFigure = "systemrole/shop.png";

// A line of a text and, optionally, a diamond icon after it, centred on its origin.
std::unique_ptr<engine::Node> purchaseLine(const std::string& text, const data::Rgb& c,
                                           std::unique_ptr<ItemSprite> icon) {
    auto line = engine::Node::create();
    // Lets the text and icon follow the opacity of this otherwise empty node when the pop-up
    // fades.
    line->setCascadeOpacityEnabled(true);
    auto label = engine::Label::createWithTTF(text, PopLayer::kTextFont, 25);
    label->setTextColor(colour(c));
    // Measured now, because the label is moved into the node further down.
    const float textWidth = label->getContentSize().width;
    float iconWidth = 0;
    if (icon) {
        icon->setScale(0.8f);
        // The content size does not include the scale, so it is applied by hand to get the width
        // on screen.
        iconWidth = icon->getContentSize().width * 0.8f;
    }
    // Centres text and icon as one block. A text of 120 and an icon of 80 start at -100; the
    // icon's middle is then at -100 + 120 + 40 = 60 and its right edge at 100. Without an icon the
    // width is 0 and the text alone is centred.
    const float left = -(textWidth + iconWidth) / 2;
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(left, 0);
    line->addChild(std::move(label), 0, "purchase_text");
    if (icon) {
        icon->setPosition(left + textWidth + iconWidth / 2, 0);
        line->addChild(std::move(icon), 0, "purchase_icon");
    }
    return line;
}

}  // namespace

// Works on the gain layout directly instead of through Gain_Init: it loads the layout, starts the
// fade, fills in the figure and title, then stacks one line for each thing bought.
std::unique_ptr<PopLayer> PopLayer::PurchaseResult(const PurchaseRecord& result) {
    auto pop = create();
    engine::Widget* root = pop->load(kPopGain, nullptr);
    // If the layout does not load, the pop-up is returned unopened and without handlers.
    if (!root) return pop;
    pop->open(Opening::Fade);
    if (auto* figure = root->getChildByName<engine::ImageView>("image_system_figure")) {
        figure->setVisible(true);
        figure->loadTexture(kShopFigure, engine::ImageSource::Frame);
    }
    if (auto* title = root->getChildByName<engine::Text>("title"))
        title->setString("购买" + result.name + "成功");

    std::vector<std::unique_ptr<engine::Node>> lines;
    // The lines are collected before being placed, because their positions depend on how many
    // there are. A zero or missing amount adds no line.
    if (result.diamond > 0)
        lines.push_back(purchaseLine("氪金获得 ", data::RISE_WORDS_SUCCESS,
                                     ItemSprite::create("diamond", result.diamond, true)));
    if (result.extradiamond && *result.extradiamond > 0)
        lines.push_back(purchaseLine("额外赠送 ", data::RISE_WORDS_WARNING,
                                     ItemSprite::create("diamond", *result.extradiamond)));
    // Shown whenever the value is present, even at 0 days left.
    if (result.remain)
        lines.push_back(purchaseLine("每日0点邮件发放100钻石(剩余" + std::to_string(*result.remain) + "天)",
                                     data::RISE_WORDS_WARNING, nullptr));
    const float n = static_cast<float>(lines.size());
    for (size_t i = 1; i <= lines.size(); ++i) {
        lines[i - 1]->setPosition(320, 620 + ((n + 1) / 2 - static_cast<float>(i)) * 100);
        root->addChild(std::move(lines[i - 1]), 3, "purchase_line");
    }
    // The handlers capture a plain pointer because pop is handed to the caller. Moving the
    // unique_ptr leaves the pop-up at the same address, so the pointer stays valid for as long as
    // the pop-up lives.
    PopLayer* raw = pop.get();
    raw->onTap(root, [raw] { raw->closeNow(); });
    // The cast gives null if the widget is missing or is not a button, and no handler is attached
    // then; a tap on the root still closes the pop-up.
    if (auto* sure = dynamic_cast<engine::Button*>(raw->widget("button_sure")))
        raw->onButton(sure, [raw] { raw->closeNow(); });
    return pop;
}

// Uses the same layout and figure as PurchaseResult with one fixed line of text. No tap handler is
// set on the root here, so of the two ways to close, just the button remains.
std::unique_ptr<PopLayer> PopLayer::PurchaseAlert() {
    auto pop = create();
    engine::Widget* root = pop->load(kPopGain, nullptr);
    if (!root) return pop;
    pop->open(Opening::Fade);
    if (auto* figure = root->getChildByName<engine::ImageView>("image_system_figure")) {
        figure->setVisible(true);
        figure->loadTexture(kShopFigure, engine::ImageSource::Frame);
    }
    if (auto* title = root->getChildByName<engine::Text>("title")) title->setString("充值物品发放提醒");
    auto text = engine::Label::createWithTTF("您有尚未领取的充值物品, 请前往邮箱查收", kTextFont, 25);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(320, 640);
    root->addChild(std::move(text), 3, "purchase_alert");
    PopLayer* raw = pop.get();
    if (auto* sure = dynamic_cast<engine::Button*>(raw->widget("button_sure")))
        raw->onButton(sure, [raw] { raw->closeNow(); });
    return pop;
}
