/*
 * Shows one map tile beside the map and turns presses into game commands. The chosen tile is
 * shared through TileWindowState, and handlers look it up again by id instead of keeping a
 * pointer. Showing a tile runs Refresh, which opens the window if needed, updates the selection
 * and the map highlight, has DisplayPage choose between the city hall, building and information
 * pages, and lets DrawPage fill the chosen one. Commands pass through Send, which keeps a refusal
 * for the label under the page. Build makes the lasting nodes once in Awake and later code finds
 * many of them by name, so it must run before any drawing.
 */
#include "windows/grid_window_class.h"

#include "construction/build_info_panel.h"
#include "construction/build_page_rules.h"
#include "construction/placement_rules.h"
#include "construction/building_styles.h"
#include "construction/resource_finder.h"
#include "construction/building_running.h"
#include "construction/tile_commands.h"
#include "construction/worksite.h"
#include "economy/economy_services.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/setting_commands.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "localisation/num_tool.h"
#include "localisation/text_markup.h"
#include "ui/game_object_extension.h"
#include "ui/small_behaviours.h"
#include "ui/ui_tool.h"
#include "startup/platform_manager.h"
#include "startup/scene_window_hooks.h"
#include "tables/big_build_static_data.h"
#include "ui/confirm_window.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "tables/block_static_data.h"
#include "ui/tips_window.h"
#include "ui/window_tool.h"
#include "windows/catalogue_figure.h"
#include "windows/building_style_windows.h"
#include "windows/category_window.h"
#include "windows/dev_point_window.h"
#include "windows/effect_filter_window.h"
#include "windows/effect_page_model.h"
#include "windows/facilities_window.h"
#include "windows/facility_pages_model.h"
#include "windows/game_windows.h"
#include "windows/gov_office_window.h"
#include "windows/gov_page_keys.h"
#include "windows/info_line_view.h"
#include "windows/info_page_actions.h"
#include "windows/info_page_model.h"
#include "windows/layer_father_node.h"
#include "windows/move_tile.h"
#include "windows/move_window.h"
#include "windows/placement_preview.h"
#include "windows/quick_category_bar.h"
#include "windows/slider_window.h"
#include "windows/traffic_line_page.h"
#include "windows/upgrade_window.h"
#include "windows/ui_nodes.h"
#include "windows/zone_page_model.h"
#include "windows/zone_page_view.h"

#include <algorithm>
#include <vector>

