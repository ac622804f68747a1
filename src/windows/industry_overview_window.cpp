/*
 * Builds the industry overview and the ranking window once as trees of named widgets, then
 * refreshes their figures on a timer while each is enabled. Build functions and refresh code meet
 * only through widget paths, so a node renamed in a declaration has to be renamed in the lookups
 * too. The overview's selection lives in IndustryOverviewState in the game context: Select writes
 * it, and Step reads it to compose a fresh view, write every figure and redraw the chain when the
 * product differs from the one last drawn. The ranking needs no selection and recomposes its lists
 * from the city at each refresh. The trade switches change the city through a command and then run
 * Step at once.
 */
#include "windows/industry_overview_window.h"

#include "economy/economy_services.h"
#include "economy/trade_permissions.h"
#include "engine/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/command.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "localisation/text_context.h"
#include "startup/game_scene_input.h"
#include "ui/game_object_extension.h"
#include "ui/small_behaviours.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "view/view_hooks.h"
#include "windows/industry_overview.h"
#include "windows/window_parts.h"

#include <algorithm>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::ColorData;
using kit::Style;
namespace decl = kit::decl;

// Width of a product line and of the total below the list; the left column and its scroll view are
// declared 20 wider, which leaves room beside the lines.
constexpr float kProductLineWidth = 380;
constexpr float kSmallLineWidth = 280;
// Shared by the product list, the four small lists and the nine ranking lists, so a change of
// spacing here moves them all.
constexpr kit::ScrollStyle kList{.framed = false, .spacing = 4, .padding = {}};
// The four small lists, in the order of the view's lines.
constexpr std::array<std::string_view, 4> kSmallLists{
    "Right/Supply_Demand/Bottom/Supply/Scroll View", "Right/Supply_Demand/Bottom/Demand/Scroll View",
    "Right/Income_Cost/Bottom/Income/Scroll View", "Right/Income_Cost/Bottom/Cost/Scroll View"};


// A flat button that carries widgets of its own.
kit::Declared ButtonWith(std::string name, engine::Color colour, std::vector<kit::Declared> children) {
    // The button's own text is an empty literal, and assigning the children replaces any that
    // FlatButton declared. Whatever the button is to show must therefore be in the list handed in.
    kit::Declared button = decl::FlatButton(std::move(name), TextValue::Literal(""), colour);
    button.children = std::move(children);
    return button;
}



// Two bars growing from their base with their figures above, and their lists below.
kit::Declared BarPair(std::string name, std::string_view first, std::string_view second, engine::Color colour) {
    // A bar starts with height 0 and gets its real height from Step. The figure hangs from the
    // bar's top edge at -34, so it rides up and down with the height and needs no placing of its
    // own.
    const auto bar = [colour](std::string barName, float x) {
        return decl::Fill(std::move(barName), colour, {
            decl::Label("Value", TextValue::Literal(""), {.size = 24, .colour = Style::kText, .fit = true})
                .At({0.5f, 0}, {0, -34}, {200, 30}),
        }).At({0, 1}, {x, 0}, {kIndustryBarWidth, 0});
    };
    // The caption takes the top 32 and the list starts at 36, which with its 150 makes the 186
    // that the Bottom node reserves.
    const auto list = [](std::string listName, std::string_view caption, float x) {
        return decl::Node(std::move(listName), {
            decl::Label("Caption", TextValue::Key(std::string(caption)), LeftText(24, Style::kHeader)).At({0, 0}, {0, 0}, {kSmallLineWidth, 32}),
            decl::ScrollView("Scroll View", kList).At({0, 0}, {0, 36}, {kSmallLineWidth, 150}),
        }).At({0, 0}, {x, 0}, {kSmallLineWidth, 186});
    };
    // The first caption alone decides the node names: "供应" gives Supply and Demand, and any other
    // text gives Income and Cost. Step's bar paths and kSmallLists rely on these names, so a third
    // pair would need names of its own, or it would pass for an income pair.
    return decl::Node(std::move(name), {
        decl::Node("Top", {decl::Fill("Base", Style::kHudBarTrack).At({0, 1}, {40, 4}, {480, 4}),
                           bar(std::string(first == "供应" ? "Supply" : "Income"), 70),
                           bar(std::string(first == "供应" ? "Demand" : "Cost"), 330)})
            .At({0, 0}, {0, 0}, {560, 240}),
        decl::Node("Bottom", {list(std::string(first == "供应" ? "Supply" : "Income"), first, 0),
                              list(std::string(first == "供应" ? "Demand" : "Cost"), second, 290)})
            .At({0, 0}, {0, 250}, {560, 186}),
    });
}

