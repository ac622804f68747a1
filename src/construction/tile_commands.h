#pragma once

#include "construction/placement_rules.h"
#include "game/command.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::construction {

// The player's tile actions as commands: each checks through the rules of its action and acts
// only when nothing is against it. The windows, the command files and the tests all make
// their actions here.
std::unique_ptr<game::Command> CityHallCommand(int32_t tile);
// A zone (zone) or any catalogue type (build); built tiles are rebuilt. From the batch-build
// window (batch-build) a built tile is left as it is unless the settings allow covering it.
std::unique_ptr<game::Command> ZoneCommand(int32_t tile, std::string kind);
std::unique_ptr<game::Command> BuildCommand(int32_t tile, std::string type, PlacementSource source = PlacementSource::BuildPage);
std::unique_ptr<game::Command> AddFacilityCommand(int32_t tile, std::string name);
std::unique_ptr<game::Command> RemoveFacilityCommand(int32_t tile, int32_t index);
// The terrain facility pages: build or remove a pier, buoy or tunnel.
std::unique_ptr<game::Command> TerrainFacilityCommand(int32_t tile, std::string facility, bool build);
std::unique_ptr<game::Command> DemolishCommand(int32_t tile);
// The batch demolition of the marked tiles: the city hall, the research lab, empty tiles and
// tiles under construction are passed by.
std::unique_ptr<game::Command> BatchDemolishCommand(std::vector<int32_t> tiles);
std::unique_ptr<game::Command> MoveCommand(int32_t from, int32_t to);
// The batch exchange: A[i] with B[i].
std::unique_ptr<game::Command> ExchangeCommand(std::vector<int32_t> A, std::vector<int32_t> B);
std::unique_ptr<game::Command> RaiseDensityCommand(int32_t tile);
// The slider window's confirmed raise of the maximum density by one level.
std::unique_ptr<game::Command> InvestDensityCommand(int32_t tile);
// The information page's status light and blueprint button.
std::unique_ptr<game::Command> OpenCloseCommand(int32_t tile);
std::unique_ptr<game::Command> BuildBlueprintCommand(int32_t tile);
std::unique_ptr<game::Command> TechCommand(int32_t tile, std::string tech, bool on);
// The technology window's switch keeping every tile of the type on the tile's technologies.
std::unique_ptr<game::Command> SyncTechCommand(int32_t tile, bool on);
// A zone's switch of its own wealth rise (TileData.IsAutoWealthUp).
std::unique_ptr<game::Command> AutoLevelUpCommand(int32_t tile, bool on);
// The free adjustments: a zone's cap, an honour certificate, a building style.
std::unique_ptr<game::Command> LimitCommand(int32_t tile, int32_t limit);
std::unique_ptr<game::Command> HonorCommand(int32_t tile);
std::unique_ptr<game::Command> StyleCommand(int32_t tile, int32_t style);
// The build page's style picker: a kind's style for later placements, or styles at random.
std::unique_ptr<game::Command> PickStyleCommand(std::string kind, int32_t style);
std::unique_ptr<game::Command> RandomStyleCommand(std::string kind, bool on);
// The build info panel's abandon button: the tile's task (the last that names it) is given up.
std::unique_ptr<game::Command> GiveUpTaskCommand(int32_t tile);
// The detail window's density down and its resets of a shop's customers and a factory's buyers.
std::unique_ptr<game::Command> DensityDownCommand(int32_t tile);
std::unique_ptr<game::Command> ResetCustomersCommand(int32_t tile);
std::unique_ptr<game::Command> ResetBuyersCommand(int32_t tile);
// The tile window's new selection: the tile's jobs may fall to what the next job pass finds.
std::unique_ptr<game::Command> SelectTileCommand(int32_t tile);
// Starts a demolish-all run of the given type keys, or of the ticked ones when none are given.
std::unique_ptr<game::Command> DemolishAllCommand(std::vector<std::string> keys);

}  // namespace veltrane::construction
