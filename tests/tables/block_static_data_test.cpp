/*
 * Checks the lookups derived from the building catalogue: the lists and caches of BlockRegistry,
 * and the answers of BlockStaticData about cost, capacity, terrain and products. A registry is
 * filled when it is constructed and refilled in place by GeneraList, and the tests look at it
 * after either. The global operator new is replaced by a counting one for the whole test program,
 * though only the allocation test reads the count. Expected values are written out by hand, so
 * changing a catalogue figure can mean changing it here as well.
 */
#include "tables/block_static_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

// Counts every allocation of this test program, so a test can show a path makes none.
std::atomic<long> allocations{0};

}  // namespace

// GCC pairs the malloc and free below as if they met through new and delete expressions.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Replaces the global operator new. malloc may return null for a size of zero while operator new
// must return a pointer, so zero is raised to one byte. A real failure has to throw, since callers
// of this form do not test for null.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
// Both deletes must be replaced along with new: the blocks come from malloc, so they have to go
// back through free. The compiler may call the sized form where it knows the size.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace veltrane::tables {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Names = std::vector<std::string_view>;

// Returns the entries by value, so a test can keep them as a snapshot while the registry they came
// from is rebuilt.
template <typename V>
std::vector<std::pair<std::string_view, V>> EntriesOf(const NameMap<V>& map) {
    return map.Entries();
}

TEST(BlockRegistry, IsBuiltFromTheCatalogueBeforeAnyRebuild) {
    // The repair of old saves reads the registry before the game scene rebuilds it; it must
    // find it complete, not empty.
    const BlockRegistry registry;
    // GeneraList is not called here, so the constructor alone must have filled the registry. The
    // 57 are the 67 records of the catalogue less its ten zones.
    EXPECT_EQ(registry.AllBuildingList.Size(), 57u);
    EXPECT_TRUE(registry.AllBuildingList.Contains("BusStop"));
    EXPECT_EQ(registry.BuildingEletricCache.Size(), 67u);
}

// The traffic costs, the reach and the demand ask the catalogue itself whether a type is a
// building and what it makes; the answers are the registry's for every name.
TEST(BlockRegistry, AgreesWithTheCatalogueOnBuildingsAndProducts) {
    const BlockRegistry registry;
    for (const std::string_view name : registry.AllBlockType) {
        EXPECT_EQ(BlockStaticData::IsCatalogueBuilding(name), registry.AllBuildingList.Contains(name)) << name;
        // Find gives null for a name without a product, where FirstProduct gives an empty view;
        // the comparison below turns the first into the second.
        const std::string_view* product = registry.BuildingProductRecord.Find(name);
        EXPECT_EQ(BlockStaticData::FirstProduct(BlockStaticData::FindBigBuildingData(name)),
                  product ? *product : std::string_view())
            << name;
    }
    // Group names, "none" and the empty name are not records, so they must give a plain no and no
    // product instead of an error.
    for (const std::string_view other : {"none", "Gov", "Res", "Com", "Office", ""}) {
        EXPECT_FALSE(BlockStaticData::IsCatalogueBuilding(other)) << other;
        EXPECT_EQ(BlockStaticData::FirstProduct(BlockStaticData::FindBigBuildingData(other)), "") << other;
    }
}

