#pragma once

#include "game/game_context.h"
#include "state/game_data.h"
#include "state/system_data.h"
#include "view/camera_manager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The tutorial of the tutorial map: its steps, what finishes each, and the hint flags and switches the rest of the game reads and calls while it runs.
namespace veltrane::windows {

// What a step's test reads.
struct TutorialView {
    const state::GameData& city;
    const state::SystemData& settings;
    const view::CameraState& camera;
};
using TutorialCondition = bool (*)(const TutorialView&);

// One step as the list holds it.
struct TutorialStep {
    std::string Name;
    std::string Text;
    bool Finish = false;
    bool PopUp = false;
    int32_t Index = 0;
};

// The steps of a platform in order: 40 on desktop, 37 on mobile (the first three are the mouse's
// and the keyboard's).
std::vector<TutorialStep> AddAllTutorial(bool isMobile);
// Whether the step of that name is finished now; a name the tutorial does not know never is.
bool TutorialStepFinished(std::string_view name, const TutorialView& view);
// The city has built a key of the first-build list at least once.
bool CheckHaveBuilding(const state::GameData& city, std::string_view BuildingName);

// The hint flags raised when a step's window is first shown (not saved). The camera's two live
// with the camera (view::TutorialCameraFlags).
struct Tutotial_Var_Manager {
    bool Right_Mouse_Button_Detection = false;
    bool AllowBuildCityHall = false;
    bool WorkInfoLayer_Detection = false;
    bool TrafficCostInfoLayer_Detection = false;
    bool LayerHelpWindow_Detection = false;
    bool SelectCommercialZone_Detection = false;
    bool FarmIncome_Detection = false;
    bool NetIncomeInfoLayer_Detection = false;
    bool CityIncome_Detection = false;
    bool CommercialInfoLayer_Detection = false;
    bool CityRating_Detection = false;
    bool ResidentSatisfaction_Detection = false;
    bool EducationLayer_Detection = false;
    bool EducationHelp_Detection = false;
    bool LaborEducation_Detection = false;
    bool IQIconAnimate_Detection = false;
    bool AllowBuildResearchLab = false;
    bool OfficeRequirementHelp_Detection = false;
    bool LandPriceInfoLayer_Detection = false;
    bool LandPriceHelp_Detection = false;
    bool TileExchange_Detection = false;
    bool SelectBusStation_Detection = false;
    bool CommuteRange2_Detection = false;
    bool CityReport_Detection = false;

    // Raises the flag of the step whose window is shown; the city hall's step also marks its tile.
    static void TriggerVar(game::GameContext& context, std::string_view Name);
};

// The tile the tutorial founds the city hall on.
inline constexpr int32_t kTutorialCityHallTile = 927;

// The game's tutorial-step commands told which steps there are and what showing and finishing
// one does.
void FillTutorialStepHooks(game::GameContext& context);
// The construction's tutorial gates, open once their step has been shown.
void InstallTutorialGates(game::GameContext& context);

// The switches other windows call: each sets its one-shot flag of the city, once.
struct TutorialManager {
    static void Switch_OpenDemandWindow(game::GameContext& context, int Index);
    static void Switch_OpenTutorialWindow(game::GameContext& context);
    static void Switch_ClickRangeButton(game::GameContext& context);
    static void Switch_CloseGridDetailWindow(game::GameContext& context);
    static void Switch_OpenBusCostWindow(game::GameContext& context);
    static void Switch_OpenWorkLayer(game::GameContext& context);
    static void Switch_OpenAreaDict(game::GameContext& context);
    static void Switch_CloseTimeMachine(game::GameContext& context);
    static void Switch_OpenLimitAdjustWindow(game::GameContext& context);
    static void Switch_HaveBusStation(game::GameContext& context);
    static void Switch_ClickSatisfactionButton(game::GameContext& context);
    static void Switch_OpenIQWindow(game::GameContext& context);
    static void Switch_ClickCityDevPointInfo(game::GameContext& context);
};

}  // namespace veltrane::windows
