/*
 * Routes a logout code by the scene on show. On the login scene the registered logout takes it, or
 * the session's own when none is registered or its owner is gone. Elsewhere the session is closed
 * and a dialog is put up, whose confirmation ends the program or replaces the scene.
 */
#include "controller/global_logout.h"

#include <memory>

#include "controller/ManagerFeedback.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "network/network.h"
#include "network/scene_util.h"

namespace {

void confirm(int code) {
    auto* director = engine::Director::getInstance();
    if (code == LOGOUT_ABNORMAL) {
        director->end();
        return;
    }
    director->replaceScene(login_scene_routes::getInstance().create(true));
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
    // The owner is checked before the call because the stored function may refer to a scene that
    // no longer exists.
    if (!logout_ || logoutOwner_.isGone()) return false;
    engine::guard([&] { logout_(code); });
    return true;
}

std::unique_ptr<engine::Scene> login_scene_routes::create(bool fromLogout) const {
    if (create_ && !createOwner_.isGone()) {
        // A registered creator that returns null also falls through to the bare scene.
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
    // Closing comes before the scene checks, so the session ends even when no dialog can be added.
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
    // The code is captured by value, since the confirmation can come after this call has returned.
    managerFeedback().showLogoutDialog(*scene, code, [code] { confirm(code); });
}
