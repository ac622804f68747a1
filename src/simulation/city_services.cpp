/*
 * Holds the running city's state by reference and owns the map tools built over its grid. Install
 * creates the object in the game context, Of finds it there again, and AttachMap builds the tools,
 * or rebuilds them for a new grid.
 */
#include "simulation/city_services.h"

#include <stdexcept>

namespace veltrane::simulation {

// A null view is replaced by the object's own headless_ member, so view_ is never null. The other
// arguments are kept as references and must outlive this object.
CityServices::CityServices(state::GameData& city, state::SystemData& settings, const tables::TextLookup& texts,
                           map::EffectRangeIDData& ranges, const map::EconomyQueries& economy,
                           const map::LandPriceHooks& landPriceHooks, map::MapView* view,
                           const game::TraceSink& trace)
    : city_(city),
      settings_(settings),
      texts_(texts),
      ranges_(ranges),
      economy_(economy),
      landPriceHooks_(landPriceHooks),
      view_(view ? view : &headless_),
      trace_(trace) {}

CityServices& CityServices::Install(game::GameContext& context, state::GameData& city, state::SystemData& settings,
                                    const tables::TextLookup& texts, map::MapView* view) {
    return context.Emplace<CityServices>(city, settings, texts, context.Get<map::EffectRangeIDData>(),
                                         context.Get<map::EconomyQueries>(), context.Get<map::LandPriceHooks>(), view,
                                         context.Get<game::TraceSink>());
}

CityServices& CityServices::Of(game::GameContext& context) {
    CityServices* services = context.Find<CityServices>();
    if (!services) throw std::logic_error("no running city in the game context");
    return *services;
}

void CityServices::AttachMap(map::CityMap grid) {
    // The tools refer to one another: the newest first goes, the oldest last.
    landPrice_.reset();
    effects_.reset();
    reachQueue_.reset();
    paths_.reset();
    records_.reset();
    // The tools are built on *grid_, so the old map may go only after they are gone. References
    // handed out earlier by the tool accessors end here too.
    grid_.emplace(std::move(grid));
    // Each tool is given ones made before it: paths take the records, the queue takes the paths,
    // land price takes the effects. Another order would dereference an empty pointer.
    records_ = std::make_unique<map::TileRecordTool>(*grid_, trace_);
    paths_ = std::make_unique<map::PathTool>(*grid_, city_, ranges_, *view_, *records_, trace_);
    reachQueue_ = std::make_unique<map::CalPathManager>(city_, *paths_, *view_);
    effects_ = std::make_unique<map::EffectTool_V2>(city_, *grid_, ranges_, *view_, economy_);
    landPrice_ = std::make_unique<map::LandPriceTool>(city_, settings_, *effects_, *view_, economy_, landPriceHooks_, texts_);
}

}  // namespace veltrane::simulation
