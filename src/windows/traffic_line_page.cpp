#include "windows/traffic_line_page.h"

namespace veltrane::windows {

TrafficLinePageClass::TrafficLinePageClass(game::GameContext& context, std::function<void()> refreshGridWindow)
    : SwitchListClass(context, {kTrafficLineSwitches.begin(), kTrafficLineSwitches.end()}, std::move(refreshGridWindow)) {}

TrafficLinePageClass& BuildTrafficLinePage(engine::Engine& engine, engine::Object& gridWindow, game::GameContext& context,
                                           std::function<void()> refreshGridWindow) {
    TrafficLinePageClass* page = nullptr;
    // Beside the tile window's lower end, under the build info panel, so the page's own lines and
    // buttons stay in view.
    engine::Object& panel = BuildSwitchPanel(engine, gridWindow, "TrafficLinePage", {0, 0}, {-550, 530}, 540, "交通路线",
                                             [&](engine::Object& node) -> SwitchListClass& {
                                                 page = &node.AddComponent<TrafficLinePageClass>(context, std::move(refreshGridWindow));
                                                 return *page;
                                             });
    panel.SetActive(false);
    return *page;
}

}  // namespace veltrane::windows
