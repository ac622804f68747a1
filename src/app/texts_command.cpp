#include "command_registry.h"

#include "localisation/language_data.h"
#include "localisation/text_check.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

namespace veltrane::app {
namespace {

using localisation::LanguageData;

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

int GetText(const std::string& language, const std::string& key) {
    LanguageData::BindLanguage(&language);
    const std::string text = LanguageData::trans(key);
    const auto& missing = LanguageData::UnTransText();
    const bool found = std::find(missing.begin(), missing.end(), key) == missing.end();
    LanguageData::BindLanguage(nullptr);
    const nlohmann::ordered_json result{{"language", language}, {"key", key}, {"text", text}, {"found", found}};
    std::cout << result.dump(2) << "\n";
    return 0;
}

// `texts check` checks the five text tables built into this program; `texts get LANG KEY`
// shows what the player reads for one key.
const RegisterCommand texts{{
    "texts",
    "Check the built-in text tables, or look up one text",
    [](CLI::App& sub) {
        sub.require_subcommand(1, 1);
        CLI::App* check = sub.add_subcommand("check", "Check the five text tables; exit 1 listing every fault");
        CLI::App* get = sub.add_subcommand("get", "Print the text of KEY in language LANG (SC, TC, EN, DE, JP, General)");
        auto language = std::make_shared<std::string>();
        auto key = std::make_shared<std::string>();
        get->add_option("language", *language, "Language code")->required();
        get->add_option("key", *key, "Text key")->required();
        return [check, language, key]() -> int {
            if (check->parsed()) {
                return CheckTexts();
            }
            return GetText(*language, *key);
        };
    },
}};

}  // namespace
}  // namespace veltrane::app
