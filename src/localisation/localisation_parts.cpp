#include "localisation/localisation_parts.h"

#include "localisation/effect_texts.h"
#include "localisation/language_data.h"
#include "tables/tables_parts.h"

namespace veltrane::localisation {

game::PartList LocalisationParts() {
    game::PartList parts = tables::TablesParts();
    // The texts read the settings' language.
    parts.Add<LanguageData, EffectTooltips>();
    return parts;
}

}  // namespace veltrane::localisation
