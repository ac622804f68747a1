#pragma once

#include <array>
#include <string_view>

namespace veltrane::kit {

// Every window of the game, by the one name its object carries under the window root. Windows
// are built, opened, closed and found by these constants, never by a spelled-out name, so a
// window renamed here is renamed everywhere. The names are the game's own, misspellings and all
// ("WarnningWindow"): saves, command files and pictures know them; the constants are spelled right.

// The framework's dialogs and the mobile menu.
inline constexpr std::string_view kAlertWindow = "AlertWindow";
inline constexpr std::string_view kConfirmWindow = "ConfirmWindow";
inline constexpr std::string_view kTipsWindow = "TipsWindow";
inline constexpr std::string_view kMobileMenuWindow = "MobileMenuWindow";
inline constexpr std::string_view kAchieveDisplayWindow = "AchieveDisplayWindow";

// The title screen, the map choice and the map editor.
inline constexpr std::string_view kDifficultyWindow = "DifficultyWindow";
inline constexpr std::string_view kMapSizeWindow = "MapSizeWindow";
inline constexpr std::string_view kChooseWindow = "ChooseWindow";
inline constexpr std::string_view kMapEditWindow = "MapEditWindow";
inline constexpr std::string_view kDifferentWindow = "DifferentWindow";

// Saves and settings.
inline constexpr std::string_view kSettingWindow = "SettingWindow";
inline constexpr std::string_view kGameSettingWindow = "GameSettingWindow";
inline constexpr std::string_view kSaveAndLoadWindow = "SaveAndLoadWindow";
inline constexpr std::string_view kHotKeyWindow = "HotKeyWindow";
inline constexpr std::string_view kLayerHelpWindow = "LayerHelpWindow";
inline constexpr std::string_view kEffectFilterWindow = "EffectFliterWindow";

// The selected tile and its pages.
inline constexpr std::string_view kGridWindow = "GridWindow";
inline constexpr std::string_view kGridDetailWindow = "GridDetailWindow";
inline constexpr std::string_view kSatisfactionWindow = "SatisfactionWindow";
inline constexpr std::string_view kGridUpgradeWindow = "GridUpgradeWindow";
inline constexpr std::string_view kDecorateWindow = "DecorateWindow";
inline constexpr std::string_view kFacilitiesWindow = "FacilitiesWindow";
inline constexpr std::string_view kSliderWindow = "SliderWindow";
inline constexpr std::string_view kSelectGuihuaTypeWindow = "SelectGuihuaTypeWindow";

// The map tools.
inline constexpr std::string_view kMoveWindow = "MoveWindow";
inline constexpr std::string_view kBatchBuildWindow = "BatchBuildWindow";
inline constexpr std::string_view kBatchMoveWindow = "BatchMoveWindow";
inline constexpr std::string_view kBatchDestroyWindow = "BatchDestoryWindow";
inline constexpr std::string_view kAllDestroyWindow = "AllDestoryWindow";
inline constexpr std::string_view kQuickLevelUpWindow = "QuickLevelUpWindow";
inline constexpr std::string_view kAreaRangeWindow = "AreaRangeWindow";

// The economy.
inline constexpr std::string_view kResearchWindow = "ResearchWindow";
inline constexpr std::string_view kTradeCenterWindow = "TradeCenterWindow";
inline constexpr std::string_view kTradeSortWindow = "TradeCenterSortWindow";
inline constexpr std::string_view kTradeContractWindow = "TradeContractWindow";
inline constexpr std::string_view kLoanWindow = "LoanWindow";
inline constexpr std::string_view kDevPointWindow = "DevPointWindow";
inline constexpr std::string_view kOfficerWindow = "OfficerWindow";

// The city's numbers.
inline constexpr std::string_view kCityBalanceWindow = "CityBalanceWindow";
inline constexpr std::string_view kDemandWindow = "DemandWindow";
inline constexpr std::string_view kGlobalDataWindow = "GlobalDataWindow";
inline constexpr std::string_view kGDPWindow = "GDPWindow";
inline constexpr std::string_view kIndustryOverviewWindow = "IndustryOverviewWindow";
inline constexpr std::string_view kIndustryRankingWindow = "IndustryRankingWindow";
inline constexpr std::string_view kReportWindow = "ReportWindow";
inline constexpr std::string_view kReportWindowSmall = "ReportWindow_Small";

// The city's story.
inline constexpr std::string_view kCityLevelWindow = "CityLevelWindow";
inline constexpr std::string_view kCityLevelAwardWindow = "CityLevelAwardWindow";
inline constexpr std::string_view kCityLevelUpWindow = "CityLevelUpWindow";
inline constexpr std::string_view kTutorialWindow = "TutorialWindow";
inline constexpr std::string_view kPeopleSayWindow = "PeopleSayWindow";
inline constexpr std::string_view kNewsPaperWindow = "NewsPaperWindow";
inline constexpr std::string_view kWarningWindow = "WarnningWindow";
inline constexpr std::string_view kAchieveWindow = "AchieveWindow";
inline constexpr std::string_view kRenameWindow = "RenameWindow";

// Districts and competitions.
inline constexpr std::string_view kRangeWindow = "RangeWindow";
inline constexpr std::string_view kRangeDetailWindow = "RangeDetailWindow";
inline constexpr std::string_view kRangeDictWindow = "RangeDictWindow";
inline constexpr std::string_view kSelectRaceWindow = "SelectRaceWindow";
inline constexpr std::string_view kSelectRangeWindow = "SelectRangeWindow";
inline constexpr std::string_view kRaceLiveWindow = "RaceLiveWindow";

// The developer panel, the platform and the maintainers' gallery.
inline constexpr std::string_view kDebugWindow = "DebugWindow";
inline constexpr std::string_view kMoneyGrantWindow = "MoneyGrantWindow";
inline constexpr std::string_view kPlayerRankWindow = "PlayerRankWindow";
inline constexpr std::string_view kGalleryWindow = "GalleryWindow";

// The table itself, for the checks that every window is in it once.
inline constexpr std::array<std::string_view, 65> kWindowNames{
    kAlertWindow, kConfirmWindow, kTipsWindow, kMobileMenuWindow, kAchieveDisplayWindow, kDifficultyWindow,
    kMapSizeWindow, kChooseWindow, kMapEditWindow, kDifferentWindow, kSettingWindow, kGameSettingWindow,
    kSaveAndLoadWindow, kHotKeyWindow, kLayerHelpWindow, kEffectFilterWindow, kGridWindow, kGridDetailWindow,
    kSatisfactionWindow, kGridUpgradeWindow, kDecorateWindow, kFacilitiesWindow, kSliderWindow,
    kSelectGuihuaTypeWindow, kMoveWindow, kBatchBuildWindow, kBatchMoveWindow, kBatchDestroyWindow,
    kAllDestroyWindow, kQuickLevelUpWindow, kAreaRangeWindow, kResearchWindow, kTradeCenterWindow,
    kTradeSortWindow, kTradeContractWindow, kLoanWindow, kDevPointWindow, kOfficerWindow, kCityBalanceWindow,
    kDemandWindow, kGlobalDataWindow, kGDPWindow, kIndustryOverviewWindow, kIndustryRankingWindow,
    kReportWindow, kReportWindowSmall, kCityLevelWindow, kCityLevelAwardWindow, kCityLevelUpWindow,
    kTutorialWindow, kPeopleSayWindow, kNewsPaperWindow, kWarningWindow, kAchieveWindow, kRenameWindow,
    kRangeWindow, kRangeDetailWindow, kRangeDictWindow, kSelectRaceWindow, kSelectRangeWindow,
    kRaceLiveWindow, kDebugWindow, kMoneyGrantWindow, kPlayerRankWindow, kGalleryWindow,
};

}  // namespace veltrane::kit
