/*
 * Carries out the player's dealings with loans, trade contracts, research, the point shop, the
 * officer, competitions and district names. Check looks its subject up in the open city and
 * answers with a refusal, a price or both; Execute looks the subject up again and changes the
 * city's records. Because Execute often follows the lookup without testing it, it must run only
 * after a Check that passed on the same state. Many rules and figures come from the manager
 * classes, which Check and Execute both call so that they work from the same numbers.
 */
#include "economy/economy_commands.h"

#include "economy/competitions.h"
#include "economy/economy_services.h"
#include "economy/economy_texts.h"
#include "economy/exchange_shop.h"
#include "economy/loans.h"
#include "economy/officer.h"
#include "economy/research_manager.h"
#include "economy/trade_contracts.h"
#include "economy/trade_manager.h"
#include "economy/trade_tables.h"
#include "game/name_word.h"
#include "localisation/text_context.h"
#include "localisation/text_markup.h"
#include "state/player_name.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace veltrane::economy {
namespace {

game::Refusal Refuse(std::string_view key, std::string detail) { return game::Refusal{std::string(key), std::move(detail)}; }

using game::CommandQuote;

std::string ContractWords(const std::string& product, bool isExport) {
    return product + (isExport ? " export" : " import");
}

// The city is const but the contract returned is not, which lets Check read and Execute change it
// through one lookup; null means no such contract.
state::TradeContractData* FindContract(const state::GameData& city, const std::string& product, bool isExport) {
    return isExport ? TradeContractManager::GetExportTradeContractData(city, product)
                    : TradeContractManager::GetImportTradeContractData(city, product);
}

// The research window opens only with a research lab (or the developer switch).
std::optional<game::Refusal> LabWindowRefusal(const state::GameData& city, const state::SystemData& settings) {
    if (city.GetBlockTypeRecordCount_All("ResearchLab") > 0 || settings.SkipResearch_V3) return std::nullopt;
    return Refuse(texts::kNoLab, "no research lab");
}

bool Queued(const state::GameData& city, std::string_view name) {
    const auto& queue = *city.ResearchSequence;
    return std::any_of(queue.begin(), queue.end(), [&](const state::Text& queued) { return queued == name; });
}

// The entry a competition submits: a new one around the centre tile, or the type's stored one
// measured anew; nothing when there is neither.
std::optional<state::AreaRangeData> PreparedEntry(const state::GameData& city, const map::CityMap& cityMap,
                                                  const std::string& raceType, std::optional<int32_t> centre) {
    // The entry is built as a local copy, so Check can measure it without changing the one the
    // city stores.
    state::AreaRangeData entry;
    if (centre) {
        entry.TileID = *centre;
        entry.RaceType = raceType;
        entry.Range = Competitions::EffectRange;
    } else {
        const state::Ref<state::AreaRangeData> stored = AreaRangeManager::FindAreaRangeType(city, raceType);
        if (!stored) return std::nullopt;
        entry = *stored;
    }
    // A stored entry is measured again too, since the tiles around it may have changed since it
    // was entered.
    AreaRangeManager::Measure(entry, cityMap);
    return entry;
}

// Whether the type's earlier entry has taken first place: the prize is paid once for each type.
bool HadFirstPlace(const state::GameData& city, const std::string& raceType) {
    // No earlier entry counts as no first place. Check uses the answer to quote the prize and
    // Execute to report it, so both must ask before the new entry is stored.
    const state::Ref<state::AreaRangeData> previous = AreaRangeManager::FindAreaRangeType(city, raceType);
    return previous && previous->BestRank == 1;
}

}  // namespace

std::string TakeLoanCommand::Describe() const { return "loan " + std::to_string(loanId_); }

game::CommandQuote TakeLoanCommand::Check(game::GameContext& context) const {
    const state::GameData& city = CityOf(context);
    const state::LoanData* loan = LoanWindowClass::FindLoan(city, loanId_);
    if (!loan) return Refuse("", "the city has no loan " + std::to_string(loanId_));
    std::optional<game::Refusal> refusal;
    if (loan->IsLoan) refusal = Refuse(texts::kLoanRunning, "loan " + std::to_string(loanId_) + " is running");
    // The loan's sum is a gain: a negative price the runner pays.
    return CommandQuote::Priced(std::move(refusal), -loan->LoanNum);
}

