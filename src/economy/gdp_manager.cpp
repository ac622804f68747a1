/*
 * Turns a tile's income, production or upkeep into GDP, files it under an industry class, and
 * reads the finished totals back as a bonus level and a sentence for the player. CalGDP runs
 * inside the income pass and needs Tile.RealIncome and Tile.OriginIncome to be set already; it
 * adds to the maps and maximum in GDPState. Class lookups use the dictionary that
 * PreCalBlockTypeToGDPType fills and classify afresh on a miss. The city-level methods read totals
 * that IncomeManager::UpdateLater writes, so during a pass they still answer from the earlier
 * figures.
 */
#include "economy/gdp_manager.h"

#include "economy/trade_manager.h"
#include "localisation/text_context.h"
#include "localisation/text_markup.h"
#include "tables/block_static_data.h"

namespace veltrane::economy {
namespace {

constexpr float kGdpScale = 500.0f;
// Thresholds are multiplied by this before they meet TotalGDP, so the entry 500 is reached at
// 50,000,000,000.
constexpr float kGdpUnit = 100000000.0f;

// What one unit of a zone tile's income is worth in GDP, by its zone key.
float ZoneGdpFactor(std::string_view key) {
    static constexpr std::pair<std::string_view, float> kFactors[] = {
        {"LowRes", 10}, {"MidRes", 15},  {"HighRes", 30},   {"LowCom", 10},    {"MidCom", 20},
        {"HighCom", 40}, {"LowOffice", 15}, {"MidOffice", 30}, {"HighOffice", 60},
    };
    for (const auto& [name, factor] : kFactors) {
        if (name == key) return factor;
    }
    // A key outside the table earns no GDP. Man does not come through here: CalGDP gives it a flat
    // 20 per unit of income.
    return 0.0f;
}

int32_t ClassOfBuilding(std::string_view BlockType) {
    if (BlockType == "none") return kIndustryNone;
    // Must precede the zone test, since Man is a zone too and would otherwise count as tertiary.
    if (BlockType == "Man") return kIndustrySecondary;
    if (tables::BlockStaticData::IsFuncArea(BlockType)) return kIndustryTertiary;
    if (!tables::BlockStaticData::IsCatalogueBuilding(BlockType)) return kIndustryPrimary;
    const tables::TableRecord& record = tables::BlockStaticData::FindBigBuildingData(BlockType);
    const std::string_view category = record.Text("Type");
    if (category == "Energy") return kIndustrySecondary;
    // Only industry buildings take their class from the table; TradeCenter is left out and falls
    // through to tertiary.
    if (category == "Industry" && BlockType != "TradeCenter") return record.Int32("GDPType");
    return kIndustryTertiary;
}

}  // namespace

int32_t GDPManager::GetIndustryType(std::string_view BlockType, const GDPState& gdp) {
    if (BlockType == "none") return kIndustryNone;
    if (const int32_t* cached = gdp.BlockTypeToGDPTypeDict.Find(BlockType)) return *cached;
    return ClassOfBuilding(BlockType);
}

void GDPManager::PreCalBlockTypeToGDPType(GDPState& gdp, const tables::BlockRegistry& registry) {
    gdp.BlockTypeToGDPTypeDict.Clear();
    for (const std::string_view zone : tables::BlockStaticData::FuncAreaList) {
        gdp.BlockTypeToGDPTypeDict.TryAdd(zone, ClassOfBuilding(zone));
    }
    for (const std::string_view building : registry.AllBuildingList.Names()) {
        gdp.BlockTypeToGDPTypeDict.TryAdd(building, ClassOfBuilding(building));
    }
}

float GDPManager::CalGDP(const state::TileData& Tile, const state::GameData& city, GDPState& gdp) {
    const std::string_view type = Tile.BlockType.view();
    const float income = Tile.RealIncome;
    float value = 0.0f;
    std::string key;
    if (tables::BlockStaticData::IsFuncArea(type)) {
        // Zones are filed per wealth level, buildings per type. A HighOffice tile with income 100
        // yields 100 * 60 * 500 = 3,000,000.
        key = Tile.BlockType_WithWealthLevel();
        value = type == "Man" ? income * 20.0f : income * ZoneGdpFactor(key);
    } else if (tables::BlockStaticData::IsCatalogueBuilding(type)) {
        key = Tile.BlockType.str();
        const tables::TableRecord& record = tables::BlockStaticData::FindBigBuildingData(type);
        const std::string_view category = record.Text("Type");
        const float factor = record.Float32("GDPFactor");
        if (category == "Industry" && type != "TradeCenter") {
            const std::string_view product = tables::BlockStaticData::FirstProduct(record);
            const state::TradeData* trade = product.empty() ? nullptr : TradeManager::GetTradeData(city, product);
            // Industry is valued by what it produces, not by RealIncome; without a product or a
            // trade record it adds nothing.
            value = trade ? factor * Tile.GetLocalProduce(product) * trade->AverageProduceIncome : 0.0f;
        } else if (category == "Unique") {
            // OriginIncome is taken before the easy-difficulty raise, so that raise does not
            // inflate GDP.
            value = Tile.OriginIncome * 70.0f;
        } else {
            value = record.Float32("Maintain") * factor;
        }
    }
    const float result = value * kGdpScale;
    // Types that match neither branch have an empty key and a value of 0, so this test also keeps
    // the empty key out of the maps.
    if (result > 0.0f) {
        switch (GetIndustryType(type, gdp)) {
            case kIndustryTertiary: gdp.ThirdIndustryGDP[key] += result; break;
            case kIndustrySecondary: gdp.SecondIndustryGDP[key] += result; break;
            case kIndustryPrimary: gdp.FirstIndustryGDP[key] += result; break;
            default: break;
        }
    }
    // The strict comparison keeps the earliest tile on a tie, and leaves the ID at -1 when no tile
    // has GDP.
    if (result > gdp.MaxGDP) {
        gdp.MaxGDP = result;
        gdp.MaxGDPID = Tile.ID;
    }
    return result;
}

int32_t GDPManager::GetMaxIndustryGDP(const state::GameData& city) {
    if (city.TotalGDP < EconomyTypeGDPLevelList[0] * kGdpUnit) return kIndustryNone;
    if (city.TotalThirdIndustryGDP > city.TotalSecondIndustryGDP) return kIndustryTertiary;
    if (city.TotalSecondIndustryGDP > city.TotalFirstIndustryGDP) return kIndustrySecondary;
    return kIndustryPrimary;
}

int32_t GDPManager::GetGDPBonusLevel(const state::GameData& city) {
    for (size_t i = EconomyTypeGDPLevelList.size(); i > 0; --i) {
        // Searching from the top makes the first hit the highest level: at 1300 units, 5000 and
        // 2500 fail, 1200 passes with i = 3, and the bonus is 6 percent.
        if (city.TotalGDP >= EconomyTypeGDPLevelList[i - 1] * kGdpUnit) return static_cast<int32_t>(i);
    }
    return 0;
}

std::string GDPManager::GetEconomyTypeText(const state::GameData& city, const EconomyServices& services) {
    // Indexed by industry class, so the order must follow kIndustryNone to kIndustryTertiary.
    static constexpr std::string_view kSentences[] = {
        "城市GDP低于{Num}亿，不满足主导行业产生条件。",
        "城市为农业城市，所有第一产业建筑产量增加{Num}%。",
        "城市为工业城市，所有第二产业建筑产量增加{Num}%。",
        "城市为服务业城市，所有第三产业建筑工作岗位增加{Num}%。",
    };
    const int32_t dominant = GetMaxIndustryGDP(city);
    const std::string number = dominant == kIndustryNone ? services.ShortNum(EconomyTypeGDPLevelList[0], 0)
                                                         : PlainFigure(GetGDPBonusPercent(city));
    return localisation::ReplaceAll(services.T(kSentences[dominant]), "{Num}", number);
}

}  // namespace veltrane::economy
