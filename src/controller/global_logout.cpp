#include "controller/global_logout.h"

#include <memory>

#include "data/constants.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "network/network.h"
#include "network/scene_util.h"

namespace {

constexpr float kBoxWidth = 500;
constexpr float kBoxHeight = 300;
constexpr const char* kBoxFrame = "public/public/UI_public_box_2.png";
constexpr const char* kButtonFrame = "public/public/UI_public_button_6.png";
constexpr const char* kButtonPressedFrame = "public/public/UI_public_button_6_on.png";
constexpr uint8_t kShadeOpacity = 150;
constexpr const char* kDialogFont = "fonts/new1.ttf";
constexpr float kTitleSize = 30;
constexpr float kTextSize = 25;
constexpr const char* kConfirmText = "确定";

void confirm(int code) {
    auto* director = engine::Director::getInstance();
    if (code == LOGOUT_ABNORMAL) {
        director->end();
        return;
    }
    director->replaceScene(login_scene_routes::getInstance().create(true));
}

// Stand-in for DialogLayer: a shade that takes every touch, a box with the
// title, the text and one confirm button that acts once.
std::unique_ptr<engine::Node> makeDialog(int code) {
    const LogoutTexts texts = logoutTexts(code);
    const float w = static_cast<float>(data::SCREEN_WIDTH);
    const float h = static_cast<float>(data::SCREEN_HEIGHT);

    auto shade = engine::Layout::create();
    shade->setName(LOGOUT_DIALOG_NAME);
    shade->setContentSize({w, h});
    shade->setTouchEnabled(true);
    shade->setSwallowTouches(true);
    shade->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
    shade->setBackGroundColor({0, 0, 0});
    shade->setBackGroundColorOpacity(kShadeOpacity);

    auto box = engine::Layout::create();
    box->setName("box");
    box->setContentSize({kBoxWidth, kBoxHeight});
    box->setPosition((w - kBoxWidth) / 2, (h - kBoxHeight) / 2);
    box->setBackGroundImage(kBoxFrame, engine::ImageSource::Frame);
    box->setBackGroundImageScale9Enabled(true);

    auto title = engine::Text::create(texts.title, kDialogFont, kTitleSize);
    title->setName("title");
    title->setPosition(kBoxWidth / 2, kBoxHeight - 45);
    box->addChild(std::move(title));

    auto text = engine::Text::create(texts.text, kDialogFont, kTextSize);
    text->setName("text");
    text->setTextAreaSize({kBoxWidth - 40, 0});
    text->setPosition(kBoxWidth / 2, kBoxHeight / 2 + 10);
    box->addChild(std::move(text));

    auto button = engine::Button::create(kButtonFrame, kButtonPressedFrame, "", engine::ImageSource::Frame);
    button->setName("button_confirm");
    button->setTitleText(kConfirmText);
    button->setTitleFontSize(28);
    button->setScale9Enabled(true);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({200, 70});
    button->setPosition(kBoxWidth / 2, 60);
    engine::NodeRef<engine::Node> dialog(shade.get());
    button->addClickEventListener([code, dialog](engine::Widget* sender) {
        sender->setTouchEnabled(false);  // acts once
        if (engine::Node* node = dialog.get()) node->removeFromParentAtFrameEnd();
        confirm(code);
    });
    box->addChild(std::move(button));

    shade->addChild(std::move(box));
    return shade;
}

}  // namespace

LogoutTexts logoutTexts(int code) {
    switch (code) {
        case LOGOUT_MAINTENANCE:
            return {"下线通知", "\n书苑放假维护中，可以安心休息啦(`W`)"};
        case LOGOUT_ELSEWHERE:
            return {"异地登录通知", "\n书苑AI助理检测到你已在其他设备登录~"};
        case LOGOUT_ABNORMAL:
            return {"账号状态异常", "\n书苑检测到你有异常违纪行为，请重新登录！"};
        case LOGOUT_NETWORK:
            return {"检查网络", "\n与灵械终端失去连接，请检查网络后重新登陆！"};
        default:
            return {"", ""};
    }
}

void login_scene_routes::setLogout(Owner owner, std::function<void(int code)> logout) {
    logoutOwner_ = std::move(owner);
    logout_ = std::move(logout);
}

void login_scene_routes::setCreate(Owner owner,
                                   std::function<std::unique_ptr<engine::Scene>(bool fromLogout)> create) {
    createOwner_ = std::move(owner);
    create_ = std::move(create);
}

bool login_scene_routes::logout(int code) const {
    if (!logout_ || logoutOwner_.isGone()) return false;
    engine::guard([&] { logout_(code); });
    return true;
}

std::unique_ptr<engine::Scene> login_scene_routes::create(bool fromLogout) const {
    if (create_ && !createOwner_.isGone()) {
        if (auto scene = create_(fromLogout)) return scene;
    }
    return engine::Scene::create("LoginScene");
}

void global_logout(int code) {
    network& session = network::getInstance();
    if (shownSceneName() == "LoginScene") {
        if (!login_scene_routes::getInstance().logout(code)) session.defaultLoginSceneLogout(code);
        return;
    }
    engine::logf("global_logout: code %d", code);
    session.closeForLogout(code);

    engine::Scene* scene = shownScene();
    if (!scene) {
        engine::logf("global_logout: no running scene, no dialog shown");
        return;
    }
    if (scene->getChildByName(LOGOUT_DIALOG_NAME)) {
        engine::logf("global_logout: a logout dialog is shown already; code %d adds none", code);
        return;
    }
    scene->addChild(makeDialog(code), LOGOUT_DIALOG_Z);
}
