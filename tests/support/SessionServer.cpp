/*
 * Runs the local game server inside the test process and ties it to the driver. The constructor
 * starts it, beforeBoot passes its address and identity to the client, afterBoot joins clock,
 * payments and SMS, and pump advances it. Both sides derive their time from now(), and the server
 * can be stopped and started again on the same port.
 */
#include "support/SessionServer.h"

#include "engine/sdk/HeadlessPaymentService.h"

#include <cmath>

#include <gtest/gtest.h>

#include "data/TableSource.h"
#include "engine/director/Director.h"
#include "engine/net/Base64.h"
#include "engine/net/RandomKey.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/HeadlessSmsService.h"
#include "network/network.h"

namespace rktest {
namespace {

// 21 characters of the Base64 alphabet from the system's random source.
std::string randomIdentity() {
    // 18 bytes encode to 24 Base64 characters without "=" padding, enough to cut the identity
    // from.
    std::string text = engine::base64Encode(engine::randomKey(18).value_or(std::string(18, '\x5a')));
    return text.substr(0, devserver::ServerConfig::kClientIdentityLength);
}

}  // namespace

SessionServer::SessionServer(int64_t unixTimeOffset) {
    config_.unixTimeOffset = static_cast<double>(unixTimeOffset);
    data::setResourceRoot(RK_RES_DIR);  // the server reads item categories from the tables
    config_.clientIdentity = randomIdentity();
    config_.resourceRoot = RK_RES_DIR;
    // Must match the key that afterBoot gives the client's payment service.
    config_.paymentReceiptKey = randomIdentity();  // shared with the client's headless payment service
    config_.testPayments = true;                   // the test payment client buys here
    server_ = std::make_unique<devserver::Server>(config_);
    if (!server_->start()) ADD_FAILURE() << "SessionServer: the local server did not start";
}

SessionServer::~SessionServer() = default;

double SessionServer::now() const {
    return engine::Director::getInstance()->getTotalTime() + backgroundSeconds_;
}

int64_t SessionServer::unixTime() const {
    // With an offset of 1000 and now() at 72.5 this gives 1072; the clock set in afterBoot keeps
    // the fraction.
    return static_cast<int64_t>(std::floor(now() + config_.unixTimeOffset));
}

void SessionServer::background(double seconds) {
    driver_->enterBackground();
    backgroundSeconds_ += seconds;
    // The pump comes before the return to the foreground, so the server has already handled the
    // whole gap when the client resumes. After 12.5 virtual seconds, background(60) moves now() to
    // 72.5 in one jump.
    if (server_) server_->pump(now());
    driver_->enterForeground();
}

void SessionServer::beforeBoot(Settings& settings) {
    settings.set(Settings::kServerAddr, "127.0.0.1");
    settings.set(Settings::kServerPort, std::to_string(server_->port()));
    settings.set(Settings::kClientIdentity, config_.clientIdentity);
}

void SessionServer::afterBoot() {
    network::getInstance().setClock([this] { return now() + config_.unixTimeOffset; });
    engine::headlessPaymentService().setReceiptKey(config_.paymentReceiptKey);
    driver_->smsService().setSendListener(
        [this](const engine::SmsSend& send) { server_->sendSmsCode(send.phone); });
}

void SessionServer::pump() {
    if (server_) server_->pump(now());
}

void SessionServer::shutDown() {
    driver_->dropGame();  // closes the client's socket before the server goes
    if (server_) server_->stop();
}

void SessionServer::keepPlayersIn(const std::string& databasePath) {
    config_.databasePath = databasePath;
    // The port is read while the old server exists, and that server is destroyed before the new
    // one starts, since both use the same port.
    const uint16_t port = server_->port();
    server_.reset();
    server_ = std::make_unique<devserver::Server>(config_);
    if (!server_->start(port)) ADD_FAILURE() << "SessionServer: the local server did not start again";
}

void SessionServer::stopServer() {
    // A second call must not reach the line below, as there is no server left to ask for its port.
    if (!server_) return;
    port_ = server_->port();
    server_.reset();  // stops, after its last commit
}

bool SessionServer::startServer() {
    if (server_) return true;
    server_ = std::make_unique<devserver::Server>(config_);
    return server_->start(port_);
}

engine::Scene* showMainSceneStandIn(GameDriver& game) {
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The replacement needs a frame to take effect, so the scene is read only after the step.
    game.stepFrames(1);
    return game.scene();
}

}  // namespace rktest
