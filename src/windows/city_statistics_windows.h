#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/game_context.h"
#include "game/hook_table.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

// The balance sheet, the demand window, the statistics list and the GDP window, over the figures
// of windows/city_statistics.h.
namespace veltrane::windows {

// What the tutorial asks of these windows while one of its steps is shown: that the balance sheet
// mark the city's income as seen, and to hear of the demand window opening (1) and closing (2).
#define VELTRANE_STATISTICS_TUTORIAL_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL) \
    UI_HOOK(Switch_OpenDemandWindow, void(int state))
struct StatisticsTutorialHooks {
    bool CityIncome_Detection = false;
    VELTRANE_HOOKS(StatisticsTutorialHooks, "StatisticsTutorialHooks", VELTRANE_STATISTICS_TUTORIAL_HOOKS)
};

// The month's income and expenses; rewritten by the day clock at every date step, shown or not.
class CityBalanceWindow final : public engine::Component {
public:
    void UpdataInfo();
    // The loan window over this one: the back action from it shows the balance sheet again.
    void OpenLoanWindow();

protected:
    void OnEnable() override;
};

class DemandWindow final : public engine::Component {
public:
    void UpdateDisplay();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The city-wide statistics; rewritten by the day clock at every date step, shown or not.
class GlobalDataWindowClass final : public engine::Component {
public:
    void UpdateInfo();

protected:
    void OnEnable() override;
};

class GDPWindowClass final : public engine::Component {
public:
    void UpdateDisplay();

protected:
    void OnEnable() override;

private:
    std::array<std::vector<engine::Object*>, 3> lines_;
};

// The four windows under the window root, and the day clock's hooks on the two it rewrites.
void BuildCityStatisticsWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
