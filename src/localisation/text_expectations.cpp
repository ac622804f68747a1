/*
 * Holds the expected state of the text tables as constant arrays of string literals and hands each
 * array out as a read-only span. The arrays have static storage, so the spans stay valid for the
 * whole run and can be kept without copying. Nothing is compared here: a caller walks the spans
 * and holds the table rows against them. Several arrays name the same rows, so a renamed key has
 * to be changed in each array that carries it.
 */
#include "localisation/text_expectations.h"

namespace veltrane::localisation {
namespace {

// Texts stand in the stored form, with "*n" for a line break, because a table row may hold no raw
// line feed. Keys are identifiers and keep their spelling: "Univercity" and "University" are two
// separate rows that both show "大学". Different keys may share a text: "Traffic", "Transportation"
// and "交通" all show "Transportation" in English, and it takes the row order in kFixedOrder to
// settle which one a reverse lookup finds.
constexpr FixedText kFixedTexts[] = {
    // Simplified Chinese: keys whose text is a later wording.
    {"SC", "教学地图", "新手地图"},
    {"SC", "年(缩写)", "年"},
    {"SC", "月(缩写)", "月"},
    {"SC", "日(缩写)", "日"},
    {"SC", "低财富人口", "低收入人口"},
    {"SC", "{ZoneName}影响，污染+{Value}(地价-{Value2})", "{ZoneName}影响，污染+{Value}（地价-{Value2}）"},
    {"SC", "林业专区，收入+{Num}%", "林业专区，收入{Num}%"},
    {"SC", "小学的学生容量增加2000。", "小学的学生容量增加 2000。"},
    {"SC", "大型小学的学生容量增加6000。", "大型小学的学生容量增加 6000。"},
    {"SC", "中学的学生容量增加2500。", "中学的学生容量增加 2500。"},
    {"SC", "大型中学的学生容量增加6000。", "大型中学的学生容量增加 6000。"},
    {"SC", "火力发电厂增加10000发电量。", "火力发电厂增加 10000 发电量。"},
    {"SC", "火力发电厂的污染范围-1。", "火力发电厂的污染范围 - 1。"},
    {"SC", "靠近海洋时，水厂供水增加5000。", "靠近海洋时，水厂供水增加 5000。"},
    {"SC", "警察局提供的服务+5。", "警察局提供的服务 + 5。"},
    {"SC", "大型警察局提供的服务+15。", "大型警察局提供的服务 + 15。"},
    {"SC", "消防局提供的服务+5。", "消防局提供的服务 + 5。"},
    {"SC", "大型消防局提供的服务+15。", "大型消防局提供的服务 + 15。"},
    {"SC", "小型医院提供的服务+5。", "小型医院提供的服务 + 5。"},
    {"SC", "大型医院提供的服务+15。", "大型医院提供的服务 + 15。"},
    {"SC", "大学的学生容量增加8000。", "大学的学生容量增加 8000。"},
    {"SC", "批量拆除文本", "<b>请选择要拆除的地块</b>*n左键或者按住Ctrl键进行选择*n再次点击或者按住Alt键可取消"},
    {"SC", "<b>左键依次点击，同序号的地块会进行交换，右键回退操作</b>*n交换总花费 {Cost}",
     "<b>左键依次点击或者按住Ctrl选择，同序号的地块会进行交换，右键回退操作</b>*n交换总花费 {Cost}"},
    {"SC", "纪念碑塔全局影响，<Color=#6BDA7C>地价+{MonumentTowerNum}</Color>",
     "丰碑塔全局影响，<Color=#6BDA7C>地价+{MonumentTowerNum}</Color>"},
    {"SC", "要在这里设置市政厅吗？（完成相关研究后可以迁移市政厅）", "要在这里设置市政厅吗？（完成交换地块后可以迁移市政厅）"},
    {"SC", "确定要关闭教程吗？(想要重新进行教程，需要重新使用教学地图进行新的游戏。)",
     "确定要关闭教程吗？(想要重新进行教程，需要重新使用新手地图进行新的游戏。)"},
    // Simplified Chinese: identifier keys.
    {"SC", "Gov", "市政厅"},
    {"SC", "Shizhengting", "市政厅"},
    {"SC", "Res", "住宅区"},
    {"SC", "Eletric", "供电"},
    {"SC", "none", "无"},
    {"SC", "Low", "低"},
    {"SC", "Mid", "中"},
    {"SC", "High", "高"},
    {"SC", "Primary", "小学"},
    {"SC", "Middle", "中学"},
    {"SC", "Univercity", "大学"},
    {"SC", "PrimarySchool", "小学"},
    {"SC", "MiddleSchool", "中学"},
    {"SC", "University", "大学"},
    {"SC", "MidRes", "中财富住宅区"},
    {"SC", "MidMan", "中科技工业区"},
    {"SC", "Man", "工业区"},
    {"SC", "EasyText", "-适合休闲或者教程*n-更高收入*n-更低建造费用*n-更低建筑维护费*n-更低贷款利率*n-更低研究费用*n-0.5倍游戏得分"},
    {"SC", "GovOfficeText",
     "<b>城市规划局局长(每月薪水 20万)</b>*n*每隔数天，会自动提升满足升级条件的地块。*n*每次启用时，会先自动扣除当月剩余天数的薪水。"},
    {"SC", "ResearchIdle", "研究所空闲中"},
    {"SC", "HaveFullSchool", "存在满员学校"},
    {"SC", "FiscalShortfall", "城市将于{Month}个月内破产，请增加收入或者缩减开支。"},
    {"SC", "LackOfEletric", "电力不足，请建造供电设施"},
    {"SC", "LackOfWater", "供水不足，请建造供水设施"},
    {"SC", "WaterPollution", "有水厂受到污染，无法供水"},
    {"SC", "Bankrupt", "城市已破产，请重新开始或者获取贷款。"},
    {"SC", "BuildTradeCenter", "可以建造贸易中心"},
    {"SC", "NoCityHall", "请先建造市政厅"},
    // Traditional Chinese and Japanese.
    {"TC", "教学地图", "新手地圖"},
    {"TC", "特大城市", "特大城市"},
    {"JP", "教学地图", "初心者マップ"},
    {"JP", "年(缩写)", "年"},
    {"JP", "日(缩写)", "日"},
    {"JP", "大学", "大学"},
    // English.
    {"EN", "年(缩写)", "Y"},
    {"EN", "月(缩写)", "M"},
    {"EN", "日(缩写)", "D"},
    {"EN", "教学地图", "Beginner Map"},
    // The twelve city levels.
    {"EN", "聚落", "Tiny Village"},
    {"EN", "小型村庄", "Small Village"},
    {"EN", "大型村庄", "Large Village"},
    {"EN", "小型城镇", "Tiny Town"},
    {"EN", "中型城镇", "Busy Town"},
    {"EN", "大型城镇", "Big Town"},
    {"EN", "小型城市", "Small City"},
    {"EN", "中型城市", "Big City"},
    {"EN", "大型城市", "Large City"},
    {"EN", "特大城市", "Huge City"},
    {"EN", "超大城市", "Grand City"},
    {"EN", "大都会", "Metropolis"},
    {"EN", "Traffic", "Transportation"},
    {"EN", "Transportation", "Transportation"},
    {"EN", "交通", "Transportation"},
    {"EN", "开启", "Start"},
    {"EN", "Mountain", "Mountain"},
    {"EN", "Population", "Population"},
    {"EN", "Museum", "Museum"},
    {"EN", "CannedFood", "CannedFood"},
    {"EN", "Export", "Export"},
    {"EN", "让游戏时间流动", "Unpause the Game"},
    {"EN", "建造一个风力发电站", "Build a wind power station"},
    {"EN", "形成社区商业街", "Form a Community Shopping Street"},
    {"EN", "查看地价", "Check on Plot Prices"},
    // German.
    {"DE", "Museum", "Museum"},
    {"DE", "Park", "Park"},
    {"DE", "Tunnel", "Tunnel"},
    {"DE", "Farm", "Farm"},
    {"DE", "Export", "Export"},
    {"DE", "Import", "Import"},
    {"DE", "Biohazard", "Biohazard"},
    {"DE", "年(缩写)", "Jahr"},
    {"DE", "月(缩写)", "Monat"},
    {"DE", "日(缩写)", "Tag"},
    {"DE", "Food", "Nahrungsmittel"},
    {"DE", "Grain", "Nahrungsmittel"},
};

// The last three keys have no entry in kFixedTexts: they are excused from showing themselves, but
// their wording is not pinned there. The long keys are split over adjacent literals that the
// compiler joins, so a comma between two halves would turn one key into two.
constexpr std::string_view kRevisedKeys[] = {
    "教学地图",
    "年(缩写)",
    "月(缩写)",
    "日(缩写)",
    "低财富人口",
    "{ZoneName}影响，污染+{Value}(地价-{Value2})",
    "林业专区，收入+{Num}%",
    "小学的学生容量增加2000。",
    "大型小学的学生容量增加6000。",
    "中学的学生容量增加2500。",
    "大型中学的学生容量增加6000。",
    "火力发电厂增加10000发电量。",
    "火力发电厂的污染范围-1。",
    "靠近海洋时，水厂供水增加5000。",
    "警察局提供的服务+5。",
    "大型警察局提供的服务+15。",
    "消防局提供的服务+5。",
    "大型消防局提供的服务+15。",
    "小型医院提供的服务+5。",
    "大型医院提供的服务+15。",
    "大学的学生容量增加8000。",
    "批量拆除文本",
    "<b>左键依次点击，同序号的地块会进行交换，右键回退操作</b>*n交换总花费 {Cost}",
    "纪念碑塔全局影响，<Color=#6BDA7C>地价+{MonumentTowerNum}</Color>",
    "要在这里设置市政厅吗？（完成相关研究后可以迁移市政厅）",
    "确定要关闭教程吗？(想要重新进行教程，需要重新使用教学地图进行新的游戏。)",
    "{WealthLevel}科技工业区提升到{Density}密度需要满足:*n1.地块生产商品达到上限{MeetLimit}; "
    "*n2.地块幸福度达到100{MeetHappiness}; *n3.城市已解锁{Density2}密度分区{MeetUnlock}",
    "正常来说，研究需要一段时间，但是在教程中，现在我们让交换技术马上完成。",
    "城市CBD拔地而起，作为现代化商务地标聚集区，凭借顶级的商务设施与完善的配套体系，聚合金融、贸易、总部经济等高端业态，"
    "强势引领城市经济能级跃升与国际化进程。",
};

// Order matters because a reverse lookup takes the last row whose text matches. "Food" and "Grain"
// both show "Nahrungsmittel" in German, so with "Food" earlier the lookup yields "Grain", as
// kFixedReverseLookups demands. A pair fixes relative order only; the two rows need not be
// neighbours.
constexpr std::pair<std::string_view, std::string_view> kFixedOrder[] = {
    {"Eletric", "供电"},         {"ComValue", "商业"},          {"Man", "工业区"},
    {"OfficeValue", "办公"},     {"MidRes", "中财富住宅区"},    {"MidMan", "中科技工业区"},
    {"BigXiaofangju", "大型消防局"}, {"BusStop", "巴士站"},     {"Cargo", "货运"},
    {"Tax", "税收"},             {"ParkLevel", "公园等级"},     {"年", "年(缩写)"},
    {"月", "月(缩写)"},          {"日", "日(缩写)"},            {"特大城市", "MagaCity"},
    {"大都会", "Metropolitan"},  {"Food", "Grain"},             {"TechBuilding", "FirstBuildTechBuilding"},
    {"CBDLandPrice2", "SuperCBD"}, {"FirstBuildCityHall", "梦开始的地方"}, {"Silicon", "硅"},
    {"LocalSale", "本地销售"},   {"Traffic", "交通"},           {"Transportation", "交通"},
};

// The last two differ from the keys in kTrailingBlankKeys only by the missing blank, so trimming a
// key would turn one that has a row into one that must miss. "市政厅" is the text of "Gov" and
// "Shizhengting" but no key itself, so translating it gives it back unchanged.
constexpr std::string_view kNotKeys[] = {"市政厅", "CBD", "{BuildingName}影响:", "已复制到剪切板:"};

// The exception covers German alone: kFixedTexts demands an English text for the same four keys.
constexpr FixedText kMayBeEmpty[] = {
    {"DE", "让游戏时间流动", ""},
    {"DE", "建造一个风力发电站", ""},
    {"DE", "形成社区商业街", ""},
    {"DE", "查看地价", ""},
};

// The blank before the closing quote belongs to the key; without it the literal would be one of
// kNotKeys.
constexpr std::string_view kTrailingBlankKeys[] = {"{BuildingName}影响: ", "已复制到剪切板: "};

// No separator is put in front of these when a text is composed, so the blank has to come from the
// English or German row itself, or two sentences would run together.
constexpr std::string_view kAppendedSentenceKeys[] = {
    "，可以在{Building}中启用新升级",
    "必须建在{NeedTerrianType}旁边。",
    "每邻接1个{BonusBlockType}，产量+10%（最大30%）。",
    "靠近海边产量+50%，靠近山地产量+30%。",
    "受到污染时产量会减少。",
    "必须建在拥有{SourceBlockType}资源的地块。",
    "周围{Num}格的市长评分降为0，地价下降{Value}%",
    "受到污染将无法供水。",
};

// A start must be long enough to match its row alone, since a shorter one could catch others.
// "<Color" is left open because the tag goes on with a value, as in "<Color=#6BDA7C>". The three
// "<Color" rows are those of kColouredRuleKeys: Traditional Chinese drops the colours that English
// and German keep.
constexpr MarkupLeftOut kTraditionalMarkupLeftOut[] = {
    {"批量拆除文本", "<b>"},
    {"<b>左键依次点击，同序号的地块会进行交换，右键回退操作</b>*n交换总花费 {Cost}", "<b>"},
    {"继续发展，提升城市等级吧！<b>城市等级的提升，会解锁更多建筑和功能。</b>", "<b>"},
    {"市长评分大于<Color=#6BDA7C>{BonusScore}</Color>时", "<Color"},
    {"当城市GDP不低于", "<Color"},
    {"每出口/进口", "<Color"},
};

// "每出口/进口" also stands in kJapaneseMarkupChanges, as colours and line breaks are separate rules
// for the same row.
constexpr std::string_view kColouredRuleKeys[] = {
    "市长评分大于<Color=#6BDA7C>{BonusScore}</Color>时",
    "当城市GDP不低于",
    "每出口/进口",
};

// The numbers are differences from the Simplified Chinese counts, not totals, and 0 asks for an
// equal count. Four figures on separate lines need three breaks, so -3 leaves none once they share
// a line. A break added to the Chinese row raises the expected Japanese count too.
constexpr MarkupChange kJapaneseMarkupChanges[] = {
    // The last item of the contract rules follows its predecessor after a single break.
    {"每出口/进口", -1, 0},
    {"等待一段时间，接受过中学教育的市民可以把<b>工业区的劳工教育水平</b>", 0, -1},
    // The chain of bracketed steps of the game's core loop is bold.
    {"但是请记住，游戏的核心理念", 0, 1},
    // The four figures of happiness on one line, joined by " / ".
    {"幸福度 {Happiness}*n每月变化 {Change}", -3, 0},
};

// These entries are read backwards: `text` is what is shown in `language`, and `key` is the row it
// must lead to. In Simplified Chinese both "年" and "年(缩写)" show "年", and the second must win,
// being the later row.
constexpr FixedText kFixedReverseLookups[] = {
    {"EN", "交通", "Transportation"},
    {"DE", "Grain", "Nahrungsmittel"},
    {"SC", "年(缩写)", "年"},
    {"SC", "供电", "供电"},
    {"SC", "硅", "硅"},
};

}  // namespace

// The span takes its length from the array type, here and in the accessors below, so a new row
// needs no count changed elsewhere.
std::span<const FixedText> FixedTexts() { return kFixedTexts; }
std::span<const std::string_view> RevisedKeys() { return kRevisedKeys; }
std::span<const std::pair<std::string_view, std::string_view>> FixedOrder() { return kFixedOrder; }
std::span<const std::string_view> NotKeys() { return kNotKeys; }
std::span<const FixedText> MayBeEmpty() { return kMayBeEmpty; }
std::span<const std::string_view> TrailingBlankKeys() { return kTrailingBlankKeys; }
std::span<const std::string_view> AppendedSentenceKeys() { return kAppendedSentenceKeys; }
std::span<const FixedText> FixedReverseLookups() { return kFixedReverseLookups; }
std::span<const MarkupLeftOut> TraditionalMarkupLeftOut() { return kTraditionalMarkupLeftOut; }
std::span<const MarkupChange> JapaneseMarkupChanges() { return kJapaneseMarkupChanges; }
std::span<const std::string_view> ColouredRuleKeys() { return kColouredRuleKeys; }

}  // namespace veltrane::localisation
