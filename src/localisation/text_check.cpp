/*
 * Checks the language tables against the Simplified Chinese one and against lists of fixed
 * expectations, and gathers the breaches it finds as lines of text. A run wraps the raw tables
 * once, then takes them through a chain of checks that append to one shared report, so faults come
 * out in the order of the checks. The Chinese table is the yardstick for keys, row order,
 * placeholders and markup; without it the run stops after the check of the languages. Other faults
 * do not stop the run: later checks pass over a missing table or row and go on.
 */
#include "localisation/text_check.h"

#include "localisation/text_expectations.h"
#include "localisation/text_lookup.h"
#include "localisation/text_markup.h"
#include "localisation/text_table.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace veltrane::localisation {
namespace {

constexpr std::string_view kZeroWidthSpace = "\u200B";

// Shows a line feed or tab as its two-character escape, so that it can be seen in the fault and
// does not break its line.
std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Counts without overlap, as the search resumes after the match: "*n*n" holds "*n" twice. `what`
// must not be empty, or the search would not move on; the callers pass fixed tags.
std::size_t Count(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

// Decodes three-byte UTF-8 sequences by hand, the form that covers U+0800 to U+FFFF. 万 is E4 B8
// 87, which gives 0x4000 | 0x0E00 | 0x07 = 0x4E07. Continuation bytes begin with the bits 10 and
// so never pass for a lead, which lets the loop step one byte at a time.
bool HasIdeograph(std::string_view text) {
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if ((lead >> 4) == 0xE) {
            const char16_t unit = static_cast<char16_t>(((lead & 0x0F) << 12) |
                                                        ((static_cast<unsigned char>(text[at + 1]) & 0x3F) << 6) |
                                                        (static_cast<unsigned char>(text[at + 2]) & 0x3F));
            if (TextLookup::IsChineseCharacter(unit)) {
                return true;
            }
        }
    }
    return false;
}

// Opening colour tags of the form "<Color=#RRGGBB>"; -1 when some "<Color" is malformed.
long WellFormedColourTags(std::string_view text) {
    long count = 0;
    for (std::size_t at = text.find("<Color"); at != std::string_view::npos; at = text.find("<Color", at + 1)) {
        // A full tag is 15 characters: 8 for "<Color=#", 6 hex digits and ">". Near the end of the
        // text substr gives fewer, and the size test must come first so that the digit range does
        // not run past the tag.
        const std::string_view tag = text.substr(at, 15);
        const bool hex = tag.size() == 15 && std::all_of(tag.begin() + 8, tag.begin() + 14, [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        });
        if (!hex || !tag.starts_with("<Color=#") || tag.back() != '>') {
            return -1;
        }
        ++count;
    }
    return count;
}

// Sorted, because a translation may put its placeholders in another order than the Chinese
// sentence; only the names themselves have to agree.
std::vector<std::string> SortedPlaceholders(std::string_view text) {
    std::vector<std::string> names = PlaceholderNames(text);
    std::sort(names.begin(), names.end());
    return names;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : " ") + name;
    }
    return joined.empty() ? "none" : joined;
}

// One object serves one run: the report is a member and is never cleared, so a second Run would
// add its faults again.
class Checker {
public:
    explicit Checker(std::span<const TextTableData> tables) {
        for (const TextTableData& data : tables) {
            tables_.push_back(std::make_unique<TextTable>(data));
        }
    }

    // The row counts come first and are filled even when the run ends early for want of an SC
    // table.
    TextCheckReport Run() {
        for (const auto& table : tables_) {
            report_.tableRows.emplace_back(std::string(table->Code()), table->Entries().size());
        }
        CheckLanguages();
        const TextTable* reference = Find("SC");
        if (reference == nullptr) {
            return report_;
        }
        report_.keyCount = reference->Entries().size();
        CheckReferenceOrder(*reference);
        for (const auto& table : tables_) {
            if (table.get() != reference && IsLanguageCode(table->Code())) {
                CheckSameKeys(*reference, *table);
            }
        }
        for (const auto& table : tables_) {
            // The Chinese table goes through the row checks too: its placeholders match
            // themselves, but its tags, line feeds and blanks are tested like the others'.
            if (IsLanguageCode(table->Code())) {
                CheckRows(*reference, *table);
            }
        }
        CheckChineseTexts(*reference);
        CheckFixedTexts();
        CheckLanguageRules();
        CheckTraditionalMarkup(*reference);
        CheckJapaneseMarkup(*reference);
        CheckColouredRules(*reference);
        CheckReverseLookups();
        return report_;
    }

private:
    // With two tables of one code the first one wins; null when there is none.
    const TextTable* Find(std::string_view code) const {
        for (const auto& table : tables_) {
            if (table->Code() == code) {
                return table.get();
            }
        }
        return nullptr;
    }

