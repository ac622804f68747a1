// The catalogue buildings, the city hall, research lab and trade centre levels, the construction
// site and the locked and random placeholders. Each has a silhouette of its own so that it can be
// told at a glance: turbines, cooling towers, silos, cranes, domes, towers.

#include "painters.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace veltrane::assets::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

const Rgb kLeaf = Hex(0x5aa845);
const Rgb kLeafDark = Hex(0x3d8a3a);
const Rgb kLawn = Hex(0x7cc35a);
const Rgb kConcrete = Hex(0xc9c6bf);
const Rgb kWhite = Hex(0xf4f3ef);
const Rgb kGold = Hex(0xd9b44a);
const Rgb kWater = Hex(0x3fa3d6);

// Walls and top share one colour and there are no windows. Slabs, stripes and small parts are made
// with it; a box a fraction of a unit deep on a wall reads as a painted band.
void Plain(Canvas& c, const Box& b, Rgb colour) { DrawBox(c, b, Walls(colour, WindowStyle::None), colour); }

// The ends are screen points, not world coordinates: pass what Iso returns, or such a point moved
// by pixels.
void Line(Canvas& c, Pt a, Pt b, Rgb colour, double width, double alpha = 1) {
    cairo_move_to(c.cr(), a.x, a.y);
    cairo_line_to(c.cr(), b.x, b.y);
    c.Stroke(colour, width, alpha);
}

// A red cross or another emblem painted on the lit face of a box.
void FaceEmblemCross(Canvas& c, const Box& b, double z, Rgb colour) {
    const double xm = (b.x0 + b.x1) / 2;
    const Pt p = c.Iso(xm, b.y1, z);
    // Both bars go into one path and are filled once. Under cairo's default winding rule their
    // overlap counts as inside, so the centre is not left open. Their size is in pixels and does
    // not follow the box.
    cairo_rectangle(c.cr(), p.x - 1.2, p.y - 4, 2.4, 8);
    cairo_rectangle(c.cr(), p.x - 4, p.y - 1.2, 8, 2.4);
    c.Fill(colour);
}

// h is the world height of the hub, but it also sets the blades: h * 0.42 pixels, about 24 for a
// turbine of 58. phase is the angle of the first blade in radians.
void WindTurbine(Canvas& c, double x, double y, double h, double phase) {
    const Pt base = c.Iso(x, y, 0);
    const Pt hub = c.Iso(x, y, h);
    cairo_move_to(c.cr(), base.x - 1.3, base.y);
    cairo_line_to(c.cr(), hub.x - 0.5, hub.y);
    cairo_line_to(c.cr(), hub.x + 0.5, hub.y);
    cairo_line_to(c.cr(), base.x + 1.3, base.y);
    cairo_close_path(c.cr());
    c.Fill(Hex(0xeef0f2));
    Line(c, {base.x + 1.3, base.y}, {hub.x + 0.5, hub.y}, Hex(0x9aa3ab), 0.6);
    for (int i = 0; i < 3; ++i) {
        // The blades stand a third of a turn apart. Screen y grows downwards, so the sine is
        // subtracted to turn them anticlockwise as the angle grows.
        const double a = phase + i * 2 * kPi / 3;
        const Pt tip{hub.x + std::cos(a) * h * 0.42, hub.y - std::sin(a) * h * 0.42};
        const Pt side{hub.x + std::cos(a + 0.12) * h * 0.12, hub.y - std::sin(a + 0.12) * h * 0.12};
        c.Solid({hub, side, tip}, Hex(0xf7f8f9), 0.6);
    }
    cairo_arc(c.cr(), hub.x, hub.y, 1.6, 0, 2 * kPi);
    c.Fill(Hex(0xc7ccd1));
}

void Tank(Canvas& c, double x, double y, double r, double h, Rgb colour) {
    Cylinder(c, x, y, r, 0, h, colour);
}

void Basin(Canvas& c, double x, double y, double r, Rgb water) {
    Cylinder(c, x, y, r, 0, 2.5, kConcrete);
    const Pt p = c.Iso(x, y, 2.5);
    cairo_save(c.cr());
    cairo_translate(c.cr(), p.x, p.y);
    cairo_scale(c.cr(), r * 1.414 * 0.82, r * 0.707 * 0.82);
    cairo_arc(c.cr(), 0, 0, 1, 0, 2 * kPi);
    // The arc was added under the scaled matrix, and the path keeps that shape after the restore.
    // Restoring also stops the scale from reaching later drawing.
    cairo_restore(c.cr());
    c.Fill(water);
}

// The red band starts 6 below the top and is 4 percent wider than the shaft, so that it covers it;
// it must be drawn second. rng is handed on only when there is smoke.
void Chimney(Canvas& c, Rng& rng, double x, double y, double r, double h, bool smoke, Rgb colour = Hex(0xb9bcc0)) {
    Cylinder(c, x, y, r, 0, h, colour);
    Cylinder(c, x, y, r * 1.04, h - 6, 2.4, Hex(0xc8483a));
    if (smoke) Smoke(c, x, y, h + 3, r * 1.5, rng);
}

// The patch reaches 21 units each way from the centre. An alpha below 1 leaves it partly clear, so
// what lies under the sprite shows through. The three parks with a lawn pass 1.0.
void Lawn(Canvas& c, double alpha = 0.8) { GroundPatch(c, -21, -21, 21, 21, kLawn, alpha); }
void Yard(Canvas& c, Rgb colour = Hex(0xb4aea3), double alpha = 0.75) { GroundPatch(c, -21, -21, 21, 21, colour, alpha); }

// A plain building with a flat roof, the common body of services.
void Service(Canvas& c, Rng& rng, const Box& b, Rgb wall, WindowStyle windows = WindowStyle::Punched) {
    Facade f = Walls(wall, windows);
    f.trim = 0.9;
    Block(c, b, f, wall);
    FlatRoof(c, b, wall, wall.Shade(0.8), rng);
}

// rows run along y and cols along x, from far to near, so a nearer stack covers the one behind it.
// Each place is 8 by 4 units and its box 7.5 by 3.5, which leaves a gap of half a unit.
void Containers(Canvas& c, Rng& rng, double x, double y, int rows, int cols) {
    const Rgb colours[] = {Hex(0xd9483b), Hex(0x2f7fc1), Hex(0xe8a530), Hex(0x3f9a5a), Hex(0x8a5ab8)};
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            // The list has five colours, so 4 is the last index; a sixth needs a higher bound.
            // Colour and stack height are taken in this order for each place, and another draw in
            // between would change what is taken from rng afterwards.
            const Rgb col = colours[rng.Int(0, 4)];
            const int stack = rng.Int(1, 2);
            for (int s = 0; s < stack; ++s) {
                Facade f = Walls(col, WindowStyle::None);
                DrawBox(c, {x + j * 8, y + i * 4, x + j * 8 + 7.5, y + i * 4 + 3.5, s * 3.2, 3.2}, f, col);
            }
        }
    }
}

void GantryCrane(Canvas& c, double x, double y, double h, Rgb colour) {
    const Pt a = c.Iso(x, y - 6, 0), b = c.Iso(x, y - 6, h), d = c.Iso(x, y + 6, 0), e = c.Iso(x, y + 6, h);
    Line(c, a, b, colour.Shade(0.7), 1.4);
    Line(c, d, e, colour, 1.6);
    const Pt j0 = c.Iso(x - 4, y - 8, h), j1 = c.Iso(x - 4, y + 14, h);
    Line(c, j0, j1, colour, 2.2);
    Line(c, c.Iso(x - 4, y + 6, h), c.Iso(x - 4, y + 6, h - 8), Hex(0x444444), 0.5);
}

// ---- Energy and water ------------------------------------------------------------------

void WindPowerStation(Canvas& c, Rng&) {
    Lawn(c);
    // Far to near: x + y grows from -20 over 4 to 8, so a nearer turbine covers a farther one. The
    // phases differ so that the blades do not stand alike.
    WindTurbine(c, -10, -10, 58, 0.3);
    WindTurbine(c, 10, -6, 52, 1.1);
    WindTurbine(c, -4, 12, 56, 2.0);
    Plain(c, {12, 10, 18, 16, 0, 5}, Hex(0xdfe3e6));
}

void ThermalPowSta(Canvas& c, Rng& rng) {
    Yard(c);
    Tank(c, 14, -12, 5, 10, Hex(0x9aa0a6));
    Chimney(c, rng, -14, -14, 2.6, 78, true, Hex(0xc7c9cc));
    Chimney(c, rng, -6, -16, 2.6, 70, true, Hex(0xc7c9cc));
    const Box hall{-16, -8, 12, 14, 0, 26};
    Block(c, hall, Walls(Hex(0x9a8f84), WindowStyle::Tall, 9, 6), Hex(0x8a7f74));
    GableRoof(c, hall, 5, Hex(0x6f655c), true, 0.8);
    Containers(c, rng, 13, 4, 2, 1);
}

void NuclearPowSta(Canvas& c, Rng& rng) {
    Yard(c, Hex(0xc3c2bc));
    CoolingTower(c, -11, -11, 9, 56, Hex(0xdcd9d2));
    Smoke(c, -11, -11, 60, 6, rng, Hex(0xf4f6f8));
    CoolingTower(c, 9, -13, 8, 50, Hex(0xd6d3cc));
    Smoke(c, 9, -13, 54, 5, rng, Hex(0xf4f6f8));
    // Cylinder and dome share the radius 8 and the height 16 at which one ends and the other
    // begins; change them together.
    Cylinder(c, 2, 8, 8, 0, 16, Hex(0xe2e0da));
    Dome(c, 2, 8, 8, 16, Hex(0xe8e6e0));
    Block(c, {-19, 4, -8, 16, 0, 14}, Walls(Hex(0xcfcac0), WindowStyle::Ribbon), Hex(0xcfcac0));

}

