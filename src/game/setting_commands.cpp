/*
 * Reads and changes the player's settings by name through one table that ties each name to a
 * member of SystemData. A setting arrives as words through ParseSetting or as a typed value
 * through SettingCommand; both look it up with Find and end in a SetSetting. Its Check holds the
 * value to the row's bounds or to the language codes, and its Execute writes the member and saves
 * the settings. The value's kind must match the member's before a SetSetting is made, since
 * Execute takes it out by that kind.
 */
#include "game/setting_commands.h"

#include "game/game_manager.h"
#include "game/system_language.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace veltrane::game {
namespace {

using state::SystemData;

struct Bounds {
    float low = 0;
    float high = 0;
};

// One row of the table. The member pointer's type decides how a word is parsed, which check
// applies and how the value is stored, so a new row of a known kind needs no other code.
struct Setting {
    std::string_view name;
    std::variant<bool SystemData::*, int32_t SystemData::*, float SystemData::*, state::Text SystemData::*> member;
    // The whole numbers or the levels the windows offer.
    Bounds bounds{};
};

// The names are the words of the "setting" verb and the keys of SettingOf, so renaming one breaks
// command files that use it. Bounds include both ends. A numeric row without them would accept
// only 0, while on/off and text rows never have theirs read. The array's size is written out and
// must grow with a new row.
const std::array<Setting, 35> kSettings{{
    {"Music", &SystemData::Music},
    {"MusicEffect", &SystemData::MusicEffect},
    {"MusicVolume", &SystemData::MusicVolume, {0, 1}},
    {"SoundEffectVollume", &SystemData::SoundEffectVollume, {0, 1}},
    {"ClickSensitivity", &SystemData::ClickSensitivity, {0.1f, 1}},
    {"UIMargin", &SystemData::UIMargin, {0, 100}},
    {"Language", &SystemData::Language},
    {"ESCOnlySetting", &SystemData::ESCOnlySetting},
    {"AutoSave", &SystemData::AutoSave, {0, 2}},
    {"NumAddAnimate", &SystemData::NumAddAnimate, {-2, 0}},
    {"CitizenMoveAnimate", &SystemData::CitizenMoveAnimate, {-2, 0}},
    {"NewsPaper", &SystemData::NewsPaper},
    {"CloseQuickBuild", &SystemData::CloseQuickBuild},
    {"HideBubble", &SystemData::HideBubble},
    {"BubbleScale", &SystemData::BubbleScale, {-1, 1}},
    {"BubbleFrequent", &SystemData::BubbleFrequent, {-1, 1}},
    {"AutoUploadMapScore", &SystemData::AutoUploadMapScore},
    {"SkipCityLevelUpSay", &SystemData::SkipCityLevelUpSay},
    {"KeepBuild", &SystemData::KeepBuild},
    {"CanCoverExistingBuilding", &SystemData::CanCoverExistingBuilding},
    {"ShowBuildInfo", &SystemData::ShowBuildInfo},
    {"ShowSelectBuildInfo", &SystemData::ShowSelectBuildInfo},
    {"DayAndNight", &SystemData::DayAndNight},
    {"AutoAssignJob", &SystemData::AutoAssignJob},
    {"AlwaysShowTradeUI", &SystemData::AlwaysShowTradeUI},
    {"Is2DMap", &SystemData::Is2DMap},
    {"FirstChooseMap", &SystemData::FirstChooseMap},
    // The build page's switch: plans instead of buildings.
    {"IsBlueprint", &SystemData::IsBlueprint},
    // The developer panel's.
    {"BigBuildingFree_V2", &SystemData::BigBuildingFree_V2},
    {"BuildingUnlock_V2", &SystemData::BuildingUnlock_V2},
    {"FacilityFree_V2", &SystemData::FacilityFree_V2},
    {"BlockUpgradeFree_V2", &SystemData::BlockUpgradeFree_V2},
    {"SkipResearch_V3", &SystemData::SkipResearch_V3},
    {"FreeUpgrade_V2", &SystemData::FreeUpgrade_V2},
    {"QuickResearch_V2", &SystemData::QuickResearch_V2},
}};

// Names match exactly, with case. The pointer leads into the constant table, so it stays valid for
// as long as the program runs.
const Setting* Find(std::string_view name) {
    const auto found = std::find_if(kSettings.begin(), kSettings.end(), [&](const Setting& s) { return s.name == name; });
    return found == kSettings.end() ? nullptr : &*found;
}

// The shortest form that reads back as the same float, so a journal's level is the slider's.
std::string FloatWord(float value) {
    // No terminator is written, so the string is built up to the returned end. A level of 0.1f
    // becomes "0.1", not the digits of its double value.
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : std::string("0");
}

// Writes a value in the form ParseSetting reads, so Describe gives a line that makes the same
// command again.
std::string ValueWord(const SettingValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "on" : "off";
    if (const int32_t* whole = std::get_if<int32_t>(&value)) return std::to_string(*whole);
    if (const float* level = std::get_if<float>(&value)) return FloatWord(*level);
    return std::get<std::string>(value);
}

// A game manager that read no settings file (no start-up scene ran: a headless play) has none to write.
void SaveSettings(GameContext& context) {
    GameManager* manager = context.Find<GameManager>();
    if (manager && !manager->SystemDataPath().empty()) manager->saveSystemData();
}

// Sets one member of SystemData. It needs a value of the member's kind; ParseSetting builds it so,
// and SettingCommand tests it with SameKind.
class SetSetting final : public Command {
public:
    SetSetting(const Setting& setting, SettingValue value) : setting_(setting), value_(std::move(value)) {}

