/*
 * Compares the city's last two history records, in a full window and in a small panel that closes
 * itself. ReportColumn turns a record into texts and colours, FillColumn writes them into the
 * labels, and the routines then only make labels visible one by one. ReportState.IsNewReport
 * chooses between a plain view, shown at once, and a staged reveal with a spinning score and a
 * countdown. OpenNewReport raises that flag before opening the window and OnDisable lowers it; in
 * between, the day clock's hold and the input hook read it.
 */
#include "windows/report_window.h"

#include "economy/economy_services.h"
#include "economy/evaluation.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "game/trace.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "localisation/text_markup.h"
#include "simulation/clock_hooks.h"
#include "simulation/date_tool.h"
#include "simulation/day_clock_holds.h"
#include "startup/game_scene_input.h"
#include "ui/event_manager.h"
#include "ui/window_tool.h"
#include "windows/dev_point_window.h"
#include "windows/economy_window_frame.h"

#include <cstdint>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
using localisation::ReplaceAll;
namespace decl = kit::decl;

// Seconds between one revealed figure and the next.
constexpr double kInterval = 0.2;
// These are node names as well as keys: ReportColumn's element strings must match them, or
// FillColumn finds no label to write to. The captions below pair with them by index, so a new row
// needs an entry in both arrays and in ReportColumn.
constexpr const char* kRows[] = {"Date", "Population", "BuiltTiles", "TotalLandPrice", "MaxLandPrice", "TotalIncome", "GDP", "Score"};
constexpr const char* kCaptions[] = {"年份", "人口", "建成地块", "总地价", "最高地价", "月收入", "GDP", "得分"};

// The last record but one, or null when there are fewer than two. The pointer leads into the
// city's own list and should not be kept across waits.
const state::HistoryData* Past(const state::GameData& city) {
    const auto& list = *city.HistoryDatas;
    return list.size() >= 2 ? list[list.size() - 2].get() : nullptr;
}

// Null with a single record too, although that record exists: the report needs a pair to compare.
const state::HistoryData* Newest(const state::GameData& city) {
    const auto& list = *city.HistoryDatas;
    return list.size() >= 2 ? list.back().get() : nullptr;
}

// A column of the eight figures with its row captions.
kit::Declared Column(std::string name, bool captions) {
    std::vector<kit::Declared> rows;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        std::vector<kit::Declared> parts;
        if (captions) parts.push_back(decl::Label("Key", TextValue::Key(kCaptions[i]), LeftText(24, Style::kText)).At({0, 0.5f}, {0, 0}, {160, 44}));
        // Beside a 160-wide caption the figure starts at 170; without captions it starts at 0.
        parts.push_back(decl::Label("Text", TextValue::Literal(""), LeftText(26, Style::kText)).At({0, 0.5f}, {captions ? 170.0f : 0.0f, 0}, {300, 44}));
        rows.push_back(decl::Node(kRows[i], std::move(parts)).Size({480, 48}));
    }
    return decl::Column(std::move(name), {.spacing = 4, .padding = {}, .align = {0, 0}, .fill = false}, std::move(rows));
}

// Texts and colours are written even when the column is to stay hidden, so a reveal later has
// nothing to do but activate the labels.
void FillColumn(game::GameContext& context, Object& column, const std::vector<ReportFigure>& figures, bool shown) {
    for (const ReportFigure& figure : figures) {
        Object* text = column.Find(figure.element + "/Text");
        kit::SetText(text, figure.text);
        kit::SetTextColour(text, figure.colour);
        if (text) text->SetActive(shown);
    }
    (void)context;
}

// The spinning digits before the score: a sequence the score itself seeds, so a run shows the same.
struct Spin {
    uint32_t state;
    // Gives a number from low up to but not including high, so 10 and 100 yield 10 to 99. The
    // unsigned state wraps on overflow, which the sequence relies on. High must be above low,
    // since their difference is the divisor.
    int32_t Next(int32_t low, int32_t high) {
        state = state * 1664525u + 1013904223u;
        return low + static_cast<int32_t>(state % static_cast<uint32_t>(high - low));
    }
};

