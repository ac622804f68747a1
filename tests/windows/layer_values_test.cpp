/*
 * Checks what a map layer shows for a tile and which layer suits a block type. The tile tests work
 * in two steps: map::CalculateDisplayValues fills a DisplayValues from the tile and writes the
 * layer's title, then DisplayText, TextColour, BarOf and MaskColour turn those values and the
 * layer key into what is drawn. Several tests skip the first step and fill the values by hand, so
 * that only the drawing rules are measured. The fixture shares one city, its layer sources and the
 * title string, and the sources must point to the city before any values are calculated.
 */
#include "construction/construction_fixture.h"
#include "construction/tile_commands.h"
#include "kit/palette.h"
#include "windows/layer_values.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

using construction::CityHallCommand;
using construction::ZoneCommand;

// Channels are compared exactly, with no tolerance, so an expected mask has to be given the very
// alpha the rule uses, such as 0.2f, 0.5f or 0.55f.
bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
engine::Color Alpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

class LayerValuesTest : public ::testing::Test {
protected:
    // Cells are given as column, then row, and row 0 is the last string: the tests take (3, 0) for
    // a mountain and (3, 1) for plain land.
    LayerValuesTest() : f({"......", "......", "^^^^^^"}) {
        // An empty refusal means the command went through. EXPECT is used because googletest's
        // ASSERT macros return from the function, which a constructor does not allow; a failure
        // here is recorded and the test still runs.
        EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 1))), "");
        // The sources hold a plain pointer into the fixture's city, so f is declared before them
        // and outlives them.
        sources.city = &f.City();
    }
    // The title is an output of the call: a key with a rule writes it, an unknown key leaves the
    // old text standing.
    map::DisplayValues Values(const state::TileData& tile, std::string_view key) { return map::CalculateDisplayValues(sources, tile, key, title); }
    std::string Text(const map::DisplayValues& v, std::string_view key) { return DisplayText(v, key, f.Site().Texts()); }

    construction::testing::ConstructionFixture f;
    map::LayerSources sources;
    std::string title;
};

TEST(LayerTable, GroupsAndVariantsInTheRowsOrder) {
    // The sum ties the groups to the whole row, so a variant added or dropped has to change the 36
    // below as well.
    std::size_t variants = 0;
    for (const LayerGroup& group : LayerGroups()) {
        variants += group.count;
        EXPECT_FALSE(LayerGroupTitle(group.key).empty()) << group.key;
    }
    EXPECT_EQ(variants, 36u);
    EXPECT_EQ(LayerGroups().front().key, "Industry");
    EXPECT_EQ(LayerGroups().back().key, "ID");
    const std::optional<VariantPlace> office = FindVariant("OfficeLandPrice");
    ASSERT_TRUE(office);
    EXPECT_EQ(office->group->key, "LandPrice");
    // The index counts from 0 within the group, so this is the second variant of LandPrice.
    EXPECT_EQ(office->index, 1u);
    EXPECT_FALSE(FindVariant("Culture"));
    EXPECT_EQ(FindLayerGroup("PassengerTraffic")->icon, "BusStation");
}

// A variant of the button row without a rule of its own would draw an empty view, untitled.
TEST_F(LayerValuesTest, EveryVariantOfTheRowHasItsRuleAndTitle) {
    for (const LayerGroup& group : LayerGroups()) {
        for (std::size_t i = 0; i < group.count; ++i) {
            // An unknown key does not touch the title, so without the clearing the name left by
            // the previous variant would hide a missing rule.
            title.clear();
            Values(f.At(0, 1), group.variants[i]);
            EXPECT_FALSE(title.empty()) << group.variants[i];
        }
    }
    // A key outside the row must give no values and must not wipe a title set earlier.
    title = "kept";
    EXPECT_FALSE(Values(f.At(0, 1), "Culture").Any());
    EXPECT_EQ(title, "kept");
}

