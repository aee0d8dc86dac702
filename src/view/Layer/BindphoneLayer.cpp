/*
 * Runs the bind panel of the login layout. The constructor hides the other panels, builds the
 * phone and code boxes and wires the buttons. bind() judges both boxes and sends them, and a
 * successful answer leads to finish(), the same way out that the return button takes. The boxes
 * and the countdown are members, so asking for a code and binding work on the same phone text and
 * the same timer.
 */
#include "view/Layer/BindphoneLayer.h"

#include "controller/account/account_manager.h"
#include "controller/global_func.h"
#include "engine/action/Actions.h"
#include "view/Layer/LoginPanelHost.h"

namespace {

constexpr const char* kPanel = "panel_bind";
constexpr float kCodeBoxWidth = 220;

std::string at(const char* widget) {
    return std::string(kPanel) + "/" + widget;
}

}  // namespace

std::unique_ptr<BindphoneLayer> BindphoneLayer::create(std::function<void()> done) {
    return std::make_unique<BindphoneLayer>(std::move(done));
}

BindphoneLayer::BindphoneLayer(std::function<void()> done)
    : Screen("BindphoneLayer", kLayout), done_(std::move(done)) {
    // finish() fades this layer alone; with cascading, its panel and buttons fade along.
    setCascadeOpacityEnabled(true);
    if (engine::Widget* root = layoutRoot()) {
        for (engine::Node* child : root->getChildren()) {
            const bool shown = child->getName() == kPanel;
            child->setVisible(shown);
            child->setOpacity(shown ? 255 : 0);
        }
    }
    phone_.create(require<engine::Widget>(at("input_name")), {"请输入手机号码"});
    AccountFieldOptions codeOptions{"请输入验证码"};
    codeOptions.width = kCodeBoxWidth;
    code_.create(require<engine::Widget>(at("input_code")), codeOptions);
    phone_.onEditingEnded([this] { showVerdict(checkPhone(phone_.text()), &phone_); });

    engine::Button* codeButton = require<engine::Button>(at("button_code"));
    countdown_.attach(this, codeButton, require<engine::Text>(at("button_code/Label_338")));
    onClick(codeButton, [this](engine::Widget* sender) {
        askForCode(this, phone_, countdown_, dynamic_cast<engine::Button*>(sender), VERIFY_BIND_PHONE);
    });
    onClick(require<engine::Button>(at("button_login")), [this](engine::Widget*) { bind(); });
    onClick(require<engine::Button>(at("return")), [this](engine::Widget*) { finish(); });
}

void BindphoneLayer::onScreenExit() {
    if (countdown_.isRunning()) countdown_.stop();
}

void BindphoneLayer::bind() {
    // A refused phone ends it here, before the code box is looked at.
    if (!showVerdict(checkPhone(phone_.text()), &phone_)) return;
    if (code_.text().empty()) {
        global_riseWord(EMPTY_CODE_TEXT);
        return;
    }
    engine::Button* submit = require<engine::Button>(at("button_login"));
    dimButton(submit);
    // The answer may come after the pop-up is gone, so the callback keeps a reference it can test
    // instead of this.
    engine::NodeRef<BindphoneLayer> self(this);
    account_manager::getInstance().accountBind(
        {phone_.text(), code_.text()},
        [self, ref = engine::NodeRef<engine::Button>(submit)](int code, const AccountInfo&) {
            BindphoneLayer* layer = self.get();
            if (!layer) return;
            lightButton(ref.get());
            layer->countdown_.stop();
            if (code == 1) layer->finish();
        });
}

void BindphoneLayer::finish() {
    if (finishing_) return;
    // Set before done_ runs: a second tap on return, or an answer arriving during the fade, then
    // cannot run the callback twice.
    finishing_ = true;
    if (done_) done_();
    runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
}
