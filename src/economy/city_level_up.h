#pragma once

#include "engine/math.h"
#include "game/command.h"
#include "game/game_context.h"
#include "game/hook_table.h"
#include "state/game_data.h"
#include "state/system_data.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The city's climb to its next level: what that level asks and the level-up itself, with the
// award it pays and the maps it marks passed.
namespace veltrane::economy {

// The text keys the climb refuses with.
inline constexpr std::string_view kRequirementUnmet = "{Requirement}尚未达到{Need}";
inline constexpr std::string_view kLevelMax = "已达到最高级别";

// One requirement of the next level as its line shows it.
struct RequirementLine {
    std::string key;   // "Population", "MayorScore", "MaxLandPrice", "GDP" ...
    std::string icon;  // the icon's name
    std::string name;  // translated
    float progress = 0;
    float need = 0;
    bool met = false;
    // "progress/need" in short numbers, then the mark "(✓)" in green or "(X)" in red.
    std::string figures;
    std::string mark;
    engine::Color markColour;
};

// The requirement lines of the next level, in the level record's order.
std::vector<RequirementLine> NextLevelRequirements(game::GameContext& context);

// Records the city's map as passed (from level 9) in the settings' pass-map lists under the
// difficulty; an entry already there keeps its date. True when anything was added.
bool RecordPassLevel(const state::GameData& city, state::SystemData& settings);
// The same, writing the settings file when anything was added.
void RecordPassLevel(game::GameContext& context);

// What others do as the city climbs, in the order the level-up calls it; the lines are
// asked for only while the settings let the level-up talk, but the new level's name always.
#define VELTRANE_LEVEL_UP_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                               \
    /* The association's lines at the submission of the level the city leaves. */            \
    UI_HOOK(SaySubmission, void(int32_t level))                                               \
    UI_HOOK(PlayAnimation, void())                                                            \
    /* The secretary names the level reached. */                                              \
    UI_HOOK(SayGrown, void(int32_t level))                                                    \
    /* The secretary's lines at the level reached. */                                         \
    UI_HOOK(SayNewLevel, void(int32_t level))                                                 \
    /* The time machine's snapshot of the new level, which the city keeps: construction's, */ \
    /* given by its city wiring with or without a screen. */                                  \
    HOOK(RecordTimeMachine, void())

struct LevelUpHooks {
    VELTRANE_HOOKS(LevelUpHooks, "LevelUpHooks", VELTRANE_LEVEL_UP_HOOKS)
};

// The upgrade button: refused at the last level and while a requirement of the next level is
// unmet (with that requirement's name and need).
class LevelUpCommand final : public game::Command {
public:
    std::string Describe() const override { return "level-up"; }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;
};

// The command-file verb: level-up
void RegisterCityLevelVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::economy
