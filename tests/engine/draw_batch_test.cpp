/*
 * Draws small frames into memory and compares their pixels, to hold batches of quads and custom
 * renderers to the rules of ordinary sprite items. The tests before the last fill a DrawList by
 * hand, pass it to Rasterise and read the Image that comes out, one of them reusing a single Image
 * over several frames. The last goes through a whole Engine instead, where BuildDrawList calls
 * each visible Marker in sorted order and the marker notes its name in a shared journal.
 */
#include "engine_test_support.h"

#include "engine/camera.h"
#include "engine/custom_renderer.h"
#include "engine/rasteriser.h"
#include "engine/retained_frame.h"
#include "engine/sprite_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace veltrane::engine {
namespace {

using ::testing::ElementsAre;

// An image of 4 x 4 whose pixels all differ, so that a misplaced texel shows.
std::shared_ptr<Image> Checker() {
    auto image = std::make_shared<Image>(4, 4);
    for (int y = 0; y < 4; ++y) {
        // Red encodes the column and green the row: pixel (3, 2) gets red 140 and green 110, a
        // pair no other pixel has.
        for (int x = 0; x < 4; ++x) image->At(x, y) = PackRGBA(uint8_t(40 * x + 20), uint8_t(50 * y + 10), 200, 255);
    }
    return image;
}

DrawList Frame(Vec2i size) {
    DrawList frame;
    frame.screenSize = size;
    // Opaque black, so whatever a test adds stands out against known pixels.
    frame.clearColor = {0, 0, 0, 1};
    return frame;
}

TEST(DrawBatch, AnUprightQuadDrawsAsTheSameSpriteItemWould) {
    const auto image = Checker();
    // The region is the inner 2 x 2 of the image, so a quad that ignored it would pick up border
    // texels of other colours.
    const Sprite sprite{"Checker", image, {1, 1, 2, 2}, {0.5f, 0.5f}, 100};
    struct Case {
        Rect destination;
        Color color;
    };
    const Case cases[] = {
        {{3, 2, 2, 2}, {1, 1, 1, 1}},           // one to one
        {{1, 1, 7, 5}, {1, 1, 1, 1}},           // stretched
        {{-1, 4, 4, 4}, {1, 0.5f, 0.25f, 0.6f}},  // cut by the edge, tinted and faded
    };
    for (const Case& c : cases) {
        DrawList asItem = Frame({10, 10});
        asItem.items.push_back({&sprite, c.destination, c.color});
        DrawList asBatch = Frame({10, 10});
        asBatch.Add({image, {UprightQuad(c.destination, sprite.region, c.color)}});
        EXPECT_EQ(Rasterise(asItem)->pixels, Rasterise(asBatch)->pixels) << c.destination.x << "," << c.destination.y;
    }
}

TEST(DrawBatch, ATurnedQuadCoversItsParallelogramAndNothingElse) {
    // A solid quad turned by 45 degrees about (10, 10): a diamond reaching 5 pixels out.
    DrawList frame = Frame({20, 20});
    BatchQuad diamond;
    // The corners run round the outline: top, right, bottom, left. A pixel centre is inside when
    // its distances from (10, 10) in x and y add up to less than 5: (10, 6) gives 0.5 + 3.5 = 4,
    // while (6, 6) gives 3.5 + 3.5 = 7.
    diamond.corners = {{{10, 5}, {15, 10}, {10, 15}, {5, 10}}};
    diamond.color = {1, 0, 0, 1};
    frame.Add({nullptr, {diamond}});
    const Image shot = *Rasterise(frame);
    // Red is the low byte of a packed pixel; over the black ground it is 255 only where the quad
    // drew.
    const auto red = [&](int x, int y) { return (shot.At(x, y) & 0xFF) == 255; };
    EXPECT_TRUE(red(10, 10));
    EXPECT_TRUE(red(10, 6));
    EXPECT_TRUE(red(6, 10));
    EXPECT_FALSE(red(6, 6)) << "the corner of the bounding box lies outside the diamond";
    EXPECT_FALSE(red(14, 14));
    EXPECT_FALSE(red(10, 16));
}

TEST(DrawBatch, BatchesKeepTheirPlaceAmongItemsAndSurviveARetainedFrame) {
    DrawList frame = Frame({4, 1});
    frame.items.push_back({nullptr, {0, 0, 4, 1}, {0, 0, 1, 1}});
    BatchQuad red;
    red.corners = {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}};
    red.color = {1, 0, 0, 1};
    frame.Add({nullptr, {red}});
    frame.items.push_back({nullptr, {1, 0, 1, 1}, {0, 1, 0, 1}});
    RetainedFrame kept;
    kept.Keep(frame);
    // The kept frame must hold its own copy of the quads, since the list they came from is emptied
    // before drawing.
    frame = DrawList{};
    const Image shot = *Rasterise(kept.Frame());
    // Pixel 1 is painted blue, then red, then green. With the batch drawn last it would end red,
    // and with the batch drawn first pixel 0 would be blue.
    EXPECT_THAT(shot.pixels, ElementsAre(PackRGBA(255, 0, 0), PackRGBA(0, 255, 0), PackRGBA(0, 0, 255), PackRGBA(0, 0, 255)));
}

