/*
 * Leads a competition from the choice of type to the announced rank through three windows that
 * share RaceWindowsState. Picking a type clears the chosen tile and opens the range window; a tile
 * picked on the map comes in through an input hook, which stores its id and refreshes that window.
 * Saving runs the compete command, and only an accepted one opens the live window, where a routine
 * types the lines, spins a number and settles on the rank. Each window raises its flag when
 * enabled and lowers it when disabled, and the day clock and the input read those flags through
 * closures.
 */
#include "windows/race_windows.h"

#include "economy/competitions.h"
#include "economy/economy_commands.h"
#include "economy/economy_services.h"
#include "game/command.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "localisation/text_markup.h"
#include "map/city_map.h"
#include "simulation/day_clock_holds.h"
#include "startup/game_scene_input.h"
#include "ui/confirm_window.h"
#include "ui/game_object_extension.h"
#include "ui/ui_hooks.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "windows/economy_window_frame.h"
#include "windows/scene_windows.h"

#include <cstdio>

namespace veltrane::windows {
namespace {

using economy::AreaRangeManager;
using economy::Competitions;
using engine::Object;
using engine::ui::TextValue;
using kit::Style;
using localisation::ReplaceAll;
namespace decl = kit::decl;

// The last label serves every zone that is not one of the three named ones.
const char* ValueLabel(std::string_view zone) {
    if (zone == "Res") return "总人口";
    if (zone == "Com") return "总商业";
    if (zone == "Man") return "总商品";
    return "总办公";
}

int LevelOf(std::string_view type) {
    // The search runs downwards, so the highest digit found wins: a type with a 2 but no 3 or 4 is
    // level 2. One without any of these digits counts as 4 and keeps all its stars.
    for (const char level : {'4', '3', '2', '1'}) {
        if (type.find(level) != std::string_view::npos) return level - '0';
    }
    return 4;
}

// The ring's colour on the map by the zone of the type.
engine::Color RangeColour(std::string_view zone) {
    if (zone == "Office") return {0, 0, 0, 1};
    if (zone == "Res") return {0, 1, 0, 1};
    if (zone == "Com") return {0, 0, 1, 1};
    return {0, 1, 1, 1};
}

// A copy as the selection draws it: lifted above the map, its building shown, its border closed.
view::CopyTile* LiftTile(view::DrawTrafficFlowLine& copies, int32_t id) {
    return copies.GeneraNewCopyTile(id, 1, false, false, true, false, true);
}

// SelectRangeWindowClass.ShowAreaRange: the entry's centre with its ring in the type's colour,
// and every tile of the range lifted.
void ShowAreaRange(game::GameContext& context, view::CityView& shown, const state::AreaRangeData& entry) {
    // The map is built afresh from the city's data for measuring; if that fails, nothing is
    // lifted.
    map::CityMapBuild built = map::CityMap::Build(*game::CityOf(context).mapData);
    if (!built.map) return;
    // Measuring writes into the range, so it works on a copy and the caller's entry stays as it
    // was.
    state::AreaRangeData range = entry;
    AreaRangeManager::Measure(range, *built.map);
    view::DrawTrafficFlowLine& copies = shown.Copies();
    for (const int32_t id : *range.TileIDList) {
        // The centre is left out here and lifted once below, where it also gets the ring.
        if (id != entry.TileID) LiftTile(copies, id);
    }
    if (view::CopyTile* centre = LiftTile(copies, entry.TileID)) {
        const engine::Sprite* ring = shown.Images().Image("Map/Range" + std::to_string(entry.Range));
        // A missing ring image leaves the part inactive, while the centre itself stays lifted.
        centre->cell[view::Part::Range] = {ring, RangeColour(Competitions::ZoneOf(entry.RaceType.view())), {}, 1, ring != nullptr};
    }
}

// The digits of a spin step: from `low` to below `high`, a sequence the rank seeds.
int32_t Spun(uint32_t& state, int32_t low, int32_t high) {
    // The state is advanced through the reference, so each call continues the sequence; unsigned
    // arithmetic makes the overflow wrap in a defined way.
    state = state * 1664525u + 1013904223u;
    // The upper bound must be above the lower one, or the remainder has no valid divisor. With 10
    // and 100 the span is 90 and the result lies between 10 and 99.
    return low + static_cast<int32_t>(state % static_cast<uint32_t>(high - low));
}

}  // namespace

// Describes the range the window is about: a tile chosen by the player comes before the type's
// stored entry, and with neither the line is empty. Only the tile, type and radius are set for a
// chosen tile; Measure works out the totals for both cases.
std::string RangeSubHeader(game::GameContext& context) {
    state::GameData& city = game::CityOf(context);
    const RaceWindowsState& race = context.Get<RaceWindowsState>();
    state::AreaRangeData entry;
    if (race.SelectTile) {
        entry.TileID = *race.SelectTile;
        entry.RaceType = race.SelectRangeType;
        entry.Range = Competitions::EffectRange;
    } else if (const state::Ref<state::AreaRangeData> stored = AreaRangeManager::FindAreaRangeType(city, race.SelectRangeType)) {
        // A copy, so that measuring for this text does not alter the entry in the city.
        entry = *stored;
    } else {
        return "";
    }
    map::CityMapBuild built = map::CityMap::Build(*city.mapData);
    if (!built.map) return "";
    AreaRangeManager::Measure(entry, *built.map);
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    std::string text = services.T("{TotalValueString}{TotalValue},平均市长评分{TotalScore}");
    // Values go in after the translation, so each language may place them in its own order. The
    // closing brace keeps "{TotalValue}" from matching inside "{TotalValueString}".
    text = ReplaceAll(std::move(text), "{TotalValueString}", services.T(ValueLabel(Competitions::ZoneOf(race.SelectRangeType))));
    text = ReplaceAll(std::move(text), "{TotalValue}", services.ShortNum(entry.TotalValue, 2));
    return ReplaceAll(std::move(text), "{TotalScore}", services.ShortNum(entry.AveraScore, 2));
}

// The first opening builds the rows and cells, and every opening rewrites the ranks. The cells
// therefore stay in place while a result gained since the last visit still appears.
void SelectRaceWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    context.Get<RaceWindowsState>().InSelectRaceWindow = true;
    Object& grid = *Owner().Find("Bg/Grid");
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    for (std::size_t i = 0; i < Competitions::RaceTypeList.size(); ++i) {
        const std::string_view type = Competitions::RaceTypeList[i];
        const std::string name(type);
        // Four cells a row.
        const std::string row = "Row" + std::to_string(i / 4);
        // A row is made at its first cell, before the cells look it up by name: index 5 belongs to
        // "Row1", which index 4 has created.
        if (!made_ && i % 4 == 0) {
            kit::Build(engine, grid, decl::Row(row, {.spacing = 12, .padding = {}, .align = {0, 0}, .fill = false}, {}).Size({1100, 196}));
        }
        if (!made_) {
            std::vector<kit::Declared> stars;
            // All four stars are built for every type, and those above its level are switched off
            // once the cell exists.
            for (int star = 1; star <= 4; ++star) {
                stars.push_back(decl::Fill(std::to_string(star), kit::ColorData::Gold).Size({18, 18}));
            }
            kit::Declared cell = decl::FlatButton(name, TextValue::Literal(""), Style::kPageDark);
            cell.children = {
                decl::Fill("Image", {1, 1, 1, 1}).At({0.5f, 0}, {0, 6}, {80, 80}),
                decl::Row("StarGroup", {.spacing = 4, .padding = {}, .align = {0.5f, 0.5f}, .fill = false}, std::move(stars))
                    .At({0.5f, 0}, {0, 90}, {90, 20}),
                // Two lines for the longer names of the other languages, rather than letters too small to read.
                decl::Label("Name", TextValue::Key(name), {.size = 20, .colour = Style::kTextOnDark, .fit = true}).At({0.5f, 0}, {0, 112}, {250, 52}),
                decl::Label("Rank", TextValue::Literal(""), {.size = 20, .colour = kit::ColorData::TextYellow, .fit = true}).At({0.5f, 0}, {0, 164}, {250, 30}),
            };
            Object& built = kit::Build(engine, *grid.Find(row), std::move(cell).Size({260, 196}));
            const std::string zone(Competitions::ZoneOf(type));
            ui::GameObjectExtension::setImage(*built.Find("Image"), ui::FindResource::Image(engine, "Building/" + zone + "1_1"));
            // Level 2 hides the stars 3 and 4; level 4 starts the loop at 5 and hides none.
            for (int star = LevelOf(type) + 1; star <= 4; ++star) built.Find("StarGroup/" + std::to_string(star))->SetActive(false);
            // The name is captured by value, because the click comes long after this loop has
            // ended.
            kit::OnClick(&built, [this, name] { OnClickRaceGrid(name); });
        }
        const state::Ref<state::AreaRangeData> stored = AreaRangeManager::FindAreaRangeType(game::CityOf(context), type);
        // A stored entry alone is no record: its best rank must be above 0, otherwise the text for
        // no record is shown.
        const std::string rank = stored && stored->BestRank > 0
                                     ? ReplaceAll(services.T("最佳排名：{Rank}"), "{Rank}", std::to_string(stored->BestRank))
                                     : services.T("无记录");
        kit::SetText(grid.Find(row + "/" + name + "/Rank"), rank);
    }
    // Set after the whole loop, since each cell of the first pass still has to be built.
    made_ = true;
}

