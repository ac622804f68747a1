#pragma once

#include "state/system_data.h"

#include <optional>
#include <string>
#include <string_view>

namespace veltrane::game {
class GameManager;
}  // namespace veltrane::game

namespace veltrane::startup {

// The save of the index with the latest "SaveDate"; of equal dates the earlier entry. None for
// an empty index or one whose entries have no date.
std::optional<std::string> NewestSave(const state::Map<std::string, state::SaveIndexEntry>& index);

// Continue: the newest save goes through the loading scene. False (the title screen stays) when
// the index is empty or the save file is gone.
bool ResumeGameMethod(game::GameManager& manager);

// The title logo's sprite for a language code.
std::string CoverLogoSprite(std::string_view language);

}  // namespace veltrane::startup
