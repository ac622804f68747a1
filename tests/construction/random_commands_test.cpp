/*
 * Drives one city per seed through up to 400 random steps and checks it after each one. Step picks
 * an operation and works out its price, Run adds that price to an expected total if the command is
 * carried out, and Faults compares the total with the city's money and the recorded charges, along
 * with flow pairs, registries and effects. The price has to be read before the command runs,
 * because running it can change the city that the price is worked out from.
 */
#include "construction/crane.h"
#include "construction/terrain_facilities.h"
#include "construction/tile_commands.h"
#include "construction/tile_exchange.h"
#include "construction_fixture.h"
#include "tables/big_build_static_data.h"
#include "tables/facilities_static_data.h"

#include <gtest/gtest.h>

#include <random>

namespace veltrane::construction {
namespace {

using testing::ConstructionFixture;

std::vector<std::string> Picture() {
    return {
        "^^^^^^^^^^^^^^^^",
        "^^^.............",
        "................",
        "................",
        "................",
        "................",
        ",,,,,,,,,,,,,,,,",
        "~~~~~~~~~~~~~~~~",
    };
}

// A seeded city-builder: random placements, zonings, facilities, exchanges, moves,
// demolitions, flows between tiles and crane frames, checking the city after each step.
class RandomCity {
public:
    explicit RandomCity(uint32_t seed) : f(Picture()), random(seed) {
        std::uniform_int_distribution<int> price(0, 300);
        for (const auto& tile : *f.City().mapData->TileDataList) tile->LandPrice = static_cast<float>(price(random) * 10);
        // Picks can coincide, so the three draws may mark fewer than three tiles, and the oil draw
        // may overwrite one of them.
        for (const int32_t id : {Pick(), Pick(), Pick()}) f.ById(id).ResourceType = "Iron";
        f.ById(Pick()).ResourceType = "Oil";
        f.City().NowCityLevel = 11;
        // Whole amounts below 2^24 keep every sum of the ledger exact in single precision.
        f.City().Money = 16000000;
        f.Services().ResearchFinishCheck = [](std::string_view) { return true; };
        EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(8, 4))), "");
        // The opening balance and the charge log both begin after the city hall, whose price is
        // not added to spent; starting earlier would make Faults report that price at the first
        // step.
        start = f.City().Money;
        f.fake.charges.clear();
        BigBuildTypes();
    }

    void Step() {
        // Ten equal chances: building has two of them, and 9 falls to the default, which runs no
        // command but lets flows and cranes move on.
        switch (Roll(10)) {
            case 0: Expect(ZoneCommand(Pick(), zones[Roll(zones.size())]), [&](int32_t tile, const std::string& kind) {
                        return Placed(tile, kind);
                    }); break;
            case 1:
            case 2: {
                const std::string& type = buildings[Roll(buildings.size())];
                const int32_t tile = Pick();
                Run(BuildCommand(tile, type), tables::BlockStaticData::GetBuildingCost(type, f.City()));
                break;
            }
            case 3: {
                const int32_t tile = Pick();
                const auto& offered = facilities;
                const std::string& name = offered[Roll(offered.size())];
                Run(AddFacilityCommand(tile, name), tables::QuickFacilityData::Find(name)->Float32("Cost"));
                break;
            }
            case 4: Run(RemoveFacilityCommand(Pick(), static_cast<int32_t>(Roll(3))), 0); break;
            case 5: Run(DemolishCommand(Pick()), 0); break;
            case 6: {
                const int32_t a = Pick();
                const int32_t b = Pick();
                Run(MoveCommand(a, b), TileExchange::ExchangePrice(f.ById(a), f.ById(b)));
                break;
            }
            case 7: {
                std::vector<int32_t> A{Pick(), Pick()};
                std::vector<int32_t> B{Pick(), Pick()};
                float price = 0;
                // The pair prices are summed here and rounded down once in Run, so two pairs at
                // 10.5 count as 21, where rounding each would give 20.
                for (int i = 0; i < 2; ++i) price += TileExchange::ExchangePrice(f.ById(A[i]), f.ById(B[i]));
                Run(ExchangeCommand(A, B), price);
                break;
            }
            case 8: {
                const TerrainFacilities::Page& page = TerrainFacilities::Pages[Roll(3)];
                const int32_t tile = Pick();
                const bool build = Roll(2) == 0;
                Run(TerrainFacilityCommand(tile, std::string(page.facility), build), build ? page.buildPrice : page.removePrice);
                break;
            }
            default: Grow(); break;
        }
    }

    // What is wrong with the city now; "" when nothing is.
    std::string Faults() {
        std::string faults = testing::FlowPairFaults(*f.world.grid) + testing::RegistryFaults(f.City());
        // A payment is logged as a negative charge: after a single command costing 150, Money must
        // be start - 150 and the charges must add up to -150.
        float charged = 0;
        for (const float charge : f.fake.charges) charged += charge;
        if (f.City().Money != start - spent) faults += "money " + std::to_string(f.City().Money) + " after charges of " + std::to_string(spent) + "; ";
        if (charged != -spent) faults += "ledger " + std::to_string(charged) + "; ";
        if (f.fake.effectWithdrawnUnpushed) faults += "effects withdrawn that were never pushed; ";
        for (const auto& tile : f.City().mapData->TileDataList.Get()) {
            const int pushed = f.fake.effects[tile->ID];
            // A tile still under construction must not have its effects pushed yet; once
            // IsBuilding is off, a tile that carries effects must have them exactly once, so a
            // lost push and a doubled one both show.
            const int expected = testing::CarriesEffects(*tile) && !tile->IsBuilding ? 1 : 0;
            if (pushed != expected) faults += "tile " + std::to_string(tile->ID) + " carries its effects " + std::to_string(pushed) + " times; ";
        }
        return faults;
    }

    std::string last;
    int carried = 0;

