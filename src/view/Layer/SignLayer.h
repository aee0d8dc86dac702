#pragma once
// The daily sign-in: up to three signs a day, one in each window of the
// server's day (before 12:00, 12:00 to 18:00, from 18:00). It shows the day's
// three rewards from sign_data, ticks those taken, and offers the sign button
// when a sign is possible now, else a countdown to the next window. The
// server decides and pays (services_manager credits what it answers).
//
// Everything it shows comes from the window check ("get_sign_time"): the
// signs left, the hours of today's signs and the server's local date, from
// which the sign day is counted (day 1 the opening date), so the day turns at
// the server's midnight whatever the device's zone. A countdown that runs out
// checks again before the sign button shows, so a sign always sends what the
// last check saw.
//
// Opened as an overlay (the hub adds it with an exit callback) or as the
// switcher's full screen "SignLayer", which its close control leaves through
// the switcher. Layout "StageRes/sign.UiJson": root "SignLayer", the slots
// "equip_1" to "equip_3" (each with "equip_sp" and "number"), "button_sure",
// "button_not_ok" with "Label_time", the close control of tag 11988.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"

class SignLayer final : public Screen<SignLayer> {
public:
    static constexpr const char* kLayout = "StageRes/sign.UiJson";
    static constexpr int kCloseTag = 11988;

    // The overlay; `onExit` runs when it leaves the scene.
    static std::unique_ptr<SignLayer> create(std::function<void()> onExit = {});
    // The switcher's full screen.
    static std::unique_ptr<SignLayer> createScreen();
    SignLayer(std::function<void()> onExit, bool fullScreen);

    void AwardsInit();
    void Timejudgement();
    void Signbuttoncallback(engine::Widget* button);

    // What the last window check saw (program-wide, overwritten by every check).
    struct Seen {
        int64_t limit = 0;
        std::array<int64_t, 3> hours{};
        int64_t day = 0;
    };
    static const Seen& seen();

    // ---- The rules, on the server's time text "YYYY-MM-DD hh:mm:ss".
    // The hour: the first run of digits after the first blank; nullopt without one.
    static std::optional<int> hourOf(const std::string& time);
    // Whether a sign is possible at `hour` with `limit` signs left and today's hours.
    static bool canSign(int hour, int64_t limit, const std::array<int64_t, 3>& hours);
    // Seconds from `time` to the next window boundary (12:00, 18:00, midnight); nullopt for a
    // text of another form.
    static std::optional<int64_t> secondsToNextWindow(const std::string& time);
    // The sign day of the server's local date in `time` (1 on OPEN_DATE); nullopt for a text of
    // another form.
    static std::optional<int64_t> signDayOf(const std::string& time);
    static std::string formatCountdown(int64_t seconds);  // "%02d:%02d:%02d"

private:
    void onScreenExit() override;
    void close();
    void onWindowCheck(const proto::get_sign_time::Answer& answer);
    void showSign(bool sign);
    void startCountdown(int64_t seconds);
    void drawTicks();
    engine::Widget* slot(int n);

    std::function<void()> onExit_;
    bool fullScreen_;
    bool closing_ = false;
    bool signedNow_ = false;  // a sign was made in this opening: the button stays dim
    engine::Button* sure_ = nullptr;
    engine::Widget* notOk_ = nullptr;
    engine::Text* timeLabel_ = nullptr;
    engine::Widget* close_ = nullptr;
    int64_t countdown_ = 0;
    engine::TimerHandle timer_;
};