void WaterTower(Canvas& c, Rng&) {
    Lawn(c, 0.6);
    const double legs[4][2] = {{-6, -6}, {6, -6}, {6, 6}, {-6, 6}};
    // The legs lean inwards: a foot 6 units out ends 4.2 out at height 44, where the tank of
    // radius 8 begins and, drawn later, hides the upper ends.
    for (const auto& l : legs) Line(c, c.Iso(l[0], l[1], 0), c.Iso(l[0] * 0.7, l[1] * 0.7, 44), Hex(0x7b8894), 1.4);
    Line(c, c.Iso(-6, 6, 14), c.Iso(6, 6, 14), Hex(0x7b8894), 0.8);
    Line(c, c.Iso(6, -6, 14), c.Iso(6, 6, 14), Hex(0x7b8894), 0.8);
    Cylinder(c, 0, 0, 8, 44, 16, Hex(0x5aa6d8));
    Cone(c, 0, 0, 8.5, 60, 6, Hex(0x3f7fb0));
    Cylinder(c, 0, 0, 8.05, 50, 2, Hex(0xf2f4f6), false);
}

void WaterPlant(Canvas& c, Rng& rng) {
    Yard(c, Hex(0xbab7ae));
    Basin(c, 8, -10, 8, kWater);
    Basin(c, -10, 8, 7, kWater.Shade(0.9));
    Service(c, rng, {-18, -18, -2, -4, 0, 14}, Hex(0xdfe6ea), WindowStyle::Ribbon);
    Tank(c, 12, 12, 4, 12, Hex(0x6aa9d6));
}

void BigWaterPlant(Canvas& c, Rng& rng) {
    Yard(c, Hex(0xbab7ae));
    Basin(c, -12, -12, 7, kWater);
    Basin(c, 4, -14, 6, kWater);
    Basin(c, -14, 6, 6, kWater.Shade(0.9));
    Basin(c, 2, 4, 7, kWater.Shade(0.95));
    Service(c, rng, {8, 6, 20, 18, 0, 18}, Hex(0xdfe6ea), WindowStyle::Ribbon);
    Tank(c, 16, -12, 4, 20, Hex(0x6aa9d6));
    Tank(c, 16, -3, 3.5, 16, Hex(0x6aa9d6));
}

// ---- Industry -------------------------------------------------------------------------

void Farm(Canvas& c, Rng& rng) {
    GroundPatch(c, -21, -21, 21, 21, Hex(0xb5a06a));
    for (int i = 0; i < 6; ++i) {
        const double y0 = -20 + i * 6.5;
        GroundPatch(c, -20, y0, 4, y0 + 4.8, i % 2 ? Hex(0xe4c75a) : Hex(0x8cbf4a));
    }
    const Box barn{8, -10, 20, 4, 0, 12};
    Block(c, barn, Walls(Hex(0xb8432f), WindowStyle::None), Hex(0xb8432f));
    GableRoof(c, barn, 7, Hex(0x5a5550), false, 1);
    Cylinder(c, 14, 12, 4, 0, 22, Hex(0xd9d6cc));
    Dome(c, 14, 12, 4, 22, Hex(0xb0aca2));
    Tree(c, -18, -18, 4, kLeaf, rng);
}

void Sawmill(Canvas& c, Rng& rng) {
    Yard(c, Hex(0xa79a82));
    const Box shed{-16, -14, 6, 4, 0, 14};
    Block(c, shed, Walls(Hex(0xa77c52), WindowStyle::None), Hex(0xa77c52));
    GableRoof(c, shed, 6, Hex(0x6d6a64), true, 1.5);
    for (int row = 0; row < 3; ++row) {
        // A pile of 4, 3 and 2 logs: each row is one shorter, shifted by 1.6, half the spacing of
        // 3.2, and 2.6 higher, so its logs lie over the gaps below.
        for (int i = 0; i < 4 - row; ++i) {
            const double y = 8 + i * 3.2 + row * 1.6;
            Cylinder(c, 12, y, 1.5, row * 2.6, 0.1, Hex(0xc69a63), false);
            Line(c, c.Iso(2, y, row * 2.6 + 1.5), c.Iso(12, y, row * 2.6 + 1.5), Hex(0x8a6038), 2.6);
        }
    }
    Conifer(c, -18, 14, 6, kLeafDark);
    Conifer(c, 16, -16, 5.5, kLeafDark);
    Chimney(c, rng, -12, -17, 1.4, 26, true);
}

void FishingPier(Canvas& c, Rng&) {
    // A wooden deck over the water, a shed and a moored boat.
    GroundPatch(c, -18, -18, 4, 18, Hex(0x9b7a52));
    for (double x = -18; x < 4; x += 3) Line(c, c.Iso(x, -18, 0.2), c.Iso(x, 18, 0.2), Hex(0x7a5c3c), 0.5);
    const Box shed{-16, -14, -2, 0, 0, 11};
    Block(c, shed, Walls(Hex(0x4f86b6), WindowStyle::None), Hex(0x4f86b6));
    GableRoof(c, shed, 5, Hex(0xd6dadd), true, 1);
    // The boat.
    c.Solid({c.Iso(8, 0, 1), c.Iso(20, 0, 1), c.Iso(22, 4, 2.5), c.Iso(20, 8, 1), c.Iso(8, 8, 1)}, Hex(0xe9e4da));
    c.Solid({c.Iso(8, 8, 1), c.Iso(20, 8, 1), c.Iso(20, 8, 4), c.Iso(8, 8, 4)}, Hex(0xc8483a));
    // The boat is stacked by hand: its side rises to 4, the cabin stands from 4 to 9 and the mast
    // from 9 to 22. A new height for one part has to be carried into those above it.
    Plain(c, {11, 2, 16, 6, 4, 5}, Hex(0xf2f2f2));
    Line(c, c.Iso(14, 4, 9), c.Iso(14, 4, 22), Hex(0x7a6a5a), 0.8);
}

void IronMine(Canvas& c, Rng& rng) {
    Yard(c, Hex(0x9a7f6a));
    Cone(c, 10, 10, 9, 0, 10, Hex(0x9a4e36));
    Cone(c, -12, 12, 7, 0, 8, Hex(0x8a4530));
    // The headframe.
    Line(c, c.Iso(-8, -12, 0), c.Iso(-4, -8, 44), Hex(0x5a5f66), 1.6);
    // The three legs share the upper end (-4, -8, 44), which is also the centre of the wheel drawn
    // below. Move them together.
    Line(c, c.Iso(0, -12, 0), c.Iso(-4, -8, 44), Hex(0x5a5f66), 1.6);
    Line(c, c.Iso(-4, -2, 0), c.Iso(-4, -8, 44), Hex(0x5a5f66), 1.6);
    const Pt wheel = c.Iso(-4, -8, 44);
    cairo_arc(c.cr(), wheel.x, wheel.y, 4, 0, 2 * kPi);
    c.Stroke(Hex(0x3f444a), 1.2);
    Service(c, rng, {2, -18, 16, -6, 0, 12}, Hex(0xb5a28e));
}

void SiliconMine(Canvas& c, Rng& rng) {
    Yard(c, Hex(0xc9c2b0));
    GroundPatch(c, -18, -18, 4, 4, Hex(0x9c9582));
    GroundPatch(c, -14, -14, 0, 0, Hex(0x857e6c));
    Cone(c, 12, 12, 7, 0, 9, Hex(0xe9e6dc));
    Cone(c, -10, 14, 6, 0, 7, Hex(0xdedbd0));
    Line(c, c.Iso(-6, -6, 0), c.Iso(10, 10, 14), Hex(0x4f545a), 2);
    Service(c, rng, {8, -18, 20, -6, 0, 10}, Hex(0xd6dde2));
}

void PumpJack(Canvas& c, double x, double y) {
    const Pt base = c.Iso(x, y, 0);
    const Pt pivot = c.Iso(x, y, 16);
    Line(c, base, pivot, Hex(0x55504a), 1.8);
    Line(c, c.Iso(x - 4, y, 0), pivot, Hex(0x55504a), 1.4);
    const Pt head = c.Iso(x + 10, y - 2, 14);
    // The beam falls from 19 at the tail to 14 at the head and crosses the post at about 16.8,
    // just above the pivot at 16. With other ends it would part from the post.
    const Pt tail = c.Iso(x - 8, y + 2, 19);
    Line(c, tail, head, Hex(0xe0a02c), 2.6);
    c.Solid({{head.x, head.y - 3}, {head.x + 3, head.y}, {head.x, head.y + 4}}, Hex(0xe0a02c));
    Line(c, head, c.Iso(x + 11, y - 2, 0), Hex(0x333333), 0.6);
}

void OilWell(Canvas& c, Rng&) {
    Yard(c, Hex(0xb7aa8e));
    Tank(c, 10, -12, 5, 12, Hex(0xd8d4ca));
    Tank(c, 14, 0, 4, 10, Hex(0xd8d4ca));
    PumpJack(c, -8, 4);
}

void SeaOilWell(Canvas& c, Rng& rng) {
    // An offshore platform on four legs.
    const double legs[4][2] = {{-12, -12}, {12, -12}, {12, 12}, {-12, 12}};
    for (const auto& l : legs) Cylinder(c, l[0], l[1], 1.8, 0, 16, Hex(0xd8b23a));
    // The deck starts at 16, where the legs end, and is 3 thick, so what stands on it uses 19 as
    // its ground: the building, the derrick lines and the flare pipe.
    Plain(c, {-16, -16, 16, 16, 16, 3}, Hex(0x8d949b));
    Service(c, rng, {-14, -14, 0, 0, 19, 12}, Hex(0xe8e4dc));
    const Pt a = c.Iso(8, 4, 19), b = c.Iso(8, 4, 60);
    Line(c, a, b, Hex(0xc8483a), 1.6);
    Line(c, c.Iso(4, 0, 19), b, Hex(0xc8483a), 1.0);
    Line(c, c.Iso(12, 8, 19), b, Hex(0xc8483a), 1.0);
    Cylinder(c, 10, -10, 1, 19, 20, Hex(0x7a7f86));
    Smoke(c, 10, -10, 42, 2.2, rng, Hex(0xf39a3a));
}

void FlourMill(Canvas& c, Rng& rng) {
    Yard(c, Hex(0xc2b59a));
    // The silos stand at the back and go first. rng is not used in this painter, but the parameter
    // stays because the painter table needs one signature.
    for (int i = 0; i < 3; ++i) {
        Cylinder(c, -14 + i * 7, -12, 3.4, 0, 34, Hex(0xe5ddc9));
        Cone(c, -14 + i * 7, -12, 3.5, 34, 3, Hex(0xb7ada0));
    }
    const Box mill{-6, -2, 16, 14, 0, 28};
    Block(c, mill, Walls(Hex(0xe8dfcf), WindowStyle::Punched), Hex(0xe8dfcf));
    GableRoof(c, mill, 6, Hex(0x8f5a3a), true, 1);
    Truck(c, -14, 12, Hex(0xd9b23a), Hex(0xe8e2d4));
    (void)rng;
}

