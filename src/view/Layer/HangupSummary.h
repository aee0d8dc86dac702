#pragma once
// The hang-up summary of idle fighting the player did not watch: a barrage of
// one text per coin payout and per item unit gained, then the result panel.
// The main scene shows the offline gains with it (after "pass_offline"), the
// home screen its quick idle (after "quick_pass_level", always two hours). It
// only shows what the answer credited.
//
// On `scene`: the barrage with its cover at z 9999, the statistics button at
// z 10000 ("离线战斗统计" shown after 1 s, or "快速战斗统计" at once, fading in),
// and later the result panel at z 10000. The panel opens once: when the button
// is tapped, or 2.5 s after the last text was launched, whichever comes first.
// Confirming it removes the barrage and runs `closed`.

#include <functional>

struct idle_report;
namespace engine {
class Node;
}

namespace hangup_summary {

inline constexpr const char* kBarrageName = "offline_barrage";
inline constexpr const char* kButtonName = "offline_report_button";
inline constexpr const char* kCaptionName = "caption";
inline constexpr const char* kResultName = "offline_result";
inline constexpr int kBarrageZ = 9999;
inline constexpr int kReportZ = 10000;
inline constexpr const char* kOfflineCaption = "离线战斗统计";
inline constexpr const char* kQuickCaption = "快速战斗统计";
inline constexpr double kQuickSeconds = 7200;  // a quick idle pays two hours
inline constexpr double kLineInterval = 0.016;
inline constexpr double kLineScrollSeconds = 2.5;

enum class Kind { Offline, Quick };

void show(engine::Node* scene, const idle_report& report, Kind kind, std::function<void()> closed = nullptr);

}  // namespace hangup_summary
