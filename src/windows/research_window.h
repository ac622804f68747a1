#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"
#include "windows/research_lines.h"

#include <string>
#include <string_view>

// The research window: the projects in their tabs, the queue, the lab's level, speed and pause.
namespace veltrane::windows {

// The tab shown, kept between openings: "OneTime", "SuperProject" or "Queue"; and the one-time
// project to show, set only around an opening from a tile's technologies.
struct ResearchWindowState {
    std::string SelectTag = "OneTime";
    std::string TargetResearchName;
};

class ResearchWindowClass final : public engine::Component {
public:
    void OnClickTag(std::string_view tag);
    void OnClickResearchLabLevelUp();
    void OnClickPauseResearch();
    void OnClickResumeResearch();
    void Start(const std::string& name);
    void Cancel(const std::string& name);
    // The header, every line and the queue drawn from the city as it is now.
    void Refresh();

protected:
    void OnEnable() override;

private:
    void MakeLines();
    void ShowTab();
    // A frame after the lines are laid out, the one-time list scrolled to the target's line.
    engine::Routine ScrollToTarget();

    bool made_ = false;
    // The project this showing highlights ("" when opened as usual).
    std::string target_;
};

// Opens the window on the one-time tab at the project, its line highlighted and scrolled to; the
// window's own refusal (no research lab yet) stands as for every opener.
void OpenResearchWindowAt(game::GameContext& context, const std::string& project);

// The window under the window root, and the lab's two questions it asks.
void BuildResearchWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