// Only the flag changes here: the loan's sum comes through the quote. The lookup is not tested, so
// an id that Check has not found must not reach this.
void TakeLoanCommand::Execute(game::GameContext& context) { LoanWindowClass::FindLoan(CityOf(context), loanId_)->IsLoan = true; }

std::string RepayLoanCommand::Describe() const { return "repay " + std::to_string(loanId_); }

game::CommandQuote RepayLoanCommand::Check(game::GameContext& context) const {
    const state::GameData& city = CityOf(context);
    const state::LoanData* loan = LoanWindowClass::FindLoan(city, loanId_);
    if (!loan) return Refuse("", "the city has no loan " + std::to_string(loanId_));
    std::optional<game::Refusal> refusal;
    if (!loan->IsLoan) refusal = Refuse(texts::kLoanNotRunning, "loan " + std::to_string(loanId_) + " is not running");
    // The price is the principal still open, so it has to be quoted before Execute clears the
    // repaid part.
    CommandQuote quote = CommandQuote::Priced(std::move(refusal), LoanWindowClass::RestPrincipal(*loan));
    quote.lackOfMoneyKey = texts::kNoMoneyToRepay;
    return quote;
}

void RepayLoanCommand::Execute(game::GameContext& context) {
    state::LoanData& loan = *LoanWindowClass::FindLoan(CityOf(context), loanId_);
    loan.IsLoan = false;
    // Taking the same loan again must not start with this run's repayments counted.
    loan.AlreadyRepaymentPrincipal = 0.0f;
}

std::string SignContractCommand::Describe() const { return "contract sign " + ContractWords(product_, isExport_); }

// The quote holds up to two refusals. A missing trade centre or contract goes in the first; a
// signed contract or a full list goes in refusalAfterMoney, so both can be present beside the
// price. With no contract the cost is 0.
game::CommandQuote SignContractCommand::Check(game::GameContext& context) const {
    const state::GameData& city = CityOf(context);
    const state::TradeContractData* contract = FindContract(city, product_, isExport_);
    const float cost = contract ? TradeContractManager::SignCostNow(city, *contract) : 0.0f;
    std::optional<game::Refusal> refusal;
    if (!city.HaveTradeCenter()) {
        refusal = Refuse(texts::kNoTradeCentre, "no working trade centre");
    } else if (!contract) {
        refusal = Refuse("", "no contract " + ContractWords(product_, isExport_));
    }
    CommandQuote quote = CommandQuote::Priced(std::move(refusal), cost);
    const int32_t most = TradeContractManager::GetMaxContractCount(city.TradeCenterLevel);
    // A signed contract is named as the reason before the limit is looked at. With a limit of 3
    // and 3 contracts signed, a further one is refused, while 2 signed leave room.
    if (contract && contract->isSign) {
        quote.refusalAfterMoney = Refuse("", "already signed");
    } else if (static_cast<int32_t>(city.TradeContractDataStringList_Sign->size()) >= most) {
        quote.refusalAfterMoney = Refuse(texts::kContractsFull, "at most " + std::to_string(most) + " contracts");
    }
    return quote;
}

// The cost was quoted by Check while HaveSignTradeContract was still unset; setting it here makes
// later quotes see the free contract as used.
void SignContractCommand::Execute(game::GameContext& context) {
    state::GameData& city = CityOf(context);
    state::TradeContractData& contract = *FindContract(city, product_, isExport_);
    // The tutorial's first contract is free, once.
    if (city.OpenTutorial && !city.HaveSignTradeContract) city.HaveSignTradeContract = true;
    TradeContractManager::Sign(city, contract);
}

std::string CancelContractCommand::Describe() const { return "contract cancel " + ContractWords(product_, isExport_); }