// Ten to the power n, so 3 gives 1000. Multiplying stops at 100000000, which keeps the result
// within int32_t.
int32_t Power10(std::size_t n) {
    int32_t value = 1;
    for (std::size_t i = 0; i < n && value < 100000000; ++i) value *= 10;
    return value;
}

}  // namespace

// Returns the figures in the order of kRows, with Date first and Score last; NewReport depends on
// those positions. Without a past record the figures stand alone in the plain text colour.
std::vector<ReportFigure> ReportColumn(game::GameContext& context, const state::HistoryData& shown, const state::HistoryData* past) {
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    const auto n = [&](float value) { return services.ShortNum(value, 2); };
    std::vector<ReportFigure> figures;
    figures.push_back({"Date", simulation::DateTool::returnYMDDate(shown.Date, simulation::dateMode::Y, localisation::LanguageOf(context).Current()), Style::kText});
    const std::pair<const char*, float (*)(const state::HistoryData&)> values[] = {
        {"Population", [](const state::HistoryData& h) { return h.Population; }},
        {"BuiltTiles", [](const state::HistoryData& h) { return static_cast<float>(h.BuiltBlock); }},
        {"TotalLandPrice", [](const state::HistoryData& h) { return h.TotalLandPrice; }},
        {"MaxLandPrice", [](const state::HistoryData& h) { return h.MaxLandPrice; }},
        {"TotalIncome", [](const state::HistoryData& h) { return h.TotalIncome; }},
        {"GDP", [](const state::HistoryData& h) { return h.GDP; }},
        {"Score", [](const state::HistoryData& h) { return h.Score; }},
    };
    for (const auto& [element, value] : values) {
        const float now = value(shown);
        if (!past) {
            figures.push_back({element, n(now), Style::kText});
            continue;
        }
        // With 1200 now and 1000 before, the change is 200, shown in brackets with a plus and in
        // green. A change of zero or less gets no plus and takes the red colour.
        const float change = now - value(*past);
        const bool rose = change > 0;
        figures.push_back({element, n(now) + "(" + (rose ? "+" : "") + n(change) + ")",
                           rose ? kit::ColorData::MidGreen : kit::ColorData::GuihuaInfoBgRed});
    }
    return figures;
}

void ReportWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    ReportState& state = context.Get<ReportState>();
    state.IsCurrentPage = true;
    const state::GameData& city = game::CityOf(context);
    localisation::LanguageData& language = localisation::LanguageOf(context);
    Object& bg = *Owner().Find("Bg");
    const float best = economy::Evaluation::GetMapHighScore(game::SettingsOf(context), city.mapData ? city.mapData->MapFileName.view() : "");
    kit::SetText(bg.Find("HighScore/Text"), language.trans("最高分") + ": " + economy::PlainFigure(best));
    const state::HistoryData* past = Past(city);
    const state::HistoryData* newest = Newest(city);
    const bool data = past && newest;
    for (const char* part : {"Type", "Past", "New"}) bg.Find(part)->SetActive(data);
    bg.Find("NoDataLabel")->SetActive(!data);
    // In a new report the button stays hidden until NewReport has shown the score, so the player
    // cannot confirm before that.
    bg.Find("ConfirmButton")->SetActive(data && !state.IsNewReport);
    // Past this point both records exist, which the columns and NewReport take for granted.
    if (!data) return;
    FillColumn(context, *bg.Find("Past"), ReportColumn(context, *past, nullptr), !state.IsNewReport);
    FillColumn(context, *bg.Find("New"), ReportColumn(context, *newest, past), !state.IsNewReport);
    // The countdown of an earlier new report can leave a number on the button, so the plain
    // caption is put back.
    kit::SetText(bg.Find("ConfirmButton"), language.trans("确定"));
    if (state.IsNewReport) StartRoutine(NewReport());
}

