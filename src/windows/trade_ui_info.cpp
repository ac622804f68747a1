/*
 * Draws a HUD widget with a bar for the open city's trade against its capacity, a fold-out grid of
 * product icons and a detail strip for the chosen product. Awake settles the sizes and builds the
 * nodes; after that Refresh rewrites their widths, colours, texts and visibility from the city and
 * settings in the game context. Refresh runs from a timed routine and straight after a click,
 * handing each icon to RefreshProduct with one common scale. Whether the grid is open is kept in
 * the settings and changed by a command, while the chosen product is held here by name, empty
 * meaning none.
 */
#include "windows/trade_ui_info.h"

#include "economy/economy_services.h"
#include "economy/trade_capacity_bar.h"
#include "economy/trade_manager.h"
#include "economy/trade_tables.h"
#include "game/setting_commands.h"
#include "engine/engine.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "kit/kit.h"
#include "localisation/language_data.h"
#include "localisation/num_tool.h"
#include "startup/platform_manager.h"
#include "state/game_scene_flags.h"
#include "kit/palette.h"
#include "ui/game_object_extension.h"
#include "ui/ui_tool.h"
#include "windows/hud_widgets_model.h"
#include "windows/ui_nodes.h"

namespace veltrane::windows {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kIconSize = 48;
constexpr float kIconStep = 50;
// Two rows of eight: one row of sixteen ran under the warning button in the middle of the screen.
constexpr std::size_t kIconsPerRow = 8;
constexpr float kRowTop = -6;
// Room for two rows: the second starts at 5 + 50 and its icons end at 103, leaving 5 of the 108. A
// seventeenth product would wrap to a third row outside this background.
constexpr float kRowHeight = kIconStep * 2 + 8;
constexpr float kDetailHeight = 38;

// The node must carry a RectTransform, since the pointer is dereferenced unchecked.
engine::ui::RectTransform& RectOf(engine::Object& node) { return *node.GetComponent<engine::ui::RectTransform>(); }

// A bar grown from its left edge, so its width is all that changes.
engine::Object& LeftBar(engine::Engine& engine, engine::Object& parent, std::string name, engine::Vec2 position,
                        float height, engine::Color colour) {
    return kit::Fill(engine, parent, std::move(name), {0, 0}, position, {0, height}, colour);
}

void SetWidth(engine::Object* bar, float width, float height) {
    if (bar) RectOf(*bar).SetSizeDelta({width, height});
}

}  // namespace

// Over leaves the switch to reach the red return, so a value outside the listed cases also comes
// out red.
engine::Color LoadColour(economy::CapacityLoad load) {
    switch (load) {
        case economy::CapacityLoad::Easy: return kit::ColorData::ProgressGreen;
        case economy::CapacityLoad::Near: return kit::ColorData::ProgressYellow;
        case economy::CapacityLoad::Over: break;
    }
    return kit::ColorData::ProgressRed;
}

void TradeUIInfo::Awake() {
    // The mobile widths must be set before Build, which bakes both into node sizes and positions.
    if (context_.Get<startup::PlatformManager>().IsMobile) {
        CapacityBarWidth = 160;
        BarMaxWiidth = 104;
    }
    Build();
}

void TradeUIInfo::OnEnable() { StartRoutine(Run()); }