// Step writes the price to "Image/Value" below the box's name. A box is 180 wide, so three of them
// at 0, 190 and 380 fill the 560 of the Price node.
kit::Declared PriceBox(std::string name, std::string_view caption, float x) {
    return decl::Node(std::move(name), {
        decl::Label("Caption", TextValue::Key(std::string(caption)), LeftText(24, Style::kText)).At({0, 0}, {0, 0}, {180, 32}),
        decl::Fill("Image", Style::kPageDark, {
            decl::Label("Value", TextValue::Literal(""), {.size = 28, .colour = Style::kTextOnDark, .fit = true}),
        }).At({0, 0}, {0, 36}, {180, 52}),
    }).At({0, 0}, {x, 0}, {180, 88});
}

}  // namespace

// The flag goes up before the refresh starts, so the tests handed to the input and view hooks
// report the overview as shown from its first step on.
void IndustryOverviewWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    context.Get<IndustryOverviewState>().IsCurrentPage = true;
    // The trade centre is offered once the game has its window.
    Owner().Find("Bg/JumpTradeCenterButton")->SetActive(ui::WindowTool::Exists(context, kit::kTradeCenterWindow));
    StartRoutine(RefreshEvery(0.1, [this] { Step(); }));
}

// Only the flag is cleared. The selection stays in the context, which is how reopening the window
// comes back to the same product.
void IndustryOverviewWindowClass::OnDisable() { game::ContextOf(*this).Get<IndustryOverviewState>().IsCurrentPage = false; }

// Sets the shared selection, the index the arrow keys step from, and the scroll position together.
// It draws no figures: the next Step sees the changed name and redraws. A name outside
// OverviewProducts is dropped before anything is written, so the former selection stands.
void IndustryOverviewWindowClass::Select(std::string_view product) {
    const std::span<const std::string_view> products = OverviewProducts();
    const auto found = std::find(products.begin(), products.end(), product);
    if (found == products.end()) return;
    game::ContextOf(*this).Get<IndustryOverviewState>().CurrentIndustry = std::string(product);
    CurrentIndustryIndex = int(found - products.begin());
    // The list is scrolled by index and count, which brings a product chosen by key or from the
    // chain into view as well as a clicked one.
    if (auto* scroll = Owner().Find("Bg/Left/Scroll View")->GetComponent<engine::ui::ScrollRect>()) {
        ui::ScrollViewTool::SetPosition(CurrentIndustryIndex, int(products.size()), *scroll);
    }
}

