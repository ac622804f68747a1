#pragma once

#include "draw.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::assets::art {

// What a painter made: its canvas, the canvas pixel that stands on the sprite's world position,
// its pixels per world unit, and whether the transparent margin may be cut away.
struct Drawing {
    std::unique_ptr<Canvas> canvas;
    double anchorX = 0;
    double anchorY = 0;
    double pixelsPerUnit = kPixelsPerUnit;
    bool crop = true;
};

// A building canvas: tall enough for the highest tower, the lot's centre near its foot.
Drawing BuildingDrawing();
// A canvas of the tile's size with the hexagon in its middle.
Drawing TileDrawing();
// A square canvas for icons and badges, anchored in its middle.
Drawing SquareDrawing(int side, double pixelsPerUnit);

// The painters by folder; each answers nothing for a name it has no drawing of.
std::optional<Drawing> PaintZoneBuilding(std::string_view name);
std::optional<Drawing> PaintCatalogueBuilding(std::string_view name);
std::optional<Drawing> PaintMapSprite(std::string_view name);
std::optional<Drawing> PaintLineTexture(std::string_view name);
std::optional<Drawing> PaintIcon(std::string_view name);
std::optional<Drawing> PaintInterface(std::string_view folder, std::string_view name);

// The drawing of a sprite name, or nothing when no painter knows it.
std::optional<Drawing> PaintSprite(std::string_view name);
// The marked stand-in for a name without a drawing: magenta and black with a question mark.
Drawing PaintFallback(std::string_view name);

// Shared parts of several painters.
// A grey lot with a padlock or a question mark over a building outline.
Drawing PaintPlaceholderBuilding(bool locked);
// The construction site: dug ground, fences, materials and a digger.
void DrawConstructionSite(Canvas& c, Rng& rng);

}  // namespace veltrane::assets::art
