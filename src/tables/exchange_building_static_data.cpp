/*
 * Turns a constant array of shop rows into one shared vector of ExchangeBuildingData records. The
 * vector is built on the first call of AllData(), and later calls hand out the same one by const
 * reference, in array order.
 */
#include "tables/exchange_building_static_data.h"

namespace veltrane::tables {
namespace {

struct Item {
    const char* name;
    const char* introduce;
    float pointsNeed;
    std::int32_t unlockCityLevel;
};

// The building items take their description from the catalogue when a city is opened.
constexpr Item kItems[] = {
    {"Money20W", "兑换20万资金(可无限兑换)", 10, 1},
    {"Money100W", "兑换100万资金(可无限兑换)", 50, 1},
    {"JewelryFirm", "", 100, 7},
    {"MediaCenter", "", 120, 8},
    {"QuillmoorBank", "", 180, 8},
    {"FinancialCenter", "", 240, 8},
    {"TechBuilding", "", 300, 9},
};

}  // namespace

const std::vector<state::ExchangeBuildingData>& ExchangeBuildingStaticData::AllData() {
    // A function-local static is initialised once, even when several threads make the first call,
    // so references into the vector stay valid until static destruction.
    static const std::vector<state::ExchangeBuildingData> items = [] {
        std::vector<state::ExchangeBuildingData> built;
        for (const Item& row : kItems) {
            state::ExchangeBuildingData item;
            item.Name = row.name;
            item.Introduce = row.introduce;
            item.PointsNeed = row.pointsNeed;
            item.UnlockCityLevel = row.unlockCityLevel;
            built.push_back(std::move(item));
        }
        return built;
    }();
    return items;
}

}  // namespace veltrane::tables
