#include "viewed_city.h"
#include "engine/rasteriser.h"
#include "engine/ui/ui_system.h"
#include "game/game_manager.h"
#include "localisation/game_fonts.h"
#include "view/animate_manager.h"
#include "view/view_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace veltrane::view {
namespace {

// Floating icons over the tiles near the middle of a plain map, after its first drawing.
class FloatingIcons : public ::testing::Test {
protected:
    FloatingIcons() : city(testing::ZonedCity(2, 0)) {
        EXPECT_TRUE(city.built);
        city.run.Context().Get<BlockManagerState>().FirstLoad = false;
        for (const auto& tile : *city.run.City().mapData->TileDataList) {
            if (std::abs(tile->PosX) < 4 && std::abs(tile->PosY) < 4) near.push_back(tile.get());
        }
    }
    AnimateManager& Icons() { return city.View().Animate(); }
    state::SystemData& Settings() { return game::GameManagerOf(city.run.Context()).SysData(); }

    testing::ViewedCity city;
    std::vector<const state::TileData*> near;
};

TEST_F(FloatingIcons, TheSettingFewLetsElevenFlyAndDropsTheTwelfth) {
    ASSERT_GE(near.size(), 60u);
    struct Case {
        int32_t setting;
        std::size_t flying;
    };
    for (const Case c : {Case{-1, 11}, Case{0, 51}, Case{-2, 0}, Case{1, 60}}) {
        Icons().Clear();
        Settings().NumAddAnimate = c.setting;
        for (std::size_t i = 0; i < 60; ++i) Icons().AddAniUpIcon(*near[i], "Population", 12345);
        EXPECT_EQ(Icons().Running().size(), c.flying) << "setting " << c.setting;
    }
}

TEST_F(FloatingIcons, ARiseWithoutANumberIgnoresTheSettingAndAFallDoesNot) {
    Settings().NumAddAnimate = -2;
    Icons().AddAniUpIcon(*near[0], "LandPrice", -1);
    Icons().AddAniDownIcon(*near[1], "LandPrice", 1);
    ASSERT_EQ(Icons().Running().size(), 1u);
    EXPECT_EQ(Icons().Running()[0].kind, FloatingIcon::Kind::Up);
    EXPECT_EQ(Icons().Running()[0].text, "");
}

TEST_F(FloatingIcons, ATileShowsOneRiseAtATimeWithItsAmount) {
    city.run.Context().Get<ViewHooks>().NumTool.ShortNum = [](float value, int digits) {
        return std::to_string(static_cast<int>(value)) + "/" + std::to_string(digits);
    };
    Icons().AddAniUpIcon(*near[0], "Population", 12345);
    Icons().AddAniUpIcon(*near[0], "Com", 3);
    Icons().AddAniDownIcon(*near[0], "Com", -7);
    ASSERT_EQ(Icons().Running().size(), 2u);
    EXPECT_EQ(Icons().Running()[0].text, "+12345/2");
    EXPECT_EQ(Icons().Running()[1].text, "-7/2");
    // Once its clip has played, the tile takes a new one.
    city.Frames(static_cast<int>(AnimateManager::kClipSeconds * 60) + 2);
    // (The land-price pass floats its own icons meanwhile.)
    for (const FloatingIcon& icon : Icons().Running()) EXPECT_NE(icon.name, "Population");
    for (const FloatingIcon& icon : Icons().Running()) EXPECT_NE(icon.name, "Com");
}

TEST_F(FloatingIcons, AnAmountIsDrawnBesideItsIconAtAReadableSize) {
    engine::ui::FontSet fonts;
    for (const localisation::FontFace& face : localisation::GameFontFaces("EN")) {
        fonts.regular.push_back({face.path, face.faceIndex});
    }
    fonts.bold = fonts.regular;
    city.run.Engine().Ui().SetFonts(fonts);
    // The same rise on the same tile at the same moment, with its amount and without one.
    const auto frame = [&](float amount) {
        Icons().Clear();
        Icons().AddAniUpIcon(*near[0], "Population", amount);
        EXPECT_EQ(Icons().Running().size(), 1u);
        return engine::Rasterise(city.run.Engine().BuildDrawList());
    };
    const std::optional<engine::Image> counted = frame(12345);
    const std::optional<engine::Image> plain = frame(-1);
    ASSERT_TRUE(counted && plain);
    int left = counted->width, right = -1, top = counted->height, bottom = -1;
    for (int y = 0; y < counted->height; ++y) {
        for (int x = 0; x < counted->width; ++x) {
            if (counted->At(x, y) == plain->At(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "the amount is drawn";
    EXPECT_GE(bottom - top + 1, 14) << "as high as a small interface text at least";
    EXPECT_GE(right - left + 1, 50) << "six characters wide";
}

TEST_F(FloatingIcons, NothingFloatsOffScreenNorDuringTheFirstDrawing) {
    const state::TileData* far = nullptr;
    for (const auto& tile : *city.run.City().mapData->TileDataList) {
        if (tile->PosX > 14) far = tile.get();
    }
    ASSERT_NE(far, nullptr);
    Icons().AddAniUpIcon(*far, "Star", -1);
    EXPECT_TRUE(Icons().Running().empty());
    city.run.Context().Get<BlockManagerState>().FirstLoad = true;
    Icons().AddAniUpIcon(*near[0], "Star", -1);
    Icons().AddAniIcon_Splash(*near[0], "Density", false);
    EXPECT_TRUE(Icons().Running().empty());
    EXPECT_TRUE(Icons().Markers().empty());
    // The task list's marker comes even then, and stays until its owner takes it away.
    Icons().AddAniIcon_Splash(*near[0], "Density", true);
    ASSERT_EQ(Icons().Markers().size(), 1u);
    city.run.Context().Get<BlockManagerState>().FirstLoad = false;
    city.Frames(600);
    EXPECT_EQ(Icons().Markers().size(), 1u);
    Icons().RemoveAniIcon_Splash(*near[0], "Density");
    EXPECT_TRUE(Icons().Markers().empty());
}

}  // namespace
}  // namespace veltrane::view
