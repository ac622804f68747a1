/*
 * Applies money changes and formats their pop-up text. An amount is rounded down first, so -10.5
 * takes 11, and balance, animation queue and ledger hook get the same figure; NaN changes nothing
 * but still refreshes the HUD.
 */
#include "economy/money_tool.h"

#include "economy/economy_services.h"

#include <cmath>

namespace veltrane::economy {

void MoneyTool::MoneyChange(state::GameData& city, MoneyState& money, float Value) {
    if (std::isnan(Value)) {
        if (money.trace) (*money.trace)("MoneyChange 发现非数字 不进行资金变化");
    } else {
        const float amount = std::floor(Value);
        city.Money += amount;
        money.WaitPushAnimationList.push_back(amount);
        if (money.hooks.ledger) money.hooks.ledger(amount);
    }
    if (money.hooks.refreshHud) money.hooks.refreshHud();
}

std::string MoneyTool::PopUpText(float amount) {
    const std::string number = PlainFigure(amount);
    return amount >= 0 ? std::string("+").append(number) : number;
}

}  // namespace veltrane::economy
