#include "map/land_price_tool.h"

#include "localisation/effect_texts.h"
#include "localisation/num_tool.h"
#include "localisation/text_markup.h"
#include "map/pollution_values.h"
#include "map/zone_demand.h"
#include "tables/area_land_price_static_data.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace veltrane::map {
namespace {

using state::TileData;
using tables::AreaLandPriceStaticData;
using tables::BlockStaticData;

float TableValue(std::string_view key) { return AreaLandPriceStaticData::Find(key).value_or(0.0f); }

bool IsBuilding(std::string_view name) { return BlockStaticData::IsCatalogueBuilding(name); }

// The count of consecutive failing checks starts at the first one, and then goes on one day at a
// time: a check that is not the first of its game date adds nothing to a running count.
bool CountsToday(const TileData& tile, bool newDay) { return newDay || tile.LevelProtect == 0; }

std::string Join(std::string_view a, std::string_view b, int32_t level) {
    std::string key;
    key.reserve(a.size() + b.size() + 2);
    key.append(a).append(b).append(std::to_string(level));
    return key;
}

// The zone kinds a placement names, with the table key of their need.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kPlacedZoneKeys{{
    {"LowRes", "ResLow"},
    {"MidRes", "ResMid"},
    {"HighRes", "ResHigh"},
    {"LowCom", "ComLow"},
    {"MidCom", "ComMid"},
    {"HighCom", "ComHigh"},
    {"LowOffice", "OfficeLow"},
    {"MidOffice", "OfficeMid"},
    {"HighOffice", "OfficeHigh"},
}};

}  // namespace

float LandPriceTool::MidLandPrice() {
    static const float value = TableValue("ResLow2");
    return value;
}
float LandPriceTool::HighLandPrice1() {
    static const float value = TableValue("ResHigh1");
    return value;
}
float LandPriceTool::HighLandPrice2() {
    static const float value = TableValue("ResHigh2");
    return value;
}
float LandPriceTool::HighLandPrice3() {
    static const float value = TableValue("ResHigh3");
    return value;
}

float LandPriceTool::BuildingPart(TileData& tile) {
    if (!tile.IsUpdateBuildingLandPrice) return tile.BuildingLandPrice;
    CountedBuildingList.clear();
    float part = 0;
    for (const state::Text& name : *tile.GuihuaSpecialEffectList_NoRepeat) {
        const std::string_view building = name.view();
        if (!IsBuilding(building)) {
            if (building == "Gov") part += 100;
            continue;
        }
        if (std::ranges::find(CountedBuildingList, building) != CountedBuildingList.end()) continue;
        if (building == "ResearchLab") {
            part += CallHook(economy_.ResearchLabPriceUp, city_.ResearchLabLevel);
        } else if (building == "TradeCenter") {
            part += CallHook(economy_.TradeCenterPriceUp, city_.TradeCenterLevel);
        } else {
            part += BlockStaticData::FindBigBuildingData(building).Float32("LandValueEffect");
        }
        // The name views the tile's list, which stays put for this computation.
        CountedBuildingList.push_back(building);
    }
    tile.IsNuclearPowSta = std::ranges::any_of(tile.GuihuaSpecialEffectList.Get(),
                                               [](const state::Text& t) { return t == "NuclearPowSta"; });
    tile.IsSeaView = tile.IsNearSea();
    tile.IsUpdateBuildingLandPrice = false;
    return part;
}

