// The girl's room panel of the favour screen ("panel_role"): her picture and
// face, name, favour bar, the three tabs, the gift sheet, the tap talk and
// the swipe between the owned girls.

#include <algorithm>

#include "controller/alert_manager.h"
#include "controller/global_func.h"
#include "controller/goodwell_manager.h"
#include "controller/item_manager.h"
#include "controller/texture_manager.h"
#include "data/DialogueTables.h"
#include "data/FavorTables.h"
#include "data/ItemTable.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "model/playermodel.h"
#include "view/Layer/GoodwellLayer.h"
#include "view/Layer/TalkLayer.h"
#include "view/Sprite/ItemSprite.h"
#include "view/Sprite/TalkBubble.h"

namespace {

constexpr const char* kHint = "设为看板娘,互动可增加好感";
constexpr const char* kFont = "fonts/new.ttf";
constexpr const char* kFaceName = "curface";
constexpr float kDeclarationWrap = 357;
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 175, 64, 255};
constexpr data::Rgb kFavorColor{255, 152, 0};
constexpr engine::Vec2 kTalkPoint{200, 600};
constexpr engine::Size kGiftCell{100, 100};  // a gift's button, scaled by 0.9
constexpr float kFeedbackHeight = 60;

// The tab content's nine-slice panel and where things sit on it.
constexpr const char* kTabPanel = "Goodwell/bg.png";
const engine::Rect kTabPanelInsets{110, 30, 45, 65};
constexpr engine::Size kTabPanelSize{420, 700};
constexpr engine::Vec2 kTabPanelCentre{212, 365};

struct TabPictures {
    const char* off;
    const char* on;
};
constexpr TabPictures kFilesTab{"Goodwell/button_files.png", "Goodwell/button_files_on.png"};
constexpr TabPictures kEventTab{"Goodwell/button_event.png", "Goodwell/button_event_on.png"};
constexpr TabPictures kGiftTab{"Goodwell/button_gift.png", "Goodwell/button_gift_on.png"};

// The wrap value becomes the width of the label's box; the declaration is the one text here that
// passes it.
std::unique_ptr<engine::Label> label(const std::string& text, float size, engine::Color4B color = kBlack,
                                     float wrap = 0) {
    auto l = engine::Label::createWithTTF(text, kFont, size, {wrap, 0});
    l->setTextColor(color);
    return l;
}

std::unique_ptr<engine::ImageView> frameBox(const std::string& frame, engine::Size size) {
    auto box = engine::ImageView::create(frame, engine::ImageSource::Frame);
    box->setScale9Enabled(true);
    // The size must stop following the picture before it is set, otherwise the box would keep the
    // picture's own size instead of stretching to the one asked for.
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize(size);
    return box;
}

// The profile quote on two lines: the quote, then its speaker set in by 1 + b / 2 blanks (b the
// quote's bytes).
std::string declarationText(const data::PhotoFileRow& file) {
    // A quote without a second part is returned as it is, with no line break after it.
    const auto [quote, rest] = file.declarationLines();
    if (rest.empty()) return quote;
    // The division drops the remainder: a quote of 30 or 31 bytes gives 16 blanks. Bytes are not
    // characters, so in UTF-8 ten Chinese characters already count as 30.
    return quote + "\n" + std::string(1 + quote.size() / 2, ' ') + rest;
}

}  // namespace

// ============================================================ opening, back, the girl shown

void GoodwellLayer::initfavor(int girl) {
    // The girl is stored before anything is drawn, because showGirl and the tab builders take no
    // girl but ask currentGirl.
    goodwell_manager::getInstance().roomGirl = girl;
    // Lines still waiting belong to the girl opened before; left in place, they would be spoken by
    // this one.
    talkQueue_.clear();
    home_->setVisible(false);
    flats_->setVisible(false);
    panelRole_->setVisible(true);
    onClick(require<engine::Button>("panel_role/button_return"),
            [this](engine::Widget*) { backToBuildings(); });
    require<engine::Widget>("panel_right/panel_statistic")->setVisible(false);
    // The handler asks for the girl at the moment of the tap. A swipe changes her without coming
    // back through initfavor, so a captured id would go stale.
    onClick(require<engine::Button>("panel_left/image_role"),
            [this](engine::Widget*) { showFavorTalk(currentGirl()); });
    showGirl();
}

