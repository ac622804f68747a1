/*
 * Draws small one-colour pictograms as cairo vector paths and finds them by name. FindGlyph looks
 * a name up in a table that is built on first use and hands back a drawing function, which the
 * caller runs with a context and an ink colour. Shapes are laid out around (0, 0) with y
 * downwards, reaching roughly 17 units each way, so position and size come from the transform set
 * beforehand. A drawing function alternates between building a path and painting it; painting
 * empties the path, and later paint lies over earlier. The context is the only shared state, so a
 * path left pending by the caller would join the first shape.
 */
#include "glyphs.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace veltrane::assets::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Adds one closed sub-path and paints nothing. Several calls can therefore pile up before a single
// Fill, as Tag does with a polygon and a circle, or FastForward with two triangles.
void Poly(cairo_t* cr, std::initializer_list<Pt> pts) {
    bool first = true;
    for (const Pt& p : pts) {
        if (first) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

// Paints the pending path under the context's current fill rule and then clears it, so the next
// shape starts from nothing. An alpha below 1 gives a second tone from the same ink, which is how
// faces and layers are told apart.
void Fill(cairo_t* cr, Rgb ink, double alpha = 1) {
    SetColour(cr, ink, alpha);
    cairo_fill(cr);
}

// Outlines the pending path and clears it. The width is measured in the transform in force at this
// call, not the one the path was built under. Round caps reach half the width beyond open ends, so
// a line of width 5 gains 2.5 units at each end.
void Stroke(cairo_t* cr, Rgb ink, double width) {
    SetColour(cr, ink);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Circle(cairo_t* cr, double x, double y, double r) {
    // Without a new sub-path cairo_arc would draw a straight line from the current point to the
    // start of the circle, which would spoil shapes that put several circles in one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// The head is a circle and the shoulders a closed curve, both multiplied by s around (x, 0).
// People uses this to set two figures at x = -7 and 7 with s = 0.8.
void Person(cairo_t* cr, Rgb ink, double x = 0, double s = 1) {
    Circle(cr, x, -9 * s, 5 * s);
    Fill(cr, ink);
    cairo_move_to(cr, x - 9 * s, 14 * s);
    cairo_curve_to(cr, x - 9 * s, -2 * s, x + 9 * s, -2 * s, x + 9 * s, 14 * s);
    cairo_close_path(cr);
    Fill(cr, ink);
}

// Walks ten corners 36 degrees apart, starting straight up and alternating between the full radius
// and 0.42 of it.
void Star(cairo_t* cr, Rgb ink, double r = 17) {
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 ? r * 0.42 : r;
        // The centre is moved down by 1 because a five-pointed star reaches higher than it hangs:
        // with r = 17 the points span -17 to about 13.8, which the shift turns into -16 to 14.8.
        if (i == 0) cairo_move_to(cr, rr * std::cos(a), rr * std::sin(a) + 1);
        else cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a) + 1);
    }
    cairo_close_path(cr);
    Fill(cr, ink);
}

// Goes round in 16 steps of 22.5 degrees, each an edge at one radius: even steps at r, odd ones at
// 0.78 r. That makes eight teeth; with r = 15 the tips lie at 15 and the gaps at 11.7.
void Gear(cairo_t* cr, Rgb ink, double r = 15) {
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        const double rr = i % 2 ? r * 0.78 : r;
        const double a0 = a - kPi / 16, a1 = a + kPi / 16;
        if (i == 0) cairo_move_to(cr, rr * std::cos(a0), rr * std::sin(a0));
        cairo_line_to(cr, rr * std::cos(a0), rr * std::sin(a0));
        cairo_line_to(cr, rr * std::cos(a1), rr * std::sin(a1));
    }
    cairo_close_path(cr);
    Circle(cr, 0, 0, r * 0.35);
    // Under the even-odd rule the inner circle, lying inside the toothed outline, becomes a hole.
    // The rule is context state, so it is set back afterwards; shapes built from overlapping
    // parts, such as Cross, need the winding rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(cr, ink);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Bolt(cairo_t* cr, Rgb ink) {
    Poly(cr, {{3, -17}, {-10, 2}, {-1, 2}, {-4, 17}, {10, -3}, {1, -3}});
    Fill(cr, ink);
}

void Drop(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, 0, -17);
    cairo_curve_to(cr, 6, -7, 12, -1, 12, 5);
    cairo_arc(cr, 0, 5, 12, 0, kPi);
    cairo_curve_to(cr, -12, -1, -6, -7, 0, -17);
    Fill(cr, ink);
}

void House(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-14, -1}, {0, -14}, {14, -1}, {10, -1}, {10, 14}, {-10, 14}, {-10, -1}});
    Fill(cr, ink);
}

// Three towers with rows of windows cut out of them.
void Buildings(cairo_t* cr, Rgb ink) {
    cairo_rectangle(cr, -17, 0, 9, 15);
    cairo_rectangle(cr, -6, -8, 10, 23);
    cairo_rectangle(cr, 6, -16, 11, 31);
    // The rows start at y = -12, -7, -2, 3 and 8. The two tests skip rows that would lie above the
    // lower towers: the left and middle ones get windows from y = -2 on, the right one in all five
    // rows.
    for (double y = -12; y < 12; y += 5) {
        if (y > -4) cairo_rectangle(cr, -14.5, y + 3, 4, 2);
        if (y > -6) cairo_rectangle(cr, -3.5, y, 5, 2);
        cairo_rectangle(cr, 9, y - 1, 5, 2);
    }
    // A window is cut out only because it lies inside exactly one tower. The towers must not
    // overlap each other, or the overlap would turn into a hole too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(cr, ink);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Three separate faces with narrow gaps between them, so the edges read without an outline.
// Falling alpha (1, 0.8, 0.62) stands in for light on the top, left and right.
void Box3D(cairo_t* cr, Rgb ink) {
    Poly(cr, {{0, -15}, {15, -7}, {0, 1}, {-15, -7}});
    Fill(cr, ink);
    Poly(cr, {{-15, -5}, {-1, 3}, {-1, 17}, {-15, 9}});
    Fill(cr, ink, 0.8);
    Poly(cr, {{15, -5}, {1, 3}, {1, 17}, {15, 9}});
    Fill(cr, ink, 0.62);
}

void Bag(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -13, -5, 26, 21, 3);
    Fill(cr, ink);
    // With y downwards, the angles from pi to 2 pi run over the top, so this is the upper half of
    // a circle. The path is empty after the fill, hence no line leads to the start of the arc.
    cairo_arc(cr, 0, -5, 7, kPi, 2 * kPi);
    Stroke(cr, ink, 3);
}

