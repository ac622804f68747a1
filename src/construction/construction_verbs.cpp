/*
 * Turns the words after a verb in a command file into a construction command, or into a sentence
 * saying why they cannot be one. RegisterConstructionVerbs binds each verb and its usage text to a
 * parser; common shapes come from the templates OneTile, TileAndName, TileAndNumber and
 * TileAndSwitch, the rest have a Parse function of their own. Parsers see words and static tables,
 * not a city, so they check count, number format and some names, while whether a tile exists or
 * permits the action is not decided here. Checks run from left to right and the first failure
 * gives the reason.
 */
#include "construction/construction_verbs.h"

#include "construction/building_running.h"
#include "construction/demolish_all.h"
#include "construction/terrain_facilities.h"
#include "construction/tile_commands.h"
#include "engine/files.h"
#include "tables/block_static_data.h"
#include "tables/facilities_static_data.h"
#include "tables/research_static_data.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>

namespace veltrane::construction {
namespace {

using Args = std::span<const std::string>;
using tables::BlockStaticData;

// Reads the tile numbers of `args` from `first` on into `ids`; the reason when one is not a number.
std::optional<std::string> TileIds(Args args, std::size_t first, std::vector<int32_t>& ids) {
    // Numbers are appended, and reading stops at the first bad word. After a failure ids still
    // holds the numbers before it, so callers return the reason and drop the list.
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::optional<int32_t> id = game::ParseWholeNumber(args[i]);
        if (!id) return engine::QuoteWord(args[i]) + " is not a tile number";
        ids.push_back(*id);
    }
    // An empty optional means success, which lets callers write the call as the condition of an if
    // that returns the reason.
    return std::nullopt;
}

// An unknown name yields an empty record, not an error. Zone kinds have records too, so every name
// that passes IsZoneKind also passes here.
bool IsCatalogueType(const std::string& name) { return !BlockStaticData::FindBigBuildingData(name).Empty(); }

bool IsZoneKind(const std::string& name) {
    const tables::TableRecord& record = BlockStaticData::FindBigBuildingData(name);
    // The empty test comes first, so the Type column is read from a real record only.
    return !record.Empty() && record.Text("Type") == "FuncArea";
}

bool IsFacility(const std::string& name) { return tables::QuickFacilityData::Find(name) != nullptr; }

// Research that upgrades no building cannot be switched on a tile, so it is reported as unknown
// just like a name missing from the table.
bool IsTechnology(const std::string& name) {
    const state::ResearchData* item = tables::ResearchStaticData::FindOneTime(name);
    return item && !item->UpgradeBuilding.empty();
}

// TILE NAME, with NAME passing `known`.
template <class Make>
game::CommandParser TileAndName(std::string_view what, bool (*known)(const std::string&), Make make) {
    // The parser outlives this call, so everything is captured by value. For what that copies the
    // view and not its characters: pass a string literal or other text that lives as long as the
    // verbs do.
    return [what, known, make](Args args) -> game::CommandParse {
        if (args.size() != 2) return std::string("expected a tile and a ") + std::string(what);
        const std::optional<int32_t> tile = game::ParseWholeNumber(args[0]);
        if (!tile) return engine::QuoteWord(args[0]) + " is not a tile number";
        // Here what is a bare noun, such as "facility", because the messages supply the words
        // around it.
        if (!known(args[1])) return "unknown " + std::string(what) + " " + engine::QuoteWord(args[1]);
        return make(*tile, args[1]);
    };
}

// For verbs whose whole argument is one tile; make receives the parsed number and returns the
// command.
template <class Make>
game::CommandParser OneTile(Make make) {
    return [make](Args args) -> game::CommandParse {
        if (args.size() != 1) return std::string("expected one tile");
        const std::optional<int32_t> tile = game::ParseWholeNumber(args[0]);
        if (!tile) return engine::QuoteWord(args[0]) + " is not a tile number";
        return make(*tile);
    };
}

// TILE NUMBER, the number not below 0.
template <class Make>
game::CommandParser TileAndNumber(std::string_view what, Make make) {
    return [what, make](Args args) -> game::CommandParse {
        // Unlike in TileAndName, what carries its own article, such as "a cap", since it follows
        // both "and" and "is not" in the messages.
        if (args.size() != 2) return "expected a tile and " + std::string(what);
        const std::optional<int32_t> tile = game::ParseWholeNumber(args[0]);
        const std::optional<int32_t> number = game::ParseWholeNumber(args[1]);
        if (!tile) return engine::QuoteWord(args[0]) + " is not a tile number";
        // Zero passes and there is no upper bound, because the highest index or cap depends on the
        // tile. With "limit 12 -3" the tile parses, -3 fails here, and the reason says it is not a
        // cap.
        if (!number || *number < 0) return engine::QuoteWord(args[1]) + " is not " + std::string(what);
        return make(*tile, *number);
    };
}

game::CommandParse ParseTerrainFacility(Args args) {
    if (args.size() != 3) return std::string("expected a tile, a terrain facility and build or remove");
    const std::optional<int32_t> tile = game::ParseWholeNumber(args[0]);
    if (!tile) return engine::QuoteWord(args[0]) + " is not a tile number";
    if (!TerrainFacilities::FindPage(args[1])) return "unknown terrain facility " + engine::QuoteWord(args[1]);
    if (args[2] != "build" && args[2] != "remove") return "expected build or remove, not " + engine::QuoteWord(args[2]);
    // The check above leaves two possible words, so false can mean nothing but remove.
    return TerrainFacilityCommand(*tile, args[1], args[2] == "build");
}

game::CommandParse ParseBatchDemolish(Args args) {
    // Without this test an empty line would pass TileIds and make a command with no tiles.
    if (args.empty()) return std::string("expected at least one tile");
    std::vector<int32_t> tiles;
    if (std::optional<std::string> reason = TileIds(args, 0, tiles)) return *reason;
    // Tiles keep the order of the line, and a tile named twice is passed on twice.
    return BatchDemolishCommand(std::move(tiles));
}

game::CommandParse ParseMove(Args args) {
    if (args.size() != 2) return std::string("expected two tiles");
    std::vector<int32_t> tiles;
    if (std::optional<std::string> reason = TileIds(args, 0, tiles)) return *reason;
    // The order matters: the first tile of the line is the first argument. The same number given
    // twice is not refused at this stage.
    return MoveCommand(tiles[0], tiles[1]);
}

game::CommandParse ParseExchange(Args args) {
    // Zero is even, so the empty line needs its own test. An odd count must be refused before the
    // pairing loop, which reads tiles[i + 1].
    if (args.empty() || args.size() % 2 != 0) return std::string("expected pairs of tiles");
    std::vector<int32_t> tiles;
    if (std::optional<std::string> reason = TileIds(args, 0, tiles)) return *reason;
    std::vector<int32_t> A;
    std::vector<int32_t> B;
    // Neighbours on the line form a pair and end up at the same index of A and B: "4 9 7 2" gives
    // A = 4, 7 and B = 9, 2, so 4 goes with 9 and 7 with 2.
    for (std::size_t i = 0; i < tiles.size(); i += 2) {
        A.push_back(tiles[i]);
        B.push_back(tiles[i + 1]);
    }
    return ExchangeCommand(std::move(A), std::move(B));
}

game::CommandParse ParseTech(Args args) {
    if (args.size() != 3) return std::string("expected a tile, a technology and on or off");
    const std::optional<int32_t> tile = game::ParseWholeNumber(args[0]);
    if (!tile) return engine::QuoteWord(args[0]) + " is not a tile number";
    if (!IsTechnology(args[1])) return "unknown technology " + engine::QuoteWord(args[1]);
    if (args[2] != "on" && args[2] != "off") return "expected on or off, not " + engine::QuoteWord(args[2]);
    // Whether this tile's building can use the technology is not tested here, just that the name
    // is a technology for some building.
    return TechCommand(*tile, args[1], args[2] == "on");
}

// Each key once, in the order first given: a key said again adds nothing, so it costs nothing
// (a line may repeat one key millions of times).
game::CommandParse ParseDemolishAll(Args args) {
    const std::vector<std::string_view> known = DemolishAll::TypeKeys();
    // Sorts positions instead of the keys, so known keeps its order and one position serves both
    // known and taken. With known = c, a, b the result is 1, 2, 0.
    std::vector<std::size_t> byName(known.size());
    std::iota(byName.begin(), byName.end(), std::size_t{0});
    std::sort(byName.begin(), byName.end(), [&known](std::size_t a, std::size_t b) { return known[a] < known[b]; });
    std::vector<bool> taken(known.size(), false);
    std::vector<std::string> keys;
    for (const std::string& key : args) {
        // Binary search through the sorted positions: for "b" in that example it stops at the
        // second entry, whose value 2 leads to known[2], which is "b".
        const auto at = std::lower_bound(byName.begin(), byName.end(), key,
                                         [&known](std::size_t i, const std::string& name) { return known[i] < name; });
        // lower_bound gives the first key not less than the word, which may be a different key or
        // the end. The end must be tested before *at is read. One unknown key refuses the whole
        // line.
        if (at == byName.end() || known[*at] != key) return "unknown type key " + engine::QuoteWord(key);
        // Because of taken, keys can never grow longer than known, whatever the length of the
        // line.
        if (!taken[*at]) keys.push_back(key);
        taken[*at] = true;
    }
    // No words at all is valid and hands over an empty list, matching the optional [KEY...] in the
    // usage text.
    return DemolishAllCommand(std::move(keys));
}

// KIND INDEX or KIND on|off: the style picker of a zone kind with styles.
game::CommandParse ParsePickStyle(Args args) {
    // Takes an index alone; the on and off form is read by ParseRandomStyle. The kind is handed
    // over as written, without a table lookup.
    if (args.size() != 2) return std::string("expected a zone kind and a style index");
    const std::optional<int32_t> style = game::ParseWholeNumber(args[1]);
    if (!style) return engine::QuoteWord(args[1]) + " is not a style index";
    return PickStyleCommand(args[0], *style);
}

// TILE on|off.
template <class Make>
game::CommandParser TileAndSwitch(Make make) {
    // Same shape as OneTile with a second word that must be exactly on or off, in lower case; make
    // gets true for on.
    return [make](Args args) -> game::CommandParse {
        if (args.size() != 2) return std::string("expected a tile and on or off");
        const std::optional<int32_t> tile = game::ParseWholeNumber(args[0]);
        if (!tile) return engine::QuoteWord(args[0]) + " is not a tile number";
        if (args[1] != "on" && args[1] != "off") return "expected on or off, not " + engine::QuoteWord(args[1]);
        return make(*tile, args[1] == "on");
    };
}

game::CommandParse ParseRandomStyle(Args args) {
    if (args.size() != 2) return std::string("expected a zone kind and on or off");
    // Refusing other words first keeps a misspelt "on" from being taken as off.
    if (args[1] != "on" && args[1] != "off") return "expected on or off, not " + engine::QuoteWord(args[1]);
    return RandomStyleCommand(args[0], args[1] == "on");
}

}  // namespace

