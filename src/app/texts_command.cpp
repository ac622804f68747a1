/*
 * Runs the `texts` command: it sets up the command line and prints what the text tables hold as
 * JSON on standard output. SetUpTexts only declares options and returns a function; that function
 * runs after parsing and picks CheckTexts, GetText or Describe by the subcommand that was given.
 * GetText and Describe build a game context of their own and set its language before they read a
 * text, because the texts come from the context. The returned value is the exit code.
 */
#include "command_registry.h"

#include "game/game_manager.h"
#include "localisation/building_description.h"
#include "localisation/effect_texts.h"
#include "localisation/language_data.h"
#include "localisation/text_check.h"
#include "tables/block_static_data.h"
#include "tables/facilities_static_data.h"
#include "windows/windows_parts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace veltrane::app {
namespace {

using localisation::LanguageData;

// The report is printed in both cases, so a failing run still shows the key and row counts; one
// entry in faults is enough to turn the exit code to 1.
int CheckTexts() {
    const localisation::TextCheckReport report = localisation::CheckTextTables(localisation::GeneratedTextTables());
    nlohmann::ordered_json tables = nlohmann::ordered_json::array();
    for (const auto& [code, rows] : report.tableRows) {
        tables.push_back({{"language", code}, {"rows", rows}});
    }
    const nlohmann::ordered_json result{
        {"keys", report.keyCount},
        {"tables", tables},
        {"faults", report.faults},
    };
    std::cout << result.dump(2) << "\n";
    return report.faults.empty() ? 0 : 1;
}

// A key without a text still exits with 0; the caller has to read "found" in the output to tell.
int GetText(const std::string& language, const std::string& key) {
    game::GameContext context{windows::WindowsParts()};
    game::SettingsOf(context).Language = language;
    LanguageData& texts = localisation::LanguageOf(context);
    // The lookup must come before UnTransText is read: "found" is judged by whether the key is in
    // that list of untranslated keys once trans has run.
    const std::string text = texts.trans(key);
    const auto& missing = texts.UnTransText();
    const bool found = std::find(missing.begin(), missing.end(), key) == missing.end();
    const nlohmann::ordered_json result{{"language", language}, {"key", key}, {"text", text}, {"found", found}};
    std::cout << result.dump(2) << "\n";
    return 0;
}

// A null tooltip becomes a JSON null, so the "effectTooltip" field is present in the output even
// when there is none.
nlohmann::ordered_json TooltipJson(const localisation::EffectTooltip* tooltip) {
    if (tooltip == nullptr) {
        return nullptr;
    }
    return {{"IconPath", tooltip->iconPath}, {"EffectText", tooltip->effectText}};
}

// What the build menu and the effect page show of a building (or a facility) in one language.
int Describe(const std::string& language, const std::string& name, const std::string& page) {
    // Buildings are searched first, and facilities only when the building record is empty, so a
    // name in both tables is described as a building.
    const tables::TableRecord& building = tables::BlockStaticData::FindBigBuildingData(name);
    const tables::TableRecord* facility = building.Empty() ? tables::QuickFacilityData::Find(name) : nullptr;
    if (building.Empty() && facility == nullptr) {
        std::fprintf(stderr, "veltrane texts describe: no building or facility is named \"%s\"\n", name.c_str());
        return kExitBadInput;
    }
    game::GameContext context{windows::WindowsParts()};
    game::SettingsOf(context).Language = language;
    // The language is set first, and the tooltips are rebuilt before Find reads them below.
    localisation::RebuildEffectTooltips(context);
    const localisation::TextContext texts = localisation::LanguageOf(context).Current();
    nlohmann::ordered_json result{{"name", name}, {"language", language}};
    if (facility == nullptr) {
        // An empty page means the building's own Type. The choice is printed as "page" and also
        // passed to GetBuildingInfo; facilities ignore it.
        const std::string category = page.empty() ? std::string(building.Text("Type")) : page;
        result["kind"] = "building";
        result["page"] = category;
        result["description"] =
            localisation::GetBuildingInfo(building, category, texts, context.Get<tables::BlockRegistry>());
        result["effectTooltip"] = TooltipJson(localisation::GuihuaEffectData::Data(context)->Find(name));
    } else {
        result["kind"] = "facility";
        result["description"] = texts.T(facility->Text("Description"));
        result["effectTooltip"] = TooltipJson(localisation::FacilitiesEffectData::Data(context)->Find(name));
    }
    std::cout << result.dump(2) << "\n";
    return 0;
}
}  // namespace

// `texts check` checks the five text tables built into this program; `texts get LANG KEY`
// shows what the player reads for one key; `texts describe NAME` shows a building's description
// and effect line as the build menu and the tile window compose them.
std::function<int()> SetUpTexts(CLI::App& sub) {
    sub.require_subcommand(1, 1);
    CLI::App* check = sub.add_subcommand("check", "Check the five text tables; exit 1 listing every fault");
    CLI::App* get = sub.add_subcommand("get", "Print the text of KEY in language LANG (SC, TC, EN, DE, JP, General)");
    CLI::App* describe = sub.add_subcommand(
        "describe", "Print the build-menu description and the effect line of a building or facility");
    // The options write into these strings during parsing, after this function has returned, so
    // they live on the heap and the returned function shares their ownership.
    auto language = std::make_shared<std::string>();
    auto key = std::make_shared<std::string>();
    get->add_option("language", *language, "Language code")->required();
    get->add_option("key", *key, "Text key")->required();
    // Stays "SC" unless --lang is given.
    auto describeLanguage = std::make_shared<std::string>("SC");
    auto name = std::make_shared<std::string>();
    auto page = std::make_shared<std::string>();
    describe->add_option("name", *name, "Catalogue or facility name (\"Refinery\", \"BusStation\")")->required();
    describe->add_option("--lang", *describeLanguage, "Language code (SC, TC, EN, DE, JP, General)")
        ->check(CLI::IsMember({"SC", "TC", "EN", "DE", "JP", "General"}));
    describe->add_option("--page", *page, "Build-page category the panel shows (default: the building's own)");
    return [check, get, language, key, describeLanguage, name, page]() -> int {
        if (check->parsed()) {
            return CheckTexts();
        }
        if (get->parsed()) {
            return GetText(*language, *key);
        }
        // Exactly one subcommand is required, so when it is neither check nor get it must be
        // describe.
        return Describe(*describeLanguage, *name, *page);
    };
}

}  // namespace veltrane::app
