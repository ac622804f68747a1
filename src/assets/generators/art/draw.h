#pragma once

// The drawing kit of the sprite generator: colours, a seeded random source, a cairo canvas with
// the isometric projection of a tile lot, and the parts buildings are made of.

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace veltrane::assets::art {

// Pixels per world unit of map sprites; a tile is 0.86 units wide and 0.993 high.
inline constexpr double kPixelsPerUnit = 128;
inline constexpr double kHexRadius = 0.4965 * kPixelsPerUnit;  // centre to corner
inline constexpr double kHexHalfWidth = 0.43 * kPixelsPerUnit;
// A building lot: the isometric square of side 2 x kLot around the tile centre, 2 x 2 x kLot pixels
// wide on screen and half as high.
inline constexpr double kLot = 24;

struct Rgb {
    double r = 0, g = 0, b = 0;
    Rgb Shade(double f) const;          // darker below 1, lighter above
    Rgb Mix(Rgb other, double t) const;  // t = 0 this, 1 other
};
Rgb Hex(std::uint32_t rgb);

// splitmix64: the same numbers on every machine, seeded from a sprite's name.
class Rng {
public:
    explicit Rng(std::string_view seed);
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    double Uniform();                      // [0, 1)
    double Range(double lo, double hi);    // [lo, hi)
    int Int(int lo, int hi);               // lo..hi inclusive
    bool Chance(double p) { return Uniform() < p; }

private:
    std::uint64_t state_;
};

struct Pt {
    double x = 0, y = 0;
};

// A cairo image surface with its context; the isometric origin (cx, cy) is the screen point of
// the lot's centre on the ground.
class Canvas {
public:
    Canvas(int width, int height, double cx, double cy);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    double cx() const { return cx_; }
    double cy() const { return cy_; }

    // Lot coordinates (x to the lower right, y to the lower left, z up) to screen pixels.
    Pt Iso(double x, double y, double z = 0) const { return {cx_ + x - y, cy_ + (x + y) * 0.5 - z}; }

    void Fill(Rgb colour, double alpha = 1);
    void Stroke(Rgb colour, double width, double alpha = 1);
    void Path(std::initializer_list<Pt> points);
    void Path(const std::vector<Pt>& points);
    void Polygon(std::initializer_list<Pt> points, Rgb fill, double alpha = 1);
    // A filled polygon with a thin outline of its own colour, darkened.
    void Solid(std::initializer_list<Pt> points, Rgb fill, double outline = 0.45);

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_, height_;
    double cx_, cy_;
};

// Light comes from the upper left: tops brightest, faces to the lower left lit, to the lower right
// in shade.
inline constexpr double kTopLight = 1.10;
inline constexpr double kLeftLight = 0.86;
inline constexpr double kRightLight = 0.64;

enum class WindowStyle { None, Punched, Tall, Ribbon, Curtain, Shopfront };

struct Facade {
    Rgb wall;
    Rgb glass = Hex(0x9fc4e0);
    WindowStyle windows = WindowStyle::Punched;
    double floor = 8;      // storey height in pixels
    double spacing = 5;    // window pitch along a face
    double trim = -1;      // a band between storeys of this darkening (none when < 0)
    bool groundShop = false;  // a glazed ground floor
    bool balconies = false;   // a light railing along every storey
    Rgb shopColour = Hex(0xd8dde2);
};

// An upright box on the lot: x0..x1, y0..y1 at height z0 to z0 + h.
struct Box {
    double x0, y0, x1, y1, z0, h;
    double Top() const { return z0 + h; }
};

// A facade of a wall colour with windows of a style.
Facade Walls(Rgb wall, WindowStyle windows = WindowStyle::Punched, double floor = 8, double spacing = 5);

void DrawBox(Canvas& c, const Box& b, const Facade& f, Rgb top);
// A box standing on the ground with its shadow.
void Block(Canvas& c, const Box& b, const Facade& f, Rgb top);
// A soft shadow that the box casts on the ground towards the lower right.
void DrawShadow(Canvas& c, const Box& b, double alpha = 0.22);

// Roofs on a box: gable (ridge along x or y), hip, a flat roof with a parapet and plant, a saw-tooth.
void GableRoof(Canvas& c, const Box& b, double rise, Rgb roof, bool ridgeAlongX, double overhang = 1.5);
void HipRoof(Canvas& c, const Box& b, double rise, Rgb roof);
void FlatRoof(Canvas& c, const Box& b, Rgb parapet, Rgb deck, Rng& rng, bool plant = true);
void SawtoothRoof(Canvas& c, const Box& b, int teeth, double rise, Rgb roof, Rgb glass);
void PyramidCap(Canvas& c, const Box& b, double rise, Rgb colour);

// Round parts, axis upright, centred at lot point (x, y).
void Cylinder(Canvas& c, double x, double y, double r, double z0, double h, Rgb colour, bool outline = true);
void Cone(Canvas& c, double x, double y, double r, double z0, double h, Rgb colour);
void Dome(Canvas& c, double x, double y, double r, double z0, Rgb colour);
void Sphere(Canvas& c, double x, double y, double r, double z, Rgb colour);
// A cooling tower: waisted cylinder.
void CoolingTower(Canvas& c, double x, double y, double r, double h, Rgb colour);
void Smoke(Canvas& c, double x, double y, double z, double size, Rng& rng, Rgb colour = Hex(0xe9ecef));

// Greenery and street furniture.
void Tree(Canvas& c, double x, double y, double size, Rgb leaf, Rng& rng);
void Conifer(Canvas& c, double x, double y, double size, Rgb leaf);
void Palm(Canvas& c, double x, double y, double size);
void Bush(Canvas& c, double x, double y, double size, Rgb leaf);
void Car(Canvas& c, double x, double y, Rgb body, bool alongX = true);
void Truck(Canvas& c, double x, double y, Rgb cab, Rgb load, bool alongX = true);
void GroundPatch(Canvas& c, double x0, double y0, double x1, double y1, Rgb colour, double alpha = 1);
void Pool(Canvas& c, double x0, double y0, double x1, double y1);
void Fence(Canvas& c, double x0, double y0, double x1, double y1, Rgb colour);
void Flag(Canvas& c, double x, double y, double h, Rgb colour);
// A sign board standing on the top of a box, facing the lower left.
void RoofSign(Canvas& c, const Box& b, Rgb board, Rgb text);
void Awning(Canvas& c, const Box& b, Rgb a, Rgb bColour, double z);

// Paths of the tile: the pointy-top hexagon of a tile centred at (cx, cy), scaled by `grow`.
void HexPath(cairo_t* cr, double cx, double cy, double radius);
// The flat-top hexagon used by ranges.
void FlatHexPath(cairo_t* cr, double cx, double cy, double radius);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void SetColour(cairo_t* cr, Rgb c, double alpha = 1);

// A colour stop of a gradient, at 0..1 along it.
struct Stop {
    double at;
    Rgb colour;
    double alpha = 1;
};
// Fills the current path with a gradient from (x0, y0) to (x1, y1), keeping the path when asked.
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                bool keep = false);
// Fills the current path with a gradient from the inner circle to the outer one.
void FillRadial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                std::initializer_list<Stop> stops, bool keep = false);

}  // namespace veltrane::assets::art
