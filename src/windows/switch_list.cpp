/*
 * Shows named settings as a panel of switches and writes each change to the settings behind them.
 * The component keeps no values: after a write it reads them back into the switches, then runs the
 * changed callback. BuildSwitchPanel makes the component first, because its entries decide the
 * panel's height and the switches to lay out.
 */
#include "windows/switch_list.h"

#include "engine/frame_clock.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "kit/kit.h"
#include "windows/setting_toggles.h"

namespace veltrane::windows {
namespace {

constexpr engine::Color kPanelColour{0.88f, 0.92f, 0.97f, 1};
constexpr float kLineHeight = 46;

}  // namespace

// All entries are written with one clock reading, and the redraw and the callback run once after
// the loop, not once per entry.
void SwitchListClass::SetAllToggleValue(bool BoolValue) {
    const double now = Host().Clock().Time();
    for (const SwitchEntry& entry : entries_) SetToggleValue(context_, now, entry.name, BoolValue);
    ShowValues();
    if (changed_) changed_();
}

void SwitchListClass::Click(std::string_view name) {
    ToggleClick(context_, Host().Clock().Time(), name);
    ShowValues();
    if (changed_) changed_();
}

// Values can change elsewhere while the panel is disabled, so they are read again.
void SwitchListClass::OnEnable() { ShowValues(); }

void SwitchListClass::ShowValues() {
    for (const SwitchEntry& entry : entries_) {
        // The path must match the node names given in BuildSwitchPanel. The component exists
        // before its switches do, so a lookup made that early finds nothing and is skipped.
        if (engine::Object* node = Owner().Find("Switches/" + std::string(entry.name))) {
            kit::ShowSwitch(*node, GetToggleValue(context_, entry.name));
        }
    }
}

engine::Object& BuildSwitchPanel(engine::Engine& engine, engine::Object& parent, std::string name, engine::Vec2 anchor,
                                 engine::Vec2 position, float width, std::string_view titleKey,
                                 const std::function<SwitchListClass&(engine::Object& panel)>& make) {
    // The height starts at 0, because the row count is known only once the list is made.
    engine::Object& panel = kit::Fill(engine, parent, std::move(name), anchor, position, {width, 0}, kPanelColour);
    SwitchListClass& list = make(panel);
    // Rounds up for two columns: 5 entries take 3 rows, and the height is 60 + 3 * 46 + 80 = 278.
    const std::size_t rows = (list.Entries().size() + 1) / 2;
    const float height = 60 + float(rows) * kLineHeight + 80;
    panel.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({width, height});
    kit::SetTextKey(&kit::Label(engine, panel, "Title", {}, {0, 0}, {20, 10}, {width - 40, 44},
                                kit::Fitted(28, kit::Style::kText)), titleKey);
    engine::Object& switches = kit::Node(engine, panel, "Switches", {0, 0}, {20, 60},
                                         {width - 40, float(rows) * kLineHeight});
    const float column = (width - 40) / 2;
    for (std::size_t i = 0; i < list.Entries().size(); ++i) {
        // The handler keeps its own copy of the entry, but the name is a view, so its text must
        // outlive the panel.
        const SwitchEntry entry = list.Entries()[i];
        // Fills row by row: entry 3 lands in the right column of the second row, at height 46.
        const engine::Vec2 at{float(i % 2) * column, float(i / 2) * kLineHeight};
        kit::OnClick(&kit::Switch(engine, switches, std::string(entry.name),
                                  engine::ui::TextValue::Key(std::string(entry.labelKey)), {0, 0}, at),
                     [&list, entry] { list.Click(entry.name); });
    }
    // The 60 is three gaps of 20: a width of 500 gives two buttons of 220, at 20 and 260.
    const float buttonWidth = (width - 60) / 2;
    const float y = height - 70;
    engine::Object& all = kit::FlatButton(engine, panel, "AllSelect", engine::ui::TextValue::Key("全选"), {0, 0},
                                          {20, y}, {buttonWidth, 54}, kit::Style::kButton, kit::Fitted(24));
    kit::OnClick(&all, [&list] { list.SetAllToggleValue(true); });
    engine::Object& none = kit::FlatButton(engine, panel, "NotAllSelect", engine::ui::TextValue::Key("全不选"), {0, 0},
                                           {40 + buttonWidth, y}, {buttonWidth, 54}, kit::Style::kButton,
                                           kit::Fitted(24));
    kit::OnClick(&none, [&list] { list.SetAllToggleValue(false); });
    return panel;
}

}  // namespace veltrane::windows