    void Fault(std::string line) { report_.faults.push_back(std::move(line)); }

    void CheckLanguages() {
        std::map<std::string_view, int> seen;
        for (const auto& table : tables_) {
            // The test for exactly 2 reports a repeated code once, however many tables carry it.
            if (++seen[table->Code()] == 2) {
                Fault("language column " + Quote(table->Code()) + " appears more than once");
            }
            if (!IsLanguageCode(table->Code())) {
                Fault("unexpected language column " + Quote(table->Code()));
            }
        }
        for (std::string_view code : kLanguageCodes) {
            // operator[] enters a code that was not seen with a count of 0, which is what marks it
            // as missing.
            if (seen[code] == 0) {
                Fault("no " + std::string(code) + " table: the spreadsheet has no " + std::string(code) + " column");
            }
        }
    }

    void CheckReferenceOrder(const TextTable& reference) {
        const auto entries = reference.Entries();
        std::unordered_map<std::string_view, std::size_t> position;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // emplace keeps the first position should a key come twice.
            position.emplace(entries[i].key, i);
        }
        if (!entries.empty() && entries.front().key != "新游戏") {
            Fault("SC: the first row is " + Quote(entries.front().key) + ", not \"新游戏\"");
        }
        // The first spreadsheet ends with the privacy notice; the workbooks of the parts of the
        // game add their rows after it, so none of the first spreadsheet's keys may follow it.
        const auto privacy = position.find("PrivacyText");
        for (const auto& [earlier, later] : FixedOrder()) {
            const auto a = position.find(earlier);
            const auto b = position.find(later);
            if (a == position.end() || b == position.end()) {
                continue;  // a missing key is reported by the fixed texts or the key checks
            }
            if (a->second >= b->second) {
                Fault("SC: " + Quote(earlier) + " must stand before " + Quote(later));
            }
            // Only the later key needs this test: when the pair is in order, the earlier key
            // stands above it. Without a privacy row the test is skipped.
            if (privacy != position.end() && b->second > privacy->second) {
                Fault("SC: " + Quote(later) + " must stand before \"PrivacyText\"");
            }
        }
        for (std::string_view key : NotKeys()) {
            if (position.count(key) != 0) {
                Fault("SC: " + Quote(key) + " must not be a key");
            }
        }
        for (std::string_view key : RevisedKeys()) {
            if (position.count(key) == 0) {
                Fault("SC: the revised key " + Quote(key) + " is missing");
            }
        }
    }

    void CheckSameKeys(const TextTable& reference, const TextTable& table) {
        const std::string code(table.Code());
        const auto expected = reference.Entries();
        const auto actual = table.Entries();
        std::unordered_set<std::string_view> actualKeys;
        for (const TextEntry& entry : actual) {
            actualKeys.insert(entry.key);
        }
        std::unordered_set<std::string_view> expectedKeys;
        for (const TextEntry& entry : expected) {
            expectedKeys.insert(entry.key);
            if (actualKeys.count(entry.key) == 0) {
                Fault(code + ": no row for " + Quote(entry.key));
            }
        }
        for (const TextEntry& entry : actual) {
            if (expectedKeys.count(entry.key) == 0) {
                Fault(code + ": extra row " + Quote(entry.key) + " that SC lacks");
            }
        }
        // Order: compare the rows both tables hold, in their own order.
        std::vector<std::string_view> left;
        std::vector<std::string_view> right;
        for (const TextEntry& entry : expected) {
            if (actualKeys.count(entry.key) != 0) {
                left.push_back(entry.key);
            }
        }
        for (const TextEntry& entry : actual) {
            if (expectedKeys.count(entry.key) != 0) {
                right.push_back(entry.key);
            }
        }
        // SC rows A, B, C, D against A, C, B give the shared lists A, B, C and A, C, B: D is
        // reported as missing above, and here only B, where C stands instead. Stopping at the
        // first difference keeps one moved row from being reported again for the rows after it.
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (left[i] != right[i]) {
                Fault(code + ": row order differs from SC from " + Quote(left[i]) + " on (" + code + " has " +
                      Quote(right[i]) + " there)");
                break;
            }
        }
    }

    void CheckRows(const TextTable& reference, const TextTable& table) {
        const std::string code(table.Code());
        for (const TextEntry& entry : table.Entries()) {
            const std::string where = code + " " + Quote(entry.key);
            const std::string_view value = entry.value;
            // An empty text has no last character, so it must leave before the trailing blank test
            // calls back().
            if (value.empty()) {
                if (!MayBeEmptyRow(code, entry.key)) {
                    Fault(where + ": empty text");
                }
                continue;
            }
            if (value.find('\n') != std::string_view::npos || value.find('\r') != std::string_view::npos) {
                Fault(where + ": raw line feed (write line breaks as \"*n\")");
            }
            if (const auto chinese = reference.Find(entry.key)) {
                const auto want = SortedPlaceholders(*chinese);
                const auto have = SortedPlaceholders(value);
                if (want != have) {
                    Fault(where + ": placeholders " + JoinNames(have) + ", the SC text has " + JoinNames(want));
                }
            }
            if (Count(value, "<b>") != Count(value, "</b>")) {
                Fault(where + ": unbalanced <b> tags");
            }
            const long opened = WellFormedColourTags(value);
            // -1 stands for a malformed tag and is a fault by itself, whatever the number of
            // closing tags; otherwise the two counts must agree, so 2 opening tags against 1
            // closing tag fail.
            if (opened < 0 || static_cast<std::size_t>(opened) != Count(value, "</Color>")) {
                Fault(where + ": colour tags must be <Color=#RRGGBB>…</Color>");
            }
            if (value.find("<br>") != std::string_view::npos && entry.key != "PrivacyText") {
                Fault(where + ": \"<br>\" belongs to the privacy notice only; write \"*n\"");
            }
            for (std::string_view key : TrailingBlankKeys()) {
                if (entry.key == key && value.back() != ' ') {
                    Fault(where + ": must end in a blank, like its key");
                }
            }
        }
    }

    // An exemption holds for one key in one language, so a row allowed to be empty in one table
    // still needs its text in the others unless they are listed too.
    static bool MayBeEmptyRow(std::string_view code, std::string_view key) {
        const auto allowed = MayBeEmpty();
        return std::any_of(allowed.begin(), allowed.end(),
                           [&](const FixedText& row) { return row.language == code && row.key == key; });
    }

    void CheckChineseTexts(const TextTable& reference) {
        const auto revised = RevisedKeys();
        for (const TextEntry& entry : reference.Entries()) {
            const bool isRevised = std::find(revised.begin(), revised.end(), entry.key) != revised.end();
            // Only keys that hold a Chinese character are bound to their own text; a key such as
            // "PrivacyText" is a name, and a revised key may show other words.
            if (!isRevised && HasIdeograph(entry.key) && entry.value != entry.key) {
                Fault("SC " + Quote(entry.key) + ": a Chinese key shows itself in Simplified Chinese, not " +
                      Quote(entry.value));
            }
        }
    }

    void CheckFixedTexts() {
        for (const FixedText& fixed : FixedTexts()) {
            const TextTable* table = Find(fixed.language);
            if (table == nullptr) {
                continue;
            }
            const auto text = table->Find(fixed.key);
            const std::string where = std::string(fixed.language) + " " + Quote(fixed.key);
            if (!text) {
                Fault(where + ": missing; it must read " + Quote(fixed.text));
            } else if (*text != fixed.text) {
                Fault(where + ": reads " + Quote(*text) + ", it must read " + Quote(fixed.text));
            }
        }
    }

    void CheckLanguageRules() {
        if (const TextTable* english = Find("EN")) {
            if (const auto fireTech = english->Find("FireTech")) {
                const std::string_view text = *fireTech;
                // U+200B takes three bytes in UTF-8, so two of them take six. A lone one both
                // starts and ends the text, and two with nothing between them fill it; the size
                // test rejects both, since more than six bytes are needed.
                if (!text.starts_with(kZeroWidthSpace) || !text.ends_with(kZeroWidthSpace) ||
                    text.size() <= 2 * kZeroWidthSpace.size()) {
                    Fault("EN \"FireTech\": must be wrapped in zero-width spaces (U+200B)");
                }
            }
            if (const TextTable* german = Find("DE")) {
                const std::string_view key = "升级密度后各项需求会增加，请留意";
                const auto de = german->Find(key);
                const auto en = english->Find(key);
                if (de && en && *de != *en) {
                    Fault("DE " + Quote(key) + ": must read as the English row, " + Quote(*en));
                }
            }
        }
        if (const TextTable* german = Find("DE")) {
            for (const TextEntry& entry : german->Entries()) {
                const std::string_view value = entry.value;
                for (std::size_t at = value.find('%'); at != std::string_view::npos; at = value.find('%', at + 1)) {
                    // A "%" at the very start counts as having a plain blank before it and is a
                    // fault too. The narrow no-break space ends in the byte 0xAF, which matches
                    // none of the tested characters, so a "%" after it passes while "5%" and
                    // "{Value}%" fail.
                    const char before = at > 0 ? value[at - 1] : ' ';
                    if ((before >= '0' && before <= '9') || before == '}' || before == ' ') {
                        Fault("DE " + Quote(entry.key) + ": a narrow no-break space (U+202F) goes before \"%\"");
                        break;
                    }
                }
                if (value.find("z. B.") != std::string_view::npos || value.find("z.B.") != std::string_view::npos) {
                    Fault("DE " + Quote(entry.key) + ": write \"z.\u202FB.\" with a narrow no-break space");
                }
            }
        }
        for (const char* code : {"EN", "DE"}) {
            const TextTable* table = Find(code);
            for (std::string_view key : AppendedSentenceKeys()) {
                // A missing table counts as a missing row, so neither is a fault here, and an
                // empty text is let through as well.
                const auto text = table != nullptr ? table->Find(key) : std::nullopt;
                if (text && !text->empty() && !text->starts_with(' ')) {
                    Fault(std::string(code) + " " + Quote(key) + ": is appended to another sentence; begin it with a blank");
                }
            }
        }
        for (const auto& table : tables_) {
            if (!IsLanguageCode(table->Code())) {
                continue;
            }
            if (const auto privacy = table->Find("PrivacyText")) {
                const std::string where = std::string(table->Code()) + " \"PrivacyText\"";
                if (privacy->find("Veltrane") == std::string_view::npos) {
                    Fault(where + ": must name the game \"Veltrane\"");
                }
                // The reverse of the rule in CheckRows: at least one "<br>" is required here and
                // "*n" is not allowed.
                if (privacy->find("<br>") == std::string_view::npos || privacy->find("*n") != std::string_view::npos) {
                    Fault(where + ": breaks its lines with \"<br>\" only");
                }
            }
        }
    }

    // Line breaks, bold and colour spans of a text, as counts.
    struct Markup {
        std::size_t lineBreaks = 0;
        std::size_t bold = 0;
        std::size_t colours = 0;
        bool operator==(const Markup&) const = default;
    };
    static Markup MarkupOf(std::string_view text) {
        // Both ways to write a line break add to one count, so "*n" and "<br>" weigh the same.
        // Opening tags alone are counted, since CheckRows already compares their number with that
        // of the closing ones.
        return {Count(text, "*n") + Count(text, "<br>"), Count(text, "<b>"), Count(text, "<Color")};
    }
    static std::string Describe(const Markup& markup) {
        return std::to_string(markup.lineBreaks) + " line breaks, " + std::to_string(markup.bold) + " bold, " +
               std::to_string(markup.colours) + " colour";
    }

    void CheckTraditionalMarkup(const TextTable& reference) {
        const TextTable* traditional = Find("TC");
        if (traditional == nullptr) {
            return;
        }
        const auto leftOut = TraditionalMarkupLeftOut();
        for (const TextEntry& entry : traditional->Entries()) {
            const auto chinese = reference.Find(entry.key);
            if (!chinese || entry.value.empty()) {
                continue;
            }
            Markup want = MarkupOf(*chinese);
            for (const MarkupLeftOut& row : leftOut) {
                // A matching row sets the wanted count to 0, so the tag must then be absent; it is
                // not merely optional. Chinese counts of 2 breaks, 1 bold and 3 colours become 2,
                // 0 and 3 for a "<b>" row; any other tag clears the colours instead. Line breaks
                // are never excused.
                if (entry.key.starts_with(row.keyStart)) {
                    (row.tag == "<b>" ? want.bold : want.colours) = 0;
                }
            }
            const Markup have = MarkupOf(entry.value);
            if (have != want) {
                Fault("TC " + Quote(entry.key) + ": markup " + Describe(have) + ", it must carry " + Describe(want));
            }
        }
    }

    // Works like the Traditional Chinese check, but shifts the wanted line breaks and bold spans
    // by listed amounts; the number of colour spans must match the Chinese row exactly.
    void CheckJapaneseMarkup(const TextTable& reference) {
        const TextTable* japanese = Find("JP");
        if (japanese == nullptr) {
            return;
        }
        const auto changes = JapaneseMarkupChanges();
        for (const TextEntry& entry : japanese->Entries()) {
            const auto chinese = reference.Find(entry.key);
            if (!chinese || entry.value.empty()) {
                continue;
            }
            Markup want = MarkupOf(*chinese);
            const auto changed = [](std::size_t count, int change) {
                // The count is made signed before the sum, and 0 is the floor: a count of 1 with a
                // change of -2 gives 0, where unsigned arithmetic would wrap to a huge number.
                return static_cast<std::size_t>(std::max(0L, static_cast<long>(count) + change));
            };
            for (const MarkupChange& change : changes) {
                // There is no break, so when several key starts fit one key, their changes are
                // applied one after another.
                if (entry.key.starts_with(change.keyStart)) {
                    want.lineBreaks = changed(want.lineBreaks, change.lineBreaks);
                    want.bold = changed(want.bold, change.bold);
                }
            }
            const Markup have = MarkupOf(entry.value);
            if (have != want) {
                Fault("JP " + Quote(entry.key) + ": markup " + Describe(have) + ", it must carry " + Describe(want));
            }
        }
    }

    void CheckColouredRules(const TextTable& reference) {
        for (const char* code : {"EN", "DE"}) {
            const TextTable* table = Find(code);
            if (table == nullptr) {
                continue;
            }
            for (const TextEntry& entry : table->Entries()) {
                const auto chinese = reference.Find(entry.key);
                const bool rule = std::any_of(ColouredRuleKeys().begin(), ColouredRuleKeys().end(),
                                              [&entry](std::string_view start) { return entry.key.starts_with(start); });
                if (!rule || !chinese || entry.value.empty()) {
                    continue;
                }
                // Only the number of opening colour tags is compared, not the colours or the words
                // they enclose.
                const std::size_t want = Count(*chinese, "<Color");
                if (Count(entry.value, "<Color") != want) {
                    Fault(std::string(code) + " " + Quote(entry.key) + ": colours its numbers as the SC text does, " +
                          std::to_string(want) + " colour spans");
                }
            }
        }
    }

    void CheckReverseLookups() {
        for (const FixedText& fixed : FixedReverseLookups()) {
            const TextTable* table = Find(fixed.language);
            if (table == nullptr) {
                continue;
            }
            // Runs the lookup backwards, from shown text to key, and expects the listed key. Where
            // several keys show the same text, the list thus settles which one must come back.
            const auto key = table->KeyOfShownText(fixed.text);
            if (!key || *key != fixed.key) {
                Fault(std::string(fixed.language) + ": a label showing " + Quote(fixed.text) + " must switch back to " +
                      Quote(fixed.key) + ", not " + (key ? Quote(*key) : std::string("nothing")));
            }
        }
    }

    // Filled by the constructor and left alone afterwards, so the pointers, references and views
    // that the checks take from the tables hold for the whole run.
    std::vector<std::unique_ptr<TextTable>> tables_;
    TextCheckReport report_;
};

}  // namespace

TextCheckReport CheckTextTables(std::span<const TextTableData> tables) {
    return Checker(tables).Run();
}

}  // namespace veltrane::localisation
