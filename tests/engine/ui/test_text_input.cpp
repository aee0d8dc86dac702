/*
 * Drives an edit box and a text field through taps, typed text and the return key, and compares
 * the stored text, the shown text and the events raised. Typing goes through insertText, which
 * opens editing on a box that nobody has tapped, applies the length limit and treats a line break
 * by input mode. One box edits at a time, and its editing ends by the return key, by a tap on
 * another box or by leaving the scene. The fixture's box() writes its events into events_, so a
 * test can compare their order as one string.
 */
#include "UiTest.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

using namespace engine;

namespace {

class TextInputs : public UiTest {
protected:
    EditBox* box(int maxLength = 20) {
        auto b = EditBox::create({300, 40}, "login/editBoxBG.png", ImageSource::Frame);
        b->setPosition(320, 568);
        b->setInputMode(EditBox::InputMode::SingleLine);
        b->setReturnType(EditBox::ReturnType::Done);
        b->setMaxLength(maxLength);
        EditBox* raw = add(std::move(b));
        raw->addEventListener([this](EditBox*, EditBox::EventType t) {
            // Indexed by the enum's value, so the order here has to match EventType; the names in
            // the text field test work the same way for their own enum.
            static const char* names[] = {"begin", "changed", "end", "return"};
            events_ += std::string(names[static_cast<int>(t)]) + " ";
        });
        return raw;
    }
    std::string events_;
};

}  // namespace

