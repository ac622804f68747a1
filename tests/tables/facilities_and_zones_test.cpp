/*
 * Pins the contents of two static tables, facilities and functional zones, along with the name
 * index built over the facilities. Both tables are lists of categories holding keyed records, and
 * each record is compared with its schema for size and key order before its values are read by
 * key. The index must be filled by Genera before Find is used, and it hands out pointers to the
 * table's own records. Order matters throughout, because expectations are matched to records by
 * position.
 */
#include "tables/facilities_static_data.h"
#include "tables/func_area_static_data.h"
#include "tables/record_schema.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace veltrane::tables {
namespace {

using ::testing::ElementsAre;

// Returns a reference into the table itself, which lets the index test compare addresses. Valid
// arguments are category 0 or 1 and index 0 to 3.
const TableRecord& FacilityAt(std::size_t category, std::size_t index) {
    return FacilitiesStaticData::AllData()[category].records[index];
}

TEST(FacilitiesStaticData, TwoCategoriesOfFourInOrder) {
    const auto categories = FacilitiesStaticData::AllData();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].name, "Administration");
    EXPECT_EQ(categories[1].name, "Transportation");
    std::vector<std::string_view> names;
    for (const TableCategory& category : categories) {
        for (const TableRecord& record : category.records) {
            names.push_back(record.Text("Name"));
            EXPECT_EQ(record.Text("Type"), category.name);
            // Stops the test on a size mismatch, so the loop below cannot run past the end of
            // kFacilitySchema.
            ASSERT_EQ(record.Size(), std::size(kFacilitySchema));
            for (std::size_t i = 0; i < record.Size(); ++i) {
                EXPECT_EQ(record.Entries()[i].key, kFacilitySchema[i].key);
                // The kind matters as well as the key, because the value test reads some columns
                // as Int32 and the others as Float32.
                EXPECT_EQ(record.Entries()[i].value.Kind(), kFacilitySchema[i].kind);
            }
        }
    }
    EXPECT_THAT(names, ElementsAre("Jiaoyuju", "Guotuziyuanju", "Jiaotongju", "Gonggongshiyeju", "BusStation",
                                   "MetroStation", "Tunnel", "Matou"));
}

TEST(FacilitiesStaticData, EveryValueIsAsTabled) {
    // Columns: each "Administration" record, "BusStation", "MetroStation", "Tunnel", "Matou".
    const struct {
        const char* key;
        // Five columns cover eight records, since the four Administration facilities share the
        // same numbers.
        float values[5];
    } numbers[] = {
        {"Cost", {1000000, 80000, 800000, 200000, 200000}},
        {"Maintain", {25000, 2000, 20000, 1000, 1000}},
        {"MapUnique", {1, 0, 0, 0, 0}},
        {"BlockUnique", {1, 1, 1, 1, 1}},
        {"Jobs", {100, 0, 0, 0, 0}},
        {"LowJob", {0.2f, 0.8f, 0.8f, 0.8f, 0.8f}},
        {"MidJob", {0.7f, 0.2f, 0.2f, 0.2f, 0.2f}},
        {"HighJob", {0.1f, 0, 0, 0, 0}},
        {"EffectRange", {3, 0, 0, 0, 0}},
        {"Effect", {0, 0, 0, 0, 0}},
        {"LandValueRange", {3, 0, 0, 0, 0}},
        {"LandValueEffect", {50, 5, 30, 0, 0}},
        {"PollutionRange", {0, 0, 0, 0, 0}},
        {"PollutionEffect", {0, 0, 0, 0, 0}},
        {"NoiseRange", {0, 0, 0, 0, 0}},
        {"NoiseEffect", {0, 0, 0, 0, 0}},
        {"LiveEffect", {0, 5, 15, 0, 0}},
        {"TrafficTime", {0, -2, -8, 0, 0}},
        {"Eletric", {0, 0, -20, 0, 0}},
        {"Water", {0, 0, -10, 0, 0}},
    };
    // Runs parallel to numbers, so a row added or moved there needs the same change here. True
    // marks the two Unique flags and the four Range columns, which are read as integers.
    const bool intKey[] = {false, false, true, true, false, false, false, false, true, false,
                            true,  false, true, false, true, false, false, false, false, false};
    for (std::size_t k = 0; k < std::size(numbers); ++k) {
        for (std::size_t record = 0; record < 8; ++record) {
            // Flattens both categories into 0 to 7: record 6 becomes category 1, index 2, which is
            // Tunnel.
            const TableRecord& facility = FacilityAt(record / 4, record % 4);
            // Records 0 to 3 share column 0, and records 4 to 7 take columns 1 to 4, so Tunnel (6)
            // reads column 3.
            const float expected = numbers[k].values[record < 4 ? 0 : record - 3];
            if (intKey[k]) {
                EXPECT_EQ(facility.Int32(numbers[k].key), static_cast<std::int32_t>(expected))
                    << facility.Text("Name") << "." << numbers[k].key;
            } else {
                EXPECT_EQ(facility.Float32(numbers[k].key), expected) << facility.Text("Name") << "." << numbers[k].key;
            }
        }
    }
    // Listed in table order, Administration first and then Transportation, to match the flattened
    // record number.
    const char* descriptions[] = {"解锁大型小学、大型中学、大学。", "解锁地块迁移。", "解锁巴士站和地铁。",
                                  "解锁大型警察局、大型消防局、大型医院。", "通勤时间-5", "通勤时间-10",
                                  "可以穿过山地", "可以出海"};
    for (std::size_t record = 0; record < 8; ++record) {
        EXPECT_EQ(FacilityAt(record / 4, record % 4).Text("Description"), descriptions[record]);
    }
}

