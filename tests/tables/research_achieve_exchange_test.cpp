/*
 * Compares the tables for research items, super projects, laboratory staffing, achievements and
 * exchange items with expected rows written here. The list tests first require the expected size,
 * then walk both lists by index, so order counts as much as content and a new table entry needs a
 * row at the same position here. Fields that hold progress, such as IsResearching or IsComplete,
 * are expected in their starting state.
 */
#include "tables/achieve_static_data.h"
#include "tables/exchange_building_static_data.h"
#include "tables/research_static_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace veltrane::tables {
namespace {

TEST(ResearchStaticData, OneTimeItemsAsTabled) {
    // Braces in a text, as in +{EffectValue}, are part of the tabled string: the table holds the
    // placeholder, not the number from Effect. The first three items name no upgrade building and
    // expect an empty string there.
    const struct {
        const char* name;
        const char* icon;
        const char* upgrade;
        const char* introduce;
        // The whole numbers in the rows convert to float inside braces, which C++ allows only for
        // constants that float holds exactly; 50000000 is one, being a multiple of 4, the float
        // step at that size.
        float effect, money;
        float days;
        std::int32_t labLevel, cityLevel;
        float maintain;
    } items[] = {
        {"ExChange", "Exchange", "", "可以调换任意地块的位置。", 0, 100000, 60, 1, 2, 0},
        {"Tunnel", "Tunnel", "", "可以在山地建设隧道，供市民通行。", 0, 800000, 90, 1, 3, 0},
        {"Matou", "Matou", "", "可以在沿海地块建造码头，为市民提供水上交通", 0, 1000000, 90, 1, 3, 0},
        {"GreenHouse", "Farm", "Farm", "粮食产量+{EffectValue}", 2000, 200000, 90, 2, 3, 1500},
        {"EcoFarming", "FishingPier", "FishingPier", "海鲜产量+{EffectValue}", 1500, 250000, 90, 2, 3, 1200},
        {"MechanizedLogging", "Sawmill", "Sawmill", "木板产量+{EffectValue}", 1500, 300000, 90, 2, 3, 1500},
        {"SchoolExpand", "PrimarySchool", "PrimarySchool", "小学的学生容量增加2000。", 2000, 150000, 120, 2, 3, 3000},
        {"BigSchoolExpand", "BigPrimarySchool", "BigPrimarySchool", "大型小学的学生容量增加6000。", 8000, 3000000, 120, 4, 5, 10000},
        {"MiddleSchoolExpand", "MiddleSchool", "MiddleSchool", "中学的学生容量增加2500。", 2500, 800000, 120, 2, 4, 10000},
        {"BigMiddleSchoolExpand", "BigMiddleSchool", "BigMiddleSchool", "大型中学的学生容量增加6000。", 6000, 5000000, 120, 4, 5, 25000},
        {"FireTech", "ThermalPowSta", "ThermalPowSta", "火力发电厂增加10000发电量。", 10000, 1500000, 90, 2, 5, 18000},
        {"Desulfation", "ThermalPowSta", "ThermalPowSta", "火力发电厂的污染范围-1。", 0, 2000000, 120, 2, 5, 5000},
        {"WaterPurify", "WaterPlant", "WaterPlant", "靠近海洋时，水厂供水增加{EffectValue}。", 5000, 1200000, 120, 2, 5, 10000},
        {"BigWaterPurify", "BigWaterPlant", "BigWaterPlant", "靠近海洋时，供水增加{EffectValue}。", 20000, 5000000, 160, 4, 6, 40000},
        {"DoubleDeckBus", "BusStop", "BusStop", "提供的交通点数+{EffectValue}。", 7, 1200000, 120, 2, 3, 6000},
        {"Patrols", "Police", "Police", "警察局提供的服务+5。", 5, 2300000, 120, 2, 4, 6000},
        {"PoliceTraining", "BigPolice", "BigPolice", "大型警察局提供的服务+15。", 15, 8000000, 160, 5, 7, 40000},
        {"FireTraining", "Xiaofangju", "Xiaofangju", "消防局提供的服务+5。", 5, 3000000, 120, 2, 4, 6000},
        {"LargeFireCar", "BigXiaofangju", "BigXiaofangju", "大型消防局提供的服务+15。", 15, 8000000, 160, 5, 7, 40000},
        {"EmergencyMedical", "Hospital", "Hospital", "小型医院提供的服务+5。", 5, 3000000, 160, 3, 4, 10000},
        {"InternationalEquipment", "BigHospital", "BigHospital", "大型医院提供的服务+15。", 15, 12000000, 220, 6, 7, 60000},
        {"UniversityExpand", "University", "University", "大学的学生容量增加8000。", 8000, 10000000, 120, 7, 6, 40000},
        {"HighSpeedSubway", "SubwayStation", "SubwayStation", "提供的交通点数+{EffectValue}。", 9, 30000000, 180, 7, 7, 25000},
        {"UpgradeNuclearPowerUnits", "NuclearPowSta", "NuclearPowSta", "增加{EffectValue}发电量。", 60000, 50000000, 200, 8, 6, 160000},
        {"HugePrimarySchoolExpand", "HugePrimarySchool", "HugePrimarySchool", "巨型小学的学位+{EffectValue}", 30000, 10000000, 160, 9, 8, 30000},
        {"HugeMiddleSchoolExpand", "HugeMiddleSchool", "HugeMiddleSchool", "巨型中学的学位+{EffectValue}", 24000, 20000000, 160, 9, 8, 36000},
    };
    // Kept as a reference because the lookup check below compares addresses; a copy would have
    // other ones.
    const auto& table = ResearchStaticData::OneTimeData();
    // Fatal, because items is indexed with the table's length: a longer table would read past its
    // end.
    ASSERT_EQ(table.size(), std::size(items));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const state::ResearchData& item = table[i];
        EXPECT_EQ(item.Name, items[i].name);
        EXPECT_EQ(item.Icon, items[i].icon) << items[i].name;
        EXPECT_EQ(item.UpgradeBuilding, items[i].upgrade) << items[i].name;
        EXPECT_EQ(item.Introduce, items[i].introduce) << items[i].name;
        EXPECT_EQ(item.Effect, items[i].effect) << items[i].name;
        EXPECT_EQ(item.MoneyNeed, items[i].money) << items[i].name;
        EXPECT_EQ(item.DaysNeed, items[i].days) << items[i].name;
        EXPECT_EQ(item.ResearchLevelNeed, items[i].labLevel) << items[i].name;
        EXPECT_EQ(item.UnlockCityLevel, items[i].cityLevel) << items[i].name;
        EXPECT_EQ(item.MaintainCost, items[i].maintain) << items[i].name;
        // These values are the same for all one-time items, so they have no column above. An entry
        // describes an item before any work on it, which is why the progress fields must be clear.
        EXPECT_FALSE(item.IsLoop);
        EXPECT_FALSE(item.IsSuperProject);
        EXPECT_FALSE(item.IsResearching);
        EXPECT_FALSE(item.IsResearchFinish);
        EXPECT_EQ(item.PointsNeed, 0.0f);
        EXPECT_EQ(item.ResearchTimes, 0);
        EXPECT_EQ(item.DaysGot, 0.0f);
    }
    // FindOneTime must hand out the table's own entry, not a copy: index 11 is Desulfation,
    // counting ExChange as 0. An unknown name gives a null pointer, so callers have to test for
    // it.
    EXPECT_EQ(ResearchStaticData::FindOneTime("Desulfation"), &table[11]);
    EXPECT_EQ(ResearchStaticData::FindOneTime("NoSuchTechnology"), nullptr);
}

