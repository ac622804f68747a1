#include "windows/layer_values.h"

#include "kit/palette.h"
#include "localisation/num_tool.h"
#include "map/cover_range_tool.h"
#include "map/land_price_tool.h"
#include "map/pollution_values.h"
#include "map/traffic_tool.h"
#include "map/zone_demand.h"
#include "simulation/density_manager.h"
#include "simulation/satisfaction_manager.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <cmath>

namespace veltrane::windows {
namespace {

using kit::ColorData;
using tables::BlockStaticData;

constexpr std::array<LayerGroup, 24> kGroups{{
    {"Industry", {"Industry"}, 1, "Industry"},
    {"Population", {"Population"}, 1, "Population"},
    {"Work", {"LowWork", "MidWork", "HighWork"}, 3, "Work"},
    {"Com", {"LowCom", "MidCom", "HighCom"}, 3, "Com"},
    {"Goods", {"Goods"}, 1, "Goods"},
    {"EduLevel", {"ResidentEduLevel", "LaborEduLevel"}, 2, "EduLevel"},
    {"School", {"Primary", "Middle", "PrimaryAndMiddle", "University"}, 4, "School"},
    {"Office", {"Office"}, 1, "Office"},
    {"Safe", {"Safe"}, 1, "Safe"},
    {"Xiaofang", {"Xiaofang"}, 1, "Xiaofang"},
    {"Jiankang", {"Jiankang"}, 1, "Jiankang"},
    {"Park", {"Park"}, 1, "Park"},
    {"PassengerTraffic", {"PassengerTraffic"}, 1, "BusStation"},
    {"TrafficEffect", {"TrafficEffect"}, 1, "TrafficEffect"},
    {"LandPrice", {"LandPrice", "OfficeLandPrice", "ComLandPrice", "BuildingLandPrice", "PollutionLandPrice"}, 5, "LandPrice"},
    {"LandPriceEffect", {"LandPriceEffect"}, 1, "LandPriceEffect"},
    {"Density", {"Density"}, 1, "Density"},
    {"Pollution", {"Pollution"}, 1, "Pollution"},
    {"Tax", {"Tax"}, 1, "Tax"},
    {"MayorScore", {"MayorScore"}, 1, "MayorScore"},
    {"BlockLimit", {"BlockLimit"}, 1, "Slider"},
    {"CanReachTiles", {"CanReachTiles"}, 1, "FootPrint"},
    {"GDP", {"GDP"}, 1, "GDP"},
    {"ID", {"ID"}, 1, "ID"},
}};

constexpr std::pair<std::string_view, std::string_view> kTitles[] = {
    {"PlotSort", "地块筛选"},   {"Industry", "产业"},       {"Eletric", "供电"},         {"Water", "供水"},
    {"EduLevel", "教育水平"},   {"School", "学生数量"},     {"SchoolRange", "学区范围"}, {"Population", "人口数量"},
    {"Work", "工作数量"},       {"Com", "商业数量"},        {"Goods", "商品数量"},       {"Office", "办公数量"},
    {"Safe", "安全"},           {"Xiaofang", "消防"},       {"Jiankang", "医疗"},        {"Density", "密度"},
    {"PassengerTraffic", "交通"}, {"TrafficEffect", "交通压力"}, {"LandPrice", "地价"},   {"LandPriceEffect", "地价加成能力"},
    {"Park", "公园需求"},       {"Pollution", "污染"},      {"Tax", "净收入"},           {"MayorScore", "市长评分"},
    {"BlockLimit", "发展上限"}, {"CanReachTiles", "可抵达地块数量"}, {"GDP", "GDP"},      {"ID", "ID"},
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

// The service layers: a building of the service supplies, everyone else shows what it gets of
// what it needs.
template <std::size_t N>
void ServiceValues(const LayerSources& s, const state::TileData& tile, const std::array<std::string_view, N>& buildings,
                   std::string_view icon, float supply, float level, std::string_view need,
                   const state::Set<int32_t>& cover, DisplayValues& v) {
    if (In(buildings, tile.BlockType.view())) {
        v.IconImg = icon;
        v.IsSupply = true;
        v.LeftValue = supply;
    } else {
        v.LeftValue = level;
        v.RightValue = Need(s, tile, need);
        if (v.RightValue <= 0) v.LeftValue = 0;
    }
    v.IsOpenColorMask = Covered(cover, tile.ID);
}

void SchoolValues(const state::GameData& city, const state::TileData& tile, std::string_view kind, DisplayValues& v) {
    const std::string_view type = tile.BlockType.view();
    if (type == "Res") {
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
    } else if (Has(type, std::string(kind) + "School") || (kind == "University" && type == "University")) {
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
        if (In(map::CoverRangeTool::PrimarySchoolBuildingName, type)) {
            v.IconImg = "Primary";
            v.IsSupply = true;
        } else if (In(map::CoverRangeTool::MiddleSchoolBuildingName, type)) {
            v.IconImg = "Middle";
            v.IsSupply = true;
        }
    }
    if (kind == "Primary") v.IsOpenColorMask = Covered(city.PrimaryCoverTileID, tile.ID);
    if (kind == "Middle") v.IsOpenColorMask = Covered(city.MiddleCoverTileID, tile.ID);
    if (kind == "PrimaryAndMiddle") v.IsOpenColorMask = Covered(city.PrimaryMiddleCoverTileID, tile.ID);
}

bool Mountainous(const state::TileData& tile) {
    const std::string_view terrain = tile.TerrainType.view();
    return Has(terrain, "Mountain") || Has(terrain, "Sea");
}

engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

// The land-price bands from the top, each taking its lower value.
engine::Color LandPriceBand(float l, float scale) {
    if (l >= 5000 * scale) return ColorData::HighOffice;
    if (l >= 3000 * scale) return ColorData::SkyBlue;
    if (l >= map::LandPriceTool::HighLandPrice3() * scale) return ColorData::Cyan;
    if (l >= map::LandPriceTool::HighLandPrice2() * scale) return ColorData::MidGreen;
    if (l >= map::LandPriceTool::HighLandPrice1() * scale) return ColorData::LightGreen;
    if (l >= map::LandPriceTool::MidLandPrice() * scale) return ColorData::Orange;
    return layer_colours::red;
}

}  // namespace

const std::array<LayerGroup, 24>& LayerGroups() { return kGroups; }

const LayerGroup* FindLayerGroup(std::string_view key) {
    for (const LayerGroup& group : kGroups) {
        if (group.key == key) return &group;
    }
    return nullptr;
}

std::optional<VariantPlace> FindVariant(std::string_view key) {
    for (const LayerGroup& group : kGroups) {
        for (std::size_t i = 0; i < group.count; ++i) {
            if (group.variants[i] == key) return VariantPlace{&group, i};
        }
    }
    return std::nullopt;
}

std::string_view LayerGroupTitle(std::string_view key) {
    for (const auto& [group, title] : kTitles) {
        if (group == key) return title;
    }
    return "";
}

DisplayValues CalculateDisplayValues(const LayerSources& s, const state::TileData& tile, std::string_view key,
                                     std::string& title) {
    DisplayValues v;
    const state::GameData& city = *s.city;
    const std::string_view type = tile.BlockType.view();
    const std::string_view wealth = tile.WealthLevel.view();
    const bool zone = BlockStaticData::IsFuncArea(type);
    if (key == "Industry") {
        title = s.product;
        const float produced = tile.GetLocalProduce(s.product) - tile.GetLocalDemand(s.product);
        v.LeftValue = produced;
        if (produced > 0) {
            v.IconImg = s.product;
            v.IsSupply = true;
        }
        if ((s.product == "Iron" || s.product == "Oil" || s.product == "Silicon") && tile.ResourceType.view() == s.product) {
            v.IconImg = s.product;
            v.IsOpenColorMask = true;
        }
    } else if (key == "Population") {
        title = "人口数量";
        if (type == "Res") {
            v.LeftValue = tile.PopulationStatic;
            v.RightValue = BlockStaticData::BlockLimitValue(tile, 0);
            v.IsOpenColorMask = true;
        }
    } else if (key == "LowWork" || key == "MidWork" || key == "HighWork") {
        const std::string_view level = key.substr(0, key.size() - 4);
        title = level == "Low" ? "低工作岗位" : level == "Mid" ? "中工作岗位" : "高工作岗位";
        if (type == "Res") {
            if (wealth == level) {
                v.LeftValue = tile.OutForWork;
                v.RightValue = tile.WorkAgePopulation;
            }
        } else {
            v.LeftValue = level == "Low" ? tile.ComeForLowWork : level == "Mid" ? tile.ComeForMidWork : tile.ComeForHighWork;
            v.RightValue = level == "Low" ? tile.LowWork : level == "Mid" ? tile.MidWork : tile.HighWork;
            v.IsSupply = v.RightValue > 0;
        }
        v.IsOpenColorMask = v.RightValue > 0;
    } else if (key == "LowCom" || key == "MidCom" || key == "HighCom") {
        const std::string_view level = key.substr(0, key.size() - 3);
        title = level == "Low" ? "低财富商业需求" : level == "Mid" ? "中财富商业需求" : "高财富商业需求";
        if (wealth == level && type == "Res") {
            v.LeftValue = tile.OutForCom;
            v.RightValue = tile.LocalComDemand;
        } else if (wealth == level && type == "Com") {
            v.IsSupply = true;
            v.LeftValue = tile.ComeForCom;
            v.RightValue = tile.LocalCom;
        }
        v.IsOpenColorMask = v.RightValue > 0;
    } else if (key == "Goods") {
        title = "商品需求";
        if (type == "Com") {
            v.LeftValue = tile.GoodDemand_MeetByLocal;
            v.RightValue = tile.LocalGoodDemand;
        } else if (type == "Man") {
            v.IsSupply = true;
            v.LeftValue = tile.OutputGoods;
            v.RightValue = tile.LocalGood;
        } else if (type == "LogisTransSta") {
            v.IconImg = "Truck";
        }
        v.IsOpenColorMask = v.RightValue > 0;
    } else if (key == "ResidentEduLevel") {
        title = "居民教育水平";
        v.LeftValue = std::trunc(tile.EduLevel);
        if (type == "Res") v.IsOpenColorMask = v.IsDisplayZero = true;
    } else if (key == "LaborEduLevel") {
        title = "劳工教育水平";
        v.LeftValue = std::trunc(tile.LaborEduLevel);
        if (tile.TotalWork > 0 && type != "Res") v.IsOpenColorMask = v.IsDisplayZero = true;
    } else if (key == "Primary" || key == "Middle" || key == "University" || key == "PrimaryAndMiddle") {
        title = key == "Primary" ? "小学学区" : key == "Middle" ? "中学学区" : key == "University" ? "大学" : "小学和中学学区";
        SchoolValues(city, tile, key, v);
    } else if (key == "Office") {
        title = "办公数量";
        if (type == "Office") {
            v.LeftValue = tile.LocalOffice;
            v.RightValue = BlockStaticData::BlockLimitValue(tile, 0);
        }
    } else if (key == "Safe") {
        title = "安全";
        ServiceValues(s, tile, map::CoverRangeTool::PoliceBuildingName, "Safe", tile.SafetySupply, tile.Safety, "Safe",
                      city.PoliceCoverRange, v);
    } else if (key == "Xiaofang") {
        title = "消防";
        ServiceValues(s, tile, map::CoverRangeTool::FireStationBuildingName, "Xiaofang", tile.FireControlSupply,
                      tile.FireControl, "Xiaofang", city.FireStationCoverRange, v);
    } else if (key == "Jiankang") {
        title = "医疗";
        ServiceValues(s, tile, map::CoverRangeTool::HospitalBuildingName, "Jiankang", tile.MedicalSupply, tile.Medical,
                      "Jiankang", city.HospitalCoverRange, v);
    } else if (key == "Park") {
        title = "公园需求";
        if (type == "Res") {
            v.LeftValue = tile.ParkLevel;
            v.RightValue = Need(s, tile, "Park");
            if (v.RightValue <= 0) v.LeftValue = 0;
        } else if (In(map::CoverRangeTool::ParkBuildingName, type)) {
            v.IconImg = "Park";
            v.IsSupply = true;
            v.LeftValue = tile.ParkSupply;
        }
        v.IsOpenColorMask = Covered(city.ParkCoverRange, tile.ID);
    } else if (key == "PassengerTraffic") {
        title = "交通";
        if (In(map::CoverRangeTool::TransportBuildingName, type)) {
            v.IconImg = type;
            v.IsSupply = true;
            v.LeftValue = tile.TrafficSupply;
        } else if (type != "none") {
            v.LeftValue = tile.Traffic;
            v.RightValue = tile.TrafficNeed;
            if (v.RightValue <= 0) v.LeftValue = 0;
        }
        v.IsOpenColorMask = Covered(city.TransportCoverRange, tile.ID);
    } else if (key == "TrafficEffect") {
        title = "交通压力";
        v.LeftValue = map::TrafficTool::GetTileCostEffect(tile);
        v.IsOpenColorMask = true;
    } else if (key == "LandPrice") {
        title = "地价";
        if (!Mountainous(tile)) {
            v.LeftValue = tile.LandPrice;
            v.IsOpenColorMask = true;
            v.IsDisplayZero = tile.TerrainType.view() == "Plain";
        }
    } else if (key == "OfficeLandPrice" || key == "ComLandPrice" || key == "BuildingLandPrice") {
        title = key == "OfficeLandPrice" ? "办公地价" : key == "ComLandPrice" ? "商业地价" : "建筑地价";
        if (!Mountainous(tile)) {
            v.LeftValue = key == "OfficeLandPrice" ? tile.OfficeLandPrice
                          : key == "ComLandPrice"  ? tile.ComLandPrice
                                                   : tile.BuildingLandPrice_Show;
            v.IsOpenColorMask = v.LeftValue > 0;
        }
    } else if (key == "PollutionLandPrice") {
        title = "污染地价";
        if (!Mountainous(tile)) {
            v.LeftValue = -tile.PollutionReduceLandPrice;
            v.IsOpenColorMask = tile.PollutionReduceLandPrice > 0;
        }
    } else if (key == "LandPriceEffect") {
        title = "地价加成能力";
        v.LeftValue = s.landPriceRaid ? s.landPriceRaid(tile) : 0.0f;
        v.IsOpenColorMask = v.LeftValue > 0;
    } else if (key == "Density") {
        title = "密度";
        if (zone) {
            v.LeftValue = static_cast<float>(tile.NowLevel);
            v.IsOpenColorMask = true;
        }
    } else if (key == "Pollution") {
        title = "污染";
        v.LeftValue = tile.Pollution;
        v.IsOpenColorMask = v.LeftValue > 0;
    } else if (key == "Tax") {
        title = "净收入";
        v.LeftValue = s.netIncome ? s.netIncome(tile) : 0.0f;
        v.IsOpenColorMask = true;
        v.IsDisplayZero = zone;
    } else if (key == "MayorScore") {
        title = "市长评分";
        if (zone || BlockStaticData::IsUniqueBuilding(type)) {
            v.LeftValue = tile.MayorScore;
            v.IsOpenColorMask = v.IsDisplayZero = true;
        }
    } else if (key == "BlockLimit") {
        title = "发展上限";
        if (zone) {
            v.LeftValue = tile.BlockLimit;
            v.RightValue = BlockStaticData::BlockLimitValue(tile, 0);
        }
    } else if (key == "CanReachTiles") {
        title = "可抵达地块数量";
        if (type == "Res" || type == "Man") {
            v.LeftValue = static_cast<float>(tile.CanReachTilesID.Get().size());
            v.IsOpenColorMask = true;
        }
    } else if (key == "GDP") {
        title = "GDP";
        v.LeftValue = tile.GDP;
        v.IsOpenColorMask = true;
    } else if (key == "ID") {
        title = "ID";
        v.LeftValue = static_cast<float>(tile.ID);
    }
    return v;
}

std::string DisplayText(const DisplayValues& v, std::string_view key, const localisation::TextContext& texts) {
    if (key == "Density") {
        if (v.LeftValue == 0 && v.RightValue == 0 && !v.IsDisplayZero) return "";
        return map::BlockLevelToCNStr(static_cast<int32_t>(v.LeftValue), texts);
    }
    const auto shortNum = [&](float value) { return localisation::NumTool::ShortNum(value, 0, false, texts); };
    std::string text;
    if (v.IsSupply) {
        text = texts.T("提供");
        text += '\n';
    }
    text += shortNum(v.LeftValue);
    if (v.RightValue != 0) {
        text += '/';
        text += shortNum(v.RightValue);
    }
    // A met need shows no number.
    if (!v.IsSupply && v.LeftValue >= v.RightValue && v.RightValue >= 1 && !Has(key, "LandPriceEffect")) text.clear();
    if (v.LeftValue == 0 && v.RightValue == 0 && !v.IsDisplayZero) text.clear();
    return text;
}

engine::Color TextColour(const DisplayValues& v, std::string_view key) {
    const float l = v.LeftValue, r = v.RightValue;
    if (v.IsSupply) return l == r ? ColorData::GrayGreen : layer_colours::white;
    if (r == 0 || Has(key, "LandPriceEffect")) return layer_colours::white;
    const float ratio = l / r;
    if (ratio <= simulation::SatisfactionManager::RedValue / 100) return layer_colours::red;
    if (ratio <= simulation::SatisfactionManager::YellowValue / 100) return layer_colours::yellow;
    if (ratio >= 1) return ColorData::GrayGreen;
    return layer_colours::green;
}

float TextScale(const state::TileData& tile, std::string_view key) {
    if (key != "MayorScore") return 0.005f;
    const float fill = BlockStaticData::BlockProgressValue(tile);
    if (fill > simulation::DensityManager::Density3) return 0.01f;
    if (fill > simulation::DensityManager::Density2) return 0.0085f;
    if (fill > simulation::DensityManager::Density1) return 0.007f;
    return 0.005f;
}

LayerBar BarOf(const DisplayValues& v, std::string_view key) {
    LayerBar bar;
    if (v.RightValue == 0 || Has(key, "LandPriceEffect")) return bar;
    bar.shown = true;
    bar.ratio = std::clamp(v.LeftValue / v.RightValue, 0.0f, 1.0f);
    bar.colour = bar.ratio <= simulation::SatisfactionManager::RedValue / 100      ? layer_colours::red
                 : bar.ratio <= simulation::SatisfactionManager::YellowValue / 100 ? layer_colours::yellow
                                                                                   : ColorData::GrayGreen;
    bar.small = bar.ratio == 1;
    return bar;
}

std::optional<engine::Color> MaskColour(const DisplayValues& v, std::string_view key, const state::TileData& tile) {
    if (!v.IsOpenColorMask) return std::nullopt;
    if (v.IsSupply) return WithAlpha(ColorData::Work, 0.55f);
    const float l = v.LeftValue;
    engine::Color c = layer_colours::white;
    float alpha = 0.5f;
    if (key == "LandPrice") {
        c = LandPriceBand(l, 1);
    } else if (key == "ComLandPrice" || key == "OfficeLandPrice" || key == "BuildingLandPrice") {
        c = LandPriceBand(l, 0.5f);
    } else if (key == "PollutionLandPrice") {
        c = layer_colours::red;
    } else if (key == "GDP") {
        c = l >= 1e9f ? ColorData::HighOffice
            : l >= 1e8f ? ColorData::SkyBlue
            : l >= 5e7f ? ColorData::Cyan
            : l >= 3e7f ? ColorData::MidGreen
            : l >= 1e7f ? ColorData::LightGreen
            : l >= 5e6f ? ColorData::Orange
                        : layer_colours::red;
    } else if (key == "LandPriceEffect") {
        c = l < 10    ? layer_colours::red
            : l < 50  ? ColorData::Orange
            : l < 100 ? layer_colours::yellow
            : l < 200 ? ColorData::MidGreen
                      : ColorData::SkyBlue;
    } else if (key == "Density") {
        const int level = static_cast<int>(l);
        c = level == 2 ? ColorData::SkyBlue : level == 3 ? layer_colours::yellow : level == 4 ? layer_colours::red : ColorData::MidGreen;
    } else if (key == "Pollution") {
        c = l >= map::PollutionValues::LowTechManPollution   ? layer_colours::red
            : l >= map::PollutionValues::MidTechManPollution ? ColorData::Orange
                                                             : layer_colours::yellow;
    } else if (key == "ResidentEduLevel" || key == "LaborEduLevel") {
        c = l >= map::LandPriceTool::HighScienceNeed  ? ColorData::SkyBlue
            : l >= map::LandPriceTool::MidScienceNeed ? ColorData::MidGreen
            : l >= 2                                  ? ColorData::Orange
                                                      : layer_colours::red;
    } else if (key == "Tax") {
        c = l >= 30000  ? ColorData::SkyBlue
            : l >= 10000 ? ColorData::MidGreen
            : l >= 5000  ? ColorData::LightGreen
            : l >= 3000  ? layer_colours::yellow
            : l > 0      ? ColorData::Orange
                         : layer_colours::red;
    } else if (key == "MayorScore") {
        c = l >= 90   ? ColorData::SkyBlue
            : l >= 80 ? ColorData::MidGreen
            : l >= 60 ? ColorData::LightGreen
            : l >= 20 ? ColorData::Orange
                      : layer_colours::red;
    } else if (key == "TrafficEffect") {
        c = l < 2 ? ColorData::MidGreen : l < 3 ? ColorData::Orange : layer_colours::red;
    } else if (key == "CanReachTiles") {
        c = l < 50    ? layer_colours::red
            : l < 100 ? ColorData::Orange
            : l < 200 ? layer_colours::yellow
            : l < 300 ? ColorData::MidGreen
                      : ColorData::SkyBlue;
    } else if ((Has(key, "Work") || Has(key, "Com")) && !Has(key, "LandPrice")) {
        c = ColorData::MidGreen;
        alpha = l >= v.RightValue ? 0.2f : 0.4f;
    } else if (key == "Goods") {
        c = ColorData::LowCom;
        alpha = l >= v.RightValue ? 0.2f : 0.55f;
    } else if (key == "Population") {
        const std::string_view wealth = tile.WealthLevel.view();
        if (wealth == "Low") {
            c = ColorData::LowRes;
            alpha = 0.45f;
        } else {
            c = wealth == "Mid" ? ColorData::MidRes : ColorData::HighRes;
        }
    } else {
        c = ColorData::MidGreen;
        alpha = 0.4f;
    }
    return WithAlpha(c, alpha);
}

BlockLayerChoice LayerForBlockType(std::string_view type, bool FromGuihua, bool DisplayLandPrice,
                                   const std::function<bool(std::string_view type)>& isUnlocked,
                                   const std::function<std::string_view(std::string_view type)>& productOf) {
    BlockLayerChoice choice;
    const auto unlocked = [&](std::string_view name) { return isUnlocked && isUnlocked(name); };
    if (Has(type, "Res")) {
        if (FromGuihua) {
            choice.layer = DisplayLandPrice              ? "LandPrice"
                           : unlocked("MiddleSchool")    ? "PrimaryAndMiddle"
                           : unlocked("PrimarySchool")   ? "Primary"
                                                         : "";
        }
    } else if (Has(type, "Com")) {
        if (DisplayLandPrice) choice.layer = "LandPrice";
    } else if (type == "Man") {
        choice.layer = "Pollution";
    } else if (Has(type, "Office")) {
        if (FromGuihua) choice.layer = "LandPrice";
    } else if (Has(type, "Police")) {
        choice.layer = "Safe";
    } else if (Has(type, "Xiaofangju")) {
        choice.layer = "Xiaofang";
    } else if (Has(type, "Hospital")) {
        choice.layer = "Jiankang";
    } else if (Has(type, "Primary")) {
        choice.layer = "Primary";
    } else if (Has(type, "MiddleSchool")) {
        choice.layer = "Middle";
    } else if (Has(type, "University")) {
        choice.layer = "University";
    } else if (In(map::CoverRangeTool::ParkBuildingName, type)) {
        choice.layer = "Park";
    } else if (type == "BusStop" || type == "SubwayStation") {
        choice.layer = "PassengerTraffic";
    } else if (type == "ThermalPowSta" || type == "WaterPlant" || type == "BigWaterPlant" || type == "Farm" ||
               type == "WaterTower") {
        choice.layer = "Pollution";
    } else if (const std::string_view product = productOf ? productOf(type) : std::string_view{}; !product.empty()) {
        choice.layer = "Industry";
        choice.product = product;
    } else if (BlockStaticData::IsUniqueBuilding(type)) {
        if (DisplayLandPrice) choice.layer = "LandPrice";
    }
    return choice;
}

}  // namespace veltrane::windows