namespace veltrane::windows {
namespace {

// The selected and idle rows share one blue and differ in alpha alone, so an idle row shows its
// caption and icon without a fill.
constexpr engine::Color kRowSelected{137 / 255.0f, 199 / 255.0f, 253 / 255.0f, 1};
constexpr engine::Color kRowIdle{137 / 255.0f, 199 / 255.0f, 253 / 255.0f, 0};
constexpr engine::Color kRedPanel{0.86f, 0.3f, 0.3f, 1};
constexpr float kWidth = 560;
// The tile's own window buttons, two rows of two under the page's header.
constexpr float kTopButtonWidth = (kWidth - 40 - 8) / 2;
// The integer division picks the row before the result becomes a float. A button is (560 - 48) / 2
// = 256 wide, so slot 3 stands at {264, 44} and slot 2 at {0, 44}.
engine::Vec2 TopButtonAt(int slot) { return {float(slot % 2) * (kTopButtonWidth + 8), float(slot / 2) * 44}; }
constexpr float kRowHeight = 36;
// Two buttons sharing the information page's action row.
constexpr float kHalfRow = (kWidth - 40 - 8) / 2;

// A list of the window that clips its lines and scrolls by the wheel and by dragging.
engine::Object& ListContent(engine::Engine& engine, engine::Object& parent, engine::Vec2 position, engine::Vec2 size) {
    // The scroll view gets the position and size, but the caller receives the content node inside
    // it. Lines are added to that node, and code that needs the scroll position must look upwards
    // for the ScrollRect, as Refresh does.
    return kit::Content(kit::Place(kit::ScrollView(engine, parent), {0, 0}, position, size));
}

}  // namespace

// Presses in this window are bound through here so that the map does not take them as clicks on a
// tile. The mark is set before the action runs, since the action may open another window, hide
// this one or redraw the page that holds the pressed node.
void GridWindowClass::BindMarked(engine::Object* node, std::function<void()> action) {
    kit::OnClick(node, [this, action = std::move(action)] {
        MarkPressOffMap(context_, Owner().Host());
        action();
    });
}

// Stands at the middle of the right edge. The pages are 760 high and the window 820: the refusal
// line takes the rest, from 770 to 810. The category and facility windows use the same placement,
// so a change here moves them too.
void GridWindowClass::Place(engine::ui::RectTransform& rect) { rect.Place({1, 0.5f}, {-30, -40}, {kWidth, 820}); }

// The window hides itself once it is built, so the first tile shown finds it inactive and Refresh
// opens it through the window stack.
void GridWindowClass::Awake() {
    Owner().SetTag(std::string(ui::kWindowTag));
    Build();
    Owner().SetActive(false);
}

// Makes the lasting nodes a single time; the draw methods then fill, show or hide them. The node
// names serve as lookup keys, "InfoText" or "OfficerButton" for example, so a renamed node must be
// renamed in the Find calls as well. Two nodes may share a name, as the two "BlueButton" nodes do,
// because each is searched for from its own page.
void GridWindowClass::Build() {
    engine::Engine& engine = Owner().Host();
    engine::Object& root = Owner();
    root.AddComponent<engine::ui::Image>().SetColor(kit::Style::kPage);
    engine::Object& main = kit::Node(engine, root, "Main", {0, 0}, {0, 0}, {kWidth, 760});

    govPage_ = &kit::Node(engine, main, "GovPage", {0, 0}, {0, 0}, {kWidth, 760});
    engine::Object& question = kit::Label(engine, *govPage_, "Text", {}, {0, 0}, {20, 40}, {kWidth - 40, 120},
                                          kit::Fitted(30, kit::Style::kText));
    question.GetComponent<engine::ui::Text>()->SetWrap(true);
    engine::Object& create = kit::FlatButton(engine, *govPage_, "CreateButton", {}, {0, 0}, {130, 200}, {300, 70},
                                             kit::Style::kButton, kit::Fitted(30));
    BindMarked(&create, [this] { CreateGov(); });
    // The first callback answers true when no worksite can be opened or when the map already has
    // its city hall. The second runs the same CreateGov as the button, so both ways send the same
    // command for the selected tile.
    govPage_->AddComponent<GovPageKeys>(
        [this] {
            const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
            return !site || site->Map().HaveGov;
        },
        [this] { CreateGov(); });

    buildPage_ = &kit::Node(engine, main, "NoneGuihuaPage", {0, 0}, {0, 0}, {kWidth, 760});
    engine::Object& list = kit::FlatButton(engine, *buildPage_, "ListButton", {}, {0, 0}, {20, 10}, {kWidth - 220, 40},
                                           kit::Style::kButton, kit::Fitted(28));
    // Plans instead of buildings: the settings' blueprint switch, as a command.
    engine::Object& blueprint = kit::Switch(engine, *buildPage_, "Blueprint", {}, {0, 0}, {kWidth - 190, 6});
    kit::SetTextKey(blueprint.Find("Text"), "蓝图");
    blueprint.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({170, 48});
    blueprint.Find("Text")->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({122, 48});
    // The present setting is read at the moment of the press and its opposite is sent. DrawPage
    // then shows the switch from the settings themselves, so after a refusal it still stands as
    // the settings have it.
    BindMarked(&blueprint, [this] {
        const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
        if (site) Send(game::SettingCommand("IsBlueprint", !site->Settings().IsBlueprint));
        DrawPage();
    });
    BindMarked(&list, [this] {
        ui::WindowTool::OpenWindow(context_, kit::kSelectGuihuaTypeWindow);
    });
    // Two tabs a row, so that the longest category names of every language fit at a readable size.
    engine::Object& menu = kit::Node(engine, *buildPage_, "MenuList", {0, 0}, {10, 56}, {kWidth - 20, 168});
    int index = 0;
    for (const tables::TableCategory& category : tables::BigBuildStaticData::AllData()) {
        // The name becomes the node's name, its caption key and the value the handler passes on.
        // DrawBuildPage compares node names with the chosen category, so this must stay the
        // table's own name and not a translated one.
        const std::string name(category.name);
        // Two columns 272 apart and rows 42 apart: index 5 stands at {272, 84}. The menu's height
        // of 168 holds four rows, thus eight categories. A ninth would start at 56 + 168 = 224 on
        // the page and reach into the row list, which begins at 232.
        const float x = float(index % 2) * 272;
        const float y = float(index / 2) * 42;
        engine::Object& button = kit::FlatButton(engine, menu, name, {}, {0, 0}, {x, y}, {268, 38},
                                                 kit::Style::kButton, kit::Fitted(22));
        BindMarked(&button, [this, name] { ChooseCategoryButton(name); });
        ++index;
    }
    menu.AddComponent<QuickCategoryBar>([this](const std::string& category) { ChooseCategoryButton(category); });
    rows_ = &ListContent(engine, *buildPage_, {10, 232}, {kWidth - 20, 356});
    stylePicker_ = &BuildStylePicker(engine, *buildPage_, {20, 598}, kWidth - 40, context_.Get<startup::PlatformManager>().IsMobile);
    engine::Object& confirm = kit::FlatButton(engine, *buildPage_, "BlueButton", {}, {0, 0}, {20, 680},
                                              {kWidth - 40, 60}, kit::Style::kButton, kit::Fitted(26));
    BindMarked(&confirm, [this] { ClickConfirmGuihua(); });

    infoPage_ = &kit::Node(engine, main, "InfoPage", {0, 0}, {0, 0}, {kWidth, 760});
    kit::Label(engine, *infoPage_, "Header", {}, {0, 0}, {20, 8}, {kWidth - 40, 48},
               kit::Fitted(32, kit::Style::kText));
    // The tile's own windows, two rows of two under the header: detail, then the traffic view. A
    // quarter of the width holds no caption of the longer languages ("Verkehrswege") at a readable size.
    topButtons_ = &kit::Node(engine, main, "ButtonGroup", {0, 0}, {20, 60}, {kWidth - 40, 84});
    // Makes one button of the header group. The group hangs under the main node beside the
    // information page, not inside it, so hiding that page does not hide these buttons and
    // DrawPage has to switch them itself.
    const auto topButton = [&](const char* name, const char* key, int slot) -> engine::Object& {
        engine::Object& button = kit::FlatButton(engine, *topButtons_, name, {}, {0, 0}, TopButtonAt(slot),
                                                 {kTopButtonWidth, 40}, kit::Style::kButton, kit::Fitted(20));
        kit::SetTextKey(&button, key);
        return button;
    };
    BindMarked(&topButton("Detail", "地块详情", 0), [this] { ui::WindowTool::OpenWindow(context_, kit::kGridDetailWindow); });
    BindMarked(&topButton("Upgrade", "科技升级", 1), [this] { ui::WindowTool::OpenWindow(context_, kit::kGridUpgradeWindow); });
    BindMarked(&topButton("Decorate", "建筑风格", 2), [this] { ui::WindowTool::OpenWindow(context_, kit::kDecorateWindow); });
    // Kept as a member because it changes after building: Refresh colours it while the traffic
    // view is on, and DrawPage moves it to slot 2 when the tile has no styles to offer.
    trafficButton_ = &topButton("TrafficButton", "交通路线", 3);
    BindMarked(trafficButton_, [this] { ClickTrafficeButton(); });
    // The page hangs under the window's root and reports back through UpdateWindow, so a change
    // made there runs the whole refresh of the selected tile. DrawPage shows it only together with
    // the header buttons.
    trafficLinePage_ = &BuildTrafficLinePage(engine, root, context_, [this] { UpdateWindow(); }).Owner();
    infoLines_ = &ListContent(engine, *infoPage_, {10, 148}, {kWidth - 20, 392});
    kit::FlatButton(engine, *infoPage_, "BlueButton", {}, {0, 0}, {20, 546}, {kWidth - 40, 60}, kit::Style::kButton,
                    kit::Fitted(26));
    // The city hall's officer shares the row with its report; a padlock while his level is not reached.
    engine::Object& officer = kit::FlatButton(engine, *infoPage_, "OfficerButton", {}, {0, 0}, {kHalfRow + 28, 546},
                                              {kHalfRow, 60}, kit::Style::kButton, kit::Fitted(24));
    engine::Object& padlock = kit::Fill(engine, officer, "Lock", {0, 0.5f}, {8, 0}, {40, 40}, {1, 1, 1, 1});
    ui::GameObjectExtension::setImage(padlock, ui::ImageCache::GetIcon(context_, engine, "Lock"));
    padlock.GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
    // The padlock lies over the button, so it must not catch the pointer itself, or a press on it
    // would miss the button.
    padlock.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    officer.SetActive(false);
    infoPage_->AddComponent<GovOfficeWindowClass>(context_, "Scroll View/Viewport/Content/城市等级/Gantanhao");
    // Two rows of three, so the longer words of every language fit at a readable size.
    engine::Object& group = kit::Node(engine, *infoPage_, "ButtonGroup", {0, 0}, {20, 616}, {kWidth - 40, 124});
    // SubPage::None stands for the last button, which opens no sub-page but asks whether to
    // rebuild or demolish. The same value picks its greater width and its separate branch in the
    // handler.
    const std::pair<const char*, SubPage> subPages[] = {
        {"EffectButton", SubPage::Effect}, {"FacilitiesButton", SubPage::Facilities}, {"TerrainButton", SubPage::Terrain},
        {"ZoneButton", SubPage::Zone}, {"DestoryButton", SubPage::None}};
    int place = 0;
    for (const auto& [name, sub] : subPages) {
        // Three columns 176 apart, rows 66 apart. The fifth button has place 4 and stands at {176,
        // 66}; with its width of 344 it ends at 520, the full width of the group.
        const engine::Vec2 at{float(place % 3) * 176, float(place / 3) * 66};
        // The last button's two words take the rest of its row.
        const engine::Vec2 size{sub == SubPage::None ? 344.0f : 168.0f, 58};
        engine::Object& button = kit::FlatButton(engine, group, name, {}, {0, 0}, at, size, kit::Style::kButton,
                                                 kit::Fitted(22));
        // The handler outlives this loop and its table, so it needs a copy of its own. The plain
        // variable is there because a structured binding cannot be captured by a lambda before
        // C++20.
        const SubPage opened = sub;
        BindMarked(&button, [this, opened] {
            if (opened == SubPage::None) {
                DestoryOrRebuild();
            } else {
                OpenSubPage(opened);
            }
        });
        ++place;
    }
    kit::SetTextKey(group.Find("EffectButton"), "影响");
    kit::SetTextKey(group.Find("FacilitiesButton"), "设施");
    kit::SetTextKey(group.Find("TerrainButton"), "地形");
    kit::SetTextKey(group.Find("ZoneButton"), "规划");
    kit::SetTextKey(group.Find("DestoryButton"), "改建/拆除");

    // Left empty here. DrawSubPage clears and fills it for the open sub-page at each draw, so
    // nothing may keep a pointer to a node inside it from one draw to the next.
    subPageNode_ = &kit::Node(engine, main, "SubPage", {0, 0}, {0, 0}, {kWidth, 760});

    // The category and facility windows stand where the tile window stands, opened over it on the
    // window stack.
    engine::Object& categories = engine.CreateObject(std::string(kit::kSelectGuihuaTypeWindow), root.Parent());
    Place(categories.AddComponent<engine::ui::RectTransform>());
    // The category window changes the shared page state, and the callback redraws this window so
    // that the new category and its rows appear.
    categories.AddComponent<CategoryWindow>(context_, [this] { DrawPage(); });
    engine::Object& facilities = engine.CreateObject(std::string(kit::kFacilitiesWindow), root.Parent());
    Place(facilities.AddComponent<engine::ui::RectTransform>());
    // The facility window wants the reason as a return value: nullopt for success, else the text.
    // Send has to run first, because it is Send that stores the refusal's first line in refusal_.
    facilities.AddComponent<FacilitiesBuildWindowClass>(
        context_, [this](std::unique_ptr<game::Command> command) -> std::optional<std::string> {
            if (Send(std::move(command))) return std::nullopt;
            return refusal_;
        });

    BuildUpgradeWindow(
        engine, context_, *root.Parent(), [this](std::unique_ptr<game::Command> command) { return Send(std::move(command)); },
        [this](int32_t tile) { ShowFor(tile); });
    // The tile window is refreshed whether the command passed or not, and the outcome is taken
    // before that, so the style window still learns of it.
    BuildDecorateWindow(engine, context_, *root.Parent(), [this](std::unique_ptr<game::Command> command) {
        const bool done = Send(std::move(command));
        UpdateWindow();
        return done;
    });

    // A child of the root and not of a page, so the refusal stays visible when the page changes.
    refusalLabel_ = &kit::Label(engine, root, "Refusal", {}, {0, 0}, {20, 770}, {kWidth - 40, 40},
                                kit::Fitted(26, kit::Style::kRefusal));

    // Stands to the left of the window: it begins at -470 and is 460 wide, which leaves a gap of
    // 10. The height of 420 is a start value, since FitInfoPanel sets the real one from the text.
    infoPanel_ = &kit::Fill(engine, root, "GuihuaInfo", {0, 0}, {-470, 0}, {460, 420}, {1, 1, 1, 1});
    engine::Object& text = kit::Label(engine, *infoPanel_, "InfoText", {}, {0, 0}, {15, 15}, {430, 250},
                                      kit::Fitted(22, kit::Style::kText));
    text.GetComponent<engine::ui::Text>()->SetWrap(true);
    text.GetComponent<engine::ui::Text>()->SetAlignment({0, 0});
    engine::Object& icons = kit::Node(engine, *infoPanel_, "IconFatherNode", {0, 0}, {15, 275}, {430, 130});
    // A task's deadline with its abandon button, or the waiting mark of a tile whose reach is
    // computed again.
    kit::Fill(engine, *infoPanel_, "Waitting", {1, 0}, {-15, 15}, {48, 48}, {1, 1, 1, 1}).SetActive(false);
    kit::Label(engine, *infoPanel_, "EndText", {}, {0, 0}, {15, 0}, {250, 36}, kit::FittedLeft(20, kit::Style::kText)).SetActive(false);
    engine::Object& giveUp = kit::FlatButton(engine, *infoPanel_, "GiveUpButton", {}, {0, 0}, {300, 0}, {145, 36},
                                             kit::Style::kButtonDanger, kit::Fitted(20));
    kit::SetTextKey(&giveUp, "放弃");
    giveUp.SetActive(false);
    // A building that must stand on a map resource: the way to a free tile with it.
    engine::Object& finder = kit::FlatButton(engine, *infoPanel_, "FindResourceButton", {}, {0, 0}, {15, 0}, {430, 40},
                                             kit::ColorData::TextBlue, kit::Fitted(20));
    finder.SetActive(false);
    // DrawInfoPanel finds the figures by these names, and the loop's bound of 8 must match the
    // list. They fill two columns from left to right: HighJobValue has index 5 and stands at {215,
    // 64}. The fourth row ends at 96 + 30 = 126, within the node's height of 130.
    const char* values[] = {"CostValue",  "EletricValue",    "WaterValue",      "LowJobValue",
                            "MidJobValue", "HighJobValue", "MaintainFeeValue", "TrafficCostValue"};
    for (int i = 0; i < 8; ++i) {
        kit::Label(engine, icons, values[i], {}, {0, 0}, {float(i % 2) * 215, float(i / 2) * 32}, {210, 30},
                   kit::Fitted(20, kit::Style::kText));
    }
}

// Gives null when nothing is selected or no worksite can be opened, so callers check it. The
// worksite here is const, and the cast reaches the Tile call that yields a writable tile. The
// pointer is used after this local worksite has ended, so it relies on the tile being owned by
// something that lives longer.
state::TileData* GridWindowClass::SelectedTile() {
    const TileWindowState& window = context_.Get<TileWindowState>();
    if (!window.NewSelectTileData) return nullptr;
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!site) return nullptr;
    return const_cast<construction::Worksite&>(*site).Tile(*window.NewSelectTileData);
}

