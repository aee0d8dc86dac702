#include "controller/recharge/recharge_manager.h"

#include "network/network.h"
#include "network/scene_util.h"
#include "proto/Results.h"
#include "view/Layer/DialogLayer.h"
#include "view/Layer/StandInLayers.h"

namespace {

constexpr float kNoticeWidth = 500;
constexpr float kNoticeHeight = 250;

}  // namespace

recharge_manager::recharge_manager(network& session, std::string platform)
    : session_(session), platform_(std::move(platform)) {
    session_.recovery().addReloginStep(RELOGIN_ORDER_RECHARGE, owner_,
                                       [this](const relogin_run& run) { init([run] { run.next(); }); });
    session_.recovery().addBackgroundExemption(owner_,
                                               [] { return RechargeLayer::getInstance() != nullptr; });
}

void recharge_manager::init(std::function<void()> done) {
    if (!checksWithServer()) {
        if (done) done();
        return;
    }
    session_.rpc<proto::check_uncomplete_form>(
        {}, owner_, [this, done = std::move(done)](const proto::check_uncomplete_form::Answer& answer) {
            namespace codes = proto::result::check_uncomplete_form;
            if (answer.result == codes::kWaiting) {
                formalert_ = true;
            } else if (answer.result != codes::kNone) {
                return;
            }
            if (done) done();
        });
}

void recharge_manager::checkalert() {
    if (!formalert_) return;
    engine::Scene* scene = shownScene();
    if (!scene) return;
    formalert_ = false;
    auto notice =
        DialogLayer::create(RECHARGE_NOTICE_TITLE, RECHARGE_NOTICE_TEXT, kNoticeWidth, kNoticeHeight);
    notice->setName(RECHARGE_NOTICE_NAME);
    scene->addChild(std::move(notice), RECHARGE_NOTICE_Z);
}

void recharge_manager::popMsg() {}
