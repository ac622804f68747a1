/*
 * Checks which pass lists a city enters when it reaches the required level, and that the level-up
 * verb takes no arguments. RecordPassLevel reads level, difficulty, map name and date from the
 * city, writes to the settings and returns true only when it recorded something new.
 */
#include "economy/city_level_up.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace veltrane::economy {
namespace {

TEST(PassedMaps, EachDifficultyRecordsItsListsAndKeepsTheFirstDate) {
    struct Case {
        int32_t difficulty;
        std::vector<bool> lists;  // all, easy, normal, hard
    };
    // Difficulties -1, 0 and 1 fill a growing run of lists, from easy up to hard, so a harder pass
    // counts for the easier ones too; 2 enters the common list alone.
    for (const Case& c : {Case{-1, {true, true, false, false}}, Case{0, {true, true, true, false}},
                          Case{1, {true, true, true, true}}, Case{2, {true, false, false, false}}}) {
        state::GameData city;
        city.mapData->MapFileName = "Player_Map3";
        city.GameDifficulty = c.difficulty;
        city.Date = 400;
        city.NowCityLevel = 8;
        state::SystemData settings;
        // Level 8 is too low to count as a pass, while 10 is enough.
        EXPECT_FALSE(RecordPassLevel(city, settings));
        city.NowCityLevel = 10;
        EXPECT_TRUE(RecordPassLevel(city, settings));
        city.Date = 900;
        // The second pass on day 900 records nothing, so the date checked below must still be 400.
        EXPECT_FALSE(RecordPassLevel(city, settings));
        // The order must match Case::lists, as both are read with the same index.
        const std::vector<const state::Map<std::string, float>*> lists{
            &settings.PassMapList, &settings.EasyPassMapList, &settings.NormalPassMapList, &settings.HardPassMapList};
        for (size_t i = 0; i < lists.size(); ++i) {
            EXPECT_EQ((*lists[i])->contains("Player_Map3"), c.lists[i]) << c.difficulty << " list " << i;
            if (c.lists[i]) {
                EXPECT_EQ(*(*lists[i])->find("Player_Map3"), 400);
            }
        }
    }
}

TEST(CityLevelVerbs, LevelUpTakesNoArguments) {
    game::CommandVerbs verbs;
    RegisterCityLevelVerbs(verbs);
    const game::CommandParse parsed = verbs.Parse(std::vector<std::string>{"level-up", "now"});
    // Parse returns either an error text or a command, and the extra word must lead to the text.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_NE(std::get<std::string>(parsed).find("usage"), std::string::npos);
    const game::CommandParse good = verbs.Parse(std::vector<std::string>{"level-up"});
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(good));
    EXPECT_EQ(std::get<std::unique_ptr<game::Command>>(good)->Describe(), "level-up");
}

}  // namespace
}  // namespace veltrane::economy