game::CommandQuote CancelContractCommand::Check(game::GameContext& context) const {
    const state::TradeContractData* contract = FindContract(CityOf(context), product_, isExport_);
    if (!contract || !contract->isSign) return Refuse("", ContractWords(product_, isExport_) + " is not signed");
    return std::nullopt;
}

void CancelContractCommand::Execute(game::GameContext& context) {
    state::GameData& city = CityOf(context);
    TradeContractManager::Cancel(city, *FindContract(city, product_, isExport_));
}

game::CommandQuote UpgradeTradeCentreCommand::Check(game::GameContext& context) const {
    const state::GameData& city = CityOf(context);
    std::optional<game::Refusal> refusal;
    if (!city.HaveTradeCenter()) {
        refusal = Refuse(texts::kNoTradeCentre, "no working trade centre");
    } else if (city.TradeCenterLevel >= TradeTables::TradeCenterMaxLevel) {
        refusal = Refuse(texts::kTradeCentreTop, "level 10");
    }
    // The cost is asked for at the top level as well, so GetTradeCenterUpgradeCost has to accept a
    // level of TradeCenterMaxLevel.
    return CommandQuote::Priced(std::move(refusal), TradeManager::GetTradeCenterUpgradeCost(city.TradeCenterLevel));
}

void UpgradeTradeCentreCommand::Execute(game::GameContext& context) { CityOf(context).TradeCenterLevel += 1; }

// The price stands beside the refusal, so a project that cannot be started still has its cost in
// the quote; an unknown name is priced at 0.
game::CommandQuote StartResearchCommand::Check(game::GameContext& context) const {
    const state::ResearchData* project = ResearchManager::FindResearchData(CityOf(context), name_);
    return CommandQuote::Priced(RulesRefusal(context), project ? project->GetRealMoneyNeed() : 0.0f);
}

// Returns the first rule broken, in the order in which the tests stand, so moving a test changes
// which reason is given when several apply. Money is left to the quote.
std::optional<game::Refusal> StartResearchCommand::RulesRefusal(game::GameContext& context) const {
    const state::GameData& city = CityOf(context);
    const state::SystemData& settings = SettingsOf(context);
    if (auto refusal = LabWindowRefusal(city, settings)) return refusal;
    const state::ResearchData* project = ResearchManager::FindResearchData(city, name_);
    if (!project) return Refuse("", "no research " + name_);
    if (city.NowCityLevel < project->UnlockCityLevel) {
        return Refuse(texts::kResearchLocked, "city level " + std::to_string(project->UnlockCityLevel) + " needed");
    }
    if (project->IsResearchFinish) return Refuse(texts::kResearchDone, name_ + " is finished");
    if (Queued(city, name_)) return Refuse(texts::kResearchWaiting, name_ + " is queued");
    // This asks whether a lab was ever completed, not whether one stands now. SkipResearch_V3 gets
    // past the window test above but not past this one.
    const auto& built = *city.FirstBuildBlockTypeList;
    if (std::none_of(built.begin(), built.end(), [](const state::Text& type) { return type == "ResearchLab"; })) {
        return Refuse(texts::kLabNotBuilt, "the research lab was never completed");
    }
    if (city.PauseResearch) return Refuse(texts::kLabClosed, "research is paused");
    if (ResearchManager::ShownLabLevel(city) < project->ResearchLevelNeed) {
        return Refuse(texts::kLabLevelNeeded, "lab level " + std::to_string(project->ResearchLevelNeed) + " needed");
    }
    return std::nullopt;
}

void StartResearchCommand::Execute(game::GameContext& context) {
    state::GameData& city = CityOf(context);
    city.ResearchLabLevel = ResearchManager::ShownLabLevel(city);
    city.ResearchSequence->emplace_back(name_);
}

