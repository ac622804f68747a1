#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"

#include <string>
#include <string_view>

namespace veltrane::engine {
class Engine;
class Object;
struct Sprite;
namespace ui {
class ScrollRect;
}
}  // namespace veltrane::engine

namespace veltrane::ui {

// Puts its text on the clipboard when its button is clicked, and says so in an alert.
class CopyTextClass final : public engine::Component {
public:
    std::string textToCopy;
    static void Copy(game::GameContext& context, engine::Engine& engine, const std::string& text);

protected:
    void Awake() override;
};

// On a desktop screen narrower than 3:2, shrinks its panel (and its children).
class AutoResolutionScaler final : public engine::Component {
public:
    float Scale = 0.78f;
    float ChildScale = 0.85f;
    bool IsChangeChildScale = false;

protected:
    void Awake() override;
};

// The game's own mouse cursor: one for the whole run (a second one removes its object), the
// system's again once none is left.
class CustomCursor final : public engine::Component {
public:
    const engine::Sprite* cursorTexture = nullptr;
    engine::Vec2i hotSpot;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool counted_ = false;
};

// Lets the player drag a window by pressing on it (desktop only); its edge may reach 60 % of the
// canvas's size from the anchor on each side.
class DraggableWindow final : public engine::Component {
public:
    // The anchored position the window takes for a pointer at `pointer` (canvas units from the
    // anchor point, y down).
    static engine::Vec2 Clamped(engine::Vec2 wanted, engine::Vec2 size, engine::Vec2 pivot, engine::Vec2 canvas);

protected:
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

private:
    engine::Vec2 AnchorPoint() const;
    engine::Vec2 pointerOffset_;
    bool dragging_ = false;
};

// Matches the canvas to the screen's height when the screen is at least 16:9, else its width, so
// wide screens keep the layout's height and narrow ones its width.
class DynamicCanvasScaler final : public engine::Component {
public:
    float minimumAspectRatio = 1.7777777f;
    static float MatchFor(engine::Vec2i screen, float minimumAspectRatio);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();
    engine::Vec2i applied_;
};

// Keeps the parent of the tile highlight copies where the move tool finds it.
class GetStaticObjTool final : public engine::Component {
public:
    engine::WeakRef<engine::Object> CopyNode;

protected:
    void Awake() override;
};

// Grows an icon under the pointer to 1.4 times its size, easing a sixth of the way a frame at 60
// frames a second, and shrinks it back on leaving or a click.
class IconScaleOnHover final : public engine::Component {
public:
    float hoverScale = 1.4f;
    float scaleSpeed = 10;

protected:
    void Start() override;
    void Update() override;
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
    void OnPointerClick(const engine::PointerEventData&) override;

private:
    engine::Vec2 originalScale_{1, 1};
    engine::Vec2 targetScale_{1, 1};
    bool isHovering_ = false;
};

// On mobile, sets its panel's scale (and its children's).
class MobileScaleChange final : public engine::Component {
public:
    float NewScale = 1;
    bool ChangeChild = false;
    float ChildScale = 1;

protected:
    void Awake() override;
};

// The on-screen debug text: the last 30 lines given to SetTxt.
class MobileTextClass final : public engine::Component {
public:
    static constexpr std::size_t kLines = 30;
    static void SetTxt(game::GameContext& context, std::string_view NewTxt);

protected:
    void Update() override;
};

// On mobile, shows or hides its object as set.
class MobileUnActive final : public engine::Component {
public:
    bool ActiveState = false;

protected:
    void Awake() override;
};

// A diagnostic for scene set-up: traces when its object is shown or hidden and when its sprite
// changes.
class ObjDetectClass final : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool lastEnabled_ = false;
    std::string lastSpriteName_;
};

// The pointer over this panel counts as over a special panel (WindowFatherNodeClass.InSomeSpecialUI).
class SetSpecialUI final : public engine::Component {
public:
    static void SwithInSomeSpecialUI(game::GameContext& context, bool on);

protected:
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
};

// Whether the player is typing: the focused object holds an input field.
class GlobalInputFocus final : public engine::Component {
public:
    static bool IsTyping(game::GameContext& context);

protected:
    void Update() override;
};

// On a scroll view: tells the map that a list is being dragged, and sets the interface's drag
// threshold to 20 px.
class ScrollViewClass final : public engine::Component {
public:
    static constexpr float kDragThreshold = 20;
    static bool Scrolling(game::GameContext& context);
    void OnArchiveListGenerated(int TargetCount, int TotalCount);
    void ScrollToPosition(float position);

protected:
    void Start() override;
    void OnBeginDrag(const engine::PointerEventData&) override;
    void OnEndDrag(const engine::PointerEventData&) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool isDragging_ = false;
};

// A handle that moves its parent panel with the pointer.
class MoveBlockClass final : public engine::Component {
public:
    void PointDragOverWrite(engine::Vec2 pointer);
    void PointDropOverWrite();

protected:
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData&) override { PointDropOverWrite(); }
};

// How many game cursors live (CustomCursor).
struct CursorState {
    int live = 0;
};

struct SceneTool {
    static bool IsGameScene(engine::Engine& engine);
    static bool IsAuthor(engine::Engine& engine);
};

struct ScrollViewTool {
    // Index 0 at the top.
    static void SetPosition(int NowIndex, int TotalCount, engine::ui::ScrollRect& scrollView);
};

}  // namespace veltrane::ui
