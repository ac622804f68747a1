#pragma once

#include "game/command.h"

namespace veltrane::economy {

// The economy's verbs of the command files:
//   loan ID | repay ID
//   contract sign|cancel PRODUCT export|import
//   tradecentre upgrade
//   research NAME | research cancel NAME | research pause | research resume | research upgrade-lab
//   buy ITEM | officer on|off | compete TYPE [TILE]
void RegisterEconomyVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::economy
