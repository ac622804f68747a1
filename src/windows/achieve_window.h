#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"
#include "state/sub_records.h"

#include <string>
#include <string_view>

// The achievement window with its two tabs, and the pop-up card of one achievement.
namespace veltrane::windows {

inline constexpr std::string_view kAchieveDisplay = "AchieveDisplay";

// The tab shown, kept between openings: the unfinished one at first.
struct AchieveWindowState {
    bool SelectHaveFinish = false;
    bool IsCurrentPage = false;
};

// One achievement's line as the window draws it.
struct AchieveLineView {
    std::string name;
    bool shown = false;
    std::string picture;  // coloured or grey; "" for the star icon
    std::string title;
    std::string introduce;
    float progress = 0;
    std::string cost;
    std::string state;
};
std::vector<AchieveLineView> AchieveLines(game::GameContext& context);
// "completed/total".
std::string AchieveCounter(game::GameContext& context);

class AchieveWindowClass final : public engine::Component {
public:
    void OnClickUnFinish();
    void OnClickFinish();
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MakeLines();
    void TagDisplay();

    bool made_ = false;
};

// The card of an achievement, shown for a while; no other achievement completes meanwhile.
class AchieveDisplayClass final : public engine::Component {
public:
    static constexpr double kShownSeconds = 3.0;
    // Shows the card for the achievement unless one is showing.
    static void Show(game::GameContext& context, const state::AchieveData& achievement);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Play();
};

// The window and the pop-up under the window root; the economy's showAchievement hook.
void BuildAchieveWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
