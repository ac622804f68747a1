/*
 * Builds the trade centre window, its sort window and the contract window, and keeps the first and
 * last filled from the city. BuildTradeWindows lays out the nodes and click handlers; each
 * component's Refresh then writes texts, colours and sizes into nodes found by path, so a name in
 * the builders and its path in Refresh must change together. The sort order, chosen row and chosen
 * side live in TradeWindowsState, which clicks write and Refresh reads. Signing, cancelling and
 * upgrading run as commands, not as direct changes to the city.
 */
#include "windows/trade_centre_window.h"

#include "economy/economy_commands.h"
#include "economy/economy_services.h"
#include "economy/trade_contracts.h"
#include "economy/trade_manager.h"
#include "economy/trade_tables.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/command.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "game/trace.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "ui/confirm_window.h"
#include "ui/event_manager.h"
#include "ui/game_object_extension.h"
#include "ui/ui_hooks.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "windows/economy_window_frame.h"
#include "windows/trade_centre_lines.h"
#include "windows/trade_ui_info.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

// Used both for the track in the layout and as the full width when the filled part is computed;
// the two must agree or a full bar would miss the end of its track.
constexpr float kCapacityBarWidth = 360;
// Shared by the header, the list and its rows, so that the columns stay under their captions.
constexpr float kProductLineWidth = 1100;
// A row of the product's figures: one line of the taller scripts at a readable size.
constexpr float kDetailRow = 32;
// The number of slot nodes built in each window. A trade centre level that allowed more contracts
// would still show five.
constexpr int kSlots = 5;
constexpr kit::ScrollStyle kList{.framed = false, .spacing = 6, .padding = {}};
constexpr engine::Color kSelectTagColor = kit::ColorData::GeneraNewColor(169, 221, 255, 1);
constexpr engine::Color kUnSelectTagColor = kit::ColorData::GeneraNewColor(231, 231, 231, 1);
// Ten refreshes a second. Clicks that merely change TradeWindowsState rely on this pace to become
// visible.
constexpr float kRefreshSeconds = 0.1;

// A null node is ignored, but a node that exists must carry a RectTransform.
void SetSize(Object* node, kit::Vec2 size) {
    if (node) node->GetComponent<engine::ui::RectTransform>()->SetSizeDelta(size);
}

// Prepares the bar for SetFillAmount, which SetBaseInfo calls on this same image. The node must
// already have an Image.
Object& FilledBar(Object& bar) {
    auto* image = bar.GetComponent<engine::ui::Image>();
    image->SetType(engine::ui::Image::Type::Filled);
    image->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    return bar;
}

// A contract line: the right lists' lines carry the sign button and mark, the slots the cancel
// button and the cover of an empty slot.
kit::Declared ContractLine(std::string name, kit::Vec2 size, bool slot, bool cancellable = true) {
    const float buttons = slot ? (cancellable ? 160 : 16) : 200;
    const float textWidth = size.x - 104 - buttons;
    // The inner panel is 8 smaller than the line and centred, which leaves a border of 4 of OutBg
    // showing in the level's colour.
    const float height = size.y - 8;
    // The longer names ("Exportvertrag: Nahrungsmittel") take two lines of a narrow line; the
    // description wraps over what is left above the bar, so neither shrinks past reading.
    const float nameHeight = textWidth < 300 ? 58 : 40;
    // In a slot 150 high with a tall name the panel is 142 high, the description starts at 64 and
    // gets 142 - 24 - 64 = 54, ending 4 above the progress bar at 122.
    const float descriptionTop = 6 + nameHeight;
    std::vector<kit::Declared> inner{
        decl::Fill("LevelBg", {1, 1, 1, 1}, {
            decl::Label("Text", TextValue::Literal(""), {.size = 22, .colour = Style::kText, .fit = true}),
        }).At({0, 0}, {10, 10}, {80, 34}),
        decl::Fill("Icon", {1, 1, 1, 1}).At({0, 0}, {22, 52}, {56, 56}),
        decl::Label("Name", TextValue::Literal(""), LeftText(22, kit::ColorData::TextYellow)).At({0, 0}, {104, 4}, {textWidth, nameHeight}),
        decl::Label("Description", TextValue::Literal(""), LeftText(20))
            .At({0, 0}, {104, descriptionTop}, {textWidth, height - 24 - descriptionTop}),
        decl::Fill("ProgressBar", Style::kHudBarTrack, {
            decl::Fill("BarLine", kit::ColorData::ProgressGreen),
            decl::Label("Value", TextValue::Literal(""), {.size = 18, .colour = Style::kTextOnDark, .fit = true}).At({1, 0.5f}, {70, 0}, {68, 30}),
        }).At({0, 0}, {104, height - 20}, {textWidth - 70, 14}),
    };
    if (slot) {
        if (cancellable) inner.push_back(decl::FlatButton("CancelButton", TextValue::Key("取消"), Style::kButtonDanger).At({1, 0.5f}, {-12, 0}, {136, 56}));
    } else {
        // The button and the signed mark share the right edge and overlap, so the contract
        // window's Refresh shows one of them at a time.
        inner.push_back(decl::FlatButton("SignButton", TextValue::Key("签约")).At({1, 0}, {-12, 10}, {176, 56}));
        inner.push_back(decl::Label("SignIcon", TextValue::Key("已签约"), {.size = 26, .colour = kit::ColorData::BoheGreen, .fit = true})
                            .At({1, 0.5f}, {-12, 0}, {176, 56}));
    }
    std::vector<kit::Declared> children{
        decl::Fill("OutBg", {1, 1, 1, 1}),
        decl::Fill("InnerBg", Style::kPageDark, std::move(inner)).At({0.5f, 0.5f}, {0, 0}, {size.x - 8, size.y - 8}),
    };
    // Added after the panel it covers, and hidden until UpdateSlots finds the slot empty.
    if (slot) children.push_back(decl::Fill("NoneBg", Style::kButtonQuiet).Hidden());
    return decl::Node(std::move(name), std::move(children)).Size(size);
}