void Briefcase(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -15, -7, 30, 21, 3);
    Fill(cr, ink);
    RoundedRect(cr, -6, -13, 12, 8, 2);
    Stroke(cr, ink, 3);
}

void Tag(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-15, -3}, {-3, -15}, {15, -15}, {15, 3}, {3, 15}});
    // The hole for the string must share a path with the body, as even-odd can only cut within one
    // fill.
    Circle(cr, 8, -8, 2.8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(cr, ink);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Footprints(cairo_t* cr, Rgb ink) {
    for (int i = 0; i < 2; ++i) {
        // The first print stands at (-6, 4), the second at (6, -6), so one is a step ahead of the
        // other.
        const double x = i ? 6 : -6, y = i ? -6 : 4;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Squeezes the circle of radius 8 into a sole 4.4 wide and 8 long, measured from its
        // centre. The path keeps its shape after cairo_restore, since the path is not part of the
        // saved state, and the heel below is then drawn round.
        cairo_scale(cr, 0.55, 1);
        Circle(cr, 0, 0, 8);
        cairo_restore(cr);
        Fill(cr, ink);
        Circle(cr, x, y + 11, 3.4);
        Fill(cr, ink);
    }
}

void GradCap(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-17, -4}, {0, -12}, {17, -4}, {0, 4}});
    Fill(cr, ink);
    Poly(cr, {{-10, 0}, {10, 0}, {10, 10}, {0, 14}, {-10, 10}});
    Fill(cr, ink, 0.85);
    cairo_move_to(cr, 14, -3);
    cairo_line_to(cr, 14, 10);
    Stroke(cr, ink, 1.6);
}

void BigArrow(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-7, -17}, {7, -17}, {7, 0}, {15, 0}, {0, 17}, {-15, 0}, {-7, 0}});
    Fill(cr, ink);
}

// A hand pointing left with its forefinger, the cuff on the right.
void PointingHand(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -17, -11, 21, 7, 3.5);
    Fill(cr, ink);
    RoundedRect(cr, -4, -9, 16, 20, 5);
    Fill(cr, ink);
    cairo_rectangle(cr, 11, -8, 6, 18);
    // The cuff and the finger lines are darkened shades of the ink instead of lower alphas, so
    // they stay visible on top of the opaque hand.
    Fill(cr, ink.Shade(0.8));
    // The folded fingers, one line each.
    for (int i = 0; i < 3; ++i) {
        // The lines lie at y = -2, 2.5 and 7. Each starts with its own move, so one stroke after
        // the loop draws all three without joining them.
        cairo_move_to(cr, -3, -2 + i * 4.5);
        cairo_line_to(cr, 3, -2 + i * 4.5);
    }
    Stroke(cr, ink.Shade(0.55), 1.4);
}

void ArrowRight(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-16, -6}, {2, -6}, {2, -14}, {17, 0}, {2, 14}, {2, 6}, {-16, 6}});
    Fill(cr, ink);
}

// Two plots trading places: an arrow each way, one above the other.
void Swap(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-15, -11}, {4, -11}, {4, -17}, {16, -8}, {4, 1}, {4, -5}, {-15, -5}});
    Fill(cr, ink);
    // The same arrow turned by 180 degrees about the origin: the tip (16, -8) becomes (-16, 8). A
    // change to one arrow has to be mirrored in the other.
    Poly(cr, {{15, 5}, {-4, 5}, {-4, -1}, {-16, 8}, {-4, 17}, {-4, 11}, {15, 11}});
    Fill(cr, ink);
}

void Exclamation(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-3.5, -16}, {3.5, -16}, {2, 5}, {-2, 5}});
    Fill(cr, ink);
    Circle(cr, 0, 11.5, 3.6);
    Fill(cr, ink);
}

void Hourglass(cairo_t* cr, Rgb ink) {
    // The two inner corners at x = 2 and -2 leave a neck 4 units wide. Only the outline is
    // stroked; the sand at the bottom is a shape of its own.
    Poly(cr, {{-11, -15}, {11, -15}, {2, 0}, {11, 15}, {-11, 15}, {-2, 0}});
    Stroke(cr, ink, 2.6);
    Poly(cr, {{-6, 12}, {6, 12}, {0, 4}});
    Fill(cr, ink);
}

void TruckGlyph(cairo_t* cr, Rgb ink) {
    cairo_rectangle(cr, -17, -9, 20, 16);
    Fill(cr, ink);
    Poly(cr, {{5, -4}, {12, -4}, {17, 2}, {17, 7}, {5, 7}});
    Fill(cr, ink, 0.85);
    Circle(cr, -10, 10, 4);
    Circle(cr, 10, 10, 4);
    Fill(cr, ink);
}

