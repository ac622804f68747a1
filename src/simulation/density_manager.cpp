/*
 * Moves zone tiles between density levels and decides, prices and carries out the raises of their
 * maximum level. A raise only lifts MaxLevel and sets AllowBuild; UpdateDensityLevel later lets
 * NowLevel follow the tile's progress and starts the construction. ChecksOf judges the conditions
 * once, and both the quiet checks and the worded answers for the player are built on its result.
 * Whether a tile spreads effects depends on its state, so that is read before the state changes,
 * and effects withdrawn for a fall are pushed again afterwards. UpgradedTiles and AutoUpgradeDate
 * limit how often raises are tried.
 */
#include "simulation/density_manager.h"

#include "game/trace.h"
#include "localisation/text_context.h"
#include "localisation/text_markup.h"
#include "map/effect_tool_v2.h"
#include "map/traffic_tool.h"
#include "map/zone_demand.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "tables/area_land_price_static_data.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <limits>

namespace veltrane::simulation {
namespace {

using map::CallHook;
using state::TileData;
using tables::BlockStaticData;

// The upper bound of a band belongs to that band: progress equal to Density2 still means level 2,
// and only more than that means level 3.
int32_t TargetLevel(int32_t progress) {
    if (progress > DensityManager::Density1 && progress <= DensityManager::Density2) return 2;
    if (progress > DensityManager::Density2 && progress <= DensityManager::Density3) return 3;
    if (progress > DensityManager::Density3 && progress <= DensityManager::Density4) return 4;
    return 1;
}

int32_t TruncateProgress(float value) {
    if (!(value > -2147483648.0f)) return std::numeric_limits<int32_t>::min();
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// Names the figure that fell short for the density alert; a kind that is not commerce, office or
// industry is reported by its population.
std::string_view ShortfallKind(std::string_view type) {
    if (type == "Com") return "ComValue";
    if (type == "Office") return "OfficeValue";
    if (type == "Man") return "Good";
    return "Population";
}

// Withdraws or pushes the tile's effects, as every change of what it spreads is wrapped; a tile
// whose building does not stand spreads nothing and is left alone.
void Spread(CityServices& services, TileData& tile, bool add) {
    if (map::EffectTool_V2::Spreads(tile)) services.Effects().CalEffect(tile, add);
}

// A change that may make the tile's building stand, or a zone never built count as built.
void SpreadIfItStarts(CityServices& services, TileData& tile, bool spreadBefore) {
    if (!spreadBefore) Spread(services, tile, true);
}

}  // namespace

// Density 3 gives city level 7, for example. For an unlisted density the largest integer makes the
// comparison in ChecksOf fail for any lower city level.
int32_t DensityManager::UnlockLevel(int32_t density) {
    for (const auto& [level, cityLevel] : DensityUnlockLevel) {
        if (level == density) return cityLevel;
    }
    return std::numeric_limits<int32_t>::max();
}

// Compares the level that the progress deserves with the present and the maximum level. Rises take
// effect at once, falls wait for the shortfall counter, and the work after the early return is
// done only when the level really changed.
void DensityManager::UpdateDensityLevel(game::GameContext& context, TileData& tile, bool newDay) {
    CityServices& services = CityServices::Of(context);
    ClockHooks& hooks = context.Get<ClockHooks>();
    const int32_t progress = TruncateProgress(BlockStaticData::BlockProgressValue(tile));
    const int32_t old = tile.NowLevel;
    const int32_t target = TargetLevel(progress);
    // Whether the building stands is told by the levels before they change.
    const bool spread = map::EffectTool_V2::Spreads(tile);
    // A level can also drop because MaxLevel lies below it, and that path withdraws no effects.
    // The flag keeps it from pushing them a second time.
    bool withdrawn = false;

    // Growth beyond the permitted level is held at MaxLevel: with progress worth level 3 and a
    // maximum of 2 the tile stays at 2 until a raise. It counts as no shortfall, so the counter is
    // cleared.
    if (target > tile.MaxLevel) {
        tile.NowLevel = tile.MaxLevel;
        tile.DensityProtect = 0;
    } else if (target < tile.NowLevel) {
        // Further updates on the same date neither count nor alert again; otherwise the grace
        // period would shrink with the number of passes per day.
        if (newDay) {
            tile.DensityProtect += 1;
            CallHook(hooks.TaskManager.AddDensityDownAlert, tile, ShortfallKind(tile.BlockType.view()));
            // The test is strict, so 90 counted days are still tolerated and the 91st brings the
            // fall. The tile goes straight to the target, which can be several levels down, such
            // as from 4 to 2.
            if (tile.DensityProtect > kShortfallDays) {
                tile.DensityProtect = 0;
                // Has to come before NowLevel changes, while the tile still has the state in which
                // its effects were pushed.
                Spread(services, tile, false);
                withdrawn = true;
                tile.NowLevel = target;
            }
        }
    } else if (target > tile.NowLevel) {
        tile.NowLevel = target;
        tile.DensityProtect = 0;
    }
    // Leaves before the district search and the traffic update, so a tile whose level holds costs
    // neither.
    if (tile.NowLevel == old) return;

    game::Trace(context, std::to_string(tile.ID) + "地块发生了密度变化 " + std::to_string(old) + "--->" +
                    std::to_string(tile.NowLevel));
    // What was withdrawn is pushed again, once.
    if (tile.NowLevel < old) {
        if (withdrawn) Spread(services, tile, true);
    } else if (tile.AllowBuild) {
        // The construction's end pushes the effects again, so they are withdrawn only when one
        // starts: a rise without a construction keeps them in place.
        if (spread) services.Effects().CalEffect(tile, false);
        // The permission is used up by this construction. A later rise within the same MaxLevel
        // changes the level without building, until AllowBuild is set again as TileDensityUpgrade
        // does.
        tile.AllowBuild = false;
        tile.IsBuilding = true;
        tile.CurrentHeight = 0;
    }
    // Only gains are lost; negative values stay. Since a raise asks for a happiness of 100, the
    // tile has to earn it again after each change of level.
    if (tile.Happiness > 0) tile.Happiness = 0;
    if (tile.Wealth > 0) tile.Wealth = 0;
    FindDistricts(context);
    map::TrafficTool::CalTrafficNeed(tile, services.Grid(), services.Ranges());
}

void DensityManager::FindDistricts(game::GameContext& context) {
    // Without an open round each call searches. In an open round the first call searches and marks
    // the round, so three level changes cost one search instead of three.
    if (round_ == Round::Searched) return;
    CallHook(context.Get<ClockHooks>().RangeManager.Update);
    if (round_ == Round::Open) round_ = Round::Searched;
}

DensityManager::RaiseChecks DensityManager::ChecksOf(game::GameContext& context, const TileData& tile) const {
    CityServices& services = CityServices::Of(context);
    const std::string_view type = tile.BlockType.view();
    RaiseChecks checks;
    // Both levels must leave room for one more step. The early return keeps every other check
    // false, so a tile that does not qualify is not met even under FreeUpgrade_V2.
    checks.qualifies = tile.MaxLevel <= 3 && tile.NowLevel <= 3 && BlockStaticData::IsFuncArea(type);
    if (!checks.qualifies) return checks;
    checks.next = tile.NowLevel + 1;
    // This is the capacity of the present level, not the BlockLimit the player may have lowered,
    // so a tile held below its capacity does not count as full.
    const float cap = BlockStaticData::BlockLimitValue(tile, 0);
    const float progress = BlockStaticData::BlockProgressValue(tile);
    checks.industry = type == BlockStaticData::ManString;
    // Industry has no land price condition: its need is 0 and the check below passes whatever the
    // price.
    checks.need = checks.industry ? 0.0f : tables::AreaLandPriceStaticData::Threshold(type, tile.WealthLevel.view(), checks.next);
    checks.landPrice = checks.industry || checks.need <= tile.LandPrice;
    checks.full = cap > 0 && progress >= cap;
    checks.happy = tile.Happiness >= 100;
    checks.unlocked = services.City().NowCityLevel >= UnlockLevel(checks.next);
    // The free upgrade setting replaces the four conditions, while the single results stay as
    // measured, so the wording can show an unmet mark although the raise is allowed.
    checks.met = services.Settings().FreeUpgrade_V2 || (checks.full && checks.landPrice && checks.happy && checks.unlocked);
    return checks;
}

DensityManager::RaiseConditions DensityManager::ConditionsOf(game::GameContext& context, const TileData& tile) const {
    return Worded(context, tile, ChecksOf(context, tile));
}

DensityManager::RaiseConditions DensityManager::Worded(game::GameContext& context, const TileData& tile,
                                                       const RaiseChecks& checks) const {
    RaiseConditions conditions;
    conditions.qualifies = checks.qualifies;
    conditions.met = checks.met;
    if (!checks.qualifies) {
        conditions.key = "已是最高密度等级或者不适用密度升级";
        return conditions;
    }
    const tables::TextLookup& texts = CityServices::Of(context).Texts();
    const std::string_view type = tile.BlockType.view();
    // The whole sentence is the key for the text lookup, so changing a character here also means
    // changing the text tables. The industry sentence has no land price condition and therefore
    // uses fewer placeholders.
    conditions.key = checks.industry
        ? "{WealthLevel}科技工业区提升到{Density}密度需要满足:*n1.地块生产商品达到上限{MeetLimit}; "
          "*n2.地块幸福度达到100{MeetHappiness}; *n3.城市已解锁{Density2}密度分区{MeetUnlock}"
        : "{WealthLevel}财富{BlockType}提升到{Density}密度需要满足:*n1.地价不低于{Value}{MeetLandPrice}; "
          "*n2.地块人口(或商业、办公)达到上限{MeetLimit}; *n3.地块幸福度达到100{MeetHappiness}; "
          "*n4.城市已解锁{Density2}密度分区{MeetUnlock}";
    const std::string level = map::BlockLevelToCNStr(checks.next, texts);
    // Both sentences share this list; a placeholder that a sentence lacks simply finds nothing to
    // replace. The closing brace belongs to the name, so replacing {Density} leaves {Density2}
    // intact.
    conditions.values = {{"{WealthLevel}", texts.Translate(tile.WealthLevel.view())},
                         {"{BlockType}", texts.Translate(type)},
                         {"{Density}", level},
                         {"{Density2}", level},
                         {"{Value}", localisation::FigureText(checks.need)},
                         {"{MeetLandPrice}", map::ConditionMark(checks.landPrice, texts)},
                         {"{MeetLimit}", map::ConditionMark(checks.full, texts)},
                         {"{MeetHappiness}", map::ConditionMark(checks.happy, texts)},
                         {"{MeetUnlock}", map::ConditionMark(checks.unlocked, texts)}};
    return conditions;
}

bool DensityManager::CanUpgradeDensity(game::GameContext& context, TileData& tile, bool ClickUpgrade,
                                       bool ConsiderDemand) {
    const RaiseChecks checks = ChecksOf(context, tile);
    // Evaluated only when called, so the demand lookup is spared for tiles that fail earlier. A
    // demand of 1 is enough, 0.5 is not.
    const auto inDemand = [&] {
        return !ConsiderDemand || !(map::ReturnDemand_ByBlockTypeWealthLevel(CityServices::Of(context).City(), tile, false) < 1);
    };
    if (!ClickUpgrade) return checks.qualifies && inDemand() && checks.met;
    // A click is answered, in words.
    ClockHooks& hooks = context.Get<ClockHooks>();
    const tables::TextLookup& texts = CityServices::Of(context).Texts();
    const RaiseConditions conditions = Worded(context, tile, checks);
    if (!conditions.qualifies) {
        CallHook(hooks.EventManager.AddAlert, texts.Translate(conditions.key));
        return false;
    }
    if (!inDemand()) return false;
    // Success here only opens the slider window; the tile itself is unchanged and nothing is paid
    // yet.
    if (conditions.met) {
        CallHook(hooks.SliderWindowClass.OpenRaiseMaxLevel, tile.BlockType.view());
        return true;
    }
    // Translation must come before the replacement, because the lookup needs the key with its
    // placeholders still in it.
    std::string text = texts.Translate(conditions.key);
    for (const auto& [placeholder, value] : conditions.values) text = localisation::ReplaceAll(text, placeholder, value);
    CallHook(hooks.EventManager.AddAlert, text);
    return false;
}

bool DensityManager::CtrlDensityUp(game::GameContext& context, TileData& tile, bool Alert) {
    if (UpgradedTiles.contains(tile.ID) || !CanUpgradeDensity(context, tile, false, false)) return false;
    // The attempt is noted before the money is checked, so a raise that fails for lack of money
    // uses up the day's try. A tile refused by the conditions is not noted and may be tried again
    // the same day.
    UpgradedTiles.insert(tile.ID);
    CityServices& services = CityServices::Of(context);
    ClockHooks& hooks = context.Get<ClockHooks>();
    const float cost = BlockUpgradeCost(tile, 1);
    // Money equal to the cost is enough, and the balance may reach exactly 0.
    if (cost > services.City().Money) {
        if (Alert) CallHook(hooks.AlertWindowClass.LackOfMoney);
        return false;
    }
    CallHook(hooks.MoneyTool.MoneyChange, -cost);
    Raise(context, tile);
    return true;
}

void DensityManager::PaidDensityUp(game::GameContext& context, TileData& tile) {
    // Neither checks nor charges. Noting the tile keeps CtrlDensityUp from raising it a second
    // time on the same day.
    UpgradedTiles.insert(tile.ID);
    Raise(context, tile);
}

void DensityManager::Raise(game::GameContext& context, TileData& tile) {
    CityServices& services = CityServices::Of(context);
    ClockHooks& hooks = context.Get<ClockHooks>();
    services.View().AddAniUpIcon(tile, "UpCircle", -1);
    // The new maximum is counted from the present level, so a tile now at level 2 gets a maximum
    // of 3.
    TileDensityUpgrade(context, tile, tile.NowLevel + 1);
    services.View().RereshBuildingImage(tile, true);
    if (CallHook(hooks.QuickLevelUpWindowClass.isInThisPage)) CallHook(hooks.DrawTrafficFlowLine.HideTileCopy, tile);
}

void DensityManager::TileDensityUpgrade(game::GameContext& context, TileData& UpgradeTile, int32_t NewLevel) {
    // A cap the player lowered stays where it is.
    if (UpgradeTile.BlockLimit == BlockStaticData::BlockLimitValue(UpgradeTile, 0)) {
        // A limit equal to the old capacity moves up with it, say from 100 to 300, while one set
        // to 80 remains 80.
        UpgradeTile.BlockLimit = BlockStaticData::BlockLimitValue(UpgradeTile, 1);
    }
    // Read before MaxLevel and AllowBuild change, so that a tile already spreading is not pushed
    // twice.
    const bool spread = map::EffectTool_V2::Spreads(UpgradeTile);
    UpgradeTile.MaxLevel = NewLevel;
    UpgradeTile.AllowBuild = true;
    SpreadIfItStarts(CityServices::Of(context), UpgradeTile, spread);
    CallHook(context.Get<ClockHooks>().RangeManager.Update);
}

float DensityManager::BlockUpgradeCost(const TileData& tile, int32_t LevelGap) {
    float factor = 5;
    if (tile.WealthLevel == "Mid") factor = 10;
    if (tile.WealthLevel == "High") factor = 25;
    // Comes after the wealth tests because it overrides them: industry costs 10 at any wealth. The
    // level multiplier is then applied on top.
    if (tile.BlockType == BlockStaticData::ManString) factor = 10;
    if (tile.NowLevel == 2) factor *= 9;
    if (tile.NowLevel == 3) factor *= 12;
    if (tile.NowLevel == 4) factor *= 15;
    // Pays for the capacity gained. A mid-wealth home at level 2 that gains 400 places costs 400 *
    // 10 * 9 = 36000.
    return (BlockStaticData::BlockLimitValue(tile, LevelGap) - BlockStaticData::BlockLimitValue(tile, 0)) * factor;
}

void DensityManager::DensityDown(game::GameContext& context, TileData& selected) {
    // A tile under construction cannot be lowered; the call ends without any change.
    if (selected.IsBuilding) return;
    CityServices& services = CityServices::Of(context);
    ClockHooks& hooks = context.Get<ClockHooks>();
    selected.NowLevel = std::max(selected.NowLevel - 1, 1);
    // Takes the permission along with the level: from level 3 with a maximum of 4 both become 2,
    // so the tile cannot grow back without another raise.
    if (selected.MaxLevel > selected.NowLevel) selected.MaxLevel = selected.NowLevel;
    const float cap = BlockStaticData::BlockLimitValue(selected, 0);
    // Only lowers the limit to the smaller capacity; a limit the player had already set below it
    // is kept.
    if (selected.BlockLimit > cap) selected.BlockLimit = cap;
    const bool spread = map::EffectTool_V2::Spreads(selected);
    selected.AllowBuild = false;
    SpreadIfItStarts(services, selected, spread);
    services.Records().ClearAllIDLink(selected);
    // Empties the tile for every zone kind at once, so no test of the kind is needed.
    selected.PopulationStatic = 0;
    selected.LocalCom = 0;
    selected.LocalOffice = 0;
    selected.LocalGood = 0;
    CallHook(hooks.TaskManager.ClearTask, selected);
    if (selected.Happiness > 0) selected.Happiness = 0;
    if (selected.Wealth > 0) selected.Wealth = 0;
    CallHook(hooks.RangeManager.Update);
    map::TrafficTool::CalTrafficNeed(selected, services.Grid(), services.Ranges());
}

void DensityManager::AutoUpgrade(game::GameContext& context, TileData& tile) {
    if (!context.Get<GameSceneFlags>().GameSceneInit) return;
    const float date = CityServices::Of(context).City().Date;
    float& after = AutoUpgradeDate[tile.BlockType_WithWealthLevel()];
    // The comparison is strict: a try on day 10 stores 13, and the next one comes on day 14. The
    // date moves on even when CtrlDensityUp refuses, so one tile's failed try also holds back the
    // other tiles of its kind and wealth.
    if (after < date) {
        CtrlDensityUp(context, tile, false);
        after = date + 3;
    }
}

void DensityManager::MarkerCheck(game::GameContext& context, TileData& tile) {
    // Demand is weighed here, because CtrlDensityUp repeats the other checks but leaves demand
    // out.
    if (!CanUpgradeDensity(context, tile, false, true)) return;
    if (CityServices::Of(context).City().AutoUpgradeDensity) AutoUpgrade(context, tile);
}

}  // namespace veltrane::simulation
