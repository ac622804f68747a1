/*
 * Holds the expected side of the catalogue tests as plain text, apart from the records it is
 * compared with. The tests pass each table through FigureRows to get cells and through Figure to
 * get numbers. In the category tables position matters: tables follow the order of
 * BigBuildStaticData::AllData() and lines the order of the records. The effect, product and
 * description tables are matched by record name, so their lines may stand in any order. A change
 * to the catalogue has to be made here too, and often in the totals written into the tests.
 */
#pragma once

// The building catalogue as its designers tabled it: per category, #, Name, UnlockLevel,
// TrafficCost, Cost, Maintain, Income, GDPType, GDPFactor, Eletric, Water, Jobs, Low, Mid,
// High, BottomLevel; then the effect figures, the products and the descriptions.
namespace veltrane::tables::test_support {

// Ties one table to the category it describes. It is an aggregate filled in member order, so the
// category comes first and the rows second in each initializer below. Both members point at string
// literals, which live as long as the program, so nothing is owned or freed and the array can be
// constexpr.
struct CategoryFigures {
    // Must equal the name of the category at the same position in AllData(); the figures test
    // asserts this before it reads the rows, and stops at the first that differs. The same text is
    // the "Type" of every record in that category, so renaming a category touches the catalogue's
    // records as well as this entry.
    const char* category;
    // One line for each record, sixteen cells wide: the number, the name and fourteen figures. The
    // number counts from 1 in each category and is compared as text, so it takes no padding.
    // Figures may carry thousands commas, as in "1,200,000". The raw string begins and ends with a
    // line break, which does not count as a row: the ten lines of "FuncArea" must give exactly
    // ten. For BusStop, cell 2 is its UnlockLevel of 3, cell 4 its Cost of 50,000 and cell 15 its
    // BottomLevel of 2.
    const char* rows;
};

// Eight tables with 67 lines in all. Names and keys are matched letter for letter, so "CarFatory"
// must be written as the catalogue has it. An UnlockLevel of -1 marks the nine records that one
// test expects by name and in order, and only "Unique" has incomes above zero. Some figures are
// repeated by hand in the registry tests: BusStop's 50,000 is behind the 75,000 expected at
// difficulty 1, and TradeCenter's Eletric of 300 is looked up directly. Adding a line also moves
// the counts, such as 67 records and 57 buildings.
inline constexpr CategoryFigures kCatalogueFigures[] = {
    {"FuncArea", R"(
| 1 | "LowRes" | 0 | 1 | 5,000 | 0 | 0 | 3 | 10 | 0 | 0 | 0 | 0 | 0 | 0 | 1 |
| 2 | "MidRes" | 3 | 1 | 12,000 | 0 | 0 | 3 | 8.5 | 0 | 0 | 0 | 0 | 0 | 0 | 1 |
| 3 | "HighRes" | 5 | 1 | 40,000 | 0 | 0 | 3 | 7.5 | 0 | 0 | 0 | 0 | 0 | 0 | 1 |
| 4 | "LowCom" | 0 | 1 | 8,000 | 0 | 0 | 3 | 1.1 | 0 | 0 | 0 | 0 | 0 | 0 | 1 |
| 5 | "MidCom" | 3 | 1 | 15,000 | 0 | 0 | 3 | 1 | 0 | 0 | 0 | 0 | 0 | 0 | 1 |
| 6 | "HighCom" | 5 | 1 | 50,000 | 0 | 0 | 3 | 0.8 | 0 | 0 | 0 | 0 | 0 | 0 | 1 |
| 7 | "Man" | 0 | 1 | 10,000 | 0 | 0 | 2 | 3 | 0 | 0 | 0 | 0 | 0 | 0 | 1 |
| 8 | "LowOffice" | 3 | 1 | 12,000 | 0 | 0 | 3 | 3 | 0 | 0 | 0 | 0 | 0 | 0 | 1 |
| 9 | "MidOffice" | 4 | 1 | 40,000 | 0 | 0 | 3 | 2.5 | 0 | 0 | 0 | 0 | 0 | 0 | 1 |
| 10 | "HighOffice" | 6 | 1 | 80,000 | 0 | 0 | 3 | 2 | 0 | 0 | 0 | 0 | 0 | 0 | 1 |
)"},
    {"Energy", R"(
| 1 | "WindPowerStation" | 0 | 1 | 50,000 | 6,000 | 0 | 2 | 0.05 | 0 | 0 | 30 | 1 | 0 | 0 | 1 |
| 2 | "ThermalPowSta" | 0 | 1 | 200,000 | 24,000 | 0 | 2 | 0.05 | 0 | 20 | 160 | 1 | 0 | 0 | 2 |
| 3 | "NuclearPowSta" | 8 | 1 | 1,200,000 | 80,000 | 0 | 2 | 0.05 | 0 | 200 | 240 | 0.5 | 0.5 | 0 | 3 |
| 4 | "WaterTower" | 0 | 1 | 80,000 | 10,000 | 0 | 2 | 0.05 | 0 | 0 | 50 | 1 | 0 | 0 | 1 |
| 5 | "WaterPlant" | 0 | 1 | 160,000 | 20,000 | 0 | 2 | 0.05 | 0 | 0 | 100 | 1 | 0 | 0 | 2 |
| 6 | "BigWaterPlant" | 6 | 1 | 500,000 | 60,000 | 0 | 2 | 0.05 | 0 | 0 | 200 | 0.85 | 0.15 | 0 | 2 |
)"},
    {"Industry", R"(
| 1 | "TradeCenter" | 1 | 1 | 150,000 | 6,000 | 0 | 3 | 0.9 | 300 | 40 | 300 | 1 | 0 | 0 | 2 |
| 2 | "Farm" | 1 | 1 | 100,000 | 1,000 | 0 | 1 | 20 | 10 | 80 | 100 | 1 | 0 | 0 | 1 |
| 3 | "Sawmill" | 1 | 1 | 150,000 | 2,000 | 0 | 1 | 20 | 50 | 30 | 250 | 1 | 0 | 0 | 1 |
| 4 | "FishingPier" | 1 | 1 | 150,000 | 1,500 | 0 | 1 | 20 | 10 | 20 | 250 | 1 | 0 | 0 | 0 |
| 5 | "IronMine" | 2 | 1 | 250,000 | 7,000 | 0 | 2 | 25 | 50 | 50 | 300 | 1 | 0 | 0 | 1 |
| 6 | "SiliconMine" | 2 | 1 | 250,000 | 7,500 | 0 | 2 | 25 | 50 | 50 | 300 | 1 | 0 | 0 | 1 |
| 7 | "OilWell" | 2 | 1 | 250,000 | 8,000 | 0 | 2 | 25 | 50 | 50 | 300 | 1 | 0 | 0 | 1 |
| 8 | "FlourMill" | 4 | 1 | 450,000 | 10,000 | 0 | 2 | 15 | 100 | 100 | 400 | 0.8 | 0.2 | 0 | 2 |
| 9 | "FurnitureFactory" | 4 | 1 | 500,000 | 12,000 | 0 | 2 | 18 | 100 | 100 | 400 | 0.8 | 0.2 | 0 | 2 |
| 10 | "CanningFactory" | 4 | 1 | 500,000 | 11,000 | 0 | 2 | 15 | 80 | 120 | 400 | 0.8 | 0.2 | 0 | 2 |
| 11 | "Refinery" | 4 | 1 | 500,000 | 13,000 | 0 | 2 | 15 | 80 | 120 | 400 | 0.8 | 0.2 | 0 | 2 |
| 12 | "SteelWorks" | 4 | 1 | 500,000 | 14,000 | 0 | 2 | 15 | 80 | 120 | 400 | 0.8 | 0.2 | 0 | 2 |
| 13 | "ChipFactory" | 6 | 1 | 500,000 | 16,000 | 0 | 2 | 15 | 80 | 120 | 600 | 0.5 | 0.45 | 0.05 | 2 |
| 14 | "CellphoneFactory" | 7 | 1 | 500,000 | 20,000 | 0 | 2 | 15 | 80 | 120 | 800 | 0.5 | 0.45 | 0.05 | 2 |
| 15 | "CarFatory" | 8 | 1 | 500,000 | 25,000 | 0 | 2 | 15 | 80 | 120 | 1,000 | 0.5 | 0.45 | 0.05 | 2 |
)"},
    {"PublicService", R"(
| 1 | "Police" | 4 | 1 | 160,000 | 6,000 | 0 | 3 | 0.9 | 80 | 50 | 80 | 0.7 | 0.3 | 0 | 2 |
| 2 | "BigPolice" | 7 | 1 | 1,200,000 | 40,000 | 0 | 3 | 0.9 | 200 | 100 | 200 | 0.7 | 0.3 | 0 | 3 |
| 3 | "Xiaofangju" | 4 | 1 | 160,000 | 6,000 | 0 | 3 | 0.9 | 80 | 120 | 60 | 0.7 | 0.3 | 0 | 2 |
| 4 | "BigXiaofangju" | 7 | 1 | 1,200,000 | 40,000 | 0 | 3 | 0.9 | 80 | 120 | 180 | 0.7 | 0.3 | 0 | 3 |
| 5 | "Hospital" | 5 | 2 | 200,000 | 10,000 | 0 | 3 | 0.9 | 80 | 50 | 200 | 0.5 | 0.4 | 0.1 | 2 |
| 6 | "BigHospital" | 7 | 3 | 1,800,000 | 60,000 | 0 | 3 | 0.9 | 80 | 50 | 600 | 0.5 | 0.4 | 0.1 | 3 |
)"},
    {"Edu", R"(
| 1 | "ResearchLab" | 2 | 1 | 200,000 | 1,000 | 0 | 3 | 0.9 | 180 | 130 | 100 | 0.6 | 0.4 | 0 | 3 |
| 2 | "PrimarySchool" | 3 | 1 | 80,000 | 3,000 | 0 | 3 | 0.9 | 40 | 30 | 120 | 0.8 | 0.2 | 0 | 2 |
| 3 | "BigPrimarySchool" | 5 | 2 | 250,000 | 8,000 | 0 | 3 | 0.9 | 125 | 80 | 240 | 0.6 | 0.4 | 0 | 3 |
| 4 | "MiddleSchool" | 4 | 1 | 300,000 | 8,000 | 0 | 3 | 0.9 | 100 | 80 | 180 | 0.7 | 0.3 | 0 | 2 |
| 5 | "BigMiddleSchool" | 5 | 2 | 500,000 | 20,000 | 0 | 3 | 0.9 | 180 | 130 | 300 | 0.6 | 0.4 | 0 | 3 |
| 6 | "University" | 6 | 2 | 1,200,000 | 40,000 | 0 | 3 | 0.9 | 150 | 200 | 650 | 0.3 | 0.65 | 0.05 | 3 |
| 7 | "HugePrimarySchool" | -1 | 3 | 800,000 | 30,000 | 0 | 3 | 0.9 | 500 | 300 | 720 | 0.6 | 0.4 | 0 | 3 |
| 8 | "HugeMiddleSchool" | -1 | 3 | 1,000,000 | 36,000 | 0 | 3 | 0.9 | 560 | 380 | 900 | 0.6 | 0.4 | 0 | 3 |
)"},
    {"Traffic", R"(
| 1 | "BusStop" | 3 | 0 | 50,000 | 6,000 | 0 | 3 | 0.9 | 5 | 0 | 5 | 1 | 0 | 0 | 2 |
| 2 | "SubwayStation" | 7 | 0 | 300,000 | 25,000 | 0 | 3 | 0.9 | 100 | 20 | 60 | 0.8 | 0.2 | 0 | 3 |
| 3 | "LogisTransSta" | 6 | 1 | 200,000 | 20,000 | 0 | 3 | 0.9 | 100 | 20 | 60 | 1 | 0 | 0 | 2 |
| 4 | "Tunnel" | -1 | 1 | 50,000 | 10,000 | 0 | 3 | 0.9 | 0 | 0 | 0 | 1 | 0 | 0 | 0 |
| 5 | "Matou" | -1 | 1 | 50,000 | 20,000 | 0 | 3 | 0.9 | 5 | 0 | 100 | 1 | 0 | 0 | 0 |
| 6 | "Buoy" | -1 | 1 | 50,000 | 2,000 | 0 | 3 | 0.9 | 5 | 0 | 0 | 1 | 0 | 0 | 0 |
)"},
    {"Environment", R"(
| 1 | "StreetPark" | 6 | 1 | 80,000 | 8,000 | 0 | 3 | 0.9 | 50 | 100 | 30 | 1 | 0 | 0 | 1 |
| 2 | "LeisurePark" | 6 | 1 | 160,000 | 16,000 | 0 | 3 | 0.9 | 50 | 100 | 30 | 1 | 0 | 0 | 2 |
| 3 | "TechnologyPark" | 6 | 1 | 320,000 | 36,000 | 0 | 3 | 0.9 | 50 | 100 | 30 | 1 | 0 | 0 | 3 |
| 4 | "MonumentTower" | -1 | 1 | 30,000,000 | 60,000 | 0 | 3 | 0.9 | 500 | 350 | 200 | 0.05 | 0.7 | 0.25 | 3 |
)"},
    {"Unique", R"(
| 1 | "SmallBank" | 5 | 1 | 3,000,000 | 5,000 | 15,000 | 3 | 0.7 | 100 | 25 | 800 | 0.6 | 0.4 | 0 | 3 |
| 2 | "JewelryFirm" | 6 | 1 | 4,000,000 | 8,000 | 38,000 | 3 | 0.7 | 500 | 350 | 1,000 | 0.5 | 0.5 | 0 | 3 |
| 3 | "MediaCenter" | 7 | 2 | 8,000,000 | 10,000 | 60,000 | 3 | 0.7 | 500 | 350 | 2,000 | 0.3 | 0.7 | 0 | 3 |
| 4 | "HighTechTower" | 8 | 3 | 15,000,000 | 18,500 | 85,000 | 3 | 0.7 | 500 | 350 | 3,000 | 0.1 | 0.65 | 0.15 | 3 |
| 5 | "QuillmoorBank" | 8 | 3 | 20,000,000 | 20,000 | 100,000 | 3 | 0.7 | 500 | 350 | 4,000 | 0.1 | 0.7 | 0.2 | 3 |
| 6 | "FinancialCenter" | 9 | 4 | 30,000,000 | 30,000 | 180,000 | 3 | 0.7 | 500 | 350 | 4,500 | 0.1 | 0.7 | 0.2 | 3 |
| 7 | "TechBuilding" | 9 | 4 | 40,000,000 | 30,000 | 230,000 | 3 | 0.7 | 500 | 350 | 5,000 | 0.05 | 0.7 | 0.25 | 3 |
| 8 | "GlobalCenter" | 10 | 4 | 50,000,000 | 45,000 | 350,000 | 3 | 0.7 | 500 | 350 | 7,500 | 0.05 | 0.7 | 0.25 | 3 |
| 9 | "CloudTower" | 11 | 4 | 70,000,000 | 60,000 | 460,000 | 3 | 0.7 | 500 | 350 | 10,000 | 0.05 | 0.7 | 0.25 | 3 |
| 10 | "FirmamentTower" | -1 | 4 | 100,000,000 | 64,000 | 500,000 | 3 | 0.7 | 500 | 350 | 10,000 | 0.05 | 0.7 | 0.25 | 3 |
| 11 | "DiamondTower" | -1 | 4 | 125,000,000 | 68,000 | 550,000 | 3 | 0.7 | 500 | 350 | 10,000 | 0.05 | 0.7 | 0.25 | 3 |
| 12 | "SpiralTower" | -1 | 4 | 200,000,000 | 70,000 | 580,000 | 3 | 0.7 | 500 | 350 | 10,000 | 0.05 | 0.7 | 0.25 | 3 |
)"},
};

// Name, EffectName, EffectRange, Effect, LandValueEffect, PollutionEffect.
inline constexpr const char* kEffectFigures = R"(
| "ThermalPowSta" | "null" | 2 | 0 | 0 | 150 |
| "NuclearPowSta" | "null" | 3 | 0 | 0 | 0 |
| "TradeCenter" | "null" | 3 | 0 | 30 | 0 |
| "Sawmill" | "null" | 1 | 0 | 0 | 30 |
| "IronMine" | "null" | 2 | 0 | 0 | 100 |
| "SiliconMine" | "null" | 2 | 0 | 0 | 100 |
| "OilWell" | "null" | 2 | 0 | 0 | 50 |
| "FurnitureFactory" | "null" | 1 | 0 | 0 | 60 |
| "Refinery" | "null" | 2 | 0 | 0 | 120 |
| "SteelWorks" | "null" | 2 | 0 | 0 | 100 |
| "ChipFactory" | "null" | 3 | 0 | 60 | 0 |
| "CellphoneFactory" | "null" | 3 | 0 | 80 | 0 |
| "CarFatory" | "null" | 3 | 0 | 100 | 0 |
| "Police" | "Safe" | 5 | 5 | 25 | 0 |
| "BigPolice" | "Safe" | 5 | 15 | 50 | 0 |
| "Xiaofangju" | "FireControl" | 5 | 5 | 25 | 0 |
| "BigXiaofangju" | "FireControl" | 5 | 15 | 50 | 0 |
| "Hospital" | "Medical" | 5 | 5 | 25 | 0 |
| "BigHospital" | "Medical" | 5 | 15 | 50 | 0 |
| "ResearchLab" | "null" | 3 | 0 | 30 | 0 |
| "PrimarySchool" | "null" | 4 | 0 | 30 | 0 |
| "BigPrimarySchool" | "null" | 5 | 0 | 30 | 0 |
| "MiddleSchool" | "null" | 4 | 0 | 60 | 0 |
| "BigMiddleSchool" | "null" | 5 | 0 | 60 | 0 |
| "University" | "null" | 5 | 0 | 90 | 0 |
| "HugePrimarySchool" | "null" | 5 | 0 | 30 | 0 |
| "HugeMiddleSchool" | "null" | 5 | 0 | 60 | 0 |
| "BusStop" | "Traffic" | 5 | 7 | 20 | 0 |
| "SubwayStation" | "Traffic" | 5 | 21 | 100 | 0 |
| "StreetPark" | "Park" | 5 | 1 | 30 | 0 |
| "LeisurePark" | "Park" | 5 | 2 | 80 | 0 |
| "TechnologyPark" | "Park" | 5 | 3 | 200 | 0 |
| "MonumentTower" | "Park" | 5 | 3 | 300 | 0 |
| "SmallBank" | "null" | 3 | 0 | 100 | 0 |
| "JewelryFirm" | "null" | 3 | 0 | 200 | 0 |
| "MediaCenter" | "null" | 3 | 0 | 300 | 0 |
| "HighTechTower" | "null" | 4 | 0 | 450 | 0 |
| "QuillmoorBank" | "null" | 4 | 0 | 600 | 0 |
| "FinancialCenter" | "null" | 4 | 0 | 650 | 0 |
| "TechBuilding" | "null" | 4 | 0 | 700 | 0 |
| "GlobalCenter" | "null" | 4 | 0 | 750 | 0 |
| "CloudTower" | "null" | 4 | 0 | 800 | 0 |
| "FirmamentTower" | "null" | 5 | 0 | 850 | 0 |
| "DiamondTower" | "null" | 4 | 0 | 950 | 0 |
| "SpiralTower" | "null" | 4 | 0 | 1,000 | 0 |
)";