// The common body of FurnitureFactory and CanningFactory, which add their own parts afterwards and
// thus on top of it. Without smoke the chimney leaves rng untouched.
void Factory(Canvas& c, Rng& rng, Rgb wall, Rgb roof, Rgb accent, bool smoke) {
    Yard(c);
    const Box hall{-18, -10, 10, 14, 0, 22};
    Block(c, hall, Walls(wall, WindowStyle::Ribbon, 9, 6), wall);
    SawtoothRoof(c, hall, 4, 6, roof, Hex(0x8da2b3));
    Service(c, rng, {-18, -20, -4, -10, 0, 16}, wall.Shade(1.05));
    Chimney(c, rng, 14, -14, 2.2, 50, smoke);
    Plain(c, {12, 0, 20, 8, 0, 6}, accent);
}

void FurnitureFactory(Canvas& c, Rng& rng) {
    Factory(c, rng, Hex(0xc9a77c), Hex(0x7a5a3a), Hex(0xa7703f), true);
    // Stacked planks.
    for (int i = 0; i < 3; ++i) Plain(c, {12, 10 + i * 3.0, 20, 12 + i * 3.0, 0, 2.0 + i}, Hex(0xd3a468));
}

void CanningFactory(Canvas& c, Rng& rng) {
    Factory(c, rng, Hex(0xd9dfe3), Hex(0x7d8c99), Hex(0xd9483b), false);
    Tank(c, 16, 14, 3.5, 14, Hex(0xc8ccd0));
}

void Refinery(Canvas& c, Rng& rng) {
    Yard(c, Hex(0xb1aba0));
    Sphere(c, 10, 10, 7, 7, Hex(0xe8e6e0));
    Tank(c, -12, 12, 6, 10, Hex(0xd6d2c8));
    Cylinder(c, -10, -10, 2.6, 0, 54, Hex(0xc8cbcf));
    Cylinder(c, -2, -12, 2.2, 0, 44, Hex(0xc8cbcf));
    Cylinder(c, 6, -14, 1.8, 0, 36, Hex(0xc8cbcf));
    Line(c, c.Iso(-10, -10, 30), c.Iso(6, -14, 30), Hex(0x7a7f86), 1.2);
    Line(c, c.Iso(-10, -10, 18), c.Iso(-2, -12, 18), Hex(0x7a7f86), 1.2);
    Cylinder(c, 16, -10, 0.8, 0, 46, Hex(0x8a8f96));
    Smoke(c, 16, -10, 50, 2.4, rng, Hex(0xf2a03a));
}

void SteelWorks(Canvas& c, Rng& rng) {
    Yard(c, Hex(0x8f8a84));
    const Box hall{-18, -6, 12, 16, 0, 24};
    Block(c, hall, Walls(Hex(0x7a6a60), WindowStyle::None), Hex(0x6a5c54));
    GableRoof(c, hall, 6, Hex(0x5a4e48), true, 1);
    Cylinder(c, -8, -14, 6, 0, 40, Hex(0x6a6460));
    Cone(c, -8, -14, 6, 40, 8, Hex(0x58524e));
    // Furnace glow.
    const Pt glow = c.Iso(-8, -8, 6);
    // The gradient fades to alpha 0 at radius 9, the radius of the circle it fills, so the glow
    // has no visible rim. Change both nines together.
    cairo_arc(c.cr(), glow.x, glow.y, 9, 0, 2 * kPi);
    FillRadial(c.cr(), glow.x, glow.y, 1, glow.x, glow.y, 9, {{0, Rgb{1, 0.8, 0.3}, 0.95}, {1, Rgb{1, 0.4, 0.1}, 0}});
    Chimney(c, rng, 14, -16, 2.6, 70, true, Hex(0x9a8f88));
    Chimney(c, rng, 6, -18, 2.2, 58, true, Hex(0x9a8f88));
}

void CleanFactory(Canvas& c, Rng& rng, Rgb accent) {
    Lawn(c, 0.55);
    Facade f = Walls(kWhite, WindowStyle::Ribbon, 9, 6);
    f.glass = Hex(0x6fb3df);
    const Box hall{-18, -14, 12, 10, 0, 22};
    Block(c, hall, f, kWhite);
    FlatRoof(c, hall, kWhite, Hex(0xd8dcdf), rng);
    // A strip half a unit deep, flush with the hall's y1 face, at heights 16 to 18.5. Its ends
    // come from the hall, so it follows when the hall is made longer.
    Plain(c, {hall.x0, hall.y1 - 0.5, hall.x1, hall.y1, 16, 2.5}, accent);
    Block(c, {14, -10, 20, 4, 0, 30}, Walls(Hex(0xe8ecef), WindowStyle::Curtain, 8, 4), Hex(0xe8ecef));
    Tree(c, 16, 14, 4, kLeaf, rng);
    Tree(c, -16, 16, 3.5, kLeaf, rng);
}

void ChipFactory(Canvas& c, Rng& rng) {
    CleanFactory(c, rng, Hex(0x3f9a5a));
    // A chip on the roof.
    const Pt p = c.Iso(-3, -2, 22.5);
    // 14 pixels wide and 7 high, the two-to-one shape that a square lying flat has in this view.
    // Its centre at 22.5 is just above the roof at 22.
    c.Solid({{p.x - 7, p.y}, {p.x, p.y - 3.5}, {p.x + 7, p.y}, {p.x, p.y + 3.5}}, Hex(0x2a3a4a));
}

void CellphoneFactory(Canvas& c, Rng& rng) {
    CleanFactory(c, rng, Hex(0x3a90d1));
}

void CarFactory(Canvas& c, Rng& rng) {
    Yard(c);
    const Box hall{-19, -16, 8, 4, 0, 20};
    Block(c, hall, Walls(Hex(0xd9dde0), WindowStyle::Ribbon, 9, 6), Hex(0xd9dde0));
    SawtoothRoof(c, hall, 5, 5, Hex(0x7a8794), Hex(0x8da2b3));
    const Rgb cars[] = {Hex(0xd9483b), Hex(0x2f7fc1), Hex(0xf2f2f2), Hex(0x333840), Hex(0xe8b030)};
    for (int i = 0; i < 3; ++i) {
        // The index gives 0 and 2 for the first column, 1 and 3 for the second, 2 and 4 for the
        // third, so cars side by side differ in colour.
        for (int j = 0; j < 2; ++j) Car(c, -12 + i * 7, 10 + j * 5, cars[(i + 2 * j) % 5]);
    }
    Chimney(c, rng, 14, -14, 2, 36, false);
}

// Higher levels keep the office and add to it: a crane from level 2, curtain walls from 3, a wing
// and a second crane at 4. The office grows by 12 a level, from 26 to 62.
void TradeCenter(Canvas& c, Rng& rng, int level) {
    Yard(c, Hex(0xb9b6ae));
    // The comparison counts as 1 in the sum: two columns at level 1, three from level 2.
    Containers(c, rng, -18, 6, 3, 2 + (level >= 2));
    if (level >= 2) GantryCrane(c, 14, -2, 34, Hex(0xe0a02c));
    const double h = 14 + level * 12;
    Facade f = Walls(Hex(0xe7ecef), level >= 3 ? WindowStyle::Curtain : WindowStyle::Ribbon, 8, 5);
    f.glass = Hex(0x69a9da);
    const Box office{-18, -18, -4, -6, 0, h};
    Block(c, office, f, Hex(0xe7ecef));
    FlatRoof(c, office, kWhite, Hex(0xbfc4c8), rng);
    if (level >= 4) {
        Block(c, {0, -18, 12, -8, 0, 22}, Walls(Hex(0xc9d1d8), WindowStyle::Ribbon), Hex(0xc9d1d8));
        GantryCrane(c, 20, 10, 30, Hex(0xd9483b));
    }
    Flag(c, -2, -14, 20 + level * 2, Hex(0x3a90d1));
}

// ---- Public services ------------------------------------------------------------------

void Police(Canvas& c, Rng& rng, bool big) {
    Yard(c, Hex(0xc4c7cb));
    const Rgb wall = Hex(0xe9edf1);
    // Both sizes share the code below, which takes the positions of roof and stripe from b, so
    // they follow either box. The tower belongs to the big one only.
    const Box b = big ? Box{-18, -16, 12, 8, 0, 34} : Box{-14, -12, 10, 8, 0, 18};
    Facade f = Walls(wall, WindowStyle::Punched);
    f.trim = 0.85;
    Block(c, b, f, wall);
    FlatRoof(c, b, wall, Hex(0xbcc2c8), rng);
    Plain(c, {b.x0, b.y1 - 0.4, b.x1, b.y1, b.h - 5, 3}, Hex(0x2f5fb3));
    if (big) {
        // The tower's base, 34, is the height of the big box above; the two must agree or the
        // tower floats or sinks.
        const Box t{-10, -10, 0, 0, 34, 18};
        Block(c, t, f, wall);
        Plain(c, {t.x0, t.y0, t.x1, t.y1, t.Top(), 2}, Hex(0x2f5fb3));
        Flag(c, -5, -5, 70, Hex(0x2f5fb3));
    }
    Car(c, 14, 12, Hex(0xf2f4f6), false);
    Plain(c, {13, 11, 15, 13, 3.2, 0.8}, Hex(0x2f5fe3));
    Car(c, 8, 16, Hex(0x2f5fb3));
}