void LandPriceTool::CalLandPrice(TileData& tile, bool newDay) {
    const std::string blockType = tile.BlockType.str();
    const float com = tile.GetComLandPrice ? tile.ComLandPrice_Temp : 0.0f;
    const float office = tile.GetOfficeLandPrice ? tile.OfficeLandPrice_Temp : 0.0f;
    const float building = BuildingPart(tile);
    const float population = std::floor(city_.mapData->Population / 10000.0f + 10.0f);
    const float pollution = tile.Pollution * PollutionValues::MinusLandPricePerPollution;

    float price = std::floor((((population + office) + com) + building) - pollution);
    if (tile.IsNuclearPowSta) price = price * (1.0f - NuclearPowStaEffectLandPrice);
    if (tile.IsSeaView) price = price * 1.5f;
    if (IsMonumentTowerUnLock) price = price + MonumentTowerPriceUp;

    tile.OriginLandPrice = population;
    tile.OfficeLandPrice = office;
    tile.ComLandPrice = com;
    tile.BuildingLandPrice = building;
    tile.BuildingLandPrice_Show = IsMonumentTowerUnLock ? building + MonumentTowerPriceUp : building;
    tile.PollutionReduceLandPrice = pollution;
    const float old = tile.LandPrice;
    tile.LandPrice = std::max(price, 0.0f);

    MaxLandPrice = std::max(MaxLandPrice, tile.LandPrice);
    if (tile.LandPrice == MaxLandPrice) MaxLandPriceID = tile.ID;

    if (tile.LandPrice == old && tile.LocalGood <= 0) {
        if (tile.BlockLimit != 0 && tile.LevelProtect == 0) return;
    } else if (tile.TerrainType == "Plain") {
        if (tile.LandPrice > old) view_.AddAniUpIcon(tile, "LandPrice", -1);
        if (tile.LandPrice < old) view_.AddAniDownIcon(tile, "LandPrice", 1);
    }

    if (!BlockStaticData::IsFuncArea(blockType)) return;
    tile.WealthLevelMAX = ReturnWealthLevelMAX(tile, city_.Date);
    SetRealWealthLevel(tile, newDay);
    if (blockType == BlockStaticData::ManString) return;
    LandPriceNeed(tile, blockType, newDay);
}

void LandPriceTool::LandPriceNeed(TileData& tile, std::string_view blockType, bool newDay) {
    const float need = AreaLandPriceStaticData::Threshold(blockType, tile.WealthLevel.view(), tile.NowLevel);
    if (tile.LandPrice >= need) {
        if (tile.MaxLevel == 0) tile.MaxLevel = 1;
        if (tile.BlockLimit == 0) tile.BlockLimit = BlockStaticData::BlockLimitValue(tile, 0);
        tile.LevelProtect = 0;
        return;
    }
    if (tile.NowLevel <= 1) {
        tile.BlockLimit = 0;
        tile.LevelProtect = 0;
        return;
    }
    if (!CountsToday(tile, newDay)) return;
    ++tile.LevelProtect;
    CallHook(hooks_.TaskManager.AddLackOfLandPriceAlert, tile);
    if (tile.LevelProtect <= kGraceTurns) return;
    city_.AddListOneTimeEventData(texts_.Translate("部分地块因为地价下降，最大密度也随之下降了"));
    view_.AddAniDownIcon(tile, "Density", 1);
    tile.MaxLevel = std::max(tile.MaxLevel - 1, 1);
    if (tile.NowLevel > tile.MaxLevel) tile.NowLevel = tile.MaxLevel;
    const float cap = BlockStaticData::BlockLimitValue(tile, 0);
    if (tile.BlockLimit > cap) tile.BlockLimit = cap;
    tile.LevelProtect = 0;
}

std::string LandPriceTool::ReturnWealthLevelMAX(const TileData& tile, float date) {
    const int32_t level = std::max(tile.NowLevel, 1);
    if (tile.LocalGood > 0) {
        const float workers = date < tile.WealthLevelUpdateProtect ? 0.0f : ManMidWorker;
        if (tile.TotalWorker >= workers) {
            if (tile.LaborEduLevel >= HighScienceNeed) return "High";
            if (tile.LaborEduLevel >= MidScienceNeed) return "Mid";
        }
        return "Low";
    }
    const std::optional<float> need = AreaLandPriceStaticData::Find(Join(tile.BlockType.view(), "Low", level));
    for (const int32_t candidate : WealthLevelIntList) {
        if (candidate == 2 && tile.Pollution > PollutionValues::MidWealthMidPollution) continue;
        if (candidate == 3 && (tile.Pollution > PollutionValues::HighWealthMidPollution || tile.WealthLevel == "Low")) {
            continue;
        }
        // Every candidate is measured against the low-wealth need of the current density.
        if (need && tile.LandPrice >= *need) return std::string(IntWealthLevelToString(candidate));
    }
    return "Low";
}

