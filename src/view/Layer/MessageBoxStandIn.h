#pragma once
// Stand-in for the message box DialogLayer of the shared UI kit until it is
// built (DialogLayer::create takes the same arguments): a shade over the whole
// design screen that takes every touch, a box of width x height with the
// title, the message and one confirm button. Confirming runs the confirm
// callback and removes the box; with `tapBesideCancels` a tap on the shade
// runs the cancel callback and removes it. Each control acts once.
// Nodes: MESSAGE_BOX_NAME holding "box" with "title", "text" and "button_confirm".

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"

inline constexpr const char* MESSAGE_BOX_NAME = "message_box";

std::unique_ptr<engine::Node> createMessageBox(const std::string& title, const std::string& message, float width,
                                               float height, std::function<void()> confirm,
                                               std::function<void()> cancel = {}, bool tapBesideCancels = false);
