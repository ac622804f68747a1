#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"

#include <string>
#include <string_view>

// The trade centre window with its sort window, and the contract window.
namespace veltrane::windows {

// What the trade windows keep between their openings: the product list's order, the row chosen,
// the contract window's side.
struct TradeWindowsState {
    std::string CurrentSort = "Balance_Down";
    int CurrentProductRow = 0;
    bool IsExport = true;
};

class TradeCenterWindowClass final : public engine::Component {
public:
    void Refresh();
    void OpenTradeCenterUpgradeConfirm();

protected:
    void OnEnable() override;
};

class TradeContractWindowClass final : public engine::Component {
public:
    void Refresh();
    void Sign(const std::string& product, bool isExport);
    void CancelSlot(int slot);

protected:
    void OnEnable() override;

private:
    void MakeLines();

    bool made_ = false;
};

// The three windows under the window root, and the trade tooltips' hooks.
void BuildTradeWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
