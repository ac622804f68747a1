/*
 * Prepares the texts and view data for the city's climb through its levels, without drawing them.
 * RefreshCityLevelWindow and AwardList read the city and the static tables and return plain
 * structs for a window to show. FillLevelUpHooks puts the dialogue and the animation into the
 * economy's hooks, which pass in the level. The two dialogue tables count differently: the
 * submission is indexed by the level being left, the welcome by the level reached.
 */
#include "windows/city_level.h"

#include "economy/city_level_up.h"
#include "economy/economy_services.h"
#include "economy/money_tool.h"
#include "economy/officer.h"
#include "localisation/language_data.h"
#include "localisation/num_tool.h"
#include "map/zone_demand.h"
#include "simulation/density_manager.h"
#include "state/text_lists.h"
#include "tables/big_build_static_data.h"
#include "tables/city_level_static_data.h"
#include "ui/event_manager.h"
#include "windows/batch_button.h"
#include "windows/dialogue_lines.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace veltrane::windows {
namespace {

using tables::CityLevelStaticData;

std::string LevelName(game::GameContext& context, int32_t level) {
    return CityLevelStaticData::ReturnCityLevelTitleStr(level, localisation::LanguageOf(context).Texts());
}

// The span points at this function's own parameter, so it is valid only during the call.
void Say(game::GameContext& context, std::string_view line, std::string_view person) {
    SayLines(context, person, std::span<const std::string_view>(&line, 1));
}

constexpr std::array<std::string_view, 2> kSubmitLines{
    "太好了，市长，我们可以提交城市等级认证了！",
    "点击提交等级，我就去城市发展协会提交资料！",
};

// The city development association at the submission of level `level` (the level before).
void PresidentSay(game::GameContext& context, int32_t level) {
    // Row n belongs to the submission made at level n. Rows shorter than seven are padded with
    // empty entries, and the loop below stops at the first one, so an empty line in the middle
    // would cut off the rest.
    static constexpr std::array<std::array<std::string_view, 7>, 11> kLines{{
        {"好的，市长，我马上就去城市发展协会提交资料，请你等我的好消息！", "嗯？你们是从哪里冒出来的？",
         "{CityName}？从来没听说过这个地方，不会是你们自己写小说虚构的地方吧？哈哈哈！",
         "哦？这是你们的城市资料？让我看看......", "嗯......确实达到了[小型村庄]的认证标准，我这就帮你们录入资料",
         "(等待一段时间后)", "认证已经完成了！不过别高兴得太早，发展城市可不是你们想的那么简单。"},
        {"你们怎么又来了？不是刚帮你们认证了小型村庄吗？", "什么？你说你们已经达到了大型村庄的标准？别开玩笑了，怎么可能那么快。",
         "(查阅提交资料后)", "这.......还真让你们在短短时间内办到了，拿去吧，这是新的认证资料。"},
        {"又是你们啊，勉勉强强符合标准，等我录入一下资料。", "别以为成了城镇就能高枕无忧，后面的路还长着呢。"},
        {"一段时间没见，居然发展到中型城镇了，看来一开始我确实是小看你们了。", "资料已经录好了，但是别满足于现状，后面的竞争更加激烈。"},
        {"之前对你们的评价可能有点草率了，这份资料倒是展现出了一些实力。", "资料录好了，继续加油，期待看到你们更出色的表现。"},
        {"从荒无人烟发展成小型城市，这中间的努力我们协会都看在眼里，值得肯定", "资料录好了，希望你们能保持创新，为城市发展带来更多新榜样。"},
        {"令人瞩目！你们用实力证明了自己在城市发展中的地位。", "资料录好了，相信你们还有更大的潜力，期待看到更辉煌的成果。"},
        {"欢迎到访！看到你们，我就知道，你们又创造了城市发展的奇迹，是我们协会的骄傲！", "资料录好了，你们的经验将被纳入协会教材，供所有城市学习参考！"},
        {"我知道你们很优秀，但是我绝对不会放水的，这些资料我会一一审核。", "(等待一段时间后)",
         "天......天呐，你们居然真的做到了，完美符合所有认证的条件！", "我这就帮你们录入资料，你们已经成为了城市发展的标杆，举世瞩目！"},
        {"人口，Check！GDP，Check！地价，Check！", "完成了，这是超大城市的认证，恭喜！"},
        {"难以置信，你们的城市已经进化到这个水平了吗？", "庞大的城市规模，活跃的市场经济，合理有序的规划，这就是一座大都会该有的特征！"},
    }};
    if (level < 0 || level >= static_cast<int32_t>(kLines.size())) return;
    const auto& lines = kLines[static_cast<size_t>(level)];
    for (size_t i = 0; i < lines.size() && !lines[i].empty(); ++i) {
        // In row 0 the secretary speaks the first line and the third holds the city's name; both
        // are found by position, so reordering that row means changing these indices.
        if (level == 0 && i == 0) {
            Say(context, lines[i], "Secretary");
        } else if (level == 0 && i == 2) {
            // Translated before the name goes in, because the text is looked up with its
            // placeholder still in it.
            const std::string named = state::ReplaceAll(localisation::LanguageOf(context).trans(lines[i]), "{CityName}",
                                               economy::CityOf(context).CityName.view());
            Say(context, named, "President");
        } else {
            Say(context, lines[i], "President");
        }
    }
}

// The secretary at the new level.
void CityLevelSay(game::GameContext& context, int32_t level) {
    // Row n is for level n + 1: reaching level 1 reads row 0 and level 11 the last. Unused entries
    // are empty and skipped.
    static constexpr std::array<std::array<std::string_view, 5>, 11> kLines{{
        {"在您的规划下，这里已经凝聚成充满生机的小型村庄！村民们脸上洋溢的笑容，就是对您努力最好的嘉奖，前方还有更广阔的天地等您开拓！"},
        {"太厉害了！原本小小的村落如今房屋林立，街道交错！您的每一次决策都让这片土地焕发生机，快向着城镇化的方向继续前进吧！"},
        {"从村庄蜕变为小型城镇，工厂的轰鸣声、集市的喧闹声，都是您卓越建设能力的见证！更大的挑战和机遇正在前方，继续加油！"},
        {"了不起！完善的基础设施、繁荣的商业，都彰显着您的城市规划天赋！更高的目标在等待您去征服！"},
        {"现在城市里交通便捷、资源丰富，是一个充满活力的地方！继续努力，让城市成为一个充满活力的城市！"},
        {"高楼大厦拔地而起，多元产业竞相发展，这都是您不懈努力的成果！向着更宏伟的城市蓝图进发吧！"},
        {"城市正以惊人的速度崛起，先进的公共服务、活跃的创新氛围，处处闪耀着您的智慧光芒！城市的传奇故事正由您书写！"},
        {"这里已经成为无数人向往的繁华之地！您用非凡的眼光和魄力，让这座城市充满无限可能！"},
        {"文化荟萃、科技领先、生态宜居！您的远见卓识，正引领一个新时代的到来！"},
        {"奇迹之城，荣耀之都！这里不仅是经济与文明的灯塔，更是梦想照进现实的地方！"},
        {"从荒无人烟到全球城市群里的一颗明珠，这里现在汇聚着全球的目光，是科技、文化、经济的中心！您是当之无愧的城市建造大师！",
         "与此同时，游戏也迎来了阶段性的胜利。但是您可以无限继续游玩，冲击更大的目标，享受城市建设的快乐。",
         "也可以选择回到游戏的初始界面，选择新的土地，重新开始新的旅程。",
         "无论如何，希望你享受过这段城市建设的美妙旅程！我和每位市民都感谢您的辛苦付出！", "谢谢你！我们最爱的市长！"},
    }};
    if (level < 1 || level > static_cast<int32_t>(kLines.size())) return;
    for (std::string_view line : kLines[static_cast<size_t>(level - 1)]) {
        if (!line.empty()) Say(context, line, "Secretary");
    }
}

}  // namespace