// The order matters: the selection is settled first, by default or by key, then the chain and all
// the figures are drawn from it, so that one step never mixes two products. Besides the timer, the
// trade switches call this directly.
void IndustryOverviewWindowClass::Step() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    IndustryOverviewState& state = context.Get<IndustryOverviewState>();
    const std::span<const std::string_view> products = OverviewProducts();
    // On the first opening of a run nothing is selected yet, so the first product is taken.
    // LastIndustry is still empty then, which makes the comparison below draw the chain for the
    // first time.
    if (state.CurrentIndustry.empty()) state.CurrentIndustry = std::string(products.front());
    // A held arrow key moves one product a step.
    const engine::InputState& input = engine.Input();
    // Both ends are clamped and do not wrap: at index 0 Up selects 0 again, and Down does the same
    // at the last index. With both keys held, index 5 goes to 4 and back to 5 within one step.
    if (input.GetKey(engine::Key::Up)) Select(products[std::size_t(std::max(CurrentIndustryIndex - 1, 0))]);
    if (input.GetKey(engine::Key::Down)) {
        Select(products[std::size_t(std::min(CurrentIndustryIndex + 1, int(products.size()) - 1))]);
    }
    // The chain depends on the selection alone, not on the city's figures, so it is redrawn only
    // on a change and not at every refresh.
    if (state.CurrentIndustry != LastIndustry) {
        LastIndustry = state.CurrentIndustry;
        UpdateIndustryChain();
    }

    const state::GameData& city = economy::CityOf(context);
    // The view is composed anew at each step and holds nothing over from the last one, so changes
    // in the city or its contracts show without any notice being sent.
    const IndustryOverviewView view = ComposeIndustryOverview(city, context.Get<economy::ContractState>(), state.CurrentIndustry);
    Object& bg = *Owner().Find("Bg");
    Object& list = kit::Content(*bg.Find("Left/Scroll View"));
    // The balances are read by product index but the lines are found by product name. The view
    // must therefore hold one balance for each product in the same order, and the build function
    // must have made a line for each name.
    for (std::size_t i = 0; i < products.size(); ++i) {
        Object& line = *list.Find(std::string(products[i]));
        const float balance = view.balances[i];
        SetTextValue(line.Find("ValueBg/Value"), TextValue::Number(balance, 2));
        // A balance of exactly 0 counts as red, here and for the total below.
        kit::SetTextColour(line.Find("ValueBg/Value"), balance > 0 ? ColorData::BoheGreen : ColorData::BoheRed);
        kit::SetColour(&line, products[i] == state.CurrentIndustry ? Style::kSelected : Style::kPageDark);
    }
    SetTextValue(bg.Find("Left/TotalBalance/Image/Value"), TextValue::Number(view.totalBalance, 2));
    kit::SetTextColour(bg.Find("Left/TotalBalance/Image/Value"),
                       view.totalBalance > 0 ? ColorData::BoheGreen : ColorData::BoheRed);

    // Only the height varies. The view has already turned the value into a height, so the figure
    // written above the bar is the true value and not the drawn size.
    const auto bar = [&](std::string_view path, const IndustryBar& figure) {
        Object& node = *bg.Find(path);
        kit::Rect(node).SetSizeDelta({kIndustryBarWidth, figure.height});
        SetTextValue(node.Find("Value"), TextValue::Number(figure.value, 2));
    };
    bar("Right/Supply_Demand/Top/Supply", view.supply);
    bar("Right/Supply_Demand/Top/Demand", view.demand);
    bar("Right/Income_Cost/Top/Income", view.income);
    bar("Right/Income_Cost/Top/Cost", view.cost);

    // The order has to match kSmallLists, because the same index picks the entries, the scroll
    // view and the pool. Swapping two here would put costs under the income caption.
    const std::array<const std::vector<IndustrySmallLine>*, 4> lists{&view.supplyLines, &view.demandLines,
                                                                     &view.incomeLines, &view.costLines};
    for (std::size_t l = 0; l < lists.size(); ++l) {
        Object& content = kit::Content(*bg.Find(kSmallLists[l]));
        std::vector<Object*>& pool = smallLines_[l];
        const std::vector<IndustrySmallLine>& entries = *lists[l];
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (k == pool.size()) {
                // The pool keeps plain pointers to objects that sit in the content, so nothing
                // else may destroy these lines while the component still refreshes.
                pool.push_back(&kit::Build(engine, content,
                                           decl::Fill("Line" + std::to_string(k), Style::kPageDark, {
                                               decl::Fill("Icon", {1, 1, 1, 0}).At({0, 0.5f}, {6, 0}, {30, 30}),
                                               // Two lines for a zone with its wealth ("Wohngebiet (Geringverdiener)").
                                               decl::Label("Key", TextValue::Literal(""), LeftText(20)).At({0, 0.5f}, {40, 0}, {172, 46}),
                                               decl::Label("Value", TextValue::Literal(""),
                                                           {.size = 22, .colour = Style::kTextOnDark, .align = {1, 0.5f}, .fit = true})
                                                   .At({1, 0.5f}, {-6, 0}, {62, 46}),
                                           }).Size({kSmallLineWidth - 10, 48})));
            }
            Object& line = *pool[k];
            // An earlier step with fewer entries may have hidden this line, so it is switched on
            // again each time.
            line.SetActive(true);
            const IndustrySmallLine& entry = entries[k];
            // The icon's name has precedence; the picture is looked up only for an entry whose
            // icon is empty.
            SetLineIcon(*line.Find("Icon"), entry.icon.empty() ? ui::FindResource::Image(engine, entry.picture)
                                                          : ui::FindResource::Icon(engine, entry.icon));
            kit::SetTextKey(line.Find("Key"), entry.key);
            SetTextValue(line.Find("Value"), TextValue::Number(entry.amount, 1));
        }
        // Lines beyond the current entries still carry the texts of an earlier step, so they have
        // to be hidden or they would show as stale entries.
        for (std::size_t k = entries.size(); k < pool.size(); ++k) pool[k]->SetActive(false);
    }

    kit::SetText(bg.Find("Right/Price/LocalPrice/Image/Value"), localisation::FigureText(view.localPrice));
    kit::SetText(bg.Find("Right/Price/ImportPrice/Image/Value"), localisation::FigureText(view.importPrice));
    kit::SetText(bg.Find("Right/Price/ExportPrice/Image/Value"), localisation::FigureText(view.exportPrice));
    // The switches follow the city's permissions at every step, so a permission changed by some
    // other command shows here at the next refresh.
    kit::ShowSwitch(*bg.Find("Right/AllowToggleGroup/AllowExportToggle"), economy::ExportAllowed(city, state.CurrentIndustry));
    kit::ShowSwitch(*bg.Find("Right/AllowToggleGroup/AllowImportToggle"), economy::ImportAllowed(city, state.CurrentIndustry));
}

