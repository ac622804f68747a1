/*
 * Reduces file names and save index keys to slot base names and builds a slot's file names from
 * them, working on text alone. One helper measures "Save" plus digits, and both the reduction and
 * the slot test rest on it.
 */
#include "state/save_slots.h"

namespace veltrane::state {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "Save" and the digits that follow it at the start of `name`; 0 when there are none.
std::size_t SaveNumberPrefixLength(std::string_view name) {
    if (!name.starts_with("Save")) return 0;
    std::size_t end = 4;
    while (end < name.size() && IsDigit(name[end])) ++end;
    return end == 4 ? 0 : end;
}

}  // namespace

std::string GetSaveBaseName(std::string_view name) {
    if (name == kAutoSaveBase || name == std::string(kAutoSaveBase) + std::string(kSaveFileSuffix)) {
        return std::string(kAutoSaveBase);
    }
    if (std::size_t slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // "Save3_msgpack.gz" loses ".gz" here; the prefix of 5 characters then drops "_msgpack".
    if (std::size_t dot = name.find_last_of('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    if (std::size_t prefix = SaveNumberPrefixLength(name)) return std::string(name.substr(0, prefix));
    return std::string(name);
}

bool IsSlotBaseName(std::string_view base) {
    // The prefix must span the whole name: "Save3x" gives 5 of 6 and fails. An empty name would
    // match as 0 == 0.
    return base == kAutoSaveBase || (SaveNumberPrefixLength(base) == base.size() && !base.empty());
}

std::string SaveFileName(std::string_view base) { return std::string(base) + std::string(kSaveFileSuffix); }

std::string ScreenshotFileName(std::string_view base) { return "Screenshot_" + std::string(base) + ".png"; }

}  // namespace veltrane::state
