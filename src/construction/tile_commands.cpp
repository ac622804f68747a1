/*
 * Turns actions on the city into command objects. Each factory captures plain ids, names and
 * switches, never a tile pointer, and packs them with a rule, an action and sometimes a charge
 * step into one command class. The check opens a worksite and answers with a refusal or a priced
 * quote; the execution opens its own and looks the tiles up again. Many actions dereference that
 * lookup directly, so a command must be executed only after its check came back clear. The words
 * of a command give its verb and then its arguments.
 */
#include "construction/tile_commands.h"

#include "construction/building_running.h"
#include "construction/building_styles.h"
#include "construction/city_hall.h"
#include "construction/construction_texts.h"
#include "construction/demolish_all.h"
#include "construction/facilities.h"
#include "construction/refusals.h"
#include "construction/task_manager.h"
#include "construction/terrain_facilities.h"
#include "construction/tile_adjustments.h"
#include "construction/tile_exchange.h"
#include "construction/tile_moves.h"
#include "construction/tile_tech.h"
#include "construction/worksite.h"
#include "game/game_manager.h"
#include "tables/block_static_data.h"

#include <functional>
#include <utility>

namespace veltrane::construction {
namespace {

// A command made of its rule, its charges and its action on the context's worksite.
// Its action may also reach the context's other parts (the economy's running state).
class SiteCommand final : public game::Command {
public:
    using CheckStep = std::function<std::optional<game::Refusal>(const Worksite&)>;
    using ExecuteStep = std::function<void(Worksite&)>;
    using ExecuteInContextStep = std::function<void(game::GameContext&, Worksite&)>;
    // The amounts the runner takes for the action, in order; none for a free action.
    using ChargeStep = std::function<std::vector<float>(const Worksite&)>;

    // The charge step and the rule after the money may be empty, and Check tests for both. The
    // rule and the action are called without such a test, so they must be set.
    SiteCommand(std::string words, CheckStep check, ExecuteInContextStep execute, ChargeStep charges, CheckStep afterMoney = {})
        : words_(std::move(words)),
          check_(std::move(check)),
          execute_(std::move(execute)),
          charges_(std::move(charges)),
          afterMoney_(std::move(afterMoney)) {}

