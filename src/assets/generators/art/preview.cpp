/*
 * Reads the finished atlas back from disk and composes pictures from it, so what is seen comes
 * from the stored pages and index and not from the painters. WritePreviews loads one AtlasReader,
 * builds scenes as plain lists of tiles, trip lines and labels, and passes them to RenderScene;
 * the sheets go straight from the index through RenderSheet. Functions that can fail return an
 * error text, where an empty string means success, and the first error ends the run.
 */
#include "preview.h"

#include "atlas_builder.h"
#include "draw.h"
#include "assets/asset_names.h"
#include "assets/atlas_index.h"
#include "game/file_io.h"
#include "map/grid_geometry.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::assets::art {
namespace {


// The atlases read back from the assets folder, drawn by sprite name.
class AtlasReader {
public:
    // Must succeed before anything is drawn. It is meant for one call on a fresh reader, since
    // pages are appended to those already held. Each page is checked against the index before it
    // is decoded, so sprites are not cut from a picture that belongs to another index.
    std::string Load(const std::filesystem::path& assets) {
        const game::FileBytes indexBytes = game::ReadWholeFile((assets / kAtlasIndexFile).string(), 8u << 20);
        if (!indexBytes.error.empty()) return indexBytes.error;
        AtlasIndexParse parsed = ParseAtlasIndex(std::span(indexBytes.data.data(), indexBytes.data.size()));
        if (!parsed.index) return parsed.error;
        index_ = std::move(*parsed.index);
        for (const AtlasPage& page : index_.Pages()) {
            const std::filesystem::path path = assets / kSpriteFolder / page.file;
            const game::FileBytes png = game::ReadWholeFile(path.string(), 64u << 20);
            if (!png.error.empty()) return png.error;
            if (!PageMatches(page, std::span(png.data.data(), png.data.size()))) return page.file + " does not match the index";
            cairo_surface_t* s = cairo_image_surface_create_from_png(path.string().c_str());
            if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return "cannot read " + page.file;
            // From here the vector owns the surface and releases it through cairo_surface_destroy.
            pages_.emplace_back(s, cairo_surface_destroy);
        }
        return "";
    }

    const AtlasIndex& Index() const { return index_; }

    // Draws the sprite with its pivot at (px, py) at `ppu` screen pixels per world unit.
    void Draw(cairo_t* cr, std::string_view name, double px, double py, double ppu, double scale = 1,
              double alpha = 1) const {
        // An unknown name draws nothing and reports nothing, so a missing sprite shows up only as
        // a gap in the picture.
        const AtlasSprite* s = index_.Find(name);
        if (!s) return;
        // `k` is screen pixels per atlas pixel: a sprite stored at 100 pixels per unit and drawn
        // at 50 gets 0.5. The pivot is a fraction of the size, with its y counted from the bottom,
        // hence `1 - pivotY`. At that scale a sprite 100 high with pivotY 0.3 starts 35 pixels
        // above `py`.
        const double k = ppu / s->pixelsPerUnit * scale;
        const double left = px - s->pivotX * s->width * k;
        const double top = py - (1 - s->pivotY) * s->height * k;
        cairo_save(cr);
        cairo_translate(cr, left, top);
        cairo_scale(cr, k, k);
        // Shifts the page so that the sprite's corner falls on the origin. The clip below then
        // keeps its neighbours on the page out of the picture.
        cairo_set_source_surface(cr, pages_[std::size_t(s->page)].get(), -s->x, -s->y);
        // Has to follow cairo_set_source_surface, which creates the pattern the filter belongs to.
        cairo_pattern_set_filter(cairo_get_source(cr), k < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
        cairo_rectangle(cr, 0, 0, s->width, s->height);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }

    // A trip line: the line texture repeated four times per segment, 0.15 world units wide.
    void DrawLine(cairo_t* cr, std::string_view material, const std::vector<engine::Vec2>& points,
                  const std::function<std::pair<double, double>(engine::Vec2)>& toScreen, double ppu,
                  double offset) const {
        const AtlasSprite* s = index_.Find(material);
        if (!s) return;
        // A surface limited to the sprite's rectangle, because repeating the page itself would
        // bring in the whole atlas.
        cairo_surface_t* tile = cairo_surface_create_for_rectangle(pages_[std::size_t(s->page)].get(), s->x, s->y,
                                                                   s->width, s->height);
        // Written as `i + 1 < size` so that an empty path does not wrap around; with fewer than
        // two points nothing is drawn.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const auto [ax, ay] = toScreen(points[i]);
            const auto [bx, by] = toScreen(points[i + 1]);
            // Neighbouring points must differ, since the length is a divisor below.
            const double len = std::hypot(bx - ax, by - ay);
            const double width = 0.15 * ppu;
            cairo_save(cr);
            cairo_translate(cr, ax, ay);
            cairo_rotate(cr, std::atan2(by - ay, bx - ax));
            cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
            cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
            cairo_matrix_t m;
            // A pattern matrix leads from the drawing to the texture, so the scales are inverse. A
            // segment 200 pixels long with a texture 40 wide gives 40 / 50 = 0.8 texture pixels
            // per screen pixel, hence four repeats. The number of repeats is fixed per segment, so
            // long segments stretch the chevrons.
            const double sx = s->width / (len / 4), sy = s->height / width;
            cairo_matrix_init_scale(&m, sx, sy);
            // Applied before the scale, in screen pixels. An `offset` of 1 is one whole repeat,
            // and half the width moves the rectangle's top edge to the texture's first row.
            cairo_matrix_translate(&m, offset * len / 4, width / 2);
            cairo_pattern_set_matrix(p, &m);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, 0, -width / 2, len, width);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            cairo_restore(cr);
        }
        cairo_surface_destroy(tile);
    }

private:
    AtlasIndex index_;
    // In the order of the index's pages, because a sprite's page number is used directly as the
    // position in this vector.
    std::vector<std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>> pages_;
};

