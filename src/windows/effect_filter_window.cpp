/*
 * Builds the effect filter window and switches it between shown and hidden on the window stack.
 * The panel comes from BuildSwitchPanel, which gets its switch list through a callback, and the
 * list's base class receives the refresh function. The window must be built before
 * OpenEffectFliterWindow can show it, because that function finds it by name alone.
 */
#include "windows/effect_filter_window.h"

#include "kit/kit.h"
#include "kit/window_ids.h"
#include "ui/window_tool.h"

namespace veltrane::windows {
namespace {

constexpr float kWidth = 600;

}  // namespace

EffectFliterWindowClass::EffectFliterWindowClass(game::GameContext& context, std::function<void()> refreshGridWindow)
    : SwitchListClass(context, {kEffectFilterSwitches.begin(), kEffectFilterSwitches.end()}, std::move(refreshGridWindow)) {}

EffectFliterWindowClass& BuildEffectFliterWindow(engine::Engine& engine, game::GameContext& context,
                                                 engine::Object& windowRoot, std::function<void()> refreshGridWindow) {
    engine::Object& window = kit::ShadedWindow(engine, windowRoot, std::string(kit::kEffectFilterWindow));
    // Set inside the callback below, which has to run before BuildSwitchPanel returns: the last
    // line dereferences this pointer.
    EffectFliterWindowClass* filter = nullptr;
    engine::Object& panel = BuildSwitchPanel(engine, window, "Bg", {0.5f, 0.5f}, {0, 0}, kWidth, "效果筛选",
                                             [&](engine::Object& node) -> SwitchListClass& {
                                                 // The refresh function is moved out here, so the
                                                 // callback is good for one call.
                                                 filter = &node.AddComponent<EffectFliterWindowClass>(context, std::move(refreshGridWindow));
                                                 return *filter;
                                             });
    engine::Object& back = kit::FlatButton(engine, panel, "BackButton", engine::ui::TextValue::Key("返回"), {1, 0},
                                           {-20, 10}, {130, 44}, kit::Style::kButton, kit::Fitted(22));
    kit::OnClick(&back, [&context] { ui::WindowTool::backButtonStatic(context, true, false); });
    return *filter;
}

void OpenEffectFliterWindow(game::GameContext& context) {
    if (ui::WindowTool::IsOpen(context, kit::kEffectFilterWindow)) {
        // The same call as the window's own back button, so both ways of leaving behave alike.
        ui::WindowTool::backButtonStatic(context, true, false);
    } else {
        ui::WindowTool::OpenWindow(context, kit::kEffectFilterWindow);
    }
}

}  // namespace veltrane::windows
