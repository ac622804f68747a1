/*
 * Feeds small language tables to CheckTextTables and looks for expected wording among the faults
 * it returns. The Tables helper keeps the row order and the texts by language, records omissions,
 * swaps and renamed columns, and applies these when Faults() builds the input. Tests change a
 * helper first, then call Faults() and filter the result with Matching or a gmock matcher. Most
 * expectations concern chosen rows or words, so unrelated faults in the list do not fail them.
 */
#include "localisation/text_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace veltrane::localisation {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Five small tables built row by row; each case spoils one thing and looks for its fault.
class Tables {
public:
    // The codes must be in place before the first Row call, because Row assigns texts to languages
    // by their position in codes_.
    Tables() {
        for (const char* code : {"SC", "TC", "EN", "DE", "JP"}) {
            codes_.push_back(code);
        }
        Row("新游戏", {"新游戏", "新遊戲", "New Game", "Neues Spiel", "ニューゲーム"});
        // This row and the next have positions 1 and 2, which the order cases swap. The pair also
        // shows that a key may differ from its Chinese text: "Eletric" displays 供电, the same text
        // as the key after it.
        Row("Eletric", {"供电", "供電", "Power", "Strom", "電力"});
        Row("供电", {"供电", "供電", "Power Supply", "Stromversorgung", "電力供給"});
        Row("花费 {Cost}", {"花费 {Cost}", "花費 {Cost}", "Cost {Cost}", "Kosten {Cost}", "費用 {Cost}"});
        Row("{BuildingName}影响: ", {"{BuildingName}影响: ", "{BuildingName}影響: ", "{BuildingName} effects: ",
                                     "Wirkung von {BuildingName}: ", "{BuildingName}の効果: "});
        // The German text is empty on purpose; the tests expect this to be accepted for German but
        // reported for English.
        Row("让游戏时间流动", {"让游戏时间流动", "讓遊戲時間流動", "Unpause the Game", "", "時間を進める"});
        // The German text holds U+202F between digit and percent sign; the cases below replace it
        // with a plain blank or with nothing.
        Row("税率", {"税率", "稅率", "Tax rate", "Steuersatz 5\u202F%", "税率"});
        Row("PrivacyText", {"Veltrane<br>隐私", "Veltrane<br>隱私", "Veltrane<br>Privacy", "Veltrane<br>Datenschutz",
                            "Veltrane<br>プライバシー"});
    }

    // Texts are given in the order SC, TC, EN, DE, JP, and there must be at least five, since the
    // loop reads one per code without checking the length. A new key goes to the end of the order;
    // repeating a key would list its row twice, both times with the later texts.
    void Row(const std::string& key, std::vector<std::string> texts) {
        keys_.push_back(key);
        for (std::size_t i = 0; i < codes_.size(); ++i) {
            texts_[codes_[i]][key] = texts[i];
        }
    }
    // Replaces a text without touching keys_, so a key that no Row call has added would not appear
    // in the built tables.
    void Set(const std::string& code, const std::string& key, const std::string& text) { texts_[code][key] = text; }
    // The text stays in texts_; the row is merely skipped for this language when the tables are
    // built.
    void Drop(const std::string& code, const std::string& key) { dropped_[code].push_back(key); }
    // Positions count from 0 in keys_, before dropped rows are left out, and both must exist when
    // Faults() runs. A second swap for the same language replaces the first.
    void Swap(const std::string& code, std::size_t a, std::size_t b) { swapped_[code] = {a, b}; }
    // Changes just the code passed to the checker; texts, drops and swaps are still found under
    // the old code.
    void RenameColumn(const std::string& from, const std::string& to) { renamed_[from] = to; }

    // Starts from empty output each time, so a test may call it, change a text and call it again
    // without rows piling up.
    std::vector<std::string> Faults() {
        entries_.clear();
        data_.clear();
        entries_.resize(codes_.size());
        for (std::size_t i = 0; i < codes_.size(); ++i) {
            const std::string& code = codes_[i];
            // Begins as the identity order. Swap("DE", 1, 2) then turns 0, 1, 2, 3 into 0, 2, 1,
            // 3, which puts "供电" ahead of "Eletric" in the German table alone.
            std::vector<std::size_t> order(keys_.size());
            for (std::size_t k = 0; k < order.size(); ++k) {
                order[k] = k;
            }
            if (const auto swap = swapped_.find(code); swap != swapped_.end()) {
                std::swap(order[swap->second.first], order[swap->second.second]);
            }
            for (const std::size_t k : order) {
                const std::string& key = keys_[k];
                // Indexing the map adds an empty list for a language without drops, so the search
                // below needs no special case.
                const auto& dropped = dropped_[code];
                if (std::find(dropped.begin(), dropped.end(), key) == dropped.end()) {
                    entries_[i].push_back({key, texts_[code][key]});
                }
            }
        }
        // A second pass, so the rows of a language are complete before they are put into data_.
        // Both containers are members and outlive the check.
        for (std::size_t i = 0; i < codes_.size(); ++i) {
            const auto renamed = renamed_.find(codes_[i]);
            data_.push_back({renamed != renamed_.end() ? renamed->second : codes_[i], entries_[i]});
        }
        return CheckTextTables(data_).faults;
    }

private:
    std::vector<std::string> codes_;
    std::vector<std::string> keys_;
    // Language code first, then key. The inner map sorts its keys, so the row order has to come
    // from keys_.
    std::map<std::string, std::map<std::string, std::string>> texts_;
    std::map<std::string, std::vector<std::string>> dropped_;
    std::map<std::string, std::pair<std::size_t, std::size_t>> swapped_;
    std::map<std::string, std::string> renamed_;
    std::vector<std::vector<TextEntry>> entries_;
    std::vector<TextTableData> data_;
};

