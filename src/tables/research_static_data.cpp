/*
 * Turns constant tables of research items into lists of state::ResearchData and answers lookups on
 * them. Each row passes through Item for the fields both kinds of research share, and the list
 * builder then adds the fields of its own kind. A list is built on the first call that asks for it
 * and kept in a function-local static, so later calls return the same objects. FindOneTime
 * searches the one-time list, while the lab's job figures are read straight from their constant
 * table.
 */
#include "tables/research_static_data.h"

namespace veltrane::tables {
namespace {

// Rows fill this by position, so the field order is also the column order of kOneTimeItems.
// Neighbouring fields such as moneyNeed and daysNeed, or the two level fields, share a type:
// swapping them would still compile and silently exchange the figures.
struct OneTimeItem {
    const char* name;
    const char* icon;
    const char* upgradeBuilding;
    const char* introduce;
    float effect;
    float moneyNeed;
    float daysNeed;
    std::int32_t researchLevelNeed;
    std::int32_t unlockCityLevel;
    float maintainCost;
};

// The mark {EffectValue} is copied into Introduce as it stands; nothing here replaces it with the
// effect. The GreenHouse row reads as effect 2000, money 200000, 90 days, research level 2, city
// level 3 and maintenance 1500. Several rows may name the same building, as two do for
// ThermalPowSta.
constexpr OneTimeItem kOneTimeItems[] = {
    {"ExChange", "Exchange", "", "可以调换任意地块的位置。", 0, 100000, 60, 1, 2, 0},
    {"Tunnel", "Tunnel", "", "可以在山地建设隧道，供市民通行。", 0, 800000, 90, 1, 3, 0},
    {"Matou", "Matou", "", "可以在沿海地块建造码头，为市民提供水上交通", 0, 1000000, 90, 1, 3, 0},
    {"GreenHouse", "Farm", "Farm", "粮食产量+{EffectValue}", 2000, 200000, 90, 2, 3, 1500},
    {"EcoFarming", "FishingPier", "FishingPier", "海鲜产量+{EffectValue}", 1500, 250000, 90, 2, 3, 1200},
    {"MechanizedLogging", "Sawmill", "Sawmill", "木板产量+{EffectValue}", 1500, 300000, 90, 2, 3, 1500},
    {"SchoolExpand", "PrimarySchool", "PrimarySchool", "小学的学生容量增加2000。", 2000, 150000, 120, 2, 3, 3000},
    {"BigSchoolExpand", "BigPrimarySchool", "BigPrimarySchool", "大型小学的学生容量增加6000。", 8000, 3000000, 120, 4,
     5, 10000},
    {"MiddleSchoolExpand", "MiddleSchool", "MiddleSchool", "中学的学生容量增加2500。", 2500, 800000, 120, 2, 4, 10000},
    {"BigMiddleSchoolExpand", "BigMiddleSchool", "BigMiddleSchool", "大型中学的学生容量增加6000。", 6000, 5000000, 120,
     4, 5, 25000},
    {"FireTech", "ThermalPowSta", "ThermalPowSta", "火力发电厂增加10000发电量。", 10000, 1500000, 90, 2, 5, 18000},
    {"Desulfation", "ThermalPowSta", "ThermalPowSta", "火力发电厂的污染范围-1。", 0, 2000000, 120, 2, 5, 5000},
    {"WaterPurify", "WaterPlant", "WaterPlant", "靠近海洋时，水厂供水增加{EffectValue}。", 5000, 1200000, 120, 2, 5,
     10000},
    {"BigWaterPurify", "BigWaterPlant", "BigWaterPlant", "靠近海洋时，供水增加{EffectValue}。", 20000, 5000000, 160, 4,
     6, 40000},
    {"DoubleDeckBus", "BusStop", "BusStop", "提供的交通点数+{EffectValue}。", 7, 1200000, 120, 2, 3, 6000},
    {"Patrols", "Police", "Police", "警察局提供的服务+5。", 5, 2300000, 120, 2, 4, 6000},
    {"PoliceTraining", "BigPolice", "BigPolice", "大型警察局提供的服务+15。", 15, 8000000, 160, 5, 7, 40000},
    {"FireTraining", "Xiaofangju", "Xiaofangju", "消防局提供的服务+5。", 5, 3000000, 120, 2, 4, 6000},
    {"LargeFireCar", "BigXiaofangju", "BigXiaofangju", "大型消防局提供的服务+15。", 15, 8000000, 160, 5, 7, 40000},
    {"EmergencyMedical", "Hospital", "Hospital", "小型医院提供的服务+5。", 5, 3000000, 160, 3, 4, 10000},
    {"InternationalEquipment", "BigHospital", "BigHospital", "大型医院提供的服务+15。", 15, 12000000, 220, 6, 7, 60000},
    {"UniversityExpand", "University", "University", "大学的学生容量增加8000。", 8000, 10000000, 120, 7, 6, 40000},
    {"HighSpeedSubway", "SubwayStation", "SubwayStation", "提供的交通点数+{EffectValue}。", 9, 30000000, 180, 7, 7,
     25000},
    {"UpgradeNuclearPowerUnits", "NuclearPowSta", "NuclearPowSta", "增加{EffectValue}发电量。", 60000, 50000000, 200, 8,
     6, 160000},
    {"HugePrimarySchoolExpand", "HugePrimarySchool", "HugePrimarySchool", "巨型小学的学位+{EffectValue}", 30000,
     10000000, 160, 9, 8, 30000},
    {"HugeMiddleSchoolExpand", "HugeMiddleSchool", "HugeMiddleSchool", "巨型中学的学位+{EffectValue}", 24000, 20000000,
     160, 9, 8, 36000},
};

// Has no columns for icon or effect, because SuperProjectData sets both by one rule for the whole
// table.
struct SuperProject {
    const char* name;
    const char* introduce;
    float moneyNeed;
    float daysNeed;
    std::int32_t researchLevelNeed;
    std::int32_t unlockCityLevel;
};

constexpr SuperProject kSuperProjects[] = {
    {"HugePrimarySchool", "可以建造巨型小学", 20000000, 360, 9, 9},
    {"HugeMiddleSchool", "可以建造巨型中学", 40000000, 360, 9, 9},
    {"MonumentTower", "可以建造丰碑之塔", 80000000, 480, 10, 10},
    {"FirmamentTower", "可以建造丰碑之塔", 120000000, 480, 10, 11},
    {"DiamondTower", "可以建造丰碑之塔", 180000000, 480, 10, 11},
    {"SpiralTower", "可以建造丰碑之塔", 200000000, 480, 10, 11},
};

// Row i belongs to lab level i + 1, with columns in the order low, mid, high. High-class jobs stay
// at 0 through level 3 and start with 10 at level 4. An added row also raises the highest level
// the lookup accepts.
constexpr std::array<std::int32_t, 3> kLabWorkers[] = {
    {60, 40, 0},   {80, 60, 0},   {100, 80, 0},  {120, 100, 10}, {140, 120, 15},
    {160, 140, 20}, {180, 160, 25}, {200, 180, 30}, {220, 200, 35}, {240, 220, 40},
};

// No item repeats research: every item of the table is a one-off.
state::ResearchData Item(const char* name, const char* introduce, float moneyNeed, float daysNeed,
                         std::int32_t researchLevelNeed, std::int32_t unlockCityLevel) {
    // Fields not assigned below keep the defaults of state::ResearchData unless the calling list
    // builder sets them.
    state::ResearchData item;
    item.Name = name;
    item.Introduce = introduce;
    item.MoneyNeed = moneyNeed;
    item.DaysNeed = daysNeed;
    item.ResearchLevelNeed = researchLevelNeed;
    item.UnlockCityLevel = unlockCityLevel;
    item.IsLoop = false;
    return item;
}

}  // namespace

const std::vector<state::ResearchData>& ResearchStaticData::OneTimeData() {
    // The lambda runs once, even when several threads make the first call together. The finished
    // vector is const and never grows, so pointers to its items stay valid.
    static const std::vector<state::ResearchData> items = [] {
        std::vector<state::ResearchData> built;
        for (const OneTimeItem& row : kOneTimeItems) {
            state::ResearchData item = Item(row.name, row.introduce, row.moneyNeed, row.daysNeed,
                                            row.researchLevelNeed, row.unlockCityLevel);
            item.Icon = row.icon;
            item.UpgradeBuilding = row.upgradeBuilding;
            item.Effect = row.effect;
            item.MaintainCost = row.maintainCost;
            built.push_back(std::move(item));
        }
        return built;
    }();
    return items;
}

const std::vector<state::ResearchData>& ResearchStaticData::SuperProjectData() {
    static const std::vector<state::ResearchData> items = [] {
        std::vector<state::ResearchData> built;
        for (const SuperProject& row : kSuperProjects) {
            state::ResearchData item = Item(row.name, row.introduce, row.moneyNeed, row.daysNeed,
                                            row.researchLevelNeed, row.unlockCityLevel);
            item.IsSuperProject = true;
            // The same effect of 1 goes to each super project; UpgradeBuilding and MaintainCost
            // are left at their defaults.
            item.Effect = 1.0f;
            // The project's name doubles as its icon key.
            item.Icon = row.name;
            built.push_back(std::move(item));
        }
        return built;
    }();
    return items;
}

// Compares whole names with case in a linear scan. Super projects are not searched:
// "HugePrimarySchoolExpand" is found, but "HugePrimarySchool" gives nullptr. The result points
// into the shared list, so it must not be deleted.
const state::ResearchData* ResearchStaticData::FindOneTime(std::string_view name) {
    for (const state::ResearchData& item : OneTimeData()) {
        if (item.Name == name) {
            return &item;
        }
    }
    return nullptr;
}

const std::array<std::int32_t, 3>* ResearchStaticData::ResearchLabWorkerNum_ByLevel(std::int32_t labLevel) {
    // Checked before the subtraction below, which would otherwise index outside the table. Level 1
    // reads index 0, {60, 40, 0}, and level 10 reads index 9, while 0 and 11 return nullptr.
    if (labLevel < 1 || labLevel > static_cast<std::int32_t>(std::size(kLabWorkers))) {
        return nullptr;
    }
    return &kLabWorkers[labLevel - 1];
}

}  // namespace veltrane::tables
