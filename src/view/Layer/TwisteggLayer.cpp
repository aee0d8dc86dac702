/*
 * Lists the egg machines, open ones first, and carries a draw from the button press through its
 * cost to the reveal. init() prepares the draw panel, then asks the server for the used free draws
 * and the machine states, and the rows are built when the second answer arrives. A press goes
 * through draw() to twistegg_manager, whose answer either starts the reveal or ends in a refusal.
 * A refusal for lack of tickets can lead through lackofcost() and buyTickets() to drawAgain(),
 * which enters draw() once more. Each draw carries a done callback that unlocks the buttons when
 * it is refused or its reveal ends.
 */
#include "view/Layer/TwisteggLayer.h"

#include <algorithm>

#include "controller/audio_manager.h"
#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "controller/twistegg_manager.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "data/language_constants.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "proto/Results.h"
#include "view/Layer/ListButtonLayer.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/TopcostLayer.h"
#include "view/Layer/Widgets.h"

namespace {

namespace r = proto::result::add_twistegg_items;

struct Machine {
    int type;
    int place;
    const char* skeleton;
    const char* image;
};
// Rows must stay in type order, because machine() indexes with type - 1. The list order comes from
// place instead: type 7 sits last here but has place 2, so it is shown right after the normal
// machine.
constexpr Machine kMachineTable[TwisteggLayer::kMachines] = {
    {1, 1, "normal", "TwistEgg/twist_1.png"},    {2, 3, "wind", "TwistEgg/twist_feng.png"},
    {3, 4, "fire", "TwistEgg/twist_huo.png"},    {4, 5, "water", "TwistEgg/twist_shui.png"},
    {5, 6, "light", "TwistEgg/twist_guang.png"}, {6, 7, "dark", "TwistEgg/twist_an.png"},
    {7, 2, "excellent", "TwistEgg/twist_2.png"},
};

// Null for a type outside 1..7, which includes the 0 that openType holds while no panel is open.
// The lookups below turn that null into 0 or an empty string.
const Machine* machine(int type) {
    return type >= 1 && type <= TwisteggLayer::kMachines ? &kMachineTable[type - 1] : nullptr;
}

std::string ticketIcon() {
    return "equipment/" + std::to_string(data::TWIST_TICKET_ID) + ".png";
}

// The scene takes ownership of the node. With no running scene the node is destroyed when this
// function returns, so nothing is shown.
void addToRunningScene(std::unique_ptr<engine::Node> node, int z) {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->addChild(std::move(node), z);
}

// The text is set in either case, while a hidden icon keeps the texture it had. A holder or child
// that is absent or of another widget class is skipped.
void setCost(engine::Widget* holder, bool showIcon, const std::string& text) {
    if (!holder) return;
    if (auto* cost = dynamic_cast<engine::ImageView*>(holder->findByPath("image_cost"))) {
        cost->setVisible(showIcon);
        if (showIcon) cost->loadTexture(ticketIcon());
    }
    if (auto* label = dynamic_cast<engine::Text*>(holder->findByPath("label_num"))) label->setString(text);
}

using widgets::enable;

}  // namespace

std::unique_ptr<TwisteggLayer> TwisteggLayer::create() {
    auto layer = std::make_unique<TwisteggLayer>();
    layer->init();
    return layer;
}

TwisteggLayer::TwisteggLayer() : Screen("TwisteggLayer", kLayout) {}

int TwisteggLayer::placeOf(int type) {
    const Machine* m = machine(type);
    return m ? m->place : 0;
}

std::string TwisteggLayer::skeletonNameOf(int type) {
    const Machine* m = machine(type);
    return m ? m->skeleton : "";
}

std::string TwisteggLayer::imageOf(int type) {
    const Machine* m = machine(type);
    return m ? m->image : "";
}

