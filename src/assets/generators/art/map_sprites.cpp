// Ground of the map: terrains and shores, the plates under built tiles, the masks and ranges the
// view tints, the construction crane with its nets, and the scrolling textures of trip lines.

#include "painters.h"

#include <array>
#include <cmath>
#include <string>

namespace veltrane::assets::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Ground hexagons are drawn a pixel larger so that neighbours meet without a seam.
constexpr double kGroundRadius = kHexRadius + 0.8;

// Cuts all later drawing on the canvas down to the hexagon, so painters can fill rectangles and
// scatter shapes without minding the tile's outline. cairo_clip consumes the path and can only
// narrow the current clip, so drawing on a wider area again needs cairo_reset_clip or a restore.
void ClipHex(Canvas& c, double radius = kGroundRadius) {
    HexPath(c.cr(), c.cx(), c.cy(), radius);
    cairo_clip(c.cr());
}

// Fills the whole canvas rectangle, so a tile painter has to call ClipHex before it.
void VerticalGradient(Canvas& c, Rgb top, Rgb bottom) {
    cairo_rectangle(c.cr(), 0, 0, c.width(), c.height());
    FillLinear(c.cr(), 0, 0, 0, c.height(), {{0, top}, {1, bottom}});
}

// Scatters dots over the canvas rectangle, and the clip hides those that fall outside the hexagon.
// Each dot takes several values from the shared generator, so a changed count or an added draw
// also moves everything painted later from the same `rng`.
void Speckles(Canvas& c, Rng& rng, int count, Rgb colour, double size, double alpha) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Range(0, c.width());
        const double y = rng.Range(0, c.height());
        cairo_arc(c.cr(), x, y, size * rng.Range(0.5, 1.2), 0, 2 * kPi);
        SetColour(c.cr(), colour.Shade(rng.Range(0.85, 1.15)), alpha);
        cairo_fill(c.cr());
    }
}

// A hint of the tile's edge, so the grid can be read without a drawn grid.
void EdgeShade(Canvas& c, double alpha) {
    // The line is 2 pixels wide and centred 1.2 inside the nominal radius, so it stays within the
    // tile and neighbours do not darken each other's rim.
    HexPath(c.cr(), c.cx(), c.cy(), kHexRadius - 1.2);
    SetColour(c.cr(), Hex(0x000000), alpha);
    cairo_set_line_width(c.cr(), 2);
    cairo_stroke(c.cr());
}

void Grass(Canvas& c, Rng& rng, Rgb base) {
    VerticalGradient(c, base.Shade(1.06), base.Shade(0.92));
    Speckles(c, rng, 90, base.Shade(0.8), 1.6, 0.35);
    Speckles(c, rng, 70, base.Shade(1.2), 1.3, 0.35);
    // Tufts of two blades growing from one root. The root keeps 6 pixels from the top and 4 from
    // the sides because the blades reach up to 3.2 pixels higher and 1.2 pixels sideways.
    for (int i = 0; i < 26; ++i) {
        const double x = rng.Range(4, c.width() - 4), y = rng.Range(6, c.height() - 4);
        cairo_move_to(c.cr(), x, y);
        cairo_line_to(c.cr(), x - 1, y - 3);
        cairo_move_to(c.cr(), x, y);
        cairo_line_to(c.cr(), x + 1.2, y - 3.2);
        c.Stroke(base.Shade(0.7), 0.7, 0.6);
    }
}

void Water(Canvas& c, Rng& rng, Rgb deep, Rgb light, int waves) {
    VerticalGradient(c, light, deep);
    for (int i = 0; i < waves; ++i) {
        // The start stops 10 pixels short of the right side because a wave is up to 10 long: on a
        // canvas 112 wide the last start is 102 and its end is 112. With both control points 2
        // pixels up, the crest itself rises 1.5.
        const double x = rng.Range(6, c.width() - 10), y = rng.Range(8, c.height() - 6);
        const double w = rng.Range(5, 10);
        cairo_move_to(c.cr(), x, y);
        cairo_curve_to(c.cr(), x + w * 0.3, y - 2, x + w * 0.7, y - 2, x + w, y);
        c.Stroke(Hex(0xffffff), 0.9, rng.Range(0.25, 0.5));
    }
}

