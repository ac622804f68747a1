// Pictures of the interface: the level bar, portraits of the people who speak to the player, the
// title logo of each language, and the achievement badges with their grey not-yet-earned look.

#include "glyphs.h"
#include "painters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace veltrane::assets::art {
namespace {

// Paints fixed interface pictures straight from coordinates in code, chosen by a folder and a
// name. PaintInterface is the way in: it matches the folder, then the name, and hands over to the
// painter for bars, portraits, the logo or badges. The painters start from FlatDrawing, which
// gives each picture its own canvas, so clips and colours left set at the end cannot reach another
// picture. Shapes are laid from back to front, which makes the order of the drawing steps part of
// the result. Unknown folders and names give nullopt, except that any non-empty achievement name
// gets a badge.
constexpr double kPi = 3.14159265358979323846;

// The recorded origin is the middle, yet the painters here draw in pixels from the top left
// corner, unlike the icons, which move cairo's origin first. The 100 takes the place where
// SquareDrawing passes its pixels per unit.
Drawing FlatDrawing(int w, int h) {
    Drawing d{std::make_unique<Canvas>(w, h, w / 2.0, h / 2.0), w / 2.0, h / 2.0, 100, false};
    return d;
}

// Draws one separator fewer than there are splits: for 4 they are centred at 64, 128 and 192. A
// value of 1 or less gives a plain bar.
Drawing LevelSplit(int splits) {
    Drawing d = FlatDrawing(256, 24);
    cairo_t* cr = d.canvas->cr();
    RoundedRect(cr, 1, 1, 254, 22, 8);
    SetColour(cr, Hex(0x2d3440), 0.85);
    cairo_fill(cr);
    for (int i = 1; i < splits; ++i) {
        // 256.0 keeps the division in floating point, so splits that do not divide 256 still come
        // out even. The separators gather in one path and are filled together below.
        cairo_rectangle(cr, 256.0 * i / splits - 1, 3, 2, 18);
    }
    SetColour(cr, Hex(0xffffff), 0.55);
    cairo_fill(cr);
    return d;
}

// Uses the same size and rounded rectangle as LevelSplit, so the two line up when laid over each
// other. Change both together.
Drawing ValueBar(Rgb colour) {
    Drawing d = FlatDrawing(256, 24);
    cairo_t* cr = d.canvas->cr();
    RoundedRect(cr, 1, 1, 254, 22, 8);
    const Rgb a = colour.Shade(1.25), b = colour.Shade(0.85);
    FillLinear(cr, 0, 0, 0, 24, {{0, a}, {1, b}});
    return d;
}

// PaintInterface fills this by position, and two swapped colours or flags would still compile. The
// accent colours the tie, or a button when there is none. The grey flag draws rings round the
// eyes; grey hair comes from the hair colour.
struct Person {
    Rgb skin, hair, suit, shirt, accent;
    bool longHair, cap, tie, grey;
};

Drawing Portrait(const Person& p) {
    Drawing d = FlatDrawing(256, 256);
    cairo_t* cr = d.canvas->cr();
    // Backdrop: a soft round plate.
    cairo_arc(cr, 128, 128, 124, 0, 2 * kPi);
    FillLinear(cr, 0, 0, 0, 256, {{0, Rgb{0.78, 0.88, 0.96}}, {1, Rgb{0.52, 0.70, 0.86}}});
    // The fill used up the circle, so it is built again for the clip. The clip stays on for the
    // rest of the portrait and cuts the shoulders, which run down to the canvas edge, to the round
    // plate.
    cairo_arc(cr, 128, 128, 124, 0, 2 * kPi);
    cairo_clip(cr);
    // Shoulders and suit.
    cairo_move_to(cr, 24, 256);
    cairo_curve_to(cr, 30, 196, 70, 176, 128, 176);
    cairo_curve_to(cr, 186, 176, 226, 196, 232, 256);
    cairo_close_path(cr);
    SetColour(cr, p.suit);
    cairo_fill(cr);
    cairo_move_to(cr, 104, 178);
    cairo_line_to(cr, 128, 226);
    cairo_line_to(cr, 152, 178);
    cairo_close_path(cr);
    SetColour(cr, p.shirt);
    cairo_fill(cr);
    if (p.tie) {
        cairo_move_to(cr, 122, 186);
        cairo_line_to(cr, 134, 186);
        cairo_line_to(cr, 138, 224);
        cairo_line_to(cr, 128, 236);
        cairo_line_to(cr, 118, 224);
        cairo_close_path(cr);
        SetColour(cr, p.accent);
        cairo_fill(cr);
    } else {
        cairo_arc(cr, 128, 196, 6, 0, 2 * kPi);
        SetColour(cr, p.accent);
        cairo_fill(cr);
    }
    // Neck, hair behind, face.
    cairo_rectangle(cr, 112, 146, 32, 36);
    SetColour(cr, p.skin.Shade(0.9));
    cairo_fill(cr);
    // Painted after the neck and before the face, so the hair hides the neck's sides and upper
    // part but shows only around the face.
    if (p.longHair) {
        cairo_move_to(cr, 78, 170);
        cairo_curve_to(cr, 66, 90, 86, 52, 128, 52);
        cairo_curve_to(cr, 170, 52, 190, 90, 178, 170);
        cairo_close_path(cr);
        SetColour(cr, p.hair);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 128, 118);
    // Turns a unit circle into an ellipse 80 wide and 96 high, from 88 to 168 across and 70 to 166
    // down. The path keeps its shape after the restore, so the fill below is not affected by the
    // scale.
    cairo_scale(cr, 40, 48);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetColour(cr, p.skin);
    cairo_fill(cr);
    // Hair on top, or a cap.
    if (p.cap) {
        cairo_move_to(cr, 84, 100);
        cairo_curve_to(cr, 84, 60, 172, 60, 172, 100);
        cairo_close_path(cr);
        // The cap takes its colour from the suit, so the two match without a field of their own.
        // Hair colour still shows in the brows.
        SetColour(cr, p.suit.Shade(0.85));
        cairo_fill(cr);
        cairo_rectangle(cr, 80, 96, 96, 9);
        SetColour(cr, Hex(0x222833));
        cairo_fill(cr);
        cairo_arc(cr, 128, 84, 7, 0, 2 * kPi);
        SetColour(cr, Hex(0xe8c34a));
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, 86, 112);
        cairo_curve_to(cr, 84, 70, 120, 60, 140, 66);
        cairo_curve_to(cr, 166, 70, 174, 90, 170, 112);
        cairo_curve_to(cr, 156, 90, 120, 84, 86, 112);
        cairo_close_path(cr);
        SetColour(cr, p.hair);
        cairo_fill(cr);
    }
    // Eyes, brows, smile.
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, 128 + s * 15, 118, 4, 0, 2 * kPi);
        SetColour(cr, Hex(0x2a2a30));
        cairo_fill(cr);
        cairo_move_to(cr, 128 + s * 9, 106);
        cairo_line_to(cr, 128 + s * 22, 104);
        SetColour(cr, p.hair.Shade(0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // With y pointing down, this stretch of the circle is its lower part, which makes the mouth
    // curve into a smile.
    cairo_arc(cr, 128, 134, 13, 0.2 * kPi, 0.8 * kPi);
    SetColour(cr, Hex(0x9a4a3a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (p.grey) {
        cairo_arc(cr, 128 - 15, 118, 9, 0, 2 * kPi);
        // Without a new sub-path cairo would join the end of the first ring to the start of the
        // second with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 128 + 15, 118, 9, 0, 2 * kPi);
        SetColour(cr, Hex(0x3a3a40));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return d;
}

// The title logo, drawn at the size the cover shows it: an emblem (a skyline by the sea on a
// hexagon) and the game's name, the same in every language. The name is fitted to the room right of
// the emblem and set light over a dark outline and a soft shadow, so that it reads on the cover's
// dark backdrop as on a light one.
Drawing Logo() {
    constexpr int kWidth = 1000, kHeight = 260;
    Drawing d = FlatDrawing(kWidth, kHeight);
    cairo_t* cr = d.canvas->cr();
    const double cx = 132, cy = 130, radius = 112;

    // The emblem: a sky, the sea, a skyline with lit windows, a white rim.
    HexPath(cr, cx + 4, cy + 6, radius);
    SetColour(cr, Hex(0x0b1622), 0.45);
    cairo_fill(cr);
    HexPath(cr, cx, cy, radius);
    // The last argument keeps the hexagon after the fill, because the clip below is made from it.
    FillLinear(cr, 0, cy - radius, 0, cy + radius, {{0, Hex(0x7fd0f7)}, {0.62, Hex(0x2f86c9)}, {1, Hex(0x164a7f)}}, true);
    // Saved before clipping so that the restore after the water lifts the clip. The white rim and
    // the name are drawn outside it and would otherwise be cut off.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_arc(cr, cx - 50, cy - 38, 18, 0, 2 * kPi);
    SetColour(cr, Hex(0xfff2c2), 0.95);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - radius, cy + 52, 2 * radius, radius);
    FillLinear(cr, 0, cy + 52, 0, cy + radius, {{0, Hex(0x1c5d95)}, {1, Hex(0x0e2f52)}});
    struct Tower {
        double x, height, width;
    };
    // Each x is the tower's middle measured from the emblem's centre. The feet stand 2 pixels
    // below the waterline, where the shore strip covers them.
    constexpr std::array<Tower, 7> kTowers{{{-66, 44, 26}, {-40, 88, 24}, {-14, 62, 22}, {10, 122, 28},
                                             {36, 74, 22}, {58, 100, 20}, {80, 40, 24}}};
    for (const Tower& t : kTowers) {
        const double left = cx + t.x - t.width / 2, top = cy + 54 - t.height;
        cairo_rectangle(cr, left, top, t.width, t.height);
        FillLinear(cr, left, 0, left + t.width, 0, {{0, Hex(0xf4f8fc)}, {1, Hex(0xbfd4e6)}});
        for (double y = top + 8; y < cy + 46; y += 11) {
            // Columns stop 4 pixels short of the right wall: a width of 26 gives two, at 5 and 12,
            // and a width of 28 fits a third at 19. The loop around it ends the rows above the
            // shore.
            for (double x = left + 5; x + 4 <= left + t.width - 4; x += 7) cairo_rectangle(cr, x, y, 4, 5);
        }
        SetColour(cr, Hex(0x2f6ea8), 0.75);
        cairo_fill(cr);
    }
    // The spire of the tallest tower.
    cairo_move_to(cr, cx + 10, cy + 54 - 122 - 26);
    cairo_line_to(cr, cx + 10, cy + 54 - 122);
    SetColour(cr, Hex(0xf4f8fc));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The shore the city stands on, and its light on the water.
    cairo_rectangle(cr, cx - radius, cy + 52, 2 * radius, 6);
    SetColour(cr, Hex(0x6cbf4a));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, cx - 50 + i * 34, cy + 70 + i * 9, 44 - i * 8, 3);
    }
    SetColour(cr, Hex(0xffffff), 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    HexPath(cr, cx, cy, radius);
    SetColour(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);

    // The name, as large as the room right of the emblem allows.
    const char* name = "Veltrane";
    const double left = cx + radius + 34, right = kWidth - 18;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t probe;
    cairo_text_extents(cr, name, &probe);
    // Text width grows about in step with font size, so one measurement at 100 is enough to work
    // out the fit. The room is 982 - 278 = 704 pixels: a name 500 wide at size 100 gets 140.8, and
    // one narrower than about 469 stops at the cap of 150.
    const double size = std::min(150.0, 100 * (right - left) / probe.width);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    // Measured again because the placing, the gradient and the underline need the extents at the
    // final size.
    cairo_text_extents(cr, name, &extents);
    const double x = left - extents.x_bearing;
    // Centres the visible letters, not the font's line box, 4 pixels above the emblem's middle.
    // The vertical bearing is negative for ink above the baseline: with -100 and a height of 100,
    // the baseline falls at 130 + 50 - 4 = 176.
    const double baseline = cy - (extents.y_bearing + extents.height / 2) - 4;
    cairo_move_to(cr, x + 5, baseline + 7);
    cairo_text_path(cr, name);
    SetColour(cr, Hex(0x0b1622), 0.5);
    cairo_fill(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, name);
    // Round joins keep the wide outline from growing spikes at sharp corners of the letters.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 12);
    SetColour(cr, Hex(0x12304d));
    // Half of the 12 pixel stroke falls inside the letters and is covered by the fill that
    // follows, leaving a 6 pixel outline. Filling first would thin the letters.
    cairo_stroke_preserve(cr);
    FillLinear(cr, 0, baseline + extents.y_bearing, 0, baseline,
               {{0, Hex(0xffffff)}, {0.55, Hex(0xe4f3ff)}, {1, Hex(0x8fcdf4)}});
    // A line of the shore's green under the name ties it to the emblem.
    RoundedRect(cr, left + 4, baseline + 22, extents.width - 8, 8, 4);
    SetColour(cr, Hex(0x12304d));
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0x6cbf4a));
    cairo_fill(cr);
    return d;
}

