/*
 * Drives the login screen as a set of panels in one layout, of which one is current at a time.
 * switchPanel fades from the current panel to the next and runs its set-up, which fills the fields
 * and binds the buttons from PanelArgs: an account and a way back. The phone panels are set up by
 * LoginPhonePanels, the others here. Network answers arrive later, so callbacks hold NodeRefs and
 * check them, and the user centre and the game login also use counters to tell a current answer
 * from an outdated one. A successful game login replaces the scene with the loading scene.
 */
#include "view/Layer/LoginLayer.h"

#include "controller/global_func.h"
#include "controller/net_feedback.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "proto/Results.h"
#include "view/Layer/DialogLayer.h"
#include "view/Layer/LoginPhonePanels.h"
#include "view/Layer/PublishnoticeLayer.h"
#include "view/Scene/LoadingScene.h"

namespace {

constexpr const char* kPasswordHint = "密码由数字与字母组成， 6-24位";
constexpr float kAccountLabelY = 200;
constexpr float kSwitchBoxWidth = 500;
constexpr float kSwitchBoxHeight = 250;
constexpr int kMessageBoxZ = 100;

struct PanelName {
    const char* key;
    const char* widget;
};
// Maps the keys used in code to the layout's widget names, which must match it letter for letter:
// panel_register and panel_regsiter are two different panels.
constexpr PanelName kPanels[] = {
    {"choose", "panel_login"},
    {"login", "panel_login_into"},
    {"registerchoose", "panel_register"},
    {"register", "panel_regsiter"},
    {"phoneregister", "panel_phone_register"},
    {"find", "panel_find"},
    {"bind", "panel_bind"},
    {"usercenter", "panel_user_center"},
    {"enter", "panel_enter"},
};

}  // namespace

LoginLayer::LoginLayer(LoginRoads& roads) : Screen("LoginLayer", kLayout), roads_(roads) {
    if (auto* root = dynamic_cast<engine::Layout*>(layoutRoot())) root->setBackGroundImage(data::LOGINBG);
    registerTexture({data::LOGINBG});
    lookUpPanels();
    // Made after lookUpPanels, so the panel list is already filled when the phone panels receive
    // this layer.
    phonePanels_ = std::make_unique<LoginPhonePanels>(*this);
}

// Defined here, where LoginPhonePanels is a complete type, because the unique_ptr that owns it
// needs that to delete it.
LoginLayer::~LoginLayer() = default;

// Leaves each panel both hidden and transparent, so that the first FadeIn starts from nothing. No
// panel shows until switchPanel is called.
void LoginLayer::lookUpPanels() {
    for (const PanelName& p : kPanels) {
        engine::Widget* widget = require<engine::Widget>(p.widget);
        widget->setVisible(false);
        widget->setOpacity(0);
        panelList_[p.key] = widget;
    }
}

const char* LoginLayer::panelWidget(const std::string& key) {
    for (const PanelName& p : kPanels) {
        if (key == p.key) return p.widget;
    }
    return nullptr;
}

// Gives null for a key without a panel, which switchPanel relies on for an unknown target and for
// having no current panel yet.
engine::Widget* LoginLayer::panel(const std::string& key) const {
    auto it = panelList_.find(key);
    return it == panelList_.end() ? nullptr : it->second;
}

// Stops the timers that could otherwise fire after the screen has gone.
void LoginLayer::onScreenExit() {
    phonePanels_->stopCountdowns();
    enterTimeout_.cancel();
}

// ============================================================ switching