void PaintPlain(Canvas& c, Rng& rng) {
    ClipHex(c);
    Grass(c, rng, Hex(0x86c35c));
    for (int i = 0; i < 6; ++i) {
        // The ranges are written for the 112 by 128 tile canvas and leave 20 pixels free on each
        // side (112 - 20 = 92, 128 - 20 = 108). They need changing along with the tile's size.
        const double x = rng.Range(20, 92), y = rng.Range(20, 108);
        cairo_arc(c.cr(), x, y, 1.2, 0, 2 * kPi);
        SetColour(c.cr(), i % 2 ? Hex(0xfff4a0) : Hex(0xffffff), 0.85);
        cairo_fill(c.cr());
    }
    EdgeShade(c, 0.07);
}

void PaintSea(Canvas& c, Rng& rng) {
    ClipHex(c);
    Water(c, rng, Hex(0x1f5f9a), Hex(0x2c74b0), 9);
    EdgeShade(c, 0.05);
}

void PaintSeaside(Canvas& c, Rng& rng) {
    ClipHex(c);
    Water(c, rng, Hex(0x3a92c4), Hex(0x5ab3d6), 6);
    // Sand showing through the shallows, and foam.
    for (int i = 0; i < 5; ++i) {
        const double x = rng.Range(14, 98), y = rng.Range(16, 112);
        // The unit circle is added to the path under the scaled matrix and becomes an ellipse.
        // Restoring before the fill is fine because cairo keeps the path outside the saved state,
        // in coordinates that are already transformed.
        cairo_save(c.cr());
        cairo_translate(c.cr(), x, y);
        cairo_scale(c.cr(), rng.Range(8, 14), rng.Range(3, 5));
        cairo_arc(c.cr(), 0, 0, 1, 0, 2 * kPi);
        cairo_restore(c.cr());
        SetColour(c.cr(), Hex(0xd8e8c8), 0.22);
        cairo_fill(c.cr());
    }
    Speckles(c, rng, 24, Hex(0xffffff), 0.9, 0.45);
    EdgeShade(c, 0.05);
}

// The generator is unnamed because the hatching is fixed. The parameter keeps the signature in
// line with the other terrain painters.
void PaintNone(Canvas& c, Rng&) {
    ClipHex(c);
    VerticalGradient(c, Hex(0x2a2e35), Hex(0x1c1f24));
    for (int i = -8; i < 16; ++i) {
        cairo_move_to(c.cr(), i * 10, 0);
        cairo_line_to(c.cr(), i * 10 + 128, 128);
    }
    c.Stroke(Hex(0x3a3f47), 1.2, 0.6);
}

void PaintBlank(Canvas& c) {
    HexPath(c.cr(), c.cx(), c.cy(), kHexRadius - 0.8);
    c.Stroke(Hex(0xffffff), 1.2, 0.4);
}