void LandPriceTool::SetRealWealthLevel(TileData& tile, bool newDay) {
    if (tile.LocalGood <= 0 || tile.WealthLevel == tile.WealthLevelMAX) return;
    const int32_t ceiling = StrWealthLevelToInt(tile.WealthLevelMAX.view());
    const int32_t wealth = StrWealthLevelToInt(tile.WealthLevel.view());
    if (ceiling > wealth) {
        if (!CanUpgradeWealthLevel(tile, false, false)) return;
        ChangeWealthLevel(tile, IntWealthLevelToString(ceiling));
        CallHook(hooks_.NewsPaperWindowClass.FirstBuildCheck,
                 Join(tile.WealthLevel.str() + tile.BlockType.str(), "", tile.NowLevel));
    } else if (ceiling < wealth) {
        if (!CountsToday(tile, newDay)) return;
        ++tile.LevelProtect;
        CallHook(hooks_.TaskManager.AddLackOfTechAlert, tile);
        if (tile.LevelProtect <= kGraceTurns) return;
        tile.LevelProtect = 0;
        ChangeWealthLevel(tile, IntWealthLevelToString(ceiling));
    }
}

void LandPriceTool::ChangeWealthLevel(TileData& tile, std::string_view level) {
    const bool spreads = EffectTool_V2::Spreads(tile);
    if (spreads) effects_.CalEffect(tile, false);
    tile.WealthLevel = level;
    if (spreads) effects_.CalEffect(tile, true);
}

std::string LandPriceTool::Met(bool met) const { return ConditionMark(met, texts_); }