CityLevelView RefreshCityLevelWindow(game::GameContext& context, CityLevelWindowState& window) {
    const state::GameData& city = economy::CityOf(context);
    CityLevelView view;
    // Returns early because there is no level above to name or measure; upgradeEnabled keeps its
    // default of false.
    if (city.NowCityLevel >= CityLevelStaticData::kLastLevel) {
        view.atLastLevel = true;
        view.levelMaxText = localisation::LanguageOf(context).trans(economy::kLevelMax) + "\n" +
                            LevelName(context, CityLevelStaticData::kLastLevel);
        return view;
    }
    view.nowLevelName = LevelName(context, city.NowCityLevel);
    view.nextLevelName = LevelName(context, city.NowCityLevel + 1);
    view.lines = economy::NextLevelRequirements(context);
    // all_of is true for an empty list, so a level without requirements leaves the upgrade
    // enabled.
    view.upgradeEnabled =
        std::all_of(view.lines.begin(), view.lines.end(), [](const economy::RequirementLine& line) { return line.met; });
    if (view.upgradeEnabled && city.NowCityLevel == 0 && !window.HasSaySubmit) {
        // Set before the settings are looked at, so the one request is used up even when the talk
        // is skipped; turning the talk back on does not bring it back for this window state.
        window.HasSaySubmit = true;
        if (!economy::SettingsOf(context).SkipCityLevelUpSay) SayLines(context, "Secretary", kSubmitLines);
    }
    return view;
}