// A mountain tile: rocky ground with peaks that stay inside the tile, higher with the variant.
void PaintMountain(Canvas& c, Rng& rng, int variant) {
    // `variant` runs from 1 to 6, as PaintMapSprite passes it. It raises the full peak height from
    // 35 to 80 pixels and the mix factor of the ground colour from 0.35 to 0.85, and it selects
    // between wooded hills and bare rock.
    ClipHex(c);
    Grass(c, rng, Hex(0x8fae63).Mix(Hex(0x9a9078), 0.25 + 0.1 * variant));
    // The first clip was set outside any save, so it would survive the restore further down.
    // Resetting it and clipping again inside the save leaves the canvas unclipped once the peaks
    // and trees are done.
    cairo_reset_clip(c.cr());
    cairo_save(c.cr());
    ClipHex(c);
    const Rgb rock = Hex(0x9a8f80).Shade(1.0 - 0.03 * variant);
    // `x` and `y` are offsets from the tile's centre, `w` is half the width of the foot and `h`
    // the height. `y` counts by half when the foot is placed, and a larger value stands lower in
    // the picture, nearer to the viewer.
    struct Peak {
        double x, y, w, h;
    };
    // Painted in list order, so later peaks cover earlier ones. In each list the full-height peak
    // comes last and has the largest `y`, which puts it in front of its lower neighbours.
    std::vector<Peak> peaks;
    const double h = 26 + variant * 9;
    if (variant <= 2) {
        peaks = {{-16, -6, 22, h * 0.7}, {10, 4, 24, h}};
    } else if (variant <= 4) {
        peaks = {{-18, -4, 20, h * 0.65}, {14, -2, 20, h * 0.75}, {0, 8, 28, h}};
    } else {
        peaks = {{-20, 0, 20, h * 0.6}, {16, -4, 22, h * 0.8}, {-2, 10, 30, h}};
    }
    for (const Peak& p : peaks) {
        const double bx = c.cx() + p.x, by = c.cy() + 22 + p.y * 0.5;
        if (variant <= 2) {
            // Low variants are rounded, wooded hills.
            const Rgb hill = Hex(0x7f9a55).Shade(1.0 - 0.05 * variant);
            cairo_move_to(c.cr(), bx - p.w, by);
            // A cubic curve with both control points at one height reaches three quarters of it,
            // so 1.2 times `p.h` gives a hilltop at 0.9 times `p.h`.
            cairo_curve_to(c.cr(), bx - p.w * 0.6, by - p.h * 1.2, bx + p.w * 0.4, by - p.h * 1.2, bx + p.w, by);
            cairo_close_path(c.cr());
            FillLinear(c.cr(), bx - p.w, 0, bx + p.w, 0, {{0, hill.Shade(1.15)}, {1, hill.Shade(0.7)}}, true);
            c.Stroke(hill.Shade(0.5), 0.8, 0.7);
            continue;
        }
        const double tx = bx - p.w * 0.08, ty = by - p.h;
        // The two faces share the tip and a foot point slightly right of the middle. The left one
        // is painted lighter than the right, which gives the peak its volume.
        c.Solid({{bx - p.w, by}, {tx, ty}, {bx + p.w * 0.1, by + 2}}, rock.Shade(1.08), 0.6);
        c.Solid({{tx, ty}, {bx + p.w, by}, {bx + p.w * 0.1, by + 2}}, rock.Shade(0.72), 0.6);
        // A ridge line and, high up, snow.
        cairo_move_to(c.cr(), tx, ty);
        cairo_line_to(c.cr(), tx + p.w * 0.15, ty + p.h * 0.45);
        c.Stroke(rock.Shade(0.55), 0.8, 0.7);
        // From variant 5 on every peak has snow; for 3 and 4 only the full-height one does. The
        // factor 0.99 stands in for an exact comparison of doubles and still excludes the side
        // peaks, which reach at most 0.75 of `h`. For variant 3, `h` is 53, so the cap's outer
        // corners lie about 13 pixels below the tip.
        if (variant >= 5 || (variant >= 3 && p.h >= h * 0.99)) {
            const double s = variant >= 5 ? 0.4 : 0.25;
            c.Solid({{tx - p.w * s * 0.9, ty + p.h * s}, {tx, ty}, {tx + p.w * s, ty + p.h * s},
                     {tx + p.w * s * 0.3, ty + p.h * s * 0.8}, {tx - p.w * s * 0.3, ty + p.h * s * 1.1}},
                    Hex(0xf4f6f8), 0.75);
        }
    }
    if (variant <= 3) {
        // Gives 6, 4 and 2 trees for variants 1, 2 and 3. They are painted after the peaks and so
        // stand in front of them.
        for (int i = 0; i < 8 - 2 * variant; ++i) {
            // A screen offset (sx, sy) from the centre is the lot point (sy + sx / 2, sy - sx / 2).
            const double sx = rng.Range(-34, 34), sy = rng.Range(16, 40);
            // For example, the offset (10, 20) becomes the lot point (25, 15): the difference of
            // the two gives back 10 across, and half their sum gives 20 down.
            Conifer(c, sy + sx / 2, sy - sx / 2, rng.Range(5, 7), Hex(0x3f7f3a));
        }
    }
    cairo_restore(c.cr());
    EdgeShade(c, 0.06);
}

