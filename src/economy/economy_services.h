#pragma once

#include "game/game_context.h"
#include "game/hook_table.h"
#include "game/trace.h"
#include "localisation/text_context.h"
#include "state/game_data.h"
#include "state/sub_records.h"
#include "state/system_data.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace veltrane::economy {

// The city and the settings the economy's commands act on, as the game that opened the city
// put them into the context.
struct EconomyCity {
    state::GameData* city = nullptr;
    state::SystemData* settings = nullptr;
};

// The running city of the context; throws std::logic_error when none was opened into it.
state::GameData& CityOf(game::GameContext& context);
state::SystemData& SettingsOf(game::GameContext& context);

// The desktop store's leaderboard. The desktop form does nothing; a store build fills it.
class Leaderboard {
public:
    virtual ~Leaderboard() = default;
    // Hands an evaluation score to the store; true when the store took it.
    virtual bool UploadScore(std::string_view mapFileName, int32_t score, const state::HistoryData& history) = 0;
};

class NoLeaderboard final : public Leaderboard {
public:
    bool UploadScore(std::string_view, int32_t, const state::HistoryData&) override { return false; }
};

// What the economy asks of the parts of the game above it; the game fills them.
#define VELTRANE_ECONOMY_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                                   \
    /* Queues an alert dialog with the text of a key and the button "确定". */                                   \
    HOOK(alert, void(std::string_view text))                                                                     \
    /* A line of the secretary's dialogue, already translated. */                                                \
    HOOK(secretarySays, void(std::string_view text))                                                             \
    /* Writes the settings file at once. */                                                                      \
    HOOK(saveSettings, void())                                                                                   \
    /* Withdraws (false) or pushes (true) a tile's effects on the tiles in its range. */                         \
    HOOK(tileEffects, void(state::TileData& tile, bool add))                                                     \
    /* Recomputes the land price of every tile within the rings of a tile, the tile included. */                 \
    HOOK(landPriceAround, void(state::TileData& centre, int32_t rings))                                          \
    /* Rediscovers the compound districts after the city changed. */                                             \
    HOOK(districts, void())                                                                                      \
    /* Starts the achievement pop-up; the pop-up clears AchieveDisplay.IsDisplaying when it ends. */              \
    UI_HOOK(showAchievement, void(const state::AchieveData& achievement))                                        \
    /* A research was finished and has left the queue. */                                                        \
    OPTIONAL(researchFinished, "only the research window's item in progress listens, while it is shown", void())

struct EconomyHooks {
    VELTRANE_HOOKS(EconomyHooks, "EconomyHooks", VELTRANE_ECONOMY_HOOKS)
};

// The services every economy rule may use: the player's language for composed texts, the
// hooks and the leaderboard. Kept in the context.
struct EconomyServices {
    EconomyServices() = default;
    // The context's own: its traces to the context's trace, its texts in the language of the
    // context's settings at the moment of each call, so a language switch reaches them at once.
    explicit EconomyServices(game::GameContext& context) : trace(&context.Get<game::TraceSink>()), context_(&context) {}

    EconomyHooks hooks;
    // The context's check of required hooks reads these.
    static const EconomyHooks& HookStructOf(const EconomyServices& services) { return services.hooks; }
    Leaderboard* leaderboard = nullptr;
    // The developer trace; none for services made outside a game context.
    const game::TraceSink* trace = nullptr;

    // The text of a key in the player's language; the key itself for services made outside a
    // game context.
    std::string T(std::string_view key) const;
    // A figure in the short form of the player's language (floored, never rounded).
    std::string ShortNum(float value, int32_t decimals) const;
    void Alert(std::string_view key) const;
    void Trace(std::string_view line) const {
        if (trace) (*trace)(line);
    }

private:
    game::GameContext* context_ = nullptr;
};

// A figure in plain decimal form: whole numbers in full ("200000", never "2e+05"), others in
// their shortest form.
std::string PlainFigure(float value);

}  // namespace veltrane::economy
