#pragma once
// The pop-up kit. One PopLayer shows exactly one pop-up and is never reused. A
// pop-up is described by a parameter record (PopParams) that a variant fills and
// one builder reads: the builder loads its layout (StageRes/*.UiJson), adds the
// root widget as the layer's child (`Pop`), fills and wires it from the record
// and starts the appearance. Content panels go into a built pop-up.
//
//   auto params = std::make_shared<PopParams>();
//   params->gold = 1250;
//   params->surecallback = [] { ... };
//   scene->addChild(PopLayer::Gain(params), 999);
//
// Callers add the returned layer themselves: as a rule to the running scene at
// z 999. A pop-up that the kit opens over another (the go-to-buy notice of a cost
// confirmation, the how-to-obtain list of a lacking material) goes to the
// running scene at z 999.
//
// Closing: removeSelf fades the root out over 0.2 s and then removes the layer;
// closeNow removes it at once. A pop-up closes once: from the first close on it
// takes no further touches, its automatic close no longer runs, and only the
// callback of that one close runs. Touches act when they end on the widget;
// a button acts once (it dims before it acts). No pop-up reacts to the back key
// or runs a timer besides its timed actions.
//
// The record is shared: the caller keeps its pointer and reads back what the kit
// writes into it (`num` of the count slider, `panel`). Callbacks run under the
// engine's error guard; the pop-up holds no pointer to anything of the caller's
// but the callbacks the caller gave.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/NodeRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "controller/ManagerFeedback.h"
#include "controller/component_key.h"

class PopLayer;

// A number given as a number or as a numeric text ("0", "1250").
struct PopNumber {
    template <class T>
    requires std::is_arithmetic_v<T> PopNumber(T v) : value(static_cast<double>(v)) {}  // NOLINT: implicit
    PopNumber(const std::string& text);                                                 // NOLINT: implicit
    PopNumber(const char* text) : PopNumber(std::string(text ? text : "")) {}           // NOLINT: implicit
    double value = 0;  // a text that holds no number reads as 0
};

// A currency icon (sprite frame name) and an amount.
struct PopCostIcon {
    std::string costtype;
    double costnum = 0;
};

// The price of a pop-up: a number (cost confirmations: the price, 0 = free) or an
// icon with an amount (the item pop-up and the information table).
using PopCost = std::variant<std::monostate, double, PopCostIcon>;

// An information table's rows: keys in order, values by the same index, and notes
// by attribute name.
struct PopInfoTable {
    std::vector<std::string> key;
    std::vector<std::string> value;
    std::map<std::string, std::string> more;
};

struct PopLabels {
    std::optional<std::string> title, des, more, button;
    std::optional<PopInfoTable> desTable;  // the information table's row form of `des`
};

// One attribute row of an upgrade confirmation.
struct PopAttrRow {
    std::string name, value, newvalue;
};

using PopTouchCallback = std::function<void(engine::Widget* sender, engine::TouchEventType type)>;

// One button of the item pop-up's row.
struct PopButton {
    std::string label;
    PopTouchCallback surecallback;
};

// One way to obtain an item.
struct PopMethod {
    std::string des;
    std::string targetlayer;
    std::optional<int> targettype;
    std::optional<std::string> returnlayer;
};

struct PopMaterial {
    int id = 0;
    int neednum = 0;
    int ownnum = 0;
};

// A drop entry: an item id, its count, and the order of a part piece.
struct PopDrop {
    int dropid = 0;
    int64_t dropNum = 0;
    std::optional<PartOrder> droporder;
};

// What a bag may hold (the item pop-up's drop grid).
struct PopDropMessage {
    std::optional<PopNumber> gold, diamond;
    std::vector<PopDrop> equips;
};

// The main button's action, in the form its builder calls it: with nothing (cost
// confirmations, the reward pop-up, the information table), with the chosen
// target screen (how-to-obtain lists), or with a close function (upgrade
// confirmations). Built from a callable of one of those forms.
class PopSureCallback {
public:
    using Plain = std::function<void()>;
    using WithTarget = std::function<void(const std::string& targetlayer)>;
    using WithClose = std::function<void(std::function<void()> close)>;

    PopSureCallback() = default;
    PopSureCallback(std::nullptr_t) {}  // NOLINT: implicit
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, PopSureCallback> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t>) PopSureCallback(F f) {  // NOLINT: implicit
        if constexpr (std::is_invocable_v<F>) {
            plain_ = std::move(f);
        } else if constexpr (std::is_invocable_v<F, const std::string&>) {
            target_ = std::move(f);
        } else {
            static_assert(std::is_invocable_v<F, std::function<void()>>,
                          "a sure callback takes nothing, a "
                          "target name or a close function");
            close_ = std::move(f);
        }
    }

    explicit operator bool() const { return plain_ || target_ || close_; }
    // Each runs the form given; a callback of another form runs with what it can take.
    void operator()() const;
    void withTarget(const std::string& targetlayer) const;
    void withClose(std::function<void()> close) const;

