#pragma once

#include "game/command.h"
#include "state/tile_data.h"

#include <optional>
#include <string>
#include <string_view>

namespace veltrane::construction {

class Worksite;

// How a placement was asked for: from the tile window's build page, or from the batch-build
// window, which skips built tiles unless the settings let it cover them.
enum class PlacementSource { BuildPage, BatchBuild };

// The rules every placement of a zone or a building passes (NoneGuihuaWindowClass.ClickConfirmGuihua
// and the rules it shares with the move window and the batch tools).
struct PlacementRules {
    // BatchBuildManager.CheckTileIsValid: may the type stand on the tile's terrain.
    static bool CheckTileIsValid(const state::TileData* Tile, std::string_view BuildingName);

    // NoneGuihuaWindowClass.IsNeibourLimit: whether the type may stand on the tile as far as
    // touching terrain and map resources go; the refusal (a one-line notice) when not.
    static std::optional<game::Refusal> NeibourLimit(const Worksite& site, std::string_view CheckBlockType,
                                                      const state::TileData& Tile);

    // The research that unlocks a type built on research. The buoy's own name is no research
    // item: buoys come with the pier research, as the sea transport they are.
    static std::string_view ResearchNameOf(std::string_view type);
    // BlockStaticData.IsUnLock for the city.
    static bool IsUnLock(const Worksite& site, std::string_view type);
    // Why the type is still locked (the research or the city level it waits for), or nothing.
    static std::optional<game::Refusal> UnlockRefusal(const Worksite& site, std::string_view type);

    // Whether the tutorial gives this type free now (NoneGuihuaWindowClass.IsTutorialFree).
    static bool IsTutorialFree(const Worksite& site, std::string_view type);
    // What placing the type costs now: the catalogue cost on the city's difficulty, nothing for
    // a tutorial gift, a blueprint, a type the catalogue does not price, or with the developer
    // switch that makes building free.
    static float PlacementCost(const Worksite& site, std::string_view type);

    // Every refusal a placement can meet, in the order the player meets them, but the lack of
    // money, which the command runner tests last; nothing when the type may be placed now.
    static std::optional<game::Refusal> PlacementRefusal(const Worksite& site, int32_t tileId, std::string_view type,
                                                          PlacementSource source);

    // The refusal that comes before any tile action other than founding the city hall: the tile
    // window offers nothing else until the city hall stands. Also refuses a tile the map lacks.
    static std::optional<game::Refusal> TileActionRefusal(const Worksite& site, int32_t tileId);
};

// Places the type on the tile after PlacementRefusal found nothing against it and the command
// runner charged the cost: clears the tile through the exchange engine and sets it up.
void PlaceOnTile(Worksite& site, state::TileData& tile, std::string_view type, PlacementSource source);

}  // namespace veltrane::construction