// Completes a line once its nodes exist, and has to run before SetBaseInfo fills the bar. Slots
// need the bar alone; the lines of the right lists also get a cost label.
void MadeContractLine(Object& line, bool slot) {
    FilledBar(*line.Find("InnerBg/ProgressBar/BarLine"));
    if (slot) return;
    engine::Engine& engine = line.Host();
    // The label is a child of the sign button, so it disappears with it when the contract is
    // signed. The button is 56 high and the label starts at 60, just beneath it.
    kit::Build(engine, *line.Find("InnerBg/SignButton"),
               decl::Label("CostLabel", TextValue::Literal(""), {.size = 18, .colour = Style::kTextOnDark, .fit = true})
                   .At({0.5f, 0}, {0, 60}, {176, 28}));
}

// SetBaseInfo: a contract line filled from its contract.
void SetBaseInfo(game::GameContext& context, Object& line, const ContractLineView& view) {
    kit::SetColour(line.Find("OutBg"), view.levelColour);
    kit::SetColour(line.Find("InnerBg/LevelBg"), view.levelColour);
    kit::SetText(line.Find("InnerBg/LevelBg/Text"), "LV." + std::to_string(view.level));
    SetLineIcon(*line.Find("InnerBg/Icon"), LinePicture(context, line.Host(), "", view.product));
    kit::SetText(line.Find("InnerBg/Name"), view.name);
    kit::SetText(line.Find("InnerBg/Description"), view.description);
    // A fraction from 0 to 1, as ContractLineOf limits it.
    line.Find("InnerBg/ProgressBar/BarLine")->GetComponent<engine::ui::Image>()->SetFillAmount(view.progress);
    kit::SetText(line.Find("InnerBg/ProgressBar/Value"), view.progressText);
}

// The signed slots of either window: as many shown as the trade centre's level allows, the
// empty ones covered; `bind` gives a shown contract's slot its cancel action.
void UpdateSlots(game::GameContext& context, Object& content, const std::function<void(Object&, int)>& bind) {
    const state::GameData& city = game::CityOf(context);
    const int most = economy::TradeContractManager::GetMaxContractCount(city.TradeCenterLevel);
    const std::vector<const state::TradeContractData*> contracts = SignedContracts(context);
    for (int n = 1; n <= kSlots; ++n) {
        // The slots are named "1" to "5" by Slots, and the content passed in must be their direct
        // parent, since the result is dereferenced unchecked.
        Object& slot = *content.Find(std::to_string(n));
        // With three contracts allowed and two signed, slots 1 and 2 are filled, slot 3 is covered
        // and slots 4 and 5 are hidden.
        slot.SetActive(n <= most);
        if (n > most) continue;
        const bool empty = n > static_cast<int>(contracts.size());
        slot.Find("NoneBg")->SetActive(empty);
        // An empty slot keeps its former texts under the cover; they are rewritten when a contract
        // takes the slot again.
        if (empty) continue;
        SetBaseInfo(context, slot, ContractLineOf(context, *contracts[static_cast<std::size_t>(n - 1)]));
        // Called on each refresh for each filled slot. The trade centre passes an empty function,
        // as its slots have no cancel button.
        if (bind) bind(slot, n);
    }
}

std::vector<kit::Declared> Slots(kit::Vec2 size, bool cancellable) {
    std::vector<kit::Declared> slots;
    for (int n = 1; n <= kSlots; ++n) slots.push_back(ContractLine(std::to_string(n), size, true, cancellable));
    return slots;
}

// The caption takes the top 30 of the 70 in height; callers place their values beneath it.
// ValueBg, for one, runs from 32 to 70.
kit::Declared Caption(std::string name, std::string key, kit::Vec2 at, float width, std::vector<kit::Declared> value) {
    std::vector<kit::Declared> children{decl::Label("Key", TextValue::Key(std::move(key)), LeftText(24, Style::kText)).At({0, 0}, {0, 0}, {width, 30})};
    for (kit::Declared& part : value) children.push_back(std::move(part));
    return decl::Node(std::move(name), std::move(children)).At({0, 0}, at, {width, 70});
}