    std::string Describe() const override { return words_; }
    game::CommandQuote Check(game::GameContext& context) const override {
        // The worksite lives only for this call, and nothing found here is kept for Execute.
        const std::optional<Worksite> site = Worksite::Open(context);
        if (!site) return RefuseSilently("no city is running");
        // A command without a charge step returns its rule's answer alone; a rule after the money
        // is asked only when there is a charge step.
        if (!charges_) return check_(*site);
        // The charges are worked out even when the rule refuses, so a charge step must cope with a
        // tile the map does not have.
        game::CommandQuote quote = game::CommandQuote::PricedInParts(check_(*site), charges_(*site));
        // Kept in a field of its own, so the quote can tell a rule that ranks behind the money
        // from one that ranks before it.
        if (afterMoney_) quote.refusalAfterMoney = afterMoney_(*site);
        return quote;
    }
    void Execute(game::GameContext& context) override {
        // No rule is tested again here, and without a running city the action is skipped.
        if (std::optional<Worksite> site = Worksite::Open(context)) execute_(context, *site);
    }

private:
    std::string words_;
    CheckStep check_;
    ExecuteInContextStep execute_;
    ChargeStep charges_;
    CheckStep afterMoney_;
};

// The form for actions that need the game context as well as the worksite. It has no parameter for
// a rule after the money.
std::unique_ptr<game::Command> MakeInContext(std::string words, SiteCommand::CheckStep check,
                                              SiteCommand::ExecuteInContextStep execute, SiteCommand::ChargeStep charges = {}) {
    return std::make_unique<SiteCommand>(std::move(words), std::move(check), std::move(execute), std::move(charges));
}

// A free action unless a charge step says what it charges; the runner tests the money against
// those charges and makes them, so no rule or action here touches the money.
std::unique_ptr<game::Command> Make(std::string words, SiteCommand::CheckStep check, SiteCommand::ExecuteStep execute,
                                     SiteCommand::ChargeStep charges = {}) {
    // The plain action is wrapped to fit the in-context form, and the context is dropped on the
    // way.
    return MakeInContext(std::move(words), std::move(check),
                         [execute = std::move(execute)](game::GameContext&, Worksite& site) { execute(site); }, std::move(charges));
}

// One charge of the price, a charge of 0 included: the action always paid its price.
SiteCommand::ChargeStep Always(std::function<float(const Worksite&)> price) {
    // A price of 0 gives a list with one entry of 0, which is not the same as the empty list of a
    // free action.
    return [price = std::move(price)](const Worksite& site) { return std::vector<float>{price(site)}; };
}

// A charge only when there is a price: the action paid nothing while it was free.
SiteCommand::ChargeStep WhenPriced(std::function<float(const Worksite&)> price) {
    return [price = std::move(price)](const Worksite& site) {
        const float amount = price(site);
        // A price of 500 gives one charge of 500, while 0 or less gives an empty list.
        return amount > 0 ? std::vector<float>{amount} : std::vector<float>{};
    };
}

// A charge unless the developer's switch of free facilities is on: the facility pages paid their
// price, 0 included, only while it was off.
SiteCommand::ChargeStep UnlessFacilitiesFree(std::function<float(const Worksite&)> price) {
    return [price = std::move(price)](const Worksite& site) {
        // The switch is read at each check and not when the command is made, so flipping it
        // changes the quote of a command that already exists.
        return site.Settings().FacilityFree_V2 ? std::vector<float>{} : std::vector<float>{price(site)};
    };
}

// A tile's price, nothing for a tile the map does not have.
std::function<float(const Worksite&)> OnTile(int32_t id, float (*price)(const Worksite&, const state::TileData&)) {
    // The price is a plain function pointer, so the price functions can be passed by name. The id
    // is resolved at each call, and the quote follows the tile as it is then.
    return [id, price](const Worksite& site) {
        const state::TileData* tile = site.Tile(id);
        return tile ? price(site, *tile) : 0.0f;
    };
}

// Each id brings its own leading space, so the words passed in must not end with one:
// batch-demolish with 4 and 7 becomes batch-demolish 4 7.
void AppendIds(std::string& words, const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) {
        words += ' ';
        words += std::to_string(id);
    }
}

}  // namespace

// There is no charge step, so the quote is the rule's answer alone.
std::unique_ptr<game::Command> CityHallCommand(int32_t tile) {
    return Make(
        "city-hall " + std::to_string(tile), [tile](const Worksite& site) { return CityHall::CreateGovRefusal(site, tile); },
        [tile](Worksite& site) { CityHall::CreateGov(site, *site.Tile(tile)); });
}

// Zones take the same placement path as buildings, with the build page as their source; the extra
// test in front keeps the names of ordinary buildings out.
std::unique_ptr<game::Command> ZoneCommand(int32_t tile, std::string kind) {
    std::string words = "zone " + std::to_string(tile) + " " + kind;
    return Make(
        std::move(words),
        [tile, kind](const Worksite& site) -> std::optional<game::Refusal> {
            const tables::TableRecord& record = tables::BlockStaticData::FindBigBuildingData(kind);
            // A name the table lacks finds an empty record and is refused in the same way as a
            // building that is no zone.
            if (record.Empty() || record.Text("Type") != "FuncArea") {
                return Refuse(texts::kCannotRebuild, kind + " is no zone");
            }
            return PlacementRules::PlacementRefusal(site, tile, kind, PlacementSource::BuildPage);
        },
        [tile, kind](Worksite& site) { PlaceOnTile(site, *site.Tile(tile), kind, PlacementSource::BuildPage); },
        Always([kind](const Worksite& site) { return PlacementRules::PlacementCost(site, kind); }));
}