void SelectRaceWindowClass::OnDisable() { game::ContextOf(*this).Get<RaceWindowsState>().InSelectRaceWindow = false; }

void SelectRaceWindowClass::OnClickRaceGrid(const std::string& type) {
    game::GameContext& context = game::ContextOf(*this);
    // The windows are closed before the next one opens, as this call would otherwise close that
    // one too.
    ui::WindowTool::CloseButtonFuncStatic(context, true);
    RaceWindowsState& race = context.Get<RaceWindowsState>();
    // The tile belonged to an earlier choice; without it the range window starts from the type's
    // stored entry.
    race.SelectTile.reset();
    race.SelectRangeType = type;
    ui::WindowTool::OpenWindow(context, kit::kSelectRangeWindow);
}

// Sets the texts, then redraws the range on the map. The texts come first, so the window is
// readable even when there is no city view to draw on.
void SelectRangeWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    RaceWindowsState& race = context.Get<RaceWindowsState>();
    race.InSelectRangeWindow = true;
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    kit::SetText(Owner().Find("Bg/Header"),
                 ReplaceAll(services.T("选择参加{AreaType}评选的范围"), "{AreaType}", services.T(race.SelectRangeType)));
    kit::SetText(Owner().Find("Bg/SubHeader"), RangeSubHeader(context));

    view::CityView* shown = view::CityView::Of(context);
    if (!shown) return;
    // Copies of an earlier range are put away first, so that only the range drawn below stays
    // lifted.
    shown->Copies().SetUnActiveAllNode(false);
    const state::Ref<state::AreaRangeData> stored = AreaRangeManager::FindAreaRangeType(game::CityOf(context), race.SelectRangeType);
    // The same order of choice as in RangeSubHeader, so the lifted tiles and the totals in the
    // text describe the same range.
    if (race.SelectTile) {
        state::AreaRangeData chosen;
        chosen.TileID = *race.SelectTile;
        chosen.RaceType = race.SelectRangeType;
        chosen.Range = Competitions::EffectRange;
        ShowAreaRange(context, *shown, chosen);
    } else if (stored) {
        ShowAreaRange(context, *shown, *stored);
    }
    if (!stored) return;
    // The centre of the type's last entry stays marked while another is chosen.
    view::CopyTile* last = shown->Copies().Copy(stored->TileID);
    // The last centre may already be lifted as part of the range just drawn. That copy is reused,
    // which keeps a ring it may carry; otherwise it is lifted on its own.
    if (!last || !last->active) last = LiftTile(shown->Copies(), stored->TileID);
    if (!last) return;
    last->label = services.T("上次选择");
    last->labelAt = last->cell.position;
}