// Which pictogram and metal an achievement's badge carries, from words in its name.
std::pair<const char*, Rgb> BadgeOf(std::string_view name) {
    // The first word found wins, so order counts for a name holding two of them. Keep the array
    // size equal to the number of entries: a spare slot would hold an empty word, which matches
    // any name, and a null pictogram.
    static constexpr std::array<std::pair<std::string_view, const char*>, 16> kWords{{
        {"Population", "People"},     {"RangeCount", "HexOutline"}, {"LandPrice", "Tag"},     {"FirstBuild", "Buildings"},
        {"GrandSlam", "Trophy"},      {"Score", "Star"},            {"PassMap", "Flag"},      {"Bankruptcy", "BrokenCoin"},
        {"RemovalLeader", "Bulldozer"}, {"Trade", "Ship"},          {"Metropolitan", "Skyline"}, {"GDP", "Chart"},
        {"Biohazard", "Radiation"},   {"GlobalStage", "Podium"},    {"AllOrNothing", "Dice"}, {"CityHall", "Crown"},
    }};
    const char* glyph = "Star";
    for (const auto& [word, g] : kWords) {
        if (name.find(word) != std::string_view::npos) {
            glyph = g;
            break;
        }
    }
    // Bronze, silver and gold by how far along a series the name is.
    Rgb metal = Hex(0xd9a93a);
    // The name can be empty even though PaintInterface refuses empty ones: Gray alone loses its
    // suffix and arrives here with nothing left, and back() on an empty view is undefined.
    const char last = name.empty() ? ' ' : name.back();
    if (name.find("10") != std::string_view::npos || name.find("3") != std::string_view::npos) metal = Hex(0xe8c34a);
    if (last == '1' || name.find("Easy") != std::string_view::npos) metal = Hex(0xb87a4a);
    if (last == '2' || name.find("Normal") != std::string_view::npos) metal = Hex(0xb9c2cc);
    return {glyph, metal};
}

