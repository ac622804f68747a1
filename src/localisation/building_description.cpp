/*
 * Composes the information text of one building from its table record, the trade and limit rules
 * and the block registry. GetBuildingInfo starts from the translated description, fills in its
 * placeholders, and then appends sentences chosen by the building's name, type, product and effect
 * range. The order of the blocks is the order the player reads. Sentences are translated as
 * templates with their placeholders still in place and filled afterwards, so one template serves
 * many buildings. Nothing is kept between calls.
 */
#include "localisation/building_description.h"

#include "localisation/effect_texts.h"
#include "localisation/num_tool.h"
#include "localisation/text_markup.h"
#include "tables/block_static_data.h"

#include <utility>

namespace veltrane::localisation {
namespace {

constexpr std::string_view kGreen = "<Color=#6BDA7C>";
constexpr std::string_view kBlue = "<Color=#35B0DD>";
constexpr std::string_view kRed = "<Color=#DA7B6B>";
constexpr std::string_view kClose = "</Color>";

// Closes the tag it opens, so coloured pieces can be joined or put into a template without the
// colour running on.
std::string Coloured(std::string_view colour, std::string_view text) {
    return std::string(colour) + std::string(text) + std::string(kClose);
}

// The short number form with no decimals and no plus sign.
std::string Short(float value, const TextContext& texts) {
    return NumTool::ShortNum(value, 0, false, texts);
}

// The first match wins. The pointer leads into `pairs` and is good only while that vector is
// unchanged; null means no entry.
const std::string* Lookup(const std::vector<std::pair<std::string, std::string>>& pairs, std::string_view key) {
    for (const auto& [first, second] : pairs) {
        if (first == key) {
            return &second;
        }
    }
    return nullptr;
}

// Matches part of the zone name, so "LowCom" and "HighCom" share the commerce sentence. A zone
// that matches none of the three, such as "MidMan", gets the sentence about goods.
std::string_view LimitTemplate(std::string_view zone) {
    if (zone.find("Com") != std::string_view::npos) {
        return "{LimitBlockName}(及以上)每拥有{LimitBlockValue}商业，可建造数量+1。";
    }
    if (zone.find("Office") != std::string_view::npos) {
        return "{LimitBlockName}(及以上)每拥有{LimitBlockValue}办公，可建造数量+1。";
    }
    if (zone.find("Res") != std::string_view::npos) {
        return "{LimitBlockName}(及以上)每拥有{LimitBlockValue}人口，可建造数量+1。";
    }
    return "{LimitBlockName}(及以上)每生产{LimitBlockValue}商品，可建造数量+1。";
}

}  // namespace

std::string GetBuildingInfo(const tables::TableRecord& rightData, std::string_view guihuaTypeBig,
                            const TextContext& texts, const tables::BlockRegistry& registry,
                            const ComposedTextRules& rules) {
    const std::string_view name = rightData.Text("Name");
    const std::string_view type = rightData.Text("Type");
    std::string text = texts.T(rightData.Text("Description"));
    const std::string_view product = tables::BlockStaticData::FirstProduct(rightData);

    // A description that asks for a production figure its record lacks keeps the placeholder.
    if (text.find("{ProduceValue}") != std::string::npos && !rightData.IsNull("ProductsValue") &&
        !rightData.FloatList("ProductsValue").empty()) {
        // Only the first figure of the list is quoted, even when the record holds several.
        text = ReplaceAll(std::move(text), "{ProduceValue}", FigureText(rightData.FloatList("ProductsValue").front()));
    }
    if (text.find("{SourceName}") != std::string::npos) {
        text = ReplaceAll(std::move(text), "{SourceName}", Coloured(kBlue, texts.T(product)));
    }
    // In other categories a "{Num}" in the description is left as it stands.
    if (guihuaTypeBig == "Industry" || guihuaTypeBig == "Unique") {
        text = ReplaceAll(std::move(text), "{Num}", Short(rightData.Float32("Income"), texts));
    }

    // With the game's rules "FishingPier" finds "Seaside", and both sentences below name that
    // terrain: one as the condition for building, one as the bonus for neighbours.
    if (const std::string* terrain = Lookup(rules.terrainIndustries, name)) {
        const std::string colouredTerrain = Coloured(kGreen, texts.T(*terrain));
        text += ReplaceAll(texts.T("必须建在{NeedTerrianType}旁边。"), "{NeedTerrianType}", colouredTerrain);
        text += ReplaceAll(texts.T("每邻接1个{BonusBlockType}，产量+10%（最大30%）。"), "{BonusBlockType}", colouredTerrain);
    }
    if (name == "WindPowerStation") {
        text += Coloured(kGreen, texts.T("靠近海边产量+50%，靠近山地产量+30%。"));
    }
    if (name == "Farm" || name == "FishingPier") {
        text += Coloured(kRed, texts.T("受到污染时产量会减少。"));
    }
    for (const std::string& resource : rules.resourcesNeeded) {
        // The sentence goes only to the building the registry names as the producer of the
        // resource; a resource without a producer adds nothing.
        const std::string_view* producer = registry.ProduceFromBuildingDict.Find(resource);
        if (producer != nullptr && *producer == name) {
            text += ReplaceAll(texts.T("必须建在拥有{SourceBlockType}资源的地块。"), "{SourceBlockType}", texts.T(resource));
        }
    }
    for (const auto& limit : rules.buildLimits) {
        // Limits of -1 mark buildings allowed once and get no line here. "SmallBank" with "LowCom"
        // and 30000 gets one, telling that each 30000 of commerce allows another. There is no
        // break, so a building with several limits gets a line for each.
        if (limit.building == name && limit.value > 0) {
            std::string line = texts.T(LimitTemplate(limit.zone));
            line = ReplaceAll(std::move(line), "{LimitBlockName}", Coloured(kGreen, texts.T(limit.zone)));
            line = ReplaceAll(std::move(line), "{LimitBlockValue}", FigureText(limit.value));
            text += '\n';
            text += line;
        }
    }
    // The monument tower is left out by name, whatever its type.
    if ((type == "Traffic" || type == "PublicService" || type == "Environment" || type == "Edu") &&
        name != "MonumentTower") {
        text += '\n';
        text += Coloured(kRed, texts.T("建造得越多，维护费越高。"));
    }
    // The percentages are part of the sentences themselves and do not come from `rules`, so a
    // change of those bonuses has to be made here and in the translations.
    const std::pair<std::string_view, std::string_view> towerBonuses[] = {
        {"FirmamentTower", "工商业对中财富办公的需求刺激效果提升25%。"},
        {"DiamondTower", "工商业对高财富办公的需求刺激效果提升25%。"},
        {"SpiralTower", "CBD专区的岗位提升效果，额外增加10%。"},
    };
    for (const auto& [tower, bonus] : towerBonuses) {
        if (name == tower) {
            text += '\n';
            text += Coloured(kBlue, texts.T(bonus));
        }
    }
    // The price is a hundredth of the income: an income of 50000 asks for a land price of 500.
    if (registry.UniqueBuildingList.Contains(name)) {
        // The land price a building with an income needs at its first density level.
        const std::string price = Short(rightData.Float32("Income") / 100, texts);
        text += '\n';
        text += Coloured(kRed, ReplaceAll(texts.T("建造时地价不低于{LandPrice}。"), "{LandPrice}", price));
    }
    const std::int32_t range = rightData.Int32("EffectRange");
    // A range below 1 drops the heading and the effect line together, even if the record has
    // effects.
    if (range >= 1) {
        text += "\n【";
        text += texts.T("影响范围");
        text += ' ';
        text += std::to_string(range);
        text += "】";
        // Passing false leaves out the commute time, which is read for facilities only.
        text += GeneraEffectText(rightData, false, texts);
    }
    if (name == "NuclearPowSta") {
        std::string penalty = texts.T("周围{Num}格的市长评分降为0，地价下降{Value}%");
        penalty = ReplaceAll(std::move(penalty), "{Num}", std::to_string(range));
        // The rule holds a share and the sentence wants a percentage: 0.75 is quoted as 75.
        text += ReplaceAll(std::move(penalty), "{Value}", FigureText(rules.nuclearLandPriceShare * 100));
    }
    if (product == "Water") {
        text += texts.T("受到污染将无法供水。");
    }
    return text;
}

}  // namespace veltrane::localisation
