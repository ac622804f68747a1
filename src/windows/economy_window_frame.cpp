#include "windows/economy_window_frame.h"

#include "kit/kit.h"
#include "localisation/language_data.h"
#include "ui/window_tool.h"

namespace veltrane::windows {

PlayerServices::PlayerServices(game::GameContext& context)
    : texts_(localisation::LanguageOf(context).Current()), services_(context.Get<economy::EconomyServices>()) {
    services_.texts = &texts_;
}

engine::Object& EconomyWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot,
                              std::string_view name, std::string titleKey, kit::Vec2 size,
                              std::vector<kit::Declared> children) {
    namespace decl = kit::decl;
    using engine::ui::TextValue;
    engine::Object& window = kit::ShadedWindow(engine, windowRoot, std::string(name));
    children.insert(children.begin(),
                    {decl::Label("Title", TextValue::Key(std::move(titleKey)), {.size = 40, .fit = true})
                         .At({0.5f, 0}, {0, 24}, {size.x - 200, 60}),
                     decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64})});
    kit::Build(engine, window, decl::Panel("Bg", std::move(children)).At({0.5f, 0.5f}, {0, 0}, size));
    kit::OnClick(window, "Bg/CloseButton", [&context, name = std::string(name)] { ui::WindowTool::CloseWindow(context, name); });
    return window;
}

}  // namespace veltrane::windows