// Lowering the flag here covers every way of closing, so the clock's hold on a new report ends
// with the window.
void ReportWindowClass::OnDisable() {
    ReportState& state = game::ContextOf(*this).Get<ReportState>();
    state.IsNewReport = false;
    state.IsCurrentPage = false;
}

void ReportWindowClass::ShowFigure(const std::string& column, const ReportFigure& figure) {
    if (Object* text = Owner().Find("Bg/" + column + "/" + figure.element + "/Text")) text->SetActive(true);
}

engine::Routine ReportWindowClass::NewReport() {
    game::GameContext& context = game::ContextOf(*this);
    ReportState& state = context.Get<ReportState>();
    // Cleared so that the automatic close of an earlier report does not silence the secretary in
    // this one.
    state.IsAutoClose = false;
    const state::GameData& city = game::CityOf(context);
    // Both records are copied, because the routine runs over many seconds and uses them after its
    // waits. OnEnable starts it only when both exist.
    const state::HistoryData past = *Past(city);
    const state::HistoryData newest = *Newest(city);
    for (const ReportFigure& figure : ReportColumn(context, past, nullptr)) {
        ShowFigure("Past", figure);
        co_await engine::WaitForSecondsRealtime{kInterval};
    }
    co_await engine::WaitForSecondsRealtime{0.4};
    std::vector<ReportFigure> figures = ReportColumn(context, newest, &past);
    // The new column reveals the GDP before the income.
    std::swap(figures[5], figures[6]);
    // Stops one short of the end: the score is last, also after the swap, and gets its own show
    // below.
    for (std::size_t i = 0; i + 1 < figures.size(); ++i) {
        ShowFigure("New", figures[i]);
        co_await engine::WaitForSecondsRealtime{kInterval};
    }
    const ReportFigure& score = figures.back();
    Object* scoreText = Owner().Find("Bg/New/Score/Text");
    // The score without its bracketed change; the length of this text sets how wide the spinning
    // numbers are.
    const std::string shown = context.Get<economy::EconomyServices>().ShortNum(newest.Score, 2);
    game::Trace(context, "NewScoreValue " + economy::PlainFigure(newest.Score) + " ScoreLength " + std::to_string(shown.size()));
    // The label already holds the final text, but the first spin step replaces it before any wait,
    // so the result does not show early. The plain colour likewise hides whether the score rose
    // until the end.
    scoreText->SetActive(true);
    kit::SetTextColour(scoreText, Style::kText);
    Spin spin{static_cast<uint32_t>(newest.Score) + 1u};
    const std::size_t digits = shown.size();
    // At 60 steps a second the spin lasts at least 2.5 seconds, in three stages of 50 steps. For a
    // two-character score the numbers have four digits, then three (100 to 999), then two (10 to
    // 99).
    for (int step = 0; step < 150; ++step) {
        int32_t low = 1000, high = 9999;
        if (step >= 100) {
            low = digits > 2 ? Power10(digits - 1) : 10;
            high = digits > 2 ? Power10(digits) : 100;
        } else if (step >= 50) {
            low = digits > 3 ? Power10(digits - 1) : 100;
            high = digits > 3 ? Power10(digits) : 1000;
        }
        kit::SetText(scoreText, std::to_string(spin.Next(low, high)));
        co_await engine::WaitForSecondsRealtime{1.0 / 60.0};
    }
    kit::SetText(scoreText, score.text);
    kit::SetTextColour(scoreText, score.colour);
    co_await engine::WaitForSecondsRealtime{0.8};
    Object* confirm = Owner().Find("Bg/ConfirmButton");
    confirm->SetActive(true);
    const std::string ok = localisation::LanguageOf(context).trans("确定");
    // A click during these five seconds takes the player's path through ClickConfirmButton, with
    // the secretary's words.
    for (int left = 5; left >= 1; --left) {
        kit::SetText(confirm, ok + "(" + std::to_string(left) + ")");
        co_await engine::WaitForSecondsRealtime{1.0};
    }
    // When the countdown runs out, IsAutoClose makes the confirm step skip the secretary. The call
    // has to come last, since it stops this routine too.
    if (state.IsNewReport) {
        state.IsAutoClose = true;
        ClickConfirmButton();
    }
}

