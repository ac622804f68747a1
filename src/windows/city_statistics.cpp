/*
 * Turns the running city's numbers into lines, captions and shares ready to draw, without touching
 * a window or changing the city. Each function reads its arguments and returns a new value, so
 * they can be called in any order and as often as a window refreshes. Texts leave here mostly as
 * keys, to be translated later. The order of the lines is the order in which the windows first
 * create their rows.
 */
#include "windows/city_statistics.h"

#include "localisation/text_context.h"
#include "localisation/text_lookup.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace veltrane::windows {
namespace {

using localisation::FigureText;

// Joins the figures with a slash and puts none before the first: two values give "a/b", a single
// one gives just "a".
std::string Figures(std::initializer_list<float> values) {
    std::string text;
    for (const float value : values) {
        if (!text.empty()) text += '/';
        text += FigureText(value);
    }
    return text;
}

// Copies a sector's block types out of the map and sorts them by GDP, largest first. The sort is
// stable, so types of equal GDP keep the map's order and do not depend on the sorting for their
// places.
GdpSector Sector(float gdp, float share, const state::Map<std::string, float>& byType) {
    GdpSector sector{gdp, share, {}};
    for (const auto& [type, value] : byType.Get()) sector.entries.emplace_back(type, value);
    std::stable_sort(sector.entries.begin(), sector.entries.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return sector;
}

}  // namespace

// The totals and the balance are the city's stored figures, not sums of the lines above them.
// Within one list each key has to be unique, because the balance window finds its row by the key;
// "独特建筑" may stand in both lists since each has its own rows.
BalanceSheet ComposeBalanceSheet(const state::GameData& city) {
    BalanceSheet sheet;
    sheet.income = {
        {"Tax", "住宅区税收", city.TotalResTax},
        {"Tax", "商业区税收", city.TotalComTax},
        {"Tax", "工业区税收", city.TotalManTax},
        {"Tax", "办公区税收", city.TotalOfficeTax},
        {"Tax", "本地销售", city.TotalLocalSales},
        {"Tax", "出口", city.TotalExportIncome},
        {"Unique", "独特建筑", city.TotalBuildingIncome},
        {"", "总收入", city.TotalIncome},
    };
    sheet.expenses = {
        {"Eletric", "能源", city.TotalEnergyCost},
        {"Food", "产业", city.TotalIndustryCost},
        {"Safe", "公共服务", city.TotalPublicServiceCost},
        {"Primary", "教育", city.TotalEduCost},
        {"Park", "环境", city.TotalEnvironmentCost},
        {"BusStation", "交通", city.TotalTransportationCost},
        {"Research", "研究", city.TotalResearchCost},
        {"Tax", "进口", city.TotalImportCost},
        {"Unique", "独特建筑", city.TotalUniqueBuildingCost},
        {"Tax", "官员", city.TotalOfficerCost},
        {"Tax", "贷款", city.TotalLoanCost},
        {"", "总支出", city.TotalCost},
    };
    sheet.balance = city.Balance;
    return sheet;
}

// Looks for parts of the name anywhere in `kind`, and the first match in each chain wins. A kind
// holding "Low" and "Res" gives "低财富", a line break and "住宅区"; one with no known part gives an
// empty caption.
engine::ui::TextValue DemandCaption(std::string_view kind) {
    using engine::ui::TextValue;
    TextValue caption;
    const auto has = [kind](std::string_view part) { return kind.find(part) != std::string_view::npos; };
    const char* wealth = has("Low") ? "低财富" : has("Mid") ? "中财富" : has("High") ? "高财富" : nullptr;
    if (wealth) caption = TextValue::Key(wealth).Then(std::string("\n"));
    const char* zone = has("Res") ? "住宅区" : has("Com") ? "商业区" : has("Man") ? "工业区" : has("Office") ? "办公区" : nullptr;
    if (zone) caption.Then(TextValue::Key(zone));
    return caption;
}

std::vector<GlobalDataLine> GlobalDataLines(const state::GameData& city) {
    const auto header = [](std::string_view key) { return GlobalDataLine{true, {key}, {}}; };
    // The keys are views of string literals, so the lines can be returned and kept without owning
    // the characters.
    const auto line = [](std::vector<std::string_view> keys, std::string value) {
        return GlobalDataLine{false, std::move(keys), engine::ui::TextValue::Literal(std::move(value))};
    };
    // A city may have no map data; its three population figures are then written as 0.
    const state::MapData* map = city.mapData.get();
    // Where a line has two figures for power or water, demand comes before production, both
    // rounded down: 12.7 and 20.2 are passed on as 12 and 20. The statistics window names a row by
    // its joined keys, so two lines with the same keys in the same order would share one row.
    std::vector<GlobalDataLine> lines{
        header("能源"),
        line({"供电"}, Figures({std::floor(city.GetTotalDemand("Eletric")), std::floor(city.GetTotalProduce("Eletric"))})),
        line({"供水"}, Figures({std::floor(city.GetTotalDemand("Water")), std::floor(city.GetTotalProduce("Water"))})),
        header("人口"),
        line({"低财富", "人口"}, Figures({map ? map->LowPopulation : 0.0f})),
        line({"中财富", "人口"}, Figures({map ? map->MidPopulation : 0.0f})),
        line({"高财富", "人口"}, Figures({map ? map->HighPopulation : 0.0f})),
        header("工作"),
        line({"低财富", "工作", "使用率"}, Figures({city.TotalLowWorkUse, city.TotalLowWork})),
        line({"中财富", "工作", "使用率"}, Figures({city.TotalMidWorkUse, city.TotalMidWork})),
        line({"高财富", "工作", "使用率"}, Figures({city.TotalHighWorkUse, city.TotalHighWork})),
        header("商业"),
        line({"低财富商业需求"}, Figures({city.TotalLowComDemandMet, city.TotalLowComDemand})),
        line({"中财富商业需求"}, Figures({city.TotalMidComDemandMet, city.TotalMidComDemand})),
        line({"高财富商业需求"}, Figures({city.TotalHighComDemandMet, city.TotalHighComDemand})),
        line({"已生产商品/总商品需求"}, Figures({city.GoodsProduce, city.TotalGoodsDemand})),
        header("办公"),
        line({"低财富", "办公"}, Figures({city.TotalLowOfficeDemandMet, city.TotalLowOfficeDemand})),
        line({"中财富", "办公"}, Figures({city.TotalMidOfficeDemandMet, city.TotalMidOfficeDemand})),
        line({"高财富", "办公"}, Figures({city.TotalHighOfficeDemandMet, city.TotalHighOfficeDemand})),
        header("教育"),
        line({"小学生在读/数量/学位"},
             Figures({city.AllStudingPrimaryStudent, city.AllPrimaryStudent, city.AllPrimaryCapacity})),
        line({"中学生在读/数量/学位"}, Figures({city.AllStudingMiddleStudent, city.AllMiddleStudent, city.AllMiddleCapacity})),
        line({"大学生在读/数量/学位"},
             Figures({city.AllStudingUniversityStudent, city.AllUniversityStudent, city.AllUniversityCapacity})),
        header("地价"),
        line({"总地价"}, Figures({city.TotalLandPrice})),
        line({"最高地价"}, Figures({city.MaxLandPrice})),
        line({"平均地价"}, Figures({city.AverageLandPrice})),
        header("其他"),
        GlobalDataLine{false, {"总污染"}, engine::ui::TextValue::Number(city.TotalPollution, 0)},
    };
    return lines;
}

engine::ui::TextValue GlobalDataLabel(const GlobalDataLine& line, std::string_view language) {
    engine::ui::TextValue label;
    const std::string blank(localisation::TextLookup::Blank(language));
    // The blank goes between keys and not before the first; a language whose blank is empty gets
    // the texts joined directly.
    for (std::size_t i = 0; i < line.keys.size(); ++i) {
        if (i > 0 && !blank.empty()) label.Then(blank);
        label.Then(engine::ui::TextValue::Key(std::string(line.keys[i])));
    }
    return label;
}

GdpView ComposeGdpView(const state::GameData& city) {
    GdpView view;
    view.total = city.TotalGDP;
    view.perCapita = city.PerCapitaGDP;
    view.perLand = city.PerLandGDP;
    float p1 = 0, p2 = 0, p3 = 0;
    // Without a positive total the shares stay 0, which also avoids dividing by zero. The third
    // share is what the others leave, so the three fill the bar: with a total of 100 and sectors
    // of 20 and 30 they are 0.2, 0.3 and 0.5.
    if (city.TotalGDP > 0) {
        p1 = city.TotalFirstIndustryGDP / city.TotalGDP;
        p2 = city.TotalSecondIndustryGDP / city.TotalGDP;
        p3 = 1 - p1 - p2;
    }
    view.sectors = {Sector(city.TotalFirstIndustryGDP, p1, city.FirstIndustryGDPDict),
                    Sector(city.TotalSecondIndustryGDP, p2, city.SecondIndustryGDPDict),
                    Sector(city.TotalThirdIndustryGDP, p3, city.ThirdIndustryGDPDict)};
    return view;
}

// Any type with "Man" in its name becomes exactly "Man"; all others keep their own name as the
// picture's name.
std::string GdpPictureName(std::string_view blockType) {
    return blockType.find("Man") != std::string_view::npos ? std::string("Man") : std::string(blockType);
}

}  // namespace veltrane::windows
