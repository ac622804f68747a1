/*
 * Works out by plain searching which tiles a start tile reaches and which of them form the border,
 * as a reference result for tests. The constructor derives neighbour lists and map-edge tiles once
 * from positions; Compute then expands cheapest-first, prunes the border, snapshots both lists and
 * lets PassThrough add what stations in reach have stored. Those stored lists are read from the
 * tiles at call time, so the result depends on which tiles were computed before. List order is
 * part of the result, so the order of searches, slot reuse and appends must be kept.
 */
#pragma once

#include "state/map_data.h"
#include "state/tile_data.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace veltrane::map::testing {

// The reach computation exactly as the game's rules state it, with linear searches, slot maps
// kept as lists and the neighbour table from the all-pairs distance test: the fast one is held
// to it, order included.
struct LiteralReach {
    std::vector<int32_t> reach, origin, sea, border, borderOrigin;
};

class LiteralReachRules {
public:
    // Keeps a reference to the map and raw pointers to its tiles, so both must outlive this
    // object. A terrain changed to or from None later goes unnoticed, while costs and block types
    // are read afresh by Compute.
    explicit LiteralReachRules(const state::MapData& map) : map_(map) {
        for (const auto& p : *map.TileDataList) {
            if (p->TerrainType == "None") continue;
            std::vector<const state::TileData*> near;
            for (const auto& q : *map.TileDataList) {
                const float dx = p->PosX - q->PosX;
                const float dy = p->PosY - q->PosY;
                const float d2 = dx * dx + dy * dy;
                if (d2 < 1e-10f || std::sqrt(d2) > 1.0f) continue;
                if (q->TerrainType != "None") near.push_back(q.get());
            }
            if (!near.empty()) neighbours_.push_back({p->ID, near});
        }
        for (const auto& p : *map.TileDataList) {
            size_t count = 0;
            for (const auto& q : *map.TileDataList) {
                const float dx = p->PosX - q->PosX;
                const float dy = p->PosY - q->PosY;
                const float d2 = dx * dx + dy * dy;
                if (d2 >= 1e-10f && std::sqrt(d2) <= 1.0f) ++count;
            }
            // This count includes None tiles, unlike the neighbour lists: a tile ringed by six
            // None tiles counts 6 and is no map edge.
            if (count <= 5) borderIds_.push_back(p->ID);
        }
    }

