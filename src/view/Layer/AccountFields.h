#pragma once
// The input boxes of the account panels and the binding pop-ups. A box is an
// engine edit box made inside a holder widget of the layout (whose hint
// labels "input_describle" and "input_describle_1" are hidden): one line, a
// Done key, the font "fonts/W5.ttf" at size 20, the background frame
// "login/editBoxBG.png" as a nine-slice, and at most ACCOUNT_TEXT_MAX
// characters, the length the rules allow. Password boxes mask what is typed.
//
// A rejected field shakes together with its background (the holder's
// "name_bg", or the one its options name): up 5 points in 0.1 s, down 10 in
// 0.2 s, up 5 in 0.1 s.

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/NodeRef.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"
#include "view/Layer/AccountRules.h"

inline constexpr const char* ACCOUNT_FIELD_NAME = "editbox";  // the box's name inside its holder
inline constexpr const char* ACCOUNT_FIELD_FONT = "fonts/W5.ttf";
inline constexpr float ACCOUNT_FIELD_FONT_SIZE = 20;
inline constexpr const char* ACCOUNT_FIELD_BACKGROUND = "login/editBoxBG.png";
inline constexpr int ACCOUNT_SHAKE_ACTION_TAG = 0x5a4b;

struct AccountFieldOptions {
    std::string placeholder;
    bool password = false;
    bool capitalised = false;               // words capitalised (a request to the keyboard)
    std::string name = ACCOUNT_FIELD_NAME;  // the box's node name
    std::string background = "name_bg";     // the holder's child that shakes with it
    engine::Vec2 centre{-1, -1};            // in the holder; default: the background's place
    float width = 0;                        // default: the background's width less 20
};

class AccountField {
public:
    // Makes the box inside `holder` unless it was made already; false when the holder is missing.
    bool create(engine::Widget* holder, const AccountFieldOptions& options);
    bool exists() const { return box_.isAlive(); }

    engine::EditBox* box() const { return box_.get(); }
    std::string text() const;
    void setText(const std::string& text);
    void shake();
    // Runs when editing of the box ends (its keyboard closes).
    void onEditingEnded(std::function<void()> handler);

private:
    engine::NodeRef<engine::EditBox> box_;
    engine::NodeRef<engine::Node> background_;
    engine::Vec2 boxHome_;
    engine::Vec2 backgroundHome_;
};

// A rule's verdict shown: the fields given shake when the rule says so, and its text rises.
// True when the rule passed.
bool showVerdict(const RuleVerdict& verdict, AccountField* first, AccountField* second = nullptr);
