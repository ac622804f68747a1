/*
 * Lets the player tick building types and demolish all buildings of those types in one command.
 * The ticks live in the construction state and not in the window, so the rows, the buttons and the
 * command all work on the same list. Each change edits that list and then calls ShowRows, which
 * redraws every row from it. Demolishing goes from the red button through the Confirm hook to
 * ConfirmDestoryAll, which runs the command.
 */
#include "windows/all_destory_window.h"

#include "construction/construction_state.h"
#include "construction/demolish_all.h"
#include "construction/tile_commands.h"
#include "construction/worksite.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "startup/scene_window_hooks.h"
#include "ui/window_tool.h"

#include <algorithm>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

// The other widths follow from this one: at 820 the scroll view is 860 wide, a row's switch 804
// and its text 740.
constexpr float kLineWidth = 820;

// Returns the live list by reference, so whatever a caller adds or erases changes the shared state
// directly.
std::vector<std::string>& Ticked(game::GameContext& context) {
    return context.Get<construction::ConstructionState>().demolishAll.DestoryBlockTypeList;
}

bool IsTicked(game::GameContext& context, std::string_view key) {
    const std::vector<std::string>& ticked = Ticked(context);
    return std::find(ticked.begin(), ticked.end(), key) != ticked.end();
}

}  // namespace

void AllDestoryWindowClass::OnEnable() {
    // Later showings skip this, so a list that the player has emptied stays empty when the window
    // opens again.
    if (!firstShown_) {
        // The first showing in a game ticks every type while none is ticked.
        construction::DemolishAll::TickAllWhenNone(context_.Get<construction::ConstructionState>().demolishAll);
        firstShown_ = true;
    }
    // ConfirmDestoryAll hides the panel but not the window object, so each showing has to switch
    // the panel on again.
    if (Object* bg = Owner().Find("Bg")) bg->SetActive(true);
    ShowRows();
}

void AllDestoryWindowClass::ShowRows() {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    Object* content = Owner().Find("Bg/Scroll View");
    // Without a worksite there is no city to count in, and the rows keep their last texts.
    if (!site || !content) return;
    for (const std::string_view key : construction::DemolishAll::TypeKeys()) {
        // This path must match the names that BuildAllDestoryWindow gives: a line named after the
        // type key, with the switch "AllDestory" inside.
        Object* row = kit::Content(*content).Find(std::string(key) + "/AllDestory");
        if (!row) continue;
        // The city is counted anew at each call, so the figures are those of the last opening or
        // click. A type with 12 buildings reads as its translated name followed by "(12)".
        const int32_t count = construction::DemolishAll::CountOf(site->City(), key);
        kit::SetText(row->Find("Text"), site->T(key) + "(" + std::to_string(count) + ")");
        // A type with at least one building is blue, and one with nothing to demolish is red. Both
        // can be ticked.
        kit::SetTextColour(row->Find("Text"), count >= 1 ? kit::ColorData::SkyBlue : kit::ColorData::GuihuaInfoBgRed);
        kit::ShowSwitch(*row, IsTicked(context_, key));
    }
}

// A key is added only when it is absent, so erasing the one entry found is enough to untick it.
void AllDestoryWindowClass::Switch(const std::string& key) {
    std::vector<std::string>& ticked = Ticked(context_);
    const auto found = std::find(ticked.begin(), ticked.end(), key);
    if (found == ticked.end()) {
        ticked.push_back(key);
    } else {
        ticked.erase(found);
    }
    ShowRows();
}

void AllDestoryWindowClass::OnSelectAllButtonClick() {
    std::vector<std::string>& ticked = Ticked(context_);
    for (const std::string_view key : construction::DemolishAll::TypeKeys()) {
        // Adding just the missing keys keeps the list free of doubles, which Switch relies on when
        // it erases a single entry.
        if (!IsTicked(context_, key)) ticked.emplace_back(key);
    }
    ShowRows();
}

