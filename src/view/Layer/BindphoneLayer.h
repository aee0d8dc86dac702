#pragma once
// The pop-up that binds a phone to the registered account the player is
// logged in with, confirmed by an SMS code, while the game runs. It shows the
// login layout with only panel_bind (the layout's root takes every touch):
//   return       runs the completion callback and closes
//   button_code  asks for a code (the countdown runs on its label Label_338)
//   button_login binds
// The phone rule runs when the player leaves the phone box and again on bind;
// an empty code box makes "请输入验证码..." rise; nothing is sent then. The
// account backend refuses a guest, an account without a name and one without
// a user id itself, and shows its texts for every result. A successful
// binding, like return, runs the callback and fades the pop-up out over
// 0.2 s; after every answer the buttons are usable again and a running
// countdown stops. Answers after it closed do nothing.

#include <functional>
#include <memory>

#include "view/Layer/AccountFields.h"
#include "view/Layer/CodeCountdown.h"
#include "view/Layer/ScreenLayer.h"

class BindphoneLayer : public Screen<BindphoneLayer> {
public:
    static constexpr const char* kLayout = "StageRes/login.UiJson";
    static constexpr double kFadeSeconds = 0.2;

    static std::unique_ptr<BindphoneLayer> create(std::function<void()> done = {});
    explicit BindphoneLayer(std::function<void()> done);

protected:
    void onScreenExit() override;

private:
    void bind();
    void finish();  // the callback once, then the fade out and removal

    std::function<void()> done_;
    AccountField phone_;
    AccountField code_;
    CodeCountdown countdown_;
    bool finishing_ = false;
};
