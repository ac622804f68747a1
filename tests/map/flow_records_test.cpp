/*
 * Checks the records tiles keep of flows between them: an amount in a consumer's record must
 * stand, equal, in the supplier's record too. Some tests drive the record tool on small cities and
 * then look for these twins. Others drive the class that decides where a key stands in a record,
 * where a new key takes the place vacated last. Removals can also be put off and carried out
 * together; until they are settled a record may still show keys already given up, so the tests
 * settle before comparing with removal at once.
 */
#include "city_fixture.h"
#include "map/flow_record_order.h"
#include "map/tile_record_tool.h"
#include "state/record_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

namespace veltrane::map::testing {
namespace {

using Entries = std::vector<std::pair<int32_t, float>>;

// A copy in record order, so comparing it checks where the keys stand as well as their amounts.
Entries EntriesOf(const state::FlowRecord& record) { return record->entries(); }

// Every flow stands on both sides with the same amount.
::testing::AssertionResult Paired(const FixtureCity& f) {
    // Both sides are walked, since an entry that only the supplier still holds would go unseen
    // from the consumer's side. A flow of zero counts as present and needs its twin as well.
    for (size_t t = 0; t < f.grid->TileCount(); ++t) {
        state::TileData& tile = f.grid->Tile(t);
        const auto records = tile.GetAllRecordList();
        for (size_t r = 0; r < records.size(); ++r) {
            for (const auto& [key, amount] : records[r]->Get()) {
                state::TileData* other = f.grid->TileById(key);
                if (!other) return ::testing::AssertionFailure() << "tile " << tile.ID << " record " << r << " names " << key;
                const float* twin = other->GetAllRecordList()[PairedRecord(r)]->Get().find(tile.ID);
                if (!twin) {
                    return ::testing::AssertionFailure() << "tile " << tile.ID << " record " << r << " key " << key << " has no twin";
                }
                // NaN never equals itself, so twins that are both NaN need the second test to
                // count as the same amount.
                if (!(*twin == amount || (std::isnan(*twin) && std::isnan(amount)))) {
                    return ::testing::AssertionFailure() << "tile " << tile.ID << " record " << r << " key " << key << ": " << amount
                                                         << " against " << *twin;
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class FlowRecords : public ::testing::Test {
protected:
    // The references below are bound to objects inside f, so f has to stay the first member:
    // members are initialised in the order of their declaration.
    FixtureCity f{{"RRRRR", "IIICC", "HHOOR"}};
    TileRecordTool& records = *f.records;
    state::TileData& home = f.At(0, 2);
    state::TileData& home2 = f.At(1, 2);
    state::TileData& shopA = f.At(3, 1);
    state::TileData& shopB = f.At(4, 1);
};

// A first change creates the entry with the amount as given, even -3, and clearing the spent flows
// then drops it on both sides. A change to an existing entry stops at zero: 2 - 3 gives 0, not -1,
// and that entry remains until it is cleared.
TEST_F(FlowRecords, ChangesStandOnBothSides) {
    records.ChangeFlow(FlowKind::Work, home, shopA, -3);
    EXPECT_EQ(EntriesOf(home.OutForWorkRecord), (Entries{{shopA.ID, -3}}));
    EXPECT_EQ(EntriesOf(shopA.ComeForWorkRecord), (Entries{{home.ID, -3}}));
    records.ClearZeroWorkRecord(home);
    EXPECT_TRUE(home.OutForWorkRecord->empty());
    EXPECT_TRUE(shopA.ComeForWorkRecord->empty());

    records.ChangeFlow(FlowKind::Com, home, shopA, 2);
    records.ChangeFlow(FlowKind::Com, home, shopA, -3);
    EXPECT_EQ(EntriesOf(home.OutForComRecord), (Entries{{shopA.ID, 0}}));
    EXPECT_EQ(EntriesOf(shopA.ComeForComRecord), (Entries{{home.ID, 0}}));
    EXPECT_TRUE(Paired(f));
}

// The two flows ask for 12 against a need of 10, so shopB's is cut from 6 to 4. shopA has no
// capacity and its flow falls to 0, but the need this frees is not handed on to shopB, although
// shopB has room: 4 are served and the gap is 10 - 4 = 6.
TEST_F(FlowRecords, MatchingTrimsAgainstCapacityInRecordOrder) {
    home.LocalComDemand = 10;
    records.ChangeFlow(FlowKind::Com, home, shopA, 6);
    records.ChangeFlow(FlowKind::Com, home, shopB, 6);
    SupplyMap used;
    records.MatchOutForRecord(home, FlowKind::Com, used, SupplyMap{{shopA.ID, 0}, {shopB.ID, 20}});
    EXPECT_EQ(EntriesOf(home.OutForComRecord), (Entries{{shopA.ID, 0}, {shopB.ID, 4}}));
    EXPECT_EQ(home.OutForCom, 4);
    EXPECT_EQ(home.ComServiceGap, 6);
    EXPECT_EQ(EntriesOf(shopB.ComeForComRecord), (Entries{{home.ID, 4}}));
    EXPECT_EQ(EntriesOf(shopA.ComeForComRecord), (Entries{{home.ID, 0}}));
    EXPECT_EQ(EntriesOf(used), (Entries{{shopA.ID, 0}, {shopB.ID, 4}}));

    // A fraction is always floored.
    home2.WorkAgePopulation = 10;
    records.ChangeFlow(FlowKind::Work, home2, shopA, 3.7f);
    // Used amounts are kept by supplier ID without the kind of flow, so another kind needs a map
    // of its own.
    SupplyMap workUsed;
    records.MatchOutForRecord(home2, FlowKind::Work, workUsed, SupplyMap{{shopA.ID, 100}});
    EXPECT_EQ(EntriesOf(home2.OutForWorkRecord), (Entries{{shopA.ID, 3}}));
    EXPECT_EQ(home2.OutForWork, 3);
    EXPECT_EQ(home2.WorkGap, 7);
    EXPECT_TRUE(Paired(f));
}

// The map of used amounts carries what earlier calls took: home gets its 5 of the 6, and home2
// finds 1 left. The order of the calls therefore decides who goes short, and one map must last for
// the whole pass.
TEST_F(FlowRecords, EarlierConsumersTakeCapacityFirst) {
    for (state::TileData* consumer : {&home, &home2}) {
        consumer->PrimaryPopulation = 100;
        records.ChangeFlow(FlowKind::Primary, *consumer, shopA, 5);
    }
    SupplyMap used;
    const SupplyMap capacity{{shopA.ID, 6}};
    records.MatchOutForRecord(home, FlowKind::Primary, used, capacity);
    records.MatchOutForRecord(home2, FlowKind::Primary, used, capacity);
    EXPECT_EQ(EntriesOf(home.OutForPrimaryRecord), (Entries{{shopA.ID, 5}}));
    EXPECT_EQ(EntriesOf(home2.OutForPrimaryRecord), (Entries{{shopA.ID, 1}}));
    EXPECT_EQ(EntriesOf(shopA.ComeForPrimaryRecord), (Entries{{home.ID, 5}, {home2.ID, 1}}));
}

TEST_F(FlowRecords, TripPathsStayUntilTheTotalChanges) {
    home.TouristMax = 50;
    records.ChangeFlow(FlowKind::Hotel, home, shopA, 5);
    // The total as it stood before, which the new sum is measured against. With 50 places the sum
    // is 5 again and the trip paths stay; with 2 places it drops to 2 and they are cleared.
    home.OutForHotel = 5;
    home.TrafficPathRecord->emplace_back("Work", std::vector<int32_t>{1, 2});
    SupplyMap used;
    records.MatchOutForRecord(home, FlowKind::Hotel, used, SupplyMap{{shopA.ID, 50}});
    EXPECT_EQ(home.TrafficPathRecord->size(), 1u);
    // Without this the 5 taken in the first run would count against the capacity of 2.
    used.clear();
    records.MatchOutForRecord(home, FlowKind::Hotel, used, SupplyMap{{shopA.ID, 2}});
    EXPECT_TRUE(home.TrafficPathRecord->empty());
}

// Clearing home reaches into shopA: the twin goes and so do shopA's trip paths, while its goods
// from shopB stay. Home's total OutForWork is left at 4, so it can't be taken as up to date
// afterwards; shopA's ComeForLowWork, in contrast, is 0 once shopA itself is cleared.
TEST_F(FlowRecords, ClearingALinkUnlinksEveryCounterpart) {
    records.ChangeFlow(FlowKind::Work, home, shopA, 4);
    records.ChangeFlow(FlowKind::Goods, shopB, shopA, 2);
    home.OutForWork = 4;
    shopA.ComeForLowWork = 4;
    shopA.TrafficPathRecord->emplace_back("Work", std::vector<int32_t>{});
    records.ClearAllIDLink(home);
    EXPECT_TRUE(home.OutForWorkRecord->empty());
    EXPECT_TRUE(shopA.ComeForWorkRecord->empty());
    EXPECT_TRUE(shopA.TrafficPathRecord->empty());
    EXPECT_EQ(home.OutForWork, 4);
    EXPECT_EQ(EntriesOf(shopA.ComeForGoodsRecord), (Entries{{shopB.ID, 2}}));
    records.ClearAllIDLink(shopA);
    EXPECT_EQ(shopA.ComeForLowWork, 0);
    EXPECT_TRUE(shopB.OutForGoodsRecord->empty());
    EXPECT_TRUE(Paired(f));
}

TEST_F(FlowRecords, OutOfReachFlowsLeaveHomesAndHotelsOnly) {
    state::TileData& industry = f.At(0, 1);
    state::TileData& office = f.At(2, 0);
    records.ChangeFlow(FlowKind::Work, home, shopB, 1);
    records.ChangeFlow(FlowKind::Goods, shopA, industry, 3);
    records.ChangeFlow(FlowKind::Work, home2, office, 2);
    // These three tiles can now reach nothing but themselves, so the flows set up above are out of
    // reach for them. Industry and office keep theirs even so; home loses its own.
    for (state::TileData* tile : {&home, &industry, &office}) tile->CanReachTilesID = std::vector<int32_t>{tile->ID};
    records.ClearNoCanReachRecord(industry, f.paths->Reach());
    records.ClearNoCanReachRecord(office, f.paths->Reach());
    EXPECT_EQ(EntriesOf(industry.ComeForGoodsRecord), (Entries{{shopA.ID, 3}}));
    EXPECT_EQ(EntriesOf(office.ComeForWorkRecord), (Entries{{home2.ID, 2}}));
    records.ClearNoCanReachRecord(home, f.paths->Reach());
    EXPECT_TRUE(home.OutForWorkRecord->empty());
    EXPECT_TRUE(shopB.ComeForWorkRecord->empty());  // the twin goes too
    EXPECT_TRUE(Paired(f));
}

TEST_F(FlowRecords, ZeroFlowsAreDroppedAndTheRestCounted) {
    records.ChangeFlow(FlowKind::Work, home, shopA, 5);
    records.ChangeFlow(FlowKind::Work, home, shopB, 5);
    // A change of 0 still makes an entry on both sides, which is what the clearing has to find.
    // The count of 3 is one of flows, not of partners: shopA stands in it twice.
    records.ChangeFlow(FlowKind::Work, home, home2, 0);
    records.ChangeFlow(FlowKind::Com, home, shopA, 3);
    records.ClearZeroWorkRecord(home);
    EXPECT_EQ(home.TrafficPathCount, 3);
    EXPECT_TRUE(home2.ComeForWorkRecord->empty());
}

TEST_F(FlowRecords, NewKeysTakeTheMostRecentlyVacatedPlaces) {
    state::TileData& a = f.At(2, 1);
    state::TileData& b = f.At(1, 1);
    state::TileData& c = shopA;
    state::TileData& d = shopB;
    state::TileData& e = f.At(0, 0);
    for (state::TileData* supplier : {&a, &b, &c}) records.ChangeFlow(FlowKind::Work, home, *supplier, 1);
    // 1 - 5 stops at 0, and clearing the spent flow vacates the middle one of three places. The
    // key of d moves in there, between a and c; with no vacant place left, e goes to the end.
    records.ChangeFlow(FlowKind::Work, home, b, -5);
    records.ClearZeroWorkRecord(home);
    records.ChangeFlow(FlowKind::Work, home, d, 1);
    records.ChangeFlow(FlowKind::Work, home, e, 1);
    EXPECT_EQ(EntriesOf(home.OutForWorkRecord), (Entries{{a.ID, 1}, {d.ID, 1}, {c.ID, 1}, {e.ID, 1}}));
    // Clearing forgets the places.
    records.ClearAllIDLink(home);
    // Had the clearing counted as removals from front to back, the last place would be filled
    // first and b would stand before a.
    for (state::TileData* supplier : {&a, &b}) records.ChangeFlow(FlowKind::Work, home, *supplier, 1);
    EXPECT_EQ(EntriesOf(home.OutForWorkRecord), (Entries{{a.ID, 1}, {b.ID, 1}}));
}

// The places go with the tile into its save: a tile read back takes new keys where the tile
// played on would have.
TEST_F(FlowRecords, ATileReadFromItsSaveKeepsItsVacatedPlaces) {
    state::TileData& a = f.At(2, 1);
    state::TileData& b = f.At(1, 1);
    for (state::TileData* supplier : {&a, &b, &shopA}) records.ChangeFlow(FlowKind::Work, home, *supplier, 1);
    records.ChangeFlow(FlowKind::Work, home, b, -5);
    records.ClearZeroWorkRecord(home);
    // The decoded tile is moved into the same object, so the grid and the reference home still
    // refer to it. Without the places in the save, shopB would land behind shopA instead of in the
    // gap that b left.
    home = std::move(*state::DecodeRecord<state::TileData>(state::EncodeRecord(home).view()).record);
    records.ChangeFlow(FlowKind::Work, home, shopB, 1);
    EXPECT_EQ(EntriesOf(home.OutForWorkRecord), (Entries{{a.ID, 1}, {shopB.ID, 1}, {shopA.ID, 1}}));
    EXPECT_TRUE(home.FlowRecordPlaces->empty());
}

// Places read from a damaged save that do not tell the record's length are dropped: the key is
// appended and the record stays whole.
TEST(FlowRecordOrder, PlacesThatDoNotTellTheRecordsLengthAreDropped) {
    // A list holds the number of places, then the vacated ones: for three keys, {4, 1} would mean
    // four places with the second empty. Here {} and {3} vacate nothing, {4, 4} and {4, -1} point
    // outside places 0 to 3, and the others do not leave three keys, as 5 - 1 = 4 for {5, 0}.
    const std::vector<std::vector<int32_t>> damaged{
        {}, {3}, {4, 4}, {4, -1}, {-4, 1}, {1 << 30, 1}, {5, 0},
    };
    for (const std::vector<int32_t>& list : damaged) {
        FlowRecordOrder order;
        RecordPlaces places;
        (*places)[2] = list;
        FlowEntries entries{{1, 1.0f}, {2, 1.0f}, {3, 1.0f}};
        order.Insert({&places, 2}, entries, 4, 1.0f);
        std::vector<int32_t> keys;
        for (const auto& [k, v] : entries) keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<int32_t>{1, 2, 3, 4})) << ::testing::PrintToString(list);
        EXPECT_TRUE(places->empty()) << ::testing::PrintToString(list);
        EXPECT_TRUE(order.Erase({&places, 2}, entries, 2));
        EXPECT_EQ(places->entries().front().second.Get(), (std::vector<int32_t>{4, 1}));
    }
}

TEST_F(FlowRecords, OneRecordIsEmptiedOnItsOwnSideOrUnlinkedOnBoth) {
    records.ChangeFlow(FlowKind::Com, home, shopA, 3);
    records.ChangeFlow(FlowKind::Com, home2, shopA, 4);
    records.ChangeFlow(FlowKind::Com, home, shopB, 5);
    // A supplier's record emptied for a rebuild leaves its consumers' side as it was.
    records.ClearRecord(shopA, SupplierRecord(FlowKind::Com));
    EXPECT_TRUE(shopA.ComeForComRecord->empty());
    EXPECT_EQ(EntriesOf(home.OutForComRecord), (Entries{{shopA.ID, 3}, {shopB.ID, 5}}));
    SupplyMap used;
    const SupplyMap capacity{{shopA.ID, 100}, {shopB.ID, 100}};
    for (state::TileData* consumer : {&home, &home2}) {
        // A need of 100 and capacities of 100 trim nothing, so the pass just writes shopA's side
        // anew, in the order of the consumers. Until it has run the two sides differ, so Paired is
        // asked at the end.
        consumer->LocalComDemand = 100;
        records.MatchOutForRecord(*consumer, FlowKind::Com, used, capacity);
    }
    EXPECT_EQ(EntriesOf(shopA.ComeForComRecord), (Entries{{home.ID, 3}, {home2.ID, 4}}));
    // Unlinking a consumer's record, or one of its flows, removes the twins too.
    records.UnlinkFlow(home, ConsumerRecord(FlowKind::Com), shopB.ID);
    EXPECT_TRUE(shopB.ComeForComRecord->empty());
    records.UnlinkRecord(home, ConsumerRecord(FlowKind::Com));
    EXPECT_TRUE(home.OutForComRecord->empty());
    EXPECT_EQ(EntriesOf(shopA.ComeForComRecord), (Entries{{home2.ID, 4}}));
    EXPECT_TRUE(Paired(f));
}

// A record with places, kept the plain way: a slot per place, a stack of vacated ones.
struct PlaceModel {
    std::vector<std::optional<int32_t>> places;
    std::vector<size_t> vacant;
    // The place vacated last is filled first: with place 1 and then place 3 vacated, the next key
    // goes to 3 and the one after it to 1.
    void Insert(int32_t key) {
        if (!vacant.empty()) {
            places[vacant.back()] = key;
            vacant.pop_back();
        } else {
            places.push_back(key);
        }
    }
    // The place stays in the list as an empty one, so the keys behind it keep their positions.
    // Erasing a key that is not there changes nothing.
    void Erase(int32_t key) {
        for (size_t i = 0; i < places.size(); ++i) {
            if (places[i] == key) {
                places[i].reset();
                vacant.push_back(i);
            }
        }
    }
    std::vector<int32_t> Keys() const {
        std::vector<int32_t> keys;
        for (const auto& p : places) {
            if (p) keys.push_back(*p);
        }
        return keys;
    }
};

TEST(FlowRecordOrder, AgreesWithPlainPlacesOverRandomChanges) {
    // The fixed seed repeats the same changes in each run. With 20 possible keys over 60 steps,
    // keys leave and return often enough to fill vacated places.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        FlowRecordOrder order;
        RecordPlaces places;
        const PlacesOf at{&places, 5};
        FlowEntries entries;
        PlaceModel model;
        for (int step = 0; step < 60; ++step) {
            const auto key = static_cast<int32_t>(random() % 20);
            switch (random() % 7) {
                case 0: case 1: case 2:
                    if (!entries.contains(key)) {
                        order.Insert(at, entries, key, 1.0f);
                        model.Insert(key);
                    }
                    break;
                case 3: case 4: case 5:
                    if (order.Erase(at, entries, key)) model.Erase(key);
                    break;
                default:
                    // One step in 28 empties the record, about twice a round, which leaves
                    // stretches long enough for vacated places to pile up.
                    if (random() % 4 == 0) {
                        order.Clear(at, entries);
                        model = {};
                    }
            }
            std::vector<int32_t> keys;
            for (const auto& [k, v] : entries) keys.push_back(k);
            ASSERT_EQ(keys, model.Keys()) << "round " << round << " step " << step;
            for (const int32_t k : keys) ASSERT_TRUE(entries.contains(k));
        }
    }
}

TEST(FlowRecordOrder, RemovalsPutOffLeaveThePlacesOfOneRemovalAfterAnother) {
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        FlowRecordOrder order;
        RecordPlaces places;
        const PlacesOf at{&places, 5, 5};
        FlowEntries entries;
        PlaceModel model;
        // The model is asked, not the record, which may still show a key whose removal is put off.
        const auto holds = [&](int32_t key) { return std::ranges::count(model.Keys(), key) > 0; };
        for (int step = 0; step < 80; ++step) {
            const auto key = static_cast<int32_t>(random() % 20);
            switch (random() % 8) {
                case 0: case 1: case 2:
                    // The record may still show a key put off: adding it again settles first.
                    if (!holds(key)) {
                        order.Insert(at, entries, key, 1.0f);
                        model.Insert(key);
                    }
                    break;
                case 3: case 4: case 5:
                    if (holds(key)) {
                        order.EraseLater(at.slot, [&] { return std::pair{at, &entries}; }, key);
                        model.Erase(key);
                    }
                    break;
                // A removal at once must answer as if those put off had been carried out: a key
                // already put off is no longer there, so the result is false.
                case 6: ASSERT_EQ(order.Erase(at, entries, key), holds(key)); model.Erase(key); break;
                default: order.Settle();
            }
            // Comparing after about one step in three lets several removals wait together while
            // other changes come in between.
            if (random() % 3 != 0) continue;
            order.Settle();
            std::vector<int32_t> keys;
            for (const auto& [k, v] : entries) keys.push_back(k);
            ASSERT_EQ(keys, model.Keys()) << "round " << round << " step " << step;
        }
    }
}

// A large sweep is shared out to worker threads, a tile's records (which share its place lists)
// to one of them: the records, their places and the records that lost keys end as one thread
// leaves them.
TEST(FlowRecordOrder, ASweepOnWorkersEndsAsOneOnTheCallingThread) {
    constexpr size_t kTiles = 120;
    constexpr size_t kRecords = 3;
    struct City {
        std::vector<RecordPlaces> places = std::vector<RecordPlaces>(kTiles);
        std::vector<FlowEntries> entries = std::vector<FlowEntries>(kTiles * kRecords);
    };
    // Both runs start from the same seed and so get the same keys and removals; parallelFrom alone
    // differs. With 2000 removals put off, a threshold of 1'000'000 keeps the work on the calling
    // thread, and 1 shares it out.
    const auto play = [](size_t parallelFrom, std::vector<size_t>& lost) {
        City city;
        FlowRecordOrder order(parallelFrom);
        std::mt19937 random(5);
        // Three neighbouring slots form a tile: slot 7 is record 1 of tile 2. They share one
        // RecordPlaces, so two workers on the same tile would write to the same lists.
        const auto at = [&](size_t slot) { return PlacesOf{&city.places[slot / kRecords], static_cast<int32_t>(slot % kRecords), slot}; };
        for (size_t slot = 0; slot < city.entries.size(); ++slot) {
            for (int32_t key = 0; key < 40; ++key) {
                if (random() % 2) order.Insert(at(slot), city.entries[slot], key, 1.0f);
            }
            // Earlier removals give the records places of their own.
            for (int step = 0; step < 5; ++step) order.Erase(at(slot), city.entries[slot], static_cast<int32_t>(random() % 40));
        }
        for (int round = 0; round < 2000; ++round) {
            const size_t slot = random() % city.entries.size();
            order.EraseLater(slot, [&] { return std::pair{at(slot), &city.entries[slot]}; }, static_cast<int32_t>(random() % 40));
        }
        order.Settle();
        lost = order.TakeRecordsThatLostKeys();
        // Workers finish in no fixed order, so the list is sorted before the two runs are
        // compared.
        std::ranges::sort(lost);
        return city;
    };
    std::vector<size_t> lostAlone;
    std::vector<size_t> lostShared;
    const City alone = play(1'000'000, lostAlone);
    const City shared = play(1, lostShared);
    EXPECT_EQ(lostShared, lostAlone);
    EXPECT_FALSE(lostAlone.empty());
    for (size_t slot = 0; slot < alone.entries.size(); ++slot) {
        ASSERT_EQ(shared.entries[slot].entries(), alone.entries[slot].entries()) << "record " << slot;
    }
    for (size_t tile = 0; tile < kTiles; ++tile) {
        ASSERT_EQ(shared.places[tile]->entries(), alone.places[tile]->entries()) << "tile " << tile;
    }
}

TEST(FlowRecordOrder, ARecordChangedFromOutsideLosesItsPlaces) {
    FlowRecordOrder order;
    RecordPlaces places;
    const PlacesOf at{&places, 0};
    FlowEntries entries{{1, 1.0f}, {2, 1.0f}, {3, 1.0f}};
    // Removing 2 notes three places with one vacant, which fits the two keys left. Adding 9 from
    // outside makes three keys, so the note no longer fits and is dropped, and 4 goes to the end
    // instead of between 1 and 3.
    order.Erase(at, entries, 2);
    entries.insert_or_assign(9, 1.0f);  // not through the order
    order.Insert(at, entries, 4, 1.0f);
    std::vector<int32_t> keys;
    for (const auto& [k, v] : entries) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int32_t>{1, 3, 9, 4}));
}

// Seeded random sequences of every change the records know, on a small city: after each one
// every flow has its twin.
TEST(FlowRecordsProperty, FlowsStayPairedThroughAnySequenceOfChanges) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        FixtureCity f({"RRIIC", "CHHOR", "RIC.O"});
        TileRecordTool& records = *f.records;
        std::mt19937 random(seed);
        const size_t count = f.grid->TileCount();
        const auto anyTile = [&]() -> state::TileData& { return f.grid->Tile(random() % count); };
        const auto anyKind = [&] { return kFlowKinds[random() % kFlowKinds.size()]; };
        for (int step = 0; step < 300; ++step) {
            switch (random() % 8) {
                case 0: case 1: case 2: {
                    // From -4 to 11 in steps of a half: negative changes drive flows down to zero,
                    // and the halves give the matching fractions to floor. Both tiles may turn out
                    // to be the same one.
                    const float change = static_cast<float>(static_cast<int>(random() % 31) - 8) / 2.0f;
                    records.ChangeFlow(anyKind(), anyTile(), anyTile(), change);
                    break;
                }
                case 3: {
                    // One pass of a kind: capacities, then every consumer in a random order.
                    const FlowKind kind = anyKind();
                    SupplyMap capacity;
                    for (size_t t = 0; t < count; ++t) {
                        // About half the tiles get no entry at all, so matching also meets flows
                        // to suppliers that are missing from the capacities.
                        if (random() % 2) capacity.insert_or_assign(f.grid->IdAt(t), static_cast<float>(random() % 12));
                    }
                    std::vector<size_t> consumers(count);
                    for (size_t t = 0; t < count; ++t) consumers[t] = t;
                    std::shuffle(consumers.begin(), consumers.end(), random);
                    SupplyMap used;
                    for (const size_t t : consumers) {
                        state::TileData& consumer = f.grid->Tile(t);
                        consumer.WorkAgePopulation = consumer.LocalGoodDemand = consumer.LocalComDemand = static_cast<float>(random() % 15);
                        consumer.PrimaryPopulation = consumer.MiddlePopulation = consumer.UniversityPopulation = consumer.TouristMax =
                            static_cast<float>(random() % 15);
                        records.MatchOutForRecord(consumer, kind, used, capacity);
                    }
                    break;
                }
                case 4: records.ClearAllIDLink(anyTile()); break;
                case 5: records.ClearZeroWorkRecord(anyTile()); break;
                default: {
                    state::TileData& tile = anyTile();
                    // The tile itself is listed first and skipped below, so the list has no
                    // duplicates and the tile stays within its own reach.
                    std::vector<int32_t> reach{tile.ID};
                    for (size_t t = 0; t < count; ++t) {
                        if (random() % 3 == 0 && f.grid->IdAt(t) != tile.ID) reach.push_back(f.grid->IdAt(t));
                    }
                    tile.CanReachTilesID = reach;
                    records.ClearNoCanReachRecord(tile, f.paths->Reach());
                    break;
                }
            }
            // Checked after each step, not once at the end, so a failure names the first change
            // that broke a pair.
            ASSERT_TRUE(Paired(f)) << "seed " << seed << " step " << step;
        }
    }
}