struct SceneTile {
    map::Cell cell;
    std::string terrain = "Plain";
    std::string building;  // image name without "Building/", empty for none
    // Selects the ground plate, 0 to 3, under most buildings; on a tile with a crane it selects
    // the style of the nets.
    int plate = 1;
    double craneHeight = -1;  // world units risen, or below 0 for no crane
    std::string icon;         // a floating icon above the tile
};

SceneTile TileAt(int x, int y) {
    SceneTile t;
    t.cell = {x, y};
    return t;
}

struct Scene {
    std::vector<SceneTile> tiles;
    // The order counts: RenderScene shifts each line's texture by its position, and WritePreviews
    // takes the first two for the close view.
    std::vector<std::pair<std::string, std::vector<map::Cell>>> lines;  // material, path
    std::vector<std::pair<map::Cell, std::string>> labels;
};

std::string SaveSurface(cairo_surface_t* surface, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> png = EncodeSurfacePng(surface);
    return game::WriteFileAtomically(path.string(), png);
}

// Empty tiles and the three named buildings keep their terrain; all others stand on a plate, which
// hides the terrain. Mountains get the ending PaintMapSprite expects, so "Mountain4" becomes
// "Map/Mountain4V2". A tile with only a crane counts as empty here.
std::string GroundOf(const SceneTile& t) {
    if (t.building.empty() || t.building == "Matou" || t.building == "Buoy" || t.building == "Tunnel") {
        if (t.terrain.starts_with("Mountain")) return "Map/" + t.terrain + "V2";
        return "Map/" + t.terrain;
    }
    return "Map/BottomLevel" + std::to_string(t.plate);
}

// Smaller values are drawn first. Rows are two apart so that odd columns fit in between: in row 0
// even columns get 99 and odd ones 100, and row -1 follows with 101. Nearer buildings therefore
// cover those behind them.
int SortOrder(map::Cell c) { return 99 - 2 * c.y + (map::IsOddColumn(c.x) ? 1 : 0); }

