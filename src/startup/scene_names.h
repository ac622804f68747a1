/*
 * Gives the game's scene names one spelling each as compile-time views over string literals; the
 * first four values drop the Scene suffix of their constants, the last four keep it.
 */
#pragma once

#include <string_view>

namespace veltrane::startup {

// The scenes of the game, loaded by name.
inline constexpr std::string_view kAuthorScene = "Author";
inline constexpr std::string_view kTaptapScene = "Taptap";
inline constexpr std::string_view kPrivacyScene = "Privacy";
inline constexpr std::string_view kCoverScene = "Cover";
inline constexpr std::string_view kMapChooseScene = "MapChooseScene";
inline constexpr std::string_view kMapEditScene = "MapEditScene";
inline constexpr std::string_view kLoadingScene = "LoadingScene";
inline constexpr std::string_view kGameScene = "GameScene";

}  // namespace veltrane::startup