void AllDestoryWindowClass::OnUnSelectAllButtonClick() {
    Ticked(context_).clear();
    ShowRows();
}

void AllDestoryWindowClass::OnDestoryAllButtonClick() {
    const startup::SceneWindowHooks& hooks = context_.Get<startup::SceneWindowHooks>();
    // Nothing is demolished before the player agrees, and without a Confirm hook the button does
    // nothing. The callback holds this component, which must still exist when the answer comes.
    if (hooks.Confirm) hooks.Confirm("DestoryAll", [this] { ConfirmDestoryAll(); });
}

void AllDestoryWindowClass::ConfirmDestoryAll() {
    // The ticked keys go with the command, so its journal line plays the same run again; with
    // none, the run walks the map and demolishes nothing.
    if (game::RunCommand(context_, *construction::DemolishAllCommand(Ticked(context_))).Refused()) return;
    // A refused command has returned above, so the panel stays open with its ticks as they were.
    if (Object* bg = Owner().Find("Bg")) bg->SetActive(false);
}

void BuildAllDestoryWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& window = kit::ShadedWindow(engine, windowRoot, std::string(kit::kAllDestroyWindow));
    kit::Build(engine, window,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key("全部拆除"), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 20}, {600, 60}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
                   decl::ScrollView("Scroll View", {.framed = true, .spacing = 4, .padding = {8, 8, 8, 8}})
                       .At({0.5f, 0}, {0, 96}, {kLineWidth + 40, 560}),
                   decl::FlatButton("SelectAllButton", TextValue::Key("全选"), Style::kButtonLight, kit::kDarkButtonText)
                       .At({0, 1}, {40, -32}, {260, 80}),
                   decl::FlatButton("UnSelectAllButton", TextValue::Key("全不选"), Style::kButtonLight, kit::kDarkButtonText)
                       .At({0.5f, 1}, {0, -32}, {260, 80}),
                   decl::FlatButton("RedButton", TextValue::Key("全部拆除"), kit::ColorData::GuihuaInfoBgRed)
                       .At({1, 1}, {-40, -32}, {260, 80}),
               }).At({0.5f, 0.5f}, {0, 0}, {940, 820}));
    AllDestoryWindowClass& tool = window.AddComponent<AllDestoryWindowClass>(context);
    Object& content = kit::Content(*window.Find("Bg/Scroll View"));
    // The rows are made once, in the order of the type keys. Their texts stay blank until ShowRows
    // fills them at the first showing.
    for (const std::string_view type : construction::DemolishAll::TypeKeys()) {
        const std::string key(type);
        Object& line = kit::Node(engine, content, key, {0, 0}, {0, 0}, {kLineWidth, 52});
        kit::Sized(line, {kLineWidth, 52});
        Object& box = kit::Switch(engine, line, "AllDestory", TextValue::Literal(""), {0, 0}, {8, 2});
        kit::Rect(box).SetSizeDelta({kLineWidth - 16, 48});
        kit::Rect(*box.Find("Text")).SetSizeDelta({kLineWidth - 80, 48});
        // The key is captured by value because the loop's string is gone by the time of a click.
        kit::OnClick(&box, [&tool, key] { tool.Switch(key); });
    }
    // Closing leaves the ticked list alone, so the same ticks are there at the next opening.
    kit::OnClick(window, "Bg/CloseButton", [&context] { ui::WindowTool::CloseWindow(context, kit::kAllDestroyWindow); });
    kit::OnClick(window, "Bg/SelectAllButton", [&tool] { tool.OnSelectAllButtonClick(); });
    kit::OnClick(window, "Bg/UnSelectAllButton", [&tool] { tool.OnUnSelectAllButtonClick(); });
    kit::OnClick(window, "Bg/RedButton", [&tool] { tool.OnDestoryAllButtonClick(); });
}

}  // namespace veltrane::windows
