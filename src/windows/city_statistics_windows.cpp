/*
 * Draws the balance sheet, the demand bars, the statistics list and the GDP window from the values
 * composed in city_statistics. BuildCityStatisticsWindows makes the fixed nodes once; the
 * components find them by path and add rows when a line first appears, then reuse them. The demand
 * and GDP windows refresh themselves every half second while the other two are filled on opening
 * and again through the day clock's hooks. The node names and the sector numbers 1 to 3 therefore
 * have to agree between the building code and the updates.
 */
#include "windows/city_statistics_windows.h"

#include "economy/city_marks.h"
#include "economy/economy_services.h"
#include "economy/gdp_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/weak_ref.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "simulation/clock_hooks.h"
#include "ui/game_object_extension.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "windows/city_statistics.h"
#include "windows/hud_figures.h"
#include "windows/window_parts.h"

#include <cmath>
#include <cstdio>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::ColorData;
using kit::Style;
namespace decl = kit::decl;

constexpr engine::Color kExpenseRed{1, 0, 0, 1};
// Two such columns fit the balance window's 1480: the left runs from 60 to 700, the right from 780
// to 1420, which leaves 60 at the edge.
constexpr float kBalanceLineWidth = 640;
constexpr float kLineHeight = 40;
constexpr float kDataLineWidth = 860;
constexpr float kGdpLineWidth = 440;
constexpr kit::ScrollStyle kList{.framed = false, .spacing = 4, .padding = {}};
// The demand kinds' columns, as wide as their bars with room for the captions between.
// Wide enough for the longest zone name of every language at a readable size.
constexpr float kDemandColumn = 172;

// Figures are set against the right edge, so values of different length end at the same place down
// a list.
kit::TextStyle Right(float size, engine::Color colour = Style::kTextOnDark) {
    return {.size = size, .colour = colour, .align = {1, 0.5f}, .fit = true};
}



// A line of "Image" (or "Icon"), "Key" and "Value" on the windows' dark rows.
Object& MakeLine(engine::Engine& engine, Object& content, std::string name, std::string_view iconName, float width) {
    // The picture starts fully transparent, so a line that has not been given an icon shows no
    // white square. The texts take fractions of the width, which lets one layout serve the lines
    // of all three lists.
    return kit::Build(engine, content,
                      decl::Fill(std::move(name), Style::kPageDark, {
                          decl::Fill(std::string(iconName), {1, 1, 1, 0}).At({0, 0.5f}, {10, 0}, {36, 36}),
                          decl::Label("Key", TextValue::Literal(""), LeftText(24)).At({0, 0.5f}, {56, 0}, {width * 0.58f, 40}),
                          decl::Label("Value", TextValue::Literal(""), Right(26)).At({1, 0.5f}, {-14, 0}, {width * 0.32f, 40}),
                      }).Size({width, kLineHeight}));
}

// Looks for a row by name among the direct children and makes it only if there is none. The names
// are compared as they are, so a slash would not be read as a path here. `iconName` and `width`
// matter only for a new row; an existing one keeps its own.
Object& FindOrMakeLine(engine::Engine& engine, Object& content, const std::string& name, std::string_view iconName,
                       float width) {
    for (Object* child : content.Children()) {
        if (child->Name() == name) return *child;
    }
    // A new row goes after the existing ones, so the order of the first fill remains the order on
    // screen.
    return MakeLine(engine, content, name, iconName, width);
}

Object& WindowPanel(engine::Engine& engine, game::GameContext& context, Object& windowRoot, std::string_view name, std::string_view title,
                    engine::Vec2 size, std::vector<kit::Declared> children) {
    Object& window = kit::ShadedWindow(engine, windowRoot, std::string(name));
    // The title and the close button go in front of the caller's children, which are therefore
    // later siblings and lie above them where they overlap.
    children.insert(children.begin(),
                    {decl::Label("Title", TextValue::Key(std::string(title)), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 22}, {800, 60}),
                     decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64})});
    kit::Build(engine, window, decl::Panel("Bg", std::move(children)).At({0.5f, 0.5f}, {0, 0}, size));
    // The handler keeps `name` as a view, so its characters have to outlive the window. The
    // callers here pass the constants of kit/window_ids.h; a temporary string would leave the
    // handler with a dangling view.
    kit::OnClick(window, "Bg/CloseButton", [&context, name] { ui::WindowTool::CloseWindow(context, name); });
    return window;
}