// The road band at the edge of a built tile: neighbouring plates join into streets.
void Street(Canvas& c, Rgb sidewalk) {
    // Callers paint the ground first, since the road and the sidewalk have to cover its rim.
    cairo_t* cr = c.cr();
    HexPath(cr, c.cx(), c.cy(), kGroundRadius);
    HexPath(cr, c.cx(), c.cy(), kHexRadius - 6);
    // With the even-odd rule the two nested hexagons leave only the ring between them filled. The
    // rule stays set on the context, so it goes back to winding right after the fill, before other
    // shapes depend on it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColour(cr, Hex(0x5c6066));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Lane marks along the outer edge, halves that meet the neighbour's.
    const double dashes[] = {4, 5};
    cairo_set_dash(cr, dashes, 2, 0);
    HexPath(cr, c.cx(), c.cy(), kHexRadius - 0.2);
    c.Stroke(Hex(0xf2f2f2), 0.9, 0.75);
    // Dashes also persist on the context; without this reset the kerb and the sidewalk would come
    // out broken.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The kerb, 1.6 wide at 6.5 inside the radius, hides the road's inner edge at 6. The sidewalk,
    // 3 wide at 8.8, begins where the kerb ends (6.5 + 0.8 = 8.8 - 1.5), so no ground shows
    // between them. Moving one band means moving the others.
    HexPath(cr, c.cx(), c.cy(), kHexRadius - 6.5);
    c.Stroke(Hex(0xe3e1dc), 1.6);
    HexPath(cr, c.cx(), c.cy(), kHexRadius - 8.8);
    c.Stroke(sidewalk, 3);
}

// Joints of paving slabs laid along the two lot axes, `pitch` pixels apart.
void Paving(Canvas& c, double pitch, Rgb joint, double alpha) {
    for (int i = -10; i < 20; ++i) {
        // Each pair of lines goes 128 across for 64 down, once in each direction, which is the
        // slope of the lot axes. All joints are gathered in one path and stroked once, so the
        // half-transparent colour does not build up where they cross.
        cairo_move_to(c.cr(), i * pitch, 0);
        cairo_line_to(c.cr(), i * pitch + 128, 64);
        cairo_move_to(c.cr(), i * pitch + 128, 0);
        cairo_line_to(c.cr(), i * pitch, 64);
    }
    c.Stroke(joint, 0.5, alpha);
}

// Expects a level from 0 to 3. Level 0 is open water with a rim and returns before the street is
// laid; 1 is grass with bare patches; 2 and 3 are paved. Any other value would be painted like 3.
void PaintPlate(Canvas& c, Rng& rng, int level) {
    cairo_t* cr = c.cr();
    ClipHex(c);
    if (level == 0) {
        Water(c, rng, Hex(0x2f7fb6), Hex(0x4aa2cf), 7);
        HexPath(cr, c.cx(), c.cy(), kHexRadius - 3);
        c.Stroke(Hex(0x8a7050), 3, 0.9);
        return;
    }
    if (level == 1) {
        Grass(c, rng, Hex(0x9bb76b));
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_translate(cr, rng.Range(30, 82), rng.Range(34, 94));
            cairo_scale(cr, rng.Range(6, 12), rng.Range(3, 6));
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            SetColour(cr, Hex(0xb8a27a), 0.5);
            cairo_fill(cr);
        }
        Street(c, Hex(0xc9c5ba));
    } else if (level == 2) {
        VerticalGradient(c, Hex(0xd3d0c8), Hex(0xbfbbb2));
        Paving(c, 9, Hex(0xa9a59c), 0.5);
        Street(c, Hex(0xd9d6cf));
    } else {
        VerticalGradient(c, Hex(0xebe4d3), Hex(0xd9d0bc));
        Paving(c, 7, Hex(0xc9bfa8), 0.45);
        // This green strip has to come before Street, whose sidewalk then covers its outer edge
        // should the two touch.
        HexPath(cr, c.cx(), c.cy(), kHexRadius - 12);
        c.Stroke(Hex(0x6fb256), 3.2);
        Street(c, Hex(0xeee9de));
    }
}

