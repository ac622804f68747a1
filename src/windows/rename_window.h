#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"

#include <cstdint>
#include <string>
#include <string_view>

// The naming window: the city's name, a district's, a new save's and an existing save's.
namespace veltrane::windows {

// What the naming window is asked for, kept until the next opener sets it.
struct RenameState {
    std::string RenameType = "CityName";
    bool IsCurrentPage = false;
    // The district a "RangeName" names: its kind and the index of its name.
    std::string rangeKind;
    int32_t rangeIndex = 0;
};

class RenameWindowClass final : public engine::Component {
public:
    // The confirm button: an empty name keeps the window open with "不能为空" as its placeholder.
    void ClickConfirmButton();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FocusName();
};

// Opens the naming window for "CityName", "SaveName" or "SaveNameEdit" on the window stack.
void OpenRenameWindow(game::GameContext& context, std::string_view renameType);
// Opens it for the name of the index-th district of a kind (the district window's rename).
void OpenRangeRenameWindow(game::GameContext& context, std::string_view kind, int32_t index);

// The window under the window root, and the hooks of the event queue, the back action, the
// clock and the input loop on it.
void BuildRenameWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
