/*
 * Builds the version-notes window and chooses which of its two credits panels is seen. Both panels
 * are made at the same place, and DeveloperWindowClass switches exactly one of them on whenever
 * their parent node is enabled.
 */
#include "windows/different_window.h"

#include "engine/system_info.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "ui/window_tool.h"

namespace veltrane::windows {
namespace {

using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

kit::Declared Credits(std::string name, std::string key) {
    return decl::Label(std::move(name), TextValue::Key(std::move(key)), {.size = 26, .colour = Style::kText, .fit = true})
        .At({0.5f, 1}, {0, -110}, {900, 60});
}

}  // namespace

void DeveloperWindowClass::OnEnable() {
    // The language is read at each enabling, so a change made while the window was closed shows at
    // the next opening.
    const bool chinese = localisation::LanguageOf(game::ContextOf(*this)).Language() == "SC";
    Owner().Find("SC")->SetActive(chinese);
    Owner().Find("EN")->SetActive(!chinese);
}

void BuildDifferentWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot) {
    engine::Object& window = kit::ShadedWindow(engine, windowRoot, std::string(kit::kDifferentWindow));
    // Read once, when the window is built, and passed as a literal so that it is not looked up as
    // a text key.
    TextValue version = TextValue::Literal("V-" + std::string(engine::VersionString()));
    kit::Build(engine, window,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key("版本说明"), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 20}, {800, 60}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
                   decl::Label("Version", std::move(version), {.size = 32, .colour = Style::kHeader, .fit = true})
                       .At({0.5f, 0}, {0, 100}, {600, 48}),
                   decl::Label("Text", TextValue::Key("DifferentWindowText"), {.size = 28, .colour = Style::kText, .align = {0.5f, 0}})
                       .At({0.5f, 0}, {0, 170}, {900, 260}),
                   decl::Node("Credits", {Credits("SC", "CreditsSC"), Credits("EN", "CreditsEN")}),
               }).At({0.5f, 0.5f}, {0, 0}, {1000, 640}));
    window.AddComponent<DifferentWindowClass>();
    // The component must sit on the "Credits" node itself, because it finds "SC" and "EN" relative
    // to its owner.
    window.Find("Bg/Credits")->AddComponent<DeveloperWindowClass>();
    // The handler holds the context by reference, so the context must outlive the window.
    kit::OnClick(window, "Bg/CloseButton", [&context] { ui::WindowTool::CloseWindow(context, kit::kDifferentWindow); });
}

}  // namespace veltrane::windows
