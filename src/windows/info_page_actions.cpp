/*
 * Turns the button name kept on an information line into an action, a command and a drawn button,
 * and settles what the page's own action button does. LineActionOf reads a line's key and button
 * together, and the drawing asks it as well, so picture and action follow the same rule. No state
 * is kept between calls: the button is found again by its name under the line's node.
 */
#include "windows/info_page_actions.h"

#include "construction/building_running.h"
#include "construction/tile_commands.h"
#include "engine/ui/rect_transform.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "engine/ui/graphic.h"
#include "ui/game_object_extension.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"

namespace veltrane::windows {
namespace {

// At the line's right end, whatever the width the list gives its lines.
constexpr engine::Vec2 kButtonPosition{-6, 4};
constexpr engine::Vec2 kButtonSize{56, 36};

bool IsLight(const std::string& button) {
    return button == "RedLightButton" || button == "GreenLightButton" || button == "BlueLightButton";
}

// The face for a button without a picture. The raise arrow is the case that reaches the last
// return: blue while raising is open, grey otherwise.
engine::Color ButtonColour(const InfoLine& line, bool canRaise) {
    if (line.button == "RedLightButton") return kit::ColorData::TextRed;
    if (line.button == "GreenLightButton") return kit::ColorData::TextGreen;
    if (line.button == "BlueLightButton" || line.button == "Fangdajing") return kit::ColorData::TextBlue;
    if (LineActionOf(line) == InfoLineAction::Upgrade) return kit::ColorData::TextBlue;
    return canRaise ? kit::ColorData::TextBlue : kit::ColorData::TextLightGray;
}

}  // namespace

// The two keys are compared as the plain text InfoPageOf gives them, so they must not be passed
// through T there. A blue light matches no branch and yields None.
InfoLineAction LineActionOf(const InfoLine& line) {
    if (line.button == "RedLightButton" || line.button == "GreenLightButton") return InfoLineAction::SwitchOpen;
    if (line.key == "最大密度" && line.button == "UpCircle") return InfoLineAction::RaiseDensity;
    if (line.key == "最低满意度" && line.button == "Fangdajing") return InfoLineAction::Satisfaction;
    if (line.button == "UpCircle" && line.key != "最大密度") return InfoLineAction::Upgrade;
    return InfoLineAction::None;
}

// Null for the actions that send no command, so a caller must test the result first.
std::unique_ptr<game::Command> LineCommand(InfoLineAction action, int32_t tile) {
    switch (action) {
        case InfoLineAction::SwitchOpen: return construction::OpenCloseCommand(tile);
        case InfoLineAction::RaiseDensity: return construction::InvestDensityCommand(tile);
        case InfoLineAction::Satisfaction:
        case InfoLineAction::Upgrade:
        case InfoLineAction::None: break;
    }
    return nullptr;
}

InfoPageAction PageActionOf(game::GameContext& context, const InfoPage& page) {
    InfoPageAction action;
    // Answered before the window test, because InfoPageOf leaves a blueprint's actionWindow empty.
    if (page.blueprint) {
        action.shown = true;
        action.buildBlueprint = true;
        action.label = page.actionLabel;
        return action;
    }
    if (ui::WindowTool::Exists(context, page.actionWindow)) {
        action.shown = true;
        action.label = page.actionLabel;
        action.window = page.actionWindow;
    }
    return action;
}

engine::Object* DrawLineButton(engine::Engine& engine, engine::Object& lineNode, const InfoLine& line, bool canRaise) {
    // Lights are tested by name too: a blue one has the action None and would be hidden by the
    // second test alone.
    const bool shown = IsLight(line.button) || LineActionOf(line) != InfoLineAction::None;
    engine::Object* button = lineNode.Find("Button");
    if (!shown) {
        if (button) button->SetActive(false);
        return nullptr;
    }
    if (!button) button = &kit::FlatButton(engine, lineNode, "Button", {}, {1, 0}, kButtonPosition, kButtonSize,
                                           {1, 1, 1, 1}, kit::Fitted(26));
    button->SetActive(true);
    // The button's own picture where the interface has one: the raise arrow grey while the raise
    // is not open, the lights in their colours, the magnifier of the needs.
    const std::string picture = line.button == "UpCircle" && LineActionOf(line) == InfoLineAction::RaiseDensity && !canRaise
                                    ? "UpCircleGray"
                                    : line.button;
    const engine::Sprite* sprite = ui::FindResource::Image(engine, "Icon/UI/" + picture);
    engine::Object* image = button->Find("Picture");
    if (!image) image = &kit::Fill(engine, *button, "Picture", {0.5f, 0.5f}, {0, 0}, {kButtonSize.y - 4, kButtonSize.y - 4}, {1, 1, 1, 1});
    // The child is kept, inactive, when no sprite is found, so a later drawing can reuse it.
    image->SetActive(sprite != nullptr);
    if (sprite) {
        ui::GameObjectExtension::setImage(*image, sprite);
        image->GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
    }
    // Over a picture the face has alpha 0; without one, its colour and a "?" or "+" stand in, and
    // a light shows colour alone.
    kit::SetColour(button, sprite ? engine::Color{1, 1, 1, 0} : ButtonColour(line, canRaise));
    const std::string mark = IsLight(line.button) ? "" : LineActionOf(line) == InfoLineAction::Satisfaction ? "?" : "+";
    kit::SetText(button, sprite ? "" : mark);
    return button;
}

}  // namespace veltrane::windows