// Record, Products, ProductsValue, twice per line.
inline constexpr const char* kProductFigures = R"(
| "WindPowerStation" | "Eletric" | 3,000 | "OilWell" | "Oil" | 2,000 |
| "ThermalPowSta" | "Eletric" | 15,000 | "FlourMill" | "Flour" | 5,000 |
| "NuclearPowSta" | "Eletric" | 60,000 | "FurnitureFactory" | "Furniture" | 2,000 |
| "WaterTower" | "Water" | 5,000 | "CanningFactory" | "CannedFood" | 3,600 |
| "WaterPlant" | "Water" | 10,000 | "Refinery" | "Fuel" | 2,600 |
| "BigWaterPlant" | "Water" | 30,000 | "SteelWorks" | "Steel" | 2,000 |
| "Farm" | "Grain" | 1,000 | "ChipFactory" | "Chip" | 2,000 |
| "Sawmill" | "Planks" | 1,000 | "CellphoneFactory" | "Cellphone" | 1,800 |
| "FishingPier" | "Seafood" | 1,000 | "CarFatory" | "Car" | 1,600 |
| "IronMine" | "Iron" | 2,000 | | | |
| "SiliconMine" | "Silicon" | 2,500 | | | |
)";

// Description, the records that hold it.
inline constexpr const char* kDescriptionFigures = R"(
| "提供低财富工作人口，需要低财富商业。" | "LowRes" |
| "提供中财富工作人口，需要中财富商业。" | "MidRes" |
| "提供高财富工作人口，需要高财富商业。" | "HighRes" |
| "满足低财富住宅区的商业需求，需要工业区提供日常商品。" | "LowCom" |
| "满足中财富住宅区的商业需求，需要工业区提供日常商品。" | "MidCom" |
| "满足高财富住宅区的商业需求，需要工业区提供日常商品。" | "HighCom" |
| "可以给所有财富等级的商业区供应日常商品。当工业区的劳工教育等级提升时，工业区的科技等级会增加。" | "Man" |
| "办公区的主要作用是增加中、高财富的工作岗位和提升附近地价。" | "LowOffice", "MidOffice", "HighOffice" |
| "就业率100%时，每月生产{ProduceValue}{SourceName}。" | the twenty producing records of the table above |
| "建造贸易中心后，才能进行贸易的进出口。" | "TradeCenter" |
| "提供5点安全服务" | "Police" |
| "提供15点安全服务" | "BigPolice" |
| "提供5点消防服务" | "Xiaofangju" |
| "提供15点消防服务" | "BigXiaofangju" |
| "提供5点医疗服务" | "Hospital" |
| "提供15点医疗服务" | "BigHospital" |
| "研究各种前沿科技" | "ResearchLab" |
| "为覆盖范围内的住宅区提供小学教育，是低财富办公出现的必须建筑。范围外的住宅区无法就读。" | "PrimarySchool", "BigPrimarySchool", "HugePrimarySchool" |
| "为覆盖范围内的住宅区提供中学教育，是中财富办公出现的必须建筑。范围外的住宅区无法就读。" | "MiddleSchool", "BigMiddleSchool", "HugeMiddleSchool" |
| "为全城提供大学教育，是高财富办公出现的必须建筑。" | "University" |
| "为覆盖范围内提供交通值，缓解交通压力。" | "BusStop", "SubwayStation" |
| "增加贸易额度，增加值为贸易中心基础额度的5%。" | "LogisTransSta" |
| "可以在山地建设隧道，供市民通行。" | "Tunnel" |
| "连接被海洋分开的陆地，不同的陆地之间各自需要一个码头作为出入口。" | "Matou" |
| "暂时没用，不需要建造。" | "Buoy" |
| "提供1点公园值" | "StreetPark" |
| "提供2点公园值" | "LeisurePark" |
| "提供3点公园值" | "TechnologyPark" |
| "在影响范围内提升地价的同时，全城地价额外+300。" | "MonumentTower" |
| "就业率100%时，每月产生{Num}收入。" | all twelve "Unique" records |
)";

}  // namespace veltrane::tables::test_support
