/*
 * Checks the building catalogue, record by record, against a second copy of its figures kept as
 * text tables. FigureRows cuts a table into rows of cells and Figure turns a cell into a number;
 * the tests then read the same field through the typed readers of TableRecord and compare. The
 * category tables are matched by position, the effect, product and description tables by name
 * through RecordsByName. Several tests also count what they matched, so a table row that goes
 * missing fails the test instead of quietly shrinking it.
 */
#include "tables/big_build_static_data.h"
#include "tables/catalogue_figures.h"
#include "tables/figure_rows.h"
#include "tables/record_schema.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace veltrane::tables {
namespace {

using test_support::Figure;
using test_support::FigureRows;
using test_support::kCatalogueFigures;
using ::testing::ElementsAre;

// Column names of the category figure tables after "#" and "Name".
constexpr const char* kFigureKeys[] = {"UnlockLevel", "GDPType", "TrafficCost", "BottomLevel"};

// Decides which reader a column needs. The typed readers throw on any other kind, so a column
// stored as an integer but left out of kFigureKeys would end the figures test with a
// TableReadError instead of a plain mismatch.
bool IsIntKey(std::string_view key) {
    for (const char* name : kFigureKeys) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

// Index for the tests that look records up by name. It holds pointers, so it relies on
// ForEachRecord handing out the stored records themselves and not temporaries. If two records
// shared a name the later one would win; the key test below rules that out.
std::map<std::string, const TableRecord*> RecordsByName() {
    std::map<std::string, const TableRecord*> records;
    BigBuildStaticData::ForEachRecord([&](const TableRecord& record) { records[std::string(record.Text("Name"))] = &record; });
    return records;
}

TEST(BigBuildStaticData, HoldsTheEightCategoriesInOrder) {
    std::vector<std::pair<std::string, std::size_t>> categories;
    for (const TableCategory& category : BigBuildStaticData::AllData()) {
        categories.emplace_back(category.name, category.records.size());
    }
    // ElementsAre compares order as well as content. The sizes add up to 67, the total that the
    // other tests count against.
    EXPECT_THAT(categories, ElementsAre(std::pair<std::string, std::size_t>{"FuncArea", 10}, std::pair{"Energy", 6},
                                        std::pair{"Industry", 15}, std::pair{"PublicService", 6}, std::pair{"Edu", 8},
                                        std::pair{"Traffic", 6}, std::pair{"Environment", 4}, std::pair{"Unique", 12}));
    EXPECT_EQ(BigBuildStaticData::AllData().front().records.front().Text("Name"), "LowRes");
    EXPECT_EQ(BigBuildStaticData::AllData().back().records.back().Text("Name"), "SpiralTower");
}

TEST(BigBuildStaticData, EveryRecordHoldsTheTwentyFourKeysInOrderWithTheirKinds) {
    std::set<std::string_view> names;
    for (const TableCategory& category : BigBuildStaticData::AllData()) {
        for (const TableRecord& record : category.records) {
            // An ASSERT, because the loop below indexes kBuildingSchema by the record's own size
            // and must not run past its end.
            ASSERT_EQ(record.Size(), std::size(kBuildingSchema));
            for (std::size_t i = 0; i < record.Size(); ++i) {
                const TableEntry& entry = record.Entries()[i];
                EXPECT_EQ(entry.key, kBuildingSchema[i].key);
                // A field may hold Null in place of its declared kind, but only where the schema
                // allows it; TradeCenter's Products is such a case.
                const bool nullList = kBuildingSchema[i].nullAllowed && entry.value.Kind() == ValueKind::Null;
                EXPECT_TRUE(entry.value.Kind() == kBuildingSchema[i].kind || nullList)
                    << record.Text("Name") << "." << entry.key;
            }
            EXPECT_EQ(record.Text("Type"), category.name);
            // insert reports false for a name already seen, so this proves names unique across all
            // categories and not just within one.
            EXPECT_TRUE(names.insert(record.Text("Name")).second) << record.Text("Name");
        }
    }
    EXPECT_EQ(names.size(), 67u);
}

TEST(BigBuildStaticData, EveryFigureOfEveryCategoryIsAsTabled) {
    // The order is that of the table columns after the number and the name, so key k stands in
    // cell 2 + k. Cost is k = 2, which for LowRes is cell 4, "5,000".
    const std::vector<std::string> keys = {"UnlockLevel", "TrafficCost", "Cost", "Maintain", "Income",
                                           "GDPType",     "GDPFactor",   "Eletric", "Water",  "Jobs",
                                           "Low",         "Mid",         "High",  "BottomLevel"};
    std::size_t categoryIndex = 0;
    for (const auto& figures : kCatalogueFigures) {
        // The tables and the catalogue are walked in step. The ASSERT on the name stops the test
        // at the first category out of order, before its rows are compared with the wrong records.
        const TableCategory& category = BigBuildStaticData::AllData()[categoryIndex++];
        ASSERT_EQ(category.name, figures.category);
        const auto rows = FigureRows(figures.rows);
        ASSERT_EQ(rows.size(), category.records.size()) << figures.category;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const TableRecord& record = category.records[r];
            ASSERT_EQ(rows[r].size(), 2 + keys.size());
            // The number column counts from 1 within each category, while r counts from 0.
            EXPECT_EQ(rows[r][0], std::to_string(r + 1));
            EXPECT_EQ(record.Text("Name"), rows[r][1]);
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const float expected = Figure(rows[r][2 + k]);
                if (IsIntKey(keys[k])) {
                    EXPECT_EQ(record.Int32(keys[k]), static_cast<std::int32_t>(expected)) << rows[r][1] << "." << keys[k];
                } else {
                    // Floats are compared exactly, with no tolerance, so the table has to give the
                    // stored value in full.
                    EXPECT_EQ(record.Float32(keys[k]), expected) << rows[r][1] << "." << keys[k];
                }
            }
        }
    }
}

