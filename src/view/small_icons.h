#pragma once

#include "view/image_cache.h"
#include "view/map_cells.h"

#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::view {

// The small icons inside the "Icon" containers of the cells and copies (SmallIconManager): a
// request is kept until the next frame, when every opening of the frame is applied and then
// every closing, so an icon opened and closed in one frame ends hidden.
class SmallIconManager {
public:
    SmallIconManager(MapCells& cells, ImageCache& images) : cells_(cells), images_(images) {}

    // Makes sure the cell's icon of that name shows (made at once, or reopened next frame).
    void GeneraIcon(MapCell& cell, std::string_view name, bool IsIconCopySortingLayer);
    // Queues every visible small icon of the cell for hiding.
    void UnActiveAllIcon(MapCell& cell);
    // The queue pass of a frame.
    void Apply();
    void Clear();
    std::size_t Waiting() const { return open_.size() + close_.size(); }

private:
    using Entry = std::pair<MapCell*, std::size_t>;
    void Set(const Entry& entry, bool active);

    MapCells& cells_;
    ImageCache& images_;
    std::vector<Entry> open_;
    std::vector<Entry> close_;
};

}  // namespace veltrane::view