void FireStation(Canvas& c, Rng& rng, bool big) {
    Yard(c, Hex(0xc4c0ba));
    const Rgb wall = Hex(0xc8483a);
    const Box b = big ? Box{-18, -16, 12, 10, 0, 26} : Box{-14, -12, 10, 8, 0, 18};
    Facade f = Walls(wall, WindowStyle::Punched);
    Block(c, b, f, wall);
    FlatRoof(c, b, wall, Hex(0x9a8a84), rng, false);
    // Garage doors on the lit face.
    const int doors = big ? 3 : 2;
    for (int i = 0; i < doors; ++i) {
        // The wall less 2 units at either end is split evenly. The big station has 26 units for 3
        // doors, so one starts every 8.67 and is 7.17 wide; the small one has 20 for 2, which
        // gives 10 and 8.5.
        const double x = b.x0 + 2 + i * ((b.x1 - b.x0 - 4) / doors);
        const double w = (b.x1 - b.x0 - 4) / doors - 1.5;
        c.Polygon({c.Iso(x, b.y1, 0), c.Iso(x + w, b.y1, 0), c.Iso(x + w, b.y1, 10), c.Iso(x, b.y1, 10)}, Hex(0xe8e4dc));
    }
    const Box tower{b.x0 - 1, b.y0 - 1, b.x0 + 6, b.y0 + 6, 0, b.h + 18};
    Block(c, tower, Walls(Hex(0xb33d30), WindowStyle::Punched, 8, 3.5), Hex(0xb33d30));
    HipRoof(c, tower, 4, Hex(0x5a4e48));
    Truck(c, 14, 14, Hex(0xd8392f), Hex(0xd8392f), false);
}

void Hospital(Canvas& c, Rng& rng, bool big) {
    Yard(c, Hex(0xd4d7d8));
    const Rgb wall = kWhite;
    Facade f = Walls(wall, WindowStyle::Ribbon);
    f.glass = Hex(0x8fc3e3);
    // Heights further down are taken from b, so the cross lands 7 under the roof on either size,
    // at 21 or 55.
    const Box b = big ? Box{-16, -14, 14, 10, 0, 62} : Box{-16, -12, 12, 8, 0, 28};
    Block(c, b, f, wall);
    FlatRoof(c, b, wall, Hex(0xcfd4d8), rng, false);
    FaceEmblemCross(c, b, b.h - 7, Hex(0xd8392f));
    // The helipad.
    const Pt pad = c.Iso((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, b.Top());
    cairo_save(c.cr());
    cairo_translate(c.cr(), pad.x, pad.y);
    cairo_scale(c.cr(), 1.414, 0.707);
    cairo_arc(c.cr(), 0, 0, 6, 0, 2 * kPi);
    cairo_restore(c.cr());
    // The pad has to be filled before the H is begun, or both would become one path and the white
    // stroke would outline the pad too.
    c.Fill(Hex(0x5a6a78));
    cairo_move_to(c.cr(), pad.x - 2.5, pad.y - 1.6);
    cairo_line_to(c.cr(), pad.x - 2.5, pad.y + 1.6);
    cairo_move_to(c.cr(), pad.x + 2.5, pad.y - 1.6);
    cairo_line_to(c.cr(), pad.x + 2.5, pad.y + 1.6);
    cairo_move_to(c.cr(), pad.x - 2.5, pad.y);
    cairo_line_to(c.cr(), pad.x + 2.5, pad.y);
    c.Stroke(Hex(0xffffff), 0.9);
    if (big) Block(c, {4, 12, 20, 20, 0, 18}, f, wall);
    Car(c, 16, -12, Hex(0xf2f4f6), false);
    Plain(c, {15, -13, 17, -11, 3.2, 0.8}, Hex(0xd8392f));
}

// size runs from 1 to 3 in the table below and gives heights of 21, 30 and 39. From 2 on a second
// wing is added, 6 lower than the main one. track picks the running track or a plain yard patch.
void School(Canvas& c, Rng& rng, Rgb wall, Rgb roof, int size, bool track) {
    Lawn(c, 0.7);
    if (track) {
        // Two filled discs, radius 11 and then 8, leave a ring 3 units wide in the first colour.
        // The other way round, the larger disc would cover the smaller.
        cairo_save(c.cr());
        const Pt p = c.Iso(8, 8, 0);
        cairo_translate(c.cr(), p.x, p.y);
        cairo_scale(c.cr(), 1.414, 0.707);
        cairo_arc(c.cr(), 0, 0, 11, 0, 2 * kPi);
        cairo_restore(c.cr());
        c.Fill(Hex(0xc8603f));
        const Pt q = c.Iso(8, 8, 0);
        cairo_save(c.cr());
        cairo_translate(c.cr(), q.x, q.y);
        cairo_scale(c.cr(), 1.414, 0.707);
        cairo_arc(c.cr(), 0, 0, 8, 0, 2 * kPi);
        cairo_restore(c.cr());
        c.Fill(Hex(0x6cbf4a));
    } else {
        GroundPatch(c, 2, 2, 18, 18, Hex(0xd9c9a3));
    }
    const double h = 12 + size * 9;
    const Box main{-18, -16, 8 + size * 2.0, -4, 0, h};
    Block(c, main, Walls(wall, WindowStyle::Tall, 8, 5), wall);
    GableRoof(c, main, 6, roof, true, 1);
    if (size >= 2) {
        const Box wing{-18, -4, -8, 12.0 + size, 0, h - 6};
        Block(c, wing, Walls(wall, WindowStyle::Tall, 8, 5), wall);
        GableRoof(c, wing, 5, roof, false, 1);
    }
    // A clock over the door.
    const Pt clock = c.Iso(-5 + size, -4, h - 4);
    // The clock hangs at the middle of the front wall, which runs in x from -18 to 8 + 2 * size
    // and so has its half-way point at -5 + size. At size 2 the wall ends at 12 and the clock is
    // at -3.
    cairo_arc(c.cr(), clock.x, clock.y, 2.4, 0, 2 * kPi);
    c.Fill(Hex(0xffffff));
    Flag(c, 14, -14, 26 + size * 6, Hex(0xd9483b));
    Tree(c, 17, -4, 3.6, kLeaf, rng);
}

// Levels add to what is there: the main block grows by 8 a level, from 22 to 46, the dish comes at
// 2, a front block at 3 and a roof cylinder at 4. The dome's base repeats the height of the
// cylinder under it, so change both together.
void ResearchLab(Canvas& c, Rng& rng, int level) {
    Lawn(c, 0.6);
    Facade f = Walls(kWhite, WindowStyle::Curtain, 8, 5);
    f.glass = Hex(0x79b8e0);
    const Box b{-18, -10, 6, 14, 0, 14 + level * 8.0};
    Block(c, b, f, kWhite);
    FlatRoof(c, b, kWhite, Hex(0xcfd3d6), rng);
    Cylinder(c, 12, -10, 6, 0, 12 + level * 4, Hex(0xe7e9ec));
    Dome(c, 12, -10, 6, 12 + level * 4, Hex(0xb8c4ce));
    if (level >= 2) {
        // A dish.
        const Pt p = c.Iso(-10, -16, 0);
        Line(c, p, {p.x, p.y - 20}, Hex(0x8a9096), 1.2);
        cairo_save(c.cr());
        cairo_translate(c.cr(), p.x, p.y - 22);
        // cairo applies these to the circle from last to first: it is squashed to half axes of 8
        // and 4, tilted by half a radian and then moved. With rotate and scale swapped the dish
        // would come out skewed.
        cairo_rotate(c.cr(), -0.5);
        cairo_scale(c.cr(), 8, 4);
        cairo_arc(c.cr(), 0, 0, 1, 0, 2 * kPi);
        cairo_restore(c.cr());
        c.Fill(Hex(0xeef0f2));
    }
    if (level >= 3) Block(c, {8, 4, 20, 18, 0, 24 + level * 6.0}, f, kWhite);
    if (level >= 4) Cylinder(c, -2, 2, 3, b.Top(), 16, Hex(0x8ab8da));
}

void University(Canvas& c, Rng& rng) {
    Lawn(c, 0.75);
    const Rgb stone = Hex(0xe8dcc2);
    const Box main{-18, -16, 10, -2, 0, 26};
    Block(c, main, Walls(stone, WindowStyle::Tall, 9, 5), stone);
    FlatRoof(c, main, stone, stone.Shade(0.85), rng, false);
    // Columns across the front.
    for (double x = main.x0 + 2; x < main.x1 - 1; x += 3.2) {
        // Eight columns, 20 high, drawn after the wall they stand in front of. The slab added next
        // rests on them at 20.
        Cylinder(c, x, main.y1 + 1.6, 0.8, 0, 20, Hex(0xf6f1e6), false);
    }
    Plain(c, {main.x0, main.y1, main.x1, main.y1 + 3, 20, 3}, Hex(0xf2ead8));
    Cylinder(c, -4, -9, 5, 26, 6, stone);
    Dome(c, -4, -9, 5, 32, Hex(0x5f8f86));
    const Box wing{12, -8, 20, 14, 0, 20};
    Block(c, wing, Walls(Hex(0xb8603f), WindowStyle::Tall, 8, 4.5), Hex(0xb8603f));
    GableRoof(c, wing, 5, Hex(0x5a4e48), false, 1);
    Tree(c, -12, 12, 4, kLeaf, rng);
    Tree(c, 0, 16, 3.6, kLeafDark, rng);
}

// ---- Transport ------------------------------------------------------------------------

void Bus(Canvas& c, double x, double y, Rgb body) {
    Facade f = Walls(body, WindowStyle::Ribbon, 3.2, 3);
    f.glass = Hex(0x2f3f4f);
    DrawBox(c, {x - 8, y - 1.8, x + 8, y + 1.8, 0.5, 5}, f, body.Shade(1.05));
}

void BusStop(Canvas& c, Rng& rng) {
    GroundPatch(c, -21, -21, 21, 21, Hex(0xbcbab5), 0.8);
    GroundPatch(c, -20, 2, 20, 10, Hex(0x5d6066));
    Plain(c, {-10, -6, 8, -2, 0, 0.6}, Hex(0x9a9690));
    const Pt posts[2] = {c.Iso(-8, -2, 0), c.Iso(6, -2, 0)};
    for (const Pt& p : posts) Line(c, p, {p.x, p.y - 9}, Hex(0x5a6068), 1);
    c.Solid({c.Iso(-10, -7, 10), c.Iso(8, -7, 10), c.Iso(8, -1, 9), c.Iso(-10, -1, 9)}, Hex(0x3a90d1));
    Bus(c, 0, 6, Hex(0xf0b030));
    Tree(c, 16, -14, 4, kLeaf, rng);
    Tree(c, -16, -14, 4, kLeaf, rng);
}

void SubwayStation(Canvas& c, Rng& rng) {
    GroundPatch(c, -21, -21, 21, 21, Hex(0xd7d4cd), 0.85);
    Facade f = Walls(Hex(0xe9eef2), WindowStyle::Curtain, 8, 4);
    f.glass = Hex(0x7ab8e0);
    const Box hall{-14, -12, 12, 8, 0, 16};
    Block(c, hall, f, Hex(0xe9eef2));
    // A curved glass canopy.
    const Pt a = c.Iso(hall.x0, hall.y1, 16), b = c.Iso(hall.x1, hall.y1, 16), d = c.Iso(hall.x1, hall.y0, 16);
    cairo_move_to(c.cr(), a.x, a.y);
    // Both control points lie 14 pixels above their ends, which lifts the curve by three quarters
    // of that, 10.5 pixels, at its middle. The second curve runs back along the far side to the
    // start and closes the outline.
    cairo_curve_to(c.cr(), a.x + 6, a.y - 14, b.x - 6, b.y - 14, b.x, b.y);
    cairo_line_to(c.cr(), d.x, d.y);
    cairo_curve_to(c.cr(), d.x - 6, d.y - 14, a.x + 6, a.y - 20, a.x, a.y);
    c.Fill(Hex(0x8fc8ea), 0.9);
    // The sign pillar.
    const Box pillar{14, 10, 17, 13, 0, 20};
    DrawBox(c, pillar, Walls(Hex(0x404a56), WindowStyle::None), Hex(0x404a56));
    const Pt s = c.Iso(15.5, 13, 17);
    cairo_arc(c.cr(), s.x, s.y, 3.2, 0, 2 * kPi);
    c.Fill(Hex(0xd9483b));
    cairo_move_to(c.cr(), s.x - 1.8, s.y + 1.4);
    cairo_line_to(c.cr(), s.x - 1.8, s.y - 1.4);
    cairo_line_to(c.cr(), s.x, s.y + 0.4);
    cairo_line_to(c.cr(), s.x + 1.8, s.y - 1.4);
    cairo_line_to(c.cr(), s.x + 1.8, s.y + 1.4);
    c.Stroke(Hex(0xffffff), 0.7);
    Tree(c, -17, 15, 3.6, kLeaf, rng);
}

void LogisTransSta(Canvas& c, Rng& rng) {
    Yard(c, Hex(0xb3b0a8));
    const Box shed{-18, -16, 8, 0, 0, 16};
    Block(c, shed, Walls(Hex(0xdad6cc), WindowStyle::None), Hex(0xdad6cc));
    GableRoof(c, shed, 4, Hex(0x5d7d99), true, 1);
    for (int i = 0; i < 4; ++i) {
        // Doors 4.5 wide start every 6.2 units, the first 2 units in from the wall's end. The last
        // runs from 2.6 to 7.1 and still fits the wall, which ends at 8.
        const double x = shed.x0 + 2 + i * 6.2;
        c.Polygon({c.Iso(x, shed.y1, 0), c.Iso(x + 4.5, shed.y1, 0), c.Iso(x + 4.5, shed.y1, 8), c.Iso(x, shed.y1, 8)},
                  Hex(0x8a8f96));
    }
    Truck(c, -12, 8, Hex(0xd9483b), Hex(0xeeeeee));
    Truck(c, 2, 12, Hex(0x3a90d1), Hex(0xeeeeee));
    Containers(c, rng, 10, -14, 2, 1);
}

void Tunnel(Canvas& c, Rng&) {
    // The tunnel stands on its mountain tile: a portal in a low rock face, a road leading out.
    const Rgb rock = Hex(0x8f8577);
    c.Solid({c.Iso(-14, 2, 0), c.Iso(-10, -2, 18), c.Iso(6, 2, 22), c.Iso(12, 6, 0)}, rock.Shade(1.05), 0.6);
    Line(c, c.Iso(-1, 8, 0), c.Iso(8, 24, 0), Hex(0x5d6066), 9);
    Line(c, c.Iso(-1, 8, 0), c.Iso(8, 24, 0), Hex(0xe8e6e0), 0.8, 0.8);
    const Pt portal = c.Iso(-1, 6, 0);
    cairo_move_to(c.cr(), portal.x - 11, portal.y);
    cairo_line_to(c.cr(), portal.x - 11, portal.y - 7);
    // The end angle 0 is smaller than kPi, so cairo adds a full turn and draws from kPi to 2 *
    // kPi. With y pointing down that is the upper half, from the left side over the top to the
    // right. The dark opening repeats the outline with radius 7.5, which leaves a rim of 3.5
    // pixels.
    cairo_arc(c.cr(), portal.x, portal.y - 7, 11, kPi, 0);
    cairo_line_to(c.cr(), portal.x + 11, portal.y);
    cairo_close_path(c.cr());
    c.Fill(Hex(0xd9d2c4));
    cairo_move_to(c.cr(), portal.x - 7.5, portal.y);
    cairo_line_to(c.cr(), portal.x - 7.5, portal.y - 7);
    cairo_arc(c.cr(), portal.x, portal.y - 7, 7.5, kPi, 0);
    cairo_line_to(c.cr(), portal.x + 7.5, portal.y);
    cairo_close_path(c.cr());
    c.Fill(Hex(0x1e2226));
    // Lamps along the arch.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(c.cr(), portal.x - 4 + i * 4, portal.y - 12.5, 0.9, 0, 2 * kPi);
        c.Fill(Hex(0xffe36a));
    }
}

