/*
 * Runs the shop that exchanges development points for buildings, and the window with the switch
 * for automatic density raises. ShopLines turns the city's exchange list into plain view data; the
 * shop window makes one line object per item, named after it, and later refreshes only fill those
 * objects. The chosen tab lives in the context, where both ShopLines and the tab buttons read it.
 * Purchases and the switch run as commands, after which the windows read the city again instead of
 * setting their own picture of it.
 */
#include "windows/dev_point_window.h"

#include "economy/economy_commands.h"
#include "economy/economy_services.h"
#include "economy/exchange_shop.h"
#include "economy/officer.h"
#include "engine/ui/graphic.h"
#include "game/command.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "game/trace.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "localisation/text_markup.h"
#include "tables/block_static_data.h"
#include "tables/city_level_static_data.h"
#include "ui/event_manager.h"
#include "ui/game_object_extension.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "windows/economy_window_frame.h"

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
using localisation::ReplaceAll;
namespace decl = kit::decl;

constexpr engine::Color kTabChosen = kit::ColorData::GeneraNewColor(240, 240, 240, 1);
constexpr kit::ScrollStyle kList{.framed = false, .spacing = 10, .padding = {}};

}  // namespace

// Returns a line for every item that is not null, also for those of the other tab. They come back
// with shown false, so that Refresh can switch their objects off.
std::vector<ShopLineView> ShopLines(game::GameContext& context) {
    const state::GameData& city = game::CityOf(context);
    const bool exchangedTab = context.Get<DevPointWindowState>().SelectHaveExchange;
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    std::vector<ShopLineView> lines;
    for (const auto& item : *city.ExchangeBuildingDataList) {
        if (!item) continue;
        ShopLineView line;
        line.name = item->Name.str();
        line.shown = item->IsExchange == exchangedTab;
        line.title = services.T(line.name);
        // A locked item gets only its title, picture and unlock text. Cost, state and icon stay
        // empty and buyShown stays false, so no exchange button appears. With an UnlockCityLevel
        // of 5, a city of level 4 sees this short line and one of level 5 the full line.
        if (city.NowCityLevel < item->UnlockCityLevel) {
            line.picture = "Building/UnlockBlock";
            line.introduce = ReplaceAll(services.T("城市等级为{UnlockLevel}时可兑换"), "{UnlockLevel}",
                                        tables::CityLevelStaticData::ReturnCityLevelTitleStr(item->UnlockCityLevel, localisation::LanguageOf(context).Current()));
            lines.push_back(std::move(line));
            continue;
        }
        line.picture = "Building/" + line.name;
        line.icon = economy::ExchangeBuildingManager::IsMoneyPack(line.name) ? "Tax" : "Star";
        line.introduce = services.T(item->Introduce.view());
        // The building table is read only when the text has the placeholder. The figure is the net
        // one: an Income of 120 and a Maintain of 20 put 100 into the text.
        if (line.introduce.find("{Num}") != std::string::npos) {
            game::Trace(context, "BuildingName:" + line.name + "have {Num}");
            const tables::TableRecord& record = tables::BlockStaticData::FindBigBuildingData(line.name);
            line.introduce = ReplaceAll(std::move(line.introduce), "{Num}",
                                        services.ShortNum(record.Float32("Income") - record.Float32("Maintain"), 0));
        }
        line.cost = ReplaceAll(services.T("需要城市发展点数 {NeedPoints}"), "{NeedPoints}", economy::PlainFigure(item->PointsNeed));
        line.state = services.T(item->IsExchange ? "已兑换" : "未兑换");
        line.buyShown = !item->IsExchange;
        lines.push_back(std::move(line));
    }
    return lines;
}

void DevPointWindowClass::OnEnable() {
    // The lines are made at the first opening and reused afterwards. They have to exist before the
    // routine refreshes, because Refresh finds them by name and makes none itself.
    if (!made_) MakeLines();
    TagDisplay();
    StartRoutine(RefreshEvery(0.5, [this] { Refresh(); }));
}