    std::string Describe() const override { return "setting " + std::string(setting_.name) + " " + ValueWord(value_); }

    CommandQuote Check(GameContext&) const override {
        // "setting UIMargin 250" parses well but is refused here with "UIMargin goes from 0 to
        // 100". Values handed to SettingCommand pass the same test, so the limits stand in one
        // place.
        if (const int32_t* whole = std::get_if<int32_t>(&value_)) {
            if (*whole < setting_.bounds.low || *whole > setting_.bounds.high) return OutOfBounds();
        } else if (const float* level = std::get_if<float>(&value_)) {
            // A NaN compares false with both bounds and would slip through without the isfinite
            // test.
            if (!std::isfinite(*level) || *level < setting_.bounds.low || *level > setting_.bounds.high) return OutOfBounds();
        } else if (const std::string* code = std::get_if<std::string>(&value_)) {
            // Every text value is held to the language codes, so a text setting of another sort
            // would need its own branch.
            if (!IsLanguageCode(*code)) return Refusal{"", *code + " is not a language (SC, TC, EN, DE or JP)"};
        }
        return std::nullopt;
    }

    void Execute(GameContext& context) override {
        SystemData& settings = SettingsOf(context);
        // The visit picks the member's type at compile time. std::get throws when the value holds
        // another kind, which is why the kinds are matched beforehand.
        std::visit(
            [&](auto member) {
                using Member = std::remove_reference_t<decltype(settings.*member)>;
                // Text is the one kind stored differently: the value carries a std::string, and
                // the member a state::Text.
                if constexpr (std::is_same_v<Member, state::Text>) {
                    settings.*member = state::Text(std::get<std::string>(value_));
                } else {
                    settings.*member = std::get<Member>(value_);
                }
            },
            setting_.member);
        // Saved after the member is written, so the file gets the new value.
        SaveSettings(context);
    }

private:
    Refusal OutOfBounds() const {
        return Refusal{"", std::string(setting_.name) + " goes from " + FloatWord(setting_.bounds.low) + " to " +
                               FloatWord(setting_.bounds.high)};
    }

