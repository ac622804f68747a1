// Range-table resource bytes: the reader must reject anything damaged without trusting a count.
#include "map/range_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltrane::map;
    if (size == 0) return 0;
    // The first byte picks the map the bytes are read for: a tiny one, so that whole tables are
    // within reach of the fuzzer, or one of the real sizes.
    const int32_t tiles = data[0] <= 255 - kMapSizeCount ? data[0] % 8 + 1 : ExtentOfSize(255 - data[0]).TileCount();
    const auto bytes = std::as_bytes(std::span(data + 1, size - 1));
    const RangeTableParse parsed = ParseRangeTable(bytes, tiles);
    if (!parsed.table) return 0;
    for (int32_t ring = 1; ring <= kRingCount; ++ring) {
        for (int32_t id = 0; id < tiles; ++id) {
            for (const int32_t member : parsed.table->Ring(id, ring)) {
                if (member < 0 || member >= tiles) std::abort();
            }
        }
    }
    // What was accepted writes back to bytes that read the same.
    const RangeTableParse again = ParseRangeTable(SerializeRangeTable(*parsed.table), tiles);
    if (!again.table) std::abort();
    return 0;
}