// Renders the scene at `ppu` pixels per world unit; the picture covers the tiles with a margin.
std::string RenderScene(const AtlasReader& atlas, const Scene& scene, double ppu, const std::filesystem::path& path,
                        bool labels = false) {
    // The scene needs at least one tile; without any, these bounds stay reversed and give no
    // usable size.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const SceneTile& t : scene.tiles) {
        const engine::Vec2 p = map::TilePosition(t.cell);
        minX = std::min(minX, double(p.x));
        maxX = std::max(maxX, double(p.x));
        minY = std::min(minY, double(p.y));
        maxY = std::max(maxY, double(p.y));
    }
    // The margins leave room for the outermost tiles, whose positions are their centres. A single
    // tile at 128 pixels per unit makes a picture of 153 by 422.
    minX -= 0.6;
    maxX += 0.6;
    minY -= 0.7;
    maxY += 2.6;  // room for towers in the back row
    const int w = int((maxX - minX) * ppu), h = int((maxY - minY) * ppu);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    SetColour(cr, Hex(0x1e2a36));
    cairo_paint(cr);
    // World y grows upwards and picture y downwards, so y is measured from the top bound.
    auto screen = [&](engine::Vec2 p) { return std::pair<double, double>{(p.x - minX) * ppu, (maxY - p.y) * ppu}; };

    // All ground goes down in a pass of its own; otherwise a tile drawn later could cover a tower
    // rising from the one before.
    for (const SceneTile& t : scene.tiles) {
        const auto [x, y] = screen(map::TilePosition(t.cell));
        atlas.Draw(cr, GroundOf(t), x, y, ppu);
    }
    std::vector<const SceneTile*> order;
    for (const SceneTile& t : scene.tiles) order.push_back(&t);
    // The sort moves pointers into `scene.tiles` and leaves the scene as it is. Being stable, it
    // keeps the scene's order among tiles of equal rank.
    std::stable_sort(order.begin(), order.end(),
                     [](const SceneTile* a, const SceneTile* b) { return SortOrder(a->cell) < SortOrder(b->cell); });
    for (const SceneTile* t : order) {
        const auto [x, y] = screen(map::TilePosition(t->cell));
        if (t->craneHeight >= 0) {
            // The crane's parts, in their sorting order, masked to the cell above its foot.
            const std::string suffix = t->plate == 3 ? "3" : t->plate == 2 ? "2" : "";
            cairo_save(cr);
            // The clip ends 0.35 units below the tile's centre and hides the part of the mast that
            // is still sunk. It is wide enough for one unit to each side, and the restore lifts it
            // for the next tile.
            cairo_rectangle(cr, x - ppu, 0, 2 * ppu, y + 0.35 * ppu);
            cairo_clip(cr);
            // The crane climbs one layer behind the nets.
            const double craneFoot = y + (3.24 - (t->craneHeight - 0.485)) * ppu;
            atlas.Draw(cr, "Map/Tadiao", x, craneFoot, ppu);
            // Rounds down and adds one, so the layer being raised is already wrapped: 1.2 / 0.485
            // is about 2.47 and gives 3 layers.
            const int layers = int(t->craneHeight / 0.485) + 1;
            for (int i = 0; i < layers; ++i) atlas.Draw(cr, "Map/NetBack" + suffix, x, y - (0.005 + i * 0.485) * ppu, ppu);
            // The site is drawn between the back nets and the front ones, so it appears to stand
            // inside them.
            atlas.Draw(cr, "Building/Gongdi", x, y, ppu, 0.975);
            atlas.Draw(cr, "Map/TadiaoFront", x, craneFoot, ppu);
            for (int i = 0; i < layers; ++i) {
                atlas.Draw(cr, "Map/NetFront" + suffix, x, y - (-0.105 + i * 0.485) * ppu, ppu);
            }
            cairo_restore(cr);
        } else if (!t->building.empty()) {
            atlas.Draw(cr, "Building/" + t->building, x, y, ppu, 0.975);
        }
    }
    double offset = 0;
    for (const auto& [material, path] : scene.lines) {
        std::vector<engine::Vec2> points;
        for (map::Cell c : path) points.push_back(map::TilePosition(c));
        atlas.DrawLine(cr, "Material/" + material, points, screen, ppu, offset);
        // Starts each line's texture 0.3 of a repeat further on, so the chevrons of different
        // lines are not in step.
        offset += 0.3;
    }
    // Icons get a separate pass after the buildings and lines, so that neither can cover them.
    for (const SceneTile& t : scene.tiles) {
        if (t.icon.empty()) continue;
        const auto [x, y] = screen(map::TilePosition(t.cell));
        atlas.Draw(cr, "Icon/BigMap/" + t.icon, x, y - 0.75 * ppu, ppu);
    }
    if (labels) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        // At 128 pixels per unit the text is about 14 high; at small scales the lower limit of 9
        // applies.
        cairo_set_font_size(cr, std::max(9.0, ppu * 0.11));
        for (const auto& [cell, text] : scene.labels) {
            const auto [x, y] = screen(map::TilePosition(cell));
            cairo_text_extents_t e;
            cairo_text_extents(cr, text.c_str(), &e);
            cairo_move_to(cr, x - e.width / 2, y + 0.62 * ppu);
            cairo_text_path(cr, text.c_str());
            SetColour(cr, Hex(0x000000), 0.8);
            cairo_set_line_width(cr, 3);
            // The dark outline comes first and keeps the path, then the white fill covers its
            // inner half, which makes the text readable on light and dark ground.
            cairo_stroke_preserve(cr);
            SetColour(cr, Hex(0xffffff));
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    const std::string error = SaveSurface(surface, path);
    cairo_surface_destroy(surface);
    return error;
}