// The usage text is separate from the parser, so a change to the words a parser accepts needs the
// same change in its text here. The lambdas capture nothing and just build the command, which
// keeps parsing free of effects on the city.
void RegisterConstructionVerbs(game::CommandVerbs& verbs) {
    verbs.Add("city-hall", "TILE", OneTile([](int32_t tile) { return CityHallCommand(tile); }));
    verbs.Add("zone", "TILE KIND", TileAndName("zone kind", IsZoneKind, [](int32_t tile, const std::string& kind) {
                  return ZoneCommand(tile, kind);
              }));
    verbs.Add("build", "TILE NAME", TileAndName("building", IsCatalogueType, [](int32_t tile, const std::string& name) {
                  return BuildCommand(tile, name);
              }));
    // Accepts the same words as build; the difference is the placement source, which tells the
    // command that it came from a batch.
    verbs.Add("batch-build", "TILE NAME", TileAndName("building", IsCatalogueType, [](int32_t tile, const std::string& name) {
                  return BuildCommand(tile, name, PlacementSource::BatchBuild);
              }));
    verbs.Add("add-facility", "TILE NAME", TileAndName("facility", IsFacility, [](int32_t tile, const std::string& name) {
                  return AddFacilityCommand(tile, name);
              }));
    // Facilities are added by name but removed by their index on the tile, counted from 0 or above
    // as TileAndNumber requires.
    verbs.Add("remove-facility", "TILE INDEX", TileAndNumber("a facility index", [](int32_t tile, int32_t index) {
                  return RemoveFacilityCommand(tile, index);
              }));
    verbs.Add("terrain-facility", "TILE Matou|Buoy|Tunnel build|remove", ParseTerrainFacility);
    verbs.Add("demolish", "TILE", OneTile([](int32_t tile) { return DemolishCommand(tile); }));
    verbs.Add("batch-demolish", "TILE...", ParseBatchDemolish);
    verbs.Add("exchange", "TILE TILE [TILE TILE...]", ParseExchange);
    verbs.Add("move", "TILE TILE", ParseMove);
    verbs.Add("open-close", "TILE", OneTile([](int32_t tile) { return OpenCloseCommand(tile); }));
    verbs.Add("build-blueprint", "TILE", OneTile([](int32_t tile) { return BuildBlueprintCommand(tile); }));
    verbs.Add("raise-density", "TILE", OneTile([](int32_t tile) { return RaiseDensityCommand(tile); }));
    verbs.Add("invest-density", "TILE", OneTile([](int32_t tile) { return InvestDensityCommand(tile); }));
    verbs.Add("tech", "TILE NAME on|off", ParseTech);
    verbs.Add("demolish-all", "[KEY...]", ParseDemolishAll);
    verbs.Add("limit", "TILE VALUE", TileAndNumber("a cap", [](int32_t tile, int32_t limit) { return LimitCommand(tile, limit); }));
    verbs.Add("honour", "TILE", OneTile([](int32_t tile) { return HonorCommand(tile); }));
    verbs.Add("give-up-task", "TILE", OneTile([](int32_t tile) { return GiveUpTaskCommand(tile); }));
    verbs.Add("density-down", "TILE", OneTile([](int32_t tile) { return DensityDownCommand(tile); }));
    verbs.Add("reset-customers", "TILE", OneTile([](int32_t tile) { return ResetCustomersCommand(tile); }));
    verbs.Add("reset-buyers", "TILE", OneTile([](int32_t tile) { return ResetBuyersCommand(tile); }));
    verbs.Add("select", "TILE", OneTile([](int32_t tile) { return SelectTileCommand(tile); }));
    verbs.Add("sync-tech", "TILE on|off", TileAndSwitch([](int32_t tile, bool on) { return SyncTechCommand(tile, on); }));
    verbs.Add("auto-level", "TILE on|off", TileAndSwitch([](int32_t tile, bool on) { return AutoLevelUpCommand(tile, on); }));
    verbs.Add("pick-style", "KIND INDEX", ParsePickStyle);
    verbs.Add("random-style", "KIND on|off", ParseRandomStyle);
    // Works on one tile, whereas pick-style and random-style address a whole zone kind.
    verbs.Add("style", "TILE INDEX", TileAndNumber("a style index", [](int32_t tile, int32_t style) {
                  return StyleCommand(tile, style);
              }));
}

}  // namespace veltrane::construction
