#pragma once
// The client booted headless against the in-process server up to the login
// scene, with what the login tests share: a stored account written before
// boot (as an earlier run left it), panels and edit boxes by path, the rising
// texts showing, the field shakes, and the requests the server received.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controller/account/account_manager.h"
#include "controller/account/account_store.h"
#include "devserver/Server.h"
#include "engine/net/Base64.h"
#include "engine/scene/Label.h"
#include "engine/storage/FileCredentialStore.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "support/GameDriver.h"
#include "support/SessionServer.h"
#include "view/Layer/LoginLayer.h"
#include "view/Scene/LoginScene.h"

namespace logintest {

inline constexpr const char* kName = "pilot01";
inline constexpr const char* kPassword = "secret99";
inline constexpr const char* kPhone = "13812345678";

// Edit boxes of the panels, by path.
inline constexpr const char* kLoginName = "panel_login_into/input_name/editbox";
inline constexpr const char* kLoginPassword = "panel_login_into/input_code/editbox";
inline constexpr const char* kRegisterName = "panel_regsiter/input_name/editbox";
inline constexpr const char* kRegisterPassword = "panel_regsiter/input_code/editbox";
inline constexpr const char* kRegisterConfirm = "panel_regsiter/confirm_code/editbox";
inline constexpr const char* kPhoneRegisterPhone = "panel_phone_register/input_name/editbox";
inline constexpr const char* kPhoneRegisterCode = "panel_phone_register/input_phone_code/editbox";
inline constexpr const char* kPhoneRegisterPassword = "panel_phone_register/input_code/editbox";
inline constexpr const char* kPhoneRegisterConfirm = "panel_phone_register/confirm_code/editbox";
inline constexpr const char* kFindPhone = "panel_find/input_name/editbox";
inline constexpr const char* kFindCode = "panel_find/input_name/editbox_1";
inline constexpr const char* kFindPassword = "panel_find/input_code/editbox";
inline constexpr const char* kFindConfirm = "panel_find/confirm_code/editbox";
inline constexpr const char* kBindPhone = "panel_bind/input_name/editbox";
inline constexpr const char* kBindCode = "panel_bind/input_code/editbox";

class LoginTest : public ::testing::Test {
protected:
    LoginTest() { net_ = game_.addExtension<rktest::SessionServer>(); }

    devserver::Server& server() { return net_->server(); }

    // ---- Before boot: the device as an earlier run left it.
    void storeRegistered(const std::string& name, const std::string& password) {
        engine::KeyValueStore values(game_.writablePath());
        values.setBool(account_store::REGISTER_STATUS_KEY, true);
        values.setInt(account_store::USERID_KEY, -1);
        values.setString(account_store::PLAYERNAME_KEY, engine::base64Encode(name));
        engine::FileCredentialStore(game_.writablePath()).set(account_store::PASSWORD_ENTRY, password);
    }
    void storeGuest(int64_t guestid) {
        engine::KeyValueStore values(game_.writablePath());
        values.setInt(account_store::USERID_KEY, static_cast<int>(guestid));
    }
    void useTestBackend() {
        game_.writeWritableFile("res/config.json", R"({"packagechannel": "develop_win32"})");
    }

    // ---- Running.
    // Boots and runs until the login scene stands (its automatic step has run).
    void bootToLogin() {
        game_.boot();
        ASSERT_TRUE(runUntil([&] { return game_.sceneName() == LoginScene::kName && loginScene(); }, 5));
        game_.advance(0.5);  // the fade from the update scene, the automatic step
    }
    bool runUntil(const std::function<bool()>& done, double seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            game_.stepFrames(1);
        }
        return done();
    }
    // Runs until the panel of `key` stands shown (its fade in done).
    bool waitForPanel(const std::string& key, double seconds = 5) {
        return runUntil([&] { return panelShown(key); }, seconds);
    }

    // ---- Looking.
    LoginScene* loginScene() const { return dynamic_cast<LoginScene*>(game_.scene()); }
    LoginLayer* layer() const { return loginScene() ? loginScene()->layer() : nullptr; }
    bool panelShown(const std::string& key) const {
        engine::Widget* p = layer() ? layer()->panel(key) : nullptr;
        return p && p->isVisible() && p->getOpacity() == 255 && layer()->curpanel() == key;
    }
    engine::EditBox* box(const std::string& path) const {
        return dynamic_cast<engine::EditBox*>(game_.find(path));
    }
    engine::Button* button(const std::string& path) const {
        return dynamic_cast<engine::Button*>(game_.find(path));
    }
    std::string textOf(const std::string& path) const {
        auto* t = dynamic_cast<engine::Text*>(game_.find(path));
        return t ? t->getString() : "<no text at " + path + ">";
    }
    // Labels and texts on the shown scene whose text is `text` (rising texts, notices).
    int showing(const std::string& text) const { return countTexts(game_.scene(), text); }
    static int countTexts(const engine::Node* node, const std::string& text) {
        if (!node) return 0;
        int n = 0;
        if (auto* label = dynamic_cast<const engine::Label*>(node); label && label->getString() == text) ++n;
        if (auto* t = dynamic_cast<const engine::Text*>(node); t && t->getString() == text) ++n;
        for (engine::Node* child : node->getChildren()) n += countTexts(child, text);
        return n;
    }
    // How far each node at `paths` rose over the next 0.1 s: 5 for a field whose shake just
    // began, 0 for one standing still.
    std::vector<float> riseOverATenth(const std::vector<std::string>& paths) {
        std::vector<float> before;
        for (const std::string& p : paths)
            before.push_back(game_.find(p) ? game_.find(p)->getPositionY() : -1e6f);
        game_.stepFrames(6);
        std::vector<float> rise;
        for (size_t i = 0; i < paths.size(); ++i) {
            engine::Node* node = game_.find(paths[i]);
            rise.push_back(node ? node->getPositionY() - before[i] : -1e6f);
        }
        return rise;
    }

    // ---- Acting.
    void typeAndFinish(const std::string& path, const std::string& text) {
        game_.type(path, text);
        game_.endEditing(path);
    }
    // The requests the server received, by name, in order.
    std::vector<std::string> requestNames() const {
        std::vector<std::string> names;
        for (const auto& r : net_->server().requests()) names.push_back(r.name);
        return names;
    }

    rktest::GameDriver game_;
    rktest::SessionServer* net_ = nullptr;
};

}  // namespace logintest
