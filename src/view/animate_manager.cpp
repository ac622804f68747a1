/*
 * Keeps two stores of floating icons: a list of timed rises and falls, and a per-tile map of slow
 * stars and markers. Rises, falls and slow stars are refused while the map first loads or a
 * demolish-all runs; rises and falls must also be on screen, within the player's limit and not
 * already playing on that tile. Nothing ends by itself: Advance has to be called regularly, and it
 * measures age by the same clock that stamped each icon when it was added.
 */
#include "view/animate_manager.h"

#include "construction/construction_state.h"
#include "game/game_manager.h"
#include "view/view_hooks.h"

#include <algorithm>

namespace veltrane::view {
namespace {

std::string WithSuffix(std::string_view icon, std::string_view suffix) {
    std::string name(icon);
    name.append(suffix);
    return name;
}

}  // namespace

bool AnimateManager::CheckAllowAni() const {
    if (context_.Get<BlockManagerState>().FirstLoad) return false;
    const construction::ConstructionState* construction = context_.Find<construction::ConstructionState>();
    return !(construction && construction->demolishAll.IsDestorying());
}

// True means the icon was put at the end of running_, so a caller may write its text to
// running_.back() straight afterwards. Without an IsVisible function every position counts as
// visible.
bool AnimateManager::Add(const state::TileData& tile, std::string_view icon, FloatingIcon::Kind kind, bool limited) {
    const engine::Vec2 position{tile.PosX, tile.PosY};
    if ((env_.IsVisible && !env_.IsVisible(position)) || !CheckAllowAni()) return false;
    if (limited) {
        // A setting of -2 refuses all limited icons, -1 and 0 pick the smaller and the larger
        // limit, and other values set none. The size tested counts unlimited icons too.
        const int32_t setting = game::GameManagerOf(context_).SysData().NumAddAnimate;
        // A new icon is taken while the limit or fewer play, so one more than the limit may fly.
        if (setting == -2) return false;
        if (setting == -1 && running_.size() > MaxAnimateNumLimit_Less) return false;
        if (setting == 0 && running_.size() > MaxAnimateNumLimit_More) return false;
    }
    // Only tile and kind are compared, not the picture: a second rise is refused even with another
    // icon, while a fall can still join the rise.
    const bool playing = std::any_of(running_.begin(), running_.end(), [&](const FloatingIcon& f) {
        return f.tileId == tile.ID && f.kind == kind;
    });
    if (playing) return false;
    running_.push_back({kind, tile.ID, std::string(icon), images_.GetIcon(icon), position, "", Now()});
    return true;
}

// A Num of -1 means no amount: no text, and no limit. Otherwise 12 becomes "+12"; without ShortNum
// the fraction is cut, so 12.7 gives "+12" as well.
void AnimateManager::AddAniUpIcon(const state::TileData& tile, std::string_view icon, float Num) {
    if (!Add(tile, icon, FloatingIcon::Kind::Up, Num != -1)) return;
    if (Num != -1) {
        const std::string amount = env_.ShortNum ? env_.ShortNum(Num) : std::to_string(int64_t(Num));
        std::string& text = running_.back().text;
        text.reserve(amount.size() + 1);
        text.push_back('+');
        text.append(amount);
    }
    if (icon == "Star" && env_.PlayStar) env_.PlayStar();
}

void AnimateManager::AddAniDownIcon(const state::TileData& tile, std::string_view icon, float Num) {
    // A fall without a number (1) still follows the setting; only -1 is exempt, as for a rise.
    if (!Add(tile, icon, FloatingIcon::Kind::Down, Num != -1)) return;
    // No sign is added here, since a loss arrives negative: -3 gives "-3" without ShortNum.
    if (Num != 1) running_.back().text = env_.ShortNum ? env_.ShortNum(Num) : std::to_string(int64_t(Num));
}

void AnimateManager::AddAniUpIcon_Slow(const state::TileData& tile, std::string_view icon) {
    if (!CheckAllowAni()) return;
    // The suffix keeps a slow star apart from a splash of the same icon in the tile's list; the
    // sprite is still looked up by the bare icon name.
    const std::string name = WithSuffix(icon, "_Slow");
    std::vector<FloatingIcon>& markers = markers_[tile.ID];
    auto found = std::find_if(markers.begin(), markers.end(), [&](const FloatingIcon& f) { return f.name == name; });
    if (found == markers.end()) {
        markers.push_back({FloatingIcon::Kind::Slow, tile.ID, name, images_.GetIcon(icon), {tile.PosX, tile.PosY}, "", Now()});
    } else {
        // A repeat restarts the clip that is there instead of stacking a second one.
        found->started = Now();
    }
}

void AnimateManager::AddAniIcon_Splash(const state::TileData& tile, std::string_view icon, bool SkipFirstLoadCheck) {
    // Only the first load is tested, so a marker can still be added during a demolish-all.
    if (context_.Get<BlockManagerState>().FirstLoad && !SkipFirstLoadCheck) return;
    const std::string name = WithSuffix(icon, "_Splash");
    std::vector<FloatingIcon>& markers = markers_[tile.ID];
    if (std::any_of(markers.begin(), markers.end(), [&](const FloatingIcon& f) { return f.name == name; })) return;
    markers.push_back({FloatingIcon::Kind::Splash, tile.ID, name, images_.GetIcon(icon), {tile.PosX, tile.PosY}, "", Now()});
}

void AnimateManager::RemoveAniIcon_Splash(const state::TileData& tile, std::string_view icon) {
    if (!CheckAllowAni()) return;
    const auto found = markers_.find(tile.ID);
    if (found == markers_.end()) return;
    const std::string name = WithSuffix(icon, "_Splash");
    std::erase_if(found->second, [&](const FloatingIcon& f) { return f.name == name; });
    // A tile without icons leaves the map, so Markers() holds no empty lists.
    if (found->second.empty()) markers_.erase(found);
}

void AnimateManager::Advance() {
    const double now = Now();
    // Without a clock Now() gives 0 throughout, so ages stay 0 and no clip ends.
    std::erase_if(running_, [&](const FloatingIcon& f) { return now - f.started >= kClipSeconds; });
    for (auto it = markers_.begin(); it != markers_.end();) {
        // A slow star plays once and hides; a marker stays.
        std::erase_if(it->second, [&](const FloatingIcon& f) {
            return f.kind == FloatingIcon::Kind::Slow && now - f.started >= kSlowClipSeconds;
        });
        it = it->second.empty() ? markers_.erase(it) : std::next(it);
    }
}

void AnimateManager::Clear() {
    running_.clear();
    markers_.clear();
}

}  // namespace veltrane::view
