/*
 * Draws one line of an info list into a node: icon, caption, value and, where wanted, a percentage
 * ring or a density bar. The first draw builds the child widgets, and later draws find them by
 * name and only rewrite texts, colours, sizes and visibility. Since the children stay with the
 * node, a caller can redraw it as often as the figures change, but should keep it for the same
 * kind of line.
 */
#include "windows/info_line_view.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "ui/game_object_extension.h"
#include "ui/tips_window.h"
#include "ui/ui_tool.h"
#include "windows/satisfaction_window_model.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace veltrane::windows {
namespace {

using engine::Object;

constexpr float kHeight = 44;
constexpr float kIcon = 34;
constexpr float kRing = 38;
constexpr float kButton = 62;
constexpr float kMark = 32;
constexpr int32_t kLevels = 4;
// Make and DrawInfoLine write this position as a plain 262 as well, so all of them have to change
// together.
constexpr float kValueAt = 262;
// The level bar stands after a level's name.
constexpr float kBarAt = 382;

engine::Color RingPaint(float figure) {
    switch (RingColourOf(figure)) {
        case RingColour::Red: return {1, 0, 0, 1};
        case RingColour::Orange: return kit::ColorData::Orange;
        case RingColour::Green: return {0, 1, 0, 1};
        case RingColour::DarkGreen: return kit::ColorData::DarkGreen;
    }
    // Reached only for a colour outside the four cases; white keeps the function defined there.
    return {1, 1, 1, 1};
}

engine::ui::Image& Round(engine::Engine& engine, Object& parent, std::string name, float size, engine::Color colour) {
    Object& node = kit::Fill(engine, parent, std::move(name), {0.5f, 0.5f}, {0, 0}, {size, size}, colour);
    engine::ui::Image& image = *node.GetComponent<engine::ui::Image>();
    image.SetSprite(kit::Style::kRoundSprite);
    return image;
}

// Runs once for a node. The mark, the density bar and the bar's width are settled here from the
// first line and width drawn, and a later draw does not add or resize them.
void Make(game::GameContext& context, engine::Engine& engine, Object& node, const InfoLine& line, float width) {
    kit::Fill(engine, node, "Icon", {0, 0.5f}, {4, 0}, {kIcon, kIcon}, {1, 1, 1, 1});
    kit::Label(engine, node, "Key", {}, {0, 0}, {46, 0}, {210, kHeight}, {.size = 22, .colour = kit::Style::kText, .align = {0, 0.5f}, .fit = true});
    kit::Label(engine, node, "Value", {}, {0, 0}, {262, 0}, {width - 262 - kRing - kButton, kHeight},
               {.size = 22, .colour = kit::Style::kText, .align = {0, 0.5f}, .fit = true});
    // The ring is three discs on top of one another: a grey back, a coloured disc filled by angle,
    // and a white hole 10 smaller, which leaves a band 5 wide. The order of creation matters, as
    // the hole must cover the fill and the number must lie over the hole.
    Object& ring = kit::Node(engine, node, "NumRing", {1, 0.5f}, {-kButton - 4, 0}, {kRing, kRing});
    Round(engine, ring, "Back", kRing, kit::ColorData::TextLightGray);
    engine::ui::Image& fill = Round(engine, ring, "Image", kRing, {1, 0, 0, 1});
    fill.SetType(engine::ui::Image::Type::Filled);
    fill.SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    Round(engine, ring, "Hole", kRing - 10, {1, 1, 1, 1});
    kit::Label(engine, ring, "Num", {}, {0, 0}, {0, 0}, {kRing, kRing}, {.size = 18, .colour = kit::Style::kText, .fit = true});
    if (line.levelMark) {
        // Hidden until the city hall's copy of the HUD's mark shows it.
        Object& mark = kit::Fill(engine, node, "Gantanhao", {1, 0.5f}, {-8, 0}, {kMark, kMark}, {1, 1, 1, 1});
        ui::GameObjectExtension::setImage(mark, ui::ImageCache::GetIcon(context, engine, "Gantanhao"));
        mark.GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
        mark.SetActive(false);
    }
    if (line.key == "当前密度") {
        const float barWidth = width - kBarAt - 8;
        Object& bar = kit::Node(engine, node, "DenssityProgressBar", {0, 0.5f}, {kBarAt, 0}, {barWidth, 14});
        kit::Fill(engine, bar, "Back", {0, 0}, {0, 0}, {barWidth, 14}, kit::Style::kPanelInset);
        Object& value = kit::Fill(engine, bar, "ValueBar", {0, 0}, {0, 0}, {barWidth, 14}, kit::ColorData::TextBlue);
        value.GetComponent<engine::ui::Image>()->SetType(engine::ui::Image::Type::Filled);
        Object& split = kit::Node(engine, bar, "LevelSplit", {0, 0}, {0, 0}, {barWidth, 14});
        // Four levels need three dividers. On a bar 200 wide the step is 50, and the marks start
        // at 49, 99 and 149, so each one, 2 wide, is centred on its boundary.
        const float step = barWidth / kLevels;
        for (int32_t i = 1; i < kLevels; ++i) {
            kit::Fill(engine, split, std::to_string(i), {0, 0}, {step * float(i) - 1, 0}, {2, 14}, {1, 1, 1, 1});
        }
    }
}

}  // namespace