void Matou(Canvas& c, Rng&) {
    GroundPatch(c, -18, -6, 18, 18, Hex(0xa58862));
    for (double x = -18; x < 18; x += 3) Line(c, c.Iso(x, -6, 0.2), c.Iso(x, 18, 0.2), Hex(0x82684a), 0.5);
    for (int i = 0; i < 3; ++i) Cylinder(c, -14 + i * 12, 16, 1.2, 0, 2.5, Hex(0x3f444a));
    // A ferry alongside.
    c.Solid({c.Iso(-16, -18, 1), c.Iso(14, -18, 1), c.Iso(20, -13, 3), c.Iso(14, -8, 1), c.Iso(-16, -8, 1)}, Hex(0xf2f2ee));
    c.Solid({c.Iso(-16, -8, 1), c.Iso(14, -8, 1), c.Iso(14, -8, 5), c.Iso(-16, -8, 5)}, Hex(0x2f6fb3));
    Plain(c, {-10, -16, 6, -10, 5, 6}, Hex(0xf5f5f2));
    Cylinder(c, 0, -13, 1.6, 11, 6, Hex(0xd9483b));
}

void Buoy(Canvas& c, Rng&) {
    // A buoy riding on its ripples.
    const Pt p = c.Iso(0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        // Rings of radius 9 and 15, the outer one fainter: alpha 0.6, then 0.35. The stroke comes
        // after the restore; under the squashed matrix its line would be thick at the sides and
        // thin at top and bottom.
        cairo_save(c.cr());
        cairo_translate(c.cr(), p.x, p.y);
        cairo_scale(c.cr(), 1.414, 0.707);
        cairo_arc(c.cr(), 0, 0, 9 + i * 6, 0, 2 * kPi);
        cairo_restore(c.cr());
        c.Stroke(Hex(0xe8f6ff), 1, 0.6 - 0.25 * i);
    }
    Cylinder(c, 0, 0, 5, 0, 6, Hex(0xd9483b));
    Cylinder(c, 0, 0, 3, 6, 5, Hex(0xf2f2f2));
    Cone(c, 0, 0, 3, 11, 8, Hex(0xd9483b));
    const Pt lamp = c.Iso(0, 0, 21);
    cairo_arc(c.cr(), lamp.x, lamp.y, 1.8, 0, 2 * kPi);
    c.Fill(Hex(0xffe36a));
}

// ---- Parks ----------------------------------------------------------------------------

void Path(Canvas& c, double x0, double y0, double x1, double y1) {
    Line(c, c.Iso(x0, y0), c.Iso(x1, y1), Hex(0xe3d6b6), 3.2);
}

void StreetPark(Canvas& c, Rng& rng) {
    Lawn(c, 1.0);
    Path(c, -20, 0, 20, 0);
    Path(c, 0, -20, 0, 20);
    Tree(c, -10, -10, 6, kLeaf, rng);
    Tree(c, 10, -10, 5.5, kLeafDark, rng);
    Tree(c, -10, 10, 5.5, kLeafDark, rng);
    Tree(c, 12, 12, 6, kLeaf, rng);
    Plain(c, {3, 3, 7, 4.5, 0, 1.5}, Hex(0x8a6038));
    Bush(c, -3, 14, 2.4, Hex(0xd45a8a));
}

void LeisurePark(Canvas& c, Rng& rng) {
    Lawn(c, 1.0);
    GroundPatch(c, -14, 2, 4, 16, kWater);
    Path(c, -20, -4, 20, -4);
    // This box only supplies the pavilion's edges in x and y; the heights in it are not used. The
    // posts stand half a unit inside the edges and end at 8, where the roof gets its base.
    const Box pav{6, 4, 16, 14, 4, 0.1};
    for (double x : {6.5, 15.5}) {
        for (double y : {4.5, 13.5}) Cylinder(c, x, y, 0.6, 0, 8, Hex(0xb03a2e), false);
    }
    HipRoof(c, {pav.x0, pav.y0, pav.x1, pav.y1, 8, 0}, 5, Hex(0x3f6f5a));
    Tree(c, -12, -14, 6, kLeaf, rng);
    Tree(c, 4, -16, 5, kLeafDark, rng);
    Tree(c, 16, -10, 5.5, kLeaf, rng);
    Conifer(c, -18, 14, 5, kLeafDark);
}

void TechnologyPark(Canvas& c, Rng& rng) {
    Lawn(c, 1.0);
    Path(c, -20, 6, 20, 6);
    Facade f = Walls(Hex(0xeef3f6), WindowStyle::Curtain, 8, 4);
    f.glass = Hex(0x7fc4ea);
    Block(c, {-16, -16, -2, -2, 0, 14}, f, Hex(0xeef3f6));
    Dome(c, 10, -8, 7, 0, Hex(0x9fd6f0));
    // A ring sculpture.
    const Pt s = c.Iso(8, 14, 14);
    cairo_arc(c.cr(), s.x, s.y, 6, 0, 2 * kPi);
    c.Stroke(Hex(0xc0c8d0), 1.8);
    Line(c, c.Iso(8, 14, 0), {s.x, s.y + 6}, Hex(0x8a9096), 1.2);
    Tree(c, -14, 14, 5, kLeaf, rng);
    Tree(c, 17, -16, 4.5, kLeafDark, rng);
}

