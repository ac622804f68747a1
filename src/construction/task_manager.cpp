/*
 * Keeps the city's task list: reminders are added for tiles about to lose a level, reached and
 * expired tasks are taken out, and each task is worded for the windows. All of it works on the one
 * TaskDataList of the running city, and map markers go up and come down through the worksite. The
 * alert methods work out a target and share one adder, which turns duplicates away. The periodic
 * check first settles what has been reached and only then sweeps what has run out, so a target met
 * on the last day still counts.
 */
#include "construction/task_manager.h"

#include "construction/worksite.h"
#include "localisation/text_markup.h"
#include "state/text_lists.h"
#include "tables/area_land_price_static_data.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::construction {
namespace {

using tables::BlockStaticData;
using TaskRef = state::Ref<state::TaskData>;

// Only these three reminder types have a map marker, so DeleteTasks leaves the tile's icons alone
// for a satisfaction request or an unknown type.
bool IsMarkedReminder(const state::TaskData& task) {
    return task.IsReminder &&
           (task.TaskType == "DensityDown" || task.TaskType == "ProgressDown" || task.TaskType == "TechDown");
}

// A duplicate is judged by tile and kind of value alone, whatever the task type, so two tasks
// asking for the same value on one tile cannot both be added through AddReminder.
bool HasTask(const state::GameData& city, int32_t id, std::string_view valueType) {
    return std::any_of(city.TaskDataList->begin(), city.TaskDataList->end(), [&](const TaskRef& task) {
        return task && task->TileID == id && task->NeedValueType == valueType;
    });
}

void AddReminder(Worksite& site, const state::TileData& tile, std::string_view type, std::string_view valueType, float value,
                 std::string_view marker) {
    state::GameData& city = site.City();
    // The first notice stands: a repeated alert neither moves its deadline nor refreshes its
    // target, and it puts up no second marker.
    if (HasTask(city, tile.ID, valueType)) return;
    auto task = std::make_shared<state::TaskData>();
    task->IsReminder = true;
    task->TileID = tile.ID;
    task->TaskType = type;
    task->NeedValueType = valueType;
    task->NeedValue = value;
    task->StartDate = city.Date;
    // A reminder made on date 200 ends on 290, and ClearTimeOutTask drops it at the first check on
    // or after 290.
    task->EndDate = city.Date + TaskManager::TaskDays;
    city.TaskDataList->push_back(std::move(task));
    site.AddSplashIcon(tile, marker);
}

// Removes the tasks from the list; each reminder takes both markers off its tile.
void DeleteTasks(Worksite& site, const std::vector<TaskRef>& tasks) {
    // The tasks to delete come in a vector of their own with their own references, so erasing here
    // neither disturbs the loop nor ends a task that is still read below. Never pass the city's
    // list itself.
    std::vector<TaskRef>& list = *site.City().TaskDataList;
    for (const TaskRef& task : tasks) {
        const auto at = std::find(list.begin(), list.end(), task);
        if (at == list.end()) continue;
        list.erase(at);
        if (!task || !IsMarkedReminder(*task)) continue;
        if (const state::TileData* tile = site.Tile(task->TileID)) {
            site.RemoveSplashIcon(*tile, "Density");
            site.RemoveSplashIcon(*tile, "Tech");
        }
    }
}

// Land price and education count as reached when they equal the target, while density progress has
// to exceed it: with a target of 50, a value of exactly 50 meets the first two but not the third.
// An unknown type is never reached and leaves by its deadline.
bool ReminderReached(const state::TaskData& task, const state::TileData& tile) {
    if (task.TaskType == "DensityDown") return tile.LandPrice >= task.NeedValue;
    if (task.TaskType == "TechDown") return tile.LaborEduLevel >= task.NeedValue;
    if (task.TaskType == "ProgressDown") return BlockStaticData::BlockProgressValue(tile) > task.NeedValue;
    return false;
}

// The target is a percentage: with 150 present of 200 needed the tile stands at 75, which meets a
// target of 75 but not one of 80.
bool RequestReached(const Worksite& site, const state::TaskData& task, const state::TileData& tile) {
    const ConstructionServices& services = site.Services();
    const std::string_view kind = task.NeedValueType.view();
    const float need = services.ReturnNeedValue ? services.ReturnNeedValue(tile, kind) : 0.0f;
    if (need > 0) {
        const float now = services.ReturnNowValue ? services.ReturnNowValue(tile, kind) : 0.0f;
        return task.NeedValue <= now / need * 100.0f;
    }
    // Without a positive need there is nothing to divide by, so the request is judged by whether
    // the tile's effect list holds the named type.
    return state::ListHolds(tile.GuihuaSpecialEffectList, task.NeedBlockTypeName.view());
}

// Each reward is booked and its amount written into the text in the same pass, and a reward of any
// other name is skipped. The alert goes out last, once the text is filled in. Both hooks are
// optional; the rewards are paid even if neither is set.
void PayRequest(Worksite& site, const state::TaskData& task) {
    if (site.Hooks().TaskFinishAnimation) site.Hooks().TaskFinishAnimation();
    std::string text = site.T("完成了市民的需求！市民为您送来了感谢礼物:{Money}金钱、{CityPoints}城市发展点数");
    for (const auto& [reward, amount] : task.RewardDict.Get()) {
        if (reward == "Money") {
            site.MoneyChange(amount);
            text = localisation::ReplaceAll(std::move(text), "{Money}", site.ShortNum(amount, 2));
        } else if (reward == "CityPoints") {
            site.City().UpdateCityDevPoint(amount);
            text = localisation::ReplaceAll(std::move(text), "{CityPoints}", site.ShortNum(amount, 2));
        }
    }
    if (site.Hooks().QueueAlert) site.Hooks().QueueAlert(text);
}

}  // namespace

