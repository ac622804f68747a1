/*
 * Turns one save index entry into a JSON object, converting each value by the type it holds at the
 * time.
 */
#include "save_index_json.h"

#include "iso_time.h"

#include <type_traits>

namespace veltrane::app {
namespace {

nlohmann::json ValueJson(const state::SaveIndexValue& value) {
    // The branches return different types, so the lambda names its JSON return type; visit needs
    // one result type for all alternatives.
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, state::Text>) {
                return v.IsNull() ? nlohmann::json() : nlohmann::json(v.str());
            } else if constexpr (std::is_same_v<T, state::DateTime>) {
                return IsoUtc(v);
            } else {
                return v;
            }
        },
        value);
}

}  // namespace

nlohmann::json SaveIndexEntryJson(const state::SaveIndexEntry& entry) {
    // Starting from an object makes an entry without fields come out as {} and not as null.
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [key, value] : *entry) fields[key] = ValueJson(value);
    return fields;
}

}  // namespace veltrane::app
