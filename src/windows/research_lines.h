#pragma once

#include "engine/math.h"
#include "game/game_context.h"

#include <string>
#include <vector>

// What the research window shows of the city's programme, as its lines and header read.
namespace veltrane::windows {

struct ResearchLineView {
    std::string name;      // the project, as its line is named
    std::string picture;   // a building picture ("Building/..."), else ""
    std::string icon;      // the icon when there is no picture
    std::string title;
    std::string introduce;
    std::string cost;
    float progress = 0;
    std::string state;
    bool superProject = false;
    bool startShown = false;
    // How many times the project stands in the queue.
    int queued = 0;
};

struct ResearchHeaderView {
    std::string researching;
    engine::Color researchingColour{};
    int queueCount = 0;
    std::string labLevel;
    std::string speed;
    bool upgradeShown = false;
};

// Every project of the city in list order, a line locked by the city level showing only why.
std::vector<ResearchLineView> ResearchLines(game::GameContext& context);
// The queue tab's rows, in queue order, each project once.
std::vector<ResearchLineView> ResearchQueueRows(game::GameContext& context);
ResearchHeaderView ResearchHeader(game::GameContext& context);

}  // namespace veltrane::windows
