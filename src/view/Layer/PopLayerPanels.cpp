// The content panels that the item and reward pop-ups put into a built pop-up:
// item details, the count slider, the shop slider, the drop grid and the reward
// row. Coordinates are in each panel's own space.
#include <algorithm>
#include <string>

#include "controller/item_manager.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "engine/scene/Label.h"
#include "engine/ui/Slider.h"
#include "view/Layer/PopLayer.h"
#include "view/Sprite/ItemSprite.h"

namespace {

constexpr const char* kMinusFrame = "public/public/add7.png";
constexpr const char* kPlusFrame = "public/public/add8.png";
constexpr const char* kBarFrame = "public/public/slider_bar.png";
constexpr const char* kKnobFrame = "public/public/button_slide.png";
constexpr const char* kConfirmNormal = "public/public/UI_public_button_2_on.png";
constexpr const char* kConfirmPressed = "public/public/UI_public_button_2.png";
// Offset from the centre of the label, so the pair stands at x 220 and 420 when the label is at
// kSliderX.
constexpr float kStepButtonOffset = 100;  // the minus and plus buttons either side of their label

// Item details.
constexpr engine::Vec2 kInfoIconAt{110, 520};
constexpr float kInfoTextX = 180;
constexpr float kInfoNameY = 548;
constexpr float kInfoOwnedY = 512;
constexpr float kInfoIntroTop = 482;
constexpr float kInfoIntroWidth = 400;

// Sliders.
constexpr float kSliderX = 320;
constexpr float kCountLabelY = 230;
constexpr float kSliderY = 185;
constexpr float kLineY = 145;
constexpr float kPriceY = 115;
constexpr float kConfirmY = 60;

// Alpha is fixed at opaque. The channels must lie within 0 to 255 to survive the casts to a byte.
engine::Color4B colour(const data::Rgb& c) {
    return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255};
}

// The centred anchor means a position given to the label is its middle, so a count that gains a
// digit grows to both sides.
std::unique_ptr<engine::Label> text(const std::string& s, float size,
                                    const char* font = PopLayer::kTextFont) {
    auto label = engine::Label::createWithTTF(s, font, size);
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

// Whole-number forms of the two roundings of the sliders, so that no float noise
// moves a count: ceil(percent / 100 x max) and ceil(count / max x 100).
int countAt(int percent, int max) {
    // Adding 99 before the integer division rounds up: 50 percent of 7 is (350 + 99) / 100 = 4. At
    // 0 percent the result would be 0, so it is raised to 1, and a max of 0 also yields 1. Callers
    // must rule that case out first.
    const int count = (percent * max + 99) / 100;
    return std::max(count, 1);
}
// Divides by max, so max must be above 0. It rounds up too, so it is not the inverse of countAt: 3
// of 7 gives 306 / 7 = 43 percent, which countAt reads as 4. The step buttons therefore change the
// count itself and set the bar from it.
int percentOf(int count, int max) {
    return (count * 100 + max - 1) / max;
}

// The same frame serves as normal and pressed picture, so a press does not swap the image.
std::unique_ptr<engine::Button> stepButton(const char* frame, const char* name) {
    auto button = engine::Button::create(frame, frame, "", engine::ImageSource::Frame);
    button->setName(name);
    return button;
}

std::unique_ptr<engine::Slider> slider() {
    auto s = engine::Slider::create(kBarFrame, kKnobFrame, engine::ImageSource::Frame);
    s->setPosition(kSliderX, kSliderY);
    return s;
}

// Builds the text key that ItemSprite takes: the bare id without an order, otherwise id, dash,
// order. Drop 12 with order 3 becomes "12-3". The order may be a number or a text, and both end up
// in the same form.
std::string keyOf(const PopDrop& drop) {
    if (!drop.droporder) return std::to_string(drop.dropid);
    if (const int* index = std::get_if<int>(&*drop.droporder))
        return std::to_string(drop.dropid) + "-" + std::to_string(*index);
    return std::to_string(drop.dropid) + "-" + std::get<std::string>(*drop.droporder);
}

// The amount of a reward given as a number or a numeric text, as an icon count.
int64_t amountOf(const PopNumber& n) {
    // The cast drops the fraction, so 2.9 counts as 2.
    return static_cast<int64_t>(n.value);
}

}  // namespace

// ============================================================ item details

