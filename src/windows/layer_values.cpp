/*
 * Turns the value pair of a map tile into what a data layer shows for it: text, text colour and
 * size, progress bar and mask colour. Constant tables tie group keys to their variants and titles,
 * and the lookups search them from the top. The drawing functions take the same DisplayValues and
 * a variant key, keep no state between calls and can run in any order. A last function works the
 * other way round, from a block type to the layer that suits it.
 */
#include "windows/layer_values.h"

#include "kit/palette.h"
#include "localisation/num_tool.h"
#include "map/cover_range_tool.h"
#include "map/land_price_tool.h"
#include "map/pollution_values.h"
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

// Each row holds a group key, its variants, how many of them count, and one more name. The count
// must match the variants listed, because FindVariant reads no further than it. Some keys, such as
// LandPrice, name both a group and a variant, while Work is only a group and is not found as a
// variant.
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

// Titles are looked up by exact key. Every group in kGroups has one here, and a few further keys,
// such as Eletric and Water, have a title without being a group.
constexpr std::pair<std::string_view, std::string_view> kTitles[] = {
    {"PlotSort", "地块筛选"},   {"Industry", "产业"},       {"Eletric", "供电"},         {"Water", "供水"},
    {"EduLevel", "教育水平"},   {"School", "学生数量"},     {"SchoolRange", "学区范围"}, {"Population", "人口数量"},
    {"Work", "工作数量"},       {"Com", "商业数量"},        {"Goods", "商品数量"},       {"Office", "办公数量"},
    {"Safe", "安全"},           {"Xiaofang", "消防"},       {"Jiankang", "医疗"},        {"Density", "密度"},
    {"PassengerTraffic", "交通"}, {"TrafficEffect", "交通压力"}, {"LandPrice", "地价"},   {"LandPriceEffect", "地价加成能力"},
    {"Park", "公园需求"},       {"Pollution", "污染"},      {"Tax", "净收入"},           {"MayorScore", "市长评分"},
    {"BlockLimit", "发展上限"}, {"CanReachTiles", "可抵达地块数量"}, {"GDP", "GDP"},      {"ID", "ID"},
};

// Matches a part anywhere in the text, so "Com" is also found in "ComLandPrice". Callers that use
// it depend on the order of their tests or on an extra exclusion.
bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Whole-name match, unlike Has: a type that merely contains a listed name does not count.
template <std::size_t N>
bool In(const std::array<std::string_view, N>& names, std::string_view type) {
    return std::find(names.begin(), names.end(), type) != names.end();
}

engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

