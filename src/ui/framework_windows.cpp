/*
 * Builds the object tree that a scene's windows live in, then hands back its canvas and window
 * root. BuildUiScene makes parents before children, and siblings in drawing order, so a later
 * sibling lies over an earlier one. The alert and confirm windows share the frame made by Dialog
 * and add their own buttons, while the tips window has a lighter frame of its own. Clicks go to
 * static methods that get the game context, which the handlers hold by reference, so the context
 * must outlive these objects. The roots and the tips window are also recorded in the context,
 * where other code can find them.
 */
#include "ui/framework_windows.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "kit/window_ids.h"
#include "ui/confirm_window.h"
#include "ui/event_manager.h"
#include "ui/small_behaviours.h"
#include "ui/templates.h"
#include "ui/tips_window.h"
#include "kit/kit.h"
#include "ui/ui_manager.h"
#include "ui/ui_state.h"
#include "ui/window_tool.h"

namespace veltrane::ui {

using engine::Object;
namespace eui = engine::ui;

namespace {

// For nodes known to carry a text, such as labels from the kit: the pointer is dereferenced
// unchecked.
eui::Text& TextOf(Object& node) { return *node.GetComponent<eui::Text>(); }

// The panel of a dialog, its text "MainText" above the buttons.
Object& Dialog(engine::Engine& engine, Object& root, std::string_view name) {
    Object& window = kit::Node(engine, root, std::string(name));
    window.SetTag(std::string(kWindowTag));
    // A press on the dialog is never the map's, nor is the release after its button closed it.
    kit::Fill(engine, window, "Dimmer", kit::Style::kDimmer).SetTag("NoMoveAndNoClick");
    Object& bg = kit::Place(kit::Panel(engine, window, "Bg"), {0.5f, 0.5f}, {0, 0}, {760, 330});
    Object& text = kit::Label(engine, window, "MainText", eui::TextValue(), kit::Style::kTextSize);
    // A child of the window, not of the panel, made after the panel so that it lies over it. Y
    // grows downwards: the box spans from 100 units above the centre to 20 below, leaving the
    // panel's lower part to the buttons.
    kit::Place(text, {0.5f, 0.5f}, {0, -40}, {680, 120});
    TextOf(text).SetAlignment({0.5f, 0.5f});
    (void)bg;
    return window;
}

Object& AlertWindow(engine::Engine& engine, Object& root, game::GameContext& context) {
    Object& window = Dialog(engine, root, kit::kAlertWindow);
    // Dialog returns the window, so the panel is looked up by name; renaming "Bg" there would
    // leave a null dereference here and in ConfirmWindow.
    Object& ok = kit::Button(engine, *window.Find("Bg"), "OKButton", eui::TextValue::Key("确定"));
    kit::Place(ok, {0.5f, 1}, {0, -28}, {220, 64});
    ok.GetComponent<eui::Button>()->onClick().AddListener([&context] { AlertWindowClass::ClickComfirmButton(context); });
    window.AddComponent<AlertWindowClass>();
    // Hidden until there is an alert, or its dimmer would cover the scene from the start.
    window.SetActive(false);
    return window;
}

// Both buttons call the same method, and only the flag tells it the answer: true for OK, false for
// cancel.
Object& ConfirmWindow(engine::Engine& engine, Object& root, game::GameContext& context) {
    Object& window = Dialog(engine, root, kit::kConfirmWindow);
    Object& bg = *window.Find("Bg");
    Object& ok = kit::Button(engine, bg, "OKButton", eui::TextValue::Key("确定"));
    // The centres at -130 and 130 with a width of 220 leave a gap of 40 between the buttons: one
    // ends at -20, the other begins at 20.
    kit::Place(ok, {0.5f, 1}, {-130, -28}, {220, 64});
    ok.GetComponent<eui::Button>()->onClick().AddListener([&context] { ConfirmWindowClass::ClickButton(context, true); });
    Object& cancel = kit::Button(engine, bg, "CancelButton", eui::TextValue::Key("取消"), kit::Style::kButtonQuiet);
    kit::Place(cancel, {0.5f, 1}, {130, -28}, {220, 64});
    cancel.GetComponent<eui::Button>()->onClick().AddListener(
        [&context] { ConfirmWindowClass::ClickButton(context, false); });
    window.AddComponent<ConfirmWindowClass>();
    window.SetActive(false);
    return window;
}

Object& TipsWindow(engine::Engine& engine, Object& root, game::GameContext& context) {
    Object& window = kit::Node(engine, root, std::string(kit::kTipsWindow));
    window.SetTag(std::string(kWindowTag));
    // Parked out of sight until something positions it: half the reference height is 540, so an
    // image 60 high at -1000 lies well above the screen.
    kit::Place(window, {0.5f, 0.5f}, {-1000, -1000}, {0, 0});
    Object& image = kit::Place(kit::Panel(engine, window, "Image", kit::Style::kTip), {0.5f, 0.5f}, {0, 0}, {200, 60});
    // A tip that caught the pointer could come between it and the item the tip describes.
    image.GetComponent<eui::Image>()->SetRaycastTarget(false);
    Object& text = kit::Label(engine, image, "Text", eui::TextValue(), kit::Style::kSmallTextSize,
                              kit::Style::kTextOnDark);
    kit::Rect(text).Stretch(8, 8, 8, 8);
    // Lines break only where the text itself does, not at the 184 units that the 200 wide image
    // leaves between its margins.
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

    // The notice lines stand over the map and the HUD but under every window: they go by
    // themselves, and over a window they hid its header for seconds. The first line comes under
    // the HUD's warning button.
    Object& notices = kit::Place(kit::Node(engine, canvas, "OneTimeMessage"), {0.5f, 0}, {0, 136}, {900, 240});
    auto& group = notices.AddComponent<eui::LayoutGroup>();
    group.SetSpacing(6);
    group.SetChildAlignment({0.5f, 0});
    // The event manager below takes the same option, so notices and dialogs wait for the same
    // condition.
    notices.AddComponent<OneTimeMessageManager>().waitForGameScene = options.waitForGameScene;

    Object& root = kit::Node(engine, canvas, std::string(kWindowFatherNode));
    // The root's first child, so the windows added after it are drawn over it.
    Object& mask = kit::Fill(engine, root, "BlackMask", kit::Style::kDimmer);
    // This layer only dims. Blocking presses is left to each dialog's own "Dimmer".
    mask.GetComponent<eui::Image>()->SetRaycastTarget(false);
    mask.SetActive(false);
    auto& father = root.AddComponent<WindowFatherNodeClass>();
    father.BlackMask = mask;
    context.Get<UiRoots>().windowFatherNode = root;

    AlertWindow(engine, root, context);
    ConfirmWindow(engine, root, context);
    TipsWindow(engine, root, context);

    // Stands outside the canvas, so hiding the canvas doesn't stop the dispatch.
    Object& manager = engine.CreateObject("EventManager");
    manager.AddComponent<EventManagerComponent>().waitForGameScene = options.waitForGameScene;
    manager.AddComponent<GlobalInputFocus>();
    if (options.backKeys) manager.AddComponent<WindowBackKeys>();
    return {&canvas, &root};
}

}  // namespace veltrane::ui