private:
    Plain plain_;
    WithTarget target_;
    WithClose close_;
};

// The pop-up parameter record. Every field is optional unless a builder says so.
struct PopParams {
    // ---- Texts.
    std::optional<PopLabels> labels;
    std::vector<PopAttrRow> attrLabels;      // the upgrade confirmation's `labels` rows
    std::optional<std::string> title;        // upgrade confirmation
    std::optional<std::string> bntstr;       // upgrade confirmation's button caption
    std::optional<std::string> description;  // the reward pop-up's line below the rewards

    // ---- Callbacks.
    PopSureCallback surecallback;
    std::function<void()> cancelcallback;  // the backdrop was tapped (and Do_Init's go-to-buy)
    std::function<void()> backcallback;    // the reward pop-up's second button "继续冒险"
    std::vector<PopButton> button;         // the item pop-up's row of buttons

    // ---- Prices, uses and targets.
    PopCost cost;
    std::optional<std::string> costtype;  // "diamond" or "gold" (cost confirmations)
    std::optional<double> own;            // the player's amount of that currency
    std::optional<int> remaintimes, totaltimes;
    bool isguide = false;  // the confirm button acts on any touch phase
    std::optional<std::string> system_figure;
    std::optional<std::string> photo;
    std::optional<std::string> poptype;  // "pass": the reward pop-up closes by itself
    std::optional<std::string> targetlayer;
    engine::NodeRef<PopLayer> releaselayer;  // closes together with this pop-up
    std::optional<int> item;                 // how-to-obtain: the item
    std::vector<PopMethod> methods;
    std::optional<std::string> returnlayer;
    std::optional<double> gold_cost;
    std::vector<PopMaterial> materials;
    std::optional<float> intx1, intx2;  // information table: key and value columns (102, 280)
    bool scroll = false;

    // ---- Rewards, item details and count sliders.
    std::optional<PopNumber> gold, diamond, honor;
    std::vector<PopDrop> items;           // the reward pop-up's drop entries
    std::optional<PopDropMessage> drops;  // the item pop-up's drop grid
    std::optional<int> itemid;
    std::optional<PartOrder> order;
    std::optional<int> num;       // the count slider's count (written back)
    std::optional<int> limitnum;  // the count slider's cap
    std::optional<double> itemExp;
    PopTouchCallback SliderCallback;
    std::optional<int> limitNum;  // the shop slider's cap
    std::optional<PopCostIcon> slidecost;
    PopTouchCallback ShopSliderCallback;
    std::unique_ptr<engine::Node> layer;    // the caller's own node for the item pop-up
    engine::NodeRef<engine::Widget> panel;  // written: the root the builder returned

    // ---- Variant inputs, turned into `labels` by the variant.
    std::optional<int> markettype;
    std::optional<double> remaintime, extratime, costtime, speed;
    std::optional<int> level;
    std::optional<std::string> des;
    std::vector<std::vector<double>> des_value;  // the role table: ten entries, the first two pairs
    std::vector<std::string> componentEffect;
};

using PopParamsPtr = std::shared_ptr<PopParams>;

// Numbers written into texts: whole numbers without a fraction ("120"), others in
// their shortest decimal form with at most 14 significant digits ("25.5").
std::string popNumberText(double value);

// The shop slider's buy button: `nowNum` holds the chosen count.
class PopCountButton : public engine::Button {
public:
    static std::unique_ptr<PopCountButton> create(const std::string& normal, const std::string& pressed);
    int nowNum = 1;
};

class PopLayer : public engine::Layer {
public:
    // ---- Layouts of the builders.
    static constexpr const char* kPopupNormal = "StageRes/Popup_normal.UiJson";
    static constexpr const char* kCostConfirm = "StageRes/Cost_confirm.UiJson";
    static constexpr const char* kPopupSmall = "StageRes/Popup_small.UiJson";
    static constexpr const char* kPopGain = "StageRes/Pop_Gain.UiJson";
    static constexpr const char* kGoGain = "StageRes/Go_Gain.UiJson";
    static constexpr const char* kPopupLarge = "StageRes/Popup_large.UiJson";
    static constexpr const char* kJinjie = "StageRes/Jinjie.UiJson";

    static constexpr const char* kTextFont = "fonts/new1.ttf";
    static constexpr const char* kNumberFont = "fonts/W5.ttf";  // item names and prices
    static constexpr float kNumberSize = 25;
    static constexpr double kFadeCloseSeconds = 0.2;
    static constexpr int kOverZOrder = 999;  // pop-ups the kit opens over another

    static std::unique_ptr<PopLayer> create();

    // The root widget of the layout a builder loaded; none before (and after the
    // upgrade confirmation's backdrop closed it).
    engine::Widget* Pop = nullptr;

