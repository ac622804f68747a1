/*
 * Draws a map pixel by pixel and wraps the result as a PNG built by hand. Each pixel is turned
 * into a world position, matched to the nearest tile centre and coloured by that tile's terrain,
 * resource or mark. The raw rows are then compressed with zlib, framed as PNG chunks with their
 * checksums and written in one go.
 */
#include "map_preview.h"

#include "game/file_io.h"
#include "map/grid_geometry.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace veltrane::startup::generators {
namespace {

constexpr double kPixelsPerUnit = 18;

struct Rgb {
    std::uint8_t r, g, b;
};

Rgb TerrainColour(const std::string& terrain) {
    if (terrain == "Sea") return {38, 84, 140};
    if (terrain == "Seaside") return {84, 142, 190};
    if (terrain == "Plain") return {118, 170, 84};
    if (terrain.starts_with("Mountain")) {
        // Higher variants are lighter: Mountain1 gives shade 110 and Mountain6 gives 180. A bare
        // "Mountain" is drawn as variant 3, shade 138.
        const int variant = terrain.size() > 8 ? terrain[8] - '0' : 3;
        const std::uint8_t shade = std::uint8_t(96 + 14 * variant);
        return {shade, std::uint8_t(shade - 16), std::uint8_t(shade - 30)};
    }
    return {20, 20, 20};
}

Rgb ResourceColour(const std::string& resource) {
    if (resource == "Oil") return {10, 10, 10};
    if (resource == "Iron") return {178, 60, 40};
    return {250, 236, 120};  // Silicon
}

// PNG stores its integers with the highest byte first, so 258 becomes 0, 0, 1, 2.
void AppendBig(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data, which is why
// the two are joined in body first.
void AppendChunk(std::vector<std::uint8_t>& png, const char type[4], const std::vector<std::uint8_t>& data) {
    AppendBig(png, std::uint32_t(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    AppendBig(png, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

}  // namespace

std::string WriteMapPreview(const map::MapFile& map, const std::filesystem::path& path, int markedTile) {
    if (!map::IsMapSize(map.size)) return "not a map of its size";
    const map::GridExtent extent = map::ExtentOfSize(map.size);
    // The tile count must match the extent, since the loop below uses grid ids as indices into
    // map.tiles.
    if (int(map.tiles.size()) != extent.TileCount()) return "not a map of its size";
    const double halfW = map::XGap * extent.halfX + 0.6;
    const double halfH = map::YGap * extent.halfY + 1.2;
    const int width = int(2 * halfW * kPixelsPerUnit);
    const int height = int(2 * halfH * kPixelsPerUnit);

    std::vector<std::uint8_t> raw;
    raw.reserve(std::size_t(height) * (1 + 3 * std::size_t(width)));
    for (int py = 0; py < height; ++py) {
        raw.push_back(0);  // no filter
        for (int px = 0; px < width; ++px) {
            const double wx = px / kPixelsPerUnit - halfW;
            // Image rows run down while world y runs up, so row 0 lies at the top edge, halfH.
            const double wy = halfH - py / kPixelsPerUnit;
            // The nearest tile centre decides the pixel, which draws the hexagons.
            int best = -1;
            // A pixel 0.55 units or more from every centre tried keeps best at -1 and gets the
            // dark background.
            double bestDistance = 0.55 * 0.55;
            const int column = int(std::lround(wx / map::XGap));
            for (int x = column - 2; x <= column + 2; ++x) {
                // Odd columns sit half a row lower, so the shift is added back before rounding to
                // a row. With the neighbouring columns and rows, 15 candidates are tried per
                // pixel.
                const double shift = map::IsOddColumn(x) ? map::YGap / 2 : 0;
                const int row = int(std::lround((wy + shift) / map::YGap));
                for (int y = row - 1; y <= row + 1; ++y) {
                    if (!extent.Contains({x, y})) continue;
                    const int id = map::DefaultTileId(extent, {x, y});
                    const double dx = wx - map.tiles[id].posX;
                    const double dy = wy - map.tiles[id].posY;
                    if (dx * dx + dy * dy < bestDistance) {
                        bestDistance = dx * dx + dy * dy;
                        best = id;
                    }
                }
            }
            Rgb colour{16, 16, 16};
            if (best >= 0) {
                const map::MapFileTile& tile = map.tiles[best];
                colour = TerrainColour(tile.terrainType);
                // Resources show as a dot of radius 0.2, about 3.6 pixels. The mark colours only
                // what lies beyond 0.3, so it forms a ring that leaves the dot visible.
                if (tile.resourceType != "None" && bestDistance < 0.2 * 0.2) colour = ResourceColour(tile.resourceType);
                if (best == markedTile && bestDistance > 0.3 * 0.3) colour = {255, 40, 200};
            }
            raw.insert(raw.end(), {colour.r, colour.g, colour.b});
        }
    }

    // packedSize goes in as the buffer's capacity and comes back as the bytes used, so the buffer
    // is trimmed afterwards.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK) return "cannot compress";
    packed.resize(packedSize);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    AppendBig(header, std::uint32_t(width));
    AppendBig(header, std::uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return game::WriteFileAtomically(path.string(), png);
}

}  // namespace veltrane::startup::generators