// The two cities' records, their places (in the order the tiles keep them), trip paths and
// counts are the same.
::testing::AssertionResult SameRecords(const FixtureCity& now, const FixtureCity& later) {
    for (size_t t = 0; t < now.grid->TileCount(); ++t) {
        const state::TileData& a = now.grid->Tile(t);
        const state::TileData& b = later.grid->Tile(t);
        for (size_t r = 0; r < state::kFlowRecordCount; ++r) {
            if (EntriesOf(*a.GetAllRecordList()[r]) != EntriesOf(*b.GetAllRecordList()[r])) {
                return ::testing::AssertionFailure() << "tile " << t << " record " << r;
            }
        }
        if (a.FlowRecordPlaces->entries() != b.FlowRecordPlaces->entries()) return ::testing::AssertionFailure() << "tile " << t << " places";
        if (a.TrafficPathRecord->size() != b.TrafficPathRecord->size()) return ::testing::AssertionFailure() << "tile " << t << " trip paths";
        if (a.TrafficPathCount != b.TrafficPathCount) return ::testing::AssertionFailure() << "tile " << t << " trip path count";
    }
    return ::testing::AssertionSuccess();
}

// One trip path on every tile, to show whose paths a removal clears.
void GiveEveryTileATripPath(FixtureCity& f) {
    // The path is added to those already there, so a tile whose paths were not cleared in one pass
    // enters the next with more than one.
    for (size_t t = 0; t < f.grid->TileCount(); ++t) f.grid->Tile(t).TrafficPathRecord->push_back({state::Text("Work"), {}});
}

