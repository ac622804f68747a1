/*
 * Turns two kinds of city event into news reports: the first time a build key is seen, and the
 * highest land price reaching a milestone. Each check compares the event with a history kept in
 * the city, records it there, translates and fills a text, and hands it to AddNewReport. The
 * histories are what make an event count once, and they are written before the NewsPaper setting
 * is looked at, so switching news on later does not bring old events back.
 */
#include "construction/news_checks.h"

#include "construction/worksite.h"
#include "map/land_price_tool.h"
#include "state/text_lists.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace veltrane::construction {
namespace {

// The first build of each kind that makes the news, and the news text's key.
constexpr std::pair<std::string_view, std::string_view> kFirstBuildNews[] = {
    {"PrimarySchool", "第一所小学在晨光中落成，明亮的教室与宽阔的操场迎接稚嫩学子，这里是启蒙智慧的摇篮，为城市播撒下未来发展的希望种子。"},
    {"MiddleSchool", "城市里建成了第一所中学，青少年可以到这里进一步学习知识，受过更好教育的市民也将为城市产业转型带来新的希望。"},
    {"University", "城市地标性学府拔地而起，这里不仅是知识的殿堂，更是创新人才的摇篮，为城市迈向科技前沿注入源源不断的智慧动能。"},
    {"Xiaofangju", "随着消防局的落成，快速响应的消防团队与先进设备严阵以待，为城市消防安全保驾护航，抵御突发灾难的侵袭，守护万家灯火。"},
    {"Police", "首座警察局正式投入使用，专业的警务力量将守护城市的每个角落，为市民筑起一道坚实的安全屏障，让城市的每一寸土地都充满安心。"},
    {"Hospital", "第一所医院的建成，意味着完善医疗体系的开端，专业的医疗团队与先进设备将为市民健康提供保障，让生命在这座城市得到更好的呵护。"},
    {"ResearchLab", "研究所的建成标志着城市科研实力的提升，顶尖科研团队与前沿设备汇聚于此，专注攻克技术难题，为城市创新发展提供源源不断的核心动力。"},
    {"SubwayStation", "首座地铁站正式落成，呼啸而来的列车自此将在城市地下穿梭，为市民搭建起快速、准时的出行通道，高效连接城市各处，极大提升了通勤效率。"},
    {"BusStop", "巴士站顺利建成投入使用，巴士有序停靠，成为市民日常出行的重要节点，让出行变得轻松便捷。"},
    {"Gov", "市政厅落成！新市长开始入驻办公室办公，这座新城市正式开始运转了！"},
    {"JewelryFirm", "璀璨夺目的珠宝公司盛大开业，精湛工艺雕琢的华美饰品在此汇聚，不仅点亮城市时尚魅力，更为商业版图增添耀眼光芒。"},
    {"QuillmoorBank", "憨态可掬的Quillmoor银行正式营业，便利店长、牧场主、酒店老板们纷纷把钱存进银行，他们说，不知道为什么，看见Quillmoor就感觉很心安，钱放在这里一定很安全！"},
    {"FinancialCenter", "金融中心落成启用，国内外资本在此交汇流动，构筑起城市的经济核心，推动城市迈向更高层次的金融发展舞台。"},
    {"TechBuilding", "科技大厦的崛起，标志着城市科技创新迎来新起点，前沿科技在此孵化成长，引领城市在智能时代的浪潮中破浪前行。"},
    {"StreetPark", "街边公园悄然落成，葱郁绿植与休闲设施点缀街角，为忙碌的市民开辟出一方放松身心的小憩之地，让城市烟火气里多了份自然诗意。"},
    {"LeisurePark", "休闲公园正式开放，广阔的草坪、清幽的步道与多样的娱乐设施，成为市民全家出游、邻里相聚的欢乐场所，为城市增添悠闲惬意的生活氛围。"},
    {"TechnologyPark", "科技公园惊艳亮相，融合智慧互动装置与生态景观，不仅是市民探索科技奥秘的乐园，更为城市发展注入科技与自然交融的全新活力 。"},
    {"LowRes2", "排列整齐的住宅楼陆续竣工，市民搬入新居，社区活动逐渐丰富起来。"},
    {"LowRes3", "高楼林立的社区拔地而起，阳台间晾晒的衣物随风飘扬，烟火气息浓厚的生活画卷缓缓展开。"},
    {"LowRes4", "巨型住宅群落成，街道井然有序，人口涌入让整座城市充满生机与希望。"},
    {"MidRes1", "市民的收入越来越高，雅致住宅开始建成，居民在舒适环境中享受惬意生活。"},
    {"MidRes2", "现代化小区陆续落成，绿化与功能区齐全，生活品质稳步提升，市民纷纷点赞。"},
    {"MidRes3", "高层精致住宅楼耸立街头，社区配套一应俱全，便利与舒适并存，幸福感满满。"},
    {"MidRes4", "宏伟中产住宅盛大启用，现代设计高效便捷，城市人居体验全面升级。"},
    {"HighRes1", "风景宜人的高端社区落成，别墅林立，绿树成荫，低调奢华的生活方式悄然铺展。"},
    {"HighRes2", "精致住宅区缓缓成形，智能安防、私享设施一应俱全，是城市精英家庭的理想之选。"},
    {"HighRes3", "高层豪宅群壮观呈现，空中花园、云端会所引人注目，都市生活迈向新高度。"},
    {"HighRes4", "地标级住宅塔楼耀眼登场，俯瞰城市风景尽收眼底，尊贵生活由此启程。"},
    {"LowCom2", "小型商圈渐具规模，便利店、服饰店林立，社区居民的生活变得更加方便。"},
    {"LowCom3", "商铺鳞次栉比，叫卖声此起彼伏，热闹非凡的街道成为人们闲逛购物的好去处。"},
    {"LowCom4", "夜市灯火通明，摊贩汇聚成流动的烟火长街，平价美味吸引八方食客。"},
    {"MidCom1", "文艺气息浓厚的商街开业，咖啡馆与书店交相辉映，悠闲生活由此展开。"},
    {"MidCom2", "中型商圈客流渐旺，品牌店铺陆续进驻，购物环境日益优质化。"},
    {"MidCom3", "商业综合体华丽启幕，娱乐、美食、零售一站齐全，消费体验再度升级。"},
    {"MidCom4", "繁华地段的旗舰商场人潮涌动，时尚品牌竞相展示，城市魅力展露无遗。"},
    {"HighCom1", "高端精品街区悄然成型，定制服务与私享体验成就非凡消费格调。"},
    {"HighCom2", "精致商业楼林立，高端品牌与艺术展览融为一体，购物与品味同行。"},
    {"HighCom3", "奢华商业大厦闪耀登场，国际一线品牌争相入驻，都市消费引领潮流。"},
    {"HighCom4", "全球旗舰商业区盛大开放，城市天际线被璀璨橱窗点亮，繁华触手可及。"},
    {"LowMan2", "工人们在整洁的车间中忙碌，设备逐步完善，城市制造力稳步增长。"},
    {"LowMan3", "厂房鳞次栉比，流水线昼夜不停，一股拼搏的力量在城市中蔓延开来。"},
    {"LowMan4", "大规模工业集群投入运转，物流通畅，生产效率显著提升，城市动能蓄势待发。"},
    {"MidMan1", "绿色工厂理念初见成效，安静而高效的产业园正逐步吸引技术型企业入驻。"},
    {"MidMan2", "自动化车间投入使用，产业链日益完善，城市工业面貌焕然一新。"},
    {"MidMan3", "高效的工业系统构建完成，配套设施齐全，吸引越来越多企业纷纷入驻。"},
    {"MidMan4", "城市制造核心地带升级启用，先进设备齐聚一堂，技术与产能双轮驱动。"},
    {"HighMan1", "生态与工业共融的园区亮相，精密制造和绿色发展并驾齐驱。"},
    {"HighMan2", "智能产业园火热建设中，创新科技企业抢滩落户，展现未来工业图景。"},
    {"HighMan3", "科技工厂群星拱月，高端制造引领潮流，成为城市发展的重要引擎。"},
    {"HighMan4", "世界级工业集群全面启用，智能制造全面开花，城市迈入工业4.0时代。"},
    {"LowOffice1", "小型办公楼安静落成，初创团队入驻，梦想在一间间办公室中悄然萌芽。"},
    {"LowOffice2", "崭新的小高层办公楼启用，企业逐渐增多，一片充满活力的工作氛围正在形成。"},
    {"LowOffice3", "办公楼林立，职员穿梭其中，办公区焕发出生机勃勃的城市气息。"},
    {"LowOffice4", "大型办公楼拔地而起，企业交流日益频繁，合作与发展成为城市发展主旋律。"},
    {"MidOffice1", "新一代产业园建成，设计感十足的写字楼成为新兴企业的聚集地。"},
    {"MidOffice2", "高效的办公区逐步成型，配套设施日趋完善，营造出舒适的工作环境。"},
    {"MidOffice3", "商务大厦林立，企业总部频繁落户，办公生态圈日益壮大。"},
    {"MidOffice4", "核心办公区蓬勃发展，写字楼与会展中心并肩而立，城市职场魅力尽显。"},
    {"HighOffice1", "环境优雅的企业园区开园，高管们在绿荫掩映中谋划未来蓝图。"},
    {"HighOffice2", "高端办公楼群光彩夺目，金融、科技企业集聚于此，智慧与创新在此交汇。"},
    {"HighOffice3", "摩天写字楼直插云霄，城市精英在此奔走洽谈，决策与梦想共舞。"},
    {"HighOffice4", "全球化商务中心震撼启用，跨国公司云集于此，国际交流日益频繁。"},
    {"CommunityStreet", "社区商业街盛大开业，琳琅满目的商铺、热气腾腾的烟火美食与丰富多样的便民服务在此集结，成为居民家门口的活力中心！"},
    {"CreativePark", "城市里出现了第一个创意园区，许多创意类企业在这里孵化成长，为城市发展带来新动能。"},
    {"TradeArea", "城市里出现了第一个集中商圈，许多引流潮流的商业聚集在此，为市民带来更集中的购物体验。"},
    {"FisheryArea", "城市里出现了第一个渔业专区，集群化的发展能让捕鱼业的上下游都受益，相关产业的收入也将水涨船高。"},
    {"ForestryArea", "城市首个林业专区正式落成，通过集约化运营模式，不仅能带动木材加工、林下经济等全产业链协同发展，还将大幅提升林业相关产业的经济效益。"},
    {"AgricultureArea", "城市迎来首个农业专区，规模化、专业化的生产布局，将有效整合农业资源，推动种植、加工、销售等环节高效联动，为农业产业注入强劲发展动力。"},
    {"LuxuryRes", "城市首个豪宅区惊艳亮相，高端化的居住规划与稀缺资源深度融合，不仅重塑城市人居标杆，还将激活高端服务、奢侈品等关联产业的繁荣潜力。"},
    {"InnovationValley", "城中首个商务智谷应运而生，精巧而高效的商务空间布局，吸引多元业态汇聚，成为区域经济创新与商业活力的全新引擎。"},
    {"CBD", "城市CBD拔地而起，作为现代化商务地标聚集区，凭借顶级的商务设施与完善的配套体系，聚合金融、贸易、总部经济等高端业态，强势引领城市经济能级跃升与国际化进程。"},
};

// The milestones' texts, by the price each is written for ("{CityName}" and "{LandPrice}" filled).
constexpr std::array<std::string_view, 7> kLandPriceNews{
    "备受瞩目的{CityName}里首次出现了地价超过{LandPrice}的地块，形成了初代的价值高地，说明了城市正在飞速发展中。这个地方会不会发展成以后的市中心呢？让我们拭目以待",
    "在{CityName}发展的浪潮中，首块地价突破{LandPrice}的黄金地块惊艳亮相！这片区域已然成为城市价值的全新标杆，标志着城市发展迈入更高层级。",
    "令人振奋的消息传来！{CityName}诞生了首块地价破{LandPrice}的地块，这不仅是价值的飞跃，更是城市实力进阶的有力证明。随着城市资源不断汇聚，这块区域正散发着独特的魅力",
    "{CityName}的土地市场再掀波澜，首块地价高达{LandPrice}的地块横空出世！超高的地价背后，是城市发展的强劲动力与无限潜力。这里是城市的心脏地带，承载起未来的繁荣与辉煌！",
    "{CityName} 土地市场再燃烽火，首块地价飙升至 {LandPrice} 的标杆地块震撼亮相！这里作为城市的战略要地，正蓄势成为引领区域繁荣的核心引擎！",
    "历史性的时刻降临！{CityName}惊现首块地价突破{LandPrice}的超级地块，这一数字不仅刷新了城市地价纪录，更预示着城市发展进入了全新的纪元。这里就是万众瞩目的中心！",
    "全球瞩目的史诗级时刻！{CityName} 首幅地价突破 {LandPrice} 的地块出现，这不仅是城市价值的历史性跨越，更是跻身全球城市版图的最强音！这片对话世界的城市封面区域，正以全球化视野擘画城市发展的新纪元！",
};

}  // namespace