TEST(QuickFacilityData, IndexSharesTheTableRecordsAndFillsOnce) {
    QuickFacilityData::Genera();
    // The repeated call must leave the index at eight entries rather than append the records a
    // second time.
    QuickFacilityData::Genera();
    const auto& index = QuickFacilityData::Data();
    ASSERT_EQ(index.size(), 8u);
    EXPECT_EQ(index.front().first, "Jiaoyuju");
    // Comparing addresses, not contents, proves that the index refers to the table's records and
    // holds no copies of them.
    EXPECT_EQ(QuickFacilityData::Find("Matou"), &FacilityAt(1, 3));
    EXPECT_EQ(QuickFacilityData::Find("Jiaotongju"), &FacilityAt(0, 2));
    // A name outside the table gives a null pointer, so callers have to check the result before
    // using it.
    EXPECT_EQ(QuickFacilityData::Find("Buoy"), nullptr);
}

TEST(FuncAreaStaticData, TenZonesWithManLastAndNullLists) {
    const auto categories = FuncAreaStaticData::AllData();
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].name, "FuncArea");
    const struct {
        const char* name;
        const char* description;
    } zones[] = {{"LowRes", "低财富住宅区"},    {"MidRes", "中财富住宅区"},    {"HighRes", "高财富住宅区"},
                 {"LowCom", "低财富商业区"},    {"MidCom", "中财富商业区"},    {"HighCom", "高财富商业区"},
                 {"LowOffice", "低财富办公区"}, {"MidOffice", "中财富办公区"}, {"HighOffice", "高财富办公区"},
                 {"Man", "工业区"}};
    ASSERT_EQ(categories[0].records.size(), std::size(zones));
    for (std::size_t i = 0; i < std::size(zones); ++i) {
        const TableRecord& zone = categories[0].records[i];
        // Guards the indexing of kZoneSchema below. Unlike the facility test, only the keys are
        // compared here, not the kinds.
        ASSERT_EQ(zone.Size(), std::size(kZoneSchema));
        for (std::size_t k = 0; k < zone.Size(); ++k) {
            EXPECT_EQ(zone.Entries()[k].key, kZoneSchema[k].key);
        }
        EXPECT_EQ(zone.Text("Type"), "FuncArea");
        EXPECT_EQ(zone.Text("Name"), zones[i].name);
        EXPECT_EQ(zone.Text("Description"), zones[i].description);
        for (const char* key : {"Cost", "Tax", "NeedPower", "NeedWater", "Jobs", "Low", "Mid", "High"}) {
            EXPECT_EQ(zone.Float32(key), 0.0f) << zones[i].name << "." << key;
        }
        for (const char* key : {"Need", "NeedValues", "Products", "ProductsValue"}) {
            // These keys are present with a null value, as the schema loop above has already found
            // every key in place. That is distinct from an absent key, for which Has returns
            // false.
            EXPECT_TRUE(zone.IsNull(key)) << zones[i].name << "." << key;
        }
        // Maintain belongs to the facility records only, so code that handles both tables cannot
        // assume that a zone has it.
        EXPECT_FALSE(zone.Has("Maintain"));
    }
}

}  // namespace
}  // namespace veltrane::tables