// The refund is the project's price as it stands, a negative price: a known change of the money
// like any other, so the runner makes it.
game::CommandQuote CancelResearchCommand::Check(game::GameContext& context) const {
    const state::GameData& city = CityOf(context);
    std::optional<game::Refusal> refusal = LabWindowRefusal(city, SettingsOf(context));
    if (!refusal && !Queued(city, name_)) refusal = Refuse("", name_ + " is not queued");
    // A queued name the research list no longer has is taken out without a refund.
    const state::ResearchData* project = ResearchManager::FindResearchData(city, name_);
    return project ? CommandQuote::Priced(std::move(refusal), -project->GetRealMoneyNeed()) : CommandQuote(std::move(refusal));
}

void CancelResearchCommand::Execute(game::GameContext& context) {
    state::GameData& city = CityOf(context);
    auto& queue = *city.ResearchSequence;
    // The end iterator is not a valid argument for erase, so this relies on Check having found the
    // name in the queue.
    queue.erase(std::find_if(queue.begin(), queue.end(), [&](const state::Text& queued) { return queued == name_; }));
    // Progress is dropped because the whole price goes back; keeping it would make those days free
    // on the next start.
    if (state::ResearchData* project = ResearchManager::FindResearchData(city, name_)) project->DaysGot = 0.0f;
}

game::CommandQuote PauseResearchCommand::Check(game::GameContext& context) const {
    return LabWindowRefusal(CityOf(context), SettingsOf(context));
}

void PauseResearchCommand::Execute(game::GameContext& context) {
    state::GameData& city = CityOf(context);
    city.PauseResearch = pause_;
    // Only pausing clears the name of the project being researched; the queue itself is left as it
    // is in both cases.
    if (pause_) city.ResearchingName = "";
}

game::CommandQuote UpgradeLabCommand::Check(game::GameContext& context) const {
    const state::GameData& city = CityOf(context);
    const int32_t level = ResearchManager::ShownLabLevel(city);
    std::optional<game::Refusal> refusal = LabWindowRefusal(city, SettingsOf(context));
    if (!refusal && level >= ResearchManager::ResearchLabMaxLevel) refusal = Refuse(texts::kLabTop, "level 10");
    // Priced from the shown level, the same one Execute adds 1 to: with 4 shown, the price is
    // ResearchLevelUpCost(4) and the lab becomes level 5.
    return CommandQuote::Priced(std::move(refusal), ResearchManager::ResearchLevelUpCost(level));
}

void UpgradeLabCommand::Execute(game::GameContext& context) {
    state::GameData& city = CityOf(context);
    const EconomyServices& services = context.Get<EconomyServices>();
    // Raised before the hooks run, so that they work from the new level.
    city.ResearchLabLevel = ResearchManager::ShownLabLevel(city) + 1;
    // The lab's larger land-price bonus reaches its surroundings at once.
    for (const auto& tile : *city.mapData->TileDataList) {
        // Empty tile slots are passed over, and the loop stops at the first lab, so the land-price
        // hook runs at most once.
        if (!tile || tile->BlockType != "ResearchLab") continue;
        if (services.hooks.landPriceAround) services.hooks.landPriceAround(*tile, 3);
        break;
    }
    if (services.hooks.districts) services.hooks.districts();
    city.AddListOneTimeEventData(services.T(texts::kLabUpgraded));
}

game::CommandQuote BuyExchangeItemCommand::Check(game::GameContext& context) const {
    const state::GameData& city = CityOf(context);
    const state::ExchangeBuildingData* item = ExchangeBuildingManager::FindItem(city, item_);
    if (!item) return Refuse("", "the shop has no " + item_);
    if (city.NowCityLevel < item->UnlockCityLevel) {
        return Refuse(texts::kShopLocked, "city level " + std::to_string(item->UnlockCityLevel) + " needed");
    }
    if (item->IsExchange) return Refuse(texts::kExchanged, item_ + " was bought already");
    // Points are checked here because the quoted price is in money. The balance may drop to
    // exactly 0: 50 points buy an item of 50, 49 do not.
    if (city.CityDevPoint < item->PointsNeed) return Refuse(texts::kNoPoints, "it costs " + PlainFigure(item->PointsNeed));
    // A money pack is bought with points and pays its money out: a gain, which the runner makes.
    if (ExchangeBuildingManager::IsMoneyPack(item_)) {
        return CommandQuote::Priced(std::nullopt, -ExchangeBuildingManager::MoneyOfPack(item_));
    }
    return std::nullopt;
}

