/*
 * Turns the words of a command line into economy command objects. RegisterEconomyVerbs ties each
 * verb to a parser, which checks the number of words and their form and returns either an error
 * text or a finished command. The parsers receive no city, so names are checked against static
 * tables, and whether the city can carry out the command is not decided here.
 */
#include "economy/economy_verbs.h"
#include "engine/files.h"

#include "economy/competitions.h"
#include "economy/economy_commands.h"
#include "economy/trade_permissions.h"
#include "economy/trade_tables.h"
#include "game/name_word.h"
#include "tables/exchange_building_static_data.h"
#include "tables/research_static_data.h"

#include <memory>
#include <optional>
#include <string>

namespace veltrane::economy {
namespace {

using game::CommandParse;

bool IsProduct(const std::string& name) {
    for (const ProductPrice& product : TradeTables::TradeCategoryUnitPrice) {
        if (product.name == name) return true;
    }
    return false;
}

bool IsResearch(const std::string& name) {
    // Looping over pointers to the two tables avoids copying them; a name from either one counts
    // as research.
    for (const auto* table : {&tables::ResearchStaticData::OneTimeData(), &tables::ResearchStaticData::SuperProjectData()}) {
        for (const state::ResearchData& project : *table) {
            if (project.Name == name) return true;
        }
    }
    return false;
}

// Searches the static table and not the city's own item list, because no city is at hand while
// parsing.
bool IsShopItem(const std::string& name) {
    for (const state::ExchangeBuildingData& item : tables::ExchangeBuildingStaticData::AllData()) {
        if (item.Name == name) return true;
    }
    return false;
}

// Builds a command of type C and hands it back as a pointer to the base class. The conversion is
// spelled out so that CommandParse, which also accepts an error text, is given the command type it
// holds.
template <class C, class... Args>
CommandParse Make(Args&&... args) {
    return std::unique_ptr<game::Command>(std::make_unique<C>(std::forward<Args>(args)...));
}

// Shared by the loan and repay verbs, which differ only in the command type C. A whole number is
// enough to pass; whether a loan has that id is not checked here.
template <class C>
CommandParse LoanVerb(std::span<const std::string> args) {
    if (args.size() != 1) return std::string("one loan id expected");
    const std::optional<int32_t> id = game::ParseWholeNumber(args[0]);
    if (!id) return engine::QuoteWord(args[0]) + " is no loan id";
    return Make<C>(*id);
}

CommandParse ContractVerb(std::span<const std::string> args) {
    // The size test comes first and || stops at the first true operand, so args[0] is not read
    // when words are missing. The same order guards the other parsers.
    if (args.size() != 3 || (args[0] != "sign" && args[0] != "cancel")) {
        return std::string("sign or cancel, a product and export or import expected");
    }
    if (!IsProduct(args[1])) return engine::QuoteWord(args[1]) + " is no product";
    if (args[2] != "export" && args[2] != "import") return engine::QuoteWord(args[2]) + " is neither export nor import";
    // The line above has refused all other words, so anything but "export" means import from here
    // on.
    const bool isExport = args[2] == "export";
    if (args[0] == "sign") return Make<SignContractCommand>(args[1], isExport);
    return Make<CancelContractCommand>(args[1], isExport);
}

CommandParse TradeCentreVerb(std::span<const std::string> args) {
    if (args.size() != 1 || args[0] != "upgrade") return std::string("upgrade expected");
    return Make<UpgradeTradeCentreCommand>();
}

CommandParse ResearchVerb(std::span<const std::string> args) {
    // The fixed words are tried before the research names, so they win over a project of the same
    // name.
    if (args.size() == 1 && args[0] == "pause") return Make<PauseResearchCommand>(true);
    if (args.size() == 1 && args[0] == "resume") return Make<PauseResearchCommand>(false);
    if (args.size() == 1 && args[0] == "upgrade-lab") return Make<UpgradeLabCommand>();
    // Only the two-word form is a cancellation. A lone "cancel" goes on as a research name and is
    // looked up like one.
    const bool cancel = args.size() == 2 && args[0] == "cancel";
    if (args.size() != 1 && !cancel) return std::string("a research name expected");
    // The last word is the name in both forms: args[0] for "NAME" and args[1] for "cancel NAME".
    // The size check above guarantees that there is one.
    const std::string& name = args.back();
    if (!IsResearch(name)) return engine::QuoteWord(name) + " is no research";
    if (cancel) return Make<CancelResearchCommand>(name);
    return Make<StartResearchCommand>(name);
}

CommandParse BuyVerb(std::span<const std::string> args) {
    if (args.size() != 1) return std::string("one shop item expected");
    if (!IsShopItem(args[0])) return engine::QuoteWord(args[0]) + " is no shop item";
    return Make<BuyExchangeItemCommand>(args[0]);
}

CommandParse OfficerVerb(std::span<const std::string> args) {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return std::string("on or off expected");
    return Make<OfficerCommand>(args[0] == "on");
}

CommandParse CompeteVerb(std::span<const std::string> args) {
    if (args.empty() || args.size() > 2) return std::string("a competition type and a centre tile expected");
    if (!Competitions::IsRaceType(args[0])) return engine::QuoteWord(args[0]) + " is no competition type";
    // Stays empty when no tile is given, so the command can tell a missing centre from tile 0.
    std::optional<int32_t> centre;
    if (args.size() == 2) {
        centre = game::ParseWholeNumber(args[1]);
        if (!centre) return engine::QuoteWord(args[1]) + " is no tile id";
    }
    return Make<CompeteCommand>(args[0], centre);
}

// The district's name as its command writes it: %XX for the bytes a command file cannot hold.
CommandParse RenameDistrictVerb(std::span<const std::string> args) {
    if (args.size() != 3) return std::string("a district kind, its index and a name expected");
    const std::optional<int32_t> index = game::ParseWholeNumber(args[1]);
    // Tests that the number parsed before reading it. Negative indexes are refused here, but an
    // upper limit would need the city's districts.
    if (!index || *index < 0) return engine::QuoteWord(args[1]) + " is no district index";
    // The lambda captures args and index by reference, so it may only be called before this
    // function returns. The name arrives by value and is moved into the command.
    return game::CommandOfName(args[2], [&](std::string name) {
        return std::make_unique<RenameDistrictCommand>(args[0], *index, std::move(name));
    });
}

}  // namespace

void RegisterEconomyVerbs(game::CommandVerbs& verbs) {
    verbs.Add("loan", "ID", LoanVerb<TakeLoanCommand>);
    // Both loan verbs register the same parser template, so a change in LoanVerb affects them
    // together.
    verbs.Add("repay", "ID", LoanVerb<RepayLoanCommand>);
    verbs.Add("contract", "sign|cancel PRODUCT export|import", ContractVerb);
    verbs.Add("tradecentre", "upgrade", TradeCentreVerb);
    verbs.Add("research", "NAME | cancel NAME | pause | resume | upgrade-lab", ResearchVerb);
    verbs.Add("buy", "ITEM", BuyVerb);
    verbs.Add("officer", "on|off", OfficerVerb);
    // Has no words to interpret, so its parser is written in place; surplus words are still an
    // error and not ignored.
    verbs.Add("money-grant", "", [](std::span<const std::string> args) -> CommandParse {
        if (!args.empty()) return std::string("no arguments expected");
        return Make<MoneyGrantCommand>();
    });
    verbs.Add("compete", "TYPE [TILE]", CompeteVerb);
    RegisterTradePermissionVerbs(verbs);
    verbs.Add("rename-district", "KIND INDEX NAME", RenameDistrictVerb);
}

}  // namespace veltrane::economy
