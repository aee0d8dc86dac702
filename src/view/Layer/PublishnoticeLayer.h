#pragma once
// The notice board: the notices the server publishes, one row each ("【" kind
// "】", the title and month "/" day), and one notice's text on request. The
// caller fetched the list ("get_notice_id") and hands it over; a touch on a row
// asks "get_notice_info" for its text and shows it in the detail panel
// (refused: "获取公告信息失败"). The login scene and the hub add it at z 20.
// A kind outside 1 to 3 shows no kind word, and is logged.
//
// Layout "StageRes/notice.UiJson": "panel_notice" with "listview_notice" and its
// row template "notice" ("type", "name", "time"), "title_no_notice" and
// "button_confirm"; "panel_detail" with "title_bar" ("type", "name", "time"),
// "scrollview_detail/name" (the text) and its own "button_confirm". Rows are
// named "notice_1", "notice_2", ... in list order.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"

class PublishnoticeLayer final : public Screen<PublishnoticeLayer> {
public:
    static constexpr const char* kClassName = "PublishnoticeLayer";
    static constexpr const char* kLayout = "StageRes/notice.UiJson";

    static std::unique_ptr<PublishnoticeLayer> create(std::vector<proto::notice_entry> notices,
                                                      std::function<void()> onExit = {});
    PublishnoticeLayer(std::vector<proto::notice_entry> notices, std::function<void()> onExit);

    void initNotices(const std::vector<proto::notice_entry>& notices);
    void showNoticeInfo(int64_t id, const std::string& title, const std::string& kind, const std::string& month,
                        const std::string& day);

    // "置顶", "公告", "活动" for kinds 1 to 3; "" for another.
    static std::string kindText(int64_t noticetype);
    // Month and day of a time text "2017-08-21 ...": the first run of digits at or after the fifth
    // character, and the next run after it, as written.
    static std::pair<std::string, std::string> monthAndDay(const std::string& time);
    static std::string monthDay(const std::string& time);  // month "/" day

private:
    void onScreenExit() override;
    std::unique_ptr<engine::Widget> makeRow() const;

    std::function<void()> onExit_;
    std::unique_ptr<engine::Widget> rowTemplate_;
};
