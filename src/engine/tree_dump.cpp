/*
 * Builds a JSON snapshot of the live scenes by walking each one depth first from its roots. Every
 * object becomes a node that nests its children, and the parent's path is handed down so that a
 * node can spell out its own.
 */
#include "engine/engine.h"

#include "engine/frame_clock.h"
#include "engine/internal/world.h"
#include "engine/object.h"
#include "engine/scene.h"

#include <nlohmann/json.hpp>

namespace veltrane::engine {

namespace {

nlohmann::json Node(const Object& object, const std::string& parentPath) {
    // A root "Hud" with a child "Bar" gives "Hud/Bar". Siblings of the same name share a path, so
    // it is no unique key.
    const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
    nlohmann::json node = {
        {"name", object.Name()},
        {"path", path},
        {"active", object.ActiveInHierarchy()},
        {"activeSelf", object.ActiveSelf()},
        {"tag", object.Tag()},
        {"position", {object.Position().x, object.Position().y}},
    };
    // Components write straight into the node, so a key they share with the fields above replaces
    // that field; children are set afterwards.
    for (const auto& c : object.Components()) c->Describe(node);
    nlohmann::json children = nlohmann::json::array();
    for (const Object* child : object.Children()) children.push_back(Node(*child, path));
    node["children"] = std::move(children);
    return node;
}

}  // namespace

nlohmann::json Engine::DumpTree() const {
    World& world = TheWorld();
    nlohmann::json scenes = nlohmann::json::array();
    for (const Scene* scene : world.scenes.LiveScenes()) {
        nlohmann::json objects = nlohmann::json::array();
        for (const Object* root : scene->Roots()) objects.push_back(Node(*root, ""));
        scenes.push_back({{"name", scene->Name()}, {"objects", std::move(objects)}});
    }
    return {{"activeScene", world.scenes.ActiveSceneName()},
            {"frame", world.clock.FrameCount()},
            {"scenes", std::move(scenes)}};
}

}  // namespace veltrane::engine