void GoodwellLayer::backToBuildings() {
    removeTalkBubble();
    // Leaving opens the talk gate by hand, since the timer that would have opened it is cancelled
    // next. Otherwise the picture would ignore taps the next time a room is opened.
    talking_ = false;
    talkTimer_.cancel();
    panelRole_->setVisible(false);
    home_->setVisible(true);
    flats_->setVisible(true);
    // Events may have been read inside the room, so the dots on rooms and buildings are worked out
    // again on the way out.
    refreshHomealert();
}

// Everything of the panel that follows the girl: tabs, picture and face, events dot, the
// profile tab, her name, the hint and her favour bar.
void GoodwellLayer::showGirl() {
    // Runs both when a room is opened and after each swipe, so it has to overwrite what the
    // previous girl left in the panel instead of assuming a fresh layout.
    const int girl = currentGirl();
    for (engine::Button* tab : {buttonGift_, buttonEvent_, buttonFiles_}) tab->setVisible(true);
    refreshEventsTabDot();

    engine::Button* picture = require<engine::Button>("panel_left/image_role");
    const std::optional<int> modelid = playermodel::getInstance().wornModelId(girl);
    if (const data::ModelRow* model = modelid ? data::model_data().find(*modelid) : nullptr) {
        const std::string path = "role/" + model->role_image + ".png";
        TextureManager->loadButtonTextures(className(), picture, path, path, "");
        const std::string face = "expression/" + model->expression + ".png";
        // The face is a child of the picture, created once and found again by name. Later girls
        // only swap its frame, so faces do not pile up on the button.
        if (auto* shown = dynamic_cast<engine::Sprite*>(picture->getChildByName(kFaceName))) {
            shown->setSpriteFrame(face);
        } else {
            auto sprite = engine::Sprite::createWithSpriteFrameName(face);
            sprite->setAnchorPoint({0, 0});
            picture->addChild(std::move(sprite), 1, kFaceName);
        }
    }
    require<engine::Widget>("panel_left/image_role_system")->setVisible(false);
    const data::PhotoFileRow* file = data::photofile_data().find(girl);
    require<engine::Text>("panel_left/label_name")->setString(file ? file->name : "");
    // Each newly shown girl starts on the profile tab, whichever tab was open before; this also
    // replaces the previous girl's tab content.
    chooseTab(Tab::Files);
    refreshProgress(girl);
}

void GoodwellLayer::refreshEventsTabDot() {
    goodwell_manager::getInstance().updateEventLabelNode(currentGirl(), buttonEvent_, data::FAVOR_BUTTON);
}

// Shared by showGirl and a successful gift. The manager fills the widgets it is handed; only the
// hint text is set here.
void GoodwellLayer::refreshProgress(int girl) {
    progressHint_->setString(kHint);
    goodwell_manager::getInstance().updateFavorprogressbar(girl, progressLevel_, progressBar_,
                                                           progressPoints_, progressTitle_, nullptr);
}

// ============================================================ tabs

void GoodwellLayer::chooseTab(Tab tab) {
    // Must be set before the builder runs, because newTabContent reads tab_ to decide whether the
    // "line" widget shows.
    tab_ = tab;
    const std::pair<engine::Button*, TabPictures> tabs[] = {
        {buttonFiles_, kFilesTab}, {buttonEvent_, kEventTab}, {buttonGift_, kGiftTab}};
    // Runs parallel to the tabs array: entry i here names the tab of button i there, so both have
    // to be changed together.
    const Tab order[] = {Tab::Files, Tab::Event, Tab::Gift};
    for (int i = 0; i < 3; ++i) {
        const auto& [button, pictures] = tabs[i];
        const bool chosen = order[i] == tab;
        // The chosen tab uses its lit picture even when it is not pressed; the others show it only
        // while held down.
        TextureManager->loadButtonTextures(className(), button, chosen ? pictures.on : pictures.off,
                                           pictures.on, pictures.off, texture_manager::kSpriteFrame);
    }
    switch (tab) {
        case Tab::Files:
            showFiles();
            break;
        case Tab::Event:
            showEvents();
            break;
        case Tab::Gift:
            showGifts();
            break;
    }
}