// A pass that puts off its counterparts' removals, serving other consumers meanwhile, leaves every
// record as unlinking at once would, down to the places later entries take.
TEST(FlowRecordsProperty, PutOffUnlinksEndAsImmediateOnes) {
    const std::vector<std::string> rows{"RRIIC", "CHHOR", "RIC.O"};
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        FixtureCity now(rows);
        FixtureCity later(rows);
        std::mt19937 random(seed);
        const size_t count = now.grid->TileCount();
        // The random values are drawn outside the change, once for both cities; a draw inside it
        // would give each city its own and the comparison would mean nothing.
        const auto both = [&](auto&& change) {
            change(now, false);
            change(later, true);
        };
        const auto changes = [&](int steps) {
            for (int step = 0; step < steps; ++step) {
                const FlowKind kind = kFlowKinds[random() % kFlowKinds.size()];
                const size_t a = random() % count;
                const size_t b = random() % count;
                const float change = static_cast<float>(static_cast<int>(random() % 9) - 2);
                both([&](FixtureCity& f, bool) { f.records->ChangeFlow(kind, f.grid->Tile(a), f.grid->Tile(b), change); });
            }
        };
        const auto same = [&] { return SameRecords(now, later); };
        changes(120);
        for (int pass = 0; pass < 4; ++pass) {
            const FlowKind kind = kFlowKinds[random() % kFlowKinds.size()];
            SupplyMap capacityNow;
            for (size_t t = 0; t < count; ++t) capacityNow.insert_or_assign(now.grid->IdAt(t), static_cast<float>(random() % 12));
            const SupplyMap capacityLater = capacityNow;
            // A trip path on every tile shows whose paths an unlink clears.
            both([](FixtureCity& f, bool) { GiveEveryTileATripPath(f); });
            SupplyMap usedNow;
            SupplyMap usedLater;
            for (size_t t = 0; t < count; ++t) {
                const bool ends = random() % 2;
                const float need = static_cast<float>(random() % 15);
                both([&](FixtureCity& f, bool put) {
                    state::TileData& consumer = f.grid->Tile(t);
                    consumer.WorkAgePopulation = consumer.LocalGoodDemand = consumer.LocalComDemand = need;
                    consumer.PrimaryPopulation = consumer.MiddlePopulation = consumer.UniversityPopulation = consumer.TouristMax = need;
                    if (ends) {
                        // The unlink comes before the consumer's match, so in the second city
                        // suppliers' records can still hold twins waiting for removal while this
                        // consumer and the ones after it are matched against them.
                        put ? f.records->UnlinkRecordLater(consumer, ConsumerRecord(kind))
                            : f.records->UnlinkRecord(consumer, ConsumerRecord(kind));
                    }
                    f.records->MatchOutForRecord(consumer, kind, put ? usedLater : usedNow, put ? capacityLater : capacityNow);
                });
            }
            // The removals put off have to be carried out before the cities are compared, and
            // before the changes below add keys that take the places they vacate.
            later.records->SettleUnlinks();
            ASSERT_TRUE(same()) << "seed " << seed << " pass " << pass;
            changes(40);
            ASSERT_TRUE(same()) << "seed " << seed << " pass " << pass << " after";
            ASSERT_TRUE(Paired(later));
        }
    }
}

