#pragma once

#include "economy/trade_capacity_bar.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/game_context.h"

#include <array>
#include <string>

namespace veltrane::windows {

// The colour of a capacity bar at its load.
engine::Color LoadColour(economy::CapacityLoad load);

// The HUD's trade widget (TradeUIInfo): the used trade capacity as a coloured bar with its label,
// and while the player keeps it open (SystemData.AlwaysShowTradeUI, saved with the settings) the
// row of the sixteen products, each with a small export or import bar; the chosen product's
// detail shows its bar and its export or import figure. Rewritten every 0.1 s while shown.
class TradeUIInfo final : public engine::Component {
public:
    explicit TradeUIInfo(game::GameContext& context) : context_(context) {}

    static constexpr float kRefreshSeconds = 0.1f;
    // The full widths of the capacity bar and of the detail bar; wider on a phone.
    float CapacityBarWidth = 128;
    float BarMaxWiidth = 80;

    // One pass of the widget's routine.
    void Refresh();
    // A product icon's click: that product, or none when it was chosen already.
    void ChooseIndustry(std::string_view product);
    // Flips whether the product row is shown and saves the settings.
    void ClickMoreButton();
    const std::string& CurrentIndustryChoose() const { return currentIndustryChoose_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Build();
    void RefreshProduct(engine::Object& icon, std::string_view product, float max);
    engine::Routine Run();

    game::GameContext& context_;
    std::string currentIndustryChoose_;
    engine::Object* capacityBar_ = nullptr;
    engine::Object* capacityValueLabel_ = nullptr;
    engine::Object* moreButtonIcon_ = nullptr;
    engine::Object* industryContainer_ = nullptr;
    engine::Object* industryTradeInfo_ = nullptr;
    engine::Object* industryTradeInfoIcon_ = nullptr;
    engine::Object* industryTradeInfoText_ = nullptr;
    engine::Object* importBar_ = nullptr;
    engine::Object* exportBar_ = nullptr;
    std::array<engine::Object*, 16> icons_{};
};

}  // namespace veltrane::windows
