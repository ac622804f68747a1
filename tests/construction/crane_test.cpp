/*
 * Drives the construction crane frame by frame, at sixty frames a second, and checks how long it
 * takes, what it leaves on the tile, and that pausing or saving does not disturb it. The tests
 * share one city whose bank is under construction, and FramesToFinish turns the crane's progress
 * into a frame count to set against seconds or another run. The save tests encode the city part
 * way, decode it into a second fixture and let that crane finish.
 */
#include "construction/crane.h"
#include "construction/tile_commands.h"
#include "construction_fixture.h"
#include "state/text_lists.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

using testing::ConstructionFixture;

constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::string> Ground() { return {"......", "......"}; }

// A city hall and a small bank, whose crane starts at once.
struct BankCity {
    BankCity() : f(Ground()) {
        // Level, money and land price are set before the build command so that its checks find
        // them in place.
        f.City().NowCityLevel = 5;
        f.City().Money = 1e9f;
        f.At(2, 1).LandPrice = 1000;
        EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 0))), "");
        EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(2, 1), "SmallBank")), "");
    }
    ConstructionFixture f;
};

// Frames until the construction is done, at most `limit`.
int FramesToFinish(ConstructionFixture& c, int32_t tile, int limit = 100000) {
    // Counting starts at 1, so the result is the number of AdvanceCranes calls made; -1 means the
    // crane was still at work after `limit` of them.
    for (int frame = 1; frame <= limit; ++frame) {
        Worksite site = c.Site();
        AdvanceCranes(site, kFrame);
        if (!c.ById(tile).IsBuilding) return frame;
    }
    return -1;
}

class Crane : public ::testing::Test {
protected:
    BankCity city;
    // Refers into `city`, so it must stay declared after it: members are initialised in
    // declaration order.
    ConstructionFixture& f = city.f;
};

TEST(CraneLayers, HeightsRoundToLayersWithHalvesToEven) {
    EXPECT_EQ(CraneRun::BuildLayerOf(2.0f), 4);  // 4.12 layers
    // Both halves are needed: rounding half up would turn 2.5 into 3, while 3.5 gives 4 under
    // either rule.
    EXPECT_EQ(CraneRun::RoundToLayers(2.5f), 2);
    EXPECT_EQ(CraneRun::RoundToLayers(3.5f), 4);
    EXPECT_EQ(CraneRun::RoundToLayers(2.6f), 3);
}

TEST_F(Crane, FourLayersAtSpeedOneTakeTheirRiseTheirPausesAndTheirDescent) {
    // 4.85 s up, three pauses of 1 s at the layers, 2.43 s down.
    const int frames = FramesToFinish(f, f.Id(2, 1));
    // The sum of 10.28 s is about 617 frames; the tolerance of 0.1 s allows six frames either way.
    EXPECT_NEAR(frames * kFrame, 4.85f + 3.0f + 2.43f, 0.1f);
    const state::TileData& bank = f.At(2, 1);
    EXPECT_EQ(bank.CurrentHeight, 0.0f);
    EXPECT_EQ(f.fake.effects[bank.ID], 1);
    EXPECT_TRUE(state::ListHolds(f.City().FirstBuildBlockTypeList, "SmallBank"));
}

TEST_F(Crane, AtSpeedFiveTheMotionIsTwentyFiveTimesFasterAndThePausesStay) {
    f.City().GameSpeed = 5;
    const int frames = FramesToFinish(f, f.Id(2, 1));
    EXPECT_NEAR(frames * kFrame, (4.85f + 2.43f) / 25.0f + 3.0f, 0.1f);
}

TEST_F(Crane, APausedGameFreezesTheCrane) {
    for (int i = 0; i < 30; ++i) {
        Worksite site = f.Site();
        AdvanceCranes(site, kFrame);
    }
    // A copy, as a reference would follow the tile and compare it with itself.
    const state::TileData before = f.At(2, 1);
    f.Services().GameResume = [] { return false; };
    // Two seconds, longer than a one-second layer pause, so a crane that merely stood at a layer
    // would have moved on.
    for (int i = 0; i < 120; ++i) {
        Worksite site = f.Site();
        AdvanceCranes(site, kFrame);
    }
    EXPECT_EQ(f.At(2, 1).CurrentHeight, before.CurrentHeight);
    EXPECT_EQ(f.At(2, 1).FrontPosition, before.FrontPosition);
    EXPECT_EQ(f.At(2, 1).TadiaoPosition, before.TadiaoPosition);
    EXPECT_TRUE(f.At(2, 1).IsBuilding);
}

TEST_F(Crane, ASaveMadeWhileTheCraneRunsResumesItWhereItWas) {
    const int fresh = [] {
        BankCity other;
        return FramesToFinish(other.f, other.f.Id(2, 1));
    }();
    for (int i = 0; i < 200; ++i) {
        Worksite site = f.Site();
        AdvanceCranes(site, kFrame);
    }
    const state::TileData& bank = f.At(2, 1);
    ASSERT_TRUE(bank.IsBuilding);
    const float height = bank.CurrentHeight;
    const auto front = bank.FrontPosition;
    ASSERT_GT(height, CraneRun::LayerHeight);

    const state::ByteBuffer saved = state::EncodeCity(f.City());
    state::Decoded<state::GameData> loaded = state::DecodeCity(saved.view());
    ASSERT_TRUE(loaded) << loaded.error;
    ConstructionFixture again(std::move(*loaded.record), Ground());
    const int32_t id = f.Id(2, 1);
    EXPECT_EQ(again.ById(id).CurrentHeight, height);
    EXPECT_EQ(again.ById(id).FrontPosition, front);
    // It goes on from there: at most the pause of the layer it stood at comes again.
    const int rest = FramesToFinish(again, id);
    ASSERT_GT(rest, 0);
    // 61 is the 60 frames of one layer pause and one frame more.
    EXPECT_LE(200 + rest, fresh + 61);
    EXPECT_EQ(again.fake.effects[id], 1);
}

// A save made on any frame of the construction, rising, standing at a layer or coming down,
// opens to a crane that finishes on the very frame the one played through does.
TEST(CraneResume, ASaveOnAnyFrameFinishesOnTheFrameOfTheRunPlayedThrough) {
    const int fresh = [] {
        BankCity other;
        return FramesToFinish(other.f, other.f.Id(2, 1));
    }();
    // These show that the chosen frames did land in a pause and in the descent, so a change of
    // timing cannot quietly drop those cases.
    bool savedInAPause = false, savedComingDown = false;
    for (const int savedAt : {1, 40, 100, 150, 200, 300, 480, 520, 600}) {
        BankCity city;
        ConstructionFixture& f = city.f;
        const int32_t id = f.Id(2, 1);
        // The limit makes this run exactly savedAt frames; -1 says the crane is still at work, as
        // a save part way needs.
        ASSERT_EQ(FramesToFinish(f, id, savedAt), -1) << savedAt;
        savedInAPause |= f.ById(id).CraneLayerPause > 0;
        savedComingDown |= f.ById(id).IsBuildToTop;
        state::Decoded<state::GameData> loaded = state::DecodeCity(state::EncodeCity(f.City()).view());
        ASSERT_TRUE(loaded) << loaded.error;
        ConstructionFixture again(std::move(*loaded.record), Ground());
        EXPECT_EQ(savedAt + FramesToFinish(again, id), fresh) << "saved on frame " << savedAt;
    }
    EXPECT_TRUE(savedInAPause);
    EXPECT_TRUE(savedComingDown);
}

}  // namespace
}  // namespace veltrane::construction
