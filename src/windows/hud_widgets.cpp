/*
 * Builds the HUD's small widgets under an existing HUD object: each gets a node or a button, then
 * the component that runs it. BuildHudWidgets returns pointers to those components, and the ones
 * whose place or purpose is absent stay null, so a caller has to test them. The city-level mark
 * and the batch button hang on the bottom line, which is looked up by path, so the HUD's own
 * layout must be built first.
 */
#include "windows/hud_widgets.h"

#include "engine/ui/rect_transform.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "windows/batch_button.h"
#include "windows/city_level_mark.h"
#include "windows/no_quit_game.h"
#include "windows/other_game.h"
#include "windows/researching_item.h"
#include "windows/trade_ui_info.h"
#include "windows/ui_nodes.h"

#include <string>

namespace veltrane::windows {
namespace {

// Where it stands until the HUD lines it up with its own buttons at the right end of its bottom bar.
constexpr engine::Vec2 kBatchButtonPosition{-450, 18};
constexpr engine::Vec2 kOtherGamePosition{-10, 80};
// Above the bottom bar's pause notice, clear of the trade widget's row.
constexpr engine::Vec2 kNoQuitPosition{0, -170};

}  // namespace

// Builds the main button, hangs the five tools on it as children, and only then adds the component
// that is handed those tools. As children the tools are placed relative to the main button, so
// moving it takes them along.
BatchButtonClass& BuildBatchButton(engine::Engine& engine, game::GameContext& context, engine::Object& parent,
                                   engine::Vec2 position) {
    engine::Object& main = kit::FlatButton(engine, parent, "BatchButton", engine::ui::TextValue::Key("批量工具"), {1, 0},
                                           position, {150, 60}, kit::ColorData::UnselectColor, kit::Fitted(24));
    main.SetTag(std::string(kNoMapClickTag));
    // Each row is an object name and its text key. The row order sets both the stacking and the
    // indices used for the component's fields further down, so a reordered row needs its
    // assignment changed too.
    constexpr const char* kTools[][2] = {{"BatchBuildButton", "批量建造"},
                                         {"BatchDestoryButton", "批量拆除"},
                                         {"BatchMoveButton", "批量移动"},
                                         {"AllDestoryButton", "全部拆除"},
                                         {"QuickLevelUpButton", "快速升级"}};
    std::array<engine::Object*, 5> tools{};
    // The offsets run -66, -130, -194, -258, -322: a step of 64 for tools 58 high leaves a gap of
    // 6 between neighbours.
    for (std::size_t i = 0; i < tools.size(); ++i) {
        // The tools stand above the button, the first nearest to it.
        tools[i] = &kit::FlatButton(engine, main, kTools[i][0], {}, {0, 1}, {0, -66 - 64 * float(i)}, {150, 58},
                                    kit::ColorData::UnselectColor, kit::Fitted(22));
        kit::SetTextKey(tools[i], kTools[i][1]);
        // The tools are tagged one by one, like the main button itself.
        tools[i]->SetTag(std::string(kNoMapClickTag));
    }
    auto& batch = main.AddComponent<BatchButtonClass>(context);
    batch.batchBuildButton = tools[0];
    batch.batchDestoryButton = tools[1];
    batch.BatchMoveButton = tools[2];
    batch.AllDestoryButton = tools[3];
    batch.QuickLevelUpButton = tools[4];
    // The tools are given after the component was made, so it binds them now.
    batch.Bind();
    return batch;
}

HudWidgets BuildHudWidgets(engine::Engine& engine, game::GameContext& context, engine::Object& hud) {
    HudWidgets widgets;
    engine::Object& trade = kit::Node(engine, hud, "TradeUIInfo", {0, 0}, {10, 80}, {204, 56});
    widgets.trade = &trade.AddComponent<TradeUIInfo>(context);
    // The start position comes from the component's own constant, so the two agree on where hidden
    // is.
    engine::Object& research = kit::Node(engine, hud, "RsearchingItem", {0, 0}, RsearchingItemUIClass::kHiddenPosition,
                                         {204, 56});
    widgets.research = &research.AddComponent<RsearchingItemUIClass>(context);
    engine::Object& notice = kit::Node(engine, hud, "NoQuitGameNode", {0.5f, 1}, kNoQuitPosition, {520, 48});
    widgets.noQuit = &notice.AddComponent<NoQuitGameClass>(context);
    // The mark joins a button that the layout already has instead of making a node. If the path
    // finds nothing, the pointer stays null.
    if (engine::Object* button = hud.Find("Bottom/BottomLine1/CityLevelButton")) {
        widgets.cityLevelMark = &button->AddComponent<CityLevelMark>(context);
    }
    // The parent here is the bottom line, not the HUD, so the position counts from the line. The
    // tools are asked about only once the line is found.
    if (engine::Object* line = hud.Find("Bottom/BottomLine1"); line && BatchButtonClass::AnyToolInGame(context)) {
        widgets.batch = &BuildBatchButton(engine, context, *line, kBatchButtonPosition);
    }
    if (OtherGamesPage(context.Get<startup::PlatformManager>())) {
        engine::Object& other = kit::FlatButton(engine, hud, "OtherGameButton", engine::ui::TextValue::Key("其他游戏"),
                                                {1, 0}, kOtherGamePosition, {150, 50}, kit::ColorData::UnselectColor,
                                                kit::Fitted(22));
        other.SetTag(std::string(kNoMapClickTag));
        widgets.otherGame = &other.AddComponent<OtherGameClass>(context);
    }
    return widgets;
}

}  // namespace veltrane::windows
