#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veltrane::map {

// One tile as a map file stores it.
struct MapFileTile {
    std::int32_t id = 0;
    std::string terrainType = "Sea";
    std::string resourceType = "None";
    float posX = 0;
    float posY = 0;
    float corX = 0;
    float corY = 0;

    bool operator==(const MapFileTile&) const = default;
};

// The contents of a map file, field for field. Version 1 files have no resource counts;
// they read as 0.
struct MapFile {
    std::int32_t version = 2;
    std::vector<MapFileTile> tiles;
    std::int32_t mapId = 0;
    std::string mapName = "New Map";
    std::string mapFileName;
    std::int32_t size = 0;
    std::int32_t plantCount = 0;
    std::int32_t mountainCount = 0;
    std::int32_t seaCount = 0;
    std::int32_t oilCount = 0;
    std::int32_t ironCount = 0;
    std::int32_t siliconCount = 0;

    bool operator==(const MapFile&) const = default;
};

inline constexpr std::int32_t kMapFileVersion = 2;

// The little-endian bytes of `map`: version 2 layout (the resource counts are written
// whatever `map.version` says, and the version field is always 2).
std::vector<std::uint8_t> EncodeMapFile(const MapFile& map);

struct MapFileDecoding {
    std::optional<MapFile> map;
    std::string error;  // why there is no map
};

// Reads the fields of a map file without judging them: every count and length is held against
// the bytes that are left, so damaged input ends in an error, never in a large allocation or a
// read past the end. Texts that are not valid UTF-8 get U+FFFD in place of the bad bytes.
// Bytes after the last field are ignored. Whether the tiles form a map of the game is
// CheckMapFile's question (map_file_check.h).
MapFileDecoding DecodeMapFile(std::span<const std::uint8_t> bytes);

}  // namespace veltrane::map
