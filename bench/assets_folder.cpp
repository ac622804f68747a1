#include <cstdlib>

namespace {

// The game scenes of the benchmarks read the range tables and maps from the assets folder, which
// the game looks for beside its executable; the benchmarks run from the build's bench folder, so
// they take the build's own assets unless VELTRANE_ASSETS names others.
[[maybe_unused]] const bool assetsFolderNamed = setenv("VELTRANE_ASSETS", VELTRANE_ASSETS_DIR, 0) == 0;

}  // namespace
