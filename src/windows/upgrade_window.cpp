/*
 * Builds the technology window's object tree and fills it for the selected tile. UpgradeViewOf
 * turns a tile into plain strings and flags, and Fill writes these into the nodes and makes the
 * list rows anew. A switch sends a command and then fills again, so what is drawn comes from the
 * city's state and not from the click. Step moves the selection to a neighbouring tile of the same
 * type before it refills. Fill finds its nodes by name, so a node renamed in BuildUpgradeWindow
 * has to be renamed there too.
 */
#include "windows/upgrade_window.h"

#include "construction/tile_commands.h"
#include "construction/ui_hooks.h"
#include "economy/difficulty.h"
#include "engine/ui/text.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "localisation/text_markup.h"
#include "tables/research_static_data.h"
#include "ui/window_tool.h"
#include "windows/grid_window_class.h"
#include "windows/research_window.h"
#include "windows/tile_window_state.h"

#include <algorithm>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

// The page is laid out from this width: the list and rows are 520 wide (560 - 40), the header runs
// from 84 to 476, and the right arrow starts at 484, mirroring the left one that ends at 76.
constexpr float kWidth = 560;
constexpr float kLineHeight = 112;
constexpr kit::ScrollStyle kList{.framed = false, .spacing = 6, .padding = {}};


// Null when no tile is selected; a selected id still has to be looked up, so callers test the
// result in both cases.
const state::TileData* SelectedTile(game::GameContext& context, const construction::Worksite& site) {
    const std::optional<int32_t> id = context.Get<TileWindowState>().NewSelectTileData;
    return id ? site.Tile(*id) : nullptr;
}

}  // namespace

// Only reads the site and the tile: all text is translated and all figures are worked out here, so
// that Fill merely copies them into nodes.
UpgradeView UpgradeViewOf(const construction::Worksite& site, const state::TileData& tile) {
    const state::GameData& city = site.City();
    const std::string_view type = tile.BlockType.view();
    UpgradeView view;
    // The record index counts from 0, so index 0 reads as "#1".
    view.header = site.T(type) + "#" + std::to_string(city.GetBlockTypeRecordIndex(tile) + 1);
    // TechsOf is an optional hook. Without it the type counts as having no technologies and the
    // window shows its note.
    const std::vector<std::string> techs = site.Services().TechsOf ? site.Services().TechsOf(type) : std::vector<std::string>();
    view.none = techs.empty();
    const float rate = economy::Difficulty::MaintainCostRate(city.GameDifficulty);
    float total = 0;
    for (const std::string& name : techs) {
        TechLine& line = view.lines.emplace_back();
        line.name = name;
        line.label = site.T(name);
        const state::ResearchData* item = tables::ResearchStaticData::FindOneTime(name);
        // A technology that the one-time research table does not know still gets a row, with no
        // effect text and a cost of 0. A known one is scaled by the city's difficulty: 100 at a
        // rate of 1.5 costs 150.
        const float cost = item ? item->MaintainCost * rate : 0.0f;
        if (item) {
            line.effect = localisation::ReplaceAll(site.T(item->Introduce.view()), "{EffectValue}", localisation::FigureText(item->Effect));
        }
        line.cost = localisation::ReplaceAll(site.T("每月维护成本 {CostValue}"), "{CostValue}", site.ShortNum(cost, 2));
        line.on = std::find_if(tile.HaveTech->begin(), tile.HaveTech->end(),
                               [&name](const state::Text& tech) { return tech.view() == name; }) != tile.HaveTech->end();
        // Just the technologies switched on add to the total: with one of 150 on and one of 80
        // off, the total is 150, though both rows show their own cost.
        if (line.on) total += cost;
        line.researched = site.ResearchFinishCheck(name);
    }
    view.costLabel = localisation::ReplaceAll(site.T("总维护成本*n{CostValue}/月"), "{CostValue}", site.ShortNum(total, 2));
    view.syncLabel = site.T("将操作应用到同类型地块") + "\n" + site.T("同类型地块数量") + ":" +
                     site.ShortNum(static_cast<float>(city.GetBlockTypeRecordCount_All(type)), 2);
    view.sync = city.GetSyncAllUpgradeDictValue(type);
    return view;
}

