/*
 * Pans, zooms and glides the map camera from pointer, touch and key input. Update turns a drag or
 * a key into a call of MoveCamera, which only stores a clamped goal in pendingMove_; the next
 * Update applies it before it reads input, even while a page blocks the rest. Zooming changes the
 * camera size at once. LateUpdate glides towards TargetObj and drops the pending move. Limits,
 * switches and the glide target live in the context's CameraState, which code outside this class
 * writes too. The bounds fit the map only once SetMaxSize and then cameraMoveMax have run.
 */
#include "view/camera_manager.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/object.h"
#include "engine/system_info.h"
#include "game/game_manager.h"
#include "game/trace.h"
#include "state/game_scene_flags.h"
#include "view/view_hooks.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace veltrane::view {
namespace {

// A hook that nobody has set counts as "no", so an absent window does not block the camera.
bool Ask(const std::function<bool()>& hook) { return hook && hook(); }

std::string Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

void CameraState::SetMaxSize(int32_t mapSize, const game::TraceSink& trace) {
    if (mapSize == 4) {
        maxSize = 24;
        trace("地图大小为4，相机最大距离为24");
    } else if (mapSize == 3) {
        maxSize = 20;
        trace("地图大小为3，相机最大距离为20");
    } else {
        maxSize = 14;
        trace("地图大小不为3，相机最大距离为14");
    }
}

// Until Start has filled myCamera the answer is false, as if the view were near.
bool CameraState::isFarZoom() const { return myCamera && myCamera->OrthographicSize() > FarZoom; }

CameraState& CameraManager::State() const { return context_.Get<CameraState>(); }

// Without a camera component this gives the standard 10, so MoveCamera still has a nonzero size to
// divide by.
float CameraManager::Size() const {
    const engine::Camera* camera = Owner().GetComponent<engine::Camera>();
    return camera ? camera->OrthographicSize() : cameraStdSize;
}

void CameraManager::SetSize(float size) {
    if (engine::Camera* camera = Owner().GetComponent<engine::Camera>()) camera->SetOrthographicSize(size);
}

engine::Vec2 CameraManager::Position() const { return Owner().Position(); }

void CameraManager::SetPosition(engine::Vec2 p) { Owner().SetPosition(p); }

// The bounds lie symmetrically around the origin. std::clamp needs its low end not above its high
// end, so cameraMaxX and cameraMaxY must not be negative.
engine::Vec2 CameraManager::Clamped(engine::Vec2 p) const {
    const CameraState& s = State();
    return {std::clamp(p.x, -s.cameraMaxX, s.cameraMaxX), std::clamp(p.y, -s.cameraMaxY, s.cameraMaxY)};
}

void CameraManager::Start() {
    CameraState& s = State();
    s.myCamera = Owner().GetComponent<engine::Camera>();
    SetSize(cameraStdSize);
    if (engine::kIsMobilePlatform) mouseDragSpeed = 2.5f;
    const state::GameSceneFlags* flags = context_.Find<state::GameSceneFlags>();
    // An awake game scene supplies the size of its city's map. A city without map data passes 0,
    // which SetMaxSize turns into the limit 14.
    if (flags && flags->GameSceneAwake) {
        const state::GameData& city = game::GameManagerOf(context_).PlayerGameData();
        s.SetMaxSize(city.mapData ? city.mapData->Size : 0, context_.Get<game::TraceSink>());
    } else {
        s.SetMaxSize(editorMapSize_, context_.Get<game::TraceSink>());
    }
    if (const CameraStart& start = context_.Get<CameraStart>(); start.placed) {
        // The bounds must be worked out before Clamped is used, or the defaults 50 and 40 would
        // apply. For map size 2 the limit is 14 and the bounds are 21 and 14, so a start centre
        // with x = 30 ends at 21.
        cameraMoveMax();
        if (start.size) SetSize(std::clamp(*start.size, s.minSize, s.maxSize));
        if (start.centre) SetPosition(Clamped(*start.centre));
    }
}

// The bounds are half the map's width and height, derived from the zoom-out limit and not from the
// current size. A maxSize of 20 gives a map of 60 by 40 and bounds of 30 and 20.
void CameraManager::cameraMoveMax() {
    CameraState& s = State();
    mapWidth = 3 * s.maxSize;
    mapHeight = 2 * s.maxSize;
    s.cameraMaxX = std::max(0.0f, 1.5f * s.maxSize);
    s.cameraMaxY = std::max(0.0f, s.maxSize);
}

void CameraManager::Update() {
    // The physics step: the move asked for in the last frame arrives now.
    if (pendingMove_) {
        SetPosition(*pendingMove_);
        pendingMove_.reset();
    }
    const ViewHooks& hooks = context_.Get<ViewHooks>();
    if (Ask(hooks.CityLevelUpAniClass.IsInCityLevelUpAni) || Ask(hooks.NewsPaperWindowClass.isInThisPage)) return;
    const engine::InputState& input = Host().Input();
    const double now = Host().Clock().Time();
    axes_.Update(input, static_cast<float>(Host().Clock().UnscaledDeltaTime()));
    const std::vector<engine::Touch>& touches = input.Touches();
    CameraState& s = State();
    // Any other number of fingers ends the pinch, so the next one records a fresh start distance
    // and zoom.
    if (touches.size() != 2) isPinching = false;
    if (touches.empty()) {
        using engine::MouseButton;
        const engine::Vec2 pointer = input.MousePosition();
        if (input.GetMouseButtonDown(MouseButton::Left)) {
            touchStartPos = pointer;
            touchStartTime = now;
            isDragging = false;
        } else if (input.GetMouseButton(MouseButton::Left)) {
            const engine::Vec2 delta = pointer - touchStartPos;
            // Movement up to the threshold is held back but not lost, because the start point
            // stays put. At 6 pixels a frame the second frame sees 12 and drags by all 12;
            // measuring then starts again from the pointer.
            if (delta.Length() > TapThresholdDistance) {
                isDragging = true;
                Drag(delta);
                touchStartPos = pointer;
            }
        }
        if (input.GetMouseButtonDown(MouseButton::Right)) {
            touchStartPos = pointer;
        } else if (input.GetMouseButton(MouseButton::Right)) {
            const engine::Vec2 delta = pointer - touchStartPos;
            if (delta.Length() > TapThresholdDistance) {
                Drag(delta);
                touchStartPos = pointer;
            }
        }
        if (s.CanMoveMap && s.CanScroll) {
            mouseWheel = input.MouseScrollDelta().y * kWheelAxisPerNotch;
            // This runs with a wheel value of 0 too, which lets the bounds pick up a changed
            // maxSize and arms the scroll tutorial before the wheel turns.
            ZoomFunc(mouseWheel);
        }
        KeyboardMove();
        previousTouch_.reset();
    } else if (touches.size() == 1) {
        const engine::Touch& touch = touches.front();
        if (touch.phase == engine::TouchPhase::Began) {
            touchStartPos = touch.position;
            touchStartTime = now;
            isDragging = false;
        } else if (touch.phase == engine::TouchPhase::Moved) {
            // The threshold is measured from where the finger came down, but the drag from its
            // last position, so the map moves by one frame's travel and not by the whole distance
            // so far.
            if ((touch.position - touchStartPos).Length() > TapThresholdDistance) {
                isDragging = true;
                if (previousTouch_) Drag(touch.position - *previousTouch_);
            }
        }
        // A short touch that did not drag is a tap, which belongs to the input loop.
        previousTouch_ = touch.position;
    } else if (touches.size() == 2) {
        const float distance = (touches[0].position - touches[1].position).Length();
        if (!isPinching) {
            isPinching = true;
            initialPinchDistance = distance;
            initialZoom = Size();
        } else if (std::fabs(initialPinchDistance) > 1e-6f && distance > 1e-6f) {
            // The size is scaled from the start of the pinch, so rounding does not build up over
            // frames. Starting at zoom 10 with fingers 200 pixels apart, spreading them to 400
            // gives 10 * 200 / 400 = 5, which is closer in.
            SetSize(std::clamp(initialZoom * initialPinchDistance / distance, s.minSize, s.maxSize));
        }
        // Without this, lifting one finger would drag the map by the gap between the old position
        // and the remaining finger.
        previousTouch_.reset();
    }
}

void CameraManager::Drag(engine::Vec2 pixels) {
    CameraState& s = State();
    // The glide is cancelled before the checks, so even a refused drag stops it.
    s.TargetObj.reset();
    if (!s.CanClickMap || Ask(context_.Get<ViewHooks>().MapEditWindowClass.FollowTile)) return;
    MoveCamera(pixels.x, pixels.y, true);
    ChecnkMapMove();
}

void CameraManager::MoveCamera(float dx, float dy, bool fromPointer) {
    CameraState& s = State();
    const ViewHooks& hooks = context_.Get<ViewHooks>();
    if (engine::kIsMobilePlatform) {
        const auto refuse = [&](const char* text) {
            game::Trace(context_, text);
            if (hooks.MobileTextClass.SetTxt) hooks.MobileTextClass.SetTxt(text);
        };
        if (!s.CanMoveMap) return refuse("CanMoveMap为false，禁止相机移动");
        if (Ask(hooks.ScrollViewClass.Scrolling)) return refuse("ScrollViewClass.Scrolling，禁止相机移动");
    } else if (!s.CanMoveMap) {
        game::Trace(context_, "CanMoveMap " + Bool(s.CanMoveMap) + " CanClickMap " + Bool(s.CanClickMap) + " return");
        return;
    }
    const float size = Size();
    engine::Vec2 move;
    if (fromPointer) {
        const engine::Camera* camera = Owner().GetComponent<engine::Camera>();
        if (!camera) return;
        // Subtracting the world point of the screen's origin removes the camera's own position and
        // leaves a pure displacement.
        const engine::Vec2 world = camera->ScreenToWorldPoint({dx, dy}) - camera->ScreenToWorldPoint({0, 0});
        // The minus sign moves the camera against the pointer, so the map goes along with it. At
        // size 10 and speed 2 the factor is -2.
        move = world * (-mouseDragSpeed * size / 10);
    } else if (engine::kIsMobilePlatform) {
        move = engine::Vec2{dx, dy} * (keyBoardSpeed * 10 / size);
    } else {
        // Keys move further when zoomed out: a full axis gives 2 units at size 10 and 1 unit at
        // size 5.
        move = engine::Vec2{dx, dy} * (mouseDragSpeed * size / 10);
    }
    // One move is held at a time: a second call before the next Update replaces the first and
    // starts again from the current position.
    pendingMove_ = Clamped(Position() + move);
}

void CameraManager::KeyboardMove() {
    const ViewHooks& hooks = context_.Get<ViewHooks>();
    const engine::InputState& input = Host().Input();
    if (Ask(hooks.IndustryOverviewWindowClass.IsCurrentPage)) return;
    const bool arrow = input.GetKeyDown(engine::Key::Left) || input.GetKeyDown(engine::Key::Right) ||
                       input.GetKeyDown(engine::Key::Up) || input.GetKeyDown(engine::Key::Down);
    // During a time machine replay an arrow key press does not pan the map.
    if (Ask(hooks.WatchModeFatherNodeClass.isInThisPage) && Ask(hooks.WatchModeFatherNodeClass.IsTimeMachine) && arrow) {
        return;
    }
    if (Ask(hooks.GlobalInputFocus.IsTyping)) return;
    if (axes_.Horizontal() == 0 && axes_.Vertical() == 0) return;
    if (!State().CanMoveMap) return;
    MoveCamera(axes_.Horizontal(), axes_.Vertical(), false);
    State().TargetObj.reset();
    cameraMoveMax();
    ChecnkMapMove();
}

// Only the sign of w decides the zoom step; its amount matters to the tutorial counter alone. From
// size 13.6 with a limit of 14, a negative w stops at 14 instead of 14.4.
void CameraManager::ZoomFunc(float w) {
    CameraState& s = State();
    float size = Size();
    // The limits hold: a step that would pass one stops on it.
    if (w < 0 && size <= s.maxSize) size = std::min(size + zoomSpeed, s.maxSize);
    if (w > 0 && size >= s.minSize) size = std::max(size - zoomSpeed, s.minSize);
    SetSize(size);
    cameraMoveMax();
    TutorialCameraFlags& tutorial = context_.Get<TutorialCameraFlags>();
    if (tutorial.Mouse_Wheel_Scroll) {
        // The value -1 means counting has not begun: this call sets it to 0 and leaves its own w
        // out. One later notch adds 1 and reaches the required distance.
        if (totalScrollDistance == -1) {
            totalScrollDistance = 0;
            s.isScrollingTutorialFinish = false;
        } else {
            totalScrollDistance += std::fabs(w);
            if (totalScrollDistance >= requiredScrollDistance) {
                s.isScrollingTutorialFinish = true;
                tutorial.Mouse_Wheel_Scroll = false;
            }
        }
    }
    if (w != 0) {
        SetPosition(Clamped(Position()));
        // The waiting move was clamped to the earlier bounds, so it has to be fitted to the new
        // ones as well.
        if (pendingMove_) pendingMove_ = Clamped(*pendingMove_);
    }
}

void CameraManager::OnPinch(float factor) { ZoomFunc(factor); }

void CameraManager::ChecnkMapMove() {
    TutorialCameraFlags& tutorial = context_.Get<TutorialCameraFlags>();
    // The camera's own travel, move by move: measured from a fixed point, panning near that point
    // would never end the step.
    const engine::Vec2 moved = Position() - LastPosition;
    // The position is stored even while detection is off, so travel from before the tutorial step
    // is not counted when it starts.
    LastPosition = Position();
    if (!tutorial.Start_Camera_Distance_Detection) return;
    // A move just asked for is still pending and not yet in Position(), so a later call counts it.
    AccumulatedDistance += moved.Length();
    game::Trace(context_, "AccumulatedDistance:" + std::to_string(AccumulatedDistance));
    if (AccumulatedDistance >= requiredDistance) {
        State().IsMoveFinish = true;
        tutorial.Start_Camera_Distance_Detection = false;
    }
}

void CameraManager::LateUpdate() { Glide(); }

void CameraManager::Glide() {
    CameraState& s = State();
    if (!s.TargetObj) return;
    const engine::Vec2 current = Position();
    const engine::Vec2 goal = *s.TargetObj + offset;
    // Each call covers a tenth of the remaining way: from 10 units off it moves 1, then 0.9,
    // slowing as it nears the goal.
    const engine::Vec2 p = Clamped(current + (goal - current) * std::clamp(smoothSpeed, 0.0f, 1.0f));
    SetPosition(p);
    // A pan still waiting would otherwise put the camera back at the next Update.
    pendingMove_.reset();
    // Exact comparison works because clamping returns the bound itself. A target outside both
    // bounds cannot be reached, so resting in a corner ends the glide too.
    const bool atCorner = std::fabs(p.x) == s.cameraMaxX && std::fabs(p.y) == s.cameraMaxY;
    if (atCorner || (p - *s.TargetObj).Length() < 0.1f) s.TargetObj.reset();
}

}  // namespace veltrane::view