kit::Declared ValueBg(float width) {
    return decl::Fill("ValueBg", Style::kPageDark, {
        decl::Label("Value", TextValue::Literal(""), {.size = 26, .colour = Style::kTextOnDark, .fit = true}),
    }).At({0, 0}, {0, 32}, {width, 38});
}

// Lays out an empty row that Refresh fills. The row itself is the button that chooses it, and its
// product name is just a first name: Refresh renames it after each sorting. From 270 on, the x
// positions repeat those of the header captions.
void BuildProductLine(engine::Engine& engine, Object& list, const std::string& product) {
    const auto text = [](const char* name, float x, float width) {
        return decl::Label(name, TextValue::Literal(""), {.size = 22, .colour = Style::kTextOnDark, .fit = true}).At({0, 0.5f}, {x, 0}, {width, 40});
    };
    Object& line = kit::Build(engine, list, decl::FlatButton(product, TextValue::Literal(""), Style::kPageDark).Size({kProductLineWidth, 56}));
    kit::Build(engine, line, decl::Node("Name", {
        decl::Fill("Image", {1, 1, 1, 1}, {
            decl::Label("NameValue", TextValue::Literal(""), LeftText(22)).At({0, 0.5f}, {52, 0}, {190, 40}),
        }).At({0, 0.5f}, {0, 0}, {44, 44}),
    }).At({0, 0.5f}, {10, 0}, {250, 56}));
    // The export and import parts lie on the same spot because a row shows one side at most. Both
    // bars start at width 0, inside a space of 64 that matches the widest bar TradeLineOf returns.
    kit::Build(engine, line, decl::Node("Bar", {
        decl::Node("Export", {decl::Label("Value", TextValue::Literal(""), LeftText(20))}).At({0, 0}, {0, 4}, {210, 30}),
        decl::Node("Import", {decl::Label("Value", TextValue::Literal(""), LeftText(20))}).At({0, 0}, {0, 4}, {210, 30}),
        decl::Node("BarFatherNode", {
            decl::Fill("Export", kit::ColorData::BoheGreen).At({0, 0.5f}, {0, 0}, {0, 22}),
            decl::Fill("Import", kit::ColorData::BoheRed).At({0, 0.5f}, {0, 0}, {0, 22}),
        }).At({0, 0}, {0, 36}, {64, 14}),
    }).At({0, 0}, {270, 0}, {220, 56}));
    kit::Build(engine, line, text("UseAmount", 490, 110));
    kit::Build(engine, line, text("Balance", 610, 130));
    kit::Build(engine, line, text("LocalPrice", 750, 115));
    kit::Build(engine, line, text("ExportPrice", 870, 115));
    kit::Build(engine, line, text("ImportPrice", 985, 115));
}


// The rows are the direct children of this node, and their position among them is the row number
// used for the choice.
engine::Object& ProductList(Object& window) { return kit::Content(*window.Find("Bg/Scroll View_V2")); }

}  // namespace

// Without a trade centre in the city the window goes back, leaves an alert and starts no
// refreshing.
void TradeCenterWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    if (!game::CityOf(context).HaveTradeCenter()) {
        ui::WindowTool::backButtonStatic(context, true, false);
        ui::EventManager::AddAlert(context, localisation::LanguageOf(context).trans("请先建造贸易中心"), -1, -1, -1, "确定", false);
        return;
    }
    StartRoutine(RefreshEvery(kRefreshSeconds, [this] { Refresh(); }));
}

