#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"

#include <string>
#include <string_view>
#include <vector>

// The exchange shop of the city's development points, and the city-hall officer's window.
namespace veltrane::windows {

// The shop's tab, kept between openings: the items not yet exchanged at first.
struct DevPointWindowState {
    bool SelectHaveExchange = false;
};

struct ShopLineView {
    std::string name;
    bool shown = false;
    std::string picture;
    std::string icon;
    std::string title;
    std::string introduce;
    std::string cost;
    std::string state;
    bool buyShown = false;
};
std::vector<ShopLineView> ShopLines(game::GameContext& context);

class DevPointWindowClass final : public engine::Component {
public:
    void OnClickUnFinish();
    void OnClickFinish();
    void Buy(const std::string& item);
    void Refresh();

protected:
    void OnEnable() override;

private:
    void MakeLines();
    void TagDisplay();

    bool made_ = false;
};

class OfficerWindowClass final : public engine::Component {
public:
    // The switch: hires the officer (paying the rest of the month) or lets him go.
    void SwitchOfficer();
    void Refresh();

protected:
    void OnEnable() override;
};

// Both windows under the window root; a control of the scene opens them by these names.
void BuildDevPointAndOfficerWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