void ReportWindowClass::ClickConfirmButton() {
    game::GameContext& context = game::ContextOf(*this);
    ReportState& state = context.Get<ReportState>();
    // Only a new report confirmed by the player brings the secretary; a plain view or an automatic
    // close goes straight to closing. The flag has to be read before the step back, because
    // OnDisable clears it.
    if (state.IsNewReport && !state.IsAutoClose) {
        // The reward was paid when the evaluation was recorded; the secretary tells what it was.
        const state::GameData& city = game::CityOf(context);
        const state::HistoryData& newest = *Newest(city);
        const state::HistoryData& past = *Past(city);
        const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
        const int32_t difficulty = city.GameDifficulty;
        std::string said = "我们获得了{Score}的分数，城市协会送来了{Money}的资金奖励和{Value}点城市发展点数！";
        // The sentence is translated first and filled afterwards, so the lookup uses the fixed
        // text and the marks are replaced in the translation.
        said = ReplaceAll(std::move(services.T(said)), "{Score}", services.ShortNum(newest.Score, 2));
        said = ReplaceAll(std::move(said), "{Money}", services.ShortNum(economy::Evaluation::RewardMoney(newest.Score, difficulty), 2));
        said = ReplaceAll(std::move(said), "{Value}", services.ShortNum(economy::Evaluation::RewardPoints(newest.Score, difficulty), 2));
        ui::EventManager::AddPeopleSay(context, said, -1, -1, -1, "确定", "Secretary", false);
        // The second message depends on the score alone: lower, equal or higher than the one
        // before.
        const char* after = newest.Score < past.Score   ? "虽然分数比上一次低，但我相信在您的努力下，下一次我们一定能逆风翻盘！"
                            : newest.Score == past.Score ? "分数和上一次一样呢，但我们一定会继续努力，让城市更加美好！"
                                                         : "分数比上一次高，相信我们的下一个四年一定会更好！";
        ui::EventManager::AddPeopleSay(context, after, -1, -1, -1, "确定", "Secretary", false);
    }
    // Ends a countdown still running, so it cannot confirm a second time.
    StopAllRoutines();
    ui::WindowTool::backButtonStatic(context, true, false);
}

void ReportWindowClass_Small::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    const state::GameData& city = game::CityOf(context);
    const state::HistoryData* past = Past(city);
    const state::HistoryData* newest = Newest(city);
    Owner().Find("Bg/Type")->SetActive(past && newest);
    Owner().Find("Bg/New")->SetActive(past && newest);
    if (!past || !newest) return;
    // Filled but hidden; Reveal then shows the rows one at a time.
    FillColumn(context, *Owner().Find("Bg/New"), ReportColumn(context, *newest, past), false);
    // Moved behind its siblings in order, so the panel draws over them.
    Owner().SetAsLastSibling();
    StartRoutine(Reveal());
}

engine::Routine ReportWindowClass_Small::Reveal() {
    for (const char* row : kRows) {
        if (Object* text = Owner().Find("Bg/New/" + std::string(row) + "/Text")) text->SetActive(true);
        // The longer wait of 1.0 second after GDP falls just before the score. The eight rows take
        // 2.4 seconds in all, and with the pause below the panel goes after about 3.9.
        co_await engine::WaitForSecondsRealtime{std::string_view(row) == "GDP" ? kInterval + 0.8 : kInterval};
    }
    co_await engine::WaitForSecondsRealtime{1.5};
    Owner().SetActive(false);
}