void LoginLayer::switchPanel(const std::string& key, PanelArgs args) {
    // Looked up before anything changes, so an unknown key leaves the current panel and a login
    // under way untouched.
    engine::Widget* next = panel(key);
    if (!next) {
        engine::logf("LoginLayer: no panel \"%s\"", key.c_str());
        return;
    }
    finishEnterAttempt(false);  // a game login under way belongs to the enter panel being left
    engine::Widget* shown = panel(curpanel_);
    // Switching to the panel already shown skips the fade-out, but its set-up still runs again
    // with the new arguments.
    if (shown && shown != next) {
        // Ends a fade still running from an earlier switch, whose last step would otherwise show
        // or hide the panel at the wrong time.
        shown->stopAllActions();
        shown->runAction(
            engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::Hide::create()));
    }
    curpanel_ = key;
    // The next panel may still be fading out from a quick switch back; without this its pending
    // Hide could make it vanish. The delay then lets the old panel fade first, so the change takes
    // twice kFadeSeconds.
    next->stopAllActions();
    next->runAction(engine::Sequence::create(engine::DelayTime::create(kFadeSeconds), engine::Show::create(),
                                             engine::FadeIn::create(kFadeSeconds)));
    // Runs at once, while the fades are only starting, so the contents are ready before the panel
    // becomes visible.
    runSetUp(key, args);
}

// A key added to kPanels needs a line here as well; without one its panel would appear with no
// set-up.
void LoginLayer::runSetUp(const std::string& key, const PanelArgs& args) {
    if (key == "choose") return initPanelchoose();
    if (key == "login") return initPanellogin(args);
    if (key == "registerchoose") return initPanelregisterchoose(args);
    if (key == "register") return initPanelregister(args);
    if (key == "usercenter") return initPanelusercenter(args);
    if (key == "enter") return initPanelenter(args);
    if (key == "phoneregister") return phonePanels_->initPanelphoneregister(args);
    if (key == "find") return phonePanels_->initPanelfind(args);
    if (key == "bind") return phonePanels_->initPanelbind(args);
}

// ============================================================ helpers

void LoginLayer::bindClick(engine::Button* button, std::function<void()> action) {
    onClick(button, [action = std::move(action)](engine::Widget*) { action(); });
}

// A registered account shows its player name; a guest shows the prefix followed by the user id.
std::string LoginLayer::accountTitle(const AccountInfo& account) {
    if (account.registerstatus) return account.playername;
    return GUEST_NAME_PREFIX + std::to_string(account.userid);
}

// ============================================================ choose

void LoginLayer::initPanelchoose() {
    engine::Button* guest = button("panel_login/button_fastlogin");
    lightButton(guest);
    // The button is held through a NodeRef, since the login may answer after the button is gone.
    bindClick(guest, [this, ref = engine::NodeRef<engine::Button>(guest)] {
        dimButton(ref.get());
        roads_.guestLogin([ref] { lightButton(ref.get()); });
    });
    engine::Button* account = button("panel_login/button_login");
    lightButton(account);
    bindClick(account, [this, ref = engine::NodeRef<engine::Button>(account)] {
        // The two callbacks given to playerLogin relight this button and reopen this panel; the
        // second also relights the guest button, because the set-up runs again.
        dimButton(ref.get());
        roads_.playerLogin(
            std::nullopt, [ref] { lightButton(ref.get()); }, [this] { switchPanel("choose"); });
    });
    // This panel takes no arguments, so there is no way back to offer.
    button("panel_login/return")->setVisible(false);
}

// ============================================================ login

