#include "localisation/building_description.h"
#include "localisation/effect_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace veltrane::localisation {
namespace {

// Each row: key, Simplified Chinese, English.
struct Row {
    const char* key;
    const char* sc;
    const char* en;
};
constexpr Row kRows[] = {
    {"地价", "地价", "Land Price"},
    {"污染", "污染", "Pollution"},
    {"通勤时间", "通勤时间", "Commute Time"},
    {"Safe", "安全", "Safety"},
    {"{BuildingName}影响: ", "{BuildingName}影响: ", "{BuildingName} effects: "},
    {"Police", "警察局", "Police Station"},
    {"BusStation", "公交站", "Bus Station"},
    {"影响范围", "影响范围", "Range"},
    {"Fuel", "燃油", "Fuel"},
    {"Water", "供水", "Water"},
    {"MidMan", "中科技工业区", "Mid-Tech Industrial"},
    {"LowMan", "低科技工业区", "Low-Tech Industrial"},
    {"LowCom", "低财富商业区", "Low-Wealth Commercial"},
    {"Seaside", "海滨", "Seaside"},
    {"Mountain", "山地", "Mountain"},
    {"就业率100%时，每月生产{ProduceValue}{SourceName}。", "就业率100%时，每月生产{ProduceValue}{SourceName}。",
     "Produces {ProduceValue} {SourceName} a month at full employment."},
    {"{LimitBlockName}(及以上)每生产{LimitBlockValue}商品，可建造数量+1。",
     "{LimitBlockName}(及以上)每生产{LimitBlockValue}商品，可建造数量+1。",
     "One more may be built for every {LimitBlockValue} goods made by {LimitBlockName} (or higher)."},
    {"{LimitBlockName}(及以上)每拥有{LimitBlockValue}商业，可建造数量+1。",
     "{LimitBlockName}(及以上)每拥有{LimitBlockValue}商业，可建造数量+1。",
     "One more may be built for every {LimitBlockValue} commerce of {LimitBlockName} (or higher)."},
    {"就业率100%时，每月产生{Num}收入。", "就业率100%时，每月产生{Num}收入。", "Earns {Num} a month at full employment."},
    {"建造时地价不低于{LandPrice}。", "建造时地价不低于{LandPrice}。", "Needs a land price of at least {LandPrice}."},
    {"受到污染将无法供水。", "受到污染将无法供水。", " Stops supplying water when polluted."},
    {"提供{Num}收入", "提供{Num}收入", "Gives {Num}"},
    {"建造得越多，维护费越高。", "建造得越多，维护费越高。", "The more you build, the higher the upkeep."},
    {"周围{Num}格的市长评分降为0，地价下降{Value}%", "周围{Num}格的市长评分降为0，地价下降{Value}%",
     "Mayor rating drops to 0 within {Num} tiles; land price falls by {Value}%."},
    {"核电", "核电", "Nuclear power."},
    {"纪念", "纪念", "A monument."},
    {"住宅", "住宅", "Homes."},
    {"{ZoneName}影响，污染+{Value}(地价-{Value2})", "{ZoneName}影响，污染+{Value}（地价-{Value2}）",
     "{ZoneName}: pollution +{Value} (land price -{Value2})"},
    {"赢取过{RaceType}第一名，通勤点数+{Points}", "赢取过{RaceType}第一名，通勤点数+{Points}",
     "Won {RaceType}: commute points +{Points}"},
    {"ResRace1", "一级住宅评选", "Residential Contest I"},
    {"邻接{NeedTerrianType}，产量+{Value}%", "邻接{NeedTerrianType}，产量+{Value}%", "Next to {NeedTerrianType}: output +{Value}%"},
    {"税收", "税收", "Taxes"},
    {"工作岗位", "工作岗位", "Jobs"},
    {"产量", "产量", "Output"},
    {"InnovationValley", "商务智谷", "Innovation Valley"},
    {"TradeArea", "集中商圈", "Shopping District"},
    {"CommunityStreet", "社区商业街", "Community Shopping Street"},
};

class ComposedTexts : public ::testing::Test {
protected:
    ComposedTexts() {
        for (const Row& row : kRows) {
            sc_.push_back({row.key, row.sc});
            en_.push_back({row.key, row.en});
        }
        tables_ = {{"SC", sc_}, {"EN", en_}};
        lookup_ = std::make_unique<TextLookup>(tables_);
        facts_.terrainIndustries = {{"FishingPier", "Seaside"}, {"Sawmill", "Mountain"}};
        facts_.resourcesNeeded = {"Silicon", "Iron", "Oil"};
        facts_.producerOfResource = {{"Silicon", "SiliconMine"}, {"Iron", "IronMine"}, {"Oil", "OilWell"}};
        facts_.buildLimits = {{"Refinery", "MidMan", 5000}, {"SmallBank", "LowCom", 30000}, {"QuillmoorBank", "MidCom", -1}};
        facts_.uniqueBuildings = {"SmallBank", "QuillmoorBank"};
        facts_.minimumLandPrice = [](std::string_view building) { return building == "SmallBank" ? 150.0f : 1200.0f; };
        // Enough of the number formatter for these figures: thousands as K outside Chinese.
        facts_.shortNumber = [](float value, const TextContext& texts) {
            const float whole = std::floor(value);
            if (texts.Language() != "SC" && whole >= 10000) {
                return FigureText(std::floor(whole / 100) / 10) + "K";
            }
            return FigureText(whole);
        };
    }

