/*
 * Holds the economy's message keys as compile-time views of string literals, so using one
 * allocates nothing. The key is itself the Chinese sentence, and editing a literal therefore
 * changes the key that a language lookup receives. Words in braces are placeholders that belong to
 * the key and have to be filled in after translation.
 */
#pragma once

#include <string_view>

// The text keys of the economy's refusals and notices.
namespace veltrane::economy::texts {
inline constexpr std::string_view kNoMoneyToRepay = "资金不足，无法提前还款";
inline constexpr std::string_view kLoanRunning = "该贷款正在还款中";
inline constexpr std::string_view kLoanNotRunning = "该贷款未在还款中";
inline constexpr std::string_view kContractsFull = "已达最大合约数量";
inline constexpr std::string_view kNoTradeCentre = "请先建造贸易中心";
inline constexpr std::string_view kTradeCentreTop = "贸易中心已达最高等级";
inline constexpr std::string_view kNoLab = "需要先建设研究所";
inline constexpr std::string_view kLabNotBuilt = "研究所还未建成，无法进行研究";
inline constexpr std::string_view kLabClosed = "研究所关闭中，无法进行研究";
inline constexpr std::string_view kLabLevelNeeded = "需要研究所等级{Level}";
inline constexpr std::string_view kLabTop = "研究所已达最高等级";
// Uses the same placeholder as kShopLocked, while kCityLevelNeeded spells its own as {CityLevel};
// the replacing code has to match the exact spelling.
inline constexpr std::string_view kResearchLocked = "城市等级为{UnlockLevel}时解锁";
inline constexpr std::string_view kResearchDone = "已完成";
inline constexpr std::string_view kResearchWaiting = "等待研究";
inline constexpr std::string_view kLabUpgraded = "研究所成功升级";
inline constexpr std::string_view kNoPoints = "城市发展点数不足";
inline constexpr std::string_view kShopLocked = "城市等级为{UnlockLevel}时可兑换";
inline constexpr std::string_view kExchanged = "已兑换";
inline constexpr std::string_view kExchangeDone = "成功兑换{Name}";
inline constexpr std::string_view kCityLevelNeeded = "城市等级到达{CityLevel}解锁";
inline constexpr std::string_view kNothingInRange = "范围内没有符合条件的地块";
// The prize amount is part of the key and not a placeholder, so this text does not follow a change
// of the amount paid.
inline constexpr std::string_view kPrizeWon = "恭喜！获得评选奖金500000！";
inline constexpr std::string_view kNameEmpty = "不能为空";
}  // namespace veltrane::economy::texts