void LoginLayer::initPanellogin(const PanelArgs& args) {
    loginName_.create(holder("panel_login_into/input_name"), {"用户名/手机号"});
    loginPassword_.create(holder("panel_login_into/input_code"), {kPasswordHint, true});
    if (args.account) {
        if (!args.account->playername.empty()) loginName_.setText(args.account->playername);
        if (!args.account->password.empty()) loginPassword_.setText(args.account->password);
    }
    // Reopens this panel with the same arguments, its own way back included, so nested calls form
    // a back stack. From the user centre to login to find, back in find reopens login, whose back
    // still leads to the user centre.
    auto again = [this, args] { switchPanel("login", args); };
    engine::NodeRef<LoginLayer> self(this);

    engine::Button* registerButton = button("panel_login_into/button_register");
    lightButton(registerButton);
    bindClick(registerButton, [this, self, again, ref = engine::NodeRef<engine::Button>(registerButton)] {
        dimButton(ref.get());
        // The first callback carries on once connected; the second only makes the button usable
        // again.
        roads_.connectThen(
            [self, again, ref] {
                if (!self) return;
                self->switchPanel("registerchoose", {std::nullopt, again});
                lightButton(ref.get());
            },
            [ref] { lightButton(ref.get()); });
    });

    engine::Button* loginButton = button("panel_login_into/button_login");
    lightButton(loginButton);
    bindClick(loginButton, [this, self, ref = engine::NodeRef<engine::Button>(loginButton)] {
        dimButton(ref.get());
        roads_.connectThen(
            [self, ref] {
                LoginLayer* layer = self.get();
                if (!layer) return;
                // The fields are read after the connection is made, not at the tap, so text edited
                // while waiting counts.
                const std::string name = layer->loginName_.text();
                const std::string password = layer->loginPassword_.text();
                if (name.empty() || password.empty()) {
                    (name.empty() ? layer->loginName_ : layer->loginPassword_).shake();
                    lightButton(ref.get());
                    return;
                }
                // Code 1 leads to the enter panel; with other codes the player stays here. The
                // button is relit in both cases.
                account_manager::getInstance().playerLogin({name, password},
                                                           [self, ref](int code, const AccountInfo& account) {
                                                               if (!self) return;
                                                               if (code == 1)
                                                                   self->switchPanel("enter", {account, {}});
                                                               lightButton(ref.get());
                                                           });
            },
            [ref] { lightButton(ref.get()); });
    });

    bindClick(button("panel_login_into/button_forget_code"), [this, again] {
        switchPanel("find", {std::nullopt, again});
    });

    engine::Button* back = button("panel_login_into/return");
    // Shown only when the caller supplied somewhere to go back to.
    back->setVisible(static_cast<bool>(args.back));
    bindClick(back, [back = args.back] {
        if (back) back();
    });
}

// ============================================================ registration

void LoginLayer::initPanelregisterchoose(const PanelArgs& args) {
    auto again = [this, args] { switchPanel("registerchoose", args); };
    // The widget names do not tell the destination: button_fastlogin opens registration by name,
    // and button_login opens registration by phone.
    bindClick(button("panel_register/button_fastlogin"), [this, again] {
        switchPanel("register", {std::nullopt, again});
    });
    bindClick(button("panel_register/button_login"), [this, again] {
        switchPanel("phoneregister", {std::nullopt, again});
    });
    bindClick(button("panel_register/return"), [back = args.back] {
        if (back) back();
    });
}

void LoginLayer::initPanelregister(const PanelArgs& args) {
    registerName_.create(holder("panel_regsiter/input_name"), {"用户名由数字与字母组成，6-24位"});
    registerPassword_.create(holder("panel_regsiter/input_code"), {kPasswordHint, true});
    registerConfirm_.create(holder("panel_regsiter/confirm_code"), {kPasswordHint, true});
    registerName_.onEditingEnded(
        [this] { showVerdict(checkAccountName(registerName_.text()), &registerName_); });
    // The two passwords are judged together, so the check hangs on the confirmation field and
    // marks both fields. The first password field has no check of its own when editing ends.
    registerConfirm_.onEditingEnded([this] {
        showVerdict(checkAccountPassword(registerPassword_.text(), registerConfirm_.text()),
                    &registerPassword_, &registerConfirm_);
    });

    engine::Button* submit = button("panel_regsiter/button_login");
    lightButton(submit);
    engine::NodeRef<LoginLayer> self(this);
    bindClick(submit, [this, self, ref = engine::NodeRef<engine::Button>(submit)] {
        const std::string name = registerName_.text();
        const std::string password = registerPassword_.text();
        // The checks at the end of editing only show a verdict, so both are repeated here. A
        // failure returns before the button is dimmed and before anything is sent.
        if (!showVerdict(checkAccountName(name), &registerName_)) return;
        if (!showVerdict(checkAccountPassword(password, registerConfirm_.text()), &registerPassword_,
                         &registerConfirm_))
            return;
        dimButton(ref.get());
        account_manager::getInstance().playerRegister({name, password},
                                                      [self, ref](int code, const AccountInfo& account) {
                                                          LoginLayer* layer = self.get();
                                                          if (!layer) return;
                                                          if (code == 1)
                                                              layer->switchPanel("enter", {account, {}});
                                                          // Code 2 points at the name by shaking its field.
                                                          // The button is relit for any code, so the player
                                                          // can try again.
                                                          if (code == 2) layer->registerName_.shake();
                                                          lightButton(ref.get());
                                                      });
    });

    // This button works without a way back, by going to login, unlike the return button below,
    // which is hidden in that case.
    bindClick(button("panel_regsiter/button_return"), [this, back = args.back] {
        if (back) {
            back();
        } else {
            switchPanel("login");
        }
    });
    engine::Button* back = button("panel_regsiter/return");
    back->setVisible(static_cast<bool>(args.back));
    bindClick(back, [back = args.back] {
        if (back) back();
    });
}

