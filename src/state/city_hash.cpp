#include "state/city_hash.h"

#include "state/save_codec.h"

#include <cstdio>

namespace veltrane::state {

namespace {

std::string HashOf(const ByteBuffer& content) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const uint8_t byte : content.view()) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The play hash of the city whose save content this is: a copy decoded from it is changed, so
// that the city itself is left as it is. The content is let go before the copy is encoded.
std::string PlayHashOf(ByteBuffer content) {
    Decoded<GameData> played = DecodeCity(content.view());
    if (!played) return HashOf(content);
    content = ByteBuffer();
    played.record->SaveDate = DateTime{};
    played.record->TotalPlayTime = 0;
    // The title of the save slot the player wrote the city to, a file's name rather than the city's.
    played.record->DisplayName = Text();
    // The rule for what the interface keeps in the city: its queues and logs for the player (the
    // dialogs and notices waiting, the alerts already shown, the news ticker's texts) are left out
    // here, whoever writes them and whether through a command or not; everything else a window
    // changes in the city goes through a command. A headless run has nobody to answer or read
    // them, a window queues them on keys that act on nothing else (T without a trade centre), and
    // they are in the words of the player's language.
    played.record->ListEventData->clear();
    played.record->ListOneTimeEventData->clear();
    played.record->ListAlertData->clear();
    played.record->ListNewsReport->clear();
    if (played.record->mapData) {
        for (const Ref<TileData>& tile : *played.record->mapData->TileDataList) {
            if (!tile) continue;
            tile->BlockImage = Text("None");
            tile->TrafficPathRecord->clear();
        }
    }
    // The snapshots keep the map view's pictures beside the tiles, which a headless run has not.
    for (auto& [key, tiles] : *played.record->SimpleTileDataDict) {
        for (const Ref<SimpleTileData>& tile : tiles.Ensure()) {
            if (!tile) continue;
            tile->GridImage = Text("None");
            tile->BuildingImage = Text("None");
            tile->BuildingLayer = 0;
        }
    }
    return HashOf(EncodeCity(*played.record));
}

}  // namespace

std::string CityHash(const GameData& city) { return HashOf(EncodeCity(city)); }

std::string PlayHash(const GameData& city) { return PlayHashOf(EncodeCity(city)); }

CityHashes HashesOf(const GameData& city) {
    ByteBuffer content = EncodeCity(city);
    std::string whole = HashOf(content);
    return {std::move(whole), PlayHashOf(std::move(content))};
}

}  // namespace veltrane::state