void PaintWhiteMask(Canvas& c) {
    // Uses the same enlarged radius as the ground painters' clip, so a mask laid over a tile also
    // covers its outermost pixels.
    HexPath(c.cr(), c.cx(), c.cy(), kGroundRadius);
    c.Fill(Hex(0xffffff));
}

void PaintBorder(Canvas& c) {
    // The stroke's outer side stays inside the nominal hexagon, so the borders of two neighbouring
    // tiles lie side by side without overlapping.
    HexPath(c.cr(), c.cx(), c.cy(), kHexRadius - 2);
    c.Stroke(Hex(0xffffff), 3.2);
}

// One edge of a tile's outline, white for the code to tint: edge 1 to 6 faces W, lower-left,
// upper-left, lower-right, upper-right and E, so that the edges of a region's outline meet at the
// tiles' corners.
void PaintBorderEdge(Canvas& c, int edge) {
    // Directions in degrees, counter-clockwise from the right, in the order of the edge numbers.
    // Callers must pass 1 to 6, because the number indexes this table unchecked.
    constexpr std::array<double, 6> kFacing{180, 240, 120, 300, 60, 0};
    const double facing = kFacing[static_cast<std::size_t>(edge - 1)] * kPi / 180;
    const double r = kHexRadius - 2.5;
    cairo_t* cr = c.cr();
    // An edge runs between the corners 30 degrees to either side of its facing. Edge 1 faces 180
    // and joins the corners at 210 and 150; edge 2 faces 240 and starts at 270 and ends at 210's
    // neighbour side, so both touch the corner at 210. The sine is subtracted because canvas y
    // grows downwards.
    cairo_move_to(cr, c.cx() + r * std::cos(facing - kPi / 6), c.cy() - r * std::sin(facing - kPi / 6));
    cairo_line_to(cr, c.cx() + r * std::cos(facing + kPi / 6), c.cy() - r * std::sin(facing + kPi / 6));
    // Round caps fill the notch that two thick lines would otherwise leave at a shared corner.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    c.Stroke(Hex(0xffffff), 4.5);
}

void PaintInnerRange(Canvas& c) {
    HexPath(c.cr(), c.cx(), c.cy(), kGroundRadius);
    c.Fill(Hex(0xffffff), 0.38);
    HexPath(c.cr(), c.cx(), c.cy(), kHexRadius - 2);
    c.Stroke(Hex(0xffffff), 2.6, 0.9);
}

