#include "windows/placement_preview.h"

#include "tables/block_static_data.h"
#include "windows/catalogue_figure.h"

#include <algorithm>

namespace veltrane::windows {

std::vector<int32_t> PollutionPreviewTiles(const map::EffectRangeIDData& ranges, int32_t previewTile, std::string_view type) {
    std::vector<int32_t> marked;
    const tables::TableRecord& record = tables::BlockStaticData::FindBigBuildingData(type);
    if (!record.Empty() && CatalogueFigure(record, "PollutionEffect") > 0) {
        // A ring outside the table's five would throw: the catalogue's values stay within it.
        const int32_t ring = std::clamp(static_cast<int32_t>(CatalogueFigure(record, "EffectRange")), 0, 5);
        for (const int32_t id : ranges.ReturnGivenIDRangeID(previewTile, ring == 0 ? 1 : ring)) marked.push_back(id);
    }
    if (type == "Man") {
        for (const int32_t id : ranges.ReturnGivenIDRangeID(previewTile, 1)) marked.push_back(id);
    }
    return marked;
}

}  // namespace veltrane::windows