// Rewrites the whole window from the current city and TradeWindowsState. It runs from the timed
// routine and directly after a click on a row. Most paths are used without a null check, so a
// renamed node breaks it at once.
void TradeCenterWindowClass::Refresh() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    const state::GameData& city = game::CityOf(context);
    TradeWindowsState& state = context.Get<TradeWindowsState>();
    Object& bg = *Owner().Find("Bg");
    const int maxLevel = economy::TradeTables::TradeCenterMaxLevel;
    kit::SetText(bg.Find("Info/Level/Image/Text_Content"), std::to_string(city.TradeCenterLevel) + "/" + std::to_string(maxLevel));
    // At the highest level there is nothing to upgrade to, so the button goes.
    bg.Find("Info/Level/Image/UpgradeButton")->SetActive(city.TradeCenterLevel < maxLevel);
    kit::SetText(bg.Find("Info/ContractMaxNum/ValueBg/Value"),
                 std::to_string(city.TradeContractDataStringList_Sign->size()) + "/" +
                     std::to_string(economy::TradeContractManager::GetMaxContractCount(city.TradeCenterLevel)));
    kit::SetText(bg.Find("Info/ContractMaxLevel/ValueBg/Value"),
                 std::to_string(economy::TradeContractManager::GetMaxContractLevel(city.TradeCenterLevel)));
    // The order's own name serves as the text key, as it does on the buttons of the sort window.
    kit::SetTextKey(bg.Find("Sort/Button"), state.CurrentSort);

    const std::vector<const state::TradeData*> sorted = SortedTradeData(context, state.CurrentSort);
    Object& list = ProductList(Owner());
    // The rows were built from the price table while the products come from the city, so the two
    // counts can differ. The smaller one keeps both indexes in range.
    const std::size_t rows = std::min(sorted.size(), list.Children().size());
    for (std::size_t i = 0; i < rows; ++i) {
        Object& line = *list.Children()[i];
        const TradeLineView view = TradeLineOf(context, *sorted[i]);
        // Rows stay where they are and products move between them as the order changes. The name
        // follows the product, while the click handlers go by position and need no change.
        line.SetName(view.product);
        kit::SetText(line.Find("Name/Image/NameValue"), view.name);
        SetLineIcon(*line.Find("Name/Image"), LinePicture(context, engine, "", view.product));
        // With no side given, both flags are false and neither text nor bar is shown.
        const bool exportShown = view.exportSide && *view.exportSide;
        const bool importShown = view.exportSide && !*view.exportSide;
        line.Find("Bar/Export")->SetActive(exportShown);
        line.Find("Bar/BarFatherNode/Export")->SetActive(exportShown);
        line.Find("Bar/Import")->SetActive(importShown);
        line.Find("Bar/BarFatherNode/Import")->SetActive(importShown);
        if (view.exportSide) {
            const char* side = exportShown ? "Export" : "Import";
            kit::SetText(line.Find(std::string("Bar/") + side + "/Value"), view.amount);
            // A bar without width loses its height as well. The height of 14 replaces the 22 from
            // the layout.
            SetSize(line.Find(std::string("Bar/BarFatherNode/") + side), {view.barWidth, view.barWidth > 0 ? 14.0f : 0.0f});
        }
        kit::SetText(line.Find("UseAmount"), view.useAmount);
        kit::SetText(line.Find("Balance"), view.balance);
        kit::SetTextColour(line.Find("Balance"), view.balancePositive ? kit::ColorData::BoheGreen : kit::ColorData::BoheRed);
        kit::SetText(line.Find("LocalPrice"), view.localPrice);
        kit::SetText(line.Find("ExportPrice"), view.exportPrice);
        kit::SetText(line.Find("ImportPrice"), view.importPrice);
        // The highlight belongs to the row number, so after a new sorting it stays in place and
        // marks another product.
        kit::SetColour(&line, static_cast<int>(i) == state.CurrentProductRow ? Style::kSelected : Style::kPageDark);
    }

    // The panel follows the chosen row, whichever product stands in it now.
    if (state.CurrentProductRow < static_cast<int>(rows)) {
        const state::TradeData& shown = *sorted[static_cast<std::size_t>(state.CurrentProductRow)];
        Object& detail = kit::Content(*bg.Find("Detail/Scroll View"));
        // The paths come from TradeDetail and must exist among the rows declared in
        // BuildTradeCenterWindow.
        for (const auto& [path, text] : TradeDetail(context, shown)) kit::SetText(detail.Find(path), text);
        kit::SetText(bg.Find("Detail/Title"), localisation::LanguageOf(context).trans(shown.ProductName.view()));
    }

    const economy::CapacityBar capacity = TradeCapacityBar(city, kCapacityBarWidth);
    kit::SetText(bg.Find("Info/Capacity/Bar/Value"), capacity.label);
    SetSize(bg.Find("Info/Capacity/Bar/BarLine"), {capacity.width, 24});
    // When the bar reports no load, the colour of the last refresh stays.
    if (capacity.load) kit::SetColour(bg.Find("Info/Capacity/Bar/BarLine"), LoadColour(*capacity.load));
    const bool warning = TradeCapacityWarning(city);
    kit::SetColour(bg.Find("Info/Capacity/Bar/WarningInfoIcon"), warning ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1});
    kit::SetText(bg.Find("Info/Capacity/Text"), LackOfTradeCapacityText(context));
    kit::SetTextColour(bg.Find("Info/Capacity/Text"), warning ? kit::ColorData::ProgressRed : Style::kText);

    Object& events = kit::Content(*bg.Find("Event/Scroll View"));
    const std::vector<std::pair<std::string, std::string>> eventLines = TradeEventLines(context);
    // Walks over a copy of the child list, because destroying a line may change the list it is
    // taken from.
    for (Object* line : std::vector<Object*>(events.Children().begin(), events.Children().end())) {
        // Lines carry the name of their product, so a line is kept as long as some event still
        // names that product; its text is renewed below.
        const bool kept = std::any_of(eventLines.begin(), eventLines.end(), [&](const auto& e) { return e.first == line->Name(); });
        if (!kept) engine.Destroy(*line);
    }
    for (const auto& [product, text] : eventLines) {
        Object* line = events.Find(product);
        // A line that is found but already destroyed does not count, and a new one is built in its
        // stead.
        if (!line || line->IsDestroyed()) {
            line = &kit::Build(engine, events, decl::Label(product, TextValue::Literal(""), LeftText(20, Style::kText)).Size({560, 40}));
        }
        kit::SetText(line, text);
    }

    // The empty function stands for no cancel action: contracts are cancelled in the contract
    // window.
    UpdateSlots(context, *kit::Content(*bg.Find("Contract/Scroll View")).Find("Row"), {});
    // The button is declared hidden and appears once the window it leads to exists.
    bg.Find("JumpIndustryOverviewButton")->SetActive(ui::WindowTool::Exists(context, kit::kIndustryOverviewWindow));
}