// One source goes to both the rule and the action, so the placement is carried out under the same
// source it was judged by. The price depends on the type alone, not on the tile or the source.
std::unique_ptr<game::Command> BuildCommand(int32_t tile, std::string type, PlacementSource source) {
    // The batch tool's placements keep their own verb, so a journal plays them with its rule.
    std::string words = (source == PlacementSource::BatchBuild ? "batch-build " : "build ") + std::to_string(tile) + " " + type;
    return Make(
        std::move(words), [=](const Worksite& site) { return PlacementRules::PlacementRefusal(site, tile, type, source); },
        [=](Worksite& site) { PlaceOnTile(site, *site.Tile(tile), type, source); },
        Always([type](const Worksite& site) { return PlacementRules::PlacementCost(site, type); }));
}

// Made directly because Make takes no rule after the money, which the map limit needs. The tile's
// own rule is asked first, and the limit goes into the quote separately.
std::unique_ptr<game::Command> AddFacilityCommand(int32_t tile, std::string name) {
    std::string words = "add-facility " + std::to_string(tile) + " " + name;
    return std::make_unique<SiteCommand>(
        std::move(words), [=](const Worksite& site) { return Facilities::AddRefusal(site, tile, name); },
        [=](game::GameContext&, Worksite& site) { Facilities::Add(site, *site.Tile(tile), name); },
        UnlessFacilitiesFree([name](const Worksite& site) { return Facilities::AddPrice(site, name); }),
        [name](const Worksite& site) { return Facilities::MapLimitRefusal(site, name); });
}

// Unlike adding, removing has no charge step, and it names the facility by index and not by name.
std::unique_ptr<game::Command> RemoveFacilityCommand(int32_t tile, int32_t index) {
    return Make(
        "remove-facility " + std::to_string(tile) + " " + std::to_string(index),
        [=](const Worksite& site) { return Facilities::RemoveRefusal(site, tile, index); },
        [=](Worksite& site) { Facilities::Remove(site, *site.Tile(tile), index); });
}

// One factory serves both directions. The flag goes into the words, the rule, the action and the
// price alike, so a removal can never be judged or charged as a build.
std::unique_ptr<game::Command> TerrainFacilityCommand(int32_t tile, std::string facility, bool build) {
    std::string words = "terrain-facility " + std::to_string(tile) + " " + facility + (build ? " build" : " remove");
    return Make(
        std::move(words), [=](const Worksite& site) { return TerrainFacilities::ActRefusal(site, tile, facility, build); },
        [=](Worksite& site) { TerrainFacilities::Act(site, *site.Tile(tile), facility, build); },
        UnlessFacilitiesFree([=](const Worksite& site) { return TerrainFacilities::ActPrice(site, facility, build); }));
}

std::unique_ptr<game::Command> DemolishCommand(int32_t tile) {
    return Make(
        "demolish " + std::to_string(tile),
        [tile](const Worksite& site) -> std::optional<game::Refusal> {
            // The general tile rule goes first, because DestoryRefusal takes the tile itself and
            // so needs it to exist.
            if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tile)) return refusal;
            return TileExchange::DestoryRefusal(*site.Tile(tile));
        },
        [tile](Worksite& site) { TileExchange::ClearTile(site, *site.Tile(tile), false); });
}

// A single tile that the general rule turns down refuses the whole batch. A tile that is empty or
// may not be demolished does not: it is passed over when the batch runs. An empty list passes the
// check and does nothing.
std::unique_ptr<game::Command> BatchDemolishCommand(std::vector<int32_t> tiles) {
    std::string words = "batch-demolish";
    AppendIds(words, tiles);
    return Make(
        std::move(words),
        [tiles](const Worksite& site) -> std::optional<game::Refusal> {
            for (const int32_t tile : tiles) {
                if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tile)) return refusal;
            }
            return std::nullopt;
        },
        [tiles](Worksite& site) {
            for (const int32_t id : tiles) {
                state::TileData& tile = *site.Tile(id);
                // Marks are tested again here: a tile may have started building since it was marked.
                if (tile.BlockType == "none" || TileExchange::DestoryRefusal(tile)) continue;
                TileExchange::ClearTile(site, tile, true);
            }
        });
}

