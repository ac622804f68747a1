// Icons: round badges for what floats above tiles and marks them, tokens for trip vehicles,
// arrows for their heads, products and resources, data-view groups, facilities, editor brushes
// and the buttons of the windows and the HUD.

#include "glyphs.h"
#include "painters.h"

#include <cmath>
#include <map>
#include <string>

namespace veltrane::assets::art {
namespace {

// Turns an icon name into a square picture made of a backing shape and a pictogram. PaintIcon
// finds the name in the table held by Specs, gets a canvas from SquareDrawing, then moves and
// scales its coordinates so that PaintSpec can work in a space of 64 by 64 units around the
// origin. PaintSpec draws the backing that the entry's look asks for and lays the pictogram from
// FindGlyph over it. The table is built once and then only read. A name or pictogram that cannot
// be found gives nullopt, not a half-drawn icon.
constexpr double kPi = 3.14159265358979323846;
// Also the width of the drawing space, whatever the sprite's own size: shapes in PaintSpec have to
// stay within 32 units of the origin.
constexpr int kIconSide = 64;
// Map icons are 0.4 world units across.
constexpr double kIconPixelsPerUnit = 160;

// Bare has no backing, Lamp ignores the pictogram, and SelectedButton replaces the entry's colour
// and ink with its own.
enum class Look { Badge, Token, Bare, Warning, Button, SelectedButton, Lamp };

// The table fills this by position, so the field order matters and setting a late field means
// spelling out those before it. BigArrow repeats the default white ink just to reach side;
// Outlined does not use the ink.
struct IconSpec {
    const char* glyph;
    std::uint32_t colour;
    Look look = Look::Badge;
    std::uint32_t ink = 0xffffff;
    // The sprite's side in pixels; the glyph is drawn to fill it.
    int side = kIconSide;
};

// The transparent std::less<> lets find take a string_view without building a std::string first.
const std::map<std::string, IconSpec, std::less<>>& Specs() {
    // Built on the first call and kept for the rest of the run, so references and iterators into
    // it stay valid between calls.
    static const std::map<std::string, IconSpec, std::less<>> specs = {
        // Floating signs, markers and alerts.
        {"Star", {"Star", 0xf2c230, Look::Bare}},
        {"LandPrice", {"Tag", 0x3bba46}},
        {"Density", {"Buildings", 0x936db7}},
        {"FootPrint", {"Footprints", 0x8a6a48}},
        {"Population", {"Person", 0x3bc61f}},
        {"Com", {"Bag", 0x3a90d1}},
        {"Goods", {"Box", 0xbb8e4a}},
        {"Office", {"Briefcase", 0x936db7}},
        {"EduLevel", {"GradCap", 0x35b0dd}},
        {"Tech", {"Gear", 0x5a6a78}},
        // The tutorial's pointer at a plot: a hand's breadth on screen at the starting zoom, not a dot.
        {"BigArrow", {"BigArrow", 0xf2c230, Look::Bare, 0xffffff, 5 * kIconSide}},
        {"Gantanhao", {"Exclamation", 0xe8402f, Look::Warning}},
        {"Waitting", {"Hourglass", 0x8a9096}},
        // Trip vehicles and the arrows that run ahead of them.
        {"PopulationWork", {"Person", 0xbb8e4a, Look::Token}},
        {"PopulationCom", {"Person", 0x00b3ff, Look::Token}},
        {"Population", {"People", 0x00b3ff, Look::Token}},
        {"Truck", {"Truck", 0xbb8e4a, Look::Token}},
        {"PopulationPrimary", {"Person", 0x3bc61f, Look::Token}},
        {"PopulationMiddle", {"Person", 0x3db027, Look::Token}},
        {"PopulationUniversity", {"Person", 0x21960c, Look::Token}},
        {"Primary", {"Book", 0x3bc61f, Look::Token}},
        {"Middle", {"Book", 0x3db027, Look::Token}},
        {"University", {"GradCap", 0x21960c, Look::Token}},
        {"ArrowBrown", {"ArrowRight", 0xbb8e4a, Look::Bare}},
        {"ArrowBlue", {"ArrowRight", 0x00b3ff, Look::Bare}},
        {"ArrowDeepBrown", {"ArrowRight", 0x7a5d30, Look::Bare}},
        {"ArrowLightGreen", {"ArrowRight", 0x3bc61f, Look::Bare}},
        {"ArrowMidGreen", {"ArrowRight", 0x3db027, Look::Bare}},
        {"ArrowDeepGreen", {"ArrowRight", 0x21960c, Look::Bare}},
        // Resources, products and the clearing brush.
        {"Tuituji", {"Bulldozer", 0xe8a530}},
        {"Eletric", {"Bolt", 0xf2b51f}},
        {"Water", {"Drop", 0x35a8f0}},
        {"Grain", {"Wheat", 0xd9a93a}},
        {"Seafood", {"Fish", 0x3a90d1}},
        {"Planks", {"Planks", 0xa7703f}},
        {"Flour", {"Sack", 0xe9dcb8, Look::Badge, 0x8a6a48}},
        {"CannedFood", {"Can", 0xd9483b}},
        {"Silicon", {"Wafer", 0x7a8fa8}},
        {"Iron", {"Ingot", 0x9a4e36}},
        {"Oil", {"Barrel", 0x2f3540}},
        {"Fuel", {"Jerrycan", 0xe0702a}},
        {"Furniture", {"Chair", 0x8a5a3a}},
        {"Steel", {"IBeam", 0x6a7a8a}},
        {"Chip", {"Chip", 0x3f9a5a}},
        {"Cellphone", {"Phone", 0x5a6a78}},
        {"Car", {"Car", 0xd9483b}},
        // Data-view groups and the overlay's marks.
        {"Industry", {"Factory", 0xbb8e4a}},
        {"Work", {"HardHat", 0xbb8e4a}},
        {"School", {"Book", 0x3db027}},
        {"Safe", {"Shield", 0x2f5fb3}},
        {"Xiaofang", {"Flame", 0xe0502a}},
        {"Jiankang", {"Cross", 0xd8392f}},
        {"Park", {"Tree", 0x3bba46}},
        {"TrafficEffect", {"TrafficLight", 0x5a6068}},
        {"LandPriceEffect", {"HouseUp", 0x3bba46}},
        {"Pollution", {"Cloud", 0x7a6a5a}},
        {"Tax", {"Coins", 0xe0a02c}},
        // The lines of the balance sheet and the industry overview.
        {"Unique", {"Crown", 0xb8860b}},
        {"Food", {"Wheat", 0xbb8e4a}},
        {"Import", {"Ship", 0x3a90d1}},
        {"Export", {"UpArrow", 0x3bba46}},
        {"LocalSale", {"Bag", 0x3a90d1}},
        {"MayorScore", {"Smile", 0xf0b429}},
        {"Slider", {"Sliders", 0x5a6a78}},
        {"GDP", {"Chart", 0x3a90d1}},
        {"ID", {"Hash", 0x5a5a5a}},
        {"PlotSort", {"Funnel", 0x936db7}},
        {"BusStation", {"Bus", 0xf0a030}},
        {"BusStop", {"Bus", 0xf0a030}},
        {"SubwayStation", {"LetterM", 0xd9483b}},
        {"MetroStation", {"LetterM", 0xd9483b}},
        {"LogisTransSta", {"Truck", 0x5d7d99}},
        {"Matou", {"Anchor", 0x2f6fb3}},
        {"Buoy", {"Buoy", 0xd9483b}},
        {"Tunnel", {"Arch", 0x8f8577}},
        {"Art", {"Palette", 0xf6f1e6, Look::Badge, 0x8a6a48}},
        {"Edu1", {"One", 0x6bda7c}},
        {"Edu2", {"Two", 0x35b0dd}},
        // Facilities.
        {"Jiaoyuju", {"GradCap", 0x35b0dd}},
        {"Guotuziyuanju", {"Mountains", 0x6a8f4a}},
        {"Jiaotongju", {"Road", 0x5a6068}},
        {"Gonggongshiyeju", {"Utility", 0x3a90d1}},
        // Editor brushes.
        {"Point", {"Dot", 0x5a6a78, Look::Button}},
        {"PointSelect", {"Dot", 0x5a6a78, Look::SelectedButton}},
        {"Block", {"HexCluster", 0x5a6a78, Look::Button}},
        {"BlockSelect", {"HexCluster", 0x5a6a78, Look::SelectedButton}},
        {"Fill", {"Bucket", 0x5a6a78, Look::Button}},
        {"FillSelect", {"Bucket", 0x5a6a78, Look::SelectedButton}},
        // Window and HUD buttons.
        {"UpCircle", {"UpArrow", 0x3bba46}},
        {"UpCircleGray", {"UpArrow", 0x9b9b9b}},
        {"Refresh", {"Refresh", 0x58a4fb, Look::Button}},
        {"RedLightButton", {"", 0xe8402f, Look::Lamp}},
        {"BlueLightButton", {"", 0x3a8fe8, Look::Lamp}},
        {"GreenLightButton", {"", 0x3bba46, Look::Lamp}},
        {"Fangdajing", {"Magnifier", 0x58a4fb, Look::Button}},
        {"MaintainFee", {"Wrench", 0xdd4e13}},
        {"Research", {"Flask", 0x35b0dd}},
        // The plot swap's research.
        {"Exchange", {"Swap", 0x936db7}},
        {"InfoWhite", {"Info", 0xf4f4f4, Look::Badge, 0x3c3c3c}},
        {"InfoRed", {"Info", 0xdc6767}},
        {"InfoBlue", {"Info", 0x35b0dd}},
        {"Lock", {"Padlock", 0x9b9b9b}},
        {"PauseButton", {"Pause", 0x57b2e8, Look::Button}},
        {"SpeedButton", {"FastForward", 0x57b2e8, Look::Button}},
        {"SettingButton", {"Gear", 0x57b2e8, Look::Button}},
        {"QuickButton", {"Bolt", 0x57b2e8, Look::Button}},
        {"GlobalDataButton", {"Globe", 0x57b2e8, Look::Button}},
        {"DemandButton", {"Chart", 0x57b2e8, Look::Button}},
        {"CityLevelButton", {"Crown", 0x57b2e8, Look::Button}},
        {"CityNameButton", {"Flag", 0x57b2e8, Look::Button}},
        {"ViewButton", {"Eye", 0x57b2e8, Look::Button}},
        {"DebugButton", {"Bug", 0x57b2e8, Look::Button}},
        {"RangeButton", {"HexOutline", 0x57b2e8, Look::Button}},
        {"ReportButton", {"Document", 0x57b2e8, Look::Button}},
        {"AchieveButton", {"Trophy", 0x57b2e8, Look::Button}},
        {"CityBalanceButton", {"Scales", 0x57b2e8, Look::Button}},
        {"Wenhao", {"Question", 0x57b2e8}},
        {"Finger", {"PointingHand", 0xffe7c2, Look::Bare}},
    };
    return specs;
}

void DrawGlyph(cairo_t* cr, const Glyph& glyph, Rgb ink, double scale) {
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    glyph(cr, ink);
    cairo_restore(cr);
}

void Disc(cairo_t* cr, double r, Rgb colour) {
    // The shadow goes first so the disc covers all but its lower edge. For a radius of 27 it
    // reaches down to 29, still inside the 32 available.
    cairo_arc(cr, 0.8, 2, r, 0, 2 * kPi);
    SetColour(cr, Hex(0x000000), 0.25);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    const Rgb a = colour.Shade(1.18), b = colour.Shade(0.88);
    // The last argument keeps the circle's path after the fill, because the rim stroke below
    // reuses it.
    FillLinear(cr, 0, -r, 0, r, {{0, a}, {1, b}}, true);
    SetColour(cr, colour.Shade(0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // With y pointing down, angles grow clockwise: pi is the left and 1.5 pi the top. The
    // highlight therefore runs from the left over the top to the upper right, 3 units inside the
    // edge.
    cairo_arc(cr, 0, 0, r - 3, 1.1 * kPi, 1.75 * kPi);
    SetColour(cr, Hex(0xffffff), 0.45);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// A bare glyph: drawn in its colour with a dark rim so it reads on any ground.
void Outlined(cairo_t* cr, const Glyph& glyph, Rgb colour) {
    // Eight dark copies, 45 degrees apart, merge into a rim. The coloured copy must come after
    // them, as it hides everything but their outer edge.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        cairo_save(cr);
        // Moving before scaling keeps the offset at 1.6 units; the other way round it would grow
        // to 2.3. The extra 0.6 makes the rim heavier below. The furthest reach is about 18 * 1.45
        // + 1.6 + 0.6 = 28.3, within the 32 available.
        cairo_translate(cr, 1.6 * std::cos(a), 1.6 * std::sin(a) + 0.6);
        cairo_scale(cr, 1.45, 1.45);
        glyph(cr, colour.Shade(0.35));
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_scale(cr, 1.45, 1.45);
    glyph(cr, colour);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, -0.8, -1.2);
    cairo_scale(cr, 1.2, 1.2);
    // The white sheen is drawn into a group and then painted once at 0.22, so overlapping parts of
    // a glyph do not add up to brighter patches.
    cairo_push_group(cr);
    glyph(cr, Hex(0xffffff));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.22);
    cairo_restore(cr);
}

// Expects the origin in the middle of the sprite and 64 units across its side, as PaintIcon sets
// up.
void PaintSpec(cairo_t* cr, const IconSpec& spec) {
    const Rgb colour = Hex(spec.colour);
    const Rgb ink = Hex(spec.ink);
    // An empty pictogram name skips the lookup and leaves only the backing. PaintIcon has already
    // turned away names that FindGlyph does not know.
    const std::optional<Glyph> glyph = spec.glyph[0] ? FindGlyph(spec.glyph) : std::nullopt;
    switch (spec.look) {
        case Look::Badge:
            Disc(cr, 27, colour);
            if (glyph) DrawGlyph(cr, *glyph, ink, 1.05);
            break;
        case Look::Token:
            Disc(cr, 21, colour);
            if (glyph) DrawGlyph(cr, *glyph, ink, 0.82);
            break;
        case Look::Bare:
            if (glyph) Outlined(cr, *glyph, colour);
            break;
        case Look::Warning: {
            cairo_move_to(cr, 0, -28);
            cairo_line_to(cr, 28, 24);
            cairo_line_to(cr, -28, 24);
            cairo_close_path(cr);
            SetColour(cr, colour);
            cairo_fill_preserve(cr);
            SetColour(cr, colour.Shade(0.45));
            cairo_set_line_width(cr, 2.4);
            cairo_stroke(cr);
            // Lowers the pictogram into the wide part of the triangle: at 0.95 it spans about -12
            // to 22, just above the base at 24. The move is not undone, so anything drawn after it
            // would be shifted too.
            cairo_translate(cr, 0, 5);
            if (glyph) DrawGlyph(cr, *glyph, ink, 0.95);
            break;
        }
        case Look::Button:
        case Look::SelectedButton: {
            // Selection is shown by swapping the background to yellow, which is why the pictogram
            // below turns dark instead of using the entry's ink.
            const Rgb bg = spec.look == Look::SelectedButton ? Hex(0xf2c230) : colour;
            RoundedRect(cr, -28, -28, 56, 56, 10);
            SetColour(cr, bg);
            cairo_fill_preserve(cr);
            SetColour(cr, bg.Shade(0.55));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            if (glyph) DrawGlyph(cr, *glyph, spec.look == Look::SelectedButton ? Hex(0x3c3c3c) : ink, 1.1);
            break;
        }
        case Look::Lamp: {
            cairo_arc(cr, 0, 0, 26, 0, 2 * kPi);
            SetColour(cr, Hex(0x3c4148));
            cairo_fill(cr);
            cairo_arc(cr, 0, 0, 20, 0, 2 * kPi);
            const Rgb l = colour.Shade(1.5), d = colour.Shade(0.75);
            // The gradient starts at a small circle up and to the left, so the lamp seems lit from
            // there. It ends at radius 21, just beyond the lens's 20, so the blend covers the
            // whole lens.
            FillRadial(cr, -6, -7, 2, 0, 0, 21, {{0, l}, {1, d}});
            break;
        }
    }
}

}  // namespace

// Records the middle of the square as the drawing's origin, but leaves moving cairo's own origin
// there to the caller. Dividing by 2.0 keeps the half pixel of an odd side.
Drawing SquareDrawing(int side, double pixelsPerUnit) {
    Drawing d{std::make_unique<Canvas>(side, side, side / 2.0, side / 2.0), side / 2.0, side / 2.0, pixelsPerUnit,
              false};
    return d;
}

std::optional<Drawing> PaintIcon(std::string_view name) {
    const auto found = Specs().find(name);
    if (found == Specs().end()) return std::nullopt;
    // Tested before a canvas is made, so a misspelt pictogram in the table makes the icon fail as
    // a whole rather than come out as an empty badge.
    if (found->second.glyph[0] && !FindGlyph(found->second.glyph)) return std::nullopt;
    const int side = found->second.side;
    Drawing d = SquareDrawing(side, kIconPixelsPerUnit);
    cairo_t* cr = d.canvas->cr();
    // The move is in pixels, so it has to come before the scale. For BigArrow, with a side of 320,
    // the origin goes to 160, 160 and the scale is 5, so 32 units reach the edge; an ordinary 64
    // pixel icon gets a scale of 1.
    cairo_translate(cr, side / 2.0, side / 2.0);
    cairo_scale(cr, double(side) / kIconSide, double(side) / kIconSide);
    PaintSpec(cr, found->second);
    return d;
}

}  // namespace veltrane::assets::art
