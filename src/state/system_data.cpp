/*
 * Keeps the settings record usable and its index of save files in order. Adding or removing an
 * index entry first checks the caller's places against the index and then changes both, so the gap
 * left by a removed entry survives until a new entry fills it. The index itself holds no gaps, so
 * it is rebuilt in place order after each new entry.
 */
#include "state/system_data.h"

#include <chrono>
#include <cstdio>


namespace veltrane::state {
namespace {

// The index entry of a city under the given title, its keys in their fixed order.
SaveIndexEntry BuildEntry(const Text& title, const GameData& city, std::optional<bool> isAutosave) {
    SaveIndexEntry entry;
    auto& values = *entry;
    values.AppendUnchecked("DisplayName", title);
    values.AppendUnchecked("MapSize", city.MapSize);
    values.AppendUnchecked("SaveDate", city.SaveDate);
    values.AppendUnchecked("CityName", city.CityName);
    values.AppendUnchecked("GameDate", city.Date);
    values.AppendUnchecked("Money", city.Money);
    values.AppendUnchecked("Population", city.mapData ? city.mapData->Population : 0.0f);
    values.AppendUnchecked("TotalPlayTime", city.TotalPlayTime);
    // With nullopt the key is left out altogether, giving nine keys instead of ten.
    if (isAutosave) values.AppendUnchecked("AutoSave", *isAutosave);
    values.AppendUnchecked("GameDifficulty", city.GameDifficulty);
    return entry;
}

std::vector<std::string> IndexKeys(const Map<std::string, SaveIndexEntry>& index) {
    std::vector<std::string> keys;
    keys.reserve(index->size());
    for (const auto& [key, entry] : *index) keys.push_back(key);
    return keys;
}

// Starts the places again from the index when anything but the index's own operations changed it.
void SyncPlaces(SaveIndexPlaces& tracked, const Map<std::string, SaveIndexEntry>& index) {
    std::vector<std::string> occupied;
    for (const auto& place : tracked.places) {
        if (place) occupied.push_back(*place);
    }
    std::vector<std::string> keys = IndexKeys(index);
    // Gaps are skipped but order counts: places A, gap, C match an index of A, C and keep the gap,
    // while an index of C, A does not match and resets both lists.
    if (occupied == keys) return;
    tracked.places.assign(keys.begin(), keys.end());
    // These are positions in the old list and would point at the wrong places in the new one.
    tracked.vacated.clear();
}

// Puts the index's entries into the order of their places.
void OrderByPlaces(const SaveIndexPlaces& tracked, Map<std::string, SaveIndexEntry>& index) {
    OrderedMap<std::string, SaveIndexEntry> ordered;
    ordered.reserve(index->size());
    for (const auto& place : tracked.places) {
        if (!place) continue;
        // Only entries with a place are carried over, so every key must have been given one before
        // this runs; any other would be lost when the index is replaced.
        if (SaveIndexEntry* entry = index->find(*place)) ordered.AppendUnchecked(*place, std::move(*entry));
    }
    index = std::move(ordered);
}

}  // namespace

void SystemData::DataPatching(std::string_view systemLanguage) {
    SaveDataDics.Ensure();
    // The flag is cleared here, so later runs keep whatever language the record holds.
    if (FirstEnterGame) {
        Language = Text(systemLanguage);
        FirstEnterGame = false;
    }
    AchieveDataList.Ensure();
    for (Map<std::string, float>* map :
         {&MapHighScoreDic, &PassMapList, &EasyPassMapList, &NormalPassMapList, &HardPassMapList}) {
        map->Ensure();
    }
    // Zero counts as unset, so a stored 0 turns into the member's default.
    if (ClickSensitivity == 0.0f) ClickSensitivity = 0.25f;
    RandomStyleDic.Ensure();
}

Text SaveIndexTitle(const SaveIndexEntry& entry) {
    const SaveIndexValue* title = entry->find("DisplayName");
    if (!title || !std::holds_alternative<Text>(*title)) return Text::Null();
    return std::get<Text>(*title);
}

std::string LocalMinuteText(const DateTime& time) {
    const CivilTime civil = LocalCivilTime(time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", civil.year, civil.month, civil.day, civil.hour,
                  civil.minute);
    return text;
}

void SystemData::AddSaveDataDic(std::string_view fileName, const GameData& city, bool isAutosave,
                                const DateTime& now, SaveIndexPlaces* places) {
    SaveIndexPlaces untracked;
    SaveIndexPlaces& tracked = places ? *places : untracked;
    // This has to come before the index changes; afterwards the change itself would look foreign
    // and wipe the gaps.
    SyncPlaces(tracked, SaveDataDics);
    Text title = city.DisplayName;
    SaveIndexEntry* existing = SaveDataDics->find(fileName);
    // The index's title wins over the city's own, and is read before the entry is overwritten.
    if (existing) title = SaveIndexTitle(*existing);
    if (!title.HasValue()) title = Text(LocalMinuteText(now));
    SaveIndexEntry entry = BuildEntry(title, city, isAutosave);
    if (existing) {
        *existing = std::move(entry);
    } else {
        if (tracked.vacated.empty()) {
            tracked.places.emplace_back(std::string(fileName));
        } else {
            // Removing the entries at places 1 and then 0 leaves vacated as 1, 0, so the next new
            // entry goes to place 0 and the one after it to place 1.
            tracked.places[tracked.vacated.back()] = std::string(fileName);
            tracked.vacated.pop_back();
        }
        SaveDataDics->AppendUnchecked(std::string(fileName), std::move(entry));
        OrderByPlaces(tracked, SaveDataDics);
    }
}

void SystemData::AddAutoSaveDataDic(std::string_view fileName, const GameData& city, std::string_view title) {
    AutoSaveDataDics->insert_or_assign(fileName, BuildEntry(Text(title), city, std::nullopt));
}

bool SystemData::RemoveSaveDataDic(std::string_view fileName, SaveIndexPlaces* places) {
    SaveIndexPlaces untracked;
    SaveIndexPlaces& tracked = places ? *places : untracked;
    SyncPlaces(tracked, SaveDataDics);
    if (!SaveDataDics->erase(fileName)) return false;
    for (std::size_t i = 0; i < tracked.places.size(); ++i) {
        if (tracked.places[i] == fileName) {
            tracked.places[i].reset();
            // The list keeps its length, so positions already in vacated stay valid.
            tracked.vacated.push_back(i);
            break;
        }
    }
    return true;
}

bool SystemData::GetRandomStyle(std::string_view type) const { return RandomStyleDic->value_or(type, false); }

void SystemData::SetRandomStyle(std::string_view type, bool value) { RandomStyleDic->insert_or_assign(type, value); }

}  // namespace veltrane::state
