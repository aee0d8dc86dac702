/*
 * Sends what the player types and draws what the server pushes, as two separate paths. send() adds
 * no row of its own, so a player's line shows up only if it comes back as a push through
 * receive(). The nickname is drawn once and kept for the life of the layer, and the push listener
 * lasts from the constructor to the screen's exit.
 */
#include "view/Layer/ChatRoomLayer.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "network/net_dispatcher.h"
#include "network/network.h"

namespace {

constexpr const char* kTestNames[] = {"测试甲", "测试乙", "测试丙", "测试丁",
                                      "测试戊", "测试己", "测试庚", "测试辛"};

}  // namespace

std::string ChatRoomLayer::randomNickname() {
    engine::Random& random = engine::Random::cosmetic();
    // Both bounds count as possible results, so the last index is the number of names less one: 0
    // to 7.
    const int64_t name = random.nextInt(0, static_cast<int64_t>(std::size(kTestNames)) - 1);
    return std::string(kTestNames[name]) + std::to_string(random.nextInt(1, 100)) + "  ";
}

// A name "A" with the clock 12:34:56 gives "A 12:34:56", the blank coming from the time itself. A
// time of ten characters or fewer leaves the name alone; the size test also keeps substr from
// throwing on a short one.
std::string ChatRoomLayer::heading(const proto::push::chatting::Request& line) {
    // Characters 11 to 19 (counted from 1) of "YYYY-MM-DD hh:mm:ss": the blank and the clock.
    const std::string clock = line.time.size() > 10 ? line.time.substr(10, 9) : std::string();
    return line.name + clock;
}

std::unique_ptr<ChatRoomLayer> ChatRoomLayer::create() {
    return std::make_unique<ChatRoomLayer>();
}

ChatRoomLayer::ChatRoomLayer() : Screen("ChatRoomLayer", kLayout), nickname_(randomNickname()) {
    auto* list = require<engine::ListView>("chatlist");
    if (list->getItemCount() > 0) {
        // Cloned before the removal, because the list owns the original.
        rowTemplate_ = list->getItems().front()->clone();
        list->removeItem(0);
    } else {
        engine::logf("ChatRoomLayer: %s has no row template \"panel_exp\"", kLayout);
        // An empty widget stands in, so receive() can clone without a null test; its label lookups
        // then find nothing.
        rowTemplate_ = engine::Widget::create();
    }
    onClick(require<engine::Widget>("button_ok"), [this](engine::Widget*) { send(); });
    onClick(require<engine::Widget>("button_hide"), [this](engine::Widget*) {
        engine::Widget* panel = require<engine::Widget>("chat_back");
        // Mirrors the panel about x = 0: from 200 it goes to -200, and the next tap brings it
        // back.
        panel->setPositionX(-panel->getPositionX());
    });
    listener_ = net_dispatcher::getInstance().registerListener<proto::push::chatting>(
        this, [this](const proto::push::chatting::Request& line) {
            receive(line);
            return std::nullopt;
        });
}

void ChatRoomLayer::send() {
    auto* input = require<engine::EditBox>("chatmsg");
    if (input->getText().empty()) return;
    network::getInstance().rpc<proto::chat>({input->getText(), nickname_});
    input->setText("");
}

void ChatRoomLayer::receive(const proto::push::chatting::Request& line) {
    auto* list = require<engine::ListView>("chatlist");
    std::unique_ptr<engine::Widget> row = rowTemplate_->clone();
    row->setVisible(true);
    // Plain text only: the labels draw the bytes as they came.
    if (auto* name = dynamic_cast<engine::Text*>(row->seekWidgetByName("username")))
        name->setString(heading(line));
    if (auto* msg = dynamic_cast<engine::Text*>(row->seekWidgetByName("msg"))) msg->setString(line.msg);
    // The new line goes in first and the oldest are then dropped from the top: with ten shown, the
    // eleventh pushes out item 0.
    list->pushBackCustomItem(std::move(row));
    while (list->getItemCount() > kShownLines) list->removeItem(0);
    list->refreshView();
    list->jumpToBottom();
}

void ChatRoomLayer::onScreenExit() {
    // The handler captures this, so it must not stay registered after the layer has left.
    listener_.remove();
}