// Only asks. The upgrade itself is the confirm action that BuildTradeWindows registers under the
// same enum value.
void TradeCenterWindowClass::OpenTradeCenterUpgradeConfirm() {
    ui::ConfirmWindowClass::Ask(game::ContextOf(*this), ui::NeedConfirmEnum::TradeCenterUpgrade);
}

// The lines are made the first time the window is shown and kept afterwards. They must exist
// before the routine starts, as Refresh fills lines but never builds them.
void TradeContractWindowClass::OnEnable() {
    if (!made_) MakeLines();
    StartRoutine(RefreshEvery(kRefreshSeconds, [this] { Refresh(); }));
}

void TradeContractWindowClass::MakeLines() {
    made_ = true;
    engine::Engine& engine = Host();
    // The lines of the contracts the city holds when the window is first shown, each signing its own.
    const state::GameData& city = game::CityOf(game::ContextOf(*this));
    // The tuples hold pointers to the two lists so that the lists are not copied; hence the double
    // dereference in the inner loop.
    for (const auto& [list, side, isExport] : {std::tuple{&city.TradeContractDataList_Export, "Export", true},
                                               std::tuple{&city.TradeContractDataList_Import, "Import", false}}) {
        Object& content = kit::Content(*Owner().Find(std::string("Bg/Right/Bg/Scroll View_") + side));
        for (const auto& contract : **list) {
            if (!contract) continue;
            // The line is named after the product, which is how Refresh finds it again. The click
            // handler keeps its own copy of the name and no pointer to the contract record.
            const std::string product = contract->Name.str();
            Object& line = kit::Build(engine, content, ContractLine(product, {860, 124}, false));
            MadeContractLine(line, false);
            kit::OnClick(line, "InnerBg/SignButton", [this, product, isExport = isExport] { Sign(product, isExport); });
        }
    }
}

// Fills both sides on each run, including the hidden one, so a change of tag shows lines that are
// already up to date.
void TradeContractWindowClass::Refresh() {
    game::GameContext& context = game::ContextOf(*this);
    const state::GameData& city = game::CityOf(context);
    const bool isExport = context.Get<TradeWindowsState>().IsExport;
    Object& bg = *Owner().Find("Bg");
    kit::SetText(bg.Find("Left/Header"), localisation::LanguageOf(context).trans("当前合约") + "(" +
                                             std::to_string(city.TradeContractDataStringList_Sign->size()) + "/" +
                                             std::to_string(economy::TradeContractManager::GetMaxContractCount(city.TradeCenterLevel)) + ")");
    for (const auto& [tag, chosen] : {std::pair{"Export", isExport}, std::pair{"Import", !isExport}}) {
        kit::SetColour(bg.Find(std::string("Right/Tag/") + tag), chosen ? kSelectTagColor : kUnSelectTagColor);
        kit::SetTextColour(bg.Find(std::string("Right/Tag/") + tag), chosen ? engine::Color{1, 1, 1, 1} : kit::ColorData::TextDarkGray);
        // The tag clicks only set IsExport; this is where the lists really change places.
        bg.Find(std::string("Right/Bg/Scroll View_") + tag)->SetActive(chosen);
    }
    // The handler remembers the slot number and not the contract. CancelSlot looks up what stands
    // in the slot at the moment of the click.
    UpdateSlots(context, kit::Content(*bg.Find("Left/Bg/Scroll View")), [this](Object& slot, int n) {
        kit::OnClick(slot.Find("InnerBg/CancelButton"), [this, n] { CancelSlot(n); });
    });
    for (const auto& [list, side] : {std::pair{&city.TradeContractDataList_Export, "Export"}, std::pair{&city.TradeContractDataList_Import, "Import"}}) {
        Object& content = kit::Content(*bg.Find(std::string("Right/Bg/Scroll View_") + side));
        for (const auto& contract : **list) {
            // Null contracts, and those that had no line made for them, are passed over.
            Object* line = contract ? content.Find(contract->Name.str()) : nullptr;
            if (!line) continue;
            const ContractLineView view = ContractLineOf(context, *contract);
            SetBaseInfo(context, *line, view);
            line->Find("InnerBg/SignButton")->SetActive(!view.signedNow);
            line->Find("InnerBg/SignIcon")->SetActive(view.signedNow);
            // Written even while the button is hidden, so the cost is current as soon as the
            // button returns.
            kit::SetText(line->Find("InnerBg/SignButton/CostLabel"), view.costLabel);
        }
    }
}

