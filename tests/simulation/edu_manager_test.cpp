/*
 * Tests how pupils are seated in schools and how schooling moves a home's education level. The
 * level test sets attendance by hand and runs the monthly step alone. The Schools tests put homes
 * and schools on a small grid within reach of each other, seat pupils through the flow records,
 * and run the daily steps either through Day or through Update. Schools are counted and given
 * capacities first, and only then is attendance confirmed and the overflow of full schools moved.
 * Many tests end by checking that the records of homes and schools still agree.
 */
#include "growth_fixture.h"
#include "simulation/edu_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::simulation::testing {
namespace {

TEST(EduLevel, MovesOneStepAMonthTowardWhatSchoolingSupports) {
    struct Case {
        float primary, middle, university;  // share of each level's pupils seated
        float old;
        float people;
        // The hold includes its last day: with the date at 10, a value of 10 keeps the level and 9
        // lets it move.
        float noRefreshUntil;
        float level;
    };
    // Full primary schooling alone supports level 6: 5 rises to it and 6 stays, and a full
    // university adds nothing while the middle school share is 0. Without primary seats the level
    // falls even if the others are full. Steps are a whole level from wherever the home stands, as
    // 4.5 goes to 3.5, and a home without residents keeps its level.
    for (const Case& c : {Case{0, 1, 1, 3, 100, 0, 2}, Case{1, 0, 1, 5, 100, 0, 6}, Case{1, 0, 1, 6, 100, 0, 6},
                          Case{1, 1, 1, 16, 100, 0, 17}, Case{1, 1, 1, 3, 100, 0, 4}, Case{0.25f, 0, 0, 9, 100, 0, 8},
                          Case{0.5f, 0.1f, 0, 4.5f, 100, 0, 3.5f}, Case{1, 1, 1, 3, 0, 0, 3}, Case{1, 1, 1, 3, 100, 10, 3},
                          Case{1, 1, 1, 3, 100, 9, 4}}) {
        GrowthFixture g{{"R"}};
        g.City().Date = 10;
        state::TileData& home = g.At(0, 0);
        home.PopulationStatic = c.people;
        // Eight pupils at each level turn the shares into seats, for example 8 * 0.25 = 2.
        home.PrimaryPopulation = home.MiddlePopulation = home.UniversityPopulation = 8;
        home.OutForPrimarySchool = 8 * c.primary;
        home.OutForMiddleSchool = 8 * c.middle;
        home.OutForUniversity = 8 * c.university;
        home.EduLevel = c.old;
        home.NoEduRefreshDate = c.noRefreshUntil;
        EduManager edu(g.world);
        // With the argument false the level must stay put; only the monthly call with true may
        // move it.
        edu.CalStudentAndUpdateEduLevel(false);
        EXPECT_EQ(home.EduLevel, c.old);
        edu.CalStudentAndUpdateEduLevel(true);
        EXPECT_EQ(home.EduLevel, c.level) << c.primary << " " << c.middle << " " << c.university << " from " << c.old;
        const std::string id = std::to_string(home.ID);
        if (c.level > c.old) {
            // The number in the view call is the old level less the new one, so a rise from 3 to 4
            // shows -1 and a fall shows 1.
            EXPECT_EQ(g.f.view.calls, std::vector<std::string>{"up " + id + " EduLevel -1"});
            EXPECT_TRUE(g.City().HaveLookIQAnimation);
        } else if (c.level < c.old) {
            EXPECT_EQ(g.f.view.calls, std::vector<std::string>{"down " + id + " EduLevel 1"});
        } else {
            EXPECT_TRUE(g.f.view.calls.empty());
        }
    }
}

// Homes along the top row, schools below them.
class Schools : public ::testing::Test {
protected:
    // The first string is the top row, so homes sit at y = 1 and schools at y = 0. The members
    // below point into this grid and are initialised in the order of declaration, so the fixture
    // has to stay first.
    GrowthFixture g{{"RRRR", "...."}};
    std::vector<state::TileData*> homes{&g.At(0, 1), &g.At(1, 1), &g.At(2, 1), &g.At(3, 1)};
    state::TileData& school = g.At(0, 0);
    state::TileData& school2 = g.At(1, 0);
    state::TileData& school3 = g.At(2, 0);
    EduManager edu{g.world};

