#pragma once
// The test chat room: it sends chat lines under a random test nickname
// ("chat") and shows the last ten lines the server pushes ("chatting"), each
// as plain text. No screen or registry entry opens it; whoever adds it places
// it. Built only with RK_TEST_CHAT_ROOM (never in a release build).
//
// Layout "StageRes/ChatRoom.json": the input "chatmsg", the list "chatlist"
// (its first item is the row template "panel_exp" with "username" and "msg"),
// the send button "button_ok", the slide button "button_hide" and the panel
// "chat_back" that slides.

#ifdef RK_TEST_CHAT_ROOM

#include <memory>
#include <string>

#include "network/net_owner.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"

class ChatRoomLayer final : public Screen<ChatRoomLayer> {
public:
    static constexpr const char* kLayout = "StageRes/ChatRoom.json";
    static constexpr size_t kShownLines = 10;

    static std::unique_ptr<ChatRoomLayer> create();
    ChatRoomLayer();

    const std::string& nickname() const { return nickname_; }
    // One of the eight test names, a number from 1 to 100 and two blanks.
    static std::string randomNickname();
    // The name and the clock time of a pushed line: characters 11 to 19 of its time.
    static std::string heading(const proto::push::chatting::Request& line);

private:
    void onScreenExit() override;
    void send();
    void receive(const proto::push::chatting::Request& line);

    std::string nickname_;
    std::unique_ptr<engine::Widget> rowTemplate_;
    CallbackHandle listener_;
};

#endif  // RK_TEST_CHAT_ROOM
