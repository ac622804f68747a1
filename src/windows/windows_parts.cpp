/*
 * Assembles the list of state types that the windows keep in the game context. It starts from the
 * list of the interface library, appends its own types in groups and returns the whole by value,
 * so the caller gets one list covering both layers. A new state type that a window shares through
 * the context has to be named here as well.
 */
#include "windows/windows_parts.h"

#include "state/game_data.h"
#include "ui/ui_parts.h"
#include "windows/achieve_window.h"
#include "windows/build_page_model.h"
#include "windows/city_level_window.h"
#include "windows/city_statistics_windows.h"
#include "windows/dev_point_window.h"
#include "windows/help_windows.h"
#include "windows/hud_widgets_state.h"
#include "windows/industry_overview.h"
#include "windows/layer_father_node.h"
#include "windows/people_say_window.h"
#include "windows/placement_preview.h"
#include "windows/platform_windows.h"
#include "windows/race_windows.h"
#include "windows/rename_window.h"
#include "windows/report_window.h"
#include "windows/research_window.h"
#include "windows/save_list.h"
#include "windows/slider_window_model.h"
#include "windows/story_reactions.h"
#include "windows/tile_window_state.h"
#include "windows/trade_centre_window.h"
#include "windows/tutorial.h"
#include "windows/tutorial_window.h"
#include "windows/warning_button.h"
#include "windows/warnings.h"
#include "windows/watch_mode.h"

namespace veltrane::windows {

game::PartList WindowsParts() {
    // Taking this list first keeps its parts ahead of the ones added here.
    game::PartList parts = ui::UiParts();
    parts.Add<StatisticsTutorialHooks, Tutotial_Var_Manager, TutorialState, TileWindowState, BuildPageState,
              PlacementPreviewState, SliderWindowState, HudWidgetsState, WarningsState, ShownWarnings, LayerPanelSlot,
              LayerHelpState>();
    // State of single windows and views; WatchModeState, for one, holds two flags that both start
    // as false.
    parts.Add<AchieveWindowState, CityLevelAwardState, CityLevelUpAniState, DevPointWindowState, IndustryOverviewState,
              PeopleSayState, PlayerRankState, RaceWindowsState, RenameState, ReportState, ResearchWindowState,
              SaveAndLoadState, TradeWindowsState, WatchModeState>();
    // The interface's answers to the story's commands, into the hooks of the parts above.
    parts.Add<StoryReactions>();
    // The time machine shows an empty city while none runs.
    parts.Add<state::GameData>();
    return parts;
}

}  // namespace veltrane::windows