void BuyExchangeItemCommand::Execute(game::GameContext& context) {
    state::GameData& city = CityOf(context);
    state::ExchangeBuildingData& item = *ExchangeBuildingManager::FindItem(city, item_);
    city.UpdateCityDevPoint(-item.PointsNeed);
    // A money pack is left unmarked, so it can be bought again while the points last; Check
    // refuses other items once they are marked.
    if (!ExchangeBuildingManager::IsMoneyPack(item_)) item.IsExchange = true;
    const EconomyServices& services = context.Get<EconomyServices>();
    city.AddListOneTimeEventData(localisation::ReplaceAll(services.T(texts::kExchangeDone), "{Name}", services.T(item_)));
}

// The two factors come to one unit of money per 100,000 of GDP: a GDP of 2,000,000,000 gives
// 20,000, so the grant is 1,020,000. A GDP of 0 gives 1,000,000. The floor drops any fraction, so
// the sum is whole.
float MoneyGrantCommand::Amount(float totalGdp) { return std::floor(totalGdp * 10000.0f / 1000000000.0f + 1000000.0f); }

game::CommandQuote MoneyGrantCommand::Check(game::GameContext& context) const {
    return CommandQuote::Priced(std::nullopt, -Amount(CityOf(context).TotalGDP));
}

void MoneyGrantCommand::Execute(game::GameContext& context) {
    // Paid by the runner already, from the GDP the money does not change.
    const float grant = Amount(CityOf(context).TotalGDP);
    const EconomyServices& services = context.Get<EconomyServices>();
    services.Alert(services.T("获得了补助资金") + services.ShortNum(grant, 2));
}

game::CommandQuote OfficerCommand::Check(game::GameContext& context) const {
    const state::GameData& city = CityOf(context);
    std::optional<game::Refusal> refusal;
    // The level rule covers dismissal as well as hiring. Asking for the state that already holds
    // is refused too, which keeps a second hire from charging another first payment.
    if (city.NowCityLevel < OfficerWindowClass::OfficeUnlockCityLevel) {
        refusal = Refuse(texts::kCityLevelNeeded, "city level 6 needed");
    } else if (city.AutoUpgradeDensity == on_) {
        refusal = Refuse("", on_ ? "the officer is employed" : "no officer is employed");
    }
    if (!on_) return refusal;
    // The first payment is charged even when it is 0. A hire the city cannot pay just does not
    // happen: the switch stays off, unexplained.
    CommandQuote quote = CommandQuote::Priced(std::move(refusal), OfficerWindowClass::FirstPayment(city));
    quote.lackOfMoneyKey.clear();
    return quote;
}

void OfficerCommand::Execute(game::GameContext& context) {
    state::GameData& city = CityOf(context);
    // FirstPayment is worked out again before Salary_Sent and the switch change, so it still sees
    // those two as the quote did.
    if (on_) city.Salary_Sent += OfficerWindowClass::FirstPayment(city);
    city.AutoUpgradeDensity = on_;
}

std::string CompeteCommand::Describe() const {
    std::string words = "compete " + raceType_;
    if (centreTile_) words.append(" ").append(std::to_string(*centreTile_));
    return words;
}