private:
    int32_t Pick() { return static_cast<int32_t>(Roll(f.City().mapData->TileDataList->size())); }
    // Gives 0 to n - 1. n must be at least 1, since 0 - 1 wraps round to the largest size_t.
    std::size_t Roll(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }

    float Placed(int32_t, const std::string& kind) { return tables::BlockStaticData::GetBuildingCost(kind, f.City()); }

    template <class Cost>
    void Expect(std::unique_ptr<game::Command> command, Cost cost) {
        // Reads the tile and kind back from the description before the command is moved away. The
        // second word must be a number and the third the kind: words 12 and a zone name there are
        // what cost receives.
        const std::vector<std::string> words = [&] {
            std::vector<std::string> w;
            std::istringstream in(command->Describe());
            for (std::string word; in >> word;) w.push_back(word);
            return w;
        }();
        Run(std::move(command), cost(std::stoi(words[1]), words[2]));
    }

    // Runs the command; when it is carried out, `cost` is what it was to charge.
    void Run(std::unique_ptr<game::Command> command, float cost) {
        last = command->Describe();
        const float before = f.City().Money;
        // A result that tests false means the command was carried out. Its price is rounded down,
        // so 12.7 adds 12 to spent; a refused command must leave the money as it was.
        if (!f.Run(std::move(command))) {
            spent += std::floor(cost);
            ++carried;
        } else {
            EXPECT_EQ(f.City().Money, before) << last;
        }
    }

    // What the growth passes and the clock would do meanwhile: flows between tiles, and crane frames.
    void Grow() {
        map::TileRecordTool& records = *f.world.records;
        for (int i = 0; i < 4; ++i) {
            const int32_t a = Pick();
            const int32_t b = Pick();
            // A coinciding pair is skipped, so one call makes at most four flow changes, each of 1
            // to 20.
            if (a == b) continue;
            records.ChangeFlow(map::kFlowKinds[Roll(map::kFlowKindCount)], f.ById(a), f.ById(b), static_cast<float>(1 + Roll(20)));
        }
        Worksite site = f.Site();
        // 240 frames of a sixtieth make four seconds of crane work, so sites begun by earlier
        // steps can advance between commands.
        for (int frame = 0; frame < 240; ++frame) AdvanceCranes(site, 1.0f / 60.0f);
        last = "grow";
    }

    void BigBuildTypes() {
        for (const tables::TableCategory& category : tables::BigBuildStaticData::AllData()) {
            for (const tables::TableRecord& record : category.records) {
                (category.name == "FuncArea" ? zones : buildings).emplace_back(record.Text("Name"));
            }
        }
        for (const tables::TableCategory& category : tables::FacilitiesStaticData::AllData()) {
            for (const tables::TableRecord& record : category.records) facilities.emplace_back(record.Text("Name"));
        }
    }

    ConstructionFixture f;
    std::mt19937 random;
    std::vector<std::string> zones;
    std::vector<std::string> buildings;
    std::vector<std::string> facilities;
    float start = 0;
    float spent = 0;
};

class RandomCommands : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RandomCommands, EveryStepKeepsFlowPairsRegistriesEffectsAndMoneyInStep) {
    RandomCity city(GetParam());
    for (int step = 0; step < 400; ++step) {
        city.Step();
        const std::string faults = city.Faults();
        // Stops at the first faulty step, so the message names the step that brought the fault and
        // not a later one that inherited it.
        ASSERT_EQ(faults, "") << "step " << step << ": " << city.last;
    }
    // Keeps a run from passing because nearly everything was refused: more than 40 of the roughly
    // 360 commands expected in 400 steps must go through.
    EXPECT_GT(city.carried, 40);
}

// Fixed seeds make a failure repeatable with the same standard library; another one may draw
// differently from its distributions.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomCommands, ::testing::Values(1u, 2u, 3u, 20261226u));

}  // namespace
}  // namespace veltrane::construction
