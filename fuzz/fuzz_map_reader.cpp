// Map files come from players' folders: whatever the bytes, reading must end in a map or a
// reason, and a map that passes the check must survive a write and a second read unchanged.

#include "engine/log.h"
#include "startup/load_map_manager.h"
#include "map/map_file.h"
#include "map/map_file_check.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrane;
    // The loader's lines about a refused map would flood the fuzzer's output.
    engine::EngineLog quiet;
    quiet.SetSink([](std::string_view) {});

    const std::span<const std::uint8_t> bytes(data, size);
    const map::MapFileDecoding decoded = map::DecodeMapFile(bytes);
    if (decoded.map.has_value() == !decoded.error.empty()) std::abort();
    if (decoded.map && map::CheckMapFile(*decoded.map).empty()) {
        map::MapFile again = *decoded.map;
        const map::MapFileDecoding reread = map::DecodeMapFile(map::EncodeMapFile(again));
        if (!reread.map) std::abort();
        again.version = map::kMapFileVersion;  // the writer always writes the current version
        if (!(*reread.map == again)) std::abort();
    }

    startup::LoadMapManager maps;
    const bool registered = maps.LoadMapdata("Player_Map1", bytes, &quiet).empty();
    if (registered != maps.AllMapDataList.Contains("Player_Map1")) std::abort();
    return 0;
}