std::unique_ptr<game::Command> MoveCommand(int32_t from, int32_t to) {
    return Make(
        "move " + std::to_string(from) + " " + std::to_string(to),
        [=](const Worksite& site) { return TileMoves::MoveRefusal(site, from, to); },
        [=](Worksite& site) { TileMoves::Move(site, *site.Tile(from), *site.Tile(to)); },
        Always([=](const Worksite& site) {
            const state::TileData* a = site.Tile(from);
            const state::TileData* b = site.Tile(to);
            // The quote asks for this price even after a refusal, so a missing tile on either side
            // has to give 0 here.
            return a && b ? TileExchange::ExchangePrice(*a, *b) : 0.0f;
        }));
}

// The lists are read in pairs, A[i] with B[i]: 1, 2 and 5, 6 give the words exchange 1 5 2 6. The
// charge step returns its list as it is, without one of the wrappers above, so a batch can be
// charged in several amounts.
std::unique_ptr<game::Command> ExchangeCommand(std::vector<int32_t> A, std::vector<int32_t> B) {
    std::string words = "exchange";
    for (std::size_t i = 0; i < A.size() && i < B.size(); ++i) AppendIds(words, {A[i], B[i]});
    return Make(
        std::move(words), [=](const Worksite& site) { return TileMoves::BatchExchangeRefusal(site, A, B); },
        [=](Worksite& site) { TileMoves::BatchExchange(site, A, B); },
        [=](const Worksite& site) { return TileMoves::BatchExchangeCharges(site, A, B); });
}

// The price is quoted as a charge even when it is 0, in contrast to InvestDensityCommand.
std::unique_ptr<game::Command> RaiseDensityCommand(int32_t tile) {
    return Make(
        "raise-density " + std::to_string(tile), [tile](const Worksite& site) { return DensityRaise::RaiseRefusal(site, tile); },
        [tile](Worksite& site) { DensityRaise::Raise(site, *site.Tile(tile)); },
        Always(OnTile(tile, DensityRaise::RaisePrice)));
}

// An investment whose price is 0 quotes no charge at all and runs as a free action.
std::unique_ptr<game::Command> InvestDensityCommand(int32_t tile) {
    return Make(
        "invest-density " + std::to_string(tile), [tile](const Worksite& site) { return DensityRaise::InvestRefusal(site, tile); },
        [tile](Worksite& site) { DensityRaise::Invest(site, *site.Tile(tile)); },
        WhenPriced(OnTile(tile, DensityRaise::InvestPrice)));
}

// Uses the in-context form because SwitchOpen takes the game context too. The command carries no
// direction, so its words are the same for opening and for closing.
std::unique_ptr<game::Command> OpenCloseCommand(int32_t tile) {
    return MakeInContext(
        "open-close " + std::to_string(tile), [tile](const Worksite& site) { return BuildingRunning::SwitchRefusal(site, tile); },
        [tile](game::GameContext& context, Worksite& site) { BuildingRunning::SwitchOpen(context, site, *site.Tile(tile)); });
}

// The cost is read from the tile at each check, so the quote follows what the tile holds at that
// time.
std::unique_ptr<game::Command> BuildBlueprintCommand(int32_t tile) {
    return Make(
        "build-blueprint " + std::to_string(tile), [tile](const Worksite& site) { return BuildingRunning::BlueprintRefusal(site, tile); },
        [tile](Worksite& site) { BuildingRunning::BuildBlueprint(site, *site.Tile(tile)); },
        Always(OnTile(tile, BuildingRunning::BlueprintCost)));
}