// The position in this list is also the row in kLandPriceNews, so the two must keep the same
// length and order: index 4 is 3000 and takes the fifth text. The order matters to
// MaxLandPriceCheck as well, which posts the last milestone it passes, so a higher price belongs
// behind a lower one.
std::array<float, 7> LandPriceList() {
    return {map::LandPriceTool::MidLandPrice(), map::LandPriceTool::HighLandPrice1(), map::LandPriceTool::HighLandPrice2(),
            map::LandPriceTool::HighLandPrice3(), 3000, 5000, 10000};
}

// Searches the table from the top and returns a view of its constant text, which stays valid for
// the whole run of the program. "LowRes2" finds a row; "LowRes1" has none and gives an empty view,
// which FirstBuildCheck takes as no news.
std::string_view FirstBuildNewsKey(std::string_view key) {
    for (const auto& [kind, news] : kFirstBuildNews) {
        if (kind == key) return news;
    }
    return {};
}

void AddNewReport(Worksite& site, std::string text) {
    // Traced first, because the next line moves the text away and leaves nothing dependable to
    // print.
    site.Trace("新增报告：" + text);
    site.City().ListNewsReport->emplace_back(std::move(text));
}

void FirstBuildCheck(Worksite& site, std::string_view key) {
    state::GameData& city = site.City();
    // The list is the only guard against repeats. A key goes into it before its news is looked up,
    // so a kind without a news text is recorded too and returns here the next time.
    if (state::ListHolds(city.FirstBuildBlockTypeList, key)) return;
    city.FirstBuildBlockTypeList->emplace_back(key);
    const std::string_view news = FirstBuildNewsKey(key);
    const std::string text = news.empty() ? std::string() : site.T(news);
    if (text.empty()) return;
    // Research starts with the first research lab.
    if (key == "ResearchLab") city.PauseResearch = false;
    // The setting is tested only here, after the research start above, so a player with news
    // switched off still gets research from the first lab.
    if (site.Settings().NewsPaper) AddNewReport(site, text);
}