void BuildReportWindows(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& report = EconomyWindow(
        engine, context, windowRoot, kit::kReportWindow, "城市报告", {1200, 860},
        {
            decl::Node("Type", {
                decl::Label("Past", TextValue::Key("上次评估"), LeftText(28, Style::kHeader)).At({0, 0}, {170, 0}, {300, 44}),
                decl::Label("New", TextValue::Key("本次评估"), LeftText(28, Style::kHeader)).At({0, 0}, {640, 0}, {300, 44}),
            }).At({0, 0}, {60, 110}, {1080, 44}),
            Column("Past", true).At({0, 0}, {60, 166}, {480, 420}),
            Column("New", false).At({0, 0}, {700, 166}, {480, 420}),
            decl::Label("NoDataLabel", TextValue::Key("暂无数据"), {.size = 32, .colour = Style::kText, .fit = true}).At({0.5f, 0}, {0, 300}, {800, 60}),
            decl::Node("HighScore", {decl::Label("Text", TextValue::Literal(""), LeftText(26, Style::kText))}).At({0, 0}, {60, 620}, {500, 44}),
            decl::FlatButton("DevPointButton", TextValue::Key("城市发展点数")).At({0, 1}, {60, -40}, {320, 80}),
            decl::FlatButton("ConfirmButton", TextValue::Key("确定")).At({1, 1}, {-60, -40}, {320, 80}),
        });
    ReportWindowClass& full = report.AddComponent<ReportWindowClass>();
    kit::OnClick(report, "Bg/ConfirmButton", [&full] { full.ClickConfirmButton(); });
    kit::OnClick(report, "Bg/DevPointButton", [&context] { ui::WindowTool::OpenWindow(context, kit::kDevPointWindow); });

    // The panel is no window of the stack: it shows over the map and goes by itself.
    Object& small = kit::Build(engine, windowRoot,
                               decl::Node(std::string(kit::kReportWindowSmall), {
                                   decl::Panel("Bg", {
                                       decl::Label("Type", TextValue::Key("城市报告"), {.size = 30, .colour = Style::kHeader, .fit = true})
                                           .At({0.5f, 0}, {0, 12}, {440, 44}),
                                       Column("New", true).At({0, 0}, {20, 64}, {480, 420}),
                                   }).At({1, 0}, {-20, 120}, {520, 500}),
                               }).Hidden());
    small.AddComponent<ReportWindowClass_Small>();

    // The panel is looked up at each call, so a missing window root does nothing. One already
    // showing is left to finish its reveal.
    context.Get<simulation::ClockHooks>().DateManagerScene.ShowReportWindow_Small = [&context] {
        Object* root = ui::WindowRoot(context);
        Object* panel = root ? root->Find(kit::kReportWindowSmall) : nullptr;
        if (panel && !panel->ActiveSelf()) panel->SetActive(true);
    };
    // True from OpenNewReport until the window is disabled, so the whole staged reveal is covered,
    // while a plain view of the report is not.
    const auto newReport = [&context] { return context.Get<ReportState>().IsNewReport; };
    context.Get<simulation::DayClockHolds>().Set("ReportWindowClass.IsNewReport", newReport);
    context.Get<startup::GameSceneInputHooks>().IsNewReport = newReport;
}

void OpenNewReport(game::GameContext& context) {
    // Set before opening, since OnEnable decides by it whether to hide the figures and start the
    // reveal.
    context.Get<ReportState>().IsNewReport = true;
    ui::WindowTool::OpenWindow(context, kit::kReportWindow);
    // If the window did not open, no OnDisable will come to lower the flag, and the clock's hold
    // would stay on; so it is lowered here.
    if (!ui::WindowTool::IsOpen(context, kit::kReportWindow)) context.Get<ReportState>().IsNewReport = false;
}

}  // namespace veltrane::windows
