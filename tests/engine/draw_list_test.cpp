/*
 * Checks what a camera puts on the screen and in which order. Stage builds an engine with one
 * tagged camera and a sprite one unit wide; its Add places a renderer, and the tests then read the
 * DrawList that BuildDrawList returns. The geometry tests compare positions and sizes with pixels
 * worked out by hand. The order tests follow the engine's sorted order through additions, key
 * changes and removals, and run a frame after destroying an object before they look again.
 */
#include "engine_test_support.h"

#include "engine/camera.h"
#include "engine/sorting_layers.h"
#include "engine/sprite_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::engine {
namespace {

using namespace testing;
using ::testing::ElementsAre;

// A screen of 1280 x 720 and a camera of size 5: 72 pixels a world unit, 10 units high.
struct Stage {
    Stage() {
        engine.SetScreenSize({1280, 720});
        Object& o = engine.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        camera = &o.AddComponent<Camera>();
        camera->SetOrthographicSize(5);
        auto image = std::make_shared<Image>(100, 100);
        // 100 pixels at 100 to the unit make the square one unit wide, which is 72 pixels on this
        // screen. It is anchored at its middle, so at the origin it covers x 604 to 676.
        engine.Sprites().Add(Sprite{"Tile", image, {0, 0, 100, 100}, {0.5f, 0.5f}, 100});
    }
    SpriteRenderer& Add(const std::string& name, Vec2 at, std::string layer = "Default", int order = 0) {
        Object& o = engine.CreateObject(name);
        o.SetLocalPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite("Tile");
        r.SetSortingLayer(std::move(layer));
        r.SetSortingOrder(order);
        return r;
    }
    // The renderers share one sprite, so each is told apart by the top left corner of its
    // destination, cut to whole pixels: one at (3, 0) reads "820,324", from 640 + 3 * 72 - 36 and
    // 360 - 36.
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const DrawItem& item : engine.BuildDrawList().items) {
            names.push_back(std::to_string(int(item.destination.x)) + "," + std::to_string(int(item.destination.y)));
        }
        return names;
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST(Camera, ScreenAndWorldConvertBothWays) {
    Stage stage;
    stage.camera->Owner().SetLocalPosition({3, -2});
    EXPECT_EQ(stage.camera->WorldToScreenPoint({3, -2}), (Vec2{640, 360}));
    EXPECT_EQ(stage.camera->WorldToScreenPoint({4, -1}), (Vec2{712, 288})) << "world up is screen down";
    const Vec2 points[] = {{0, 0}, {1280, 720}, {17.5f, 600.25f}, {-40, 900}};
    for (Vec2 p : points) {
        const Vec2 back = stage.camera->WorldToScreenPoint(stage.camera->ScreenToWorldPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // The bottom left of the screen is the origin of the viewport, whose y grows upwards.
    const Vec2 corner = stage.camera->WorldToViewportPoint(stage.camera->ScreenToWorldPoint({0, 720}));
    EXPECT_NEAR(corner.x, 0, 1e-6);
    EXPECT_NEAR(corner.y, 0, 1e-6);
    const Rect view = stage.camera->View().WorldRect();
    EXPECT_NEAR(view.height, 10, 1e-5);
    EXPECT_NEAR(view.width, 1280.0 / 72, 1e-4);
}

TEST(Camera, TheMainCameraIsTheFirstEnabledTaggedOneElseTheFirstEnabled) {
    Stage stage;
    Camera& plain = stage.engine.CreateObject("Plain").AddComponent<Camera>();
    EXPECT_EQ(stage.engine.MainCamera(), stage.camera);
    stage.camera->SetEnabled(false);
    EXPECT_EQ(stage.engine.MainCamera(), &plain);
    // An inactive owner rules a camera out just as disabling it does, though the camera's own
    // switch is still on.
    plain.Owner().SetActive(false);
    EXPECT_EQ(stage.engine.MainCamera(), nullptr);
    EXPECT_TRUE(stage.engine.BuildDrawList().items.empty());
}

TEST(DrawList, OnlyWhatTheCameraSeesIsDrawn) {
    Stage stage;
    stage.Add("Centre", {0, 0});
    stage.Add("FarRight", {20, 0});
    // The view reaches 1280 / 72 / 2 = 8.89 units to each side. This square spans 8.8 to 9.8, so a
    // sliver of it shows, while the one at 20 starts at 19.5.
    stage.Add("Edge", {9.3f, 0});   // half inside the right edge at 8.89
    stage.Add("Below", {0, -5.6f}); // wholly under the bottom edge at -5
    SpriteRenderer& hidden = stage.Add("Hidden", {1, 1});
    hidden.Owner().SetActive(false);
    SpriteRenderer& off = stage.Add("Off", {-1, 1});
    off.SetEnabled(false);

    const DrawList list = stage.engine.BuildDrawList();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.screenSize, (Vec2i{1280, 720}));
    const Rect centre = list.items[0].destination;
    EXPECT_FLOAT_EQ(centre.x, 640 - 36);
    EXPECT_FLOAT_EQ(centre.y, 360 - 36);
    EXPECT_FLOAT_EQ(centre.width, 72);
    EXPECT_FLOAT_EQ(centre.height, 72);
    EXPECT_EQ(list.items[1].sprite->name, "Tile");
}

TEST(DrawList, BackToFrontByLayerThenOrderThenCreation) {
    Stage stage;
    stage.engine.Layers().SetOrder({"Map", "Default", "Building", "UI"});
    // The layer outranks the order: -5 is the lowest order here, yet UI is drawn last.
    stage.Add("a", {0, 0}, "UI", -5);
    stage.Add("b", {1, 0}, "Map", 3);
    stage.Add("c", {2, 0}, "Building", 0);
    stage.Add("d", {3, 0}, "Map", 1);
    stage.Add("e", {4, 0}, "Map", 1);
    stage.Add("f", {-1, 0}, "Unknown", 0);  // drawn as Default
    // Reads d, e, b, f, c, a. d and e share layer and order, so the one created earlier goes
    // first.
    EXPECT_THAT(stage.Drawn(), ElementsAre("820,324", "892,324", "676,324", "532,324", "748,324", "604,324"));

    // Changing an order sorts again; the rest keeps its place.
    stage.engine.Find("a")->GetComponent<SpriteRenderer>()->SetSortingLayer("Map");
    EXPECT_THAT(stage.Drawn(), ElementsAre("604,324", "820,324", "892,324", "676,324", "532,324", "748,324"));
    stage.engine.Destroy(*stage.engine.Find("d"));
    Frames(stage.engine);
    EXPECT_THAT(stage.Drawn(), ElementsAre("604,324", "892,324", "676,324", "532,324", "748,324"));
}

TEST(DrawList, TheKeptOrderMatchesAFreshSortThroughAdditionsChangesAndRemovals) {
    Stage stage;
    stage.engine.Layers().SetOrder({"Map", "Default", "Building"});
    const char* layers[] = {"Map", "Default", "Building", "Unknown"};
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, the lowest two every four steps, so
        // eight are dropped before the remainder is taken. The fixed seed makes a failing round
        // come out the same on every run.
        return (seed >> 8) % below;
    };
    // Held in creation order, which decides between equal keys in the stable sort below. Removal
    // must therefore shift the later entries down and not swap the last one into the gap.
    std::vector<SpriteRenderer*> live;
    int made = 0;
    for (int round = 0; round < 60; ++round) {
        // Some rounds change a few renderers (moved into place), some many (sorted afresh).
        const int changes = round % 5 == 0 ? 100 : 3;
        for (int i = 0; i < changes; ++i) {
            const std::uint32_t what = live.empty() ? 0 : next(4);
            if (what == 0) {
                const std::string name = std::to_string(made++) + "S";
                // Each renderer gets a sprite of its own, so that the name in a draw item
                // identifies it.
                stage.engine.Sprites().Add(Sprite{name, nullptr, {0, 0, 100, 100}, {0.5f, 0.5f}, 100});
                Object& o = stage.engine.CreateObject(name);
                auto& r = o.AddComponent<SpriteRenderer>();
                r.SetSprite(name);
                r.SetSortingLayer(layers[next(4)]);
                r.SetSortingOrder(int(next(5)));
                live.push_back(&r);
            } else if (what == 1) {
                live[next(std::uint32_t(live.size()))]->SetSortingOrder(int(next(5)));
            } else if (what == 2) {
                live[next(std::uint32_t(live.size()))]->SetSortingLayer(layers[next(4)]);
            } else {
                const std::size_t victim = next(std::uint32_t(live.size()));
                stage.engine.Destroy(live[victim]->Owner());
                live.erase(live.begin() + std::ptrdiff_t(victim));
            }
        }
        // Moves each of the three layers to another rank, so renderers that were not touched must
        // change place too.
        if (round == 30) stage.engine.Layers().SetOrder({"Building", "Map", "Default"});
        Frames(stage.engine);

        // The renderers all stand at the origin in full view, so the draw list must hold each live
        // one and the camera's culling cannot shorten it.
        std::vector<SpriteRenderer*> expected = live;
        const SortingLayers& order = stage.engine.Layers();
        std::stable_sort(expected.begin(), expected.end(), [&](const SpriteRenderer* a, const SpriteRenderer* b) {
            return a->Key(order) < b->Key(order);
        });
        std::vector<std::string> want;
        for (const SpriteRenderer* r : expected) want.emplace_back(r->SpriteName());
        std::vector<std::string> got;
        for (const DrawItem& item : stage.engine.BuildDrawList().items) got.push_back(item.sprite->name);
        ASSERT_EQ(got, want) << "round " << round;
    }
}

TEST(DrawList, MirroringComesFromFlipsAndNegativeScale) {
    Stage stage;
    SpriteRenderer& flipped = stage.Add("Flipped", {0, 0});
    flipped.SetFlipX(true);
    SpriteRenderer& mirrored = stage.Add("Mirrored", {0, 0});
    mirrored.Owner().SetLocalScale({-2, 1});
    SpriteRenderer& both = stage.Add("Both", {0, 0});
    both.SetFlipX(true);
    // Two mirrorings along one axis cancel: the flip and the negative x scale leave x as it was,
    // and only y is mirrored.
    both.Owner().SetLocalScale({-1, -1});
    const DrawList list = stage.engine.BuildDrawList();
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_TRUE(list.items[0].flipX);
    EXPECT_TRUE(list.items[1].flipX);
    // A scale of -2 gives 2 * 72 = 144: the sign turns into the flip and the size stays positive.
    EXPECT_FLOAT_EQ(list.items[1].destination.width, 144);
    EXPECT_FALSE(list.items[2].flipX);
    EXPECT_TRUE(list.items[2].flipY);
}

TEST(DrawList, ASpriteAddedAgainKeepsItsAddressForTheRenderersHoldingIt) {
    Stage stage;
    SpriteRenderer& r = stage.Add("R", {0, 0});
    const Sprite* before = r.GetSprite();
    auto bigger = std::make_shared<Image>(200, 100);
    const Sprite* after = stage.engine.Sprites().Add(Sprite{"Tile", bigger, {0, 0, 200, 100}, {0.5f, 0.5f}, 100});
    EXPECT_EQ(before, after);
    // The renderer is not told of the change; it finds the new width of 200 pixels behind its old
    // pointer, which is 2 units or 144 pixels.
    EXPECT_FLOAT_EQ(stage.engine.BuildDrawList().items.at(0).destination.width, 144);
}

TEST(DrawList, TheClearColourIsTheMainCamerasBackground) {
    Stage stage;
    stage.camera->SetBackgroundColor({0.2f, 0.3f, 0.4f, 1});
    EXPECT_EQ(stage.engine.BuildDrawList().clearColor, (Color{0.2f, 0.3f, 0.4f, 1}));
}

}  // namespace
}  // namespace veltrane::engine
