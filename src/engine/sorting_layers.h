#pragma once

#include "engine/log.h"

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine {

// The named sorting layers of 2D drawing, back to front. "Default" always exists.
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    // An unknown layer is told to `log`, the engine's that holds the layers; to the console without one.
    explicit SortingLayers(const EngineLog* log = nullptr);

    // Appends a layer in front of all others; a name already known keeps its place.
    void Add(std::string name);
    // Replaces the whole order (back to front); "Default" is put first when the list lacks it.
    void SetOrder(std::vector<std::string> names);

    // The position of a layer, back to front. An unknown name draws as "Default" and is logged once.
    int Order(std::string_view name) const;
    bool Contains(std::string_view name) const;
    std::span<const std::string> Names() const { return names_; }
    // Changes whenever the order changes, so that renderers know to sort again.
    std::uint64_t Version() const { return version_; }

private:
    const EngineLog* log_;
    std::vector<std::string> names_;
    std::uint64_t version_ = 1;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace veltrane::engine
