#include "localisation/localisation_parts.h"

#include "localisation/effect_texts.h"
#include "localisation/language_data.h"
#include "game/game_parts.h"
#include "tables/block_static_data.h"

namespace veltrane::localisation {

game::PartList LocalisationParts() {
    // The tables library knows no context, so its one part, the building registry, is listed here.
    game::PartList parts = game::GameParts();
    parts.Add<tables::BlockRegistry>();
    // The texts read the settings' language.
    parts.Add<LanguageData, EffectTooltips>();
    return parts;
}

}  // namespace veltrane::localisation