    void SetUp() override {
        std::vector<int32_t> all;
        for (size_t i = 0; i < g.f.grid->TileCount(); ++i) all.push_back(g.f.grid->Tile(i).ID);
        for (state::TileData* home : homes) {
            // This entry marks the home as covered by a primary school. Reach alone is not enough:
            // a home without the entry loses its attendance.
            home->GuihuaSpecialEffectList->emplace_back("PrimarySchool");
            g.Reach(*home, all);
        }
        for (state::TileData* tile : {&school, &school2, &school3}) {
            tile->BlockType = "PrimarySchool";
            g.Reach(*tile, all);
        }
        g.SortByLandPrice();
    }
    void Day() {
        // The supply maps are emptied first so that the sums of an earlier Day do not run into
        // this one, which matters where a test calls Day once per case. CalEnoughTiles then sets
        // the capacities and lists the open schools before CalNotEnoughTiles deals with pupils.
        for (const auto map : {&EduState::IDAllPrimarySupply, &EduState::IDAlreadyPrimarySupply, &EduState::IDAllMiddleSupply,
                               &EduState::IDAlreadyMiddleSupply, &EduState::IDAllUniversitySupply, &EduState::IDAlreadyUniversitySupply}) {
            (g.world.State<EduState>().*map).clear();
        }
        edu.CalEnoughTiles();
        edu.CalNotEnoughTiles();
    }
    void Seat(state::TileData& home, state::TileData& at, float pupils) {
        // Going through ChangeFlow keeps the entries of home and school in step, which Paired
        // checks afterwards.
        g.f.records->ChangeFlow(map::FlowKind::Primary, home, at, pupils);
    }
};

TEST_F(Schools, CapacitiesCountOpenFinishedSchoolsWithTheirResearch) {
    school2.BlockType = "HugePrimarySchool";
    school2.HaveTech->emplace_back("HugePrimarySchoolExpand");
    g.hooks.ResearchEffect = [](std::string_view name) { return name == "HugePrimarySchoolExpand" ? 5000.0f : 0.0f; };
    school3.BlockType = "University";
    g.At(3, 0).BlockType = "ResearchLab";
    edu.CalEnoughTiles();
    EXPECT_EQ(school.PrimarySchoolCapacity, 2000);
    // The research adds 5000 to this school because it carries the matching tech, so 30000 of its
    // places are its own. The city total is 2000 + 35000 = 37000.
    EXPECT_EQ(school2.PrimarySchoolCapacity, 35000);
    EXPECT_EQ(school3.UniversityCapacity, 12000);
    EXPECT_EQ(g.City().AllPrimaryCapacity, 37000);
    EXPECT_EQ(g.City().AllUniversityCapacity, 12000);
    const std::vector<int32_t>& notFull = g.world.State<EduState>().NotFullStudentSchoolID;
    EXPECT_EQ(notFull, (std::vector<int32_t>{school.ID, school2.ID, school3.ID, g.At(3, 0).ID}));

    struct Case {
        bool building, closed, blueprint;
    };
    // Each case sets all three flags, so one case does not leak into the next. Any one of them
    // takes the school's 2000 places out of the total and the school out of the list. The total is
    // 35000 after each repeated call, so it starts anew instead of adding up.
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        school.IsBuilding = c.building;
        school.IsClose = c.closed;
        school.IsBlueprint = c.blueprint;
        edu.CalEnoughTiles();
        EXPECT_EQ(g.City().AllPrimaryCapacity, 35000) << c.building << c.closed << c.blueprint;
        EXPECT_EQ(std::ranges::count(g.world.State<EduState>().NotFullStudentSchoolID, school.ID), 0);
    }
}

TEST_F(Schools, AnEmptyReachIsFilledByRadiusForAllButUniversities) {
    school.CanReachTilesID->clear();
    school3.BlockType = "University";
    school3.CanReachTilesID->clear();
    edu.CalEnoughTiles();
    EXPECT_FALSE(school.CanReachTilesID->empty());
    EXPECT_TRUE(school3.CanReachTilesID->empty());
}

