/*
 * Runs one tooltip window shared by the elements that carry AddTipsClass. Hovering records the
 * element in TipsState and, at once or after a delay, hands its key to TipsWindowClass::OpenTip,
 * which stores the key and activates the window. Activation starts Follow, which by turns resolves
 * the key to text and places the window, so figures and position stay current while it is shown.
 * Awake has to register the window first; until then OpenTip stores the key and shows nothing. The
 * helpers at the top compose the computed texts from the selected tile, the city or the selected
 * product.
 */
#include "ui/tips_window.h"

#include "economy/gdp_manager.h"
#include "economy/trade_contracts.h"
#include "economy/trade_prices.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/pointer_events.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "localisation/language_data.h"
#include "localisation/num_tool.h"
#include "simulation/satisfaction_manager.h"
#include "state/game_data.h"
#include "state/system_data.h"
#include "ui/event_manager.h"
#include "ui/ui_hooks.h"
#include "ui/ui_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace veltrane::ui {

using engine::Object;
using engine::Vec2;

namespace {

TipsState& StateOf(game::GameContext& context) { return context.Get<TipsState>(); }

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty one matches at each position and the loop
// would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Joins pieces by appending (the chains of + on temporaries trip a false warning of the compiler).
template <class... Parts>
std::string Cat(const Parts&... parts) {
    // The fold appends the pieces from left to right. Each must convert to string_view, so numbers
    // have to be formatted before they are passed.
    std::string text;
    (text.append(std::string_view(parts)), ...);
    return text;
}

// Cuts the fraction off towards zero instead of rounding: 3.9 gives "3" and -3.9 gives "-3".
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

std::string OneDecimal(float value) {
    char buffer[32];
    // Rounds to one decimal, 2.26 to "2.3". The size argument makes snprintf cut an overlong
    // number short instead of writing past the buffer.
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

// Zero counts as a gain and shows as "+0.0". A loss gets no sign added because the formatted
// number brings its own minus. The sign is tested before rounding, so -0.04 takes the loss colour
// and reads "-0.0".
std::string Signed(float value) {
    return value >= 0 ? Cat("<Color=#6BDA7C>+", OneDecimal(value), "</Color>") : Cat("<Color=#DA7B6B>", OneDecimal(value), "</Color>");
}

std::string FigureOf(float value) { return localisation::FigureText(value); }

// Keys whose text is computed from the selected tile.
std::string TileTip(game::GameContext& context, std::string_view key, const state::TileData& tile) {
    localisation::LanguageData& t = localisation::LanguageOf(context);
    auto N = [&](float v, int d) { return localisation::NumTool::ShortNum(v, d, false, context); };
    if (key == "Tax") {
        // The minus before a deduction is part of the layout, so the tile fields are taken as
        // positive amounts.
        std::string text = Cat(t.trans("基础税收"), " ", N(tile.BaseTax, 0), "\n", t.trans("就业率影响"), " -",
                               N(tile.WorkRateReduceIncome, 0));
        // The line for missing goods is added only for tiles whose block type is "Com".
        if (tile.BlockType.view() == "Com") text += Cat("\n", t.trans("商品不足"), " -", N(tile.ComGoodstReduceIncome, 0));
        return text;
    }
    if (key == "WorkJobs") {
        return Cat(t.trans("低财富工作"), " ", N(tile.ComeForLowWork, 0), "/", N(tile.LowWork, 0), "\n",
                   t.trans("中财富工作"), " ", N(tile.ComeForMidWork, 0), "/", N(tile.MidWork, 0), "\n",
                   t.trans("高财富工作"), " ", N(tile.ComeForHighWork, 0), "/", N(tile.HighWork, 0));
    }
    // "TileHappiness"
    std::string text = t.trans("幸福度 {Happiness}*n每月变化 {Change}*n基础 {BaseChange}*n增益 {BonusChange}");
    // Placeholders are filled after translation, so a translation may move or repeat them. The
    // opening brace belongs to the search text, which keeps "{Change}" from matching inside
    // "{BaseChange}".
    ReplaceAll(text, "{Happiness}", OneDecimal(tile.Happiness));
    ReplaceAll(text, "{Change}", Signed(tile.HappinessChangePerMonth));
    ReplaceAll(text, "{BaseChange}", Signed(tile.HappinessBaseChange));
    ReplaceAll(text, "{BonusChange}", Signed(tile.HappinessBonus));
    return text;
}

// The last text, for "MayorScore", is also the fallback, so GetRealTipsText must pass only the
// keys handled here.
std::string CityTip(game::GameContext& context, std::string_view key) {
    localisation::LanguageData& t = localisation::LanguageOf(context);
    const state::GameData& city = game::CityOf(context);
    auto N = [&](float v, int d) { return localisation::NumTool::ShortNum(v, d, false, context); };
    if (key == "MoneyBalance") {
        return Cat(t.trans("总税收"), " ", N(city.TotalIncome, 0), "\n", t.trans("设施成本"), " -",
                   N(city.TotalBuildingMaintence, 0), "\n", t.trans("建筑成本"), " -", N(city.TotalBlockMaintence, 0));
    }
    if (key == "GDP") {
        return Cat(t.trans("城市总GDP"), " ", N(city.TotalGDP, 1), "\n", t.trans("人均GDP"), " ", N(city.PerCapitaGDP, 1),
                   "\n", t.trans("地均GDP"), " ", N(city.PerLandGDP, 1));
    }
    if (key == "Demand") {
        // The order of this array is the order of the lines shown. Whole cuts the values, so a
        // demand of 12.9 reads 12.
        const std::pair<const char*, float> pairs[] = {
            {"低财富住宅区", city.LowPopAttr},           {"中财富住宅区", city.MidPopAttr},
            {"高财富住宅区", city.HighPopAttr},          {"低财富商业区", city.LowComDemand},
            {"中财富商业区", city.MidComDemand},         {"高财富商业区", city.HighComDemand},
            {"工业区", city.TotalGoodsDemandUnMet},      {"低财富办公区", city.TotalLowOfficeDemandUnmet},
            {"中财富办公区", city.TotalMidOfficeDemandUnmet}, {"高财富办公区", city.TotalHighOfficeDemandUnmet}};
        std::string text = "城市需求";
        for (const auto& [label, value] : pairs) text += Cat("\n", label, " ", Whole(value));
        return t.trans(text);
    }
    if (key == "ContraceUpgrade") {
        std::string text = t.trans(
            "每出口/进口<Color=#6BDA7C>1000个货物</Color>，合约点数+1*n1级合约升级需要{Value1}合约点数*n2级合约升级需要{Value2}合约点数，且贸易中心不低于3级*n3级合约升级需要{Value3}合约点数，且贸易中心不低于6级*n4级合约升级需要{Value4}合约点数，且贸易中心不低于10级*n最大为4级合约*n*n合约不处于签约状态时，<Color=#DA7B6B>每月合约点数-5</Color>");
        // The contract level is itself the index into UpgradePoint: level 1 reads entry 1, and the
        // table needs an entry 4. The economy levels below use i - 1 instead.
        for (int i = 1; i <= 4; ++i) {
            ReplaceAll(text, "{Value" + std::to_string(i) + "}",
                       std::to_string(economy::TradeContractManager::UpgradePoint[std::size_t(i)]));
        }
        return text;
    }
    if (key == "EconomyType") {
        std::string text = t.trans(
            "当城市GDP不低于<Color=#35B0DD>{Value1}/{Value2}/{Value3}/{Value4}/{Value5}</Color>时，可以触发<Color=#6BDA7C>1/2/3/4/5</Color>级增益效果*n当<Color=#35B0DD>第一产业</Color>GDP占比最高时，城市为农业城市，所有第一产业建筑产量增加<Color=#6BDA7C>{Bonus1}/{Bonus2}/{Bonus3}/{Bonus4}/{Bonus5}</Color>*n当<Color=#35B0DD>第二产业</Color>GDP占比最高时，城市为工业城市，所有第二产业建筑产量增加<Color=#6BDA7C>{Bonus1}/{Bonus2}/{Bonus3}/{Bonus4}/{Bonus5}</Color>*n当<Color=#35B0DD>第三产业</Color>GDP占比最高时，所有第三产业建筑工作岗位增加<Color=#6BDA7C>{Bonus1}/{Bonus2}/{Bonus3}/{Bonus4}/{Bonus5}</Color>");
        for (int i = 1; i <= 5; ++i) {
            const std::string n = std::to_string(i);
            // The thresholds are stored in units of 100,000,000, so an entry of 2 is passed on as
            // 200,000,000 before it is shortened. Level 1 reads entry 0.
            ReplaceAll(text, "{Value" + n + "}",
                       N(economy::GDPManager::EconomyTypeGDPLevelList[std::size_t(i - 1)] * 100000000.0f, 2));
            // The bonus grows by the same step per level and is already in percent: a step of 3
            // would show 3% at level 1 and 15% at level 5.
            ReplaceAll(text, "{Bonus" + n + "}", FigureOf(economy::GDPManager::EconomyTypeGDPBonus * float(i)) + "%");
        }
        return text;
    }
    // "MayorScore"
    std::string text = t.trans(
        "市长评分大于<Color=#6BDA7C>{BonusScore}</Color>时，每多1点，市民幸福度增长速度增加2.5%。*n当市长评分小于<Color=#DA7B6B>{DeductionScore}</Color>时，每少1点，市民幸福度减少速度增加2.5%");
    // Only the two thresholds come from SatisfactionManager. The 2.5% is fixed wording in the
    // sentence and its translations, so it has to be edited by hand if the rate changes.
    ReplaceAll(text, "{BonusScore}", FigureOf(simulation::SatisfactionManager::MayorScore_Bonus));
    ReplaceAll(text, "{DeductionScore}", FigureOf(simulation::SatisfactionManager::MayorScore_Deduction));
    return text;
}

// "{0}  {1}" lines of a product's price: the price, then each part of it that is there.
std::string PriceTip(game::GameContext& context, const state::TradeData& product, bool exporting) {
    localisation::LanguageData& t = localisation::LanguageOf(context);
    const economy::TradeMarket market{game::CityOf(context), context.Get<economy::ContractState>()};
    using P = economy::TradePrices;
    // Each line begins with its own line break, so optional lines can be left out without leaving
    // a blank one.
    auto line = [&](const char* label, const char* sign, float value) {
        return Cat("\n", t.trans(label), "  ", sign, FigureOf(value));
    };
    // Null when the product has no current event, hence the test before each fluctuation is read.
    const state::RandomTradeEVentData* event = product.CurrentTradeEVent.get();
    std::string text;
    if (exporting) {
        text = Cat(t.trans("出口价格"), "  ", FigureOf(P::GetRealExportPrice(product, market)));
        text += line("原始", "+", P::GetOriginalExportPrice(product));
        if (P::GetRealQuality(product) > 0) text += line("品质", "+", P::GetRealQuality(product));
        // The fluctuation decides whether the line appears; the amount shown comes from
        // TradePrices.
        if (event && event->ExportPriceFluctuation > 0) text += line("贸易事件", "+", P::GetEventPrice(product));
        if (P::GetContractExportPrice(product, market) > 0) {
            text += line("合约", "+", P::GetContractExportPrice(product, market));
        }
        if (P::GetPriceFactor_ExportPrice(product, market) > 0) {
            text += line("超载", "-", P::GetPriceFactor_ExportPrice(product, market));
        }
        return text;
    }
    text = Cat(t.trans("进口价格"), "  ", FigureOf(P::GetRealImportPrice(product, market)));
    text += line("原始", "+", P::GetOriginalImportPrice(product));
    // A positive import fluctuation lowers the price, so its amount is shown with a minus, the
    // reverse of the export side.
    if (event && event->ImportPriceFluctuation > 0) text += line("贸易事件", "-", P::GetEventImportPrice(product));
    if (P::GetContractImportPrice(product, market) > 0) {
        text += line("合约", "-", P::GetContractImportPrice(product, market));
    }
    if (P::GetPriceFactor_ImportPrice(product, market) > 0) {
        text += line("超载", "+", P::GetPriceFactor_ImportPrice(product, market));
    }
    return text;
}

// Where a product's demand comes from, the largest first (equal amounts in their stored order).
std::string DemandTip(game::GameContext& context, const state::TradeData& product) {
    localisation::LanguageData& t = localisation::LanguageOf(context);
    // Sorting is done on a copy, which leaves the product's own record in its stored order.
    std::vector<std::pair<std::string, float>> sources(product.DemandFrom->begin(), product.DemandFrom->end());
    // With amounts 5, 9, 5 the result is 9, the first 5, then the second 5. The stable sort keeps
    // ties from changing places between the repeated refreshes of an open tooltip.
    std::stable_sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string lines;
    for (const auto& [name, amount] : sources) {
        // Sources of zero or less are left out. If none remains, `lines` stays empty and the
        // fallback sentence is returned instead of a bare heading.
        if (amount > 0) {
            lines += Cat(t.trans(name), "  ", localisation::NumTool::ShortNum(amount, 2, false, context), "\n");
        }
    }
    if (lines.empty()) return t.trans("暂无特别说明");
    return Cat(t.trans("需求来自"), ":\n", lines);
}

}  // namespace

// Hooks are read through CallHook, so one that was never filled gives a null subject or an empty
// text instead of throwing. Subjects are asked for anew on each call and not kept, because the
// selection can change while the tooltip is open.
std::string TipsWindowClass::GetRealTipsText(game::GameContext& context, std::string_view key) {
    UiHooks& hooks = context.Get<UiHooks>();
    localisation::LanguageData& t = localisation::LanguageOf(context);
    if (key == "Tax" || key == "WorkJobs" || key == "TileHappiness") {
        const state::TileData* tile = CallHook(hooks.SelectedTile);
        return tile ? TileTip(context, key, *tile) : std::string();
    }
    // The selected tile only decides whether there is a text at all; the text comes from its own
    // hook.
    if (key == "LandPrice") return CallHook(hooks.SelectedTile) ? CallHook(hooks.LandPriceTipText) : std::string();
    if (key == "LocalDemand" || key == "ExportUnitPrice" || key == "ImportUnitPrice") {
        const state::TradeData* product = CallHook(hooks.CurrentTradeData);
        if (!product) return {};
        return key == "LocalDemand" ? DemandTip(context, *product) : PriceTip(context, *product, key == "ExportUnitPrice");
    }
    if (key == "CapacityWarnning") return CallHook(hooks.LackOfTradeCapacityText);
    if (key == "ResJob") return Cat(t.trans("拥有工作人数"), "/", t.trans("需要工作人数"));
    if (key == "ResCom") return Cat(t.trans("已满足商业"), "/", t.trans("需要商业"));
    if (key == "Food") return "Food";
    if (key == "MoneyBalance" || key == "GDP" || key == "Demand" || key == "ContraceUpgrade" || key == "EconomyType" ||
        key == "MayorScore") {
        return CityTip(context, key);
    }
    // Any other key is taken as source text to translate, so an element's TipText can simply be a
    // sentence.
    return t.trans(key);
}

std::string TipsWindowClass::ReturnDensityButtonTips(game::GameContext& context) {
    localisation::LanguageData& t = localisation::LanguageOf(context);
    // The second line's key starts with its own line break: the key is stored without it, so the
    // break is put in front of its text here.
    return Cat(t.trans("在地图上按住Ctrl键并点击地块，可以快速提升最大密度"), "\n", t.trans("升级密度后各项需求会增加，请留意"));
}

// The key is stored even when the window is already showing, and the next ShowText picks it up. An
// empty key neither opens nor closes the window.
void TipsWindowClass::OpenTip(game::GameContext& context, std::string Tiptext) {
    TipsState& tips = StateOf(context);
    tips.AlertText = std::move(Tiptext);
    Object* window = tips.ThisWindow.Get();
    if (!tips.AlertText.empty() && window && !window->ActiveSelf()) window->SetActive(true);
}

// TriggerObj stays set, which is what lets the same element show its tooltip again without the
// delay.
void TipsWindowClass::CloseTipStatic(game::GameContext& context) {
    if (Object* window = StateOf(context).ThisWindow.Get()) window->SetActive(false);
}

// Works in screen pixels from the screen's centre and divides by sf at the end, so sf must not be
// zero. With the default offsets, sf 1, a 1920x1080 screen, the pointer at (1500, 300), an element
// of 100x40 and a tip of 200x60: px is 540 and py is -240, x becomes 540 - 100 - 50 - 5 = 385, the
// gap is 30 + 20 + 33 = 83, and y becomes -157. Both lie within the limits of 844 and 494.
Vec2 TipsWindowClass::Placement(Vec2 pointer, Vec2 screen, Vec2 element, Vec2 tip, float sf) const {
    const float W = tip.x * sf, H = tip.y * sf;
    const float Tw = element.x * sf, Th = element.y * sf;
    const float px = pointer.x - screen.x / 2, py = pointer.y - screen.y / 2;
    // Half of both widths is counted because x is the tip's centre. A pointer exactly in the
    // middle puts the tip to the left.
    float x = pointer.x >= screen.x / 2 ? px - W / 2 - Tw / 2 - BaseTipsOffsetX * sf
                                        : px + W / 2 + Tw / 2 + BaseTipsOffsetX * sf;
    const float gap = H / 2 + Th / 2 + (BaseTipsOffsetY + BaseTipsObjOffset) * sf;
    // y grows downwards, so adding the gap puts the tip below the pointer. This happens in the
    // upper half; from the middle down the tip goes above.
    float y = pointer.y < screen.y / 2 ? py + gap : py - gap;
    // Kept on the screen, a margin from its edges.
    const float xLimit = std::max(screen.x / 2 - W / 2 - BaseTextBgOffset, 0.0f);
    // A tip larger than the screen would make the limit negative, and std::clamp requires its low
    // bound not to exceed its high one. Zero centres the tip on that axis instead: a height of 900
    // on a screen of 800 gives -66, raised to 0.
    const float yLimit = std::max(screen.y / 2 - H / 2 - BaseTextBgOffset, 0.0f);
    x = std::clamp(x, -xLimit, xLimit);
    y = std::clamp(y, -yLimit, yLimit);
    return {x / sf, y / sf};
}

void TipsWindowClass::Awake() {
    game::GameContext& context = game::ContextOf(*this);
    // OpenTip and CloseTipStatic reach the window only through this reference.
    StateOf(context).ThisWindow = Owner();
    const std::string_view language = game::SettingsOf(context).Language.view();
    if (Object* text = Owner().Find("Image/Text")) {
        if (auto* shown = text->GetComponent<engine::ui::Text>()) {
            // The size is chosen once, from the language set when the window awakes.
            shown->SetFontSize(language == "EN" || language == "DE" ? 26 : 30);
        }
    }
}

void TipsWindowClass::OnEnable() { StartRoutine(Follow()); }

void TipsWindowClass::OnDisable() {
    // Parks the window away from its last spot. Follow places it only a frame after it opens, so
    // it would otherwise appear first where it was last shown.
    if (auto* rect = Owner().GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({-1000, -1000});
}

// Text and position take turns on successive frames, so each is refreshed every second frame and
// Place measures the text set one frame earlier. The loop has no end of its own.
engine::Routine TipsWindowClass::Follow() {
    for (;;) {
        ShowText();
        co_await engine::NextFrame{};
        Place();
        co_await engine::NextFrame{};
    }
}

void TipsWindowClass::ShowText() {
    game::GameContext& context = game::ContextOf(*this);
    if (Object* text = Owner().Find("Image/Text")) {
        if (auto* shown = text->GetComponent<engine::ui::Text>()) {
            // AlertText holds the key, not the finished text. Resolving it on each round keeps
            // computed figures up to date while the window is open.
            shown->SetKey(GetRealTipsText(context, StateOf(context).AlertText));
        }
    }
}

void TipsWindowClass::Place() {
    game::GameContext& context = game::ContextOf(*this);
    Object* text = Owner().Find("Image/Text");
    Object* image = Owner().Find("Image");
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    // A missing part skips this round only; Follow tries again two frames later.
    if (!text || !image || !rect) return;
    auto* shown = text->GetComponent<engine::ui::Text>();
    auto* imageRect = image->GetComponent<engine::ui::RectTransform>();
    engine::ui::Canvas* canvas = rect->OwnerCanvas();
    if (!shown || !imageRect || !canvas) return;
    const Vec2 size = shown->PreferredSize();
    // The background exceeds the text by BaseTextBgOffset in total per axis: a text of 200x40 gets
    // 216x56. Placement needs this padded size, so it is worked out first.
    const Vec2 tip{size.x + BaseTextBgOffset, size.y + BaseTextBgOffset};
    imageRect->SetSizeDelta(tip);
    const engine::Vec2i screen = Host().ScreenSize();
    // Pointer and screen go in as pixels, the element and tip sizes in canvas units. The element
    // size is the one OnPointerEnter recorded.
    rect->SetAnchoredPosition(Placement(Host().Input().MousePosition(), {float(screen.x), float(screen.y)},
                                        StateOf(context).TipsFatherNodeSize, tip, canvas->ScaleFactor()));
}

void AddTipsClass::OnEnable() { CancelInvoke("Leave"); }

void AddTipsClass::OnDisable() {
    // Keeps a tooltip from outlasting the element that opened it. The delay leaves room for a
    // quick re-enable, and a destroyed component schedules nothing.
    if (!IsDestroyed()) Invoke("Leave", kLeaveSeconds, &AddTipsClass::Leave);
}

void AddTipsClass::OnPointerEnter(const engine::PointerEventData&) {
    game::GameContext& context = game::ContextOf(*this);
    TipsState& tips = StateOf(context);
    Object* window = tips.ThisWindow.Get();
    // While a tooltip is showing, nothing is recorded either, so TriggerObj still names the
    // element that is entitled to close it.
    if (context.Get<game::PlatformSwitches>().IsMobile || (window && window->ActiveSelf())) return;
    if (auto* rect = Owner().GetComponent<engine::ui::RectTransform>()) tips.TipsFatherNodeSize = rect->Size();
    // TriggerObj is the last element recorded on entry, even if its tooltip never opened: leaving
    // after 0.2 s and coming back opens it at once.
    if (tips.TriggerObj.Get() == &Owner()) {
        OpenTip();
    } else {
        // Leave cancels this call by the name "Open", so the two names must match.
        Invoke("Open", kHoverSeconds, &AddTipsClass::OpenTip);
    }
    // Set after the comparison above; set before it, each element would match itself and skip the
    // delay.
    tips.TriggerObj = Owner();
}

void AddTipsClass::OnPointerExit(const engine::PointerEventData&) { Leave(); }

void AddTipsClass::Leave() {
    game::GameContext& context = game::ContextOf(*this);
    // Only the last recorded element may close the window. A delayed Leave from a disabled element
    // then cannot close the tooltip of one entered since.
    if (StateOf(context).TriggerObj.Get() != &Owner()) return;
    // The pointer may leave before or after the tooltip opened, so both the waiting call and the
    // window are dealt with.
    CancelInvoke("Open");
    TipsWindowClass::CloseTipStatic(context);
}

// Resolves the key at the moment of the click, so the alert keeps those figures while the tooltip
// goes on updating. It needs no open tooltip and has no mobile test, so it also works where
// hovering is switched off.
void AddTipsClass::OnPointerClick(const engine::PointerEventData& data) {
    if (!OpenAlert || data.button != engine::MouseButton::Left) return;
    game::GameContext& context = game::ContextOf(*this);
    EventManager::AddAlert(context, TipsWindowClass::GetRealTipsText(context, TipText), -1, -1, -1, "确定", false);
}

void AddTipsClass::OpenTip() { TipsWindowClass::OpenTip(game::ContextOf(*this), TipText); }

}  // namespace veltrane::ui