int PlateOfWealth(std::string_view prefix) {
    // Reads the last character, so the prefix must not be empty. "Res3" gives plate 3, "Com2"
    // gives 2, and any other ending gives 1.
    const char last = prefix.back();
    return last == '3' ? 3 : last == '2' ? 2 : 1;
}

// Every zone style in a row of its four densities, rows two apart, plain land between.
Scene ZoneScene() {
    Scene scene;
    // Keyed by cell, so that a building changes the plain tile already there and no cell occurs
    // twice.
    std::map<std::pair<int, int>, SceneTile> tiles;
    const int rows = int(kZoneStylePrefixes.size());
    for (int x = -1; x <= 8; ++x) {
        for (int y = -2 * rows; y <= 1; ++y) tiles[{x, y}] = TileAt(x, y);
    }
    for (int i = 0; i < rows; ++i) {
        const std::string prefix(kZoneStylePrefixes[std::size_t(i)]);
        for (int d = 1; d <= kDensityLevels; ++d) {
            // Every second column and row is used: density 4 of the third style stands at (6, -4).
            // The plain tiles between keep tall neighbours apart.
            SceneTile& t = tiles[{(d - 1) * 2, -2 * i}];
            t.building = prefix + "_" + std::to_string(d);
            t.plate = PlateOfWealth(prefix);
            scene.labels.push_back({t.cell, t.building});
        }
    }
    for (auto& [key, t] : tiles) scene.tiles.push_back(t);
    return scene;
}

Scene CatalogueScene(const AtlasIndex& index) {
    Scene scene;
    std::vector<std::string> names;
    for (const AtlasSprite& s : index.Sprites()) {
        if (!s.name.starts_with("Building/")) continue;
        // Nine is the length of "Building/".
        const std::string rest = s.name.substr(9);
        bool zone = false;
        for (std::string_view prefix : kZoneStylePrefixes) {
            // The underscore makes the prefix end there, so a catalogue name that merely begins
            // with the same letters is not taken for a zone building.
            if (rest.starts_with(std::string(prefix) + "_")) zone = true;
        }
        if (!zone && rest != "None") names.push_back(rest);
    }
    const int perRow = 8;
    // Rounds up to full rows: 17 names need 3.
    const int rows = int(names.size() + perRow - 1) / perRow;
    std::map<std::pair<int, int>, SceneTile> tiles;
    for (int x = -1; x <= perRow * 2; ++x) {
        for (int y = -2 * rows; y <= 1; ++y) tiles[{x, y}] = TileAt(x, y);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The eleventh name, with index 10, goes to column 2 of row 1 and so to the cell (4, -2).
        SceneTile& t = tiles[{int(i % perRow) * 2, -2 * int(i / perRow)}];
        t.building = names[i];
        t.plate = 2;
        // Plate 0 is the water plate. The buildings on the two lines below need a terrain instead,
        // because GroundOf ignores the plate for them.
        if (names[i] == "FishingPier" || names[i] == "SeaOilWell") t.plate = 0;
        if (names[i] == "Matou" || names[i] == "Buoy") t.terrain = "Seaside";
        if (names[i] == "Tunnel") t.terrain = "Mountain4";
        scene.labels.push_back({t.cell, names[i]});
    }
    for (auto& [key, t] : tiles) scene.tiles.push_back(t);
    return scene;
}

