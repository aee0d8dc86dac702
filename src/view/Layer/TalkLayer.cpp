/*
 * Plays a conversation row by row, with taps on the layout root driving ShowNext(). Each step
 * passes one row to showLine(), which starts the typing, swaps the fades of the two sides, sets
 * the backdrop and fills in the speaker's name and pictures. waitPrintText links the typing to the
 * taps: type() raises it, and the typing action lowers it once the whole text is out. Every way of
 * ending goes through finish(), where finished_ lets just the first call act.
 */
#include "view/Layer/TalkLayer.h"

#include <algorithm>
#include <cmath>

#include "controller/texture_manager.h"
#include "controller/utfsub.h"
#include "engine/action/ActionGrid.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "model/playermodel.h"

namespace {

// Marks the typing action, so that type() can stop it without also stopping the entrance effect,
// which runs on the same layer.
constexpr int kTypingTag = 71;
constexpr unsigned kEntranceSeed = 2;
constexpr engine::GridSize kEntranceGrid{120, 120};

// Running actions are stopped first, so that an unfinished fade cannot work against the new one.
// Fading in restarts from 0 even when the same side speaks twice in a row; fading out sets no
// starting opacity.
void fade(engine::Node* node, bool in) {
    if (!node) return;
    node->stopAllActions();
    if (in) {
        node->setOpacity(0);
        node->runAction(engine::FadeIn::create(TalkLayer::kFadeInSeconds));
    } else {
        node->runAction(engine::FadeOut::create(TalkLayer::kFadeOutSeconds));
    }
}

}  // namespace

std::unique_ptr<TalkLayer> TalkLayer::create(int classification) {
    auto layer = std::make_unique<TalkLayer>();
    layer->initConversation(classification);
    layer->ShowNext();
    // The reversed effect turns the tiles on instead of off, so the scene appears piece by piece
    // with its first line already in place.
    layer->runAction(engine::TurnOffTiles::create(kEntranceSeconds, kEntranceGrid, kEntranceSeed)->reverse());
    return layer;
}

TalkLayer::TalkLayer() : Screen("TalkLayer", "StageRes/Talk.UiJson") {
    UIText = require<engine::Text>("Info");
    left_ = {require<engine::ImageView>("player_l"), require<engine::ImageView>("image_name_l"),
             require<engine::Text>("image_name_l/title"), require<engine::ImageView>("expression_l")};
    right_ = {require<engine::ImageView>("player_r"), require<engine::ImageView>("image_name_r"),
              require<engine::Text>("image_name_r/title"), require<engine::ImageView>("expression_r")};
    background = require<engine::ImageView>("background");
    background->setTouchEnabled(false);
    // showLine() sets the backdrop's opacity to 0 for rows without a picture; with cascading on,
    // nodes nested under it would turn transparent too.
    background->setCascadeOpacityEnabled(false);
    skip_ = require<engine::Button>("button_skip");
    onClick(skip_, [this](engine::Widget*) { finish(); });
    if (engine::Widget* root = layoutRoot()) {
        root->setTouchEnabled(true);
        onClick(root, [this](engine::Widget*) { ShowNext(); });
    }
    // Both sides start transparent, so the side that doesn't speak first stays unseen until its
    // own first line.
    for (Side* side : {&left_, &right_}) {
        for (engine::Node* n :
             {static_cast<engine::Node*>(side->player), static_cast<engine::Node*>(side->plate),
              static_cast<engine::Node*>(side->expression)}) {
            n->setOpacity(0);
        }
    }
}

void TalkLayer::setRootEnabled(bool on) {
    if (engine::Widget* root = layoutRoot()) root->setTouchEnabled(on);
    skip_->setVisible(on);
}

void TalkLayer::initConversation(int classification) {
    classType = classification;
    // The table holds pointers to the rows, not copies, so the rows have to outlive the talk.
    // Nothing is shown until the next ShowNext().
    dialogTabel = data::dialogueLines(classification);
    lineNum = 0;
}

void TalkLayer::ShowNext() {
    if (finished_) return;
    if (lineNum < dialogTabel.size()) {
        // Sits inside this branch on purpose: once the last row is up, a tap goes past it to
        // finish(), even during typing.
        if (waitPrintText) return;
        // lineNum counts the rows already shown, so the current row is at lineNum - 1. With three
        // rows, the third call shows index 2 and the fourth ends the talk.
        ++lineNum;
        showLine(*dialogTabel[lineNum - 1]);
        return;
    }
    if (dialogTabel.empty()) {
        // Nothing to show: end on the next frame, once the caller has set its callback.
        scheduleOnce([this](double) { finish(); }, 0);
        return;
    }
    finish();
}