std::unique_ptr<engine::Layer> PopLayer::Layer_Item_Info(const PopParamsPtr& params) {
    // Returns an empty layer rather than null when no item is named, so the caller can place the
    // result without a check.
    auto layer = engine::Layer::create();
    if (!params->itemid) return layer;
    const int id = *params->itemid;
    std::unique_ptr<ItemSprite> icon;
    if (params->order) {
        // An order picks out one particular piece, and the icon is then made from the "id-order"
        // key instead of the plain id.
        const std::string order = std::holds_alternative<int>(*params->order)
                                      ? std::to_string(std::get<int>(*params->order))
                                      : std::get<std::string>(*params->order);
        icon = ItemSprite::create(std::to_string(id) + "-" + order);
    } else {
        icon = ItemSprite::create(id);
    }
    icon->setPosition(kInfoIconAt);
    layer->addChild(std::move(icon), 0, "info_icon");

    // The item table comes first. Without a row there, name and quality fall back to
    // itemDisplayOf, and if that has nothing either the name stays empty and the quality stays 1.
    const data::ItemRow* row = data::item_data().tryFind(id);
    std::string name = row ? row->name : std::string();
    int quality = row ? row->equip_quality : 1;
    if (!row) {
        if (auto display = data::itemDisplayOf(id)) {
            name = display->name;
            quality = display->equip_quality;
        }
    }
    auto nameLabel = engine::Label::createWithTTF(name, kNumberFont, kNumberSize);
    // A quality that the colour table does not list leaves the label in its own default colour.
    auto it = data::EQUIP_COLOR_TBL.find(quality);
    if (it != data::EQUIP_COLOR_TBL.end()) nameLabel->setTextColor(colour(it->second));
    nameLabel->setAnchorPoint({0, 0.5f});
    nameLabel->setPosition(kInfoTextX, kInfoNameY);
    layer->addChild(std::move(nameLabel), 0, "info_name");

    // With an order the panel describes a single piece, so the owned count is 1 and the item
    // manager is not asked.
    const int64_t owned = params->order ? 1 : item_manager::getInstance().getItemNumber(id);
    auto ownedLabel = engine::Label::createWithTTF("拥有" + std::to_string(owned) + "件", kTextFont, 20);
    ownedLabel->setAnchorPoint({0, 0.5f});
    ownedLabel->setPosition(kInfoTextX, kInfoOwnedY);
    layer->addChild(std::move(ownedLabel), 0, "info_owned");

    // The text comes from the table row alone, and the itemDisplayOf fallback supplies none, so
    // the label may be empty. It is anchored at its top left so that further lines run downwards
    // from kInfoIntroTop.
    auto intro = engine::Label::createWithTTF(row && row->intro ? *row->intro : std::string(), kTextFont, 20,
                                              {kInfoIntroWidth, 0});
    intro->setAnchorPoint({0, 1});
    intro->setPosition(kInfoTextX, kInfoIntroTop);
    layer->addChild(std::move(intro), 0, "info_intro");
    return layer;
}

// ============================================================ count slider

namespace {

// The count slider's state, owned by its panel (the panel's widgets hold it).
struct CountSlider {
    // Shared with the pop-up that opened the panel: show() writes the chosen count into its num.
    PopParamsPtr params;
    // A max of 0 means nothing to offer and goes with a count of 0. Otherwise count stays within 1
    // to max.
    int max = 0;
    int count = 0;
    // These refer to widgets that the layer owns, so each is checked before use. expLine is set
    // only when the parameters carry itemExp.
    engine::NodeRef<engine::Label> label, expLine;
    engine::NodeRef<engine::Slider> bar;
    engine::NodeRef<engine::Button> confirm;

    // Call after each change of count. It publishes the number in params->num and in the confirm
    // button's name, then redraws the label, so the handlers behind the button and the text on
    // screen agree.
    void show() {
        params->num = count;
        if (engine::Button* b = confirm.get()) b->setName(std::to_string(count));
        if (engine::Label* l = label.get()) l->setString(std::to_string(count) + "/" + std::to_string(max));
        showExp();
    }
    // Shows the gain of the whole count: 3 items of 50 experience each make 150.
    void showExp() {
        if (engine::Label* l = expLine.get(); l && params->itemExp)
            l->setString("可增长 " + popNumberText(count * *params->itemExp) + " 点经验值");
    }
    // Moves the bar to match a count changed by a button. It divides by max, and the step handlers
    // reach it only after a change of count, which cannot happen when max is 0.
    void follow() {
        if (engine::Slider* s = bar.get()) s->setPercent(percentOf(count, max));
    }
};

}  // namespace