TEST_F(Schools, AttendanceIsConfirmedAgainstCoverPupilsAndPlaces) {
    for (state::TileData* home : homes) home->PrimaryPopulation = 1500;
    // The first school is given 3000 pupils for 2000 places. Once the third home's 500 are
    // dropped, the first home keeps its 1500 and the second is cut from 1000 to the 500 places
    // left.
    Seat(*homes[0], school, 1500);
    Seat(*homes[1], school, 1000);
    Seat(*homes[2], school, 500);
    Seat(*homes[3], school2, 1500);
    homes[2]->OutForPrimarySchool = 500;
    homes[2]->PrimaryPopulation = 400;                // fewer pupils than seated: the attendance ends
    homes[3]->GuihuaSpecialEffectList->clear();  // no school's range covers it any more
    school2.BlockType = "BigMiddleSchool";             // so the full school has nowhere to send pupils
    school3.BlockType = "none";
    Day();
    EXPECT_EQ(EntriesOf(homes[0]->OutForPrimaryRecord), (Entries{{school.ID, 1500}}));
    EXPECT_EQ(EntriesOf(homes[1]->OutForPrimaryRecord), (Entries{{school.ID, 500}}));
    EXPECT_TRUE(homes[2]->OutForPrimaryRecord->empty());
    EXPECT_TRUE(homes[3]->OutForPrimaryRecord->empty());
    // The gap is what the second home could not seat: 1500 pupils less 500.
    EXPECT_EQ(homes[1]->PrimarySchoolGap, 1000);
    EXPECT_EQ(school.ComeForPrimarySchool, 2000);
    EXPECT_EQ(school.PrimarySchoolRest, 0);
    EXPECT_EQ(school.StudentRate, 1);
    EXPECT_TRUE(g.City().HaveFullStudentSchool);
    EXPECT_EQ(school2.ComeForPrimarySchool, 0);
    EXPECT_EQ(school2.StudentRate, 0);
    // The city's pupils are counted by need and not by seat, so the uncovered fourth home's 1500
    // are included.
    EXPECT_EQ(g.City().AllPrimaryStudent, 1500 * 3 + 400);
    EXPECT_TRUE(Paired(*g.f.grid));
}

TEST_F(Schools, AFullSchoolSendsOneBatchADayToTheFirstSchoolWithRoom) {
    struct Case {
        float seated;   // at the first school, from the first home
        float seated2;  // at the second school, from the second home
        float bonus2;   // places the second school's research adds
        bool full;
        float moved;
    };
    school3.BlockType = "none";
    school2.HaveTech->emplace_back("SchoolExpand");
    // The batch is the free places less one: 2000 - 500 - 1 = 1499. Two free places mark a
    // boundary from both sides: a school with 2 left is not yet full and sends nothing, and one
    // with 2 left is not chosen to receive. Half a place more is enough, and 2.5 - 1 = 1.5 moves.
    for (const Case& c : {Case{2000, 500, 0, true, 1499}, Case{1998, 500, 0, false, 0}, Case{2000, 1998, 0, true, 0},
                          Case{2000, 1998, 0.5f, true, 1.5f}}) {
        for (state::TileData* home : homes) {
            // The links of the previous case are removed first, or its seats would be added to the
            // new ones.
            g.f.records->ClearAllIDLink(*home);
            home->PrimaryPopulation = 2000;
        }
        // The hook answers for any name, but only the second school carries a tech, so the bonus
        // does not change the capacity of the first.
        g.hooks.ResearchEffect = [bonus = c.bonus2](std::string_view) { return bonus; };
        Seat(*homes[0], school, c.seated);
        Seat(*homes[1], school2, c.seated2);
        Day();
        const EduState& state = g.world.State<EduState>();
        EXPECT_EQ(homes[0]->OutForPrimaryRecord.Get().value_or(school2.ID, 0), c.moved) << c.seated << " " << c.seated2;
        EXPECT_EQ(school.ComeForPrimarySchool, c.seated - c.moved);
        EXPECT_EQ(school2.ComeForPrimarySchool, c.seated2 + c.moved);
        // The school stays on the list of full schools even after its batch has left, unlike the
        // warning below.
        EXPECT_EQ(std::ranges::count(state.FullStudentSchoolID, school.ID), c.full ? 1 : 0);
        // The warning shows while the school is still full after its batch moved.
        EXPECT_EQ(g.City().HaveFullStudentSchool, c.full && c.moved == 0);
        EXPECT_TRUE(Paired(*g.f.grid));
    }
}