void TaskManager::AddLackOfLandPriceAlert(Worksite& site, const state::TileData& tile) {
    // The table key is the three parts run together: Com, High and 3 give ComHigh3. A key the
    // table lacks gives a target of 0.
    const std::string key = tile.BlockType.str() + tile.WealthLevel.str() + std::to_string(tile.NowLevel);
    const float need = tables::AreaLandPriceStaticData::Find(key).value_or(0.0f);
    AddReminder(site, tile, "DensityDown", "LandPrice", need, "Density");
}

void TaskManager::AddLackOfTechAlert(Worksite& site, const state::TileData& tile) {
    // Every wealth level other than High gets the middle target of 11.
    AddReminder(site, tile, "TechDown", "IQ", tile.WealthLevel == "High" ? HighScienceNeed : MidScienceNeed, "Tech");
}

void TaskManager::AddDensityDownAlert(Worksite& site, const state::TileData& tile, std::string_view NeedValueType) {
    // The target is the figure for one level below the present one, so a tile at level 4 is
    // measured against level 3.
    const float need = BlockStaticData::ReturnDensityByWealthLevel(tile.NowLevel - 1, tile.WealthLevel.view());
    AddReminder(site, tile, "ProgressDown", NeedValueType, need, "Density");
}

void TaskManager::GeneraTaskCheck(Worksite& site, bool /*OverMonth*/) {
    // The order matters: ClearTimeOutTask drops satisfaction requests whatever their date, so a
    // reached one has to be paid before that sweep.
    CheckTaskFinish(site);
    ClearTimeOutTask(site);
}