// The land-price bands from the top, each taking its lower value.
engine::Color LandPriceBand(float l, float scale) {
    // The scale shrinks every threshold alike. At 0.5 the top band starts at 2500 instead of 5000,
    // and the next at 1500 instead of 3000. The tests run downwards and the first hit wins, so a
    // new band must go in at its place in that order.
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

// Takes a group key, not a variant: "MidWork" gives null here. The pointer leads into the constant
// table, so it stays valid and must not be freed.
const LayerGroup* FindLayerGroup(std::string_view key) {
    for (const LayerGroup& group : kGroups) {
        if (group.key == key) return &group;
    }
    return nullptr;
}

std::optional<VariantPlace> FindVariant(std::string_view key) {
    for (const LayerGroup& group : kGroups) {
        // Slots past the count are not compared, so an empty key finds nothing. "MidWork" gives
        // the group Work with index 1.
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
    // An unknown key, or a variant that has no title of its own such as "LowWork", gives an empty
    // title rather than an error.
    return "";
}

std::string DisplayText(const map::DisplayValues& v, std::string_view key, const localisation::TextContext& texts) {
    // Density holds a level in LeftValue, not an amount, so it is turned into a level name and
    // returns before the supply prefix and the rules for met needs can apply.
    if (key == "Density") {
        if (v.LeftValue == 0 && v.RightValue == 0 && !v.IsDisplayZero) return "";
        return map::BlockLevelToCNStr(static_cast<int32_t>(v.LeftValue), texts);
    }
    const auto shortNum = [&](float value) { return localisation::NumTool::ShortNum(value, 0, false, texts); };
    std::string text;
    // A supplier's text starts with a word on its own line, followed by the amount.
    if (v.IsSupply) {
        text = texts.T("提供");
        text += '\n';
    }
    text += shortNum(v.LeftValue);
    // The slash and second number appear only with a need: 4 against 10 shows both numbers, 4
    // against 0 shows just the first.
    if (v.RightValue != 0) {
        text += '/';
        text += shortNum(v.RightValue);
    }
    // A met need shows no number.
    if (!v.IsSupply && v.LeftValue >= v.RightValue && v.RightValue >= 1 && !Has(key, "LandPriceEffect")) text.clear();
    // Runs last so that it also removes the supply word: a supplier with 0 and 0 shows nothing at
    // all unless IsDisplayZero is set.
    if (v.LeftValue == 0 && v.RightValue == 0 && !v.IsDisplayZero) text.clear();
    return text;
}

engine::Color TextColour(const map::DisplayValues& v, std::string_view key) {
    const float l = v.LeftValue, r = v.RightValue;
    // Supply is settled before the ratio is formed, so a supplier whose RightValue is zero never
    // reaches the division.
    if (v.IsSupply) return l == r ? ColorData::GrayGreen : layer_colours::white;
    // Without a need there is no ratio to judge, and this return keeps the division below from
    // having a zero divisor. LandPriceEffect stays white whatever its values are.
    if (r == 0 || Has(key, "LandPriceEffect")) return layer_colours::white;
    const float ratio = l / r;
    // The limits are percentages, while the ratio runs from 0 to 1, hence the division by 100. A
    // value exactly on a limit takes the colour of the lower band.
    if (ratio <= simulation::SatisfactionManager::RedValue / 100) return layer_colours::red;
    if (ratio <= simulation::SatisfactionManager::YellowValue / 100) return layer_colours::yellow;
    if (ratio >= 1) return ColorData::GrayGreen;
    return layer_colours::green;
}

// Only MayorScore text grows with how full the tile is; other layers keep the smallest size. The
// limits are tested from the highest, and a fill exactly on one stays in the size below it.
float TextScale(const state::TileData& tile, std::string_view key) {
    if (key != "MayorScore") return 0.005f;
    const float fill = BlockStaticData::BlockProgressValue(tile);
    if (fill > simulation::DensityManager::Density3) return 0.01f;
    if (fill > simulation::DensityManager::Density2) return 0.0085f;
    if (fill > simulation::DensityManager::Density1) return 0.007f;
    return 0.005f;
}

LayerBar BarOf(const map::DisplayValues& v, std::string_view key) {
    LayerBar bar;
    // The bar returned here keeps its defaults. Leaving early also avoids dividing by a zero need.
    if (v.RightValue == 0 || Has(key, "LandPriceEffect")) return bar;
    bar.shown = true;
    // An oversupplied tile is held at a full bar: 15 against 10 gives 1.5, cut to 1.
    bar.ratio = std::clamp(v.LeftValue / v.RightValue, 0.0f, 1.0f);
    bar.colour = bar.ratio <= simulation::SatisfactionManager::RedValue / 100      ? layer_colours::red
                 : bar.ratio <= simulation::SatisfactionManager::YellowValue / 100 ? layer_colours::yellow
                                                                                   : ColorData::GrayGreen;
    // The exact comparison works because the clamp yields precisely 1 for any ratio above it, so
    // met and exceeded needs both get the small bar.
    bar.small = bar.ratio == 1;
    return bar;
}

std::optional<engine::Color> MaskColour(const map::DisplayValues& v, std::string_view key, const state::TileData& tile) {
    // No value means no mask is to be drawn, which differs from a mask with a faint colour.
    if (!v.IsOpenColorMask) return std::nullopt;
    // Suppliers look the same on every layer, so this comes before any test of the key.
    if (v.IsSupply) return WithAlpha(ColorData::Work, 0.55f);
    const float l = v.LeftValue;
    engine::Color c = layer_colours::white;
    // The opacity for every branch that does not set its own.
    float alpha = 0.5f;
    if (key == "LandPrice") {
        c = LandPriceBand(l, 1);
    } else if (key == "ComLandPrice" || key == "OfficeLandPrice" || key == "BuildingLandPrice") {
        // The partial prices use the same bands at half the thresholds, so 2600 reaches the top
        // colour here but not in LandPrice.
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
        // These bands are tested upwards, with the upper limit left out: 50 is already yellow, and
        // 200 is SkyBlue.
        c = l < 10    ? layer_colours::red
            : l < 50  ? ColorData::Orange
            : l < 100 ? layer_colours::yellow
            : l < 200 ? ColorData::MidGreen
                      : ColorData::SkyBlue;
    } else if (key == "Density") {
        const int level = static_cast<int>(l);
        // Levels other than 2, 3 and 4 share MidGreen.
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
        // The last test is strictly above zero, so a tile that earns exactly 0 is red like one
        // that loses money, while 1 is Orange.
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
        // A met need fades so that the tiles still short stand out: 8 against 10 draws at 0.4, 10
        // against 10 at 0.2. A need of zero counts as met for values of zero or more.
        alpha = l >= v.RightValue ? 0.2f : 0.4f;
    } else if (key == "Goods") {
        c = ColorData::LowCom;
        alpha = l >= v.RightValue ? 0.2f : 0.55f;
    } else if (key == "Population") {
        // The one layer whose colour comes from the tile instead of its value. Any wealth level
        // other than Low or Mid, even an empty one, takes the HighRes colour.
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

// Tests the type from top to bottom and takes the first match, mixing partial and whole names, so
// the order of branches matters. A matched branch whose condition fails leaves the layer empty and
// does not try the later ones.
BlockLayerChoice LayerForBlockType(std::string_view type, bool FromGuihua, bool DisplayLandPrice,
                                   const std::function<bool(std::string_view type)>& isUnlocked,
                                   const std::function<std::string_view(std::string_view type)>& productOf) {
    BlockLayerChoice choice;
    // A missing callback counts as nothing unlocked.
    const auto unlocked = [&](std::string_view name) { return isUnlocked && isUnlocked(name); };
    if (Has(type, "Res")) {
        if (FromGuihua) {
            // Land price wins over schools, and the middle school is asked before the primary one,
            // so with both unlocked the combined layer shows. With neither, the layer stays empty.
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
        // Depends on FromGuihua alone; DisplayLandPrice, which decides for Com types, is not
        // consulted here.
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
        // Tested before the product lookup, so these types show pollution even when productOf
        // would name a product for them.
        choice.layer = "Pollution";
    } else if (const std::string_view product = productOf ? productOf(type) : std::string_view{}; !product.empty()) {
        // Only a non-empty product leads here, and it is passed on with the layer so the industry
        // view can show that product.
        choice.layer = "Industry";
        choice.product = product;
    } else if (BlockStaticData::IsUniqueBuilding(type)) {
        // Reached only when no product was found, so a unique building that has one shows the
        // industry layer instead.
        if (DisplayLandPrice) choice.layer = "LandPrice";
    }
    return choice;
}

}  // namespace veltrane::windows
