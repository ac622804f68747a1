// Zone buildings: residential, commercial, industrial and office zones, each at three wealth
// levels (materials and finish: worn and warm, clean and bright, glass, stone and gold) and four
// densities (a small building with its yard, a pair, a mid-rise block, a tower).

#include "painters.h"

#include <string>

namespace veltrane::assets::art {
namespace {

// Turns a zone name such as "2Res1_3" into a finished drawing. PaintZoneBuilding checks and splits
// the name, ParsePrefix reads the kind, wealth and look from the front part, and a painter for
// that kind (for Res and Com, also for that wealth) picks its scene by density. The scenes are
// fixed boxes plus details on one shared canvas, where later shapes are painted over earlier ones,
// so the order of the drawing calls is part of the picture. Most painters also share one random
// generator seeded from the name, so adding or moving a random draw changes the details drawn
// after it.
enum class Kind { Res, Com, Man, Office };

struct Style {
    Kind kind;
    int wealth;    // 1 low, 2 mid, 3 high
    // Stays false for wealth 3 homes, for shops above wealth 1, and for Man and Office, because
    // ParsePrefix refuses those names. Their painters therefore take no such argument.
    bool second;   // the alternative look of a kind and wealth ("2Res1", "2Res2", "2Com1")
};

// Peels the name from both ends: a leading "2" sets the second look, the last character gives the
// wealth, and what remains must match a kind exactly. "2Res1" leaves "Res" with wealth 1 and
// second set; "22Res1" fails, since one "2" is removed and "2Res" matches nothing.
std::optional<Style> ParsePrefix(std::string_view prefix) {
    const bool second = prefix.starts_with("2");
    if (second) prefix.remove_prefix(1);
    // Has to come after the "2" is removed and before back(), which is undefined on an empty view.
    // The input "2" becomes empty here.
    if (prefix.empty()) return std::nullopt;
    const char last = prefix.back();
    if (last < '1' || last > '3') return std::nullopt;
    const int wealth = last - '0';
    prefix.remove_suffix(1);
    Kind kind;
    if (prefix == "Res") kind = Kind::Res;
    else if (prefix == "Com") kind = Kind::Com;
    else if (prefix == "Man") kind = Kind::Man;
    else if (prefix == "Office") kind = Kind::Office;
    else return std::nullopt;
    // Lists the looks the painters can draw: Res at wealth 1 and 2, Com at wealth 1. "2Com2" is
    // refused rather than drawn like "Com2". A new second look needs both this condition and its
    // painter extended.
    if (second && !((kind == Kind::Res && wealth <= 2) || (kind == Kind::Com && wealth == 1))) return std::nullopt;
    return Style{kind, wealth, second};
}

const Rgb kLeaf = Hex(0x5aa845);
const Rgb kLeafDark = Hex(0x3d8a3a);
const Rgb kLawn = Hex(0x7cc35a);

// Draws the trees in the order listed, so list the ones further back first. Each tree takes its
// own size factor from the generator: a size of 5 becomes something between 4.25 and 5.75.
void Trees(Canvas& c, Rng& rng, std::initializer_list<Pt> spots, double size, Rgb leaf = kLeaf) {
    for (const Pt& p : spots) Tree(c, p.x, p.y, size * rng.Range(0.85, 1.15), leaf, rng);
}

// ---- Residential ----------------------------------------------------------------------

void House(Canvas& c, Rng& rng, Box b, Rgb wall, Rgb roof, bool ridgeAlongX, double rise) {
    Block(c, b, Walls(wall, WindowStyle::Punched, 7, 5), wall);
    GableRoof(c, b, rise, roof, ridgeAlongX);
    // A chimney on the back half.
    if (rng.Chance(0.6)) {
        Facade f = Walls(Hex(0x9a5a44), WindowStyle::None);
        // With the ridge along x, the chimney sits 30% along the house and just behind the ridge.
        // For the box from -10 to 8 in x and -8 to 8 in y, that is x = -4.6 and y = -2.5 to -0.5,
        // with the ridge at y = 0. With the ridge along y, it moves 4 to the side of the middle
        // and close to the back wall.
        const double x = ridgeAlongX ? b.x0 + (b.x1 - b.x0) * 0.3 : (b.x0 + b.x1) / 2 - 4;
        const double y = ridgeAlongX ? (b.y0 + b.y1) / 2 - 2.5 : b.y0 + 2;
        // Starts 1 above the walls and is one taller than the roof rise, so it ends 2 above the
        // ridge. Walls of 10 and a rise of 8 put the ridge at 18 and the chimney from 11 to 20.
        DrawBox(c, {x, y, x + 2, y + 2, b.Top() + 1, rise + 1}, f, f.wall);
    }
}

// Expects a density from 1 to 4, as PaintZoneBuilding ensures; the default branch draws the tower
// for 4 and would catch a stray value too. The colours chosen up front serve the small houses of
// densities 1 and 2, while the blocks pick their own.
void ResLow(Canvas& c, Rng& rng, int d, bool second) {
    const Rgb roof = second ? Hex(0x4f7fae) : Hex(0xb9503a);
    const Rgb wall = second ? Hex(0xd9e4c4) : Hex(0xead7ad);
    switch (d) {
        case 1:
            GroundPatch(c, -18, -18, 18, 18, kLawn.Shade(0.95), 0.6);
            if (second) {
                const Box b{-12, -6, 8, 10, 0, 8};
                Block(c, b, Walls(wall, WindowStyle::Punched, 7, 5), wall);
                HipRoof(c, b, 6, roof);
            } else {
                House(c, rng, {-10, -8, 8, 8, 0, 10}, wall, roof, true, 8);
            }
            Trees(c, rng, {{14, -12}, {-15, 12}}, 5);
            Fence(c, -18, 16, 16, 16, Hex(0xf4f1ea));
            Bush(c, 12, 8, 2.5, kLeafDark);
            break;
        case 2:
            GroundPatch(c, -20, -20, 20, 20, kLawn.Shade(0.95), 0.45);
            if (second) {
                for (int i = 0; i < 3; ++i) {
                    // Three narrow houses start at x = -18, -6 and 6. Each is 11 wide on a step of
                    // 12, which leaves a gap of 1 between neighbours. Going up in x lets each
                    // house overlap the one behind it.
                    const double x = -18 + i * 12;
                    const Rgb w = i == 1 ? Hex(0xe6cfa8) : wall;
                    const Box b{x, -6, x + 11, 8, 0, 15};
                    Block(c, b, Walls(w, WindowStyle::Punched, 7, 4.5), w);
                    GableRoof(c, b, 6, roof.Shade(i == 1 ? 0.9 : 1.0), false, 0.8);
                }
                Trees(c, rng, {{14, 14}, {-16, 14}}, 4.5);
            } else {
                // Two houses side by side: the left one towards the lower left, the other to the right.
                House(c, rng, {2, -18, 15, -5, 0, 14}, Hex(0xe9c9a0), roof.Shade(0.9), false, 7);
                House(c, rng, {-18, 1, -5, 14, 0, 14}, wall, roof, true, 7);
                Trees(c, rng, {{-14, -14}, {13, 13}}, 4.5);
            }
            break;
        case 3: {
            const Rgb brick = second ? Hex(0xc9a77c) : Hex(0xa9603f);
            Facade f = Walls(brick, WindowStyle::Punched, 8, 4.5);
            f.trim = 0.85;
            if (second) {
                // The two wings meet at x = -2, and the second is 8 lower. Each roof is drawn
                // right after its own walls, so the nearer wing can cover part of the further one,
                // roof included.
                const Box a{-18, -14, -2, 14, 0, 42};
                const Box b{-2, 2, 18, 16, 0, 34};
                Block(c, a, f, brick);
                FlatRoof(c, a, brick, Hex(0x9b9590), rng);
                Block(c, b, f, brick);
                FlatRoof(c, b, brick, Hex(0x9b9590), rng);
            } else {
                const Box b{-16, -12, 16, 12, 0, 40};
                Block(c, b, f, brick);
                FlatRoof(c, b, brick, Hex(0x8f8a85), rng);
            }
            Trees(c, rng, {{16, 18}, {-18, 18}}, 3.8, kLeafDark);
            break;
        }
        default: {
            const Rgb panel = second ? Hex(0xc5c0b2) : Hex(0xb7b5ae);
            Facade f = Walls(panel, WindowStyle::Punched, 7.5, 4);
            f.trim = 0.88;
            if (second) {
                const Box a{-18, -16, -4, -2, 0, 96};
                const Box b{2, 0, 16, 14, 0, 74};
                Block(c, a, f, panel);
                FlatRoof(c, a, panel, Hex(0x8b8a86), rng);
                Block(c, b, f, panel.Shade(1.05));
                FlatRoof(c, b, panel, Hex(0x8b8a86), rng);
            } else {
                const Box b{-14, -10, 14, 10, 0, 104};
                Block(c, b, f, panel);
                FlatRoof(c, b, panel, Hex(0x86847f), rng);
                Facade low = Walls(Hex(0xa9a49a), WindowStyle::Shopfront);
                // A low shop against the tower: it begins at y = 10, where the tower's front wall
                // is, and reaches x = 18, 4 past the tower's side. It must be drawn after the
                // tower to appear in front of it.
                Block(c, {4, 10, 18, 18, 0, 8}, low, Hex(0xa9a49a));
            }
            Trees(c, rng, {{-18, 18}}, 3.5, kLeafDark);
            break;
        }
    }
}

void ResMid(Canvas& c, Rng& rng, int d, bool second) {
    const Rgb wall = second ? Hex(0xf0e2c6) : Hex(0xf4f1ea);
    const Rgb roof = second ? Hex(0x4f8a55) : Hex(0x56606e);
    switch (d) {
        case 1: {
            GroundPatch(c, -20, -20, 20, 20, kLawn, 0.7);
            const Box main{-14, -12, 6, 6, 0, 15};
            Block(c, main, Walls(wall, WindowStyle::Tall, 7.5, 5), wall);
            HipRoof(c, main, 7, roof);
            const Box garage{8, -8, 17, 2, 0, 7};
            Block(c, garage, Walls(wall.Shade(0.95), WindowStyle::None), wall);
            GableRoof(c, garage, 3, roof, true, 0.6);
            Car(c, 13, 8, second ? Hex(0xd2452f) : Hex(0x2f6fb3), false);
            Trees(c, rng, {{-16, 14}, {14, -16}}, 5, kLeaf);
            Bush(c, -2, 12, 2.4, kLeafDark);
            break;
        }
        case 2:
            GroundPatch(c, -20, -20, 20, 20, kLawn, 0.6);
            // A pair of town houses side by side, the right one drawn first as it stands further back.
            for (const Box& b : {Box{0, -18, 14, -4, 0, 22}, Box{-18, 0, -4, 14, 0, 22}}) {
                // Tells the two houses apart by the sign of x0, which is 0 for the first and -18
                // for the second. It selects the wall shade and, in the second look, the ridge
                // direction. Moving the first house below x = 0 would make both count as left.
                const bool left = b.x0 < 0;
                Block(c, b, Walls(left ? wall : wall.Shade(0.96), WindowStyle::Tall, 7.5, 4.5), wall);
                if (second) GableRoof(c, b, 7, roof, left);
                else HipRoof(c, b, 7, roof);
            }
            Trees(c, rng, {{-15, -15}, {14, 14}}, 5);
            break;
        case 3: {
            const Rgb body = second ? Hex(0xe9d2ac) : Hex(0xf1e6cf);
            Facade f = Walls(body, WindowStyle::Tall, 8, 4.5);
            f.trim = 0.8;
            f.groundShop = true;
            const Box b{-16, -14, 14, 12, 0, 60};
            Block(c, b, f, body);
            // Sits on the block below: its base of 60 repeats that block's height and has to
            // change with it. The footprint is 2 smaller on each side, which leaves a ledge all
            // round.
            const Box crown{-14, -12, 12, 10, 60, 8};
            DrawBox(c, crown, Walls(second ? Hex(0x7a9a6a) : Hex(0xc86e4c), WindowStyle::Tall, 8, 4.5),
                    second ? Hex(0x7a9a6a) : Hex(0xc86e4c));
            FlatRoof(c, crown, body, Hex(0xa8a49c), rng);
            Trees(c, rng, {{17, 17}, {-18, 16}}, 4.2);
            break;
        }
        default: {
            const Rgb body = second ? Hex(0xe6d6b8) : Hex(0xf2ecdf);
            Facade f = Walls(body, WindowStyle::Tall, 7.5, 4);
            f.trim = 0.82;
            f.balconies = true;
            const Box podium{-18, -16, 18, 16, 0, 10};
            Block(c, podium, Walls(Hex(0xd9d4c9), WindowStyle::Shopfront), Hex(0xc7c3b8));
            // The levels are stacked by hand: the podium ends at 10, the tower runs from 10 to 10
            // + 124 = 134, and the cap starts at 134. Changing one height means moving each base
            // above it, or a gap or overlap appears.
            const Box tower{-12, -10, 12, 10, 10, 124};
            Block(c, tower, f, body);
            const Box cap{-9, -7, 9, 7, 134, 10};
            DrawBox(c, cap, Walls(second ? Hex(0x6f9a62) : Hex(0x7d8fa3), WindowStyle::Ribbon, 5, 4),
                    second ? Hex(0x6f9a62) : Hex(0x7d8fa3));
            FlatRoof(c, cap, body, Hex(0xa19d94), rng, false);
            Trees(c, rng, {{16, 18}}, 3.8);
            break;
        }
    }
}

// Takes no generator, so nothing here varies by chance: the density alone decides the scene.
void ResHigh(Canvas& c, int d) {
    const Rgb white = Hex(0xf7f7f4);
    const Rgb glass = Hex(0x7fb2d6);
    switch (d) {
        case 1: {
            GroundPatch(c, -21, -21, 21, 21, kLawn.Shade(1.05), 0.8);
            Pool(c, 4, 4, 16, 12);
            Facade f = Walls(white, WindowStyle::Curtain, 8, 6);
            f.glass = glass;
            Block(c, {-16, -14, 4, 2, 0, 9}, f, white);
            // The upper floor starts at 9, on top of the lower one, and is shifted 4 along x, so
            // it overhangs the ground floor from x = 4 to 8. It has to be drawn second.
            Block(c, {-12, -10, 8, -2, 9, 8}, f, white);
            Palm(c, 17, -12, 4);
            Palm(c, -17, 14, 4.5);
            Bush(c, 0, 16, 2.5, kLeafDark);
            break;
        }
        case 2: {
            GroundPatch(c, -21, -21, 21, 21, kLawn.Shade(1.05), 0.8);
            Facade f = Walls(white, WindowStyle::Curtain, 8, 6);
            f.glass = glass;
            Block(c, {-19, -18, -5, -6, 0, 16}, f, white);
            Block(c, {-16, -15, -2, -8, 16, 7}, f, white);
            // Drawn after the house behind it and before the one in front, so that the front house
            // can cover part of the water.
            Pool(c, -2, -14, 8, -8);
            Block(c, {3, 2, 17, 16, 0, 18}, f, Hex(0xe9e4da));
            Palm(c, 18, -16, 4);
            Palm(c, -16, 16, 4);
            break;
        }
        case 3: {
            // Stepped terraces with planting on each step.
            Facade f = Walls(white, WindowStyle::Tall, 8, 4.5);
            f.glass = glass;
            f.balconies = true;
            const Box b{-16, -14, 14, 12, 0, 44};
            Block(c, b, f, white);
            Bush(c, 10, 9, 2.2, kLeaf);
            Bush(c, -13, 9, 2.2, kLeafDark);
            // Each step goes in by 2 at the back but by 6 at the front: x runs from -16 to 14,
            // then -14 to 8, then -12 to 2. The wide ledges therefore face the viewer. The bases
            // follow the heights: 44, then 44 + 24 = 68.
            const Box mid{-14, -12, 8, 6, 44, 24};
            DrawBox(c, mid, f, white);
            Bush(c, 5, 4, 2, kLeaf);
            const Box top{-12, -10, 2, 0, 68, 10};
            DrawBox(c, top, f, white);
            Palm(c, 17, 17, 4);
            Palm(c, -18, 15, 4);
            break;
        }
        default: {
            Facade pod = Walls(Hex(0xe8e2d4), WindowStyle::Shopfront);
            Block(c, {-19, -17, 19, 17, 0, 10}, pod, Hex(0xdcd5c5));
            Facade f = Walls(white, WindowStyle::Tall, 7, 4);
            f.glass = Hex(0x8cc4e4);
            f.balconies = true;
            const Box t1{-12, -10, 12, 10, 10, 150};
            Block(c, t1, f, white);
            Facade top = Walls(Hex(0xdfe8ee), WindowStyle::Curtain, 7, 5);
            top.glass = Hex(0x9fd3ee);
            const Box t2{-9, -7, 7, 7, 160, 9};
            DrawBox(c, t2, top, white);
            Bush(c, 4, -6, 2.2, kLeaf);
            Bush(c, -10, 6, 2.4, kLeafDark);
            Palm(c, 17, 17, 3.5);
            Bush(c, 14, -12, 2.4, kLeaf);
            break;
        }
    }
}

// ---- Commercial -----------------------------------------------------------------------

const Rgb kSignColours[] = {Hex(0xd7473b), Hex(0xf1b634), Hex(0x3b8fd7), Hex(0x43a35b), Hex(0xe96fa7)};

// The bounds are written out and must follow the table: five colours end at index 4. If the table
// shrinks, an old upper bound could read past its end; if it grows, the new colours are not picked
// until the bound is raised.
Rgb SignColour(Rng& rng) { return kSignColours[rng.Int(0, 4)]; }

void ComLow(Canvas& c, Rng& rng, int d, bool second) {
    const Rgb wall = second ? Hex(0xf2d8a7) : Hex(0xe2d3bd);
    // Shared by densities 2 and 3, which use it with the ground floor shop switched on. Densities
    // 1 and 4 build their own facades, so a change here doesn't reach them.
    Facade shop = Walls(wall, WindowStyle::Punched, 8, 5);
    shop.groundShop = true;
    shop.shopColour = Hex(0xcfe3ef);
    switch (d) {
        case 1: {
            GroundPatch(c, -20, -20, 20, 20, Hex(0xb9b4aa), 0.6);
            const Box b{-12, -10, 10, 8, 0, 11};
            Block(c, b, Walls(wall, WindowStyle::Shopfront), wall);
            Awning(c, b, second ? Hex(0x2f8fd8) : Hex(0xd9483b), Hex(0xf5f2ea), 8);
            RoofSign(c, b, SignColour(rng), Hex(0xffffff));
            Car(c, 14, 12, Hex(0xe0b43a), false);
            Tree(c, -16, 14, 4, kLeaf, rng);
            break;
        }
        case 2: {
            GroundPatch(c, -20, -20, 20, 20, Hex(0xb9b4aa), 0.6);
            const Box a{-18, -14, -2, 4, 0, 16};
            const Box b{2, -4, 18, 14, 0, 12};
            Block(c, a, shop, wall);
            FlatRoof(c, a, wall, Hex(0x9d968c), rng);
            Awning(c, a, Hex(0x3f9a5a), Hex(0xf2efe6), 7);
            Block(c, b, Walls(wall.Shade(1.04), WindowStyle::Shopfront), wall);
            Awning(c, b, second ? Hex(0xf0a030) : Hex(0xd9483b), Hex(0xf5f2ea), 8);
            RoofSign(c, b, SignColour(rng), Hex(0xfff6d0));
            break;
        }
        case 3: {
            const Box b{-16, -14, 16, 12, 0, 34};
            shop.trim = 0.86;
            Block(c, b, shop, wall);
            FlatRoof(c, b, wall, Hex(0x9a948b), rng, false);
            // A billboard on the roof.
            Facade board = Walls(SignColour(rng), WindowStyle::None);
            // Stands on the roof, so its base of 34 repeats the building's height; the board
            // reaches 46. It follows FlatRoof because the roof would otherwise be painted over it.
            DrawBox(c, {-8, -2, 8, 0, 34, 12}, board, board.wall);
            Awning(c, b, second ? Hex(0x2f8fd8) : Hex(0xd9483b), Hex(0xf5f2ea), 7);
            break;
        }
        default: {
            const Rgb body = second ? Hex(0xe8c89a) : Hex(0xd7cbb8);
            Facade f = Walls(body, WindowStyle::Ribbon, 8, 5);
            f.groundShop = true;
            f.shopColour = Hex(0xcfe3ef);
            const Box b{-15, -13, 15, 13, 0, 84};
            Block(c, b, f, body);
            FlatRoof(c, b, body, Hex(0x97918a), rng);
            RoofSign(c, b, SignColour(rng), Hex(0xffffff));
            // Signs down the corner.
            Facade sign = Walls(SignColour(rng), WindowStyle::None);
            // Wraps the corner at x = 15, y = 13: the sign starts inside the walls and sticks out
            // by 1 in x and 0.5 in y, which keeps it visible on both faces. It spans heights 20 to
            // 60 of a building 84 high.
            DrawBox(c, {14.5, 12, 16, 13.5, 20, 40}, sign, sign.wall);
            break;
        }
    }
}

// The glass facade is set up once and used for the whole building at densities 2 and 3, but just
// for the podium at density 4, where the tower has a facade of its own.
void ComMid(Canvas& c, Rng& rng, int d) {
    const Rgb wall = Hex(0xf3f1ec);
    Facade glassy = Walls(wall, WindowStyle::Curtain, 8, 5);
    glassy.glass = Hex(0x8cc7e8);
    glassy.groundShop = true;
    glassy.shopColour = Hex(0xbfe2f5);
    switch (d) {
        case 1: {
            GroundPatch(c, -20, -20, 20, 20, Hex(0xd0ccc4), 0.7);
            const Box b{-14, -12, 10, 10, 0, 14};
            Block(c, b, Walls(Hex(0xf0ebe3), WindowStyle::Shopfront), Hex(0xe9e4da));
            Awning(c, b, Hex(0x3a90d1), Hex(0xf5f5f5), 10);
            RoofSign(c, b, Hex(0x3a90d1), Hex(0xffffff));
            Bush(c, 14, -8, 2.5, kLeaf);
            Bush(c, 14, 4, 2.5, kLeaf);
            break;
        }
        case 2: {
            GroundPatch(c, -21, -21, 21, 21, Hex(0xd0ccc4), 0.7);
            const Box b{-18, -16, 16, 14, 0, 20};
            Block(c, b, glassy, wall);
            FlatRoof(c, b, wall, Hex(0xb0aca4), rng, false);
            // Centred on the roof by hand: the box runs from -18 to 16 and from -16 to 14, so its
            // middle is -1 on both axes, and 20 is its height. Keep these in step with the box.
            Dome(c, -1, -1, 7, 20, Hex(0x9fd3ee));
            Tree(c, 19, 18, 3.5, kLeaf, rng);
            break;
        }
        case 3: {
            const Box b{-17, -15, 15, 13, 0, 52};
            glassy.trim = 0.9;
            Block(c, b, glassy, wall);
            FlatRoof(c, b, wall, Hex(0xaaa69e), rng);
            Facade banner = Walls(Hex(0x3a90d1), WindowStyle::None);
            // The front wall is at y = 13, so a banner from 12.5 to 13.5 stands out from it by
            // 0.5. Lying flush, it would not read as a separate piece.
            DrawBox(c, {-17, 12.5, -11, 13.5, 14, 32}, banner, banner.wall);
            break;
        }
        default: {
            Block(c, {-19, -17, 19, 17, 0, 14}, glassy, wall);
            Facade tower = Walls(Hex(0xe7eef3), WindowStyle::Curtain, 7, 4);
            tower.glass = Hex(0x6fb3df);
            const Box t{-12, -10, 10, 10, 14, 112};
            Block(c, t, tower, Hex(0xe7eef3));
            FlatRoof(c, t, wall, Hex(0xa5a8ab), rng);
            RoofSign(c, t, Hex(0x3a90d1), Hex(0xffffff));
            for (int i = 1; i <= 3; ++i) {
                // Bands of light at heights 44, 74 and 104 on a tower that runs from 14 to 126.
                // They are 0.3 wider than the tower on each side so that they show as rings. The
                // factor is written 30.0 because an int computed from i would be a narrowing
                // conversion inside the braces.
                DrawBox(c, {t.x0 - 0.3, t.y0 - 0.3, t.x1 + 0.3, t.y1 + 0.3, 14 + i * 30.0, 1.4},
                        Walls(Hex(0x5fe0ff), WindowStyle::None), Hex(0xffffff));
            }
            break;
        }
    }
}

void ComHigh(Canvas& c, Rng& rng, int d) {
    const Rgb stone = Hex(0xefe8d8);
    const Rgb gold = Hex(0xd9b44a);
    switch (d) {
        case 1: {
            GroundPatch(c, -20, -20, 20, 20, Hex(0xe6e0d2), 0.8);
            const Box b{-14, -12, 10, 10, 0, 16};
            Facade f = Walls(stone, WindowStyle::Tall, 8, 6);
            f.groundShop = true;
            f.shopColour = Hex(0xfbe9b8);
            Block(c, b, f, stone);
            Facade band = Walls(gold, WindowStyle::None);
            // Covers the whole footprint and overhangs it by 0.5, so it works as both cornice and
            // roof; that is why no FlatRoof call follows. Its base of 16 is the height of the
            // walls.
            DrawBox(c, {b.x0 - 0.5, b.y0 - 0.5, b.x1 + 0.5, b.y1 + 0.5, 16, 1.6}, band, gold);
            Palm(c, 15, -10, 3.6);
            Palm(c, -16, 14, 3.6);
            break;
        }
        case 2: {
            GroundPatch(c, -21, -21, 21, 21, Hex(0xe6e0d2), 0.8);
            Facade f = Walls(Hex(0xf6f3ec), WindowStyle::Curtain, 8, 5);
            f.glass = Hex(0x7ec6ea);
            const Box b{-18, -16, 16, 14, 0, 26};
            Block(c, b, f, Hex(0xf6f3ec));
            FlatRoof(c, b, stone, Hex(0xc3bfb4), rng, false);
            Dome(c, -1, -1, 8, 26, Hex(0xa7dcf3));
            Cylinder(c, 19, 19, 2.5, 0, 1.2, Hex(0x5cc0e8));
            break;
        }
        case 3: {
            Facade f = Walls(stone, WindowStyle::Curtain, 8, 5);
            f.glass = Hex(0x86c2e4);
            f.trim = 0.92;
            const Box b{-17, -15, 15, 13, 0, 66};
            Block(c, b, f, stone);
            FlatRoof(c, b, stone, Hex(0xc9c3b2), rng, false);
            RoofSign(c, b, gold, Hex(0x5a4a20));
            Awning(c, b, gold, Hex(0xf8f2e0), 8);
            Palm(c, 18, 17, 3.5);
            break;
        }
        default: {
            Facade pod = Walls(stone, WindowStyle::Shopfront);
            pod.shopColour = Hex(0xfbe9b8);
            Block(c, {-19, -17, 19, 17, 0, 16}, pod, stone);
            Facade tower = Walls(Hex(0xdde8f0), WindowStyle::Curtain, 7, 4);
            tower.glass = Hex(0x4fb8d8);
            const Box t{-11, -11, 11, 11, 16, 164};
            Block(c, t, tower, Hex(0xdde8f0));
            for (int i = 1; i <= 5; ++i) {
                // Five rings at 43, 70, 97, 124 and 151, within a tower from 16 to 180. Odd rings
                // get the first colour and even ones the second, so the lowest and the highest
                // match.
                DrawBox(c, {t.x0 - 0.3, t.y0 - 0.3, t.x1 + 0.3, t.y1 + 0.3, 16 + i * 27.0, 1.4},
                        Walls(i % 2 ? Hex(0xe96fa7) : Hex(0x5fe0ff), WindowStyle::None), Hex(0xffffff));
            }
            RoofSign(c, t, Hex(0x3a90d1), Hex(0xffffff));
            Facade board = Walls(Hex(0xe96fa7), WindowStyle::None);
            // Stands on the podium, whose top is at 16, in the strip between the tower's front at
            // y = 11 and the podium's edge at y = 17. Being nearer than the tower, it is drawn
            // after it.
            DrawBox(c, {-18, 12, 2, 13, 16, 10}, board, board.wall);
            break;
        }
    }
}

// ---- Industry -------------------------------------------------------------------------

void Chimney(Canvas& c, Rng& rng, double x, double y, double r, double h, Rgb colour, bool smoke) {
    Cylinder(c, x, y, r, 0, h, colour);
    Cylinder(c, x, y, r * 1.05, h - 4, 2, Hex(0xd8d8d8));
    if (smoke) Smoke(c, x, y, h + 3, r * 1.6, rng);
}

// Density picks the shapes; wealth changes the colours, the window style, the smoke and some
// roofs. All four densities share one facade and one ground patch.
void ManZone(Canvas& c, Rng& rng, int d, int wealth) {
    const Rgb wall = wealth == 1 ? Hex(0xb8a58a) : wealth == 2 ? Hex(0x9fb3c4) : Hex(0xeef1f3);
    const Rgb roof = wealth == 1 ? Hex(0x7d6a55) : wealth == 2 ? Hex(0x5d7d99) : Hex(0xdfe5ea);
    const Rgb ground = wealth == 1 ? Hex(0xa99e8c) : wealth == 2 ? Hex(0xb6b8b4) : Hex(0xd3d8d6);
    Facade f = Walls(wall, wealth == 3 ? WindowStyle::Ribbon : WindowStyle::Punched, 9, 6);
    f.glass = wealth == 3 ? Hex(0x79b8e0) : Hex(0x8fa8bb);
    // Applies to densities 2 and 3. Density 1 never smokes, and the tall stack of density 4 has
    // its own test, which lets wealth 2 smoke as well.
    const bool smoke = wealth == 1;
    GroundPatch(c, -21, -21, 21, 21, ground, 0.7);
    switch (d) {
        case 1: {
            const Box b{-14, -12, 8, 8, 0, 12};
            Block(c, b, f, wall);
            GableRoof(c, b, 5, roof, true, 1);
            if (wealth == 3) SawtoothRoof(c, {-12, -10, 6, 6, 0, 12}, 3, 0, roof, f.glass);
            Chimney(c, rng, -10, -14, 1.2, 16, wealth == 1 ? Hex(0xa2553a) : Hex(0xc4c9ce), false);
            Facade crate = Walls(Hex(0xb08850), WindowStyle::None);
            DrawBox(c, {12, 4, 16, 8, 0, 3.5}, crate, crate.wall);
            DrawBox(c, {12, 10, 16, 14, 0, 3.5}, crate, crate.wall);
            break;
        }
        case 2: {
            const Box b{-18, -14, 10, 10, 0, 18};
            Block(c, b, f, wall);
            GableRoof(c, b, 5, roof, false, 1);
            Chimney(c, rng, 14, -12, 2, 34, wealth == 1 ? Hex(0xa2553a) : Hex(0xc4c9ce), smoke);
            Truck(c, 14, 14, Hex(0xd84a3a), Hex(0xe8e2d4), false);
            break;
        }
        case 3: {
            const Box b{-18, -16, 14, 12, 0, 22};
            Block(c, b, f, wall);
            SawtoothRoof(c, b, 4, 7, roof, wealth == 3 ? Hex(0x79b8e0) : Hex(0x8da2b3));
            Chimney(c, rng, -12, -19, 2.2, 48, wealth == 1 ? Hex(0xa2553a) : Hex(0xc4c9ce), smoke);
            Chimney(c, rng, -5, -19, 2.2, 42, wealth == 1 ? Hex(0xa2553a) : Hex(0xc4c9ce), smoke);
            Truck(c, 16, 16, Hex(0x3a7fd8), Hex(0xe8e2d4), false);
            break;
        }
        default: {
            const Box hall{-19, -8, 12, 14, 0, 30};
            // The two tanks stand behind the hall and are drawn first, so the hall hides their
            // lower parts. At 56 high against 30, their tops still show above its roof.
            Cylinder(c, -12, -15, 5, 0, 56, wealth == 3 ? Hex(0xf1f3f5) : Hex(0xc9ccd0));
            Cylinder(c, -1, -15, 5, 0, 56, wealth == 3 ? Hex(0xf1f3f5) : Hex(0xc9ccd0));
            Block(c, hall, f, wall);
            if (wealth == 3) {
                // Solar panels across the roof.
                for (int i = 0; i < 4; ++i) {
                    // Four rows start at x = -17, -9.8, -2.6 and 4.6. Each is 6 wide, leaving gaps
                    // of 1.2, and the last ends at 10.6, inside the hall's edge at 12. The panels
                    // tilt, from 0.5 above the roof at the back to 2.5 at the front.
                    const double x = hall.x0 + 2 + i * 7.2;
                    c.Solid({c.Iso(x, hall.y0 + 2, hall.Top() + 0.5), c.Iso(x + 6, hall.y0 + 2, hall.Top() + 0.5),
                             c.Iso(x + 6, hall.y1 - 2, hall.Top() + 2.5), c.Iso(x, hall.y1 - 2, hall.Top() + 2.5)},
                            Hex(0x2f4f86));
                }
            } else {
                SawtoothRoof(c, hall, 4, 8, roof, Hex(0x8da2b3));
            }
            Chimney(c, rng, 16, -16, 2.6, 96, wealth == 1 ? Hex(0xa2553a) : Hex(0xc4c9ce), wealth < 3);
            break;
        }
    }
}

// ---- Offices --------------------------------------------------------------------------

void OfficeZone(Canvas& c, Rng& rng, int d, int wealth) {
    const Rgb wall = wealth == 1 ? Hex(0xd8c9ae) : wealth == 2 ? Hex(0xe6edf2) : Hex(0x39414d);
    Facade f = Walls(wall, wealth == 1 ? WindowStyle::Ribbon : WindowStyle::Curtain, 8, wealth == 3 ? 3.5 : 5);
    f.glass = wealth == 1 ? Hex(0x9aa3c9) : wealth == 2 ? Hex(0x7d8fd8) : Hex(0x3a3f78);
    f.trim = wealth == 1 ? 0.85 : -1;
    const Rgb top = wealth == 3 ? Hex(0x4a525e) : wall;
    const double heights[4] = {16, 36, 72, 130};
    // Each wealth step adds 4 to low buildings and 18 to tall ones. Density 2 at wealth 3 gives 36
    // + 8 = 44, and density 4 at wealth 3 gives 130 + 36 = 166. The index needs a density from 1
    // to 4.
    const double h = heights[d - 1] + (wealth - 1) * (d >= 3 ? 18 : 4);
    const double half = d <= 2 ? 12 : 11;
    GroundPatch(c, -20, -20, 20, 20, wealth == 3 ? Hex(0xd8d3c8) : Hex(0xc4c1ba), 0.7);
    if (d == 1) {
        Block(c, {-half - 2, -half, half, half, 0, h}, f, top);
        FlatRoof(c, {-half - 2, -half, half, half, 0, h}, wall, top.Shade(0.9), rng);
        Trees(c, rng, {{16, -14}, {-16, 16}}, 4.2);
        return;
    }
    const Box b{-half, -half, half, half, 0, h};
    if (d >= 3) {
        Facade pod = Walls(wealth == 3 ? Hex(0x2e343d) : wall.Shade(0.95), WindowStyle::Curtain, 8, 5);
        pod.glass = f.glass.Shade(1.1);
        Block(c, {-18, -16, 18, 16, 0, 10}, pod, pod.wall);
        Box tower = b;
        // Lifts the tower onto the podium without shortening it, so the top ends up at h + 10: 176
        // for the tallest office. The crown and the roof take their position from this raised box,
        // not from b.
        tower.z0 = 10;
        Block(c, tower, f, top);
        if (wealth == 3) {
            const Box crown{-7, -7, 7, 7, tower.Top(), 14};
            DrawBox(c, crown, Walls(Hex(0xc9a548), WindowStyle::Ribbon, 5, 4), Hex(0xd9b44a));
            // A spire.
            const Pt a = c.Iso(0, 0, crown.Top());
            // The spire is a line between two projected points, from the top of the crown straight
            // up. At density 4 it runs from 176 + 14 = 190 to 224; at density 3 it is 18 long.
            const Pt e = c.Iso(0, 0, crown.Top() + (d == 4 ? 34 : 18));
            cairo_move_to(c.cr(), a.x, a.y);
            cairo_line_to(c.cr(), e.x, e.y);
            c.Stroke(Hex(0xc9a548), 1.4);
        } else {
            FlatRoof(c, tower, wall, top.Shade(0.85), rng);
        }
    } else {
        Block(c, b, f, top);
        FlatRoof(c, b, wall, top.Shade(0.88), rng);
        Trees(c, rng, {{17, 17}}, 3.8);
    }
}

}  // namespace

// Returns nullopt for a name that is not a zone building, and does so before BuildingDrawing is
// called, so a refused name costs no canvas.
std::optional<Drawing> PaintZoneBuilding(std::string_view name) {
    const std::size_t bar = name.find('_');
    // Requires exactly one character after the first underscore, which also makes the read of
    // name[bar + 1] valid. "Res1_3" has the bar at 4 and a size of 6, so it passes; "Res1_12" and
    // "Res_1_3" both have a size of 7 and fail.
    if (bar == std::string_view::npos || bar + 2 != name.size()) return std::nullopt;
    const std::optional<Style> style = ParsePrefix(name.substr(0, bar));
    const char level = name[bar + 1];
    if (!style || level < '1' || level > '4') return std::nullopt;
    const int d = level - '0';
    Drawing drawing = BuildingDrawing();
    Canvas& c = *drawing.canvas;
    // Seeded with the full name, density included, so the variations belong to the name and not to
    // the order in which buildings are painted.
    Rng rng{name};
    switch (style->kind) {
        case Kind::Res:
            if (style->wealth == 1) ResLow(c, rng, d, style->second);
            else if (style->wealth == 2) ResMid(c, rng, d, style->second);
            else ResHigh(c, d);
            break;
        case Kind::Com:
            if (style->wealth == 1) ComLow(c, rng, d, style->second);
            else if (style->wealth == 2) ComMid(c, rng, d);
            else ComHigh(c, rng, d);
            break;
        case Kind::Man: ManZone(c, rng, d, style->wealth); break;
        case Kind::Office: OfficeZone(c, rng, d, style->wealth); break;
    }
    return drawing;
}

}  // namespace veltrane::assets::art