void MonumentTower(Canvas& c, Rng& rng) {
    GroundPatch(c, -20, -20, 20, 20, Hex(0xe6dfcf), 0.9);
    Plain(c, {-12, -12, 12, 12, 0, 4}, Hex(0xd8cfb8));
    Plain(c, {-7, -7, 7, 7, 4, 6}, Hex(0xcfc6ae));
    // The two steps end at 4 and at 10, so the shaft starts at 10. The fourth corner, at the back,
    // is left out since it cannot be seen.
    const Pt b0 = c.Iso(-4, 4, 10), b1 = c.Iso(4, 4, 10), b2 = c.Iso(4, -4, 10), top = c.Iso(0, 0, 150);
    c.Solid({b0, b1, top}, Hex(0xefe8d6).Shade(kLeftLight));
    c.Solid({b1, b2, top}, Hex(0xefe8d6).Shade(kRightLight));
    const Pt tip = c.Iso(0, 0, 158);
    c.Solid({{top.x - 2, top.y + 4}, {top.x + 2, top.y + 4}, tip}, kGold);
    Tree(c, -16, 16, 4, kLeaf, rng);
    Tree(c, 16, -16, 4, kLeaf, rng);
}

// ---- Banks, towers and the city's landmarks ---------------------------------------------

void ClassicBank(Canvas& c, Rng& rng, double h, int floors) {
    GroundPatch(c, -20, -20, 20, 20, Hex(0xe4dccb), 0.9);
    const Rgb stone = Hex(0xefe7d4);
    const Box b{-16, -14, 14, 8, 0, h};
    // h / floors is the height of one storey: 24 over 2 gives 12. floors must not be 0.
    Block(c, b, Walls(stone, WindowStyle::Tall, h / floors, 5), stone);
    FlatRoof(c, b, stone, stone.Shade(0.85), rng, false);
    // The columns stop at 22 however tall the bank is, and the pediment takes the same limit, so
    // it rests on them.
    for (double x = b.x0 + 2; x < b.x1 - 1; x += 3.4) Cylinder(c, x, b.y1 + 2, 0.9, 0, std::min(h, 22.0), Hex(0xf8f3e8), false);
    const Box pediment{b.x0, b.y1, b.x1, b.y1 + 4, std::min(h, 22.0), 0.1};
    GableRoof(c, {pediment.x0, pediment.y0, pediment.x1, pediment.y1, pediment.z0, 0}, 6, stone.Shade(1.05), true, 0.5);
    Plain(c, {b.x0, b.y1, b.x1, b.y1 + 5, 0, 1.5}, Hex(0xd9d0bc));
}

// The tower stands on a base 10 high, so its roof is at 10 + h and the crown ends 4 above that.
// What callers put on top must count from there: with h 80 the roof is at 90 and the crown ends at
// 94, where MediaCenter starts its antenna.
void GlassTower(Canvas& c, Rng& rng, double half, double h, Rgb glass, Rgb frame, Rgb crown) {
    GroundPatch(c, -20, -20, 20, 20, Hex(0xd8d4cb), 0.85);
    Facade pod = Walls(frame.Shade(1.1), WindowStyle::Shopfront);
    Block(c, {-19, -17, 19, 17, 0, 10}, pod, frame.Shade(1.05));
    Facade f = Walls(frame, WindowStyle::Curtain, 7, 3.5);
    f.glass = glass;
    const Box t{-half, -half, half, half, 10, h};
    Block(c, t, f, frame);
    Plain(c, {-half + 1, -half + 1, half - 1, half - 1, t.Top(), 4}, crown);
    (void)rng;
}

void SmallBank(Canvas& c, Rng& rng) { ClassicBank(c, rng, 24, 2); }

void JewelryFirm(Canvas& c, Rng& rng) {
    GroundPatch(c, -20, -20, 20, 20, Hex(0xe9e2d3), 0.9);
    Facade f = Walls(Hex(0x2f3a4a), WindowStyle::Curtain, 8, 4);
    f.glass = Hex(0x9fd8f0);
    const Box b{-14, -12, 12, 10, 0, 40};
    Block(c, b, f, Hex(0x3a4658));
    Plain(c, {b.x0, b.y0, b.x1, b.y1, 40, 2}, kGold);
    // A diamond on the roof.
    const Pt d = c.Iso(0, 0, 52);
    c.Solid({{d.x - 7, d.y - 2}, {d.x - 3, d.y - 6}, {d.x + 3, d.y - 6}, {d.x + 7, d.y - 2}, {d.x, d.y + 7}}, Hex(0xbfeaff));
    Line(c, {d.x - 7, d.y - 2}, {d.x + 7, d.y - 2}, Hex(0x7ab8d8), 0.6);
    Palm(c, 16, 14, 3.5);
    (void)rng;
}

void MediaCenter(Canvas& c, Rng& rng) {
    GlassTower(c, rng, 12, 80, Hex(0x6fb0dd), Hex(0xe8ecef), Hex(0xc9d0d6));
    // A big screen on the lit face.
    const Pt a = c.Iso(-10, 12.2, 50), b = c.Iso(8, 12.2, 50), d = c.Iso(8, 12.2, 74), e = c.Iso(-10, 12.2, 74);
    c.Solid({a, b, d, e}, Hex(0x2a2f8a));
    c.Polygon({{a.x + 2, a.y - 3}, {b.x - 6, b.y - 3}, {d.x - 6, d.y + 10}, {e.x + 2, e.y + 4}}, Hex(0xe96fa7), 0.8);
    // Antenna with a dish.
    Line(c, c.Iso(0, 0, 94), c.Iso(0, 0, 122), Hex(0x9aa0a8), 1.2);
    const Pt dish = c.Iso(0, 0, 104);
    cairo_save(c.cr());
    cairo_translate(c.cr(), dish.x + 4, dish.y);
    cairo_rotate(c.cr(), -0.6);
    cairo_scale(c.cr(), 6, 3);
    cairo_arc(c.cr(), 0, 0, 1, 0, 2 * kPi);
    cairo_restore(c.cr());
    c.Fill(Hex(0xf2f4f6));
}

void HighTechTower(Canvas& c, Rng& rng) {
    GlassTower(c, rng, 11, 150, Hex(0x3f8fd0), Hex(0x2f3540), Hex(0x5fd0f0));
    // Bands at 40, 70, 100 and 130, spread over a tower that runs from 10 to 160. They reach from
    // 10.8 to 11.2 in y and so straddle the face at 11.
    for (int i = 1; i <= 4; ++i) Plain(c, {-11.2, 10.8, 11.2, 11.2, 10 + i * 30.0, 1.2}, Hex(0x5fe0ff));
}

void QuillmoorBank(Canvas& c, Rng& rng) {
    GroundPatch(c, -20, -20, 20, 20, Hex(0xe4dccb), 0.9);
    const Rgb stone = Hex(0xe9dfc8);
    Facade f = Walls(stone, WindowStyle::Tall, 9, 4.5);
    f.trim = 0.85;
    const Box base{-17, -15, 15, 11, 0, 28};
    Block(c, base, f, stone);
    for (double x = base.x0 + 2; x < base.x1 - 1; x += 3.4) Cylinder(c, x, base.y1 + 2, 0.9, 0, 24, Hex(0xf8f3e8), false);
    const Box tower{-11, -9, 9, 7, 28, 80};
    Block(c, tower, f, stone);
    // The parts stand on each other: base to 28, tower from 28 to 108, top from 108 to 120. A new
    // height for one has to be carried into the start of the next.
    const Box top{-8, -6, 6, 4, 108, 12};
    DrawBox(c, top, f, stone);
    PyramidCap(c, top, 16, Hex(0x5f8f86));
    (void)rng;
}

void FinancialCenter(Canvas& c, Rng& rng) {
    GroundPatch(c, -20, -20, 20, 20, Hex(0xd8d4cb), 0.85);
    Facade f = Walls(Hex(0xd9e2ea), WindowStyle::Curtain, 7, 3.5);
    f.glass = Hex(0x4f94cc);
    Block(c, {-19, -17, 19, 17, 0, 10}, Walls(Hex(0xcfd6dc), WindowStyle::Shopfront), Hex(0xcfd6dc));
    // The tower at the back goes first. Its box is written out again for the cap below, as is the
    // second tower's, so a change has to be made in both places.
    Block(c, {-17, -15, -3, -1, 10, 150}, f, Hex(0xd9e2ea));
    Block(c, {3, 1, 17, 15, 10, 132}, f, Hex(0xd9e2ea));
    PyramidCap(c, {-17, -15, -3, -1, 10, 150}, 14, Hex(0xc9d3dc));
    PyramidCap(c, {3, 1, 17, 15, 10, 132}, 14, Hex(0xc9d3dc));
    // A sky bridge.
    Plain(c, {-3, -6, 3, 6, 92, 6}, Hex(0xb9c3cc));
    (void)rng;
}

void TechBuilding(Canvas& c, Rng& rng) {
    GroundPatch(c, -20, -20, 20, 20, Hex(0xd8d4cb), 0.85);
    Facade f = Walls(Hex(0xeef2f5), WindowStyle::Curtain, 7, 3.5);
    f.glass = Hex(0x66c0e8);
    Block(c, {-18, -16, 18, 16, 0, 12}, f, Hex(0xeef2f5));
    // Each tier starts where the one below ends, at 12, 82 and 132, and stands back at least 3
    // units on each side. The mast starts at the last roof, 162.
    Block(c, {-13, -11, 11, 9, 12, 70}, f, Hex(0xeef2f5));
    Block(c, {-10, -8, 8, 6, 82, 50}, f, Hex(0xeef2f5));
    Block(c, {-7, -5, 5, 3, 132, 30}, f, Hex(0xeef2f5));
    Line(c, c.Iso(-1, -1, 162), c.Iso(-1, -1, 184), Hex(0x9aa3ab), 1.2);
    (void)rng;
}