// Builds the widgets around one shared CountSlider: each handler changes count, and show() passes
// it on. Without an item or a SliderCallback the layer comes back empty, never null.
std::unique_ptr<engine::Layer> PopLayer::Layer_Slider(const PopParamsPtr& params) {
    auto layer = engine::Layer::create();
    if (!params->itemid || !params->SliderCallback) return layer;
    auto state = std::make_shared<CountSlider>();
    state->params = params;
    // The cap can only lower the amount held: 12 held with a limitnum of 5 gives 5, while a
    // limitnum of 20 leaves 12. A negative result becomes 0 below.
    int64_t max = item_manager::getInstance().getItemNumber(*params->itemid);
    if (params->limitnum && *params->limitnum < max) max = *params->limitnum;
    state->max = static_cast<int>(std::max<int64_t>(max, 0));
    // Nothing held, or a cap of 0: nothing to offer, and the confirm button stays dim.
    const bool offers = state->max > 0;
    // A count already in the parameters is kept but forced into range: 9 with a max of 5 becomes
    // 5, and a missing one becomes 1. The offers test must come first, because std::clamp needs
    // its lower bound not to exceed the upper.
    state->count = offers ? std::clamp(params->num.value_or(1), 1, state->max) : 0;

    // Created with empty text; the show() at the end of the method fills it in.
    state->label = layer->addChild(text("", 20), 1, "slider_count");
    state->label->setPosition(kSliderX, kCountLabelY);
    engine::Button* minus = layer->addChild(stepButton(kMinusFrame, "slider_minus"), 1);
    minus->setPosition(kSliderX - kStepButtonOffset, kCountLabelY);
    engine::Button* plus = layer->addChild(stepButton(kPlusFrame, "slider_plus"), 1);
    plus->setPosition(kSliderX + kStepButtonOffset, kCountLabelY);

    engine::Slider* bar = layer->addChild(slider(), 1, "slider_bar");
    state->bar = bar;
    // The bar starts where the count is: 1 of 5 stands at 20 percent. With nothing to offer,
    // percentOf must not run, as it would divide by 0.
    if (offers) {
        bar->setPercent(state->max == 1 ? 100 : percentOf(state->count, state->max));
    } else {
        bar->setEnabled(false);
    }
    if (params->itemExp) {
        state->expLine = layer->addChild(text("", 18), 1, "slider_exp");
        state->expLine->setPosition(kSliderX, kLineY);
    }

    auto confirm = engine::Button::create(kConfirmNormal, kConfirmPressed, "", engine::ImageSource::Frame);
    confirm->setTitleText("投放机器");
    confirm->setTitleFontName(kTextFont);
    confirm->setTitleFontSize(30);
    confirm->setPosition(kSliderX, kConfirmY);
    // Stored before the final show(), which names the button after the count.
    state->confirm = layer->addChild(std::move(confirm), 1);
    // The callback is attached only when there is something to offer; the dim button has no
    // listener.
    if (offers) {
        state->confirm->addTouchEventListener(params->SliderCallback);
    } else {
        state->confirm->setBright(false);
    }

    bar->addEventListener([state](engine::Slider* s, engine::Slider::EventType) {
        // countAt never goes below 1, so without this test a max of 0 would turn into a count of
        // 1.
        if (state->max <= 0) return;
        state->count = countAt(s->getPercent(), state->max);
        state->show();
    });
    // Changes count first, then the bar, then the texts. At the maximum the step is skipped and
    // just the experience line is redrawn.
    plus->addClickEventListener([state](engine::Widget*) {
        if (state->count < state->max) {
            ++state->count;
            state->follow();
            state->show();
        }
        state->showExp();
    });
    minus->addClickEventListener([state](engine::Widget*) {
        // Stops at 1, so stepping down cannot reach 0. A count of 0, with nothing to offer, stays
        // as it is.
        if (state->count > 1) {
            --state->count;
            state->follow();
            state->show();
        }
        state->showExp();
    });
    // Puts the starting count into params->num and the button's name, so both are valid before any
    // widget is touched.
    state->show();
    return layer;
}

// ============================================================ shop slider

