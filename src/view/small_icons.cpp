/*
 * Shows and hides the small icons of map cells. A new icon is made and shown at once; reopening or
 * hiding an existing one goes through two queues that Apply empties. Each change of what a cell
 * shows is reported to the cells with the bounds it had before.
 */
#include "view/small_icons.h"

#include <algorithm>

namespace veltrane::view {

void SmallIconManager::Set(const Entry& entry, bool active) {
    MapCell& cell = *entry.first;
    // An icon already in the wanted state is left alone, so a request queued twice reports one
    // change.
    if (entry.second >= cell.icons.size() || cell.icons[entry.second].active == active) return;
    // Taken before the change, as the cell's bounds may differ after it.
    const engine::Rect before = cell.Bounds();
    cell.icons[entry.second].active = active;
    cells_.Changed(cell, before);
}

void SmallIconManager::GeneraIcon(MapCell& cell, std::string_view name, bool IsIconCopySortingLayer) {
    if (!cell.iconContainerActive) {
        const engine::Rect before = cell.Bounds();
        cell.iconContainerActive = true;
        cells_.Changed(cell, before);
    }
    const auto found = std::find_if(cell.icons.begin(), cell.icons.end(), [&](const SmallIcon& i) { return i.name == name; });
    if (found == cell.icons.end()) {
        const engine::Rect before = cell.Bounds();
        cell.icons.push_back({std::string(name), images_.GetIcon(name), true, IsIconCopySortingLayer});
        cells_.Changed(cell, before);
        return;
    }
    if (found->active) return;
    // Held by index, because push_back on cell.icons may move the icons in memory.
    const Entry entry{&cell, static_cast<std::size_t>(found - cell.icons.begin())};
    // Closings are applied after openings, so one still waiting would hide the icon again.
    std::erase(close_, entry);
    open_.push_back(entry);
}

void SmallIconManager::UnActiveAllIcon(MapCell& cell) {
    for (std::size_t i = 0; i < cell.icons.size(); ++i) {
        const Entry entry{&cell, i};
        // An icon about to open counts as shown: it is closed after it opens.
        const bool opening = std::find(open_.begin(), open_.end(), entry) != open_.end();
        if ((cell.icons[i].active || opening) && std::find(close_.begin(), close_.end(), entry) == close_.end()) {
            close_.push_back(entry);
        }
    }
}

void SmallIconManager::Apply() {
    for (const Entry& entry : open_) Set(entry, true);
    open_.clear();
    for (const Entry& entry : close_) Set(entry, false);
    close_.clear();
}

void SmallIconManager::Clear() {
    open_.clear();
    close_.clear();
}

}  // namespace veltrane::view
