// Typed text and the scenes that type it: utfsub's whole characters, the
// two-sided talk scene (typing, taps, skip, a talk without rows, the name
// plate), the lead model's bubble and its timings, the hub's layered lead
// girl and her own talk on the recording runtime, and the album's pictures
// and file cards fed over frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "../uikit/UikitTest.h"
#include "controller/utfsub.h"
#include "data/DialogueTables.h"
#include "data/FavorTables.h"
#include "engine/layered/LayeredModelRuntime.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "support/RecordingLayeredModels.h"
#include "view/Layer/ModelTalkLayer.h"
#include "view/Layer/PhotoLayer.h"
#include "view/Layer/R2dLayer.h"
#include "view/Layer/TalkLayer.h"
#include "view/Sprite/DialogSprite.h"

namespace {

using uikittest::UikitTest;

const std::string kCjk3 = "灵械师";            // three 3-byte characters
const std::string kFace = "\xF0\x9F\x98\x80";  // one 4-byte character
// U+FFFD in UTF-8, the mark the cases below expect in place of each byte that belongs to no whole
// character.
const std::string kReplacement = "\xEF\xBF\xBD";

// Here n counts bytes, not characters. In these cases the first character shows from n = 1, and a
// later one once n has passed its first byte. In kCjk3 the second character begins at byte 4, so n
// = 4 still shows one character and n = 5 shows two. At n equal to the size the whole text is due,
// which is why "abc" gives "a" at 2 but all three letters at 3.
TEST(UtfSub, CutsOnlyBetweenWholeCharactersAndEndsWithTheWholeText) {
    struct Case {
        std::string text;
        long long n;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"abc", 1, "a"},
        {"abc", 2, "a"},
        {"abc", 3, "abc"},
        {kCjk3, 1, "灵"},
        {kCjk3, 4, "灵"},
        {kCjk3, 5, "灵械"},
        {kCjk3, 7, "灵械"},
        {kCjk3, 8, kCjk3},
        {kCjk3, 9, kCjk3},
        {"a" + kFace + "b", 2, "a"},
        {"a" + kFace + "b", 3, "a" + kFace},
        {"a" + kFace + "b", 6, "a" + kFace + "b"},
        {kFace, 1, kFace},
        {"a\xFF"
         "b",
         3, "a" + kReplacement + "b"},  // a byte that begins nothing
        {"a\xE7\x81", 2, "a"},
        {"a\xE7\x81", 3, "a" + kReplacement + kReplacement},  // a character cut short: a mark a byte
        {"\x80\x80"
         "c",
         3, kReplacement + kReplacement + "c"},
    };
    for (const Case& c : cases) EXPECT_EQ(utfsub(c.text, c.n), c.shown) << c.text << " / " << c.n;
}

// Counts the ends of talks in finished_, so a test can tell a talk that ended once from one that
// ended twice or not at all.
class TalkSceneTest : public UikitTest {
protected:
    // Sets the callback before the layer joins the scene, then hands over ownership. The returned
    // pointer is only good until the frame in which the talk ends is over, because the layer is
    // removed then.
    TalkLayer* play(int id) {
        auto talk = TalkLayer::create(id);
        talk->finishCallBack = [this] { ++finished_; };
        TalkLayer* shown = scene_->addChild(std::move(talk), TalkLayer::kZOrder);
        return shown;
    }
    std::string shownText(TalkLayer* talk) const { return find<engine::Text>("Info", talk)->getString(); }
    // Frames of the typing of a text of `bytes` bytes (0.02 s a three bytes), and one more.
    static int typingFrames(size_t bytes) { return static_cast<int>(bytes * 60 * 0.02 / 3) + 2; }
    // Runs on over all the talks a test plays, so a second talk in the same test brings it to 2,
    // not to 1.
    int finished_ = 0;
};

// The first story talk with two lines or more.
int storyTalkOfTwoLines() {
    // Tries the two talks of each stage, k = 0 and k = 9, and takes the first long enough to show
    // a move from one line to the next.
    for (int stage = 1; stage <= 500; ++stage)
        for (int k : {0, 9})
            if (data::dialogueLines(data::storyDialogueId(stage, k)).size() >= 2)
                return data::storyDialogueId(stage, k);
    // No talk has id 0 here, so a caller can test for it before playing.
    return 0;
}