bool LandPriceTool::CanUpgradeWealthLevel(TileData& tile, bool ClickUpgrade, bool ConsiderDemand) {
    const std::string_view wealth = tile.WealthLevel.view();
    const std::string_view next = wealth == "Mid" ? "High" : "Mid";
    const std::string_view type = tile.BlockType.view();
    const bool industry = type == BlockStaticData::ManString;

    if (ConsiderDemand && ReturnDemand_ByBlockTypeWealthLevel(city_, tile, true) < 1) return false;

    const float need = AreaLandPriceStaticData::Threshold(type, next, tile.NowLevel);
    const float pollutionLimit =
        wealth == "Mid" ? PollutionValues::HighWealthMidPollution : PollutionValues::MidWealthMidPollution;
    float demand = 0;
    if (wealth == "Low" || wealth == "Mid") {
        const bool low = wealth == "Low";
        if (type == "Res") demand = low ? city_.MidPopAttr : city_.HighPopAttr;
        if (type == "Com") demand = low ? city_.MidComDemand : city_.HighComDemand;
        if (type == "Office") demand = low ? city_.TotalMidOfficeDemandUnmet : city_.TotalHighOfficeDemandUnmet;
    }
    const float eduNeed = wealth == "Low" ? MidScienceNeed : HighScienceNeed;

    const bool landPrice = industry || tile.LandPrice >= need;
    const bool wealthFull = industry || tile.Wealth >= 100;
    const bool clean = industry || tile.Pollution <= pollutionLimit;
    const bool mayor = industry || tile.MayorScore >= 90;
    const bool demanded = industry || demand >= 1;
    const bool educated = !industry || ((wealth == "Low" || wealth == "Mid") && tile.LaborEduLevel >= eduNeed);
    const bool workers = !industry || tile.TotalWorker >= ManMidWorker;
    const bool belowCeiling = tile.WealthLevelMAX != tile.WealthLevel;
    const bool notTop = wealth != "High";

    const bool ok = (landPrice && wealthFull && clean && mayor && demanded && educated && workers && belowCeiling && notTop) ||
                    settings_.FreeUpgrade_V2;
    if (!ClickUpgrade) return ok;
    if (ok) {
        CallHook(hooks_.ConfirmWindowClass.OpenWealthLevelUp);
        return true;
    }

    std::string text;
    if (industry) {
        text = texts_.Translate(
            "提升到{Density}密度的{NextWealthLevel}科技工业区需要满足:1.地块劳工教育等级不低于{Value}{MeetLaborEdu}; "
            "2.劳工数量不低于{Value2}{MeetWorker}; 3.市长评分不低于90{MeetMayorScore}; 4.财富积累度达到100{MeetWealth};");
        text = localisation::ReplaceAll(text, "{Density}", BlockLevelToCNStr(tile.NowLevel, texts_));
        text = localisation::ReplaceAll(text, "{Value}", localisation::FigureText(eduNeed));
        text = localisation::ReplaceAll(text, "{Value2}", localisation::FigureText(ManMidWorker));
        text = localisation::ReplaceAll(text, "{MeetLaborEdu}", Met(educated));
        text = localisation::ReplaceAll(text, "{MeetWorker}", Met(workers));
    } else {
        text = texts_.Translate(
            "升级为到低密度的{NextWealthLevel}财富{BlockType}需要满足:1.地价不低于{Value}{MeetLandPrice}; "
            "2.财富积累度达到100{MeetWealth}; 3.污染小于{Value2}{MeetPollution}; 4.市长评分不低于90{MeetMayorScore}; "
            "5.存在{NextWealthLevel}财富{BlockType}需求{MeetDemand}");
        text = localisation::ReplaceAll(text, "{BlockType}", texts_.Translate(type));
        text = localisation::ReplaceAll(text, "{Value}", localisation::FigureText(need));
        text = localisation::ReplaceAll(text, "{Value2}", localisation::FigureText(pollutionLimit));
        text = localisation::ReplaceAll(text, "{MeetLandPrice}", Met(landPrice));
        text = localisation::ReplaceAll(text, "{MeetPollution}", Met(clean));
        text = localisation::ReplaceAll(text, "{MeetDemand}", Met(demanded));
    }
    text = localisation::ReplaceAll(text, "{NextWealthLevel}", texts_.Translate(next));
    text = localisation::ReplaceAll(text, "{MeetMayorScore}", Met(mayor));
    text = localisation::ReplaceAll(text, "{MeetWealth}", Met(wealthFull));
    CallHook(hooks_.EventManager.AddAlert, text);
    return false;
}

float LandPriceTool::OriginBlockTypeToLandPrice(std::string_view BlockType, int32_t DensityLevel) {
    for (const auto& [kind, key] : kPlacedZoneKeys) {
        if (kind == BlockType) return TableValue(Join(key, "", DensityLevel));
    }
    if (BlockStaticData::IsUniqueBuilding(BlockType)) {
        return BlockStaticData::FindBigBuildingData(BlockType).Float32("Income") / 100.0f;
    }
    return 0;
}

float LandPriceTool::ReturnLandPriceRaid(const TileData& tile) const {
    const std::string_view type = tile.BlockType.view();
    if (type == "Res") return 0;
    if (type == "Com" || type == "Office") {
        const bool com = type == "Com";
        const float units = com ? tile.LocalCom : tile.LocalOffice;
        if (IsLowWealthLevel(tile)) return std::floor(units / (com ? LowComEffectLandPrice : LowOfficeEffectLandPrice));
        if (IsMidWealthLevel(tile)) return std::floor(units / (com ? MidComEffectLandPrice : MidOfficeEffectLandPrice));
        if (IsHighWealthLevel(tile)) return std::floor(units / (com ? HighComEffectLandPrice : HighOfficeEffectLandPrice));
        return 0;
    }
    if (type == "Gov") return 100;
    if (type == "ResearchLab") return CallHook(economy_.ResearchLabPriceUp, city_.ResearchLabLevel);
    if (type == "TradeCenter") return CallHook(economy_.TradeCenterPriceUp, city_.TradeCenterLevel);
    const tables::TableRecord& record = BlockStaticData::FindBigBuildingData(type);
    return record.Empty() ? 0.0f : record.Float32("LandValueEffect");
}