// Runs when the window is enabled, after a switch and after a step. Without an open worksite or a
// selected tile it returns before touching a node, and the previous content stays.
void GridUpgradeWindowClass::Fill() {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    const state::TileData* tile = site ? SelectedTile(context_, *site) : nullptr;
    if (!tile) return;
    engine::Engine& engine = Host();
    // Kept as a member so that Shown() gives what was last drawn. The rows below are read from it
    // by reference.
    shown_ = UpgradeViewOf(*site, *tile);
    Object& bg = *Owner().Find("Bg");
    kit::SetText(bg.Find("Header"), shown_.header);
    // The list and the note start at the same place on the page, so one is hidden whenever the
    // other shows.
    bg.Find("Scroll View")->SetActive(!shown_.none);
    bg.Find("NoneUpgradeInfo")->SetActive(shown_.none);
    Object& content = kit::Content(*bg.Find("Scroll View"));
    // Rows are not reused; without this a refill would add a second set under the first.
    kit::ClearChildren(engine, content);
    // The handlers keep the id, not the tile pointer, which is looked up afresh on each fill.
    const int32_t id = tile->ID;
    for (const TechLine& line : shown_.lines) {
        // The three texts are stacked inside the 112 of a row: name 4 to 40, effect 40 to 74, cost
        // 74 to 106. The switch and the research button both sit at the top right, where one of
        // them shows.
        Object& node = kit::Build(engine, content,
                                  decl::Fill(line.name, Style::kPanelInset, {
                                      decl::Label("Name", TextValue::Literal(line.label), kit::FittedLeft(26, Style::kHeader))
                                          .At({0, 0}, {12, 4}, {340, 36}),
                                      decl::Label("Effect", TextValue::Literal(line.effect), kit::FittedLeft(20)).At({0, 0}, {12, 40}, {kWidth - 60, 34}),
                                      decl::Label("Cost", TextValue::Literal(line.cost), kit::FittedLeft(20, Style::kTextFaint))
                                          .At({0, 0}, {12, 74}, {340, 32}),
                                      decl::Switch("TechUpgradeToggle", TextValue::Literal("")).At({1, 0}, {-150, 4}, {60, 48}),
                                      decl::FlatButton("ResearchButton", TextValue::Key("研究"), kit::ColorData::TextBlue, kit::Fitted(20))
                                          .At({1, 0}, {-12, 8}, {140, 40}),
                                  }).Size({kWidth - 40, kLineHeight}));
        Object& toggle = *node.Find("TechUpgradeToggle");
        toggle.SetActive(line.researched);
        node.Find("ResearchButton")->SetActive(!line.researched);
        kit::ShowSwitch(toggle, line.on);
        // Copied for the handlers, since line refers into shown_ and the next Fill replaces that.
        const std::string name = line.name;
        const bool on = line.on;
        // The command asks for the opposite of the state drawn: a switch shown on sends off. The
        // refill that follows reads the tile again, whatever send_ returned.
        kit::OnClick(&toggle, [this, id, name, on] {
            send_(construction::TechCommand(id, name, !on));
            Fill();
        });
        kit::OnClick(node.Find("ResearchButton"), [this, name] { OpenResearchWindowAt(context_, name); });
    }
    kit::SetText(bg.Find("CostLabel"), shown_.costLabel);
    kit::SetText(bg.Find("SyncAllUpgradeLabel"), shown_.syncLabel);
    Object& sync = *bg.Find("SyncAllUpgradeToggle");
    kit::ShowSwitch(sync, shown_.sync);
    const bool syncOn = shown_.sync;
    // Works as the row switches do, but for the whole type's setting: the value drawn is captured
    // and its opposite sent.
    kit::OnClick(&sync, [this, id, syncOn] {
        send_(construction::SyncTechCommand(id, !syncOn));
        Fill();
    });
}