void Book(cairo_t* cr, Rgb ink) {
    // Both pages share the spine from (0, -10) to (0, 16); the lighter alpha of the right page is
    // what shows the fold.
    Poly(cr, {{0, -10}, {-16, -14}, {-16, 12}, {0, 16}});
    Fill(cr, ink);
    Poly(cr, {{0, -10}, {16, -14}, {16, 12}, {0, 16}});
    Fill(cr, ink, 0.8);
}

void FactoryGlyph(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-17, 15}, {-17, -2}, {-7, -8}, {-7, -2}, {3, -8}, {3, -2}, {13, -8}, {13, -16}, {17, -16}, {17, 15}});
    Fill(cr, ink);
}

void HardHat(cairo_t* cr, Rgb ink) {
    cairo_arc(cr, 0, 4, 13, kPi, 2 * kPi);
    // Closing the half circle draws the flat lower edge at y = 4, which the brim then covers.
    cairo_close_path(cr);
    Fill(cr, ink);
    RoundedRect(cr, -17, 3, 34, 6, 2);
    Fill(cr, ink);
    cairo_rectangle(cr, -2, -11, 4, 8);
    Fill(cr, ink, 0.7);
}

void Shield(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, 0, -17);
    cairo_line_to(cr, 14, -11);
    cairo_curve_to(cr, 14, 4, 8, 12, 0, 17);
    cairo_curve_to(cr, -8, 12, -14, 4, -14, -11);
    cairo_close_path(cr);
    Fill(cr, ink);
}

void Flame(cairo_t* cr, Rgb ink) {
    // The last curve ends at the starting point (0, -17), so the outline is closed without an
    // explicit close.
    cairo_move_to(cr, 0, -17);
    cairo_curve_to(cr, 4, -8, 14, -2, 12, 7);
    cairo_curve_to(cr, 10, 14, 4, 17, 0, 17);
    cairo_curve_to(cr, -6, 17, -12, 13, -12, 5);
    cairo_curve_to(cr, -12, -2, -6, -4, -4, -10);
    cairo_curve_to(cr, -2, -6, 0, -6, 0, -17);
    Fill(cr, ink);
}

void Cross(cairo_t* cr, Rgb ink) {
    // The bars overlap in the middle. Both rectangles run the same way round, so the winding rule
    // keeps the overlap filled; even-odd would leave a square hole there.
    cairo_rectangle(cr, -5, -15, 10, 30);
    cairo_rectangle(cr, -15, -5, 30, 10);
    Fill(cr, ink);
}

void TreeGlyph(cairo_t* cr, Rgb ink) {
    Circle(cr, 0, -5, 11);
    Fill(cr, ink);
    cairo_rectangle(cr, -2.5, 4, 5, 13);
    Fill(cr, ink);
}

void TrafficLight(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -7, -17, 14, 30, 4);
    Stroke(cr, ink, 2.4);
    for (int i = 0; i < 3; ++i) {
        // The lamps sit at y = -10, -2 and 6, inside the stroked housing that spans -17 to 13.
        Circle(cr, 0, -10 + i * 8, 3);
        Fill(cr, ink);
    }
    cairo_move_to(cr, 0, 13);
    cairo_line_to(cr, 0, 17);
    Stroke(cr, ink, 2.4);
}

void HouseUp(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-16, 2}, {-5, -8}, {6, 2}, {3, 2}, {3, 15}, {-13, 15}, {-13, 2}});
    Fill(cr, ink);
    Poly(cr, {{11, -17}, {18, -8}, {14, -8}, {14, 4}, {8, 4}, {8, -8}, {4, -8}});
    Fill(cr, ink);
}

void Cloud(cairo_t* cr, Rgb ink) {
    // Three puffs and a flat base merge into one silhouette under the winding rule. The base ends
    // at y = 13, level with the bottom of the right puff (6 + 7).
    Circle(cr, -8, 4, 8);
    Circle(cr, 2, -2, 10);
    Circle(cr, 10, 6, 7);
    cairo_rectangle(cr, -8, 4, 18, 9);
    Fill(cr, ink);
}

void Coins(cairo_t* cr, Rgb ink) {
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // The coins are stacked from the bottom up at y = 11, 4 and -3. Each is an ellipse 8.8
        // high but only 7 above the last, so they overlap, and the falling alpha sets them apart.
        cairo_translate(cr, -4, 11 - i * 7);
        cairo_scale(cr, 1, 0.4);
        Circle(cr, 0, 0, 11);
        cairo_restore(cr);
        Fill(cr, ink, 1 - 0.12 * i);
    }
    Circle(cr, 10, -6, 8);
    Fill(cr, ink);
}

void Smile(cairo_t* cr, Rgb ink) {
    Circle(cr, 0, 0, 16);
    Stroke(cr, ink, 2.8);
    Circle(cr, -5.5, -4, 2.2);
    Circle(cr, 5.5, -4, 2.2);
    Fill(cr, ink);
    // Angles from 0.2 pi to 0.8 pi pass through the bottom of the circle because y points down,
    // which gives an upturned mouth.
    cairo_arc(cr, 0, 1, 9, 0.2 * kPi, 0.8 * kPi);
    Stroke(cr, ink, 2.6);
}

void Sliders(cairo_t* cr, Rgb ink) {
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -14, -10 + i * 10);
        cairo_line_to(cr, 14, -10 + i * 10);
    }
    // The rails are stroked before the knobs so that the knobs lie on top of them.
    Stroke(cr, ink, 2.4);
    const double knobs[3] = {-6, 6, -1};
    for (int i = 0; i < 3; ++i) {
        Circle(cr, knobs[i], -10 + i * 10, 4);
        Fill(cr, ink);
    }
}

void Chart(cairo_t* cr, Rgb ink) {
    cairo_rectangle(cr, -14, 2, 7, 13);
    cairo_rectangle(cr, -4, -6, 7, 21);
    cairo_rectangle(cr, 6, -15, 7, 30);
    Fill(cr, ink);
}

