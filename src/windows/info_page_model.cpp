/*
 * Gathers the figures of one tile into a plain InfoPage value, apart from any drawing. InfoPageOf
 * tests the type for several kinds that may overlap, such as zone, catalogue building, unique
 * building, school or hotel, and each kind that applies adds its lines through Lines. The order of
 * these blocks matters, because a later line takes over an earlier one with the same key. The
 * button names set here are what LineActionOf later turns into actions.
 */
#include "windows/info_page_model.h"

#include "construction/building_running.h"
#include "economy/maintenance.h"
#include "economy/officer.h"
#include "economy/research_manager.h"
#include "economy/trade_manager.h"
#include "kit/window_ids.h"
#include "localisation/num_tool.h"
#include "localisation/text_markup.h"
#include "map/zone_demand.h"
#include "simulation/satisfaction_manager.h"
#include "tables/block_static_data.h"
#include "tables/city_level_static_data.h"

#include <algorithm>
#include <cmath>

namespace veltrane::windows {
namespace {

using localisation::FigureText;
using tables::BlockStaticData;

class Lines {
public:
    explicit Lines(const construction::Worksite& site) : site_(site) {}

    // A line found by its key is reset before it is filled, so no ring, button or tip of the
    // earlier one remains, but it keeps its place in the list. The returned reference holds until
    // the next Add, which may grow the vector and move its lines: finish one line before adding
    // another.
    InfoLine& Add(std::string key, std::string value, std::string icon) {
        const auto same = std::find_if(lines_.begin(), lines_.end(), [&](const InfoLine& line) { return line.key == key; });
        InfoLine& line = same != lines_.end() ? *same : lines_.emplace_back();
        line = InfoLine{};
        line.key = std::move(key);
        line.value = std::move(value);
        line.icon = std::move(icon);
        return line;
    }
    std::string N(float value, int32_t decimals) const { return site_.ShortNum(value, decimals); }
    std::string Monthly(float value) const { return N(value, 1) + "/" + site_.T("月"); }
    // Moves the lines out, so it comes after the last Add.
    std::vector<InfoLine> Take() { return std::move(lines_); }

private:
    const construction::Worksite& site_;
    std::vector<InfoLine> lines_;
};

std::string_view ZoneIcon(std::string_view type) {
    if (type == "Res") return "Population";
    if (type == "Com") return "Com";
    if (type == "Man") return "Goods";
    return "Office";
}

}  // namespace

NeedShown LeastSatisfiedNeed(const construction::Worksite& site, const state::TileData& tile) {
    if (tile.MinSatisfactionRate >= 100) return {site.T("无"), ""};
    const float rate = tile.MinSatisfactionRate;
    return {site.T(tile.MinSatisfaction.view()) + " " + std::to_string(static_cast<int64_t>(rate)) + "%",
            rate < simulation::SatisfactionManager::RedValue      ? "Red"
            : rate < simulation::SatisfactionManager::YellowValue ? "Yellow"
                                                                   : "Green"};
}

std::optional<float> MonthlyUpkeep(game::GameContext& context, const construction::Worksite& site, const state::TileData& tile) {
    const tables::TableRecord& record = BlockStaticData::FindBigBuildingData(tile.BlockType.view());
    const tables::TableValue* maintain = record.Find("Maintain");
    // The catalogue's figure, which may be stored as a float or an integer, serves as a yes or no
    // here: it must be above 0. The amount itself is worked out by GetMaintainCostByTile for this
    // tile. A missing or zero figure gives nullopt, and InfoPageOf then leaves the line out.
    const bool hasUpkeep = maintain && ((maintain->Kind() == tables::ValueKind::Float32 && maintain->Float32Value() > 0) ||
                                        (maintain->Kind() == tables::ValueKind::Int32 && maintain->Int32Value() > 0));
    if (!hasUpkeep) return std::nullopt;
    return economy::MaintainManager::GetMaintainCostByTile(tile, 0, site.City(), context.Get<economy::MaintainState>());
}

// The three sizes of a primary or middle school read the same pair of fields. Types are matched by
// their exact name, so a type not named here gets no pupils' line.
std::optional<SchoolSeats> SchoolSeatsOf(const state::TileData& tile) {
    const std::string_view type = tile.BlockType.view();
    if (type == "PrimarySchool" || type == "BigPrimarySchool" || type == "HugePrimarySchool") {
        return SchoolSeats{tile.ComeForPrimarySchool, tile.PrimarySchoolCapacity, "Primary"};
    }
    if (type == "MiddleSchool" || type == "BigMiddleSchool" || type == "HugeMiddleSchool") {
        return SchoolSeats{tile.ComeForMiddleSchool, tile.MiddleSchoolCapacity, "Middle"};
    }
    if (type == "University") return SchoolSeats{tile.ComeForUniversity, tile.UniversityCapacity, "University"};
    return std::nullopt;
}

// The figure is floored before the limits are tested: 24.9 becomes 0.24 and is Red, 25 is Orange,
// 74.9 is still Orange, 75 is Green and 99.9 stays Green. DarkGreen starts at 100. Zero and
// negative figures are lifted to 0.01 and are Red.
RingColour RingColourOf(float figure) {
    const float fill = std::max(std::floor(figure) / 100.0f, 0.01f);
    if (fill < 0.25f) return RingColour::Red;
    if (fill < 0.75f) return RingColour::Orange;
    if (fill < 1) return RingColour::Green;
    return RingColour::DarkGreen;
}

InfoPage InfoPageOf(game::GameContext& context, const construction::Worksite& site, const state::TileData& tile) {
    const state::GameData& city = site.City();
    const std::string type(tile.BlockType.view());
    InfoPage page;
    // A record index of 0 is shown as "#1".
    page.header = site.T(type) + "#" + std::to_string(city.GetBlockTypeRecordIndex(tile) + 1);
    Lines lines(site);
    // A tile with nothing built on it ends here with this one line, and gets neither a land price
    // nor an action button.
    if (type == "none") {
        lines.Add("财富吸引力", std::string(tile.WealthLevelMAX.view()), "");
        page.lines = lines.Take();
        return page;
    }
    const bool zone = BlockStaticData::IsFuncArea(type);
    const bool catalogue = BlockStaticData::IsCatalogueBuilding(type);
    const bool unique = BlockStaticData::IsUniqueBuilding(type);
    if (type == "Gov") {
        lines.Add("城市等级", tables::CityLevelStaticData::ReturnCityLevelTitleStr(city.NowCityLevel, site.Texts()), "").levelMark = true;
        // City level 3 gives 33.
        lines.Add("市长评分保护", FigureText(static_cast<float>(city.NowCityLevel + 30)), "MayorScore").valueTip =
            "影响范围内地块的最低市长评分，随着城市等级提升而提升。";
    }
    if (zone) {
        // Takes the place of the numbered header above. The keys in this block stay untranslated
        // because LineActionOf compares them as they are.
        page.header = site.T(tile.BlockType_WithWealthLevel());
        InfoLine& density = lines.Add("最大密度", map::BlockLevelToCNStr(tile.MaxLevel, site.Texts()), "Density");
        density.ring = tile.Happiness;
        density.showRing = true;
        density.button = "UpCircle";
        // A current level of 3 fills 3 * 0.25 = 0.75 of the bar.
        lines.Add("当前密度", map::BlockLevelToCNStr(tile.NowLevel, site.Texts()), "None").levelFill =
            static_cast<float>(tile.NowLevel) * 0.25f;
        const float limit = BlockStaticData::BlockLimitValue(tile, 0);
        const float progress = BlockStaticData::BlockProgressValue(tile);
        InfoLine& fill = lines.Add(BlockStaticData::BlockTypeProgressString(type, site.Texts()), FigureText(progress),
                                   std::string(ZoneIcon(type)));
        // A progress of 50 against a limit of 200 gives "25%". A limit of 0 or below gives "0%"
        // instead of a division by zero.
        fill.valueTip = std::to_string(limit > 0 ? static_cast<int64_t>(progress / limit * 100) : 0) + "%";
        lines.Add("税收", lines.N(tile.RealIncome, 1), "Tax");
    }
    if (zone || unique) {
        const NeedShown shown = LeastSatisfiedNeed(site, tile);
        InfoLine& need = lines.Add("最低满意度", shown.value, "MayorScore");
        need.button = "Fangdajing";
        need.valueColour = shown.colour;
    }
    if (const std::optional<SchoolSeats> seats = SchoolSeatsOf(tile)) {
        lines.Add("学生", lines.N(seats->students, 0) + "/" + lines.N(seats->places, 0), seats->icon);
    }
    if (catalogue) {
        if (const std::string_view* product = site.Registry().BuildingProductRecord.Find(type)) {
            const float produced = tile.GetLocalProduce(*product);
            lines.Add(localisation::ReplaceAll("{Product}" + site.T("产量"), "{Product}", site.T(*product)),
                      FigureText(produced), std::string(*product));
            const state::TradeData* trade = economy::TradeManager::GetTradeData(city, *product);
            // A product with no trade record counts as earning 0, so the line still appears.
            lines.Add(site.T("收入"), lines.Monthly(produced * (trade ? trade->AverageProduceIncome : 0.0f)), "Tax").valueTip =
                "产业收入=(产品总本地收入+总出口收入)/建筑数量";
        }
        if (const std::optional<float> upkeep = MonthlyUpkeep(context, site, tile)) {
            lines.Add(site.T("维护费"), lines.Monthly(*upkeep), "MaintainFee");
        }
        if (unique) {
            // Same key as the product's income, so for a unique building this figure replaces it.
            // A hotel's income below replaces either one in the same way.
            lines.Add(site.T("收入"), lines.Monthly(tile.BuildingRealIncome), "Tax").valueTip = "建筑收入=建筑最大收入*地块市长评分";
        }
        if (type.find("Hotel") != std::string::npos) {
            lines.Add(site.T("收入"), lines.N(tile.RealIncome, 0) + "/" + site.T("月"), "").valueTip = "酒店收入=入住客人*客人单价";
            lines.Add(site.T("住宿"), lines.N(tile.ComeForHotel, 0) + "/" + lines.N(tile.LocalHotel, 0), "");
        }
    }
    // A negative TotalWork leaves the line out, for "Res" as well, although its line shows two
    // other fields.
    if (tile.TotalWork >= 0) {
        if (type == "Res") {
            lines.Add(site.T("就业"), lines.N(tile.OutForWork, 0) + "/" + lines.N(tile.WorkAgePopulation, 0), "Work");
        } else {
            lines.Add(site.T("岗位"), lines.N(tile.TotalWorker, 0) + "/" + lines.N(tile.TotalWork, 0), "Work").valueTip = "WorkJobs";
        }
    }
    if (catalogue) {
        const auto* techs = context.Get<economy::ResearchState>().BlockTypeResearchDict.find(type);
        if (techs && !techs->empty()) {
            lines.Add(site.T("升级"), std::to_string(tile.HaveTech->size()) + "/" + std::to_string(techs->size()), "Research")
                .button = "UpCircle";
        }
        // Text and light both test IsClose before IsBlueprint. Keep the two orders equal, or a
        // closed blueprint would show the word of one state and the light of the other.
        InfoLine& running = lines.Add(site.T("运行状态"),
                                      site.T(tile.IsClose ? "关闭" : tile.IsBlueprint ? "蓝图" : "正常"), "ArrowMidGreen");
        running.button = tile.IsClose ? "RedLightButton" : tile.IsBlueprint ? "BlueLightButton" : "GreenLightButton";
    }
    // The price's parts are the tooltip of its figure.
    lines.Add(site.T("地价"), lines.N(tile.LandPrice, 0), "LandPrice").valueTip = "LandPrice";
    page.lines = lines.Take();

    if (type == "ResearchLab") {
        page.actionLabel = site.T("打开研究窗口");
        page.actionWindow = kit::kResearchWindow;
    } else if (type == "Gov") {
        page.actionLabel = site.T("城市报告");
        page.actionWindow = kit::kReportWindow;
        page.officerLabel = site.T("城市规划局局长");
        page.officerLocked = city.NowCityLevel < economy::OfficerWindowClass::OfficeUnlockCityLevel;
    } else if (type == "TradeCenter") {
        page.actionLabel = site.T("打开贸易中心");
        page.actionWindow = kit::kTradeCenterWindow;
    }
    // Comes last so that it overrides the label chosen by type and clears its window. Label and
    // blueprintPrice use the same figure, so the price shown is the one handed on.
    if (tile.IsBlueprint) {
        page.blueprint = true;
        page.blueprintPrice = construction::BuildingRunning::BlueprintCost(site, tile);
        page.actionLabel = localisation::ReplaceAll(site.T("花费{Cost}资金建造"), "{Cost}", site.ShortNum(page.blueprintPrice, 0)) +
                           "(Enter)";
        page.actionWindow.clear();
    }
    return page;
}

}  // namespace veltrane::windows