// Slot 0 of elementOpen belongs to type 2 and slot 4 to type 6. A list that is too short leaves
// the remaining element machines closed, while types 1 and 7 are open whatever it holds.
std::vector<twistegg_entry> TwisteggLayer::machineList(const std::vector<bool>& elementOpen) {
    std::vector<twistegg_entry> list;
    for (const Machine& m : kMachineTable) {
        const bool element = m.type >= 2 && m.type <= 6;
        // For type 1 this wraps to a huge index and for type 7 it gives 5. Neither is used, since
        // !element decides before the slot is read.
        const size_t slot = static_cast<size_t>(m.type - 2);
        const bool open = !element || (slot < elementOpen.size() && elementOpen[slot]);
        list.push_back({m.type, m.place, open});
    }
    // With only slot 1 open, the types come out as 1, 7, 3 (places 1, 2, 4), followed by the
    // closed ones 2, 4, 5, 6 (places 3, 5, 6, 7).
    std::stable_sort(list.begin(), list.end(), [](const twistegg_entry& a, const twistegg_entry& b) {
        if (a.unlock != b.unlock) return a.unlock;
        return a.pos < b.pos;
    });
    return list;
}

bool TwisteggLayer::init() {
    engine::Widget* list = require<engine::Widget>("panel_twistegg");
    if (engine::Widget* model = dynamic_cast<engine::Widget*>(list->getChildByName("twist_1"))) {
        // The clone lives outside the node tree, so rows can still be copied from it after the
        // layout's own model is gone. It keeps the model's x, which the rows use as their resting
        // position.
        template_ = model->clone();
        model->removeFromParent();
    }
    require<engine::Widget>("panel_result_1")->setVisible(false);
    require<engine::Widget>("panel_result_11")->setVisible(false);
    panelChoose_ = require<engine::Widget>("panel_choose");
    panelChoose_->setVisible(false);
    require<engine::Widget>("panel_choose/image")->setVisible(false);
    // Needs panelChoose_ to be set already, because the labels are added to it as children.
    buildRevealLabels();
    freetime = 0;

    // The bright flag doubles as the lock: a draw dims this button, and a click on the dimmed
    // button closes nothing.
    onClick(require<engine::Button>("panel_choose/button_return"), [this](engine::Widget* sender) {
        if (sender->isBright()) closeChoosePanel();
    });
    engine::Button* single = require<engine::Button>("panel_choose/button_1");
    engine::Button* ten = require<engine::Button>("panel_choose/button_11");
    auto press = [this](engine::Button* pressed, int times) {
        pressed->setEnabled(false);
        require<engine::Button>("panel_choose/button_return")->setBright(false);
        timesFlag = times;
        engine::NodeRef<engine::Button> ref(pressed);
        // Runs once the draw is refused or its reveal is over, which can be many seconds after the
        // press. The button is therefore held through a NodeRef and tested before use.
        auto done = [this, ref] {
            require<engine::Button>("panel_choose/button_return")->setBright(true);
            if (ref) ref->setEnabled(true);
        };
        if (times == 1) {
            twist_one_result(openType, done);
        } else {
            twist_ten_result(openType, done);
        }
    };
    single->addClickEventListener([press, single](engine::Widget*) { press(single, 1); });
    ten->addClickEventListener([press, ten](engine::Widget*) { press(ten, 11); });

    // The answer counts the uses already spent: 4 spent leaves 30 - 4 = 26. Until it arrives, or
    // if the request fails, the panel shows 0 free uses.
    rpc<proto::get_free_twist_time>({}, [this](const proto::get_free_twist_time::Answer& a) {
        if (a.result == proto::result::kDone) freetime = kFreeUsesADay - static_cast<int>(a.freetime);
    });
    initScrollView();
    return true;
}

// The list buttons may still be hidden by an open draw panel, so they are shown again here.
// Resetting template_ also makes a late machine list answer return without building rows.
void TwisteggLayer::onScreenExit() {
    template_.reset();
    ListButtonLayer::showLayer();
}

