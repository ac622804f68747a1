#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace veltrane::localisation {

// What the design fixes about the text tables, kept apart from the spreadsheet so that the
// checker compares the generated tables with an independent account.

struct FixedText {
    std::string_view language;
    std::string_view key;
    std::string_view text;
};

// Texts the design gives word for word.
std::span<const FixedText> FixedTexts();

// Keys whose Simplified Chinese text is a later wording of the key; every other Chinese key
// shows itself in Simplified Chinese. Their texts are in FixedTexts() where the design quotes them.
std::span<const std::string_view> RevisedKeys();

// Pairs (earlier, later) of keys whose order in the tables is fixed.
std::span<const std::pair<std::string_view, std::string_view>> FixedOrder();

// Texts that callers pass but that must stay without a row.
std::span<const std::string_view> NotKeys();

// Rows that may be empty, per language: the German texts of four tutorial goals.
std::span<const FixedText> MayBeEmpty();

// Keys whose texts end in the key's own trailing blank in every language.
std::span<const std::string_view> TrailingBlankKeys();

// Sentences that composed texts append straight after another sentence: in English and German
// they begin with a blank.
std::span<const std::string_view> AppendedSentenceKeys();

// Rows whose Traditional Chinese text leaves out one kind of markup that the Simplified Chinese
// text carries ("<b>" or "<Color"), found by the start of their key; every other Traditional
// Chinese row carries exactly the Simplified Chinese markup.
struct MarkupLeftOut {
    std::string_view keyStart;
    std::string_view tag;
};
std::span<const MarkupLeftOut> TraditionalMarkupLeftOut();

// Rows whose Japanese text carries markup of its own, found by the start of their key: as many
// line breaks and bold spans as the Simplified Chinese text, plus these changes. Every other
// Japanese row carries exactly the Simplified Chinese markup.
struct MarkupChange {
    std::string_view keyStart;
    int lineBreaks = 0;
    int bold = 0;
};
std::span<const MarkupChange> JapaneseMarkupChanges();

// The rule texts whose numbers are coloured (the mayor-score thresholds, the GDP bonus legend, the
// contract points), found by the start of their key: English and German colour them as the
// Simplified Chinese text does.
std::span<const std::string_view> ColouredRuleKeys();

// Reverse lookups of the language switch that the design fixes: the text shown in a language
// and the key it must turn back into.
std::span<const FixedText> FixedReverseLookups();

}  // namespace veltrane::localisation