// Shows the chain as icons with an arrow between each two: n products use n icons and n - 1
// arrows, taken from two pools that grow to the longest chain shown. Step calls it after a change
// of selection, and the current product gets the highlighted background.
void IndustryOverviewWindowClass::UpdateIndustryChain() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    const std::string& current = context.Get<IndustryOverviewState>().CurrentIndustry;
    const std::span<const std::string_view> chain = FindIndustryList(current);
    // A product in no chain leaves the chain as last drawn.
    if (chain.empty()) return;
    Object& content = *Owner().Find("Bg/Right/Chain/Content");
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // The arrow before an icon is made ahead of that icon, so the row's children are created
        // in reading order. This also holds when the pools grow later: going from 2 products to 3
        // appends arrow 1 and then icon 2.
        if (i >= 1) {
            if (i - 1 == IndustryArrowPool.size()) {
                IndustryArrowPool.push_back(&kit::Build(
                    engine, content, decl::Label("Arrow", TextValue::Literal("→"), {.size = 48, .colour = Style::kHeader}).Size({60, 90})));
            }
            IndustryArrowPool[i - 1]->SetActive(true);
        }
        if (i == IndustryIconPool.size()) {
            IndustryIconPool.push_back(&kit::Build(engine, content,
                                                   ButtonWith("Icon", ColorData::IndustryIconGray, {
                                                       decl::Fill("Image", {1, 1, 1, 0}).At({0.5f, 0.5f}, {0, 0}, {68, 68}),
                                                   }).Size({90, 90})));
        }
        Object& icon = *IndustryIconPool[i];
        icon.SetActive(true);
        const std::string_view product = chain[i];
        SetLineIcon(*icon.Find("Image"), ui::FindResource::Icon(engine, product));
        kit::SetColour(&icon, product == current ? ColorData::SelectBgBlue : ColorData::IndustryIconGray);
        // The click is given again at each redraw because the same pooled icon may now stand for
        // another product. The handler keeps only a view of the name, so the chain's table must
        // outlast the icon.
        kit::OnClick(&icon, [this, product] { Select(product); });
    }
    // The early return for an empty chain keeps this subtraction from wrapping below 0. For a
    // chain of 3, arrows from 2 on and icons from 3 on are hidden.
    for (std::size_t k = chain.size() - 1; k < IndustryArrowPool.size(); ++k) IndustryArrowPool[k]->SetActive(false);
    for (std::size_t k = chain.size(); k < IndustryIconPool.size(); ++k) IndustryIconPool[k]->SetActive(false);
}

// The ranking refreshes less often than the overview: it follows no held key, and each pass
// rewrites nine lists of every product.
void IndustryRankingWindowClass::OnEnable() { StartRoutine(RefreshEvery(0.25, [this] { UpdateDisplay(); })); }