// Keeps the faults that contain the part as an exact, case-sensitive substring, in their original
// order. An empty result means that no fault mentions it.
std::vector<std::string> Matching(const std::vector<std::string>& faults, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& fault : faults) {
        if (fault.find(part) != std::string::npos) {
            found.push_back(fault);
        }
    }
    return found;
}

TEST(TextCheck, ASoundRowRaisesNothing) {
    Tables tables;
    const auto faults = tables.Faults();
    // The quotes are part of the search, so "供电" matches a whole quoted key and not a longer one
    // containing it. The last entry gives just the end of its key, including the trailing blank.
    for (const char* key : {"\"Eletric\"", "\"供电\"", "\"花费 {Cost}\"", "\"PrivacyText\"", "\"税率\"",
                            "\"让游戏时间流动\"", "影响: \""}) {
        EXPECT_THAT(Matching(faults, key), ::testing::IsEmpty()) << key;
    }
    EXPECT_THAT(Matching(faults, "order"), ::testing::IsEmpty());
}

// Each case makes one change and names a piece of the fault it must cause, often with the language
// and key in front so that a similar fault elsewhere cannot satisfy it.
TEST(TextCheck, ReportsEachSpoiledRow) {
    struct Case {
        const char* what;
        std::function<void(Tables&)> spoil;
        const char* fault;
    };
    // A fault can be reported against another language than the one changed: dropping a row from
    // SC makes that row extra in TC, because SC is the reference.
    const Case cases[] = {
        {"a missing row", [](Tables& t) { t.Drop("JP", "供电"); }, "JP: no row for \"供电\""},
        {"an extra row", [](Tables& t) { t.Drop("SC", "供电"); }, "TC: extra row \"供电\" that SC lacks"},
        {"another order", [](Tables& t) { t.Swap("DE", 1, 2); }, "DE: row order differs from SC"},
        {"a lost placeholder", [](Tables& t) { t.Set("EN", "花费 {Cost}", "Cost"); },
         "EN \"花费 {Cost}\": placeholders none, the SC text has {Cost}"},
        {"a renamed placeholder", [](Tables& t) { t.Set("TC", "花费 {Cost}", "花費 {cost}"); }, "placeholders {cost}"},
        {"a repeated placeholder", [](Tables& t) { t.Set("JP", "花费 {Cost}", "{Cost} {Cost}"); },
         "placeholders {Cost} {Cost}"},
        {"a raw line feed", [](Tables& t) { t.Set("DE", "Eletric", "Strom\nnetz"); }, "raw line feed"},
        {"an empty text", [](Tables& t) { t.Set("EN", "Eletric", ""); }, "EN \"Eletric\": empty text"},
        {"an empty Chinese text", [](Tables& t) { t.Set("SC", "新游戏", ""); }, "SC \"新游戏\": empty text"},
        {"unbalanced bold", [](Tables& t) { t.Set("JP", "Eletric", "<b>電力"); }, "unbalanced <b> tags"},
        {"a lower-case colour tag", [](Tables& t) { t.Set("EN", "Eletric", "<color=#6BDA7C>Power</Color>"); },
         "colour tags"},
        {"a short colour", [](Tables& t) { t.Set("EN", "Eletric", "<Color=#6BD>Power</Color>"); }, "colour tags"},
        {"a stray <br>", [](Tables& t) { t.Set("TC", "Eletric", "供<br>電"); }, "belongs to the privacy notice"},
        {"a lost trailing blank", [](Tables& t) { t.Set("DE", "{BuildingName}影响: ", "Wirkung von {BuildingName}:"); },
         "must end in a blank"},
        {"a Chinese key that shows another text", [](Tables& t) { t.Set("SC", "供电", "电力"); },
         "a Chinese key shows itself"},
        {"a plain blank before %", [](Tables& t) { t.Set("DE", "税率", "Steuersatz 5 %"); }, "narrow no-break space"},
        {"a percent sign on the digit", [](Tables& t) { t.Set("DE", "税率", "Steuersatz 5%"); }, "narrow no-break space"},
        {"z. B. with a plain blank", [](Tables& t) { t.Set("DE", "税率", "z. B. Steuern"); }, "z.\u202FB."},
        {"a privacy notice without the game's name", [](Tables& t) { t.Set("EN", "PrivacyText", "Privacy<br>Notice"); },
         "must name the game"},
        {"an appended sentence without its blank",
         [](Tables& t) { t.Row("受到污染将无法供水。", {"受到污染将无法供水。", "受汙染時無法供水。", "No water when polluted.",
                                                       " Kein Wasser bei Verschmutzung.", "汚染されると給水できません。"}); },
         "EN \"受到污染将无法供水。\": is appended to another sentence"},
        {"a fixed text changed", [](Tables& t) { t.Set("EN", "让游戏时间流动", "Resume the Game"); },
         "it must read \"Unpause the Game\""},
        {"a missing column", [](Tables& t) { t.RenameColumn("JP", "JA"); }, "no JP table"},
        {"an unknown column", [](Tables& t) { t.RenameColumn("JP", "JA"); }, "unexpected language column \"JA\""},
        {"Traditional Chinese without the bold of its row", [](Tables& t) {
             // SC has one *n and one bold span. TC keeps the break but loses the bold, so its
             // counts are 1, 0, 0 where 1, 1, 0 are required.
             t.Row("提示", {"<b>提示</b>*n第二行", "提示*n第二行", "<b>Tip</b>*nLine two", "<b>Tipp</b>*nZeile zwei",
                            "<b>ヒント</b>*n二行目"});
         },
         "TC \"提示\": markup 1 line breaks, 0 bold, 0 colour, it must carry 1 line breaks, 1 bold, 0 colour"},
        {"Traditional Chinese with a line break fewer", [](Tables& t) { t.Set("TC", "PrivacyText", "Veltrane 隱私"); },
         "TC \"PrivacyText\": markup 0 line breaks"},
        {"Traditional Chinese copying markup its row leaves out", [](Tables& t) {
             // TC copies the colour span of SC, yet for this key zero spans are required, so
             // matching SC is not enough to pass.
             t.Row("当城市GDP不低于{Value}时", {"当城市GDP不低于<Color=#35B0DD>{Value}</Color>时",
                                                "當城市GDP不低於<Color=#35B0DD>{Value}</Color>時", "GDP {Value}",
                                                "BIP {Value}", "GDP {Value}"});
         },
         "must carry 0 line breaks, 0 bold, 0 colour"},
        {"Japanese without the bold of its row", [](Tables& t) {
             // The same row as in the TC case, with the bold missing in Japanese instead; the TC
             // text now carries it.
             t.Row("提示", {"<b>提示</b>*n第二行", "<b>提示</b>*n第二行", "<b>Tip</b>*nLine two", "<b>Tipp</b>*nZeile zwei",
                            "ヒント*n二行目"});
         },
         "JP \"提示\": markup 1 line breaks, 0 bold, 0 colour, it must carry 1 line breaks, 1 bold, 0 colour"},
        {"Japanese copying the Simplified Chinese breaks of its one-line row", [](Tables& t) {
             // The three *n equal those of SC, but Japanese must have none for this key, giving 3
             // against 0.
             t.Row("幸福度 {Happiness}*n每月变化 {Change}*n基础 {BaseChange}*n增益 {BonusChange}",
                   {"幸福度 {Happiness}*n每月变化 {Change}*n基础 {BaseChange}*n增益 {BonusChange}",
                    "幸福度 {Happiness}*n每月變化 {Change}*n基礎 {BaseChange}*n增益 {BonusChange}",
                    "Happiness {Happiness}*nChange {Change}*nBase {BaseChange}*nBonus {BonusChange}",
                    "Glück {Happiness}*nÄnderung {Change}*nBasis {BaseChange}*nBonus {BonusChange}",
                    "幸福度 {Happiness}*n月間変化 {Change}*n基本 {BaseChange}*nボーナス {BonusChange}"});
         },
         "JP \"幸福度 {Happiness}*n每月变化 {Change}*n基础 {BaseChange}*n增益 {BonusChange}\": markup 3 line breaks, 0 bold, "
         "0 colour, it must carry 0 line breaks"},
        {"English rule text left plain", [](Tables& t) {
             // Only EN lacks the colour span that SC has among the languages required to carry it;
             // TC is plain here as its own rule demands.
             t.Row("当城市GDP不低于{Value}时", {"当城市GDP不低于<Color=#35B0DD>{Value}</Color>时", "當城市GDP不低於{Value}時",
                                                "GDP {Value}", "BIP <Color=#35B0DD>{Value}</Color>",
                                                "GDP <Color=#35B0DD>{Value}</Color>"});
         },
         "EN \"当城市GDP不低于{Value}时\": colours its numbers as the SC text does, 1 colour spans"},
        {"a key out of its fixed order", [](Tables& t) { t.Swap("SC", 1, 2); }, "\"Eletric\" must stand before \"供电\""},
    };
    for (const Case& c : cases) {
        // Fresh tables for each case keep one change from causing or hiding the fault of the next.
        Tables tables;
        c.spoil(tables);
        // One match is enough, since a single change may raise several faults.
        EXPECT_THAT(Matching(tables.Faults(), c.fault), Not(::testing::IsEmpty())) << c.what;
    }
}

