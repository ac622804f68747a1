/*
 * Installs the range table that fits a map. A grid with the default ids of its size gets the table
 * parsed from that size's resource; another grid gets one computed from its own tiles. A table is
 * installed only once it is complete, so a failed load leaves the earlier one in place.
 */
#include "map/map_tiles_link_tool.h"

#include <memory>

namespace veltrane::map {
namespace {

RangeTableLoad Report(bool ok, std::string message) { return {ok, std::move(message)}; }

RangeTableLoad LoadResource(EffectRangeIDData& ranges, int32_t size, const ResourceBytes& resources) {
    // The origin records the size whose resource was loaded, so asking for the same size again
    // reads nothing.
    if (ranges.Table() && ranges.Origin().resourceSize == size) return Report(true, "地图大小没有改变，不加载");

    const std::string name = RangeTableResourceName(size);
    const std::optional<std::vector<std::byte>> bytes = resources(name);
    if (!bytes) return Report(false, "文件加载失败，路径为" + name);

    RangeTableParse parsed = ParseRangeTable(*bytes, ExtentOfSize(size).TileCount());
    if (!parsed.table) return Report(false, "文件加载失败，路径为" + name + ": " + parsed.error);

    ranges.Install(std::make_shared<const RangeTable>(std::move(*parsed.table)), {size});
    return Report(true, "加载文件成功，路径为" + name);
}

}  // namespace

RangeTableLoad MapTilesLinkTool::LoadFile(EffectRangeIDData& ranges, int32_t size, const TileGrid& map,
                                          const ResourceBytes& resources) {
    if (map.HasDefaultIds(size)) return LoadResource(ranges, size, resources);
    // Handled apart because the message below names ids up to TileCount() - 1.
    if (map.TileCount() == 0) return Report(false, "range rings: the map has no tiles");

    std::optional<RangeTable> computed = RangeTable::FromGrid(map);
    if (!computed) {
        return Report(false, "range rings: the map's " + std::to_string(map.TileCount()) +
                                 " tiles do not carry the ids 0 to " + std::to_string(map.TileCount() - 1));
    }
    // The empty origin marks a table that came from no resource.
    ranges.Install(std::make_shared<const RangeTable>(std::move(*computed)), {});
    return Report(true, "range rings computed from the map's own tiles: they do not follow the layout of size " +
                            std::to_string(size));
}

}  // namespace veltrane::map
