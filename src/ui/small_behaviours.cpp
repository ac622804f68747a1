/*
 * Small components that each give one object a single behaviour, with a few static helpers beside
 * them. What other code needs to know goes into the game context: InputGuards holds the typing,
 * scrolling and dragging flags, the drag gap and the debug text, while CursorState and
 * WindowStackState hold the cursor count and the special-panel flag. Pointer and frame callbacks
 * write those values, and static functions such as IsTyping and Scrolling read them back without
 * needing an instance. The scaling components act once, when they awake, except the canvas scaler
 * and the hover icon, which check again as frames pass.
 */
#include "ui/small_behaviours.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/object.h"
#include "engine/pointer_events.h"
#include "engine/pointer_system.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "localisation/language_data.h"
#include "ui/event_manager.h"
#include "ui/game_log.h"
#include "ui/ui_state.h"

#include <algorithm>
#include <cmath>

namespace veltrane::ui {

using engine::Object;
using engine::Vec2;
namespace eui = engine::ui;

namespace {

bool IsMobile(const engine::Component& component) { return game::ContextOf(component).Get<game::PlatformSwitches>().IsMobile; }

// Sets the scale outright instead of multiplying it, and reaches direct children only; a child
// without a RectTransform is passed over.
void ScaleChildren(Object& object, float scale) {
    for (Object* child : object.Children()) {
        if (auto* rect = child->GetComponent<eui::RectTransform>()) rect->SetScale(scale);
    }
}

}  // namespace

// With no Application to own a system clipboard, the text goes to the interface's spare one. The
// alert appears either way.
void CopyTextClass::Copy(game::GameContext& context, engine::Engine& engine, const std::string& text) {
    if (engine::Application* app = engine.App()) {
        app->SetClipboard(text);
    } else {
        engine.Ui().SpareClipboard() = text;
    }
    EventManager::AddAlert(context, localisation::LanguageOf(context).trans("已复制到剪切板: ") + text, -1, -1, -1,
                           "确定", false);
}

void CopyTextClass::Awake() {
    auto* button = Owner().GetComponent<eui::Button>();
    if (!button) return;
    // textToCopy is read at the click, so a text set after Awake is the one copied.
    button->onClick().AddListener([this] { Copy(game::ContextOf(*this), Host(), textToCopy); });
}

void CustomCursor::Awake() {
    CursorState& cursors = game::ContextOf(*this).Get<CursorState>();
    // The duplicate leaves before counted_ is set, so its own OnDestroy does not lower the count
    // that belongs to the first cursor.
    if (cursors.live > 0) {
        Host().Destroy(Owner());
        return;
    }
    ++cursors.live;
    counted_ = true;
    // The root is kept, not just this object, because a kept child would still go with a parent
    // that the scene change removes.
    Host().DontDestroyOnLoad(Owner().Root());
}

void CustomCursor::Start() {
    engine::Application* app = Host().App();
    if (app && cursorTexture && cursorTexture->image) app->SetCursor(cursorTexture->image.get(), hotSpot);
}

void CustomCursor::OnDestroy() {
    if (!counted_) return;
    CursorState& cursors = game::ContextOf(*this).Get<CursorState>();
    // Only the last counted cursor hands the pointer back to the system.
    if (--cursors.live == 0) {
        if (engine::Application* app = Host().App()) app->SetCursor(nullptr, {});
    }
}

void AutoResolutionScaler::Awake() {
    const engine::Vec2i screen = Host().ScreenSize();
    // The height is tested before the division. 1280x1024 gives 1.25 and is scaled; 1920x1080
    // gives about 1.78 and is left alone.
    if (IsMobile(*this) || screen.y <= 0 || float(screen.x) / float(screen.y) >= 1.5f) return;
    if (auto* rect = Owner().GetComponent<eui::RectTransform>()) rect->SetScale(Scale);
    if (IsChangeChildScale) ScaleChildren(Owner(), ChildScale);
}

// Each bound is the pivot's position when one window edge touches its limit. For a canvas 1000
// wide and a window 400 wide with pivot 0.5, x runs from 200 - 600 = -400 to 600 - 200 = 400,
// which puts the outer edges at -600 and 600.
Vec2 DraggableWindow::Clamped(Vec2 wanted, Vec2 size, Vec2 pivot, Vec2 canvas) {
    const float x = std::clamp(wanted.x, size.x * pivot.x - 0.6f * canvas.x, 0.6f * canvas.x - (size.x - size.x * pivot.x));
    const float y = std::clamp(wanted.y, size.y * pivot.y - 0.6f * canvas.y, 0.6f * canvas.y - (size.y - size.y * pivot.y));
    return {x, y};
}

// Finds where an anchored position of zero lies on the canvas, by taking the anchored position
// from the pivot's place. With a left edge at 100, width 400, pivot 0.5 and anchored x 50, that is
// 300 - 50 = 250. The rect is used unchecked, so callers must have found it first.
Vec2 DraggableWindow::AnchorPoint() const {
    auto* rect = Owner().GetComponent<eui::RectTransform>();
    const engine::Rect r = rect->CanvasRect();
    const Vec2 pivot = rect->Pivot();
    const Vec2 at{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    return at - rect->AnchoredPosition();
}

void DraggableWindow::OnPointerDown(const engine::PointerEventData& data) {
    auto* rect = Owner().GetComponent<eui::RectTransform>();
    eui::Canvas* canvas = rect ? rect->OwnerCanvas() : nullptr;
    if (!canvas) return;
    // Stores how far the pointer is from the pivot, so the window does not jump to the pointer.
    // With the pivot at 300 and the anchor point at 250, a press at 340 stores 40; a drag to 400
    // then asks for 400 - 250 - 40 = 110, and the pivot lands at 360.
    pointerOffset_ = canvas->ScreenToCanvas(data.position) - AnchorPoint() - rect->AnchoredPosition();
    dragging_ = true;
}

void DraggableWindow::OnDrag(const engine::PointerEventData& data) {
    auto* rect = Owner().GetComponent<eui::RectTransform>();
    eui::Canvas* canvas = rect ? rect->OwnerCanvas() : nullptr;
    // A drag counts only after a press that found a canvas. Mobile is ruled out here, not at the
    // press.
    if (!dragging_ || !canvas || IsMobile(*this)) return;
    const Vec2 wanted = canvas->ScreenToCanvas(data.position) - AnchorPoint() - pointerOffset_;
    rect->SetAnchoredPosition(Clamped(wanted, rect->Size(), rect->Pivot(), canvas->Size()));
}

void DraggableWindow::OnPointerUp(const engine::PointerEventData&) { dragging_ = false; }

// The default ratio lies just under 16/9, so 1920x1080 passes and gives 1 (height), while
// 1280x1024 gives 0 (width). A screen without height gives 1 and avoids the division.
float DynamicCanvasScaler::MatchFor(engine::Vec2i screen, float minimumAspectRatio) {
    if (screen.y <= 0) return 1;
    return float(screen.x) / float(screen.y) >= minimumAspectRatio ? 1.0f : 0.0f;
}

void DynamicCanvasScaler::OnEnable() { Apply(); }

void DynamicCanvasScaler::LateUpdate() {
    // A window the player resizes changes the screen's shape.
    if (Host().ScreenSize() != applied_) Apply();
}

void DynamicCanvasScaler::Apply() {
    // Recorded even when there is no canvas, so LateUpdate calls Apply once for a new size and not
    // on every frame.
    applied_ = Host().ScreenSize();
    if (auto* canvas = Owner().GetComponent<eui::Canvas>()) {
        canvas->SetMatchWidthOrHeight(MatchFor(applied_, minimumAspectRatio));
        Host().Ui().MarkChanged();
    }
}

void GetStaticObjTool::Awake() { game::ContextOf(*this).Get<InputGuards>().CopyNodeObj = CopyNode; }

// The scale found here becomes the resting size. One set on the rect later is eased away again by
// Update, which pulls towards targetScale_.
void IconScaleOnHover::Start() {
    if (auto* rect = Owner().GetComponent<eui::RectTransform>()) originalScale_ = targetScale_ = rect->Scale();
}

void IconScaleOnHover::Update() {
    auto* rect = Owner().GetComponent<eui::RectTransform>();
    if (!rect) return;
    // The cap of 1 makes a slow frame land on the target instead of passing it. At scaleSpeed 10 a
    // frame of 1/60 s covers a sixth of the gap, so 1 goes to about 1.067 on the way to 1.4; a
    // frame of 0.1 s or longer covers all of it.
    const float step = std::min(1.0f, float(Host().Clock().DeltaTime()) * scaleSpeed);
    const Vec2 scale = rect->Scale();
    if (scale == targetScale_) return;
    rect->SetScale(scale + (targetScale_ - scale) * step);
}

void IconScaleOnHover::OnPointerEnter(const engine::PointerEventData&) {
    targetScale_ = originalScale_ * hoverScale;
    isHovering_ = true;
}

void IconScaleOnHover::OnPointerExit(const engine::PointerEventData&) {
    targetScale_ = originalScale_;
    isHovering_ = false;
}

// The icon shrinks though the pointer may still be over it, and grows again only at the next
// enter.
void IconScaleOnHover::OnPointerClick(const engine::PointerEventData&) {
    targetScale_ = originalScale_;
    isHovering_ = false;
}

// The counterpart of AutoResolutionScaler, which returns on mobile, so under one platform setting
// only one of the two acts.
void MobileScaleChange::Awake() {
    if (!IsMobile(*this)) return;
    if (auto* rect = Owner().GetComponent<eui::RectTransform>()) rect->SetScale(NewScale);
    if (ChangeChild) ScaleChildren(Owner(), ChildScale);
}

void MobileTextClass::SetTxt(game::GameContext& context, std::string_view NewTxt) {
    std::string& text = context.Get<InputGuards>().MobileText;
    text += "\n";
    text += NewTxt;
    // Lines are newlines plus one. Starting from empty text, the first call leaves an empty line
    // on top, and the 30th makes 31 lines and drops it. One call removes at most one line, so the
    // cap relies on NewTxt being a single line.
    if (std::count(text.begin(), text.end(), '\n') + 1 > static_cast<std::ptrdiff_t>(kLines)) {
        text.erase(0, text.find('\n') + 1);
    }
}

void MobileTextClass::Update() {
    if (auto* text = Owner().GetComponent<eui::Text>()) {
        const std::string& shown = game::ContextOf(*this).Get<InputGuards>().MobileText;
        // The label is touched only when the text differs, not on every frame.
        if (text->Shown() != shown) text->SetLiteral(shown);
    }
}

void MobileUnActive::Awake() {
    if (!IsMobile(*this)) return;
    Owner().SetActive(ActiveState);
    GameLog::OnlyPrint(game::ContextOf(*this), "MobileUnActive: " + Owner().Name());
}

void ObjDetectClass::OnEnable() { GameLog::OnlyPrint(game::ContextOf(*this), Owner().Name() + "被打开"); }
void ObjDetectClass::OnDisable() { GameLog::OnlyPrint(game::ContextOf(*this), Owner().Name() + "被关闭"); }

void ObjDetectClass::Update() {
    auto* renderer = Owner().GetComponent<engine::SpriteRenderer>();
    if (!renderer) return;
    // lastEnabled_ starts false, so a renderer that is enabled from the start is traced once at
    // the first Update.
    if (renderer->Enabled() != lastEnabled_) {
        lastEnabled_ = renderer->Enabled();
        GameLog::OnlyPrint(game::ContextOf(*this), Owner().Name() + (lastEnabled_ ? " 渲染开启" : " 渲染关闭"));
    }
    // No sprite counts as an empty name, so removing the sprite is traced as a change too.
    const std::string name = renderer->GetSprite() ? renderer->GetSprite()->name : std::string();
    if (name != lastSpriteName_) {
        lastSpriteName_ = name;
        GameLog::OnlyPrint(game::ContextOf(*this), Owner().Name() + " 图片: " + name);
    }
}

// All panels share one flag, so the latest enter or exit decides it.
void SetSpecialUI::SwithInSomeSpecialUI(game::GameContext& context, bool on) {
    context.Get<WindowStackState>().InSomeSpecialUI = on;
}
void SetSpecialUI::OnPointerEnter(const engine::PointerEventData&) { SwithInSomeSpecialUI(game::ContextOf(*this), true); }
void SetSpecialUI::OnPointerExit(const engine::PointerEventData&) { SwithInSomeSpecialUI(game::ContextOf(*this), false); }

bool GlobalInputFocus::IsTyping(game::GameContext& context) { return context.Get<InputGuards>().IsTyping; }

// Works the flag out afresh each frame, and no focus gives false. IsTyping therefore answers with
// the state of the last Update.
void GlobalInputFocus::Update() {
    Object* focused = Host().Pointer().Focused();
    game::ContextOf(*this).Get<InputGuards>().IsTyping = focused && focused->GetComponent<eui::InputField>();
}

bool ScrollViewClass::Scrolling(game::GameContext& context) { return context.Get<InputGuards>().Scrolling; }

void ScrollViewClass::Start() { Host().Pointer().SetDragThreshold(kDragThreshold); }

void ScrollViewClass::OnBeginDrag(const engine::PointerEventData&) {
    isDragging_ = true;
    game::ContextOf(*this).Get<InputGuards>().Scrolling = true;
}

void ScrollViewClass::OnEndDrag(const engine::PointerEventData&) {
    isDragging_ = false;
    game::ContextOf(*this).Get<InputGuards>().Scrolling = false;
}

// A list hidden in the middle of a drag must not leave the shared flag set, whether or not an end
// of drag follows.
void ScrollViewClass::OnDisable() {
    isDragging_ = false;
    game::ContextOf(*this).Get<InputGuards>().Scrolling = false;
}

void ScrollViewClass::OnDestroy() { game::ContextOf(*this).Get<InputGuards>().Scrolling = false; }

void ScrollViewClass::OnArchiveListGenerated(int TargetCount, int TotalCount) {
    if (TotalCount <= 0) return;
    // Counts from one: target 0 of 10 gives 0.9 and target 9 gives 0, the bottom.
    ScrollToPosition(1 - float(TargetCount + 1) / float(TotalCount));
}

void ScrollViewClass::ScrollToPosition(float position) {
    if (auto* scroll = Owner().GetComponent<eui::ScrollRect>()) {
        scroll->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
    }
}

void MoveBlockClass::PointDragOverWrite(Vec2 pointer) {
    InputGuards& guards = game::ContextOf(*this).Get<InputGuards>();
    Object* parent = Owner().Parent();
    auto* rect = parent ? parent->GetComponent<eui::RectTransform>() : nullptr;
    eui::Canvas* canvas = rect ? rect->OwnerCanvas() : nullptr;
    if (!canvas) return;
    guards.Draging = true;
    const Vec2 at = canvas->ScreenToCanvas(pointer);
    // A gap of almost zero means that none has been taken for this drag. The first event stores
    // it, say pointer 300 - panel 100 = 200; with the pointer at 320 the panel then moves to 120.
    if (guards.Vector3Gap.x * guards.Vector3Gap.x + guards.Vector3Gap.y * guards.Vector3Gap.y < 1e-10f) {
        guards.Vector3Gap = at - rect->AnchoredPosition();
    }
    rect->SetAnchoredPosition(at - guards.Vector3Gap);
}

// Clearing the gap makes the next drag measure its own; with the old one left in place, the panel
// would jump.
void MoveBlockClass::PointDropOverWrite() {
    InputGuards& guards = game::ContextOf(*this).Get<InputGuards>();
    guards.Vector3Gap = {};
    guards.Draging = false;
}

void MoveBlockClass::OnDrag(const engine::PointerEventData& data) { PointDragOverWrite(data.position); }

bool SceneTool::IsGameScene(engine::Engine& engine) { return engine.Scenes().ActiveSceneName() == "GameScene"; }
bool SceneTool::IsAuthor(engine::Engine& engine) { return engine.Scenes().ActiveSceneName() == "Author"; }

void ScrollViewTool::SetPosition(int NowIndex, int TotalCount, eui::ScrollRect& scrollView) {
    if (TotalCount <= 1) return;
    // Unlike OnArchiveListGenerated, this reaches both ends: of 5 entries, index 0 gives 1, index
    // 2 gives 0.5 and index 4 gives 0. A single entry returns early, which also avoids dividing by
    // zero.
    scrollView.SetVerticalNormalizedPosition(std::clamp(1 - float(NowIndex) / float(TotalCount - 1), 0.0f, 1.0f));
}

}  // namespace veltrane::ui