TEST(ResearchStaticData, SuperProjectsAsTabled) {
    // Only columns that vary between projects are listed; the loop below holds the fixed values.
    const struct {
        const char* name;
        const char* introduce;
        float money, days;
        std::int32_t labLevel, cityLevel;
    } projects[] = {
        {"HugePrimarySchool", "可以建造巨型小学", 20000000, 360, 9, 9},
        {"HugeMiddleSchool", "可以建造巨型中学", 40000000, 360, 9, 9},
        {"MonumentTower", "可以建造丰碑之塔", 80000000, 480, 10, 10},
        {"FirmamentTower", "可以建造丰碑之塔", 120000000, 480, 10, 11},
        {"DiamondTower", "可以建造丰碑之塔", 180000000, 480, 10, 11},
        {"SpiralTower", "可以建造丰碑之塔", 200000000, 480, 10, 11},
    };
    const auto& table = ResearchStaticData::SuperProjectData();
    ASSERT_EQ(table.size(), std::size(projects));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const state::ResearchData& item = table[i];
        EXPECT_EQ(item.Name, projects[i].name);
        EXPECT_EQ(item.Introduce, projects[i].introduce);
        EXPECT_EQ(item.MoneyNeed, projects[i].money);
        EXPECT_EQ(item.DaysNeed, projects[i].days);
        EXPECT_EQ(item.ResearchLevelNeed, projects[i].labLevel);
        EXPECT_EQ(item.UnlockCityLevel, projects[i].cityLevel);
        // From here on, the values that the six projects share, apart from the icon: no upgrade
        // building, no maintenance cost and an Effect of 1.
        EXPECT_TRUE(item.IsSuperProject);
        EXPECT_FALSE(item.IsLoop);
        EXPECT_EQ(item.Effect, 1.0f);
        // The icon equals the project's own name, so a renamed project needs both fields changed.
        EXPECT_EQ(item.Icon, projects[i].name);
        EXPECT_EQ(item.UpgradeBuilding, "");
        EXPECT_EQ(item.MaintainCost, 0.0f);
    }
}