void Funnel(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-16, -14}, {16, -14}, {4, 1}, {4, 15}, {-4, 11}, {-4, 1}});
    Fill(cr, ink);
}

void BusGlyph(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -13, -16, 26, 28, 4);
    Fill(cr, ink);
    cairo_rectangle(cr, -10, -11, 20, 10);
    // Windows are a translucent black laid over the ink, not a hole, so they keep the tint of the
    // ink and hide whatever is behind the glyph.
    Fill(cr, Hex(0x000000), 0.35);
    Circle(cr, -8, 14, 3);
    Circle(cr, 8, 14, 3);
    Fill(cr, ink);
}

void TrainGlyph(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -12, -17, 24, 28, 7);
    Fill(cr, ink);
    cairo_rectangle(cr, -8, -12, 16, 9);
    Fill(cr, Hex(0x000000), 0.35);
    cairo_move_to(cr, -8, 12);
    cairo_line_to(cr, -13, 18);
    cairo_move_to(cr, 8, 12);
    cairo_line_to(cr, 13, 18);
    Stroke(cr, ink, 2.6);
}

void Anchor(cairo_t* cr, Rgb ink) {
    Circle(cr, 0, -13, 3.5);
    Stroke(cr, ink, 2.4);
    cairo_move_to(cr, 0, -9);
    cairo_line_to(cr, 0, 16);
    cairo_move_to(cr, -8, -4);
    cairo_line_to(cr, 8, -4);
    Stroke(cr, ink, 3);
    // The fluke arc is the lower part of a circle of radius 13 around (0, 4), so its lowest point,
    // y = 17, lies just below the end of the shank at 16.
    cairo_arc(cr, 0, 4, 13, 0.15 * kPi, 0.85 * kPi);
    Stroke(cr, ink, 3);
}

void BuoyGlyph(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-9, 8}, {-4, -12}, {4, -12}, {9, 8}});
    Fill(cr, ink);
    cairo_move_to(cr, -16, 13);
    cairo_curve_to(cr, -8, 9, -4, 17, 0, 13);
    cairo_curve_to(cr, 4, 9, 8, 17, 16, 13);
    Stroke(cr, ink, 2.4);
}

void Arch(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, -17, 15);
    cairo_line_to(cr, -17, 0);
    // The line before it already stands at (-17, 0), where the arc begins, so the leg runs into
    // the curve without a kink or a gap.
    cairo_arc(cr, 0, 0, 17, kPi, 2 * kPi);
    cairo_line_to(cr, 17, 15);
    cairo_line_to(cr, 9, 15);
    cairo_line_to(cr, 9, 2);
    // The inner curve is followed backwards, from right to left over the top. A plain cairo_arc
    // from 0 to pi would go through the bottom instead and bulge into the opening. The crown is 10
    // thick: outer top at -17, inner top at 2 - 9 = -7.
    cairo_arc_negative(cr, 0, 2, 9, 0, kPi);
    cairo_line_to(cr, -9, 15);
    cairo_close_path(cr);
    Fill(cr, ink);
}

void Wheat(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, 0, 17);
    cairo_line_to(cr, 0, -16);
    Stroke(cr, ink, 2);
    for (int i = 0; i < 4; ++i) {
        // One grain on each side of the stalk: s flips both the offset and the tilt, so the pair
        // is a mirror image.
        for (int s = -1; s <= 1; s += 2) {
            cairo_save(cr);
            cairo_translate(cr, s * 4, -10 + i * 6);
            // Rotating before scaling in the code means that a point is squeezed first and turned
            // afterwards, so the grain is a true ellipse of 2.25 by 4.5 leaning outwards at the
            // top. The other order would skew it.
            cairo_rotate(cr, s * 0.6);
            cairo_scale(cr, 0.5, 1);
            Circle(cr, 0, 0, 4.5);
            cairo_restore(cr);
            Fill(cr, ink);
        }
    }
}

void Fish(cairo_t* cr, Rgb ink) {
    cairo_save(cr);
    // Flattens the body to 13 by 7.8 around x = -2, so it ends at x = 11. The tail starts at x =
    // 9, inside the body, which leaves no gap.
    cairo_scale(cr, 1, 0.6);
    Circle(cr, -2, 0, 13);
    cairo_restore(cr);
    Fill(cr, ink);
    Poly(cr, {{9, 0}, {18, -8}, {18, 8}});
    Fill(cr, ink);
}

void Planks(cairo_t* cr, Rgb ink) {
    for (int i = 0; i < 3; ++i) {
        // Boards 7 high at a pitch of 9 leave gaps of 2 units between them.
        RoundedRect(cr, -16, -13 + i * 9, 32, 7, 1.5);
        Fill(cr, ink, 1 - 0.12 * i);
    }
}

void Sack(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, -6, -12);
    cairo_line_to(cr, 6, -12);
    cairo_curve_to(cr, 16, -2, 16, 16, 0, 16);
    cairo_curve_to(cr, -16, 16, -16, -2, -6, -12);
    Fill(cr, ink);
    cairo_move_to(cr, -7, -16);
    cairo_line_to(cr, 7, -16);
    Stroke(cr, ink, 3);
}

void Can(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -11, -14, 22, 29, 4);
    Fill(cr, ink);
    // The label has exactly the width of the body, so the dark band does not spill over its sides.
    cairo_rectangle(cr, -11, -6, 22, 12);
    Fill(cr, Hex(0x000000), 0.25);
}

