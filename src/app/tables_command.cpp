/*
 * Prints one of the game's built-in data tables on standard output, either as tab-separated text
 * or as JSON. SetUpTables declares the command's options and returns the action that runs after
 * parsing; the action looks the chosen name up in Tables() and calls the builder found there.
 * Whatever shape the source data has, a builder returns the same thing, a JSON array of row
 * objects, so the two output forms need no knowledge of single tables. Json keeps keys in
 * insertion order, and Tsv relies on that to derive its columns from the rows.
 */
#include "command_registry.h"

#include "tables/achieve_static_data.h"
#include "tables/area_land_price_static_data.h"
#include "tables/big_build_static_data.h"
#include "tables/block_static_data.h"
#include "tables/city_level_static_data.h"
#include "tables/demand_static_data.h"
#include "tables/exchange_building_static_data.h"
#include "tables/facilities_static_data.h"
#include "tables/func_area_static_data.h"
#include "tables/research_static_data.h"
#include "tables/work_static_data.h"
#include "windows/windows_parts.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>

namespace veltrane::app {
namespace {

using Json = nlohmann::ordered_json;
using namespace veltrane::tables;

// A float32 as the shortest decimal that reads back as the same float, so 0.05f lists
// as 0.05 rather than as its double expansion.
Json FloatJson(float value) {
    // Without a format argument to_chars writes the shortest text that restores the float, and it
    // adds no terminating zero, so result.ptr marks the end. Parsing that text as a double matters
    // because Json stores doubles: 0.05f converted directly would print as 0.05000000074505806,
    // while the double read from "0.05" prints as 0.05.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::stod(std::string(buffer, result.ptr));
}

Json ValueJson(const TableValue& value) {
    switch (value.Kind()) {
        case ValueKind::Null:
            // A null value stays in its row and prints as the word null in TSV, which keeps it
            // apart from a key the record lacks, whose cell is empty.
            return nullptr;
        case ValueKind::Int32:
            return value.Int32Value();
        case ValueKind::Float32:
            return FloatJson(value.Float32Value());
        case ValueKind::Text:
            return std::string(value.TextValue());
        case ValueKind::TextList: {
            // The items are views, so they are copied into strings that the JSON owns.
            Json list = Json::array();
            for (const std::string_view item : value.TextListValue()) {
                list.push_back(std::string(item));
            }
            return list;
        }
        case ValueKind::FloatList: {
            Json list = Json::array();
            for (const float item : value.FloatListValue()) {
                list.push_back(FloatJson(item));
            }
            return list;
        }
    }
    // Reached only if the kind is none of the enumerators above; those cases all return by
    // themselves.
    return nullptr;
}

// Flattens the categories into one list, keeping their order and the order of records within them.
// The category itself leaves no trace in the row. Records may have different keys, since Tsv
// gathers its columns over the whole list.
Json RecordTableJson(std::span<const TableCategory> categories) {
    Json rows = Json::array();
    for (const TableCategory& category : categories) {
        for (const TableRecord& record : category.records) {
            Json row = Json::object();
            for (const TableEntry& entry : record.Entries()) {
                row[std::string(entry.key)] = ValueJson(entry.value);
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

Json LandPriceJson() {
    Json rows = Json::array();
    for (const LandPriceEntry& entry : AreaLandPriceStaticData::AllData()) {
        // Because each inner brace pair starts with a string, the JSON library reads the outer
        // braces as an object with two members and not as nested arrays. The other builders that
        // push braces rely on the same rule.
        rows.push_back({{"Key", std::string(entry.key)}, {"LandPrice", FloatJson(entry.value)}});
    }
    return rows;
}

Json LevelsJson() {
    Json rows = Json::array();
    for (const CityLevel& level : CityLevelStaticData::Data()) {
        // Name is set before the values so that it comes first in the row and thus becomes the
        // first TSV column.
        Json row = {{"Name", std::string(level.name)}};
        for (const LevelValue& value : level.record.Values()) {
            row[std::string(value.key)] = FloatJson(value.value);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Puts three sources into one list, told apart by the Table column: one-time projects, super
// projects and the lab's job counts by level. The two project lists share their columns through
// the add lambda; the job rows have columns of their own.
Json ResearchJson() {
    Json rows = Json::array();
    auto add = [&](const std::vector<state::ResearchData>& items, const char* table) {
        for (const state::ResearchData& item : items) {
            rows.push_back({{"Table", table},
                            {"Name", item.Name.str()},
                            {"Icon", item.Icon.str()},
                            {"UpgradeBuilding", item.UpgradeBuilding.str()},
                            {"Introduce", item.Introduce.str()},
                            {"Effect", FloatJson(item.Effect)},
                            {"MoneyNeed", FloatJson(item.MoneyNeed)},
                            {"DaysNeed", FloatJson(item.DaysNeed)},
                            {"ResearchLevelNeed", item.ResearchLevelNeed},
                            {"UnlockCityLevel", item.UnlockCityLevel},
                            {"MaintainCost", FloatJson(item.MaintainCost)},
                            {"IsSuperProject", item.IsSuperProject},
                            {"IsLoop", item.IsLoop}});
        }
    };
    add(ResearchStaticData::OneTimeData(), "OneTimeData");
    add(ResearchStaticData::SuperProjectData(), "SuperProjectData");
    // Levels run from 1 to 10 inclusive. The lookup's result is dereferenced at once and read at
    // indexes 0 to 2, so each of these levels must have an entry with three counts. In TSV these
    // rows fill Table, Name and the three job columns, and leave the project columns from Icon to
    // IsLoop empty.
    for (std::int32_t level = 1; level <= 10; ++level) {
        const auto& jobs = *ResearchStaticData::ResearchLabWorkerNum_ByLevel(level);
        rows.push_back({{"Table", "ResearchLabWorkerNum_ByLevel"},
                        {"Name", std::to_string(level)},
                        {"LowJob", jobs[0]},
                        {"MidJob", jobs[1]},
                        {"HighJob", jobs[2]}});
    }
    return rows;
}

Json AchievementsJson() {
    Json rows = Json::array();
    for (const state::AchieveData& record : AchieveStaticData::AllData()) {
        rows.push_back({{"Name", record.Name.str()},
                        {"Introduce", record.Introduce.str()},
                        {"ValueNeed", FloatJson(record.ValueNeed)}});
    }
    return rows;
}

Json ExchangeJson() {
    Json rows = Json::array();
    for (const state::ExchangeBuildingData& item : ExchangeBuildingStaticData::AllData()) {
        rows.push_back({{"Name", item.Name.str()},
                        {"Introduce", item.Introduce.str()},
                        {"PointsNeed", FloatJson(item.PointsNeed)},
                        {"UnlockCityLevel", item.UnlockCityLevel}});
    }
    return rows;
}

Json WorkJson() {
    Json rows = Json::array();
    for (const WorkStaticDataMember& member : kWorkStaticDataMembers) {
        rows.push_back({{"Member", std::string(member.name)}, {"Value", FloatJson(member.value)}});
    }
    return rows;
}

// Value holds a number in the rate rows and a text in the product rows; both kinds fit because a
// JSON row does not fix a column's type.
Json DemandJson() {
    Json rows = Json::array();
    // The names are written out by hand beside the constants, so a new rate appears in the output
    // only after it gets a line here.
    const std::pair<const char*, float> rates[] = {
        {"FoodConsumeByOnePerson", DemandStaticData::FoodConsumeByOnePerson},
        {"FlourConsumeByOnePerson", DemandStaticData::FlourConsumeByOnePerson},
        {"PlanksConsumeByOnePerson", DemandStaticData::PlanksConsumeByOnePerson},
        {"AquaticConsumeByOnePerson", DemandStaticData::AquaticConsumeByOnePerson},
        {"CannedFoodConsumeByOnePerson", DemandStaticData::CannedFoodConsumeByOnePerson},
    };
    for (const auto& [name, value] : rates) {
        rows.push_back({{"Member", name}, {"Value", FloatJson(value)}});
    }
    // The index goes into the member name, giving ProductID_To_Name[0] for the first product, so
    // the id can be read from the row.
    for (std::size_t id = 0; id < DemandStaticData::ProductID_To_Name.size(); ++id) {
        rows.push_back({{"Member", "ProductID_To_Name[" + std::to_string(id) + "]"},
                        {"Value", std::string(DemandStaticData::ProductID_To_Name[id])}});
    }
    return rows;
}

Json NamesJson(const std::vector<std::string_view>& names) {
    Json list = Json::array();
    for (const std::string_view name : names) {
        list.push_back(std::string(name));
    }
    return list;
}

// Writes each entry as one "name=value" text, in the order Entries() gives. The caller supplies
// the format because the maps hold floats or texts; it must return something that can be appended
// to a string.
template <typename V, typename Format>
Json PairsJson(const NameMap<V>& map, Format format) {
    Json list = Json::array();
    for (const auto& [name, value] : map.Entries()) {
        list.push_back(std::string(name) + "=" + format(value));
    }
    return list;
}

Json RegistryJson(const BlockRegistry& registry) {
    // Going through FloatJson gives these numbers the same short form as in the other tables:
    // 0.05f becomes "0.05", and a whole 12 becomes "12.0".
    auto number = [](float value) { return FloatJson(value).dump(); };
    auto text = [](std::string_view value) { return std::string(value); };
    // The registry's members are turned into JSON arrays here, names as they are and maps as
    // pairs, so the loop below can treat lists and maps alike.
    const std::pair<const char*, Json> members[] = {
        {"FacilitiesTypeList", NamesJson(registry.FacilitiesTypeList)},
        {"BigBuildingTypeList", NamesJson(registry.BigBuildingTypeList)},
        {"AllBuildingList", NamesJson(registry.AllBuildingList.Names())},
        {"AllBlockType", NamesJson(registry.AllBlockType)},
        {"UniqueBuildingList", NamesJson(registry.UniqueBuildingList.Names())},
        {"EduBuildingList", NamesJson(registry.EduBuildingList)},
        {"BuildingEletricCache", PairsJson(registry.BuildingEletricCache, number)},
        {"BuildingWaterCache", PairsJson(registry.BuildingWaterCache, number)},
        {"BuildingProductRecord", PairsJson(registry.BuildingProductRecord, text)},
        {"ProduceFromBuildingDict", PairsJson(registry.ProduceFromBuildingDict, text)},
    };
    Json rows = Json::array();
    for (const auto& [name, values] : members) {
        // Count is taken from the converted array, so it agrees with the Values printed beside it.
        rows.push_back({{"Member", name}, {"Count", values.size()}, {"Values", values}});
    }
    return rows;
}

// The one list of table names: SetUpTables takes the accepted arguments from its keys and the
// action finds the builder in it, so adding a table takes one entry here. Being a std::map, it
// yields the names in alphabetical order. The builders share one signature, though only "registry"
// uses the context.
const std::map<std::string, std::function<Json(game::GameContext&)>>& Tables() {
    static const std::map<std::string, std::function<Json(game::GameContext&)>> tables{
        {"achievements", [](game::GameContext&) { return AchievementsJson(); }},
        {"buildings", [](game::GameContext&) { return RecordTableJson(BigBuildStaticData::AllData()); }},
        {"demand", [](game::GameContext&) { return DemandJson(); }},
        {"exchange", [](game::GameContext&) { return ExchangeJson(); }},
        {"facilities", [](game::GameContext&) { return RecordTableJson(FacilitiesStaticData::AllData()); }},
        {"landprice", [](game::GameContext&) { return LandPriceJson(); }},
        {"levels", [](game::GameContext&) { return LevelsJson(); }},
        {"registry", [](game::GameContext& context) { return RegistryJson(context.Get<tables::BlockRegistry>()); }},
        {"research", [](game::GameContext&) { return ResearchJson(); }},
        {"work", [](game::GameContext&) { return WorkJson(); }},
        {"zones", [](game::GameContext&) { return RecordTableJson(FuncAreaStaticData::AllData()); }},
    };
    return tables;
}

// Gives the text of one TSV cell. A string is used without JSON quotes, an array becomes its items
// joined by commas, so ["a","b"] reads a,b, and numbers, booleans and null take their JSON
// spelling.
std::string CellText(const Json& cell) {
    std::string text;
    if (cell.is_string()) {
        text = cell.get<std::string>();
    } else if (cell.is_array()) {
        for (std::size_t i = 0; i < cell.size(); ++i) {
            text += (i == 0 ? "" : ",") + CellText(cell[i]);
        }
    } else {
        text = cell.dump();
    }
    std::string escaped;
    // A raw tab or newline would split the cell or the row, so they are written as a backslash and
    // a letter. The backslash is doubled as well; otherwise a string that holds a backslash
    // followed by t would look the same as an escaped tab.
    for (const char c : text) {
        if (c == '\t') {
            escaped += "\\t";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\\') {
            escaped += "\\\\";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Rows as tab-separated values under a header of every column in first-met order;
// a row without a column leaves its cell empty.
std::string Tsv(const Json& rows) {
    std::vector<std::string> columns;
    // A first pass over the rows is needed because a later row can bring new columns, and the
    // header is written before any values. The linear search keeps first-met order. For rows {A:1}
    // and {B:2} the columns are A and B, and the lines hold 1 with an empty second cell, then an
    // empty first cell with 2.
    for (const Json& row : rows) {
        for (const auto& item : row.items()) {
            if (std::find(columns.begin(), columns.end(), item.key()) == columns.end()) {
                columns.push_back(item.key());
            }
        }
    }
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        text += (i == 0 ? "" : "\t") + columns[i];
    }
    // With no rows there are no columns either, and the result is this single newline.
    text += '\n';
    for (const Json& row : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) {
                text += '\t';
            }
            // The test has to come first: rows are const here, and reading a missing key from a
            // const JSON object is undefined behaviour. The tab before it is written either way,
            // so later cells stay under their headers.
            if (row.contains(columns[i])) {
                text += CellText(row[columns[i]]);
            }
        }
        text += '\n';
    }
    return text;
}
}  // namespace

// Prints one built-in table in table order, as TSV or as a JSON array of rows.
std::function<int()> SetUpTables(CLI::App& sub) {
    struct Options {
        std::string name;
        bool json = false;
        int rebuilds = 0;
    };
    // The parser fills these fields through references after this function has returned, so they
    // cannot live on the stack. The returned action holds a share of them, and the caller must
    // therefore keep it until parsing is over.
    auto options = std::make_shared<Options>();
    std::vector<std::string> names;
    for (const auto& [name, table] : Tables()) {
        names.push_back(name);
    }
    // Names outside the list are refused while parsing, so the at() lookup in the action finds its
    // table.
    sub.add_option("name", options->name, "The table to print")->required()->check(CLI::IsMember(names));
    sub.add_flag("--json", options->json, "Print a JSON array of rows instead of TSV");
    sub.add_option("--rebuilds", options->rebuilds, "Rebuild the block-type registry this many times first")
        ->check(CLI::Range(0, 100));
    return [options]() -> int {
        // The context is made when the action runs, not during set-up, so merely registering the
        // command or failing to parse its arguments does not build one.
        game::GameContext context{windows::WindowsParts()};
        // The rebuilds come before the table is read, so "registry" prints the state left by the
        // last of them. With the default of 0 the loop is skipped.
        for (int i = 0; i < options->rebuilds; ++i) {
            BlockStaticData::GeneraList(context.Get<tables::BlockRegistry>());
        }
        const Json rows = Tables().at(options->name)(context);
        // dump(2) indents by two spaces and ends without a newline, so one is added; the TSV text
        // already ends in one.
        std::cout << (options->json ? rows.dump(2) + "\n" : Tsv(rows));
        return 0;
    };
}

}  // namespace veltrane::app