void SelectRangeWindowClass::OnDisable() {
    game::GameContext& context = game::ContextOf(*this);
    context.Get<RaceWindowsState>().InSelectRangeWindow = false;
    if (view::CityView* shown = view::CityView::Of(context)) {
        shown->Copies().SetUnActiveAllNode(false);
        const state::Ref<state::AreaRangeData> stored =
            AreaRangeManager::FindAreaRangeType(game::CityOf(context), context.Get<RaceWindowsState>().SelectRangeType);
        // The label is taken off the copy so that it does not show when the tile is lifted again
        // for something else. The copy is found through SelectRangeType, so the type must still be
        // the one this window was opened with.
        if (view::CopyTile* last = stored ? shown->Copies().Copy(stored->TileID) : nullptr) last->label.clear();
    }
}

void SelectRangeWindowClass::OnClickSaveButton() {
    game::GameContext& context = game::ContextOf(*this);
    const RaceWindowsState& race = context.Get<RaceWindowsState>();
    // The tile may be empty here, when the player has picked none; the command receives it as it
    // is.
    economy::CompeteCommand command(race.SelectRangeType, race.SelectTile);
    // After a refusal the window stays open with its type and tile, so another tile can be tried.
    if (game::RunCommand(context, command).Refused()) return;
    ui::WindowTool::CloseButtonFuncStatic(context, true);
    ui::WindowTool::OpenWindow(context, kit::kRaceLiveWindow);
}

