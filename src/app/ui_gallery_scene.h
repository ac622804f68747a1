#pragma once

#include <string_view>

namespace veltrane::engine {
class Engine;
}

namespace veltrane::app {

// A maintainers' scene (`--first-scene UiGallery`, with `--lang CODE`) that shows every widget of
// the interface and the framework's templates, windows and dialogs in the game's style, for
// checking layout, clipping and glyphs in each language and for scripted checks of the widgets.
inline constexpr std::string_view kUiGalleryScene = "UiGallery";

void BuildUiGalleryScene(engine::Engine& engine);

}  // namespace veltrane::app
