#include "tables/generators/xlsx_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any bytes either read as sheets or fail with XlsxError; nothing else may happen.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto sheets = veltrane::tables::generators::ReadWorkbookFromMemory(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xlsx");
        for (const auto& sheet : sheets) {
            static_cast<void>(sheet.Cell(0, 0));
        }
    } catch (const veltrane::tables::generators::XlsxError&) {
    }
    return 0;
}
