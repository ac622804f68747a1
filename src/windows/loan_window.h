#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/game_context.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The loan window: the city's three offers, each taken or repaid early through its command.
namespace veltrane::windows {

// One offer as its line shows it.
struct LoanLineView {
    int32_t id = 0;
    std::string name;
    std::string repayment;
    bool running = false;
    // The rest of the principal, on the early-repayment button of a running loan.
    std::string restLabel;
};

std::vector<LoanLineView> LoanLines(game::GameContext& context);

class LoanWindow final : public engine::Component {
public:
    // Builds the lines afresh from the city's offers.
    void Fill();
    void TakeLoan(int32_t id);
    void RepayEarly(int32_t id);

protected:
    void OnEnable() override { Fill(); }
};

// The window under the window root. The city balance window opens it with OpenLoanWindow.
void BuildLoanWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);
void OpenLoanWindow(game::GameContext& context);

}  // namespace veltrane::windows