void TwisteggLayer::initScrollView() {
    auto* list = dynamic_cast<engine::ScrollView*>(require<engine::Widget>("panel_twistegg"));
    if (list) {
        list->setInnerContainerSize({static_cast<float>(data::SCREEN_WIDTH), kListHeight});
        list->setBounceEnabled(true);
    }
    rpc<proto::get_twist_status>({}, [this, list](const proto::get_twist_status::Answer& a) {
        if (a.result != proto::result::kDone || !template_) return;
        std::vector<bool> open;
        for (const proto::twist_status& s : a.twiststatus) open.push_back(s.status);
        twisteggsDate = machineList(open);
        const float x = template_->getPositionX();
        for (size_t i = 0; i < twisteggsDate.size(); ++i) {
            const twistegg_entry& entry = twisteggsDate[i];
            const int k = static_cast<int>(i + 1);
            std::unique_ptr<engine::Widget> row = template_->clone();
            row->setName("twistegg_" + std::to_string(k));
            // Rows start one slide width off their resting x, odd ones to the left and even ones
            // to the right, and the slide at the end brings them in. With a height of 2285, row 1
            // gets y 2088, row 2 gets 1773 and row 7 gets 198.
            row->setPosition(x + (k % 2 == 1 ? -kRowSlide : kRowSlide), rowY(k));
            if (auto* picture = dynamic_cast<engine::Button*>(row->findByPath("button")))
                picture->loadTextureNormal(imageOf(entry.type), engine::ImageSource::Frame);
            engine::Widget* raw = list ? list->addChild(std::move(row)) : nullptr;
            if (!raw) continue;
            twisteggs[entry.type] = engine::NodeRef<engine::Widget>(raw);
            engine::Widget* unlock = raw->findByPath("unlock");
            if (unlock) unlock->setVisible(!entry.unlock);
            if (entry.unlock) {
                // Must follow the entry made in twisteggs above, because showChooseTimes() finds
                // the row through that map and returns without a click handler if it is absent.
                showChooseTimes(entry.type);
                continue;
            }
            // The lock texts are numbered from the first element machine, so type 2 reads "TR_1"
            // and type 6 reads "TR_5". at() throws if the key is missing.
            if (auto* label = dynamic_cast<engine::Text*>(raw->findByPath("unlock/Label_time")))
                label->setString(data::L_TRAIN_LOCKED_WORDS.at("TR_" + std::to_string(entry.type - 1)));
            if (engine::Widget* button = raw->findByPath("button"))
                button->addClickEventListener(
                    [](engine::Widget*) { global_ShowBlockWords("当前扭蛋未开启"); });
        }
        switchLayerAnmation("in");
    });
}

// The movement is relative, so "in" and any other direction, which slides out, have to alternate;
// two "in" calls in a row would carry the rows past their place. The odd and even sides must match
// those used when the rows were placed: row 1 starts at x - 640 and moves by +640.
void TwisteggLayer::switchLayerAnmation(const std::string& direction) {
    const bool in = direction == "in";
    for (size_t i = 0; i < twisteggsDate.size(); ++i) {
        auto it = twisteggs.find(twisteggsDate[i].type);
        if (it == twisteggs.end() || !it->second) continue;
        const bool odd = (i + 1) % 2 == 1;
        const float toward = (odd ? 1.0f : -1.0f) * (in ? kRowSlide : -kRowSlide);
        it->second->runAction(engine::MoveBy::create(kSlideSeconds, {toward, 0}));
    }
}

