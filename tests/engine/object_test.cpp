/*
 * Tests the object tree: finding objects by path, positions under moved and scaled parents,
 * sibling order, copying and delayed destruction. Several tests share the small Tree, whose hidden
 * branch and two objects named X show whether search order and inactive parts are handled. Changes
 * to the tree take effect at once, apart from destruction, which marks objects first and removes
 * them when the frame ends. Tests that destroy something therefore run a frame before they expect
 * it to be gone.
 */
#include "engine_test_support.h"

#include "engine/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


namespace veltrane::engine {
namespace {

using namespace testing;
using ::testing::ElementsAre;

// Canvas { Menu { Play, X }, Other { X { Deep } } }, with Other hidden.
struct Tree {
    // Members are initialised in the order of their declaration, so each parent has to be declared
    // before its children. Other is hidden last, once its subtree is in place.
    explicit Tree(Engine& engine)
        : canvas(engine.CreateObject("Canvas")),
          menu(engine.CreateObject("Menu", &canvas)),
          play(engine.CreateObject("Play", &menu)),
          firstX(engine.CreateObject("X", &menu)),
          other(engine.CreateObject("Other", &canvas)),
          secondX(engine.CreateObject("X", &other)),
          deep(engine.CreateObject("Deep", &secondX)) {
        other.SetActive(false);
    }
    Object& canvas;
    Object& menu;
    Object& play;
    Object& firstX;
    Object& other;
    Object& secondX;
    Object& deep;
};

TEST(Objects, FindByPathAndByNameDepthFirstInChildOrder) {
    Engine engine;
    Tree t(engine);
    EXPECT_EQ(t.canvas.Find("Menu/Play"), &t.play);
    EXPECT_EQ(t.canvas.Find("Other/X/Deep"), &t.deep);
    EXPECT_EQ(t.canvas.Find("Menu/Nothing"), nullptr);
    // An empty path from an object means the object itself, while the engine-wide search below
    // finds nothing for it.
    EXPECT_EQ(t.canvas.Find(""), &t.canvas);
    // There are two X objects. Menu comes before Other and is searched to its bottom first, so its
    // X wins.
    EXPECT_EQ(t.canvas.FindDescendant("X"), &t.firstX);
    EXPECT_EQ(t.canvas.FindDescendant("Deep"), &t.deep);
    EXPECT_EQ(t.deep.Path(), "Canvas/Other/X/Deep");

    struct Case {
        const char* query;
        Object* expected;
    };
    const Case cases[] = {
        {"Canvas/Menu/Play", &t.play},  // from a root
        {"/Canvas/Other/X", &t.secondX},
        {"Other/X/Deep", &t.deep},      // a path starting anywhere
        {"Deep", &t.deep},              // a name, inactive objects included
        {"X", &t.firstX},
        {"/Menu/Play", nullptr},        // a leading slash means a root
        {"Canvas/Nothing", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(engine.Find(c.query), c.expected) << c.query;
}

TEST(Objects, WorldPositionFollowsTheParentChain) {
    Engine engine;
    Object& parent = engine.CreateObject("Parent");
    parent.SetLocalPosition({10, 5});
    parent.SetLocalScale({2, 2});
    Object& child = engine.CreateObject("Child", &parent);
    child.SetLocalPosition({1, -1});
    // The parent scales before it shifts: 10 + 2 * 1 = 12 and 5 + 2 * -1 = 3.
    EXPECT_EQ(child.Position(), (Vec2{12, 3}));
    child.SetPosition({0, 0});
    // Setting the world position runs the sum backwards: (0 - 10) / 2 = -5 and (0 - 5) / 2 = -2.5.
    EXPECT_EQ(child.LocalPosition(), (Vec2{-5, -2.5f}));

    Object& other = engine.CreateObject("Other");
    other.SetLocalPosition({-3, 0});
    // By default a new parent leaves the object where it is in the world, so the local position
    // becomes 0 - -3 = 3 and the scale of 2 moves into the child itself.
    child.SetParent(&other);
    EXPECT_EQ(child.Position(), (Vec2{0, 0}));
    EXPECT_EQ(child.LossyScale(), (Vec2{2, 2}));
    // With false the local values are kept instead and the object moves in the world, so the local
    // (3, 0) from the last parent stays.
    child.SetParent(&parent, false);
    EXPECT_EQ(child.LocalPosition(), (Vec2{3, 0}));
    EXPECT_EQ(parent.ChildCount(), 1u);
    EXPECT_EQ(other.ChildCount(), 0u);
}

TEST(Objects, AParentCannotBeMovedUnderItsOwnSubtree) {
    Engine engine;
    CapturedLog log(engine);
    Tree t(engine);
    // Play is a child of Menu, so the move would make a loop. It is refused with a log line and
    // Menu keeps its parent.
    t.menu.SetParent(&t.play);
    EXPECT_EQ(t.menu.Parent(), &t.canvas);
    EXPECT_TRUE(log.Contains("it would contain itself"));
}

TEST(Objects, ReparentingUnderAnInactiveParentDisablesTheComponents) {
    Journal journal;
    Engine engine;
    Tree t(engine);
    t.play.AddComponent<Recorder>(journal, "P");
    t.play.SetParent(&t.other);
    EXPECT_FALSE(t.play.ActiveInHierarchy());
    t.play.SetParent(&t.menu);
    // Both moves take effect without a frame, and coming back enables the component again but does
    // not wake it a second time.
    EXPECT_THAT(journal.lines, ElementsAre("P.Awake", "P.OnEnable", "P.OnDisable", "P.OnEnable"));
}

TEST(Objects, SiblingOrderCanBeChanged) {
    Engine engine;
    Object& parent = engine.CreateObject("P");
    Object& a = engine.CreateObject("A", &parent);
    Object& b = engine.CreateObject("B", &parent);
    Object& c = engine.CreateObject("C", &parent);
    c.SetAsFirstSibling();
    EXPECT_THAT(parent.Children(), ElementsAre(&c, &a, &b));
    // The index counts places in the finished list: C is taken out of C, A, B and put back at
    // place 1, which gives A, C, B.
    c.SetSiblingIndex(1);
    EXPECT_THAT(parent.Children(), ElementsAre(&a, &c, &b));
    a.SetAsLastSibling();
    EXPECT_THAT(parent.Children(), ElementsAre(&c, &b, &a));
    EXPECT_EQ(b.SiblingIndex(), 1u);
}

// Every move through one narrow gap (the second place, again and again, and the first), moves
// between parents and among the scene's roots, and destructions: the order stays that of a plain
// list, and each object knows its place.
TEST(Objects, SiblingOrderHoldsThroughManyMovesAndDestructions) {
    Engine engine;
    Object& left = engine.CreateObject("Left");
    Object& right = engine.CreateObject("Right");
    std::vector<Object*> leftModel;
    std::vector<Object*> rightModel;
    for (int i = 0; i < 100; ++i) leftModel.push_back(&engine.CreateObject("L", &left));
    // Compares the real order with the plain list and asks each child for its own index. An ASSERT
    // here leaves only the lambda, so the outer loop goes on after a failure.
    const auto check = [&](const Object& parent, const std::vector<Object*>& model) {
        ASSERT_THAT(parent.Children(), ::testing::ElementsAreArray(model));
        for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(model[i]->SiblingIndex(), i);
    };
    for (int step = 0; step < 300; ++step) {
        // The last child moves each time, to the front on every third step and otherwise to the
        // second place, so new positions are squeezed into the same gap over and over.
        Object* moved = leftModel.back();
        leftModel.pop_back();
        if (step % 3 == 2) {
            moved->SetAsFirstSibling();
            leftModel.insert(leftModel.begin(), moved);
        } else {
            moved->SetSiblingIndex(1);
            leftModel.insert(leftModel.begin() + 1, moved);
        }
        // Runs 30 times in 300 steps, so the left list shrinks from 100 to 70 and never comes near
        // empty. A new parent puts the object last among its children, hence push_back.
        if (step % 10 == 0) {
            Object* crossing = leftModel[leftModel.size() / 2];
            crossing->SetParent(&right);
            std::erase(leftModel, crossing);
            rightModel.push_back(crossing);
        }
        // A destroyed child is replaced at the end of the list, so these steps leave the length as
        // it was. The frame must run before the check, because until then the victim still counts
        // as a child.
        if (step % 7 == 0) {
            Object* victim = leftModel[std::size_t(step) % leftModel.size()];
            engine.Destroy(*victim);
            std::erase(leftModel, victim);
            leftModel.push_back(&engine.CreateObject("L", &left));
            engine.RunFrame({}, 1.0 / 60);
        }
        check(left, leftModel);
        check(right, rightModel);
    }
    Object& root = *rightModel.front();
    root.SetParent(nullptr);
    root.SetAsFirstSibling();
    EXPECT_EQ(left.OwnerScene().Roots().front(), &root);
    // The scene's roots are now the moved object, Left and Right, so Right has gone from place 1
    // to place 2.
    EXPECT_EQ(right.SiblingIndex(), 2u);
    EXPECT_EQ(root.SiblingIndex(), 0u);
}

// A list line: a value, and a pointer at one of its own children.
class Line : public Recorder {
public:
    using Recorder::Recorder;
    int value = 0;
    Object* label = nullptr;
    Object* outside = nullptr;
    // Called on the copy. Remap turns a pointer to an object inside the copied subtree into its
    // counterpart and gives others back unchanged, so a component that holds pointers and skips
    // this would still point at its original.
    void RemapReferences(const CloneMap& map) override {
        label = map.Remap(label);
        outside = map.Remap(outside);
    }
};

TEST(Objects, InstantiateCopiesTheSubtreeWithItsComponents) {
    Journal journal;
    Engine engine;
    Object& list = engine.CreateObject("List");
    // A template is never active in the hierarchy, so adding components to it runs no hooks.
    Object& templ = engine.CreateTemplate("KVText");
    templ.SetTag("Line");
    Object& key = engine.CreateObject("Key", &templ);
    Object& hidden = engine.CreateObject("Hidden", &templ);
    hidden.SetActive(false);
    auto& line = templ.AddComponent<Line>(journal, "Line");
    line.value = 42;
    line.label = &key;
    line.outside = &list;
    hidden.AddComponent<Recorder>(journal, "Hidden");
    EXPECT_FALSE(templ.ActiveInHierarchy());
    EXPECT_EQ(engine.Find("KVText"), nullptr) << "templates are outside the scenes";

    Object& copy = engine.Instantiate(templ, &list);
    EXPECT_EQ(copy.Name(), "KVText(Clone)");
    EXPECT_EQ(copy.Parent(), &list);
    EXPECT_EQ(copy.Tag(), "Line");
    ASSERT_EQ(copy.ChildCount(), 2u);
    EXPECT_EQ(copy.Child(0)->Name(), "Key");
    // The object's own flag is copied as well, so the recorder under Hidden exists in the copy but
    // stays asleep and writes nothing to the journal.
    EXPECT_FALSE(copy.Child(1)->ActiveSelf());
    auto* copied = copy.GetComponent<Line>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &line);
    EXPECT_EQ(copied->value, 42);
    EXPECT_EQ(copied->label, copy.Child(0)) << "points into the copy, not the template";
    EXPECT_EQ(copied->outside, &list);
    EXPECT_NE(copy.Child(1)->GetComponent<Recorder>(), nullptr);
    // Only the copy's active part wakes, once the copy is whole; the template never does.
    EXPECT_THAT(journal.lines, ElementsAre("Line.Awake", "Line.OnEnable"));
    Frames(engine);
    EXPECT_THAT(journal.lines, ElementsAre("Line.Awake", "Line.OnEnable", "Line.Start", "Line.Update",
                                           "Line.LateUpdate"));
}

TEST(Objects, AComponentThatCannotBeCopiedIsLeftOutOfACopy) {
    class Unique : public Component {
    public:
        // Has to be written out, since declaring a copy constructor, even a deleted one, removes
        // the implicit default constructor.
        Unique() = default;
        Unique(const Unique&) = delete;
        std::unique_ptr<int> owned;
    };
    Engine engine;
    CapturedLog log(engine);
    Object& original = engine.CreateObject("Original");
    original.AddComponent<Unique>();
    Object& copy = engine.Instantiate(original);
    // The copy of the object is still made; only the component is missing from it, and the log
    // says so.
    EXPECT_EQ(copy.GetComponent<Unique>(), nullptr);
    EXPECT_TRUE(log.Contains("cannot be copied"));
}

TEST(Objects, DestroyedObjectsStayUntilTheEndOfTheFrame) {
    Journal journal;
    Engine engine;
    Tree t(engine);
    t.play.AddComponent<Recorder>(journal, "Play");
    // A weak reference turns false when its object is really gone, which lets the test tell marked
    // objects from removed ones.
    WeakRef<Object> menu(t.menu);
    WeakRef<Object> play(t.play);
    engine.Destroy(t.menu);
    // Destroying Menu marks its whole subtree at once.
    EXPECT_TRUE(t.play.IsDestroyed());
    EXPECT_EQ(engine.Find("Canvas/Menu/Play"), &t.play) << "still counted until the frame ends";
    EXPECT_EQ(t.canvas.ChildCount(), 2u);
    // The references to Menu, Play and the first X in t are dead after this frame, so only the
    // canvas is used from here on.
    Frames(engine);
    EXPECT_FALSE(menu);
    EXPECT_FALSE(play);
    EXPECT_EQ(engine.Find("Canvas/Menu/Play"), nullptr);
    EXPECT_EQ(t.canvas.ChildCount(), 1u);
    EXPECT_THAT(journal.lines, ElementsAre("Play.Awake", "Play.OnEnable", "Play.OnDisable", "Play.OnDestroy"));
}

TEST(Objects, AChildAddedToADestroyedParentGoesWithIt) {
    Engine engine;
    Object& parent = engine.CreateObject("Parent");
    engine.Destroy(parent);
    WeakRef<Object> late(engine.CreateObject("Late", &parent));
    // The mark is passed on at creation, so the late child cannot outlive its parent or be left
    // without one.
    EXPECT_TRUE(late->IsDestroyed());
    Frames(engine);
    EXPECT_FALSE(late);
}

TEST(Objects, GetComponentLooksInChildrenAndParents) {
    Journal journal;
    Engine engine;
    Tree t(engine);
    auto& onDeep = t.deep.AddComponent<Recorder>(journal, "D");
    auto& onMenu = t.menu.AddComponent<Line>(journal, "M");
    // Line derives from Recorder, so a search for the base type finds it as well.
    EXPECT_EQ(t.canvas.GetComponentInChildren<Recorder>(), &onMenu);
    EXPECT_EQ(t.other.GetComponentInChildren<Recorder>(), nullptr) << "inactive";
    EXPECT_EQ(t.other.GetComponentInChildren<Recorder>(true), &onDeep);
    EXPECT_EQ(t.play.GetComponentInParent<Line>(), &onMenu);
    std::vector<Recorder*> all;
    t.canvas.GetComponentsInChildren(all, true);
    // With inactive objects included the hidden branch is searched too, and the results come in
    // depth-first child order.
    EXPECT_THAT(all, ElementsAre(&onMenu, &onDeep));
}

}  // namespace
}  // namespace veltrane::engine
