/*
 * Runs the hot update between launch and login. init builds the view and then starts the asset
 * manager, which update polls on each frame. A newer version leads from checkUpdate to the size
 * table, then to a question or straight to the download, whose callbacks drive the status line,
 * the bar and the running figures. Success, an up-to-date game and repeated file errors lead to
 * goToLogin, while network failures and a new client end in a dialog. The retry count errors_ is
 * shared by the network and file errors.
 */
#include "view/Scene/UpdateScene.h"

#include "config.h"
#include "controller/device_manager.h"
#include "controller/global_log.h"
#include "controller/storage.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/update/AssetsManager.h"
#include "engine/update/UpdateFormats.h"
#include "settings.h"
#include "view/Scene/LoginScene.h"

namespace {

constexpr float kCentreX = 320;
constexpr float kCentreY = 568;
constexpr float kBarY = 120;  // the bar's centre line, near the bottom
// The left end is half the bar's width from the centre; setBar and onProgress measure their
// positions from here.
constexpr float kBarLeft = kCentreX - UpdateScene::kBarWidth / 2;
constexpr uint64_t kBytesPerMegabyte = 1048576;

// Ties the scene's plain number to the engine's enum, so a change to one of them alone stops the
// build.
static_assert(UpdateScene::kErrorNewClient == static_cast<int>(engine::UpdateErrorCode::NewClient));

// A size setting in bytes; the default when unset or not a positive whole number.
uint64_t byteSetting(const char* key, uint64_t fallback) {
    const std::string text = configSettings().getOr(key, "");
    // An unset value takes the default silently; a malformed one also leaves a log line.
    if (text.empty()) return fallback;
    try {
        size_t used = 0;
        const unsigned long long value = std::stoull(text, &used);
        // stoull stops at the first character that is not a digit, so "10MB" gives used = 2
        // against a size of 4 and is refused. It also accepts a minus sign and wraps the value
        // round, which would turn "-1" into a huge limit, hence the look at the first character.
        // Text without digits and numbers too large throw and end at the default too.
        if (used == text.size() && value > 0 && text[0] != '-') return value;
    } catch (const std::exception&) {
    }
    cclog("UpdateScene: setting \"%s\" is not a byte count; using %llu", key,
          static_cast<unsigned long long>(fallback));
    return fallback;
}

const char* networkWords(int kind) {
    switch (kind) {
        case NETWORK_WIFI:
            return "当前使用WIFI连接";
        case NETWORK_MOBILE:
            return "当前使用移动数据网络";
        // Covers NETWORK_NONE and any kind not named above.
        default:
            return "当前无网络连接";
    }
}

}  // namespace

// Index must lie within kRunnerFigures; buildView uses 0 to 2 and gives the figures these names as
// children.
std::string UpdateScene::runnerName(int index) {
    return std::string("runner_") + kRunnerFigures[index];
}

std::unique_ptr<engine::Scene> UpdateScene::createScene() {
    return engine::createNode<UpdateScene>();
}

UpdateScene::UpdateScene() = default;
UpdateScene::~UpdateScene() = default;

bool UpdateScene::init() {
    setName(kName);
    // The stored code follows the configuration's version at every launch.
    auto& store = storage::keyValues();
    // Done before setUpAssetsManager, which hands this same store and key to the asset manager for
    // its version.
    const std::string stored = store.getString(kVersionKey);
    if (stored.empty() || stored != config().version) {
        store.setString(kVersionKey, config().version);
        store.flush();
    }
    // The view comes first because the asset manager's callbacks write to status_, bar_, logo_ and
    // the runners, and setUpAssetsManager already starts the check.
    buildView();
    setUpAssetsManager();
    return true;
}

void UpdateScene::onEnter() {
    cclog("UpdateScene: entered");
    // Without this update is not called and the asset manager is never polled.
    scheduleUpdate();
}

void UpdateScene::update(double) {
    if (assets_) assets_->poll();
}

// ---- The view