engine::Widget* GoodwellLayer::newTabContent() {
    // The three tab builders start here, so the old content is gone before the new is added and
    // one panel at most hangs under panelRight_. The NodeRef lets the first call, with no old
    // panel, pass through.
    if (engine::Widget* old = tabContent_.get()) old->removeFromParent();
    auto panel = frameBox(kTabPanel, kTabPanelSize);
    panel->setCapInsets(kTabPanelInsets);
    panel->setPosition(kTabPanelCentre);
    engine::Widget* added = panelRight_->addChild(std::move(panel), 0, kTabContentName);
    tabContent_ = added;
    require<engine::Widget>("panel_role/line")->setVisible(tab_ == Tab::Files);
    return added;
}

void GoodwellLayer::showFiles() {
    const int girl = currentGirl();
    engine::Widget* panel = newTabContent();
    // Looks the girl up without inserting: one with no favour record counts as level 0 and gets no
    // entry just because her profile was opened.
    const int level = [&] {
        auto it = playermodel::getInstance().favor.find(girl);
        return it == playermodel::getInstance().favor.end() ? 0 : it->second.favorlevel;
    }();

    const data::PhotoFileRow* file = data::photofile_data().find(girl);
    auto quote = label(file ? declarationText(*file) : "", 22, kBlack, kDeclarationWrap);
    // Anchored at its top edge, so extra lines grow downwards from y 670. The box below starts at
    // 15 and is 600 high, ending at 615, which leaves 55 points for the quote.
    quote->setAnchorPoint({0.5f, 1});
    quote->setPosition(kTabPanelSize.width / 2, kTabPanelSize.height - 30);
    panel->addChild(std::move(quote), 1, "declaration");

    auto box = frameBox("public/bg_bg.png", {370, 600});
    box->setAnchorPoint({0.5f, 0});
    box->setPosition(kTabPanelSize.width / 2, 15);
    engine::ImageView* boxed = panel->addChild(std::move(box), 1, "files_box");
    auto caption = label("资料完成度: ", 22);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(20, 570);
    boxed->addChild(std::move(caption), 1, "completion_caption");
    auto value = label("", 22, kGreen);
    value->setAnchorPoint({0, 0.5f});
    value->setPosition(160, 570);
    boxed->addChild(std::move(value), 1, "completion_value");

    auto list = engine::ScrollView::create();
    list->setContentSize({370, 500});
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setBounceEnabled(false);
    list->setInnerContainerSize({380, 960});
    list->setPosition(0, 40);
    engine::ScrollView* lines = boxed->addChild(std::move(list), 1, "files_list");
    int row = 0;
    for (const data::FavorFileRow& line : data::favorfile_data()) {
        // Skipped rows do not advance the row counter, so the first line kept takes the top place
        // without a gap.
        if (line.id < 2) continue;
        // Lines run down from the top of the 960 high inner area: the first at 930, the second at
        // 880, the third at 830.
        const float y = 960 - 30 - 50 * static_cast<float>(row++);
        auto name = label(line.label(), 20);
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(10, y);
        lines->addChild(std::move(name), 1, "file_name_" + std::to_string(line.id));
        auto shown = label("", 20);
        shown->setAnchorPoint({0, 0.5f});
        shown->setPosition(100, y);
        engine::Label* text = lines->addChild(std::move(shown), 1, "file_value_" + std::to_string(line.id));
        auto lock = engine::Button::create("public/bg_1_on.png", "public/bg_2_on.png", "",
                                           engine::ImageSource::Frame);
        lock->setScale9Enabled(true);
        lock->ignoreContentAdaptWithSize(false);
        lock->setContentSize({280, 40});
        // Centred on 240 and 280 wide, the cover spans x 100 to 380: from where the value text
        // begins to the right edge of the inner area.
        lock->setPosition(240, y);
        auto padlock = engine::Sprite::createWithSpriteFrameName("public/suo.png");
        padlock->setScale(0.5f);
        padlock->setPosition(40, 20);
        lock->addChild(std::move(padlock), 1);
        auto needs = label(line.lockText(), 20);
        needs->setPosition(160, 20);
        lock->addChild(std::move(needs), 1);
        engine::Button* cover = lines->addChild(std::move(lock), 2, "file_lock_" + std::to_string(line.id));
        // Lines start out locked, with an empty value under the cover. Only at a sufficient level
        // is the value looked up and the cover hidden, so a locked line never holds its text.
        if (line.shownAt(level)) {
            text->setString(line.valueFor(girl));
            cover->setVisible(false);
        }
    }
}

