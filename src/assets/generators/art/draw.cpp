/*
 * Draws isometric boxes, roofs, plants, vehicles and small props with cairo, painting over earlier
 * shapes as it goes. A Canvas owns the surface and context; shape functions turn world points into
 * screen points with Iso, add them to the context's current path and then paint it. That path is
 * shared state, so a shape has to leave it empty for the next one. DrawBox paints the visible
 * faces of a box and has FaceWindows detail each wall in a skewed face space. Nothing is sorted by
 * depth, so far things must be drawn before near ones.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>

namespace veltrane::assets::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSqrt2 = 1.41421356237309504880;

// Shade and Mix can push a channel outside 0 to 1, so the functions that hand colours to cairo
// pass each channel through here.
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// A small hash of two whole numbers, for per-window variation without a random source.
double Jitter(int a, int b, int c) {
    // The casts to unsigned come before the multiplications, so negative inputs and large products
    // wrap instead of overflowing a signed int. The result uses the low 16 bits and includes both
    // 0 and 1.
    std::uint32_t h = std::uint32_t(a) * 73856093u ^ std::uint32_t(b) * 19349663u ^ std::uint32_t(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return double(h & 0xffff) / 65535.0;
}

// Left is the wall at y1, running from x0 to x1; Right is the wall at x1, running from y1 back to
// y0.
enum class Face { Left, Right };

// Maps face coordinates (s along the face to the right, t up) onto the screen.
void ApplyFace(Canvas& c, const Box& b, Face face) {
    // The matrix has to agree with Iso: one unit along a face moves 1 right and 0.5 down on the
    // left wall, or 0.5 up on the right one, and one unit of height moves 1 up. It is multiplied
    // into the current transform, so the caller must wrap the call in cairo_save and
    // cairo_restore.
    cairo_matrix_t m;
    if (face == Face::Left) {
        const Pt o = c.Iso(b.x0, b.y1, b.z0);
        cairo_matrix_init(&m, 1, 0.5, 0, -1, o.x, o.y);
    } else {
        const Pt o = c.Iso(b.x1, b.y1, b.z0);
        cairo_matrix_init(&m, 1, -0.5, 0, -1, o.x, o.y);
    }
    cairo_transform(c.cr(), &m);
}

// Adds the details of one wall over its already filled polygon, layer by layer: trim, shop,
// windows, balconies, ground shade. f.floor must be above zero, and so must f.spacing wherever it
// is used as a loop step or divisor.
void FaceWindows(Canvas& c, const Box& b, const Facade& f, Face face, double light) {
    const double length = face == Face::Left ? b.x1 - b.x0 : b.y1 - b.y0;
    const double height = b.h;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    ApplyFace(c, b, face);
    const Rgb glass = f.glass.Shade(face == Face::Left ? 1.05 : 0.72);
    const Rgb frame = f.wall.Shade(light * 0.72);
    // Only whole floors count, with at least one: a wall 10 high with floors of 3 gets 3, and the
    // last unit stays bare.
    const int floors = std::max(1, int(height / f.floor));
    const int faceId = face == Face::Left ? 1 : 2;

    // A negative trim switches the bands off. They start at k = 1, so none lies on the ground
    // line.
    if (f.trim >= 0) {
        for (int k = 1; k < floors; ++k) {
            cairo_rectangle(cr, 0, k * f.floor - 0.6, length, 1.0);
        }
        SetColour(cr, f.wall.Shade(light * f.trim));
        cairo_fill(cr);
    }
    auto pane = [&](double s, double t, double w, double h, int i, int k) {
        // Face and box position go into the hash, so neighbouring boxes and the two walls of one
        // box differ, yet a redraw gives the same panes. No Rng is used, so adding windows can't
        // shift a caller's random sequence.
        const double v = Jitter(i, k, faceId + int(b.x0 * 7 + b.y0 * 13));
        cairo_rectangle(cr, s, t, w, h);
        SetColour(cr, glass.Shade(0.88 + 0.24 * v));
        cairo_fill(cr);
        // The upper part of a pane catches the sky.
        cairo_rectangle(cr, s, t + h * 0.55, w, h * 0.45);
        SetColour(cr, Hex(0xffffff), 0.18);
        cairo_fill(cr);
    };
    // A shop takes up floor 0, so the window styles below start one floor higher.
    const int firstFloor = (f.groundShop || f.windows == WindowStyle::Shopfront) ? 1 : 0;
    if (firstFloor == 1 || f.windows == WindowStyle::Shopfront) {
        const double h = std::min(f.floor, height) * 0.72;
        cairo_rectangle(cr, 1.2, 0.6, length - 2.4, h);
        SetColour(cr, f.shopColour.Shade(face == Face::Left ? 1.0 : 0.75));
        cairo_fill(cr);
        // Dividers stand 1.6 spacings apart, wider than the windows above. They are gathered in
        // one path and filled together.
        for (double s = 1.2 + f.spacing; s < length - 1.5; s += f.spacing * 1.6) {
            cairo_rectangle(cr, s, 0.6, 0.6, h);
        }
        SetColour(cr, frame);
        cairo_fill(cr);
    }
    switch (f.windows) {
        case WindowStyle::None:
        case WindowStyle::Shopfront:
            break;
        case WindowStyle::Punched:
        case WindowStyle::Tall: {
            const double winH = f.floor * (f.windows == WindowStyle::Tall ? 0.66 : 0.48);
            // Whole windows are counted first and the leftover is split between both ends. With
            // length 20 and spacing 3, int(18.5 / 3) gives 6 windows, the margin is 1, and the
            // first pane, 1.56 wide, starts at 1.72. A wall too short for one window gets a count
            // of 0.
            const int count = std::max(0, int((length - 1.5) / f.spacing));
            const double margin = (length - count * f.spacing) / 2;
            const double winW = f.spacing * 0.52;
            for (int k = firstFloor; k < floors; ++k) {
                const double t = k * f.floor + (f.floor - winH) * 0.55;
                // A window row must end 0.8 below the wall top. Rows only get higher, so the first
                // that doesn't fit ends the loop.
                if (t + winH > height - 0.8) break;
                for (int i = 0; i < count; ++i) {
                    pane(margin + i * f.spacing + (f.spacing - winW) / 2, t, winW, winH, i, k);
                }
            }
            break;
        }
        case WindowStyle::Ribbon:
            for (int k = firstFloor; k < floors; ++k) {
                const double t = k * f.floor + f.floor * 0.3;
                if (t + f.floor * 0.45 > height - 0.8) break;
                // One pane spans the whole floor, so the tint varies from floor to floor but not
                // along the wall.
                pane(1.0, t, length - 2.0, f.floor * 0.45, 0, k);
            }
            break;
        case WindowStyle::Curtain: {
            const double t0 = firstFloor * f.floor + 0.5;
            // The glass is height - t0 - 1.2 tall, so this test keeps it at least 0.3 tall and
            // skips walls where a shop leaves no room.
            if (height - t0 > 1.5) {
                cairo_rectangle(cr, 0.7, t0, length - 1.4, height - t0 - 1.2);
                FillLinear(cr, 0, t0, 0, height, {{0, glass.Shade(0.85)}, {1, glass.Shade(1.15)}});
                // Uprights and floor lines go into one path. Filled at once with alpha 0.7, their
                // crossings come out no darker than the bars; separate fills would leave dots
                // there.
                for (double s = 0.7 + f.spacing; s < length - 1; s += f.spacing) cairo_rectangle(cr, s, t0, 0.45, height - t0 - 1.2);
                for (int k = firstFloor + 1; k * f.floor < height - 1.5; ++k) cairo_rectangle(cr, 0.7, k * f.floor, length - 1.4, 0.45);
                SetColour(cr, frame, 0.7);
                cairo_fill(cr);
                // A diagonal glint across the glass.
                cairo_move_to(cr, length * 0.15, t0);
                cairo_line_to(cr, length * 0.45, t0);
                cairo_line_to(cr, length * 0.05, height - 1.2);
                cairo_line_to(cr, 0.7, height - 1.2);
                cairo_line_to(cr, 0.7, t0 + (height - t0) * 0.6);
                cairo_close_path(cr);
                SetColour(cr, Hex(0xffffff), face == Face::Left ? 0.16 : 0.07);
                cairo_fill(cr);
            }
            break;
        }
    }
    if (f.balconies) {
        // Balconies begin at the first upper floor. Each panel hangs from just under the floor
        // line, t - 0.1, down to t - 1.6, with a darker strip across the line itself.
        for (int k = 1; k < floors; ++k) {
            const double t = k * f.floor;
            if (t > height - 2) break;
            cairo_rectangle(cr, 0.4, t - 1.6, length - 0.8, 1.5);
            SetColour(cr, Hex(0xf4f2ec).Shade(light * 1.05), 0.95);
            cairo_fill(cr);
            cairo_rectangle(cr, 0.4, t - 0.25, length - 0.8, 0.5);
            SetColour(cr, f.wall.Shade(light * 0.55), 0.8);
            cairo_fill(cr);
        }
    }
    // Ambient shade towards the ground.
    cairo_rectangle(cr, 0, 0, length, std::min(height, 10.0));
    // Black fades from 0.18 to nothing over the lowest 10 units, or over the whole wall if it is
    // lower. It comes last so that it also darkens windows and shops.
    FillLinear(cr, 0, 0, 0, std::min(height, 10.0), {{0, Rgb{0, 0, 0}, 0.18}, {1, Rgb{0, 0, 0}, 0}});
    // Drops the face transform, without which later screen-space shapes would come out skewed.
    cairo_restore(cr);
}

}  // namespace

// Up to 1 the factor scales towards black; above 1 the excess is the share mixed in towards white,
// capped at full white. A channel of 0.5 becomes 0.25 with 0.5 and 0.6 with 1.2, so the factor
// isn't a plain multiplier above 1.
Rgb Rgb::Shade(double f) const {
    if (f <= 1) return {r * f, g * f, b * f};
    const double t = std::min(f - 1, 1.0);
    return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t};
}

// Linear blend: t = 0 gives this colour and t = 1 gives o. Values of t outside that range
// extrapolate and aren't clamped here.
Rgb Rgb::Mix(Rgb o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }

// Takes 0xRRGGBB and ignores the top eight bits. For example, 0xff8000 gives 1.0, about 0.502 and
// 0.
Rgb Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

Rng::Rng(std::string_view seed) : state_(0x9e3779b97f4a7c15ull) {
    // Each byte of the seed is folded in by xor and multiply, so the order of characters matters.
    // The cast to uint8_t keeps bytes above 127 from being sign-extended where char is signed,
    // which would make the sequence depend on the platform.
    for (char ch : seed) state_ = (state_ ^ std::uint8_t(ch)) * 0x100000001b3ull;
}

// A SplitMix64 step: the state only ever moves on by an odd constant, so it runs through all 2^64
// values before repeating, and the shifts and multiplications scramble a copy for the output.
// Pictures depend on the number and order of calls, so an added draw changes everything drawn
// later from the same Rng.
std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The top 53 bits, which a double holds exactly, are scaled by 2^-53. The result can be 0 but
// never reaches 1.
double Rng::Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
// Both ends are included: Int(1, 3) takes the value modulo 3 and adds 1. hi must not be below lo,
// since hi = lo - 1 would divide by zero.
int Rng::Int(int lo, int hi) { return lo + int(Next() % std::uint64_t(hi - lo + 1)); }

Canvas::Canvas(int width, int height, double cx, double cy) : width_(width), height_(height), cx_(cx), cy_(cy) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    // Round joins and caps hold for later strokes on this context and stop sharp corners, as on
    // roofs and cones, from growing long mitre spikes.
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    // The context draws on the surface, so it is released first.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Clamps the channels but passes alpha on as given. The colour stays the context's source until
// something replaces it.
void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), alpha);
}

namespace {

// Takes over the pattern p and releases it at the end; cairo_set_source holds its own reference,
// so the source stays valid. With keep set, the path survives for an outline, and the caller must
// then stroke or clear it.
void FillWith(cairo_t* cr, cairo_pattern_t* p, std::initializer_list<Stop> stops, bool keep) {
    for (const Stop& s : stops) {
        cairo_pattern_add_color_stop_rgba(p, s.at, Clamp01(s.colour.r), Clamp01(s.colour.g), Clamp01(s.colour.b), s.alpha);
    }
    cairo_set_source(cr, p);
    if (keep) cairo_fill_preserve(cr);
    else cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

// The end points are in the coordinates current at the time of the call, so shapes that scale the
// context for an ellipse restore it before calling this.
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops, bool keep) {
    FillWith(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops, keep);
}

void FillRadial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                std::initializer_list<Stop> stops, bool keep) {
    FillWith(cr, cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), stops, keep);
}

// Fills and clears the current path, as Stroke does too, so filling and then stroking one shape
// needs cairo_fill_preserve first.
void Canvas::Fill(Rgb colour, double alpha) {
    SetColour(cr_, colour, alpha);
    cairo_fill(cr_);
}

void Canvas::Stroke(Rgb colour, double width, double alpha) {
    SetColour(cr_, colour, alpha);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::Path(std::initializer_list<Pt> points) { Path(std::vector<Pt>(points)); }

// Adds a closed polygon to the current path without clearing what is already there; leftovers
// would be painted along with it. An empty list adds nothing.
void Canvas::Path(const std::vector<Pt>& points) {
    bool first = true;
    for (const Pt& p : points) {
        if (first) cairo_move_to(cr_, p.x, p.y);
        else cairo_line_to(cr_, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr_);
}

void Canvas::Polygon(std::initializer_list<Pt> points, Rgb fill, double alpha) {
    Path(points);
    Fill(fill, alpha);
}

// The outline argument is a Shade factor applied to the fill colour, not a width. The final Stroke
// clears the path.
void Canvas::Solid(std::initializer_list<Pt> points, Rgb fill, double outline) {
    Path(points);
    SetColour(cr_, fill);
    cairo_fill_preserve(cr_);
    Stroke(fill.Shade(outline), 0.7);
}

// Sets only these four values; the other Facade fields keep their defaults.
Facade Walls(Rgb wall, WindowStyle windows, double floor, double spacing) {
    Facade f{wall};
    f.windows = windows;
    f.floor = floor;
    f.spacing = spacing;
    return f;
}

void Block(Canvas& c, const Box& b, const Facade& f, Rgb top) {
    // The shadow polygon reaches under the box, so it must come first for the box to cover that
    // part.
    DrawShadow(c, b);
    DrawBox(c, b, f, top);
}

// Paints the two near walls and the top, each wall followed by its own details, and then the
// edges, so that no fill hides a line. The far walls and the underside are never drawn.
void DrawBox(Canvas& c, const Box& b, const Facade& f, Rgb top) {
    const double t = b.Top();
    cairo_t* cr = c.cr();
    c.Path({c.Iso(b.x0, b.y1, b.z0), c.Iso(b.x1, b.y1, b.z0), c.Iso(b.x1, b.y1, t), c.Iso(b.x0, b.y1, t)});
    c.Fill(f.wall.Shade(kLeftLight));
    FaceWindows(c, b, f, Face::Left, kLeftLight);
    c.Path({c.Iso(b.x1, b.y1, b.z0), c.Iso(b.x1, b.y0, b.z0), c.Iso(b.x1, b.y0, t), c.Iso(b.x1, b.y1, t)});
    c.Fill(f.wall.Shade(kRightLight));
    FaceWindows(c, b, f, Face::Right, kRightLight);
    c.Path({c.Iso(b.x0, b.y0, t), c.Iso(b.x1, b.y0, t), c.Iso(b.x1, b.y1, t), c.Iso(b.x0, b.y1, t)});
    c.Fill(top.Shade(kTopLight));
    // Outline of the silhouette and the near edge.
    const Rgb line = f.wall.Shade(0.32);
    // The six outer corners only. The near top corner lies inside this outline, and its edges are
    // drawn separately below with thinner, fainter lines.
    c.Path({c.Iso(b.x0, b.y1, b.z0), c.Iso(b.x1, b.y1, b.z0), c.Iso(b.x1, b.y0, b.z0), c.Iso(b.x1, b.y0, t),
            c.Iso(b.x0, b.y0, t), c.Iso(b.x0, b.y1, t)});
    c.Stroke(line, 0.8, 0.9);
    const Pt a = c.Iso(b.x1, b.y1, b.z0);
    const Pt e = c.Iso(b.x1, b.y1, t);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, e.x, e.y);
    c.Stroke(line, 0.6, 0.55);
    // The lit top edges.
    const Pt p0 = c.Iso(b.x0, b.y1, t);
    const Pt p1 = c.Iso(b.x1, b.y1, t);
    const Pt p2 = c.Iso(b.x1, b.y0, t);
    cairo_move_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p1.x, p1.y);
    cairo_line_to(cr, p2.x, p2.y);
    c.Stroke(Hex(0xffffff), 0.6, 0.35);
}

void DrawShadow(Canvas& c, const Box& b, double alpha) {
    // The length follows the height up to a cap of 40, so towers don't darken their whole
    // surroundings. A top at 20 gives 9, which moves the far edge 9 along x and 1.8 back along y.
    // The shadow lies at z = 0 even for a raised box.
    const double len = std::min(b.Top() * 0.45, 40.0);
    c.Path({c.Iso(b.x0, b.y1, 0), c.Iso(b.x1, b.y1, 0), c.Iso(b.x1 + len, b.y1 - len * 0.2, 0),
            c.Iso(b.x1 + len, b.y0 - len * 0.2, 0), c.Iso(b.x1, b.y0, 0)});
    c.Fill(Hex(0x101820), alpha);
}

// The ridge runs over the middle of the box, and o is how far the slopes stick out past the walls.
// Each branch paints the far slope or gable wall before the near slope, whose overhang then covers
// the joint.
void GableRoof(Canvas& c, const Box& b, double rise, Rgb roof, bool ridgeAlongX, double o) {
    const double t = b.Top();
    if (ridgeAlongX) {
        const double ym = (b.y0 + b.y1) / 2;
        c.Solid({c.Iso(b.x0 - o, b.y0 - o, t), c.Iso(b.x1 + o, b.y0 - o, t), c.Iso(b.x1 + o, ym, t + rise),
                 c.Iso(b.x0 - o, ym, t + rise)},
                roof.Shade(0.78));
        // The gable triangle follows the wall line without the overhang and has a fixed plaster
        // colour, whatever the facade.
        c.Solid({c.Iso(b.x1, b.y0, t), c.Iso(b.x1, b.y1, t), c.Iso(b.x1, ym, t + rise)}, Hex(0xe8dcc8).Shade(kRightLight));
        c.Solid({c.Iso(b.x0 - o, ym, t + rise), c.Iso(b.x1 + o, ym, t + rise), c.Iso(b.x1 + o, b.y1 + o, t),
                 c.Iso(b.x0 - o, b.y1 + o, t)},
                roof.Shade(1.02));
        // Rows of tiles.
        for (double f = 0.25; f < 1; f += 0.25) {
            // Here f runs from the ridge down to the eave: with a rise of 8, the rows lie 6, 4 and
            // 2 above the wall top.
            const Pt a = c.Iso(b.x0 - o, ym + (b.y1 + o - ym) * f, t + rise * (1 - f));
            const Pt e = c.Iso(b.x1 + o, ym + (b.y1 + o - ym) * f, t + rise * (1 - f));
            cairo_move_to(c.cr(), a.x, a.y);
            cairo_line_to(c.cr(), e.x, e.y);
        }
        c.Stroke(roof.Shade(0.7), 0.5, 0.6);
    } else {
        const double xm = (b.x0 + b.x1) / 2;
        c.Solid({c.Iso(b.x0, b.y1, t), c.Iso(b.x1, b.y1, t), c.Iso(xm, b.y1, t + rise)}, Hex(0xe8dcc8).Shade(kLeftLight));
        c.Solid({c.Iso(xm, b.y0 - o, t + rise), c.Iso(b.x1 + o, b.y0 - o, t), c.Iso(b.x1 + o, b.y1 + o, t),
                 c.Iso(xm, b.y1 + o, t + rise)},
                roof.Shade(0.72));
        c.Solid({c.Iso(b.x0 - o, b.y0 - o, t), c.Iso(xm, b.y0 - o, t + rise), c.Iso(xm, b.y1 + o, t + rise),
                 c.Iso(b.x0 - o, b.y1 + o, t)},
                roof.Shade(1.04));
        for (double f = 0.25; f < 1; f += 0.25) {
            // In this branch f runs the other way, from the eave up to the ridge, so height grows
            // with f.
            const Pt a = c.Iso(b.x0 - o + (xm - b.x0 + o) * f, b.y0 - o, t + rise * f);
            const Pt e = c.Iso(b.x0 - o + (xm - b.x0 + o) * f, b.y1 + o, t + rise * f);
            cairo_move_to(c.cr(), a.x, a.y);
            cairo_line_to(c.cr(), e.x, e.y);
        }
        c.Stroke(roof.Shade(0.72), 0.5, 0.6);
    }
}

void HipRoof(Canvas& c, const Box& b, double rise, Rgb roof) {
    const double t = b.Top();
    const double o = 1.2;
    const double x0 = b.x0 - o, x1 = b.x1 + o, y0 = b.y0 - o, y1 = b.y1 + o;
    // Setting the ridge ends in by half the shorter side gives hips at 45 degrees in plan. A 20 by
    // 12 box grows to 22.4 by 14.4 with its overhang, so the inset is 7.2 and the ridge is 8 long.
    // On a square both ends meet in one point and the roof is a pyramid.
    const double inset = std::min(x1 - x0, y1 - y0) / 2;
    const bool alongX = (x1 - x0) >= (y1 - y0);
    const Pt r0 = alongX ? c.Iso(x0 + inset, (y0 + y1) / 2, t + rise) : c.Iso((x0 + x1) / 2, y0 + inset, t + rise);
    const Pt r1 = alongX ? c.Iso(x1 - inset, (y0 + y1) / 2, t + rise) : c.Iso((x0 + x1) / 2, y1 - inset, t + rise);
    c.Solid({c.Iso(x0, y0, t), c.Iso(x1, y0, t), r1, r0}, roof.Shade(0.8));
    c.Solid({c.Iso(x1, y0, t), c.Iso(x1, y1, t), r1}, roof.Shade(0.7));
    c.Solid({c.Iso(x0, y1, t), c.Iso(x1, y1, t), r1, r0}, roof.Shade(1.04));
    c.Solid({c.Iso(x0, y0, t), c.Iso(x0, y1, t), r0}, roof.Shade(0.95));
}

void FlatRoof(Canvas& c, const Box& b, Rgb parapet, Rgb deck, Rng& rng, bool plant) {
    const double t = b.Top();
    // The edge strip is 1.6 wide but at most a quarter of either side, so the deck can't turn
    // inside out: a side of 4 gives 1.
    const double in = std::min({1.6, (b.x1 - b.x0) / 4, (b.y1 - b.y0) / 4});
    c.Polygon({c.Iso(b.x0 + in, b.y0 + in, t), c.Iso(b.x1 - in, b.y0 + in, t), c.Iso(b.x1 - in, b.y1 - in, t),
               c.Iso(b.x0 + in, b.y1 - in, t)},
              deck.Shade(0.92));
    (void)parapet;
    // This returns before any random draw, so the plant flag and the box size decide whether the
    // Rng moves on at all.
    if (!plant || b.x1 - b.x0 < 8 || b.y1 - b.y0 < 8) return;
    const int units = rng.Int(1, 3);
    for (int i = 0; i < units; ++i) {
        const double w = rng.Range(2.5, 4.5);
        // x and y are drawn in separate statements to fix their order. At the smallest side of 8
        // with w = 4.5 the limits cross, 2.1 and 1.4 from the wall, and Range then picks between
        // them, which still keeps the unit on the roof.
        const double x = rng.Range(b.x0 + in + 0.5, b.x1 - in - w - 0.5);
        const double y = rng.Range(b.y0 + in + 0.5, b.y1 - in - w - 0.5);
        Facade f{Hex(0xb9bec4)};
        f.windows = WindowStyle::None;
        DrawBox(c, {x, y, x + w, y + w * 0.8, t, rng.Range(1.5, 3.0)}, f, Hex(0xc9cdd2));
    }
    if (rng.Chance(0.4)) {
        const double x = rng.Range(b.x0 + in + 2, b.x1 - in - 2);
        const double y = rng.Range(b.y0 + in + 2, b.y1 - in - 2);
        Cylinder(c, x, y, 1.6, t, 3.5, Hex(0x8d96a0));
    }
}

// teeth must be above zero. Each tooth climbs along x and ends in an upright glass face towards
// x1. Going from x0 to x1 paints the far teeth first, so that nearer ones overlap them.
void SawtoothRoof(Canvas& c, const Box& b, int teeth, double rise, Rgb roof, Rgb glass) {
    const double t = b.Top();
    const double step = (b.x1 - b.x0) / teeth;
    for (int k = 0; k < teeth; ++k) {
        const double xa = b.x0 + k * step;
        const double xb = xa + step;
        c.Solid({c.Iso(xa, b.y0, t), c.Iso(xb, b.y0, t + rise), c.Iso(xb, b.y1, t + rise), c.Iso(xa, b.y1, t)},
                roof.Shade(1.0));
        c.Solid({c.Iso(xb, b.y1, t), c.Iso(xb, b.y0, t), c.Iso(xb, b.y0, t + rise), c.Iso(xb, b.y1, t + rise)},
                glass.Shade(0.8));
        c.Solid({c.Iso(xa, b.y1, t), c.Iso(xb, b.y1, t), c.Iso(xb, b.y1, t + rise)}, roof.Shade(kLeftLight * 0.95));
    }
}

void PyramidCap(Canvas& c, const Box& b, double rise, Rgb colour) {
    const double t = b.Top();
    // Only the two near sides are drawn, so the cap must be steep enough to hide the far ones. On
    // a 10 by 10 box the far corner appears 5 above the centre on screen, so a rise of 5 or more
    // does.
    const Pt apex = c.Iso((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, t + rise);
    c.Solid({c.Iso(b.x0, b.y1, t), c.Iso(b.x1, b.y1, t), apex}, colour.Shade(kLeftLight));
    c.Solid({c.Iso(b.x1, b.y1, t), c.Iso(b.x1, b.y0, t), apex}, colour.Shade(kRightLight));
}

void Cylinder(Canvas& c, double x, double y, double r, double z0, double h, Rgb colour, bool outline) {
    cairo_t* cr = c.cr();
    const Pt base = c.Iso(x, y, z0);
    const Pt top = c.Iso(x, y, z0 + h);
    // A ground circle becomes an ellipse twice as wide as it is high: r = 10 gives 14.14 by 7.07.
    // The other round shapes reuse these ratios.
    const double rx = r * kSqrt2;
    const double ry = r / kSqrt2;
    // Body: the two sides and the lower half of the base ellipse.
    cairo_save(cr);
    cairo_move_to(cr, base.x - rx, top.y);
    cairo_line_to(cr, base.x - rx, base.y);
    cairo_translate(cr, base.x, base.y);
    cairo_scale(cr, rx, ry);
    // Screen y points down, so going from pi to 0 in the negative direction passes through the
    // bottom and traces the near half of the rim from left to right. Path points are fixed as they
    // are added, so restoring the scale afterwards leaves the shape alone and keeps the stroke
    // width even.
    cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
    cairo_restore(cr);
    cairo_line_to(cr, base.x + rx, top.y);
    cairo_close_path(cr);
    const Rgb l = colour.Shade(1.08), m = colour.Shade(0.86), d = colour.Shade(0.55);
    FillLinear(cr, base.x - rx, 0, base.x + rx, 0, {{0, l}, {0.45, m}, {1, d}}, true);
    if (outline) c.Stroke(colour.Shade(0.35), 0.7, 0.9);
    else cairo_new_path(cr);
    // Top.
    cairo_save(cr);
    cairo_translate(cr, top.x, top.y);
    cairo_scale(cr, rx, ry);
    // The body ends in a straight line at top.y; this full ellipse covers it and gives the rim its
    // curve.
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetColour(cr, colour.Shade(kTopLight));
    cairo_fill_preserve(cr);
    if (outline) c.Stroke(colour.Shade(0.45), 0.6, 0.8);
    else cairo_new_path(cr);
}

void Cone(Canvas& c, double x, double y, double r, double z0, double h, Rgb colour) {
    cairo_t* cr = c.cr();
    const Pt base = c.Iso(x, y, z0);
    const Pt apex = c.Iso(x, y, z0 + h);
    const double rx = r * kSqrt2, ry = r / kSqrt2;
    cairo_move_to(cr, apex.x, apex.y);
    // From the apex down the left side, round the near half of the base, and closed back to the
    // apex.
    cairo_line_to(cr, base.x - rx, base.y);
    cairo_save(cr);
    cairo_translate(cr, base.x, base.y);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
    cairo_restore(cr);
    cairo_close_path(cr);
    const Rgb l = colour.Shade(1.1), d = colour.Shade(0.55);
    FillLinear(cr, base.x - rx, 0, base.x + rx, 0, {{0, l}, {1, d}}, true);
    c.Stroke(colour.Shade(0.35), 0.6, 0.85);
}

void Dome(Canvas& c, double x, double y, double r, double z0, Rgb colour) {
    cairo_t* cr = c.cr();
    const Pt base = c.Iso(x, y, z0);
    const double rx = r * kSqrt2;
    cairo_save(cr);
    cairo_translate(cr, base.x, base.y);
    cairo_scale(cr, rx, r * 1.05);
    // The upper half of the outline uses a taller ellipse, 10.5 high for r = 10; the lower half
    // follows the flat base, 7.07 deep. The first arc ends on the right where the second begins,
    // so the two form one closed shape.
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, base.x, base.y);
    cairo_scale(cr, rx, r / kSqrt2);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
    const Rgb l = colour.Shade(1.25), d = colour.Shade(0.55);
    FillRadial(cr, base.x - rx * 0.35, base.y - r * 0.6, r * 0.1, base.x, base.y - r * 0.3, rx * 1.1, {{0, l}, {1, d}}, true);
    c.Stroke(colour.Shade(0.35), 0.7, 0.9);
}

void Sphere(Canvas& c, double x, double y, double r, double z, Rgb colour) {
    cairo_t* cr = c.cr();
    // z is the height of the centre, not of the lowest point. The arc starts without a move, so
    // the current path must be empty.
    const Pt p0 = c.Iso(x, y, z);
    cairo_arc(cr, p0.x, p0.y, r * 1.25, 0, 2 * kPi);
    const Rgb l = colour.Shade(1.3), d = colour.Shade(0.5);
    FillRadial(cr, p0.x - r * 0.45, p0.y - r * 0.45, r * 0.1, p0.x, p0.y, r * 1.3, {{0, l}, {1, d}}, true);
    c.Stroke(colour.Shade(0.35), 0.6, 0.9);
}

void CoolingTower(Canvas& c, double x, double y, double r, double h, Rgb colour) {
    cairo_t* cr = c.cr();
    const Pt base = c.Iso(x, y, 0);
    const Pt top = c.Iso(x, y, h);
    const double rb = r * kSqrt2, rw = rb * 0.72, rt = rb * 0.8;
    // The waist only serves as a control point, pulling the sides inwards without the curve
    // reaching it. With r = 10 the base is 14.1 wide to each side, the waist 10.2 and the rim
    // 11.3.
    const double yw = base.y - h * 0.68;
    cairo_move_to(cr, base.x - rb, base.y);
    cairo_curve_to(cr, base.x - rw, yw + h * 0.2, base.x - rw, yw, base.x - rt, top.y);
    cairo_line_to(cr, base.x + rt, top.y);
    cairo_curve_to(cr, base.x + rw, yw, base.x + rw, yw + h * 0.2, base.x + rb, base.y);
    cairo_save(cr);
    cairo_translate(cr, base.x, base.y);
    cairo_scale(cr, rb, rb / 2);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
    const Rgb l = colour.Shade(1.1), m = colour.Shade(0.9), d = colour.Shade(0.58);
    FillLinear(cr, base.x - rb, 0, base.x + rb, 0, {{0, l}, {0.4, m}, {1, d}}, true);
    c.Stroke(colour.Shade(0.35), 0.7, 0.9);
    cairo_save(cr);
    cairo_translate(cr, top.x, top.y);
    cairo_scale(cr, rt, rt / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    // The dark ellipse reads as the open mouth and hides the straight top edge of the body.
    SetColour(cr, colour.Shade(0.45));
    cairo_fill(cr);
}

void Smoke(Canvas& c, double x, double y, double z, double size, Rng& rng, Rgb colour) {
    cairo_t* cr = c.cr();
    const Pt p = c.Iso(x, y, z);
    double px = p.x, py = p.y, s = size * 0.6;
    // Four puffs drift right and up, each 1.22 times larger and 0.15 more transparent. With size
    // 10 the radii are 6, 7.3, 8.9 and 10.9. A call takes eight draws from the Rng, two of them
    // after the last puff.
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, px, py, s, 0, 2 * kPi);
        SetColour(cr, colour.Shade(1.0 - 0.05 * i), 0.85 - 0.15 * i);
        cairo_fill(cr);
        px += size * rng.Range(0.5, 0.9);
        py -= size * rng.Range(0.6, 1.0);
        s *= 1.22;
    }
}

void Tree(Canvas& c, double x, double y, double size, Rgb leaf, Rng& rng) {
    cairo_t* cr = c.cr();
    const Pt base = c.Iso(x, y, 0);
    // Shadow, trunk, canopy.
    cairo_save(cr);
    cairo_translate(cr, base.x + size * 0.5, base.y + 0.5);
    cairo_scale(cr, size * 1.1, size * 0.45);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetColour(cr, Hex(0x102010), 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, base.x - 0.7, base.y - size * 0.9, 1.4, size * 0.9);
    SetColour(cr, Hex(0x6b4a2b));
    cairo_fill(cr);
    const double cy = base.y - size * 1.5;
    // Each row is x offset, y offset and radius in multiples of size, measured from the canopy
    // centre with y down. With size 10 the lower blobs reach down to about 6 above the ground,
    // while the trunk is 9 high, so no gap shows.
    const double blobs[3][3] = {{-0.35, 0.15, 0.75}, {0.35, 0.2, 0.7}, {0.0, -0.3, 0.8}};
    for (const auto& bl : blobs) {
        // One draw for each blob, so a tree moves the Rng on by three.
        const double j = rng.Range(-0.08, 0.08);
        cairo_arc(cr, base.x + bl[0] * size, cy + (bl[1] + j) * size, bl[2] * size, 0, 2 * kPi);
    }
    SetColour(cr, leaf.Shade(0.78));
    cairo_fill_preserve(cr);
    c.Stroke(leaf.Shade(0.4), 0.7, 0.8);
    cairo_arc(cr, base.x - size * 0.25, cy - size * 0.3, size * 0.5, 0, 2 * kPi);
    SetColour(cr, leaf.Shade(1.08));
    cairo_fill(cr);
    cairo_arc(cr, base.x - size * 0.35, cy - size * 0.45, size * 0.22, 0, 2 * kPi);
    SetColour(cr, leaf.Shade(1.3), 0.8);
    cairo_fill(cr);
}

void Conifer(Canvas& c, double x, double y, double size, Rgb leaf) {
    cairo_t* cr = c.cr();
    const Pt base = c.Iso(x, y, 0);
    cairo_rectangle(cr, base.x - 0.6, base.y - size * 0.6, 1.2, size * 0.6);
    SetColour(cr, Hex(0x5a3d22));
    cairo_fill(cr);
    // Tiers go from bottom to top, each painted over the tip of the one below. They start at 0.4,
    // 0.95 and 1.5 times size and are one size high, so neighbours overlap by 0.45 and the tree
    // ends at 2.5 times size.
    for (int i = 0; i < 3; ++i) {
        const double w = size * (0.8 - 0.2 * i);
        const double yb = base.y - size * (0.4 + 0.55 * i);
        cairo_move_to(cr, base.x - w, yb);
        cairo_line_to(cr, base.x + w, yb);
        cairo_line_to(cr, base.x, yb - size * 1.0);
        cairo_close_path(cr);
        const Rgb l = leaf.Shade(1.05), d = leaf.Shade(0.6);
        FillLinear(cr, base.x - w, 0, base.x + w, 0, {{0, l}, {1, d}}, true);
        c.Stroke(leaf.Shade(0.4), 0.5, 0.7);
    }
}

void Palm(Canvas& c, double x, double y, double size) {
    cairo_t* cr = c.cr();
    const Pt base = c.Iso(x, y, 0);
    const Pt top{base.x + size * 0.3, base.y - size * 2.2};
    cairo_move_to(cr, base.x, base.y);
    cairo_curve_to(cr, base.x, base.y - size, top.x - size * 0.2, top.y + size * 0.6, top.x, top.y);
    c.Stroke(Hex(0x8a6a45), 1.3);
    for (int i = 0; i < 6; ++i) {
        // Spreads six fronds over a half circle, from 9 to about 198 degrees, with odd ones turned
        // a further 0.15 radians to break the regular fan. The last control term lowers the tips
        // so that they droop.
        const double a = kPi * (0.05 + i / 5.0) + (i % 2) * 0.15;
        cairo_move_to(cr, top.x, top.y);
        cairo_curve_to(cr, top.x + std::cos(a) * size * 0.6, top.y - std::sin(a) * size * 0.5 - size * 0.3,
                       top.x + std::cos(a) * size * 1.1, top.y - std::sin(a) * size * 0.4,
                       top.x + std::cos(a) * size * 1.3, top.y - std::sin(a) * size * 0.1 + size * 0.3);
        c.Stroke(Hex(0x3f9a3c).Shade(0.8 + 0.06 * i), 1.6);
    }
}

void Bush(Canvas& c, double x, double y, double size, Rgb leaf) {
    cairo_t* cr = c.cr();
    const Pt p = c.Iso(x, y, 0);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y - size * 0.4);
    cairo_scale(cr, size * 1.2, size * 0.8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetColour(cr, leaf.Shade(0.85));
    cairo_fill_preserve(cr);
    c.Stroke(leaf.Shade(0.45), 0.5, 0.7);
    cairo_arc(cr, p.x - size * 0.35, p.y - size * 0.7, size * 0.45, 0, 2 * kPi);
    SetColour(cr, leaf.Shade(1.15), 0.8);
    cairo_fill(cr);
}

void Car(Canvas& c, double x, double y, Rgb body, bool alongX) {
    const double l = 4.2, w = 2.2;
    const Box b = alongX ? Box{x - l / 2, y - w / 2, x + l / 2, y + w / 2, 0.3, 1.6}
                         : Box{x - w / 2, y - l / 2, x + w / 2, y + l / 2, 0.3, 1.6};
    Facade f{body};
    f.windows = WindowStyle::None;
    DrawBox(c, b, f, body);
    // The cabin starts at 1.9, the body's base of 0.3 plus its height of 1.6, so it rests on the
    // body and must be drawn after it. It reaches further to one end than the other, which gives
    // the car a front.
    const Box cabin = alongX ? Box{x - l / 4, y - w / 2 + 0.3, x + l / 5, y + w / 2 - 0.3, 1.9, 1.1}
                             : Box{x - w / 2 + 0.3, y - l / 4, x + w / 2 - 0.3, y + l / 5, 1.9, 1.1};
    Facade g{Hex(0x3a4a5a)};
    g.windows = WindowStyle::None;
    DrawBox(c, cabin, g, body.Shade(0.9));
}

void Truck(Canvas& c, double x, double y, Rgb cab, Rgb load, bool alongX) {
    Facade f{load};
    f.windows = WindowStyle::None;
    Facade k{cab};
    k.windows = WindowStyle::None;
    if (alongX) {
        // The load comes first because the cab is at the greater x or y, nearer the viewer. Both
        // parts and the 0.2 gap span 8 units, centred on the given point.
        DrawBox(c, {x - 4, y - 1.4, x + 2, y + 1.4, 0.4, 3.2}, f, load);
        DrawBox(c, {x + 2.2, y - 1.3, x + 4, y + 1.3, 0.4, 2.4}, k, cab);
    } else {
        DrawBox(c, {x - 1.4, y - 4, x + 1.4, y + 2, 0.4, 3.2}, f, load);
        DrawBox(c, {x - 1.3, y + 2.2, x + 1.3, y + 4, 0.4, 2.4}, k, cab);
    }
}

void GroundPatch(Canvas& c, double x0, double y0, double x1, double y1, Rgb colour, double alpha) {
    c.Polygon({c.Iso(x0, y0), c.Iso(x1, y0), c.Iso(x1, y1), c.Iso(x0, y1)}, colour, alpha);
}

void Pool(Canvas& c, double x0, double y0, double x1, double y1) {
    // The rim is a larger patch underneath; the water covers all but its outer 0.8.
    GroundPatch(c, x0 - 0.8, y0 - 0.8, x1 + 0.8, y1 + 0.8, Hex(0xeef0ea));
    GroundPatch(c, x0, y0, x1, y1, Hex(0x3fb6dc));
    const Pt a = c.Iso(x0 + (x1 - x0) * 0.2, y0 + (y1 - y0) * 0.3);
    const Pt b = c.Iso(x0 + (x1 - x0) * 0.6, y0 + (y1 - y0) * 0.3);
    cairo_move_to(c.cr(), a.x, a.y);
    cairo_line_to(c.cr(), b.x, b.y);
    c.Stroke(Hex(0xc8f2ff), 0.7, 0.8);
}

void Fence(Canvas& c, double x0, double y0, double x1, double y1, Rgb colour) {
    cairo_t* cr = c.cr();
    const Pt a = c.Iso(x0, y0, 1.6), b = c.Iso(x1, y1, 1.6);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    c.Stroke(colour, 0.6);
    // This counts the gaps, not the posts: a length of 12 gives 4 gaps and 5 posts, one at each
    // end. The minimum of 2 also keeps the division below defined for a very short fence.
    const int posts = std::max(2, int(std::hypot(x1 - x0, y1 - y0) / 3));
    for (int i = 0; i <= posts; ++i) {
        const double f = double(i) / posts;
        const Pt p = c.Iso(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, 0);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, p.x, p.y - 2.2);
    }
    c.Stroke(colour.Shade(0.8), 0.6);
}

void Flag(Canvas& c, double x, double y, double h, Rgb colour) {
    cairo_t* cr = c.cr();
    const Pt base = c.Iso(x, y, 0);
    cairo_move_to(cr, base.x, base.y);
    cairo_line_to(cr, base.x, base.y - h);
    c.Stroke(Hex(0xdddddd), 0.8);
    cairo_move_to(cr, base.x, base.y - h);
    // The cloth is drawn straight in screen units, 7 wide and 4 deep, so it faces the viewer
    // whichever way the scene runs. The lower edge is traced back from right to left to close the
    // shape.
    cairo_curve_to(cr, base.x + 3, base.y - h - 1, base.x + 5, base.y - h + 1, base.x + 7, base.y - h);
    cairo_line_to(cr, base.x + 7, base.y - h + 4);
    cairo_curve_to(cr, base.x + 5, base.y - h + 5, base.x + 3, base.y - h + 3, base.x, base.y - h + 4);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    c.Stroke(colour.Shade(0.5), 0.4);
}

void RoofSign(Canvas& c, const Box& b, Rgb board, Rgb text) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    ApplyFace(c, b, Face::Left);
    const double len = b.x1 - b.x0;
    // In face space b.h is the top of the wall, so the board stands 0.5 above it, centred with a
    // fifth of the length free on each side. The lettering is only a plain bar.
    cairo_rectangle(cr, len * 0.2, b.h + 0.5, len * 0.6, 5);
    SetColour(cr, board);
    cairo_fill_preserve(cr);
    SetColour(cr, board.Shade(0.45));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_rectangle(cr, len * 0.27, b.h + 2.2, len * 0.46, 1.4);
    SetColour(cr, text);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Awning(Canvas& c, const Box& b, Rgb a, Rgb bColour, double z) {
    const double depth = 3;
    // Stripes are about 2.5 wide, stretched to fill the wall exactly, with at least two. Each
    // slopes out by 3 and down by 2.5 from height z.
    const int stripes = std::max(2, int((b.x1 - b.x0) / 2.5));
    const double step = (b.x1 - b.x0) / stripes;
    for (int i = 0; i < stripes; ++i) {
        const double xa = b.x0 + i * step, xb = xa + step;
        c.Polygon({c.Iso(xa, b.y1, z), c.Iso(xb, b.y1, z), c.Iso(xb, b.y1 + depth, z - 2.5), c.Iso(xa, b.y1 + depth, z - 2.5)},
                  (i % 2 == 0 ? a : bColour).Shade(1.0));
    }
    const double stepY = (b.y1 - b.y0) / std::max(2, int((b.y1 - b.y0) / 2.5));
    int i = 0;
    // ya comes from repeated subtraction, so it may end a hair above y0; the 0.01 margin stops
    // that from adding an extra stripe.
    for (double ya = b.y1; ya > b.y0 + 0.01; ya -= stepY, ++i) {
        const double yb = ya - stepY;
        c.Polygon({c.Iso(b.x1, ya, z), c.Iso(b.x1, yb, z), c.Iso(b.x1 + depth, yb, z - 2.5), c.Iso(b.x1 + depth, ya, z - 2.5)},
                  (i % 2 == 0 ? a : bColour).Shade(0.75));
    }
}

void HexPath(cairo_t* cr, double cx, double cy, double radius) {
    for (int i = 0; i < 6; ++i) {
        // Starts at 90 degrees, which puts a corner at the top. The radius runs to the corners: 10
        // gives a shape 20 high and about 17.3 wide. Only the path is built, and painting is left
        // to the caller.
        const double a = kPi / 2 + i * kPi / 3;
        const double x = cx + radius * std::cos(a);
        const double y = cy - radius * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void FlatHexPath(cairo_t* cr, double cx, double cy, double radius) {
    for (int i = 0; i < 6; ++i) {
        // Starting at 0 degrees puts corners at the left and right and flat edges at top and
        // bottom, so width and height swap compared with HexPath.
        const double a = i * kPi / 3;
        const double x = cx + radius * std::cos(a);
        const double y = cy - radius * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the corner arcs overlap, so it is cut down:
    // 10 on a 30 by 12 box becomes 6 and gives rounded ends.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, the first arc would be joined by a line to any earlier point. The
    // straight sides need no calls of their own, because cairo_arc draws a line from the end of
    // one corner to the start of the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

}  // namespace veltrane::assets::art