TEST(TextCheck, TraditionalChineseLeavesOutTheMarkupOfItsListedRows) {
    Tables tables;
    // SC has a bold span here and TC has none, which must be accepted.
    tables.Row("继续发展，提升城市等级吧！<b>城市等级的提升，会解锁更多建筑和功能。</b>",
               {"继续发展，提升城市等级吧！<b>城市等级的提升，会解锁更多建筑和功能。</b>",
                "繼續發展，提升城市等級吧！城市等級的提升，會解鎖更多建築和功能。", "Keep growing! <b>Levels unlock.</b>",
                "Weiter so! <b>Stufen schalten frei.</b>", "発展を続けよう！<b>レベルで解放。</b>"});
    // TC keeps the break but drops the colour, while Japanese keeps the colour but drops the
    // break; both departures from SC must pass.
    tables.Row("每出口/进口<Color=#6BDA7C>1000个货物</Color>*n合约",
               {"每出口/进口<Color=#6BDA7C>1000个货物</Color>*n合约", "每出口/進口1000個貨物*n合約",
                "Per <Color=#6BDA7C>1000 goods</Color>*nContract", "Je <Color=#6BDA7C>1000 Waren</Color>*nVertrag",
                "<Color=#6BDA7C>1000個</Color>ごと契約"});
    EXPECT_THAT(Matching(tables.Faults(), "markup"), ::testing::IsEmpty());
}

