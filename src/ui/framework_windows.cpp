#include "ui/framework_windows.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/confirm_window.h"
#include "ui/event_manager.h"
#include "ui/small_behaviours.h"
#include "ui/templates.h"
#include "ui/tips_window.h"
#include "ui/ui_kit.h"
#include "ui/ui_manager.h"
#include "ui/ui_state.h"
#include "ui/window_tool.h"

namespace veltrane::ui {

using engine::Object;
namespace eui = engine::ui;

namespace {

eui::Text& TextOf(Object& node) { return *node.GetComponent<eui::Text>(); }

// The panel of a dialog, its text "MainText" above the buttons.
Object& Dialog(engine::Engine& engine, Object& root, const char* name) {
    Object& window = UiKit::Node(engine, root, name);
    window.SetTag(std::string(kWindowTag));
    UiKit::Fill(engine, window, "Dimmer", UiStyle::kDimmer);
    Object& bg = UiKit::Place(UiKit::Panel(engine, window, "Bg"), {0.5f, 0.5f}, {0, 0}, {760, 330});
    Object& text = UiKit::Label(engine, window, "MainText", eui::TextValue(), UiStyle::kTextSize);
    UiKit::Place(text, {0.5f, 0.5f}, {0, -40}, {680, 120});
    TextOf(text).SetAlignment({0.5f, 0.5f});
    (void)bg;
    return window;
}

Object& AlertWindow(engine::Engine& engine, Object& root, game::GameContext& context) {
    Object& window = Dialog(engine, root, "AlertWindow");
    Object& ok = UiKit::Button(engine, *window.Find("Bg"), "OKButton", eui::TextValue::Key("确定"));
    UiKit::Place(ok, {0.5f, 1}, {0, -28}, {220, 64});
    ok.GetComponent<eui::Button>()->onClick().AddListener([&context] { AlertWindowClass::ClickComfirmButton(context); });
    window.AddComponent<AlertWindowClass>();
    window.SetActive(false);
    return window;
}

Object& ConfirmWindow(engine::Engine& engine, Object& root, game::GameContext& context) {
    Object& window = Dialog(engine, root, "ConfirmWindow");
    Object& bg = *window.Find("Bg");
    Object& ok = UiKit::Button(engine, bg, "OKButton", eui::TextValue::Key("确定"));
    UiKit::Place(ok, {0.5f, 1}, {-130, -28}, {220, 64});
    ok.GetComponent<eui::Button>()->onClick().AddListener([&context] { ConfirmWindowClass::ClickButton(context, true); });
    Object& cancel = UiKit::Button(engine, bg, "CancelButton", eui::TextValue::Key("取消"), UiStyle::kButtonQuiet);
    UiKit::Place(cancel, {0.5f, 1}, {130, -28}, {220, 64});
    cancel.GetComponent<eui::Button>()->onClick().AddListener(
        [&context] { ConfirmWindowClass::ClickButton(context, false); });
    window.AddComponent<ConfirmWindowClass>();
    window.SetActive(false);
    return window;
}

Object& TipsWindow(engine::Engine& engine, Object& root, game::GameContext& context) {
    Object& window = UiKit::Node(engine, root, "TipsWindow");
    window.SetTag(std::string(kWindowTag));
    UiKit::Place(window, {0.5f, 0.5f}, {-1000, -1000}, {0, 0});
    Object& image = UiKit::Place(UiKit::Panel(engine, window, "Image", UiStyle::kTip), {0.5f, 0.5f}, {0, 0}, {200, 60});
    image.GetComponent<eui::Image>()->SetRaycastTarget(false);
    Object& text = UiKit::Label(engine, image, "Text", eui::TextValue(), UiStyle::kSmallTextSize, UiStyle::kTextOnDark);
    UiKit::Rect(text).Stretch(8, 8, 8, 8);
    TextOf(text).SetWrap(false);
    TextOf(text).SetAlignment({0, 0});
    window.AddComponent<TipsWindowClass>();
    // Known while hidden: a component of a hidden window wakes only when first shown.
    context.Get<TipsState>().ThisWindow = window;
    window.SetActive(false);
    return window;
}

}  // namespace

UiScene BuildUiScene(engine::Engine& engine, game::GameContext& context, UiSceneOptions options) {
    AttachUi(context, engine);
    GetPrefeb::Load(context, engine);
    Object& canvas = engine.CreateObject(std::string(kUICanvas));
    canvas.AddComponent<eui::RectTransform>();
    canvas.AddComponent<eui::Canvas>();
    canvas.AddComponent<DynamicCanvasScaler>();
    context.Get<UiRoots>().uiCanvas = canvas;

    Object& root = UiKit::Node(engine, canvas, std::string(kWindowFatherNode));
    Object& mask = UiKit::Fill(engine, root, "BlackMask", UiStyle::kDimmer);
    mask.GetComponent<eui::Image>()->SetRaycastTarget(false);
    mask.SetActive(false);
    auto& father = root.AddComponent<WindowFatherNodeClass>();
    father.BlackMask = mask;
    context.Get<UiRoots>().windowFatherNode = root;

    AlertWindow(engine, root, context);
    ConfirmWindow(engine, root, context);
    TipsWindow(engine, root, context);

    Object& notices = UiKit::Place(UiKit::Node(engine, canvas, "OneTimeMessage"), {0.5f, 0}, {0, 96}, {900, 240});
    auto& group = notices.AddComponent<eui::LayoutGroup>();
    group.SetSpacing(6);
    group.SetChildAlignment({0.5f, 0});
    notices.AddComponent<OneTimeMessageManager>().waitForGameScene = options.waitForGameScene;

    Object& manager = engine.CreateObject("EventManager");
    manager.AddComponent<EventManagerComponent>().waitForGameScene = options.waitForGameScene;
    manager.AddComponent<GlobalInputFocus>();
    if (options.backKeys) manager.AddComponent<WindowBackKeys>();
    return {&canvas, &root};
}

}  // namespace veltrane::ui