void Wafer(cairo_t* cr, Rgb ink) {
    Circle(cr, 0, 0, 16);
    Fill(cr, ink);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, i * 6, -13);
        cairo_line_to(cr, i * 6, 13);
        cairo_move_to(cr, -13, i * 6);
        cairo_line_to(cr, 13, i * 6);
    }
    // The grid is painted here directly because Stroke takes no alpha. All its lines belong to one
    // stroke, so the crossings do not come out darker than the rest.
    SetColour(cr, Hex(0x000000), 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Ingot(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-16, 10}, {-10, -4}, {10, -4}, {16, 10}});
    Fill(cr, ink);
    // The upper face shares its lower edge, from (-10, -4) to (10, -4), with the front, and is
    // told apart by alpha alone.
    Poly(cr, {{-10, -4}, {-6, -12}, {6, -12}, {10, -4}});
    Fill(cr, ink, 0.75);
}

void Barrel(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -11, -16, 22, 32, 5);
    Fill(cr, ink);
    cairo_rectangle(cr, -11, -7, 22, 2.5);
    cairo_rectangle(cr, -11, 5, 22, 2.5);
    Fill(cr, Hex(0x000000), 0.3);
}

void Jerrycan(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-12, -10}, {4, -10}, {12, -2}, {12, 16}, {-12, 16}});
    Fill(cr, ink);
    cairo_rectangle(cr, -10, -16, 10, 5);
    Fill(cr, ink);
    Poly(cr, {{6, -14}, {10, -14}, {12, -8}, {8, -8}});
    Fill(cr, ink);
}

void Chair(cairo_t* cr, Rgb ink) {
    cairo_rectangle(cr, -10, -17, 5, 34);
    cairo_rectangle(cr, -10, 0, 20, 5);
    cairo_rectangle(cr, 6, 0, 4, 17);
    Fill(cr, ink);
}

void IBeam(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-15, -14}, {15, -14}, {15, -9}, {4, -9}, {4, 9}, {15, 9}, {15, 14}, {-15, 14}, {-15, 9}, {-4, 9},
              {-4, -9}, {-15, -9}});
    Fill(cr, ink);
}

void Chip(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -10, -10, 20, 20, 2);
    Fill(cr, ink);
    // Each pass adds one pin on every side, at -6, 0 and 6 along it, starting at the edge of the
    // body (10) and ending at 16.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 6, -10);
        cairo_line_to(cr, i * 6, -16);
        cairo_move_to(cr, i * 6, 10);
        cairo_line_to(cr, i * 6, 16);
        cairo_move_to(cr, -10, i * 6);
        cairo_line_to(cr, -16, i * 6);
        cairo_move_to(cr, 10, i * 6);
        cairo_line_to(cr, 16, i * 6);
    }
    Stroke(cr, ink, 2);
}

void Phone(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -9, -17, 18, 34, 4);
    Fill(cr, ink);
    cairo_rectangle(cr, -6.5, -12, 13, 21);
    Fill(cr, Hex(0x000000), 0.35);
}

void CarGlyph(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-17, 8}, {-17, 0}, {-9, -1}, {-5, -9}, {7, -9}, {12, -1}, {17, 0}, {17, 8}});
    Fill(cr, ink);
    Circle(cr, -9, 9, 4.2);
    Circle(cr, 9, 9, 4.2);
    Fill(cr, ink);
}

void Bulldozer(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -12, 3, 22, 11, 5);
    Stroke(cr, ink, 2.6);
    cairo_rectangle(cr, -10, -6, 14, 9);
    cairo_rectangle(cr, -6, -14, 8, 8);
    Fill(cr, ink);
    Poly(cr, {{12, -8}, {17, -10}, {17, 14}, {12, 12}});
    Fill(cr, ink);
}

void Palette(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, 0, -15);
    cairo_curve_to(cr, 14, -15, 18, -2, 14, 6);
    cairo_curve_to(cr, 10, 12, 4, 4, 2, 10);
    cairo_curve_to(cr, 0, 16, -4, 16, -8, 14);
    cairo_curve_to(cr, -18, 8, -16, -15, 0, -15);
    Fill(cr, ink);
    // These four colours are fixed and do not follow the ink, unlike most of the glyph colours
    // here.
    const Rgb dots[4] = {Hex(0xd9483b), Hex(0x3a90d1), Hex(0xf0b429), Hex(0x3f9a5a)};
    const double pos[4][2] = {{-7, -7}, {1, -9}, {8, -4}, {-9, 3}};
    for (int i = 0; i < 4; ++i) {
        Circle(cr, pos[i][0], pos[i][1], 2.6);
        Fill(cr, dots[i]);
    }
}

void Globe(cairo_t* cr, Rgb ink) {
    Circle(cr, 0, 0, 15);
    Stroke(cr, ink, 2.4);
    cairo_save(cr);
    cairo_scale(cr, 0.45, 1);
    Circle(cr, 0, 0, 15);
    // The narrow transform is dropped before stroking, so the meridian is an ellipse of 6.75 by 15
    // with a line of even width. Stroking inside the scale would thin it at the sides.
    cairo_restore(cr);
    Stroke(cr, ink, 2);
    cairo_move_to(cr, -15, 0);
    cairo_line_to(cr, 15, 0);
    // At 8 units from the equator the circle of radius 15 is about 12.7 wide on each side, so ends
    // at 12 just meet its line.
    cairo_move_to(cr, -12, -8);
    cairo_line_to(cr, 12, -8);
    cairo_move_to(cr, -12, 8);
    cairo_line_to(cr, 12, 8);
    Stroke(cr, ink, 1.6);
}

void Pause(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -11, -14, 8, 28, 2);
    RoundedRect(cr, 3, -14, 8, 28, 2);
    Fill(cr, ink);
}

void FastForward(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-16, -12}, {0, 0}, {-16, 12}});
    Poly(cr, {{0, -12}, {16, 0}, {0, 12}});
    Fill(cr, ink);
}

