/*
 * Builds small trees under the running scene and checks drawing order, hooks, lifetime,
 * coordinates and the cascade of opacity and colour. A parent owns its children: addChild takes a
 * unique_ptr and hands back a raw pointer, and NodeRef tells whether that node still lives. A
 * removed node is detached at once. Outside a frame it is also freed at once unless a walk over
 * the children is under way; inside a frame it is freed at the frame's end, so tests call steps(1)
 * before looking at the reference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineTest.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeRef.h"

using namespace engine;

namespace {

class Tree : public EngineTest {};

// Records its hooks into a shared log.
struct Probe : Node {
    // Each hook adds a sign and the id: + for enter, - for exit, x for cleanup. The log is
    // borrowed and must outlive the node. The overrides do not call Node's own hooks, yet children
    // still enter, exit and clean up.
    explicit Probe(std::string* log, std::string id) : log_(log), id_(std::move(id)) {}
    void onEnter() override { *log_ += "+" + id_; }
    void onExit() override { *log_ += "-" + id_; }
    void cleanup() override { *log_ += "x" + id_; }
    std::string* log_;
    std::string id_;
};

// Compares with a tolerance, because scaling and rotation leave float rounding behind.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

}  // namespace

TEST_F(Tree, AddFindAndOrderChildren) {
    Node* a = scene_->addChild(Node::create(), 2, "a");
    Node* b = scene_->addChild(Node::create(), 1, 42);
    Node* c = scene_->addChild(Node::create(), 1, "c");
    Node* deep = c->addChild(Node::create(), 0, "deep");
    deep->setTag(7);
    EXPECT_EQ(scene_->getChildByName("a"), a);
    EXPECT_EQ(scene_->getChildByTag(42), b);
    EXPECT_EQ(scene_->getChildByName("deep"), nullptr);  // direct children only
    EXPECT_EQ(scene_->findChildByName("deep"), deep);
    EXPECT_EQ(scene_->findChildByTag(7), deep);
    EXPECT_EQ(scene_->getChildren(), (std::vector<Node*>{b, c, a}));  // z, then order of arrival
    // b moves from z 1 to 3 and so behind a, which has 2.
    b->setLocalZOrder(3);
    EXPECT_EQ(scene_->getChildren(), (std::vector<Node*>{c, a, b}));
    a->setLocalZOrder(3);  // equal z: arrival order decides, a came first
    EXPECT_EQ(scene_->getChildren(), (std::vector<Node*>{c, a, b}));
    EXPECT_EQ(deep->getScene(), scene_);
    LogCapture log;
    // An empty pointer is refused with a log entry and a null result, and the tree is left as it
    // was.
    EXPECT_EQ(scene_->addChild(std::unique_ptr<Node>()), nullptr);
    EXPECT_TRUE(log.contains("null child"));
}

TEST_F(Tree, DerivedTypeIsKeptThroughAddAndLookup) {
    LayerColor* shade = scene_->addChild(LayerColor::create({0, 0, 0, 128}), 0, "shade");
    EXPECT_EQ(shade->getOpacity(), 128);
    // No size was given: the layer takes the design size.
    EXPECT_EQ(shade->getContentSize(), Size(640, 1136));
    EXPECT_EQ(scene_->getChildByName<LayerColor>("shade"), shade);
    EXPECT_EQ(scene_->getChildByName<Layer>("shade"), shade);
    // The name matches but the type does not, so the typed lookup gives null and not a wrongly
    // cast pointer. A base class such as Layer is accepted.
    EXPECT_EQ(scene_->getChildByName<Scene>("shade"), nullptr);
}

TEST_F(Tree, EnterExitAndCleanupHooks) {
    std::string log;
    auto parent = std::make_unique<Probe>(&log, "p");
    parent->addChild(std::make_unique<Probe>(&log, "c"));
    EXPECT_EQ(log, "");  // not in a running scene yet
    Probe* p = scene_->addChild(std::move(parent));
    EXPECT_EQ(log, "+p+c");
    EXPECT_TRUE(p->isRunning());
    // Detaching runs the exit hooks but no cleanup, and hands ownership back. p stays valid
    // because back, and later the scene again, owns the same node.
    auto back = scene_->detachChild(p);
    EXPECT_EQ(log, "+p+c-p-c");
    EXPECT_FALSE(back->isRunning());
    scene_->addChild(std::move(back));
    log.clear();
    p->removeFromParent();
    // The exit walk covers the whole branch before cleanup starts, parent ahead of child in both.
    EXPECT_EQ(log, "-p-cxpxc");
}

TEST_F(Tree, NodeRefDiesWithItsNodeAndIgnoresSlotReuse) {
    Node* parent = scene_->addChild(Node::create());
    NodeRef<Node> childRef(parent->addChild(Node::create()));
    NodeRef<Node> parentRef(parent);
    EXPECT_TRUE(childRef);
    // Outside a frame this frees the node at once and its child with it, so both references are
    // dead on the next lines.
    parent->removeFromParent();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.get(), nullptr);
    // A new node may take the freed slot; the old ref still finds nothing.
    Node* fresh = scene_->addChild(Node::create());
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(NodeRef<Node>(fresh));
}

TEST_F(Tree, RemovalDuringAFrameWaitsForItsEnd) {
    Node* a = scene_->addChild(Node::create());
    Node* b = scene_->addChild(Node::create());
    NodeRef<Node> refA(a);
    bool aliveAfterRemove = false;
    // The callback removes its own node and its sibling, then still touches itself.
    a->runAction(CallFunc::create([&] {
        // Both nodes lose their parent at once but stay allocated until the frame is over. That is
        // what lets the callback go on using a, the node whose action is running it.
        b->removeFromParent();
        a->removeFromParent();
        aliveAfterRemove = refA.isAlive() && a->getParent() == nullptr;
        a->setPosition(1, 1);
    }));
    steps(1);
    EXPECT_TRUE(aliveAfterRemove);
    EXPECT_FALSE(refA);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(Tree, RemoveAtFrameEnd) {
    Node* a = scene_->addChild(Node::create());
    NodeRef<Node> ref(a);
    // Nothing happens yet, although no frame is running: the node lives on until the end of the
    // next one.
    a->removeFromParentAtFrameEnd();
    EXPECT_TRUE(ref);
    steps(1);
    EXPECT_FALSE(ref);
}

TEST_F(Tree, HookMayEditTheTreeSafely) {
    struct Spawner : Node {
        void onEnter() override {
            // Added while the node is itself entering. The child must still end up running, which
            // the last check confirms.
            addChild(Node::create(), 0, "made");
            // Takes out a sibling while the scene's addChild is still at work. With z 5 the victim
            // stands after the spawner.
            if (Node* sib = getParent()->getChildByName("victim")) sib->removeFromParent();
        }
    };
    scene_->addChild(Node::create(), 5, "victim");
    auto* s = scene_->addChild(std::make_unique<Spawner>());
    EXPECT_EQ(scene_->getChildByName("victim"), nullptr);
    ASSERT_NE(s->getChildByName("made"), nullptr);
    EXPECT_TRUE(s->getChildByName("made")->isRunning());
}

// One node setup with a point in the node's own space and the same point in world space. Rotation
// is in degrees, clockwise.
struct ConversionRow {
    const char* name;
    Vec2 position, anchor;
    float scaleX, scaleY, rotation;
    Vec2 local, world;
};

TEST_F(Tree, WorldAndNodeCoordinates) {
    // The local point is taken relative to the anchor, scaled, turned and then moved by the
    // position. In "all at once" the anchor (1, 0) of a 100 by 100 node makes (0, 0) into (-100,
    // 0), the scale -2 makes that (200, 0), the quarter turn anticlockwise (0, 200), and the
    // position (300, 500).
    const ConversionRow rows[] = {
        {"plain", {100, 200}, {0, 0}, 1, 1, 0, {10, 20}, {110, 220}},
        {"anchor centre", {100, 200}, {0.5f, 0.5f}, 1, 1, 0, {0, 0}, {50, 150}},
        {"scaled", {100, 200}, {0.5f, 0.5f}, 2, 3, 0, {100, 50}, {200, 200}},
        {"mirrored", {100, 200}, {0.5f, 0.5f}, -1, 1, 0, {0, 50}, {150, 200}},
        {"mirrored both", {0, 0}, {0, 0}, -1, -1, 0, {10, 20}, {-10, -20}},
        {"turned 90 clockwise", {100, 200}, {0, 0}, 1, 1, 90, {10, 0}, {100, 190}},
        {"turned about the anchor", {100, 200}, {0.5f, 0.5f}, 1, 1, 180, {100, 50}, {50, 200}},
        {"all at once", {300, 300}, {1, 0}, -2, 0.5f, -90, {0, 0}, {300, 500}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Node* n = scene_->addChild(Node::create());
        n->setContentSize({100, 100});
        n->setPosition(r.position);
        n->setAnchorPoint(r.anchor);
        n->setScale(r.scaleX, r.scaleY);
        n->setRotation(r.rotation);
        expectNear(n->convertToWorldSpace(r.local), r.world);
        // Each row is also read backwards, so the inverse is checked under mirroring and rotation
        // too.
        expectNear(n->convertToNodeSpace(r.world), r.local);
        n->removeFromParent();
    }
}

TEST_F(Tree, NestedConversionHitTestAndBoundingBox) {
    Node* outer = scene_->addChild(Node::create());
    outer->setPosition(320, 568);
    outer->setScale(2);
    Node* inner = outer->addChild(Node::create());
    inner->setContentSize({40, 20});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 0);
    // The inner node's anchor lies 10 to the right in its parent, doubled by the outer scale: 320
    // + 20 = 340.
    expectNear(inner->convertToWorldSpaceAR({0, 0}), {340, 568});
    expectNear(inner->convertToNodeSpaceAR({340, 568}), {0, 0});
    // In the world the inner node is 80 by 40 around (340, 568), from x 300 to 380 and y 548 to
    // 588. The first point is just inside the lower left corner, the second one unit beyond the
    // left edge.
    EXPECT_TRUE(inner->hitTest({300.5f, 548.5f}));
    EXPECT_FALSE(inner->hitTest({299, 568}));
    Rect box = inner->getBoundingBox();
    // The box is in the parent's space, so the outer scale of 2 is left out: 10 - 20 = -10 and 0 -
    // 10 = -10, with the width still 40. A quarter turn swaps width and height.
    expectNear(box.origin, {-10, -10});
    EXPECT_FLOAT_EQ(box.size.width, 40);
    inner->setRotation(90);
    box = inner->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST_F(Tree, LayersArePlacedByTheirCorner) {
    Layer* l = scene_->addChild(Layer::create());
    l->setPosition(10, 20);
    // The position is where the corner lands, although the scale below works about the centre.
    expectNear(l->convertToWorldSpace({0, 0}), {10, 20});
    l->setScale(0.5f);  // scales about its centre
    // The layer's centre (320, 568) stays at (330, 588), where it was before scaling; its corner
    // is what moves.
    expectNear(l->convertToWorldSpace({320, 568}), {330, 588});
}

TEST_F(Tree, OpacityCascadesOnlyWhenEnabled) {
    Node* parent = scene_->addChild(Node::create());
    Node* child = parent->addChild(Node::create());
    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255 is about 64.25, shown as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setColor({255, 0, 0});
    // Colour does not cascade until it is switched on, whereas opacity did from the start.
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
    parent->setVisible(false);
    // isVisible reads the node's own flag; isVisibleInTree also takes its ancestors into account.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(Tree, CreateNodeConstructsThenInits) {
    struct Screen : Layer {
        int level = 0;
        bool init(int lv) {
            level = lv;
            // Returning false makes createNode drop the new object, log the failure and give null,
            // so a caller never holds a half-built node.
            return lv >= 0;
        }
    };
    auto ok = createNode<Screen>(3);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->level, 3);
    LogCapture log;
    EXPECT_EQ(createNode<Screen>(-1), nullptr);
    EXPECT_TRUE(log.contains("init of"));
}

TEST_F(Tree, NodeThatRemovesItselfOnEnterOutsideAFrame) {
    struct Quitter : Node {
        void onEnter() override { removeFromParent(); }
    };
    auto q = std::make_unique<Quitter>();
    q->addChild(Node::create());
    // Taken before the move, as the node is already gone when addChild returns. Its child checks
    // that the enter walk copes with a parent that has left.
    NodeRef<Quitter> ref(q.get());
    scene_->addChild(std::move(q));
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

// Removal empties a slot that is closed up later; every way of reading the children sees the
// drawing order without it, whatever was removed and added meanwhile.
TEST_F(Tree, ChildrenKeepTheirOrderThroughRemovalsAndAdditions) {
    Node* parent = scene_->addChild(Node::create());
    std::vector<Node*> kids;
    // Even numbers get z 0 and odd ones z 1, so the starting order is the even ones and then the
    // odd ones, each group by arrival.
    for (int i = 0; i < 8; ++i)
        kids.push_back(parent->addChild(Node::create(), i % 2, "k" + std::to_string(i)));
    auto names = [&] {
        std::string out;
        for (Node* c : parent->children()) out += c->getName() + " ";
        return out;
    };
    ASSERT_EQ(names(), "k0 k2 k4 k6 k1 k3 k5 k7 ");
    struct Step {
        const char* what;
        std::function<void()> edit;
        const char* order;
    };
    // The rows build on each other: each order follows from the one before. An entry of kids is
    // not used again after its node is gone; kids[2], for one, dangles from the first row on.
    const Step steps[] = {
        {"a middle one", [&] { kids[2]->removeFromParent(); }, "k0 k4 k6 k1 k3 k5 k7 "},
        {"the first", [&] { kids[0]->removeFromParent(); }, "k4 k6 k1 k3 k5 k7 "},
        {"the last", [&] { kids[7]->removeFromParent(); }, "k4 k6 k1 k3 k5 "},
        {"an added one of the highest z goes last", [&] { parent->addChild(Node::create(), 1, "n1"); },
         "k4 k6 k1 k3 k5 n1 "},
        {"an added one of a lower z goes among them", [&] { parent->addChild(Node::create(), 0, "n0"); },
         "k4 k6 n0 k1 k3 k5 n1 "},
        {"a detached one", [&] { parent->detachChild(kids[3]); }, "k4 k6 n0 k1 k5 n1 "},
        {"a new z", [&] { kids[4]->setLocalZOrder(5); }, "k6 n0 k1 k5 n1 k4 "},
        {"the one before the last, then the last",
         [&] {
             parent->getChildByName("n1")->removeFromParent();
             kids[4]->removeFromParent();
         },
         "k6 n0 k1 k5 "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        EXPECT_EQ(names(), step.order);
        // Four ways of reading must agree after each edit: the copied list, the range, the count
        // and the lookup by name. An emptied slot must show in none of them.
        const auto copy = parent->getChildren();
        EXPECT_EQ(copy, std::vector<Node*>(parent->children().begin(), parent->children().end()));
        EXPECT_EQ(parent->getChildrenCount(), copy.size());
        for (Node* c : copy) EXPECT_EQ(parent->getChildByName(c->getName()), c);
    }
    EXPECT_EQ(parent->getChildByName("k2"), nullptr);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(parent->children().empty());
}

// Children that arrive below the last one's z are put in place when the children are next
// read; removing one before that, or walking them, sees the same order.
TEST_F(Tree, ChildrenAddedOutOfOrderAreReadInDrawingOrder) {
    Node* parent = scene_->addChild(Node::create());
    // Sorted by z and then arrival, this gives k5, k1, k3, k2, k6, k0, k4. With k3 and k6 removed,
    // what is left is the order expected below.
    const int zs[] = {2, 0, 1, 0, 2, -1, 1};
    std::vector<Node*> kids;
    for (int i = 0; i < 7; ++i)
        kids.push_back(parent->addChild(Node::create(), zs[i], "k" + std::to_string(i)));
    kids[3]->removeFromParent();  // before anything read them
    kids[6]->removeFromParent();  // the last slot
    std::string walked;
    // This walk is the first to read the children, so it has to put them in order itself.
    parent->forEachChild([&](Node* c) { walked += c->getName() + " "; });
    EXPECT_EQ(walked, "k5 k1 k2 k0 k4 ");
    // Equal z goes by arrival, so n0 lands behind k1 and ahead of k2.
    parent->addChild(Node::create(), 0, "n0");
    std::string read;
    for (Node* c : parent->children()) read += c->getName() + " ";
    EXPECT_EQ(read, "k5 k1 n0 k2 k0 k4 ");
    kids[1]->removeFromParent();
    EXPECT_EQ(parent->getChildren(),
              (std::vector<Node*>{kids[5], parent->getChildByName("n0"), kids[2], kids[0], kids[4]}));
}

// The children as they stood when the walk began, less those that left meanwhile; a removed
// child is not freed under the walk.
TEST_F(Tree, ForEachChildWalksTheChildrenAsTheyStoodAndSkipsThoseThatLeft) {
    Node* parent = scene_->addChild(Node::create());
    Node* a = parent->addChild(Node::create(), 0, "a");
    Node* b = parent->addChild(Node::create(), 0, "b");
    parent->addChild(Node::create(), 0, "c");
    NodeRef<Node> refB(b);
    std::string seen;
    bool bReadable = false;
    parent->forEachChild([&](Node* c) {
        seen += c->getName();
        if (c == a) {
            b->removeFromParent();                          // a later sibling: skipped
            parent->addChild(Node::create(), -1, "early");  // added meanwhile: not walked
            parent->addChild(Node::create(), 9, "late");
            a->removeFromParent();  // itself
            // Although no frame is running, b must still be readable here: the walk holds back the
            // freeing of removed children until it is over.
            bReadable = refB.isAlive() && b->getParent() == nullptr;
        }
        // A nested walk, as the enter and exit walks make: it has its own stretch of the scratch.
        c->forEachChild([](Node*) {});
        parent->forEachChild([&](Node* inner) { seen += inner->getName() == "late" ? "L" : ""; });
    });
    // At a the nested walk already finds "late", giving "aL"; b is skipped; c gives "cL". "early"
    // and "late" are never visited by the outer walk, which keeps to the children it started with.
    EXPECT_EQ(seen, "aLcL");
    EXPECT_TRUE(bReadable);
    EXPECT_FALSE(refB);                         // freed once the walk was over
    EXPECT_EQ(parent->getChildrenCount(), 3u);  // early, c, late
}

// A child whose cleanup removes a sibling: the sibling is not read after it was freed.
TEST_F(Tree, RemoveAllChildrenWhenACleanupRemovesASibling) {
    struct Taker : Node {
        void cleanup() override {
            // Runs in the middle of the parent's removeAllChildren and takes out a child that call
            // has not reached yet.
            if (sibling) sibling->removeFromParent();
        }
        Node* sibling = nullptr;
    };
    std::string log;
    Node* parent = scene_->addChild(Node::create());
    auto* taker = parent->addChild(std::make_unique<Taker>());
    taker->sibling = parent->addChild(std::make_unique<Probe>(&log, "s"));
    parent->addChild(std::make_unique<Probe>(&log, "t"));
    log.clear();
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // s leaves through the taker's cleanup and appears once, so the outer removal does not handle
    // it a second time. t then exits and cleans up as usual.
    EXPECT_EQ(log, "-sxs-txt");
}

// A scene torn down whole: each walk (exit, cleanup, destruction) covers the whole tree in
// drawing order before the next begins; the next scene enters before the old one is
// destroyed, and a destructor that removes a node of it has that node destroyed before the
// frame is over.
TEST_F(Tree, ReplacedSceneLeavesThenCleansUpThenDiesInDrawingOrder) {
    struct Mortal : Probe {
        using Probe::Probe;
        // The log is written first, then the other node is removed, so ~b stands ahead of that
        // node's exit.
        ~Mortal() override {
            *log_ += "~" + id_;
            if (takes) takes->removeFromParent();
        }
        Node* takes = nullptr;
    };
    std::string log;
    auto* a = scene_->addChild(std::make_unique<Mortal>(&log, "a"), 1);
    a->addChild(std::make_unique<Mortal>(&log, "a1"), 0);
    a->addChild(std::make_unique<Mortal>(&log, "a2"), -1);
    auto* b = scene_->addChild(std::make_unique<Mortal>(&log, "b"), 0);
    // One timer on each child of the scene. Probe's cleanup does not call Node's, so the timers
    // have to go without it for the count to reach 0 at the end.
    for (Node* n : scene_->getChildren()) n->schedule([](double) {}, 1.0);
    steps(1);
    auto next = Scene::create("next");
    // k belongs to the incoming scene while b, in the outgoing one, points at it. b's destructor
    // therefore edits a tree that is already running.
    b->takes = next->addChild(std::make_unique<Mortal>(&log, "k"));
    NodeRef<Node> k(b->takes);
    director()->replaceScene(std::move(next));
    log.clear();
    steps(1);
    // b has the lower z and goes before a; under a, a2 with z -1 goes before a1. k enters before
    // anything is destroyed, exits and cleans up inside b's destructor, and is destroyed last
    // because its removal falls inside the frame.
    EXPECT_EQ(log,
              "-b-a-a2-a1"
              "xbxaxa2xa1"
              "+k"
              "~b-kxk~a~a2~a1"
              "~k");
    EXPECT_FALSE(k);
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 0u);
}
