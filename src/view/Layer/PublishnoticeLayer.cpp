#include "view/Layer/PublishnoticeLayer.h"

#include "controller/global_func.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "network/network.h"
#include "proto/Results.h"

namespace {

constexpr const char* kFont = "fonts/W5.ttf";
constexpr float kRowWidth = 560;
constexpr float kRowHeight = 70;
constexpr const char* kInfoFailedText = "获取公告信息失败";

std::unique_ptr<engine::Text> text(const std::string& name, const std::string& value, float x, float y,
                                   float size = 24) {
    auto t = engine::Text::create(value, kFont, size);
    t->setName(name);
    t->setPosition(x, y);
    return t;
}

constexpr const char* kButtonFrame = "public/public/UI_public_button_6.png";
constexpr const char* kButtonPressedFrame = "public/public/UI_public_button_6_on.png";
constexpr const char* kPanelFrame = "public/public/UI_public_bg_pop.png";
constexpr const char* kRowFrame = "public/public/row_bg.png";
constexpr engine::Color3B kShade{0, 0, 0};
constexpr uint8_t kShadeOpacity = 170;

std::unique_ptr<engine::Button> confirmButton(float x, float y) {
    auto b = engine::Button::create(kButtonFrame, kButtonPressedFrame, "", engine::ImageSource::Frame);
    b->setName("button_confirm");
    b->setTitleText("确定");
    b->setTitleFontSize(28);
    b->setScale9Enabled(true);
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize({200, 70});
    b->setPosition(x, y);
    return b;
}

// A full-screen layer that dims what lies below and takes every touch, holding a framed
// panel of `frame` (points, y up) that the board's widgets sit on.
std::unique_ptr<engine::Layout> panel(const std::string& name, const engine::Rect& frame) {
    auto p = engine::Layout::create();
    p->setName(name);
    p->setContentSize({static_cast<float>(data::SCREEN_WIDTH), static_cast<float>(data::SCREEN_HEIGHT)});
    p->setTouchEnabled(true);  // the board takes every touch
    p->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
    p->setBackGroundColor(kShade);
    p->setBackGroundColorOpacity(kShadeOpacity);
    auto back = engine::ImageView::create(kPanelFrame, engine::ImageSource::Frame);
    back->setName("panel_frame");
    back->setScale9Enabled(true);
    back->ignoreContentAdaptWithSize(false);
    back->setContentSize(frame.size);
    back->setPosition(frame.getMidX(), frame.getMidY());
    p->addChild(std::move(back), -1);
    return p;
}

}  // namespace

std::unique_ptr<PublishnoticeLayer> PublishnoticeLayer::create(std::vector<proto::notice_entry> notices,
                                                               std::function<void()> onExit) {
    return std::make_unique<PublishnoticeLayer>(std::move(notices), std::move(onExit));
}

PublishnoticeLayer::PublishnoticeLayer(std::vector<proto::notice_entry> notices, std::function<void()> onExit)
    : notices_(std::move(notices)), onExit_(std::move(onExit)) {
    setName(kClassName);
    build();
}

std::string PublishnoticeLayer::kindText(int64_t noticetype) {
    switch (noticetype) {
        case 1:
            return "置顶";
        case 2:
            return "公告";
        case 3:
            return "活动";
        default:
            return "";
    }
}

std::string PublishnoticeLayer::monthDay(const std::string& time) {
    auto digitRun = [&](size_t from, size_t& end) -> std::string {
        size_t start = from;
        while (start < time.size() && (time[start] < '0' || time[start] > '9')) ++start;
        end = start;
        while (end < time.size() && time[end] >= '0' && time[end] <= '9') ++end;
        return time.substr(std::min(start, time.size()), end - start);
    };
    size_t end = 0;
    const std::string month = digitRun(4, end);
    const std::string day = digitRun(end, end);
    return month + "/" + day;
}

void PublishnoticeLayer::build() {
    const float w = static_cast<float>(data::SCREEN_WIDTH);
    auto list = panel("panel_notice", engine::Rect((w - kRowWidth) / 2 - 20, 90, kRowWidth + 40, 900));
    auto view = engine::ListView::create();
    view->setName("listview_notice");
    view->setContentSize({kRowWidth, 700});
    view->setPosition((w - kRowWidth) / 2, 250);
    int index = 0;
    for (const proto::notice_entry& notice : notices_) {
        auto row = engine::Layout::create();
        row->setName("notice_" + std::to_string(++index));
        row->setContentSize({kRowWidth, kRowHeight});
        row->setTouchEnabled(true);
        row->setBackGroundImage(kRowFrame, engine::ImageSource::Frame);
        row->setBackGroundImageScale9Enabled(true);
        row->addChild(text("type", "【" + kindText(notice.noticetype) + "】", 60, kRowHeight / 2));
        row->addChild(text("name", notice.title, 280, kRowHeight / 2));
        row->addChild(text("time", monthDay(notice.time), 500, kRowHeight / 2));
        row->addClickEventListener([this, notice](engine::Widget*) { showNoticeInfo(notice); });
        view->pushBackCustomItem(std::move(row));
    }
    list->addChild(std::move(view));
    auto empty = text("title_no_notice", "暂无公告", w / 2, 800, 30);
    empty->setVisible(notices_.empty());
    list->addChild(std::move(empty));
    auto close = confirmButton(w / 2, 150);
    close->addClickEventListener([this](engine::Widget*) { removeFromParentAtFrameEnd(); });
    list->addChild(std::move(close));
    addChild(std::move(list));

    auto detail = panel("panel_detail", engine::Rect(20, 90, w - 40, 940));
    detail->setVisible(false);
    detail->setOpacity(0);
    detail->addChild(text("type", "", 100, 950));
    detail->addChild(text("name", "", w / 2, 950));
    detail->addChild(text("time", "", 540, 950));
    auto body = text("text", "", 60, 880);
    body->setAnchorPoint({0, 1});
    body->setTextAreaSize({w - 120, 0});
    detail->addChild(std::move(body));
    engine::Layout* shown = addChild(std::move(detail), 1);
    auto back = confirmButton(w / 2, 150);
    engine::NodeRef<engine::Node> detailRef(shown);
    back->addClickEventListener([detailRef](engine::Widget*) {
        if (engine::Node* d = detailRef.get()) {
            d->runAction(engine::Sequence::create(engine::FadeOut::create(0.2), engine::Hide::create()));
        }
    });
    shown->addChild(std::move(back));
}

void PublishnoticeLayer::showNoticeInfo(const proto::notice_entry& notice) {
    network::getInstance().rpc<proto::get_notice_info>(
        {notice.id}, this, [this, notice](const proto::get_notice_info::Answer& answer) {
            if (answer.result != proto::result::kDone) {
                global_riseWord(kInfoFailedText);
                return;
            }
            auto* detail = getChildByName<engine::Widget>("panel_detail");
            if (!detail) return;
            detail->getChildByName<engine::Text>("type")->setString(kindText(notice.noticetype));
            detail->getChildByName<engine::Text>("name")->setString(notice.title);
            detail->getChildByName<engine::Text>("time")->setString(monthDay(notice.time));
            detail->getChildByName<engine::Text>("text")->setString(answer.info);
            detail->stopAllActions();
            detail->setVisible(true);
            detail->runAction(engine::FadeIn::create(0.2));
        });
}

void PublishnoticeLayer::onExit() {
    if (onExit_) {
        std::function<void()> onExit = std::move(onExit_);
        onExit_ = nullptr;
        onExit();
    }
}