TEST_F(Schools, TwoFullSchoolsEachLoseOneBatchAndTheWarningFollowsWhatIsLeft) {
    for (state::TileData* home : homes) home->PrimaryPopulation = 2000;
    Seat(*homes[0], school, 2000);
    Seat(*homes[1], school2, 2000);
    Seat(*homes[2], school3, 100);
    Day();
    // Each full school sent one batch of at most the free places less one to the third school.
    EXPECT_EQ(school3.ComeForPrimarySchool, 100 + 1899 + 0);
    EXPECT_EQ(school.ComeForPrimarySchool, 101);
    // After the first batch the third school holds 1999, so its one free place is too few and the
    // second school keeps all its pupils.
    EXPECT_EQ(school2.ComeForPrimarySchool, 2000);
    EXPECT_TRUE(g.City().HaveFullStudentSchool);  // the second is still full
    EXPECT_TRUE(Paired(*g.f.grid));

    // A single full school whose first home's share is 0 moves a batch of 0 and stays full: the
    // warning stays on.
    GrowthFixture one{{"RR", ".."}};
    state::TileData& full = one.At(0, 0);
    state::TileData& spare = one.At(1, 0);
    const std::vector<int32_t> all{full.ID, spare.ID, one.At(0, 1).ID, one.At(1, 1).ID};
    for (state::TileData* tile : {&full, &spare}) {
        tile->BlockType = "PrimarySchool";
        one.Reach(*tile, all);
    }
    state::TileData& first = one.At(0, 1);
    state::TileData& second = one.At(1, 1);
    for (state::TileData* home : {&first, &second}) home->GuihuaSpecialEffectList->emplace_back("PrimarySchool");
    first.PrimaryPopulation = 3000;
    second.PrimaryPopulation = 2000;
    one.f.records->ChangeFlow(map::FlowKind::Primary, first, full, 0);
    // The spare school has 3 free places, enough to be chosen. The batch would come from the first
    // home, whose share in the full school is 0, so nothing moves.
    one.f.records->ChangeFlow(map::FlowKind::Primary, first, spare, 1997);
    one.f.records->ChangeFlow(map::FlowKind::Primary, second, full, 2000);
    EduManager single(one.world);
    single.CalEnoughTiles();
    single.CalNotEnoughTiles();
    EXPECT_EQ(full.ComeForPrimarySchool, 2000);
    EXPECT_EQ(spare.ComeForPrimarySchool, 1997);
    EXPECT_TRUE(one.City().HaveFullStudentSchool);
    EXPECT_TRUE(Paired(*one.f.grid));
}

TEST_F(Schools, TheDailyStepSeatsNewPupilsInTheNearestSchool) {
    homes[0]->PrimaryPopulation = 100;
    homes[0]->MiddlePopulation = 50;
    // The first call only seats the pupils and lowers the free places, 2000 - 100 = 1900. The
    // attendance figures follow in the second call, which confirms the seats; the rate is then 100
    // / 2000 = 0.05.
    edu.Update(false);
    EXPECT_EQ(EntriesOf(homes[0]->OutForPrimaryRecord), (Entries{{school.ID, 100}}));
    EXPECT_EQ(school.PrimarySchoolRest, 1900);
    EXPECT_TRUE(homes[0]->OutForMiddleRecord->empty());  // no middle school covers it
    edu.Update(false);
    EXPECT_EQ(homes[0]->OutForPrimarySchool, 100);
    EXPECT_EQ(school.ComeForPrimarySchool, 100);
    EXPECT_EQ(school.StudentRate, 0.05f);
    EXPECT_TRUE(Paired(*g.f.grid));
}

}  // namespace
}  // namespace veltrane::simulation::testing