// After a success the window is refreshed at once instead of at the next tick. A command that
// fails leaves the display as it was.
void TradeContractWindowClass::Sign(const std::string& product, bool isExport) {
    economy::SignContractCommand command(product, isExport);
    if (game::RunCommand(game::ContextOf(*this), command).Succeeded()) Refresh();
}

// Slots count from 1. The signed list is read again here, so a number that no longer has a
// contract is ignored.
void TradeContractWindowClass::CancelSlot(int slot) {
    game::GameContext& context = game::ContextOf(*this);
    const std::vector<const state::TradeContractData*> contracts = SignedContracts(context);
    if (slot < 1 || slot > static_cast<int>(contracts.size())) return;
    const state::TradeContractData& contract = *contracts[static_cast<std::size_t>(slot - 1)];
    // The contract is read just to fill the command and is not touched after it has run, since
    // cancelling may change the record.
    economy::CancelContractCommand command(contract.Name.str(), contract.IsExport);
    if (game::RunCommand(context, command).Succeeded()) Refresh();
}

namespace {

// The order matters: the nodes are laid out first, then the component is attached, the product
// rows are built, and last the click handlers are set, since they need both the rows and the
// component.
void BuildTradeCenterWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    std::vector<kit::Declared> detailRows;
    // These names are the first parts of the paths TradeDetail returns. There are eleven, which is
    // also the factor in the panel's height: 11 * 33 = 363, plus 44 for the title, so the panel
    // from 236 ends at 643, just above the events at 646. One more row would need new numbers
    // there.
    for (const char* path : {"LocalProduct", "LocalDemand", "LocalUnitPrice", "LocalBalance", "Quality", "Export", "ExportUnitPrice",
                             "ExportBalance", "Import", "ImportUnitPrice", "ImportBalance"}) {
        const std::string name(path);
        // The demand and the trade prices carry their text in a child "Label".
        const bool inner = name == "LocalDemand" || name == "ExportUnitPrice" || name == "ImportUnitPrice";
        kit::Declared label = decl::Label(inner ? "Label" : name, TextValue::Literal(""), LeftText(20, Style::kText)).Size({560, kDetailRow});
        if (inner) {
            // The outer node carries the name and the text sits in its child, so that
            // "LocalDemand/Label" finds it.
            detailRows.push_back(decl::Node(name, {std::move(label)}).Size({560, kDetailRow}));
        } else {
            detailRows.push_back(std::move(label));
        }
    }
    const auto header = [](const char* key, float x, float width) {
        // Two lines, for the longer captions ("Lokaler Preis") over the narrow columns.
        return decl::Label(key, TextValue::Key(key), {.size = 22, .colour = Style::kText, .fit = true}).At({0, 0}, {x, 0}, {width, 56});
    };
    // The texts declared as empty literals are filled by Refresh, and the capacity bar starts at
    // width 0. Fixed captions are text keys and need no later step.
    Object& window = EconomyWindow(
        engine, context, windowRoot, kit::kTradeCenterWindow, "TradeCenter", {1800, 990},
        {
            decl::Node("Info", {
                Caption("Level", "等级", {0, 0}, 300, {decl::Fill("Image", Style::kPageDark, {
                    decl::Label("Text_Content", TextValue::Literal(""), {.size = 26, .colour = Style::kTextOnDark, .fit = true})
                        .At({0, 0.5f}, {0, 0}, {110, 38}),
                    decl::FlatButton("UpgradeButton", TextValue::Key("升级")).At({1, 0.5f}, {0, 0}, {170, 38}),
                }).At({0, 0}, {0, 32}, {290, 38})}),
                Caption("ContractMaxNum", "合约数量", {320, 0}, 200, {ValueBg(180)}),
                Caption("ContractMaxLevel", "合约最高等级", {540, 0}, 240, {ValueBg(180)}),
                Caption("Capacity", "贸易容量", {800, 0}, 920, {
                    decl::Fill("Bar", Style::kHudBarTrack, {
                        decl::Fill("BarLine", kit::ColorData::ProgressGreen).At({0, 0.5f}, {0, 0}, {0, 24}),
                        decl::Label("Value", TextValue::Literal(""), {.size = 22, .colour = Style::kTextOnDark, .fit = true}),
                        decl::Fill("WarningInfoIcon", {1, 1, 1, 1}, {
                            decl::Label("Text", TextValue::Literal("!"), {.size = 24, .colour = Style::kText, .fit = true}),
                        }).At({1, 0.5f}, {40, 0}, {30, 30}),
                    }).At({0, 0}, {0, 34}, {kCapacityBarWidth, 32}),
                    // Beside the bar, on two lines when it is long.
                    decl::Label("Text", TextValue::Literal(""), LeftText(20, Style::kText)).At({0, 0}, {420, 4}, {500, 66}),
                }),
            }).At({0, 0}, {40, 96}, {1720, 70}),
            decl::Node("Sort", {decl::FlatButton("Button", TextValue::Literal(""), Style::kButtonLight, kit::kDarkButtonText)})
                .At({0, 0}, {40, 182}, {300, 52}),
            decl::FlatButton("ContractButton", TextValue::Key("合约")).At({0, 0}, {360, 182}, {240, 52}),
            decl::FlatButton("JumpIndustryOverviewButton", TextValue::Key("产业")).At({0, 0}, {620, 182}, {240, 52}).Hidden(),
            decl::Node("Header", {
                header("名称", 64, 190), header("交易量", 270, 210), header("占用", 490, 110), header("收支", 610, 130),
                header("本地价格", 750, 115), header("出口价格", 870, 115), header("进口价格", 985, 115),
            }).At({0, 0}, {40, 236}, {kProductLineWidth, 56}),
            decl::ScrollView("Scroll View_V2", kList).At({0, 0}, {40, 296}, {kProductLineWidth, 460}),
            decl::Node("Detail", {
                decl::Label("Title", TextValue::Literal(""), LeftText(28, Style::kHeader)).At({0, 0}, {0, 0}, {560, 40}),
                decl::ScrollView("Scroll View", {.framed = false, .spacing = 1, .padding = {}}, std::move(detailRows))
                    .At({0, 0}, {0, 44}, {600, 11 * (kDetailRow + 1)}),
            }).At({0, 0}, {1170, 236}, {600, 44 + 11 * (kDetailRow + 1)}),
            decl::Node("Event", {
                decl::Label("Title", TextValue::Key("贸易事件"), LeftText(24, Style::kHeader)).At({0, 0}, {0, 0}, {560, 34}),
                decl::ScrollView("Scroll View", kList).At({0, 0}, {0, 36}, {600, 84}),
            }).At({0, 0}, {1170, 646}, {600, 120}),
            decl::Node("Contract", {
                decl::Label("Title", TextValue::Key("当前合约"), LeftText(24, Style::kHeader)).At({0, 0}, {0, 0}, {560, 34}),
                decl::ScrollView("Scroll View", {.framed = false, .spacing = 0, .padding = {}}, {
                    decl::Row("Row", {.spacing = 10, .padding = {}, .align = {0, 0}, .fill = false}, Slots({336, 150}, false)),
                }).At({0, 0}, {0, 38}, {1720, 154}),
            }).At({0, 0}, {40, 776}, {1720, 192}),
        });
    // The slots stand in a row of the contract panel's content.
    TradeCenterWindowClass& trade = window.AddComponent<TradeCenterWindowClass>();
    Object& list = ProductList(window);
    // One row for each entry of the price table, in table order until the first refresh sorts the
    // products.
    for (const economy::ProductPrice& product : economy::TradeTables::TradeCategoryUnitPrice) {
        BuildProductLine(engine, list, std::string(product.name));
    }
    for (std::size_t i = 0; i < list.Children().size(); ++i) {
        // The index is captured by value and stays true because the rows are never reordered. The
        // component is held by reference and lives on the same window as the rows.
        kit::OnClick(list.Children()[i], [&context, &trade, i] {
            context.Get<TradeWindowsState>().CurrentProductRow = static_cast<int>(i);
            // Refreshed directly, so the highlight and the detail panel follow the click without
            // waiting for the routine.
            trade.Refresh();
        });
    }
    // Spells the scroll view's inner nodes out in full, so this path depends on how the scroll
    // view is built.
    for (int n = 1; n <= kSlots; ++n) MadeContractLine(*window.Find("Bg/Contract/Scroll View/Viewport/Content/Row/" + std::to_string(n)), true);
    kit::OnClick(window, "Bg/Info/Level/Image/UpgradeButton", [&trade] { trade.OpenTradeCenterUpgradeConfirm(); });
    kit::OnClick(window, "Bg/Sort/Button", [&context] { ui::WindowTool::OpenWindow(context, kit::kTradeSortWindow); });
    kit::OnClick(window, "Bg/ContractButton", [&context] { ui::WindowTool::OpenWindow(context, kit::kTradeContractWindow); });
    kit::OnClick(window, "Bg/JumpIndustryOverviewButton", [&context] {
        // The back step comes before the opening; the other way round it would act with the new
        // window already open.
        ui::WindowTool::backButtonStatic(context, true, false);
        ui::WindowTool::OpenWindow(context, kit::kIndustryOverviewWindow);
    });
}

