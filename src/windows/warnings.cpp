/*
 * Decides which warnings hold for a city, how each one reads and what a click leads to.
 * WarningKeys tests the city in a fixed order, and because the button shows and acts on the last
 * key, that order is also a ranking in which later tests win. RebuildWarnings stores the keys and
 * queues the secretary's one-time lines, DetailOf turns a key into text, icon and colour, and
 * ClickWarning maps the last key to a tile or a window. TakeUnlockNotice stands apart from the
 * list and relies on marks kept in the city.
 */
#include "windows/warnings.h"

#include "economy/city_marks.h"
#include "economy/economy_services.h"
#include "economy/officer.h"
#include "economy/trade_manager.h"
#include "economy/trade_tables.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "state/map_data.h"
#include "state/text_lists.h"
#include "ui/ui_hooks.h"
#include "windows/city_level.h"
#include "windows/dialogue_lines.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veltrane::windows {
namespace {

constexpr std::array<std::string_view, 3> kShortfallLines{
    "不好了！市长！我们已经陷入了财政危机，我们需要尽快做点什么！",
    "一般来说，减少开支是比较容易做到的，请检查我们是否需要那么多的学校或者公共服务。",
    "拆除部分建筑可能会让城市陷入衰退，但是我们必须先让每个月的盈余为正，才能扭转乾坤！",
};
constexpr std::array<std::string_view, 4> kBankruptLines{
    "糟糕！我们已经破产了！",
    "由于城市的资金为负，每月收支也为负数，城市已经完全失控了。",
    "如果我们没有贷款可用，城市将无法继续发展了。",
    "不过没事的，市长你已经很努力了，如果你愿意重来，我会陪你东山再起的！",
};

// Keys not named here are drawn red, so a new warning is red unless it is added.
bool IsBlue(std::string_view key) { return key == "ResearchIdle" || key == "BuildTradeCenter"; }

// A city with a trade centre is not warned of shortages. Otherwise a surplus of 2 percent or less
// counts as one: 100 produced against 98 demanded gives 2 and warns, against 97 gives 3 and does
// not. With nothing produced the rate is 0, which warns even without demand.
bool Lacks(const state::GameData& city, std::string_view product, bool tradeCentre) {
    return !tradeCentre && ResourceRate(city.GetTotalProduce(product), city.GetTotalDemand(product)) <= 2;
}

}  // namespace

// The test for 0 avoids a division by zero. There is no lower bound: 50 produced against 80
// demanded gives -60.
float ResourceRate(float produced, float demanded) {
    if (produced == 0) return 0;
    return std::min((produced - demanded) * 100 / produced, 100.0f);
}

// The balance's sign is dropped, so a surplus of 300 gives the same figure as a deficit of 300;
// callers check for the deficit themselves. Money of 1000 at -300 a month gives ceil(3.33) = 4.
int64_t MonthsLeft(const state::GameData& city) {
    const double months = std::ceil(static_cast<double>(city.Money) / std::abs(static_cast<double>(city.Balance)));
    // No deficit (or a figure no city reaches) lasts for ever; the cast must stay in range.
    constexpr double kForEver = 1e15;
    // Written as a negated comparison so that NaN (0 money over 0 balance) takes this branch along
    // with infinity.
    if (!(months < kForEver)) return static_cast<int64_t>(kForEver);
    // Debt over a zero balance is minus infinity, which passes the test above and is held at -1e15
    // here.
    return static_cast<int64_t>(std::max(months, -kForEver));
}

std::vector<std::string> WarningKeys(const state::GameData& city) {
    std::vector<std::string> keys;
    const auto add = [&keys](std::string_view key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.emplace_back(key);
    };
    const bool tradeCentre = city.HaveTradeCenter();
    // Idle means that research remains, none is queued and the player has not paused it.
    if (!city.FinishAllResearch && city.ResearchSequence->empty() && !city.PauseResearch) add("ResearchIdle");
    if (city.HaveFullStudentSchool) add("HaveFullSchool");
    // At a balance of -300, money of 7200 gives 24 months and warns, while 7201 rounds up to 25
    // and does not. Requiring money above 0 keeps this apart from Bankrupt, which needs 0 or less.
    if (city.Balance < 0 && city.Money > 0 && MonthsLeft(city) <= 24) add("FiscalShortfall");
    if (Lacks(city, "Eletric", tradeCentre)) add("LackOfEletric");
    if (Lacks(city, "Water", tradeCentre)) add("LackOfWater");
    if (city.WaterCut > 0) add("WaterPollution");
    if (city.Balance < 0 && city.Money <= 0) add("Bankrupt");
    // Reaching the threshold exactly already warns.
    if (tradeCentre &&
        city.TotalTradeAmount >= economy::TradeManager::GetNowTradeCapacity(city) * economy::TradeTables::TradeWarningRate) {
        add("LackOfTradeCapacity");
    }
    if (!tradeCentre && city.NowCityLevel > 0) add("BuildTradeCenter");
    // Tested last, so while the city hall is absent the button shows this above any other warning.
    // A city without map data counts as having none.
    if (!city.mapData || !city.mapData->HaveGov) add("NoCityHall");
    return keys;
}

