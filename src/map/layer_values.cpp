#include "map/layer_values.h"

#include "map/cover_range_tool.h"
#include "map/traffic_tool.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veltrane::map {
namespace {

using tables::BlockStaticData;

// What every layer's rule reads of the tile it is asked about.
struct Asked {
    const LayerSources& sources;
    const state::GameData& city;
    const state::TileData& tile;
    std::string_view key;
    std::string_view type;
    std::string_view wealth;
    bool zone;
};

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

template <std::size_t N>
bool In(const std::array<std::string_view, N>& names, std::string_view type) {
    return std::find(names.begin(), names.end(), type) != names.end();
}

bool Covered(const state::Set<int32_t>& set, int32_t id) { return set.Get().contains(id); }

float Need(const LayerSources& s, const state::TileData& tile, std::string_view kind) {
    return s.needValue ? s.needValue(tile, kind) : 0.0f;
}

bool Mountainous(const state::TileData& tile) {
    const std::string_view terrain = tile.TerrainType.view();
    return Has(terrain, "Mountain") || Has(terrain, "Sea");
}

// The service layers: a building of the service supplies, everyone else shows what it gets of
// what it needs.
template <std::size_t N>
void ServiceValues(const Asked& a, const std::array<std::string_view, N>& buildings, std::string_view icon,
                   float supply, float level, const state::Set<int32_t>& cover, DisplayValues& v) {
    if (In(buildings, a.type)) {
        v.IconImg = icon;
        v.IsSupply = true;
        v.LeftValue = supply;
    } else {
        v.LeftValue = level;
        v.RightValue = Need(a.sources, a.tile, icon);
        if (v.RightValue <= 0) v.LeftValue = 0;
    }
    v.IsOpenColorMask = Covered(cover, a.tile.ID);
}

void Industry(const Asked& a, DisplayValues& v) {
    const std::string& product = a.sources.product;
    const float produced = a.tile.GetLocalProduce(product) - a.tile.GetLocalDemand(product);
    v.LeftValue = produced;
    if (produced > 0) {
        v.IconImg = product;
        v.IsSupply = true;
    }
    if ((product == "Iron" || product == "Oil" || product == "Silicon") && a.tile.ResourceType.view() == product) {
        v.IconImg = product;
        v.IsOpenColorMask = true;
    }
}

void Population(const Asked& a, DisplayValues& v) {
    if (a.type != "Res") return;
    v.LeftValue = a.tile.PopulationStatic;
    v.RightValue = BlockStaticData::BlockLimitValue(a.tile, 0);
    v.IsOpenColorMask = true;
}

void Work(const Asked& a, DisplayValues& v) {
    const std::string_view level = a.key.substr(0, a.key.size() - 4);
    const state::TileData& tile = a.tile;
    if (a.type == "Res") {
        if (a.wealth == level) {
            v.LeftValue = tile.OutForWork;
            v.RightValue = tile.WorkAgePopulation;
        }
    } else {
        v.LeftValue = level == "Low" ? tile.ComeForLowWork : level == "Mid" ? tile.ComeForMidWork : tile.ComeForHighWork;
        v.RightValue = level == "Low" ? tile.LowWork : level == "Mid" ? tile.MidWork : tile.HighWork;
        v.IsSupply = v.RightValue > 0;
    }
    v.IsOpenColorMask = v.RightValue > 0;
}

void Commerce(const Asked& a, DisplayValues& v) {
    const std::string_view level = a.key.substr(0, a.key.size() - 3);
    if (a.wealth == level && a.type == "Res") {
        v.LeftValue = a.tile.OutForCom;
        v.RightValue = a.tile.LocalComDemand;
    } else if (a.wealth == level && a.type == "Com") {
        v.IsSupply = true;
        v.LeftValue = a.tile.ComeForCom;
        v.RightValue = a.tile.LocalCom;
    }
    v.IsOpenColorMask = v.RightValue > 0;
}

void Goods(const Asked& a, DisplayValues& v) {
    if (a.type == "Com") {
        v.LeftValue = a.tile.GoodDemand_MeetByLocal;
        v.RightValue = a.tile.LocalGoodDemand;
    } else if (a.type == "Man") {
        v.IsSupply = true;
        v.LeftValue = a.tile.OutputGoods;
        v.RightValue = a.tile.LocalGood;
    } else if (a.type == "LogisTransSta") {
        v.IconImg = "Truck";
    }
    v.IsOpenColorMask = v.RightValue > 0;
}

void ResidentEduLevel(const Asked& a, DisplayValues& v) {
    v.LeftValue = std::trunc(a.tile.EduLevel);
    if (a.type == "Res") v.IsOpenColorMask = v.IsDisplayZero = true;
}

void LaborEduLevel(const Asked& a, DisplayValues& v) {
    v.LeftValue = std::trunc(a.tile.LaborEduLevel);
    if (a.tile.TotalWork > 0 && a.type != "Res") v.IsOpenColorMask = v.IsDisplayZero = true;
}

void School(const Asked& a, DisplayValues& v) {
    const std::string_view kind = a.key;
    const state::TileData& tile = a.tile;
    if (a.type == "Res") {
        if (kind == "Primary") {
            v.LeftValue = tile.OutForPrimarySchool;
            v.RightValue = tile.PrimaryPopulation;
        } else if (kind == "Middle") {
            v.LeftValue = tile.OutForMiddleSchool;
            v.RightValue = tile.MiddlePopulation;
        } else if (kind == "University") {
            v.LeftValue = tile.OutForUniversity;
            v.RightValue = tile.UniversityPopulation;
        }
    } else if (Has(a.type, std::string(kind) + "School") || (kind == "University" && a.type == "University")) {
        v.IconImg = kind;
        v.IsSupply = true;
        if (kind == "Primary") {
            v.LeftValue = tile.ComeForPrimarySchool;
            v.RightValue = tile.PrimarySchoolCapacity;
        } else if (kind == "Middle") {
            v.LeftValue = tile.ComeForMiddleSchool;
            v.RightValue = tile.MiddleSchoolCapacity;
        } else {
            v.LeftValue = tile.ComeForUniversity;
            v.RightValue = tile.UniversityCapacity;
        }
    } else if (kind == "PrimaryAndMiddle") {
        if (In(CoverRangeTool::PrimarySchoolBuildingName, a.type)) {
            v.IconImg = "Primary";
            v.IsSupply = true;
        } else if (In(CoverRangeTool::MiddleSchoolBuildingName, a.type)) {
            v.IconImg = "Middle";
            v.IsSupply = true;
        }
    }
    if (kind == "Primary") v.IsOpenColorMask = Covered(a.city.PrimaryCoverTileID, tile.ID);
    if (kind == "Middle") v.IsOpenColorMask = Covered(a.city.MiddleCoverTileID, tile.ID);
    if (kind == "PrimaryAndMiddle") v.IsOpenColorMask = Covered(a.city.PrimaryMiddleCoverTileID, tile.ID);
}

void Office(const Asked& a, DisplayValues& v) {
    if (a.type != "Office") return;
    v.LeftValue = a.tile.LocalOffice;
    v.RightValue = BlockStaticData::BlockLimitValue(a.tile, 0);
}

void Safe(const Asked& a, DisplayValues& v) {
    ServiceValues(a, CoverRangeTool::PoliceBuildingName, "Safe", a.tile.SafetySupply, a.tile.Safety,
                  a.city.PoliceCoverRange, v);
}

void FireControl(const Asked& a, DisplayValues& v) {
    ServiceValues(a, CoverRangeTool::FireStationBuildingName, "Xiaofang", a.tile.FireControlSupply, a.tile.FireControl,
                  a.city.FireStationCoverRange, v);
}

void Medical(const Asked& a, DisplayValues& v) {
    ServiceValues(a, CoverRangeTool::HospitalBuildingName, "Jiankang", a.tile.MedicalSupply, a.tile.Medical,
                  a.city.HospitalCoverRange, v);
}

void Park(const Asked& a, DisplayValues& v) {
    if (a.type == "Res") {
        v.LeftValue = a.tile.ParkLevel;
        v.RightValue = Need(a.sources, a.tile, "Park");
        if (v.RightValue <= 0) v.LeftValue = 0;
    } else if (In(CoverRangeTool::ParkBuildingName, a.type)) {
        v.IconImg = "Park";
        v.IsSupply = true;
        v.LeftValue = a.tile.ParkSupply;
    }
    v.IsOpenColorMask = Covered(a.city.ParkCoverRange, a.tile.ID);
}

void PassengerTraffic(const Asked& a, DisplayValues& v) {
    if (In(CoverRangeTool::TransportBuildingName, a.type)) {
        v.IconImg = a.type;
        v.IsSupply = true;
        v.LeftValue = a.tile.TrafficSupply;
    } else if (a.type != "none") {
        v.LeftValue = a.tile.Traffic;
        v.RightValue = a.tile.TrafficNeed;
        if (v.RightValue <= 0) v.LeftValue = 0;
    }
    v.IsOpenColorMask = Covered(a.city.TransportCoverRange, a.tile.ID);
}

void TrafficEffect(const Asked& a, DisplayValues& v) {
    v.LeftValue = TrafficTool::GetTileCostEffect(a.tile);
    v.IsOpenColorMask = true;
}

void LandPrice(const Asked& a, DisplayValues& v) {
    if (Mountainous(a.tile)) return;
    v.LeftValue = a.tile.LandPrice;
    v.IsOpenColorMask = true;
    v.IsDisplayZero = a.tile.TerrainType.view() == "Plain";
}

void PartLandPrice(const Asked& a, DisplayValues& v) {
    if (Mountainous(a.tile)) return;
    v.LeftValue = a.key == "OfficeLandPrice" ? a.tile.OfficeLandPrice
                  : a.key == "ComLandPrice"  ? a.tile.ComLandPrice
                                             : a.tile.BuildingLandPrice_Show;
    v.IsOpenColorMask = v.LeftValue > 0;
}

void PollutionLandPrice(const Asked& a, DisplayValues& v) {
    if (Mountainous(a.tile)) return;
    v.LeftValue = -a.tile.PollutionReduceLandPrice;
    v.IsOpenColorMask = a.tile.PollutionReduceLandPrice > 0;
}

void LandPriceEffect(const Asked& a, DisplayValues& v) {
    v.LeftValue = a.sources.landPriceRaid ? a.sources.landPriceRaid(a.tile) : 0.0f;
    v.IsOpenColorMask = v.LeftValue > 0;
}

void Density(const Asked& a, DisplayValues& v) {
    if (!a.zone) return;
    v.LeftValue = static_cast<float>(a.tile.NowLevel);
    v.IsOpenColorMask = true;
}

void Pollution(const Asked& a, DisplayValues& v) {
    v.LeftValue = a.tile.Pollution;
    v.IsOpenColorMask = v.LeftValue > 0;
}

void Tax(const Asked& a, DisplayValues& v) {
    v.LeftValue = a.sources.netIncome ? a.sources.netIncome(a.tile) : 0.0f;
    v.IsOpenColorMask = true;
    v.IsDisplayZero = a.zone;
}

void MayorScore(const Asked& a, DisplayValues& v) {
    if (!a.zone && !BlockStaticData::IsUniqueBuilding(a.type)) return;
    v.LeftValue = a.tile.MayorScore;
    v.IsOpenColorMask = v.IsDisplayZero = true;
}

void BlockLimit(const Asked& a, DisplayValues& v) {
    if (!a.zone) return;
    v.LeftValue = a.tile.BlockLimit;
    v.RightValue = BlockStaticData::BlockLimitValue(a.tile, 0);
}

void CanReachTiles(const Asked& a, DisplayValues& v) {
    if (a.type != "Res" && a.type != "Man") return;
    v.LeftValue = static_cast<float>(a.tile.CanReachTilesID.Get().size());
    v.IsOpenColorMask = true;
}

void Gdp(const Asked& a, DisplayValues& v) {
    v.LeftValue = a.tile.GDP;
    v.IsOpenColorMask = true;
}

void Id(const Asked& a, DisplayValues& v) { v.LeftValue = static_cast<float>(a.tile.ID); }

// One variant of a data view: its key, its title's text key ("" for the industry layer, titled
// by the product it shows) and what it reads of a tile.
struct LayerRule {
    std::string_view key;
    std::string_view title;
    void (*values)(const Asked&, DisplayValues&);
};

constexpr std::array<LayerRule, 36> kRules{{
    {"Industry", "", Industry},
    {"Population", "人口数量", Population},
    {"LowWork", "低工作岗位", Work},
    {"MidWork", "中工作岗位", Work},
    {"HighWork", "高工作岗位", Work},
    {"LowCom", "低财富商业需求", Commerce},
    {"MidCom", "中财富商业需求", Commerce},
    {"HighCom", "高财富商业需求", Commerce},
    {"Goods", "商品需求", Goods},
    {"ResidentEduLevel", "居民教育水平", ResidentEduLevel},
    {"LaborEduLevel", "劳工教育水平", LaborEduLevel},
    {"Primary", "小学学区", School},
    {"Middle", "中学学区", School},
    {"University", "大学", School},
    {"PrimaryAndMiddle", "小学和中学学区", School},
    {"Office", "办公数量", Office},
    {"Safe", "安全", Safe},
    {"Xiaofang", "消防", FireControl},
    {"Jiankang", "医疗", Medical},
    {"Park", "公园需求", Park},
    {"PassengerTraffic", "交通", PassengerTraffic},
    {"TrafficEffect", "交通压力", TrafficEffect},
    {"LandPrice", "地价", LandPrice},
    {"OfficeLandPrice", "办公地价", PartLandPrice},
    {"ComLandPrice", "商业地价", PartLandPrice},
    {"BuildingLandPrice", "建筑地价", PartLandPrice},
    {"PollutionLandPrice", "污染地价", PollutionLandPrice},
    {"LandPriceEffect", "地价加成能力", LandPriceEffect},
    {"Density", "密度", Density},
    {"Pollution", "污染", Pollution},
    {"Tax", "净收入", Tax},
    {"MayorScore", "市长评分", MayorScore},
    {"BlockLimit", "发展上限", BlockLimit},
    {"CanReachTiles", "可抵达地块数量", CanReachTiles},
    {"GDP", "GDP", Gdp},
    {"ID", "ID", Id},
}};

const LayerRule* FindRule(std::string_view key) {
    for (const LayerRule& rule : kRules) {
        if (rule.key == key) return &rule;
    }
    return nullptr;
}

}  // namespace

DisplayValues CalculateDisplayValues(const LayerSources& s, const state::TileData& tile, std::string_view key,
                                     std::string& title) {
    DisplayValues v;
    const LayerRule* rule = FindRule(key);
    if (!rule) return v;
    title = rule->title.empty() ? s.product : std::string(rule->title);
    const std::string_view type = tile.BlockType.view();
    rule->values(Asked{s, *s.city, tile, key, type, tile.WealthLevel.view(), BlockStaticData::IsFuncArea(type)}, v);
    return v;
}

}  // namespace veltrane::map
