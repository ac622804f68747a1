/*
 * Tests collider point queries, pointer events and keyboard focus against a small world with one
 * camera. Input events are handed to Frame, the pointer system works out which objects are under
 * the pointer, and small recording components write what they hear into a Journal, whose lines are
 * then compared in order. World2D holds the journal and the engine and turns world positions into
 * screen positions, so the tests can speak in world units. The collider tests ask Physics2D
 * directly and run no frames except after Destroy.
 */
#include "engine_test_support.h"

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/physics2d.h"
#include "engine/pointer_events.h"
#include "engine/pointer_system.h"
#include "engine/sprite_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine {
namespace {

using namespace testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes every pointer event it receives as "name:Event".
class Pointer : public Component {
public:
    // The journal is borrowed and must outlive the component.
    Pointer(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}
    void OnPointerEnter(const PointerEventData&) override { Log("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Log("Exit"); }
    void OnPointerDown(const PointerEventData&) override { Log("Down"); }
    void OnPointerUp(const PointerEventData&) override { Log("Up"); }
    void OnPointerClick(const PointerEventData& e) override {
        Log(e.button == MouseButton::Left ? "Click" : "OtherClick");
    }

private:
    void Log(const char* what) { journal_->Add(name_ + ":" + what); }
    Journal* journal_;
    std::string name_;
};

class Clicker : public Component {
public:
    explicit Clicker(Journal& journal) : journal_(&journal) {}
    // Owner().Name() names the object that heard the click, which shows when an event was passed
    // up from a child.
    void OnPointerClick(const PointerEventData&) override { journal_->Add(Owner().Name() + ":Click"); }

private:
    Journal* journal_;
};

class Dragger : public Component {
public:
    explicit Dragger(Journal& journal) : journal_(&journal) {}
    void OnBeginDrag(const PointerEventData&) override { journal_->Add("BeginDrag"); }
    void OnDrag(const PointerEventData& e) override {
        journal_->Add("Drag " + std::to_string(int(e.delta.x)));
    }
    void OnEndDrag(const PointerEventData&) override { journal_->Add("EndDrag"); }

private:
    Journal* journal_;
};

// Notes the wheel's turns as "name:Scroll Y".
class Scroller : public Component {
public:
    explicit Scroller(Journal& journal) : journal_(&journal) {}
    void OnScroll(const PointerEventData& e) override {
        journal_->Add(Owner().Name() + ":Scroll " + std::to_string(int(e.scrollDelta.y)));
    }

private:
    Journal* journal_;
};

// What a text field hears: focus, typed text and Return.
class Field : public Component {
public:
    explicit Field(Journal& journal) : journal_(&journal) {}
    void OnSelect() override { Log("Select"); }
    void OnDeselect() override { Log("Deselect"); }
    void OnSubmit() override { Log("Submit"); }
    void OnTextInput(std::string_view text) override { Log("Text " + std::string(text)); }

private:
    void Log(const std::string& what) { journal_->Add(Owner().Name() + ":" + what); }
    Journal* journal_;
};

// A round shape that knows no bounds: the point queries must still ask it.
class CircleCollider : public Collider2D {
public:
    // The radius is fixed at half a unit, whatever the object's scale, and the rim counts as
    // inside.
    bool OverlapPoint(Vec2 world) const override { return (world - Owner().Position()).Length() <= 0.5f; }
};

// The main camera at the origin sees 1280 x 720 pixels at 72 pixels a world unit.
struct World2D {
    // An orthographic size of 5 is half the view's height, so 720 pixels cover 10 units, which
    // gives the 72 pixels a unit that Screen uses.
    World2D() {
        engine.SetScreenSize({1280, 720});
        Object& cam = engine.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().SetOrthographicSize(5);
        engine.Sprites().Add(Sprite{"Square", std::make_shared<Image>(100, 100), {0, 0, 100, 100}, {0.5f, 0.5f}, 100});
    }
    // The collider keeps its default size, one unit square around the position.
    Object& Box(const std::string& name, Vec2 at, std::string tag = "Untagged") {
        Object& o = engine.CreateObject(name);
        o.SetLocalPosition(at);
        o.SetTag(std::move(tag));
        o.AddComponent<BoxCollider2D>();
        return o;
    }
    // World y grows upwards and screen y downwards, hence the minus: (1, 1) becomes (712, 288).
    static Vec2 Screen(Vec2 world) { return {640 + world.x * 72, 360 - world.y * 72}; }
    // Each call runs one frame with one button change, so a click takes two calls. The event
    // carries its position, so no MoveTo is needed before it.
    void Press(Vec2 world, bool down, MouseButton button = MouseButton::Left) {
        Frame(engine, {MouseButtonEvent{button, down, Screen(world)}});
    }
    void MoveTo(Vec2 world) { Frame(engine, {MouseMoveEvent{Screen(world)}}); }
    // Declared before the engine so that it is destroyed after it: components inside the engine
    // hold pointers to it.
    Journal journal;
    Engine engine;
};

TEST(Colliders, PointOverlapFindsTaggedObjectsInCreationOrder) {
    World2D w;
    Object& a = w.Box("a", {0, 0}, "Tile");
    w.Box("b", {0.3f, 0}, "Decor");
    Object& c = w.Box("c", {0.4f, 0.2f}, "Tile");
    c.GetComponent<BoxCollider2D>()->SetSize({2, 2});
    Object& scaled = w.Box("scaled", {3, 0}, "Tile");
    scaled.SetLocalScale({4, 1});
    w.Box("hidden", {0, 0}, "Tile").SetActive(false);

    Physics2D& physics = w.engine.Physics();
    // The point lies in a, b and c. The tag leaves out b, and the inactive object at the same
    // place is in neither result.
    EXPECT_THAT(physics.OverlapPointObjects({0.2f, 0.1f}, "Tile"), ElementsAre(&a, &c));
    EXPECT_EQ(physics.OverlapPointObjects({0.2f, 0.1f}).size(), 3u);
    // Four units wide around x = 3, the scaled box reaches from 1 to 5, so 4.9 hits and 5.1
    // misses.
    EXPECT_THAT(physics.OverlapPointObjects({4.9f, 0.4f}, "Tile"), ElementsAre(&scaled));
    EXPECT_THAT(physics.OverlapPointObjects({5.1f, 0}, "Tile"), IsEmpty());
    // Only c, two units wide and high, reaches this far: to x = 1.4 and y = 1.2.
    EXPECT_EQ(physics.OverlapPoint({1.3f, 1.1f}, "Tile"), c.GetComponent<Collider2D>());
}

TEST(Colliders, APolygonHitsInsideItsOutlineOnly) {
    World2D w;
    Object& hex = w.engine.CreateObject("Hex");
    hex.SetLocalPosition({2, 0});
    hex.SetTag("Tile");
    hex.AddComponent<PolygonCollider2D>().SetPoints({{-1, 0}, {-0.5f, 0.8f}, {0.5f, 0.8f}, {1, 0}, {0.5f, -0.8f},
                                                     {-0.5f, -0.8f}});
    Physics2D& physics = w.engine.Physics();
    EXPECT_THAT(physics.OverlapPointObjects({2, 0}, "Tile"), ElementsAre(&hex));
    EXPECT_THAT(physics.OverlapPointObjects({2.9f, 0.1f}, "Tile"), ElementsAre(&hex));
    // The point is within the bounding box, but at height 0.7 the slanted edge is at about x =
    // 2.56.
    EXPECT_THAT(physics.OverlapPointObjects({2.9f, 0.7f}, "Tile"), IsEmpty()) << "outside a cut corner";
    const auto bounds = hex.GetComponent<PolygonCollider2D>()->WorldBounds();
    ASSERT_TRUE(bounds);
    EXPECT_FLOAT_EQ(bounds->x, 1);
    EXPECT_FLOAT_EQ(bounds->width, 2);
}

TEST(Colliders, TheIndexFollowsObjectsThatMoveRescaleOrChangeShape) {
    World2D w;
    Physics2D& physics = w.engine.Physics();
    Object& holder = w.engine.CreateObject("Holder");
    Object& tile = w.Box("Tile", {0, 0}, "Tile");
    tile.SetParent(&holder);
    EXPECT_THAT(physics.OverlapPointObjects({0, 0}), ElementsAre(&tile));

    holder.SetLocalPosition({30, -20});  // a parent moves: its subtree's colliders go with it
    EXPECT_THAT(physics.OverlapPointObjects({0, 0}), IsEmpty());
    EXPECT_THAT(physics.OverlapPointObjects({30, -20}), ElementsAre(&tile));

    Object& elsewhere = w.engine.CreateObject("Elsewhere");
    elsewhere.SetLocalPosition({-50, 7});
    tile.SetParent(&elsewhere, false);  // the same local place under another parent
    EXPECT_THAT(physics.OverlapPointObjects({30, -20}), IsEmpty());
    EXPECT_THAT(physics.OverlapPointObjects({-50, 7}), ElementsAre(&tile));

    elsewhere.SetLocalScale({10, 10});
    // At scale 10 the tile spans x from -55 to -45 and y from 2 to 12.
    EXPECT_THAT(physics.OverlapPointObjects({-46, 11}), ElementsAre(&tile));
    auto& box = *tile.GetComponent<BoxCollider2D>();
    box.SetOffset({1, 0});  // ten units at this scale
    // The centre is now at x = -40 and the tile spans -45 to -35, so the former point at -46 is
    // left outside.
    EXPECT_THAT(physics.OverlapPointObjects({-46, 11}), IsEmpty());
    EXPECT_THAT(physics.OverlapPointObjects({-37, 7}), ElementsAre(&tile));
    box.SetSize({0.1f, 0.1f});
    EXPECT_THAT(physics.OverlapPointObjects({-37, 7}), IsEmpty());
    // One unit wide at this scale, the box covers x from -40.5 to -39.5 and y from 6.5 to 7.5.
    EXPECT_THAT(physics.OverlapPointObjects({-40.2f, 7.3f}), ElementsAre(&tile));

    w.engine.Destroy(tile);
    Frames(w.engine);
    EXPECT_THAT(physics.OverlapPointObjects({-40.2f, 7.3f}), IsEmpty());
    // A count of zero shows that the collider is gone, not merely skipped by the query.
    EXPECT_EQ(physics.ColliderCount(), 0u);
}

TEST(Colliders, LargeAndBoundlessShapesAreFoundAmongSmallOnesInCreationOrder) {
    World2D w;
    Physics2D& physics = w.engine.Physics();
    Object& small = w.Box("Small", {100, 100});
    Object& huge = w.Box("Huge", {0, 0});
    huge.GetComponent<BoxCollider2D>()->SetSize({1000, 1000});  // too many cells to list
    Object& round = w.engine.CreateObject("Round");
    round.SetLocalPosition({100.2f, 100});
    round.AddComponent<CircleCollider>();
    // With NaN in its position the box matches no point. It must still be kept, since a real
    // position later makes it findable.
    Object& lost = w.Box("Lost", {std::nanf(""), 0});
    // The three shapes differ in size and in whether they have bounds, yet the result must follow
    // creation order and not the way each is stored.
    EXPECT_THAT(physics.OverlapPointObjects({100.1f, 100}), ElementsAre(&small, &huge, &round));
    EXPECT_THAT(physics.OverlapPointObjects({-400, 300}), ElementsAre(&huge));
    EXPECT_THAT(physics.OverlapPointObjects({std::nanf(""), 0}), IsEmpty());
    lost.SetLocalPosition({-300, -300});
    EXPECT_THAT(physics.OverlapPointObjects({-300, -300}), ElementsAre(&huge, &lost));

    // Another grid gives the same answers.
    physics.SetCellSize(0.25f);
    // Cells of a quarter unit make a one-unit box cover several of them; it must still be listed
    // once.
    EXPECT_THAT(physics.OverlapPointObjects({100.1f, 100}), ElementsAre(&small, &huge, &round));
    EXPECT_THAT(physics.OverlapPointObjects({-300, -300}), ElementsAre(&huge, &lost));
}

TEST(Colliders, AQueryTestsOnlyTheCollidersNearThePoint) {
    World2D w;
    // A thousand tiles in a row, one world unit apart; each answers for its own square only.
    std::vector<Object*> tiles;
    for (int i = 0; i < 1000; ++i) tiles.push_back(&w.Box("Tile", {float(i), 0}));
    // Offset 0.2 keeps the point inside tile i, which ends at i + 0.5. The indices try both ends
    // of the row and its middle.
    for (int i : {0, 1, 499, 998, 999}) {
        EXPECT_THAT(w.engine.Physics().OverlapPointObjects({float(i) + 0.2f, 0.3f}),
                    ElementsAre(tiles[std::size_t(i)]));
    }
    // Tiles 0 and 1 share the edge at x = 0.5, and an edge counts as inside, so both are found.
    EXPECT_THAT(w.engine.Physics().OverlapPointObjects({0.5f, 0}), ElementsAre(tiles[0], tiles[1])) << "on an edge";
}

TEST(PointerEvents, APressAndReleaseOverAColliderClickItsComponent) {
    World2D w;
    w.Box("Button", {1, 1}).AddComponent<Pointer>(w.journal, "B");
    w.Press({1, 1}, true);
    // The release is at another point of the same box, which still makes a click.
    w.Press({1.2f, 1.1f}, false);
    EXPECT_THAT(w.journal.lines, ElementsAre("B:Enter", "B:Down", "B:Up", "B:Click"));

    w.journal.Clear();
    w.MoveTo({-3, -3});
    EXPECT_THAT(w.journal.lines, ElementsAre("B:Exit"));
}

TEST(PointerEvents, AClickNeedsThePressAndTheReleaseOnTheSameObject) {
    World2D w;
    w.Box("A", {-2, 0}).AddComponent<Pointer>(w.journal, "A");
    w.Box("B", {2, 0}).AddComponent<Pointer>(w.journal, "B");
    w.Press({-2, 0}, true);
    w.Press({2, 0}, false);
    // The move to B is handled before the release, so exit and enter come first. Up goes to A,
    // where the press was, and neither object gets a click.
    EXPECT_THAT(w.journal.lines, ElementsAre("A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up"));
}

TEST(PointerEvents, PressAndReleaseWithinOneFrameStillClick) {
    World2D w;
    w.Box("Tile", {0, 0}).AddComponent<Clicker>(w.journal);
    // The button is up again when the frame ends, so a look at its final state alone would miss
    // the click; both events have to be handled in turn.
    Frame(w.engine, {MouseButtonEvent{MouseButton::Left, true, World2D::Screen({0, 0})},
                     MouseButtonEvent{MouseButton::Left, false, World2D::Screen({0, 0})}});
    EXPECT_THAT(w.journal.lines, ElementsAre("Tile:Click"));
}

TEST(PointerEvents, TheRightButtonClicksAsWell) {
    World2D w;
    w.Box("Tile", {0, 0}).AddComponent<Pointer>(w.journal, "T");
    w.Press({0, 0}, true, MouseButton::Right);
    w.Press({0, 0}, false, MouseButton::Right);
    EXPECT_THAT(w.journal.lines, ElementsAre("T:Enter", "T:Down", "T:Up", "T:OtherClick"));
}

TEST(PointerEvents, EventsGoUpToTheNearestAncestorWithAHandler) {
    World2D w;
    Object& button = w.engine.CreateObject("Button");
    button.AddComponent<Clicker>(w.journal);
    Object& image = w.Box("Image", {0, 0});
    image.SetParent(&button);
    w.Press({0, 0}, true);
    w.Press({0, 0}, false);
    EXPECT_THAT(w.journal.lines, ElementsAre("Button:Click"));
}

TEST(PointerEvents, TheTopmostSpriteTakesThePointer) {
    World2D w;
    Object& back = w.Box("Back", {0, 0});
    back.AddComponent<Clicker>(w.journal);
    auto& backSprite = back.AddComponent<SpriteRenderer>();
    backSprite.SetSprite("Square");
    backSprite.SetSortingOrder(5);
    Object& front = w.Box("Front", {0.2f, 0});
    front.AddComponent<Clicker>(w.journal);
    auto& frontSprite = front.AddComponent<SpriteRenderer>();
    frontSprite.SetSprite("Square");
    frontSprite.SetSortingOrder(6);
    w.Box("Bare", {0.1f, 0}).AddComponent<Clicker>(w.journal);  // no sprite: below both

    std::vector<Object*> hits;
    // Hits come topmost first: Front's sorting order 6 beats Back's 5, although Back was created
    // earlier.
    w.engine.Pointer().RaycastAll(World2D::Screen({0.1f, 0}), hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], &front);
    EXPECT_EQ(hits[1], &back);
    w.Press({0.1f, 0}, true);
    w.Press({0.1f, 0}, false);
    // Order 4 puts Front below Back's 5, so the same point now clicks Back.
    frontSprite.SetSortingOrder(4);
    w.Press({0.1f, 0}, true);
    w.Press({0.1f, 0}, false);
    EXPECT_THAT(w.journal.lines, ElementsAre("Front:Click", "Back:Click"));
}

TEST(PointerEvents, DraggingBeyondTheThresholdDragsAndCancelsAnotherObjectsClick) {
    World2D w;
    Object& panel = w.engine.CreateObject("Panel");
    panel.AddComponent<Dragger>(w.journal);
    Object& item = w.Box("Item", {0, 0});
    item.SetParent(&panel);
    item.AddComponent<Clicker>(w.journal);
    w.Press({0, 0}, true);
    Frame(w.engine, {MouseMoveEvent{World2D::Screen({0, 0}) + Vec2{5, 0}}});  // under the threshold
    // The drag starts here, 25 pixels from the press. Its delta is 20, measured from the last
    // pointer position and not from the press, and the next move adds 5.
    Frame(w.engine, {MouseMoveEvent{World2D::Screen({0, 0}) + Vec2{25, 0}}});
    Frame(w.engine, {MouseMoveEvent{World2D::Screen({0, 0}) + Vec2{30, 0}}});
    Frame(w.engine, {MouseButtonEvent{MouseButton::Left, false, World2D::Screen({0, 0}) + Vec2{30, 0}}});
    // Item's own click is missing from the list, as the press turned into a drag of Panel.
    EXPECT_THAT(w.journal.lines, ElementsAre("BeginDrag", "Drag 20", "Drag 5", "EndDrag"));
}

TEST(PointerEvents, ATapOnATouchScreenClicks) {
    World2D w;
    w.Box("Tile", {0, 0}).AddComponent<Clicker>(w.journal);
    Frame(w.engine, {TouchEvent{1, TouchPhase::Began, World2D::Screen({0, 0})}});
    Frame(w.engine, {TouchEvent{1, TouchPhase::Ended, World2D::Screen({0, 0})}});
    // Touch 2 sends no Began event, yet its end alone has to give a full tap.
    Frame(w.engine, {TouchEvent{2, TouchPhase::Ended, World2D::Screen({0, 0})}});  // began and ended at once
    EXPECT_THAT(w.journal.lines, ElementsAre("Tile:Click", "Tile:Click"));
}

TEST(PointerEvents, DisabledOrInactiveHandlersHearNothing) {
    World2D w;
    Object& tile = w.Box("Tile", {0, 0});
    auto& clicker = tile.AddComponent<Clicker>(w.journal);
    clicker.SetEnabled(false);
    w.Press({0, 0}, true);
    w.Press({0, 0}, false);
    clicker.SetEnabled(true);
    tile.GetComponent<BoxCollider2D>()->SetEnabled(false);
    w.Press({0, 0}, true);
    w.Press({0, 0}, false);
    EXPECT_THAT(w.journal.lines, IsEmpty());
}

TEST(PointerEvents, TheWheelGoesToTheNearestHandlerUnderThePointer) {
    World2D w;
    Object& list = w.engine.CreateObject("List");
    list.AddComponent<Scroller>(w.journal);
    Object& row = w.Box("Row", {0, 0});
    row.SetParent(&list);
    // A wheel event has no position of its own, so the pointer has to be placed first.
    w.MoveTo({0, 0});
    Frame(w.engine, {WheelEvent{{0, 1}}, WheelEvent{{0, 2}}});  // two turns in a frame add up
    Frame(w.engine, {});                                          // no turn, no event
    w.MoveTo({4, 4});
    Frame(w.engine, {WheelEvent{{0, -1}}});  // over nothing
    EXPECT_THAT(w.journal.lines, ElementsAre("List:Scroll 3"));
}

TEST(FocusEvents, APressGivesTheFocusAndTextAndReturnGoToIt) {
    World2D w;
    Object& name = w.Box("Name", {-2, 0});
    name.AddComponent<Field>(w.journal);
    Object& city = w.Box("City", {2, 0});
    city.AddComponent<Field>(w.journal);
    Object& label = w.Box("Label", {2, 0.2f});
    label.SetParent(&city);  // pressing a part of the field focuses the field
    PointerSystem& pointer = w.engine.Pointer();

    Frame(w.engine, {TextEvent{"lost"}});  // nobody has the focus yet
    w.Press({-2, 0}, true);
    w.Press({-2, 0}, false);
    EXPECT_EQ(pointer.Focused(), &name);
    // The two texts of one frame arrive joined as "Vel". Return submits when pressed; its release
    // in the next frame adds nothing, and the keypad's Enter submits as well.
    Frame(w.engine, {TextEvent{"Ve"}, TextEvent{"l"}, KeyEvent{Key::Return, true}});
    Frame(w.engine, {KeyEvent{Key::Return, false}, KeyEvent{Key::KeypadEnter, true}});
    w.Press({2, 0.2f}, true);
    w.Press({2, 0.2f}, false, MouseButton::Left);
    w.Press({-2, 0}, true, MouseButton::Right);  // only the left button moves the focus
    w.Press({-2, 0}, false, MouseButton::Right);
    EXPECT_EQ(pointer.Focused(), &city);
    w.Press({5, 5}, true);  // on nothing: nobody has it
    EXPECT_EQ(pointer.Focused(), nullptr);
    EXPECT_THAT(w.journal.lines, ElementsAre("Name:Select", "Name:Text Vel", "Name:Submit", "Name:Submit",
                                             "Name:Deselect", "City:Select", "City:Deselect"));
}

TEST(FocusEvents, FocusSetInCodeAndLostWithTheObject) {
    World2D w;
    Object& field = w.engine.CreateObject("Field");
    auto& component = field.AddComponent<Field>(w.journal);
    PointerSystem& pointer = w.engine.Pointer();
    // Focus set in code needs neither a collider nor a press.
    pointer.SetFocus(&field);
    component.SetEnabled(false);
    Frame(w.engine, {TextEvent{"ignored"}});  // a disabled field hears nothing
    component.SetEnabled(true);
    // The focus outlasted the time the field was disabled, so text arrives again without a second
    // Select.
    Frame(w.engine, {TextEvent{"x"}});
    w.engine.Destroy(field);
    Frame(w.engine, {TextEvent{"y"}});  // destroyed in the frame: no more events
    // The focus is dropped with the object, and the journal shows no Deselect for it.
    EXPECT_EQ(pointer.Focused(), nullptr);
    Frame(w.engine, {TextEvent{"z"}});
    EXPECT_THAT(w.journal.lines, ElementsAre("Field:Select", "Field:Text x"));
}

// A screen-space panel that takes the pointer before the world.
class Overlay : public PointerTargetSource {
public:
    explicit Overlay(Object& panel) : panel_(&panel) {}
    int PointerPriority() const override { return 100; }
    // Claims the strip left of x = 200 at any height. The panel is borrowed and must outlive the
    // source.
    void CollectPointerTargets(Vec2 point, std::vector<Object*>& out) const override {
        if (point.x < 200) out.push_back(panel_);
    }

private:
    Object* panel_;
};

TEST(PointerEvents, AHigherPrioritySourceTakesThePointerBeforeTheWorld) {
    World2D w;
    Object& panel = w.engine.CreateObject("Panel");
    panel.AddComponent<Clicker>(w.journal);
    Overlay overlay(panel);
    // The pointer system is given a reference, so the overlay has to be removed before it goes out
    // of scope, which happens before the engine is destroyed.
    w.engine.Pointer().AddSource(overlay);
    Object& tile = w.Box("Tile", {-7.5f, 0});
    tile.AddComponent<Clicker>(w.journal);
    w.Press({-7.5f, 0}, true);  // screen x 100: under the panel
    w.Press({-7.5f, 0}, false);
    w.engine.Pointer().RemoveSource(overlay);
    w.Press({-7.5f, 0}, true);
    w.Press({-7.5f, 0}, false);
    EXPECT_THAT(w.journal.lines, ElementsAre("Panel:Click", "Tile:Click"));
}

TEST(PointerEvents, ScreenPositionOfPointsAtTheColliderOrTheSprite) {
    World2D w;
    Object& tile = w.Box("Tile", {2, 1});
    tile.GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0});
    // The collider's centre counts, not the object's position: 2 + 0.5 across, which is screen
    // (820, 288).
    EXPECT_EQ(w.engine.ScreenPositionOf(tile), World2D::Screen({2.5f, 1}));
    Object& bare = w.engine.CreateObject("Bare");
    bare.SetLocalPosition({-1, -1});
    // Without a collider or sprite, the object's own position is used: screen (568, 432).
    EXPECT_EQ(w.engine.ScreenPositionOf(bare), World2D::Screen({-1, -1}));
}

}  // namespace
}  // namespace veltrane::engine
