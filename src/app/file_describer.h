#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::app {

// What `veltrane info` was asked: the file, its bytes, and the optional selectors of a part of it.
struct DescribeRequest {
    std::filesystem::path path;
    std::span<const uint8_t> bytes;
    // The file bears one of the game's own names for the describer's kind (KindByName), so it is
    // that kind, damaged if it does not read as one; otherwise its content decides.
    bool named = false;
    std::optional<int32_t> tile;  // --tile ID
    std::optional<int32_t> ring;  // --ring R
};

// What a describer makes of a file: not its kind, its kind and described, its kind but
// damaged (with the reason), or its kind but the selectors do not fit it (with the reason).
struct FileDescription {
    enum class Outcome { NotMine, Described, Damaged, Refused };
    Outcome outcome = Outcome::NotMine;
    nlohmann::ordered_json json;
    std::string reason;

    static FileDescription NotMine() { return {}; }
    static FileDescription Described(nlohmann::ordered_json json) { return {Outcome::Described, std::move(json), {}}; }
    static FileDescription Damaged(std::string reason) { return {Outcome::Damaged, {}, std::move(reason)}; }
    static FileDescription Refused(std::string reason) { return {Outcome::Refused, {}, std::move(reason)}; }
};

// One kind of file that `veltrane info` can describe.
struct FileDescriber {
    std::string_view kind;
    FileDescription (*describe)(const DescribeRequest& request);
};

// Each kind's describer, in the file of its own where the kind lives.
FileDescription DescribeMapFile(const DescribeRequest& request);
FileDescription DescribeRangeTable(const DescribeRequest& request);
FileDescription DescribeSave(const DescribeRequest& request);
FileDescription DescribeSettings(const DescribeRequest& request);

// Every kind, in the order a file without one of the game's names is tried.
inline constexpr std::array<FileDescriber, 4> kFileDescribers{{
    {"map", DescribeMapFile},
    {"range table", DescribeRangeTable},
    {"save", DescribeSave},
    {"settings", DescribeSettings},
}};

// The kind of file the game gives this name: "settings" for SystemData (and the damaged copies
// it keeps as SystemData.bad), "save" for Save{n}_msgpack.gz and AutoSave_msgpack.gz, "map" for
// Player_Map{n}.bytes and System_Map{n}, "range table" for Size{N}Data with N from 0 to 4;
// nothing for any other name.
std::optional<std::string> KindByName(const std::filesystem::path& path);

}  // namespace veltrane::app