    LiteralReach Compute(const state::TileData& s) const {
        Slots open;  // cost in a, sea cost in b
        std::vector<int32_t> closed;
        Slots seaMin;
        std::vector<int32_t> vehicle;
        Slots deleted;
        LiteralReach out;
        std::vector<int32_t>& reach = out.reach;
        std::vector<int32_t>& border = out.border;
        float land = 999999;
        const float seaPoints = 0;
        bool canLinkLand = true;
        const bool pier = s.BlockType == "Matou";
        const bool buoy = s.BlockType == "Buoy";
        open.Set(s.ID, s.TrafficCost, 0);
        reach.push_back(s.ID);
        if (pier || buoy) {
            vehicle.push_back(s.ID);
            land = 0;
            // Overwrites the entry set above, in the same slot. Water is opened only at a sea cost
            // below 0, which these starts have at once; a land start stays at 0 until it steps
            // onto a pier.
            open.Set(s.ID, s.TrafficCost, pier ? -5.0f : -3.0f);
            canLinkLand = false;
        }
        const auto addBorder = [&](int32_t id) {
            if (!Has(border, id)) border.push_back(id);
        };
        while (open.Count() > 0) {
            float bound = std::numeric_limits<float>::infinity();
            int32_t chosen = 0;
            float centre = 0, centreSea = 0;
            for (const auto& slot : open.slots) {
                // The strict comparison lets the earliest slot win a tie.
                if (slot.used && slot.a < bound) {
                    bound = slot.a;
                    chosen = slot.id;
                    centre = slot.a;
                    centreSea = slot.b;
                }
            }
            const state::TileData& c = *map_.ReturnTileByID(chosen);
            for (const state::TileData* n : Neighbours(chosen)) {
                const bool nWater = n->TerrainType.Contains("Sea");
                const bool nMountain = n->TerrainType.Contains("Mountain");
                const float cost = centre + (nMountain ? 1.0f : nWater ? 0.0f : n->TrafficCost);
                const float sea = n->BlockType == "Matou" ? -99999.0f : centreSea;
                if (nWater) {
                    if (!seaMin.Has(n->ID)) {
                        seaMin.Set(n->ID, sea, 0);
                    } else if (sea < seaMin.Get(n->ID)) {
                        // A lower sea cost reopens water already handled. From a buoy, water is
                        // first seen at -3; once a pier is entered, its neighbours are seen at
                        // -99999, so those already reached leave the list and are appended again
                        // at its end.
                        seaMin.Set(n->ID, sea, 0);
                        open.Remove(n->ID);
                        Erase(closed, n->ID);
                        if (Has(reach, n->ID) && !Has(vehicle, n->ID)) {
                            Erase(reach, n->ID);
                            Erase(out.sea, n->ID);
                            // Remembered in case the checks below refuse the tile this time; what
                            // is still missing after the loop is put back into reach.
                            if (!deleted.Has(n->ID)) deleted.Set(n->ID, cost, 0);
                        }
                    }
                }
                if (cost > land && !pier && !buoy) {
                    addBorder(c.ID);
                    continue;
                }
                if (open.Has(n->ID) || Has(closed, n->ID) || n->ID == c.ID || Has(reach, n->ID)) continue;
                if (nMountain && n->BlockType != "Tunnel") {
                    addBorder(c.ID);
                    continue;
                }
                const bool cWater = c.TerrainType.Contains("Sea");
                if (nWater) {
                    // Water is entered from water, or from Plain only onto a pier tile. A tunnel
                    // in a mountain tile is neither, so it does not lead onto water.
                    if (!((c.TerrainType == "Plain" && n->BlockType == "Matou") || cWater)) {
                        addBorder(c.ID);
                        continue;
                    }
                } else if (n->TerrainType == "Plain" && cWater && c.BlockType != "Matou") {
                    addBorder(c.ID);
                    continue;
                }
                const bool isLand = !nWater;
                // A pier or buoy start takes no Plain tile, even when stepping off another pier,
                // which the check above would allow.
                if (!canLinkLand && n->TerrainType == "Plain") {
                    addBorder(c.ID);
                    continue;
                }
                if (nWater && sea > seaPoints) {
                    addBorder(c.ID);
                    continue;
                }
                reach.push_back(n->ID);
                if (nWater) out.sea.push_back(n->ID);
                addBorder(n->ID);
                // A NaN cost is not stopped by cost > land but fails cost < land, so from a land
                // start the tile is reached yet not expanded.
                if ((cost < land || pier || buoy) && (isLand || sea < seaPoints)) {
                    open.Set(n->ID, cost, sea);
                    deleted.Remove(n->ID);
                }
            }
            // Freed only after the neighbours are opened, so they cannot take this slot. The start
            // holds slot 0 and its neighbours follow; with no other removal between, the next tile
            // opened takes slot 0 and wins ties against them.
            open.Remove(c.ID);
            closed.push_back(c.ID);
        }
        for (const auto& slot : deleted.slots) {
            if (slot.used && !Has(reach, slot.id)) reach.push_back(slot.id);
        }
        ClearBorder(out);
        // Taken before PassThrough, so these two lists hold the tile's own result without what
        // stations add.
        out.origin = reach;
        out.borderOrigin = border;
        PassThrough(s, out);
        return out;
    }

private:
    // Iteration goes by slot: overwriting an id keeps its slot, and a new id takes the most
    // recently freed slot before the list grows.
    struct Slots {
        struct Slot {
            int32_t id;
            float a, b;
            bool used;
        };
        std::vector<Slot> slots;
        std::vector<size_t> freed;
        int64_t Find(int32_t id) const {
            for (size_t i = 0; i < slots.size(); ++i) {
                if (slots[i].used && slots[i].id == id) return static_cast<int64_t>(i);
            }
            return -1;
        }
        bool Has(int32_t id) const { return Find(id) >= 0; }
        // The id must be present, since the -1 from Find would become a huge index.
        float Get(int32_t id) const { return slots[static_cast<size_t>(Find(id))].a; }
        void Set(int32_t id, float a, float b) {
            if (const int64_t i = Find(id); i >= 0) {
                slots[static_cast<size_t>(i)].a = a;
                slots[static_cast<size_t>(i)].b = b;
                return;
            }
            if (!freed.empty()) {
                slots[freed.back()] = {id, a, b, true};
                freed.pop_back();
            } else {
                slots.push_back({id, a, b, true});
            }
        }
        void Remove(int32_t id) {
            if (const int64_t i = Find(id); i >= 0) {
                slots[static_cast<size_t>(i)].used = false;
                freed.push_back(static_cast<size_t>(i));
            }
        }
        size_t Count() const {
            size_t n = 0;
            for (const auto& s : slots) n += s.used;
            return n;
        }
    };

