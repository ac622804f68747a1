/*
 * Turns one map tile into the rows, the button choices and the honour line of the detail window,
 * without touching a window object. DetailViewOf walks through sections chosen by the tile's block
 * type and appends to Rows, so the order of its calls is the order on screen. A tile of type
 * "none" leaves early with one row; other types end with the land price block. Nothing is kept
 * between calls, so fresh figures need a fresh call.
 */
#include "windows/detail_window_model.h"

#include "localisation/text_markup.h"
#include "map/zone_demand.h"
#include "tables/block_static_data.h"
#include "windows/info_page_model.h"

#include <algorithm>
#include <cmath>

namespace veltrane::windows {
namespace {

using tables::BlockStaticData;

// Collects rows in the order their names first appear, with no name held twice. It keeps only a
// reference to the site, so it must not outlive it.
class Rows {
public:
    explicit Rows(const construction::Worksite& site) : site_(site) {}

    // A row of an earlier name is written again where it stands.
    DetailRow& Add(std::string key, std::string value, std::string name = "") {
        // The name falls back to the text key, so two rows with the same key need an explicit
        // name. "市长评分" is both the score and the tax deduction; without "MayorScoreReduce" the
        // deduction would overwrite the score.
        if (name.empty()) name = key;
        const auto same = std::find_if(rows_.begin(), rows_.end(), [&](const DetailRow& row) { return row.name == name; });
        // The reference returned points into the vector, and a later Add may move the rows. Set
        // the tip, button or picture before adding the next one.
        DetailRow& row = same != rows_.end() ? *same : rows_.emplace_back();
        // A rewritten row loses its old tip, button, colour and sub mark, so the caller must set
        // again whatever should stay.
        row = DetailRow{};
        row.name = std::move(name);
        row.key = std::move(key);
        row.value = std::move(value);
        return row;
    }
    DetailRow& Sub(std::string key, std::string value, std::string name = "") {
        DetailRow& row = Add(std::move(key), std::move(value), std::move(name));
        row.sub = true;
        return row;
    }
    std::string N(float value, int32_t decimals) const { return site_.ShortNum(value, decimals); }
    // A deduction: the figure after a minus sign.
    std::string Less(float value, int32_t decimals) const {
        std::string text = "-";
        text += N(value, decimals);
        return text;
    }
    std::string Pair(float a, float b) const { return N(a, 0) + "/" + N(b, 0); }
    std::vector<DetailRow> Take() { return std::move(rows_); }

private:
    const construction::Worksite& site_;
    std::vector<DetailRow> rows_;
};

// Cuts toward zero instead of rounding: 79.9 gives "79" and -0.5 gives "0".
std::string Truncated(float value) { return std::to_string(static_cast<int64_t>(std::trunc(value))); }

}  // namespace

DetailView DetailViewOf(game::GameContext& context, const construction::Worksite& site, const state::TileData& tile) {
    const std::string type(tile.BlockType.view());
    DetailView view;
    // Set before the early return below, so a tile of type "none" carries this flag and the honour
    // line too.
    view.densityDown = tile.NowLevel > 1;
    view.honour = site.T("市民荣誉证书") + " " + site.T("剩余") + ": " + site.ShortNum(site.City().CitizenHonor, 2);
    Rows rows(site);
    if (type == "none") {
        rows.Add("财富吸引力", site.T(tile.WealthLevelMAX.view()));
        view.rows = rows.Take();
        return view;
    }
    const bool zone = BlockStaticData::IsFuncArea(type);
    if (zone) {
        rows.Add("幸福度", Truncated(tile.Happiness)).tip = "TileHappiness";
        rows.Add("市长评分", Truncated(tile.MayorScore));
        DetailRow& density = rows.Add("最大密度", map::BlockLevelToCNStr(tile.MaxLevel, site.Texts()));
        density.button = DetailButton::RaiseDensity;
        // Grey while the raise is not open, so the player sees it before clicking.
        const auto& canRaise = site.Services().CanUpgradeDensity;
        // The service is tested before it is called, so an unset one counts as not open. The
        // button stays on the row either way; only the picture differs.
        density.picture = canRaise && canRaise(tile) ? "UpCircle" : "UpCircleGray";
        const float amount = BlockStaticData::BlockProgressValue(tile);
        const float capacity = BlockStaticData::BlockLimitValue(tile, 0);
        // 150 of 400 gives 37.5 and shows as 37. A capacity of 0 or less shows 0 instead of
        // dividing by it.
        const std::string percent = capacity > 0 ? Truncated(amount / capacity * 100) : "0";
        // The key changes with the zone type, so the row gets the fixed name "Progress" and can be
        // found in every zone.
        rows.Add(BlockStaticData::BlockTypeProgressString(type, site.Texts()),
                 localisation::FigureText(amount) + "(" + percent + "%)", "Progress");
        if (type == "Res") {
            rows.Add("就业", rows.Pair(tile.TotalWorker, tile.WorkAgePopulation)).tip = "ResJob";
            rows.Add("商业", rows.Pair(tile.OutForCom, tile.LocalComDemand)).tip = "ResCom";
        } else {
            rows.Add("岗位", rows.Pair(tile.TotalWorker, tile.TotalWork)).tip = "WorkJobs";
        }
        if (type == "Com") {
            rows.Add("需要商品", rows.Pair(tile.GoodDemand_MeetByLocal, tile.LocalGoodDemand));
            rows.Add("提供商业", rows.Pair(tile.ComeForCom, tile.LocalCom)).button = DetailButton::ResetCustomers;
        }
        if (type == "Man") {
            // The cap of 16 applies to the figure shown; the tile itself is not changed.
            rows.Add("劳工教育等级", Truncated(std::min(tile.LaborEduLevel, 16.0f)));
            rows.Add("提供商品", rows.Pair(tile.OutputGoods, tile.LocalGood)).button = DetailButton::ResetBuyers;
            rows.Add("污染", rows.N(tile.Pollution, 0));
        }
        rows.Add("税收", rows.N(tile.RealIncome, 1));
        rows.Sub("基础税收", rows.N(tile.BaseIncome, 1));
        // The mayor score's deduction from the tax, a row of its own beside the score's.
        rows.Sub("市长评分", rows.Less(tile.WorkRateReduceIncome, 1), "MayorScoreReduce");
        // A sub-row belongs to the row above it by position alone, so this one has to come before
        // the next main row.
        if (type == "Com") rows.Sub("可售商品", rows.Less(tile.ComGoodstReduceIncome, 1));
    }
    if (zone || BlockStaticData::IsUniqueBuilding(type)) {
        const NeedShown need = LeastSatisfiedNeed(site, tile);
        DetailRow& row = rows.Add("最低满意度", need.value);
        row.valueColour = need.colour;
        row.button = DetailButton::Satisfaction;
    }
    if (const std::optional<SchoolSeats> seats = SchoolSeatsOf(tile)) rows.Add("学生", rows.Pair(seats->students, seats->places));
    if (BlockStaticData::IsCatalogueBuilding(type)) {
        const std::string month = "/" + site.T("月");
        if (const std::optional<float> upkeep = MonthlyUpkeep(context, site, tile)) rows.Add("维护费", rows.N(*upkeep, 1) + month);
        if (tile.BuildingRealIncome > 0) {
            rows.Add("收入", rows.N(tile.BuildingRealIncome, 1) + month).tip = "建筑收入=建筑最大收入*本地块就业率";
        }
    }
    // A working zone already has a "岗位" row from above. The equal name rewrites it where it
    // stands, now with the rate: 30 of 60 at a WorkRate of 0.5 ends in "(50%)". A building that is
    // no zone gets its row here, at the end of the list so far.
    if (type != "Res" && tile.TotalWork > 0) {
        rows.Add("岗位", rows.Pair(tile.TotalWorker, tile.TotalWork) + "(" + Truncated(tile.WorkRate * 100) + "%)").tip = "WorkJobs";
    }
    rows.Add("地价", rows.N(tile.LandPrice, 0));
    rows.Sub("原始地价", rows.N(tile.OriginLandPrice, 0));
    rows.Sub("建筑加成", rows.N(tile.BuildingLandPrice_Show, 0));
    rows.Sub("商业加成", rows.N(tile.ComLandPrice, 0));
    rows.Sub("办公加成", rows.N(tile.OfficeLandPrice, 0));
    rows.Sub("污染地价", rows.Less(tile.PollutionReduceLandPrice, 0));
    view.rows = rows.Take();
    return view;
}

}  // namespace veltrane::windows
