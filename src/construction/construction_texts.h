/*
 * Holds the wording that tile actions give back when they refuse or report something, as
 * compile-time views over string literals. The Chinese sentence itself is the key, so changing one
 * character or punctuation mark makes a different key. Words in braces, such as {BlockType}, are
 * named slots and belong to the key as well.
 */
#pragma once

#include <string_view>

// The text keys of the refusals and notices of the tile actions.
namespace veltrane::construction::texts {

inline constexpr std::string_view kWrongTerrain = "地形错误";
inline constexpr std::string_view kNeighbourOnly = "{A}只能建造在{B}旁边";
inline constexpr std::string_view kResourceOnly = "{BuildingName}只能建造在拥有{ResourceName}资源的地块";
inline constexpr std::string_view kTutorialFirst = "请先完成前置教程";
inline constexpr std::string_view kCannotRebuild = "该地块不能改建";
inline constexpr std::string_view kNeedSuperProject = "该建筑需要在研究所里研究对应的超级工程";
inline constexpr std::string_view kUnlockAtLevel = "该建筑将在城市级别达到{CityLevel}时解锁";
inline constexpr std::string_view kNoPierTechnology = "暂未掌握码头建设技术（在研究中解锁）";
inline constexpr std::string_view kNoTunnelTechnology = "暂未掌握隧道建设技术（在研究中解锁）";
inline constexpr std::string_view kNoBuoyTechnology = "暂未掌握浮标技术（在研究中解锁）";
inline constexpr std::string_view kBuildLimitReached = "该建筑的建造数量已达到上限";
// The comma here is the half-width one, while most neighbouring texts use the full-width form;
// keep it exactly, since the text serves as a key.
inline constexpr std::string_view kLandPriceTooLow = "地价不足,建设{BlockType}需要地价不小于{LandPrice}";
inline constexpr std::string_view kUnderConstructionNoDemolish = "该建筑正在建造中，不能拆除或改建";
inline constexpr std::string_view kCannotDemolish = "该建筑不能拆除或改建";
inline constexpr std::string_view kTutorialCityHallSpot = "请在指定位置建造市政厅";
inline constexpr std::string_view kCityHallOnPlainOnly = "只能在平原建立市政厅";
inline constexpr std::string_view kNoExchangeResearch = "您还没有完成交换地块研究";
inline constexpr std::string_view kUnderConstructionNoMove = "该地块正在建造中，不能移动";
inline constexpr std::string_view kThisIsTheTile = "这是当前地块";
inline constexpr std::string_view kOtherTerrain = "不能移动到不同地形的地块";
inline constexpr std::string_view kTargetUnderConstruction = "不能移动到正在建造中的地块";
inline constexpr std::string_view kNeedTransportBureau = "请先建设交通局(在市政厅的设施界面建造)";
inline constexpr std::string_view kNoFacilitySlot = "设施容量不足，请拆除不需要的设施";
// {MapUnique} stands where the permitted number goes, {FacilityName} where the facility's name
// goes.
inline constexpr std::string_view kMapUniqueFacility = "全局只允许建造{MapUnique}个{FacilityName}";
inline constexpr std::string_view kNotUpgradable = "已是最高密度等级或者不适用密度升级";
inline constexpr std::string_view kNoResource = "本地图没有{Resources}资源";
inline constexpr std::string_view kAllResourceTaken = "所有{Resources}资源地块都已被占用";
// The threshold of 90 is written into the sentence instead of a slot, so it does not follow a
// change of the rule by itself.
inline constexpr std::string_view kMayorScoreTooLow = "该地块的市长评分低于90，无法授予";
inline constexpr std::string_view kNoHonorCertificate = "荣誉市民证书不足";

// Texts of this library's own (data/texts/construction.xlsx).
inline constexpr std::string_view kNeedCityHall = "请先建立市政厅";
inline constexpr std::string_view kCityHallStands = "市政厅已经建立";
inline constexpr std::string_view kNoSuchTile = "没有这个地块";
inline constexpr std::string_view kNoSuchFacility = "该地块没有这个设施";
inline constexpr std::string_view kFacilityNotOffered = "该地块不能建造这个设施";
inline constexpr std::string_view kTechNotOffered = "该地块不能使用这项技术";
inline constexpr std::string_view kResearchFirst = "需要先完成这项研究";
inline constexpr std::string_view kRaisedToday = "该地块今天已经提升过密度";
inline constexpr std::string_view kDensityConditions = "该地块暂时不满足提升密度的条件";
inline constexpr std::string_view kTilePickedTwice = "同一地块只能选择一次";
// The exchange verb splits an even list into pairs, so a line read from a command file has equal
// sides by construction.
inline constexpr std::string_view kUnequalSides = "两边选择的地块数量不同";
inline constexpr std::string_view kNoLimit = "该地块不能调整上限";
// The limit verb turns away negative numbers while parsing, so a value coming through it can miss
// this range at the upper end alone.
inline constexpr std::string_view kLimitOutOfRange = "上限必须在0到{Max}之间";
inline constexpr std::string_view kNoSuchStyle = "该地块没有这种建筑风格";

}  // namespace veltrane::construction::texts
