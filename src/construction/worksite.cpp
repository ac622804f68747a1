/*
 * Gathers the running city, its map objects and the context's services into one object that a tile
 * action works through. Open is the checked way in: it takes the parts from LiveCityParts and
 * gives nothing if one is absent. The forwarding methods then test their service or hook at each
 * call and fall back to a fixed answer or to doing nothing, so callers need no tests of their own.
 */
#include "construction/worksite.h"

#include "game/block_type_registry.h"
#include "game/game_manager.h"
#include "localisation/language_data.h"
#include "localisation/num_tool.h"

namespace veltrane::construction {

// Copies the pointers without testing them, and the accessors dereference them directly. Whoever
// constructs one without Open must make sure that all parts are set, and that they outlive the
// worksite.
Worksite::Worksite(game::GameContext& context, const CityParts& parts)
    : context_(&context),
      city_(parts.city),
      settings_(parts.settings),
      grid_(parts.grid),
      ranges_(parts.ranges),
      records_(parts.records),
      paths_(parts.paths),
      view_(parts.view),
      services_(&context.Get<ConstructionServices>()),
      hooks_(&context.Get<UiHooks>()),
      running_(&context.Get<ConstructionState>()),
      texts_(localisation::LanguageOf(context).Current()) {}

const CityParts* LiveCityParts(game::GameContext& context) {
    const CityParts* parts = context.Find<CityParts>();
    const game::GameManager* manager = context.Find<game::GameManager>();
    // Compares identity, not content: parts of a city other than the one the manager holds count
    // as gone. Without a manager in the context there is nothing to compare with, and the parts
    // are returned as they are.
    if (parts && manager && manager->PlayerGameDataRef().get() != parts->city) return nullptr;
    return parts;
}

std::optional<Worksite> Worksite::Open(game::GameContext& context) {
    const CityParts* parts = LiveCityParts(context);
    // LiveCityParts vouches for the city's identity only, so each pointer is tested here, mapData
    // included, because Map() dereferences it.
    if (!parts || !parts->city || !parts->city->mapData || !parts->settings || !parts->grid || !parts->ranges ||
        !parts->records || !parts->paths || !parts->view) {
        return std::nullopt;
    }
    return Worksite(context, *parts);
}

void Worksite::ChangeBlockTypeRecordDict(std::string_view type, int32_t id, bool add) {
    game::ChangeBlockTypeRecordDict(*context_, *city_, type, id, add);
}

std::string Worksite::ShortNum(float value, int32_t decimals) const {
    return localisation::NumTool::ShortNum(value, decimals, false, texts_);
}

void Worksite::CalEffect(state::TileData& tile, bool add) const {
    if (services_->CalEffect) services_->CalEffect(tile, add);
}

void Worksite::TileEffectUpdate(state::TileData& tile) const {
    if (services_->TileEffectUpdate) services_->TileEffectUpdate(tile);
}

float Worksite::OriginBlockTypeToLandPrice(std::string_view type, int32_t level) const {
    // A land price of 0 stands in while the service is not filled in.
    return services_->OriginBlockTypeToLandPrice ? services_->OriginBlockTypeToLandPrice(type, level) : 0.0f;
}

std::string Worksite::ReturnWealthLevelMAX(const state::TileData& tile) const {
    // "Low" is the fallback ceiling, the same level ConfirmGuihua gives a name without a wealth
    // prefix.
    return services_->ReturnWealthLevelMAX ? services_->ReturnWealthLevelMAX(tile) : std::string("Low");
}

void Worksite::MoneyChange(float amount) const {
    if (services_->MoneyChange) services_->MoneyChange(amount);
}

bool Worksite::ResearchFinishCheck(std::string_view name) const {
    // Without the service nothing counts as researched, so SwitchRefusal turns down technologies
    // that the tile's type does offer.
    return services_->ResearchFinishCheck && services_->ResearchFinishCheck(name);
}

// The fallback reads the city's own pause flag: the game counts as running unless GamePause is
// set.
bool Worksite::GameResume() const { return services_->GameResume ? services_->GameResume() : !city_->GamePause; }

bool Worksite::TimeStands() const { return services_->TimeStands && services_->TimeStands(); }

void Worksite::CloseAllWindows() const {
    if (hooks_->CloseAllWindows) hooks_->CloseAllWindows();
}

void Worksite::AddSplashIcon(const state::TileData& tile, std::string_view icon) const {
    if (hooks_->AddSplashIcon) hooks_->AddSplashIcon(tile, icon);
}

void Worksite::RemoveSplashIcon(const state::TileData& tile, std::string_view icon) const {
    if (hooks_->RemoveSplashIcon) hooks_->RemoveSplashIcon(tile, icon);
}

}  // namespace veltrane::construction