TEST_F(TalkSceneTest, ALineTypesInWholeCharactersAndATapWhileTypingIsIgnored) {
    const int id = storyTalkOfTwoLines();
    ASSERT_NE(id, 0);
    TalkLayer* talk = play(id);
    ASSERT_GE(talk->dialogTabel.size(), 2u);
    const std::string first = talk->dialogTabel[0]->dec;
    EXPECT_TRUE(talk->waitPrintText);
    std::string before;
    // A line of 30 bytes takes 30 * 60 * 0.02 / 3 = 12 frames, and typingFrames adds two, so the
    // loop outlasts the typing and its last pass has seen the full line.
    for (int f = 0; f < typingFrames(first.size()); ++f) {
        const std::string now = shownText(talk);
        EXPECT_EQ(first.compare(0, now.size(), now), 0) << "a prefix of the line";
        EXPECT_GE(now.size(), before.size());
        // With n at the full size utfsub returns the whole text, but with marks for broken bytes.
        // Getting the same string back therefore proves that no character was cut.
        EXPECT_EQ(utfsub(now, static_cast<long long>(now.size())), now) << "whole characters";
        before = now;
        // Two frames in, the first line has to be long enough to be still typing, or this tap
        // would rightly move the talk on.
        if (f == 2) {
            tap(talk->layoutRoot());
            EXPECT_EQ(talk->lineNum, 1u) << "ignored while typing";
        }
        steps(1);
    }
    EXPECT_EQ(shownText(talk), first);
    EXPECT_FALSE(talk->waitPrintText);
    // The same tap as before, now with the typing over. lineNum counts the lines begun, so it goes
    // from 1 to 2, and the talk is not finished because a second line exists.
    tap(talk->layoutRoot());
    EXPECT_EQ(talk->lineNum, 2u);
    EXPECT_EQ(finished_, 0);
}

TEST_F(TalkSceneTest, TheTapAfterTheLastLineOrTheSkipEndsTheTalkOnce) {
    const int id = storyTalkOfTwoLines();
    TalkLayer* talk = play(id);
    const size_t lines = talk->dialogTabel.size();
    for (size_t line = 1; line <= lines; ++line) {
        steps(typingFrames(talk->dialogTabel[line - 1]->dec.size()));
        tap(talk->layoutRoot());
    }
    // Checked before another frame is run: the callback comes with the tap itself, while the layer
    // goes only when the frame ends.
    EXPECT_EQ(finished_, 1);
    steps(1);
    EXPECT_EQ(find<TalkLayer>("TalkLayer"), nullptr) << "gone at the end of the frame";

    // The count stands at 1 from the first talk, so the three taps that follow may add just one.
    // The ended layer is still alive until the next step, which is what makes the later taps on it
    // possible.
    TalkLayer* skipped = play(id);
    engine::Node* skip = find("button_skip", skipped);
    tap(skip);
    tap(skip);
    tap(skipped->layoutRoot());
    EXPECT_EQ(finished_, 2);
    steps(1);
    EXPECT_EQ(finished_, 2);
}

// The talk must not end inside create or addChild, since a callback assigned afterwards would then
// be missed. The count is therefore checked to be 0 before the frames run and 1 after them.
TEST_F(TalkSceneTest, ATalkWithoutRowsEndsOnTheNextFrameWithACallbackSetAfterCreate) {
    auto talk = TalkLayer::create(99999999);
    EXPECT_TRUE(talk->dialogTabel.empty());
    TalkLayer* shown = scene_->addChild(std::move(talk), TalkLayer::kZOrder);
    shown->finishCallBack = [this] { ++finished_; };
    EXPECT_EQ(finished_, 0);
    steps(2);
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(find<TalkLayer>("TalkLayer"), nullptr);
}

TEST_F(TalkSceneTest, TheHonorificNamesThePlayerOnlyWhenItIsTheWholeName) {
    // A copy, so changing showName leaves the shared table as it was. Which row it comes from does
    // not matter, as the name is overwritten for each case.
    data::ConversationRow row = data::conversation_data().rows().front();
    // The second name begins with the honorific but goes on after it, so it must come out
    // unchanged, as must an empty name.
    for (const auto& [name, shown] : std::vector<std::pair<std::string, std::string>>{
             {"灵械师", "小林"}, {"灵械师们", "灵械师们"}, {"艾莉卡", "艾莉卡"}, {"", ""}}) {
        row.showName = name;
        EXPECT_EQ(row.shownName("小林"), shown) << name;
    }
}

