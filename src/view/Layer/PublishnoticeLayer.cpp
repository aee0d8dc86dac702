/*
 * Builds the notice rows once, then fetches a notice's text when its row is clicked. The
 * constructor hides the detail panel, keeps a copy of the list's sample row and calls initNotices,
 * which splits each entry into kind, title, month and day and binds them into the row's click
 * handler. That handler calls showNoticeInfo, whose answer fills and fades in the one detail panel
 * that the rows share. The row template has to be taken before initNotices runs, because makeRow
 * clones it.
 */
#include "view/Layer/PublishnoticeLayer.h"

#include <utility>

#include "controller/global_func.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "proto/Results.h"

namespace {

constexpr const char* kInfoFailedText = "获取公告信息失败";

// Does nothing when the parent is null, the name is not found or the widget is not a Text, so a
// row template may lack one of its labels.
void setText(engine::Widget* in, const char* name, const std::string& text) {
    if (auto* t = dynamic_cast<engine::Text*>(in ? in->seekWidgetByName(name) : nullptr)) t->setString(text);
}

}  // namespace

std::unique_ptr<PublishnoticeLayer> PublishnoticeLayer::create(std::vector<proto::notice_entry> notices,
                                                               std::function<void()> onExit) {
    return std::make_unique<PublishnoticeLayer>(std::move(notices), std::move(onExit));
}

