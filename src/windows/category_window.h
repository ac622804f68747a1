#pragma once

#include "engine/component.h"
#include "game/game_context.h"

#include <functional>
#include <string>
#include <string_view>

namespace veltrane::windows {

// The category window ("SelectGuihuaTypeWindow", SelectGuihuaTypeWindowClass), opened over the
// build page on the window stack: every category of the building catalogue in table order, each
// with its icon; a line's choice becomes the build page's category, taken as it is (the build
// page's refresh puts the terrain's rule on it).
class CategoryWindow final : public engine::Component {
public:
    CategoryWindow(game::GameContext& context, std::function<void()> chosen)
        : context_(context), chosen_(std::move(chosen)) {}

    // The icon of a category (GetGuihuaTypeIcon): its own name where no other is given.
    static std::string_view GetGuihuaTypeIcon(std::string_view type);

    // A line's choice: the build page lists the category and the window closes.
    void ConfirmGuihuaType(const std::string& type);

protected:
    void Awake() override;
    // Shown on the window stack: its lines in the player's language.
    void OnEnable() override;

private:
    game::GameContext& context_;
    std::function<void()> chosen_;
};

}  // namespace veltrane::windows