void GoodwellLayer::showEvents() {
    const int girl = currentGirl();
    goodwell_manager& favour = goodwell_manager::getInstance();
    engine::Widget* panel = newTabContent();
    auto it = playermodel::getInstance().favor.find(girl);
    const int level = it == playermodel::getInstance().favor.end() ? 0 : it->second.favorlevel;
    // The manager decides which events the girl has, which are open at this level and the finished
    // percentage; the rest of the method only lays them out.
    const auto [percent, events] = favour.updateFavorEvents(girl, level);

    auto header = frameBox("public/bg_2_on.png", {390, 80});
    header->setPosition(kTabPanelSize.width / 2, 640);
    engine::ImageView* head = panel->addChild(std::move(header), 1, "events_header");
    auto done = label("事件完成: " + std::to_string(percent) + "%", 24);
    done->setPosition(195, 40);
    head->addChild(std::move(done), 1, "events_done");

    auto box = frameBox("public/bg_bg.png", {370, 550});
    box->setAnchorPoint({0.5f, 0});
    box->setPosition(kTabPanelSize.width / 2, 20);
    engine::ImageView* boxed = panel->addChild(std::move(box), 1, "events_box");
    auto view = engine::ListView::create();
    view->setContentSize({370, 500});
    view->setItemsMargin(6);
    view->setPosition(0, 25);
    engine::ListView* list = boxed->addChild(std::move(view), 1, "events_list");

    // Asked once for the girl before the loop, as the answer serves each row.
    const bool girlUnread = favour.check_soul_event(girl);
    for (const data::FavorEventEntry& event : events) {
        const data::FavorEventRow* row = data::favorevent_data().find(event.id);
        // An event without a table row has no name or picture to show, so it is left out of the
        // list.
        if (!row) continue;
        auto item = engine::Button::create(event.open ? "public/bg_unlock.png" : "public/bg_lock.png",
                                           event.open ? "public/bg_2_on.png" : "public/bg_lock_on.png", "",
                                           engine::ImageSource::Frame);
        item->setScale9Enabled(true);
        item->ignoreContentAdaptWithSize(false);
        item->setContentSize({365, 80});
        item->setName("event_" + std::to_string(event.id));
        auto frame = engine::Sprite::createWithSpriteFrameName("public/box/UI_smeltScene_equipBox4_on.png");
        frame->setScale(0.7f);
        frame->setPosition(50, 40);
        auto icon = engine::Sprite::create("equipment/" + std::to_string(row->image_id) + ".png");
        // The icon hangs in the frame and is shrunk with it: 0.7 times 0.625 draws it at about
        // 0.44 of its own size.
        icon->setScale(0.625f);
        const engine::Size frameSize = frame->getContentSize();
        icon->setPosition(frameSize.width / 2, frameSize.height / 2);
        frame->addChild(std::move(icon), 1);
        item->addChild(std::move(frame), 1);
        auto title = label(row->name, 22);
        title->setAnchorPoint({0, 0.5f});
        // An open event has one line of text, centred in the 80 high row. A locked one moves its
        // title up to 52 to make room for the required level at 22.
        title->setPosition(100, event.open ? 40 : 52);
        item->addChild(std::move(title), 1, "event_title");
        if (!event.open) {
            auto locked = label("好感度Lv" + std::to_string(event.level) + "解锁", 18);
            locked->setAnchorPoint({0, 0.5f});
            locked->setPosition(100, 22);
            item->addChild(std::move(locked), 1, "event_locked");
        }
        // The list takes ownership of the row and returns it as a more general type; the cast
        // holds because the item was created as a Button above.
        auto* added = static_cast<engine::Button*>(list->pushBackCustomItem(std::move(item)));
        favour.updateSoulEventNode(event.id, added, data::FAVOR_EVENT);
        // When the girl has nothing unread, the dot is turned off whatever the call before has
        // set.
        if (!girlUnread) alert_manager::add_redDot(added, false, data::FAVOR_EVENT);
        // Locked rows stay in the list but get no tap handler, so their talk cannot be started
        // from here.
        if (!event.open) continue;
        // The event lives in a local list that ends with this method, while the handler runs
        // later, so the id is copied.
        const int id = event.id;
        // By the time the answer arrives, another tab or girl may have replaced the list, so the
        // row is held by a reference that can be tested.
        engine::NodeRef<engine::Button> rowRef = added;
        onClick(added, [this, girl, id, rowRef](engine::Widget* sender) {
            engine::NodeRef<GoodwellLayer> self = this;
            sendFrom(sender, [&] {
                goodwell_manager::getInstance().readFavorEvent(id, [self, girl, id, rowRef](bool read) {
                    // The talk opens whether the answer is true or false; only the bookkeeping of
                    // unread events below depends on it. It goes on the running scene, so it does
                    // not need this layer.
                    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
                        scene->addChild(TalkLayer::create(id), TalkLayer::kZOrder);
                    if (!read) return;
                    // Comes before the layer check on purpose: the manager's record must change
                    // even if the screen has been closed. It also has to precede the refresh of
                    // the tab's dot, which asks the manager.
                    goodwell_manager::getInstance().update_event_alert(girl, id);
                    GoodwellLayer* layer = self.get();
                    if (!layer) return;
                    if (engine::Button* shown = rowRef.get())
                        alert_manager::add_redDot(shown, false, data::FAVOR_EVENT);
                    layer->refreshEventsTabDot();
                });
            });
        });
    }
}