// Works in three passes: collect what is reached, pay, then erase. The list is not changed while
// it is walked, and the collected references keep each task alive through its payment.
void TaskManager::CheckTaskFinish(Worksite& site) {
    std::vector<TaskRef> reached;
    for (const TaskRef& task : *site.City().TaskDataList) {
        if (!task) continue;
        // A task naming no tile of the map (a damaged save) can never be met; it expires.
        const state::TileData* tile = site.Tile(task->TileID);
        if (!tile) continue;
        if (task->IsReminder) {
            if (!ReminderReached(*task, *tile)) continue;
            // Only this reminder's own kind of marker goes, because the other icon may belong to a
            // different reminder that is still open on the tile.
            site.RemoveSplashIcon(*tile, task->TaskType == "TechDown" ? "Tech" : "Density");
            reached.push_back(task);
        } else if (task->TaskType == "Value" && RequestReached(site, *task, *tile)) {
            reached.push_back(task);
        }
    }
    for (const TaskRef& task : reached) {
        if (!task->IsReminder) PayRequest(site, *task);
    }
    std::vector<TaskRef>& list = *site.City().TaskDataList;
    for (const TaskRef& task : reached) {
        // Each task is looked up afresh, since positions shift with every erase; one that is no
        // longer listed is passed over.
        const auto at = std::find(list.begin(), list.end(), task);
        if (at != list.end()) list.erase(at);
    }
}

void TaskManager::ClearTimeOutTask(Worksite& site) {
    const float date = site.City().Date;
    std::vector<TaskRef> expired;
    for (const TaskRef& task : *site.City().TaskDataList) {
        if (task && (date >= task->EndDate || !task->IsReminder)) expired.push_back(task);
    }
    DeleteTasks(site, expired);
}

void TaskManager::ClearTask(Worksite& site, const state::TileData& tile) {
    std::vector<TaskRef> ofTile;
    for (const TaskRef& task : site.City().TaskDataList.Get()) {
        if (task && task->TileID == tile.ID) ofTile.push_back(task);
    }
    if (!ofTile.empty()) DeleteTasks(site, ofTile);
}

void TaskManager::GiveUpTask(Worksite& site, const state::TaskData& task) {
    site.CloseAllWindows();
    std::vector<TaskRef>& list = *site.City().TaskDataList;
    // The task is matched by address, so the caller must pass the listed object and not a copy.
    // The list may hold the last reference to it, so nothing may read the task after the erase.
    const auto at = std::find_if(list.begin(), list.end(), [&](const TaskRef& t) { return t.get() == &task; });
    if (at != list.end()) list.erase(at);
}

// A type it does not know gives an empty text. Placeholders are filled in after translation, so
// every translation must keep the names in braces exactly as they are.
std::string TaskManager::GetTaskText(const Worksite& site, const state::TaskData& task, bool IsHeader) {
    const std::string value = site.ShortNum(task.NeedValue, 2);
    const auto fill = [&](std::string text) { return localisation::ReplaceAll(std::move(text), "{Value}", value); };
    if (task.IsReminder) {
        if (task.TaskType == "DensityDown") {
            return IsHeader ? site.T("地价不足") : fill(site.T("请在倒数期限前将地价提升至{Value}，否则地块的最高密度等级将要下降"));
        }
        if (task.TaskType == "TechDown") {
            return IsHeader ? site.T("科技下降")
                            : fill(site.T("请在倒数期限前将劳工教育水平提升至不低于{Value}，否则工业区的科技水平将下降"));
        }
        if (task.TaskType == "ProgressDown") {
            if (IsHeader) return site.T("密度下降");
            std::string text = fill(site.T("请在倒数期限前将{NeedValueType}提升至{Value}以上，否则地块的当前密度等级将要下降"));
            return localisation::ReplaceAll(std::move(text), "{NeedValueType}", site.T(task.NeedValueType.view()));
        }
        return {};
    }
    if (task.TaskType != "Value") return {};
    const std::string type = site.T(task.NeedValueType.view());
    if (IsHeader) return localisation::ReplaceAll(site.T("提升{Type}的满意度"), "{Type}", type);
    std::string text = fill(site.T("提升本地块{Type}的满意度至{Value}%，市民将回报您{Money}资金，{Points}点城市发展点数"));
    text = localisation::ReplaceAll(std::move(text), "{Type}", type);
    text = localisation::ReplaceAll(std::move(text), "{Money}", site.ShortNum(task.RewardDict->value_or("Money", 0.0f), 2));
    if (const float* points = task.RewardDict->find("CityPoints")) {
        text = localisation::ReplaceAll(std::move(text), "{Points}", site.ShortNum(*points, 2));
    }
    return text;
}

}  // namespace veltrane::construction