AwardListView AwardList(game::GameContext& context, bool isNextLevel) {
    const state::GameData& city = economy::CityOf(context);
    localisation::LanguageData& language = localisation::LanguageOf(context);
    AwardListView view;
    view.isNextLevel = isNextLevel;
    view.showCloseButton = isNextLevel;
    view.showHeader = !isNextLevel;
    view.showConfirmButton = !isNextLevel;
    // At city level 3 the preview lists level 4 and the award view level 3.
    view.level = city.NowCityLevel + (isNextLevel ? 1 : 0);
    const int32_t level = view.level;
    // A level without a MoneyAward still gets its line, showing an award of 0.
    const float award = CityLevelStaticData::ReturnLevelUpData_ByIndex(level).Find("MoneyAward").value_or(0.0f);
    view.lines.push_back({"Tax", "", language.trans("奖励金") + " " + localisation::NumTool::ShortNum(award, 0, false, context)});
    for (const auto& [density, cityLevel] : simulation::DensityManager::DensityUnlockLevel) {
        // Matched by equality, so the list holds what opens at exactly this level and not what
        // earlier levels brought.
        if (cityLevel != level) continue;
        const std::string name = map::BlockLevelToCNStr(density, language.Texts());
        view.lines.push_back({"Star", "", state::ReplaceAll(language.trans("解锁{Density}密度分区"), "{Density}", name)});
    }
    tables::BigBuildStaticData::ForEachRecord([&](const tables::TableRecord& record) {
        const tables::TableValue* unlock = record.Find("UnlockLevel");
        // Records without an UnlockLevel, or with one not stored as Int32, are left out.
        if (!unlock || unlock->Kind() != tables::ValueKind::Int32 || unlock->Int32Value() != level) return;
        const std::string_view name = record.Text("Name");
        // The record's name serves both in the picture's path and as the translation key.
        view.lines.push_back({"", "Building/" + std::string(name),
                              state::ReplaceAll(language.trans("解锁{Something}"), "{Something}", language.trans(name))});
    });
    // From here on the unlocks come from constants, not from the catalogue. At city level 1 the
    // preview is for level 2 and so lists the time machine.
    if (level == kTimeMachineUnlockLevel) view.lines.push_back({"Star", "", language.trans("解锁时光机")});
    if (level == economy::OfficerWindowClass::OfficeUnlockCityLevel) {
        view.lines.push_back({"", "People/Officer1", language.trans("解锁政府官员")});
    }
    if (level == BatchButtonClass::BatchUnlockLevel) {
        view.lines.push_back({"Build", "", language.trans("解锁批量建造功能")});
        view.lines.push_back({"Tuituji", "", language.trans("解锁批量拆除功能")});
    }
    return view;
}

void FillLevelUpHooks(game::GameContext& context) {
    // The lambdas hold the context by reference, so the hooks must not be called after it is gone.
    // Filling them again replaces the earlier ones.
    economy::LevelUpHooks& hooks = context.Get<economy::LevelUpHooks>();
    hooks.SaySubmission = [&context](int32_t level) { PresidentSay(context, level); };
    hooks.PlayAnimation = [&context] { ui::EventManager::AddCityLevvelUpAnimation(context); };
    hooks.SayGrown = [&context](int32_t level) {
        const std::string grown = localisation::LanguageOf(context).trans("太好了！城市成长为了{CityLevel}！");
        Say(context, state::ReplaceAll(grown, "{CityLevel}", LevelName(context, level)), "Secretary");
    };
    hooks.SayNewLevel = [&context](int32_t level) { CityLevelSay(context, level); };
}

}  // namespace veltrane::windows