TEST_F(TalkSceneTest, AFavourEventTalkPlaysFromItsOwnTableWithThePlayersNameOnThePlate) {
    playermodel::getInstance().nickname = "小林";
    TalkLayer* talk = play(20101);
    ASSERT_FALSE(talk->dialogTabel.empty());
    // Both sides are vectors of row pointers, so this compares addresses: the rows must be those
    // of the favour table itself, not rows with equal content from another table.
    EXPECT_EQ(talk->dialogTabel, data::dialogueLines(data::favorconversation_data(), 20101));
    // The size is read again after the tap that ends the talk. That works because the layer lives
    // until its frame is over.
    for (size_t line = 0; line < talk->dialogTabel.size(); ++line) {
        const data::ConversationRow& row = *talk->dialogTabel[line];
        const char* side = row.fromLeft() ? "image_name_l" : "image_name_r";
        const std::string plate = find<engine::Text>("title", find(side, talk))->getString();
        // Read before the typing frames are run, so the name has to be on the plate as soon as its
        // line begins.
        EXPECT_EQ(plate, row.showName == "灵械师" ? "小林" : row.showName);
        steps(typingFrames(row.dec.size()));
        tap(talk->layoutRoot());
    }
    EXPECT_EQ(finished_, 1);
}

// ---- The lead model's bubble

class BubbleTest : public UikitTest {};

// At 60 frames a second the callback is due at 0.06 + 1 = 1.06 s, about frame 64. The checks stand
// on both sides of it: frame 56 (0.93 s) with no call yet, and frame 68 (1.13 s) with one.
TEST_F(BubbleTest, ItTypesAtAHundredthOfASecondACharacterThenCallsBackAfterASecondOrLeavesOnItsOwn) {
    const std::string text = kCjk3 + kCjk3;  // 18 bytes: 6 characters, 0.06 s
    EXPECT_EQ(DialogSprite::characters(text.size()), 6);
    EXPECT_DOUBLE_EQ(DialogSprite::typingSeconds(text.size()), 0.06);
    EXPECT_DOUBLE_EQ(DialogSprite::showSeconds(text.size()), 2.8);

    int done = 0;
    engine::Node* withDone = DialogSprite::addBox(scene_, text, 100, 500, 0, [&] { ++done; });
    // Joins the text of all labels directly under the box, so it does not depend on how many
    // labels the text is spread over.
    const auto shown = [](engine::Node* box) {
        std::string out;
        for (engine::Node* n : box->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(n)) out += l->getString();
        return out;
    };
    steps(1);
    // One frame is about 0.017 s, far short of the 0.06 s the six characters need.
    EXPECT_NE(shown(withDone), text);
    // A limit well above the text's size asks for all of it, so a cut character would show up as a
    // difference.
    EXPECT_EQ(utfsub(shown(withDone), 1000), shown(withDone));
    steps(5);  // 0.1 s: typed
    EXPECT_EQ(shown(withDone), text);
    steps(50);  // 0.93 s
    EXPECT_EQ(done, 0);
    steps(12);
    EXPECT_EQ(done, 1);
    // Five more seconds, to show that the callback does not repeat.
    steps(300);
    EXPECT_EQ(done, 1);
    EXPECT_NE(find(DialogSprite::kName), nullptr) << "kept until its caller removes it";
    // Must go before the next box is added, because the checks below look a box up by name and
    // would find this one.
    withDone->removeFromParent();

    DialogSprite::addBox(scene_, text, 100, 500, 0, nullptr);
    // The box is due to leave after 2.86 s, or 171.6 frames. This stops at frame 168, and the six
    // frames further down reach 174, just past it.
    steps(static_cast<int>((0.06 + 2.8) * 60) - 3);
    EXPECT_NE(find(DialogSprite::kName), nullptr);
    steps(6);
    EXPECT_EQ(find(DialogSprite::kName), nullptr);
}