void UpdateScene::buildView() {
    // The z-orders run from the background at 0 up to the runners at 7. The scene owns the nodes;
    // the members set here are plain pointers into its children, so none of those may be removed
    // while the callbacks can still run.
    auto bg = engine::Sprite::create("mainScenebg/loginBG.jpg");
    bg->setPosition(kCentreX, kCentreY);
    addChild(std::move(bg), 0, std::string("bg"));
    auto logo = engine::Sprite::create("mainScenebg/flash.png");
    logo->setPosition(kCentreX, kCentreY);
    logo_ = addChild(std::move(logo), 1, std::string(kLogo));

    auto frame = engine::Sprite::create("update/load.png");
    frame->setPosition(kCentreX, kBarY);
    addChild(std::move(frame), 2, std::string("bar_frame"));
    auto barBg = engine::Sprite::create("update/upgrade_background.png");
    barBg->setPosition(kCentreX, kBarY);
    addChild(std::move(barBg), 3, std::string("bar_background"));
    auto bar = engine::LoadingBar::create("update/upgrade.png");
    bar->setDirection(engine::LoadingBar::Direction::Left);
    bar->setScale9Enabled(true);
    bar->setContentSize({kBarWidth, kBarHeight});
    bar->setPosition({kCentreX, kBarY});
    bar->setPercent(0);
    bar_ = addChild(std::move(bar), 4, std::string(kBar));
    auto slider = engine::Sprite::create("update/sp.png");
    // The slider starts at the bar's left end, matching the 0 percent set on the bar.
    slider->setPosition(kBarLeft, kBarY);
    slider_ = addChild(std::move(slider), 5, std::string(kSlider));

    auto status = engine::Text::create("检查更新。。。", "fonts/W5.ttf", 18);
    status->setPosition({kCentreX, kBarY - 30});
    status_ = addChild(std::move(status), 6, std::string(kStatus));

    for (int i = 0; i < 3; ++i) {
        const std::string figure = std::string("update/") + kRunnerFigures[i];
        auto runner = engine::SkeletonNode::create(figure + ".json", figure + ".atlas");
        runner->setAnimation(0, kRunnerAnimation, true);
        runner->setScale(kRunnerScale);
        // The figures stay hidden until onProgress shows the one whose turn it is.
        runner->setVisible(false);
        runners_[i] = addChild(std::move(runner), 7, runnerName(i));
    }
}

void UpdateScene::setStatus(const std::string& text) {
    status_->setString(text);
}

// Moves the bar and its slider together: at 25 percent the slider stands a quarter of kBarWidth to
// the right of kBarLeft.
void UpdateScene::setBar(float percent) {
    bar_->setPercent(percent);
    slider_->setPositionX(kBarLeft + kBarWidth * percent / 100);
}

void UpdateScene::hideLogo() {
    // A fade from fadeLogo may still be running, so it is stopped before the logo is hidden.
    logo_->stopAllActions();
    logo_->setVisible(false);
}

void UpdateScene::fadeLogo() {
    logo_->runAction(
        engine::Sequence::create(engine::FadeOut::create(kLogoFadeSeconds), engine::Hide::create()));
}

// ---- The asset manager

void UpdateScene::setUpAssetsManager() {
    // The key, limits, roots, version store and callbacks are all set before checkUpdate, the call
    // that starts the work.
    const ConfigTable& c = config();
    assets_ = std::make_unique<engine::AssetsManager>(c.src_location, c.version_location,
                                                      engine::FileUtils::getInstance()->getWritablePath());
    assets_->setPublicKey(configSettings().getOr(Settings::kUpdatePublicKey, ""));
    engine::ZipLimits limits;
    // The limits' own defaults serve as the fallback, so an unset or malformed setting leaves them
    // unchanged.
    limits.maxEntryBytes = byteSetting(Settings::kUpdateMaxEntryBytes, limits.maxEntryBytes);
    limits.maxTotalBytes = byteSetting(Settings::kUpdateMaxTotalBytes, limits.maxTotalBytes);
    assets_->setLimits(limits);
    assets_->setAllowedRoots({"src", "res"});  // what the search paths look into
    assets_->setVersionStore(&storage::keyValues(), kVersionKey);
    // The error text is dropped; onError decides by the code alone.
    assets_->setCallbacks([this](engine::UpdateErrorCode code, const std::string&) { onError(code); },
                          [this](int percent) { onProgress(percent); }, [this] { onSuccess(); });
    assets_->setConnectionTimeout(kConnectionTimeout);
    assets_->checkUpdate([this](bool newer) {
        if (!newer) return;  // the error callback has decided
        fadeLogo();
        setStatus("");
        askAboutUpdate();
    });
}