// The rule is not given the switch position, so turning a technology on and turning it off meet
// the same refusals; only the action tells them apart.
std::unique_ptr<game::Command> TechCommand(int32_t tile, std::string tech, bool on) {
    std::string words = "tech " + std::to_string(tile) + " " + tech + (on ? " on" : " off");
    return Make(
        std::move(words), [=](const Worksite& site) { return TileTechnologies::SwitchRefusal(site, tile, tech); },
        [=](Worksite& site) { TileTechnologies::Switch(site, *site.Tile(tile), tech, on); });
}

// No technology is named, so only the general tile rule applies, and the action passes the new
// position on for the tile.
std::unique_ptr<game::Command> SyncTechCommand(int32_t tile, bool on) {
    return Make(
        "sync-tech " + std::to_string(tile) + (on ? " on" : " off"),
        [tile](const Worksite& site) { return PlacementRules::TileActionRefusal(site, tile); },
        [=](Worksite& site) { TileTechnologies::SetSyncAll(site, *site.Tile(tile), on); });
}

// The flag is written straight to the tile with nothing else recalculated here, so it has its
// effect only where other code reads it.
std::unique_ptr<game::Command> AutoLevelUpCommand(int32_t tile, bool on) {
    return Make(
        "auto-level " + std::to_string(tile) + (on ? " on" : " off"),
        [tile](const Worksite& site) { return PlacementRules::TileActionRefusal(site, tile); },
        [=](Worksite& site) { site.Tile(tile)->IsAutoWealthUp = on; });
}

// The number is passed on as it comes. LimitRefusal turns down negative values and those above the
// zone's capacity, and SetLimit relies on that.
std::unique_ptr<game::Command> LimitCommand(int32_t tile, int32_t limit) {
    return Make(
        "limit " + std::to_string(tile) + " " + std::to_string(limit),
        [=](const Worksite& site) { return TileAdjustments::LimitRefusal(site, tile, limit); },
        [=](Worksite& site) { TileAdjustments::SetLimit(site, *site.Tile(tile), limit); });
}

// The price is a certificate and not money, so there is no charge step: the city's stock is tested
// in the rule and lowered in the action.
std::unique_ptr<game::Command> HonorCommand(int32_t tile) {
    return Make(
        "honour " + std::to_string(tile), [tile](const Worksite& site) { return TileAdjustments::HonorRefusal(site, tile); },
        [tile](Worksite& site) { TileAdjustments::GrantHonorCertificate(site, *site.Tile(tile)); });
}

// The position counts within the styles of the tile's present kind and wealth level, so the same
// number can stand for another style once either has changed.
std::unique_ptr<game::Command> StyleCommand(int32_t tile, int32_t style) {
    return Make(
        "style " + std::to_string(tile) + " " + std::to_string(style),
        [=](const Worksite& site) { return TileAdjustments::StyleRefusal(site, tile, style); },
        [=](Worksite& site) { TileAdjustments::SetStyle(site, *site.Tile(tile), style); });
}

// The settings file is written at once, as every change of the settings is.
void WriteSettings(game::GameContext& context) {
    // The context may hold no game manager; nothing is written then.
    if (game::GameManager* manager = context.Find<game::GameManager>()) manager->saveSystemData();
}

// This works on a kind of building and not on a tile. The rule ignores the worksite, yet a running
// city is still needed, because SiteCommand opens one before it asks the rule.
std::unique_ptr<game::Command> PickStyleCommand(std::string kind, int32_t style) {
    return MakeInContext(
        "pick-style " + kind + " " + std::to_string(style), [=](const Worksite&) { return BuildingStyles::PickRefusal(kind, style); },
        [=](game::GameContext& context, Worksite& site) {
            BuildingStyles::PickStyle(site, kind, style);
            // Saving has to follow the change, or the file would keep the former pick.
            WriteSettings(context);
        });
}