// SubPage::None leads back to the information page. The value is just a wish: DrawPage resets it
// when the window is on another page.
void GridWindowClass::OpenSubPage(SubPage page) {
    subPage_ = page;
    DrawPage();
}

// Rebuilds the open sub-page from nothing at each draw. Rows are stacked by a running offset, and
// their handlers keep the tile's id and plain copies, because the page models and the local
// worksite are gone when a press comes.
void GridWindowClass::DrawSubPage() {
    state::TileData* tile = SelectedTile();
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!tile || !site) return;
    engine::Engine& engine = Owner().Host();
    kit::ClearChildren(engine, *subPageNode_);
    engine::Object& header = kit::Label(engine, *subPageNode_, "Header", {}, {0, 0}, {20, 10}, {kWidth - 40, 50},
                                        kit::Fitted(30, kit::Style::kText));
    engine::Object& back = kit::FlatButton(engine, *subPageNode_, "BackButton", {}, {0, 0}, {20, 680},
                                           {kWidth - 40, 60}, kit::Style::kButton, kit::Fitted(26));
    kit::SetTextKey(&back, "返回");
    BindMarked(&back, [this] { OpenSubPage(SubPage::None); });
    engine::Object& content = kit::Node(engine, *subPageNode_, "Content", {0, 0}, {10, 70}, {kWidth - 20, 600});
    const int32_t id = tile->ID;
    // The next free height in the content node, moved on by 48 by both helpers below. After two
    // lines a button stands at 96. The content is 600 high, which is room for twelve rows.
    float y = 0;
    const auto line = [&](const std::string& name, const std::string& text) -> engine::Object& {
        engine::Object& node = kit::Label(engine, content, name, {}, {0, 0}, {0, y}, {kWidth - 20, 44},
                                          kit::Fitted(22, kit::Style::kText));
        node.GetComponent<engine::ui::Text>()->SetWrap(true);
        kit::SetText(&node, text);
        y += 48;
        return node;
    };
    const auto button = [&](const std::string& name, const std::string& text, std::function<void()> action) {
        engine::Object& node = kit::FlatButton(engine, content, name, {}, {0, 0}, {0, y}, {kWidth - 20, 42},
                                               kit::Style::kButton, kit::Fitted(22));
        kit::SetText(&node, text);
        BindMarked(&node, std::move(action));
        y += 48;
    };
    switch (subPage_) {
        case SubPage::Effect: {
            kit::SetText(&header, site->T("影响"));
            const std::vector<EffectLine> effects = EffectPageLines(context_, site->City(), *tile);
            button("FliterButton", site->T("筛选"), [this] { OpenEffectFliterWindow(context_); });
            if (effects.empty()) line("NoneEffectLabel", site->T("无"));
            for (const EffectLine& effect : effects) {
                // Each effect with its icon before it; a path without a picture leaves the place empty.
                engine::Object& text = line(effect.name, effect.text);
                engine::ui::RectTransform& rect = *text.GetComponent<engine::ui::RectTransform>();
                // The text is moved right by 48 and narrowed to 492, so it still ends at 540, the
                // content's width. The icon is its child at -44, thus at 4 in the content, and
                // ends at 40, with 8 left before the text. The height is read back from the node
                // because the running offset already points to the next row.
                rect.SetAnchoredPosition({48, rect.AnchoredPosition().y});
                rect.SetSizeDelta({kWidth - 68, 44});
                engine::Object& icon = kit::Fill(engine, text, "Icon", {0, 0.5f}, {-44, 0}, {36, 36}, {1, 1, 1, 1});
                const engine::Sprite* sprite = ui::FindResource::Image(engine, effect.iconPath);
                ui::GameObjectExtension::setImage(icon, sprite);
                icon.GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
                // Without a sprite the white fill would show as a blank square, so it is made
                // transparent.
                if (!sprite) icon.GetComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
            }
            break;
        }
        case SubPage::Facilities: {
            kit::SetText(&header, site->T("设施数量") + " " + FacilitiesPageOf(*tile).countLine);
            const FacilitiesPage page = FacilitiesPageOf(*tile);
            for (std::size_t i = 0; i < page.facilities.size(); ++i) {
                // Removal goes by position in the list, so the number is true only for the list as
                // drawn. Once facility 0 of three is gone, the former number 1 is number 0; the
                // redraw after the removal gives the rows their new numbers.
                const int32_t index = static_cast<int32_t>(i);
                button("FacilityLine" + std::to_string(i), site->T(page.facilities[i]) + "  [" + site->T("拆除") + "]",
                       [this, id, index] {
                           // Held as a separate step so that the confirmed and the direct way do
                           // the same. The layer node is refreshed only when the command passed.
                           // The page is redrawn in both cases, inside the confirmation's callback
                           // when there is one, as the removal happens no sooner than that.
                           const auto remove = [this, id, index] {
                               if (Send(construction::RemoveFacilityCommand(id, index))) LayerFatherNodeClass::Refresh(context_);
                           };
                           const startup::SceneWindowHooks& hooks = context_.Get<startup::SceneWindowHooks>();
                           if (hooks.Confirm) {
                               hooks.Confirm("DestoryFacility", [this, remove] {
                                   remove();
                                   DrawPage();
                               });
                           } else {
                               remove();
                               DrawPage();
                           }
                       });
            }
            // One row for each free slot, and all of them open the same window: the slot itself is
            // not passed on.
            for (int32_t i = 0; i < page.freeSlots; ++i) {
                button("AddLine" + std::to_string(i), site->T("点击新增设施"),
                       [this] { ui::WindowTool::OpenWindow(context_, kit::kFacilitiesWindow); });
            }
            break;
        }
        case SubPage::Terrain: {
            const std::optional<TerrainPage> page = TerrainPageOf(*site, *tile);
            if (!page) {
                line("Text", site->T("无"));
                break;
            }
            kit::SetText(&header, site->T(page->facility));
            line("Text", page->question);
            if (page->buttonShown) {
                // The page model ends with this case, so the handler takes its own copies of the
                // facility's name and of the build flag that belongs to the caption shown.
                const std::string facility = page->facility;
                const bool build = page->build;
                button("Button", page->buttonLabel, [this, id, facility, build] {
                    Send(construction::TerrainFacilityCommand(id, facility, build));
                });
            }
            break;
        }
        case SubPage::Zone:
            kit::SetText(&header, site->T("规划"));
            // The text callback refers to the local worksite, so it is good only while this call
            // runs. The actions may be pressed later and hold the tile's id instead. The automatic
            // upgrade's state is copied at the time of drawing: a row drawn as on sends off, and
            // the redraw after it binds the new state.
            DrawZonePage(engine, content, kWidth - 20, ZonePageOf(*site, *tile), [&site](std::string_view key) { return site->T(key); },
                         ZonePageActions{[this](engine::Object* node, std::function<void()> action) { BindMarked(node, std::move(action)); },
                                         [this, id] { RaiseMaxDensity(id); },
                                         [this, id] { OpenLimitSlider(context_, id); },
                                         [this, id, on = tile->IsAutoWealthUp] {
                                             Send(construction::AutoLevelUpCommand(id, !on));
                                             DrawPage();
                                         },
                                         [this, id] { AskToDemolish(id); }});
            break;
        case SubPage::None:
            break;
    }
}

