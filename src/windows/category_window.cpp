/*
 * Lists the building catalogue's categories in a scrolling window and hands the picked one to the
 * build page. Awake builds a line for each category and names its object with the raw category
 * name; OnEnable later reads that name back to find the line's text and icon, so the object name
 * links the two. A press on a line runs ConfirmGuihuaType, which stores the choice, closes the
 * window and then calls the owner's callback.
 */
#include "windows/category_window.h"

#include "construction/worksite.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kit/kit.h"
#include "tables/big_build_static_data.h"
#include "kit/palette.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "windows/build_page_model.h"
#include "windows/ui_nodes.h"

#include <array>
#include <optional>
#include <utility>

namespace veltrane::windows {
namespace {

constexpr float kWidth = 560;
constexpr float kLineHeight = 66;
constexpr engine::Color kLineBg{137 / 255.0f, 199 / 255.0f, 253 / 255.0f, 0.35f};

// Category first, icon second. Only a category whose icon has a different name needs a row, and
// the array size must grow with a new one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kIcons{{{"Energy", "Eletric"},
                                                                                {"Industry", "Food"},
                                                                                {"PublicService", "Safe"},
                                                                                {"Edu", "ResidentEduLevel"},
                                                                                {"Environment", "Park"},
                                                                                {"Cultural", "Art"},
                                                                                {"Guanguang", "Tourism"}}};

}  // namespace

std::string_view CategoryWindow::GetGuihuaTypeIcon(std::string_view type) {
    for (const auto& [category, icon] : kIcons) {
        if (category == type) return icon;
    }
    // The result points into the caller's own text here, so it must not outlive that text.
    return type;
}

void CategoryWindow::Awake() {
    engine::Engine& engine = Owner().Host();
    Owner().SetTag(std::string(kit::kWindowTag));
    engine::Object& bg = kit::Fill(engine, Owner(), "Bg", {0, 0}, {0, 0}, {kWidth, 760}, kit::Style::kPage);
    engine::Object& content = kit::Content(kit::Place(kit::ScrollView(engine, bg), {0, 0}, {20, 20}, {kWidth - 40, 640}));
    for (const tables::TableCategory& category : tables::BigBuildStaticData::AllData()) {
        const std::string name(category.name);
        engine::Object& line = kit::FlatButton(engine, content, name, {}, {0, 0}, {0, 0},
                                               {kWidth - 40, kLineHeight - 6}, kLineBg, kit::Fitted(26));
        // Transparent until OnEnable finds a sprite. With 4 above and below, the 52 high icon
        // fills the 60 high line.
        kit::Fill(engine, line, "Icon", {0, 0}, {10, 4}, {52, 52}, {1, 1, 1, 0});
        engine::Object* text = line.Find("Text");
        text->GetComponent<engine::ui::Text>()->SetColor(kit::Style::kText);
        // Starts the text at 76, clear of the icon, which ends at 10 + 52 = 62.
        text->GetComponent<engine::ui::RectTransform>()->Stretch(76, 2, 10, 2);
        text->GetComponent<engine::ui::Text>()->SetAlignment({0, 0.5f});
        // The name is captured by value because the loop's string is gone by the time of a press.
        kit::OnClick(&line, [this, name] {
            MarkPressOffMap(context_, Owner().Host());
            ConfirmGuihuaType(name);
        });
    }
    engine::Object& back = kit::FlatButton(engine, bg, "BackButton", engine::ui::TextValue::Key("返回"), {0, 0},
                                           {20, 680}, {kWidth - 40, 60}, kit::ColorData::TextBlue, kit::Fitted(26));
    kit::OnClick(&back, [this] {
        MarkPressOffMap(context_, Owner().Host());
        ui::WindowTool::backButtonStatic(context_, true, false);
    });
    Owner().SetActive(false);
}

void CategoryWindow::OnEnable() {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!site) return;
    engine::Engine& engine = Owner().Host();
    engine::Object* content = Owner().Find("Bg/Scroll View/Viewport/Content");
    for (engine::Object* line : content->Children()) {
        kit::SetText(line, site->T(line->Name()));
        const engine::Sprite* icon = ui::ImageCache::GetIcon(context_, engine, GetGuihuaTypeIcon(line->Name()));
        engine::ui::Image* image = line->Find("Icon")->GetComponent<engine::ui::Image>();
        image->SetSprite(icon);
        // Alpha is set both ways, so a line whose icon was missing once shows it when a later
        // opening finds it.
        image->SetColor({1, 1, 1, icon ? 1.0f : 0.0f});
    }
}

void CategoryWindow::ConfirmGuihuaType(const std::string& type) {
    ChooseCategory(context_.Get<BuildPageState>(), type, nullptr, false);
    // Back to the build page beneath, which lists the category without being shown anew.
    ui::WindowTool::backButtonStatic(context_, false, false);
    // Runs last, so the category is already stored when the callback looks at it. The callback may
    // be empty, and calling an empty std::function would throw.
    if (chosen_) chosen_();
}

}  // namespace veltrane::windows
