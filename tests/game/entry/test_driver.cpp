// The headless driver itself: node paths, taps through the dispatcher, the
// tree dump, the back key, and the extension hooks.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "config.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "support/GameDriver.h"

namespace {

// Exercises the headless driver on small hand-built trees. The fixture boots the client and swaps
// in an empty scene; the tests add nodes, act through the driver and read back tap counts, dump
// text or key events. Taps travel through the engine's dispatcher, so a covered node can miss one
// aimed at it. The extension test boots for itself, because an extension has to be added before
// boot to take part in it.
engine::Director* director() {
    return engine::Director::getInstance();
}

// Counts the taps that end on it.
class TapTarget : public engine::Node {
public:
    // Ties the listener to this node as it enters the running scene. A touch that begins inside
    // the node is claimed and swallowed, so targets beneath don't get it; the count rises when the
    // touch ends.
    void onEnter() override {
        engine::TouchListener l;
        l.swallowTouches = true;
        l.onTouchBegan = [this](engine::Touch* t, engine::Event*) { return hitTest(t->getLocation()); };
        l.onTouchEnded = [this](engine::Touch*, engine::Event*) { ++taps; };
        director()->getEventDispatcher()->addTouchListener(std::move(l), this);
    }
    int taps = 0;
};

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_.boot();
        director()->replaceScene(engine::Scene::create("DriverTest"));
        // One frame has to run before scene_ is read, so that it points to the new scene and not
        // to the one boot started.
        game_.stepFrames(1);
        scene_ = game_.scene();
    }

    // The parent takes ownership; the returned pointer is good while the node stays in the tree.
    // The box is in the parent's coordinates.
    TapTarget* addTarget(engine::Node* parent, const std::string& name, engine::Rect box) {
        auto target = std::make_unique<TapTarget>();
        target->setContentSize(box.size);
        target->setPosition(box.origin);
        return parent->addChild(std::move(target), 0, name);
    }

    rktest::GameDriver game_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(DriverTest, TapFindsThePathAndHitsTheWidgetCentre) {
    auto* outer = scene_->addChild(engine::Layer::create(), 0, "Outer");
    auto* panel = outer->addChild(engine::Layer::create(), 0, "Panel");
    panel->setPosition(100, 100);
    TapTarget* button = addTarget(panel, "Button", {20, 30, 40, 10});  // world (120..160, 130..140)

    EXPECT_TRUE(game_.tap("Panel/Button"));  // first name at any depth
    EXPECT_TRUE(game_.tap("Outer/Panel/Button"));
    EXPECT_EQ(button->taps, 2);
    EXPECT_EQ(game_.find("Outer/Button"), nullptr);  // later names are direct children
    // Panel position plus box origin plus half the size: x = 100 + 20 + 20 = 140, y = 100 + 30 + 5
    // = 135.
    EXPECT_EQ(game_.worldCentre(*button), engine::Vec2(140, 135));

    // The macro absorbs the failure that tap() reports, and fails itself if there is none or the
    // text differs.
    EXPECT_NONFATAL_FAILURE(game_.tap("Panel/Missing"), "no node at \"Panel/Missing\"");
}

TEST_F(DriverTest, TheDispatcherDecidesWhoGetsTheTap) {
    TapTarget* below = addTarget(scene_, "Below", {0, 0, 640, 1136});
    TapTarget* cover = addTarget(scene_, "Cover", {0, 0, 640, 1136});  // added later: drawn on top
    // The path merely supplies the point, the centre (320, 568), which lies in both targets.
    game_.tap("Below");
    EXPECT_EQ(below->taps, 0);
    EXPECT_EQ(cover->taps, 1);
}

TEST_F(DriverTest, DumpShowsTypeNameTagGeometryLookAndText) {
    auto* panel = scene_->addChild(engine::Layer::create(), 2, "Panel");
    panel->setContentSize({200, 100});
    auto sprite = engine::Sprite::create();
    sprite->setPosition(10, 20);
    sprite->setOpacity(128);
    sprite->setVisible(false);
    // An integer as third argument sets the tag, a string the name; hence the empty name and tag=3
    // in the dump.
    panel->addChild(std::move(sprite), 0, 3);
    auto label = engine::Label::createWithTTF("你好\n\"x\"", "fonts/W5.ttf", 18);
    label->setName("title");
    panel->addChild(std::move(label));

    const std::string dump = game_.dumpTree();
    EXPECT_NE(dump.find("Scene \"DriverTest\" tag=-1 pos=(0,0) size=(640x1136) visible=1 opacity=255\n"),
              std::string::npos)
        << dump;
    // The leading newline pins the indent: two spaces for a child of the scene, four for a
    // grandchild.
    EXPECT_NE(dump.find("\n  Layer \"Panel\" tag=-1 pos=(0,0) size=(200x100) visible=1 opacity=255\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\n    Sprite \"\" tag=3 pos=(10,20) size=(0x0) visible=0 opacity=128\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\n    Label \"title\" tag=-1 "), std::string::npos) << dump;
    // The line break and the quotes come out escaped, which keeps the node on one dump line.
    EXPECT_NE(dump.find(" text=\"你好\\n\\\"x\\\"\"\n"), std::string::npos) << dump;
}

TEST_F(DriverTest, DumpShowsWidgetTextsWithPasswordsMasked) {
    auto button = engine::Button::create();
    button->setTitleText("登录");
    scene_->addChild(std::move(button), 0, "ok");
    auto box = engine::EditBox::create({200, 40});
    box->setInputFlag(engine::EditBox::InputFlag::Password);
    box->setText("hunter22");
    scene_->addChild(std::move(box), 0, "password");

    const std::string dump = game_.dumpTree();
    EXPECT_NE(dump.find("text=\"登录\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("hunter22"), std::string::npos) << dump;
}

TEST_F(DriverTest, BackKeyIsPressedAndReleased) {
    std::vector<std::string> keys;
    engine::KeyboardListener l;
    l.onKeyPressed = [&](engine::KeyCode k, engine::Event*) {
        if (k == engine::KeyCode::Back) keys.push_back("down");
    };
    l.onKeyReleased = [&](engine::KeyCode k, engine::Event*) {
        if (k == engine::KeyCode::Back) keys.push_back("up");
    };
    director()->getEventDispatcher()->addKeyboardListener(std::move(l), scene_);
    game_.pressBack();
    EXPECT_EQ(keys, (std::vector<std::string>{"down", "up"}));
}

// Stands where the in-process server will: it hands the client its port and is pumped before every frame.
class CountingExtension : public rktest::DriverExtension {
public:
    void beforeBoot(Settings& settings) override { settings.set(Settings::kServerPort, "40123"); }
    void afterBoot() override { booted = true; }
    void pump() override { framesAtPump.push_back(engine::Director::getInstance()->getTotalFrames()); }
    bool booted = false;
    std::vector<uint64_t> framesAtPump;
};

TEST(DriverExtension, JoinsStartUpAndEveryFrame) {
    rktest::GameDriver game;
    auto* ext = game.addExtension<CountingExtension>();
    game.boot();
    EXPECT_TRUE(ext->booted);
    EXPECT_EQ(config().server_port, 40123);
    const uint64_t start = game.frame();
    game.advance(0.05);  // three frames
    // pump() runs before its frame is counted, so the first entry equals start. The exact match
    // also shows that boot itself pumped nothing.
    EXPECT_EQ(ext->framesAtPump, (std::vector<uint64_t>{start, start + 1, start + 2}));
}

}  // namespace
