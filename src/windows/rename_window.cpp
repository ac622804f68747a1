/*
 * Asks for a name and hands it to the operation that RenameState.RenameType selects. An opener
 * writes the type, and for a district its kind and index, before the window opens, because
 * enabling the window reads them to fill the field and the title. Confirming branches on the same
 * string again; a refused command leaves the window open with the typed text, and success steps
 * back on the window stack. IsCurrentPage follows the window being enabled and disabled, and the
 * hooks set at build time let the UI framework, the input loop and the day clock read it.
 */
#include "windows/rename_window.h"

#include "economy/economy_commands.h"
#include "engine/pointer_system.h"
#include "engine/ui/input_field.h"
#include "game/command.h"
#include "game/command_checks.h"
#include "game/game_manager.h"
#include "game/save_commands.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "simulation/day_clock_holds.h"
#include "startup/game_scene_input.h"
#include "state/date_time.h"
#include "state/player_name.h"
#include "state/system_data.h"
#include "ui/event_manager.h"
#include "ui/ui_hooks.h"
#include "ui/window_tool.h"
#include "game/city_name_command.h"
#include "windows/save_list.h"

#include <cstdio>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

constexpr const char* kField = "Bg/InputField";
constexpr const char* kPlaceholder = "Bg/InputField/Text Area/Placeholder";

// Null when there is no GameManager or it holds no player data, so callers must check before they
// use the city.
state::GameData* OpenCity(game::GameContext& context) {
    game::GameManager* manager = context.Find<game::GameManager>();
    return manager && manager->PlayerGameDataRef() ? &manager->PlayerGameData() : nullptr;
}

// "yyyy-MM-dd HH:mm" of the present local time: a new save's suggested name.
std::string NowText() {
    // All fields but the year are padded to two digits, as in "2031-04-07 09:05".
    const state::CivilTime civil = state::LocalCivilTime(state::DateTime::Now());
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", civil.year, civil.month, civil.day, civil.hour,
                  civil.minute);
    return text;
}

// The current name of the district the window names, or "".
std::string RangeName(game::GameContext& context, const RenameState& state) {
    const state::GameData* city = OpenCity(context);
    if (!city) return "";
    const auto* names = city->RangeNameDict->find(state.rangeKind);
    // An unknown kind or an index outside the list gives "": with three names, 0 to 2 are found,
    // while -1 and 3 are not.
    if (!names || state.rangeIndex < 0 || static_cast<std::size_t>(state.rangeIndex) >= (**names).size()) return "";
    return (**names)[static_cast<std::size_t>(state.rangeIndex)].str();
}

}  // namespace

void RenameWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    RenameState& state = context.Get<RenameState>();
    state.IsCurrentPage = true;
    // With no city open, a "CityName" request hides the close button as well.
    const state::GameData* city = OpenCity(context);
    // The first naming of a city cannot be closed.
    Owner().Find("Bg/CloseButton")->SetActive(state.RenameType != "CityName" || (city && city->HaveNameCity));
    auto* field = Owner().Find(kField)->GetComponent<engine::ui::InputField>();
    Object* placeholder = Owner().Find(kPlaceholder);
    // The same window object serves all the types, so the text of its last use is cleared before a
    // branch fills in its own.
    field->SetText("");
    kit::SetText(placeholder, "");
    if (state.RenameType == "CityName") {
        kit::SetTextKey(placeholder, "请输入城市名");
        if (city && !city->CityName.view().empty()) field->SetText(city->CityName.str());
    } else if (state.RenameType == "RangeName") {
        // A district's present name appears as the placeholder alone and the field stays empty, so
        // confirming without typing takes the empty-name path. The save types below put their
        // suggestion in the field itself, where it can be confirmed as it stands.
        kit::SetText(placeholder, RangeName(context, state));
    } else if (state.RenameType == "SaveName") {
        field->SetText(NowText());
    } else if (state.RenameType == "SaveNameEdit") {
        // With no save selected, both the placeholder and the field stay blank.
        const std::optional<state::SaveIndexEntry>& entry = context.Get<SaveAndLoadState>().SelectData;
        const std::string title = entry ? state::SaveIndexTitle(*entry).str() : "";
        kit::SetText(placeholder, title);
        field->SetText(title);
    }
    kit::SetTextKey(Owner().Find("Bg/Title"), state.RenameType == "CityName" ? "城市名称" : "重命名");
    StartRoutine(FocusName());
}

engine::Routine RenameWindowClass::FocusName() {
    // Once the field is shown too, typing goes to the name at once, replacing what it shows.
    co_await engine::NextFrame{};
    Host().Pointer().SetFocus(Owner().Find(kField));
}

// Runs however the window closes, so the holds that read the flag let go. The type and the
// district stay as they were.
void RenameWindowClass::OnDisable() { game::ContextOf(*this).Get<RenameState>().IsCurrentPage = false; }