// The colours, the captions, the view's sectors and the pools in `lines_` share the index 0 to 2,
// while the nodes are named by that index plus one.
const std::array<engine::Color, 3> kSectorColours{ColorData::ProgressGreen, ColorData::Orange, ColorData::SkyBlue};
constexpr std::array<std::string_view, 3> kSectorKeys{"第一产业", "第二产业", "第三产业"};

// The caption takes 36, then a gap of 4 and the dark box of 52, which makes the height of 92 that
// the callers give it. The figure is later found under "TextBg/Text".
kit::Declared FigureBox(std::string name, std::string_view caption) {
    return decl::Node(std::move(name), {
        decl::Label("Caption", TextValue::Key(std::string(caption)), LeftText(26, Style::kText)).At({0, 0}, {0, 0}, {460, 36}),
        decl::Fill("TextBg", Style::kPageDark, {
            decl::Label("Text", TextValue::Literal(""), {.size = 32, .colour = Style::kTextOnDark, .fit = true}),
        }).At({0, 0}, {0, 40}, {460, 52}),
    });
}

}  // namespace

// --- Balance sheet -------------------------------------------------------------------------------

void CityBalanceWindow::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    UpdataInfo();
    StatisticsTutorialHooks& tutorial = context.Get<StatisticsTutorialHooks>();
    // The tutorial arms this flag, and one opening of the window uses it up: the mark is raised,
    // then the flag is cleared so that later openings do not raise it again.
    if (tutorial.CityIncome_Detection) {
        economy::RaiseCityMark(context, &state::GameData::HaveLookCityIncome);
        tutorial.CityIncome_Detection = false;
    }
    // The loan button leads somewhere only once the game has its loan window.
    Owner().Find("Bg/LoanButton")->SetActive(ui::WindowTool::Exists(context, kit::kLoanWindow));
}

// Runs on opening and again from the clock's hook. Rows are found by their key and rewritten, so
// repeated calls add nothing to the lists.
void CityBalanceWindow::UpdataInfo() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    const BalanceSheet sheet = ComposeBalanceSheet(economy::CityOf(context));
    Object& bg = *Owner().Find("Bg");
    const auto fill = [&](Object& content, const std::vector<BalanceLine>& lines, bool income) {
        for (const BalanceLine& entry : lines) {
            Object& line = FindOrMakeLine(engine, content, std::string(entry.key), "Image", kBalanceLineWidth);
            Object& image = *line.Find("Image");
            // The total lines have an empty icon name: their picture is turned off and no icon is
            // looked up for them.
            image.SetActive(!entry.icon.empty());
            if (!entry.icon.empty()) SetLineIcon(image, ui::ImageCache::GetIcon(context, engine, entry.icon));
            kit::SetTextKey(line.Find("Key"), entry.key);
            SetTextValue(line.Find("Value"), TextValue::Number(entry.value, 2));
            // The colour follows the list and not the sign: incomes are green and expenses red
            // whatever their value. The balance below is coloured by its sign instead, with 0
            // counted as green.
            kit::SetTextColour(line.Find("Value"), income ? ColorData::MidGreen : kExpenseRed);
        }
    };
    fill(kit::Content(*bg.Find("LeftScrollView")), sheet.income, true);
    fill(kit::Content(*bg.Find("RightScrollView")), sheet.expenses, false);
    TextValue balance = TextValue::Number(sheet.balance, 2);
    balance.Then("/").Then(TextValue::Key("月"));
    SetTextValue(bg.Find("BalanceText"), std::move(balance));
    kit::SetTextColour(bg.Find("BalanceText"), sheet.balance < 0 ? kExpenseRed : ColorData::MidGreen);
}