void TwisteggLayer::showChooseTimes(int type) {
    auto it = twisteggs.find(type);
    if (it == twisteggs.end() || !it->second) return;
    engine::Widget* button = it->second->findByPath("button");
    if (!button) return;
    button->addClickEventListener([this, type](engine::Widget*) {
        // The draw buttons are shared by all machines and read openType when pressed, so it has to
        // be set before the panel can be used.
        openType = type;
        TopcostLayer::hideTopcostLayer();
        ListButtonLayer::hideLayer();
        require<engine::Widget>("panel_choose/now_have")->setVisible(true);
        panelChoose_->setVisible(true);
        enable(require<engine::Button>("panel_choose/button_1"), true);
        enable(require<engine::Button>("panel_choose/button_11"), true);
        const bool normal = type == kNormal;
        setCost(require<engine::Widget>("panel_choose/button_1"), !normal,
                normal ? "花费1次" : std::to_string(data::TICKET_COST_FOR_ONCE));
        setCost(require<engine::Widget>("panel_choose/button_11"), !normal,
                normal ? "花费10次" : std::to_string(data::TICKET_COST_FOR_TEN));
        setOwned(type);
        show_effect(type);
    });
}

void TwisteggLayer::setOwned(int type) {
    const bool normal = type == kNormal;
    setCost(require<engine::Widget>("panel_choose/now_have"), !normal,
            normal ? "免费" + std::to_string(freetime) + "次"
                   : std::to_string(item_manager::getInstance().getItemNumber(data::TWIST_TICKET_ID)));
    // Clears the text that the clone took from "now_have" or that an earlier ten draw left. The
    // ten reveal writes its own count later, after twistcost() has passed through here.
    if (tenCounter_) setCost(tenCounter_, false, "");
}

// Replaces the previous machine's skeleton, so only one is on the panel at a time. The files are
// found by skeleton name: type 3 loads "skel/ui/twist_fire.json" and its atlas.
void TwisteggLayer::show_effect(int type) {
    if (effect) effect->removeFromParent();
    const std::string base = "skel/ui/twist_" + skeletonNameOf(type);
    auto skeleton = RkSkeleton::create(base + ".json", base + ".atlas");
    skeleton->refreshSkeleton();
    skeleton->play("idle", true);
    skeleton->setPosition(require<engine::Widget>("panel_choose/image")->getPosition());
    effect = engine::NodeRef<RkSkeleton>(panelChoose_->addChild(std::move(skeleton), 10, "twist_effect"));
    buildTapArea();
}

void TwisteggLayer::closeChoosePanel() {
    TopcostLayer::showTopcostLayer();
    ListButtonLayer::showLayer();
    panelChoose_->setVisible(false);
    if (effect) effect->removeFromParent();
    effect.reset();
    openType = 0;
}

// ============================================================ draws

void TwisteggLayer::twist_one_result(int type, std::function<void()> done) {
    draw(type, 1, std::move(done));
}

void TwisteggLayer::twist_ten_result(int type, std::function<void()> done) {
    draw(type, 11, std::move(done));
}

void TwisteggLayer::draw(int type, int times, std::function<void()> done) {
    // Unlocks the buttons first, so they work again behind whatever pop-up or message follows. A
    // result without a branch here gives no message, only the unlock.
    auto refused = [this, type, times, done](int64_t result) {
        if (done) done();
        if (result == r::kCannotPay) {
            lackofcost(times == 1 ? 1 : 2, type);
        } else if (result == r::kPartBagFull) {
            addChild(PopLayer::Go_Buy_Baglimit_Component(), kPopZ);
        } else if (result == r::kClosed) {
            global_ShowBlockWords("开放时间已过,已经关闭了哦~~~");
            closeChoosePanel();
        }
    };
    // The answer can arrive after the screen is gone. The reference is tested before anything
    // else, and refused, which holds a plain this, is called only after that test.
    engine::NodeRef<TwisteggLayer> self(this);
    twistegg_manager::getInstance().twist(
        type, times, [self, type, times, done, refused](const twistegg_manager::Draw& d) {
            TwisteggLayer* screen = self.get();
            if (!screen) return;
            // A successful answer without items is handled as a refusal too, because the reveal
            // needs a first item.
            if (d.result != proto::result::kDone || d.items.empty()) return refused(d.result);
            audio_manager::getInstance().playeffectMusic(data::OPEN_TWISTEGG_EFFECT);
            screen->twistcost(times == 1 ? 1 : 2, type);
            if (times == 1) {
                screen->twist_one_reveal(type, d.items.front(), d.drops.front(), d.gained.front(), done);
            } else {
                screen->twist_ten_reveal(type, d.items, d.drops, done);
            }
        });
}

