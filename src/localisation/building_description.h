#pragma once

#include "localisation/composed_text_rules.h"
#include "localisation/text_context.h"
#include "tables/block_static_data.h"
#include "tables/table_value.h"

#include <string>
#include <string_view>

namespace veltrane::localisation {

// The full description of a zone or building of the building catalogue for the build menu's
// information panel, in the language of `texts`. `guihuaTypeBig` is the category the build page
// shows: it decides whether "{Num}" is the building's income. The registry tells which building
// first makes a product.
std::string GetBuildingInfo(const tables::TableRecord& rightData, std::string_view guihuaTypeBig,
                            const TextContext& texts, const tables::BlockRegistry& registry,
                            const ComposedTextRules& rules = GameTextRules());

}  // namespace veltrane::localisation