// The reference returned is to the list in WarningsState, which the next call overwrites; a caller
// that needs the keys for longer copies them.
const std::vector<std::string>& RebuildWarnings(game::GameContext& context) {
    state::GameData& city = economy::CityOf(context);
    std::vector<std::string>& list = context.Get<WarningsState>().WarningsList;
    list = WarningKeys(city);
    const auto holds = [&list](std::string_view key) { return std::find(list.begin(), list.end(), key) != list.end(); };
    // The pass repeats while the shortfall lasts, so the lines depend on a mark in the city and
    // not on the warning newly appearing. Without it they would be queued again on each pass.
    if (holds("FiscalShortfall") && !city.IsFirstBankruptIn24Month) {
        economy::RaiseCityMark(context, &state::GameData::IsFirstBankruptIn24Month);
        SayLines(context, "Secretary", kShortfallLines);
    }
    if (holds("Bankrupt") && !city.IsBankrupt) {
        economy::RaiseCityMark(context, &state::GameData::IsBankrupt);
        SayLines(context, "Secretary", kBankruptLines);
    }
    return list;
}

WarningLine DetailOf(game::GameContext& context, std::string_view key) {
    WarningLine line;
    line.key = std::string(key);
    line.red = !IsBlue(key);
    line.icon = line.red ? "InfoRed" : "InfoBlue";
    line.colour = line.red ? kit::ColorData::GuihuaInfoBgRed : kit::ColorData::SkyBlue;
    localisation::LanguageData& language = localisation::LanguageOf(context);
    if (key == "LackOfTradeCapacity") {
        // The hook's text comes first; when it gives an empty one, the key's plain translation is
        // used.
        line.text = ui::CallHook(context.Get<ui::UiHooks>().LackOfTradeCapacityText);
        if (line.text.empty()) line.text = language.trans(key);
    } else if (key == "FiscalShortfall") {
        // The months are worked out from the city as it is now, so the figure can differ from the
        // one the last pass saw.
        line.text = state::ReplaceAll(language.trans(key), "{Month}", std::to_string(MonthsLeft(economy::CityOf(context))));
    } else {
        line.text = language.trans(key);
    }
    return line;
}

WarningButtonView WarningButton(game::GameContext& context, const std::vector<std::string>& warnings) {
    WarningButtonView view;
    if (warnings.empty()) return view;
    view.shown = DetailOf(context, warnings.back());
    view.icon = view.shown->icon;
    return view;
}

// The result always has at least one line. The line for an empty list keeps an empty key, by which
// the window knows to give it no action.
std::vector<WarningLine> WarningWindowLines(game::GameContext& context, const std::vector<std::string>& warnings) {
    std::vector<WarningLine> lines;
    for (const std::string& key : warnings) lines.push_back(DetailOf(context, key));
    if (lines.empty()) {
        WarningLine none;
        none.icon = "InfoBlue";
        none.colour = kit::ColorData::SkyBlue;
        none.text = localisation::LanguageOf(context).trans("暂无需要注意的事项");
        lines.push_back(std::move(none));
    }
    return lines;
}

// Looks at the last key alone, the one the button shows. Keys without a branch here give an empty
// result, and so does a city without map data, even for the keys that open windows.
WarningClick ClickWarning(const state::GameData& city, const std::vector<std::string>& warnings) {
    WarningClick click;
    if (warnings.empty() || !city.mapData) return click;
    const std::string& key = warnings.back();
    // The first match in the tile list's order wins, not the worst tile; null entries are skipped.
    const auto firstTile = [&](auto&& test) -> std::optional<int32_t> {
        for (const auto& tile : *city.mapData->TileDataList) {
            if (tile && test(*tile)) return tile->ID;
        }
        return std::nullopt;
    };
    if (key == "WaterPollution") {
        click.focusTile =
            firstTile([](const state::TileData& t) { return t.GetLocalProduce("Water") > 0 && t.Pollution > 0; });
    } else if (key == "HaveFullSchool") {
        click.focusTile = firstTile([](const state::TileData& t) { return t.StudentRate >= 1; });
    } else if (key == "ResearchIdle") {
        click.openWindow = kit::kResearchWindow;
    } else if (key == "LackOfTradeCapacity") {
        click.openWindow = kit::kTradeCenterWindow;
    }
    return click;
}

// Handing out a text also marks it as told, so the caller has to show what it gets. One notice is
// given per call: a city past both levels gets the time machine's now and the officer's on the
// next call.
std::optional<std::string> TakeUnlockNotice(game::GameContext& context) {
    state::GameData& city = economy::CityOf(context);
    localisation::LanguageData& language = localisation::LanguageOf(context);
    if (!city.IsTimeMachineAlertShowed && city.NowCityLevel >= kTimeMachineUnlockLevel) {
        economy::RaiseCityMark(context, &state::GameData::IsTimeMachineAlertShowed);
        return language.trans("时光机已解锁");
    }
    if (!city.IsOfficeUnlockAlertShowed && city.NowCityLevel >= economy::OfficerWindowClass::OfficeUnlockCityLevel) {
        economy::RaiseCityMark(context, &state::GameData::IsOfficeUnlockAlertShowed);
        return language.trans("政府官员已解锁");
    }
    return std::nullopt;
}

}  // namespace veltrane::windows
