/*
 * Turns a sprite name into a drawing by looking at its leading folder and handing the rest of the
 * name to that folder's painter. The standard canvases for buildings and tiles are also made here,
 * so their sizes and anchors are set in one place. PaintSprite answers nothing for an unknown
 * name, whereas PaintFallback produces a picture for whatever name it is given.
 */
#include "painters.h"

#include "glyphs.h"

#include <cmath>

namespace veltrane::assets::art {
namespace {

constexpr int kBuildingWidth = 128;
constexpr int kBuildingHeight = 440;
// Lots are drawn in lot units (kLot); a building picture enlarges them to fill most of the tile.
constexpr double kBuildingScale = 1.25;
// The lot's centre sits this far above the canvas foot, leaving room for the lot's lower corner.
constexpr double kBuildingFoot = 30;
constexpr int kTileWidth = 112;
constexpr int kTileHeight = 128;

// The name must start with the prefix; callers test that first, as only the prefix's length is
// used.
std::string_view After(std::string_view name, std::string_view prefix) { return name.substr(prefix.size()); }

}  // namespace

Drawing BuildingDrawing() {
    const double cx = kBuildingWidth / 2.0, cy = kBuildingHeight - kBuildingFoot;
    Drawing d{std::make_unique<Canvas>(kBuildingWidth, kBuildingHeight, cx, cy), cx, cy, kPixelsPerUnit, true};
    cairo_t* cr = d.canvas->cr();
    // Scales about the lot's centre at (64, 410), which stays in place: a point 10 pixels to its
    // right lands 12.5 to its right. Painters can therefore keep working in lot units.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, kBuildingScale, kBuildingScale);
    cairo_translate(cr, -cx, -cy);
    return d;
}

Drawing TileDrawing() {
    const double cx = kTileWidth / 2.0, cy = kTileHeight / 2.0;
    return Drawing{std::make_unique<Canvas>(kTileWidth, kTileHeight, cx, cy), cx, cy, kPixelsPerUnit, false};
}

std::optional<Drawing> PaintSprite(std::string_view name) {
    if (name.starts_with("Building/")) {
        const std::string_view rest = After(name, "Building/");
        // Zone buildings are tried first; the catalogue is asked only when that painter has no
        // drawing.
        if (std::optional<Drawing> zone = PaintZoneBuilding(rest)) return zone;
        return PaintCatalogueBuilding(rest);
    }
    if (name.starts_with("Map/")) return PaintMapSprite(After(name, "Map/"));
    if (name.starts_with("Material/")) return PaintLineTexture(After(name, "Material/"));
    if (name.starts_with("Icon/")) {
        const std::string_view rest = After(name, "Icon/");
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        // The subfolder is dropped, so "Icon/BigMap/Office" asks for "Office" and equal names in
        // different subfolders get the same drawing.
        return PaintIcon(rest.substr(slash + 1));
    }
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    return PaintInterface(name.substr(0, slash), name.substr(slash + 1));
}

Drawing PaintFallback(std::string_view name) {
    // Map names get the size of a tile, everything else an icon's square.
    const bool onMap = name.starts_with("Building/") || name.starts_with("Map/");
    Drawing d = onMap ? TileDrawing() : SquareDrawing(64, 160);
    Canvas& c = *d.canvas;
    cairo_t* cr = c.cr();
    const int cell = 8;
    for (int y = 0; y < c.height(); y += cell) {
        for (int x = 0; x < c.width(); x += cell) {
            cairo_rectangle(cr, x, y, cell, cell);
            SetColour(cr, ((x + y) / cell) % 2 ? Hex(0xff00ff) : Hex(0x000000));
            cairo_fill(cr);
        }
    }
    // The glyph is drawn around the origin, so the origin moves to the middle once the squares are
    // done.
    cairo_translate(cr, c.width() / 2.0, c.height() / 2.0);
    TextGlyph(cr, "?", 40, Hex(0xffffff));
    return d;
}

}  // namespace veltrane::assets::art