void GoodwellLayer::showGifts() {
    const int girl = currentGirl();
    engine::Widget* panel = newTabContent();
    playermodel& model = playermodel::getInstance();
    // A girl without an entry gets one holding the full limit; an existing count is left alone.
    // Opening this tab therefore can add to the player model.
    const int left = model.gift_limit.try_emplace(girl, data::GIFT_LIMIT).first->second;
    auto today =
        label("今日剩余投食" + std::to_string(left) + "/" + std::to_string(data::GIFT_LIMIT) + "次", 22);
    today->setPosition(kTabPanelSize.width / 2, 660);
    panel->addChild(std::move(today), 1, "gifts_left");

    std::vector<int> shown;
    if (auto held = item_manager::getInstance().getItemByEquality(data::kITEM_GIFT_FOR_FRIEND)) {
        for (const item_manager::IdQuality& gift : *held) {
            const data::ItemRow* row = data::item_data().find(gift.id);
            // Two filters apply: the item must be of the gift kind, and its row must say that it
            // suits this girl. Gifts she has no use for are not shown at all.
            if (row && row->suits(girl)) shown.push_back(gift.id);
        }
    }
    // Rounds up to full rows of four: 4 gifts give 1 row, 5 give 2, and none gives 0.
    const size_t rows = (shown.size() + 3) / 4;
    // The lower bound holds up to three rows, which need 68 + 306 = 374. With 13 gifts there are
    // four rows and the inner height becomes 68 + 408 = 476.
    const float inner = std::max(420.0f, 68.0f + 102.0f * static_cast<float>(rows));
    auto scroll = engine::ScrollView::create();
    scroll->setContentSize({370, 600});
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setBounceEnabled(true);
    scroll->setInnerContainerSize({420, inner});
    scroll->setPosition(25, 20);
    engine::ScrollView* grid = panel->addChild(std::move(scroll), 1, "gifts_grid");
    for (size_t i = 0; i < shown.size(); ++i) {
        const int id = shown[i];
        // A button without pictures of its own: the icon shows, the whole cell takes the tap.
        auto button = engine::Button::create();
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(kGiftCell);
        button->setName(std::to_string(id));
        button->setScale(0.9f);
        auto icon = ItemSprite::createWithItemId(id, item_manager::getInstance().getItemNumber(id));
        const engine::Size size = button->getContentSize();
        icon->setPosition(size.width / 2, size.height / 2);
        button->addChild(std::move(icon), 1);
        // A cell of 100 scaled by 0.9 is 90 wide, so the four columns, centred on 45, 135, 225 and
        // 315, touch without overlapping. Rows count down from the top: with 6 gifts and an inner
        // height of 420, the last one (i = 5) sits at 135, 250.
        button->setPosition(45 + 90 * static_cast<float>(i % 4),
                            inner - 68 - 102 * static_cast<float>(i / 4));
        engine::Button* added = grid->addChild(std::move(button), 1);
        onClick(added, [this, id](engine::Widget*) { giftsCallback(id); });
    }
}

// ============================================================ the gift sheet