// Composes the whole ranking afresh and writes it into lines that already exist. No line is moved
// or created: a change of rank only changes which product a line shows.
void IndustryRankingWindowClass::UpdateDisplay() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    const IndustryRanking ranking = ComposeIndustryRanking(economy::CityOf(context), context.Get<economy::ContractState>());
    Object& bg = *Owner().Find("Bg");
    for (std::size_t t = 0; t < kRankingTotals.size(); ++t) {
        SetTextValue(bg.Find("Header/" + std::string(kRankingTotals[t]) + "/Image/Value"), TextValue::Number(ranking.totals[t], 2));
    }
    for (std::size_t l = 0; l < kRankingLists.size(); ++l) {
        Object& content = kit::Content(*bg.Find("Scroll View/Viewport/Content/" + std::string(kRankingLists[l]) + "/Scroll View"));
        const std::vector<RankingEntry>& entries = ranking.lists[l];
        // The lines keep their names; the k-th shows the k-th of the ranking.
        for (std::size_t k = 0; k < content.Children().size() && k < entries.size(); ++k) {
            Object& line = *content.Children()[k];
            const RankingEntry& entry = entries[k];
            SetLineIcon(*line.Find("Icon"), ui::FindResource::Icon(engine, entry.product));
            kit::SetTextKey(line.Find("Key"), entry.product);
            TextValue value = TextValue::Number(entry.value, 1);
            // The test leaves out the price lists, whose total is below 0, and also a total of 0,
            // which would otherwise be divided by. An entry of 30 in a total of 120 gets a share
            // of 25 percent.
            if (entry.total > 0) value.Then("(").Then(TextValue::Number(entry.value / entry.total * 100, 1)).Then("%)");
            SetTextValue(line.Find("Value"), std::move(value));
        }
    }
}

// The captions run in the order of kRankingLists, and the first six also caption the totals, whose
// names follow that same order. Inserting a list means changing all three tables alike.
void BuildIndustryRankingWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    constexpr std::array<std::string_view, 9> kCaptions{"本地产量", "本地销售额", "出口量", "出口额", "进口量",
                                                        "进口额",   "本地价格",   "出口价格", "进口价格"};
    constexpr float kColumn = 330;
    std::vector<kit::Declared> totals, lists;
    // Six totals, 280 apart and 260 wide, end at 5 * 280 + 260 = 1660, the width given to the
    // Header node.
    for (std::size_t t = 0; t < kRankingTotals.size(); ++t) {
        totals.push_back(decl::Node(std::string(kRankingTotals[t]), {
            decl::Label("Caption", TextValue::Key(std::string(kCaptions[t])), LeftText(22, Style::kText)).At({0, 0}, {0, 0}, {260, 30}),
            decl::Fill("Image", Style::kPageDark, {
                decl::Label("Value", TextValue::Literal(""), {.size = 26, .colour = Style::kTextOnDark, .fit = true}),
            }).At({0, 0}, {0, 32}, {260, 44}),
        }).At({0, 0}, {float(t) * 280, 0}, {260, 76}));
    }
    for (std::size_t l = 0; l < kRankingLists.size(); ++l) {
        std::vector<kit::Declared> lines;
        // Each list gets one line for every product here, since UpdateDisplay only fills lines and
        // adds none. The name a line is built with is merely its starting content.
        for (const std::string_view product : OverviewProducts()) {
            lines.push_back(decl::Fill(std::string(product), Style::kPageDark, {
                decl::Fill("Icon", {1, 1, 1, 0}).At({0, 0.5f}, {6, 0}, {28, 28}),
                decl::Label("Key", TextValue::Key(std::string(product)), LeftText(20)).At({0, 0.5f}, {40, 0}, {150, 30}),
                decl::Label("Value", TextValue::Literal("0"), {.size = 20, .colour = Style::kTextOnDark, .align = {1, 0.5f}, .fit = true})
                    .At({1, 0.5f}, {-6, 0}, {106, 30}),
            }).Size({kColumn - 30, 34}));
        }
        // Five lists to a row, by remainder and whole division: list 7 stands in column 2 of row
        // 1, at x = 680 and y = 330. The fifth column ends at 4 * 340 + 330 = 1690, the width of
        // the area.
        const float x = float(l % 5) * (kColumn + 10);
        const float y = float(l / 5) * 330;
        lists.push_back(decl::Node(std::string(kRankingLists[l]), {
            decl::Label("Caption", TextValue::Key(std::string(kCaptions[l])), LeftText(24, Style::kHeader)).At({0, 0}, {0, 0}, {kColumn, 32}),
            decl::ScrollView("Scroll View", kList, std::move(lines)).At({0, 0}, {0, 36}, {kColumn - 10, 280}),
        }).At({0, 0}, {x, y}, {kColumn, 320}));
    }
    Object& window = kit::ShadedWindow(engine, windowRoot, std::string(kit::kIndustryRankingWindow));
    // The outer Scroll View, Viewport and Content are plain nodes. They are there for the path
    // UpdateDisplay walks, while the scrolling is done by the view inside each list.
    kit::Build(engine, window,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key("产业排行"), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 16}, {800, 56}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
                   decl::Node("Header", std::move(totals)).At({0, 0}, {50, 84}, {1660, 76}),
                   decl::Node("Scroll View", {decl::Node("Viewport", {decl::Node("Content", std::move(lists))})})
                       .At({0, 0}, {50, 180}, {1690, 650}),
               }).At({0.5f, 0.5f}, {0, 0}, {1790, 860}));
    // The component comes after the widgets, because its refresh dereferences what it finds by
    // path.
    window.AddComponent<IndustryRankingWindowClass>();
    kit::OnClick(window, "Bg/CloseButton", [&context] { ui::WindowTool::CloseWindow(context, kit::kIndustryRankingWindow); });
}

