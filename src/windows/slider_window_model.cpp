/*
 * Works out everything the slider window displays, as one SliderView made from the tile, the mode
 * and the value asked. Cap mode keeps that value between 0 and the zone's limit, while density
 * mode ignores it and offers the next level with its price. The window writes the returned value
 * back to its slider and confirms from it, so the bounds set here decide which cap can be sent.
 */
#include "windows/slider_window_model.h"

#include "construction/city_hall.h"
#include "construction/tile_commands.h"
#include "game/command.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace veltrane::windows {
namespace {

using tables::BlockStaticData;

struct TypeTexts {
    std::string_view type;
    std::string_view densityHeader;
    std::string_view limitHeader;
    std::string_view limitLabel;
};

constexpr TypeTexts kTypeTexts[] = {
    {"Res", "将该住宅区的最大密度等级提升至", "将该住宅区的人口上限调整至", "人口上限"},
    {"Com", "将该商业区的最大密度等级提升至", "将该住商业区的商业上限调整至", "商业上限"},
    {"Man", "将该工业区的最大密度等级提升至", "将该工业区的商品上限调整至", "商品上限"},
    {"Office", "将该办公区的最大密度等级提升至", "将该办公区的办公上限调整至", "办公上限"},
};

// An unlisted type gets the first row's texts, so "Res" has to stay first. The work force line
// further down tests the type itself and is left out for such a type.
const TypeTexts& TextsOf(std::string_view type) {
    for (const TypeTexts& texts : kTypeTexts) {
        if (texts.type == type) return texts;
    }
    return kTypeTexts[0];
}

std::string Bold(const construction::Worksite& site, std::string_view key) { return "<b>" + site.T(key) + "</b>   "; }

}  // namespace

SliderView SliderViewOf(game::GameContext& context, const construction::Worksite& site, const state::TileData& tile,
                        const SliderWindowState& state, float asked) {
    const TypeTexts& texts = TextsOf(state.BlockType);
    SliderView view;
    // The limit at the present level, with no bonus: it is the top of the slider in cap mode and
    // the old value of the limit line in density mode.
    const float cap = BlockStaticData::BlockLimitValue(tile, 0);
    int32_t nowLevel = 0;
    float newCap = 0;
    if (state.IsAdjustLimit) {
        view.directions = site.T("调整上限，可以通过行政手段限制地块的发展速度，让城市得以以最合适的速度成长。");
        view.header = site.T(texts.limitHeader);
        view.clearTaskTip = true;
        view.valueButtons = true;
        view.nowButton = tile.BlockType != "Office";
        // In this branch the variable holds the present cap, not a level.
        nowLevel = static_cast<int32_t>(tile.BlockLimit);
        view.max = std::trunc(cap);
        // With a limit of 850.6 the max is 850: asking 900 gives 850, and asking 412.7 gives 412.
        view.value = std::clamp(std::trunc(asked), 0.0f, view.max);
        view.inUse = std::clamp(BlockStaticData::BlockRealUseValue(tile), 0.0f, view.max);
        newCap = view.value;
        view.densityLabel = site.ShortNum(view.value, 2);
        view.effectContent = Bold(site, texts.limitLabel) + site.ShortNum(static_cast<float>(nowLevel), 0) + " → " +
                             site.ShortNum(view.value, 0) + "\n";
    } else {
        view.directions = site.T("要提升区块的密度等级，政府需要先投入一定的资金，用于基础配套的建设。（比如道路、水、电、网络管线等）");
        view.header = site.T(texts.densityHeader);
        nowLevel = tile.NowLevel;
        view.max = static_cast<float>(SliderWindowState::InvestMaxLevel);
        view.value = static_cast<float>(nowLevel + 1);
        // The bonus comes to 1: at level 2 the value is 3, and newCap is the limit with one level
        // added.
        const int32_t bonus = static_cast<int32_t>(view.value) - nowLevel;
        newCap = BlockStaticData::BlockLimitValue(tile, bonus);
        const int32_t newLevel = static_cast<int32_t>(view.value);
        view.densityLabel = construction::ZonePage::BlockLevelToCNStr(site, newLevel);
        view.effectContent = Bold(site, "最高密度等级") + construction::ZonePage::BlockLevelToCNStr(site, nowLevel) + " → " +
                             construction::ZonePage::BlockLevelToCNStr(site, newLevel) + "\n" + Bold(site, texts.limitLabel) +
                             site.ShortNum(cap, 0) + " → " + site.ShortNum(newCap, 0) + "\n";
        // The price is the confirming command's own quote, so the window shows what it charges.
        const float price = game::QuoteCommand(context, *construction::InvestDensityCommand(tile.ID)).cost;
        view.costLabel = "<b>" + site.T("花费资金") + "</b>  " + site.ShortNum(price, 2) + "\n";
    }
    // Half of the limit counts as work force, rounded down: a raise from 1001 to 1500 reads 500 →
    // 750.
    if (state.BlockType == "Res") {
        view.effectContent += Bold(site, "工作人口") + site.ShortNum(std::floor(cap * 0.5f), 2) + " → " +
                              site.ShortNum(std::floor(newCap * 0.5f), 2) + "\n";
    }
    return view;
}

}  // namespace veltrane::windows
