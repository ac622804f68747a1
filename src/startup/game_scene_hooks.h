#pragma once

#include "state/map_data.h"

#include <functional>
#include <string>
#include <string_view>

namespace veltrane::startup {

// What the game-scene build asks of the map view, the UI, the windows and the economy, in their
// owners' names. Those layers fill them in the game context; each does nothing (and a query
// answers false or "") until filled, so a headless build runs the city's own steps only; the
// game's own assembly requires the ones it fills (windows::AssembleGameScene).
struct GameSceneHooks {
    struct {
        // Every text element of the loaded scenes gets the translation of its text.
        std::function<void()> TranslateSceneTexts;
        // The title of the loading screen.
        std::function<std::string()> ReturnLoadingText;
    } LoadingSceneManager;
    struct {
        // The background music starts, not looping.
        std::function<void()> BgmStart;
    } AudioManager;
    struct {
        std::function<void()> ResetWindowList;
        std::function<void()> CacheWindow;
        std::function<void()> RemoveNavigators;
    } WindowTool;
    struct {
        std::function<void(const std::string& text)> AddSecretarySay;
        std::function<void()> AddCityNameWindow;
        // The build failed: the alert of the key, with the reason in plain words.
        std::function<void(std::string_view key, std::string_view reason)> AddAlert;
    } EventManager;
    struct {
        std::function<void(state::MapData& map)> GeneraGridMap;
    } MapFatherNodeClass;
    struct {
        std::function<void()> DisplayGrid;
        std::function<void()> ChangeButtonColor;
        std::function<void(std::string_view name)> ShowCityName;
        std::function<void()> MarkUIMarginChanged;
    } UIClass;
    struct {
        std::function<void()> CopyRealMap;
    } WatchModeFatherNodeClass;
    struct {
        std::function<void()> RecordPassLevel;
    } CityLevelWindow;
    struct {
        std::function<bool()> ReturnIsTutorialMap;
    } TutorialManager;
    // The loading screen: the bar's fill (0 to 1) with its label, and the screen itself.
    struct {
        std::function<void(float progress, std::string_view text)> LoadingBarChange;
        std::function<void(bool shown)> ShowLoadingBg;
    } LoadingScreen;
    // Told once the city is built and the clock may run (maintainer runs start their work here).
    std::function<void()> Built;
};

}  // namespace veltrane::startup