// Each string of kTradeSortTypes is at once the button's name, its text key and the value stored
// as CurrentSort. SortedTradeData recognises the order by that same string, so a new order needs
// an entry in both places.
void BuildSortWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    std::vector<kit::Declared> lines;
    for (std::string_view sort : kTradeSortTypes) {
        lines.push_back(decl::FlatButton(std::string(sort), TextValue::Key(std::string(sort)), Style::kButtonLight, kit::kDarkButtonText).Size({400, 56}));
    }
    Object& window = EconomyWindow(engine, context, windowRoot, kit::kTradeSortWindow, "排序", {520, 720},
                                   {decl::Column("Content", {.spacing = 8, .padding = {}, .align = {0.5f, 0}, .fill = false}, std::move(lines))
                                        .At({0.5f, 0}, {0, 100}, {400, 700})});
    for (std::string_view sort : kTradeSortTypes) {
        // The view can be kept in the handler because it points into a constant array that lives
        // as long as the program.
        kit::OnClick(window, "Bg/Content/" + std::string(sort), [&context, sort] {
            // The trade centre takes up the new order at its next refresh; nothing is sorted here.
            context.Get<TradeWindowsState>().CurrentSort = std::string(sort);
            ui::WindowTool::backButtonStatic(context, true, false);
            game::Trace(context, "当前排序：" + std::string(sort));
        });
    }
}

