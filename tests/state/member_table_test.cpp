#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/game_data.h"
#include "state/system_data.h"

namespace veltrane::state {
namespace {

// Walks the table and checks that it names every member of the struct, in declaration
// order: each member must start where the previous one ends (after alignment), and the last
// must end where the struct does. A member left out of the table breaks the chain.
template <Record R>
void ExpectTableCoversTheStruct(std::size_t expectedCount) {
    R record;
    const char* base = reinterpret_cast<const char*>(&record);
    std::size_t end = 0;
    std::size_t count = 0;
    std::set<std::string_view> names;
    ForEachField<R>([&](const auto& field) {
        using T = typename std::remove_cvref_t<decltype(field)>::Type;
        const std::size_t offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&(record.*field.member)) - base);
        const std::size_t aligned = (end + alignof(T) - 1) / alignof(T) * alignof(T);
        EXPECT_EQ(offset, aligned) << RecordInfo<R>::kName << "." << field.name << " is not the next member";
        end = offset + sizeof(T);
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
        ++count;
    });
    const std::size_t size = (end + alignof(R) - 1) / alignof(R) * alignof(R);
    EXPECT_EQ(size, sizeof(R)) << RecordInfo<R>::kName << " has members after the last one in its table";
    EXPECT_EQ(count, expectedCount) << RecordInfo<R>::kName;
    EXPECT_EQ(kMemberCount<R>, expectedCount);
}

TEST(MemberTable, EveryRecordListsEachMemberOnceInOrder) {
    ExpectTableCoversTheStruct<GameData>(261);
    ExpectTableCoversTheStruct<MapData>(41);
    ExpectTableCoversTheStruct<TileData>(257);
    ExpectTableCoversTheStruct<TradeData>(21);
    ExpectTableCoversTheStruct<SystemData>(55);
    ExpectTableCoversTheStruct<ResearchData>(17);
    ExpectTableCoversTheStruct<TaskData>(11);
    ExpectTableCoversTheStruct<SimpleTileData>(10);
    ExpectTableCoversTheStruct<AreaRangeData>(9);
    ExpectTableCoversTheStruct<EventData>(8);
    ExpectTableCoversTheStruct<HistoryData>(8);
    ExpectTableCoversTheStruct<RandomTradeEVentData>(8);
    ExpectTableCoversTheStruct<LoanData>(8);
    ExpectTableCoversTheStruct<ExchangeBuildingData>(5);
    ExpectTableCoversTheStruct<TradeContractData>(5);
    ExpectTableCoversTheStruct<AchieveData>(4);
}

}  // namespace
}  // namespace veltrane::state
