/*
 * Shows the player's mails as a scrolling list and one opened mail as a sheet over the scene. The
 * constructor keeps a clone of the layout's row as a template and requests the mails; the answer
 * goes to initMailPanel, which clones a row for each mail. A click on a row opens showMailInfo,
 * whose button calls claim, and a successful claim feeds the returned list back into
 * initMailPanel. The sheet is a child of the running scene and not of this layer, so sheet_ tracks
 * it and onScreenExit has to remove it.
 */
#include "view/Layer/MailLayer.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/alert_manager.h"
#include "controller/services_manager.h"
#include "data/ItemTable.h"
#include "data/PlayerServiceTables.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "proto/Results.h"

namespace {

constexpr const char* kFont = "fonts/W5.ttf";
constexpr const char* kSheetBox = "public/public/UI_public_box_2.png";
constexpr const char* kLightBar = "public/light.png";
constexpr const char* kClaimButton = "public/public/UI_public_button_6.png";
constexpr const char* kClaimButtonOn = "public/public/UI_public_button_6_on.png";
constexpr const char* kFigure = "systemrole/mail.png";
// The template kind whose sheet hides the attachment caption and lists attachments in one column.
constexpr int kRaidNotice = 3;
constexpr float kIconHeight = 50;
constexpr engine::Color3B kBackdrop{15, 15, 15};
constexpr uint8_t kBackdropOpacity = 180;

// The sheet's frame, centred on the screen: 500 x 580.
constexpr engine::Rect kBox{70, 278, 500, 580};

// The gold arrives as text and counts only if the whole text is a number that fits: "120" gives
// 120, while "120a", an empty text or an overflow gives 0, which attachments() leaves out.
int64_t goldOf(const proto::mail_entry& mail) {
    int64_t gold = 0;
    const std::string& text = mail.gold;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), gold);
    return error == std::errc() && end == text.data() + text.size() ? gold : 0;
}

// The mail as its template shows it; one without a template shows its own title and body.
data::MailView viewOf(const proto::mail_entry& mail) {
    const std::optional<int> id = data::mailTemplateId(mail.mailid);
    if (const data::MailRow* tmpl = id ? data::mail_data().find(*id) : nullptr)
        return data::mailView(*tmpl, mail.mailtitle, mail.info, mail.target);
    data::MailView view;
    view.title = mail.mailtitle.value_or("");
    view.body = mail.info.value_or("");
    view.button = "领取";
    return view;
}

std::unique_ptr<engine::Text> label(const std::string& name, const std::string& value, float size) {
    auto t = engine::Text::create(value, kFont, size);
    t->setName(name);
    return t;
}

}  // namespace

std::unique_ptr<MailLayer> MailLayer::create() {
    return std::make_unique<MailLayer>();
}

// The row is cloned before it is removed from the list, since the template has to outlive it.
// Without a row in the layout, a plain one is built with the names "title" and "left_time", which
// initMailsInfo looks up.
MailLayer::MailLayer() : Screen("MailLayer", kLayout) {
    if (auto* figure = require<engine::ImageView>("image_system_figure"))
        figure->loadTexture(kFigure, engine::ImageSource::Frame);
    scrollView_ = require<engine::ScrollView>("ScrollView");
    no_mail_ = require<engine::Widget>("title_no_email");
    no_mail_->setVisible(false);
    if (engine::Widget* row = scrollView_->seekWidgetByName("info_total")) {
        mail_info_ = row->clone();
        row->removeFromParent();
    } else {
        engine::logf("MailLayer: %s has no row template \"info_total\"; rows show only their texts", kLayout);
        mail_info_ = engine::Layout::create();
        mail_info_->setContentSize({kListWidth, 90});
        mail_info_->addChild(label("title", "", 26));
        mail_info_->addChild(label("left_time", "", 22));
    }
    mail_info_->setVisible(true);
    scrollView_->setVisible(true);

    // A touch that ends on the background, outside the list and its rows, goes back to the hub.
    if (engine::Widget* back = layoutRoot()) {
        back->setTouchEnabled(true);
        onClick(back, [](engine::Widget*) {
            dispatchSwitchShowLayer({"MainLayer", std::nullopt, std::nullopt});
        });
    }

    // A result other than kDone shows the "no mail" title, as an empty list does, but leaves the
    // mail alert as it is.
    rpc<proto::get_mail_data>({}, [this](const proto::get_mail_data::Answer& a) {
        if (a.result != proto::result::kDone) {
            no_mail_->setVisible(true);
            return;
        }
        initMailPanel(a.mails);
    });
}

