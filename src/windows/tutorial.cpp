/*
 * Holds the tutorial's steps as a table of name, text, platform and a test over the city, the
 * settings and the camera, and answers whether a named step is finished now. AddAllTutorial copies
 * the table into the list a platform plays, and from then on a step is known by its name: the
 * tests, the hint flags and the step hooks all look it up that way. The Switch_ methods work from
 * the other end: windows call them to set marks on the city, and several of the tests read those
 * marks. The functions that fill hooks keep a reference to the context, so it must outlive those
 * hooks.
 */
#include "windows/tutorial.h"

#include "construction/ui_hooks.h"
#include "economy/city_marks.h"
#include "economy/research_manager.h"
#include "game/game_manager.h"
#include "game/tutorial_step_commands.h"
#include "state/map_data.h"
#include "view/view_hooks.h"

#include <algorithm>
#include <array>

namespace veltrane::windows {
namespace {

using Ctx = TutorialView;

// The key need not be a building: the steps for the farming area and the shopping street look up
// "AgricultureArea" and "CommunityStreet" in the same list.
bool Holds(const Ctx& c, std::string_view key) { return CheckHaveBuilding(c.city, key); }
// A city without map data counts as empty, so the steps asking for 600 and 2500 people stay open
// instead of reading through a null map.
float Population(const Ctx& c) { return c.city.mapData ? c.city.mapData->Population : 0; }

// The name is more than a title. TriggerVar, the finish hook, the picture lookup and the city's
// list of finished tutorials compare it as text, so a renamed step must be renamed in each of
// those places.
struct StepDefinition {
    std::string_view name;
    std::string_view text;
    bool desktopOnly;
    // A plain function pointer, so a test cannot capture anything: whatever it needs must come in
    // through TutorialView.
    TutorialCondition finished;
};

// Replaces the desktop text of the step that sets time running, which tells the player to press
// the space bar.
constexpr std::string_view kMobileTimeText =
    "如果此时游戏是暂停的，请点击<b>游戏速度</b>切换游戏状态，游戏速度最高为<b>3倍速</b>，第一次达成特大城市后，可以调至<b>5倍速。</b>";

// The order here is the order of play. The size is written out, so it must change with the
// entries: a missing one would leave a null test at the end, which would crash when called. Some
// tests read marks that stay set, others a passing value such as GamePause, so an answer can turn
// false again and the caller has to remember a success. Two neighbouring steps may share one test;
// the second is then there for its text and finishes on the first check after its window was
// shown.
const std::array<StepDefinition, 40> kSteps{{
    {"地图移动",
     "使用键盘上的<b>W、S、A、D</b>或者<b>方向箭头</b>，又或者<b>鼠标左键拖拽</b>都可以实现地图的移动。",
     true, [](const Ctx& c) { return c.camera.IsMoveFinish; }},
    {"地图缩放",
     "使用<b>鼠标滑轮</b>来实现地图的缩放。",
     true, [](const Ctx& c) { return c.camera.isScrollingTutorialFinish; }},
    {"便捷操作",
     "除此之外，<b>鼠标右键</b>可以实现大部分窗口的<b>返回</b>。<b>空格键</b>可以<b>切换游戏暂停/继续状态</b>以及<b>快速跳过对话和确认窗口</b>。需要<b>更多快捷键，可以在游戏设置里查看。</b>",
     true, [](const Ctx&) { return true; }},
    {"建立市政厅",
     "点击箭头指定的地块，在弹出的侧边栏选择[建立市政厅]。市政厅可以为城市带来<b>初始的工作岗位以及100地价加成</b>。",
     false, [](const Ctx& c) { return c.city.mapData && c.city.mapData->HaveGov; }},
    {"让游戏时间流动",
     "如果此时游戏是暂停的，请按<b>空格键</b>切换游戏状态，或者点击下方的<b>速度按钮</b>调整游戏速度。游戏速度最高为<b>3倍速</b>，第一次通关后最高可以调至<b>5倍速。</b>",
     false, [](const Ctx& c) { return !c.city.GamePause; }},
    {"查看城市需求1",
     "点击下方的<b>需求区域</b>，查看城市当前的需求情况。",
     false, [](const Ctx& c) { return c.city.OpenDemandWindow; }},
    {"查看城市需求2",
     "因为建造了市政厅，有了<b>新的工作</b>，城市产生了第一批的的<b>人口需求</b>，只有工作缺口才会产生人口需求，所以要<b>涨人口，就得有新工作。</b>",
     false, [](const Ctx& c) { return c.city.CloseDemandWindow; }},
    {"建造第一个住宅区",
     "有了人口需求，我们就可以建造住宅区了。选择任意平原空地，在弹出的选项里找到<b>[低财富住宅区]</b>。规划住宅区后，如果有<b>人口需求、水电盈余</b>，人口就会增长。",
     false, [](const Ctx& c) { return Holds(c, "LowRes1"); }},
    {"建造第一个商业区",
     "现在让我们回到城市建设，由于<b>人口的增加，会产生商业需求</b>，我们可以根据规划住宅区的方法，建造低财富商业区。",
     false, [](const Ctx& c) { return Holds(c, "LowCom1"); }},
    {"建造第一个工业区",
     "<b>商业区会产生商品需求，商品由工业区生产。</b>不过请注意，工业区会给<b>周围1格带来污染</b>，污染会降低地价，减少市民收入，但是在城市发展早期，我们只能牺牲环境换取发展，后期可以对工业区进行迁移，远离市中心即可。工业区的<b>科技等级越高，污染越低。</b>",
     false, [](const Ctx& c) { return Holds(c, "LowMan1"); }},
    {"让人口达到600",
     "现在，我们需要让城市的规模继续扩大一些，目标是600以上人口，建造第二个住宅区吧！",
     false, [](const Ctx& c) { return Population(c) >= 600; }},
    {"建造一个风力发电站",
     "此时，市政厅提供的基础电力可能不足了。选择任意空地，在[能源]里找到[风力发电站]。如果缺乏电力，城市人口无法增长。",
     false, [](const Ctx& c) { return Holds(c, "WindPowerStation"); }},
    {"建造一个水塔",
     "市政厅提供的基础供水可能也不足了。在[能源]里找到<b>[水塔]</b>进行建设。如果缺乏供水，城市人口无法增长。<b>水塔设置在有污染地区时将不产生供水。</b>",
     false, [](const Ctx& c) { return Holds(c, "WaterTower"); }},
    {"提升城市等级至小型村庄",
     "现在我们应该有1000人口了，达到了小型村庄的认证标准，点击下方的城市等级按钮，提升城市等级吧！<b>城市等级的提升，会解锁更多建筑和功能。</b>",
     false, [](const Ctx& c) { return c.city.NowCityLevel >= 1; }},
    {"建造贸易中心",
     "目前我们的城市还是封闭经济，在产业列表中找到<b>[贸易中心]</b>并建造，城市里的资源就会<b>自动进出口了。</b>",
     false, [](const Ctx& c) { return Holds(c, "TradeCenter"); }},
    {"签订一个合约",
     "打开贸易中心窗口，再点击合约，合约可以<b>增加出口价格或者降低进口价格</b>，现在推荐签订一个<b>供水出口条约</b>，可以增加供水的出口价格。",
     false, [](const Ctx& c) { return !c.city.TradeContractDataStringList_Sign->empty(); }},
    {"建造一座农场",
     "产业建筑在<b>提供工作岗位的同时还能提供额外的收入，</b>是城市经济的重要组成部分。现在，让我们找到[产业]，然后建造一座<b>农场</b>吧。请注意，<b>农场在污染地块会减少收入。</b>",
     false, [](const Ctx& c) { return Holds(c, "Farm"); }},
    {"形成农业专区",
     "现在，让我们来<b>构建专区，</b>专区是符合条件地块组合成的特殊区域。比如，<b>3个及以上的农场就可以组成农业专区</b>，提高单个农场的收入。",
     false, [](const Ctx& c) { return Holds(c, "AgricultureArea"); }},
    {"查询专区词典",
     "菜单里找到<b>专区</b>，然后点击<b>词典</b>，就可以看到哪些建筑可以组成不同的专区，以及他们可以产生的效果，游玩时<b>请尽量组成不同的专区。</b>",
     false, [](const Ctx& c) { return c.city.OpenAreaDict; }},
    {"让人口达到2500",
     "建造住宅区，<b>让人口达到2500。</b>如果人口需求不足，可以新建产业（比如农场、锯木厂）吸引外来人口。",
     false, [](const Ctx& c) { return Population(c) >= 2500; }},
    {"建造第二个商业区",
     "在能覆盖住宅区，且有货物图标的地块上，我们可以建造第二个商业区。同时，为了方便后续的专区生成，请建造在<b>第一个商业区旁边。</b>",
     false, [](const Ctx& c) { return c.city.TotalLowComDemandMet > 500; }},
    {"形成社区商业街",
     "把任意<b>3个低财富商业区连在一起</b>，就可以形成社区商业街专区，提高商业区的收入。",
     false, [](const Ctx& c) { return Holds(c, "CommunityStreet"); }},
    {"提升城市等级至大型村庄",
     "继续发展，提升城市等级吧！<b>城市等级的提升，会解锁更多建筑和功能。</b>",
     false, [](const Ctx& c) { return c.city.NowCityLevel >= 2; }},
    {"建造研究所",
     "现在我们可以在<b>教育</b>类目下建造<b>研究所</b>了，很多实用的<b>政府功能和建筑升级</b>，我们都可以通过研究获取。同时，研究所也能提供一定量的岗位，为早期城市的发展提供更多的工作机会。",
     false, [](const Ctx& c) { return Holds(c, "ResearchLab"); }},
    {"研究地块交换技术",
     "现在让我们尝试研究第一个技术，地块交换是个很实用的功能，它能让我们在不拆除建筑的情况下，交换任意两个地块。<b>点击研究所，或者菜单里的研究</b>，然后在<b>一次性研究</b>里找到地块交换技术。",
     false, [](const Ctx& c) { return economy::ResearchManager::ResearchFinishCheck("ExChange", c.city, c.settings); }},
    {"建造铁矿井",
     "铁矿井是一种需要地块资源的建筑，在产业中选择铁矿井，地图上会<b>自动高亮</b>出拥有铁资源的地块。",
     false, [](const Ctx& c) { return Holds(c, "IronMine"); }},
    {"提升城市等级至小型城镇",
     "继续发展，提升城市等级吧！<b>城市等级的提升，会解锁更多建筑和功能。</b>",
     false, [](const Ctx& c) { return c.city.NowCityLevel >= 3; }},
    {"建造一所小学",
     "现在，让我们建造一所小学。受过教育的市民可以获得<b>缴纳更多的税收</b>，当教育达到一定水准时，还可以提升工业区的科技等级，以及刺激出办公区需求。但是请注意，<b>只有在小学覆盖的范围内</b>，才可以获得教育。",
     false, [](const Ctx& c) { return Holds(c, "PrimarySchool") || Holds(c, "BigPrimarySchool"); }},
    {"等待低财富办公需求出现",
     "由于我们已经建造了小学，很快就能有<b>低财富办公需求</b>的产生，如果还没有，请让游戏时间继续，<b>等待3-4个月。</b>",
     false, [](const Ctx& c) { return c.city.TotalLowOfficeDemand > 0; }},
    {"等待低财富办公需求出现2",
     "看！下方的需求条出现了<b>淡紫色</b>的低财富办公需求，说明我们的教育有了初步的成果。",
     false, [](const Ctx& c) { return c.city.TotalLowOfficeDemand > 0; }},
    {"查看地价",
     "现在，让我们准备建造第一个低财富办公区。建设低财富办公区需要地块有<b>100以上的地价</b>。<b>地价是游戏中最重要的概念之一</b>，现在让我们在信息图层里找到<b>地价图标</b>，查看各个地块的地价。",
     false, [](const Ctx& c) { return c.city.ClickLandPriceInfo; }},
    {"查看地价帮助",
     "更多关于地价的细节，请点击地价信息界面的<b>帮助按钮</b>进一步了解。",
     false, [](const Ctx& c) { return c.city.HaveLookLandPriceHelp; }},
    {"建造低财富办公区",
     "现在，城市中应该有一块空地了，规划建造一个<b>低财富办公区</b>吧！",
     false, [](const Ctx& c) { return Holds(c, "LowOffice1"); }},
    {"建造第一个中财富住宅区",
     "由于城市的发展，我们现在应该有一定<b>的中财富住宅区</b>需求了。不用担心占用低财富住宅区的用地，我们可以使用<b>迁移或者重建</b>低财富地块即可。中高财富的地块能更好地发挥地价优势，产生更高税收。",
     false, [](const Ctx& c) { return Holds(c, "MidRes1"); }},
    {"提升城市等级至中型城镇",
     "继续发展，提升城市等级吧！<b>城市等级的提升，会解锁更多建筑和功能。</b>",
     false, [](const Ctx& c) { return c.city.NowCityLevel >= 4; }},
    {"升级1个住宅区到中密度",
     "现在我们可以提升密度了！选择任意住宅区，如果这个<b>向上箭头的标志</b>是亮起的，说明符合提升密度的要求。提高密度会<b>提升地块的人口上限</b>，让住宅区可以容纳更多人口。",
     false, [](const Ctx& c) { return Holds(c, "LowRes2"); }},
    {"建造中学",
     "现在我们可以建造<b>中学</b>了，只有<b>同时在中学和小学的覆盖范围内</b>，才可以获得完整的教育水平提升。",
     false, [](const Ctx& c) { return Holds(c, "MiddleSchool") || Holds(c, "BigMiddleSchool"); }},
    {"中科技工业区",
     "等待一段时间，接受过中学教育的市民可以把<b>工业区的劳工教育水平</b>提升到<b>11</b>，工业区会<b>自动</b>由低科技转变为<b>中科技</b>。如果没有变化，请让尽可能多的住宅区<b>同时</b>受到小学和中学的覆盖。",
     false, [](const Ctx& c) { return Holds(c, "MidMan1"); }},
    {"中科技工业区2",
     "中科技工业区开始拥有<b>中财富工作岗位</b>，还可以刺激出<b>中财富办公区</b>，同时有着更高的税收，请尽量让工业区<b>保持高教育水平</b>。",
     false, [](const Ctx& c) { return Holds(c, "MidMan1"); }},
    {"升级研究所",
     "提升研究所等级，可以<b>加快</b>研究的速度，以及进一步提升研究所附近的<b>地价</b>。",
     false, [](const Ctx& c) { return c.city.ResearchLabLevel > 1; }},}};

// The result points into the static table, so it stays valid after the call. An unknown name gives
// null, and callers must check for that.
const StepDefinition* DefinitionOf(std::string_view name) {
    const auto found = std::find_if(kSteps.begin(), kSteps.end(), [&](const StepDefinition& s) { return s.name == name; });
    return found == kSteps.end() ? nullptr : &*found;
}

// Raises a one-way mark of the open city, once, through its command.
void SetOnce(game::GameContext& context, bool state::GameData::*flag) { economy::RaiseCityMark(context, flag); }

}  // namespace

// Builds a fresh list with no step finished or shown. The texts are copied into strings of their
// own, still untranslated; the window translates them when it shows them.
std::vector<TutorialStep> AddAllTutorial(bool isMobile) {
    std::vector<TutorialStep> steps;
    for (const StepDefinition& step : kSteps) {
        // Skipped steps leave no gap in the numbering. The city hall step has index 3 on desktop,
        // after the three control steps, and index 0 on mobile.
        if (isMobile && step.desktopOnly) continue;
        const std::string_view text = isMobile && step.name == "让游戏时间流动" ? kMobileTimeText : step.text;
        // The size is read before the new step is added, so Index equals the step's position in
        // this list. The window's paging and its "5/40" style counter rely on that.
        steps.push_back({std::string(step.name), std::string(text), false, false, static_cast<int32_t>(steps.size())});
    }
    return steps;
}

// The short circuit keeps an unknown name from calling through a null pointer. Nothing is
// remembered here: the same name can give another answer on the next call.
bool TutorialStepFinished(std::string_view name, const TutorialView& view) {
    const StepDefinition* step = DefinitionOf(name);
    return step && step->finished(view);
}

// The whole key has to match, so "LowRes1" is not met by "LowRes2". That is why the school steps
// ask for the normal and the big building separately.
bool CheckHaveBuilding(const state::GameData& city, std::string_view BuildingName) {
    const auto& built = *city.FirstBuildBlockTypeList;
    return std::any_of(built.begin(), built.end(), [&](const state::Text& key) { return key.view() == BuildingName; });
}

// Steps without a branch here need no hint, and their names fall through without effect. The flags
// are raised and not lowered here, so showing a step twice changes nothing more in them.
void Tutotial_Var_Manager::TriggerVar(game::GameContext& context, std::string_view Name) {
    Tutotial_Var_Manager& flags = context.Get<Tutotial_Var_Manager>();
    view::TutorialCameraFlags& camera = context.Get<view::TutorialCameraFlags>();
    if (Name == "地图移动") {
        camera.Start_Camera_Distance_Detection = true;
    } else if (Name == "地图缩放") {
        camera.Mouse_Wheel_Scroll = true;
    } else if (Name == "建立市政厅") {
        // Opens the gate that InstallTutorialGates hands to the construction code. It is raised
        // before the tile lookup, so the hall is allowed even when no arrow can be drawn.
        flags.AllowBuildCityHall = true;
        const state::GameData& city = game::CityOf(context);
        // The tile is looked up by its id, and a city without map data gives an empty reference,
        // which the check below turns into no arrow.
        const state::Ref<state::TileData> tile = city.mapData ? city.mapData->ReturnTileByID(kTutorialCityHallTile) : nullptr;
        // The hook is a callable that may not have been filled yet, so it is tested before the
        // call.
        const auto& mark = context.Get<construction::UiHooks>().AddSplashIcon;
        if (tile && mark) mark(*tile, "BigArrow");
    } else if (Name == "查看信息图层的帮助窗口") {
        flags.LayerHelpWindow_Detection = true;
    } else if (Name == "建造第一个商业区") {
        flags.SelectCommercialZone_Detection = true;
    } else if (Name == "建造研究所") {
        flags.AllowBuildResearchLab = true;
    } else if (Name == "查看地价") {
        flags.LandPriceInfoLayer_Detection = true;
    } else if (Name == "查看地价帮助") {
        flags.LandPriceHelp_Detection = true;
    }
}

// Connects the game's step commands to this table. The commands know steps by name alone, so what
// showing or finishing a step does can be changed here without touching them.
void FillTutorialStepHooks(game::GameContext& context) {
    game::TutorialStepHooks& hooks = context.Get<game::TutorialStepHooks>();
    hooks.KnowsStep = [](std::string_view name) { return DefinitionOf(name) != nullptr; };
    hooks.StepShown = [&context](std::string_view name) { Tutotial_Var_Manager::TriggerVar(context, name); };
    // The counterpart of TriggerVar's city hall branch: it takes the arrow off the same tile. The
    // icon name must be the same "BigArrow" in both places, or the arrow would stay on the map.
    // Other steps have nothing to clear.
    hooks.StepFinished = [&context](std::string_view name) {
        const state::GameData& city = game::CityOf(context);
        if (name != "建立市政厅" || !city.mapData) return;
        const auto& unmark = context.Get<construction::UiHooks>().RemoveSplashIcon;
        if (const state::Ref<state::TileData> tile = city.mapData->ReturnTileByID(kTutorialCityHallTile); tile && unmark) {
            unmark(*tile, "BigArrow");
        }
    };
}

// The gates read the flag at each call and do not copy it, so a gate installed at start-up opens
// as soon as TriggerVar raises its flag for the step.
void InstallTutorialGates(game::GameContext& context) {
    construction::UiHooks& gates = context.Get<construction::UiHooks>();
    gates.AllowBuildCityHall = [&context] { return context.Get<Tutotial_Var_Manager>().AllowBuildCityHall; };
    gates.AllowBuildResearchLab = [&context] { return context.Get<Tutotial_Var_Manager>().AllowBuildResearchLab; };
}

// Index 1 stands for the demand window opened and 2 for it closed, matching the tests of the two
// demand steps. Other values do nothing.
void TutorialManager::Switch_OpenDemandWindow(game::GameContext& context, int Index) {
    if (Index == 1) SetOnce(context, &state::GameData::OpenDemandWindow);
    if (Index == 2) SetOnce(context, &state::GameData::CloseDemandWindow);
}
void TutorialManager::Switch_OpenTutorialWindow(game::GameContext& context) {
    SetOnce(context, &state::GameData::OpenTutorialWindow);
}
void TutorialManager::Switch_ClickRangeButton(game::GameContext& context) {
    SetOnce(context, &state::GameData::ClickRangeButton);
}
void TutorialManager::Switch_CloseGridDetailWindow(game::GameContext& context) {
    SetOnce(context, &state::GameData::CloseGridDetailWindow);
}
// Counts the opening only while the hint flag is up, so a window opened earlier leaves no mark.
// Unlike the work layer's switch, it leaves the flag up.
void TutorialManager::Switch_OpenBusCostWindow(game::GameContext& context) {
    if (context.Get<Tutotial_Var_Manager>().TrafficCostInfoLayer_Detection) {
        SetOnce(context, &state::GameData::OpenBusCostWindow);
    }
}
void TutorialManager::Switch_OpenWorkLayer(game::GameContext& context) {
    Tutotial_Var_Manager& flags = context.Get<Tutotial_Var_Manager>();
    if (!flags.WorkInfoLayer_Detection) return;
    SetOnce(context, &state::GameData::OpenWorkLayer);
    // Lowering the flag uses the hint up: a later call stops at the guard above until something
    // raises it again.
    flags.WorkInfoLayer_Detection = false;
}
// This mark is what finishes the step about the area dictionary.
void TutorialManager::Switch_OpenAreaDict(game::GameContext& context) { SetOnce(context, &state::GameData::OpenAreaDict); }
void TutorialManager::Switch_CloseTimeMachine(game::GameContext& context) {
    SetOnce(context, &state::GameData::CloseTimeMachine);
}
void TutorialManager::Switch_OpenLimitAdjustWindow(game::GameContext& context) {
    SetOnce(context, &state::GameData::OpenLimitAdjustWindow);
}
void TutorialManager::Switch_HaveBusStation(game::GameContext& context) {
    SetOnce(context, &state::GameData::HaveBusStation);
}
void TutorialManager::Switch_ClickSatisfactionButton(game::GameContext& context) {
    SetOnce(context, &state::GameData::ClickSatisfactionButton);
}
// The mark is called ClickIQInfo, not after the method; a test for this window has to read that
// field.
void TutorialManager::Switch_OpenIQWindow(game::GameContext& context) { SetOnce(context, &state::GameData::ClickIQInfo); }
void TutorialManager::Switch_ClickCityDevPointInfo(game::GameContext& context) {
    SetOnce(context, &state::GameData::ClickCityDevPointInfo);
}

}  // namespace veltrane::windows
