#pragma once

#include "engine/component.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine

namespace veltrane::ui {

// The templates that windows, map builders and managers copy their lines and map objects from,
// built in code in the game's style and kept outside every scene.
struct PrefabState {
    std::map<std::string, engine::WeakRef<engine::Object>, std::less<>> templates;
};

class GetPrefeb {
public:
    GetPrefeb() = delete;

    // Field name and resource path (under "Prefeb/"), in load order.
    static const std::array<std::pair<std::string_view, std::string_view>, 53>& Table();
    // Builds every template for `engine` into the context (again on every call: a scene with the
    // loader builds them anew).
    static void Load(game::GameContext& context, engine::Engine& engine);
    // The template of that field name; null before Load or for an unknown name.
    static const engine::Object* Template(game::GameContext& context, std::string_view field);
};

// The scene component that loads the templates when it is made.
class GetPrefebComponent final : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace veltrane::ui