void UpdateScene::askAboutUpdate() {
    assets_->fetchText(config().updateinfo_location,
                       [this](bool fetched, const std::string& text) { onUpdateSize(fetched, text); });
}

void UpdateScene::onUpdateSize(bool fetched, const std::string& text) {
    if (!fetched) {
        cclog("UpdateScene: the update-size table cannot be fetched");
        // A failed fetch counts as a network error, so it shares the retry count with the
        // download.
        onError(engine::UpdateErrorCode::Network);
        return;
    }
    // The size is looked up for the version the configuration holds now. Without an entry there is
    // nothing to ask about, and the download starts at once.
    const std::optional<uint64_t> size = engine::updateSizeFor(text, config().version);
    if (!size) {
        cclog("UpdateScene: the update-size table has no size for %s; updating without asking",
              config().version.c_str());
        startUpdate();
        return;
    }
    const uint64_t bytes = *size;
    // A size of exactly kAskAboveBytes still downloads without asking; the dialog is for anything
    // larger.
    if (bytes <= kAskAboveBytes) {
        startUpdate();
        return;
    }
    showAskDialog(bytes);
}

void UpdateScene::startUpdate() {
    assets_->update();
}

void UpdateScene::onProgress(int percent) {
    // A negative percentage leaves the status, the bar and the figures as they are.
    if (percent < 0) return;
    setStatus("正在下载更新包" + std::to_string(assets_->getCurrentPackageNumber()) + " (" +
              std::to_string(percent) + "% ...)");
    setBar(static_cast<float>(percent));

    for (int i = 0; i < 3; ++i) runners_[i]->setVisible(i == currentRunner_);
    engine::Node* runner = runners_[currentRunner_];
    // The percentage at which this figure was last placed, held by reference so that the
    // assignments below are kept for the next report. Zero means it is not on its way yet.
    float& placed = runnerPercent_[currentRunner_];
    // A figure under way moves by the difference: from 40 to 55 percent it runs 15 percent of the
    // bar's width. One at zero is put directly in place, slightly left of the progress point and
    // above the bar.
    if (placed > 0) {
        runner->runAction(
            engine::MoveBy::create(kRunnerMoveSeconds, {kBarWidth * (percent - placed) / 100, 0}));
    } else {
        runner->setPosition(kBarLeft + kBarWidth * percent / 100 - 20, kBarY + kBarHeight / 2 + 10);
    }
    placed = static_cast<float>(percent);
    if (percent >= 100) {  // the next package is run by the next figure
        // Clearing the mark makes this figure start afresh when its turn comes round again. The
        // turns go 0, 1, 2 and back to 0, and the next figure becomes visible with the next
        // report.
        placed = 0;
        currentRunner_ = (currentRunner_ + 1) % 3;
    }
}

// Decides how the scene goes on after the asset manager reports a code. Network and file errors
// restart the update while errors_ is at most kMaxErrors, and the one after that gives up. Since
// both kinds raise the same counter, a mix of them uses up the attempts together.
void UpdateScene::onError(engine::UpdateErrorCode code) {
    using engine::UpdateErrorCode;
    switch (code) {
        case UpdateErrorCode::NoNewVersion:
            setStatus("游戏已是最新版本");
            bar_->setPercent(100);
            goToLogin();
            return;
        case UpdateErrorCode::NewClient:
            fadeLogo();
            setStatus("有新客户端可下载");
            showNewClientDialog();
            return;
        case UpdateErrorCode::Network:
            ++errors_;
            if (errors_ <= kMaxErrors) {
                startUpdate();
                return;
            }
            hideLogo();
            setStatus("网络连接失败");
            // Giving up on the network waits for the player instead of going on to login.
            showRetryDialog();
            return;
        case UpdateErrorCode::CreateFile:
        case UpdateErrorCode::Uncompress:
            hideLogo();
            setStatus("更新中...");
            ++errors_;
            if (errors_ <= kMaxErrors) {
                startUpdate();
                return;
            }
            setStatus("更新失败");
            // After repeated file errors the game goes on to login without the update, and no
            // dialog is shown.
            goToLogin();
            return;
    }
}