// Walks the city's recorded tiles of the type in list order and wraps at both ends. With 3 tiles,
// index 2 stepped by 1 gives 3 and becomes 0; index 0 stepped by -1 becomes 2. The wrap jumps to
// an end and is no modulo, which suits steps of one.
void GridUpgradeWindowClass::Step(int32_t by) {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    const state::TileData* tile = site ? SelectedTile(context_, *site) : nullptr;
    if (!tile) return;
    const std::vector<int32_t>& ids = site->City().GetBlockTypeRecordList(tile->BlockType.view());
    // A tile not recorded (a blueprint) has no others to step to.
    if (ids.empty()) return;
    const int32_t count = static_cast<int32_t>(ids.size());
    int32_t index = site->City().GetBlockTypeRecordIndex(*tile) + by;
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    const state::TileData* next = site->Tile(ids[static_cast<std::size_t>(index)]);
    if (!next) return;
    // The camera hook is optional; the selection changes with or without it. Fill finds its tile
    // through the selection, so select_ has to come first, or the tile just left would be drawn
    // again.
    if (const auto& focus = context_.Get<construction::UiHooks>().FocusTile) focus(*next);
    select_(next->ID);
    Fill();
}

void BuildUpgradeWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot, GridUpgradeWindowClass::Send send,
                        GridUpgradeWindowClass::Select select) {
    Object& window = engine.CreateObject(std::string(kit::kGridUpgradeWindow), &windowRoot);
    window.SetTag(std::string(ui::kWindowTag));
    GridWindowClass::Place(window.AddComponent<engine::ui::RectTransform>());
    kit::Build(engine, window,
               decl::Fill("Bg", Style::kPage, {
                   decl::FlatButton("Left", TextValue::Literal("<")).At({0, 0}, {20, 10}, {56, 50}),
                   decl::Label("Header", TextValue::Literal(""), {.size = 30, .colour = Style::kText, .fit = true})
                       .At({0, 0}, {84, 10}, {kWidth - 168, 50}),
                   decl::FlatButton("Right", TextValue::Literal(">")).At({0, 0}, {kWidth - 76, 10}, {56, 50}),
                   decl::ScrollView("Scroll View", kList).At({0, 0}, {20, 70}, {kWidth - 40, 470}),
                   decl::Label("NoneUpgradeInfo", TextValue::Key("该建筑没有可用的科技升级"), {.size = 24, .colour = Style::kTextFaint, .fit = true})
                       .At({0, 0}, {20, 70}, {kWidth - 40, 60}).Hidden(),
                   decl::Label("CostLabel", TextValue::Literal(""), {.size = 22, .colour = Style::kText, .align = {0, 0.5f}})
                       .At({0, 0}, {20, 548}, {kWidth - 40, 64}),
                   decl::Label("SyncAllUpgradeLabel", TextValue::Literal(""), {.size = 20, .colour = Style::kText, .align = {0, 0.5f}})
                       .At({0, 0}, {80, 616}, {kWidth - 100, 60}),
                   decl::Switch("SyncAllUpgradeToggle", TextValue::Literal("")).At({0, 0}, {20, 622}, {52, 48}),
                   decl::FlatButton("BackButton", TextValue::Key("返回"), Style::kButton, kit::Fitted(24)).At({0, 0}, {20, 684}, {kWidth - 40, 56}),
               }));
    // Inactive before the component is added, so that the filling is left to OnEnable when the
    // window is shown.
    window.SetActive(false);
    GridUpgradeWindowClass& upgrade = window.AddComponent<GridUpgradeWindowClass>(context, std::move(send), std::move(select));
    for (const char* wrapped : {"CostLabel", "SyncAllUpgradeLabel"}) window.Find(std::string("Bg/") + wrapped)->GetComponent<engine::ui::Text>()->SetWrap(true);
    // The handlers hold the component by reference; it sits on the same window object as the
    // buttons that call it.
    kit::OnClick(window, "Bg/Left", [&upgrade] { upgrade.OnClickLeft(); });
    kit::OnClick(window, "Bg/Right", [&upgrade] { upgrade.OnClickRight(); });
    kit::OnClick(window, "Bg/BackButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });
}

}  // namespace veltrane::windows