// A small city by the sea: shore and mountains, zones of each wealth and density around a city
// hall, big buildings, one building going up, and a few trips.
Scene CityScene() {
    Scene scene;
    const int halfX = 12, halfY = 5;
    for (int x = -halfX; x <= halfX; ++x) {
        for (int y = -halfY; y <= halfY; ++y) {
            SceneTile t = TileAt(x, y);
            // The shoreline swings between about -9.2 and -4.8 from row to row. In row 0 it lies
            // at -7, so columns up to -10 are sea, -9 and -8 are shore, and land begins at -7.
            const double coast = -7 + 2.2 * std::sin(y * 0.9);
            if (x < coast - 2) t.terrain = "Sea";
            else if (x < coast) t.terrain = "Seaside";
            else if (x > 7 && y > 1) t.terrain = "Mountain" + std::to_string(1 + (x * 7 + y * 3 + 12) % 6);
            scene.tiles.push_back(t);
        }
    }
    // Searches the tiles one by one and falls back to the first for a cell outside the map, so a
    // mistyped position changes the corner tile without any error. The reference stays valid only
    // while no tiles are added.
    auto at = [&](int x, int y) -> SceneTile& {
        for (SceneTile& t : scene.tiles) {
            if (t.cell.x == x && t.cell.y == y) return t;
        }
        return scene.tiles.front();
    };
    // Overwrites building, plate and icon together, so a second call for the same cell replaces
    // the first one completely.
    auto put = [&](int x, int y, std::string building, int plate, std::string icon = "") {
        SceneTile& t = at(x, y);
        t.building = std::move(building);
        t.plate = plate;
        t.icon = std::move(icon);
    };
    put(0, 0, "Gov5", 3);
    // High wealth and density near the hall, thinning out with distance.
    put(2, 0, "Office3_4", 3);
    put(-2, 0, "Com3_4", 3);
    put(1, 1, "Res3_4", 3);
    put(-1, 1, "Office2_4", 3, "Office");
    put(1, 0, "Com3_3", 3);
    put(-1, 0, "Res3_3", 3);
    put(0, 1, "Office3_3", 3);
    put(0, -1, "Res3_2", 3);
    put(2, -1, "Com2_3", 2);
    put(-2, -1, "Res2_3", 2, "Population");
    put(3, 0, "Res2_4", 2);
    put(-3, 0, "Com2_2", 2);
    put(3, 1, "Office2_3", 2);
    put(-3, 1, "2Res2_3", 2);
    put(4, 0, "Res2_2", 2);
    put(4, -1, "2Res2_1", 2);
    put(2, 1, "Res2_1", 2);
    put(-2, 1, "Com2_1", 2, "Com");
    put(1, -1, "Office1_2", 1);
    put(-1, -1, "Com1_3", 1);
    put(0, -2, "Res1_2", 1);
    put(1, -2, "2Res1_1", 1);
    put(-1, -2, "Res1_1", 1);
    put(2, -2, "2Com1_2", 1);
    put(-2, -2, "Com1_1", 1);
    put(3, -2, "Res1_3", 1);
    put(-3, -2, "2Res1_4", 1);
    put(4, -2, "Res1_4", 1);
    put(3, -1, "Office1_3", 1);
    put(-3, -1, "Res3_1", 3);
    // Industry towards the coast, services and landmarks around.
    put(-4, -3, "Man1_3", 1, "Goods");
    put(-5, -3, "Man1_4", 1);
    put(-4, -4, "Man2_2", 2);
    put(-3, -4, "Man3_4", 2);
    put(-2, -3, "Man1_1", 1);
    put(-3, -3, "Man2_3", 2);
    put(-5, -2, "Refinery", 2);
    put(5, -3, "ThermalPowSta", 2);
    put(6, -2, "WindPowerStation", 1);
    put(5, 1, "Hospital", 2);
    put(4, 2, "University", 3);
    put(-4, 2, "PrimarySchool", 2);
    put(-2, 2, "LeisurePark", 2, "Star");
    put(2, 2, "CloudTower", 3);
    put(0, 2, "FinancialCenter", 3);
    put(6, 0, "Police", 2);
    put(-4, 0, "Xiaofangju", 2);
    put(-4, 1, "StreetPark", 1);
    put(5, -1, "WaterTower", 1);
    put(1, 3, "NuclearPowSta", 3);
    put(-1, 2, "BusStop", 2);
    put(2, 3, "MonumentTower", 3);
    put(6, -3, "Farm", 1);
    put(3, 2, "ResearchLab3", 3);
    put(-1, 3, "TradeCenter4", 2);
    put(3, -3, "Com1_2", 1, "Gantanhao");
    // Left without a building on purpose: RenderScene draws either the crane with its nets or a
    // building, never both. Plate 3 selects the third net style here.
    SceneTile& crane = at(1, 2);
    crane.plate = 3;
    crane.craneHeight = 1.2;
    // The first two lines stay within the cells WritePreviews cuts out for the close view, columns
    // -4 to 4 and rows -2 to 1. The third leaves them at (-4, -3). New lines belong at the end.
    scene.lines.push_back({"DeepBrownLine", {{-1, -2}, {-1, -1}, {0, -1}, {1, 0}, {2, 0}}});
    scene.lines.push_back({"BlueLine", {{-2, -1}, {-2, 0}, {-2, 1}}});
    scene.lines.push_back({"BrownLine", {{-4, -3}, {-3, -2}, {-2, -2}}});
    return scene;
}