TEST_F(LayerValuesTest, ServiceFiguresAreColouredByTheirShareOfTheNeed) {
    // Each row is a figure out of 100, the text colour and the bar colour. The two colours agree
    // at 15 and 50 and part at 80, where the bar takes its own grey-green.
    const std::tuple<float, engine::Color, engine::Color> cases[] = {
        {15, layer_colours::red, layer_colours::red},
        {50, layer_colours::yellow, layer_colours::yellow},
        {80, layer_colours::green, kit::ColorData::GrayGreen},
    };
    for (const auto& [left, text, bar] : cases) {
        map::DisplayValues v;
        v.LeftValue = left;
        v.RightValue = 100;
        EXPECT_EQ(Text(v, "Safe"), std::to_string(static_cast<int>(left)) + "/100");
        EXPECT_TRUE(Same(TextColour(v, "Safe"), text)) << left;
        const LayerBar shown = BarOf(v, "Safe");
        EXPECT_TRUE(shown.shown);
        EXPECT_FLOAT_EQ(shown.ratio, left / 100);
        EXPECT_TRUE(Same(shown.colour, bar)) << left;
    }
}

TEST_F(LayerValuesTest, AHomeWhoseWorkersAllWorkShowsAFullSmallBarAndNoFigure) {
    ASSERT_EQ(f.RefusalOf(ZoneCommand(f.Id(2, 1), "LowRes")), "");
    state::TileData& home = f.At(2, 1);
    // With 40 of 40 at work there is nothing left to count: the text is empty rather than "0", yet
    // the title, the bar and a faint mask still appear.
    home.WorkAgePopulation = 40;
    home.OutForWork = 40;
    const map::DisplayValues v = Values(home, "LowWork");
    EXPECT_EQ(title, "低工作岗位");
    EXPECT_EQ(Text(v, "LowWork"), "");
    const LayerBar bar = BarOf(v, "LowWork");
    EXPECT_TRUE(bar.small);
    EXPECT_TRUE(Same(bar.colour, kit::ColorData::GrayGreen));
    EXPECT_TRUE(Same(*MaskColour(v, "LowWork", home), Alpha(kit::ColorData::MidGreen, 0.2f)));
}

TEST_F(LayerValuesTest, LandPriceZeroOnPlainLandShowsAZeroOnRedAndMountainsNothing) {
    state::TileData& plain = f.At(3, 1);
    // A price of 0 is a real value on plain land and is drawn as such, unlike a tile that has no
    // values at all.
    plain.LandPrice = 0;
    const map::DisplayValues v = Values(plain, "LandPrice");
    EXPECT_EQ(Text(v, "LandPrice"), "0");
    EXPECT_TRUE(Same(*MaskColour(v, "LandPrice", plain), Alpha(layer_colours::red, 0.5f)));
    state::TileData& mountain = f.At(3, 0);
    // The price is set to 300 so that the empty result can only come from the terrain, not from a
    // missing price.
    mountain.LandPrice = 300;
    const map::DisplayValues none = Values(mountain, "LandPrice");
    EXPECT_FALSE(none.Any());
    EXPECT_EQ(Text(none, "LandPrice"), "");
}

TEST_F(LayerValuesTest, LandPriceBandsAndHalfBandsForTheBonusVariants) {
    state::TileData& plain = f.At(3, 1);
    // 5000 is the first price of the top band, as 4999 already falls to the next. The commercial
    // and office variants use limits half as high: 2500 there ranks like 5000 here, and 1500 like
    // 3000.
    const std::tuple<float, std::string_view, engine::Color> cases[] = {
        {5000, "LandPrice", kit::ColorData::HighOffice}, {4999, "LandPrice", kit::ColorData::SkyBlue},
        {199, "LandPrice", layer_colours::red},          {2500, "ComLandPrice", kit::ColorData::HighOffice},
        {1500, "OfficeLandPrice", kit::ColorData::SkyBlue},
    };
    for (const auto& [price, key, colour] : cases) {
        map::DisplayValues v;
        v.LeftValue = price;
        // Values is not called here, so the test raises the mask flag itself before it asks for a
        // colour.
        v.IsOpenColorMask = true;
        EXPECT_TRUE(Same(*MaskColour(v, key, plain), Alpha(colour, 0.5f))) << key << " " << price;
    }
}

TEST_F(LayerValuesTest, APoliceStationSuppliesSafety) {
    state::TileData& police = f.At(4, 1);
    police.BlockType = "Police";
    police.SafetySupply = 120;
    // The tile is turned into a station by writing its fields, with no build command, so its own
    // ID is put into the cover range by hand.
    f.City().PoliceCoverRange->insert(police.ID);
    const map::DisplayValues v = Values(police, "Safe");
    EXPECT_TRUE(v.IsSupply);
    EXPECT_EQ(v.IconImg, "Safe");
    // A supplier's text has two lines, the translated word and the supplied amount, in place of
    // the "15/100" form of a tile in need.
    EXPECT_EQ(Text(v, "Safe"), f.Site().T("提供") + "\n120");
    EXPECT_TRUE(Same(*MaskColour(v, "Safe", police), Alpha(kit::ColorData::Work, 0.55f)));
}

