#pragma once

#include "engine/math.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"
#include "state/tile_data.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

// The citizens' speech bubble over a tile, preferring tiles of a low mayor score, saying what the
// tile lacks most.
namespace veltrane::windows {

struct CitizenLine {
    std::string key;
    engine::Color colour;
};
// What a tile's citizens say, by its lowest satisfaction and its value.
CitizenLine CitizenSayText(const state::TileData& tile);

class CitizenSayClass final : public engine::Component {
public:
    float _coolDownTimeActual = 6;
    float _noTileCoolDownTimeActual = 0.1f;
    float _afterShowCoolDownTime = 10;
    float _bubbleScale = 1;
    // The tile spoken for, by its id.
    std::optional<int32_t> SayingTile;

protected:
    void OnEnable() override { StartRoutine(MyUpdate()); }

private:
    engine::Routine MyUpdate();
    void ApplySettings();
    void Hide();
    void Place(const state::TileData& tile);
    // A tile to speak for: one of low mayor score when there are any, else any tile.
    state::Ref<state::TileData> ChooseTile();

    float _coolDownTime = 0;
    // A bubble's place is not part of the game: a fixed seed keeps runs alike.
    std::mt19937 random_{20261227u};
};

// The bubble under the HUD (with its "BubbleMain/Text").
void BuildCitizenSay(engine::Engine& engine, engine::Object& hud);

}  // namespace veltrane::windows