// A pass that clears every tile's spent flows in turn, putting off the counterparts' sides, leaves
// every record as clearing at once would: a counterpart loses twins from many records, each of
// its records settled with the others of its tile before the tile's own turn changes any.
TEST(FlowRecordsProperty, PutOffSpentFlowsEndAsImmediateOnes) {
    const std::vector<std::string> rows{"RRIIC", "CHHOR", "RIC.O"};
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        FixtureCity now(rows);
        FixtureCity later(rows);
        std::mt19937 random(seed);
        const size_t count = now.grid->TileCount();
        const auto both = [&](auto&& change) {
            change(now);
            change(later);
        };
        // Amounts from -3 to 5: many flows are spent, and some of their records already have places.
        const auto changes = [&](int steps) {
            for (int step = 0; step < steps; ++step) {
                const FlowKind kind = kFlowKinds[random() % kFlowKinds.size()];
                const size_t a = random() % count;
                const size_t b = random() % count;
                const float change = static_cast<float>(static_cast<int>(random() % 9) - 3);
                both([&](FixtureCity& f) { f.records->ChangeFlow(kind, f.grid->Tile(a), f.grid->Tile(b), change); });
                // About a tenth of the steps also unlink a flow, which can vacate a place, so that
                // the passes meet records that already have gaps.
                if (random() % 10 == 0) both([&](FixtureCity& f) { f.records->UnlinkFlow(f.grid->Tile(a), ConsumerRecord(kind), f.grid->IdAt(b)); });
            }
        };
        changes(150);
        for (int pass = 0; pass < 4; ++pass) {
            both(GiveEveryTileATripPath);
            for (size_t t = 0; t < count; ++t) {
                // A tile's turn can also remove twins held by tiles further on, so these may have
                // removals waiting when their own turn comes. Those have to be carried out first,
                // or the places would be vacated in another order than in the first city.
                now.records->ClearZeroWorkRecord(now.grid->Tile(t));
                later.records->ClearZeroWorkRecordLater(later.grid->Tile(t));
            }
            later.records->SettleUnlinks();
            ASSERT_TRUE(SameRecords(now, later)) << "seed " << seed << " pass " << pass;
            ASSERT_TRUE(Paired(later));
            changes(60);
            ASSERT_TRUE(SameRecords(now, later)) << "seed " << seed << " pass " << pass << " after";
        }
    }
}