TEST(TextCheck, JapaneseCarriesTheMarkupOfItsOwnRows) {
    Tables tables;
    // Japanese joins the four values with slashes where SC has three breaks, the accepted form of
    // the row spoiled in the case table above.
    tables.Row("幸福度 {Happiness}*n每月变化 {Change}*n基础 {BaseChange}*n增益 {BonusChange}",
               {"幸福度 {Happiness}*n每月变化 {Change}*n基础 {BaseChange}*n增益 {BonusChange}",
                "幸福度 {Happiness}*n每月變化 {Change}*n基礎 {BaseChange}*n增益 {BonusChange}",
                "Happiness {Happiness}*nChange {Change}*nBase {BaseChange}*nBonus {BonusChange}",
                "Glück {Happiness}*nÄnderung {Change}*nBasis {BaseChange}*nBonus {BonusChange}",
                "幸福度 {Happiness} / 月間変化 {Change} / 基本 {BaseChange} / ボーナス {BonusChange}"});
    // The reverse direction: Japanese has a bold span although SC has no markup at all.
    tables.Row("但是请记住，游戏的核心理念，就是[提供工作]——[增长人口]",
               {"但是请记住，游戏的核心理念，就是[提供工作]——[增长人口]", "但是請記住，遊戲的核心理念就是[提供工作]——[增加人口]",
                "Remember: [Jobs] — [People]", "Denken Sie daran: [Arbeit] – [Menschen]", "覚えておいて：<b>「仕事」→「人口」</b>"});
    EXPECT_THAT(Matching(tables.Faults(), "markup"), ::testing::IsEmpty());
}

TEST(TextCheck, FourGermanTutorialGoalsMayBeEmpty) {
    Tables tables;
    EXPECT_THAT(Matching(tables.Faults(), "让游戏时间流动"), ::testing::IsEmpty());
    // Emptying the English text of the same key must raise a fault, which shows that the exception
    // depends on the language as well as the key.
    tables.Set("EN", "让游戏时间流动", "");
    EXPECT_THAT(tables.Faults(), Contains(HasSubstr("EN \"让游戏时间流动\": empty text")));
}

// With no tables at all the check still returns a report: the count is zero and the absent SC
// table is named as a fault.
TEST(TextCheck, CountsTheKeysOfTheChineseTable) {
    const auto report = CheckTextTables({});
    EXPECT_EQ(report.keyCount, 0u);
    EXPECT_THAT(report.faults, Contains(HasSubstr("no SC table")));
}

}  // namespace
}  // namespace veltrane::localisation
