#pragma once

#include "engine/camera_view.h"
#include "engine/component.h"
#include "engine/math.h"


namespace veltrane::engine {

// An orthographic 2D camera at its object's position. The main camera (Engine::MainCamera) is the one
// the draw list and the pointer events use.
class Camera : public Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // Half the view's height in world units.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }

    // At the engine's current screen size.
    CameraView View() const;
    Vec2 WorldToScreenPoint(Vec2 world) const { return View().WorldToScreen(world); }
    Vec2 ScreenToWorldPoint(Vec2 screen) const { return View().ScreenToWorld(screen); }
    Vec2 WorldToViewportPoint(Vec2 world) const { return View().WorldToViewport(world); }

private:
    void Attached(World& world) override;
    void Detached(World& world) override;

    float orthographicSize_ = 5;
    Color background_{0, 0, 0, 1};
};

}  // namespace veltrane::engine