// A tile's records settled together carry out their removals in the order they were put off,
// which is the order their place lists take.
TEST(FlowRecordOrder, ATilesRecordsSettleInTheOrderPutOff) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> putOff;  // record, key
        std::vector<int32_t> placesOrder;
    };
    // The expected order is the one in which the records first lose a key. With 0, 2 and 0 again
    // put off, the second removal from record 0 adds to its list without moving it, so the result
    // is 0, 2.
    const std::vector<Case> cases{
        {"the later record first", {{2, 1}, {0, 1}}, {2, 0}},
        {"one record twice", {{0, 1}, {2, 1}, {0, 2}}, {0, 2}},
        {"the first record first", {{0, 1}, {2, 1}}, {0, 2}},
    };
    for (const Case& c : cases) {
        FlowRecordOrder order;
        RecordPlaces places;
        std::vector<FlowEntries> entries(3, FlowEntries{{1, 1.0f}, {2, 1.0f}, {3, 1.0f}});
        const auto at = [&](int32_t record) { return PlacesOf{&places, record, static_cast<size_t>(14 + record)}; };
        for (const auto& [record, key] : c.putOff) {
            order.EraseLater(at(record).slot, [&] { return std::pair{at(record), &entries[static_cast<size_t>(record)]}; }, key);
        }
        // Asked for through record 0, this must settle record 2 as well, which the last check
        // confirms by its missing key.
        order.SettleRecordsOf(at(0));
        // Record 0 already has a list by now, so one more removal from it, made at once, must
        // leave the order of the records as it is.
        order.Erase(at(0), entries[0], 3);
        std::vector<int32_t> placesOrder;
        for (const auto& [record, list] : places.Get()) placesOrder.push_back(record);
        EXPECT_EQ(placesOrder, c.placesOrder) << c.name;
        EXPECT_FALSE(entries[2].contains(1)) << c.name;
    }
}

}  // namespace
}  // namespace veltrane::map::testing