void DrawInfoLine(game::GameContext& context, const construction::Worksite& site, Object& node, const InfoLine& line, float width,
                  bool hasButton) {
    engine::Engine& engine = node.Host();
    // The Icon child serves as the sign that the node has been built.
    if (!node.Find("Icon")) Make(context, engine, node, line, width);
    Object& icon = *node.Find("Icon");
    // An empty name and "None" both mean no icon. A failed lookup gives null and hides the icon
    // the same way.
    const engine::Sprite* sprite = line.icon.empty() || line.icon == "None" ? nullptr : ui::ImageCache::GetIcon(context, engine, line.icon);
    icon.SetActive(sprite != nullptr);
    if (sprite) {
        ui::GameObjectExtension::setImage(icon, sprite);
        icon.GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
    }
    kit::SetText(node.Find("Key"), site.T(line.key));
    Object& value = *node.Find("Value");
    kit::SetText(&value, line.value);
    kit::SetTextColour(&value, SatisfactionColourOf(line.valueColour).value_or(kit::Style::kText));
    ui::AddTipsClass* tips = value.GetComponent<ui::AddTipsClass>();
    if (!tips && !line.valueTip.empty()) {
        // The value takes the pointer so that its tooltip can show.
        value.AddComponent<engine::ui::Image>().SetColor({1, 1, 1, 0});
        tips = &value.AddComponent<ui::AddTipsClass>();
    }
    // Once added, the tooltip stays on the value. An empty tip disables it, so a reused line does
    // not show its former text.
    if (tips) {
        tips->TipText = line.valueTip;
        tips->SetEnabled(!line.valueTip.empty());
    }
    // A ring of 0 shows only if the line asks for it; a positive figure shows by itself.
    const bool ring = line.showRing || line.ring > 0;
    Object& numRing = *node.Find("NumRing");
    numRing.SetActive(ring);
    // The value gives up the ring's and the button's room only where they stand.
    const float valueWidth = width - 262 - (ring ? kRing + 8 : 0) - (hasButton ? kButton : 0) - (line.levelMark ? kMark + 16 : 0);
    // A density bar limits the value to 382 - 262 - 8 = 112. With width 500, a ring and a button
    // but no mark, valueWidth is 500 - 262 - 46 - 62 = 130, so the bar's limit decides. The result
    // does not go below 60.
    const float room = node.Find("DenssityProgressBar") ? kBarAt - kValueAt - 8 : valueWidth;
    value.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({std::max(std::min(valueWidth, room), 60.0f), kHeight});
    numRing.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({hasButton ? -kButton - 4 : -4, 0});
    if (ring) {
        // The number is rounded down, so 79.9 reads 79 and fills 0.79 of the circle, while the
        // colour is chosen from the unrounded figure. The minimum of 0.01 leaves a sliver visible
        // at 0.
        const float figure = std::floor(line.ring);
        engine::ui::Image& fill = *numRing.Find("Image")->GetComponent<engine::ui::Image>();
        fill.SetFillAmount(std::max(figure / 100, 0.01f));
        fill.SetColor(RingPaint(line.ring));
        kit::SetText(numRing.Find("Num"), std::to_string(static_cast<int64_t>(figure)));
    }
    if (Object* bar = node.Find("DenssityProgressBar")) {
        const float fill = std::clamp(line.levelFill, 0.0f, 1.0f);
        bar->Find("ValueBar")->GetComponent<engine::ui::Image>()->SetFillAmount(fill);
    }
}

}  // namespace veltrane::windows