    TextContext In(const char* language) { return TextContext(*lookup_, language); }

    std::vector<TextEntry> sc_;
    std::vector<TextEntry> en_;
    std::vector<TextTableData> tables_;
    std::unique_ptr<TextLookup> lookup_;
    BuildingDescriptionFacts facts_;
};

TEST_F(ComposedTexts, EffectLinesColourEachFigureAndSpaceOnlyEnglish) {
    EffectFigures police{5, "Safe", 25, 0, 0};
    EXPECT_EQ(GeneraEffectText(police, false, In("SC")),
              "<Color=#6BDA7C>安全+5</Color><Color=#6BDA7C> 地价+25</Color>");
    EXPECT_EQ(GeneraEffectText(police, false, In("EN")),
              "<Color=#6BDA7C>Safety +5</Color><Color=#6BDA7C> Land Price +25</Color>");

    EffectFigures bus{0, "", 5, 0, -2};
    EXPECT_EQ(ComposedEffectLine("BusStation", GeneraEffectText(bus, true, In("SC")), In("SC")),
              "公交站影响: <Color=#6BDA7C>地价+5</Color> 通勤时间-2");
    EXPECT_EQ(ComposedEffectLine("BusStation", GeneraEffectText(bus, true, In("EN")), In("EN")),
              "Bus Station effects: <Color=#6BDA7C>Land Price +5</Color> Commute Time -2");
    // The commute part counts only for facilities, and a line of it alone has no separator.
    EXPECT_EQ(GeneraEffectText(bus, false, In("SC")), "<Color=#6BDA7C>地价+5</Color>");
    EXPECT_EQ(GeneraEffectText({0, "", 0, 0, -8}, true, In("EN")), "Commute Time -8");
    EXPECT_EQ(GeneraEffectText({0, "", 0, 40, 0}, false, In("SC")), "<Color=#DA7B6B>污染+40</Color>");
    EXPECT_EQ(GeneraEffectText({}, true, In("SC")), "");
}

EffectTableSources Sources() {
    EffectTableSources sources;
    sources.catalogue = {
        {"Police", {5, "Safe", 25, 0, 0}},
        {"Farm", {}},
        {"ResearchLab", {0, "", 50, 0, 0}},
    };
    sources.facilities = {{"Transportation", "BusStation", {0, "", 5, 0, -2}}, {"Transportation", "Matou", {}}};
    sources.competitionAwards = {{"ResRace1", 1}};
    sources.terrainIndustries = {{"FishingPier", "Seaside"}, {"Sawmill", "Mountain"}};
    sources.districtKinds = {"CommunityStreet", "TradeArea", "InnovationValley", "CBD"};
    sources.districtIncome = {{"TradeArea", 25}, {"InnovationValley", 25}, {"CBD", 40}};
    sources.districtJobs = {{"InnovationValley", 25}, {"CBD", 40}};
    return sources;
}

TEST_F(ComposedTexts, ZoneTableFollowsItsBuildOrder) {
    const EffectTooltipTable table = BuildZoneEffectTable(Sources(), In("EN"));
    std::vector<std::string> names;
    for (const auto& [name, tooltip] : table.Entries()) {
        names.push_back(name);
    }
    const std::vector<std::string> expected{
        "Police", "LowMan", "MidMan", "ResRace1", "BesideSea", "BesideMountain", "FishingPierBonus", "SawmillBonus",
        "CommunityStreet", "CreativePark", "TradeArea", "InnovationValley", "CBD", "FarmPollution", "Gov",
        "ResearchLab", "TradeCenter", "MonumentTowerAll"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(table.Find("Police")->iconPath, "Building/Police");
    EXPECT_EQ(table.Find("MidMan")->effectText, "Mid-Tech Industrial: pollution +30 (land price -30)");
    EXPECT_EQ(table.Find("LowMan")->iconPath, "Building/Man1_1");
    EXPECT_EQ(table.Find("ResRace1")->effectText, "Won Residential Contest I: commute points +1");
    EXPECT_EQ(table.Find("CommunityStreet")->effectText, "社区商业街: 税收+200") << "a key, translated when shown";
    EXPECT_EQ(table.Find("InnovationValley")->effectText, "Innovation Valley: Taxes+25%, Jobs+25%");
    EXPECT_EQ(table.Find("ResearchLab")->effectText, "研究所影响，地价+{LabNum}");
    EXPECT_EQ(table.Find("HighMan"), nullptr);
    EXPECT_EQ(table.Find("Farm"), nullptr);
}

TEST_F(ComposedTexts, TerrainBonusLinesAreTranslatedWhole) {
    // The bonus line is one text key in every language; the effect page fills in the tile's bonus.
    const EffectTooltipTable english = BuildZoneEffectTable(Sources(), In("EN"));
    EXPECT_EQ(english.Find("FishingPierBonus")->effectText, "Next to Seaside: output +{Value}%");
    EXPECT_EQ(english.Find("SawmillBonus")->iconPath, "Map/Mountain");
    const EffectTooltipTable chinese = BuildZoneEffectTable(Sources(), In("SC"));
    EXPECT_EQ(chinese.Find("SawmillBonus")->effectText, "邻接山地，产量+{Value}%");
    EXPECT_EQ(chinese.Find("InnovationValley")->effectText, "商务智谷: 税收+25%，工作岗位+25%");
}

TEST_F(ComposedTexts, FacilityTableHasItsLinesAndTheTunnel) {
    const EffectTooltipTable table = BuildFacilityEffectTable(Sources(), In("SC"));
    ASSERT_EQ(table.Entries().size(), 2u);
    EXPECT_EQ(table.Entries()[0].first, "BusStation");
    EXPECT_EQ(table.Entries()[0].second.iconPath, "Icon/BigMap/BusStation");
    EXPECT_EQ(table.Entries()[1].first, "Tunnel");
    EXPECT_EQ(table.Entries()[1].second.effectText, "可通过山体");
}

TEST_F(ComposedTexts, BuildingDescriptions) {
    BuildingRecord refinery{"Refinery", "Industry", "就业率100%时，每月生产{ProduceValue}{SourceName}。",
                            {"Fuel"}, {2600}, 50000, 2, {0, "", 0, 30, 0}};
    EXPECT_EQ(GetBuildingInfo(refinery, "Industry", facts_, In("SC")),
              "就业率100%时，每月生产2600<Color=#35B0DD>燃油</Color>。"
              "\n<Color=#6BDA7C>中科技工业区</Color>(及以上)每生产5000商品，可建造数量+1。"
              "\n【影响范围 2】<Color=#DA7B6B>污染+30</Color>");
    EXPECT_EQ(GetBuildingInfo(refinery, "Industry", facts_, In("EN")),
              "Produces 2600 <Color=#35B0DD>Fuel</Color> a month at full employment."
              "\nOne more may be built for every 5000 goods made by <Color=#6BDA7C>Mid-Tech Industrial</Color> (or higher)."
              "\n【Range 2】<Color=#DA7B6B>Pollution +30</Color>");

    BuildingRecord waterTower{"WaterTower", "Energy", "就业率100%时，每月生产{ProduceValue}{SourceName}。",
                              {"Water"}, {5000}, 0, 0, {}};
    EXPECT_EQ(GetBuildingInfo(waterTower, "Energy", facts_, In("SC")),
              "就业率100%时，每月生产5000<Color=#35B0DD>供水</Color>。受到污染将无法供水。");

    BuildingRecord smallBank{"SmallBank", "Unique", "就业率100%时，每月产生{Num}收入。", {}, {}, 15000, 3,
                             {0, "", 40, 0, 0}};
    EXPECT_EQ(GetBuildingInfo(smallBank, "Unique", facts_, In("EN")),
              "Earns 15K a month at full employment."
              "\nOne more may be built for every 30000 commerce of <Color=#6BDA7C>Low-Wealth Commercial</Color> (or higher)."
              "\n<Color=#DA7B6B>Needs a land price of at least 150.</Color>"
              "\n【Range 3】<Color=#6BDA7C>Land Price +40</Color>");
    // On a page of another category "{Num}" stays as written.
    EXPECT_TRUE(GetBuildingInfo(smallBank, "BigBuilding", facts_, In("SC")).starts_with("就业率100%时，每月产生{Num}收入。"));

    BuildingRecord quillmoor{"QuillmoorBank", "Unique", "住宅", {}, {}, 0, 0, {}};
    EXPECT_EQ(GetBuildingInfo(quillmoor, "Unique", facts_, In("SC")),
              "住宅\n<Color=#DA7B6B>建造时地价不低于1200。</Color>")
        << "a single-building limit has no limit line";

    BuildingRecord monument{"MonumentTower", "Environment", "纪念", {}, {}, 0, 0, {}};
    EXPECT_EQ(GetBuildingInfo(monument, "Environment", facts_, In("EN")), "A monument.");
    BuildingRecord police{"Police", "PublicService", "住宅", {}, {}, 0, 2, {5, "Safe", 25, 0, 0}};
    EXPECT_EQ(GetBuildingInfo(police, "PublicService", facts_, In("SC")),
              "住宅\n<Color=#DA7B6B>建造得越多，维护费越高。</Color>"
              "\n【影响范围 2】<Color=#6BDA7C>安全+5</Color><Color=#6BDA7C> 地价+25</Color>");

    BuildingRecord nuclear{"NuclearPowSta", "Energy", "核电", {}, {}, 0, 3, {}};
    EXPECT_EQ(GetBuildingInfo(nuclear, "Energy", facts_, In("EN")),
              "Nuclear power.\n【Range 3】Mayor rating drops to 0 within 3 tiles; land price falls by 75%.");

    BuildingRecord zone{"LowRes", "FuncArea", "住宅", {}, {}, 0, 0, {}};
    EXPECT_EQ(GetBuildingInfo(zone, "FuncArea", facts_, In("SC")), "住宅");
}

}  // namespace
}  // namespace veltrane::localisation