// Calls GeneraList on a registry that its constructor has already filled, so these sizes also show
// that the first rebuild replaces the contents and does not add to them.
TEST(BlockRegistry, HoldsTheDerivedListsInCatalogueOrder) {
    BlockRegistry registry;
    BlockStaticData::GeneraList(registry);
    EXPECT_THAT(registry.FacilitiesTypeList, ElementsAre("Administration", "Transportation"));
    EXPECT_TRUE(registry.BigBuildingTypeList.empty());

    ASSERT_EQ(registry.AllBuildingList.Size(), 57u);
    for (const std::string_view zone :
         {"LowRes", "MidRes", "HighRes", "LowCom", "MidCom", "HighCom", "Man", "LowOffice", "MidOffice", "HighOffice"}) {
        EXPECT_FALSE(registry.AllBuildingList.Contains(zone)) << zone;
    }
    // The first record after the ten zones, which shows that leaving them out keeps the order of
    // the rest.
    EXPECT_EQ(registry.AllBuildingList.Names().front(), "WindPowerStation");

    // Unlike AllBuildingList this one includes the zones, so it runs from the first record of the
    // catalogue to the last.
    ASSERT_EQ(registry.AllBlockType.size(), 67u);
    EXPECT_EQ(registry.AllBlockType.front(), "LowRes");
    EXPECT_EQ(registry.AllBlockType[6], "Man");
    EXPECT_EQ(registry.AllBlockType.back(), "SpiralTower");

    EXPECT_THAT(registry.UniqueBuildingList.Names(),
                ElementsAre("SmallBank", "JewelryFirm", "MediaCenter", "HighTechTower", "QuillmoorBank",
                            "FinancialCenter", "TechBuilding", "GlobalCenter", "CloudTower", "FirmamentTower",
                            "DiamondTower", "SpiralTower"));
    EXPECT_THAT(registry.EduBuildingList,
                ElementsAre("ResearchLab", "PrimarySchool", "BigPrimarySchool", "MiddleSchool", "BigMiddleSchool",
                            "University", "HugePrimarySchool", "HugeMiddleSchool"));

    EXPECT_EQ(*registry.BuildingEletricCache.Find("TradeCenter"), 300.0f);
    EXPECT_EQ(*registry.BuildingWaterCache.Find("NuclearPowSta"), 200.0f);
    // Zones are in the caches too, with a zero. Find returns a pointer that is dereferenced here,
    // so a missing name would be a null dereference and not a failed check.
    EXPECT_EQ(*registry.BuildingWaterCache.Find("LowRes"), 0.0f);

    using Pair = std::pair<std::string_view, std::string_view>;
    // Maps a product to the first building in the catalogue that makes it. Eletric and Water have
    // three makers each, and only WindPowerStation and WaterTower appear, so the 20 producers give
    // 16 entries.
    EXPECT_THAT(EntriesOf(registry.ProduceFromBuildingDict),
                ElementsAreArray(std::vector<Pair>{
                    {"Eletric", "WindPowerStation"}, {"Water", "WaterTower"},          {"Grain", "Farm"},
                    {"Planks", "Sawmill"},           {"Seafood", "FishingPier"},       {"Iron", "IronMine"},
                    {"Silicon", "SiliconMine"},      {"Oil", "OilWell"},               {"Flour", "FlourMill"},
                    {"Furniture", "FurnitureFactory"}, {"CannedFood", "CanningFactory"}, {"Fuel", "Refinery"},
                    {"Steel", "SteelWorks"},         {"Chip", "ChipFactory"},          {"Cellphone", "CellphoneFactory"},
                    {"Car", "CarFatory"}}));
    // The other direction keeps every producer, so ThermalPowSta is found here although the map
    // above leaves it out.
    ASSERT_EQ(registry.BuildingProductRecord.Size(), 20u);
    EXPECT_EQ(*registry.BuildingProductRecord.Find("ThermalPowSta"), "Eletric");
    EXPECT_EQ(*registry.BuildingProductRecord.Find("BigWaterPlant"), "Water");
    EXPECT_EQ(*registry.BuildingProductRecord.Find("CarFatory"), "Car");
    EXPECT_EQ(registry.BuildingProductRecord.Find("TradeCenter"), nullptr);
}

TEST(BlockRegistry, RebuildingGivesTheSameContentNotDoubledLists) {
    BlockRegistry registry;
    BlockStaticData::GeneraList(registry);
    // These are copies, taken before the next calls change the registry in place. Two more
    // rebuilds follow, so a list that was appended to without being cleared would show as longer.
    const Names blocks = registry.AllBlockType;
    const Names buildings = registry.AllBuildingList.Names();
    const auto eletric = EntriesOf(registry.BuildingEletricCache);
    const auto products = EntriesOf(registry.BuildingProductRecord);
    BlockStaticData::GeneraList(registry);
    BlockStaticData::GeneraList(registry);
    EXPECT_EQ(registry.AllBlockType, blocks);
    EXPECT_EQ(registry.AllBuildingList.Names(), buildings);
    EXPECT_EQ(EntriesOf(registry.BuildingEletricCache), eletric);
    EXPECT_EQ(EntriesOf(registry.BuildingProductRecord), products);
    EXPECT_EQ(registry.FacilitiesTypeList.size(), 2u);
    EXPECT_EQ(registry.UniqueBuildingList.Size(), 12u);
}

// Lookup is case-sensitive, as "lowres" shows, and an unknown name gives an empty record instead
// of throwing. A caller sees the difference through Empty(), or through the error when it reads a
// field.
TEST(FindBigBuildingData, NamesOutsideTheCatalogueGiveTheEmptyRecord) {
    for (const std::string_view name : {"Res", "Com", "Office", "Gov", "none", "", "lowres"}) {
        EXPECT_TRUE(BlockStaticData::FindBigBuildingData(name).Empty()) << name;
    }
    const TableRecord& man = BlockStaticData::FindBigBuildingData("Man");
    EXPECT_EQ(man.Text("Type"), "FuncArea");
    EXPECT_EQ(man.Float32("Cost"), 10000.0f);
    // Comparing addresses shows that lookups return the same stored record and not a copy.
    EXPECT_EQ(&BlockStaticData::FindBigBuildingData("Man"), &man);
}

TEST(FindBigBuildingData, AFoundNameCostsNoAllocation) {
    // A first lookup before counting, so that any work done only once stays out of the measured
    // loop.
    static_cast<void>(BlockStaticData::FindBigBuildingData("SpiralTower"));
    const long before = allocations.load();
    // make_unique has to allocate the string object on the heap, which gives the counter something
    // it must see. Without this, a counter that never moved would pass the test as well.
    const auto probe = std::make_unique<std::string>("SpiralTower");
    const std::string& name = *probe;
    const long after_name = allocations.load();
    int found = 0;
    for (int i = 0; i < 1000; ++i) {
        // Each round adds one for the found name and one for the unknown name, so 1000 rounds give
        // 2000. Both the hit and the miss have to stay free of allocations.
        found += BlockStaticData::FindBigBuildingData(name).Float32("Cost") == 200000000.0f ? 1 : 0;
        found += BlockStaticData::FindBigBuildingData("Res").Empty() ? 1 : 0;
    }
    EXPECT_EQ(allocations.load(), after_name);
    EXPECT_GT(after_name, before) << "the counter must see allocations at all";
    EXPECT_EQ(found, 2000);
}