// Pictures on a neutral ground with their names.
std::string RenderSheet(const AtlasReader& atlas, const std::filesystem::path& path,
                        const std::function<bool(const std::string&)>& wanted) {
    std::vector<const AtlasSprite*> sprites;
    for (const AtlasSprite& s : atlas.Index().Sprites()) {
        if (wanted(s.name)) sprites.push_back(&s);
    }
    const int cell = 120, perRow = 12;
    const int rows = int(sprites.size() + perRow - 1) / perRow;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cell * perRow, cell * rows);
    cairo_t* cr = cairo_create(surface);
    SetColour(cr, Hex(0x7d8a78));
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const AtlasSprite& s = *sprites[i];
        const double x = double(i % perRow) * cell + cell / 2.0, y = double(i / perRow) * cell + cell / 2.0 - 8;
        // Fit the picture into the cell.
        const double fit = std::min(1.0, 96.0 / std::max(s.width, s.height));
        // Draw places the pivot, but here the picture itself should be centred, so the pivot is
        // moved by its distance from the middle. With pivotY 0.3, height 100 and a fit of 0.96 it
        // goes 19.2 pixels below the centre. Passing the sprite's own scale makes `fit` the only
        // scaling.
        atlas.Draw(cr, s.name, x - (0.5 - s.pivotX) * s.width * fit, y + (0.5 - s.pivotY) * s.height * fit,
                   s.pixelsPerUnit, fit);
        // For a name without a slash rfind gives npos, and adding one wraps to 0, so the full name
        // is shown.
        const std::string label = s.name.substr(s.name.rfind('/') + 1);
        cairo_text_extents_t e;
        cairo_text_extents(cr, label.c_str(), &e);
        cairo_move_to(cr, x - e.width / 2, y + 58);
        SetColour(cr, Hex(0xffffff));
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    const std::string error = SaveSurface(surface, path);
    cairo_surface_destroy(surface);
    return error;
}

}  // namespace

// Pictures are written one after another, so those finished before an error stay on disk.
std::string WritePreviews(const std::filesystem::path& assets, const std::filesystem::path& folder) {
    AtlasReader atlas;
    if (std::string error = atlas.Load(assets); !error.empty()) return error;
    const Scene city = CityScene();
    // The starting and the farthest zoom on a 1080-pixel-high screen, the atlas's own scale, and
    // the closest zoom on the middle of the city.
    const std::pair<const char*, double> zooms[] = {{"city-start.png", 1080 / 20.0}, {"city-far.png", 1080 / 48.0},
                                                    {"city.png", 128}};
    // The second value is pixels per world unit: 1080 / 20 = 54 shows 20 units over the screen's
    // height, and 1080 / 48 = 22.5 shows 48.
    for (const auto& [file, ppu] : zooms) {
        if (std::string error = RenderScene(atlas, city, ppu, folder / file); !error.empty()) return error;
    }
    Scene middle;
    for (const SceneTile& t : city.tiles) {
        // Keeps 9 columns by 4 rows of the city, which leaves out the crane at (1, 2).
        if (std::abs(t.cell.x) <= 4 && t.cell.y >= -2 && t.cell.y <= 1) middle.tiles.push_back(t);
    }
    middle.lines = {city.lines[0], city.lines[1]};
    if (std::string error = RenderScene(atlas, middle, 1080 / 4.0, folder / "city-close.png"); !error.empty()) return error;
    // Only this picture and the catalogue ask for labels, as their scenes are the ones that fill
    // them in.
    if (std::string error = RenderScene(atlas, ZoneScene(), 128, folder / "zones.png", true); !error.empty()) return error;
    if (std::string error = RenderScene(atlas, CatalogueScene(atlas.Index()), 128, folder / "catalogue.png", true);
        !error.empty()) {
        return error;
    }
    if (std::string error = RenderSheet(atlas, folder / "map-sprites.png",
                                        [](const std::string& n) { return n.starts_with("Map/"); });
        !error.empty()) {
        return error;
    }
    // Takes whatever is neither a building nor a map sprite, so a new folder appears on this sheet
    // without a change here.
    return RenderSheet(atlas, folder / "interface.png", [](const std::string& n) {
        return !n.starts_with("Building/") && !n.starts_with("Map/");
    });
}

}  // namespace veltrane::assets::art