    static bool Has(const std::vector<int32_t>& list, int32_t id) {
        for (const int32_t x : list) {
            if (x == id) return true;
        }
        return false;
    }
    static void Erase(std::vector<int32_t>& list, int32_t id) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == id) {
                list.erase(it);
                return;
            }
        }
    }

    std::vector<const state::TileData*> Neighbours(int32_t id) const {
        for (const auto& entry : neighbours_) {
            if (entry.first == id) return entry.second;
        }
        return {};
    }

    void ClearBorder(LiteralReach& out) const {
        // A copy is walked because Erase shifts the list. A map-edge tile stays even when all its
        // neighbours are reached.
        const std::vector<int32_t> copy = out.border;
        for (const int32_t id : copy) {
            bool all = true;
            for (const state::TileData* n : Neighbours(id)) all = all && Has(out.reach, n->ID);
            if (all && !Has(borderIds_, id)) Erase(out.border, id);
        }
    }

    void PassThrough(const state::TileData& s, LiteralReach& out) const {
        const std::string_view type = s.BlockType.view();
        // Other start types leave this empty and take nothing over. A Man start ignores a BusStop
        // in its reach, because that kind is not in its list.
        std::vector<std::string_view> kinds;
        if ((type.find("Res") != std::string_view::npos && type != "ResearchLab") || type == "BusStop" || type == "SubwayStation") {
            kinds = {"BusStop", "SubwayStation", "Matou", "Buoy"};
        } else if (type == "Man" || type == "LogisTransSta") {
            kinds = {"LogisTransSta", "Matou", "Buoy"};
        }
        std::vector<int32_t> work = out.reach;
        std::vector<int32_t> done;
        while (!work.empty()) {
            const int32_t id = work.front();
            work.erase(work.begin());
            done.push_back(id);
            const state::TileData& t = *map_.ReturnTileByID(id);
            bool passes = false;
            for (const std::string_view kind : kinds) passes = passes || t.BlockType == kind;
            if (!passes || t.SkipCheck()) continue;
            for (const int32_t o : *t.CanReachTilesID_Origin) {
                if (Has(out.reach, o)) continue;
                out.reach.push_back(o);
                // Tiles taken over are queued too, so a bus stop whose origin names a pier also
                // brings in that pier's stored origin. An id is queued once, which ends the loop.
                if (!Has(work, o) && !Has(done, o)) work.push_back(o);
            }
            for (const int32_t b : *t.CanReachTilesID_Border_Origin) {
                if (!Has(out.border, b)) out.border.push_back(b);
            }
        }
        ClearBorder(out);
    }

    const state::MapData& map_;
    std::vector<std::pair<int32_t, std::vector<const state::TileData*>>> neighbours_;
    std::vector<int32_t> borderIds_;
};

}  // namespace veltrane::map::testing
