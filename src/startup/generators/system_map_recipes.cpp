/*
 * Holds the built-in maps as plain data: shapes, noise settings and resource amounts, with no map
 * building here. Each function fills one recipe and leaves the remaining fields at the MapRecipe
 * defaults; SystemMapRecipes gathers them in order. Shapes are in world units, so they must suit
 * the span of the recipe's size. Noise and edge fade still alter the outlines, so after a change
 * the result has to be checked with MissingFeatures or a preview.
 */
#include "map_recipe.h"

namespace veltrane::startup::generators {
namespace {

// World units: a size-2 map spans x -15 to 15 and y -12.75 to 12, size 3 x -17.2 to 17.2 and
// y -15.75 to 15, size 4 x -20.2 to 20.2 and y -18.75 to 18.

// The tutorial map: a broad plain on the west shore of a bay, the city hall site at tile 927
// (column 19, row 1) with iron ore a few steps north-west, hills beyond it, farmland all round.
MapRecipe LanternBay() {
    MapRecipe r;
    r.number = 1;
    r.size = 2;
    r.seed = 0x4c616e7465726e31;
    r.nameKey = "System_Map1_Name";
    // The negative capsule cuts the bay out of the eastern shore. The last disc is an island near
    // the bay; its weight of 1.6 helps it stand up to the bay's pull and the edge fade.
    r.land = {Capsule(-9, 1, 3, 1, 12), Disc(7.5, 1, 6.5), Capsule(16.5, -4, 10.8, -6.8, 3.6, -1.5),
              Disc(12.8, -10.6, 2.3, 1.6)};
    r.edgeFade = 0.6;
    r.mountains = {Capsule(-13, 4, -7.5, 10.5, 2.0), Capsule(-1, 10, 4, 9.5, 1.3, 0.9), Disc(3.6, 4.8, 1.0)};
    r.rivers = {River{{{-8.5, 6}, {-5, 3.5}, {-2.5, 0}, {-3, -5}, {-1, -9}, {0, -14}}}};
    r.lakes = {Disc(-10, -3, 1.7)};
    // Above the default of 0.72, so scattered hills are rarer here.
    r.hillLevel = 0.75;
    r.clearings = {Clearing{8.17, 0.75, 3.4}};
    // Tile ids depend on the map's size, so this one must be chosen again if the size changes.
    // MissingFeatures reports the site unless it is plain and has no resource.
    r.cityHallTile = 927;
    // This point is about 4.3 units from the clearing's centre, outside its radius of 3.4, and
    // about 1.8 from the small hill at (3.6, 4.8), beyond that blob's reach of 1.41.
    r.deposits = {Deposit{"Iron", 4.9, 3.6, 3}};
    // Three fields of 2 to 4 tiles ask for 6 to 12 iron tiles, on top of the deposit above.
    r.iron = {3, 2, 4};
    r.silicon = {3, 2, 4};
    r.oilOnLand = {2, 2, 3};
    r.oilOffshore = {2, 2, 4};
    return r;
}

MapRecipe ScatteredPearls() {
    MapRecipe r;
    r.number = 2;
    r.size = 2;
    r.seed = 0x506561726c733032;
    r.nameKey = "System_Map2_Name";
    // The field takes the strongest blob, not the sum, so the fringes of neighbouring discs do not
    // add up to a land bridge. The first two centres are 13.1 apart against radii of 10.5
    // together, which leaves a strait.
    r.land = {Disc(-9, 5, 5.5), Disc(4, 6.5, 5), Disc(-3, -6, 5.5), Disc(9.5, -5.5, 4),
              Disc(-12.5, -7.5, 2.6), Disc(12, 8.5, 2.6), Disc(0.5, 0.5, 2.2, 0.9)};
    r.coastNoise = 0.5;
    r.edgeFade = 0.8;
    r.mountains = {Disc(-9.5, 6, 2.0), Disc(4.5, 7.5, 1.6), Capsule(-4, -5, -1.5, -8, 1.4)};
    // Ends about 6.5 units from the first island's centre, past its radius of 5.5, and so in open
    // water.
    r.rivers = {River{{{-9, 7.5}, {-7.5, 3}, {-5.5, -0.5}}}};
    r.lakes = {Disc(10, -5, 1.1)};
    r.iron = {4, 2, 3};
    r.silicon = {4, 2, 4};
    r.oilOnLand = {2, 2, 3};
    r.oilOffshore = {4, 2, 4};
    return r;
}

MapRecipe HeronLakes() {
    MapRecipe r;
    r.number = 9;
    r.size = 2;
    r.seed = 0x4865726f6e4c3039;
    r.nameKey = "System_Map9_Name";
    r.land = {Capsule(-12, 2, 3, 3, 10.5), Disc(12, -9.5, 1.8, 1.4)};
    r.coastNoise = 0.3;
    r.edgeFade = 0.5;
    // Mountains rise only on land, so the second blob shows just where it overlaps the small
    // south-eastern island.
    r.mountains = {Capsule(-13, 10, -4, 11, 1.8), Disc(11, -7.5, 1.9)};
    // The source lies inside the lake at (3, -1.5), so the river drains it southwards.
    r.rivers = {River{{{3, -2}, {2, -7}, {4, -10}, {4, -14}}}};
    r.lakes = {Disc(-6, 3, 2.2), Disc(3, -1.5, 2.5), Disc(9, 6, 1.6), Disc(-10, -6.5, 1.4)};
    r.iron = {3, 2, 4};
    r.silicon = {3, 2, 3};
    r.oilOnLand = {3, 2, 3};
    r.oilOffshore = {2, 2, 3};
    return r;
}

MapRecipe IronspineRidge() {
    MapRecipe r;
    r.number = 3;
    r.size = 3;
    r.seed = 0x49726f6e73703033;
    r.nameKey = "System_Map3_Name";
    r.land = {Capsule(-12, -8, 12, 8, 12.5), Disc(15, -13, 2.1, 1.3), Disc(-15.5, 12.8, 1.9, 1.3)};
    r.edgeFade = 0.6;
    // The two ridges end about 4.2 units apart, more than their radii of 1.6 together, which
    // leaves a pass between them.
    r.mountains = {Capsule(-12, 10, -3, 2.5, 1.6), Capsule(0, -0.5, 9, -8, 1.6), Disc(11.5, 11, 2.0)};
    r.rivers = {River{{{-3, 4}, {-8, -2}, {-12, -10}, {-17, -16}}}, River{{{2, -2}, {8, 3}, {14, 6}, {19, 8}}}};
    r.lakes = {Disc(5.5, 8.5, 1.5)};
    // The most iron fields of the nine maps: 14 to 28 tiles.
    r.iron = {7, 2, 4};
    r.silicon = {3, 2, 4};
    r.oilOnLand = {2, 2, 3};
    r.oilOffshore = {3, 2, 4};
    return r;
}

MapRecipe WillowDelta() {
    MapRecipe r;
    r.number = 4;
    r.size = 3;
    r.seed = 0x57696c6c6f773034;
    r.nameKey = "System_Map4_Name";
    r.land = {Capsule(-17, 7, 17, 7, 11), Disc(0, -6, 9), Disc(-9, -3, 5), Disc(9, -3, 5)};
    r.edgeFade = 0.5;
    // The river below forks at (-1, -2): the first line passes through that point and the other
    // two start there. Moving the fork means changing it in all three. Their ends at y -17 lie
    // past the map's southern edge.
    r.mountains = {Capsule(-15, 12, -8, 13, 1.8), Disc(12.5, 11, 2.2)};
    r.rivers = {River{{{0, 11}, {0, 4}, {-1, -2}, {-6, -9}, {-9, -17}}}, River{{{-1, -2}, {1, -9}, {2, -17}}},
                River{{{-1, -2}, {6, -8}, {10, -17}}}};
    r.lakes = {Disc(10, 3, 1.6)};
    r.iron = {3, 2, 4};
    r.silicon = {4, 2, 4};
    r.oilOnLand = {3, 2, 4};
    r.oilOffshore = {3, 2, 4};
    return r;
}

MapRecipe CrescentLagoon() {
    MapRecipe r;
    r.number = 5;
    r.size = 3;
    r.seed = 0x4372657363743035;
    r.nameKey = "System_Map5_Name";
    // The capsules share their end points, which joins them into one arc open to the east. The
    // three discs are islands in and beyond the lagoon.
    r.land = {Capsule(-11, 8, -3, 11, 4.5), Capsule(-3, 11, 8, 10, 4.5),  Capsule(-11, 8, -13, -3, 4.8),
              Capsule(-13, -3, -7, -11, 4.5), Capsule(-7, -11, 4, -12, 4.0), Disc(12.5, -5.5, 2.6),
              Disc(14, 4, 2.2), Disc(3.5, -1, 2.4)};
    r.edgeFade = 0.8;
    r.mountains = {Capsule(-14, 3, -13, -5, 1.5), Disc(0, 12.5, 1.5)};
    // Flows east from the arc into the lagoon rather than off the map.
    r.rivers = {River{{{-12.5, 2.5}, {-10, -0.5}, {-6, 0}, {-3, 0.5}}}};
    r.lakes = {Disc(-6, 11, 1.2)};
    r.iron = {3, 2, 4};
    r.silicon = {4, 2, 4};
    r.oilOnLand = {2, 2, 3};
    r.oilOffshore = {4, 2, 4};
    return r;
}

MapRecipe HighlandCrown() {
    MapRecipe r;
    r.number = 6;
    r.size = 4;
    r.seed = 0x43726f776e303036;
    r.nameKey = "System_Map6_Name";
    r.land = {Capsule(-9, 0, 9, 0, 14), Disc(-12, -8, 6), Disc(11, 9, 6), Disc(16.5, -15.5, 2.2, 1.5),
              Disc(-3, 16.8, 1.5, 1.5)};
    r.coastNoise = 0.35;
    r.coastCell = 6;
    r.edgeFade = 0.4;
    // The capsules join into a horseshoe open to the south. The first river starts in the lake
    // inside it and leaves through that opening.
    r.mountains = {Capsule(-6, 6, 0, 9.5, 1.5), Capsule(0, 9.5, 6, 6, 1.5), Capsule(6, 6, 6.5, -2, 1.5),
                   Capsule(-6, 6, -6.5, -2, 1.5)};
    r.rivers = {River{{{0, 3}, {0.5, -6}, {-3, -12}, {-2, -20}}}, River{{{13, 1}, {16, -8}, {22, -12}}}};
    r.lakes = {Disc(0, 3.5, 2.6), Disc(-14, -9, 2.0), Disc(12.5, 11, 1.8)};
    r.iron = {6, 2, 4};
    r.silicon = {5, 2, 4};
    r.oilOnLand = {3, 2, 4};
    r.oilOffshore = {3, 2, 4};
    return r;
}

MapRecipe ThousandCoves() {
    MapRecipe r;
    r.number = 7;
    r.size = 4;
    r.seed = 0x436f766573303037;
    r.nameKey = "System_Map7_Name";
    // Two broad capsules fill the north and west. The inlets weigh -1.3, more than the land's full
    // 1, so their spines are water even deep inland; the discs add islands offshore.
    r.land = {Capsule(-20, 16, 12, 16, 15), Capsule(-20, 16, -20, -16, 15), Capsule(2, 0, -6, 8, 1.2, -1.3),
              Capsule(-4, -8, -11, -2, 1.2, -1.3), Capsule(8, 5, 4, 11, 1.1, -1.3), Disc(8.5, -4.5, 2.2, 1.2),
              Disc(14, 2, 2.3, 1.2), Disc(4, -12, 2.0, 1.2), Disc(15, -12, 2.6, 1.2), Disc(-3, -15.5, 1.8, 1.2)};
    // The strongest coast noise and the smallest cell of the nine maps give the most ragged shore.
    r.coastNoise = 0.6;
    r.coastCell = 3.2;
    r.edgeFade = 0.3;
    r.mountains = {Capsule(-17, 14, -12, 4, 2.0), Capsule(-8, 16, 2, 15, 1.5)};
    r.rivers = {River{{{-16, -4}, {-12, -9}, {-8, -13}, {-6, -20}}}};
    r.lakes = {Disc(-12, 10, 1.6)};
    r.iron = {5, 2, 4};
    r.silicon = {5, 2, 4};
    r.oilOnLand = {2, 2, 3};
    r.oilOffshore = {4, 2, 4};
    return r;
}

MapRecipe AmberPeninsula() {
    MapRecipe r;
    r.number = 8;
    r.size = 4;
    r.seed = 0x416d626572303038;
    r.nameKey = "System_Map8_Name";
    // Three capsules joined end to end narrow from radius 10 to 5.5 to 3.8. The first starts at x
    // -23, off the map, so the land runs up to the western edge.
    r.land = {Capsule(-23, 10, -8, 6, 10), Capsule(-8, 6, 8, -6, 5.5), Capsule(8, -6, 15, -14, 3.8),
              Disc(14, 8, 3.6), Disc(4, 12.5, 2.2), Disc(-2, -12, 2.6), Disc(18, -2, 2.0)};
    r.edgeFade = 0.5;
    r.mountains = {Capsule(-19, 16, -12, 14, 1.9), Capsule(-4, 3, 4, -3, 1.0)};
    r.rivers = {River{{{-13.5, 9.5}, {-12, 5}, {-11, 0}, {-13, -9}}}};
    r.lakes = {Disc(-18, 4, 1.7)};
    r.iron = {4, 2, 4};
    r.silicon = {4, 2, 4};
    // Five fields on land and five offshore, the most of the nine maps, ask for 10 to 20 tiles
    // each way.
    r.oilOnLand = {5, 2, 4};
    r.oilOffshore = {5, 2, 4};
    return r;
}

}  // namespace

std::vector<MapRecipe> SystemMapRecipes() {
    // Listed by recipe number, not in the order of the functions above: HeronLakes is number 9 and
    // comes last. The generator builds and reports the maps in this order.
    return {LanternBay(),    ScatteredPearls(), IronspineRidge(), WillowDelta(),  CrescentLagoon(),
            HighlandCrown(), ThousandCoves(),   AmberPeninsula(), HeronLakes()};
}

}  // namespace veltrane::startup::generators