void CityBalanceWindow::OpenLoanWindow() {
    game::GameContext& context = game::ContextOf(*this);
    // The button's visibility is decided only when the window opens, so the click asks again
    // before it opens anything.
    if (!ui::WindowTool::Exists(context, kit::kLoanWindow)) return;
    ui::WindowTool::OpenWindow(context, kit::kLoanWindow, true);
    // Hidden, not taken off the stack: back from the loans shows the balance sheet again.
    Owner().SetActive(false);
}

// --- Demand --------------------------------------------------------------------------------------

void DemandWindow::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    // The tutorial hook may be empty and is tested first. It gets 1 when the window opens and 2
    // when it closes.
    if (const auto& hook = context.Get<StatisticsTutorialHooks>().Switch_OpenDemandWindow) hook(1);
    for (const std::string_view kind : AreaList) {
        // The captions depend on the kind alone, so they are set once per opening and left out of
        // the half-second refresh.
        SetTextValue(Owner().Find("Bg/DemandName/" + std::string(kind)), DemandCaption(kind));
    }
    // The first drawing is made at once, so the bars do not show their built height of 0 or the
    // values of the last opening until the routine gets its turn.
    UpdateDisplay();
    StartRoutine(RefreshEvery(0.5, [this] { UpdateDisplay(); }));
}

void DemandWindow::OnDisable() {
    if (const auto& hook = game::ContextOf(*this).Get<StatisticsTutorialHooks>().Switch_OpenDemandWindow) hook(2);
}

// Updates the bar and the figure of each kind. The bar takes the demand as it is, and from 1000
// upwards stays at the full 380; the figure is rounded down first, so 250.7 is passed on as 250.
void DemandWindow::UpdateDisplay() {
    const state::GameData& city = economy::CityOf(game::ContextOf(*this));
    for (const std::string_view kind : AreaList) {
        const std::string name(kind);
        const float demand = DemandOf(city, kind);
        Object* bar = Owner().Find("Bg/DemandLineGroup/" + name + "/ValueImg");
        // Only the height varies. The bar is anchored to the bottom of its track, so it grows
        // upwards.
        bar->GetComponent<engine::ui::RectTransform>()->SetSizeDelta(
            {kDemandWindowBarWidth, DemandBarHeight(demand, kDemandWindowBarHeight)});
        SetTextValue(Owner().Find("Bg/DemandValue/" + name), TextValue::Number(std::floor(demand), 1));
    }
}

// --- Statistics ----------------------------------------------------------------------------------

void GlobalDataWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    Object& content = kit::Content(*Owner().Find("Bg/Main/Scroll View"));
    // English labels run longer and read better further apart.
    if (auto* group = content.GetComponent<engine::ui::LayoutGroup>()) {
        // Set at every opening, because the language may have changed since the last one; it
        // replaces the spacing the list was built with.
        group->SetSpacing(economy::SettingsOf(context).Language == "EN" ? 20 : 10);
    }
    UpdateInfo();
}

// Fills the list on opening and from the clock's hook. The language is read anew for each line, so
// the labels of existing rows follow it at the next call.
void GlobalDataWindowClass::UpdateInfo() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    Object& content = kit::Content(*Owner().Find("Bg/Main/Scroll View"));
    for (const GlobalDataLine& entry : GlobalDataLines(economy::CityOf(context))) {
        std::string name;
        for (const std::string_view key : entry.keys) name += key;
        TextValue label = GlobalDataLabel(entry, economy::SettingsOf(context).Language);
        // The name is also looked up with Find, which takes a slash as a step down the tree, so
        // "小学生在读/数量/学位" is stored with plus signs instead. The label was made from the keys and
        // keeps its slashes.
        for (char& c : name) {
            if (c == '/') c = '+';
        }
        // Headers have a different build from the value lines, with a single "Text" and another
        // colour, so they are found and made here and not by FindOrMakeLine.
        if (entry.header) {
            Object* header = content.Find(name);
            if (!header) {
                header = &kit::Build(engine, content,
                                     decl::Fill(name, ColorData::SelectBgBlue, {
                                         decl::Label("Text", TextValue::Literal(""), LeftText(28)).At({0, 0.5f}, {16, 0}, {kDataLineWidth - 32, 40}),
                                     }).Size({kDataLineWidth, kLineHeight}));
            }
            SetTextValue(header->Find("Text"), std::move(label));
            continue;
        }
        Object& line = FindOrMakeLine(engine, content, name, "Image", kDataLineWidth);
        // Statistics lines have no icons; the place for one stays empty and the texts keep their
        // usual position.
        line.Find("Image")->SetActive(false);
        SetTextValue(line.Find("Key"), std::move(label));
        SetTextValue(line.Find("Value"), entry.value);
    }
}

