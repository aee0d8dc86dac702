#pragma once
// Music tracks and sound effects. Effect paths carry no extension: the audio
// service adds the platform's (effectFile).

#include <string>
#include <string_view>

namespace data {

inline constexpr const char* MAIN_BGM = "sound/background.mp3";
inline constexpr const char* FAVOR_BGM = "sound/BGM_goodwill.mp3";
inline constexpr const char* LOADING_BGM = "sound/loading.mp3";

inline constexpr const char* SWITCH_EFFECT = "sound/zhuangbei";
inline constexpr const char* BUTTON_EFFECT = "sound/button";
inline constexpr const char* GET_AWARDS = "sound/get_awards";
inline constexpr const char* BAG_OPEN_GIFT_EFFECT = "sound/get_awards";
inline constexpr const char* SIGN_GET_AWARDS_EFFECT = "sound/get_awards";
inline constexpr const char* MAIL_GET_AWARDS_EFFECT = "sound/get_awards";
inline constexpr const char* GET_GOLD_EFFECT = "sound/coin";
inline constexpr const char* FIGHT_WIN_EFFECT = "sound/smallWin";
inline constexpr const char* FIGHT_LOSE_EFFECT = "sound/lose";
inline constexpr const char* HELPGIRL_FEED = "sound/weishi";
inline constexpr const char* HELPGIRL_UPSTAR = "sound/shengxing";
inline constexpr const char* SMELT_EFFECT = "sound/smelt";
inline constexpr const char* CORE_UPGRADE_EFFECT = "sound/jinjie";
inline constexpr const char* GAIN_NEW_ROLE_EFFECT = "sound/huodejuese";
inline constexpr const char* OPEN_TWISTEGG_EFFECT = "sound/niudan";
inline constexpr const char* TWIST_EFFECT = "sound/twister";

// The effect's file on a platform: ".ogg" on "android", ".wav" everywhere else.
inline std::string effectFile(std::string_view path, std::string_view platform) {
    return std::string(path) + (platform == "android" ? ".ogg" : ".wav");
}

}  // namespace data
