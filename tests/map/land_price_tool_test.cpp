/*
 * Prices single tiles of a small city and checks what a pricing changes: the price and the city's
 * maximum, a zone's capacity, density and wealth, and the tasks and news raised on the way. The
 * fixture replaces the game's callbacks with ones that record into vectors. A typical test sets a
 * tile's fields, calls CalLandPrice with a flag that says whether a new day has begun, and reads
 * the results off the tile. Grace days are counted on the tile itself, so repeated calls stand for
 * passing days.
 */
#include "effect_city.h"

#include "localisation/text_lookup.h"
#include "localisation/text_context.h"
#include "map/land_price_tool.h"
#include "tables/block_static_data.h"

#include <gtest/gtest.h>

namespace veltrane::map::testing {
namespace {

// A small plain city with the land-price rules over it, in English.
class PriceCity : public EffectCity {
public:
    // These callbacks are set after prices was built from hooks and economy, so the tool has to
    // see later changes to both. They capture this, so a PriceCity must stay where it was built.
    PriceCity() : EffectCity(PlainPicture(9, 5)) {
        economy.ResearchLabPriceUp = [](int32_t level) { return static_cast<float>(level) * 30; };
        economy.TradeCenterPriceUp = [](int32_t level) { return static_cast<float>(level) * 30; };
        hooks.TaskManager.AddLackOfLandPriceAlert = [this](state::TileData& tile) { landPriceTasks.push_back(tile.ID); };
        hooks.TaskManager.AddLackOfTechAlert = [this](state::TileData& tile) { techTasks.push_back(tile.ID); };
        hooks.NewsPaperWindowClass.FirstBuildCheck = [this](std::string_view key) { news.emplace_back(key); };
        hooks.EventManager.AddAlert = [this](const std::string& text) { alerts.push_back(text); };
    }

    // A tile whose effect list is `names` (its distinct names in order), to be priced afresh.
    state::TileData& WithNames(int32_t x, int32_t y, const std::vector<std::string>& names) {
        state::TileData& tile = At(x, y);
        tile.GuihuaSpecialEffectList->assign(names.begin(), names.end());
        // Without this, names from an earlier call would stay in the distinct list, which would
        // then no longer match the full one.
        tile.GuihuaSpecialEffectList_NoRepeat->clear();
        for (const std::string& name : names) {
            if (std::ranges::find(*tile.GuihuaSpecialEffectList_NoRepeat, state::Text(name)) ==
                tile.GuihuaSpecialEffectList_NoRepeat->end()) {
                tile.GuihuaSpecialEffectList_NoRepeat->emplace_back(name);
            }
        }
        tile.IsUpdateBuildingLandPrice = true;
        return tile;
    }

    // A zone tile at a density level that has held its capacity.
    state::TileData& Zone(int32_t x, int32_t y, std::string_view type, std::string_view wealth, int32_t level) {
        state::TileData& tile = At(x, y);
        tile.BlockType = type;
        tile.WealthLevel = wealth;
        tile.NowLevel = level;
        tile.MaxLevel = level;
        // Comes last because the capacity is worked out from the tile just filled in; a Mid home
        // at level 3 gets 3000.
        tile.BlockLimit = tables::BlockStaticData::BlockLimitValue(tile, 0);
        return tile;
    }

