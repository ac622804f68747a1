/*
 * Checks the lines of a tile's effect page without a scene: a context made from the parts, an
 * empty city and one tile are enough. The tooltips are rebuilt from the context before a test
 * begins, then effect keys are pushed into the tile's lists, and the lines computed from context,
 * city and tile are compared by name or searched for figures.
 */
#include "game/game_context.h"
#include "localisation/effect_texts.h"
#include "localisation/language_data.h"
#include "windows/effect_page_model.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veltrane::windows {
namespace {

class EffectPage : public ::testing::Test {
protected:
    EffectPage() {
        localisation::RebuildEffectTooltips(context);
        tile.ID = 3;
        tile.BlockType = "LowRes";
    }
    std::vector<std::string> NamesShown() {
        std::vector<std::string> names;
        for (const EffectLine& line : EffectPageLines(context, city, tile)) names.push_back(line.name);
        return names;
    }
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    state::GameData city;
    state::TileData tile;
};

TEST_F(EffectPage, NothingActingShowsNoLine) { EXPECT_TRUE(NamesShown().empty()); }

TEST_F(EffectPage, TheMonumentLineIsShownWithoutWritingIntoTheTile) {
    tile.GuihuaSpecialEffectList_NoRepeat->push_back("Gov");
    EXPECT_EQ(NamesShown(), std::vector<std::string>{"Gov"});
    city.ChangeBlockTypeRecordDict("MonumentTower", 40, true);
    EXPECT_EQ(NamesShown(), (std::vector<std::string>{"Gov", "MonumentTowerAll"}));
    // The second reading shows that the first stored nothing: a monument line written into the
    // tile would turn up here as an extra entry.
    EXPECT_EQ(NamesShown(), (std::vector<std::string>{"Gov", "MonumentTowerAll"}));
    ASSERT_EQ(tile.GuihuaSpecialEffectList_NoRepeat->size(), 1u);
    // A tile under no effect gains no monument line.
    tile.GuihuaSpecialEffectList_NoRepeat->clear();
    EXPECT_TRUE(NamesShown().empty());
}

TEST_F(EffectPage, PlaceholdersTakeTheCityAndTileFigures) {
    tile.GuihuaSpecialEffectList_NoRepeat->push_back("Gov");
    city.NowCityLevel = 4;
    const std::string text = EffectPageLines(context, city, tile).front().text;
    EXPECT_NE(text.find("100"), std::string::npos) << text;
    EXPECT_NE(text.find("34"), std::string::npos) << text;
    // No brace may be left, since that would be a placeholder that took no figure.
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
}

TEST_F(EffectPage, TheTerrainBonusIsCappedAtThirty) {
    tile.BlockType = "FishingPier";
    tile.GuihuaSpecialEffectList_NoRepeat->push_back("FishingPierBonus");
    // The bonus grows by 10 per count: two give 20, while four would give 40 and are held at 30,
    // which is why `40` must not appear.
    for (const auto& [count, shown] : {std::pair{4, "30"}, std::pair{2, "20"}}) {
        tile.TerrainEffectDic->insert_or_assign("Seaside", count);
        const std::string text = EffectPageLines(context, city, tile).front().text;
        EXPECT_NE(text.find(shown), std::string::npos) << text;
        EXPECT_EQ(text.find("40"), std::string::npos) << text;
    }
}

TEST_F(EffectPage, FacilitiesAloneShowTheirLines) {
    tile.FacilitiesSpecialEffectList->push_back("Tunnel");
    EXPECT_EQ(NamesShown(), std::vector<std::string>{"Tunnel"});
}

}  // namespace
}  // namespace veltrane::windows