void TradeUIInfo::Build() {
    engine::Engine& engine = Owner().Host();
    engine::Object& bg = kit::Fill(engine, Owner(), "Bg", {0, 0}, {0, 0}, {CapacityBarWidth + 76, 56},
                                   kit::Style::kHudBg);
    // A click on the widget is not a click on the map beneath it.
    bg.SetTag(std::string(kNoMapClickTag));
    engine::Object& capacity = kit::Node(engine, bg, "CapacityBar", {0, 0}, {10, 4}, {CapacityBarWidth, 48});
    kit::Fill(engine, capacity, "BarBg", {0, 0}, {0, 30}, {CapacityBarWidth, 12}, kit::Style::kHudBarTrack);
    capacityBar_ = &LeftBar(engine, capacity, "BarLine", {0, 30}, 12, kit::ColorData::ProgressGreen);
    capacityValueLabel_ = &kit::Label(engine, capacity, "Text", {}, {0, 0}, {0, 0}, {CapacityBarWidth, 28},
                                      kit::Fitted(20));

    // The button sits at CapacityBarWidth + 20 and its panels 56 further on, which adds up to the
    // + 76 width of Bg. On mobile that is 180 + 56 = 236, so the panels open exactly at the
    // widget's right edge.
    engine::Object& more = kit::Node(engine, bg, "MoreButton", {0, 0}, {CapacityBarWidth + 20, 6}, {44, 44});
    moreButtonIcon_ = &kit::FlatButton(engine, more, "MoreButtonIcon", {}, {0, 0}, {0, 0}, {44, 44},
                                       kit::ColorData::UnselectColor, kit::Fitted(26));
    kit::SetText(moreButtonIcon_, ">");
    kit::OnClick(moreButtonIcon_, [this] { ClickMoreButton(); });

    // The rows open to the right of the widget, the chosen product's detail under them, clear of
    // the tutorial's panel below.
    industryContainer_ = &kit::Fill(engine, more, "IndustryContainer", {0, 0}, {56, kRowTop},
                                    {kIconStep * float(kIconsPerRow) + 8, kRowHeight}, kit::Style::kHudBg);
    // Icons are stored at the index of their product in TradeCategoryUnitPrice, and Refresh pairs
    // them by that index again.
    for (std::size_t i = 0; i < economy::TradeTables::TradeCategoryUnitPrice.size(); ++i) {
        const std::string product(economy::TradeTables::TradeCategoryUnitPrice[i].name);
        engine::Object& icon =
            kit::FlatButton(engine, *industryContainer_, product, {}, {0, 0}, {5 + kIconStep * float(i), 5},
                            {kIconSize, kIconSize}, {0, 0, 0, 0}, kit::Fitted(12));
        // RefreshProduct scales the icon, and a centred pivot makes it grow and shrink in place.
        // The position then has to name the centre, hence the added half icon: for i = 9, column 1
        // and row 1 give 5 + 50 + 24 = 79 on both axes.
        RectOf(icon).SetPivot({0.5f, 0.5f});
        const float column = float(i % kIconsPerRow);
        const float row = float(i / kIconsPerRow);
        RectOf(icon).SetAnchoredPosition({5 + kIconStep * column + kIconSize / 2, 5 + kIconStep * row + kIconSize / 2});
        engine::Object& image = kit::Fill(engine, icon, "Image", {0, 0}, {5, 0}, {38, 38}, kWhite);
        ui::GameObjectExtension::setImage(image, ui::ImageCache::GetIcon(context_, engine, product));
        engine::Object& bars = kit::Node(engine, icon, "TradeBar", {0, 0}, {14, 38},
                                         {kIconBarMaxWidth, kIconBarHeight});
        // RefreshProduct looks these two up by the path "TradeBar/Export" and "TradeBar/Import",
        // so the names must stay in step.
        LeftBar(engine, bars, "Export", {0, 0}, kIconBarHeight, kit::ColorData::BoheGreen);
        LeftBar(engine, bars, "Import", {0, 0}, kIconBarHeight, kit::ColorData::BoheRed);
        bars.SetActive(true);
        // The product name is captured by copy because the loop's string is gone by the time of a
        // click.
        kit::OnClick(&icon, [this, product] { ChooseIndustry(product); });
        icons_[i] = &icon;
    }

    industryTradeInfo_ = &kit::Fill(engine, more, "IndustryTradeInfo", {0, 0}, {56, kRowTop + kRowHeight + 2},
                                    {BarMaxWiidth + 200, kDetailHeight}, kit::Style::kHudBg);
    industryTradeInfoIcon_ = &kit::Fill(engine, *industryTradeInfo_, "Icon", {0, 0}, {6, 4}, {30, 30}, kWhite);
    engine::Object& bar = kit::Fill(engine, *industryTradeInfo_, "Bar", {0, 0}, {48, 8},
                                    {BarMaxWiidth, kDetailBarHeight}, kit::Style::kHudBarTrack);
    // Both bars share one origin, as just one side of the trade is displayed at a time.
    importBar_ = &LeftBar(engine, bar, "Import", {0, 0}, kDetailBarHeight, kit::ColorData::BoheRed);
    exportBar_ = &LeftBar(engine, bar, "Export", {0, 0}, kDetailBarHeight, kit::ColorData::BoheGreen);
    industryTradeInfoText_ =
        &kit::Label(engine, *industryTradeInfo_, "Text", {}, {0, 0}, {BarMaxWiidth + 54, 2}, {140, kDetailHeight - 4},
                    kit::Fitted(20));
    // The panels lie beyond Bg's rectangle, so they carry the map-blocking tag themselves.
    industryContainer_->SetTag(std::string(kNoMapClickTag));
    industryTradeInfo_->SetTag(std::string(kNoMapClickTag));
    industryContainer_->SetActive(false);
    industryTradeInfo_->SetActive(false);
}

engine::Routine TradeUIInfo::Run() {
    game::GameContext& context = context_;
    // Holds the first refresh back until the scene is initialised; after that the loop refreshes
    // first and waits second, so the widget fills without a delay.
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    while (true) {
        Refresh();
        co_await engine::WaitForSeconds{kRefreshSeconds};
    }
}