namespace {

struct ShopSlider {
    // Absent means no upper bound: the panel then has no bar and no count label, just the step
    // buttons and the purchase line.
    std::optional<int> limit;
    PopCostIcon price;
    int count = 1;
    engine::NodeRef<engine::Label> label, line, total;
    engine::NodeRef<engine::Slider> bar;
    // Carries the count in its nowNum. Unlike the count slider, this panel leaves params->num
    // alone.
    engine::NodeRef<PopCountButton> buy;

    // Call after each change of count: it hands the number to the buy button before redrawing the
    // texts. The "count/limit" label needs a limit, so it is skipped without one.
    void show() {
        if (PopCountButton* b = buy.get()) b->nowNum = count;
        if (engine::Label* l = label.get(); l && limit)
            l->setString(std::to_string(count) + "/" + std::to_string(*limit));
        showLine();
    }
    void showLine() {
        if (engine::Label* l = line.get()) l->setString("购买 " + std::to_string(count) + " 件");
        // The total follows the count: a unit price of 30 and a count of 4 show 120.
        if (engine::Label* t = total.get()) t->setString(popNumberText(price.costnum * count));
    }
};

}  // namespace

// Same pattern as Layer_Slider, with the shop's limit in place of the amount held. It needs an
// item and a ShopSliderCallback and otherwise returns an empty layer.
std::unique_ptr<engine::Layer> PopLayer::Layer_Shop_Slider(const PopParamsPtr& params) {
    auto layer = engine::Layer::create();
    if (!params->itemid || !params->ShopSliderCallback) return layer;
    auto state = std::make_shared<ShopSlider>();
    state->limit = params->limitNum;
    // A missing price is logged and the panel is still built, with the default-made PopCostIcon
    // supplying icon name and unit price.
    if (params->slidecost) {
        state->price = *params->slidecost;
    } else {
        engine::logf("PopLayer: the shop slider of item %d has no price", *params->itemid);
    }
    // A cap of 0 (nothing left to buy) offers nothing: count 0 and a dim buy button.
    const bool offers = !state->limit || *state->limit > 0;
    state->count = offers ? 1 : 0;

    // The step buttons flank the count label when there is one; without a limit they move down
    // beside the purchase line.
    const float stepY = state->limit ? kCountLabelY : kLineY;
    if (state->limit) {
        state->label = layer->addChild(text("", 20), 1, "shop_count");
        state->label->setPosition(kSliderX, kCountLabelY);
        engine::Slider* bar = layer->addChild(slider(), 1, "shop_bar");
        // Position 0 matches the starting count of 1, because countAt raises 0 to 1.
        bar->setPercent(0);
        bar->setEnabled(offers);
        state->bar = bar;
        bar->addEventListener([state](engine::Slider* s, engine::Slider::EventType) {
            // The bar exists only with a limit, so reading it here is valid. The test keeps the
            // count at 0 when the limit is 0.
            if (*state->limit <= 0) return;
            state->count = countAt(s->getPercent(), *state->limit);
            state->show();
        });
    }
    engine::Button* minus = layer->addChild(stepButton(kMinusFrame, "shop_minus"), 1);
    minus->setPosition(kSliderX - kStepButtonOffset, stepY);
    engine::Button* plus = layer->addChild(stepButton(kPlusFrame, "shop_plus"), 1);
    plus->setPosition(kSliderX + kStepButtonOffset, stepY);
    state->line = layer->addChild(text("", 18), 1, "shop_line");
    state->line->setPosition(kSliderX, kLineY);

    auto icon = engine::Sprite::createWithSpriteFrameName(state->price.costtype);
    // The clothes ticket picture takes a scale of its own; other cost icons share 0.6.
    icon->setScale(state->price.costtype == data::IMAGE_CLOTHESTICKET ? 0.3125f : 0.6f);
    icon->setPosition(kSliderX - 30, kPriceY);
    layer->addChild(std::move(icon), 1, "shop_icon");
    state->total =
        layer->addChild(engine::Label::createWithTTF("", kNumberFont, kNumberSize), 1, "shop_total");
    // Anchored at its left edge, so a longer total grows to the right, away from the icon.
    state->total->setAnchorPoint({0, 0.5f});
    state->total->setPosition(kSliderX, kPriceY);

    auto buy = PopCountButton::create(kConfirmNormal, kConfirmPressed);
    buy->setTitleText("购买");
    buy->setTitleFontName(kTextFont);
    buy->setTitleFontSize(30);
    buy->setPosition(kSliderX, kConfirmY);
    state->buy = layer->addChild(std::move(buy), 1, "shop_buy");
    if (offers) {
        state->buy->addTouchEventListener(params->ShopSliderCallback);
    } else {
        state->buy->setBright(false);
    }

    // Without a limit the count can rise freely and there is no bar to move. With a limit of 8, a
    // step from 1 to 2 sets the bar to 207 / 8 = 25 percent.
    plus->addClickEventListener([state, offers](engine::Widget*) {
        if (offers && (!state->limit || state->count < *state->limit)) {
            ++state->count;
            if (state->limit) {
                if (engine::Slider* s = state->bar.get())
                    s->setPercent(percentOf(state->count, *state->limit));
            }
            state->show();
        }
        state->showLine();
    });
    minus->addClickEventListener([state](engine::Widget*) {
        // The lowest count a step can reach is 1, with or without a limit.
        if (state->count > 1) {
            --state->count;
            if (state->limit) {
                if (engine::Slider* s = state->bar.get())
                    s->setPercent(percentOf(state->count, *state->limit));
            }
            state->show();
        }
        state->showLine();
    });
    // Gives the buy button its starting nowNum and fills the labels created empty above.
    state->show();
    return layer;
}

