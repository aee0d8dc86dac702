#pragma once
// The mailbox: the player's mails as the server keeps them, one row each
// (title and time left), a sheet with one mail's text and attachments, and
// the claim, which the server answers with what it credited and the list
// after it (services_manager credits it, also after the screen has gone).
// Leaving the screen, and showing an empty list, clears the hub's mail alert.
//
// Layout "StageRes/Mail.UiJson": the root "panel_back" (a touch on it outside
// the list goes back to the hub), the figure "image_system_figure", the frame
// "frame_back" with the list "ScrollView", its row template "info_total"
// (labels "title" and "left_time") and the empty title "title_no_email". Rows
// are named "mail_1", "mail_2", ... from the top.
//
// The sheet is built in code on the running scene at z 5 (MAIL_SHEET_Z): a
// backdrop "mail_sheet" that takes every touch (one ending on it closes the
// sheet) holding "box", "title", "body", "caption" with "light", the list
// "attachments" and "button_claim".

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"

inline constexpr int MAIL_SHEET_Z = 5;
inline constexpr const char* MAIL_SHEET_NAME = "mail_sheet";

// One entry of a mail's attachments as the sheet shows it.
struct mail_attachment {
    std::string name;
    int64_t count = 0;
    std::string picture;  // a file when it lies under "equipment/", else a sprite frame
    bool operator==(const mail_attachment&) const = default;
};

class MailLayer final : public Screen<MailLayer> {
public:
    static constexpr const char* kLayout = "StageRes/Mail.UiJson";
    static constexpr float kListWidth = 818;
    static constexpr float kRowSpacing = 100;
    static constexpr float kSheetListWidth = 570;
    static constexpr float kSheetListHeight = 275;

    static std::unique_ptr<MailLayer> create();
    MailLayer();

    void initMailPanel(const std::vector<proto::mail_entry>& mails);
    void initMailsInfo(const proto::mail_entry& mail, engine::Vec2 position);
    void showMailInfo(const proto::mail_entry& mail);

    // The list's inner size for `mails` mails: 389 high below four, else 100 a mail.
    static engine::Size listInnerSize(size_t mails);
    // Gold, diamonds, honour and the items, in that order, those that are not zero.
    static std::vector<mail_attachment> attachments(const proto::mail_entry& mail);
    // Where entry i of `count` stands in the sheet's list (its inner area, y up) and how high
    // that area is: two a row at x 150 and 380, or one a row in the middle for a raid notice;
    // rows 100 apart, the first 25 below the top; at least the list's 275.
    struct Placing {
        std::vector<engine::Vec2> positions;
        float innerHeight = kSheetListHeight;
    };
    static Placing placeAttachments(size_t count, bool oneColumn);

private:
    void onScreenExit() override;
    void claim(const proto::mail_entry& mail, engine::Button* button);
    void closeSheet();
    void clearMailAlert();

    engine::ScrollView* scrollView_ = nullptr;
    engine::Widget* no_mail_ = nullptr;
    std::unique_ptr<engine::Widget> mail_info_;  // the row template
    engine::NodeRef<engine::Widget> sheet_;
};