TEST_F(BubbleTest, ALineTooLongForTheRoomRightOfItsCornerStaysOnTheScreen) {
    const float width = engine::Director::getInstance()->getWinSize().width;
    std::string line;
    for (int i = 0; i < 8; ++i) line += kCjk3;
    // Three cases: a short line with plenty of room, 24 characters starting at 460 that would run
    // off the right edge, and three characters from the same corner that still fit.
    struct Case {
        float x;
        std::string text;
        bool moved;
    } cases[] = {{100, kCjk3 + kCjk3, false}, {460, line, true}, {460, kCjk3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        engine::Node* box = DialogSprite::addBox(scene_, c.text, c.x, 500, 0, nullptr);
        // A second is ample, since the longest line takes 24 * 0.01 = 0.24 s. The width is
        // measured only when the whole text is there.
        steps(60);  // typed
        engine::Label* label = nullptr;
        for (engine::Node* n : box->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(n)) label = l;
        ASSERT_NE(label, nullptr);
        const engine::Size size = label->getContentSize();
        ASSERT_GT(size.width, 0);
        const float left = label->convertToWorldSpace({0, 0}).x;
        const float right = label->convertToWorldSpace({size.width, 0}).x;
        // The backdrop reaches half its extra width beyond the text on the right, so that half has
        // to fit on the screen too. The 0.01 allows for float rounding.
        EXPECT_LE(right + DialogSprite::kBackdropPadWidth / 2, width + 0.01f);
        EXPECT_GE(left, 0);
        // Only a line that was shifted may begin left of the corner, so a line that fits must not
        // be moved without need.
        EXPECT_EQ(left < c.x, c.moved);
        EXPECT_EQ(box->getPosition().x, c.x) << "the corner stays where it was asked";
        box->removeFromParent();
    }
}

// ---- The hub's layered lead girl

class LeadModelTest : public UikitTest {
protected:
    // The recording runtime is installed before any layer is made, so the layers' model calls end
    // up in its list.
    void SetUp() override {
        UikitTest::SetUp();
        models_ = &rktest::RecordingLayeredModels::install();
    }
    // rfind with position 0 can match only at the start, so it does not search the rest of the
    // string.
    static bool startsWith(const std::string& s, const std::string& with) { return s.rfind(with, 0) == 0; }
    rktest::RecordingLayeredModels* models_ = nullptr;
};

TEST_F(LeadModelTest, TheLeadIsLoadedPlacedTexturedMirroredAndTouchableInThatOrderAndSpeaksWhereSheStands) {
    R2dLayer* layer = scene_->addChild(R2dLayer::create(), 10, "r2dlayer");
    EXPECT_TRUE(models_->calls().empty()) << "created without the model";
    layer->addPlayer();
    const std::vector<std::string> expected = {
        "loadModel player rig2d/model/ Lead_00.model.json",
        "setModelPosition player 0.5 1",
        "setModelScale player 2",
        "setModelTexture player 0 rig2d/model/Lead_00_512/texture_00.png",
        "setModelTexture player 1 rig2d/model/Lead_00_512/texture_01.png",
        "setModelTexture player 2 rig2d/model/Lead_00_512/texture_02.png",
        "setModelTexture player 3 rig2d/model/Lead_00_512/texture_03.png",
        "setSpeechCallback player set",
        "setModelPosition player 0.5 1",
        "setModelScale player 2",
        "setModelMirrored player true",
        "setSpeechTexturesEnabled player true",
    };
    const std::vector<std::string>& calls = models_->calls();
    // The three extra calls are her touch rectangles. They must come last, but only their kind is
    // checked, not their numbers.
    ASSERT_EQ(calls.size(), expected.size() + 3);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(expected.size())),
              expected);
    for (size_t i = expected.size(); i < calls.size(); ++i)
        EXPECT_TRUE(startsWith(calls[i], "setTouchRect")) << calls[i];

    ASSERT_TRUE(models_->speak("player", "你好"));
    engine::Node* bubble = find(DialogSprite::kName, layer);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(200, 600));
    // Removed so that the later lookup by the same name finds the bubble of the second speech.
    bubble->removeFromParent();

    models_->clearCalls();
    // A place that movePlayer does not know must leave the model untouched, down to the last
    // runtime call.
    layer->movePlayer(7);
    EXPECT_TRUE(models_->calls().empty());
    layer->movePlayer(1);
    ASSERT_EQ(models_->calls().size(), 4u);
    // The speech callback is set again on a move, and the next speech then opens at x = 300
    // instead of 200.
    EXPECT_EQ(models_->calls().back(), "setSpeechCallback player set");
    ASSERT_TRUE(models_->speak("player", "再见"));
    EXPECT_EQ(find(DialogSprite::kName, layer)->getPosition(), engine::Vec2(300, 600));
    // 31 frames are just over half a second, enough for the slide from (0.5, 1) to (1, 1) to be
    // over.
    steps(31);
    EXPECT_EQ(engine::layeredModels().getModelPosition("player"),
              std::optional<engine::Vec2>(engine::Vec2(1, 1)));
}

