/*
 * Builds a small scene from a camera and one clickable square, whose sprite is made in code so
 * that no asset file is needed. The square carries a renderer, a collider and a recorder
 * component; the recorder turns each click it receives into a new child object, leaving the count
 * readable in the object tree.
 */
#include "click_test_scene.h"

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/pointer_events.h"
#include "engine/sprite_renderer.h"

#include <memory>
#include <string>

namespace veltrane::app {

namespace {

constexpr std::string_view kTargetSprite = "Maintainer/ClickTarget";

class ClickRecorder : public engine::Component {
public:
    void OnPointerClick(const engine::PointerEventData&) override {
        // Counted before the name is made, so the first child is "Click 1".
        ++clicks_;
        Host().CreateObject("Click " + std::to_string(clicks_), &Owner());
    }

private:
    int clicks_ = 0;
};

}  // namespace

void BuildClickTestScene(engine::Engine& engine) {
    // The sprite stays with the engine, not the scene, so building the scene again finds it there
    // and does not add it twice.
    if (!engine.Sprites().Contains(kTargetSprite)) {
        auto image = std::make_shared<engine::Image>(100, 100, engine::PackRGBA(240, 140, 30));
        engine.Sprites().Add(engine::Sprite{std::string(kTargetSprite), image, {0, 0, 100, 100}});
    }
    engine::Object& camera = engine.CreateObject("Main Camera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    camera.AddComponent<engine::Camera>().SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});

    engine::Object& target = engine.CreateObject("Target");
    target.SetLocalScale({2, 2});
    target.AddComponent<engine::SpriteRenderer>().SetSprite(kTargetSprite);
    target.AddComponent<engine::BoxCollider2D>();
    target.AddComponent<ClickRecorder>();
}

}  // namespace veltrane::app
