/*
 * Checks which tiles the schools and service buildings cover, on an empty plain where rings are
 * easy to count. Build and Demolish change the city's register of buildings by type, and the tests
 * then run CoverRangeTool to bring the cover sets in GameData up to date. One test registers
 * buildings through the game context instead, where the cover follows without that extra call.
 * Expected sets come from Within, which joins rings from the same range table.
 */
#include "city_fixture.h"
#include "map/cover_range_tool.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <set>

namespace veltrane::map::testing {
namespace {

class Coverage : public ::testing::Test {
protected:
    // Wide enough that five rings around the middle stay on the map.
    FixtureCity f{std::vector<std::string>(13, std::string(31, '.'))};
    // The ids are looked up through f, so f has to stay declared before them: members are
    // initialised in order of declaration.
    int32_t middle = f.Id(15, 6);
    int32_t left = f.Id(5, 6);
    // By the neighbour rule given with FixtureCity, five rings reach ten columns sideways. Around
    // the middle that is columns 5 to 25, but around left and right it passes the map's edge, so
    // their covers are compared with Within and not with a full count.
    int32_t right = f.Id(25, 6);

    void Build(std::string_view type, int32_t id) { f.city.ChangeBlockTypeRecordDict(type, id, true); }
    void Demolish(std::string_view type, int32_t id) { f.city.ChangeBlockTypeRecordDict(type, id, false); }

    // The ids within the rings of the given tiles, each once.
    std::set<int32_t> Within(std::initializer_list<std::pair<int32_t, int32_t>> tilesAndRings) const {
        std::set<int32_t> ids;
        for (const auto& [id, rings] : tilesAndRings) {
            for (const int32_t covered : f.ranges.ReturnGivenIDRangeID(id, rings)) ids.insert(covered);
        }
        return ids;
    }
    static std::set<int32_t> Members(const state::Set<int32_t>& set) { return {set->begin(), set->end()}; }
};

TEST_F(Coverage, SchoolsCoverFourOrFiveRings) {
    Build("PrimarySchool", middle);
    CoverRangeTool::CalSchoolAffectRange(f.city, f.ranges);
    // A full disc of r rings holds 1 + 3r(r + 1) tiles, its centre included: 61 for four rings and
    // 91 for five.
    EXPECT_EQ(f.city.PrimaryCoverTileID->size(), 61u);
    Demolish("PrimarySchool", middle);
    Build("BigPrimarySchool", middle);
    CoverRangeTool::CalSchoolAffectRange(f.city, f.ranges);
    EXPECT_EQ(f.city.PrimaryCoverTileID->size(), 91u);
    EXPECT_TRUE(f.city.MiddleCoverTileID->empty());
    EXPECT_TRUE(f.city.PrimaryMiddleCoverTileID->empty());

    Build("HugeMiddleSchool", right);
    Build("MiddleSchool", middle);
    CoverRangeTool::CalSchoolAffectRange(f.city, f.ranges);
    const std::set<int32_t> middleCover = Within({{middle, 4}, {right, 5}});
    EXPECT_EQ(Members(f.city.MiddleCoverTileID), middleCover);
    std::set<int32_t> both;
    for (const int32_t id : Within({{middle, 5}})) {
        if (middleCover.contains(id)) both.insert(id);
    }
    EXPECT_EQ(Members(f.city.PrimaryMiddleCoverTileID), both);
    // The middle school at the centre alone shares 61 tiles with the primary cover; a larger
    // number means that the one on the right adds tiles from the fifth ring.
    EXPECT_GT(both.size(), 61u);
    Demolish("MiddleSchool", middle);
    Demolish("HugeMiddleSchool", right);
    CoverRangeTool::CalSchoolAffectRange(f.city, f.ranges);
    EXPECT_TRUE(f.city.MiddleCoverTileID->empty());
    // The shared set has to empty along with the middle cover, so a recalculation that only added
    // ids would fail here.
    EXPECT_TRUE(f.city.PrimaryMiddleCoverTileID->empty());
    EXPECT_EQ(f.city.PrimaryCoverTileID->size(), 91u);
}

TEST_F(Coverage, EachServiceCoversFiveRingsOfItsBuildings) {
    struct Case {
        std::string_view building;
        state::Set<int32_t> state::GameData::*cover;
    };
    const std::vector<Case> cases{
        {"Police", &state::GameData::PoliceCoverRange},        {"BigPolice", &state::GameData::PoliceCoverRange},
        {"Xiaofangju", &state::GameData::FireStationCoverRange}, {"BigXiaofangju", &state::GameData::FireStationCoverRange},
        {"Hospital", &state::GameData::HospitalCoverRange},    {"BigHospital", &state::GameData::HospitalCoverRange},
        {"StreetPark", &state::GameData::ParkCoverRange},      {"MonumentTower", &state::GameData::ParkCoverRange},
        {"BusStop", &state::GameData::TransportCoverRange},    {"SubwayStation", &state::GameData::TransportCoverRange},
    };
    for (const Case& c : cases) {
        CoverRangeTool::InitCoverRange(f.city, f.ranges);
        // Neighbouring cases share a cover set, such as "Police" and "BigPolice", so this also
        // checks that buildings demolished in the round before no longer count.
        EXPECT_TRUE((f.city.*c.cover)->empty()) << c.building;
        Build(c.building, left);
        Build(c.building, middle);
        CoverRangeTool::InitCoverRange(f.city, f.ranges);
        EXPECT_EQ(Members(f.city.*c.cover), Within({{left, 5}, {middle, 5}})) << c.building;
        Demolish(c.building, left);
        Demolish(c.building, middle);
    }
}

TEST_F(Coverage, TheRegistryRecomputesTheOneSetOfTheType) {
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    CoverRangeRecalculation covers(f.ranges);
    context.Attach<game::CoverRecalculation>(covers);
    context.Get<state::GameSceneFlags>().GameSceneInit = true;
    auto change = [&](std::string_view type, int32_t id, bool add) {
        game::ChangeBlockTypeRecordDict(context, f.city, type, id, add);
    };
    // No tile has the id -1, so it marks the set: it stays as long as the police cover is not
    // recomputed. After "BigPolice" is registered the size is 91 and not 92, so the mark is gone.
    f.city.PoliceCoverRange->insert(-1);
    change("SubwayStation", middle, true);
    EXPECT_EQ(f.city.TransportCoverRange->size(), 91u);
    EXPECT_EQ(Members(f.city.PoliceCoverRange), std::set<int32_t>{-1});
    // A closed building stays registered and keeps covering.
    f.ById(middle).IsClose = true;
    change("BigPolice", middle, true);
    EXPECT_EQ(f.city.PoliceCoverRange->size(), 91u);
    change("SubwayStation", middle, false);
    EXPECT_TRUE(f.city.TransportCoverRange->empty());
}

TEST_F(Coverage, ARegisteredIdWithoutATileCoversNothing) {
    // The map has 31 x 13 = 403 tiles with ids 0 to 402, so this id and the next lie beyond either
    // end. They must not add tiles or keep the hospital in the middle from counting.
    Build("Hospital", 999999);
    Build("Hospital", -3);
    Build("Hospital", middle);
    f.city.HospitalCoverRange.SetNull();  // a save may hold nil
    CoverRangeTool::InitCoverRange(f.city, f.ranges);
    EXPECT_EQ(f.city.HospitalCoverRange->size(), 91u);
}

}  // namespace
}  // namespace veltrane::map::testing
