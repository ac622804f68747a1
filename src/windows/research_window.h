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

inline constexpr std::string_view kResearchWindow = "ResearchWindow";

// The tab shown, kept between openings: "OneTime", "SuperProject" or "Queue".
struct ResearchWindowState {
    std::string SelectTag = "OneTime";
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

    bool made_ = false;
};

// The window under the window root, and the lab's two questions it asks.
void BuildResearchWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
