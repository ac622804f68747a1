/*
 * Feeds hand-assembled MessagePack bytes to DecodeRecord and checks what the reader accepts,
 * converts, skips or refuses. The tests write each map header as a raw byte, add keys with Str and
 * values with Bytes or Str, and decode the result as one record type. A successful read is judged
 * by the members of the record, a failed one by its error text. The tests share no state, so each
 * can be read and changed alone.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "state/game_data.h"
#include "state/record_codec.h"

namespace veltrane::state {
namespace {

using testing::Append;
using testing::Bytes;
using testing::Str;

// A TradeContractData map built entry by entry.
std::vector<uint8_t> ContractMap(std::initializer_list<std::pair<std::string, std::vector<uint8_t>>> entries) {
    // MessagePack's one-byte map header holds the entry count in its low four bits, so five
    // entries give 0x85. It works for at most 15: with 16 entries the OR would yield 0x90, which
    // announces an empty array instead of a map.
    std::vector<uint8_t> out{static_cast<uint8_t>(0x80 | entries.size())};
    // Entries are written exactly as listed, repeats included, which the order and repeated-key
    // tests rely on.
    for (const auto& [key, value] : entries) {
        Append(out, Str(key));
        Append(out, value);
    }
    return out;
}

TEST(ReaderRules, KeysInAnyOrderLoadTheSame) {
    // The keys are deliberately shuffled. 0xC3 and 0xC2 are MessagePack's true and false, and
    // small numbers such as 0x07 stand for themselves.
    auto bytes = ContractMap({{"UpgradePoint", Bytes({0x07})},
                              {"isSign", Bytes({0xC3})},
                              {"Name", Str("Car")},
                              {"IsExport", Bytes({0xC2})},
                              {"Level", Bytes({0x03})}});
    Decoded<TradeContractData> d = DecodeRecord<TradeContractData>(bytes);
    ASSERT_TRUE(d) << d.error;
    EXPECT_EQ(d.record->Name, "Car");
    EXPECT_EQ(d.record->Level, 3);
    EXPECT_FALSE(d.record->IsExport);
    EXPECT_TRUE(d.record->isSign);
    EXPECT_EQ(d.record->UpgradePoint, 7);
}

TEST(ReaderRules, MissingKeysKeepTheirDefaultsAndUnknownKeysAreSkippedWhole) {
    // The unknown value is nested on purpose: an array of two holding the map {"a": [1, 2, 3]} and
    // an extension value of type 5 with one payload byte. Skipping too few or too many bytes would
    // make the reader take the wrong place for the next key, and Name would not come out as "Oil".
    auto bytes = ContractMap({{"Future", Bytes({0x92, 0x81, 0xA1, 'a', 0x93, 1, 2, 3, 0xC7, 0x01, 0x05, 0x00})},
                              {"level", Bytes({0x09})},
                              {"Name", Str("Oil")}});
    Decoded<TradeContractData> d = DecodeRecord<TradeContractData>(bytes);
    ASSERT_TRUE(d) << d.error;
    EXPECT_EQ(d.record->Name, "Oil");
    // The 9 stored under "level" is skipped like any other unknown key, so Level keeps the 1 it
    // was constructed with.
    EXPECT_EQ(d.record->Level, 1) << "key comparison is case-sensitive";
    EXPECT_TRUE(d.record->IsExport);
}

TEST(ReaderRules, ARepeatedKeyLeavesTheLaterValue) {
    // Both entries are valid, so Level is set to 2 and then overwritten with 5. Keys of a record
    // differ here from keys inside a map member, where MalformedRecordsFailTheRead expects a
    // repeat to be refused.
    auto bytes = ContractMap({{"Level", Bytes({0x02})}, {"Level", Bytes({0x05})}});
    Decoded<TradeContractData> d = DecodeRecord<TradeContractData>(bytes);
    ASSERT_TRUE(d) << d.error;
    EXPECT_EQ(d.record->Level, 5);
}

TEST(ReaderRules, NilReplacesTheConstructorsCollection) {
    TileData defaults;
    // Checked first so that the emptiness seen after the read is known to come from the nil and
    // not from a constructor that had filled nothing in.
    ASSERT_EQ(defaults.FrontPosition->size(), 7u);
    std::vector<uint8_t> bytes{0x81};
    Append(bytes, Str("FrontPosition"));
    bytes.push_back(0xC0);
    Decoded<TileData> d = DecodeRecord<TileData>(bytes);
    ASSERT_TRUE(d) << d.error;
    // IsNull is the check that tells null from empty, because access through the arrow gives an
    // empty collection in both cases.
    EXPECT_TRUE(d.record->FrontPosition.IsNull());
    EXPECT_TRUE(d.record->FrontPosition->empty()) << "a null collection reads as empty";
}

TEST(ReaderRules, NumbersAreTakenInEveryFormTheirMemberAccepts) {
    struct Case {
        std::vector<uint8_t> value;
        float expected;
    };
    // Multi-byte values are big-endian. The cases run through a one-byte positive and negative
    // integer, an unsigned 16-bit, a signed and an unsigned 64-bit integer, and two doubles. 0xFB
    // is -5 in the one-byte form, and 0xCD 0x01 0x00 is 1 * 256 + 0 = 256. The last double has a
    // magnitude near 2^996, far beyond float's range, and is expected to become infinity instead
    // of failing the read.
    const Case floats[] = {
        {Bytes({0x05}), 5.0f},
        {Bytes({0xFB}), -5.0f},
        {Bytes({0xCD, 0x01, 0x00}), 256.0f},
        {Bytes({0xD3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}), -2.0f},
        {Bytes({0xCF, 0, 0, 0, 1, 0, 0, 0, 0}), 4294967296.0f},
        {Bytes({0xCB, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}), 1.5f},
        {Bytes({0xCB, 0x7E, 0x37, 0xE4, 0x3C, 0x88, 0x00, 0x75, 0x9C}), std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : floats) {
        std::vector<uint8_t> bytes{0x81};
        Append(bytes, Str("LoanNum"));
        Append(bytes, c.value);
        Decoded<LoanData> d = DecodeRecord<LoanData>(bytes);
        ASSERT_TRUE(d) << d.error;
        EXPECT_EQ(d.record->LoanNum, c.expected);
    }
    // These are the two ends of int32 in 64-bit forms: 2147483647 as unsigned and -2147483648 as
    // signed. What decides is the value, not the width it was written in.
    const std::vector<uint8_t> ints[] = {Bytes({0xCF, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}),
                                         Bytes({0xD3, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0})};
    for (const auto& value : ints) {
        std::vector<uint8_t> bytes{0x81};
        Append(bytes, Str("LoanID"));
        Append(bytes, value);
        EXPECT_TRUE(DecodeRecord<LoanData>(bytes)) << "a wide form holding an int32 value is taken";
    }
}

TEST(ReaderRules, AValueOfAKindItsMemberCannotTakeFailsTheRead) {
    struct Case {
        const char* what;
        std::string key;
        std::vector<uint8_t> value;
    };
    // The two range cases lie one step outside int32: 0x80000000 unsigned is 2147483648, and the
    // signed 64-bit value is -2147483649. The float case holds exactly 0, so it is refused for its
    // kind and not for its value; integers convert to a float member, but floats do not convert to
    // an integer one. Nil is no substitute for a number or a bool, though a collection accepts it.
    const Case cases[] = {
        {"string for int32", "LoanID", Str("7")},
        {"float for int32", "LoanID", Bytes({0xCA, 0, 0, 0, 0})},
        {"int32 overflow", "LoanID", Bytes({0xCE, 0x80, 0, 0, 0})},
        {"int32 underflow", "LoanID", Bytes({0xD3, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF})},
        {"nil for int32", "LoanID", Bytes({0xC0})},
        {"integer for bool", "IsLoan", Bytes({0x01})},
        {"nil for bool", "IsLoan", Bytes({0xC0})},
        {"string for float32", "LoanNum", Str("1")},
        {"bool for float32", "LoanNum", Bytes({0xC3})},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes{0x81};
        Append(bytes, Str(c.key));
        Append(bytes, c.value);
        Decoded<LoanData> d = DecodeRecord<LoanData>(bytes);
        EXPECT_FALSE(d) << c.what;
        // The error has to contain the key, so that a failed load can be traced to the member that
        // caused it.
        EXPECT_NE(d.error.find(c.key), std::string::npos) << c.what << ": " << d.error;
    }
}

TEST(ReaderRules, MalformedRecordsFailTheRead) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // In the trailing-byte case 0x80 is already a complete, empty record, so the read must also
    // check that the input is used up. The longer cases use lambdas called on the spot, which lets
    // each byte vector be assembled in steps inside the initializer.
    const Case cases[] = {
        {"an array where the record is", Bytes({0x90})},
        {"nil where the document's record is", Bytes({0xC0})},
        {"an integer key", Bytes({0x81, 0x01, 0x02})},
        {"a nil key", Bytes({0x81, 0xC0, 0x02})},
        {"bytes after the record", Bytes({0x80, 0x00})},
        {"a text for a text member that is binary", [] {
             // 0xC4 starts a binary value, here of one byte. Its content could pass for text, but
             // its kind is not text, and that alone must fail the read.
             std::vector<uint8_t> b{0x81};
             Append(b, Str("TaskType"));
             Append(b, Bytes({0xC4, 0x01, 'x'}));
             return b;
         }()},
        {"an int key in a text-keyed map", [] {
             std::vector<uint8_t> b{0x81};
             Append(b, Str("RewardDict"));
             Append(b, Bytes({0x81, 0x01, 0xCA, 0, 0, 0, 0}));
             return b;
         }()},
        {"a repeated key in a map", [] {
             // The header 0x82 promises two entries and two follow, so the input is well formed as
             // MessagePack and the repeated "Money" is what must be refused.
             std::vector<uint8_t> b{0x81};
             Append(b, Str("RewardDict"));
             b.push_back(0x82);
             Append(b, Str("Money"));
             Append(b, Bytes({0x01}));
             Append(b, Str("Money"));
             Append(b, Bytes({0x02}));
             return b;
         }()},
    };
    for (const Case& c : cases) {
        Decoded<TaskData> d = DecodeRecord<TaskData>(c.bytes);
        EXPECT_FALSE(d) << c.what;
        EXPECT_FALSE(d.error.empty()) << c.what;
    }
}

TEST(ReaderRules, ASetTakesARepeatedElementOnce) {
    std::vector<uint8_t> bytes{0x81};
    Append(bytes, Str("TileIDList"));
    // The same repeat pattern goes to a list first, for contrast with the set below: 1, 2, 1 is
    // accepted.
    Append(bytes, Bytes({0x93, 0x01, 0x02, 0x01}));
    ASSERT_TRUE(DecodeRecord<AreaRangeData>(bytes)) << "TileIDList is a list and keeps repeats";

    std::vector<uint8_t> setBytes{0x81};
    Append(setBytes, Str("ForbiddenExportList"));
    setBytes.push_back(0x93);
    Append(setBytes, Str("Oil"));
    Append(setBytes, Str("Car"));
    Append(setBytes, Str("Oil"));
    Decoded<GameData> d = DecodeRecord<GameData>(setBytes);
    ASSERT_TRUE(d) << d.error;
    EXPECT_EQ(d.record->ForbiddenExportList->size(), 2u);
    // The set keeps first-insertion order: Oil takes index 0, Car index 1, and the second Oil adds
    // nothing.
    EXPECT_EQ(d.record->ForbiddenExportList->values()[1], "Car");
}

TEST(ReaderRules, ErrorsNameWhereTheyHappened) {
    std::vector<uint8_t> bytes{0x81};
    Append(bytes, Str("TradeContractDataList_Export"));
    // The list holds two records. The first is an empty map, which is valid because missing keys
    // keep their defaults; the second carries a text where Level needs a number. The error path
    // must therefore say [1], counting from zero.
    bytes.push_back(0x92);
    bytes.push_back(0x80);
    bytes.push_back(0x81);
    Append(bytes, Str("Level"));
    Append(bytes, Str("high"));
    Decoded<GameData> d = DecodeRecord<GameData>(bytes);
    ASSERT_FALSE(d);
    EXPECT_NE(d.error.find("TradeContractDataList_Export[1].Level"), std::string::npos) << d.error;
}

}  // namespace
}  // namespace veltrane::state
