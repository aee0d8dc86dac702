/*
 * Shows the player's link and share count, and passes a picture with texts to the share service.
 * The constructor fills the labels through showlable and wires the button through share; a click
 * on it leads to shareNow on Android. There the picture is saved first, then the result listener
 * is set, then the share starts. Any result ends in close if the layer still exists.
 */
#include "view/Layer/ShareLayer.h"

#include <utility>

#include "config.h"
#include "controller/device_manager.h"
#include "controller/global_func.h"
#include "controller/texture_manager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "proto/Results.h"
#include "settings.h"

namespace {

constexpr const char* kSiteTitle = "灵械书苑 - 护肝养肾的放置类游戏~";
constexpr data::Rgb kNoticeColor{255, 0, 0};
constexpr double kNoticeSeconds = 3;

}  // namespace

// Id 12345 gives the site followed by "/share5/12345", and id 0 gives "/share0/0". to_string
// yields at least one character, so taking the last one is valid.
std::string ShareLayer::personalLink(const std::string& site, int64_t playerid) {
    const std::string id = std::to_string(playerid);
    return site + "/share" + id.substr(id.size() - 1) + "/" + id;
}

engine::ShareInfo ShareLayer::shareInfo(const std::string& link, const std::string& imagePath) {
    return {{"comment", "无"},
            {"mediaType", "2"},
            {"shareTo", "1"},
            {"site", kSiteTitle},
            {"text", "任选3个小姐姐一起战斗，再也不当非洲人~W~"},
            {"title", kSiteTitle},
            {"titleUrl", link},
            {"siteUrl", link},
            {"imagePath", imagePath},
            {"url", link}};
}

std::string ShareLayer::resultText(engine::ShareResult code) {
    switch (code) {
        case engine::ShareResult::Succeeded:
            return "分享成功";
        case engine::ShareResult::Failed:
            return "分享失败";
        case engine::ShareResult::Cancelled:
            return "取消操作";
        case engine::ShareResult::NetworkError:
            return "网络连接失败";
    }
    // Reached only by a value outside the four cases; shareNow then shows no notice but still
    // closes the layer.
    return {};
}

std::unique_ptr<ShareLayer> ShareLayer::create() {
    return std::make_unique<ShareLayer>();
}

ShareLayer::ShareLayer() : Screen("ShareLayer", kLayout) {
    require<engine::Widget>("describe/des1")->setVisible(false);
    engine::Widget* back = require<engine::Widget>("panel_back");
    back->setTouchEnabled(true);
    back->addClickEventListener([this](engine::Widget*) { close(); });
    showlable();
    share();
}

void ShareLayer::showlable() {
    const std::string link =
        personalLink(configSettings().getOr(Settings::kShareSite, ""), playermodel::getInstance().playerid);
    require<engine::Text>("mylink/label_num")->setString(link);
    // Sent from the constructor, outside any click, so no widget is dimmed. The label changes only
    // when an answer comes, and a refused one shows 0.
    rpc<proto::get_gameshare_times>({}, [this](const proto::get_gameshare_times::Answer& a) {
        require<engine::Text>("label_num_all/label_num")
            ->setString(std::to_string(a.result == proto::result::kDone ? a.time : 0));
    });
}

void ShareLayer::share() {
    // The listener is attached on every platform, but a click does nothing except on Android.
    require<engine::Widget>("button_share")->addClickEventListener([this](engine::Widget*) {
        if (DeviceManager->platform == "android") shareNow();
    });
}

void ShareLayer::shareNow() {
    // The expected path serves as the fallback; the path returned by saveToFile replaces it when
    // saving succeeds.
    std::string imagePath = engine::FileUtils::getInstance()->getWritablePath() + kPictureFile;
    if (TextureManager) {
        std::unique_ptr<engine::Sprite> picture = TextureManager->createSprite(className(), kPicture);
        const engine::Size size = picture->getContentSize();
        auto target =
            engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        // Half the size centres the picture: a 200 by 100 sprite anchored at its middle goes to
        // (100, 50) and covers the target exactly.
        picture->setPosition(size.width / 2, size.height / 2);
        target->beginWithClear({0, 0, 0, 0});
        target->visit(picture.get());
        target->end();
        const std::string saved = target->saveToFile(kPictureFile);
        if (!saved.empty()) imagePath = saved;
    }
    const std::string link =
        personalLink(configSettings().getOr(Settings::kShareSite, ""), playermodel::getInstance().playerid);
    // The result may come after the player has closed the overlay; the notice still shows then,
    // and only the close is skipped.
    engine::NodeRef<ShareLayer> self(this);
    engine::ShareService& plugin = engine::shareService();
    // Set before share is called, so a result delivered immediately finds its listener.
    plugin.setResultListener([self](engine::ShareResult code, const std::string&) {
        const std::string text = resultText(code);
        if (!text.empty()) {
            global_ShowBlockWords(text,
                                  BlockWordsOptions().withColor(kNoticeColor).withDuration(kNoticeSeconds));
        }
        if (ShareLayer* layer = self.get()) layer->close();
    });
    plugin.share(shareInfo(link, imagePath));
}

void ShareLayer::close() {
    removeFromParentAtFrameEnd();
}
