#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/game_context.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The industry overview: the sixteen products with their balances on the left, the selected
// one's figures, lists, chain, prices and trade switches on the right.
namespace veltrane::windows {

class IndustryOverviewWindowClass final : public engine::Component {
public:
    // One refresh step: the arrow keys held, the chain when the selection changed, every figure.
    void Step();
    void Select(std::string_view product);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateIndustryChain();

    std::string LastIndustry;
    int CurrentIndustryIndex = 0;
    std::array<std::vector<engine::Object*>, 4> smallLines_;
    std::vector<engine::Object*> IndustryIconPool;
    std::vector<engine::Object*> IndustryArrowPool;
};

// Every product ranked in nine lists, with the city's totals; reached from the overview.
class IndustryRankingWindowClass final : public engine::Component {
public:
    void UpdateDisplay();

protected:
    void OnEnable() override;
};

// The overview and the ranking window under the window root, with the keys' and the camera's
// test of the overview's being shown.
void BuildIndustryOverviewWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
