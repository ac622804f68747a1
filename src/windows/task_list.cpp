/*
 * Keeps the HUD's task list in step with the city by refilling it every frame. BuildTaskList makes
 * a fixed number of hidden lines named by their index. MyUpdate waits for the game scene, then on
 * each pass hides them, has ShownTasks choose the tasks and fills one line per task through
 * UpdateLine. The click handlers carry tile ids rather than tasks or tiles, so they do not depend
 * on either still existing when the player clicks.
 */
#include "windows/task_list.h"

#include "construction/task_manager.h"
#include "construction/tile_commands.h"
#include "construction/ui_hooks.h"
#include "construction/worksite.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "localisation/language_data.h"
#include "startup/game_scene_input.h"
#include "state/game_scene_flags.h"
#include "state/map_data.h"
#include "state/text_lists.h"
#include "ui/confirm_window.h"
#include "windows/ui_nodes.h"

#include <cmath>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

// The text button takes 520 - 70 = 450 and the abandon button 60 at the right edge, with a gap of
// 10 between them.
constexpr float kLineWidth = 520;
constexpr float kLineHeight = 64;

}  // namespace

// Returns positions in TaskDataList: ordinary tasks first, then reminders, each group in the
// city's order. With a count of 3 and the list reminder, task, task, reminder the result is 1, 2,
// 0. Null entries are skipped, but the list itself must exist.
std::vector<std::size_t> ShownTasks(const state::GameData& city, std::size_t count) {
    std::vector<std::size_t> shown;
    const auto& tasks = *city.TaskDataList;
    for (const bool reminders : {false, true}) {
        for (std::size_t i = 0; i < tasks.size() && shown.size() < count; ++i) {
            if (tasks[i] && tasks[i]->IsReminder == reminders) shown.push_back(i);
        }
    }
    return shown;
}

void TaskFatherNodeClass::UpdateLine(Object& line, const state::TaskData& task) {
    game::GameContext& context = game::ContextOf(*this);
    const state::GameData& city = game::CityOf(context);
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
    if (site) kit::SetText(line.Find("Bg/Text"), construction::TaskManager::GetTaskText(*site, task, true));
    // A started day counts as a whole one: an end at 12.0 seen from 9.3 leaves 2.7 and shows 3.
    const int days = static_cast<int>(std::ceil(task.EndDate - city.Date));
    kit::SetText(line.Find("Bg/Icon/DateText"),
                 state::ReplaceAll(localisation::LanguageOf(context).trans("截止时间:{Day}天"), "{Day}", std::to_string(days)));
    const int32_t tileId = task.TileID;
    // The city and the tile are looked up at the click, and a tile that can no longer be found
    // ends it quietly.
    kit::OnClick(line.Find("Bg"), [&context, tileId] {
        const state::GameData& opened = game::CityOf(context);
        const state::Ref<state::TileData> tile = opened.mapData ? opened.mapData->ReturnTileByID(tileId) : nullptr;
        if (!tile) return;
        // Either hook may be unset, and each is tested separately, so one works without the other.
        if (const auto& focus = context.Get<construction::UiHooks>().FocusTile) focus(*tile);
        if (const auto& show = context.Get<startup::GameSceneInputHooks>().ShowGridWindow) show(*tile);
    });
    Object* abandon = line.Find("AbandonButton");
    // A reminder offers no way to give it up.
    abandon->SetActive(!task.IsReminder);
    const int32_t tile = task.TileID;
    kit::OnClick(abandon, [&context, tile] {
        // The action is stored before the question is asked, so an answer finds it in place; the
        // command runs only from that action.
        ui::SetConfirmAction(context, ui::NeedConfirmEnum::GiveUpTask, [&context, tile] {
            game::RunCommand(context, *construction::GiveUpTaskCommand(tile));
        });
        ui::ConfirmWindowClass::Ask(context, ui::NeedConfirmEnum::GiveUpTask);
    });
    line.SetActive(true);
}