void TradeUIInfo::Refresh() {
    const economy::EconomyCity* opened = context_.Find<economy::EconomyCity>();
    // RefreshProduct dereferences the city without a check and relies on this return.
    if (!opened || !opened->city || !opened->settings) return;
    const state::GameData& city = *opened->city;
    const bool rowShown = opened->settings->AlwaysShowTradeUI;
    // The arrow turns to point the way the row would go (a mirrored button would take no clicks).
    kit::SetText(moreButtonIcon_, rowShown ? "<" : ">");

    const economy::CapacityBar capacity =
        economy::CapacityBarOf(city.TotalTradeAmount, economy::TradeManager::GetNowTradeCapacity(city), CapacityBarWidth);
    kit::SetText(capacityValueLabel_, capacity.label);
    SetWidth(capacityBar_, capacity.width, 12);
    // Without a load the bar keeps its last colour.
    if (capacity.load) kit::SetColour(capacityBar_, LoadColour(*capacity.load));

    industryContainer_->SetActive(rowShown);
    // Folding the row drops the choice, which also hides the detail strip at the end of this
    // method.
    if (!rowShown) currentIndustryChoose_.clear();
    // One maximum for all products keeps their bars comparable, and the floor stops it from being
    // zero or tiny in a city with little trade.
    const float max = std::max(city.TradeAmountMax, kTradeAmountFloor);
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        RefreshProduct(*icons_[i], economy::TradeTables::TradeCategoryUnitPrice[i].name, max);
    }
    if (currentIndustryChoose_.empty()) industryTradeInfo_->SetActive(false);
}

void TradeUIInfo::RefreshProduct(engine::Object& icon, std::string_view product, float max) {
    const bool chosen = product == currentIndustryChoose_;
    // Sizes become 52.8 for the chosen icon and 33.6 for the rest. Half of each adds up to 43.2,
    // under the step of 50, so the enlarged icon does not touch its neighbours.
    RectOf(icon).SetScale(chosen ? 1.1f : 0.7f);
    const state::TradeData* trade = economy::TradeManager::GetTradeData(*context_.Get<economy::EconomyCity>().city, product);
    // A product without trade data gets default bars. The code below reads trade only where a side
    // is shown, so those defaults must show neither.
    const TradeBars bars = trade ? TradeBarsOf(*trade, max, BarMaxWiidth) : TradeBars{};
    engine::Object* exportIcon = icon.Find("TradeBar/Export");
    engine::Object* importIcon = icon.Find("TradeBar/Import");
    exportIcon->SetActive(bars.exportShown);
    importIcon->SetActive(bars.importShown);
    // With neither side shown the width goes to the import bar, which is inactive then.
    SetWidth(bars.exportShown ? exportIcon : importIcon, bars.iconBarWidth, kIconBarHeight);
    if (!chosen) return;

    engine::Engine& engine = Owner().Host();
    const localisation::TextContext texts = localisation::LanguageOf(context_).Current();
    industryTradeInfo_->SetActive(true);
    ui::GameObjectExtension::setImage(*industryTradeInfoIcon_, ui::ImageCache::GetIcon(context_, engine, product));
    exportBar_->SetActive(bars.exportShown);
    importBar_->SetActive(bars.importShown);
    if (bars.exportShown) {
        SetWidth(exportBar_, bars.detailBarWidth, kDetailBarHeight);
        kit::SetText(industryTradeInfoText_,
                     texts.T("出口") + " " + localisation::NumTool::ShortNum(trade->Export, 2, false, texts));
        kit::SetTextColour(industryTradeInfoText_, kit::ColorData::BoheGreen);
    } else if (bars.importShown) {
        SetWidth(importBar_, bars.detailBarWidth, kDetailBarHeight);
        kit::SetText(industryTradeInfoText_,
                     texts.T("进口") + " " + localisation::NumTool::ShortNum(trade->Import, 2, false, texts));
        kit::SetTextColour(industryTradeInfoText_, kit::ColorData::BoheRed);
    } else {
        kit::SetText(industryTradeInfoText_, "-----");
        kit::SetTextColour(industryTradeInfoText_, kWhite);
    }
}

void TradeUIInfo::ChooseIndustry(std::string_view product) {
    // Clicking the chosen product again clears the choice.
    currentIndustryChoose_ = currentIndustryChoose_ == product ? std::string() : std::string(product);
    Refresh();
}

void TradeUIInfo::ClickMoreButton() {
    const economy::EconomyCity* opened = context_.Find<economy::EconomyCity>();
    if (!opened || !opened->settings) return;
    const std::unique_ptr<game::Command> command = game::SettingCommand("AlwaysShowTradeUI", !opened->settings->AlwaysShowTradeUI);
    // The setting is not touched here directly; a refused command leaves the row and arrow as they
    // were, and otherwise Refresh reads the new value back at once instead of at the next timed
    // pass.
    if (game::RunCommand(context_, *command).Refused()) return;
    Refresh();
}

}  // namespace veltrane::windows