TEST_F(LayerValuesTest, IndustryShowsTheChosenProductsSurplusOrShortfall) {
    map::DisplayValues surplus;
    surplus.LeftValue = 12;
    surplus.IsSupply = true;
    surplus.IconImg = "Grain";
    EXPECT_EQ(Text(surplus, "Industry"), f.Site().T("提供") + "\n12");
    EXPECT_TRUE(Same(TextColour(surplus, "Industry"), layer_colours::white));
    map::DisplayValues shortfall;
    // A shortfall keeps its minus sign and has no supply word. Both signs are written in white, so
    // the colour tells nothing here, and this one gets no mask.
    shortfall.LeftValue = -5;
    EXPECT_EQ(Text(shortfall, "Industry"), "-5");
    EXPECT_TRUE(Same(TextColour(shortfall, "Industry"), layer_colours::white));
    EXPECT_FALSE(MaskColour(shortfall, "Industry", f.At(3, 1)));
}

TEST_F(LayerValuesTest, DensityNamesAndTaxZero) {
    ASSERT_EQ(f.RefusalOf(ZoneCommand(f.Id(2, 2), "LowRes")), "");
    state::TileData& zone = f.At(2, 2);
    zone.NowLevel = 4;
    const map::DisplayValues density = Values(zone, "Density");
    EXPECT_EQ(Text(density, "Density"), f.Site().T("超高"));
    EXPECT_TRUE(Same(*MaskColour(density, "Density", zone), Alpha(layer_colours::red, 0.5f)));
    // The income comes from a callback, set to 0 for whatever tile is asked. The zone then shows
    // "0" on red.
    sources.netIncome = [](const state::TileData&) { return 0.0f; };
    const map::DisplayValues tax = Values(zone, "Tax");
    EXPECT_EQ(Text(tax, "Tax"), "0");
    EXPECT_TRUE(Same(*MaskColour(tax, "Tax", zone), Alpha(layer_colours::red, 0.5f)));
    // The callback would give 0 for the city hall too, so its empty text depends on the tile and
    // not on the figure.
    const map::DisplayValues hall = Values(f.At(0, 1), "Tax");
    EXPECT_EQ(Text(hall, "Tax"), "");
}

TEST(LayerForBlockType, TheLayerThatSuitsATypeOrNone) {
    // The two lookups stand in for the game's tables; an empty product means that the type makes
    // nothing.
    const auto productOf = [](std::string_view type) -> std::string_view { return type == "Farm" ? "Grain" : type == "Sawmill" ? "Planks" : ""; };
    const auto primaryOnly = [](std::string_view type) { return type == "PrimarySchool"; };
    const auto none = [](std::string_view) { return false; };
    // For a residence the primary school predicate decides first. Without it both flags must be
    // true for LandPrice, and either one alone gives no layer.
    EXPECT_EQ(LayerForBlockType("Res", true, false, primaryOnly, productOf).layer, "Primary");
    EXPECT_EQ(LayerForBlockType("Res", true, false, none, productOf).layer, "");
    EXPECT_EQ(LayerForBlockType("Res", true, true, none, productOf).layer, "LandPrice");
    EXPECT_EQ(LayerForBlockType("Res", false, true, none, productOf).layer, "");
    EXPECT_EQ(LayerForBlockType("ResearchLab", true, true, none, productOf).layer, "LandPrice");
    // The predicate refuses everything here, so the school is recognised by its type name,
    // although that is not exactly "PrimarySchool".
    EXPECT_EQ(LayerForBlockType("BigPrimarySchool", false, false, none, productOf).layer, "Primary");
    // The farm has a product, Grain, and still gets Pollution, so its own rule goes before the
    // product rule that the sawmill falls to.
    EXPECT_EQ(LayerForBlockType("Farm", false, false, none, productOf).layer, "Pollution");
    const BlockLayerChoice sawmill = LayerForBlockType("Sawmill", false, false, none, productOf);
    EXPECT_EQ(sawmill.layer, "Industry");
    EXPECT_EQ(sawmill.product, "Planks");
    EXPECT_EQ(LayerForBlockType("none", false, false, none, productOf).layer, "");
}

}  // namespace
}  // namespace veltrane::windows
