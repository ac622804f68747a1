/*
 * Turns the city's research data into view structs of finished strings, colours and flags for the
 * research window to draw. LineOf does the work for one project, and both the project lists and
 * the queue tab get their lines from it, so a project reads the same in either place. The city's
 * ResearchSequence decides what counts as running or waiting: its front is the project in work,
 * and the same name may stand in it more than once. The header is built separately from the queue,
 * the pause flag and the lab level.
 */
#include "windows/research_lines.h"

#include "economy/economy_services.h"
#include "economy/research_manager.h"
#include "game/game_manager.h"
#include "kit/palette.h"
#include "localisation/language_data.h"
#include "localisation/text_markup.h"
#include "tables/city_level_static_data.h"
#include "windows/economy_window_frame.h"

#include <algorithm>
#include <cstdio>

namespace veltrane::windows {
namespace {

using economy::ResearchManager;
using localisation::ReplaceAll;

// An empty queue gives "", so callers can compare or test the result without checking the queue
// first.
std::string QueueHead(const state::GameData& city) {
    return city.ResearchSequence->empty() ? std::string() : city.ResearchSequence->front().str();
}

// Counts repeats too: in a queue of A, B, A the project A gives 2, and one that isn't queued gives
// 0.
int TimesQueued(const state::GameData& city, std::string_view name) {
    const auto& queue = *city.ResearchSequence;
    return static_cast<int>(std::count_if(queue.begin(), queue.end(), [&](const state::Text& queued) { return queued == name; }));
}

// The line of one project as the refresh draws it, locked or not.
ResearchLineView LineOf(game::GameContext& context, const economy::EconomyServices& services,
                        const state::ResearchData& project) {
    const state::GameData& city = game::CityOf(context);
    const state::SystemData& settings = game::SettingsOf(context);
    ResearchLineView line;
    line.name = project.Name.str();
    line.superProject = project.IsSuperProject;
    line.title = services.T(line.name);
    line.queued = TimesQueued(city, line.name);
    // A locked project returns early with its cost and state empty, its progress 0 and no start
    // button. The name, title and queued count are set above this point because they hold for
    // locked lines too.
    if (city.NowCityLevel < project.UnlockCityLevel) {
        line.picture = "Building/UnlockBlock";
        line.introduce = ReplaceAll(services.T("城市等级为{UnlockLevel}时解锁"), "{UnlockLevel}",
                                    tables::CityLevelStaticData::ReturnCityLevelTitleStr(project.UnlockCityLevel, localisation::LanguageOf(context).Current()));
        return line;
    }
    line.picture = "Building/" + project.Icon.str();
    line.icon = project.Icon.str();
    if (project.IsSuperProject) {
        line.introduce = services.T("研究后可以建造{Name}");
    } else {
        line.introduce = ReplaceAll(services.T(project.Introduce.view()), "{EffectValue}", economy::PlainFigure(project.Effect));
    }
    // Done after both branches because either text may carry {Name}; a super project's text is a
    // shared template that names the project only here.
    line.introduce = ReplaceAll(std::move(line.introduce), "{Name}", line.title);
    // The same adjusted figure is printed in the cost and divides the progress below, so the two
    // agree.
    const float days = ResearchManager::GetRealDaysNeed(project.DaysNeed, city, settings);
    std::string cost = services.T("需要资金 {NeedMoney}  研究耗费 {DaysNeed}天 需要研究所等级 {ResearchLevelNeed}");
    cost = ReplaceAll(std::move(cost), "{NeedMoney}", services.ShortNum(project.GetRealMoneyNeed(), 2));
    cost = ReplaceAll(std::move(cost), "{DaysNeed}", economy::PlainFigure(days));
    line.cost = ReplaceAll(std::move(cost), "{ResearchLevelNeed}", std::to_string(project.ResearchLevelNeed));
    // With 3 days got of 8 this is 0.375, shown as 37.50 while the project is in work. Surplus
    // days stop at 1, and a project needing no days counts as full instead of dividing by zero.
    line.progress = days > 0 ? std::min(project.DaysGot / days, 1.0f) : 1.0f;
    // The order of the tests matters: finished wins over any place in the queue, and the head is
    // picked out before the waiting ones, since its queued count is above 0 as well. Only an
    // unfinished project that isn't queued offers the start button.
    if (project.IsResearchFinish) {
        line.state = services.T("已完成");
    } else if (line.name == QueueHead(city)) {
        char percent[32];
        std::snprintf(percent, sizeof percent, "%.2f", static_cast<double>(line.progress) * 100);
        line.state = ReplaceAll(services.T("研究中*n{ProgressValue}%"), "{ProgressValue}", percent);
    } else if (line.queued == 0) {
        line.state = services.T("未研究");
        line.startShown = true;
    } else {
        line.state = services.T("等待研究");
    }
    return line;
}

}  // namespace

std::vector<ResearchLineView> ResearchLines(game::GameContext& context) {
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    std::vector<ResearchLineView> lines;
    for (const auto& project : *game::CityOf(context).ResearchDataList) {
        // The list can hold null entries, which get no line.
        if (project) lines.push_back(LineOf(context, services, *project));
    }
    return lines;
}

std::vector<ResearchLineView> ResearchQueueRows(game::GameContext& context) {
    const state::GameData& city = game::CityOf(context);
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    std::vector<ResearchLineView> rows;
    for (const state::Text& name : *city.ResearchSequence) {
        const state::ResearchData* project = ResearchManager::FindResearchData(city, name.view());
        // A repeated name is drawn only where it first stands: A, B, A gives the rows A and B,
        // with A's queued count at 2. Names that match no project are passed over, so there can be
        // fewer rows than the header's queueCount.
        const bool drawn = std::any_of(rows.begin(), rows.end(), [&](const ResearchLineView& row) { return row.name == name; });
        if (project && !drawn) rows.push_back(LineOf(context, services, *project));
    }
    return rows;
}

ResearchHeaderView ResearchHeader(game::GameContext& context) {
    const state::GameData& city = game::CityOf(context);
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    ResearchHeaderView header;
    header.queueCount = static_cast<int>(city.ResearchSequence->size());
    // A pause hides the running project's name, but the queue count above is still given.
    if (city.PauseResearch) {
        header.researching = services.T("暂停运营");
        header.researchingColour = kit::ColorData::GuihuaInfoBgRed;
    } else {
        // The project the lab works on is the head of the queue.
        const std::string head = QueueHead(city);
        // An empty queue shows the translation of the key "none" in place of a project's title.
        header.researching = ReplaceAll(services.T("<b>正在研究:</b> {Name}"), "{Name}", services.T(head.empty() ? "none" : head));
        header.researchingColour = kit::ColorData::TextDarkGray;
    }
    const int level = ResearchManager::ShownLabLevel(city);
    header.labLevel = std::to_string(level);
    // Rounded after scaling, so that a factor such as 1.15, which a float can't hold exactly,
    // still reads 115%.
    header.speed = economy::PlainFigure(std::round(ResearchManager::ResearchSpeed(level) * 100)) + "%";
    header.upgradeShown = level < ResearchManager::ResearchLabMaxLevel;
    return header;
}

}  // namespace veltrane::windows
