/*
 * Decides a file's kind from the last part of its path alone, without opening it. Exact names and
 * numbered patterns are tried in turn, and matching is case-sensitive.
 */
#include "file_describer.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "state/save_slots.h"

namespace veltrane::app {
namespace {

// Empty text is refused, since all_of alone would accept it.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// `prefix`, one or more digits, then `suffix`.
bool NumberedName(std::string_view name, std::string_view prefix, std::string_view suffix) {
    // The length test keeps prefix and suffix from overlapping and leaves room for a digit:
    // "Save_msgpack.gz" has 15 characters, exactly 4 + 11, so it is refused.
    if (!name.starts_with(prefix) || !name.ends_with(suffix) || name.size() <= prefix.size() + suffix.size()) {
        return false;
    }
    return AllDigits(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

}  // namespace

std::optional<std::string> KindByName(const std::filesystem::path& path) {
    // Kept in a variable because the view below points into it.
    const std::string file = path.filename().string();
    const std::string_view name = file;
    // Whatever follows ".bad" is accepted, so numbered copies match too.
    if (name == state::kSettingsFileName || name.starts_with(std::string(state::kSettingsFileName) + ".bad")) {
        return "settings";
    }
    if (NumberedName(name, "Save", "_msgpack.gz") || name == "AutoSave_msgpack.gz") return "save";
    if (NumberedName(name, "Player_Map", ".bytes") || NumberedName(name, "System_Map", "")) return "map";
    // Four letters, one digit and four letters make 9; checking the length first means index 4
    // exists.
    if (name.size() == 9 && name.starts_with("Size") && name.ends_with("Data") && name[4] >= '0' && name[4] <= '4') {
        return "range table";
    }
    return std::nullopt;
}

}  // namespace veltrane::app
