/*
 * Turns a constant table of achievements into AchieveData records. The table is plain compile-time
 * data; the first call of AllData copies it row by row into a vector, and later calls return that
 * same vector.
 */
#include "tables/achieve_static_data.h"

namespace veltrane::tables {
namespace {

struct Achievement {
    const char* name;
    const char* introduce;
    // Held as float, which is exact for whole numbers up to 16,777,216.
    float valueNeed;
};

// Row order becomes the order of the list. Many rows give their goal twice, in words and as a
// number, and nothing ties the two: 10万 in the first row is 100000, so change both together. An
// integer literal must convert to float exactly, or the braces reject it as narrowing; 5e11f is
// already a float and holds 499,999,997,952.
constexpr Achievement kAchievements[] = {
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
    {"GDP5000", "在任意地图中，GDP达到5000亿。", 5e11f},
    {"Biohazard", "危！有住宅区在核电站的辐射范围内。", 1},
    {"GlobalStage", "上传过一次排行榜得分。", 1},
    {"AllOrNothing", "借用所有贷款且每月收支为负数", 4},
};

}  // namespace

const std::vector<state::AchieveData>& AchieveStaticData::AllData() {
    // Built on the first call, once even if several threads arrive together; the returned
    // reference stays valid until the program exits.
    static const std::vector<state::AchieveData> records = [] {
        std::vector<state::AchieveData> built;
        for (const Achievement& row : kAchievements) {
            // Only the three members below are set; the others keep the values of a fresh record.
            state::AchieveData record;
            record.Name = row.name;
            record.Introduce = row.introduce;
            record.ValueNeed = row.valueNeed;
            built.push_back(std::move(record));
        }
        return built;
    }();
    return records;
}

}  // namespace veltrane::tables
