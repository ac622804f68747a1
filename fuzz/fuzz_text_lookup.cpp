// Any byte string as a text key: the lookup, the masking of "General" and the markup helpers
// must neither crash nor read out of bounds, whatever the key holds. Each input gets a lookup of
// its own: one lookup records every key it lacks, and millions of inputs are not one game's keys.
#include "localisation/text_lookup.h"
#include "localisation/text_markup.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrane::localisation;
    static constexpr TextEntry kRows[] = {{"教学地图", "新手地图"}, {"a*nb", "a*n<br>b"}};
    static constexpr TextTableData kTables[] = {{"SC", kRows}};
    TextLookup lookup(kTables);
    const std::string_view key(reinterpret_cast<const char*>(data), size);
    lookup.Translate(key, "SC");
    lookup.Translate(key, "General");
    PlaceholderNames(key);
    StoredForm(key);
    lookup.Retranslate(key, "SC", "General");
    return 0;
}
