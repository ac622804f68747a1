#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace veltrane::startup::generators {

// A soft shape in world units: a segment from a to b (a point when they are equal) thickened
// by `radius`. Its value is `weight` at its spine, half of it at `radius` (so a blob of weight
// 1 is land out to about `radius`) and nothing beyond 1.41 radii. A field is its strongest
// positive blob less its negative ones (bays, straits).
struct Blob {
    double ax = 0, ay = 0, bx = 0, by = 0;
    double radius = 1;
    double weight = 1;
};

inline Blob Disc(double x, double y, double radius, double weight = 1) { return {x, y, x, y, radius, weight}; }
inline Blob Capsule(double ax, double ay, double bx, double by, double radius, double weight = 1) {
    return {ax, ay, bx, by, radius, weight};
}

// A river one tile wide along a polyline, from its source inland out into the sea.
struct River {
    std::vector<std::pair<double, double>> points;
};

// Land kept flat, dry and free of resources (the tutorial's building site).
struct Clearing {
    double x = 0, y = 0, radius = 0;
};

// Resource tiles placed on purpose: the `count` plain tiles nearest to (x, y).
struct Deposit {
    std::string resource;
    double x = 0, y = 0;
    int count = 0;
};

// Resource fields scattered by the seed: `clusters` fields of minSize to maxSize tiles each.
struct Scatter {
    int clusters = 0;
    int minSize = 2;
    int maxSize = 4;
};

// Everything that makes one built-in map. Land is where the land field (blobs plus coast
// noise, less the edge fade) passes 0.5; mountains where the mountain field does on land, and
// on scattered hills where the hill noise passes `hillLevel`.
struct MapRecipe {
    int number = 0;
    int size = 2;
    std::uint64_t seed = 0;
    std::string nameKey;

    std::vector<Blob> land;
    double coastNoise = 0.25;
    double coastCell = 4.5;
    double edgeFade = 0;  // how much land the outermost band of the map loses

    std::vector<Blob> mountains;
    double mountainNoise = 0.3;
    double mountainCell = 2.2;
    double hillLevel = 0.72;  // 1 or more: no scattered hills

    std::vector<River> rivers;
    std::vector<Blob> lakes;
    std::vector<Clearing> clearings;
    int cityHallTile = -1;  // the tutorial's city hall site: plain, with no resource
    std::vector<Deposit> deposits;

    Scatter iron;
    Scatter silicon;
    Scatter oilOnLand;
    Scatter oilOffshore;
};

// The nine built-in maps, System_Map1 to System_Map9.
std::vector<MapRecipe> SystemMapRecipes();

}  // namespace veltrane::startup::generators