    // A reference to a row of kSettings, which outlives the command; a temporary Setting would
    // dangle here.
    const Setting& setting_;
    SettingValue value_;
};

// The value's kind is the member's.
bool SameKind(const Setting& setting, const SettingValue& value) {
    return std::visit(
        [&](auto member) {
            using Member = std::remove_reference_t<decltype(std::declval<SystemData&>().*member)>;
            if constexpr (std::is_same_v<Member, state::Text>) {
                return std::holds_alternative<std::string>(value);
            } else {
                return std::holds_alternative<Member>(value);
            }
        },
        setting.member);
}

// Names the kind for ParseSetting's refusal. Text has no words of its own, because a text word is
// never turned down there.
std::string KindWords(const Setting& setting) {
    if (std::holds_alternative<bool SystemData::*>(setting.member)) return "on or off";
    if (std::holds_alternative<int32_t SystemData::*>(setting.member)) return "a whole number";
    return "a number";
}

// Reads the word by the member's kind and leaves value empty when it does not fit, so one refusal
// below serves all kinds. Bounds and language codes are not looked at yet; that is Check's work.
CommandParse ParseSetting(std::span<const std::string> args) {
    if (args.size() != 2) return std::string("setting takes a name and a value");
    const Setting* setting = Find(args[0]);
    if (!setting) return "no setting is named " + args[0];
    const std::string& word = args[1];
    std::optional<SettingValue> value;
    if (std::holds_alternative<bool SystemData::*>(setting->member)) {
        // Only these two words count; "true" or "1" leaves the value empty and is refused.
        if (word == "on" || word == "off") value = word == "on";
    } else if (std::holds_alternative<int32_t SystemData::*>(setting->member)) {
        if (const std::optional<int32_t> whole = ParseWholeNumber(word)) value = *whole;
    } else if (std::holds_alternative<float SystemData::*>(setting->member)) {
        float level = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), level);
        // The whole word must be used up, so "0.5x" fails although 0.5 was read. from_chars also
        // accepts "inf" and "nan", which the last test turns away.
        if (error == std::errc() && end == word.data() + word.size() && std::isfinite(level)) value = level;
    } else {
        value = word;
    }
    if (!value) return args[0] + " takes " + KindWords(*setting) + ", not " + word;
    return std::unique_ptr<Command>(std::make_unique<SetSetting>(*setting, std::move(*value)));
}

// Marks every achievement in the settings as not complete and saves them. Check has no condition,
// so it can run without an open city.
class ReactivateAchievements final : public Command {
public:
    std::string Describe() const override { return "reactivate-achievements"; }
    CommandQuote Check(GameContext&) const override { return std::nullopt; }
    void Execute(GameContext& context) override {
        for (const auto& achievement : *SettingsOf(context).AchieveDataList) {
            // The list may hold null entries, which are skipped.
            if (achievement) achievement->IsComplete = false;
        }
        SaveSettings(context);
    }
};

}  // namespace

// The reading side of the table: returns the member's value in the kind that SettingCommand
// expects for the same name, or nothing for an unknown name.
std::optional<SettingValue> SettingOf(const SystemData& settings, std::string_view name) {
    const Setting* setting = Find(name);
    if (!setting) return std::nullopt;
    return std::visit(
        [&](auto member) -> SettingValue {
            const auto& value = settings.*member;
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, state::Text>) {
                // Copies the text, so the result does not depend on the settings staying
                // unchanged.
                return std::string(value.view());
            } else {
                return value;
            }
        },
        setting->member);
}

// Returns null for an unknown name or a value of the wrong kind, so the caller must test the
// result. A value out of bounds still gives a command, which its Check then refuses.
std::unique_ptr<Command> SettingCommand(std::string_view name, SettingValue value) {
    const Setting* setting = Find(name);
    if (!setting || !SameKind(*setting, value)) return nullptr;
    return std::make_unique<SetSetting>(*setting, std::move(value));
}

std::unique_ptr<Command> ReactivateAchievementsCommand() { return std::make_unique<ReactivateAchievements>(); }

void RegisterSettingVerbs(CommandVerbs& verbs) {
    verbs.Add("setting", "NAME on|off|NUMBER|LANGUAGE", ParseSetting);
    verbs.Add("reactivate-achievements", "", [](std::span<const std::string> args) -> CommandParse {
        if (!args.empty()) return std::string("reactivate-achievements takes nothing");
        return ReactivateAchievementsCommand();
    });
}

}  // namespace veltrane::game
