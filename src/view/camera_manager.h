#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "game/game_context.h"
#include "game/trace.h"
#include "view/movement_axes.h"

#include <cstdint>
#include <optional>

namespace veltrane::engine {
class Camera;
}

namespace veltrane::view {

// CameraManager's shared state, one per game context: the zoom limits and the bounds of the
// centre, the map switches the input loop writes every frame, the glide target and the tutorial's
// results.
struct CameraState {
    float minSize = 2;
    float maxSize = 14;
    float cameraMaxX = 50;
    float cameraMaxY = 40;
    // Above this size the data views show only their masks.
    float FarZoom = 9.25f;
    bool CanClickMap = true;
    bool CanMoveMap = true;
    bool CanScroll = true;
    // Where the camera glides to (the target object's position); cleared by a drag, a key move
    // and when reached.
    std::optional<engine::Vec2> TargetObj;
    bool IsMoveFinish = false;
    bool isScrollingTutorialFinish = false;
    bool EditMode = false;
    bool UIWindowMode = false;
    // The camera of the scene, while its manager runs.
    engine::Camera* myCamera = nullptr;

    // The zoom-out limit of a map size: 24 for size 4, 20 for size 3, else 14 (with its trace).
    void SetMaxSize(int32_t mapSize, const game::TraceSink& trace);
    bool isFarZoom() const;
    void ClearCameraVelocity() {}
    void SetEditMode(bool on) { EditMode = on; }
    void SetUIWindowMode(bool on) { UIWindowMode = on; }
};

// Where a maintainer's run puts the camera when it starts (for screenshots); the player's camera
// starts at the centre at its standard size.
struct CameraStart {
    // Whether a maintainer's run placed the camera at all (the camera then keeps to the map at once).
    bool placed = false;
    std::optional<float> size;
    std::optional<engine::Vec2> centre;
};

// The map camera (CameraManager): pans by a drag of either mouse button, one finger or the
// movement keys, zooms by the wheel or a pinch within [minSize, maxSize], keeps its centre within
// bounds that follow the map's size, glides to a target, and counts for the tutorial the ground
// travelled and the wheel turned.
class CameraManager final : public engine::Component {
public:
    // The map size the camera starts with when no game scene is awake (the map editor's choice).
    CameraManager(game::GameContext& context, int32_t editorMapSize = 2)
        : context_(context), editorMapSize_(editorMapSize) {}

    static constexpr float cameraStdSize = 10;
    static constexpr float zoomSpeed = 0.8f;
    static constexpr float keyBoardSpeed = 1;
    static constexpr float TapThresholdTime = 0.2f;
    static constexpr float TapThresholdDistance = 10;
    static constexpr float smoothSpeed = 0.1f;
    static constexpr float requiredScrollDistance = 1;
    // World units of camera travel: about a screen's height at the starting zoom.
    static constexpr float requiredDistance = 20;
    // One notch of the wheel turns the wheel axis by this much: a notch is a whole unit of the
    // tutorial's wheel count, while each notch still zooms by one step of zoomSpeed.
    static constexpr float kWheelAxisPerNotch = 1;

    float mouseDragSpeed = 2;
    engine::Vec2 offset;
    engine::Vec2 LastPosition;
    float totalScrollDistance = -1;
    float AccumulatedDistance = 0;
    float mouseWheel = 0;
    float mapWidth = 50;
    float mapHeight = 40;

    // Pans by a pointer or touch movement in pixels; by the keys' axis values.
    void Drag(engine::Vec2 pixels);
    void MoveCamera(float dx, float dy, bool fromPointer);
    // One wheel step: w < 0 zooms out, w > 0 in, 0 only updates the bounds and the counter.
    void ZoomFunc(float w);
    void OnPinch(float factor);
    void cameraMoveMax();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    CameraState& State() const;
    float Size() const;
    void SetSize(float size);
    engine::Vec2 Position() const;
    void SetPosition(engine::Vec2 p);
    engine::Vec2 Clamped(engine::Vec2 p) const;
    void KeyboardMove();
    void ChecnkMapMove();
    void Glide();

    game::GameContext& context_;
    int32_t editorMapSize_;
    MovementAxes axes_;
    // The physics move asked for this frame, applied at the next step.
    std::optional<engine::Vec2> pendingMove_;
    engine::Vec2 touchStartPos;
    double touchStartTime = 0;
    bool isDragging = false;
    float initialPinchDistance = 0;
    float initialZoom = 0;
    bool isPinching = false;
    std::optional<engine::Vec2> previousTouch_;
};

}  // namespace veltrane::view