void GlobalCenter(Canvas& c, Rng& rng) {
    GlassTower(c, rng, 11, 126, Hex(0x5aa0d8), Hex(0xe3e9ee), Hex(0xcfd8df));
    // A globe on the top.
    const Pt g = c.Iso(0, 0, 150);
    cairo_arc(c.cr(), g.x, g.y, 11, 0, 2 * kPi);
    FillRadial(c.cr(), g.x - 4, g.y - 4, 1, g.x, g.y, 12, {{0, Rgb{0.6, 0.85, 1}}, {1, Rgb{0.1, 0.35, 0.7}}});
    // The same circle is squashed to 35 percent once in height and once in width, giving one ring
    // around the globe's middle and one over its poles. Stroking after the restore keeps both
    // lines evenly thick.
    cairo_save(c.cr());
    cairo_translate(c.cr(), g.x, g.y);
    cairo_scale(c.cr(), 1, 0.35);
    cairo_arc(c.cr(), 0, 0, 11, 0, 2 * kPi);
    cairo_restore(c.cr());
    c.Stroke(Hex(0xf2d36a), 1.0);
    cairo_save(c.cr());
    cairo_translate(c.cr(), g.x, g.y);
    cairo_scale(c.cr(), 0.35, 1);
    cairo_arc(c.cr(), 0, 0, 11, 0, 2 * kPi);
    cairo_restore(c.cr());
    c.Stroke(Hex(0xf2d36a), 1.0);
}

void CloudTower(Canvas& c, Rng& rng) {
    GroundPatch(c, -20, -20, 20, 20, Hex(0xd8d4cb), 0.85);
    Block(c, {-16, -14, 16, 14, 0, 10}, Walls(Hex(0xe8ecef), WindowStyle::Shopfront), Hex(0xe8ecef));
    Cylinder(c, 0, 0, 8, 10, 170, Hex(0xdce6ee));
    // Twelve bands from 20 to 163, slightly wider than the shaft so that they show. The disc drawn
    // afterwards covers the one at 150.
    for (int i = 0; i < 12; ++i) Cylinder(c, 0, 0, 8.05, 20 + i * 13.0, 1.2, Hex(0x6fb3df), false);
    // The observation disc.
    Cylinder(c, 0, 0, 14, 150, 8, Hex(0xf2f5f7));
    Cylinder(c, 0, 0, 14.05, 152, 3, Hex(0x5fb0e0), false);
    Cone(c, 0, 0, 3, 180, 36, Hex(0xe6eaee));
    (void)rng;
}

void FirmamentTower(Canvas& c, Rng& rng) {
    GroundPatch(c, -20, -20, 20, 20, Hex(0xd8d4cb), 0.85);
    const Pt b0 = c.Iso(-14, 14, 0), b1 = c.Iso(14, 14, 0), b2 = c.Iso(14, -14, 0);
    const Pt t0 = c.Iso(-4, 4, 200), t1 = c.Iso(4, 4, 200), t2 = c.Iso(4, -4, 200);
    c.Solid({b0, b1, t1, t0}, Hex(0x7fb6dc).Shade(kLeftLight));
    c.Solid({b1, b2, t2, t1}, Hex(0x7fb6dc).Shade(kRightLight));
    for (int i = 1; i < 14; ++i) {
        // f walks up the edges in fourteenths, leaving out both ends. The points are blended on
        // screen, which works because the faces are drawn with straight edges there; at f 0.5 a
        // point lies half-way between foot and top.
        const double f = i / 14.0;
        const Pt l{b0.x + (t0.x - b0.x) * f, b0.y + (t0.y - b0.y) * f};
        const Pt m{b1.x + (t1.x - b1.x) * f, b1.y + (t1.y - b1.y) * f};
        const Pt r{b2.x + (t2.x - b2.x) * f, b2.y + (t2.y - b2.y) * f};
        Line(c, l, m, Hex(0xe8f2fa), 0.5, 0.7);
        Line(c, m, r, Hex(0xc8dcea), 0.5, 0.5);
    }
    Line(c, c.Iso(0, 0, 200), c.Iso(0, 0, 236), Hex(0xd9dfe4), 1.6);
    (void)rng;
}

void DiamondTower(Canvas& c, Rng& rng) {
    GroundPatch(c, -20, -20, 20, 20, Hex(0xd8d4cb), 0.85);
    Block(c, {-17, -15, 17, 15, 0, 10}, Walls(Hex(0xe8ecef), WindowStyle::Shopfront), Hex(0xe8ecef));
    // A faceted crystal: a wide waist and a point.
    const double z0 = 10, zw = 120, zt = 190;
    const Pt l0 = c.Iso(-8, 8, z0), m0 = c.Iso(8, 8, z0), r0 = c.Iso(8, -8, z0);
    const Pt l1 = c.Iso(-14, 14, zw), m1 = c.Iso(14, 14, zw), r1 = c.Iso(14, -14, zw);
    const Pt top = c.Iso(0, 0, zt);
    const Rgb g = Hex(0x8fd0f0);
    // Four facets, two under the waist and two above. The upper pair is lighter, 1.15 and 0.82
    // against 0.95 and 0.7, since it leans back and faces upwards. Neighbours share their corner
    // points, so no gaps open between them.
    c.Solid({l0, m0, m1, l1}, g.Shade(0.95));
    c.Solid({m0, r0, r1, m1}, g.Shade(0.7));
    c.Solid({l1, m1, top}, g.Shade(1.15));
    c.Solid({m1, r1, top}, g.Shade(0.82));
    Line(c, {(l0.x + m0.x) / 2, (l0.y + m0.y) / 2}, top, Hex(0xffffff), 0.6, 0.5);
    (void)rng;
}

void SpiralTower(Canvas& c, Rng& rng) {
    GroundPatch(c, -20, -20, 20, 20, Hex(0xd8d4cb), 0.85);
    Block(c, {-17, -15, 17, 15, 0, 10}, Walls(Hex(0xe8ecef), WindowStyle::Shopfront), Hex(0xe8ecef));
    // Floors of a turning square, each a little rotated.
    const int floors = 24;
    for (int i = 0; i < floors; ++i) {
        // A floor turns 0.11 radians further than the one below, so the 24th stands 2.53 radians,
        // about 145 degrees, from the first.
        const double a = i * 0.11;
        const double r = 12.5;
        std::vector<Pt> top;
        std::vector<Pt> bottom;
        for (int k = 0; k < 4; ++k) {
            // Adding kPi / 4 puts the corners of the first floor on the diagonals, so its sides
            // line up with the base. r reaches to the corners; a side is 12.5 times the root of 2,
            // about 17.7 units long.
            const double ang = a + k * kPi / 2 + kPi / 4;
            top.push_back(c.Iso(r * std::cos(ang), r * std::sin(ang), 10 + (i + 1) * 7.0));
            bottom.push_back(c.Iso(r * std::cos(ang), r * std::sin(ang), 10 + i * 7.0));
        }
        // The two faces towards the viewer: those whose corners lie lowest on the screen.
        for (int k = 0; k < 4; ++k) {
            const Pt& a0 = bottom[std::size_t(k)];
            const Pt& a1 = bottom[std::size_t((k + 1) % 4)];
            const double facing = (a1.x - a0.x);
            const double midY = (a0.y + a1.y) / 2;
            // Screen y grows downwards, so an edge whose middle lies above the floor's centre is
            // at the back and would be hidden. Opposite edges mirror each other about the centre,
            // so normally two of the four remain.
            if (midY < c.Iso(0, 0, 10 + i * 7.0).y) continue;
            const Rgb col = Hex(0x6aa8d8).Shade(facing > 0 ? (a1.y > a0.y ? kLeftLight : kRightLight) : kRightLight);
            // The upper corners are given in reverse, so the outline goes round the face and does
            // not cross itself.
            c.Solid({a0, a1, top[std::size_t((k + 1) % 4)], top[std::size_t(k)]}, col, 0.6);
        }
        c.Polygon({top[0], top[1], top[2], top[3]}, Hex(0xe8f2fa), 0.9);
    }
    (void)rng;
}

// ---- City hall ------------------------------------------------------------------------

void CityHall(Canvas& c, Rng& rng, int level) {
    GroundPatch(c, -21, -21, 21, 21, Hex(0xe6dfcf), 0.9);
    const Rgb stone = Hex(0xf1ead8);
    Facade f = Walls(stone, WindowStyle::Tall, 9, 4.5);
    f.trim = 0.88;
    const double h = 16 + level * 4;
    // The width stops growing at level 6, where half is 16.2. The side wings fill the rest up to
    // 20, so without the limit they would be squeezed to 0.2 at level 9.
    const double half = 9 + std::min(level, 6) * 1.2;
    const Box main{-half, -half * 0.8, half, half * 0.5, 0, h};
    if (level >= 4) {
        Block(c, {-20, -12, -half, 6, 0, h * 0.7}, f, stone);
        Block(c, {half, -12, 20, 6, 0, h * 0.7}, f, stone);
    }
    Block(c, main, f, stone);
    if (level < 2) {
        GableRoof(c, main, 6, Hex(0x8f4a3a), true, 1);
    } else {
        FlatRoof(c, main, stone, stone.Shade(0.85), rng, false);
    }
    for (double x = main.x0 + 2; x < main.x1 - 1; x += 3.4) {
        // The columns are as tall as the building up to 20: 16 at level 0, 20 from level 1 on.
        Cylinder(c, x, main.y1 + 1.8, 0.8, 0, std::min(h, 20.0), Hex(0xfaf6ec), false);
    }
    if (level >= 2) {
        // From level 2 a dome and a flat roof replace the gable. The dome's radius goes from 5.8
        // to 12.1 at level 9. From level 6 a drum 10 high lifts it, which is why dz adds the same
        // 10.
        const double dr = 4 + level * 0.9;
        const double dz = h + (level >= 6 ? 10 : 0);
        if (level >= 6) Cylinder(c, 0, -2, dr, h, 10, stone);
        Dome(c, 0, -2, dr, dz, level >= 8 ? kGold : Hex(0x6f9a8f));
        const Pt tip = c.Iso(0, -2, dz + dr * 1.05);
        Line(c, tip, {tip.x, tip.y - 6}, kGold, 1.2);
    }
    if (level >= 9) {
        Cylinder(c, -16, 14, 1.2, 0, 24, stone, false);
        Cylinder(c, 16, -14, 1.2, 0, 24, stone, false);
    }
    Flag(c, half - 2, -half * 0.6, h + 14, Hex(0xd9483b));
    Tree(c, -16, 16, 3.6, kLeaf, rng);
    Tree(c, 16, 16, 3.6, kLeaf, rng);
}

using Painter = std::function<void(Canvas&, Rng&)>;