// ============================================================ drop grid and reward row

std::unique_ptr<engine::Layer> PopLayer::Layer_Drop_List(const PopParamsPtr& params) {
    // Lists gold, then diamond, then the equips, in one grid. Without drops the layer is empty.
    auto layer = engine::Layer::create();
    if (!params->drops) return layer;
    const PopDropMessage& drops = *params->drops;
    std::vector<std::unique_ptr<ItemSprite>> icons;
    // A currency that is absent or exactly 0 gets no icon, so it leaves no gap in the grid.
    if (drops.gold && drops.gold->value != 0)
        icons.push_back(ItemSprite::create("gold", amountOf(*drops.gold), true));
    if (drops.diamond && drops.diamond->value != 0)
        icons.push_back(ItemSprite::create("diamond", amountOf(*drops.diamond), true));
    for (const PopDrop& drop : drops.equips)
        icons.push_back(ItemSprite::create(drop.dropid, drop.dropNum, true));
    for (size_t k = 0; k < icons.size(); ++k) {
        // Six icons to a row. The ninth, k = 8, falls in column 2 of row 1 and lands at x 255, y
        // -290. The y values are negative because the grid hangs below the layer's origin, so the
        // caller places the layer at the grid's top.
        const float column = static_cast<float>(k % 6);
        const float row = static_cast<float>(k / 6);
        icons[k]->setScale(0.8f);
        icons[k]->setPosition(75 + 90 * column, -190 - 100 * row);
        layer->addChild(std::move(icons[k]), 0, "drop_icon");
    }
    return layer;
}

// Returns the row together with its number of icons, which lets Gain leave out an empty row and
// move its description line.
std::pair<std::unique_ptr<engine::Layer>, int> PopLayer::Layer_Gain_List(const PopParamsPtr& params) {
    auto layer = engine::Layer::create();
    std::vector<std::unique_ptr<ItemSprite>> icons;
    // Holds pointers to the optionals, so nothing is copied, and fixes the order of the currencies
    // ahead of the items.
    const std::pair<const char*, const std::optional<PopNumber>*> currencies[] = {
        {"gold", &params->gold}, {"diamond", &params->diamond}, {"honor", &params->honor}};
    for (const auto& [key, amount] : currencies) {
        if (*amount && (*amount)->value > 0)
            icons.push_back(ItemSprite::create(key, amountOf(**amount), true));
    }
    // Uses the key with the order, where the drop grid passes the bare dropid.
    for (const PopDrop& drop : params->items)
        icons.push_back(ItemSprite::create(keyOf(drop), drop.dropNum, true));
    const int n = static_cast<int>(icons.size());
    for (int k = 1; k <= n; ++k) {
        auto& icon = icons[static_cast<size_t>(k - 1)];
        // Spaces the icons 110 apart, centred on x 0: three stand at -110, 0 and 110, two at -55
        // and 55.
        icon->setPosition(110 * (static_cast<float>(k) - (static_cast<float>(n) + 1) / 2), 0);
        layer->addChild(std::move(icon), 0, "gain_icon");
    }
    return {std::move(layer), n};
}
