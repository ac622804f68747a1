/*
 * Turns a difficulty code into a label key and then a label, and confirms the new-game choice by
 * joining the map held in MapChooseState with the difficulty held in DifficultyWindowState.
 */
#include "startup/difficulty_window.h"

#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/game_services.h"
#include "startup/game_scene_manager.h"
#include "startup/map_choose.h"
#include "startup/scene_names.h"
#include "tables/game_constants.h"

namespace veltrane::startup {

std::string_view DifficultyKey(std::int32_t difficulty) {
    switch (difficulty) {
        case tables::kDifficultyEasy: return "容易";
        case tables::kDifficultyNormal: return "普通";
        case tables::kDifficultyHard: return "困难";
        default: return "";
    }
}

std::string DifficultyToString(std::int32_t difficulty, const std::function<std::string(std::string_view)>& translate) {
    const std::string_view key = DifficultyKey(difficulty);
    // An empty key marks an unknown code, which never reaches the translator. With no translator
    // set, the key itself is the label.
    if (key.empty()) return "Error";
    return translate ? translate(key) : std::string(key);
}

bool OnClickConfirmButton(game::GameContext& context) {
    const MapChooseState& choice = context.Get<MapChooseState>();
    if (!choice.SelectedMapData) return false;
    StartNewCityOnChosenMap(context, context.Get<DifficultyWindowState>().currentDifficulty);
    return true;
}

}  // namespace veltrane::startup