void DevPointWindowClass::MakeLines() {
    made_ = true;
    engine::Engine& engine = Host();
    Object& content = kit::Content(*Owner().Find("Bg/Content"));
    for (const auto& item : *game::CityOf(game::ContextOf(*this)).ExchangeBuildingDataList) {
        if (!item) continue;
        // The name is the link between an item and its line: Refresh looks the object up by the
        // same text. The click handler takes its own copy, since it runs long after this loop has
        // ended.
        const std::string name = item->Name.str();
        Object& line = ProjectLine(engine, content, name);
        kit::SetTextKey(line.Find("StartBtn"), "兑换");
        // The shared line layout has a cancel button, but an exchange here has no cancel action,
        // so it stays hidden; Refresh never shows it again.
        line.Find("CancelBtn")->SetActive(false);
        kit::OnClick(line, "StartBtn", [this, name] { Buy(name); });
    }
}

// Colours the two tab buttons from the stored choice. It does not touch the list, so a tab change
// needs Refresh as well.
void DevPointWindowClass::TagDisplay() {
    const bool exchanged = game::ContextOf(*this).Get<DevPointWindowState>().SelectHaveExchange;
    kit::SetColour(Owner().Find("Bg/Tag/UnFinish"), exchanged ? Style::kButtonQuiet : kTabChosen);
    kit::SetColour(Owner().Find("Bg/Tag/Finish"), exchanged ? kTabChosen : Style::kButtonQuiet);
}

void DevPointWindowClass::Refresh() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    kit::SetText(Owner().Find("Bg/CityDevPointsValue"),
                 context.Get<economy::EconomyServices>().ShortNum(game::CityOf(context).CityDevPoint, 2));
    Object& content = kit::Content(*Owner().Find("Bg/Content"));
    for (const ShopLineView& view : ShopLines(context)) {
        Object* line = content.Find(view.name);
        // Lines are made once, so an item without an object is passed over here.
        if (!line) continue;
        line->SetActive(view.shown);
        // A hidden line keeps its old texts. That does no harm, because changing the tab calls
        // Refresh, which fills the line in the same pass that shows it.
        if (!view.shown) continue;
        SetLineIcon(*line->Find("Icon"), LinePicture(context, engine, view.picture, view.icon));
        kit::SetText(line->Find("Name"), view.title);
        kit::SetText(line->Find("Introduce"), view.introduce);
        kit::SetText(line->Find("Cost"), view.cost);
        kit::SetText(line->Find("State"), view.state);
        // An exchange happens at once and has no progress, so the bar of the shared layout is held
        // empty.
        line->Find("ProgressBar")->GetComponent<engine::ui::Image>()->SetFillAmount(0);
        line->Find("StartBtn")->SetActive(view.buyShown);
    }
}

void DevPointWindowClass::OnClickUnFinish() {
    // The choice must be stored first: TagDisplay and Refresh both read it from the context.
    game::ContextOf(*this).Get<DevPointWindowState>().SelectHaveExchange = false;
    TagDisplay();
    Refresh();
}

void DevPointWindowClass::OnClickFinish() {
    game::ContextOf(*this).Get<DevPointWindowState>().SelectHaveExchange = true;
    TagDisplay();
    Refresh();
}

void DevPointWindowClass::Buy(const std::string& item) {
    economy::BuyExchangeItemCommand command(item);
    // The command decides whether the exchange goes through. On success the lines are read again
    // at once, without waiting for the half-second routine; after a failure they stay as they are.
    if (game::RunCommand(game::ContextOf(*this), command).Succeeded()) Refresh();
}

void OfficerWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    // The level is checked whenever the window is enabled, so each way of opening it meets the
    // same condition. A city exactly at the unlock level passes. Below it the method returns
    // before Refresh, and the alert names the level needed.
    if (game::CityOf(context).NowCityLevel < economy::OfficerWindowClass::OfficeUnlockCityLevel) {
        ui::WindowTool::backButtonStatic(context, true, false);
        ui::AlertWindowClass::LackOfCityLevel(context, economy::OfficerWindowClass::OfficeUnlockCityLevel);
        return;
    }
    Refresh();
}

void OfficerWindowClass::Refresh() {
    // The switch is drawn from the city's own flag, with no copy kept in the window.
    kit::ShowSwitch(*Owner().Find("Bg/AutoUpgradeDensity/Switch"), game::CityOf(game::ContextOf(*this)).AutoUpgradeDensity);
}

void OfficerWindowClass::SwitchOfficer() {
    game::GameContext& context = game::ContextOf(*this);
    // Too little money for the rest of the month leaves the switch off, without a word.
    economy::OfficerCommand command(!game::CityOf(context).AutoUpgradeDensity);
    // The result is not looked at, because Refresh draws the switch from the city's flag and so
    // shows the outcome in both cases.
    game::RunCommand(context, command);
    Refresh();
}

void BuildDevPointAndOfficerWindows(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    // The node names given here are the paths the component looks up under "Bg", such as
    // "Bg/Tag/Finish" and "Bg/Content". Renaming a node means changing those lookups too.
    Object& shop = EconomyWindow(
        engine, context, windowRoot, kit::kDevPointWindow, "城市发展点数", {1520, 920},
        {
            decl::Label("CityDevPointsValue", TextValue::Literal(""), LeftText(30, Style::kHeader)).At({0, 0}, {60, 100}, {300, 48}),
            decl::Row("Tag", {.spacing = 12, .padding = {}, .align = {0, 0.5f}, .fill = false}, {
                decl::FlatButton("UnFinish", TextValue::Key("未兑换"), Style::kButtonQuiet, kit::kDarkButtonText).Size({260, 64}),
                decl::FlatButton("Finish", TextValue::Key("已兑换"), Style::kButtonQuiet, kit::kDarkButtonText).Size({260, 64}),
            }).At({0, 0}, {60, 160}, {560, 64}),
            decl::ScrollView("Content", kList).At({0.5f, 0}, {0, 250}, {kProjectLineWidth, 620}),
        });
    // The click handlers keep a reference to this component, so it has to stay on the window for
    // as long as the buttons can be clicked.
    DevPointWindowClass& points = shop.AddComponent<DevPointWindowClass>();
    kit::OnClick(shop, "Bg/Tag/UnFinish", [&points] { points.OnClickUnFinish(); });
    kit::OnClick(shop, "Bg/Tag/Finish", [&points] { points.OnClickFinish(); });

    Object& officer = EconomyWindow(
        engine, context, windowRoot, kit::kOfficerWindow, "城市规划局局长", {1000, 520},
        {
            decl::Node("AutoUpgradeDensity", {
                decl::Fill("Image", Style::kPageDark, {
                    decl::Label("Text", TextValue::Key("GovOfficeText"), {.size = 26, .colour = Style::kTextOnDark, .align = {0, 0.5f}, .fit = true})
                        .At({0, 0}, {24, 12}, {832, 196}),
                }).At({0, 0}, {0, 0}, {880, 220}),
                decl::Switch("Switch", TextValue::Key("自动提升地块密度")).At({0, 0}, {0, 250}, {260, 48}),
            }).At({0.5f, 0}, {0, 110}, {880, 320}),
        });
    OfficerWindowClass& director = officer.AddComponent<OfficerWindowClass>();
    // The handler sits on the same node that Refresh passes to ShowSwitch, so the path must match
    // in both places.
    kit::OnClick(officer, "Bg/AutoUpgradeDensity/Switch", [&director] { director.SwitchOfficer(); });
}

}  // namespace veltrane::windows