// --- GDP -----------------------------------------------------------------------------------------

void GDPWindowClass::OnEnable() { StartRoutine(RefreshEvery(0.5, [this] { UpdateDisplay(); })); }

// Redraws the share bar, the three sector columns and the figures around them from one view, so
// they agree with one another within a pass.
void GDPWindowClass::UpdateDisplay() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    const state::GameData& city = economy::CityOf(context);
    const GdpView view = ComposeGdpView(city);
    Object& bg = *Owner().Find("Bg");
    Object& rate = *bg.Find("RateLine");
    // The full size is taken from the bar's parent, which is not resized here, so the layer widths
    // do not shrink from pass to pass.
    const engine::Vec2 full = kit::Rect(rate).Size();
    float reached = 0;
    for (std::size_t i = 0; i < view.sectors.size(); ++i) {
        const GdpSector& sector = view.sectors[i];
        Object& layer = *rate.Find(std::to_string(i + 1));
        // Without a GDP all shares are 0 and the bar is empty. If the layers stayed active, the
        // third, which is not resized, would fill it.
        layer.SetActive(sector.share != 0);
        reached += sector.share;
        // The layers lie on one another: each reaches as far as its sector and those before it,
        // the last keeps the whole bar.
        if (i + 1 < view.sectors.size()) kit::Rect(layer).SetSizeDelta({reached * full.x, full.y});

        const std::string main = "Main/" + std::to_string(i + 1);
        TextValue caption = TextValue::Number(sector.gdp, 1);
        // A share of 0.2 becomes "( 20.0%)". The size passed to snprintf keeps a longer text
        // within the buffer by cutting it.
        char share[32];
        std::snprintf(share, sizeof share, "( %.1f%%)", double(sector.share) * 100);
        caption.Then(std::string(share));
        SetTextValue(bg.Find(main + "/Header/TextBg/Text"), std::move(caption));

        Object& content = kit::Content(*bg.Find(main + "/Scroll View"));
        // Rows are reused by position and not by type, because the types are sorted by GDP and can
        // change places between passes. The pool keeps pointers to them, so nothing else may
        // destroy these rows.
        std::vector<Object*>& pool = lines_[i];
        for (std::size_t k = 0; k < sector.entries.size(); ++k) {
            // `k` rises by one from 0, so the pool is at most one row short here and a single
            // addition is enough.
            if (k == pool.size()) {
                pool.push_back(&MakeLine(engine, content, "Line" + std::to_string(k), "Icon", kGdpLineWidth));
            }
            Object& line = *pool[k];
            // An earlier pass with fewer types may have hidden this row.
            line.SetActive(true);
            const auto& [type, gdp] = sector.entries[k];
            SetLineIcon(*line.Find("Icon"), ui::FindResource::Image(engine, "Building/" + GdpPictureName(type)));
            kit::SetTextKey(line.Find("Key"), type);
            SetTextValue(line.Find("Value"), TextValue::Number(gdp, 1));
        }
        // Surplus rows are hidden and kept for later: if a sector goes from five types to three,
        // the rows at 3 and 4 are turned off.
        for (std::size_t k = sector.entries.size(); k < pool.size(); ++k) pool[k]->SetActive(false);
    }
    SetTextValue(bg.Find("Header/TextBg/Text"), TextValue::Number(view.total, 2));
    SetTextValue(bg.Find("Header/PerGDP/TextBg/Text"), TextValue::Number(view.perCapita, 1));
    SetTextValue(bg.Find("Header/LandGDP/TextBg/Text"), TextValue::Number(view.perLand, 1));
    kit::SetText(bg.Find("Info/Text"), economy::GDPManager::GetEconomyTypeText(city, context.Get<economy::EconomyServices>()));
}

