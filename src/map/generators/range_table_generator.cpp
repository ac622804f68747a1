// Build-time tool: writes the range table of every map size into the assets folder given as its
// argument, from the same grid geometry the game uses.

#include "map/range_table.h"
#include "map/tile_grid.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using namespace veltrane::map;

// Temp file beside the target, then rename, so a reader never sees half a table.
bool WriteAtomically(const fs::path& path, const std::vector<std::byte>& bytes) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::fprintf(stderr, "range_table_generator: cannot write %s\n", temp.c_str());
            return false;
        }
    }
    fs::rename(temp, path, error);
    if (error) {
        std::fprintf(stderr, "range_table_generator: cannot replace %s: %s\n", path.c_str(), error.message().c_str());
        fs::remove(temp, error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: range_table_generator ASSETS_DIR\n");
        return 2;
    }
    const fs::path assets = argv[1];
    for (int32_t size = 0; size < kMapSizeCount; ++size) {
        const std::optional<RangeTable> table = RangeTable::FromGrid(TileGrid::ForSize(size));
        if (!table || !WriteAtomically(assets / RangeTableResourceName(size), SerializeRangeTable(*table))) return 1;
    }
    return 0;
}