TEST(DrawBatch, ABatchIndexOutsideTheFrameDrawsNothing) {
    DrawList frame = Frame({2, 2});
    DrawItem lost;
    lost.batch = 3;
    frame.items.push_back(lost);
    EXPECT_EQ(Rasterise(frame)->pixels, std::vector<std::uint32_t>(4, PackRGBA(0, 0, 0)));
}

TEST(Rasteriser, AKeptImageShowsEachFrameAsAFreshOneWould) {
    // A stretched sprite (the frame's scratch columns), a faded square over it, then a smaller
    // frame and a larger one: nothing of an earlier frame may show through.
    const auto image = Checker();
    const Sprite sprite{"Checker", image, {0, 0, 4, 4}, {0.5f, 0.5f}, 100};
    DrawList first = Frame({12, 9});
    first.items.push_back({&sprite, {1, 1, 10, 7}, {1, 1, 1, 1}});
    first.items.push_back({nullptr, {3, 2, 4, 4}, {0.2f, 0.9f, 0.4f, 0.5f}});
    DrawList smaller = Frame({5, 5});
    smaller.clearColor = {0.3f, 0.1f, 0.7f, 1};
    smaller.items.push_back({&sprite, {2, 0, 3, 6}, {1, 0.5f, 1, 0.7f}});
    DrawList larger = Frame({16, 10});
    larger.items.push_back({&sprite, {4, 3, 2, 2}, {1, 1, 1, 1}});
    Image kept;
    // The sizes go 12 x 9, 5 x 5, 12 x 9, 16 x 10, so the kept image shrinks, grows back and then
    // outgrows its first size.
    for (const DrawList* frame : {&first, &smaller, &first, &larger}) {
        ASSERT_TRUE(Rasterise(*frame, kept));
        const Image fresh = *Rasterise(*frame);
        EXPECT_EQ(kept.width, fresh.width);
        EXPECT_EQ(kept.height, fresh.height);
        EXPECT_EQ(kept.pixels, fresh.pixels) << frame->screenSize.x;
    }
    const std::vector<std::uint32_t> before = kept.pixels;
    EXPECT_FALSE(Rasterise(Frame({0, 4}), kept));
    EXPECT_EQ(kept.pixels, before);
}

// Draws one solid quad, recording that it drew.
class Marker final : public CustomRenderer {
public:
    Marker(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Draw(const CameraView&, DrawList& out) override {
        journal_.push_back(name_);
        // The null sprite is what later tells a marker's item from a sprite's in the finished
        // list.
        out.items.push_back({nullptr, {0, 0, 1, 1}, {1, 1, 1, 1}});
    }

private:
    // Refers to the test's own vector, which must be alive whenever a draw list is built.
    std::vector<std::string>& journal_;
    std::string name_;
};

TEST(CustomRenderer, DrawsInItsLayersPlaceAfterTheSpritesOfItsOwnOrder) {
    Engine engine;
    engine.Layers().SetOrder({"Default", "Map", "Building", "Top"});
    Object& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    engine.Sprites().Add(Sprite{"Tile", std::make_shared<Image>(10, 10), {0, 0, 10, 10}});
    const auto sprite = [&](const std::string& layer, int order) {
        auto& r = engine.CreateObject(layer).AddComponent<SpriteRenderer>();
        r.SetSprite("Tile");
        r.SetSortingLayer(layer);
        r.SetSortingOrder(order);
    };
    std::vector<std::string> drawn;
    const auto custom = [&](const std::string& name, const std::string& layer, int order) -> Marker& {
        auto& m = engine.CreateObject(name).AddComponent<Marker>(drawn, name);
        m.SetSortingLayer(layer);
        m.SetSortingOrder(order);
        return m;
    };
    sprite("Map", 0);
    sprite("Building", 5);
    // The markers are created top first and map last, so the journal can only come out right by
    // sorting.
    custom("top", "Top", 0);
    custom("building", "Building", 5);
    custom("map", "Map", -1);
    Marker& hidden = custom("hidden", "Map", 0);
    hidden.Owner().SetActive(false);
    const DrawList frame = engine.BuildDrawList();
    EXPECT_THAT(drawn, ElementsAre("map", "building", "top"));
    std::vector<bool> sprites;
    for (const DrawItem& item : frame.items) sprites.push_back(item.sprite != nullptr);
    EXPECT_THAT(sprites, ElementsAre(false, true, true, false, false)) << "map, the two sprites, building, top";
    engine.Destroy(hidden.Owner());
    testing::Frames(engine);
    drawn.clear();
    engine.BuildDrawList();
    EXPECT_THAT(drawn, ElementsAre("map", "building", "top"));
}

}  // namespace
}  // namespace veltrane::engine