game::CommandQuote CompeteCommand::Check(game::GameContext& context) const {
    const state::GameData& city = CityOf(context);
    if (city.mapData->TileDataList.IsNull()) return Refuse("", "the map has no tiles");
    if (centreTile_ && !city.mapData->ReturnTileByID(*centreTile_)) {
        return Refuse("", "no tile " + std::to_string(*centreTile_));
    }
    // The map is built anew from the city, here and again in Execute; Execute does not test the
    // result, so a failed build must be refused here.
    map::CityMapBuild built = map::CityMap::Build(*CityOf(context).mapData);
    if (!built.map) return Refuse("", built.error);
    const std::optional<state::AreaRangeData> entry = PreparedEntry(city, *built.map, raceType_, centreTile_);
    if (!entry) return Refuse("", "no centre tile and no earlier entry of " + raceType_);
    // An entry worth 0 is refused before ranking, so a ring with nothing to count cannot take a
    // rank.
    if (entry->TotalValue == 0.0f) return Refuse(texts::kNothingInRange, "no " + std::string(Competitions::ZoneOf(raceType_)));
    // The announced prize is known before the entry is made (the rank is the entry's own), so it
    // is quoted as a gain and paid by the runner like any other change of the money.
    state::AreaRangeData trial = *entry;
    // A lower rank or an earlier first place still passes, just without a gain; the prize is
    // quoted only for the type's first win.
    if (RaceManager::GetRank(trial) != 1 || HadFirstPlace(city, raceType_)) return std::nullopt;
    return CommandQuote::Priced(std::nullopt, -Competitions::Prize);
}

void CompeteCommand::Execute(game::GameContext& context) {
    state::GameData& city = CityOf(context);
    map::CityMapBuild built = map::CityMap::Build(*city.mapData);
    // Read before the entry is written, stored and ranked, so that a win in this run cannot pass
    // for an earlier one.
    const bool hadFirstPlace = HadFirstPlace(city, raceType_);
    const state::Ref<state::AreaRangeData> previous = AreaRangeManager::FindAreaRangeType(city, raceType_);
    // Without a centre the stored entry itself is overwritten, and Check has made sure that it
    // exists. With a centre a new object is made, so the stored one is not changed through this
    // pointer.
    state::Ref<state::AreaRangeData> entry = centreTile_ ? std::make_shared<state::AreaRangeData>() : previous;
    *entry = *PreparedEntry(city, *built.map, raceType_, centreTile_);
    AreaRangeManager::AddAreaRangeData(city, entry, context.Get<game::TraceSink>());

    CompetitionState& result = context.Get<CompetitionState>();
    result.RaceType = raceType_;
    result.Rank = RaceManager::GetRank(*entry);
    // Repeats the condition under which Check quoted the prize. It only reports, so the two must
    // stay alike, or the alert and the money would disagree.
    result.PrizePaid = result.Rank == 1 && !hadFirstPlace;
    if (result.PrizePaid) context.Get<EconomyServices>().Alert(texts::kPrizeWon);
}

}  // namespace veltrane::economy

namespace veltrane::economy {

std::string RenameDistrictCommand::Describe() const {
    return "rename-district " + kind_ + " " + std::to_string(index_) + " " + game::NameWord(name_);
}

game::CommandQuote RenameDistrictCommand::Check(game::GameContext& context) const {
    if (name_.empty()) return Refuse(texts::kNameEmpty, "an empty name");
    if (std::optional<std::string> problem = state::NameProblem(name_)) return Refuse("", *problem);
    const state::GameData& city = CityOf(context);
    int32_t ofKind = 0;
    // Districts are counted by kind because index_ counts within the kind: with two of a kind, 0
    // and 1 pass and 2 is refused.
    for (const state::TextIdsPair& district : *city.GeneratedRangeList) ofKind += district.first == kind_ ? 1 : 0;
    if (index_ < 0 || index_ >= ofKind) return Refuse("", "no district " + kind_ + " " + std::to_string(index_));
    return std::nullopt;
}

void RenameDistrictCommand::Execute(game::GameContext& context) {
    std::vector<state::Text>& names = *(*CityOf(context).RangeNameDict)[kind_];
    // A name list shorter than the districts (an older save) is filled with the default names.
    const std::string kindName = context.Get<EconomyServices>().T(kind_);
    // Runs up to and including index_, so the slot written below exists: with one name and index_
    // 2 it adds the names numbered 2 and 3, and the last is then replaced. A list already long
    // enough is not extended.
    for (std::size_t i = names.size(); i <= static_cast<std::size_t>(index_); ++i) names.emplace_back(kindName + "#" + std::to_string(i + 1));
    names[static_cast<std::size_t>(index_)] = name_;
}

}  // namespace veltrane::economy
