/*
 * Turns a map recipe into a finished map file with its tiles, terrain, resources and counts. Blobs
 * and noise decide what is land, mountain or water, and later passes correct that ground before
 * resources are scattered over it. The passes of Builder share one state by tile id: the ground,
 * the resource and a mark for cells that were placed on purpose. Their order is fixed by what each
 * reads, and Finish translates the result into the file's terms.
 */
#include "map_builder.h"

#include "hex_grid.h"
#include "noise.h"
#include "prng.h"
#include "map/grid_geometry.h"
#include "map/map_file_check.h"

#include <algorithm>
#include <cmath>

namespace veltrane::startup::generators {
namespace {

// Smallest land mass kept (a city needs room) and smallest inland water kept.
constexpr int kSmallestIsland = 7;
constexpr int kSmallestLake = 4;
// Cells whose centre lies this close to a river's line: a connected chain one tile wide.
constexpr double kRiverHalfWidth = 0.52;

enum class Ground { Water, Plain, Mountain };

// Projects the point onto the segment and clamps the position to its ends. For a segment from (0,
// 0) to (4, 0) and the point (6, 0), t is 24 / 16 = 1.5, clamped to 1, and the distance is 2. A
// segment of no length keeps t at 0 and is measured as a point, which avoids a division by zero.
double SegmentDistance(double px, double py, const Blob& b) {
    const double dx = b.bx - b.ax;
    const double dy = b.by - b.ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - b.ax) * dx + (py - b.ay) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = px - (b.ax + t * dx);
    const double ey = py - (b.ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// The strongest of the positive blobs, less every negative one: shapes that do not overlap
// keep their own outlines, so an island stays apart from the coast it lies off.
double Field(double x, double y, const std::vector<Blob>& blobs) {
    double strongest = 0;
    double taken = 0;
    for (const Blob& b : blobs) {
        const double t = SegmentDistance(x, y, b) / b.radius;
        // Half the weight at `radius`, nothing from 1.41 radii out.
        if (t * t >= 2) continue;
        // With a weight of 1 the value at the radius is 0.5, the level that ShapeLand and
        // CarveWater compare with, so such a blob's outline lies at its radius when no noise is
        // added.
        const double value = b.weight * (1 - t * t / 2);
        // Positive values do not add up but negative ones do: two of 0.4 stay at 0.4, while two of
        // -0.2 take 0.4 away.
        if (value > 0) strongest = std::max(strongest, value);
        else taken += value;
    }
    return strongest + taken;
}

// Spreads 0 to 1 over -1 to 1, so noise can add as well as take away and a value of 0.5 changes
// nothing.
double Signed(double unit) { return 2 * unit - 1; }

double Distance(double ax, double ay, double bx, double by) {
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

class Builder {
public:
    explicit Builder(const MapRecipe& recipe)
        : recipe_(recipe), grid_(recipe.size), prng_(recipe.seed), n_(grid_.Count()),
          ground_(n_, Ground::Water), fixed_(n_, false), resource_(n_, "None") {}

    // Clearings follow the water so that they override lakes and rivers. Deposits follow the
    // clearings because they avoid them, and specks are removed after both because the marks they
    // set protect small islands. Scattering comes last, as its rules read the final ground.
    BuiltMap Build() {
        ShapeLand();
        CarveWater();
        KeepClearings();
        PlaceDeposits();
        RemoveSpecks();
        ScatterResources();
        return Finish();
    }

private:
    double MaxX() const { return map::XGap * map::ExtentOfSize(recipe_.size).halfX; }
    double MaxY() const { return map::YGap * map::ExtentOfSize(recipe_.size).halfY; }
    double X(int id) const { return grid_.X(id); }
    double Y(int id) const { return grid_.Y(id); }

    void ShapeLand() {
        // Each noise gets its own seed derived from the recipe's, so coast, ridges and hills do
        // not follow the same pattern.
        const ValueNoise coast(recipe_.seed ^ 0x1111);
        const ValueNoise ridge(recipe_.seed ^ 0x2222);
        const ValueNoise hills(recipe_.seed ^ 0x3333);
        for (int id = 0; id < n_; ++id) {
            const double x = X(id), y = Y(id);
            double land = Field(x, y, recipe_.land) + recipe_.coastNoise * Signed(coast.Fractal(x, y, recipe_.coastCell));
            if (recipe_.edgeFade > 0) {
                // The larger of the two shares counts, so the fade follows the nearest border. It
                // starts at 0.8 of the half extent and rises smoothly: at 0.9, t is 0.5 and half
                // of edgeFade is taken off.
                const double edge = std::max(std::fabs(x) / MaxX(), std::fabs(y) / MaxY());
                const double t = std::clamp((edge - 0.8) / 0.2, 0.0, 1.0);
                land -= recipe_.edgeFade * t * t * (3 - 2 * t);
            }
            // Cells at or below the level keep their initial water, so mountains and hills rise
            // only on land.
            if (land <= 0.5) continue;
            const double mountain =
                Field(x, y, recipe_.mountains) + recipe_.mountainNoise * Signed(ridge.Fractal(x, y, recipe_.mountainCell));
            const bool hill = hills.Fractal(x, y, 1.6, 3) > recipe_.hillLevel;
            ground_[id] = mountain > 0.5 || hill ? Ground::Mountain : Ground::Plain;
        }
    }

    void CarveWater() {
        const ValueNoise warpX(recipe_.seed ^ 0x4444);
        const ValueNoise warpY(recipe_.seed ^ 0x5555);
        const ValueNoise shore(recipe_.seed ^ 0x6666);
        for (int id = 0; id < n_; ++id) {
            if (ground_[id] == Ground::Water) continue;
            const double x = X(id), y = Y(id);
            if (Field(x, y, recipe_.lakes) + 0.3 * Signed(shore.Fractal(x, y, 1.8)) > 0.5) {
                ground_[id] = Ground::Water;
                // A lake cell is finished here and is not counted as river too.
                continue;
            }
            // The river bends where the warp pushes the cell off the drawn line.
            const double wx = x + 0.7 * Signed(warpX.Fractal(x, y, 3.0, 3));
            const double wy = y + 0.7 * Signed(warpY.Fractal(x, y, 3.0, 3));
            for (const River& river : recipe_.rivers) {
                // Writing the bound as k + 1 keeps an empty river from wrapping around below zero;
                // a river of a single point carves nothing.
                for (std::size_t k = 0; k + 1 < river.points.size(); ++k) {
                    // Only the end points matter here, since SegmentDistance does not read the
                    // radius; the width comes from kRiverHalfWidth.
                    const Blob segment = Capsule(river.points[k].first, river.points[k].second,
                                                 river.points[k + 1].first, river.points[k + 1].second, 1);
                    if (SegmentDistance(wx, wy, segment) < kRiverHalfWidth) {
                        ground_[id] = Ground::Water;
                        ++riverTiles_;
                        break;
                    }
                }
                // The break above leaves only the loop over segments. This one leaves the loop
                // over rivers, so a cell where two rivers meet is counted once.
                if (ground_[id] == Ground::Water) break;
            }
        }
    }

    void KeepClearings() {
        for (const Clearing& c : recipe_.clearings) {
            for (int id = 0; id < n_; ++id) {
                if (Distance(X(id), Y(id), c.x, c.y) <= c.radius) {
                    ground_[id] = Ground::Plain;
                    // The mark keeps RemoveSpecks from sinking the land around this cell, however
                    // small it is.
                    fixed_[id] = true;
                }
            }
        }
    }

    void PlaceDeposits() {
        for (const Deposit& d : recipe_.deposits) {
            std::vector<int> order(n_);
            for (int id = 0; id < n_; ++id) order[id] = id;
            // The stable sort leaves cells at equal distance in id order, so the same recipe
            // places its deposits on the same cells.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return Distance(X(a), Y(a), d.x, d.y) < Distance(X(b), Y(b), d.x, d.y);
            });
            int placed = 0;
            for (int id : order) {
                if (placed == d.count) break;
                // Cells taken by an earlier deposit are passed over, so two deposits at one spot
                // spread outwards. If the free cells run out, fewer than count are placed.
                if (resource_[id] != "None" || IsInClearing(id)) continue;
                // A deposit turns its cell into plain whatever was there, so one drawn in the
                // water makes land, and the mark keeps that land.
                ground_[id] = Ground::Plain;
                fixed_[id] = true;
                resource_[id] = d.resource;
                ++placed;
            }
        }
    }

    bool IsInClearing(int id) const {
        for (const Clearing& c : recipe_.clearings) {
            if (Distance(X(id), Y(id), c.x, c.y) <= c.radius) return true;
        }
        return false;
    }

    // Connected groups of cells that are water (or land) alike, largest first.
    std::vector<std::vector<int>> Groups(bool water) const {
        std::vector<std::vector<int>> groups;
        std::vector<bool> seen(n_, false);
        for (int start = 0; start < n_; ++start) {
            if (seen[start] || (ground_[start] == Ground::Water) != water) continue;
            std::vector<int> group{start};
            seen[start] = true;
            // The group is its own queue: the index moves on while new neighbours are appended,
            // and the loop ends when none are added. Cells are marked as seen when appended, so
            // none enters twice. Indexing, unlike an iterator, survives the vector growing.
            for (std::size_t at = 0; at < group.size(); ++at) {
                for (int next : grid_.Neighbours(group[at])) {
                    if (!seen[next] && (ground_[next] == Ground::Water) == water) {
                        seen[next] = true;
                        group.push_back(next);
                    }
                }
            }
            groups.push_back(std::move(group));
        }
        std::stable_sort(groups.begin(), groups.end(),
                         [](const auto& a, const auto& b) { return a.size() > b.size(); });
        return groups;
    }

    bool TouchesEdge(const std::vector<int>& group) const {
        return std::any_of(group.begin(), group.end(), [&](int id) { return grid_.OnEdge(id); });
    }

    void RemoveSpecks() {
        // Land goes first, and the water is grouped only afterwards, so it includes the islands
        // just sunk. An unmarked island of 6 cells disappears, while one of 7 stays.
        for (const auto& group : Groups(false)) {
            const bool kept = std::any_of(group.begin(), group.end(), [&](int id) { return fixed_[id]; });
            if (int(group.size()) < kSmallestIsland && !kept) {
                for (int id : group) ground_[id] = Ground::Water;
            }
        }
        for (const auto& group : Groups(true)) {
            // Water that reaches the edge of the map is kept at any size; an enclosed pool of 3
            // cells is filled and one of 4 stays.
            if (!TouchesEdge(group) && int(group.size()) < kSmallestLake) {
                for (int id : group) ground_[id] = Ground::Plain;
            }
        }
    }

    bool NearGround(int id, Ground kind, int steps) const {
        for (int other : grid_.Within(id, steps)) {
            if (other != id && ground_[other] == kind) return true;
        }
        return false;
    }

    // Grows up to plan.clusters fields of one resource, each from a random seed cell, over cells
    // that are free, outside the clearings and accepted by eligible.
    void ScatterFields(const Scatter& plan, const std::string& resource, auto eligible) {
        std::vector<int> candidates;
        for (int id = 0; id < n_; ++id) {
            if (resource_[id] == "None" && !IsInClearing(id) && eligible(id)) candidates.push_back(id);
        }
        for (int field = 0; field < plan.clusters && !candidates.empty(); ++field) {
            const int seedCell = candidates[prng_.Below(std::uint32_t(candidates.size()))];
            // The added 1 makes maxSize reachable: for sizes 3 to 5 the draw is below 3 and gives
            // 3, 4 or 5. The subtraction is converted to unsigned, so maxSize must not be less
            // than minSize.
            const int target = plan.minSize + int(prng_.Below(std::uint32_t(plan.maxSize - plan.minSize + 1)));
            std::vector<int> cluster{seedCell};
            resource_[seedCell] = resource;
            while (int(cluster.size()) < target) {
                std::vector<int> frontier;
                for (int c : cluster) {
                    for (int next : grid_.Neighbours(c)) {
                        // The search through the frontier lists a cell once even when it borders
                        // several cells of the field, so each has the same chance of being picked.
                        if (resource_[next] == "None" && !IsInClearing(next) && eligible(next) &&
                            std::find(frontier.begin(), frontier.end(), next) == frontier.end()) {
                            frontier.push_back(next);
                        }
                    }
                }
                // A field that is hemmed in stays smaller than its target.
                if (frontier.empty()) break;
                const int pick = frontier[prng_.Below(std::uint32_t(frontier.size()))];
                resource_[pick] = resource;
                cluster.push_back(pick);
            }
            // Fields keep their distance from each other.
            std::erase_if(candidates, [&](int id) {
                // Taken cells, and cells within three steps of this resource, are no longer
                // offered as seeds. When none are left the outer loop ends, even with fields still
                // to place.
                return resource_[id] != "None" || NearResource(id, resource, 3);
            });
        }
    }

    bool NearResource(int id, const std::string& resource, int steps) const {
        for (int other : grid_.Within(id, steps)) {
            if (resource_[other] == resource) return true;
        }
        return false;
    }

    void ScatterResources() {
        auto plain = [&](int id) { return ground_[id] == Ground::Plain; };
        // The order gives iron the first choice of cells, since each later call skips those
        // already taken.
        ScatterFields(recipe_.iron, "Iron", [&](int id) { return plain(id) && NearGround(id, Ground::Mountain, 2); });
        ScatterFields(recipe_.silicon, "Silicon", [&](int id) {
            return plain(id) && NearGround(id, Ground::Water, 1) && !NearGround(id, Ground::Mountain, 2);
        });
        ScatterFields(recipe_.oilOnLand, "Oil", [&](int id) {
            return plain(id) && !NearGround(id, Ground::Water, 2) && !NearGround(id, Ground::Mountain, 1);
        });
        // Two conditions form a band: no land next to the cell, yet plain ground within three
        // steps, so the oil lies two or three steps off the shore.
        ScatterFields(recipe_.oilOffshore, "Oil", [&](int id) {
            return ground_[id] == Ground::Water && !NearGround(id, Ground::Plain, 1) &&
                   !NearGround(id, Ground::Mountain, 1) && NearGround(id, Ground::Plain, 3);
        });
    }

    std::string MountainVariant() {
        // The shares the map editor paints with.
        const std::uint32_t r = prng_.Below(100);
        // The bounds are cumulative, giving shares of 5, 10, 35, 30, 10 and 10 percent for
        // variants 1 to 6; a draw of 37 gives Mountain3.
        const int variant = r < 5 ? 1 : r < 15 ? 2 : r < 50 ? 3 : r < 80 ? 4 : r < 90 ? 5 : 6;
        return "Mountain" + std::to_string(variant);
    }

    BuiltMap Finish() {
        BuiltMap built;
        map::MapFile& map = built.file;
        map.version = 2;
        map.mapId = recipe_.number;
        map.mapName = recipe_.nameKey;
        map.mapFileName = "System_Map" + std::to_string(recipe_.number);
        map.size = recipe_.size;
        for (int id = 0; id < n_; ++id) {
            const map::Cell cell = grid_.CellOf(id);
            const engine::Vec2 position = map::TilePosition(cell);
            map::MapFileTile tile{id, "Plain", resource_[id], position.x, position.y, float(cell.x), float(cell.y)};
            if (ground_[id] == Ground::Mountain) {
                tile.terrainType = MountainVariant();
            } else if (ground_[id] == Ground::Water) {
                // Water with at least one land neighbour counts as shore, and that includes lakes
                // and rivers as well as the open sea.
                const bool shore = std::any_of(grid_.Neighbours(id).begin(), grid_.Neighbours(id).end(),
                                               [&](int other) { return ground_[other] != Ground::Water; });
                tile.terrainType = shore ? "Seaside" : "Sea";
            }
            map.tiles.push_back(std::move(tile));
        }
        // The counts are taken from the finished tiles rather than kept along the way, because the
        // passes overwrite each other's ground.
        const map::MapFileCounts counts = map::RecountMapFile(map);
        map.plantCount = counts.plantCount;
        map.mountainCount = counts.mountainCount;
        map.seaCount = counts.seaCount;
        map.oilCount = counts.oilCount;
        map.ironCount = counts.ironCount;
        map.siliconCount = counts.siliconCount;

        built.riverTiles = riverTiles_;
        // Only water that does not reach the edge of the map counts as a lake.
        for (const auto& group : Groups(true)) built.lakes += TouchesEdge(group) ? 0 : 1;
        // One land mass is taken as the mainland and the rest as islands. A map without land would
        // give -1, which the maximum raises to 0.
        built.islands = std::max(0, int(Groups(false).size()) - 1);
        return built;
    }

    // The recipe is only referenced and has to outlive the builder. Members are initialised in the
    // order declared here, and that order matters: n_ is read from grid_, and the three vectors
    // take their size from n_.
    const MapRecipe& recipe_;
    HexGrid grid_;
    // Fields and mountain variants draw from this one sequence, so an added or moved draw changes
    // what follows for the same seed.
    Prng prng_;
    int n_;
    std::vector<Ground> ground_;
    std::vector<bool> fixed_;
    std::vector<std::string> resource_;
    int riverTiles_ = 0;
};

}  // namespace

BuiltMap BuildMap(const MapRecipe& recipe) { return Builder(recipe).Build(); }

}  // namespace veltrane::startup::generators