void Eye(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, -17, 0);
    cairo_curve_to(cr, -8, -12, 8, -12, 17, 0);
    cairo_curve_to(cr, 8, 12, -8, 12, -17, 0);
    Stroke(cr, ink, 2.6);
    Circle(cr, 0, 0, 5.5);
    Fill(cr, ink);
}

void Bug(cairo_t* cr, Rgb ink) {
    cairo_save(cr);
    cairo_scale(cr, 0.75, 1);
    Circle(cr, 0, 3, 12);
    cairo_restore(cr);
    Fill(cr, ink);
    Circle(cr, 0, -11, 5);
    Fill(cr, ink);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, -9, 3 + i * 6);
        // The legs fan out: their outer ends are 8 apart while the inner ones are 6 apart.
        cairo_line_to(cr, -16, 1 + i * 8);
        cairo_move_to(cr, 9, 3 + i * 6);
        cairo_line_to(cr, 16, 1 + i * 8);
    }
    Stroke(cr, ink, 2);
}

void Document(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-12, -17}, {5, -17}, {12, -10}, {12, 17}, {-12, 17}});
    Fill(cr, ink);
    for (int i = 0; i < 4; ++i) cairo_rectangle(cr, -8, -8 + i * 6, 16, 2);
    Fill(cr, Hex(0x000000), 0.3);
}

void Trophy(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, -11, -15);
    cairo_line_to(cr, 11, -15);
    cairo_curve_to(cr, 11, 0, 6, 4, 0, 4);
    cairo_curve_to(cr, -6, 4, -11, 0, -11, -15);
    Fill(cr, ink);
    cairo_arc(cr, -11, -8, 5, 0.5 * kPi, 1.5 * kPi);
    // The path still ends at (-11, -13), so cairo joins the two handles with a line to (11, -13).
    // It runs across the filled cup in the same ink and does not show.
    cairo_arc(cr, 11, -8, 5, -0.5 * kPi, 0.5 * kPi);
    Stroke(cr, ink, 2.4);
    cairo_rectangle(cr, -2.5, 4, 5, 7);
    cairo_rectangle(cr, -9, 11, 18, 5);
    Fill(cr, ink);
}

void Scales(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, 0, -16);
    cairo_line_to(cr, 0, 14);
    cairo_move_to(cr, -14, -10);
    cairo_line_to(cr, 14, -10);
    cairo_move_to(cr, -8, 16);
    cairo_line_to(cr, 8, 16);
    Stroke(cr, ink, 2.4);
    cairo_arc(cr, -12, 0, 6, 0, kPi);
    // Closing turns the lower half circle into a pan with a flat rim. The second arc is then
    // joined from the start of the first pan, but that line lies along y = 0 like the rims and
    // encloses no extra area.
    cairo_close_path(cr);
    cairo_arc(cr, 12, 0, 6, 0, kPi);
    cairo_close_path(cr);
    Fill(cr, ink);
}

void Crown(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-16, 12}, {-16, -8}, {-8, 0}, {0, -14}, {8, 0}, {16, -8}, {16, 12}});
    Fill(cr, ink);
}

void FlagGlyph(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, -12, 17);
    cairo_line_to(cr, -12, -16);
    Stroke(cr, ink, 2.6);
    cairo_move_to(cr, -11, -15);
    cairo_curve_to(cr, -2, -19, 4, -11, 15, -14);
    cairo_line_to(cr, 15, 1);
    cairo_curve_to(cr, 4, 4, -2, -4, -11, 0);
    cairo_close_path(cr);
    Fill(cr, ink);
}

void Magnifier(cairo_t* cr, Rgb ink) {
    Circle(cr, -3, -3, 10);
    Stroke(cr, ink, 3.4);
    // The handle starts where the lens ends on the diagonal: -3 + 10 x 0.707 is about 4.
    cairo_move_to(cr, 4, 4);
    cairo_line_to(cr, 15, 15);
    Stroke(cr, ink, 5);
}

void Wrench(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, -12, 12);
    cairo_line_to(cr, 6, -6);
    Stroke(cr, ink, 5);
    Circle(cr, 9, -9, 7);
    Fill(cr, ink);
    Poly(cr, {{9, -9}, {14, -18}, {18, -14}});
    SetColour(cr, Hex(0x000000));
    // The jaw is cut after the head is filled. CLEAR makes the pixels of the triangle transparent
    // whatever the source colour, including anything painted there before on the same target. The
    // operator stays in the context, so it is put back to OVER, or later drawing would erase as
    // well.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Flask(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-4, -16}, {4, -16}, {4, -5}, {14, 14}, {-14, 14}, {-4, -5}});
    Fill(cr, ink);
    Poly(cr, {{-9, 6}, {9, 6}, {12, 12}, {-12, 12}});
    Fill(cr, Hex(0x000000), 0.25);
}

void Padlock(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -12, -3, 24, 19, 3);
    Fill(cr, ink);
    cairo_arc(cr, 0, -4, 8, kPi, 2 * kPi);
    Stroke(cr, ink, 3.4);
}

void RefreshArrows(cairo_t* cr, Rgb ink) {
    // Both arcs span 0.8 pi and run clockwise on screen, the first along the bottom to the left,
    // the second over the top to the right. The gaps after their ends leave room for the
    // arrowheads, which point up on the left and down on the right.
    cairo_arc(cr, 0, 0, 12, 0.15 * kPi, 0.95 * kPi);
    Stroke(cr, ink, 3.2);
    cairo_arc(cr, 0, 0, 12, 1.15 * kPi, 1.95 * kPi);
    Stroke(cr, ink, 3.2);
    Poly(cr, {{-17, 0}, {-7, 0}, {-12, -7}});
    Poly(cr, {{17, 0}, {7, 0}, {12, 7}});
    Fill(cr, ink);
}