TEST(ResearchStaticData, LabStaffingByLevel) {
    // Row 0 belongs to level 1, so level 4 is compared with staffing[3], {120, 100, 10}.
    const std::array<std::int32_t, 3> staffing[] = {{60, 40, 0},    {80, 60, 0},    {100, 80, 0},   {120, 100, 10},
                                                    {140, 120, 15}, {160, 140, 20}, {180, 160, 25}, {200, 180, 30},
                                                    {220, 200, 35}, {240, 220, 40}};
    for (std::int32_t level = 1; level <= 10; ++level) {
        // Fatal, so that the next line does not dereference a null pointer for a level without an
        // entry.
        ASSERT_NE(ResearchStaticData::ResearchLabWorkerNum_ByLevel(level), nullptr);
        EXPECT_EQ(*ResearchStaticData::ResearchLabWorkerNum_ByLevel(level), staffing[level - 1]) << level;
    }
    // The levels just outside 1 to 10 give a null pointer rather than the nearest row.
    EXPECT_EQ(ResearchStaticData::ResearchLabWorkerNum_ByLevel(0), nullptr);
    EXPECT_EQ(ResearchStaticData::ResearchLabWorkerNum_ByLevel(11), nullptr);
}

TEST(AchieveStaticData, FortyAchievementsInDisplayOrder) {
    // Where a text gives an amount, the value is that amount written out: 万 is 10,000 and 亿 is
    // 100,000,000, so 10万 becomes 100000 and 5000亿 becomes 500000000000.
    const struct {
        const char* name;
        const char* introduce;
        // The value 500000000000.0f needs its suffix: float cannot hold that number exactly, so
        // the plain integer would be a narrowing conversion, which is an error inside braces. The
        // rounded value is what gets compared.
        float value;
    } rows[] = {
        {"Population10W", "城市人口达到10万", 100000},
        {"Population30W", "城市人口达到30万", 300000},
        {"Population50W", "城市人口达到50万", 500000},
        {"Population100W", "城市人口达到100万", 1000000},
        {"Population300W", "城市人口达到300万", 3000000},
        {"RangeCount5", "拥有5个专区", 5},
        {"CBDLandPrice1", "拥有总地价超过4万的CBD", 40000},
        {"CBDLandPrice2", "拥有总地价超过8万的CBD", 80000},
        {"MaxLandPrice1K", "最高地价突破1000", 1000},
        {"MaxLandPrice3K", "最高地价突破3000", 3000},
        {"MaxLandPrice5K", "最高地价突破5000", 5000},
        {"MaxLandPrice10K", "最高地价突破10000", 10000},
        {"FirstBuildCityHall", "首次建造市政厅", 1},
        {"FirstBuildResearchLab", "首次建造研究所", 1},
        {"FirstBuildBusStop", "首次建造公交站", 1},
        {"FirstBuildSubwayStation", "首次建造地铁站", 1},
        {"FirstBuildUniversity", "首次建造大学", 1},
        {"FirstBuildQuillmoorBank", "首次建造Quillmoor银行", 1},
        {"FirstBuildFinancialCenter", "首次建造金融中心", 1},
        {"FirstBuildTechBuilding", "首次建造科技大厦", 1},
        {"GrandSlam", "建造6座传奇建筑（不重复）", 6},
        {"Score2000", "任意地图中的游戏得分达到2000", 2000},
        {"Score4000", "任意地图中的游戏得分达到4000", 4000},
        {"Score6000", "任意地图中的游戏得分达到6000", 6000},
        {"Score8000", "任意地图中的游戏得分达到8000", 8000},
        {"Score10000", "任意地图中的游戏得分达到10000", 10000},
        {"EasyPassMap", "在任意难度下，将1张地图发展为特大城市。(解锁游戏5倍速)", 1},
        {"EasyPassMap3", "在任意难度下，将3张地图发展为特大城市。", 3},
        {"NormalPassMap", "在普通难度下，将1张地图发展为特大城市。", 1},
        {"NormalPassMap3", "在普通难度下，将3张地图发展为特大城市。", 3},
        {"HardPassMap", "在困难难度下，将1张地图发展为特大城市。", 1},
        {"HardPassMap3", "在困难难度下，将 3 张地图发展为特大城市。", 3},
        {"Bankruptcy", "经历过城市破产。", 1},
        {"RemovalLeader", "在游戏中，进行过一次全城拆除。", 1},
        {"Trade100W", "进出口贸易额达到100万。", 1000000},
        {"Metropolitan", "在任意地图中，城市发展为大都会。", 11},
        {"GDP5000", "在任意地图中，GDP达到5000亿。", 500000000000.0f},
        {"Biohazard", "危！有住宅区在核电站的辐射范围内。", 1},
        {"GlobalStage", "上传过一次排行榜得分。", 1},
        {"AllOrNothing", "借用所有贷款且每月收支为负数", 4},
    };
    const auto& table = AchieveStaticData::AllData();
    // 40 is also the number of rows above, which the loop relies on when it indexes them; an added
    // achievement needs a new row and a new count.
    ASSERT_EQ(table.size(), 40u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Name, rows[i].name);
        EXPECT_EQ(table[i].Introduce, rows[i].introduce) << rows[i].name;
        EXPECT_EQ(table[i].ValueNeed, rows[i].value) << rows[i].name;
        EXPECT_FALSE(table[i].IsComplete);
    }
}