    // ---- Builders. Each fills the layout from the record and returns its root
    // (Upgrade_COST_Init returns nothing). A layout that does not load gives null.
    engine::Widget* Popup_Init(const PopParamsPtr& params);
    engine::Widget* Go_Init(const PopParamsPtr& params);
    engine::Widget* Do_Init(const PopParamsPtr& params);
    engine::Widget* Gain_Init(const PopParamsPtr& params);
    engine::Widget* Go_Gain_Init(const PopParamsPtr& params);
    engine::Widget* Show_Init(const PopParamsPtr& params);
    void Upgrade_COST_Init(const PopParamsPtr& params);

    // ---- Closing.
    void removeSelf();  // fade out over 0.2 s, then removed from the parent
    void closeNow();    // removed at once
    bool isClosing() const { return closing_; }
    // Makes the main button bright again while the pop-up is open: the caller's way
    // back after its request behind that button was refused.
    void brightenSureButton();

    // ---- Content panels: record in, a new plain layer out (placed by the variant).
    std::unique_ptr<engine::Layer> Layer_Item_Info(const PopParamsPtr& params);
    std::unique_ptr<engine::Layer> Layer_Slider(const PopParamsPtr& params);
    std::unique_ptr<engine::Layer> Layer_Shop_Slider(const PopParamsPtr& params);
    std::unique_ptr<engine::Layer> Layer_Drop_List(const PopParamsPtr& params);  // reads `drops`
    // The reward row and the number of rewards in it.
    std::pair<std::unique_ptr<engine::Layer>, int> Layer_Gain_List(const PopParamsPtr& params);

    // ---- Variants: a new pop-up, not yet in the scene. A record given is filled in
    // place; without one the variant uses an empty record.
    static std::unique_ptr<PopLayer> Gain(PopParamsPtr params = nullptr);
    static std::unique_ptr<PopLayer> Item(PopParamsPtr params = nullptr);

    static std::unique_ptr<PopLayer> Go_Buy_Diamond(PopParamsPtr params = nullptr);
    static std::unique_ptr<PopLayer> Go_Buy_Gold(PopParamsPtr params = nullptr);
    static std::unique_ptr<PopLayer> Go_Lab_Smelt(PopParamsPtr params = nullptr);
    static std::unique_ptr<PopLayer> Go_Buy_Baglimit_Component(PopParamsPtr params = nullptr);

    static std::unique_ptr<PopLayer> Go_Gain_Layer(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Go_Gain_Key(PopParamsPtr params);

    static std::unique_ptr<PopLayer> Do(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Quick_Fight(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Refresh_Market(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Quick_Finish_Help_Adventure(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Quick_Finish_Gem(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Quick_Finish_Compound(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Add_Baglimit_Component(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Add_Instance_Times(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Compound_remind(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Go_Buy_Tickets_Twist_Diamond(PopParamsPtr params = nullptr);

    static std::unique_ptr<PopLayer> Show_roleinfo(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Show_arenaInfo(PopParamsPtr params);

    static std::unique_ptr<PopLayer> Core_upgrade(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Lab_upgrade(PopParamsPtr params);
    static std::unique_ptr<PopLayer> Component_upgrade(PopParamsPtr params);

    // The purchase notices (z 10004).
    using PurchaseRecord = purchase_record;
    static std::unique_ptr<PopLayer> PurchaseResult(const PurchaseRecord& record);
    static std::unique_ptr<PopLayer> PurchaseAlert();

    const PopParamsPtr& params() const { return params_; }

private:
    // How a pop-up opens: Pop fades in from transparent (0.25 s when it grows, else 0.2 s)
    // while `panel` grows from its scale to 1 in 0.2 s (Grow), overshoots to 1.1 and settles
    // (Bounce, 0.15 + 0.1 s), or drops 10 points into place (Drop, 0.2 s); Fade moves nothing.
    enum class Opening { Fade, Grow, Bounce, Drop };
    void open(Opening how, engine::Widget* panel = nullptr);
    engine::Widget* load(const char* layout, const PopParamsPtr& params);
    engine::Widget* widget(const std::string& name) const;  // below Pop, at any depth; logged miss
    // Runs `action` on a tap (touch ended) of `w` unless the pop-up is closing.
    void onTap(engine::Widget* w, std::function<void()> action);
    // A button that acts once: it dims first; nothing while the pop-up closes.
    void onButton(engine::Button* button, std::function<void()> action, bool anyPhase = false);
    bool beginClose();  // false when a close has begun already

    void fillPrice(const PopParamsPtr& params);
    void addButtonRow(const PopParamsPtr& params);
    void addInfoRows(const PopParamsPtr& params);
    void addMethodRows(const PopParamsPtr& params);
    void addUpgradeRows(const PopParamsPtr& params);

    PopParamsPtr params_;
    bool closing_ = false;
};