void UpArrow(cairo_t* cr, Rgb ink) {
    Poly(cr, {{0, -16}, {14, 0}, {6, 0}, {6, 15}, {-6, 15}, {-6, 0}, {-14, 0}});
    Fill(cr, ink);
}

void Lamp(cairo_t* cr, Rgb ink) {
    Circle(cr, 0, 0, 14);
    Fill(cr, ink);
    // A translucent white spot towards the upper left gives the disc its shine, whatever the ink.
    Circle(cr, -4, -5, 5);
    Fill(cr, Hex(0xffffff), 0.55);
}

void HexCluster(cairo_t* cr, Rgb ink) {
    // The middle row has a pitch of 10; the rows 9 above and below it are shifted by half of that,
    // so their cells sit over the joints.
    const double pos[7][2] = {{0, 0}, {-10, 0}, {10, 0}, {-5, -9}, {5, -9}, {-5, 9}, {5, 9}};
    for (const auto& p : pos) {
        HexPath(cr, p[0], p[1], 5.2);
        Fill(cr, ink);
    }
}

void Dot(cairo_t* cr, Rgb ink) {
    HexPath(cr, 0, 0, 9);
    Fill(cr, ink);
    Circle(cr, 0, 0, 15);
    Stroke(cr, ink, 1.6);
}

void Bucket(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-14, -6}, {6, -6}, {3, 15}, {-11, 15}});
    Fill(cr, ink);
    cairo_arc(cr, -4, -6, 10, kPi, 2 * kPi);
    Stroke(cr, ink, 2);
    cairo_move_to(cr, 8, -4);
    cairo_curve_to(cr, 16, 0, 16, 8, 13, 12);
    Stroke(cr, ink, 3);
}

void Radiation(cairo_t* cr, Rgb ink) {
    for (int i = 0; i < 3; ++i) {
        // The blades point to -90, 30 and 150 degrees, and each is one radian wide, about 57
        // degrees.
        const double a = -kPi / 2 + i * 2 * kPi / 3;
        // Starting at the centre makes cairo_arc add the straight side of the blade, and closing
        // adds the other. Without the move the blades would be joined to each other.
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 16, a - 0.5, a + 0.5);
        cairo_close_path(cr);
    }
    Fill(cr, ink);
    Circle(cr, 0, 0, 3.5);
    Fill(cr, ink);
}

void Dice(cairo_t* cr, Rgb ink) {
    RoundedRect(cr, -14, -14, 28, 28, 5);
    Fill(cr, ink);
    const double pips[5][2] = {{-7, -7}, {7, -7}, {0, 0}, {-7, 7}, {7, 7}};
    for (const auto& p : pips) {
        Circle(cr, p[0], p[1], 2.6);
        Fill(cr, Hex(0x000000), 0.55);
    }
}

void Ship(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-17, 4}, {17, 4}, {11, 14}, {-12, 14}});
    Fill(cr, ink);
    cairo_rectangle(cr, -10, -4, 8, 8);
    cairo_rectangle(cr, 0, -10, 8, 14);
    Fill(cr, ink, 0.8);
}

void Skyline(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-17, 16}, {-17, 0}, {-11, 0}, {-11, -10}, {-5, -10}, {-5, 4}, {0, 4}, {0, -17}, {6, -17}, {6, -4},
              {11, -4}, {11, 6}, {17, 6}, {17, 16}});
    Fill(cr, ink);
}

void HexOutline(cairo_t* cr, Rgb ink) {
    HexPath(cr, 0, 0, 15);
    Stroke(cr, ink, 3);
    HexPath(cr, 0, 0, 7);
    Fill(cr, ink);
}

void Podium(cairo_t* cr, Rgb ink) {
    cairo_rectangle(cr, -6, -4, 12, 19);
    cairo_rectangle(cr, -17, 3, 11, 12);
    cairo_rectangle(cr, 6, 7, 11, 8);
    Fill(cr, ink);
    Star(cr, ink, 6);
}

void BrokenCoin(cairo_t* cr, Rgb ink) {
    Circle(cr, 0, 0, 15);
    Fill(cr, ink);
    // A zigzag sliver from above the coin to below it, erased in the same way as the jaw in
    // Wrench. It starts and ends at 17, beyond the radius of 15, so the crack goes right through.
    Poly(cr, {{-2, -17}, {4, -5}, {-3, 2}, {3, 17}, {1, 17}, {-5, 2}, {2, -5}, {-4, -17}});
    SetColour(cr, Hex(0x000000));
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Road(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-6, -16}, {6, -16}, {16, 16}, {-16, 16}});
    Fill(cr, ink);
    // Lane marks 6 long at a pitch of 10, starting at y = -12, -2 and 8.
    for (int i = 0; i < 3; ++i) cairo_rectangle(cr, -1.2, -12 + i * 10, 2.4, 6);
    Fill(cr, Hex(0x000000), 0.45);
}

void Mountains(cairo_t* cr, Rgb ink) {
    Poly(cr, {{-17, 14}, {-6, -8}, {1, 4}, {7, -14}, {17, 14}});
    Fill(cr, ink);
}

void Utility(cairo_t* cr, Rgb ink) {
    // Each part is drawn by its own function around a moved origin. Saving and restoring keeps the
    // second translation from adding to the first, and leaves the caller's transform as it was.
    cairo_save(cr);
    cairo_translate(cr, -5, -3);
    Gear(cr, ink, 10);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 9, 6);
    cairo_scale(cr, 0.5, 0.5);
    Drop(cr, ink);
    cairo_restore(cr);
}