// The net pieces that wrap a building under construction, one storey high; the front pieces
// cover the two faces towards the viewer, the back pieces the two behind.
void PaintNet(Canvas& c, bool front, int style) {
    const Rgb mesh = style == 3 ? Hex(0xd8dde2) : style == 2 ? Hex(0x5b87b5) : Hex(0x6aa35f);
    // `e` is half the net's side in lot units. A storey of 0.485 world units is also the step at
    // which RenderScene stacks the net layers, so both values have to change together.
    const double e = 22, h = 0.485 * kPixelsPerUnit;
    cairo_t* cr = c.cr();
    // Takes the corners around the face: `a` and `b` at the bottom, then `d` above `b` and `f`
    // above `a`. In another order the outline would cross itself and the threads, which join equal
    // fractions of the bottom and top edges, would run askew.
    auto panel = [&](Pt a, Pt b, Pt d, Pt f, double light) {
        c.Path({a, b, d, f});
        SetColour(cr, mesh.Shade(light), front ? 0.72 : 0.85);
        cairo_fill(cr);
        // Mesh threads and the scaffold rail on top.
        for (int i = 1; i < 8; ++i) {
            const double t = i / 8.0;
            cairo_move_to(cr, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            cairo_line_to(cr, f.x + (d.x - f.x) * t, f.y + (d.y - f.y) * t);
        }
        c.Stroke(mesh.Shade(light * 0.7), 0.5, 0.6);
        cairo_move_to(cr, f.x, f.y);
        cairo_line_to(cr, d.x, d.y);
        c.Stroke(Hex(0xc9ccd0), 1.4);
    };
    if (front) {
        panel(c.Iso(-e, e, 0), c.Iso(e, e, 0), c.Iso(e, e, h), c.Iso(-e, e, h), kLeftLight);
        panel(c.Iso(e, e, 0), c.Iso(e, -e, 0), c.Iso(e, -e, h), c.Iso(e, e, h), kRightLight);
        if (style == 3) {
            // A safety stripe around the white nets of fine buildings.
            const Pt a = c.Iso(-e, e, h * 0.45), b = c.Iso(e, e, h * 0.45), d = c.Iso(e, -e, h * 0.45);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            cairo_line_to(cr, d.x, d.y);
            c.Stroke(Hex(0xe88a2a), 2.4, 0.9);
        }
    } else {
        panel(c.Iso(-e, -e, 0), c.Iso(-e, e, 0), c.Iso(-e, e, h), c.Iso(-e, -e, h), 0.7);
        panel(c.Iso(-e, -e, 0), c.Iso(e, -e, 0), c.Iso(e, -e, h), c.Iso(-e, -e, h), 0.6);
    }
}

// The tower crane: a lattice mast with its jib; the sprite stands on its foot.
void Lattice(Canvas& c, double x0, double x1, double yBottom, double yTop, Rgb colour, double width) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x0, yBottom);
    cairo_line_to(cr, x0, yTop);
    cairo_move_to(cr, x1, yBottom);
    cairo_line_to(cr, x1, yTop);
    const double step = (x1 - x0) * 1.2;
    bool flip = false;
    for (double y = yBottom; y > yTop + step; y -= step) {
        cairo_move_to(cr, flip ? x1 : x0, y);
        cairo_line_to(cr, flip ? x0 : x1, y - step);
        flip = !flip;
    }
    c.Stroke(colour, width);
}

// Called once for each part, on separate canvases of equal size, and the parts fit together only
// when drawn at the same position. The hook line of the rear part ends at x 24 and `top + 70`,
// exactly where the front part's hook block, 21 to 27 wide, begins.
void PaintCrane(Canvas& c, bool frontPart) {
    const Rgb yellow = Hex(0xf0b429);
    const double x = c.cx(), bottom = c.height() - 1.0, top = 24;
    if (!frontPart) {
        Lattice(c, x - 4, x + 4, bottom, top + 8, yellow.Shade(0.75), 1.2);
        // Jib to the left, counter-jib and weights to the right, the top mast and stays.
        Lattice(c, 6, x + 4, top + 12, top + 8, yellow, 1.0);
        cairo_move_to(c.cr(), 6, top + 12);
        cairo_line_to(c.cr(), x + 30, top + 12);
        c.Stroke(yellow.Shade(0.9), 1.6);
        cairo_rectangle(c.cr(), x + 20, top + 12, 10, 7);
        c.Fill(Hex(0x6a6e74));
        cairo_move_to(c.cr(), x, top);
        cairo_line_to(c.cr(), 8, top + 11);
        cairo_move_to(c.cr(), x, top);
        cairo_line_to(c.cr(), x + 28, top + 11);
        c.Stroke(Hex(0x55595e), 0.6);
        Lattice(c, x - 2.5, x + 2.5, top + 9, top, yellow, 0.9);
        // The hook line and the load.
        cairo_move_to(c.cr(), 24, top + 13);
        cairo_line_to(c.cr(), 24, top + 70);
        c.Stroke(Hex(0x333333), 0.5);
    } else {
        // The cab and the hook block, drawn in front of the nets.
        RoundedRect(c.cr(), x - 9, top + 13, 10, 8, 1.5);
        c.Fill(yellow);
        cairo_rectangle(c.cr(), x - 8, top + 14.5, 5, 4);
        c.Fill(Hex(0x7fb2d6));
        cairo_rectangle(c.cr(), 21, top + 70, 6, 4);
        c.Fill(Hex(0x55595e));
        cairo_rectangle(c.cr(), 17, top + 74, 14, 3);
        c.Fill(Hex(0xb9824a));
    }
}

