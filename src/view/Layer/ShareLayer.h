#pragma once
// The share overlay: the player's personal share link and share count (the
// server's), and on Android the share through the channel SDK's plug-in: a
// picture drawn off-screen and saved as "share.png" in the writable folder,
// texts and the link in one map. Every share result shows its notice and
// closes the overlay. The hub adds it at z 88; the how-to-obtain pop-up at
// 999 on the running scene.
//
// Layout "StageRes/Share.UiJson": "panel_back" (a touch on it closes) with
// "describe" (its "des1" hidden), "mylink/label_num", "label_num_all/label_num"
// and "button_share".

#include <cstdint>
#include <memory>
#include <string>

#include "engine/sdk/ShareService.h"
#include "view/Layer/ScreenLayer.h"

class ShareLayer final : public Screen<ShareLayer> {
public:
    static constexpr const char* kLayout = "StageRes/Share.UiJson";
    static constexpr const char* kPicture = "HelloWorld.png";
    static constexpr const char* kPictureFile = "share.png";

    static std::unique_ptr<ShareLayer> create();
    ShareLayer();

    void showlable();
    void share();

    // The share site's address + "/share" + the id's last digit + "/" + the id.
    static std::string personalLink(const std::string& site, int64_t playerid);
    // What the plug-in is handed for a link, the picture saved at `imagePath`.
    static engine::ShareInfo shareInfo(const std::string& link, const std::string& imagePath);
    // The boxed notice of a share result; empty for a code outside the four.
    static std::string resultText(engine::ShareResult code);

private:
    void shareNow();
    void close();
};