// Up to three mails share a fixed height of 389; from four on the height grows by kRowSpacing for
// each mail, so four give 4 * kRowSpacing.
engine::Size MailLayer::listInnerSize(size_t mails) {
    return {kListWidth, mails < 4 ? 389.0f : kRowSpacing * static_cast<float>(mails)};
}

// Serves both the first answer and the list returned by a claim, so the old rows go first. An
// empty list also switches the mail alert off.
void MailLayer::initMailPanel(const std::vector<proto::mail_entry>& mails) {
    scrollView_->removeAllChildren();
    if (mails.empty()) {
        no_mail_->setVisible(true);
        clearMailAlert();
        return;
    }
    no_mail_->setVisible(false);
    const engine::Size inner = listInnerSize(mails.size());
    scrollView_->setInnerContainerSize(inner);
    const float x = scrollView_->getContentSize().width / 2;
    for (size_t i = 0; i < mails.size(); ++i) {
        // Heights count from the bottom, so the first mail gets the largest y. With three mails
        // the rows are at 329, 329 - kRowSpacing and 329 - 2 * kRowSpacing.
        initMailsInfo(mails[i], {x, inner.height - 60 - kRowSpacing * static_cast<float>(i)});
    }
    scrollView_->jumpToTop();
}

void MailLayer::initMailsInfo(const proto::mail_entry& mail, engine::Vec2 position) {
    std::unique_ptr<engine::Widget> row = mail_info_->clone();
    // The row is not in the list yet, hence the + 1: the first becomes mail_1. Naming it after
    // addChild would shift the numbers.
    row->setName("mail_" + std::to_string(scrollView_->getChildren().size() + 1));  // by its place
    row->setPosition(position);
    row->setTouchEnabled(true);
    const data::MailView view = viewOf(mail);
    if (auto* title = dynamic_cast<engine::Text*>(row->seekWidgetByName("title")))
        title->setString(view.title);
    if (auto* left = dynamic_cast<engine::Text*>(row->seekWidgetByName("left_time")))
        left->setString(mail.remain);
    // The mail is captured by value, because the vector it comes from belongs to the answer and is
    // gone by the time of a click.
    onClick(row.get(), [this, mail](engine::Widget*) { showMailInfo(mail); });
    scrollView_->addChild(std::move(row));
}

// The order here is the order on the sheet: gold, diamonds, honour, then the items as the mail
// lists them. Currencies of amount zero are left out, so they take no place in the layout.
std::vector<mail_attachment> MailLayer::attachments(const proto::mail_entry& mail) {
    std::vector<mail_attachment> out;
    if (const int64_t gold = goldOf(mail)) out.push_back({"金币", gold, data::IMAGE_GOLD});
    if (mail.diamond) out.push_back({"钻石", mail.diamond, data::IMAGE_DIAMOND});
    if (mail.honor) out.push_back({"荣誉点", mail.honor, data::IMAGE_HONOR});
    for (const proto::drop_entry& item : mail.items) {
        const data::ItemRow* row = data::item_data().find(static_cast<int>(item.dropid));
        out.push_back({row ? row->name : std::string(), item.dropNum, row ? row->iconPath() : std::string()});
    }
    return out;
}