// The table uses this for single characters at a fixed size of 30, which TextGlyph centres like
// any drawn shape.
void Letter(cairo_t* cr, Rgb ink, std::string_view text) { TextGlyph(cr, text, 30, ink); }

// Built once, on the first call, and kept for the life of the program. The transparent comparison
// std::less<> lets a string_view be looked up without making a std::string. The keys are what
// callers ask for and may differ from the function names, as with "Box" and Box3D; a key listed
// twice would be dropped without an error.
const std::map<std::string, Glyph, std::less<>>& Glyphs() {
    static const std::map<std::string, Glyph, std::less<>> glyphs = {
        {"Person", [](cairo_t* cr, Rgb ink) { Person(cr, ink); }},
        {"People",
         [](cairo_t* cr, Rgb ink) {
             Person(cr, ink, -7, 0.8);
             Person(cr, ink, 7, 0.8);
         }},
        {"Star", [](cairo_t* cr, Rgb ink) { Star(cr, ink); }},
        {"Gear", [](cairo_t* cr, Rgb ink) { Gear(cr, ink); }},
        {"Bolt", Bolt},
        {"Drop", Drop},
        {"House", House},
        {"Buildings", Buildings},
        {"Box", Box3D},
        {"Bag", Bag},
        {"Briefcase", Briefcase},
        {"Tag", Tag},
        {"Footprints", Footprints},
        {"GradCap", GradCap},
        {"BigArrow", BigArrow},
        {"ArrowRight", ArrowRight},
        {"Swap", Swap},
        {"PointingHand", PointingHand},
        {"Exclamation", Exclamation},
        {"Hourglass", Hourglass},
        {"Truck", TruckGlyph},
        {"Book", Book},
        {"Factory", FactoryGlyph},
        {"HardHat", HardHat},
        {"Shield", Shield},
        {"Flame", Flame},
        {"Cross", Cross},
        {"Tree", TreeGlyph},
        {"TrafficLight", TrafficLight},
        {"HouseUp", HouseUp},
        {"Cloud", Cloud},
        {"Coins", Coins},
        {"Smile", Smile},
        {"Sliders", Sliders},
        {"Chart", Chart},
        {"Funnel", Funnel},
        {"Bus", BusGlyph},
        {"Train", TrainGlyph},
        {"Anchor", Anchor},
        {"Buoy", BuoyGlyph},
        {"Arch", Arch},
        {"Wheat", Wheat},
        {"Fish", Fish},
        {"Planks", Planks},
        {"Sack", Sack},
        {"Can", Can},
        {"Wafer", Wafer},
        {"Ingot", Ingot},
        {"Barrel", Barrel},
        {"Jerrycan", Jerrycan},
        {"Chair", Chair},
        {"IBeam", IBeam},
        {"Chip", Chip},
        {"Phone", Phone},
        {"Car", CarGlyph},
        {"Bulldozer", Bulldozer},
        {"Palette", Palette},
        {"Globe", Globe},
        {"Pause", Pause},
        {"FastForward", FastForward},
        {"Eye", Eye},
        {"Bug", Bug},
        {"Document", Document},
        {"Trophy", Trophy},
        {"Scales", Scales},
        {"Crown", Crown},
        {"Flag", FlagGlyph},
        {"Magnifier", Magnifier},
        {"Wrench", Wrench},
        {"Flask", Flask},
        {"Padlock", Padlock},
        {"Refresh", RefreshArrows},
        {"UpArrow", UpArrow},
        {"Lamp", Lamp},
        {"HexCluster", HexCluster},
        {"Dot", Dot},
        {"Bucket", Bucket},
        {"Radiation", Radiation},
        {"Dice", Dice},
        {"Ship", Ship},
        {"Skyline", Skyline},
        {"HexOutline", HexOutline},
        {"Podium", Podium},
        {"BrokenCoin", BrokenCoin},
        {"Road", Road},
        {"Mountains", Mountains},
        {"Utility", Utility},
        {"Hash", [](cairo_t* cr, Rgb ink) { Letter(cr, ink, "#"); }},
        {"LetterM", [](cairo_t* cr, Rgb ink) { Letter(cr, ink, "M"); }},
        {"Question", [](cairo_t* cr, Rgb ink) { Letter(cr, ink, "?"); }},
        {"Info", [](cairo_t* cr, Rgb ink) { Letter(cr, ink, "i"); }},
        {"One", [](cairo_t* cr, Rgb ink) { Letter(cr, ink, "1"); }},
        {"Two", [](cairo_t* cr, Rgb ink) { Letter(cr, ink, "2"); }},
        {"Percent", [](cairo_t* cr, Rgb ink) { Letter(cr, ink, "%"); }},
    };
    return glyphs;
}

}  // namespace

// The match is exact, including case. An unknown name gives nullopt instead of a blank glyph, so
// the caller has to choose what happens then. The result is a copy of the table entry.
std::optional<Glyph> FindGlyph(std::string_view meaning) {
    const auto found = Glyphs().find(meaning);
    if (found == Glyphs().end()) return std::nullopt;
    return found->second;
}

// Centres the text on the origin by the box of its visible ink, not by its advance or baseline, so
// a short character sits in the middle just like a tall one. The font and size must be set before
// measuring, because the extents depend on them.
void TextGlyph(cairo_t* cr, std::string_view text, double size, Rgb ink) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    // A string_view need not end in a zero, which the cairo text calls require, so the text is
    // copied first.
    const std::string s(text);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // The bearings lead from the pen position to the corner of the ink box. With a width of 20 and
    // an x_bearing of 2 the pen starts at -12 and the ink covers -10 to 10; with a height of 22
    // and a y_bearing of -22 the baseline lies at 11.
    cairo_move_to(cr, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    SetColour(cr, ink);
    cairo_fill(cr);
}

}  // namespace veltrane::assets::art