void TalkLayer::showLine(const data::ConversationRow& row) {
    type(row.dec);
    const bool fromLeft = row.fromLeft();
    Side& speaking = fromLeft ? left_ : right_;
    Side& other = fromLeft ? right_ : left_;
    for (engine::Node* n :
         {static_cast<engine::Node*>(speaking.player), static_cast<engine::Node*>(speaking.plate),
          static_cast<engine::Node*>(speaking.expression)}) {
        fade(n, true);
    }
    for (engine::Node* n : {static_cast<engine::Node*>(other.player), static_cast<engine::Node*>(other.plate),
                            static_cast<engine::Node*>(other.expression)}) {
        fade(n, false);
    }
    if (row.background) {
        const std::string path = "mainScenebg/" + *row.background + ".jpg";
        TextureManager->loadImageViewTexture(className(), background, path);
        background->setOpacity(255);
    } else {
        background->setOpacity(0);
    }
    speak(speaking, row);
}

void TalkLayer::speak(Side& side, const data::ConversationRow& row) {
    const std::string name = row.shownName(playermodel::getInstance().nickname);
    side.plateTitle->setString(name);
    const float width = engine::Label::measureWidth(name, kPlateFontSize);
    const float height = kPlateFontSize * engine::Label::kLineHeight;
    // The plate is stretched to fit the name, so nine-slice scaling and the explicit size must
    // both be in force. A name 60 wide gives a plate 110 wide with its title at x 55, the middle.
    side.plate->setScale9Enabled(true);
    side.plate->ignoreContentAdaptWithSize(false);
    side.plate->setContentSize({width + kPlatePadWidth, height + kPlatePadHeight});
    side.plateTitle->setPosition((width + kPlatePadWidth) / 2, (height + kPlatePadHeight) / 2);
    showPicture(side.player, row.icon);
    showPicture(side.expression, row.expression);
}

void TalkLayer::showPicture(engine::ImageView* view, const std::optional<std::string>& id) {
    if (!id) {
        // Visibility is separate from opacity: a hidden picture stays hidden while its side fades
        // in, until a row with an id shows it again.
        view->setVisible(false);
        return;
    }
    TextureManager->loadImageViewTexture(className(), view, "role/" + *id + ".png");
    view->setVisible(true);
}

void TalkLayer::type(const std::string& text) {
    // A stopped action takes no further step and so would leave waitPrintText raised; both paths
    // below therefore set the flag anew.
    stopActionByTag(kTypingTag);
    const long long bytes = static_cast<long long>(text.size());
    if (bytes == 0) {
        UIText->setString("");
        waitPrintText = false;
        return;
    }
    waitPrintText = true;
    UIText->setString(utfsub(text, 1));
    // The step checks this reference before touching the layer, and holds its own copy of the
    // text, so it doesn't depend on the row.
    engine::NodeRef<TalkLayer> self = this;
    auto step = [self, text, bytes](float t, const std::string&) {
        TalkLayer* layer = self.get();
        if (!layer) return;
        // The tween value counts bytes from 0. For a text of 6 bytes, t = 3.4 gives 4, and t = 5
        // already gives all 6, which unlocks the taps; min() holds the count at 6 when t reaches
        // 6.
        const long long shown = std::min(bytes, static_cast<long long>(std::floor(t)) + 1);
        layer->UIText->setString(utfsub(text, shown));
        if (shown >= bytes) layer->waitPrintText = false;
    };
    // The length is in bytes while the pace is set for three-byte characters, hence the division:
    // 6 bytes take 0.04 s, and plain ASCII text types three times as many characters in the same
    // time.
    const double seconds = static_cast<double>(bytes) * kSecondsPerCharacter / 3;
    auto typing = engine::ActionTween::create(seconds, "typing", 0, static_cast<float>(bytes), step);
    typing->setTag(kTypingTag);
    runAction(std::move(typing));
}

void TalkLayer::finish() {
    if (finished_) return;
    // Set before the callback runs, so that a callback leading back here does nothing. Removal
    // waits for the end of the frame, which keeps the layer in place during the call.
    finished_ = true;
    removeFromParentAtFrameEnd();
    if (finishCallBack) finishCallBack();
}