TEST(BigBuildStaticData, EffectFiguresAreAsTabledAndNullElsewhere) {
    auto records = RecordsByName();
    std::set<std::string> withEffects;
    for (const auto& row : FigureRows(test_support::kEffectFigures)) {
        ASSERT_EQ(row.size(), 6u);
        // at throws for a name the catalogue does not have, so a misspelt row ends the test here.
        const TableRecord& record = *records.at(row[0]);
        EXPECT_EQ(record.Text("EffectName"), row[1]) << row[0];
        EXPECT_EQ(record.Int32("EffectRange"), static_cast<std::int32_t>(Figure(row[2]))) << row[0];
        EXPECT_EQ(record.Float32("Effect"), Figure(row[3])) << row[0];
        EXPECT_EQ(record.Float32("LandValueEffect"), Figure(row[4])) << row[0];
        EXPECT_EQ(record.Float32("PollutionEffect"), Figure(row[5])) << row[0];
        withEffects.insert(row[0]);
    }
    // The 45 tabled records leave 22 for the loop below, which must hold the defaults.
    EXPECT_EQ(withEffects.size(), 45u);
    for (const auto& [name, record] : records) {
        if (withEffects.count(name) == 0) {
            // This is the text "null" and not a value of kind Null: Text reads it without
            // throwing. Tabled records can hold it too, as NuclearPowSta does, whose only effect
            // figure is a range of 3.
            EXPECT_EQ(record->Text("EffectName"), "null") << name;
            EXPECT_EQ(record->Int32("EffectRange"), 0) << name;
            EXPECT_EQ(record->Float32("Effect"), 0.0f) << name;
            EXPECT_EQ(record->Float32("LandValueEffect"), 0.0f) << name;
            EXPECT_EQ(record->Float32("PollutionEffect"), 0.0f) << name;
        }
    }
}

TEST(BigBuildStaticData, TwentyRecordsProduceOneProductEachAndTheRestHoldNull) {
    auto records = RecordsByName();
    std::set<std::string> producers;
    for (const auto& row : FigureRows(test_support::kProductFigures)) {
        // Each line holds two groups of three cells: record, product, amount. With six cells, at
        // takes 0 and 3 and stops at 6.
        for (std::size_t at = 0; at + 2 < row.size(); at += 3) {
            // The right half is blank where the left column is longer, as beside IronMine.
            if (row[at].empty()) {
                continue;
            }
            const TableRecord& record = *records.at(row[at]);
            EXPECT_THAT(record.TextList("Products"), ElementsAre(row[at + 1])) << row[at];
            EXPECT_THAT(record.FloatList("ProductsValue"), ElementsAre(Figure(row[at + 2]))) << row[at];
            producers.insert(row[at]);
        }
    }
    EXPECT_EQ(producers.size(), 20u);
    for (const auto& [name, record] : records) {
        if (producers.count(name) != 0) {
            continue;
        }
        EXPECT_TRUE(record->IsNull("Products")) << name;
        // Of the 47 records without a product, the ten zones and SmallBank hold a list with a
        // single zero and the other 36 hold Null. Code that reads ProductsValue has to expect both
        // forms, as FloatList is not a reader for Null.
        if (record->Text("Type") == "FuncArea" || name == "SmallBank") {
            EXPECT_THAT(record->FloatList("ProductsValue"), ElementsAre(0.0f)) << name;
        } else {
            EXPECT_TRUE(record->IsNull("ProductsValue")) << name;
        }
    }
}

