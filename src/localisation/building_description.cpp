#include "localisation/building_description.h"

#include "localisation/text_markup.h"

#include <algorithm>

namespace veltrane::localisation {
namespace {

constexpr std::string_view kGreen = "<Color=#6BDA7C>";
constexpr std::string_view kBlue = "<Color=#35B0DD>";
constexpr std::string_view kRed = "<Color=#DA7B6B>";
constexpr std::string_view kClose = "</Color>";

std::string Coloured(std::string_view colour, std::string_view text) {
    return std::string(colour) + std::string(text) + std::string(kClose);
}

const std::string* Lookup(const std::vector<std::pair<std::string, std::string>>& pairs, std::string_view key) {
    for (const auto& [first, second] : pairs) {
        if (first == key) {
            return &second;
        }
    }
    return nullptr;
}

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

std::string GetBuildingInfo(const BuildingRecord& record, std::string_view pageCategory,
                            const BuildingDescriptionFacts& facts, const TextContext& texts) {
    const std::string& name = record.name;
    std::string text = texts.T(record.description);
    const std::string product = record.products.empty() ? std::string() : record.products.front();

    if (text.find("{ProduceValue}") != std::string::npos && !record.productsValue.empty()) {
        text = ReplaceAll(std::move(text), "{ProduceValue}", FigureText(record.productsValue.front()));
    }
    if (text.find("{SourceName}") != std::string::npos) {
        text = ReplaceAll(std::move(text), "{SourceName}", Coloured(kBlue, texts.T(product)));
    }
    if (pageCategory == "Industry" || pageCategory == "Unique") {
        text = ReplaceAll(std::move(text), "{Num}", facts.shortNumber(record.income, texts));
    }

    if (const std::string* terrain = Lookup(facts.terrainIndustries, name)) {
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
    for (const std::string& resource : facts.resourcesNeeded) {
        const std::string* producer = Lookup(facts.producerOfResource, resource);
        if (producer != nullptr && *producer == name) {
            text += ReplaceAll(texts.T("必须建在拥有{SourceBlockType}资源的地块。"), "{SourceBlockType}", texts.T(resource));
        }
    }
    for (const auto& limit : facts.buildLimits) {
        if (limit.building == name && limit.value > 0) {
            std::string line = texts.T(LimitTemplate(limit.zone));
            line = ReplaceAll(std::move(line), "{LimitBlockName}", Coloured(kGreen, texts.T(limit.zone)));
            line = ReplaceAll(std::move(line), "{LimitBlockValue}", FigureText(limit.value));
            text += '\n';
            text += line;
        }
    }
    const std::string_view type = record.type;
    if ((type == "Traffic" || type == "PublicService" || type == "Environment" || type == "Edu") &&
        name != "MonumentTower") {
        text += '\n';
        text += Coloured(kRed, texts.T("建造得越多，维护费越高。"));
    }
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
    if (std::find(facts.uniqueBuildings.begin(), facts.uniqueBuildings.end(), name) != facts.uniqueBuildings.end()) {
        const std::string price = facts.shortNumber(facts.minimumLandPrice(name), texts);
        text += '\n';
        text += Coloured(kRed, ReplaceAll(texts.T("建造时地价不低于{LandPrice}。"), "{LandPrice}", price));
    }
    if (record.effectRange >= 1) {
        text += "\n【";
        text += texts.T("影响范围");
        text += ' ';
        text += std::to_string(record.effectRange);
        text += "】";
        text += GeneraEffectText(record.figures, false, texts);
    }
    if (name == "NuclearPowSta") {
        std::string penalty = texts.T("周围{Num}格的市长评分降为0，地价下降{Value}%");
        penalty = ReplaceAll(std::move(penalty), "{Num}", std::to_string(record.effectRange));
        text += ReplaceAll(std::move(penalty), "{Value}", FigureText(facts.nuclearLandPriceFactor * 100));
    }
    if (product == "Water") {
        text += texts.T("受到污染将无法供水。");
    }
    return text;
}

}  // namespace veltrane::localisation
