#include "economy/money_tool.h"

#include "engine/log.h"
#include "localisation/text_context.h"

#include <cmath>

namespace veltrane::economy {

void MoneyTool::MoneyChange(state::GameData& city, MoneyState& money, float Value) {
    if (std::isnan(Value)) {
        engine::LogLine("MoneyChange 发现非数字 不进行资金变化");
    } else {
        const float amount = std::floor(Value);
        city.Money += amount;
        money.WaitPushAnimationList.push_back(amount);
        if (money.ledger) money.ledger(amount);
    }
    if (money.refreshHud) money.refreshHud();
}

std::string MoneyTool::PopUpText(float amount) {
    if (amount >= 0) return std::string("+").append(localisation::FigureText(amount));
    return localisation::FigureText(amount);
}

}  // namespace veltrane::economy