TEST(BigBuildStaticData, EveryRecordHoldsItsDescriptionKey) {
    auto records = RecordsByName();
    std::size_t described = 0;
    for (const auto& row : FigureRows(test_support::kDescriptionFigures)) {
        ASSERT_EQ(row.size(), 2u);
        std::vector<std::string> names;
        // Two rows describe their records in words instead of listing them. They are known by how
        // the cell begins, so rewording those cells in the table means changing the prefixes here.
        if (row[1].rfind("the twenty", 0) == 0) {
            for (const auto& [name, record] : records) {
                if (!record->IsNull("Products")) {
                    names.push_back(name);
                }
            }
        } else if (row[1].rfind("all twelve", 0) == 0) {
            for (const auto& [name, record] : records) {
                if (record->Text("Type") == "Unique") {
                    names.push_back(name);
                }
            }
        } else {
            std::string list = row[1];
            // Drops the quotes around the single names, so that only ", " is left between them.
            for (std::size_t quote = list.find('"'); quote != std::string::npos; quote = list.find('"')) {
                list.erase(quote, 1);
            }
            // Splits at ", ". For "BusStop, SubwayStation" the comma is at 7 and the next name
            // starts at 9; after the last name start is set past the size, which ends the loop.
            for (std::size_t start = 0; start <= list.size();) {
                const std::size_t comma = list.find(", ", start);
                names.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
                start = comma == std::string::npos ? list.size() + 1 : comma + 2;
            }
        }
        for (const std::string& name : names) {
            EXPECT_EQ(records.at(name)->Text("Description"), row[0]) << name;
            ++described;
        }
    }
    // One check for each record: the 20 producers, the 12 of "Unique" and the 35 listed by name.
    EXPECT_EQ(described, 67u);
}

TEST(BigBuildStaticData, DistinctiveValues) {
    auto records = RecordsByName();
    EXPECT_EQ(records.at("Farm")->Text("EffectName"), "null");
    EXPECT_TRUE(records.at("TradeCenter")->IsNull("Products"));
    EXPECT_TRUE(records.at("TradeCenter")->IsNull("ProductsValue"));

    std::vector<std::string> researchUnlocked;
    std::vector<std::string> withIncome;
    // Records are visited in catalogue order, which the ordered comparison of researchUnlocked
    // below depends on.
    BigBuildStaticData::ForEachRecord([&](const TableRecord& record) {
        if (record.Int32("UnlockLevel") == -1) {
            researchUnlocked.emplace_back(record.Text("Name"));
        }
        if (record.Float32("Income") > 0.0f) {
            withIncome.emplace_back(record.Text("Name"));
        }
    });
    EXPECT_THAT(researchUnlocked, ElementsAre("HugePrimarySchool", "HugeMiddleSchool", "Tunnel", "Matou", "Buoy",
                                               "MonumentTower", "FirmamentTower", "DiamondTower", "SpiralTower"));
    // Twelve is also the size of "Unique", the only category whose table shows an income.
    ASSERT_EQ(withIncome.size(), 12u);
    EXPECT_EQ(records.at("SmallBank")->Float32("Income"), 15000.0f);
    EXPECT_EQ(records.at("SpiralTower")->Float32("Income"), 580000.0f);

    const TableRecord& tower = *records.at("HighTechTower");
    EXPECT_EQ(tower.Float32("Low"), 0.1f);
    EXPECT_EQ(tower.Float32("Mid"), 0.65f);
    EXPECT_EQ(tower.Float32("High"), 0.15f);
}

TEST(TableRecord, ReadersTakeOnlyTheExactKind) {
    // Picked by position: category 2 is "Industry" and record 1 its second. The ASSERT on the name
    // catches a reordering before the figures are read.
    const TableRecord& farm = BigBuildStaticData::AllData()[2].records[1];
    ASSERT_EQ(farm.Text("Name"), "Farm");
    EXPECT_EQ(farm.Int32("UnlockLevel"), 1);
    // No conversion takes place between the kinds, not even from integer to float. UnlockLevel is
    // an integer and Cost a float, so each is refused by the other's reader.
    EXPECT_THROW(farm.Float32("UnlockLevel"), TableReadError);
    EXPECT_THROW(farm.Int32("Cost"), TableReadError);
    EXPECT_THROW(farm.Float32("NoSuchKey"), TableReadError);
    // Asking whether an unknown key is null throws too, so a misspelt key cannot pass for an
    // absent value.
    EXPECT_THROW(farm.IsNull("NoSuchKey"), TableReadError);
    // TradeCenter's Products is Null, which the list reader refuses instead of giving an empty
    // list.
    EXPECT_THROW(BigBuildStaticData::AllData()[2].records[0].TextList("Products"), TableReadError);
    EXPECT_THROW(TableRecord().Float32("Cost"), TableReadError);
}

}  // namespace
}  // namespace veltrane::tables
