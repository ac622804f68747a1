#include "construction/worksite.h"

#include "localisation/num_tool.h"

namespace veltrane::construction {

Worksite::Worksite(state::GameData& city, state::SystemData& settings, const map::CityMap& grid,
                   const map::EffectRangeIDData& ranges, map::TileRecordTool& records, map::PathTool& paths,
                   map::MapView& view, const ConstructionServices& services, const UiHooks& hooks, ConstructionState& running,
                   localisation::TextContext texts)
    : city_(&city),
      settings_(&settings),
      grid_(&grid),
      ranges_(&ranges),
      records_(&records),
      paths_(&paths),
      view_(&view),
      services_(&services),
      hooks_(&hooks),
      running_(&running),
      texts_(texts) {}

std::optional<Worksite> Worksite::Open(state::GameContext& context) {
    CityParts* parts = context.Find<CityParts>();
    if (!parts || !parts->city || !parts->city->mapData || !parts->settings || !parts->grid || !parts->ranges ||
        !parts->records || !parts->paths || !parts->view) {
        return std::nullopt;
    }
    return Worksite(*parts->city, *parts->settings, *parts->grid, *parts->ranges, *parts->records, *parts->paths,
                    *parts->view, context.Get<ConstructionServices>(), context.Get<UiHooks>(), context.Get<ConstructionState>(),
                    parts->texts ? parts->texts() : localisation::TextContext::Current());
}

std::string Worksite::ShortNum(float value, int32_t decimals) const {
    return localisation::NumTool::ShortNum(value, decimals, false, texts_);
}

void Worksite::CalEffect(state::TileData& tile, bool add) const {
    if (services_->CalEffect) services_->CalEffect(tile, add);
}

float Worksite::OriginBlockTypeToLandPrice(std::string_view type, int32_t level) const {
    return services_->OriginBlockTypeToLandPrice ? services_->OriginBlockTypeToLandPrice(type, level) : 0.0f;
}

std::string Worksite::ReturnWealthLevelMAX(const state::TileData& tile) const {
    return services_->ReturnWealthLevelMAX ? services_->ReturnWealthLevelMAX(tile) : std::string("Low");
}

void Worksite::MoneyChange(float amount) const {
    if (services_->MoneyChange) services_->MoneyChange(amount);
}

bool Worksite::ResearchFinishCheck(std::string_view name) const {
    return services_->ResearchFinishCheck && services_->ResearchFinishCheck(name);
}

bool Worksite::GameResume() const { return services_->GameResume ? services_->GameResume() : !city_->GamePause; }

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
