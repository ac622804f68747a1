#pragma once

#include "engine/component.h"
#include "engine/routine.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "map/cover_range_tool.h"
#include "map/map_tiles_link_tool.h"
#include "map/map_view.h"
#include "startup/map_dictionary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::startup {

// How the game scene gets its city and what it builds it with.
struct GameSceneSetup {
    // The map chosen for a new city and the difficulty (when the game manager loads no save).
    MapTemplate SelectedMapData;
    int32_t currentDifficulty = 0;
    // The city is already in the game manager (a headless run opened it): no new city is made,
    // and a save is loaded only when the player chose one.
    bool cityAlreadyOpen = false;
    bool isMobile = false;
    // The range-table resources; by default the assets folder.
    map::ResourceBytes rangeTables;
    // The registered map of a file name, for the repair of old saves; by default the program's
    // map registries.
    std::function<MapTemplate(std::string_view mapFileName)> findMapTemplate;
    // The map view; null runs the map headless.
    map::MapView* view = nullptr;
    // The game's interface fills its hooks; a headless run, which has none, leaves them empty.
    bool withInterface = true;
};

// How the build went.
struct GameSceneResult {
    bool built = false;
    // Why the build stopped, when it did: the alert's text key and the reason.
    std::optional<std::pair<std::string, std::string>> failure;
};

// The game scene's build: it opens the city (the chosen save, a new city on the chosen map, or
// the city already open), then runs ten build steps one frame apart behind the loading screen
// and finally sets GameSceneInit, on which the clock and the windows wait. A step that fails
// stops the build with its message and returns to the title screen; the clock never runs on a
// half-built city.
class GameSceneManager final : public engine::Component {
public:
    GameSceneManager(game::GameContext& context, game::GameManager& manager) : context_(context), manager_(manager) {}

    // The bar's fill and its label, as the loading screen shows them.
    void LoadingBarChange(float progress, std::string_view LoadingTxt);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine MyUpdate();
    // False when there is no city to build.
    bool OpenCity();
    void Fail(std::string_view key, std::string reason);

    game::GameContext& context_;
    game::GameManager& manager_;
    // The context's cover recalculation while this scene's city runs.
    std::unique_ptr<map::CoverRangeRecalculation> covers_;
    std::optional<game::AttachedPart<game::CoverRecalculation>> coversAttached_;
};

// Builds the objects of the game scene: the build's manager, the clock and the tourism run, with
// the growth passes and the economy given to the clock.
void BuildGameScene(engine::Engine& engine, game::GameContext& context, game::GameManager& manager);

}  // namespace veltrane::startup