// The slider has precedence. When it opens, nothing is sent here; when it does not, the investment
// is sent at once and the page redrawn with its result or refusal.
void GridWindowClass::RaiseMaxDensity(int32_t tileId) {
    if (OpenDensitySlider(context_, tileId)) return;
    Send(construction::InvestDensityCommand(tileId));
    DrawPage();
}

// Returns the action instead of running it, so it can be run directly, given to the confirmation
// hook or stored with SetConfirmAction. It holds the id from the time of asking, so choosing
// another tile before answering does not change which tile is demolished.
std::function<void()> GridWindowClass::DemolishAction(int32_t tileId) {
    return [this, tileId] {
        if (!Send(construction::DemolishCommand(tileId))) return;
        // A cleared tile may call for another page, so the page is chosen again before it is
        // drawn. After a refusal none of this runs and the sub-page stays open.
        subPage_ = SubPage::None;
        DisplayPage();
        DrawPage();
    };
}

// With a confirmation hook the demolition waits for the player's answer; where no hook is set it
// runs at once.
void GridWindowClass::AskToDemolish(int32_t tileId) {
    const startup::SceneWindowHooks& hooks = context_.Get<startup::SceneWindowHooks>();
    if (hooks.Confirm) {
        hooks.Confirm("DestoryTile", DemolishAction(tileId));
    } else {
        DemolishAction(tileId)();
    }
}

// A refusal belongs to the tile it was given for, so showing a tile this way clears it. Refreshes
// through UpdateWindow keep it, so the player can still read it after a redraw.
void GridWindowClass::ShowFor(int32_t tileId) {
    refusal_.clear();
    Refresh(tileId);
}

// Does nothing while the window is hidden. That check matters because Refresh opens an inactive
// window, so without it a late callback from another window would bring this one back.
void GridWindowClass::UpdateWindow() {
    const TileWindowState& window = context_.Get<TileWindowState>();
    if (Owner().ActiveSelf() && window.NewSelectTileData) Refresh(*window.NewSelectTileData);
}

// The whole refresh is needed, not just a redraw: Refresh asks the highlight to show the traffic
// and takes the flag back when there is none to show.
void GridWindowClass::ClickTrafficeButton() {
    context_.Get<TileWindowState>().ClickTrafficButton();
    UpdateWindow();
}

void GridWindowClass::MoveTile() {
    const state::TileData* tile = SelectedTile();
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!tile || !site) return;
    if (const std::optional<std::string_view> refusal = MoveTileRefusal(site->City(), site->Settings(), *tile)) {
        ReportRefusal(context_, game::Refusal{std::string(*refusal), "the tile cannot be moved"});
        return;
    }
    // The move window is looked up before this one is hidden, so if it does not exist the tile
    // window stays as it is.
    engine::Object* window = ui::WindowTool::FindWindow(context_, kit::kMoveWindow);
    MoveWindowClass* move = window ? window->GetComponent<MoveWindowClass>() : nullptr;
    if (!move) return;
    // The target is clicked on the map, which the tile window would cover.
    Owner().SetActive(false);
    move->Open();
}

// Gives the selected tile's id only if a demolition would be accepted now. It quotes the command
// without running it, so the tile is unchanged. A refusal goes to the listener when one is set;
// either way the result is nullopt and the caller stops.
std::optional<int32_t> GridWindowClass::DemolishableSelection() {
    const TileWindowState& window = context_.Get<TileWindowState>();
    if (!window.NewSelectTileData) return std::nullopt;
    const int32_t id = *window.NewSelectTileData;
    // A rebuild clears the tile first, so both actions meet the demolition's own check, whose
    // refusal the player hears as every refusal is heard.
    const std::unique_ptr<game::Command> demolish = construction::DemolishCommand(id);
    const std::optional<game::Refusal> refusal = game::QuoteCommand(context_, *demolish).refusal;
    if (!refusal) return id;
    if (const game::CommandListeners* listeners = context_.Find<game::CommandListeners>(); listeners && listeners->refused) {
        listeners->refused(*demolish, *refusal);
    }
    return std::nullopt;
}

void GridWindowClass::RebuildButtonClick() {
    if (DemolishableSelection()) ShowRebuildPage();
}