TEST_F(LeadModelTest, ATapOnHerHeadOrHerBodyReachesThatAreaAtHomeAndMovedAside) {
    R2dLayer* layer = scene_->addChild(R2dLayer::create(), 10, "r2dlayer");
    layer->addPlayer();
    steps(1);  // the view lays out her parts
    // Clears the record, taps the middle of nothing but the named part, and returns the first
    // touchArea call. A missing part or a tap that reaches no area gives a text that names the
    // problem in the failed comparison.
    const auto areaTapped = [&](const std::string& part) -> std::string {
        engine::Node* sprite = find("player/" + part, layer);
        if (!sprite) return "no part " + part;
        models_->clearCalls();
        tap(sprite);
        for (const std::string& call : models_->calls())
            if (startsWith(call, "touchArea")) return call;
        return "none";
    };
    EXPECT_EQ(areaTapped("head"), "touchArea 0");
    EXPECT_EQ(areaTapped("body"), "touchArea 1");
    // The touch areas have to travel with her, so the taps are repeated after the slide has ended,
    // and once more when she is back.
    layer->movePlayer(1);
    steps(31);
    EXPECT_EQ(areaTapped("head"), "touchArea 0");
    EXPECT_EQ(areaTapped("legs"), "touchArea 1");
    layer->movePlayer(0);
    steps(31);
    EXPECT_EQ(areaTapped("hair_front"), "touchArea 0");
}

TEST_F(LeadModelTest, HerOwnTalkPlaysALineAMotionAtForcePriorityAndMovesOnByTapsOnceTyped) {
    const int talkId = 1;  // the lead model's first talk
    ASSERT_TRUE(data::isModelDialogue(talkId));
    const std::vector<const data::ConversationRow*> lines =
        data::dialogueLines(data::conversation_data(), talkId);
    ASSERT_GE(lines.size(), 2u);
    ModelTalkLayer* talk = scene_->addChild(ModelTalkLayer::create(), 20);
    int finished = 0;
    talk->SetTalkLayer(talkId, [&] { ++finished; });
    // In her own talk a row's showName is the motion's group and its icon the number within it, 0
    // when the row has none. The closing 3 is the force priority.
    const auto motionOf = [](const data::ConversationRow& row) {
        return "startMotion player " + row.showName + " " +
               std::to_string(row.icon ? std::stoi(*row.icon) : 0) + " 3";
    };
    EXPECT_EQ(models_->calls().back(), motionOf(*lines[0]));
    EXPECT_EQ(std::count(models_->calls().begin(), models_->calls().end(), "setTouchRect 0 0 0 0 0"), 1)
        << "her touch areas off";
    tapAt({320, 568});
    // The first line was taken off talkContent when the talk began. An early tap must not take
    // another.
    EXPECT_EQ(talk->talkContent.size(), lines.size() - 1) << "still typing";
    for (size_t i = 1; i <= lines.size(); ++i) {
        // Typing time plus 62 frames, a little over a second. For 18 bytes that is 3 + 62 = 65
        // frames, past the 1.06 s at which such a bubble calls back.
        steps(static_cast<int>(DialogSprite::typingSeconds(lines[i - 1]->dec.size()) * 60) + 62);
        tapAt({320, 568});
        // The tap after line i starts the motion of lines[i], the next one. After the last line
        // there is none, and that tap finishes the talk instead.
        if (i < lines.size()) {
            EXPECT_EQ(models_->calls().back(), motionOf(*lines[i])) << i;
        }
    }
    EXPECT_EQ(finished, 1);
    tapAt({320, 568});
    EXPECT_EQ(finished, 1);
}

// ---- The album