void TwisteggLayer::twistcost(int times, int type) {
    const int uses = times == 1 ? data::TICKET_COST_FOR_ONCE : data::TICKET_COST_FOR_TEN;
    if (type == kNormal) freetime -= uses;  // the tickets of the other machines went with the answer
    setOwned(type);
}

// Here times is 1 for the single draw and 2 for the ten draw, not the number of results. The
// normal machine only gets a message, as its free uses cannot be bought.
void TwisteggLayer::lackofcost(int times, int type) {
    if (type == kNormal) {
        global_riseWord("今日剩余免费次数不足");
        return;
    }
    global_riseWord("扭蛋券不足");
    const int need = times == 1 ? data::TICKET_COST_FOR_ONCE : data::TICKET_COST_FOR_TEN;
    // With 10 needed and 7 held, n is 3. The lower bound covers a local count that already looks
    // sufficient although the server refused: 12 held would give -2, and one ticket is offered.
    const int n = std::max(1, need - item_manager::getInstance().getItemNumber(data::TWIST_TICKET_ID));
    const int cost = data::DIAMOND_COST_FOR_ONCE * n;
    auto params = std::make_shared<PopParams>();
    params->costtype = "diamond";
    params->own = static_cast<double>(playermodel::getInstance().diamond);
    params->cost = static_cast<double>(cost);
    params->des = "消耗" + std::to_string(cost) + "钻石购买" + std::to_string(n) + "张灵械召唤券";
    engine::NodeRef<TwisteggLayer> self(this);
    // n is captured with the callback, so the number bought is the number whose price was shown,
    // even if the ticket count changes while the pop-up is open.
    params->surecallback = [self, type, times, n] {
        if (self) self->buyTickets(type, times, n);
    };
    addToRunningScene(PopLayer::Go_Buy_Tickets_Twist_Diamond(params), kPopZ);
}

void TwisteggLayer::buyTickets(int type, int times, int n) {
    engine::NodeRef<TwisteggLayer> self(this);
    twistegg_manager::getInstance().buy_twist_ticket(n, [self, type, times](int64_t result, int64_t bought) {
        TwisteggLayer* screen = self.get();
        if (!screen) return;
        // Leads to the diamond purchase and drops the draw; the player has to press again
        // afterwards. Other failures end without a message.
        if (result == proto::result::buy_twist_ticket::kTooFewDiamonds) {
            addToRunningScene(PopLayer::Go_Buy_Diamond(), kPopZ);
            return;
        }
        if (result != proto::result::kDone || bought < 1) return;
        screen->setOwned(type);
        screen->drawAgain(type, times);
        global_ShowBlockWords("购买成功!", BlockWordsOptions{}.withColor(data::RISE_WORDS_SUCCESS));
    });
}

void TwisteggLayer::drawAgain(int type, int times) {
    engine::Button* single = require<engine::Button>("panel_choose/button_1");
    engine::Button* ten = require<engine::Button>("panel_choose/button_11");
    engine::Button* back = require<engine::Button>("panel_choose/button_return");
    single->setEnabled(false);
    ten->setEnabled(false);
    back->setBright(false);
    auto done = [this] {
        require<engine::Button>("panel_choose/button_1")->setEnabled(true);
        require<engine::Button>("panel_choose/button_11")->setEnabled(true);
        require<engine::Button>("panel_choose/button_return")->setBright(true);
    };
    // Accepts both ways of counting: 1 stays 1, while the 2 that lackofcost() passes on for a ten
    // draw becomes 11, the number draw() expects.
    timesFlag = times == 1 ? 1 : 11;
    draw(type, timesFlag, done);
}