// --- The windows ---------------------------------------------------------------------------------

void BuildCityStatisticsWindows(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    // The component is added after the panel with its children has been built, as it finds them by
    // path once it is enabled. The same order holds for all four windows.
    Object& balance = WindowPanel(engine, context, windowRoot, kit::kCityBalanceWindow, "城市收支", {1480, 860}, {
        decl::Label("IncomeTitle", TextValue::Key("收入"), LeftText(30, Style::kHeader)).At({0, 0}, {60, 100}, {400, 44}),
        decl::Label("ExpenseTitle", TextValue::Key("支出"), LeftText(30, Style::kHeader)).At({0, 0}, {780, 100}, {400, 44}),
        decl::ScrollView("LeftScrollView", kList).At({0, 0}, {60, 150}, {kBalanceLineWidth, 560}),
        decl::ScrollView("RightScrollView", kList).At({0, 0}, {780, 150}, {kBalanceLineWidth, 560}),
        decl::Label("BalanceCaption", TextValue::Key("月度结余"), LeftText(30, Style::kText)).At({0, 1}, {60, -40}, {300, 70}),
        decl::Fill("BalanceBg", Style::kPageDark).At({0, 1}, {370, -40}, {560, 70}),
        decl::Label("BalanceText", TextValue::Literal(""), {.size = 36, .colour = ColorData::MidGreen, .fit = true})
            .At({0, 1}, {370, -40}, {560, 70}),
        decl::FlatButton("LoanButton", TextValue::Key("贷款")).At({1, 1}, {-60, -36}, {300, 80}),
    });
    CityBalanceWindow& balanceWindow = balance.AddComponent<CityBalanceWindow>();
    kit::OnClick(balance, "Bg/LoanButton", [&balanceWindow] { balanceWindow.OpenLoanWindow(); });

    // Three parallel sets of nodes, each named by the zone kind. They share the same x per kind,
    // which keeps a bar, its caption and its figure in one column.
    std::vector<kit::Declared> bars, names, values;
    for (std::size_t i = 0; i < AreaList.size(); ++i) {
        const std::string kind(AreaList[i]);
        const float x = float(i) * kDemandColumn;
        // The bar is centred in its column: (172 - 120) / 2 = 26, so the first starts at 26 and
        // the second at 172 + 26 = 198. "ValueImg" has no height until UpdateDisplay sets it.
        bars.push_back(decl::Fill(kind, Style::kHudBarTrack, {
                           decl::Fill("ValueImg", DemandColour(i)).At({0.5f, 1}, {0, 0}, {kDemandWindowBarWidth, 0}),
                       }).At({0, 1}, {x + (kDemandColumn - kDemandWindowBarWidth) / 2, 0},
                             {kDemandWindowBarWidth, kDemandWindowBarHeight}));
        names.push_back(decl::Label(kind, TextValue::Literal(""), {.size = 24, .colour = Style::kText, .fit = true})
                            .At({0, 0}, {x, 0}, {kDemandColumn - 4, 80}));
        values.push_back(decl::Label(kind, TextValue::Literal(""), {.size = 28, .colour = Style::kHeader, .fit = true})
                             .At({0, 0}, {x, 0}, {kDemandColumn - 4, 44}));
    }
    // The groups are exactly as wide as their columns together; with ten kinds that is 1720, which
    // fits the panel's 1800. More kinds or wider columns need a wider panel.
    const float groupWidth = kDemandColumn * float(AreaList.size());
    Object& demand = WindowPanel(engine, context, windowRoot, kit::kDemandWindow, "需求", {1800, 760}, {
        decl::Node("DemandLineGroup", std::move(bars)).At({0.5f, 0}, {0, 110}, {groupWidth, kDemandWindowBarHeight}),
        decl::Node("DemandName", std::move(names)).At({0.5f, 0}, {0, 520}, {groupWidth, 80}),
        decl::Node("DemandValue", std::move(values)).At({0.5f, 0}, {0, 620}, {groupWidth, 44}),
    });
    demand.AddComponent<DemandWindow>();

    Object& data = WindowPanel(engine, context, windowRoot, kit::kGlobalDataWindow, "全局数据", {980, 840}, {
        decl::Node("Main", {decl::ScrollView("Scroll View", {.spacing = 10, .padding = {4, 4, 4, 4}})})
            .At({0.5f, 0}, {0, 100}, {kDataLineWidth + 40, 710}),
    });
    GlobalDataWindowClass& dataWindow = data.AddComponent<GlobalDataWindowClass>();

    std::vector<kit::Declared> layers, sectors;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string name = std::to_string(i + 1);
        // The whole bar lies beneath, the first sector's on top, so each shows its own share.
        layers.insert(layers.begin(), decl::Fill(name, kSectorColours[i]).At({0, 0.5f}, {0, 0}, {1440, 40}));
        // The columns start at 0, 490 and 980 and are 460 wide, so the last ends at 1440, the
        // width of the share bar above. The figure boxes in the header use the same steps.
        sectors.push_back(decl::Node(name, {
                              FigureBox("Header", kSectorKeys[i]).At({0, 0}, {0, 0}, {460, 92}),
                              decl::ScrollView("Scroll View", kList).At({0, 0}, {0, 104}, {kGdpLineWidth + 20, 330}),
                          }).At({0, 0}, {float(i) * 490, 0}, {460, 440}));
    }
    Object& gdp = WindowPanel(engine, context, windowRoot, kit::kGDPWindow, "GDP", {1580, 840}, {
        decl::Node("Header", {
            decl::Label("Caption", TextValue::Key("GDP"), LeftText(26, Style::kText)).At({0, 0}, {0, 0}, {460, 36}),
            decl::Fill("TextBg", Style::kPageDark, {
                decl::Label("Text", TextValue::Literal(""), {.size = 32, .colour = Style::kTextOnDark, .fit = true}),
            }).At({0, 0}, {0, 40}, {460, 52}),
            FigureBox("PerGDP", "人均GDP").At({0, 0}, {490, 0}, {460, 92}),
            FigureBox("LandGDP", "地均GDP").At({0, 0}, {980, 0}, {460, 92}),
        }).At({0, 0}, {70, 96}, {1440, 92}),
        decl::Node("RateLine", std::move(layers)).At({0, 0}, {70, 210}, {1440, 40}),
        decl::Node("Main", std::move(sectors)).At({0, 0}, {70, 270}, {1440, 440}),
        decl::Fill("Info", Style::kPageDark, {
            decl::Label("Text", TextValue::Literal(""), {.size = 26, .colour = Style::kTextOnDark, .fit = true}),
        }).At({0, 1}, {70, -24}, {1440, 64}),
    });
    gdp.AddComponent<GDPWindowClass>();

    simulation::ClockHooks& clock = context.Get<simulation::ClockHooks>();
    // The clock's hooks are kept outside the windows, so they hold weak references: once a window
    // is gone, its hook does nothing. The demand and GDP windows need no hook, as they run their
    // own refresh.
    const engine::WeakRef<CityBalanceWindow> sheet(&balanceWindow);
    clock.CityBalanceWindow.UpdataInfo = [sheet] {
        if (CityBalanceWindow* window = sheet.Get()) window->UpdataInfo();
    };
    const engine::WeakRef<GlobalDataWindowClass> list(&dataWindow);
    clock.GlobalDataWindowClass.UpdateInfo = [list] {
        if (GlobalDataWindowClass* window = list.Get()) window->UpdateInfo();
    };
}

}  // namespace veltrane::windows
