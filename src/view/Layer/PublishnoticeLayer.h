#pragma once
// Stand-in for the notice board of the player services until they build it
// (create keeps its arguments): the notices as rows "【" kind "】", title
// and month "/" day; a touch on a row asks "get_notice_info" for its text and
// shows it in the detail panel (refused: "获取公告信息失败"); an empty list
// shows "title_no_notice". "panel_notice/button_confirm" removes the board;
// the exit callback runs when it leaves the scene. Built in code, under the
// layer node "PublishnoticeLayer": "panel_notice" with "listview_notice" (rows
// "notice_1", "notice_2", ... each with "type", "name", "time"),
// "title_no_notice" and "button_confirm"; "panel_detail" with "type", "name",
// "time", "text" and its own "button_confirm".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "proto/Messages.h"

class PublishnoticeLayer : public engine::Layer {
public:
    static constexpr const char* kClassName = "PublishnoticeLayer";

    static std::unique_ptr<PublishnoticeLayer> create(std::vector<proto::notice_entry> notices,
                                                      std::function<void()> onExit = {});
    PublishnoticeLayer(std::vector<proto::notice_entry> notices, std::function<void()> onExit);

    // "置顶", "公告", "活动" for kinds 1 to 3; "" for another.
    static std::string kindText(int64_t noticetype);
    // Month "/" day of a time text "2017-08-21 ...": the first run of digits at or after the fifth
    // character, and the next run after it, as written.
    static std::string monthDay(const std::string& time);

    void onExit() override;

private:
    void build();
    void showNoticeInfo(const proto::notice_entry& notice);

    std::vector<proto::notice_entry> notices_;
    std::function<void()> onExit_;
};
