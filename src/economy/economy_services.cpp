/*
 * Finds the open city and settings in the game context and supplies the text and number helpers of
 * the services. With a context the helpers go through the localisation library; without one they
 * fall back to the key or a plain figure.
 */
#include "economy/economy_services.h"

#include "localisation/language_data.h"
#include "localisation/num_tool.h"
#include "localisation/text_markup.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace veltrane::economy {

state::GameData& CityOf(game::GameContext& context) {
    const EconomyCity* opened = context.Find<EconomyCity>();
    // An absent EconomyCity and one whose city pointer is still null are treated alike, so a
    // returned reference has an object behind it.
    if (!opened || !opened->city) throw std::logic_error("no city is open in this game context");
    return *opened->city;
}

state::SystemData& SettingsOf(game::GameContext& context) {
    const EconomyCity* opened = context.Find<EconomyCity>();
    if (!opened || !opened->settings) throw std::logic_error("no settings are open in this game context");
    return *opened->settings;
}

std::string EconomyServices::T(std::string_view key) const {
    return context_ ? localisation::LanguageOf(*context_).Current().T(key) : localisation::ConvertLineBreaks(key);
}

std::string EconomyServices::ShortNum(float value, int32_t decimals) const {
    if (context_) return localisation::NumTool::ShortNum(value, decimals, false, *context_);
    // Without a context, decimals is ignored and the fraction is cut toward zero: 1234.9 gives
    // "1234" and -2.5 gives "-2".
    return PlainFigure(std::trunc(value));
}

void EconomyServices::Alert(std::string_view key) const {
    // An unset hook drops the alert silently, so rules can run without a user interface.
    if (hooks.alert) hooks.alert(key);
}

std::string PlainFigure(float value) {
    // The bound keeps the cast inside int64_t, which ends near 9.22e18. NaN, infinities, larger
    // values and fractions such as 0.5 go to FigureText instead.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e18f) {
        return std::to_string(static_cast<int64_t>(value));
    }
    return localisation::FigureText(value);
}

}  // namespace veltrane::economy