// Resets both texts before the routine starts, so a second opening does not begin with the last
// rank and sentence.
void RaceLiveWindowClass::OnEnable() {
    game::ContextOf(*this).Get<RaceWindowsState>().InRaceLiveWindow = true;
    kit::SetText(Owner().Find("Bg/LiveArea/Text"), "9999");
    kit::SetText(Owner().Find("Bg/TextArea/Text"), "");
    StartRoutine(Live());
}

void RaceLiveWindowClass::OnDisable() { game::ContextOf(*this).Get<RaceWindowsState>().InRaceLiveWindow = false; }

// Shows the text one character longer at each step, starting from nothing. It is taken by value
// because the routine goes on reading it across its waits.
engine::Routine RaceLiveWindowClass::Type(std::string text) {
    Object* area = Owner().Find("Bg/TextArea/Text");
    // Whole characters, never a part of one.
    for (std::size_t end = 0; end <= text.size();) {
        kit::SetText(area, text.substr(0, end));
        co_await engine::WaitForSecondsRealtime{0.1};
        // The test follows the wait, so the complete text also stands for one step before the
        // caller goes on: three characters take four steps, 0.4 s of waiting.
        if (end == text.size()) break;
        // In UTF-8 the bytes after the first of a character have 10 as their top bits. One step
        // thus moves past a three-byte character as a whole instead of cutting it.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
}

// Runs the whole show in order: two typed lines, the spin, the rank, the closing line, then the
// windows close. It reads the outcome from CompetitionState and computes none itself, so the
// result must be there before the window opens.
engine::Routine RaceLiveWindowClass::Live() {
    game::GameContext& context = game::ContextOf(*this);
    const economy::CompetitionState& result = context.Get<economy::CompetitionState>();
    const std::string cityName = game::CityOf(context).CityName.str();
    std::string first = ReplaceAll(context.Get<economy::EconomyServices>().T("本次{RaceType}的比赛即将开始！"), "{RaceType}",
                                   context.Get<economy::EconomyServices>().T(result.RaceType));
    co_await Type(std::move(first));
    co_await engine::WaitForSecondsRealtime{TextInterval};
    co_await Type(ReplaceAll(context.Get<economy::EconomyServices>().T("让我们期待{CityNama}在本次评选中的表现！"), "{CityNama}", cityName));
    co_await engine::WaitForSecondsRealtime{TextInterval};
    // The number of digits sets the ranges of the spin. Rank 37 has two, so its own range runs
    // from power(1), 10, to just below power(2), 100.
    const std::string rank = std::to_string(result.Rank);
    const int digits = static_cast<int>(rank.size());
    const auto power = [](int n) {
        int32_t value = 1;
        for (int i = 0; i < n; ++i) value *= 10;
        return value;
    };
    // The seed comes from the rank alone, so the same rank always spins through the same numbers.
    uint32_t seed = static_cast<uint32_t>(result.Rank) + 7u;
    Object* number = Owner().Find("Bg/LiveArea/Text");
    // Four stretches of 60 steps, each about a second at 1/60 s a step, take digits away until the
    // number is as long as the rank. For rank 5 the steps show four, three, two and then one
    // digit. For rank 250 they show four digits and then three to the end.
    for (int step = 1; step <= 240; ++step) {
        // The rank's own range holds wherever no branch below replaces it, as in steps 121 to 240
        // for a rank of three digits. For one digit power(0) gives 1, so 0 never appears.
        int32_t low = power(digits - 1), high = power(digits);
        // The first stretch has four digits for every rank, however short.
        if (step <= 60) {
            low = 1000, high = 9999;
        } else if (step <= 120 && digits <= 3) {
            low = 100, high = 1000;
        } else if (step > 120 && step <= 180 && digits <= 2) {
            low = 10, high = 100;
        } else if (step > 180 && digits == 1) {
            low = 1, high = 10;
        }
        kit::SetText(number, std::to_string(Spun(seed, low, high)));
        co_await engine::WaitForSecondsRealtime{1.0 / 60.0};
    }
    // The spun numbers never lead to the result, so the true rank is written over the last of
    // them.
    kit::SetText(number, rank);
    std::string last = ReplaceAll(context.Get<economy::EconomyServices>().T("恭喜！{CityNama}在本次评选中获得了第{Rank}名！"), "{CityNama}", cityName);
    co_await Type(ReplaceAll(std::move(last), "{Rank}", rank));
    co_await engine::WaitForSecondsRealtime{2.0};
    // The close button of this window is hidden, so the routine itself closes it, after the last
    // line has stood for two seconds.
    ui::WindowTool::CloseButtonFuncStatic(context, true);
}

void BuildRaceWindows(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    // The column is left empty here; SelectRaceWindowClass fills it at its first opening.
    Object& grid = EconomyWindow(engine, context, windowRoot, kit::kSelectRaceWindow, "评选", {1200, 960},
                                 {decl::Column("Grid", {.spacing = 12, .padding = {}, .align = {0.5f, 0}, .fill = false}, {})
                                      .At({0.5f, 0}, {0, 96}, {1120, 840})});
    grid.AddComponent<SelectRaceWindowClass>();
    // Leaving the grid asks first.
    kit::OnClick(grid, "Bg/CloseButton", [&context] { ui::ConfirmWindowClass::Ask(context, ui::NeedConfirmEnum::QuitRace); });

    // The map stays in sight: the player clicks the centre tile on it.
    Object& range = kit::Build(engine, windowRoot, decl::Node(std::string(kit::kSelectRangeWindow), {
        decl::Panel("Bg", {
            decl::Label("Header", TextValue::Literal(""), {.size = 28, .colour = Style::kHeader, .fit = true}).At({0.5f, 0}, {0, 10}, {900, 44}),
            decl::Label("SubHeader", TextValue::Literal(""), {.size = 22, .colour = Style::kText, .fit = true}).At({0.5f, 0}, {0, 58}, {900, 36}),
            decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-10, 10}, {56, 52}),
            decl::Node("FuncButtonGroup", {decl::FlatButton("Save", TextValue::Key("评选")).At({0.5f, 0.5f}, {0, 0}, {220, 56})})
                .At({0.5f, 1}, {0, -8}, {240, 64}),
        }).At({0.5f, 0}, {0, 90}, {960, 180}),
    }).Hidden());
    // This window is built directly and not through EconomyWindow, so its window tag is set here.
    range.SetTag(std::string(kit::kWindowTag));
    SelectRangeWindowClass& select = range.AddComponent<SelectRangeWindowClass>();
    kit::OnClick(range, "Bg/FuncButtonGroup/Save", [&select] { select.OnClickSaveButton(); });
    // Closes just this window and asks nothing, unlike the grid's button.
    kit::OnClick(range, "Bg/CloseButton", [&context] { ui::WindowTool::CloseWindow(context, kit::kSelectRangeWindow); });

    Object& live = EconomyWindow(engine, context, windowRoot, kit::kRaceLiveWindow, "评选", {1000, 600},
                                 {
                                     decl::Node("LiveArea", {decl::Label("Text", TextValue::Literal(""), {.size = 120, .colour = Style::kHeader, .fit = true})})
                                         .At({0.5f, 0}, {0, 110}, {600, 200}),
                                     decl::Node("TextArea", {decl::Label("Text", TextValue::Literal(""), {.size = 30, .colour = Style::kText, .fit = true})})
                                         .At({0.5f, 0}, {0, 350}, {900, 120}),
                                 });
    // The player cannot leave by the button while the result is being announced.
    live.Find("Bg/CloseButton")->SetActive(false);
    live.AddComponent<RaceLiveWindowClass>();

    // The closures below hold this state by reference and read the flag at each call, so they
    // follow the windows without being set again. The state must live as long as they do.
    RaceWindowsState& state = context.Get<RaceWindowsState>();
    simulation::DayClockHolds& holds = context.Get<simulation::DayClockHolds>();
    // Each window has a hold under its own name, so one closing while another opens does not
    // disturb the other's hold.
    holds.Set("SelectRaceWindowClass.InSelectRaceWindow", [&state] { return state.InSelectRaceWindow; });
    holds.Set("SelectRangeWindowClass.InSelectRangeWindow", [&state] { return state.InSelectRangeWindow; });
    holds.Set("RaceLiveWindowClass.InRaceLiveWindow", [&state] { return state.InRaceLiveWindow; });
    startup::GameSceneInputHooks& input = context.Get<startup::GameSceneInputHooks>();
    input.InSelectRaceWindow = [&state] { return state.InSelectRaceWindow; };
    input.InRaceLiveWindow = [&state] { return state.InRaceLiveWindow; };
    input.InSelectRangeWindow = [&state] { return state.InSelectRangeWindow; };
    // The window root darkens the map while the region is chosen.
    context.Get<ui::UiHooks>().SelectRangeWindowClass.InSelectRangeWindow = [&state] { return state.InSelectRangeWindow; };
    // Stores the id and not the tile, then refreshes the window so that its totals and the lifted
    // range follow the new centre.
    input.SelectRangeTile = [&context](const state::TileData& tile) {
        context.Get<RaceWindowsState>().SelectTile = tile.ID;
        RefreshWindow(context, kit::kSelectRangeWindow);
    };
}

}  // namespace veltrane::windows