// ============================================================ user centre

void LoginLayer::initPanelusercenter(const PanelArgs& args) {
    // Copied so that the closures below keep the account this showing began with, even if the
    // manager's current account changes.
    const AccountInfo account = args.account.value_or(account_manager::getInstance().accountInfo);
    // The title is set as the placeholder, so the field's own text stays as it was.
    require<engine::TextField>("panel_user_center/input_name/input_describle")
        ->setPlaceHolder(accountTitle(account));
    auto again = [this, args] { switchPanel("usercenter", args); };

    bindClick(button("panel_user_center/button_login"), [this, account] {
        switchPanel("enter", {account, {}});
    });
    bindClick(button("panel_user_center/button_register"), [this, account, again] {
        auto proceed = [this, account, again] { switchPanel("login", {account, again}); };
        // A registered player goes straight to the login panel; a guest is asked first, and the
        // same step runs only on agreement.
        if (account.registerstatus) {
            proceed();
        } else {
            confirmSwitchingGuest(proceed);
        }
    });

    engine::Button* bind = button("panel_user_center/bind");
    // Numbers this showing so that a late answer can be recognised. If showing 1 asks and the
    // panel is set up again as showing 2, the answer to 1 no longer matches and is dropped. The
    // number also rises for guests, so an old answer cannot replace their bind button.
    const uint64_t showing = ++userCenterShowing_;
    if (account.registerstatus) {
        // Stays hidden until the answer is code 1; any other code leaves it hidden.
        bind->setVisible(false);
        engine::NodeRef<LoginLayer> self(this);
        account_manager::getInstance().checkAccountbind(
            [self, showing, again, ref = engine::NodeRef<engine::Button>(bind)](int code) {
                LoginLayer* layer = self.get();
                engine::Button* b = ref.get();
                if (!layer || !b || showing != layer->userCenterShowing_ || code != 1) return;
                b->loadTextures(kBindPhonePicture, kBindPhonePicture, kBindPhonePicture,
                                engine::ImageSource::Frame);
                b->setVisible(true);
                layer->bindClick(b, [layer, again] { layer->switchPanel("bind", {std::nullopt, again}); });
            });
    } else {
        bind->loadTextures(kBindPicture, kBindPicture, kBindPicture, engine::ImageSource::Frame);
        bind->setVisible(true);
        // A guest has no registration to attach a phone to, so the button leads to the choice of
        // registration instead.
        bindClick(bind, [this, again] { switchPanel("registerchoose", {std::nullopt, again}); });
    }

    bindClick(button("panel_user_center/return"), [back = args.back] {
        if (back) back();
    });
}

void LoginLayer::confirmSwitchingGuest(std::function<void()> proceed) {
    // Removes an earlier box by name, so that repeated taps leave a single one.
    removeChildByName(kSwitchGuestBoxName);
    auto box = DialogLayer::create(SWITCH_GUEST_TITLE, SWITCH_GUEST_TEXT, kSwitchBoxWidth, kSwitchBoxHeight,
                                   std::move(proceed), {}, true);
    box->setName(kSwitchGuestBoxName);
    addChild(std::move(box), kMessageBoxZ);
}

// ============================================================ enter

