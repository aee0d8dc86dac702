/*
 * Takes the server's answers about experience, grade and class into the player model, then draws
 * them. An experience update stores its number first, passes a changed grade to the upgrade step
 * with its effect and label, and redraws the top bar last, because the redraw reads everything
 * back from the model. Top bar widgets are reached through global handles that may be empty, so
 * the model is updated even when no bar is there to show it. The two class requests do their work
 * inside the answer handlers.
 */
#include "controller/grade_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "network/network.h"
#include "proto/Results.h"

namespace {

// Text must be a number from start to end: "" fails because strtod consumes nothing, "12x" because
// characters remain, and "inf" or "nan" by the finite test. "1e3" passes as 1000.
std::optional<double> experienceOf(const engine::Value& v) {
    if (v.isInteger() || v.isDouble()) return v.asDouble();
    if (v.isText()) {
        const char* begin = v.asText().c_str();
        char* end = nullptr;
        const double n = std::strtod(begin, &end);
        if (end != begin && *end == '\0' && std::isfinite(n)) return n;
    }
    return std::nullopt;
}

}  // namespace

grade_manager::grade_manager(playermodel& model, network& session, item_manager& items,
                             const data::GradeExpTable& grades)
    : model_(model), items_(items), session_(session), grades_(grades) {}

void grade_manager::update_player_exp(const engine::Value& exp, int grade) {
    if (std::optional<double> x = experienceOf(exp)) {
        model_.exp = *x;
    } else {
        // Unreadable experience leaves the old value in place, but the grade below is still
        // applied.
        engine::logf("grade_manager: experience \"%s\" holds no number; kept", exp.describe().c_str());
    }
    // Testing for a difference keeps an answer that repeats the current grade from playing the
    // effect again.
    if (grade != model_.grade) player_upgrade(grade);
    refreshTopBar();
}

void grade_manager::player_upgrade(int grade) {
    model_.grade = grade;
    showLevelUpEffect();
    if (engine::Text* label = global_grade_label.get()) label->setString(std::to_string(grade));
}

// With a need of 200, 50 experience gives 25 percent, and 300 gives 150, clamped to 100. The last
// row is taken as the top grade, so the table must be in rising order of level. The early return
// also keeps a need of 0 out of the division.
double grade_manager::expPercent(double exp, int grade) const {
    const data::GradeExpRow* row = grades_.tryFind(grade);
    const bool top = !grades_.empty() && grade >= grades_.rows().back().level;
    if (!row || top || row->exp <= 0) return 100;
    return std::clamp(exp / row->exp * 100, 0.0, 100.0);
}

void grade_manager::refreshTopBar() {
    const data::GradeExpRow* row = grades_.tryFind(model_.grade);
    if (engine::Text* label = global_exp_label.get()) {
        // A grade without a row shows "-" as its need, while the bar beside it is full.
        label->setString(global_trans_number(model_.exp) + "/" + (row ? global_trans_number(row->exp) : "-"));
    }
    if (engine::LoadingBar* bar = global_exp_bar.get()) {
        bar->setPercent(static_cast<float>(expPercent(model_.exp, model_.grade)));
    }
    if (engine::Node* mark = global_update_image.get()) {
        mark->setVisible(data::classAdvanceDue(model_.class_, model_.grade));
    }
}

void grade_manager::showLevelUpEffect() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::logf("grade_manager: no running scene, no level-up effect");
        return;
    }
    auto layer = engine::Layer::create();
    layer->setName(LEVELUP_EFFECT_NAME);
    auto armature = engine::ArmatureNode::create(LEVELUP_ARMATURE_FILE, LEVELUP_ARMATURE_NAME);
    armature->play(LEVELUP_ARMATURE_ANIMATION);
    armature->setPosition(data::SCREEN_WIDTH / 2.0f, data::SCREEN_HEIGHT / 2.0f);
    // The layer takes the armature over here, so file, animation and position must be set before
    // this line. When RemoveSelf takes the layer away, the armature goes with it.
    layer->addChild(std::move(armature));
    layer->runAction(engine::Sequence::create(engine::DelayTime::create(LEVELUP_EFFECT_SECONDS),
                                              engine::RemoveSelf::create()));
    scene->addChild(std::move(layer), LEVELUP_EFFECT_Z);
}

void grade_manager::player_update_class(
    std::function<void(const proto::player_update_class::Answer&)> callback) {
    session_.rpc<proto::player_update_class>(
        {}, owner_, [this, callback = std::move(callback)](const proto::player_update_class::Answer& a) {
            // Class and items are stored before the callback below runs, so the caller already
            // finds them in place.
            if (a.result == proto::result::kDone) {
                model_.class_ = static_cast<int>(a.class_);
                for (const proto::server_item& record : a.items) items_.setItemByServerItem(record);
            } else if (a.result == proto::result::player_update_class::kShowMessage) {
                global_riseWord(a.errmsg);
            }
            if (callback) callback(a);
        });
}

void grade_manager::show_update_classes(
    std::function<void(int, const std::vector<proto::class_condition>&, int)> callback) {
    session_.rpc<proto::get_class_info>(
        {}, owner_, [callback = std::move(callback)](const proto::get_class_info::Answer& a) {
            if (!callback) return;
            if (a.result == proto::result::kDone) {
                callback(1, a.update_conditions, static_cast<int>(a.drop));
            } else if (a.result == proto::result::get_class_info::kHighestClass) {
                callback(2, {}, 0);
            }
        });
}