void GoodwellLayer::giftsCallback(int itemid) {
    const data::ItemRow* item = data::item_data().find(itemid);
    if (!item) return;
    // The confirm handler reads this field when it is tapped, so it must hold the gift whose
    // details the sheet shows.
    sheetItem_ = itemid;
    confirm_->setVisible(true);
    // The sheet doubles as its own close area: a touch that begins on it hides it without sending
    // anything.
    confirm_->addTouchEventListener([](engine::Widget* sheet, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Began) sheet->setVisible(false);
    });
    TextureManager->loadImageViewTexture(
        className(), require<engine::ImageView>("panel_confirm/equip/equip_sp"), item->iconPath());
    require<engine::Text>("panel_confirm/label_name")->setString(item->name);
    // One gift is given at a time; updateDegreeofFavor sends the same fixed amount.
    require<engine::Text>("panel_confirm/number")->setString("1");
    require<engine::Widget>("panel_info/attr")->setVisible(false);
    require<engine::Widget>("panel_info/add_attr")->setVisible(false);
    require<engine::Text>("panel_info/add_goodwell")
        ->setString("增加" + std::to_string(item->favor.value_or(0)) + "点好感度");
    engine::Button* sure = require<engine::Button>("panel_confirm/button_sure");
    require<engine::Widget>("button_sure/send")->setVisible(true);
    onClick(sure, [this](engine::Widget* sender) {
        // Hidden before the checks, so the sheet closes both when the gift is sent and when the
        // day's limit refuses it.
        confirm_->setVisible(false);
        const int girl = currentGirl();
        const auto& limits = playermodel::getInstance().gift_limit;
        auto left = limits.find(girl);
        // A girl without an entry still has her full limit. The check here spares a request that
        // has no gifts left to use; the answer can still refuse, which onGiftAnswer handles.
        if ((left == limits.end() ? data::GIFT_LIMIT : left->second) <= 0) {
            global_ShowBlockWords("今日已很饱啦，不用再投食了");
            return;
        }
        sendFrom(sender, [&] { updateDegreeofFavor(girl, 0, sheetItem_); });
    });
}

// Sends the gift and shows her reply at once, without waiting for the result. The counts, the
// favour bar and any refusal message follow later in onGiftAnswer.
void GoodwellLayer::updateDegreeofFavor(int girl, int /*ignored*/, int itemid) {
    engine::NodeRef<GoodwellLayer> self = this;
    goodwell_manager::getInstance().giveGift(girl, {{itemid, 1}}, [self, girl, itemid](int result) {
        if (GoodwellLayer* layer = self.get()) layer->onGiftAnswer(girl, itemid, result);
    });
    const data::ItemRow* item = data::item_data().find(itemid);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The request has already gone out at this point, so returning here only drops the reply
    // bubble.
    if (!item || !scene) return;
    std::unique_ptr<engine::Scale9Sprite> reply =
        talk_bubble::make(item->gift_feedback.value_or(""), 0, kFeedbackHeight);
    reply->setPosition(kTalkPoint);
    // The bubble hangs on the scene rather than the layer and removes itself after 1.5 seconds, so
    // no timer or field has to keep track of it.
    reply->runAction(
        engine::Sequence::create(engine::DelayTime::create(kFeedbackSeconds), engine::RemoveSelf::create()));
    scene->addChild(std::move(reply), 1, kFeedbackName);
}

// Result 1 is the accepted gift and redraws what depends on it; 3 and 4 only tell the player why
// it was refused. Other values change nothing on the screen.
void GoodwellLayer::onGiftAnswer(int girl, int itemid, int result) {
    switch (result) {
        case 1: {
            showGifts();
            engine::NodeRef<GoodwellLayer> self = this;
            // The favour events are fetched again after a gift, and the tab's dot is worked out
            // only once they have come. The NodeRef covers a screen closed in the meantime.
            goodwell_manager::getInstance().get_favor_event([self] {
                if (GoodwellLayer* layer = self.get()) layer->refreshEventsTabDot();
            });
            refreshProgress(girl);
            const data::ItemRow* item = data::item_data().find(itemid);
            auto heart = engine::Sprite::createWithSpriteFrameName("Goodwell/heart.png");
            heart->setScale(1.2f);
            std::vector<RiseItem> rise;
            // Shows the table's favour value for the gift, the same figure the sheet announced,
            // with 0 for an item that has none.
            rise.emplace_back("好感度 + " + std::to_string(item ? item->favor.value_or(0) : 0),
                              std::move(heart));
            global_riseWords2(RiseItems(std::move(rise)),
                              RiseWordsOptions().withColor(kFavorColor).withDuration(kFeedbackSeconds));
            break;
        }
        case 3:
            global_ShowBlockWords("礼物数量不足");
            break;
        case 4:
            global_ShowBlockWords("今日送礼次数不足");
            break;
        default:
            break;
    }
}