// Rows are rounded up: three attachments in two columns need (3 + 1) / 2 = 2 rows. With an inner
// height h they land at (150, h - 50), (380, h - 50) and (150, h - 50 - kRowSpacing), where 50 is
// the margin of 25 plus half an icon. The inner height never falls below the visible height, so
// short lists still start at the top.
MailLayer::Placing MailLayer::placeAttachments(size_t count, bool oneColumn) {
    Placing p;
    const size_t perRow = oneColumn ? 1 : 2;
    const size_t rows = (count + perRow - 1) / perRow;
    p.innerHeight = std::max(kSheetListHeight, kRowSpacing * static_cast<float>(rows));
    for (size_t i = 0; i < count; ++i) {
        const float x = oneColumn ? kSheetListWidth / 2 - 50 : (i % 2 == 0 ? 150.0f : 380.0f);
        const float y = p.innerHeight - 25 - kIconHeight / 2 - kRowSpacing * static_cast<float>(i / perRow);
        p.positions.push_back({x, y});
    }
    return p;
}

void MailLayer::showMailInfo(const proto::mail_entry& mail) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // One sheet at a time: while sheet_ is set, a click on another row does nothing.
    if (!scene || sheet_) return;
    const data::MailView view = viewOf(mail);
    const bool raid = view.kind == kRaidNotice;

    auto sheet = engine::Layout::create();
    sheet->setName(MAIL_SHEET_NAME);
    sheet->setContentSize({static_cast<float>(data::SCREEN_WIDTH), static_cast<float>(data::SCREEN_HEIGHT)});
    sheet->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
    sheet->setBackGroundColor(kBackdrop);
    sheet->setBackGroundColorOpacity(kBackdropOpacity);
    sheet->setTouchEnabled(true);
    // The sheet lies on the running scene: its callbacks reach the screen only while it lives.
    engine::NodeRef<MailLayer> self(this);
    sheet->addClickEventListener([self](engine::Widget*) {
        if (MailLayer* screen = self.get()) screen->closeSheet();
    });

    auto box = engine::ImageView::create(kSheetBox, engine::ImageSource::Frame);
    box->setName("box");
    box->setScale9Enabled(true);
    box->setCapInsets({65, 60, 51, 20});
    // Keeps the size set on the next line instead of the picture's own; the same goes for the
    // light bar below.
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize(kBox.size);
    box->setPosition(kBox.getMidX(), kBox.getMidY());
    sheet->addChild(std::move(box));

    auto title = label("title", view.title, 30);
    title->setPosition(kBox.getMidX(), kBox.getMaxY() - 40);
    sheet->addChild(std::move(title));
    auto body = label("body", view.body, 22);
    // Anchored at its top left corner, the text runs down from y 788 in an area of 440 x 130. It
    // ends at 658, above the caption at 633.
    body->setAnchorPoint({0, 1});
    body->setTextAreaSize({kBox.size.width - 60, 130});
    body->setPosition(kBox.getMinX() + 30, kBox.getMaxY() - 70);
    sheet->addChild(std::move(body));

    auto caption = label("caption", "附件：", 24);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(kBox.getMinX() + 30, kBox.getMaxY() - 225);
    caption->setVisible(!raid);
    auto light = engine::ImageView::create(kLightBar, engine::ImageSource::Frame);
    light->setName("light");
    light->ignoreContentAdaptWithSize(false);
    light->setContentSize({kBox.size.width - 60, 4});
    light->setAnchorPoint({0, 0.5f});
    light->setPosition(0, -18);
    // As a child of the caption, the bar is placed relative to it and is hidden with it for a raid
    // notice.
    caption->addChild(std::move(light));
    sheet->addChild(std::move(caption));

    auto list = engine::ScrollView::create();
    list->setName("attachments");
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setContentSize({kSheetListWidth, kSheetListHeight});
    list->setPosition({kBox.getMidX() - kSheetListWidth / 2, kBox.getMaxY() - 520});
    const std::vector<mail_attachment> entries = attachments(mail);
    const Placing placing = placeAttachments(entries.size(), raid);
    list->setInnerContainerSize({kSheetListWidth, placing.innerHeight});
    // Bounce and inertia are on only when the content is taller than the window, so a list that
    // fits stays still.
    const bool scrolls = placing.innerHeight > kSheetListHeight;
    list->setBounceEnabled(scrolls);
    list->setInertiaScrollEnabled(scrolls);
    for (size_t i = 0; i < entries.size(); ++i) {
        const mail_attachment& e = entries[i];
        // Pictures under "equipment/" are loaded as separate files; others are looked up as sprite
        // frames by name.
        const bool file = e.picture.find("equipment/") != std::string::npos;
        auto icon =
            file ? engine::Sprite::create(e.picture) : engine::Sprite::createWithSpriteFrameName(e.picture);
        icon->setName("attachment_" + std::to_string(i + 1));
        const float h = icon->getContentSize().height;
        // Scales the icon to a height of 50, so one 100 high gets 0.5. The test avoids a division
        // by zero.
        if (h > 0) icon->setScale(kIconHeight / h);
        icon->setPosition(placing.positions[i]);
        auto text = label("text", e.name + "*" + std::to_string(e.count), 20);
        text->setAnchorPoint({0, 0.5f});
        // The text starts 35 to the right of the icon's centre: half of 50 plus a gap of 10. An
        // icon at x 150 has its text from 185.
        text->setPosition(placing.positions[i].x + kIconHeight / 2 + 10, placing.positions[i].y);
        text->setName("attachment_text_" + std::to_string(i + 1));
        list->addChild(std::move(icon));
        list->addChild(std::move(text));
    }
    list->jumpToTop();
    sheet->addChild(std::move(list));

    auto button = engine::Button::create(kClaimButton, kClaimButtonOn, "", engine::ImageSource::Frame);
    button->setName("button_claim");
    button->setTitleText(view.button);
    button->setTitleFontSize(28);
    button->setPosition(kBox.getMidX(), kBox.getMinY() + 32);
    // The raw pointer is taken before the button is moved into the sheet. The listener that uses
    // it belongs to that same button, so the pointer is valid whenever it runs.
    engine::Button* claimButton = button.get();
    button->addClickEventListener([self, mail, claimButton](engine::Widget*) {
        if (MailLayer* screen = self.get()) screen->claim(mail, claimButton);
    });
    sheet->addChild(std::move(button));

    sheet_ = scene->addChild(std::move(sheet), MAIL_SHEET_Z);
}