TEST(ExchangeBuildingStaticData, SevenShopItems) {
    // An empty introduction is an expected value here: the five buildings have none. Both money
    // items give the same rate, 200,000 for 10 points and 1,000,000 for 50, which is 20,000 a
    // point.
    const struct {
        const char* name;
        const char* introduce;
        float points;
        std::int32_t cityLevel;
    } rows[] = {{"Money20W", "兑换20万资金(可无限兑换)", 10, 1},
                {"Money100W", "兑换100万资金(可无限兑换)", 50, 1},
                {"JewelryFirm", "", 100, 7},
                {"MediaCenter", "", 120, 8},
                {"QuillmoorBank", "", 180, 8},
                {"FinancialCenter", "", 240, 8},
                {"TechBuilding", "", 300, 9}};
    const auto& table = ExchangeBuildingStaticData::AllData();
    ASSERT_EQ(table.size(), std::size(rows));
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Name, rows[i].name);
        EXPECT_EQ(table[i].Introduce, rows[i].introduce);
        EXPECT_EQ(table[i].PointsNeed, rows[i].points);
        EXPECT_EQ(table[i].UnlockCityLevel, rows[i].cityLevel);
        // The flag starts false for all seven, the money items included.
        EXPECT_FALSE(table[i].IsExchange);
    }
}

}  // namespace
}  // namespace veltrane::tables