Drawing AchievementBadge(std::string_view name, bool grey) {
    Drawing d = FlatDrawing(96, 96);
    cairo_t* cr = d.canvas->cr();
    auto [glyphName, metal] = BadgeOf(name);
    // Only the metal is replaced; the pictogram stays, so the earned and the grey badge of an
    // achievement show the same picture.
    if (grey) metal = Hex(0x8a8f96);
    // Ribbon tails, the medal, its rim and the pictogram.
    const Rgb ribbon = grey ? Hex(0x6a6e74) : Hex(0x3a90d1);
    // The tails mirror each other about x 48 and form one path. They are painted first, so the
    // medal, which reaches down to 78, hides their upper ends.
    cairo_move_to(cr, 30, 56);
    cairo_line_to(cr, 22, 94);
    cairo_line_to(cr, 34, 86);
    cairo_line_to(cr, 44, 94);
    cairo_line_to(cr, 48, 60);
    cairo_close_path(cr);
    cairo_move_to(cr, 66, 56);
    cairo_line_to(cr, 74, 94);
    cairo_line_to(cr, 62, 86);
    cairo_line_to(cr, 52, 94);
    cairo_line_to(cr, 48, 60);
    cairo_close_path(cr);
    SetColour(cr, ribbon);
    cairo_fill(cr);
    cairo_arc(cr, 48, 42, 36, 0, 2 * kPi);
    const Rgb l = metal.Shade(1.35), k = metal.Shade(0.7);
    FillRadial(cr, 38, 30, 4, 48, 42, 38, {{0, l}, {1, k}});
    cairo_arc(cr, 48, 42, 29, 0, 2 * kPi);
    SetColour(cr, metal.Shade(0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (const std::optional<Glyph> glyph = FindGlyph(glyphName)) {
        cairo_save(cr);
        cairo_translate(cr, 48, 42);
        // Brings a pictogram of about 18 units to 22.5, inside the rim at 29.
        cairo_scale(cr, 1.25, 1.25);
        (*glyph)(cr, grey ? Hex(0xd0d3d6) : Hex(0xffffff));
        cairo_restore(cr);
    }
    // A thin dark veil over the whole medal, pictogram included, dulls it further; the tails below
    // the medal keep their own grey.
    if (grey) {
        cairo_arc(cr, 48, 42, 36, 0, 2 * kPi);
        SetColour(cr, Hex(0x30343a), 0.25);
        cairo_fill(cr);
    }
    return d;
}

}  // namespace

// Names must match exactly, with case. Achievement is the exception: its names are not checked
// against a list, so a misspelt one still returns a badge, usually with the star.
std::optional<Drawing> PaintInterface(std::string_view folder, std::string_view name) {
    if (folder == "UI") {
        if (name == "Level4Split") return LevelSplit(4);
        if (name == "BlueValueBar") return ValueBar(Hex(0x35b0dd));
        return std::nullopt;
    }
    if (folder == "People") {
        if (name == "Secretary") {
            return Portrait({Hex(0xf3d2b8), Hex(0x4a2f24), Hex(0x3a5a8a), Hex(0xf4f4f4), Hex(0xd9483b), true, false, false, false});
        }
        if (name == "President") {
            return Portrait({Hex(0xeac4a4), Hex(0xb8b8bc), Hex(0x2f3440), Hex(0xffffff), Hex(0xb8322a), false, false, true, true});
        }
        if (name == "Officer1") {
            return Portrait({Hex(0xdcb08e), Hex(0x2a2420), Hex(0x2f5fb3), Hex(0xdfe8f2), Hex(0xe8c34a), false, true, true, false});
        }
        return std::nullopt;
    }
    if (folder == "Cover") {
        for (std::string_view language : {"SC", "TC", "EN", "DE", "JP"}) {
            // The five language names lead to the same picture; the loop only decides which names
            // are accepted.
            if (name == "Logo" + std::string(language)) return Logo();
        }
        return std::nullopt;
    }
    if (folder == "Achievement" && !name.empty()) {
        const bool grey = name.ends_with("Gray");
        // Gray has 4 letters, and the suffix test has made sure they are there before they are cut
        // off.
        return AchievementBadge(grey ? name.substr(0, name.size() - 4) : name, grey);
    }
    return std::nullopt;
}

}  // namespace veltrane::assets::art