// ============================================================ tap talk

void GoodwellLayer::showFavorTalk(int girl) {
    // One line at a time: taps are ignored until the timer, or leaving the room, opens the gate
    // again.
    if (talking_) return;
    talking_ = true;
    // A new group is drawn only when the queue has run out. A group of three lines thus lasts
    // three taps, and the fourth tap draws again.
    if (talkQueue_.empty()) {
        const int k = static_cast<int>(engine::Random::cosmetic().nextInt(1, 3));
        if (const data::TalkGroupRow* group =
                data::conversation_class_data().find(data::talkGroupKey(girl, k)))
            talkQueue_.assign(group->lines.begin(), group->lines.end());
    }
    const data::TalkLineRow* line = nullptr;
    if (!talkQueue_.empty()) {
        line = data::role_conversation_data().find(talkQueue_.front());
        talkQueue_.pop_front();
    }
    if (!line) {
        // With no group or no matching line there is no bubble and no timer to open the gate
        // later, so it is opened here. A queued id without a line has already been removed, and
        // the next tap moves on.
        talking_ = false;
        return;
    }
    // removeTalkBubble finds its node by name and takes away one, so the old bubble goes before
    // another with the same name is added.
    removeTalkBubble();
    std::unique_ptr<engine::Scale9Sprite> bubble = talk_bubble::make(line->dec);
    bubble->setPosition(kTalkPoint);
    addChild(std::move(bubble), 10, kTalkName);
    talkTimer_.cancel();
    talkTimer_ = scheduleOnce(
        [this](double) {
            // The gate opens in the same moment as the bubble goes, so a tap can bring the next
            // line straight away.
            talking_ = false;
            removeTalkBubble();
        },
        kTalkSeconds);
}

void GoodwellLayer::removeTalkBubble() {
    if (engine::Node* bubble = getChildByName(kTalkName)) bubble->removeFromParent();
}

// ============================================================ swipe

void GoodwellLayer::scrollRL() {
    engine::Widget* scroll = require<engine::Widget>("panel_role/scroll");
    engine::TouchListener listener;
    // Touches are passed on, so the picture and buttons beneath keep working while a swipe is
    // being watched.
    listener.swallowTouches = false;
    listener.onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        swipeStartX_ = touch->getLocation().x;
        // Claiming the touch is what makes its end arrive here; with false the distance could not
        // be measured.
        return true;
    };
    listener.onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // The listener is registered once in the constructor and stays on while the buildings are
        // shown, so swipes made there are dropped here.
        if (!panelRole_->isVisible()) return;
        const float d = touch->getLocation().x - swipeStartX_;
        // The distance must exceed the limit: from x 100 to 300 is exactly 200 and does nothing,
        // while ending at 301 moves to the next girl. Leftward distances are negative and go to
        // the previous one.
        if (d > kSwipe) changehouse(1);
        if (d < -kSwipe) changehouse(0);
    };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(listener), scroll);
}

void GoodwellLayer::changehouse(int direction) {
    // The waiting lines were drawn for the girl being left, so the next tap has to draw from the
    // new girl's groups.
    talkQueue_.clear();
    if (fightgirlid_.empty()) return;
    const int girl = currentGirl();
    auto at = std::find(fightgirlid_.begin(), fightgirlid_.end(), girl);
    // A girl missing from the owned list is treated as standing at index 0, and the step is taken
    // from there.
    size_t index = at == fightgirlid_.end() ? 0 : static_cast<size_t>(at - fightgirlid_.begin());
    const size_t n = fightgirlid_.size();
    // Adding n before subtracting keeps the unsigned index from wrapping below zero. With 5 girls,
    // previous from 0 gives (0 + 4) % 5 = 4, and next from 4 gives 0. With a single girl both
    // directions lead back to her.
    index = direction == 1 ? (index + 1) % n : (index + n - 1) % n;
    goodwell_manager::getInstance().roomGirl = fightgirlid_[index];
    showGirl();
}