// Goes through all milestones in one pass and keeps overwriting pending, so the last one passed is
// what gets posted. If the first four are already recorded and MaxLandPrice is 5200, then 3000 and
// 5000 are both added to the history, 10000 is left for later, and only the text for 5000 is
// posted.
void MaxLandPriceCheck(Worksite& site) {
    state::GameData& city = site.City();
    const std::array<float, 7> milestones = LandPriceList();
    std::vector<float>& reached = *city.LandPriceHistory;
    std::string pending;
    for (const float milestone : milestones) {
        // A price exactly at the milestone counts as reached. The history is searched by exact
        // float equality, so if a LandPriceTool price were changed, a city that had recorded the
        // old value would meet the new one as a fresh milestone.
        if (city.MaxLandPrice < milestone || std::find(reached.begin(), reached.end(), milestone) != reached.end()) continue;
        // Recorded inside the loop, so a second milestone of the same price is found in the
        // history and skipped in this very pass.
        reached.push_back(milestone);
        // The first milestone of that price names the text.
        const auto row = static_cast<size_t>(std::find(milestones.begin(), milestones.end(), milestone) - milestones.begin());
        // Translated before anything is filled in, because the table's text with its placeholders
        // intact is the key handed to T. Putting the city name in first would make a different key
        // for every city.
        const std::string text = state::ReplaceAll(site.T(kLandPriceNews[row]), "{CityName}", city.CityName.view());
        // Fills in the milestone, not the actual highest price: at 5200 the text speaks of 5000.
        pending = state::ReplaceAll(text, "{LandPrice}", site.ShortNum(milestone, 2));
    }
    if (!pending.empty() && site.Settings().NewsPaper) AddNewReport(site, std::move(pending));
}

}  // namespace veltrane::construction