// Builds the table at the first call and keeps it; C++ runs such an initialisation once even when
// several threads arrive together. std::less<> lets PaintCatalogueBuilding search with a
// string_view without making a string of it.
const std::map<std::string, Painter, std::less<>>& Painters() {
    static const std::map<std::string, Painter, std::less<>> painters = [] {
        std::map<std::string, Painter, std::less<>> p;
        // Lookups compare the whole key, so the spelling in this table has to stay the one that is
        // asked for; another spelling makes the name end in nullopt.
        p["WindPowerStation"] = WindPowerStation;
        p["ThermalPowSta"] = ThermalPowSta;
        p["NuclearPowSta"] = NuclearPowSta;
        p["WaterTower"] = WaterTower;
        p["WaterPlant"] = WaterPlant;
        p["BigWaterPlant"] = BigWaterPlant;
        p["Farm"] = Farm;
        p["Sawmill"] = Sawmill;
        p["FishingPier"] = FishingPier;
        p["IronMine"] = IronMine;
        p["SiliconMine"] = SiliconMine;
        p["OilWell"] = OilWell;
        p["SeaOilWell"] = SeaOilWell;
        p["FlourMill"] = FlourMill;
        p["FurnitureFactory"] = FurnitureFactory;
        p["CanningFactory"] = CanningFactory;
        p["Refinery"] = Refinery;
        p["SteelWorks"] = SteelWorks;
        p["ChipFactory"] = ChipFactory;
        p["CellphoneFactory"] = CellphoneFactory;
        p["CarFatory"] = CarFactory;
        p["Police"] = [](Canvas& c, Rng& r) { Police(c, r, false); };
        p["BigPolice"] = [](Canvas& c, Rng& r) { Police(c, r, true); };
        p["Xiaofangju"] = [](Canvas& c, Rng& r) { FireStation(c, r, false); };
        p["BigXiaofangju"] = [](Canvas& c, Rng& r) { FireStation(c, r, true); };
        p["Hospital"] = [](Canvas& c, Rng& r) { Hospital(c, r, false); };
        p["BigHospital"] = [](Canvas& c, Rng& r) { Hospital(c, r, true); };
        p["PrimarySchool"] = [](Canvas& c, Rng& r) { School(c, r, Hex(0xf1d36a), Hex(0xc8603f), 1, false); };
        p["BigPrimarySchool"] = [](Canvas& c, Rng& r) { School(c, r, Hex(0xf1d36a), Hex(0xc8603f), 2, false); };
        p["HugePrimarySchool"] = [](Canvas& c, Rng& r) { School(c, r, Hex(0xf1d36a), Hex(0xc8603f), 3, false); };
        p["MiddleSchool"] = [](Canvas& c, Rng& r) { School(c, r, Hex(0xc9b08a), Hex(0x4f6f8f), 1, true); };
        p["BigMiddleSchool"] = [](Canvas& c, Rng& r) { School(c, r, Hex(0xc9b08a), Hex(0x4f6f8f), 2, true); };
        p["HugeMiddleSchool"] = [](Canvas& c, Rng& r) { School(c, r, Hex(0xc9b08a), Hex(0x4f6f8f), 3, true); };
        p["University"] = University;
        p["BusStop"] = BusStop;
        p["SubwayStation"] = SubwayStation;
        p["LogisTransSta"] = LogisTransSta;
        p["Tunnel"] = Tunnel;
        p["Matou"] = Matou;
        p["Buoy"] = Buoy;
        p["StreetPark"] = StreetPark;
        p["LeisurePark"] = LeisurePark;
        p["TechnologyPark"] = TechnologyPark;
        p["MonumentTower"] = MonumentTower;
        p["SmallBank"] = SmallBank;
        p["JewelryFirm"] = JewelryFirm;
        p["MediaCenter"] = MediaCenter;
        p["HighTechTower"] = HighTechTower;
        p["QuillmoorBank"] = QuillmoorBank;
        p["FinancialCenter"] = FinancialCenter;
        p["TechBuilding"] = TechBuilding;
        p["GlobalCenter"] = GlobalCenter;
        p["CloudTower"] = CloudTower;
        p["FirmamentTower"] = FirmamentTower;
        p["DiamondTower"] = DiamondTower;
        p["SpiralTower"] = SpiralTower;
        p["Gongdi"] = DrawConstructionSite;
        for (int level = 0; level < 10; ++level) {
            // level is captured by value; a reference would point to the loop variable, which is
            // gone when the painter is called. The keys are Gov0 to Gov9.
            p["Gov" + std::to_string(level)] = [level](Canvas& c, Rng& r) { CityHall(c, r, level); };
        }
        // The bare name shows one level: 3 here, 2 for ResearchLab and TradeCenter below. The
        // picture may still differ in details from the numbered one, because
        // PaintCatalogueBuilding seeds Rng with the name asked for.
        p["Gov"] = [](Canvas& c, Rng& r) { CityHall(c, r, 3); };
        for (int level = 1; level <= 4; ++level) {
            p["ResearchLab" + std::to_string(level)] = [level](Canvas& c, Rng& r) { ResearchLab(c, r, level); };
            p["TradeCenter" + std::to_string(level)] = [level](Canvas& c, Rng& r) { TradeCenter(c, r, level); };
        }
        p["ResearchLab"] = [](Canvas& c, Rng& r) { ResearchLab(c, r, 2); };
        p["TradeCenter"] = [](Canvas& c, Rng& r) { TradeCenter(c, r, 2); };
        return p;
    }();
    return painters;
}

}  // namespace

void DrawConstructionSite(Canvas& c, Rng& rng) {
    GroundPatch(c, -21, -21, 21, 21, Hex(0xa8875e));
    GroundPatch(c, -14, -14, 8, 8, Hex(0x8a6a48));
    Cone(c, 12, -10, 6, 0, 6, Hex(0xb49570));
    for (int i = 0; i < 3; ++i) Plain(c, {10, 6 + i * 3.0, 18, 8 + i * 3.0, 0, 1.6 + i * 0.4}, Hex(0xd3a468));
    Plain(c, {-16, 10, -10, 16, 0, 3}, Hex(0xa7aaad));
    // A small digger.
    Facade body = Walls(Hex(0xe8b030), WindowStyle::None);
    DrawBox(c, {-6, 10, 0, 14, 0.8, 4}, body, body.wall);
    DrawBox(c, {-5, 10.5, -2, 13.5, 4.8, 3}, Walls(Hex(0x3a4a5a), WindowStyle::None), Hex(0xe8b030));
    Line(c, c.Iso(0, 12, 5), c.Iso(6, 12, 10), Hex(0xd9a020), 1.2);
    Line(c, c.Iso(6, 12, 10), c.Iso(9, 12, 3), Hex(0xd9a020), 1.2);
    // The fences run along the two edges nearest the viewer, y 20 and x 20, so they come last and
    // stand before what is already drawn.
    Fence(c, -20, 20, 20, 20, Hex(0xf0a030));
    Fence(c, 20, -20, 20, 20, Hex(0xf0a030));
    (void)rng;
}

Drawing PaintPlaceholderBuilding(bool locked) {
    Drawing drawing = BuildingDrawing();
    Canvas& c = *drawing.canvas;
    Rng rng{locked ? "UnlockBlock" : "Random"};
    GroundPatch(c, -20, -20, 20, 20, Hex(0x9aa0a6), 0.6);
    Facade f = Walls(Hex(0xb7bcc2), WindowStyle::None);
    DrawBox(c, {-12, -10, 10, 10, 0, 30}, f, Hex(0xb7bcc2));
    const Pt p = c.Iso(-1, 10, 16);
    cairo_t* cr = c.cr();
    if (locked) {
        RoundedRect(cr, p.x - 7, p.y - 5, 14, 11, 2);
        c.Fill(Hex(0xe8b030));
        // From kPi to 2 * kPi is the upper half of the circle, as y points down, so the shackle
        // stands on top of the lock's body.
        cairo_arc(cr, p.x, p.y - 5, 4.5, kPi, 2 * kPi);
        c.Stroke(Hex(0x5a5f66), 2.2);
        cairo_arc(cr, p.x, p.y, 1.6, 0, 2 * kPi);
        c.Fill(Hex(0x3a3f46));
    } else {
        // The question mark's outline comes from the font found on the machine that runs this, so
        // another font there gives other pixels and another page hash.
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 22);
        cairo_move_to(cr, p.x - 7, p.y + 8);
        cairo_text_path(cr, "?");
        SetColour(cr, Hex(0x3a90d1));
        // Keeps the path for the white outline; a plain cairo_fill would clear it and leave
        // nothing to stroke.
        cairo_fill_preserve(cr);
        c.Stroke(Hex(0xffffff), 1);
    }
    (void)rng;
    return drawing;
}

// Special names are settled first, then the painter table is searched. nullopt means that the
// catalogue does not know the name.
std::optional<Drawing> PaintCatalogueBuilding(std::string_view name) {
    if (name == "None") {
        // An empty picture: 4 by 4 clear pixels with the anchor in the middle. The false turns
        // cropping off, so VisibleBounds keeps the whole canvas and does not cut it down to the
        // anchor's pixel.
        Drawing drawing{std::make_unique<Canvas>(4, 4, 2, 2), 2, 2, kPixelsPerUnit, false};
        return drawing;
    }
    // Two names, one picture: PaintPlaceholderBuilding is not told the name, so the pixels agree
    // and BuildAtlas can let both share a rectangle on the same sheet.
    if (name == "UnlockBlock" || name == "UnlockBlock_1") return PaintPlaceholderBuilding(true);
    if (name == "Random_1") return PaintPlaceholderBuilding(false);
    // The zone types stand for their sector in the GDP window.
    if (name == "Res") return PaintZoneBuilding("Res2_2");
    if (name == "Com") return PaintZoneBuilding("Com2_2");
    if (name == "Man") return PaintZoneBuilding("Man1_2");
    if (name == "Office") return PaintZoneBuilding("Office2_2");
    const auto found = Painters().find(name);
    if (found == Painters().end()) return std::nullopt;
    Drawing drawing = BuildingDrawing();
    // A new Rng is made from the name for each drawing, so how often one painter draws from it has
    // no effect on another building.
    Rng rng{name};
    found->second(*drawing.canvas, rng);
    return drawing;
}

}  // namespace veltrane::assets::art