// The switch names no style, so position 0 is passed to put the kind through the same test as a
// pick.
std::unique_ptr<game::Command> RandomStyleCommand(std::string kind, bool on) {
    return MakeInContext(
        "random-style " + kind + (on ? " on" : " off"), [=](const Worksite&) { return BuildingStyles::PickRefusal(kind, 0); },
        [=](game::GameContext& context, Worksite& site) {
            BuildingStyles::SetRandom(site, kind, on);
            WriteSettings(context);
        });
}

// The last task that names the tile and may be given up (no reminder), or null.
const state::TaskData* TaskToGiveUp(const Worksite& site, int32_t tile) {
    // The result points at an object held by the city's list, so it must not be kept past a change
    // of that list.
    const state::TaskData* found = nullptr;
    for (const state::Ref<state::TaskData>& task : site.City().TaskDataList.Get()) {
        if (task && task->TileID == tile) found = task.get();
    }
    return found && !found->IsReminder ? found : nullptr;
}

// The task is searched for again on execution and not captured, as a pointer found by the check
// could be gone by then. The action dereferences the result, so it relies on the check having
// found a task.
std::unique_ptr<game::Command> GiveUpTaskCommand(int32_t tile) {
    return Make(
        "give-up-task " + std::to_string(tile),
        [tile](const Worksite& site) -> std::optional<game::Refusal> {
            if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tile)) return refusal;
            if (!TaskToGiveUp(site, tile)) return RefuseSilently("no task of tile " + std::to_string(tile) + " can be given up");
            return std::nullopt;
        },
        [tile](Worksite& site) { TaskManager::GiveUpTask(site, *TaskToGiveUp(site, tile)); });
}

// Free of charge, in contrast to raising the density, which quotes a price.
std::unique_ptr<game::Command> DensityDownCommand(int32_t tile) {
    return Make(
        "density-down " + std::to_string(tile), [tile](const Worksite& site) { return TileAdjustments::DensityDownRefusal(site, tile); },
        [tile](Worksite& site) { TileAdjustments::DensityDown(site, *site.Tile(tile)); });
}

// The fixed type Com limits the command to shops; any other tile is refused before a flow record
// is touched.
std::unique_ptr<game::Command> ResetCustomersCommand(int32_t tile) {
    return Make(
        "reset-customers " + std::to_string(tile), [tile](const Worksite& site) { return TileAdjustments::ResetRefusal(site, tile, "Com"); },
        [tile](Worksite& site) { TileAdjustments::ResetCustomers(site, *site.Tile(tile)); });
}

// The counterpart for factories: Man is the type tested, and the goods flow is the one unlinked.
std::unique_ptr<game::Command> ResetBuyersCommand(int32_t tile) {
    return Make(
        "reset-buyers " + std::to_string(tile), [tile](const Worksite& site) { return TileAdjustments::ResetRefusal(site, tile, "Man"); },
        [tile](Worksite& site) { TileAdjustments::ResetBuyers(site, *site.Tile(tile)); });
}

std::unique_ptr<game::Command> SelectTileCommand(int32_t tile) {
    return Make(
        "select " + std::to_string(tile),
        [tile](const Worksite& site) -> std::optional<game::Refusal> {
            // Selecting asks only that the tile exists. The general rule for tile actions is not
            // applied, so a tile which that rule turns down can still be selected.
            if (!site.Tile(tile)) return RefuseSilently("no tile " + std::to_string(tile));
            return std::nullopt;
        },
        [tile](Worksite& site) { site.Tile(tile)->AllowWorkReduce = true; });
}

// The keys stand in the words in the order given, and the same list goes to the rule and to the
// action. Without keys the words are just demolish-all, and the rule decides whether that may run.
std::unique_ptr<game::Command> DemolishAllCommand(std::vector<std::string> keys) {
    std::string words = "demolish-all";
    for (const std::string& key : keys) words += " " + key;
    return Make(
        std::move(words), [keys](const Worksite& site) { return DemolishAll::StartRefusal(site, keys); },
        [keys](Worksite& site) { DemolishAll::ConfirmDestoryAll(site, keys); });
}

}  // namespace veltrane::construction
