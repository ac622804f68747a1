#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The competitions' windows: the grid of the sixteen types, the choice of a centre tile on the
// map, and the live result. While any of them is shown the date stands still.
namespace veltrane::windows {

struct RaceWindowsState {
    bool InSelectRaceWindow = false;
    bool InSelectRangeWindow = false;
    bool InRaceLiveWindow = false;
    std::string SelectRangeType = "ResRace1";
    // The centre tile the player clicked since the type was chosen.
    std::optional<int32_t> SelectTile;
};

// What the selection window's sub-header says of a range around the centre, or of the type's
// stored entry without one; "" when there is neither.
std::string RangeSubHeader(game::GameContext& context);

class SelectRaceWindowClass final : public engine::Component {
public:
    void OnClickRaceGrid(const std::string& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool made_ = false;
};

class SelectRangeWindowClass final : public engine::Component {
public:
    void OnClickSaveButton();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class RaceLiveWindowClass final : public engine::Component {
public:
    static constexpr double TextInterval = 1.0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Live();
    engine::Routine Type(std::string text);
};

void BuildRaceWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
