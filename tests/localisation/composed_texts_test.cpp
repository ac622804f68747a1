// Building descriptions and effect lines composed from the game's own tables in each language.
#include "game/game_manager.h"
#include "localisation/building_description.h"
#include "localisation/effect_texts.h"
#include "localisation/language_data.h"
#include "localisation/text_markup.h"
#include "tables/big_build_static_data.h"
#include "tables/block_static_data.h"
#include "tables/facilities_static_data.h"
#include "support/parts_under_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::localisation {
namespace {

using tables::BlockStaticData;
using tables::TableRecord;

// These have to match the tags in the composed texts letter for letter, since Expand puts them
// into the strings that are searched for.
constexpr std::string_view kGreen = "<Color=#6BDA7C>";
constexpr std::string_view kRed = "<Color=#DA7B6B>";
constexpr std::string_view kBlue = "<Color=#35B0DD>";

// Made on first use and shared by the contexts from In(). A lookup gathers the keys it could not
// find, so the test that asks for missing keys makes its own instead of reading the misses of
// other tests here.
TextLookup& Lookup() {
    static TextLookup lookup(GeneratedTextTables());
    return lookup;
}
TextContext In(std::string_view language) { return TextContext(Lookup(), language); }

const tables::BlockRegistry& Registry() {
    static const tables::BlockRegistry registry;
    return registry;
}

// A piece of an expected text: every "[key]" becomes the key's text in the language, every
// "_" the blank of composed effect lines; "green:", "red:" and "blue:" wrap the rest in that
// colour.
std::string Expand(std::string_view piece, const TextContext& texts) {
    std::string colour;
    // What follows the prefix goes inside the tag, a leading blank included: in English "green:
    // [地价]_+25" becomes "<Color=#6BDA7C> Land Price +25</Color>".
    for (const auto& [prefix, tag] : {std::pair{"green:", kGreen}, std::pair{"red:", kRed}, std::pair{"blue:", kBlue}}) {
        if (piece.starts_with(prefix)) {
            colour = tag;
            piece.remove_prefix(std::string_view(prefix).size());
        }
    }
    std::string text;
    for (std::size_t at = 0; at < piece.size(); ++at) {
        if (piece[at] == '[') {
            // Each '[' needs a ']' after it, because `at` moves to that bracket and the loop goes
            // on from there. The brackets themselves are not copied.
            const std::size_t close = piece.find(']', at);
            text += texts.T(piece.substr(at + 1, close - at - 1));
            at = close;
        } else if (piece[at] == '_') {
            // The blank depends on the language: Simplified Chinese has none, as in "安全+5", and
            // English has a space, as in "Safety +5".
            text += texts.Blank();
        } else {
            text += piece[at];
        }
    }
    return colour.empty() ? text : colour + text + "</Color>";
}

// Whether every piece occurs in `text`, one after the other.
::testing::AssertionResult HasInOrder(const std::string& text, const std::vector<std::string>& pieces,
                                      const TextContext& texts) {
    std::size_t from = 0;
    for (const std::string& piece : pieces) {
        const std::string expected = Expand(piece, texts);
        const std::size_t found = text.find(expected, from);
        if (found == std::string::npos) {
            return ::testing::AssertionFailure() << "no \"" << expected << "\" after position " << from << " in \""
                                                 << text << "\"";
        }
        // The next search starts behind this match, which enforces the order and keeps equal
        // pieces apart: the pieces "60", "60" need two places in the text.
        from = found + expected.size();
    }
    return ::testing::AssertionSuccess();
}

// An unknown name gives an empty record and not a null pointer, so a wrong name in a case table is
// reported here, by name.
const TableRecord& Building(std::string_view name) {
    const TableRecord& record = BlockStaticData::FindBigBuildingData(name);
    EXPECT_FALSE(record.Empty()) << name;
    return record;
}

const TableRecord& Facility(std::string_view name) {
    const TableRecord* record = tables::QuickFacilityData::Find(name);
    EXPECT_NE(record, nullptr) << name;
    return *record;
}

// Whether `text` has one line per group, each line holding every piece of its group in any
// order: the languages order the words of a sentence differently.
::testing::AssertionResult HasLines(const std::string& text, const std::vector<std::vector<std::string>>& lines,
                                    const TextContext& texts) {
    std::vector<std::string> shown;
    // Splits at '\n' and keeps empty lines. A text without a line break is one line, and so is an
    // empty text, so a case needs at least one group.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        shown.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    // Checked before the pieces so that an empty group still has a meaning: its line has to exist,
    // whatever it says. It also keeps the index below within `shown`.
    if (shown.size() != lines.size()) {
        return ::testing::AssertionFailure() << shown.size() << " lines in \"" << text << "\"";
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const std::string& piece : lines[i]) {
            // Each search starts at the front of the line, unlike in HasInOrder, so the pieces may
            // come in any order and two of them may match the same place.
            if (shown[i].find(Expand(piece, texts)) == std::string::npos) {
                return ::testing::AssertionFailure() << "line " << i + 1 << " lacks \"" << Expand(piece, texts)
                                                     << "\" in \"" << text << "\"";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// One building as described on one page. The page belongs to the case because it decides whether
// the income is filled in: SmallBank appears twice, with 15000 on "Unique" and with "{Num}" left
// standing on "Edu".
struct DescriptionCase {
    const char* building;
    const char* page;
    const char* chinese;                           // the whole text in Simplified Chinese
    std::vector<std::vector<std::string>> lines;  // what each line shows in every language
};

TEST(BuildingDescription, RealBuildingsInEveryLanguage) {
    // The Chinese sentence is itself the key, so Expand finds the wording of each language through
    // it.
    const std::string upkeep = "red:[建造得越多，维护费越高。]";
    // Figures that languages shorten differently are given by the digits they share: "15" is found
    // in both 15000 and 15K, and "58" in both 58万 and 580K. Where a line has two coloured effects,
    // as for StreetPark, both stand in one piece, which also fixes their order and the blank
    // between them.
    const DescriptionCase cases[] = {
        {"PrimarySchool", "Edu",
         "为覆盖范围内的住宅区提供小学教育，是低财富办公出现的必须建筑。范围外的住宅区无法就读。"
         "\n<Color=#DA7B6B>建造得越多，维护费越高。</Color>\n【影响范围 4】<Color=#6BDA7C>地价+30</Color>",
         {{}, {upkeep}, {"【[影响范围] 4】", "green:[地价]_+30"}}},
        {"ThermalPowSta", "Energy",
         "就业率100%时，每月生产15000<Color=#35B0DD>供电</Color>。\n【影响范围 2】<Color=#DA7B6B>污染+150</Color>",
         {{"15000", "blue:[Eletric]"}, {"【[影响范围] 2】", "red:[污染]_+150"}}},
        {"StreetPark", "Environment",
         "提供1点公园值\n<Color=#DA7B6B>建造得越多，维护费越高。</Color>"
         "\n【影响范围 5】<Color=#6BDA7C>公园+1</Color><Color=#6BDA7C> 地价+30</Color>",
         {{"[提供1点公园值]"}, {upkeep}, {"【[影响范围] 5】<Color=#6BDA7C>[Park]_+1</Color><Color=#6BDA7C> [地价]_+30</Color>"}}},
        {"Refinery", "Industry",
         "就业率100%时，每月生产2600<Color=#35B0DD>燃油</Color>。"
         "\n<Color=#6BDA7C>中科技工业区</Color>(及以上)每生产5000商品，可建造数量+1。"
         "\n【影响范围 2】<Color=#DA7B6B>污染+120</Color>",
         {{"2600", "blue:[Fuel]"}, {"green:[MidMan]", "5000"}, {"【[影响范围] 2】", "red:[污染]_+120"}}},
        {"SmallBank", "Unique",
         "就业率100%时，每月产生15000收入。\n<Color=#6BDA7C>低财富商业区</Color>(及以上)每拥有30000商业，可建造数量+1。"
         "\n<Color=#DA7B6B>建造时地价不低于150。</Color>\n【影响范围 3】<Color=#6BDA7C>地价+100</Color>",
         {{"15"}, {"green:[LowCom]", "30000"}, {"<Color=#DA7B6B>", "150"}, {"【[影响范围] 3】", "green:[地价]_+100"}}},
        {"WaterTower", "Energy", "就业率100%时，每月生产5000<Color=#35B0DD>供水</Color>。受到污染将无法供水。",
         {{"5000", "blue:[Water]", "[受到污染将无法供水。]"}}},
        {"NuclearPowSta", "Energy",
         "就业率100%时，每月生产60000<Color=#35B0DD>供电</Color>。\n【影响范围 3】周围3格的市长评分降为0，地价下降75%",
         {{"60000", "blue:[Eletric]"}, {"【[影响范围] 3】", "75"}}},
        {"FishingPier", "Industry",
         "就业率100%时，每月生产1000<Color=#35B0DD>海鲜</Color>。必须建在<Color=#6BDA7C>海滨</Color>旁边。"
         "每邻接1个<Color=#6BDA7C>海滨</Color>，产量+10%（最大30%）。<Color=#DA7B6B>受到污染时产量会减少。</Color>",
         {{"1000", "blue:[Seafood]", "green:[Seaside]", "red:[受到污染时产量会减少。]"}}},
        {"IronMine", "Industry",
         "就业率100%时，每月生产2000<Color=#35B0DD>铁</Color>。必须建在拥有铁资源的地块。"
         "\n【影响范围 2】<Color=#DA7B6B>污染+100</Color>",
         {{"2000", "blue:[Iron]"}, {"【[影响范围] 2】", "red:[污染]_+100"}}},
        {"WindPowerStation", "Energy",
         "就业率100%时，每月生产3000<Color=#35B0DD>供电</Color>。<Color=#6BDA7C>靠近海边产量+50%，靠近山地产量+30%。</Color>",
         {{"3000", "blue:[Eletric]", "green:[靠近海边产量+50%，靠近山地产量+30%。]"}}},
        {"MonumentTower", "Environment",
         "在影响范围内提升地价的同时，全城地价额外+300。"
         "\n【影响范围 5】<Color=#6BDA7C>公园+3</Color><Color=#6BDA7C> 地价+300</Color>",
         {{}, {"【[影响范围] 5】<Color=#6BDA7C>[Park]_+3</Color><Color=#6BDA7C> [地价]_+300</Color>"}}},
        {"SpiralTower", "Unique",
         "就业率100%时，每月产生58万收入。\n<Color=#35B0DD>CBD专区的岗位提升效果，额外增加10%。</Color>"
         "\n<Color=#DA7B6B>建造时地价不低于5800。</Color>\n【影响范围 4】<Color=#6BDA7C>地价+1000</Color>",
         {{"58"}, {"blue:[CBD专区的岗位提升效果，额外增加10%。]"}, {"5800"}, {"【[影响范围] 4】", "green:[地价]_+1000"}}},
        // A building that may stand only once has no build-limit line.
        {"QuillmoorBank", "Unique",
         "就业率100%时，每月产生10万收入。\n<Color=#DA7B6B>建造时地价不低于1000。</Color>"
         "\n【影响范围 4】<Color=#6BDA7C>地价+600</Color>",
         {{"10"}, {"1000"}, {"【[影响范围] 4】", "green:[地价]_+600"}}},
        {"LowRes", "FuncArea", "提供低财富工作人口，需要低财富商业。", {{"[提供低财富工作人口，需要低财富商业。]"}}},
        // Only the industry and unique pages fill in the income.
        {"SmallBank", "Edu",
         "就业率100%时，每月产生{Num}收入。\n<Color=#6BDA7C>低财富商业区</Color>(及以上)每拥有30000商业，可建造数量+1。"
         "\n<Color=#DA7B6B>建造时地价不低于150。</Color>\n【影响范围 3】<Color=#6BDA7C>地价+100</Color>",
         {{"{Num}"}, {}, {}, {}}},
    };
    for (const DescriptionCase& c : cases) {
        const TableRecord& record = Building(c.building);
        EXPECT_EQ(GetBuildingInfo(record, c.page, In("SC"), Registry()), c.chinese) << c.building;
        // The exact wording is compared in Simplified Chinese only. For the other languages the
        // number of lines, the figures, the colours and the keyed names are enough to show a lost
        // or misplaced part.
        for (const std::string_view language : kLanguageCodes) {
            const TextContext texts = In(language);
            EXPECT_TRUE(HasLines(GetBuildingInfo(record, c.page, texts, Registry()), c.lines, texts))
                << c.building << " in " << language;
        }
    }
}

TEST(BuildingDescription, ShortFiguresFollowTheLanguage) {
    struct Case {
        const char* building;
        const char* language;
        const char* income;
    };
    // The same income is written by the habit of each language: 580000 is 580K in English but 58
    // of the unit 万 in Traditional Chinese, and Japanese writes 15000 in full. Only "58[万]" holds
    // a key; Expand leaves the other figures as they are.
    const Case cases[] = {
        {"SmallBank", "EN", "15K"}, {"SmallBank", "DE", "15K"},   {"SmallBank", "JP", "15000"},
        {"SpiralTower", "EN", "580K"}, {"SpiralTower", "TC", "58[万]"}, {"QuillmoorBank", "DE", "100K"},
    };
    for (const Case& c : cases) {
        const TextContext texts = In(c.language);
        const std::string text = GetBuildingInfo(Building(c.building), "Unique", texts, Registry());
        // The expected sentence is made from the building's own description in that language, with
        // only the figure put in, so the case table needs no wording.
        const std::string sentence =
            ReplaceAll(texts.T(Building(c.building).Text("Description")), "{Num}", Expand(c.income, texts));
        // The line break is part of the check: the sentence has to be the whole first line, and
        // each of these buildings has a further line after it.
        EXPECT_TRUE(text.starts_with(sentence + "\n")) << c.building << " in " << c.language << ": " << text;
    }
}

// Every catalogue record on its own page, in every language: nothing left to fill and no text
// key without a row. The unit letters of short numbers are shown as they are.
TEST(BuildingDescription, EveryCatalogueRecordComposesFully) {
    // A short number asks the lookup for its unit letter as if it were a key, so these letters
    // turn up among the missing ones. A language need not use all three, hence a subset and not an
    // equal list.
    const std::vector<std::string> unitsShownAsTheyAre{"K", "M", "B"};
    for (const std::string_view language : kLanguageCodes) {
        // A new lookup for each language, so that a missing key is reported for the language that
        // lacks it.
        TextLookup lookup(GeneratedTextTables());
        const TextContext texts(lookup, language);
        tables::BigBuildStaticData::ForEachRecord([&](const TableRecord& record) {
            // The record's own type has to serve as the page, since a page that does not fill in
            // the income would leave "{Num}" in the text and fail the check below.
            const std::string text = GetBuildingInfo(record, record.Text("Type"), texts, Registry());
            EXPECT_EQ(text.find('{'), std::string::npos) << record.Text("Name") << " in " << language << ": " << text;
        });
        EXPECT_THAT(lookup.Missing(), ::testing::IsSubsetOf(unitsShownAsTheyAre)) << language;
    }
}

// `facility` chooses both the table the record is read from and the flag given to
// GeneraEffectText, which adds the commute time for facilities alone.
struct EffectCase {
    const char* name;
    bool facility;
    const char* chinese;
    std::vector<std::string> pieces;
};

// The parts of an effect line keep the same order in each language, unlike the words of a
// description, so the pieces are checked with HasInOrder.
TEST(EffectLine, RealBuildingsAndFacilitiesInEveryLanguage) {
    const EffectCase cases[] = {
        {"Police", false, "警察局影响: <Color=#6BDA7C>安全+5</Color><Color=#6BDA7C> 地价+25</Color>",
         {"[Police]", "green:[Safe]_+5", "green: [地价]_+25"}},
        {"PrimarySchool", false, "小学影响: <Color=#6BDA7C>地价+30</Color>", {"[PrimarySchool]", "green:[地价]_+30"}},
        {"ThermalPowSta", false, "火力发电厂影响: <Color=#DA7B6B>污染+150</Color>",
         {"[ThermalPowSta]", "red:[污染]_+150"}},
        {"StreetPark", false, "街边公园影响: <Color=#6BDA7C>公园+1</Color><Color=#6BDA7C> 地价+30</Color>",
         {"[StreetPark]", "green:[Park]_+1", "green: [地价]_+30"}},
        {"Refinery", false, "炼油厂影响: <Color=#DA7B6B>污染+120</Color>", {"[Refinery]", "red:[污染]_+120"}},
        {"SubwayStation", false, "地铁站影响: <Color=#6BDA7C>交通+21</Color><Color=#6BDA7C> 地价+100</Color>",
         {"[SubwayStation]", "green:[Traffic]_+21", "green: [地价]_+100"}},
        // Commute time stands after the land price, uncoloured, one blank between them.
        {"BusStation", true, "公交站影响: <Color=#6BDA7C>地价+5</Color> 通勤时间-2",
         {"[BusStation]", "green:[地价]_+5", " [通勤时间]_-2"}},
        {"MetroStation", true, "地铁口影响: <Color=#6BDA7C>地价+30</Color> 通勤时间-8",
         {"[MetroStation]", "green:[地价]_+30", " [通勤时间]_-8"}},
        {"Jiaoyuju", true, "教育局影响: <Color=#6BDA7C>地价+50</Color>", {"[Jiaoyuju]", "green:[地价]_+50"}},
    };
    for (const EffectCase& c : cases) {
        const TableRecord& record = c.facility ? Facility(c.name) : Building(c.name);
        // A line is made in two steps: GeneraEffectText joins the coloured figures of the record,
        // and ComposedEffectLine puts the translated name in front of them.
        const auto line = [&](const TextContext& texts) {
            return ComposedEffectLine(c.name, GeneraEffectText(record, c.facility, texts), texts);
        };
        EXPECT_EQ(line(In("SC")), c.chinese) << c.name;
        for (const std::string_view language : kLanguageCodes) {
            const TextContext texts = In(language);
            const std::string text = line(texts);
            EXPECT_TRUE(HasInOrder(text, c.pieces, texts)) << c.name << " in " << language;
            // HasInOrder would accept other text before the name; this check ties the translated
            // opening to the start of the line.
            EXPECT_TRUE(text.starts_with(ReplaceAll(texts.T("{BuildingName}影响: "), "{BuildingName}", texts.T(c.name))))
                << c.name << " in " << language;
        }
    }
    EXPECT_EQ(GeneraEffectText(Building("Police"), false, In("EN")),
              "<Color=#6BDA7C>Safety +5</Color><Color=#6BDA7C> Land Price +25</Color>")
        << "English puts a blank between a name and its figure";
}

// Records the tables do not hold: one figure of each kind alone, and a broken record.
TEST(EffectLine, FiguresOfEachKindAlone) {
    using tables::TableEntry;
    using tables::TableValue;
    // TrafficTime has to stay the last entry, because the record without traffic further down is
    // made by cutting off the end of this list.
    const auto figures = [](float effect, float land, float pollution, float traffic) {
        return std::vector<TableEntry>{{"EffectName", TableValue::Text("Safe")},
                                       {"Effect", TableValue::Float32(effect)},
                                       {"LandValueEffect", TableValue::Float32(land)},
                                       {"PollutionEffect", TableValue::Float32(pollution)},
                                       {"TrafficTime", TableValue::Float32(traffic)}};
    };
    const auto commuteOnly = figures(0, 0, 0, -8);
    EXPECT_EQ(GeneraEffectText(TableRecord(commuteOnly), true, In("EN")), "Commute Time -8")
        << "a line of commute time alone has no separator";
    EXPECT_EQ(GeneraEffectText(TableRecord(commuteOnly), false, In("EN")), "") << "buildings have no commute part";
    const auto cleaner = figures(0, 0, -20, 0);
    // The colour goes with the kind of figure and not with its sign: pollution that falls by 20 is
    // still red, just as a safety of -3 is still green below.
    EXPECT_EQ(GeneraEffectText(TableRecord(cleaner), false, In("SC")), "<Color=#DA7B6B>污染-20</Color>");
    // All four figures at once show the order: effect, land price, pollution, commute time. The
    // blank between two parts stands inside the tag of the later one; commute time has no tag, so
    // its blank is bare.
    const auto all = figures(-3, 10, 40, 2);
    EXPECT_EQ(GeneraEffectText(TableRecord(all), true, In("SC")),
              "<Color=#6BDA7C>安全-3</Color><Color=#6BDA7C> 地价+10</Color><Color=#DA7B6B> 污染+40</Color> 通勤时间+2");
    // A figure of zero is left out altogether, so four zeros give an empty text and not a row of
    // "+0".
    const auto none = figures(0, 0, 0, 0);
    EXPECT_EQ(GeneraEffectText(TableRecord(none), true, In("SC")), "");

    // An absent column is not the same as a zero: this record has no PollutionEffect, and
    // composing it throws where a pollution of 0 would just show nothing.
    const std::vector<TableEntry> noPollution{{"Effect", TableValue::Float32(0)},
                                              {"LandValueEffect", TableValue::Float32(0)}};
    EXPECT_THROW(GeneraEffectText(TableRecord(noPollution), false, In("SC")), tables::TableReadError);
    const auto facilityWithoutTraffic = figures(0, 5, 0, 0);
    // Drops TrafficTime, which a facility must have. The throw shows that the land price of 5 is
    // not handed back as half a line.
    const std::vector<TableEntry> noTraffic(facilityWithoutTraffic.begin(), facilityWithoutTraffic.end() - 1);
    EXPECT_THROW(GeneraEffectText(TableRecord(noTraffic), true, In("SC")), tables::TableReadError);
}

// Keeps the order in which the table yields its entries, so comparing the result checks the order
// as well as the names.
std::vector<std::string> Names(const EffectTooltipTable& table) {
    std::vector<std::string> names;
    for (const auto& [name, tooltip] : table.Entries()) {
        names.push_back(name);
    }
    return names;
}

// The zone table is built from the game's rules and one language. Its names are compared as a
// whole list, the buildings first and the named effects after them, so an entry added, lost or
// moved fails; icons and texts are then checked on samples.
TEST(EffectTooltips, TheZoneTableOfTheGame) {
    const EffectTooltipTable table = BuildZoneEffectTable(GameTextRules(), In("EN"));
    const std::vector<std::string> buildings{
        "ThermalPowSta", "Sawmill",        "IronMine",      "SiliconMine",      "OilWell",          "FurnitureFactory",
        "Refinery",      "SteelWorks",     "ChipFactory",   "CellphoneFactory", "CarFatory",        "Police",
        "BigPolice",     "Xiaofangju",     "BigXiaofangju", "Hospital",         "BigHospital",      "PrimarySchool",
        "BigPrimarySchool", "MiddleSchool", "BigMiddleSchool", "University",    "HugePrimarySchool", "HugeMiddleSchool",
        "BusStop",       "SubwayStation",  "StreetPark",    "LeisurePark",      "TechnologyPark",   "MonumentTower",
        "SmallBank",     "JewelryFirm",    "MediaCenter",   "HighTechTower",    "QuillmoorBank",    "FinancialCenter",
        "TechBuilding",  "GlobalCenter",   "CloudTower",    "FirmamentTower",   "DiamondTower",     "SpiralTower"};
    std::vector<std::string> expected = buildings;
    for (const char* name :
         {"LowMan", "MidMan", "ResRace1", "ComRace1", "ManRace1", "OfficeRace1", "ResRace2", "ComRace2", "ManRace2",
          "OfficeRace2", "ResRace3", "ComRace3", "ManRace3", "OfficeRace3", "ResRace4", "ComRace4", "ManRace4",
          "OfficeRace4", "BesideSea", "BesideMountain", "FishingPierBonus", "SawmillBonus", "CommunityStreet",
          "CreativePark", "TradeArea", "LuxuryCom", "LuxuryRes", "FisheryArea", "ForestryArea", "AgricultureArea",
          "MineArea", "SiMineArea", "OilArea", "CellPhoneArea", "CarArea", "InnovationValley", "CBD", "FarmPollution",
          "Gov", "ResearchLab", "TradeCenter", "MonumentTowerAll"}) {
        expected.emplace_back(name);
    }
    EXPECT_EQ(Names(table), expected);

    // A null `text` means that only the icon is checked for that name.
    struct Case {
        const char* name;
        const char* icon;
        const char* text;
    };
    // "{LabNum}" and "{MonumentTowerNum}" are still in the expected texts, as the table is built
    // without these figures. The Chinese lines are expected even though the table is built for
    // English: building it does not translate them.
    const Case cases[] = {
        {"Police", "Building/Police",
         "Police Station effect: <Color=#6BDA7C>Safety +5</Color><Color=#6BDA7C> Land Price +25</Color>"},
        {"LowMan", "Building/Man1_1", nullptr},
        {"MidMan", "Building/Man2_1", nullptr},
        {"OfficeRace3", "Icon/BigMap/Star", nullptr},
        {"SawmillBonus", "Map/Mountain", nullptr},
        {"FishingPierBonus", "Map/Seaside", nullptr},
        {"BesideSea", "Map/Sea", "一线海景，地价+50%"},
        {"CommunityStreet", "Icon/BigMap/Star", "社区商业街: 税收+200"},
        {"CreativePark", "Icon/BigMap/Star", "创意园区: 税收+600"},
        {"ResearchLab", "Building/ResearchLab", "研究所影响，地价+{LabNum}"},
        {"MonumentTowerAll", "Building/MonumentTower", "纪念碑塔全局影响，<Color=#6BDA7C>地价+{MonumentTowerNum}</Color>"},
    };
    for (const Case& c : cases) {
        const EffectTooltip* tooltip = table.Find(c.name);
        ASSERT_NE(tooltip, nullptr) << c.name;
        EXPECT_EQ(tooltip->iconPath, c.icon) << c.name;
        if (c.text != nullptr) {
            EXPECT_EQ(tooltip->effectText, c.text) << c.name;
        }
    }
    // An absent name gives null and not an empty tooltip. Being a building is not enough for an
    // entry: NuclearPowSta and LowRes have descriptions but no line here.
    for (const char* absent : {"HighMan", "Farm", "NuclearPowSta", "LowRes", "SmallCBD", "SuperCBD"}) {
        EXPECT_EQ(table.Find(absent), nullptr) << absent;
    }
}

// Fixes the number of each effect as well as its name, so reordering the enumerators or renaming
// one shows up here.
TEST(EffectTooltips, SpecialEffectsByValueNameAndNearFigure) {
    struct Case {
        GuihuaSpecialEffectEnum effect;
        int32_t value;
        const char* name;
    };
    const Case cases[] = {
        {GuihuaSpecialEffectEnum::NearRes, 0, "NearRes"},       {GuihuaSpecialEffectEnum::NearCom, 1, "NearCom"},
        {GuihuaSpecialEffectEnum::NearMan, 2, "NearMan"},       {GuihuaSpecialEffectEnum::NearOffice, 3, "NearOffice"},
        {GuihuaSpecialEffectEnum::NearFarm, 4, "NearFarm"},     {GuihuaSpecialEffectEnum::BigPark, 5, "BigPark"},
        {GuihuaSpecialEffectEnum::Gov, 6, "Gov"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.effect), c.value) << c.name;
        EXPECT_EQ(NameOf(c.effect), c.name);
    }
    // The city hall's special effect is the effect name the zone table keys its line under.
    EXPECT_NE(BuildZoneEffectTable(GameTextRules(), In("EN")).Find(NameOf(GuihuaSpecialEffectEnum::Gov)), nullptr);
    EXPECT_EQ(GuihuaEffectData::NearValueAdd, 5.0f);
}

TEST(EffectTooltips, ComposedZoneLinesInEveryLanguage) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
    };
    // Zone bonuses are written without the '_' of effect lines: in "[税收]+25%" the sign follows the
    // name directly in each language, English included. SawmillBonus keeps "{Value}" in the
    // finished table.
    const Case cases[] = {
        {"LowMan", {"[LowMan]", "60", "60"}},
        {"MidMan", {"[MidMan]", "30", "30"}},
        {"ComRace2", {"[ComRace2]", "2"}},
        {"OfficeRace4", {"[OfficeRace4]", "4"}},
        {"SawmillBonus", {"[Mountain]", "{Value}"}},
        {"TradeArea", {"[TradeArea]: [税收]+25%"}},
        {"MineArea", {"[MineArea]: [产量]+20%"}},
        {"CBD", {"[CBD]: [税收]+40%", "[工作岗位]+40%"}},
    };
    for (const std::string_view language : kLanguageCodes) {
        const TextContext texts = In(language);
        const EffectTooltipTable table = BuildZoneEffectTable(GameTextRules(), texts);
        for (const Case& c : cases) {
            const EffectTooltip* tooltip = table.Find(c.name);
            ASSERT_NE(tooltip, nullptr) << c.name;
            EXPECT_TRUE(HasInOrder(tooltip->effectText, c.pieces, texts)) << c.name << " in " << language;
        }
        // Only the terrain is put into the sentence, here the mountain; the rest of the sentence
        // has to stay as the language has it.
        EXPECT_EQ(table.Find("SawmillBonus")->effectText,
                  ReplaceAll(texts.T(kTerrainBonusKey), "{NeedTerrianType}", texts.T("Mountain")));
    }
    // Two bonuses are joined by the comma of the language: the full-width one in Chinese, a comma
    // and a blank in English.
    EXPECT_EQ(BuildZoneEffectTable(GameTextRules(), In("SC")).Find("InnovationValley")->effectText,
              In("SC").T("InnovationValley") + ": 税收+25%，工作岗位+25%");
    EXPECT_EQ(BuildZoneEffectTable(GameTextRules(), In("EN")).Find("InnovationValley")->effectText,
              In("EN").T("InnovationValley") + ": " + In("EN").T("税收") + "+25%, " + In("EN").T("工作岗位") + "+25%");
}

TEST(EffectTooltips, TheFacilityTableOfTheGame) {
    const EffectTooltipTable table = BuildFacilityEffectTable(In("SC"));
    // The whole list again, so a facility added to the table or taken out of it fails here.
    EXPECT_EQ(Names(table), (std::vector<std::string>{"Jiaoyuju", "Guotuziyuanju", "Jiaotongju", "Gonggongshiyeju",
                                                      "BusStation", "MetroStation", "Tunnel"}));
    EXPECT_EQ(table.Find("Gonggongshiyeju")->iconPath, "Icon/BigMap/Star");
    EXPECT_EQ(table.Find("MetroStation")->iconPath, "Icon/BigMap/MetroStation");
    EXPECT_EQ(table.Find("Tunnel")->iconPath, "Icon/BigMap/Tunnel");
    // This line is a plain sentence, with neither the facility's name nor a figure in it.
    EXPECT_EQ(table.Find("Tunnel")->effectText, "可通过山体");
    EXPECT_EQ(table.Find("Matou"), nullptr);
}

// Takes one context from English to German. The language setting is written before each
// RebuildEffectTooltips, which composes both tables for the language set at that moment; without
// the second call the tables would still show English lines.
TEST(EffectTooltips, ALanguageSwitchRebuildsBuildingAndFacilityLines) {
    // The settings, the current language and both tooltip tables are reached through this one
    // context, so the test leaves no language behind for others.
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    game::SettingsOf(context).Language = "EN";
    RebuildEffectTooltips(context);
    // Kept across the switch on purpose: the rebuild has to put new tables in place and leave
    // these alive and unchanged, or a holder would see its lines change or vanish.
    const auto englishBuildings = GuihuaEffectData::Data(context);
    const auto englishFacilities = FacilitiesEffectData::Data(context);
    const std::string englishDescription =
        GetBuildingInfo(Building("Refinery"), "Industry", LanguageOf(context).Current(), Registry());
    game::SettingsOf(context).Language = "DE";
    RebuildEffectTooltips(context);
    const std::string germanDescription =
        GetBuildingInfo(Building("Refinery"), "Industry", LanguageOf(context).Current(), Registry());

    // These contexts come from In() and not from the game context, so the expected lines do not
    // depend on the switch being tested.
    const TextContext english = In("EN");
    const TextContext german = In("DE");
    // Composes a line directly from the record, the same way for both languages, to compare with
    // what the tables hold.
    const auto line = [](const TextContext& texts, std::string_view name, const TableRecord& record, bool facility) {
        return ComposedEffectLine(name, GeneraEffectText(record, facility, texts), texts);
    };
    EXPECT_EQ(GuihuaEffectData::Data(context)->Find("Police")->effectText,
              line(german, "Police", Building("Police"), false));
    EXPECT_EQ(FacilitiesEffectData::Data(context)->Find("BusStation")->effectText,
              line(german, "BusStation", Facility("BusStation"), true));
    // A zone bonus is rebuilt too, although it comes from the rules and not from a building's
    // record.
    EXPECT_EQ(GuihuaEffectData::Data(context)->Find("CBD")->effectText,
              german.T("CBD") + ": " + german.T("税收") + "+40%, " + german.T("工作岗位") + "+40%");
    // Tables handed out before the switch keep their lines.
    EXPECT_EQ(englishBuildings->Find("Police")->effectText, line(english, "Police", Building("Police"), false));
    EXPECT_EQ(englishFacilities->Find("BusStation")->effectText, line(english, "BusStation", Facility("BusStation"), true));
    // Shows that the two languages really differ in this line; if they were equal, the checks
    // above would pass without any rebuild.
    EXPECT_NE(englishFacilities->Find("BusStation")->effectText,
              FacilitiesEffectData::Data(context)->Find("BusStation")->effectText);

    // The descriptions are composed on request from the current language and are not kept in the
    // tooltip tables, so they are compared separately.
    EXPECT_EQ(englishDescription, GetBuildingInfo(Building("Refinery"), "Industry", english, Registry()));
    EXPECT_EQ(germanDescription, GetBuildingInfo(Building("Refinery"), "Industry", german, Registry()));
    EXPECT_NE(englishDescription, germanDescription);
}

}  // namespace
}  // namespace veltrane::localisation