class AlbumTest : public UikitTest {
protected:
    // The level is set before the layer is created, so the album finds the player's progress
    // already in place.
    PhotoLayer* open(int highestStage) {
        playermodel::getInstance().level = highestStage;
        return scene_->addChild(PhotoLayer::create());
    }
};

TEST_F(AlbumTest, StageFortyFiveOpensTheFirstTwoPicturesFedFiveEveryTenthOfASecond) {
    // The figures fit one picture for every 20 stages: 45 gives 2, 19 gives none, and 1000 gives
    // the full 50.
    EXPECT_EQ(data::openPictureCount(45, 50), 2);
    EXPECT_EQ(data::openPictureCount(19, 50), 0);
    EXPECT_EQ(data::openPictureCount(1000, 50), 50);
    PhotoLayer* album = open(45);
    // The number of the first picture still locked, one past the two that are open.
    EXPECT_EQ(album->unlocknumber(), 3);
    EXPECT_TRUE(album->cards().empty());
    // Six frames make a tenth of a second, and ten batches of five fill all 50 cards.
    for (size_t batch = 1; batch <= 10; ++batch) {
        steps(6);
        EXPECT_EQ(album->cards().size(), 5 * batch) << "after " << batch << " tenths";
    }
    for (int i : {1, 2, 3}) {
        engine::Widget* card = album->cards().at(i).get();
        EXPECT_EQ(find("image_lock", card)->isVisible(), i == 3) << i;
    }
    // An open picture replays the talk after its stage.
    tap(album->cards().at(2).get());
    TalkLayer* talk = find<TalkLayer>("TalkLayer");
    ASSERT_NE(talk, nullptr);
    // Row 102 belongs to the second picture, whose talk is the one after stage 40, the stage that
    // opens it.
    EXPECT_EQ(talk->classType, data::photo_data().find(102)->classification);
    EXPECT_EQ(talk->classType, data::storyDialogueId(40, 9));

    album->showModeSelect();
    EXPECT_EQ(album->mode(), "unlock");
    // One batch is enough here, as the two open pictures are fewer than five.
    steps(6);
    EXPECT_EQ(album->cards().size(), 2u);
}

TEST_F(AlbumTest, TheFirstFileTabFeedsACardAFrameInThirtyEightRowsWithPicturesOnlyNearTheTop) {
    PhotoLayer* album = open(1);
    album->switchView(PhotoLayer::Tab::Files);
    // One frame a card, and one to spare.
    steps(data::FILESNUMBER + 1);
    ASSERT_EQ(album->cards().size(), static_cast<size_t>(data::FILESNUMBER));
    EXPECT_FLOAT_EQ(album->list()->getInnerContainerSize().height, PhotoLayer::kFileRow * 38);
    // Tells whether a card holds its picture now. The card itself stays in the list either way;
    // only the picture under panel_cut comes and goes.
    const auto pictured = [&](int card) {
        engine::Node* cut = album->cards().at(card)->getChildByName("panel_cut");
        return cut && cut->getChildByName(PhotoLayer::kCardPicture) != nullptr;
    };
    EXPECT_TRUE(pictured(1));
    // Cards stand three to a row, so this is the last card of the rows that get pictures at first,
    // and the next one begins the first row without.
    EXPECT_TRUE(pictured(3 * PhotoLayer::kFirstPictureRows));
    EXPECT_FALSE(pictured(3 * PhotoLayer::kFirstPictureRows + 1));
    EXPECT_FALSE(pictured(data::FILESNUMBER));

    // Paging down a row at a time brings the lower rows' pictures and lets the top's go.
    for (int row = 1; row <= 38; ++row) {
        // Each row gets a frame of its own, so the layer can react to every position on the way
        // down and not just to the last.
        album->list()->jumpToOffset({0, PhotoLayer::kFileRow * static_cast<float>(row)});
        steps(1);
    }
    EXPECT_TRUE(pictured(data::FILESNUMBER));
    EXPECT_FALSE(pictured(1));

    album->switchView(PhotoLayer::Tab::Files2);
    // The second tab holds only the files after the first FILESNUMBER, so as many frames as there
    // are files in all is more than it needs at a card a frame.
    steps(data::photofile_data().count());
    EXPECT_EQ(album->cards().size(), static_cast<size_t>(data::photofile_data().count() - data::FILESNUMBER));
}

}  // namespace