void UpdateScene::onSuccess() {
    hideLogo();
    setStatus("更新成功!!!");
    setBar(100);
    for (engine::Node* runner : runners_) runner->setVisible(false);
    // The configuration is read again before the wait ends, so it is in place when goToLogin has
    // the login scene built.
    reloadConfig();
    scheduleOnce([this](double) { goToLogin(); }, kSuccessWaitSeconds);
}

void UpdateScene::goToLogin() {
    // Several roads can lead here; the flag makes sure the scene is replaced only once.
    if (leaving_) return;
    leaving_ = true;
    // On the next frame, so the status of this one shows.
    scheduleOnce(
        [](double) {
            engine::Director::getInstance()->replaceScene(
                engine::TransitionFade::create(kFadeSeconds, LoginScene::createScene()));
        },
        0);
}

// ---- Dialogs

engine::Node* UpdateScene::showDialog(const char* name, const std::string& text, const char* buttonName,
                                      const std::string& buttonTitle) {
    // A dialog of the same name is replaced, so pointers to the earlier one must not be used
    // afterwards. The layer returned belongs to the scene, and callers find the button in it by
    // buttonName to attach their own listener.
    removeChildByName(name);
    auto layer = engine::Layer::create();
    auto box = engine::Scale9Sprite::create("update/box.png", engine::Rect(65, 60, 51, 20));
    box->setPreferredSize({500, 240});
    box->setPosition(kCentreX, kCentreY);
    layer->addChild(std::move(box), 0, std::string("box"));

    auto label = engine::Text::create(text, "fonts/new1.ttf", 27);
    label->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    label->setPosition({kCentreX, kCentreY + 40});
    layer->addChild(std::move(label), 1, std::string("text"));

    auto button =
        engine::Button::create("update/button.png", "update/button_on.png", "update/button_off.png");
    button->setScale9Enabled(true);
    button->setContentSize({200, 64});
    button->setTitleText(buttonTitle);
    button->setTitleFontSize(30);
    button->setPosition({kCentreX, kCentreY - 60});
    layer->addChild(std::move(button), 1, std::string(buttonName));
    return addChild(std::move(layer), kDialogZ, std::string(name));
}

void UpdateScene::showAskDialog(uint64_t bytes) {
    // Without a device manager the dialog says there is no connection.
    const int network = DeviceManager ? DeviceManager->getInternetConnectionStatus() : NETWORK_NONE;
    // Whole megabytes, rounded down: 5767168 bytes are 5.5 MB and show as 5.
    const std::string text =
        "有更新可下载(共计" + std::to_string(bytes / kBytesPerMegabyte) + "MB)\n" + networkWords(network);
    engine::Node* dialog = showDialog(kAskDialog, text, kDownloadButton, "下载更新");
    auto* button = dialog->getChildByName<engine::Button>(kDownloadButton);
    button->addClickEventListener([this, dialog](engine::Widget* sender) {
        sender->setBright(false);  // acts once
        dialog->removeFromParent();
        startUpdate();
    });
}

void UpdateScene::showNewClientDialog() {
    engine::Node* dialog =
        showDialog(kNewClientDialog, "有新客户端可用，是否前往下载？", kDownloadButton, "下载更新");
    auto* button = dialog->getChildByName<engine::Button>(kDownloadButton);
    button->addClickEventListener([](engine::Widget* sender) {
        sender->setBright(false);  // acts once; the scene stays on this dialog
        const std::string page = configSettings().getOr(Settings::kNewClientUrl, "");
        // Without a page only the log line is written, and the dialog stays.
        if (page.empty()) {
            cclog("UpdateScene: no download page is set for a new client");
            return;
        }
        if (DeviceManager) DeviceManager->openURL(page);
    });
}

void UpdateScene::showRetryDialog() {
    engine::Node* dialog = showDialog(kRetryDialog, "网络连接失败", kRetryButton, "重试");
    auto* button = dialog->getChildByName<engine::Button>(kRetryButton);
    button->addClickEventListener([this, dialog](engine::Widget* sender) {
        sender->setBright(false);
        dialog->removeFromParent();
        // Gives the new attempt the full number of silent restarts; otherwise the next network
        // error would bring this dialog straight back.
        errors_ = 0;
        setStatus("检查更新。。。");
        startUpdate();
    });
}
