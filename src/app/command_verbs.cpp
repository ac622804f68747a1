/*
 * Passes one verb table through the registration function of each library in turn, so that a
 * single table ends up with the verbs of them all. Nothing is stored here: the table belongs to
 * the caller. A further library's verbs reach it only once its function is called here too.
 */
#include "command_verbs.h"

#include "construction/construction_verbs.h"
#include "economy/city_level_up.h"
#include "economy/city_marks.h"
#include "economy/developer_commands.h"
#include "economy/economy_verbs.h"
#include "game/city_name_command.h"
#include "game/save_commands.h"
#include "game/setting_commands.h"
#include "game/tutorial_switch.h"
#include "simulation/day_clock_holds.h"
#include "startup/speed_commands.h"

namespace veltrane::app {

void RegisterCommandVerbs(game::CommandVerbs& verbs) {
    economy::RegisterEconomyVerbs(verbs);
    construction::RegisterConstructionVerbs(verbs);
    startup::RegisterHudVerbs(verbs);
    game::RegisterTutorialVerbs(verbs);
    game::RegisterSettingVerbs(verbs);
    game::RegisterSaveVerbs(verbs);
    simulation::RegisterClockHoldVerbs(verbs);
    economy::RegisterCityMarkVerbs(verbs);
    economy::RegisterCityLevelVerbs(verbs);
    economy::RegisterDeveloperVerbs(verbs);
    game::RegisterNamingVerbs(verbs);
}

}  // namespace veltrane::app