void LoginLayer::initPanelenter(const PanelArgs& args) {
    const AccountInfo account = args.account.value_or(account_manager::getInstance().accountInfo);
    engine::Widget* enterPanel = panel("enter");
    // The label is made once and kept, since this set-up runs at each showing; later showings only
    // change its text.
    if (!accountLabel_) {
        auto strip = engine::Sprite::createWithSpriteFrameName(kAccountLabelFrame);
        strip->setName(kAccountLabelName);
        strip->setPosition(static_cast<float>(data::SCREEN_WIDTH) / 2, kAccountLabelY);
        auto name = engine::Text::create("", ACCOUNT_FIELD_FONT, 24);
        name->setName("name");
        name->setPosition(strip->getContentSize().width / 2, strip->getContentSize().height / 2);
        // The returned pointer stays valid when the strip is then moved into the panel, because
        // only ownership changes hands.
        accountLabel_ = strip->addChild(std::move(name));
        enterPanel->addChild(std::move(strip));
    }
    accountLabel_->setString(accountTitle(account));

    engine::Button* enter = button("panel_enter/button_login_0");
    engine::Button* notice = button("panel_enter/button_notice");
    engine::Button* center = button("panel_enter/Button_7");
    // Needed because leaving this panel during a login ends the attempt without relighting its
    // buttons.
    for (engine::Button* b : {enter, notice, center}) lightButton(b);

    bindClick(enter, [this] { enterGame(); });
    onClick(notice, [this](engine::Widget* sender) { get_notice(sender); });
    // The way back reopens this panel with the same account, not with whatever the manager then
    // holds.
    bindClick(center, [this, account] {
        switchPanel("usercenter", {account, [this, account] { switchPanel("enter", {account, {}}); }});
    });
}

// Starts one login attempt, ended by an answer with code 1 or 3, by the timeout or by a panel
// switch. The three buttons are dimmed first, as each could interfere with the wait.
void LoginLayer::enterGame() {
    for (const char* path :
         {"panel_enter/button_login_0", "panel_enter/button_notice", "panel_enter/Button_7"})
        dimButton(button(path));
    // Each attempt has its own number, and ending it raises the counter again. If this attempt is
    // 5, finishing makes the counter 6, so a later answer or timer carrying 5 is ignored.
    const uint64_t attempt = ++enterAttempt_;
    enterTimeout_.cancel();
    enterTimeout_ = scheduleOnce(
        [this, attempt](double) {
            if (attempt != enterAttempt_) return;
            engine::logf("LoginLayer: the game login got no answer within %.0f s", LOGIN_ANSWER_SECONDS);
            finishEnterAttempt(true);
            global_ShowBlockWords(NET_TERMINAL_LOST_TEXT);
        },
        LOGIN_ANSWER_SECONDS);
    engine::NodeRef<LoginLayer> self(this);
    // The value's type depends on the code: an integer for the loading scene with code 1, a text
    // to show with code 3. Other codes do nothing here, so the attempt stays open until the
    // timeout ends it.
    account_manager::getInstance().login([self, attempt](int code, const engine::Value& value) {
        LoginLayer* layer = self.get();
        if (!layer || attempt != layer->enterAttempt_) return;
        if (code == 1) {
            // The buttons stay dim because the scene is about to be replaced.
            layer->finishEnterAttempt(false);
            engine::Director::getInstance()->replaceScene(LoadingScene::createScene(value.asInteger()));
        } else if (code == 3) {
            layer->finishEnterAttempt(true);
            global_ShowBlockWords(value.asText());
        }
    });
}

// Closes the current attempt by stopping its timer and making its number outdated. Calling it with
// no attempt under way does no harm, which lets switchPanel call it on each change of panel.
void LoginLayer::finishEnterAttempt(bool lightButtons) {
    enterTimeout_.cancel();
    enterTimeout_ = {};
    ++enterAttempt_;
    if (!lightButtons) return;
    for (const char* path :
         {"panel_enter/button_login_0", "panel_enter/button_notice", "panel_enter/Button_7"})
        lightButton(button(path));
}

void LoginLayer::get_notice(engine::Widget* sender) {
    rpc<proto::get_notice_id>(
        {},
        [this](const proto::get_notice_id::Answer& answer) {
            // An answer with another result opens nothing. The board is added to the scene, not to
            // this layer, so switching panels does not affect it.
            if (answer.result != proto::result::kDone) return;
            if (engine::Node* scene = getScene())
                scene->addChild(PublishnoticeLayer::create(answer.notice_tbl), kNoticeBoardZ);
        },
        sender);
}