void RenameWindowClass::ClickConfirmButton() {
    game::GameContext& context = game::ContextOf(*this);
    const RenameState& state = context.Get<RenameState>();
    const std::string name = Owner().Find(kField)->GetComponent<engine::ui::InputField>()->GetText();
    // A zero-length text is stopped here; a name made of spaces goes on to the branches below.
    if (name.empty()) {
        kit::SetTextKey(Owner().Find(kPlaceholder), game::kEmptyName);
        return;
    }
    if (state.RenameType == "CityName") {
        const state::GameData* city = OpenCity(context);
        // Taken before the command runs, so it tells whether the city was unnamed up to now. A
        // later renaming must leave the event queue's state alone.
        const bool first = city && !city->HaveNameCity;
        game::CityNameCommand command(name);
        if (game::RunCommand(context, command).Refused()) return;
        // The naming event opened this window: the queue goes on.
        if (first) ui::EventManager::SetIsEventing(context, false);
    } else if (state.RenameType == "RangeName") {
        // The kind and index are those OpenRangeRenameWindow stored, not something read from the
        // window.
        economy::RenameDistrictCommand command(state.rangeKind, state.rangeIndex, name);
        if (game::RunCommand(context, command).Refused()) return;
    } else if (state.RenameType == "SaveName") {
        const std::unique_ptr<game::Command> command = game::SaveTitleCommand(name);
        if (game::RunCommand(context, *command).Refused()) return;
        // Every window closes for the save but this one in a city not yet named, which refuses
        // closing them all; the step back below closes it there too.
        ConfirmNewSaveData(context);
    } else if (state.RenameType == "SaveNameEdit") {
        // This branch has no refusal to wait for, so the window steps back afterwards in every
        // case. The title shown came from SaveAndLoadState while the file name comes from the
        // manager, so both selections must point at the same save.
        RenameSave(context, game::GameManagerOf(context).SelectFileName(), name);
    }
    ui::WindowTool::backButtonStatic(context, true, false);
}

void OpenRenameWindow(game::GameContext& context, std::string_view renameType) {
    // The type must be set before the window opens, since OnEnable chooses its texts by it.
    context.Get<RenameState>().RenameType = std::string(renameType);
    ui::WindowTool::OpenWindow(context, kit::kRenameWindow, true);
}

void OpenRangeRenameWindow(game::GameContext& context, std::string_view kind, int32_t index) {
    RenameState& state = context.Get<RenameState>();
    // Stored before OpenRenameWindow for the same reason: OnEnable looks up the district's present
    // name with them.
    state.rangeKind = std::string(kind);
    state.rangeIndex = index;
    OpenRenameWindow(context, "RangeName");
}

void BuildRenameWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& window = kit::ShadedWindow(engine, windowRoot, std::string(kit::kRenameWindow));
    kit::Build(engine, window,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key("重命名"), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 24}, {700, 60}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
                   decl::InputField("InputField", TextValue::Key("请输入城市名")).At({0.5f, 0}, {0, 120}, {760, 80}),
                   decl::FlatButton("ConfirmButton", TextValue::Key("确定")).At({0.5f, 1}, {0, -32}, {320, 80}),
               }).At({0.5f, 0.5f}, {0, 0}, {900, 360}));
    // The limit is set once on the field and holds for city, district and save names alike.
    window.Find(kField)->GetComponent<engine::ui::InputField>()->SetCharacterLimit(state::kNameCharacterLimit);
    RenameWindowClass& rename = window.AddComponent<RenameWindowClass>();
    kit::OnClick(window, "Bg/ConfirmButton", [&rename] { rename.ClickConfirmButton(); });
    kit::OnClick(window, "Bg/CloseButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });
    // Return in the field confirms, as the button does.
    window.Find(kField)->GetComponent<engine::ui::InputField>()->onSubmit().AddListener(
        [&rename](const std::string&) { rename.ClickConfirmButton(); });

    // Reads the flag at the time of each call, so the three hooks that share it below follow the
    // window without being told of changes.
    const auto current = [&context] { return context.Get<RenameState>().IsCurrentPage; };
    ui::UiHooks& framework = context.Get<ui::UiHooks>();
    framework.RenameWindowClass.IsCurrentPage = current;
    // Sets the type alone; a caller still has to open the window afterwards.
    framework.RenameWindowClass.SetRenameType = [&context](std::string_view type) {
        context.Get<RenameState>().RenameType = std::string(type);
    };
    context.Get<startup::GameSceneInputHooks>().RenameOpen = current;
    // Registered under a name of its own, so this hold stands beside those of other windows.
    context.Get<simulation::DayClockHolds>().Set("RenameWindowClass.IsCurrentPage", current);
}

}  // namespace veltrane::windows