int32_t LandPriceTool::ReturnLandPriceRaidRange(const TileData& tile) {
    const std::string_view type = tile.BlockType.view();
    if (type == "Res") return 0;
    if (type == "Com" || type == "Office") return tile.NowLevel >= 1 && tile.NowLevel <= 4 ? tile.NowLevel : 0;
    if (type == "Gov") return EffectTool_V2::GovEffectRange;
    const tables::TableRecord& record = BlockStaticData::FindBigBuildingData(type);
    return record.Empty() ? 0 : record.Int32("EffectRange");
}

std::string LandPriceTool::GeneraTipText(const TileData& selected, const localisation::TextContext& texts) const {
    std::vector<std::string> lines{texts.T("地价组成")};
    const std::string_view gov = localisation::NameOf(localisation::GuihuaSpecialEffectEnum::Gov);
    if (std::ranges::any_of(selected.GuihuaSpecialEffectList.Get(), [gov](const state::Text& t) { return t == gov; })) {
        // "市政厅" is no text key; the city hall's name is the one of its block type.
        lines.push_back(texts.T("Gov") + "   100");
    }
    if (selected.TerrainEffectDic->contains("Seaside")) lines.push_back(texts.T("滨水") + "   100");
    std::vector<std::string_view> shown;
    for (const state::Text& name : *selected.GuihuaSpecialEffectList_NoRepeat) {
        if (!IsBuilding(name.view()) || std::ranges::find(shown, name.view()) != shown.end()) continue;
        shown.push_back(name.view());
        const float value = BlockStaticData::FindBigBuildingData(name.view()).Float32("LandValueEffect");
        if (value != 0) lines.push_back(texts.T(name.view()) + "   " + localisation::NumTool::ShortNum(value, 0, false, texts));
    }
    for (const state::Text& name : *selected.FacilitiesEffectList) {
        const tables::TableRecord* facility = FacilitiesTool::FindFacilities(name.view());
        const tables::TableValue* value = facility ? facility->Find("LandValueEffect") : nullptr;
        if (!value || value->Kind() != tables::ValueKind::Float32 || value->Float32Value() == 0) continue;
        lines.push_back(texts.T(name.view()) + "  " + localisation::NumTool::ShortNum(value->Float32Value(), 0, false, texts));
    }
    if (selected.Pollution > 0) {
        const float loss = -selected.Pollution * PollutionValues::MinusLandPricePerPollution;
        lines.push_back(texts.T("污染") + "  " + localisation::NumTool::ShortNum(loss, 0, false, texts));
    }
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

int32_t LandPriceTool::StrWealthLevelToInt(std::string_view level) {
    if (level == "High") return 3;
    if (level == "Mid") return 2;
    return 1;
}

std::string_view LandPriceTool::IntWealthLevelToString(int32_t level) {
    if (level == 2) return "Mid";
    if (level == 3) return "High";
    return "Low";
}

std::string LandPriceTool::ReturnLandPriceString(float price, const tables::TextLookup& texts) {
    if (price < MidLandPrice()) return texts.Translate("低");
    if (price < HighLandPrice1()) return texts.Translate("中");
    return texts.Translate("高");
}

std::string_view LandPriceTool::NoBuildTileWealthLevelMAX(const TileData& tile) {
    if (tile.ParkLevel >= 3 && IsHighLandPrice(tile.LandPrice) && tile.Pollution <= PollutionValues::HighWealthMidPollution) {
        return "High";
    }
    if (tile.ParkLevel >= 2 && IsMidLandPrice(tile.LandPrice) && tile.Pollution <= PollutionValues::MidWealthMidPollution) {
        return "Mid";
    }
    return "Low";
}

}  // namespace veltrane::map