    // Members are built in the order they are declared: texts needs lookup, and prices takes
    // references to those above it, so it has to stay below them.
    LandPriceHooks hooks;
    localisation::TextLookup lookup{localisation::GeneratedTextTables()};
    localisation::TextContext texts{lookup, "EN"};
    state::SystemData settings;
    LandPriceTool prices{city, settings, effects, redraws, economy, hooks, texts};
    std::vector<int32_t> landPriceTasks, techTasks;
    std::vector<std::string> news, alerts;
};

TEST(LandPrice, PartsOfThePrice) {
    struct Case {
        std::string what;
        float population;
        std::vector<std::string> names;
        float com, pollution;
        bool seaView, monument;
        int32_t researchLab;
        float price;
    };
    // A tile with nothing costs 10 and the parts add to that: 25,000 people bring 2, a park 30, a
    // level 3 lab 90. Com 20 and pollution 50 make 10 + 20 - 50 = -20, which is held at 0. The
    // monument's 300 goes in before that floor, so the same tile gives 280 and not 300.
    const std::vector<Case> cases{
        {"nothing", 0, {}, 0, 0, false, false, 0, 10},
        {"25,000 people", 25000, {}, 0, 0, false, false, 0, 12},
        {"nuclear plant, sea view and monument", 0, {"NuclearPowSta"}, 10, 0, true, true, 0, 307.5f},
        {"pollution above the rest", 0, {}, 20, 50, false, false, 0, 0},
        {"pollution above the rest, with the monument", 0, {}, 20, 50, false, true, 0, 280},
        {"two parks of a kind count once", 0, {"StreetPark", "StreetPark"}, 0, 0, false, false, 0, 40},
        {"a research lab at level 3", 0, {"ResearchLab"}, 0, 0, false, false, 3, 100},
        {"the city hall", 0, {"Gov"}, 0, 0, false, false, 0, 110},
    };
    for (const Case& c : cases) {
        // Each case gets its own city, so no unlock, lab level or terrain effect carries over from
        // the one before.
        PriceCity f;
        f.city.mapData->Population = c.population;
        f.city.ResearchLabLevel = c.researchLab;
        f.prices.IsMonumentTowerUnLock = c.monument;
        state::TileData& tile = f.WithNames(4, 2, c.names);
        tile.ComLandPrice_Temp = c.com;
        tile.GetComLandPrice = c.com != 0;
        tile.Pollution = c.pollution;
        if (c.seaView) (*tile.TerrainEffectDic)["Seaside"] = 1;
        f.prices.CalLandPrice(tile, true);
        EXPECT_EQ(tile.LandPrice, c.price) << c.what;
        EXPECT_FALSE(tile.IsUpdateBuildingLandPrice) << c.what;
    }
}

TEST(LandPrice, TheLastOfEqualHighestPricesHoldsTheMaximum) {
    PriceCity f;
    // An equal price takes the maximum over, so the 110 moves from the first hall to the second;
    // the later price of 10 leaves it there.
    f.prices.CalLandPrice(f.WithNames(2, 2, {"Gov"}), true);
    f.prices.CalLandPrice(f.WithNames(6, 2, {"Gov"}), true);
    f.prices.CalLandPrice(f.WithNames(4, 2, {}), true);
    EXPECT_EQ(f.prices.MaxLandPrice, 110);
    EXPECT_EQ(f.prices.MaxLandPriceID, f.Id(6, 2));
}

TEST(LandPrice, AZoneBelowItsLevelOneNeedHoldsNoCapacity) {
    PriceCity f;
    state::TileData& office = f.Zone(4, 2, "Office", "Low", 1);
    office.ComLandPrice_Temp = 70;  // 80 with the population part; "OfficeLow1" needs 100
    office.GetComLandPrice = true;
    f.prices.CalLandPrice(office, true);
    EXPECT_EQ(office.BlockLimit, 0);
    office.ComLandPrice_Temp = 90;
    // The need is met at exactly 100, and a capacity that was taken away comes back with the next
    // pricing that meets it.
    f.prices.CalLandPrice(office, true);
    EXPECT_EQ(office.LandPrice, 100);
    EXPECT_EQ(office.BlockLimit, 500);
}

TEST(LandPrice, ADensityLevelIsLostOnTheNinetyFirstShortDay) {
    PriceCity f;
    state::TileData& home = f.Zone(4, 2, "Res", "Mid", 3);  // "ResMid3" needs 1000; the price is 10
    // Each short day adds one to LevelProtect, and the level holds while the count is no more than
    // 90. The next short day lowers both NowLevel and MaxLevel from 3 to 2, cuts the capacity to
    // that of level 2 and starts the count again from 0.
    for (int day = 1; day <= 90; ++day) f.prices.CalLandPrice(home, true);
    EXPECT_EQ(home.LevelProtect, 90);
    EXPECT_EQ(home.MaxLevel, 3);
    EXPECT_EQ(home.BlockLimit, 3000);
    EXPECT_TRUE(f.city.ListOneTimeEventData->empty());

    f.prices.CalLandPrice(home, true);
    EXPECT_EQ(home.MaxLevel, 2);
    EXPECT_EQ(home.NowLevel, 2);
    EXPECT_EQ(home.BlockLimit, 1500);
    EXPECT_EQ(home.LevelProtect, 0);
    EXPECT_EQ(f.city.ListOneTimeEventData->size(), 1u);
    // A task is raised at each short pricing, the one that costs the level included, while the
    // event is added only when the level falls.
    EXPECT_EQ(f.landPriceTasks.size(), 91u);
}

TEST(LandPrice, TurnsOnTheSameDayCountNoGraceDay) {
    PriceCity f;
    state::TileData& home = f.Zone(4, 2, "Res", "Mid", 3);
    // The first short pricing starts the count even without a new day, and the other 499 leave it
    // at 1. If each call counted, the level would be lost after 91 turns instead of 91 days.
    for (int turn = 0; turn < 500; ++turn) f.prices.CalLandPrice(home, false);
    EXPECT_EQ(home.LevelProtect, 1);  // the count started and waits for the next day
    EXPECT_EQ(home.MaxLevel, 3);
    f.prices.CalLandPrice(home, true);
    EXPECT_EQ(home.LevelProtect, 2);
}

TEST(LandPrice, IndustryFollowsItsWorkersEducation) {
    PriceCity f;
    state::TileData& falling = f.Zone(2, 2, "Man", "Mid", 1);
    falling.LocalGood = 50;
    falling.TotalWorker = 20;
    // 10 for 20 workers is too little for Mid industry, but the fall waits out 90 days first, as
    // the loss of a density level does.
    falling.LaborEduLevel = 10;
    // Spreads the tile's effect at its present wealth, so that the neighbour holds a MidMan entry
    // for the fall to exchange for LowMan.
    f.effects.CalEffect(falling, true);
    for (int day = 1; day <= 90; ++day) f.prices.CalLandPrice(falling, true);
    EXPECT_EQ(falling.WealthLevel, "Mid");
    f.prices.CalLandPrice(falling, true);
    EXPECT_EQ(falling.WealthLevel, "Low");
    EXPECT_EQ(EffectCity::Count(f.At(3, 2), "LowMan"), 1);
    EXPECT_EQ(EffectCity::Count(f.At(3, 2), "MidMan"), 0);

    state::TileData& rising = f.Zone(6, 2, "Man", "Low", 2);
    rising.LocalGood = 50;
    rising.TotalWorker = 10;
    // 11 for 10 workers is enough for Mid. A rise has no waiting time: one pricing does it, and
    // the news key is made of the new wealth, the type and the level, 2.
    rising.LaborEduLevel = 11;
    f.prices.CalLandPrice(rising, true);
    EXPECT_EQ(rising.WealthLevel, "Mid");
    EXPECT_EQ(f.news, std::vector<std::string>{"MidMan2"});
}

TEST(LandPrice, TheWealthCeilingOfHomesFollowsPollution) {
    struct Case {
        std::string wealth;
        float pollution;
        std::string ceiling;
    };
    // Without pollution the ceiling is one step above the home's own wealth, so a Low home gets
    // Mid and not High. Pollution of 1 already bars High, and the step down to Low comes above 45:
    // 45 still gives Mid, 46 does not.
    const std::vector<Case> cases{
        {"Mid", 0, "High"}, {"Low", 0, "Mid"}, {"Mid", 1, "Mid"}, {"Mid", 45, "Mid"}, {"Mid", 46, "Low"},
    };
    for (const Case& c : cases) {
        PriceCity f;
        state::TileData& home = f.Zone(4, 2, "Res", c.wealth, 1);
        home.Pollution = c.pollution;
        home.LandPrice = 10;
        EXPECT_EQ(LandPriceTool::ReturnWealthLevelMAX(home, 0), c.ceiling) << c.wealth << " " << c.pollution;
    }
}

TEST(LandPrice, WealthLevelsAndNeeds) {
    // Levels run from 1 for Low to 3 for High. An empty name and the number 0 both count as Low
    // instead of failing.
    EXPECT_EQ(LandPriceTool::StrWealthLevelToInt(""), 1);
    EXPECT_EQ(LandPriceTool::StrWealthLevelToInt("High"), 3);
    EXPECT_EQ(LandPriceTool::IntWealthLevelToString(0), "Low");
    EXPECT_EQ(LandPriceTool::IntWealthLevelToString(2), "Mid");
    EXPECT_EQ(LandPriceTool::OriginBlockTypeToLandPrice("HighOffice", 4), 7200);
    EXPECT_EQ(LandPriceTool::OriginBlockTypeToLandPrice("LowRes", 2), 200);
    // Without a wealth prefix the industry type has no need and gives 0. For a big building such
    // as SmallBank the need is a hundredth of the Income in its table.
    EXPECT_EQ(LandPriceTool::OriginBlockTypeToLandPrice("Man", 1), 0);
    const float income = tables::BlockStaticData::FindBigBuildingData("SmallBank").Float32("Income");
    EXPECT_EQ(LandPriceTool::OriginBlockTypeToLandPrice("SmallBank", 1), income / 100);
    EXPECT_EQ(LandPriceTool::MidLandPrice(), 200);
    EXPECT_EQ(LandPriceTool::HighLandPrice1(), 500);
}

TEST(LandPrice, WhatATileSpreads) {
    PriceCity f;
    state::TileData& shops = f.Zone(4, 2, "Com", "Mid", 2);
    shops.LocalCom = 99;
    EXPECT_EQ(f.prices.ReturnLandPriceRaid(shops), 2);
    EXPECT_EQ(LandPriceTool::ReturnLandPriceRaidRange(shops), 2);
    state::TileData& hall = f.At(2, 2);
    hall.BlockType = "Gov";
    EXPECT_EQ(f.prices.ReturnLandPriceRaid(hall), 100);
    EXPECT_EQ(LandPriceTool::ReturnLandPriceRaidRange(hall), 3);
    // The lab's spread follows the city's level through the ResearchLabPriceUp callback, 3 * 30 =
    // 90; the tile's own level is not set here.
    f.city.ResearchLabLevel = 3;
    state::TileData& lab = f.At(6, 2);
    lab.BlockType = "ResearchLab";
    EXPECT_EQ(f.prices.ReturnLandPriceRaid(lab), 90);
    EXPECT_EQ(LandPriceTool::ReturnLandPriceRaidRange(lab), 3);
    EXPECT_EQ(f.prices.ReturnLandPriceRaid(f.At(0, 0)), 0);
    EXPECT_EQ(LandPriceTool::ReturnLandPriceRaidRange(f.At(0, 0)), 0);
}

TEST(LandPrice, AClickedWealthUpgradeExplainsWhatIsMissing) {
    PriceCity f;
    state::TileData& home = f.Zone(4, 2, "Res", "Low", 1);
    home.WealthLevelMAX = "Mid";
    EXPECT_FALSE(f.prices.CanUpgradeWealthLevel(home, true, false));
    // One alert carries the whole answer. Both marks must be in it, so the needs already met are
    // listed along with those still open.
    ASSERT_EQ(f.alerts.size(), 1u);
    EXPECT_NE(f.alerts[0].find("Medium"), std::string::npos) << f.alerts[0];
    EXPECT_NE(f.alerts[0].find("(Met)"), std::string::npos) << f.alerts[0];
    EXPECT_NE(f.alerts[0].find("(Not Met)"), std::string::npos) << f.alerts[0];

    // With this setting the same click passes despite the unmet need, and opens the confirmation
    // window. The last call, with its two flags the other way round, is still refused.
    f.settings.FreeUpgrade_V2 = true;
    bool asked = false;
    f.hooks.ConfirmWindowClass.OpenWealthLevelUp = [&] { asked = true; };
    EXPECT_TRUE(f.prices.CanUpgradeWealthLevel(home, true, false));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(f.prices.CanUpgradeWealthLevel(home, false, true));  // no demand for mid homes
}

TEST(LandPrice, TheTooltipListsTheParts) {
    PriceCity f;
    state::TileData& tile = f.WithNames(4, 2, {"Gov", "StreetPark", "StreetPark", "Police"});
    (*tile.TerrainEffectDic)["Seaside"] = 2;
    tile.Pollution = 12;
    // The doubled park gets one line of 30, a Seaside count of 2 makes 100, and pollution is shown
    // as a negative part. The 10 that a bare tile costs has no line.
    const std::string expected = "Land Price Breakdown\nCity Hall   100\nWaterfront   100\n" +
                                 f.texts.T("StreetPark") + "   30\n" + f.texts.T("Police") + "   25\nPollution  -12";
    EXPECT_EQ(f.prices.GeneraTipText(tile, f.texts), expected);
}

TEST(LandPrice, BandsAndTheWealthOfEmptyTiles) {
    PriceCity f;
    // The bounds belong to the upper band: 199 is still low, 200 is already Medium and 500 already
    // High.
    EXPECT_EQ(LandPriceTool::ReturnLandPriceString(199, f.texts), f.texts.T("低"));
    EXPECT_EQ(LandPriceTool::ReturnLandPriceString(200, f.texts), "Medium");
    EXPECT_EQ(LandPriceTool::ReturnLandPriceString(500, f.texts), "High");
    state::TileData& tile = f.At(4, 2);
    // With this park level, a price of 500 and no pollution the ceiling is High; pollution of 1
    // cuts it to Mid, and a price of 199 to Low.
    tile.ParkLevel = 3;
    tile.LandPrice = 500;
    EXPECT_EQ(LandPriceTool::NoBuildTileWealthLevelMAX(tile), "High");
    tile.Pollution = 1;
    EXPECT_EQ(LandPriceTool::NoBuildTileWealthLevelMAX(tile), "Mid");
    tile.LandPrice = 199;
    EXPECT_EQ(LandPriceTool::NoBuildTileWealthLevelMAX(tile), "Low");
}

}  // namespace
}  // namespace veltrane::map::testing
