/*
 * Gives the open city four developer grants and resets a map's best score, both as commands typed
 * by verb. RegisterDeveloperVerbs ties each verb to a parser that builds a command; Check then
 * refuses or quotes, and Execute changes the city or the settings. The kGrants table links the
 * grant words to the enum in both directions, for parsing and for Describe. Execute does not
 * repeat the tests made by Check, so Check has to pass first.
 */
#include "economy/developer_commands.h"

#include "economy/economy_services.h"
#include "simulation/city_services.h"

#include <array>

namespace veltrane::economy {
namespace {

struct GrantWords {
    DeveloperGrant grant;
    std::string_view word;
};
// A grant without a row here cannot be typed, and Describe gives it as a bare "grant", which the
// parser refuses.
constexpr std::array<GrantWords, 4> kGrants{{{DeveloperGrant::Money, "money"},
                                             {DeveloperGrant::Honour, "honour"},
                                             {DeveloperGrant::Points, "points"},
                                             {DeveloperGrant::Effects, "effects"}}};

}  // namespace

std::string DeveloperGrantCommand::Describe() const {
    for (const GrantWords& words : kGrants) {
        if (words.grant == grant_) return "grant " + std::string(words.word);
    }
    return "grant";
}

game::CommandQuote DeveloperGrantCommand::Check(game::GameContext& context) const {
    if (!context.Get<EconomyCity>().city) return game::Refusal{"", "no city is open"};
    if (grant_ == DeveloperGrant::Effects && !context.Find<simulation::CityServices>()) {
        return game::Refusal{"", "the city has no map services"};
    }
    // The money grant is a gain the runner pays, as it makes every change of the money a command quotes.
    if (grant_ == DeveloperGrant::Money) return game::CommandQuote::Priced(std::nullopt, -kDeveloperMoneyGrant);
    return std::nullopt;
}

void DeveloperGrantCommand::Execute(game::GameContext& context) {
    state::GameData& city = CityOf(context);
    switch (grant_) {
        // Only the event text is added: the quoted price of -10,000,000 already brings the money,
        // and adding it here would pay twice.
        case DeveloperGrant::Money:
            city.AddListOneTimeEventData("增加了1000万资金");
            break;
        case DeveloperGrant::Honour:
            city.UpdateCitizenHonor(1);
            city.AddListOneTimeEventData("获得了1个市民荣誉证书");
            break;
        case DeveloperGrant::Points:
            city.UpdateCityDevPoint(100);
            city.AddListOneTimeEventData("获得了100点城市发展点数");
            break;
        case DeveloperGrant::Effects: simulation::CityServices::Of(context).Effects().UpdateAllEffect(); break;
    }
}

game::CommandQuote ClearHighScoreCommand::Check(game::GameContext& context) const {
    const EconomyCity* opened = context.Find<EconomyCity>();
    // Execute follows these pointers without testing them, so a missing map or missing settings
    // counts as no open city too.
    if (!opened || !opened->city || !opened->city->mapData || !opened->settings) return game::Refusal{"", "no city is open"};
    return std::nullopt;
}

void ClearHighScoreCommand::Execute(game::GameContext& context) {
    const EconomyCity& opened = *context.Find<EconomyCity>();
    (*opened.settings->MapHighScoreDic)[opened.city->mapData->MapFileName.str()] = 0;
    if (const auto& save = context.Get<EconomyServices>().hooks.saveSettings) save();
}

void RegisterDeveloperVerbs(game::CommandVerbs& verbs) {
    verbs.Add("grant", "money|honour|points|effects", [](std::span<const std::string> args) -> game::CommandParse {
        // The match is exact: a missing word, a second word or "Money" with a capital falls
        // through to the error text.
        if (args.size() == 1) {
            for (const GrantWords& words : kGrants) {
                if (args[0] == words.word) return std::unique_ptr<game::Command>(std::make_unique<DeveloperGrantCommand>(words.grant));
            }
        }
        return std::string("money, honour, points or effects expected");
    });
    verbs.Add("clear-high-score", "", [](std::span<const std::string> args) -> game::CommandParse {
        if (!args.empty()) return std::string("clear-high-score takes nothing");
        return std::unique_ptr<game::Command>(std::make_unique<ClearHighScoreCommand>());
    });
}

}  // namespace veltrane::economy