engine::Routine TaskFatherNodeClass::MyUpdate() {
    game::GameContext& context = game::ContextOf(*this);
    // The city and the hooks are not touched until the scene reports that it is ready.
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    for (;;) {
        const state::GameData& city = game::CityOf(context);
        // Clears the lines of the previous pass, so that none stays visible when there are fewer
        // tasks now.
        for (std::size_t i = 0; i < MaxShowTaskNum; ++i) Owner().Find(std::to_string(i))->SetActive(false);
        const std::vector<std::size_t> shown = ShownTasks(city, MaxShowTaskNum);
        for (std::size_t n = 0; n < shown.size(); ++n) {
            const state::TaskData& task = *(*city.TaskDataList)[shown[n]];
            // A reminder's tile keeps its marker from the list's first pass on.
            if (IsFirstRun && task.IsReminder && city.mapData) {
                const auto& mark = context.Get<construction::UiHooks>().AddSplashIcon;
                if (const state::Ref<state::TileData> tile = city.mapData->ReturnTileByID(task.TileID); tile && mark) {
                    mark(*tile, "Density");
                }
            }
            UpdateLine(*Owner().Find(std::to_string(n)), task);
        }
        // Cleared after the whole pass, so that every reminder shown in it can be marked, not just
        // the first.
        IsFirstRun = false;
        // Hands control back until the next frame; without it the loop would never end.
        co_await engine::NextFrame{};
    }
}

// The names "0", "1" and so on are how MyUpdate finds the lines, so both must count up to
// MaxShowTaskNum.
void BuildTaskList(engine::Engine& engine, Object& hud) {
    std::vector<kit::Declared> lines;
    for (std::size_t i = 0; i < TaskFatherNodeClass::MaxShowTaskNum; ++i) {
        lines.push_back(decl::Node(std::to_string(i), {
            decl::FlatButton("Bg", TextValue::Literal(""), Style::kPageDark,
                             {.size = 24, .colour = Style::kTextOnDark, .align = {0, 0.5f}, .fit = true})
                .At({0, 0.5f}, {0, 0}, {kLineWidth - 70, kLineHeight}),
            decl::FlatButton("AbandonButton", TextValue::Literal("X"), Style::kButtonLight, kit::kDarkButtonText)
                .At({1, 0.5f}, {0, 0}, {60, kLineHeight}),
        }).Size({kLineWidth, kLineHeight}).Hidden());
    }
    Object& list = kit::Build(engine, hud,
                              decl::Column("TaskFatherNode", {.spacing = 6, .padding = {}, .align = {1, 0}, .fill = false},
                                           std::move(lines))
                                  .At({1, 0}, {-16, 140}, {kLineWidth, 8 * (kLineHeight + 6)}));
    for (std::size_t i = 0; i < TaskFatherNodeClass::MaxShowTaskNum; ++i) {
        Object& line = *list.Find(std::to_string(i));
        line.SetTag(std::string(kNoMapClickTag));
        Object& bg = *line.Find("Bg");
        // The button's text is moved to the top of the line to leave room for the date underneath.
        // Its right end at 12 + 420 = 432 stays inside the 450 of the button.
        kit::Place(*bg.Find("Text"), {0, 0}, {12, 4}, {kLineWidth - 100, 28});
        kit::Build(engine, bg, decl::Node("Icon", {
                                   decl::Label("DateText", TextValue::Literal(""),
                                               {.size = 20, .colour = Style::kTextOnDark, .align = {0, 0.5f}})
                                       .At({0, 0.5f}, {0, 0}, {300, 22}),
                               }).At({0, 1}, {12, -6}, {300, 22}));
    }
    // Added last, because the component looks up the lines and their parts without testing for
    // null.
    list.AddComponent<TaskFatherNodeClass>();
}

}  // namespace veltrane::windows