PublishnoticeLayer::PublishnoticeLayer(std::vector<proto::notice_entry> notices, std::function<void()> onExit)
    : Screen(kClassName, kLayout), onExit_(std::move(onExit)) {
    engine::Widget* detail = require<engine::Widget>("panel_detail");
    detail->setVisible(false);
    // Transparent as well as hidden, so that the first FadeIn in showNoticeInfo starts from
    // nothing.
    detail->setOpacity(0);
    auto* list = require<engine::ListView>("panel_notice/listview_notice");
    list->setVisible(true);
    list->setTouchEnabled(true);
    if (list->getItemCount() > 0) {
        // The copy belongs to the screen, so it outlasts removeAllItems below, which empties the
        // list of its sample row.
        rowTemplate_ = list->getItems().front()->clone();
    } else {
        engine::logf("PublishnoticeLayer: %s has no row template \"notice\"; rows show only their texts",
                     kLayout);
    }
    list->removeAllItems();
    require<engine::Widget>("panel_notice/title_no_notice")->setVisible(notices.empty());
    initNotices(notices);
    // Removal waits for the end of the frame because this handler belongs to a widget inside the
    // screen being removed.
    onClick(require<engine::Widget>("panel_notice/button_confirm"),
            [this](engine::Widget*) { removeFromParentAtFrameEnd(); });
    engine::NodeRef<engine::Widget> detailRef(detail);
    onClick(require<engine::Widget>("panel_detail/button_confirm"), [detailRef](engine::Widget*) {
        if (engine::Widget* d = detailRef.get()) {
            // Hide follows the fade so the panel vanishes only once it is transparent. Opacity is
            // then 0, where the next FadeIn begins.
            d->runAction(engine::Sequence::create(engine::FadeOut::create(0.2), engine::Hide::create()));
        }
    });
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

// For "2017-08-21 10:00" the search starts at index 4, skips the dash and takes "08", leaving
// `end` at 7; the second search goes on from there and takes "21". A text with no digits from
// index 4 on gives two empty strings.
std::pair<std::string, std::string> PublishnoticeLayer::monthAndDay(const std::string& time) {
    auto digitRun = [&](size_t from, size_t& end) -> std::string {
        // Clamping keeps `start` within the text: with fewer than four characters, substr would
        // otherwise throw out_of_range.
        size_t start = std::min(from, time.size());
        while (start < time.size() && (time[start] < '0' || time[start] > '9')) ++start;
        end = start;
        while (end < time.size() && time[end] >= '0' && time[end] <= '9') ++end;
        return time.substr(start, end - start);
    };
    size_t end = 0;
    std::string month = digitRun(4, end);
    // `end` serves as both arguments; `from` is a copy, so writing the new end does not disturb
    // the search.
    std::string day = digitRun(end, end);
    return {std::move(month), std::move(day)};
}

std::string PublishnoticeLayer::monthDay(const std::string& time) {
    const auto [month, day] = monthAndDay(time);
    return month + "/" + day;
}

std::unique_ptr<engine::Widget> PublishnoticeLayer::makeRow() const {
    if (rowTemplate_) return rowTemplate_->clone();
    // The fallback row uses the same three child names as the template, so setText in initNotices
    // works on either.
    auto row = engine::Layout::create();
    row->setContentSize({560, 70});
    for (const char* name : {"type", "name", "time"}) {
        auto t = engine::Text::create("", "fonts/W5.ttf", 24);
        t->setName(name);
        row->addChild(std::move(t));
    }
    return row;
}

// Appends to the list and restarts the numbering at 1 on each call, so it relies on the list being
// empty, as the constructor leaves it.
void PublishnoticeLayer::initNotices(const std::vector<proto::notice_entry>& notices) {
    auto* list = require<engine::ListView>("panel_notice/listview_notice");
    int index = 0;
    for (const proto::notice_entry& notice : notices) {
        std::string kind = kindText(notice.noticetype);
        if (kind.empty()) {
            engine::logf(
                "PublishnoticeLayer: notice %lld has the kind %lld, not 1 to 3; shown without a kind",
                static_cast<long long>(notice.id), static_cast<long long>(notice.noticetype));
        }
        const auto [month, day] = monthAndDay(notice.time);
        std::unique_ptr<engine::Widget> row = makeRow();
        row->setName("notice_" + std::to_string(++index));
        row->setVisible(true);
        row->setTouchEnabled(true);
        // An unknown kind clears the label instead of leaving an empty pair of brackets.
        setText(row.get(), "type", kind.empty() ? std::string() : "【" + kind + "】");
        setText(row.get(), "name", notice.title);
        setText(row.get(), "time", month + "/" + day);
        const int64_t id = notice.id;
        // Everything is captured by value, because the entry and the loop's locals are gone by the
        // time a click comes.
        onClick(row.get(), [this, id, title = notice.title, kind, month, day](engine::Widget*) {
            showNoticeInfo(id, title, kind, month, day);
        });
        list->pushBackCustomItem(std::move(row));
    }
}

// Called from a row's click, so rpc dims that row until the answer arrives, while other rows stay
// clickable. A refused request leaves the detail panel as it was.
void PublishnoticeLayer::showNoticeInfo(int64_t id, const std::string& title, const std::string& kind,
                                        const std::string& month, const std::string& day) {
    rpc<proto::get_notice_info>({id},
                                [this, title, kind, month, day](const proto::get_notice_info::Answer& a) {
                                    if (a.result != proto::result::kDone) {
                                        global_riseWord(kInfoFailedText);
                                        return;
                                    }
                                    engine::Widget* detail = require<engine::Widget>("panel_detail");
                                    engine::Widget* bar = require<engine::Widget>("panel_detail/title_bar");
                                    setText(bar, "type", kind.empty() ? std::string() : "【" + kind + "】");
                                    setText(bar, "name", title);
                                    setText(bar, "time", month + "/" + day);
                                    auto* text = require<engine::Text>("panel_detail/scrollview_detail/name");
                                    // Anchored at its top left, the text keeps its upper edge in
                                    // place and grows downward, however long it is.
                                    text->setAnchorPoint({0, 1});
                                    text->setString(a.info);
                                    // Cancels a fade-out still running from the panel's confirm
                                    // button; its closing Hide would otherwise hide the newly
                                    // filled panel.
                                    detail->stopAllActions();
                                    detail->setVisible(true);
                                    detail->runAction(engine::FadeIn::create(0.2));
                                });
}

void PublishnoticeLayer::onScreenExit() {
    if (onExit_) {
        // The callback is moved to a local and the member cleared before the call, so it runs at
        // most once and stays alive even if it causes this layer to be destroyed.
        std::function<void()> onExit = std::move(onExit_);
        onExit_ = nullptr;
        onExit();
    }
}
