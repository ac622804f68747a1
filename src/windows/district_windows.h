#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"

#include <string>
#include <string_view>
#include <vector>

// The compound districts' windows: the overlay with the districts' names, the list with their
// tiles, land price and renaming, and the recipe book of the fifteen kinds.
namespace veltrane::windows {

// One district as the list shows it: its line "CommunityStreet_0", its name, kind and figures.
struct DistrictLineView {
    std::string line;
    std::string kind;
    int index = 0;
    std::string name;
    std::string type;
    std::string count;
    std::string totalLandPrice;
};
std::vector<DistrictLineView> DistrictLines(game::GameContext& context);

// One kind of the recipe book.
struct DistrictRecipeView {
    std::string kind;
    std::string name;
    std::string description;
};
std::vector<DistrictRecipeView> DistrictRecipes(game::GameContext& context);

// The overlay: every district painted on the map's second copy layer in its kind's colour, its
// name over the tile nearest its middle, and the list of names in the panel.
class RangeWindowClass final : public engine::Component {
public:
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override;

private:
    void PaintDistricts();
};

class RangeDetailWindowClass final : public engine::Component {
public:
    void Refresh();

protected:
    void OnEnable() override;

private:
    engine::Routine MyUpdate();
};

class RangeDictWindowClass final : public engine::Component {
protected:
    void OnEnable() override;
    // The tutorial's step on the dictionary finishes once the player has read it and closed it.
    void OnDisable() override;

private:
    bool made_ = false;
};

void BuildDistrictWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