// The cost is the catalogue's times 0.75 at difficulty -1 and 1.5 at 1, and unchanged at 0.
// SpiralTower at 200,000,000 becomes 150,000,000 or 300,000,000. A difficulty outside these, such
// as 7, also leaves the cost unchanged. LowMan and HighMan are not records of the catalogue and
// are priced as Man.
TEST(BlockStaticData, BuildCostsByDifficulty) {
    const struct {
        std::string_view type;
        std::int32_t difficulty;
        float cost;
    } cases[] = {
        {"LowMan", -1, 7500.0f},          {"Man", 0, 10000.0f},          {"HighMan", 1, 15000.0f},
        {"SpiralTower", 1, 300000000.0f}, {"SpiralTower", 0, 200000000.0f}, {"SpiralTower", -1, 150000000.0f},
        {"MidRes", 0, 12000.0f},          {"HighOffice", -1, 60000.0f},   {"BusStop", 1, 75000.0f},
        {"BusStop", 7, 50000.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlockStaticData::GetBuildingCost(c.type, c.difficulty), c.cost) << c.type << " " << c.difficulty;
    }
    // "Res" has no record, so there is no cost to read and the call throws instead of returning
    // zero.
    EXPECT_THROW(BlockStaticData::GetBuildingCost("Res", 0), TableReadError);
}

// Only levels 1 to 4 have a capacity; 0, 5 and -1 give zero instead of an error. The wealth name
// is varied, down to an empty one, to show that it does not change the result.
TEST(BlockStaticData, CapacityByDensityLevelIgnoresWealth) {
    const struct {
        std::int32_t level;
        float capacity;
    } cases[] = {{0, 0.0f}, {1, 500.0f}, {2, 1500.0f}, {3, 3000.0f}, {4, 6000.0f}, {5, 0.0f}, {-1, 0.0f}};
    for (const auto& c : cases) {
        for (const std::string_view wealth : {"Low", "Mid", "High", ""}) {
            EXPECT_EQ(BlockStaticData::ReturnDensityByWealthLevel(c.level, wealth), c.capacity) << c.level;
        }
    }
}

// The cases pair each special building with terrain it takes and terrain it does not. OilWell is
// accepted on Plain, Sea and Seaside, Matou on Seaside but not on Sea, and Tunnel on Mountain3 but
// not on Plain. LowRes on "None" shows that a zone is refused there too.
TEST(BlockStaticData, TerrainDecidesWhatMayBeBuilt) {
    const struct {
        std::string_view type;
        std::string_view terrain;
        bool allowed;
    } cases[] = {
        {"BusStop", "Plain", true},     {"OilWell", "Plain", true},      {"Tunnel", "Plain", false},
        {"Matou", "Plain", false},      {"Buoy", "Plain", false},        {"Tunnel", "Mountain3", true},
        {"BusStop", "Mountain1", false}, {"Buoy", "Sea", true},          {"OilWell", "Sea", true},
        {"Matou", "Sea", false},        {"Matou", "Seaside", true},      {"OilWell", "Seaside", true},
        {"Farm", "Seaside", false},     {"LowRes", "Plain", true},       {"LowRes", "None", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlockStaticData::IsAllowedOnTerrain(c.type, c.terrain), c.allowed) << c.type << " on " << c.terrain;
    }
}

// The progress keys are compared as exact text. "Gov" has none and gives an empty string, yet it
// has its own facility limit of 4, where "none" gives 3.
TEST(BlockStaticData, UnitWordsAndFacilitySlots) {
    EXPECT_EQ(BlockStaticData::BlockTypeProgressKey("Res"), "人口");
    EXPECT_EQ(BlockStaticData::BlockTypeProgressKey("Com"), "商业");
    EXPECT_EQ(BlockStaticData::BlockTypeProgressKey("Man"), "商品");
    EXPECT_EQ(BlockStaticData::BlockTypeProgressKey("Office"), "办公");
    EXPECT_EQ(BlockStaticData::BlockTypeProgressKey("Gov"), "");
    EXPECT_EQ(BlockStaticData::FacilitiesNumMax("Gov"), 4);
    EXPECT_EQ(BlockStaticData::FacilitiesNumMax("none"), 3);
    EXPECT_EQ(BlockTypeName(BlockTypeEnum::BigPark), "BigPark");
    EXPECT_EQ(BlockTypeName(BlockTypeEnum::Office), BlockStaticData::OfficeString);
}

}  // namespace
}  // namespace veltrane::tables