void GridWindowClass::ShowRebuildPage() {
    // Only the flag changes here; the tile is not cleared. The refresh carries the flag on to the
    // choice of page, where DisplayPage hands it to ChooseTilePage.
    context_.Get<TileWindowState>().IsRebuild = true;
    UpdateWindow();
}

void GridWindowClass::DestoryButtonClick() {
    if (const std::optional<int32_t> id = DemolishableSelection()) AskToDemolish(*id);
}

// The stored demolition must be in place before the question opens, since the answer can come at
// any time after that. The question itself gets no action. Unlike AskToDemolish, this does nothing
// further when no confirmation hook is set.
void GridWindowClass::DestoryOrRebuild() {
    const std::optional<int32_t> id = DemolishableSelection();
    if (!id) return;
    // Its "demolish" answer asks the demolition question next, which must act on this tile.
    ui::SetConfirmAction(context_, ui::NeedConfirmEnum::DestoryTile, DemolishAction(*id));
    const startup::SceneWindowHooks& hooks = context_.Get<startup::SceneWindowHooks>();
    if (hooks.Confirm) hooks.Confirm("RebuildOrDestory", nullptr);
}

// The one path by which the window takes over a tile. The order counts: open the window, update
// the selection, then the highlight, then the page, then what is drawn on the map for that page.
// With no worksite or an unknown tile it returns before anything is changed.
void GridWindowClass::Refresh(int32_t tileId) {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!site) return;
    const state::TileData* tile = site->Tile(tileId);
    if (!tile) return;
    if (!Owner().ActiveSelf()) {
        // Opened on the window stack, so that going back and closing every window close it too.
        opening_ = true;
        // Opening can set off OnEnable, whose UpdateWindow would refresh on the selection as it
        // stood before this tile was taken over. opening_ holds that nested refresh back.
        ui::WindowTool::OpenWindow(context_, Owner().Name());
        opening_ = false;
        // Opened anew, its lists start at their tops.
        for (engine::Object* lines : {rows_, infoLines_}) {
            if (auto* scroll = lines->GetComponentInParent<engine::ui::ScrollRect>()) scroll->SetVerticalNormalizedPosition(1);
        }
    }
    TileWindowState& window = context_.Get<TileWindowState>();
    // Read before the steps below, because DisplayPage writes IsInGuihua for the new page while
    // the highlight is to be given the page the window comes from.
    const bool inBuildPage = window.IsInGuihua;
    // This has to make the tile the current selection, as the lines below use SelectedTile without
    // checking it. The result tells whether the tile is a new one and whether the page must be
    // chosen again.
    const TileWindowState::Refresh refresh = window.RefreshOn(*tile, site->Settings().KeepBuild);
    highlight_.Refresh(*SelectedTile(), refresh.newSelection, window.IsTrafficButtonClick, inBuildPage);
    // With the view on but no flow to show, the flag is taken back here, before the button's
    // colour and the trip lines' page are set from it.
    if (window.IsTrafficButtonClick && !highlight_.ShowTrafficFlow(SelectedTile())) window.IsTrafficButtonClick = false;
    kit::SetColour(trafficButton_,
                   window.IsTrafficButtonClick ? engine::Color{0.5f, 0.5f, 0.5f, 1} : kit::Style::kButton);
    // A sub-page survives a refresh of the same tile, so a command does not throw the player out
    // of it, but another tile starts at its main page.
    if (refresh.newSelection) subPage_ = SubPage::None;
    // Without a city hall the page is chosen at each refresh. Once there is one, a plain refresh
    // keeps the page that is open unless RefreshOn asks for a choice.
    if (refresh.choosePage || !site->Map().HaveGov) DisplayPage();
    DrawPage();
    // The reach border and the layer depend on page_, so they come after DisplayPage has settled
    // it.
    if (page_ == TilePage::Info) highlight_.ShowReachBorder(*SelectedTile());
    ShowTileLayer(context_, *tile, refresh.newSelection, page_ == TilePage::Build);
}

void GridWindowClass::OnEnable() {
    // Shown again by the window stack (going back to it): it refreshes on its selection.
    if (!opening_) UpdateWindow();
}

// The flag and the special interface switch are set as a pair here and cleared as a pair in
// OnPointerExit, so a change to one handler needs its counterpart in the other.
void GridWindowClass::OnPointerEnter(const engine::PointerEventData&) {
    context_.Get<TileWindowState>().MouseInGridWindow = true;
    ui::SetSpecialUI::SwithInSomeSpecialUI(context_, true);
}

void GridWindowClass::OnPointerExit(const engine::PointerEventData&) {
    context_.Get<TileWindowState>().MouseInGridWindow = false;
    ui::SetSpecialUI::SwithInSomeSpecialUI(context_, false);
}

void GridWindowClass::CloseWindow() {
    ui::WindowTool::CloseButtonFuncStatic(context_, true);
    DropSelection();
}

void GridWindowClass::DropSelection() {
    TileWindowState& window = context_.Get<TileWindowState>();
    // Must be read before ClearSelection empties the state it looks at. The highlight's own copy
    // counts too, so a lifted tile is put away even when no selection is left.
    const bool shown = window.NewSelectTileData || window.SelectTileData || highlight_.GridNodeCopy();
    window.ClearSelection();
    if (shown) highlight_.Hide();
}

void GridWindowClass::CloseTrafficLinePage() {
    // Writes the flag directly instead of going through ClickTrafficButton, so calling this twice
    // leaves the view off.
    context_.Get<TileWindowState>().IsTrafficButtonClick = false;
    UpdateWindow();
}

// Chooses the page but draws nothing, so callers follow it with DrawPage. IsInGuihua goes in as a
// hint of where the window was and comes out as the result, ready for the next choice. Without a
// tile or worksite the former page stays.
void GridWindowClass::DisplayPage() {
    const state::TileData* tile = SelectedTile();
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!tile || !site) return;
    TileWindowState& window = context_.Get<TileWindowState>();
    TilePageFlags flags;
    flags.IsInGuihua = window.IsInGuihua;
    flags.IsRebuild = window.IsRebuild;
    flags.KeepBuild = site->Settings().KeepBuild;
    flags.trafficView = window.IsTrafficButtonClick;
    page_ = ChooseTilePage(site->Map(), *tile, flags).page;
    window.IsInGuihua = page_ == TilePage::Build;
}

// Shows the nodes of page_ and fills them. Visibility is set first and needs no worksite; the
// texts do, so without one the method ends after the switching. It does not choose the page:
// DisplayPage must have done so.
void GridWindowClass::DrawPage() {
    govPage_->SetActive(page_ == TilePage::CityHall);
    // Tells the build page's owner of the change once, when it goes from shown to hidden. The test
    // looks at the node's present state, so it must stand before the SetActive that follows.
    if (buildPage_->ActiveSelf() && page_ != TilePage::Build) BuildPageClosed(context_);
    buildPage_->SetActive(page_ == TilePage::Build);
    // Reset before the lines below read it, since sub-pages exist for the information page alone.
    if (page_ != TilePage::Info) subPage_ = SubPage::None;
    infoPage_->SetActive(page_ == TilePage::Info && subPage_ == SubPage::None);
    subPageNode_->SetActive(page_ == TilePage::Info && subPage_ != SubPage::None);
    // Hidden at first in every case; DrawInfoPanel shows it again if there is something to say
    // about the tile.
    infoPanel_->SetActive(false);
    topButtons_->SetActive(page_ == TilePage::Info && subPage_ == SubPage::None);
    if (const state::TileData* shown = SelectedTile()) {
        const bool styles = !construction::BuildingStyles::BlockPrefix_Dict(shown->BlockType_WithWealthLevel()).empty();
        topButtons_->Find("Decorate")->SetActive(styles);
        // The trip lines close the gap the style button leaves.
        kit::Rect(*trafficButton_).SetAnchoredPosition(TopButtonAt(styles ? 3 : 2));
    }
    trafficLinePage_->SetActive(topButtons_->ActiveSelf() && context_.Get<TileWindowState>().IsTrafficButtonClick);
    kit::SetText(refusalLabel_, refusal_);
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!site) return;
    if (page_ == TilePage::CityHall) {
        kit::SetText(govPage_->Find("Text"), site->T("在此建立市政厅"));
        kit::SetText(govPage_->Find("CreateButton"), site->T("建造") + "(Enter)");
    } else if (page_ == TilePage::Build) {
        DrawBuildPage();
    } else if (subPage_ != SubPage::None) {
        DrawSubPage();
    } else {
        DrawInfoPage();
    }
    // Must come last: it reads buildView_, which DrawBuildPage has just renewed.
    DrawInfoPanel();
}

