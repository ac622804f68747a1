/*
 * Checks the smaller pieces of the interface: tooltips, scroll views, key-value lines, language
 * switching, list and log helpers, canvas scaling and the text tables. Many tests build a few
 * objects under a UiRig's canvas, run frames so that layout and texts catch up, then read back
 * positions or displayed texts. Tooltip placement, the scaler's match value and the drag limit are
 * plain calculations, called directly with numbers. Chinese strings serve as text keys, so the
 * expected values are their translations.
 */
#include "ui_rig.h"

#include "engine/pointer_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "localisation/language_data.h"
#include "state/game_data.h"
#include "kit/palette.h"
#include "ui/game_log.h"
#include "ui/small_behaviours.h"
#include "ui/templates.h"
#include "ui/tips_window.h"
#include "ui/ui_hooks.h"
#include "ui/ui_state.h"
#include "kit/style.h"
#include "ui/ui_tool.h"

#include <gtest/gtest.h>


namespace veltrane::ui {
namespace {

using testing::UiRig;

constexpr const char* kTips = "UICanvas/WindowFatherNode/TipsWindow";

// Makes a 160 by 60 panel with a tooltip. The pointer positions in the test below are panel
// centres: a panel at {300, 300} has its centre at {300 + 80, 300 + 30} = {380, 330}, and one at
// {600, 300} at {680, 330}.
engine::Object& TipTarget(UiRig& rig, const char* name, engine::Vec2 at) {
    engine::Object& target = kit::Place(kit::Panel(rig.engine, *rig.scene.canvas, name), {0, 0}, at, {160, 60});
    target.AddComponent<AddTipsClass>().TipText = "资金不足";
    return target;
}

TEST(Tooltips, ShowAfterHalfASecondOfHoverNotBeforeAndAtOnceOnReturn) {
    UiRig rig;
    TipTarget(rig, "First", {300, 300});
    TipTarget(rig, "Second", {600, 300});
    rig.Frames();
    rig.Frame({engine::MouseMoveEvent{{380, 330}}});
    // Frames of a chosen length reach both sides of the limit exactly: 7 x 0.07 = 0.49 s is still
    // too short, and 0.01 s more makes 0.5 s.
    for (int i = 0; i < 7; ++i) rig.engine.RunFrame({}, 0.07);
    EXPECT_FALSE(rig.Shown(kTips)) << "0.49 s";
    rig.engine.RunFrame({}, 0.01);
    EXPECT_TRUE(rig.Shown(kTips)) << "0.5 s";
    rig.Frames(2);
    EXPECT_EQ(rig.engine.Find(std::string(kTips) + "/Image/Text")->GetComponent<engine::ui::Text>()->Shown(),
              "Not enough funds");

    // Going straight from one element to the other starts a new wait: the tip is still hidden
    // after 20 frames and there after 40.
    rig.Frame({engine::MouseMoveEvent{{680, 330}}});
    EXPECT_FALSE(rig.Shown(kTips)) << "leaving hides it";
    rig.Frames(20);
    EXPECT_FALSE(rig.Shown(kTips));
    rig.Frames(20);
    EXPECT_TRUE(rig.Shown(kTips)) << "the second element's after its own wait";
    // The point {1000, 900} lies outside both panels. Coming back to the element whose tip was
    // shown last skips the wait, so the tip is up within the same frame.
    rig.Frame({engine::MouseMoveEvent{{1000, 900}}});
    rig.Frame({engine::MouseMoveEvent{{680, 330}}});
    EXPECT_TRUE(rig.Shown(kTips)) << "the last element again: at once";
}

TEST(Tooltips, StandAwayFromTheNearerScreenEdges) {
    TipsWindowClass tips;
    const engine::Vec2 screen{1920, 1080}, element{100, 40}, tip{200, 80};
    // The pointer is counted from the screen's top left corner, but the result from its centre,
    // with y growing downwards. The pointer {300, 200} is therefore {300 - 960, 200 - 540} =
    // {-660, -340} in the result's terms.
    const engine::Vec2 leftTop = tips.Placement({300, 200}, screen, element, tip, 1);
    EXPECT_GT(leftTop.x, 300 - 960) << "right of the pointer in the left half";
    EXPECT_GT(leftTop.y, 200 - 540) << "below the pointer in the upper half";
    const engine::Vec2 rightBottom = tips.Placement({1700, 900}, screen, element, tip, 1);
    EXPECT_LT(rightBottom.x, 1700 - 960) << "left of the pointer in the right half";
    EXPECT_LT(rightBottom.y, 900 - 540) << "above the pointer in the lower half";
    // At scale 2 the 200 by 80 tip covers 400 by 160 pixels, so it reaches 200 pixels sideways and
    // 80 up from its centre. With a margin of 16 its right edge may go to 960 - 16 = 944 and its
    // top to -540 + 16 = -524; the 0.01 allows for rounding.
    const engine::Vec2 corner = tips.Placement({1919, 2}, screen, element, tip, 2);
    EXPECT_LE(corner.x * 2 + 200, 960 - 16 + 0.01f) << "kept on the screen";
    EXPECT_GE(corner.y * 2 - 80, -540 + 16 - 0.01f);
}

TEST(Tooltips, ComputedKeysWithoutTheirSubjectAnswerEmptyAndTheDensityTipBreaksItsLine) {
    UiRig rig;
    // These keys need a selected tile or a current product. Without one the answer is an empty
    // string and not the key.
    for (const char* key : {"Tax", "WorkJobs", "TileHappiness", "LandPrice", "LocalDemand", "ExportUnitPrice"}) {
        EXPECT_EQ(TipsWindowClass::GetRealTipsText(rig.context, key), "") << key;
    }
    state::TileData tile;
    tile.BaseTax = 12345;
    tile.BlockType = "Com";
    // The hook hands out the address of a local variable, so tile has to outlive the lookups that
    // follow.
    rig.context.Get<UiHooks>().SelectedTile = [&] { return &tile; };
    const std::string tax = TipsWindowClass::GetRealTipsText(rig.context, "Tax");
    // The tax is cut to one decimal, 12345 becoming 12.3K, while the demand list further down
    // shows the same number with two, as 12.34K.
    EXPECT_NE(tax.find("12.3K"), std::string::npos) << tax;
    EXPECT_EQ(std::count(tax.begin(), tax.end(), '\n'), 2) << "a commercial tile has the goods line";
    EXPECT_EQ(TipsWindowClass::GetRealTipsText(rig.context, "资金不足"), "Not enough funds");
    state::TradeData product;
    rig.context.Get<UiHooks>().CurrentTradeData = [&] { return &product; };
    // A product without any demand entries gets a translated fallback sentence, not an empty text.
    EXPECT_EQ(TipsWindowClass::GetRealTipsText(rig.context, "LocalDemand"),
              localisation::LanguageOf(rig.context).trans("暂无特别说明"));
    (*product.DemandFrom)["Res"] = 5;
    (*product.DemandFrom)["Com"] = 12345;
    // The larger amount has to come first: Com with 12345 stands before Res with 5, although Res
    // was entered first.
    const std::string demand = TipsWindowClass::GetRealTipsText(rig.context, "LocalDemand");
    EXPECT_LT(demand.find("12.34K"), demand.find("Residential")) << demand;
    product.ExportUnitPrice = 100;
    EXPECT_EQ(TipsWindowClass::GetRealTipsText(rig.context, "ExportUnitPrice").substr(0, 1),
              localisation::LanguageOf(rig.context).trans("出口价格").substr(0, 1));
    const std::string density = TipsWindowClass::ReturnDensityButtonTips(rig.context);
    const std::size_t cut = density.find('\n');
    ASSERT_NE(cut, std::string::npos);
    // Everything after the first line break must be exactly the translated second sentence.
    // Finding "density" in it shows that the Chinese key did not simply come back unchanged.
    EXPECT_EQ(density.substr(cut + 1), localisation::LanguageOf(rig.context).trans("升级密度后各项需求会增加，请留意"));
    EXPECT_NE(density.substr(cut + 1).find("density"), std::string::npos) << "the line is translated";
}

TEST(ScrollView, ADragOf19PixelsDoesNotScrollOneOf21Does) {
    UiRig rig;
    engine::Object& view = kit::Place(kit::ScrollView(rig.engine, *rig.scene.canvas, "Scroll View"), {0, 0},
                                        {100, 100}, {500, 400});
    view.AddComponent<ScrollViewClass>();
    engine::Object& content = *view.Find("Viewport/Content");
    // Forty lines make the content taller than the 400 high view, without which there would be
    // nothing to scroll.
    for (int i = 0; i < 40; ++i) {
        UITool::AddNewKVText(rig.context, rig.engine, content, "Line/" + std::to_string(i), std::to_string(i), "");
    }
    rig.Frames(2);
    auto* scroll = view.GetComponent<engine::ui::ScrollRect>();
    EXPECT_FLOAT_EQ(rig.engine.Pointer().DragThreshold(), 20);
    // Presses at {300, 400}, moves up in four equal steps and releases, with one more frame for
    // the end of the drag to take effect. A drag of 21 goes through 5.25, 10.5, 15.75 and 21, so
    // only its last step passes the threshold of 20; a drag of 19 never does.
    auto drag = [&](float pixels) {
        const engine::Vec2 from{300, 400};
        rig.Frame({engine::MouseMoveEvent{from}, engine::MouseButtonEvent{engine::MouseButton::Left, true, from}});
        for (int i = 1; i <= 4; ++i) rig.Frame({engine::MouseMoveEvent{{300, 400 - pixels * float(i) / 4}}});
        rig.Frame({engine::MouseButtonEvent{engine::MouseButton::Left, false, {300, 400 - pixels}}});
        rig.Frames();
    };
    drag(19);
    // Position 1 is the top of the content, and scrolling down makes it smaller.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_FALSE(ScrollViewClass::Scrolling(rig.context));
    drag(21);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_FALSE(ScrollViewClass::Scrolling(rig.context)) << "cleared when the drag ends";
    const float before = scroll->VerticalNormalizedPosition();
    // The pointer is moved to a point inside the view first, because the wheel acts on what lies
    // under it.
    rig.Frame({engine::MouseMoveEvent{{300, 300}}, engine::WheelEvent{{0, -1}}});
    rig.Frames();
    EXPECT_LT(scroll->VerticalNormalizedPosition(), before) << "the wheel scrolls too";
}

TEST(KeyValueLines, AreFoundByKeyWithSlashesAsPlusAndUpdatedInPlace) {
    UiRig rig;
    engine::Object& list = kit::Node(rig.engine, *rig.scene.canvas, "List");
    engine::Object* line = UITool::AddNewKVText(rig.context, rig.engine, list, "Res/Com", "5", "资金不足", true);
    ASSERT_NE(line, nullptr);
    // Find takes a slash as a step down to a child, so a key with a slash could not be found under
    // its own name.
    EXPECT_EQ(line->Name(), "Res+Com");
    // The same key gives back the same line with its value changed, not a second line. The empty
    // tip also switches off the tooltip that the first call had set.
    EXPECT_EQ(UITool::AddNewKVText(rig.context, rig.engine, list, "Res/Com", "6", ""), line);
    EXPECT_EQ(list.ChildCount(), 1u);
    rig.Frames();
    EXPECT_EQ(line->Find("Value")->GetComponent<engine::ui::Text>()->Shown(), "6");
    EXPECT_FALSE(line->Find("Value")->GetComponent<AddTipsClass>()->Enabled()) << "no tooltip for \"\"";
    // The size is pinned, so adding or removing a template means changing this number too; the
    // loop then checks that each entry leads to an existing template.
    EXPECT_EQ(GetPrefeb::Table().size(), 53u);
    for (const auto& [field, path] : GetPrefeb::Table()) {
        EXPECT_NE(GetPrefeb::Template(rig.context, field), nullptr) << field;
    }
    EXPECT_EQ(UITool::RingColor(0.2f).r, 1);
    EXPECT_EQ(UITool::RingColor(1).g, kit::ColorData::DarkGreen.g);
}

TEST(KeyValueLines, TheRingStandsClearOfItsButtonAndValueWithItsFigureOnAPlainDisc) {
    UiRig rig;
    engine::Object& list = kit::Place(kit::Node(rig.engine, *rig.scene.canvas, "List"), {0, 0}, {100, 100}, {524, 300});
    list.AddComponent<engine::ui::LayoutGroup>().SetSpacing(6);
    engine::Object* line = UITool::AddNewKVTextWithButton_Num(rig.context, rig.engine, list, "城市需求", "+12345", 64, "",
                                                              "", "OK", "资金不足");
    ASSERT_NE(line, nullptr);
    rig.Frames(2);
    const auto box = [&](const char* path) { return line->Find(path)->GetComponent<engine::ui::RectTransform>()->ScreenRect(); };
    // The boxes are compared as they lie on the screen, from left to right: value, ring, button.
    // They are valid only after the layout has run, hence the two frames above.
    const engine::Rect ring = box("NumRing"), button = box("Button"), value = box("Value");
    EXPECT_GE(button.x - (ring.x + ring.width), 12) << "a gap between the ring and the button";
    EXPECT_LE(value.x + value.width, ring.x) << "the value ends left of the ring";
    EXPECT_GE(ring.height, 40);
    // The figure reads on a disc of its own, in the text colour, whatever part of the ring is filled.
    ASSERT_NE(line->Find("NumRing/Track"), nullptr);
    const engine::Object* hole = line->Find("NumRing/Image/Hole");
    ASSERT_NE(hole, nullptr);
    // The red channel alone stands for the whole colour here and in the check of the figure.
    EXPECT_EQ(hole->GetComponent<engine::ui::Image>()->GetColor().r, kit::Style::kField.r);
    const auto* figure = line->Find("NumRing/Image/Num")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(figure->Shown(), "64");
    EXPECT_EQ(figure->GetColor().r, kit::Style::kText.r);
}

TEST(LanguageSwitch, RedrawsEveryTextFromItsKey) {
    UiRig rig;
    // The label keeps its key and the sum its number instead of finished strings, which is what
    // lets a language switch redraw them.
    engine::Object& label = kit::Label(rig.engine, *rig.scene.canvas, "Label", engine::ui::TextValue::Key("确定"));
    engine::Object& sum = kit::Label(rig.engine, *rig.scene.canvas, "Sum",
                                       engine::ui::TextValue::Number(150000, 0));
    rig.Frames();
    auto shown = [](engine::Object& node) { return node.GetComponent<engine::ui::Text>()->Shown(); };
    EXPECT_EQ(shown(label), "OK");
    EXPECT_EQ(shown(sum), "150K");
    EXPECT_GT(SwitchLanguage(rig.engine, rig.context, "SC"), 0u);
    rig.Frames();
    EXPECT_EQ(shown(label), "确定");
    // The unit changes along with the language: 150000 is 150 thousands in English, but 15
    // ten-thousands in Chinese.
    EXPECT_EQ(shown(sum), "15" + localisation::LanguageOf(rig.context).trans("万"));
    SwitchLanguage(rig.engine, rig.context, "JP");
    // This text is read without a frame in between, so the switch itself has to update it.
    EXPECT_EQ(shown(label), localisation::LanguageOf(rig.context).trans("确定"));
}

TEST(SmallHelpers, ListsMapsLogAndDebugText) {
    // Groups follow the first appearance of their name and are not sorted: b was seen before a,
    // and a before c.
    EXPECT_EQ(ListExtensionClass::PutSameNameTogether({"b", "a", "b", "c", "a"}),
              (std::vector<std::string>{"b", "b", "a", "a", "c"}));
    std::map<std::string, float> amounts;
    // Adding zero is where the two helpers differ: Add_NoAddZero leaves the map untouched, while
    // Add_NoRepeat creates the entry.
    DictionaryExtension::Add_NoAddZero(amounts, "x", 0);
    EXPECT_TRUE(amounts.empty());
    DictionaryExtension::Add_NoRepeat(amounts, "x", 0);
    EXPECT_EQ(amounts.count("x"), 1u);

    UiRig rig;
    for (int i = 0; i <= 1000; ++i) GameLog::Record(rig.context, "line " + std::to_string(i));
    const auto& lines = *game::SettingsOf(rig.context).GameLogList;
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines.front().view(), "line 1");
    // Of 31 texts the last 30 are kept, joined by 29 line breaks, so the first one left is "text
    // 2".
    for (int i = 1; i <= 31; ++i) MobileTextClass::SetTxt(rig.context, "text " + std::to_string(i));
    const std::string& debug = rig.context.Get<InputGuards>().MobileText;
    EXPECT_EQ(std::count(debug.begin(), debug.end(), '\n'), 29);
    EXPECT_EQ(debug.substr(0, 6), "text 2");
}

TEST(SmallHelpers, CanvasScalerAndWindowDrag) {
    EXPECT_EQ(DynamicCanvasScaler::MatchFor({1920, 1080}, 1.7777777f), 1) << "16:9 matches the height";
    // 1920 / 1200 = 1.6 is narrower than the reference ratio of about 1.78, so the width decides.
    EXPECT_EQ(DynamicCanvasScaler::MatchFor({1920, 1200}, 1.7777777f), 0) << "16:10 the width";
    EXPECT_EQ(DynamicCanvasScaler::MatchFor({2560, 1440}, 1.7777777f), 1);
    const engine::Vec2 far = DraggableWindow::Clamped({-5000, 0}, {400, 300}, {0.5f, 0.5f}, {1920, 1080});
    // With the pivot in the middle, a 400 wide window reaches 200 to its left. The limit is 200 -
    // 0.6 x 1920 = 200 - 1152 = -952, so -5000 is pulled back to that.
    EXPECT_FLOAT_EQ(far.x, 200 - 0.6f * 1920) << "the left edge stops 60 % of the canvas left of the anchor";
    UiRig small("EN", {1280, 720});
    small.Frames();
    auto* canvas = small.scene.canvas->GetComponent<engine::ui::Canvas>();
    EXPECT_NEAR(canvas->ScaleFactor(), 1280.0f / 1920.0f, 1e-4);
    UiRig large("EN", {2560, 1440});
    large.Frames();
    EXPECT_NEAR(large.scene.canvas->GetComponent<engine::ui::Canvas>()->ScaleFactor(), 2560.0f / 1920.0f, 1e-4);
}

}  // namespace
}  // namespace veltrane::ui

namespace veltrane::ui {
namespace {

TEST(InterfaceTexts, TheUnitsAndTheTradeCapacityWarningHaveRowsInEveryLanguage) {
    localisation::TextLookup lookup(localisation::GeneratedTextTables());
    for (const std::string_view language : localisation::kLanguageCodes) {
        const localisation::TextTable* table = lookup.Table(language);
        ASSERT_NE(table, nullptr);
        // The keys are looked up in each language's own table and not through trans, so a missing
        // row shows as an empty result.
        for (const char* key : {"K", "M", "B", "LackOfTradeCapacity", "GalleryRichText"}) {
            EXPECT_TRUE(table->Find(key).has_value()) << language << " " << key;
        }
    }
}

}  // namespace
}  // namespace veltrane::ui
