/*
 * Lays out the zone page from a prepared view, top to bottom. A running offset y places the
 * heading and then each line that has something to show; the button group and, for a zone, the
 * switch hang below the last of them. Buttons and the switch get their behaviour through
 * actions.bind, so this code runs no command itself.
 */
#include "windows/zone_page_view.h"

#include "kit/kit.h"
#include "kit/palette.h"
#include "engine/ui/rect_transform.h"

namespace veltrane::windows {
namespace {

using engine::Object;

constexpr float kLineHeight = 48;

}  // namespace

void DrawZonePage(engine::Engine& engine, engine::Object& content, float width, const ZonePageView& view,
                  const std::function<std::string(std::string_view key)>& translate, const ZonePageActions& actions) {
    float y = 0;
    const auto line = [&](const char* name, std::string_view key, const std::string& value) {
        // The node is 4 shorter than the step to the next line, which leaves a gap between lines.
        engine::Object& node = kit::Node(engine, content, name, {0, 0}, {0, y}, {width, kLineHeight - 4});
        kit::Label(engine, node, "Key", {}, {0, 0}, {0, 0}, {width * 0.5f - 10, kLineHeight - 4},
                   kit::Fitted(24, kit::Style::kText));
        kit::Label(engine, node, "Value", {}, {0, 0}, {width * 0.5f, 0}, {width * 0.5f, kLineHeight - 4},
                   kit::Fitted(24, kit::Style::kText));
        // The key is translated once, at drawing, while the buttons below are given the key
        // itself.
        kit::SetText(node.Find("Key"), translate(key));
        kit::SetText(node.Find("Value"), value);
        y += kLineHeight;
    };
    engine::Object& kind = kit::Label(engine, content, "Guihua", {}, {0, 0}, {0, y}, {width, kLineHeight - 4},
                                      kit::Fitted(28, kit::Style::kText));
    kit::SetText(&kind, view.name);
    y += kLineHeight;
    if (view.zone) {
        line("Level", "当前密度", view.level);
        line("LevelMAX", "最大密度", view.levelMax);
        line("Now", "进度", view.progress);
        line("Limit", "上限", view.limit);
    }
    // A cost without a value and an empty one both draw no line here.
    if (view.cost && !view.cost->empty()) line("Cost", "花费", *view.cost);
    if (!view.raisePrice.empty()) line("RaiseCost", "提升密度", view.raisePrice);

    engine::Object& group = kit::Node(engine, content, "ButtonGroup", {0, 0}, {0, y + 12}, {width, 56});
    float x = 0;
    // Three buttons with two gaps of 8 fill the width: at 316 each is 100 wide, and they start at
    // 0, 108 and 216.
    const float buttonWidth = (width - 16) / 3;
    const auto button = [&](const char* name, std::string_view key, const std::function<void()>& action) {
        engine::Object& node = kit::FlatButton(engine, group, name, engine::ui::TextValue::Key(std::string(key)),
                                               {0, 0}, {x, 0}, {buttonWidth, 56}, kit::ColorData::TextBlue,
                                               kit::Fitted(22));
        // bind has to be set whenever a button or the switch is drawn, since calling an empty
        // std::function throws.
        actions.bind(&node, action);
        x += buttonWidth + 8;
    };
    if (view.zone) {
        // The group ends at y + 68 (12 + 56), so the switch at y + 76 sits 8 below it.
        Object& toggle = kit::Switch(engine, content, "AutoLevelUpToggle", engine::ui::TextValue::Literal(translate("自动提升财富等级")),
                                     {0, 0}, {0, y + 76});
        toggle.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({width, 48});
        toggle.Find("Text")->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({width - 48, 48});
        kit::ShowSwitch(toggle, view.autoLevelUp);
        actions.bind(&toggle, actions.autoLevelUp);
    }
    if (view.zone) button("Upgrade", "提升密度", actions.upgrade);
    if (view.zone) button("AdjustLimit", "调整上限", actions.adjustLimit);
    // x moves on only for drawn buttons, so without the two zone buttons Delete takes the first
    // place.
    if (view.remove) button("Delete", "拆除", actions.remove);
}

}  // namespace veltrane::windows