void GridWindowClass::DrawBuildPage() {
    const state::TileData* tile = SelectedTile();
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!tile || !site) return;
    engine::Engine& engine = Owner().Host();
    // Kept as a member because the preview and the information panel read it after this method's
    // rows are drawn. The assignment replaces the old rows, so references into the former view end
    // here.
    buildView_ = RefreshBuildPage(context_.Get<BuildPageState>(), *site, *tile);
    kit::SetText(buildPage_->Find("ListButton"), buildView_.categoryLabel);
    kit::ShowSwitch(*buildPage_->Find("Blueprint"), site->Settings().IsBlueprint);
    if (engine::Object* menu = buildPage_->Find("MenuList")) {
        for (engine::Object* button : menu->Children()) {
            kit::SetText(button, site->T(button->Name()));
            engine::Color colour = button->Name() == buildView_.category ? kRowSelected : kit::Style::kButton;
            // On mountains and at sea the categories the terrain does not take are faded.
            if (construction::BuildPageRules::CategoryFor(*tile, button->Name()) != button->Name()) colour.a = 0.3f;
            kit::SetColour(button, colour);
        }
        if (QuickCategoryBar* bar = menu->GetComponent<QuickCategoryBar>()) {
            bar->RefreshTips([&site](std::string_view key) { return site->T(key); });
        }
    }
    kit::ClearChildren(engine, *rows_);
    view::CityView* shown = view::CityView::Of(context_);
    for (const BuildRow& row : buildView_.rows) {
        // With no type chosen the optional is empty and equals no string, so no row is marked.
        const bool selected = buildView_.selected == row.type;
        engine::Object& line = kit::FlatButton(engine, *rows_, row.type, {}, {0, 0}, {0, 0},
                                               {kWidth - 20, kRowHeight - 2}, selected ? kRowSelected : kRowIdle,
                                               kit::Fitted(22));
        kit::SetText(&line, row.label);
        // The row's icon: the type's picture, or the lock while it cannot be built.
        const engine::Sprite* icon = nullptr;
        if (shown) {
            // The lock wins over any picture. For an unlocked type the icon set comes first, and
            // otherwise the building's image is found from the type, the category and the tile's
            // terrain.
            icon = !row.unlocked ? shown->Images().GetIcon("Lock")
                   : IsIconType(row.type) ? shown->Images().GetIcon(row.type)
                                          : shown->Images().GetBuildingImage(ReturnBlockTypeImgName(
                                                *site, row.type, buildView_.category, tile->TerrainType.view()));
        }
        if (icon) {
            engine::Object& image = kit::Fill(engine, line, "Icon", {0, 0.5f}, {8, 0}, {kRowHeight - 6, kRowHeight - 6}, {1, 1, 1, 1});
            ui::GameObjectExtension::setImage(image, icon);
            image.GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
            image.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
        }
        kit::SetTextColour(&line, selected ? engine::Color{1, 1, 1, 1} : kit::Style::kText);
        // The handler needs its own string: a press leads to a redraw, which replaces the view
        // that this row belongs to.
        const std::string type = row.type;
        BindMarked(&line, [this, type] { ClickRow(type); });
    }
    kit::SetText(buildPage_->Find("BlueButton"), buildView_.confirmLabel);
    DrawStylePicker(*site, *stylePicker_, buildView_.selected.value_or(""),
                    [this](engine::Object* node, std::function<void()> action) { BindMarked(node, std::move(action)); },
                    [this](std::unique_ptr<game::Command> command) { return Send(std::move(command)); }, [this] { DrawPage(); });
    PreviewChosenType(*tile);
}

// Shows the chosen type in two places that do not depend on each other. The preview tool is told
// whenever it is set; the lifted copy is dressed only if there is a city view and the highlight
// holds a copy. With no type chosen neither is touched.
void GridWindowClass::PreviewChosenType(const state::TileData& tile) {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!buildView_.selected || !site) return;
    const std::string& type = *buildView_.selected;
    if (previewTool_) previewTool_->ShowPreviewTileInfo(type, tile.ID);
    view::CityView* shown = view::CityView::Of(context_);
    view::CopyTile* copy = shown && highlight_.GridNodeCopy() ? shown->Copies().Copy(*highlight_.GridNodeCopy()) : nullptr;
    if (!copy) return;
    ShowTypeOnCopy(*site, shown->Images(), *copy, tile, type, buildView_.category);
}

// Brings the lines up to date in place. It runs with the page's draw, after a line's command and
// repeatedly from Update, so existing nodes are reused and only lines that have gone are
// destroyed.
void GridWindowClass::DrawInfoPage() {
    state::TileData* tile = SelectedTile();
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!tile || !site) return;
    engine::Engine& engine = Owner().Host();
    const InfoPage page = InfoPageOf(context_, *site, *tile);
    kit::SetText(infoPage_->Find("Header"), page.header);
    // Lines are found by their key, so an unchanged page keeps its objects.
    std::vector<engine::Object*> kept;
    for (const InfoLine& line : page.lines) {
        std::string name = line.key;
        // A slash separates the steps of a path in node names, so a key holding one could not be
        // found again by Find. A key "a/b" gets the node name "a+b".
        for (char& c : name) if (c == '/') c = '+';
        engine::Object* node = infoLines_->Find(name);
        if (!node) node = &kit::Node(engine, *infoLines_, name, {0, 0}, {0, 0}, {kWidth - 40, 44});
        // The button is made first, as an argument of this call, and its result tells DrawInfoLine
        // whether the line has a button to share its width with.
        DrawInfoLine(context_, *site, *node, line, kWidth - 40, DrawInfoLineButton(*node, line, tile->ID));
        kept.push_back(node);
    }
    // Goes through a copy of the list, because destroying a child may change the list it is taken
    // from.
    for (engine::Object* child : std::vector<engine::Object*>(infoLines_->Children().begin(), infoLines_->Children().end())) {
        if (std::find(kept.begin(), kept.end(), child) == kept.end()) engine.Destroy(*child);
    }
    DrawInfoActionButton(page, tile->ID);
    // Any draw, not just a timed one, starts the wait for the next timed draw anew.
    sinceInfoDrawn_ = 0;
}

// Returns whether the line has a button. The density check is an optional service: when it is not
// set, or no tile is selected, the answer is that density cannot be raised.
bool GridWindowClass::DrawInfoLineButton(engine::Object& node, const InfoLine& line, int32_t tileId) {
    const construction::ConstructionServices& services = context_.Get<construction::ConstructionServices>();
    const state::TileData* tile = SelectedTile();
    const bool canRaise = tile && services.CanUpgradeDensity && services.CanUpgradeDensity(*tile);
    engine::Object* button = DrawLineButton(Owner().Host(), node, line, canRaise);
    const InfoLineAction action = LineActionOf(line);
    if (!button) return false;
    if (action == InfoLineAction::RaiseDensity) {
        // The "+" names what the raise will take, the raise command's own quote.
        ui::AddTipsClass* tips = button->GetComponent<ui::AddTipsClass>();
        // Lines outlive a redraw, so the tip may already be there; adding it without looking would
        // pile up one more at each draw.
        if (!tips) tips = &button->AddComponent<ui::AddTipsClass>();
        const float price = game::QuoteCommand(context_, *LineCommand(action, tileId)).cost;
        const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
        tips->TipText = ui::TipsWindowClass::ReturnDensityButtonTips(context_) + "\n" + (site ? site->T("花费") + " " + site->ShortNum(price, 0) : "");
    }
    // The line and the tile are not kept, only the action and the id. A button whose action is
    // None is bound as well, so that its press is still marked as off the map though nothing
    // follows.
    BindMarked(button, [this, action, tileId] {
        if (action == InfoLineAction::None) return;
        if (action == InfoLineAction::RaiseDensity) {
            RaiseMaxDensity(tileId);
            return;
        }
        if (action == InfoLineAction::Satisfaction || action == InfoLineAction::Upgrade) {
            ui::WindowTool::OpenWindow(context_, action == InfoLineAction::Upgrade ? kit::kGridUpgradeWindow : kit::kSatisfactionWindow);
            return;
        }
        // The lines alone are drawn again, as the page itself stays the same.
        Send(LineCommand(action, tileId));
        DrawInfoPage();
    });
    return true;
}