// Besides building both windows, this wires the buttons and switches, makes the product lines and
// hands out the test of whether the overview is shown. The handlers hold the context and the
// component by reference, so both must outlive the window's clicks.
void BuildIndustryOverviewWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& window = kit::ShadedWindow(engine, windowRoot, std::string(kit::kIndustryOverviewWindow));
    kit::Build(engine, window,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key("产业概览"), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 20}, {800, 60}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
                   decl::Node("Left", {
                       decl::ScrollView("Scroll View", kList).At({0, 0}, {0, 0}, {kProductLineWidth + 20, 600}),
                       decl::Node("TotalBalance", {
                           decl::Label("Caption", TextValue::Key("产业总收支"), LeftText(26, Style::kText)).At({0, 0}, {0, 0}, {kProductLineWidth, 34}),
                           decl::Fill("Image", Style::kPageDark, {
                               decl::Label("Value", TextValue::Literal(""), {.size = 30, .colour = Style::kTextOnDark, .fit = true}),
                           }).At({0, 0}, {0, 38}, {kProductLineWidth, 52}),
                       }).At({0, 0}, {0, 616}, {kProductLineWidth, 90}),
                   }).At({0, 0}, {40, 100}, {kProductLineWidth + 20, 706}),
                   decl::Node("Right", {
                       BarPair("Supply_Demand", "供应", "需求", ColorData::SkyBlue).At({0, 0}, {0, 0}, {560, 436}),
                       BarPair("Income_Cost", "收入", "支出", ColorData::ProgressGreen).At({0, 0}, {600, 0}, {560, 436}),
                       decl::Node("Chain", {
                           decl::Label("Caption", TextValue::Key("产业链"), LeftText(24, Style::kHeader)).At({0, 0}, {0, 0}, {300, 32}),
                           decl::Row("Content", {.spacing = 8, .align = {0, 0.5f}, .fill = false}, {}).At({0, 0}, {0, 36}, {560, 96}),
                       }).At({0, 0}, {0, 460}, {560, 132}),
                       decl::Node("Price", {
                           PriceBox("LocalPrice", "本地价格", 0),
                           PriceBox("ImportPrice", "进口价格", 190),
                           PriceBox("ExportPrice", "出口价格", 380),
                       }).At({0, 0}, {600, 460}, {560, 88}),
                       decl::Node("AllowToggleGroup", {
                           decl::Switch("AllowExportToggle", TextValue::Key("允许出口")).At({0, 0}, {0, 0}, {260, 48}),
                           decl::Switch("AllowImportToggle", TextValue::Key("允许进口")).At({0, 0}, {290, 0}, {260, 48}),
                       }).At({0, 0}, {600, 570}, {560, 48}),
                   }).At({0, 0}, {480, 100}, {1160, 640}),
                   decl::FlatButton("JumpTradeCenterButton", TextValue::Key("打开贸易中心")).At({1, 1}, {-40, -30}, {360, 76}),
                   decl::FlatButton("RankingButton", TextValue::Key("产业排行"), Style::kButtonLight, kit::kDarkButtonText)
                       .At({1, 1}, {-420, -30}, {300, 76}),
               }).At({0.5f, 0.5f}, {0, 0}, {1700, 860}));
    // Built here so that the window exists under its id when the ranking button asks to open it.
    BuildIndustryRankingWindow(engine, context, windowRoot);
    IndustryOverviewWindowClass& overview = window.AddComponent<IndustryOverviewWindowClass>();
    kit::OnClick(window, "Bg/RankingButton", [&context] { ui::WindowTool::OpenWindow(context, kit::kIndustryRankingWindow, true); });
    kit::OnClick(window, "Bg/CloseButton", [&context] { ui::WindowTool::CloseWindow(context, kit::kIndustryOverviewWindow); });
    kit::OnClick(window, "Bg/JumpTradeCenterButton", [&context] {
        ui::WindowTool::backButtonStatic(context, true, false);
        ui::WindowTool::OpenWindow(context, kit::kTradeCenterWindow, true);
    });
    // The switches are the city's, so each is a command, as a command file gives it.
    for (const bool isExport : {true, false}) {
        const std::string path = std::string("Bg/Right/AllowToggleGroup/") + (isExport ? "AllowExportToggle" : "AllowImportToggle");
        // The new value is the opposite of what the city allows at the moment of the click, not of
        // what the switch displays, which could be one refresh old. The product too is read at the
        // click, so one handler serves every selection.
        kit::OnClick(window, path, [&context, &overview, isExport] {
            const std::string product = context.Get<IndustryOverviewState>().CurrentIndustry;
            const state::GameData& city = economy::CityOf(context);
            const bool allowed = isExport ? economy::ExportAllowed(city, product) : economy::ImportAllowed(city, product);
            economy::AllowTradeCommand command(product, isExport, !allowed);
            game::RunCommand(context, command);
            // Draws the changed permission at once instead of at the next refresh. As this is a
            // full step, an arrow key held during the click also moves the selection.
            overview.Step();
        });
    }

    Object& list = kit::Content(*window.Find("Bg/Left/Scroll View"));
    // A line's object name is the product's name, which is how Step finds it. All of them must be
    // there before the first Step, since it does not check the lookup.
    for (const std::string_view product : OverviewProducts()) {
        Object& line = kit::Build(engine, list,
                                  ButtonWith(std::string(product), Style::kPageDark, {
                                      decl::Fill("Icon", {1, 1, 1, 0}).At({0, 0.5f}, {8, 0}, {36, 36}),
                                      decl::Label("Name", TextValue::Key(std::string(product)), LeftText(24)).At({0, 0.5f}, {54, 0}, {170, 40}),
                                      decl::Fill("ValueBg", {0, 0, 0, 0.25f}, {
                                          decl::Label("Value", TextValue::Literal(""), {.size = 24, .colour = Style::kTextOnDark, .fit = true}),
                                      }).At({1, 0.5f}, {-6, 0}, {140, 32}),
                                  }).Size({kProductLineWidth, 44}));
        SetLineIcon(*line.Find("Icon"), ui::FindResource::Icon(engine, product));
        // The name is captured as a view, so the product table's storage has to last as long as
        // the line.
        kit::OnClick(&line, [&overview, product] { overview.Select(product); });
    }

    // The flag is read when the hook asks, not when it is installed, so one closure serves every
    // opening and closing. Both hooks share it and cannot disagree.
    const auto shown = [&context] { return context.Get<IndustryOverviewState>().IsCurrentPage; };
    context.Get<startup::GameSceneInputHooks>().IndustryOverviewOpen = shown;
    context.Get<view::ViewHooks>().IndustryOverviewWindowClass.IsCurrentPage = shown;
}

}  // namespace veltrane::windows