// Tall enough to stand out above the nets: the crane starts 3.24 units down and climbs a layer
// behind them.
Drawing CraneDrawing() {
    const int w = 112, h = int(5.0 * kPixelsPerUnit);
    // The anchor is the bottom edge of the canvas, so the sprite is placed by its foot. Both crane
    // parts use this frame, and cropping is off to keep it whole.
    Drawing d{std::make_unique<Canvas>(w, h, w / 2.0, h - 1.0), w / 2.0, double(h), kPixelsPerUnit, false};
    return d;
}

Drawing NetDrawing() {
    const int w = 112, h = 100;
    // The net stands on the lot's centre, like the building it wraps.
    Drawing d{std::make_unique<Canvas>(w, h, w / 2.0, h - 30.0), w / 2.0, h - 30.0, kPixelsPerUnit, false};
    return d;
}

Drawing RangeDrawing(int radius) {
    constexpr double ppu = 32;
    // The radius grows by 0.86 world units a step: 1 gives 1.36 units or 43.52 pixels, and a
    // canvas side of 94. The 6 extra pixels leave room for the outline, half of which lies outside
    // the path.
    const double r = (radius * 0.86 + 0.5) * ppu;
    const int side = int(std::ceil(2 * r + 6));
    Drawing d{std::make_unique<Canvas>(side, side, side / 2.0, side / 2.0), side / 2.0, side / 2.0, ppu, false};
    Canvas& c = *d.canvas;
    FlatHexPath(c.cr(), c.cx(), c.cy(), r);
    SetColour(c.cr(), Hex(0xffffff), 0.2);
    // Keeps the path for the outline that follows.
    cairo_fill_preserve(c.cr());
    c.Stroke(Hex(0xffffff), 2.2, 0.95);
    const double dashes[] = {5, 4};
    cairo_set_dash(c.cr(), dashes, 2, 0);
    FlatHexPath(c.cr(), c.cx(), c.cy(), r - 5);
    c.Stroke(Hex(0xffffff), 1.0, 0.6);
    return d;
}

}  // namespace