// The left slots are complete after this, but the two lists on the right stay empty until the
// component is first enabled and makes a line for each contract.
void BuildContractWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    std::vector<kit::Declared> slots = Slots({620, 140}, true);
    Object& window = EconomyWindow(
        engine, context, windowRoot, kit::kTradeContractWindow, "合约", {1640, 940},
        {
            decl::Node("Left", {
                decl::Label("Header", TextValue::Literal(""), LeftText(28, Style::kHeader)).At({0, 0}, {0, 0}, {620, 44}),
                decl::Node("Bg", {decl::ScrollView("Scroll View", kList, std::move(slots))}).At({0, 0}, {0, 56}, {620, 740}),
            }).At({0, 0}, {40, 100}, {620, 800}),
            decl::Node("Right", {
                decl::Row("Tag", {.spacing = 12, .padding = {}, .align = {0, 0.5f}, .fill = false}, {
                    decl::FlatButton("Export", TextValue::Key("出口"), kUnSelectTagColor, kit::kDarkButtonText).Size({240, 52}),
                    decl::FlatButton("Import", TextValue::Key("进口"), kUnSelectTagColor, kit::kDarkButtonText).Size({240, 52}),
                }).At({0, 0}, {0, 0}, {620, 52}),
                decl::Node("Bg", {
                    decl::ScrollView("Scroll View_Export", kList).At({0, 0}, {0, 0}, {880, 700}),
                    decl::ScrollView("Scroll View_Import", kList).At({0, 0}, {0, 0}, {880, 700}),
                }).At({0, 0}, {0, 64}, {880, 700}),
            }).At({0, 0}, {700, 100}, {880, 780}),
        });
    window.AddComponent<TradeContractWindowClass>();
    for (int n = 1; n <= kSlots; ++n) MadeContractLine(*window.Find("Bg/Left/Bg/Scroll View/Viewport/Content/" + std::to_string(n)), true);
    // Sets the side and nothing more. The next timed refresh recolours the tags and swaps the
    // lists, up to about a tenth of a second later.
    kit::OnClick(window, "Bg/Right/Tag/Export", [&context] { context.Get<TradeWindowsState>().IsExport = true; });
    kit::OnClick(window, "Bg/Right/Tag/Import", [&context] { context.Get<TradeWindowsState>().IsExport = false; });
}

}  // namespace

// Builds the three windows and then registers the hooks through which other code reaches the trade
// texts and the upgrade. The handlers and hooks hold the context by reference, so it must outlive
// them.
void BuildTradeWindows(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    BuildTradeCenterWindow(engine, context, windowRoot);
    BuildSortWindow(engine, context, windowRoot);
    BuildContractWindow(engine, context, windowRoot);
    ui::UiHooks& hooks = context.Get<ui::UiHooks>();
    hooks.LackOfTradeCapacityText = [&context] { return LackOfTradeCapacityText(context); };
    // The chosen row is a position, so the products are sorted again by the current order to learn
    // which one stands there. The sorted list holds const records; the lookup by name gives the
    // caller one it can change.
    hooks.CurrentTradeData = [&context]() -> state::TradeData* {
        const TradeWindowsState& state = context.Get<TradeWindowsState>();
        const std::vector<const state::TradeData*> sorted = SortedTradeData(context, state.CurrentSort);
        // A row past the end, as in a city without products, gives null.
        if (state.CurrentProductRow >= static_cast<int>(sorted.size())) return nullptr;
        return economy::TradeManager::GetTradeData(game::CityOf(context), sorted[static_cast<std::size_t>(state.CurrentProductRow)]->ProductName.view());
    };
    ui::ConfirmHooks& confirm = context.Get<ui::ConfirmHooks>();
    confirm.TradeCenterUpgradeText = [&context] {
        return economy::TradeManager::GetTradeCenterUpgradeText(game::CityOf(context), context.Get<economy::EconomyServices>());
    };
    // Runs after the player confirms. The command's result is not looked at here; the window shows
    // a new level at its next refresh.
    ui::SetConfirmAction(context, ui::NeedConfirmEnum::TradeCenterUpgrade, [&context] {
        economy::UpgradeTradeCentreCommand command;
        game::RunCommand(context, command);
    });
}

}  // namespace veltrane::windows
