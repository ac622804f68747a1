#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/game_context.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::windows {

// A switch of a list: the bound value's name and the text key of its label.
struct SwitchEntry {
    std::string_view name;
    std::string_view labelKey;
};

// A titled list of setting switches with the two buttons that switch them all on or off; after
// any change the tile window is refreshed through `changed`.
class SwitchListClass : public engine::Component {
public:
    SwitchListClass(game::GameContext& context, std::vector<SwitchEntry> entries, std::function<void()> changed)
        : context_(context), entries_(std::move(entries)), changed_(std::move(changed)) {}

    // Every switch of the list gets the value, in the list's order.
    void SetAllToggleValue(bool BoolValue);
    // A click on one switch flips it.
    void Click(std::string_view name);
    const std::vector<SwitchEntry>& Entries() const { return entries_; }

protected:
    void OnEnable() override;

private:
    void ShowValues();

    game::GameContext& context_;
    std::vector<SwitchEntry> entries_;
    std::function<void()> changed_;
};

// Builds the list's panel under `parent`: the title, the switches in two columns, "全选" and
// "全不选"; the component is made by `make` on the panel.
engine::Object& BuildSwitchPanel(engine::Engine& engine, engine::Object& parent, std::string name, engine::Vec2 anchor,
                                 engine::Vec2 position, float width, std::string_view titleKey,
                                 const std::function<SwitchListClass&(engine::Object& panel)>& make);

}  // namespace veltrane::windows