std::optional<Drawing> PaintMapSprite(std::string_view name) {
    // Seeded with the sprite's name, so the same name gives the same picture on each run, while
    // tiles that share a painter differ in their details.
    Rng rng{name};
    auto tile = [&](auto paint) {
        Drawing d = TileDrawing();
        paint(*d.canvas);
        return std::optional<Drawing>(std::move(d));
    };
    if (name == "Plain") return tile([&](Canvas& c) { PaintPlain(c, rng); });
    if (name == "Sea") return tile([&](Canvas& c) { PaintSea(c, rng); });
    if (name == "Seaside") return tile([&](Canvas& c) { PaintSeaside(c, rng); });
    if (name == "None") return tile([&](Canvas& c) { PaintNone(c, rng); });
    if (name == "Blank") return tile([&](Canvas& c) { PaintBlank(c); });
    if (name == "WhiteMask") return tile([&](Canvas& c) { PaintWhiteMask(c); });
    if (name == "Border") return tile([&](Canvas& c) { PaintBorder(c); });
    if (name == "InnerRange") return tile([&](Canvas& c) { PaintInnerRange(c); });
    // The length is tested first, which makes reading the digit at index 10 valid. The checks for
    // mountains, plates and ranges below follow the same pattern, and the digit limits are what
    // the painters rely on.
    if (name.size() == 11 && name.starts_with("BorderEdge") && name[10] >= '1' && name[10] <= '6') {
        return tile([&](Canvas& c) { PaintBorderEdge(c, name[10] - '0'); });
    }
    // Both names paint variant 3, but their different seeds place the details differently.
    if (name == "Mountain" || name == "MountainV2") return tile([&](Canvas& c) { PaintMountain(c, rng, 3); });
    if (name.size() == 11 && name.starts_with("Mountain") && name.ends_with("V2") && name[8] >= '1' && name[8] <= '6') {
        return tile([&](Canvas& c) { PaintMountain(c, rng, name[8] - '0'); });
    }
    if (name.size() == 12 && name.starts_with("BottomLevel") && name[11] >= '0' && name[11] <= '3') {
        return tile([&](Canvas& c) { PaintPlate(c, rng, name[11] - '0'); });
    }
    if (name.size() == 6 && name.starts_with("Range") && name[5] >= '1' && name[5] <= '5') return RangeDrawing(name[5] - '0');
    if (name == "Tadiao" || name == "TadiaoFront") {
        Drawing d = CraneDrawing();
        PaintCrane(*d.canvas, name == "TadiaoFront");
        return d;
    }
    for (bool front : {true, false}) {
        const std::string base = front ? "NetFront" : "NetBack";
        for (int style = 1; style <= 3; ++style) {
            // Style 1 carries no number: "NetFront" and "NetFront3" are found, "NetFront1" is not.
            if (name == base + (style == 1 ? "" : std::to_string(style))) {
                Drawing d = NetDrawing();
                PaintNet(*d.canvas, front, style);
                return d;
            }
        }
    }
    return std::nullopt;
}

std::optional<Drawing> PaintLineTexture(std::string_view name) {
    Rgb colour;
    if (name == "BlueLine") colour = Hex(0x35a8f0);
    else if (name == "BrownLine") colour = Hex(0xbb8e4a);
    else if (name == "DeepGreenLine") colour = Hex(0x21960c);
    else if (name == "LightGreenLine") colour = Hex(0x9aff00);
    else if (name == "MidGreenLine") colour = Hex(0x3bc61f);
    else if (name == "DeepBrownLine") colour = Hex(0x7a5d30);
    else if (name == "WhiteLine") colour = Hex(0xffffff);
    else return std::nullopt;
    // One repeat of the scrolling texture: a band with a chevron pointing along the line.
    const int w = 40, h = 28;
    // Cropping is off because the transparent strips above and below the chevron belong to the
    // texture's proportions.
    Drawing d{std::make_unique<Canvas>(w, h, w / 2.0, h / 2.0), w / 2.0, h / 2.0, 100, false};
    cairo_t* cr = d.canvas->cr();
    // The band spans the full width so that repeats join up, while the chevron, from x 8 to 34 of
    // 40, stays clear of the seam.
    cairo_rectangle(cr, 0, 6, w, h - 12);
    SetColour(cr, colour, 0.55);
    cairo_fill(cr);
    cairo_move_to(cr, 8, 2);
    cairo_line_to(cr, 26, h / 2.0);
    cairo_line_to(cr, 8, h - 2);
    cairo_line_to(cr, 16, h - 2);
    cairo_line_to(cr, 34, h / 2.0);
    cairo_line_to(cr, 16, 2);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    d.canvas->Stroke(colour.Shade(0.45), 1.2);
    return d;
}

}  // namespace veltrane::assets::art