void MailLayer::claim(const proto::mail_entry& mail, engine::Button* button) {
    // The dimmed state is the guard against a second claim: the first click clears it before
    // anything is sent.
    if (!button->isBright()) return;
    button->setBright(false);
    services_manager::getInstance().readMail(mail.mailid, this,
                                             [this](int result, const std::vector<proto::mail_entry>& mails) {
                                                 // A refusal keeps the list as it is: the mail can be claimed
                                                 // again.
                                                 if (result == proto::result::kDone) initMailPanel(mails);
                                             });
    // The sheet goes without waiting for the answer. Removal is put off to the end of the frame
    // because this runs inside the click listener of a button on the sheet, and that listener also
    // holds `mail`.
    if (engine::Node* sheet = sheet_.get()) sheet->removeFromParentAtFrameEnd();
    sheet_.reset();
}

void MailLayer::closeSheet() {
    engine::Node* sheet = sheet_.get();
    if (!sheet) return;
    // Forgotten before the fade, so a second tap finds no sheet and starts no second fade, and
    // another mail can be opened meanwhile. RemoveSelf takes the old sheet off the scene once the
    // 0.2 s are over.
    sheet_.reset();
    sheet->runAction(engine::Sequence::create(engine::FadeOut::create(0.2), engine::RemoveSelf::create()));
}

void MailLayer::clearMailAlert() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        ALERT_SYSTEM_EVENT, alert_system_event{data::ALERT_MAIL, false});
}

// The sheet would stay on the scene after this layer leaves, so it is removed here. The alert is
// switched off on leaving even if mails remain unclaimed.
void MailLayer::onScreenExit() {
    if (engine::Node* sheet = sheet_.get()) sheet->removeFromParentAtFrameEnd();
    sheet_.reset();
    clearMailAlert();
}
