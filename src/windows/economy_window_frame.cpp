/*
 * Builds the panel and the list line from kit declarations and hands the finished objects back.
 * EconomyWindow places its caller's children in the panel after its own title and close button.
 * ProjectLine makes a line whose texts are still blank, so the caller fills its nodes by name, and
 * LinePicture supplies a sprite for a line's icon. Nothing is kept here between calls.
 */
#include "windows/economy_window_frame.h"

#include "engine/ui/graphic.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "ui/game_object_extension.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"

namespace veltrane::windows {

engine::Object& EconomyWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot,
                              std::string_view name, std::string titleKey, kit::Vec2 size,
                              std::vector<kit::Declared> children) {
    namespace decl = kit::decl;
    using engine::ui::TextValue;
    engine::Object& window = kit::ShadedWindow(engine, windowRoot, std::string(name));
    // The title and the button become the first of the panel's children. The title's width leaves
    // 100 free on either side, and the button needs 16 + 72 = 88 of it: a panel 1400 wide gets a
    // title of 1200.
    children.insert(children.begin(),
                    {decl::Label("Title", TextValue::Key(std::move(titleKey)), {.size = 40, .fit = true})
                         .At({0.5f, 0}, {0, 24}, {size.x - 200, 60}),
                     decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64})});
    kit::Build(engine, window, decl::Panel("Bg", std::move(children)).At({0.5f, 0.5f}, {0, 0}, size));
    // The handler outlives this call, so it owns a copy of the name that the view points to. The
    // context is held by reference and must outlive the window.
    kit::OnClick(window, "Bg/CloseButton", [&context, name = std::string(name)] { ui::WindowTool::CloseWindow(context, name); });
    return window;
}

const engine::Sprite* LinePicture(game::GameContext& context, engine::Engine& engine, std::string_view picture,
                                  std::string_view icon) {
    // The icon is also tried when a picture was named but not found. With both names empty the
    // result is null, so callers must be ready for a line without a picture.
    const engine::Sprite* sprite = picture.empty() ? nullptr : ui::FindResource::Image(engine, picture);
    if (!sprite && !icon.empty()) sprite = ui::ImageCache::GetIcon(context, engine, icon);
    return sprite;
}

engine::Object& ProjectLine(engine::Engine& engine, engine::Object& content, const std::string& name) {
    namespace decl = kit::decl;
    using engine::ui::TextValue;
    using kit::Style;
    kit::Declared declared = decl::FlatButton(name, TextValue::Literal(""), Style::kPageDark);
    // StartBtn and CancelBtn share one place, as ProgressBar and ProgressBg do. The buttons reach
    // 24 + 168 = 192 in from the right edge, which keeps them clear of the state and the bar,
    // whose right edges stand 224 in.
    declared.children = {
            decl::Fill("Icon", {1, 1, 1, 1}).At({0, 0.5f}, {20, 0}, {96, 96}),
            decl::Label("Name", TextValue::Literal(""), LeftText(30, kit::ColorData::TextYellow)).At({0, 0}, {136, 8}, {800, 44}),
            decl::Label("Introduce", TextValue::Literal(""), LeftText(22)).At({0, 0}, {136, 52}, {900, 40}),
            decl::Label("Cost", TextValue::Literal(""), LeftText(22, kit::ColorData::TextLightGray)).At({0, 0}, {136, 92}, {900, 36}),
            decl::Label("State", TextValue::Literal(""), {.size = 22, .colour = Style::kTextOnDark, .fit = true})
                .At({1, 0}, {-224, 12}, {180, 72}),
            decl::Fill("ProgressBg", Style::kHudBarTrack).At({1, 0}, {-224, 96}, {180, 14}),
            decl::Fill("ProgressBar", kit::ColorData::ProgressGreen).At({1, 0}, {-224, 96}, {180, 14}),
            decl::FlatButton("StartBtn", TextValue::Key("开始")).At({1, 0.5f}, {-24, 0}, {168, 72}),
            decl::FlatButton("CancelBtn", TextValue::Key("取消"), Style::kButtonDanger).At({1, 0.5f}, {-24, 0}, {168, 72}),
    };
    engine::Object& line = kit::Build(engine, content, std::move(declared).Size({kProjectLineWidth, 136}));
    // The bar shows progress through its horizontal fill, so its rectangle stays the same size as
    // the track under it.
    auto* bar = line.Find("ProgressBar")->GetComponent<engine::ui::Image>();
    bar->SetType(engine::ui::Image::Type::Filled);
    bar->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    return line;
}

}  // namespace veltrane::windows
