#include "command_verbs.h"

#include "construction/construction_verbs.h"
#include "economy/economy_verbs.h"
#include "ui/tutorial_switch.h"
#include "windows/city_level.h"
#include "windows/speed_commands.h"

namespace veltrane::app {

void RegisterCommandVerbs(game::CommandVerbs& verbs) {
    economy::RegisterEconomyVerbs(verbs);
    construction::RegisterConstructionVerbs(verbs);
    windows::RegisterHudVerbs(verbs);
    ui::RegisterTutorialVerbs(verbs);
    windows::RegisterCityLevelVerbs(verbs);
}

}  // namespace veltrane::app