// Sets the one or two buttons under the lines and binds them anew with what the page now offers,
// so a press acts on the state last drawn.
void GridWindowClass::DrawInfoActionButton(const InfoPage& page, int32_t tileId) {
    engine::Object* button = infoPage_->Find("BlueButton");
    const InfoPageAction action = PageActionOf(context_, page);
    button->SetActive(action.shown);
    kit::SetText(button, action.label);
    engine::Object* officer = infoPage_->Find("OfficerButton");
    const bool officerShown = !page.officerLabel.empty() && ui::WindowTool::Exists(context_, kit::kOfficerWindow);
    officer->SetActive(officerShown);
    // Alone, the action button takes the whole row of 520. With the officer beside it, it is 256
    // wide and ends at 276, and the officer's begins at 284.
    kit::Rect(*button).SetSizeDelta({officerShown ? kHalfRow : kWidth - 40, 60});
    if (officerShown) {
        kit::SetText(officer, page.officerLabel);
        kit::SetColour(officer, page.officerLocked ? kit::Style::kButtonQuiet : kit::Style::kButton);
        // The padlock covers 8 to 48 of the button, which is why the caption starts at 52 when
        // locked and at 4 when not.
        officer->Find("Lock")->SetActive(page.officerLocked);
        // The caption gives the padlock its room.
        kit::Rect(*officer->Find("Text")).Stretch(page.officerLocked ? 52.0f : 4.0f, 2, 4, 2);
        // Below his level the window refuses itself, with the level it needs.
        BindMarked(officer, [this] { ui::WindowTool::OpenWindow(context_, kit::kOfficerWindow); });
    }
    BindMarked(button, [this, action, tileId] {
        // A blueprint to build comes before a window: if both are set, the command is sent and no
        // window opens. With neither, the press does nothing.
        if (action.buildBlueprint) {
            Send(construction::BuildBlueprintCommand(tileId));
            DrawInfoPage();
        } else if (!action.window.empty()) {
            ui::WindowTool::OpenWindow(context_, action.window);
        }
    });
}

namespace {

// The panel is as tall as its text, with the figures' row below it when shown, so a short note
// is not a tall block over the map.
void FitInfoPanel(engine::Object& panel, engine::Object& text, engine::Object& icons) {
    // Measures the text as it stands, so text, font and the figures' visibility must be set before
    // the call. A text 100 high gives 15 + 100 + 15 = 130; with figures, their row begins at 130
    // and the panel becomes 260 high. The width of 430 is that of the text node made in Build.
    constexpr float kMargin = 15;
    constexpr float kTextWidth = 430;
    constexpr float kIconRowHeight = 130;
    const engine::ui::Text* label = text.GetComponent<engine::ui::Text>();
    const float textHeight = std::max(30.0f, label ? label->PreferredSize(kTextWidth).y : 0.0f);
    text.GetComponent<engine::ui::RectTransform>()->SetHeight(textHeight);
    float height = kMargin + textHeight + kMargin;
    if (icons.ActiveSelf()) {
        icons.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({kMargin, height});
        height += kIconRowHeight;
    }
    panel.GetComponent<engine::ui::RectTransform>()->SetHeight(height);
}

// A warning stands on red, its text and figures all in white; dark figures on the red would
// not be read.
void PaintInfoPanel(engine::Object& panel, engine::Object& text, engine::Object& icons, bool warning) {
    // Both looks are set in full, so a call with no warning also undoes the red and white of an
    // earlier draw.
    kit::SetColour(&panel, warning ? kRedPanel : engine::Color{1, 1, 1, 1});
    const engine::Color ink = warning ? engine::Color{1, 1, 1, 1} : kit::Style::kText;
    kit::SetTextColour(&text, ink);
    for (engine::Object* figure : icons.Children()) kit::SetTextColour(figure, ink);
}

}  // namespace

// Fills the panel beside the window: the plan's figures on the build page, the tile's note on the
// information page, sub-pages included. It starts by undoing what an earlier draw left, then sizes
// the panel, and only then adds rows under the text, as those are placed by the panel's height.
void GridWindowClass::DrawInfoPanel() {
    const state::TileData* tile = SelectedTile();
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!tile || !site) return;
    engine::Object* text = infoPanel_->Find("InfoText");
    engine::Object* icons = infoPanel_->Find("IconFatherNode");
    PaintInfoPanel(*infoPanel_, *text, *icons, false);
    if (auto* label = text->GetComponent<engine::ui::Text>()) {
        const InfoTextLook look = InfoTextLookFor(site->Texts().Language());
        // The look depends on the language, and the size may shrink to half its cap to fit. It is
        // set before the text is measured, or the panel's height would follow the former font.
        label->SetFontSize(look.sizeCap);
        label->SetBestFit(look.sizeCap / 2, look.sizeCap);
        label->SetLineSpacing(look.lineSpacing);
    }
    for (const char* extra : {"Waitting", "EndText", "GiveUpButton", "FindResourceButton"}) infoPanel_->Find(extra)->SetActive(false);
    if (page_ == TilePage::Build && buildView_.selected) {
        const BuildInfoFigures figures = PlanningFigures(context_, *site, *tile, buildView_.category, *buildView_.selected);
        infoPanel_->SetActive(true);
        icons->SetActive(figures.showIconRow);
        std::string info = figures.info;
        // A locked type still shows its information, with the reason on a line above it and the
        // panel in red.
        if (!figures.unlocked) info = figures.lockReason + "\n" + info;
        kit::SetText(text, info);
        PaintInfoPanel(*infoPanel_, *text, *icons, figures.redPanel || !figures.unlocked);
        const auto n = [&](float value) { return site->ShortNum(value, 0); };
        kit::SetText(icons->Find("CostValue"), site->T("花费") + " " + n(figures.price));
        kit::SetText(icons->Find("EletricValue"), site->T("耗电") + " " + n(figures.power));
        kit::SetText(icons->Find("WaterValue"), site->T("耗水") + " " + n(figures.water));
        kit::SetText(icons->Find("LowJobValue"), site->T("低财富") + " " + n(figures.lowJobs));
        kit::SetText(icons->Find("MidJobValue"), site->T("中财富") + " " + n(figures.midJobs));
        kit::SetText(icons->Find("HighJobValue"), site->T("高财富") + " " + n(figures.highJobs));
        kit::SetText(icons->Find("MaintainFeeValue"), site->T("维护费") + " " + n(figures.upkeep));
        kit::SetText(icons->Find("TrafficCostValue"), site->T("交通") + " " + n(static_cast<float>(figures.trafficCost)));
        // On the red of a warning the figures stay white: the red of a heavy traffic cost would not
        // be read there.
        if (!figures.redPanel && figures.unlocked) {
            // Has to follow PaintInfoPanel, which gives all the figures one ink and would paint
            // over this colour.
            kit::SetTextColour(icons->Find("TrafficCostValue"), TrafficCostColour(figures.trafficCost));
        }
        // The height must be settled first, as DrawResourceFinder hangs its button at the panel's
        // lower end and lengthens it.
        FitInfoPanel(*infoPanel_, *text, *icons);
        DrawResourceFinder(*site, *buildView_.selected);
        ShowPlannedRange(figures.effectRange);
        return;
    }
    if (page_ != TilePage::Info) return;
    const std::optional<construction::BuildInfoPanel::TileNote> note = construction::BuildInfoPanel::TileText(*site, *tile);
    if (!note) return;
    infoPanel_->SetActive(true);
    icons->SetActive(false);
    kit::SetText(text, note->text);
    FitInfoPanel(*infoPanel_, *text, *icons);
    // A task stands on white; any other note is painted as a warning.
    PaintInfoPanel(*infoPanel_, *text, *icons, !note->isTask);
    DrawInfoPanelNote(*note, tile->ID);
}