TEST_F(TextInputs, MaximumLengthCountsCharactersNotBytes) {
    struct Row {
        const char* name;
        int max;
        std::vector<std::string> typed;
        const char* expected;
    };
    // Each Chinese character is three bytes and each emoji four in UTF-8, so a limit in bytes
    // would cut much earlier. In the mixed row "a用" uses two of the four places and "户b" the other
    // two, so "名" and "x" no longer fit. In the last row 0xe7 0x94 is a three-byte character cut
    // short, and it is not held over for the next insertText.
    const Row rows[] = {
        {"ASCII cut at the limit", 5, {"abcdefg"}, "abcde"},
        {"Chinese counts one a character", 3, {"用户名测试"}, "用户名"},
        {"mixed, typed in three goes", 4, {"a用", "户b名", "x"}, "a用户b"},
        {"an emoji outside the BMP is one character", 2, {"😀😀😀"}, "😀😀"},
        {"twenty of twenty-four", 20, {"abcdefghijklmnopqrstuvwx"}, "abcdefghijklmnopqrst"},
        {"no limit", 0, {"abcdefghijklmnopqrstuvwxyz"}, "abcdefghijklmnopqrstuvwxyz"},
        {"bytes that are not UTF-8 are dropped", 3, {"a\xff\xe7\x94", "b\x80"}, "ab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditBox* b = box(row.max);
        for (const std::string& t : row.typed) b->insertText(t);
        EXPECT_EQ(b->getText(), row.expected);
        b->removeFromParent();
    }
}

TEST_F(TextInputs, DeleteRemovesAWholeCharacter) {
    EditBox* b = box();
    b->insertText("名字a用");
    b->deleteBackward();
    EXPECT_EQ(b->getText(), "名字a");
    b->deleteBackward();
    b->deleteBackward();
    EXPECT_EQ(b->getText(), "名");
    b->insertText("户户");
    EXPECT_EQ(b->getText(), "名户户");
}

TEST_F(TextInputs, PasswordIsMaskedWhereItIsShownOnly) {
    EditBox* b = box();
    b->setPlaceHolder("密码由数字与字母组成， 6-24位");
    EXPECT_EQ(b->getDisplayedText(), "密码由数字与字母组成， 6-24位");
    EXPECT_TRUE(b->isShowingPlaceholder());
    b->setInputFlag(EditBox::InputFlag::Password);
    b->insertText("密码ab12");
    EXPECT_EQ(b->getText(), "密码ab12");
    EXPECT_EQ(b->getDisplayedText(), "******") << "one mask a character";
    EXPECT_EQ(b->getShownText(), "******") << "what a tree dump prints";
    // The input flags replace one another, so this one ends the masking; the text itself had
    // stayed as typed.
    b->setInputFlag(EditBox::InputFlag::InitialCapsWord);
    EXPECT_EQ(b->getDisplayedText(), "密码ab12");
}

TEST_F(TextInputs, DoneKeyEndsEditingAndRaisesReturn) {
    EditBox* b = box();
    tap({320, 568});
    EXPECT_TRUE(b->isEditing());
    EXPECT_EQ(events_, "begin ");
    b->insertText("guest");
    b->pressReturn();
    EXPECT_FALSE(b->isEditing());
    EXPECT_EQ(events_, "begin changed end return ");
    b->pressReturn();
    EXPECT_EQ(events_, "begin changed end return ") << "no keyboard, no key";
}

TEST_F(TextInputs, LineBreakIsTheReturnKeyOnOneLineAndTextOtherwise) {
    EditBox* b = box();
    b->insertText("ab\ncd");
    // The text before the break goes in, the break acts as the return key, and the "cd" after it
    // is dropped.
    EXPECT_EQ(b->getText(), "ab");
    EXPECT_EQ(events_, "begin changed end return ");
    EXPECT_FALSE(b->isEditing());

    // A full box still has a working return key.
    events_.clear();
    b->setMaxLength(2);
    b->insertText("zz\n");
    EXPECT_EQ(b->getText(), "ab");
    EXPECT_EQ(events_, "begin end return ");

    events_.clear();
    b->setMaxLength(0);
    b->setInputMode(EditBox::InputMode::Any);
    // The pair \r\n goes in as a single \n.
    b->insertText("\r\ncd");
    EXPECT_EQ(b->getText(), "ab\ncd");
    EXPECT_TRUE(b->isEditing());
}

TEST_F(TextInputs, SetTextAppliesTheRulesWithoutEvents) {
    EditBox* b = box(4);
    b->setText("用户名测试\n");
    EXPECT_EQ(b->getText(), "用户名测");
    b->setText("a\nb");
    // Unlike insertText, setText takes out the break and keeps what follows it.
    EXPECT_EQ(b->getText(), "ab");
    EXPECT_EQ(events_, "");
    b->setMaxLength(1);
    EXPECT_EQ(b->getText(), "a") << "a lower limit cuts the text";
}

TEST_F(TextInputs, OneBoxEditsAtATime) {
    EditBox* first = box();
    auto other = EditBox::create({300, 40});
    other->setPosition(320, 300);
    EditBox* second = add(std::move(other));
    tap({320, 568});
    tap({320, 300});
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    // The second box has no listener here, so these are the first box's events: losing the
    // keyboard to another box raises end without return.
    EXPECT_EQ(events_, "begin end ");
    // The box leaves while it is editing; its hold on the keyboard has to go with it, so that the
    // first box can edit again.
    second->removeFromParent();
    first->insertText("x");
    EXPECT_TRUE(first->isEditing());
}

TEST_F(TextInputs, TextFieldLimitsMasksAndShowsItsPlaceholder) {
    auto f = TextField::create("游客#1024", "fonts/W5.ttf", 20);
    f->setPosition(320, 568);
    TextField* field = add(std::move(f));
    std::string got;
    field->addEventListener([&](TextField*, TextField::EventType t) {
        static const char* names[] = {"attach", "detach", "insert", "delete"};
        got += std::string(names[static_cast<int>(t)]) + " ";
    });
    EXPECT_EQ(field->getDisplayedString(), "游客#1024");
    EXPECT_EQ(field->getContentSize(), Size(20 * 2 + 10 * 5, 24)) << "sized by the placeholder";

    tap(centreOf(field));
    EXPECT_TRUE(field->isAttachedWithIME());
    field->setMaxLengthEnabled(true);
    field->setMaxLength(3);
    field->setPasswordEnabled(true);
    field->insertText("密码1234");
    EXPECT_EQ(field->getString(), "密码1");
    EXPECT_EQ(field->getDisplayedString(), "***");
    field->deleteBackward();
    // The break closes the keyboard and is not stored, so detach follows delete with no insert
    // between.
    field->insertText("\n");
    EXPECT_EQ(field->getString(), "密码");
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(got, "attach insert delete detach ");
}

TEST_F(TextInputs, BoxWhoseOnExitForgetsTheBaseStillClosesItsKeyboard) {
    struct Forgetful : EditBox {
        void onExit() override {}
    };
    auto made = std::make_unique<Forgetful>();
    made->setContentSize({300, 40});
    made->setPosition(320, 568);
    Forgetful* b = add(std::move(made));
    tap({320, 568});
    ASSERT_TRUE(b->isEditing());
    // The returned pointer keeps the detached box alive, so b can still be asked about its state.
    std::unique_ptr<Node> away = scene_->detachChild(b);
    EXPECT_FALSE(b->isEditing()) << "the keyboard went with the box";
}