void GridWindowClass::ShowPlannedRange(int32_t range) {
    view::CityView* shown = view::CityView::Of(context_);
    if (!shown || !highlight_.GridNodeCopy()) return;
    view::CopyTile* copy = shown->Copies().Copy(*highlight_.GridNodeCopy());
    if (!copy) return;
    // The lifted copy shows how far the chosen type reaches.
    view::SpritePart& part = copy->cell[view::Part::Range];
    // A range of 2 takes the sprite "Range2". Below 1, or when no such sprite is found, the part
    // is switched off, so the range of a type chosen before does not stay on the copy.
    part.sprite = range >= 1 ? shown->Images().GetMapSprite("Range" + std::to_string(range)) : nullptr;
    part.active = part.sprite != nullptr;
}

// Types that need no map resource have an empty resource name, and their button stays hidden.
// Otherwise the panel grows by 52 to hold it: at a height of 260 the button goes from 258 to 298
// and the panel ends at 312.
void GridWindowClass::DrawResourceFinder(const construction::Worksite& site, const std::string& type) {
    const std::string resource = construction::ResourcesManager::GetResourceNameByBlockType(type);
    if (resource.empty()) return;
    engine::Object& finder = *infoPanel_->Find("FindResourceButton");
    finder.SetActive(true);
    engine::ui::RectTransform& panel = *infoPanel_->GetComponent<engine::ui::RectTransform>();
    const float at = panel.SizeDelta().y;
    panel.SetHeight(at + 52);
    finder.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({15, at - 2});
    kit::SetText(&finder, localisation::ReplaceAll(site.T("寻找可用{ResourceName}资源"), "{ResourceName}", site.T(resource)));
    // It only looks: the camera goes to the tile, or a notice says there is none.
    BindMarked(&finder, [this, type] {
        // The worksite is opened anew at the press, because the one given to this method need not
        // exist by then.
        if (std::optional<construction::Worksite> open = construction::Worksite::Open(context_)) {
            construction::ResourcesManager::PreBuildResource(*open, type);
        }
    });
}

// Adds what a note has besides its text. The waiting mark is set for any note, while the deadline
// and the abandon button belong to tasks. The panel must already be fitted to its text, since the
// row is placed by its height.
void GridWindowClass::DrawInfoPanelNote(const construction::BuildInfoPanel::TileNote& note, int32_t tileId) {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    engine::Object& waiting = *infoPanel_->Find("Waitting");
    waiting.SetActive(note.waitingIcon);
    if (note.waitingIcon) {
        ui::GameObjectExtension::setImage(waiting, ui::ImageCache::GetIcon(context_, Owner().Host(), "Waitting"));
        waiting.GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
    }
    engine::Object& end = *infoPanel_->Find("EndText");
    engine::Object& giveUp = *infoPanel_->Find("GiveUpButton");
    end.SetActive(note.isTask);
    giveUp.SetActive(note.isTask && note.canGiveUp);
    if (!note.isTask || !site) return;
    // Under the text, a row of its own.
    engine::ui::RectTransform& panel = *infoPanel_->GetComponent<engine::ui::RectTransform>();
    const float at = panel.SizeDelta().y;
    // The row takes 46 more: a panel of 130 becomes 176, and the row of 36 goes from 126 to 162.
    panel.SetHeight(at + 46);
    end.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({15, at - 4});
    giveUp.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({300, at - 4});
    // Days are rounded down, so 2.7 days left reads as 2 and less than one day as 0.
    kit::SetText(&end, localisation::ReplaceAll(site->T("截止时间:{Day}天"), "{Day}", localisation::FigureText(std::floor(note.daysLeft))));
    BindMarked(&giveUp, [this, tileId] {
        const auto give = [this, tileId] { Send(construction::GiveUpTaskCommand(tileId)); };
        const startup::SceneWindowHooks& hooks = context_.Get<startup::SceneWindowHooks>();
        if (hooks.Confirm) {
            hooks.Confirm("GiveUpTask", give);
        } else {
            give();
        }
    });
}

// Redraws the information lines about five times a second while their page is open, so that
// running figures stay current. Sub-pages are left alone, as their nodes are rebuilt by each draw.
void GridWindowClass::Update() {
    if (page_ != TilePage::Info || subPage_ != SubPage::None) return;
    sinceInfoDrawn_ += Owner().Host().Clock().DeltaTime();
    if (sinceInfoDrawn_ >= 0.2) DrawInfoPage();
}

// Runs a command and reports whether it passed. Success clears the stored refusal, and the label
// follows at the next DrawPage; callers redraw what the command changed. The command belongs to
// this method and ends with it.
bool GridWindowClass::Send(std::unique_ptr<game::Command> command) {
    const std::optional<game::Refusal> refusal = game::RunCommand(context_, *command).refusal;
    if (!refusal) {
        refusal_.clear();
        return true;
    }
    if (const std::optional<construction::Worksite> site = construction::Worksite::Open(context_)) {
        // The window's line holds the refusal's first line; the alert says it all.
        refusal_ = RefusalText(*site, *refusal);
        // A text without a line break is kept whole, since find then gives npos and substr takes
        // everything.
        refusal_ = refusal_.substr(0, refusal_.find('\n'));
    }
    // Other windows send through here too while this one may be hidden. The label is then left
    // alone and gets the stored text at the next draw.
    if (Owner().ActiveInHierarchy()) kit::SetText(refusalLabel_, refusal_);
    return false;
}

// Both the button and the page's keys end here. Without a selected tile nothing is sent.
void GridWindowClass::CreateGov() {
    const TileWindowState& window = context_.Get<TileWindowState>();
    if (!window.NewSelectTileData) return;
    Send(construction::CityHallCommand(*window.NewSelectTileData));
}

// The menu buttons and the quick bar both lead here. The state changes first, the draw works out
// the rows and the choice from it, and TypeChosen then shows what is selected after that.
void GridWindowClass::ChooseCategoryButton(const std::string& category) {
    ChooseCategory(context_.Get<BuildPageState>(), category, SelectedTile(), true);
    DrawPage();
    TypeChosen();
}

void GridWindowClass::ClickRow(const std::string& type) {
    ChooseType(context_.Get<BuildPageState>(), type);
    DrawPage();
    // TypeChosen reads the choice from the page state and not from the parameter: the string may
    // belong to the pressed row's handler, and the redraw has just cleared the rows.
    TypeChosen();
}

// Does nothing when no type is chosen, as may be so after a change of category, or when no tile is
// selected.
void GridWindowClass::TypeChosen() {
    const std::optional<std::string>& type = context_.Get<BuildPageState>().selected;
    if (const state::TileData* tile = SelectedTile(); tile && type) ShowBuildInfo(context_, *tile, *type);
}

// Takes the tile and the type from the shared state at the moment of the press. Both are needed to
// make the placement command, so with either one absent the press is ignored.
void GridWindowClass::ClickConfirmGuihua() {
    const TileWindowState& window = context_.Get<TileWindowState>();
    const BuildPageState& page = context_.Get<BuildPageState>();
    if (!window.NewSelectTileData || !page.selected) return;
    Send(PlacementCommandFor(*window.NewSelectTileData, *page.selected));
}

}  // namespace veltrane::windows
