#pragma once

#include "game/command.h"

#include <cstdint>
#include <optional>
#include <string>

// The player's actions on the city's economy. Each checks everything first and changes nothing
// when it refuses; a refusal with an empty alert key is one the game shows no alert for (the
// control that would send it is not offered then). Every change of the money an action makes is
// in its check's quote, a gain as a negative price, so the runner makes them all: a loan, a
// refund, a grant and a prize as much as a price.
namespace veltrane::economy {

class TakeLoanCommand final : public game::Command {
public:
    explicit TakeLoanCommand(int32_t loanId) : loanId_(loanId) {}
    std::string Describe() const override;
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    int32_t loanId_;
};

// Repays the rest of a loan's principal early.
class RepayLoanCommand final : public game::Command {
public:
    explicit RepayLoanCommand(int32_t loanId) : loanId_(loanId) {}
    std::string Describe() const override;
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    int32_t loanId_;
};

class SignContractCommand final : public game::Command {
public:
    SignContractCommand(std::string product, bool isExport) : product_(std::move(product)), isExport_(isExport) {}
    std::string Describe() const override;
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string product_;
    bool isExport_;
};

// Ends a signed contract; nothing is refunded.
class CancelContractCommand final : public game::Command {
public:
    CancelContractCommand(std::string product, bool isExport) : product_(std::move(product)), isExport_(isExport) {}
    std::string Describe() const override;
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string product_;
    bool isExport_;
};

// Raises the trade centre one level.
class UpgradeTradeCentreCommand final : public game::Command {
public:
    std::string Describe() const override { return "tradecentre upgrade"; }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;
};

// Pays a project's price and puts it at the end of the research queue.
class StartResearchCommand final : public game::Command {
public:
    explicit StartResearchCommand(std::string name) : name_(std::move(name)) {}
    std::string Describe() const override { return "research " + name_; }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::optional<game::Refusal> RulesRefusal(game::GameContext& context) const;
    std::string name_;
};

// Takes a project out of the queue with its progress, and refunds its price.
class CancelResearchCommand final : public game::Command {
public:
    explicit CancelResearchCommand(std::string name) : name_(std::move(name)) {}
    std::string Describe() const override { return "research cancel " + name_; }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string name_;
};

// Pauses the research lab (no progress and no upkeep) or resumes it.
class PauseResearchCommand final : public game::Command {
public:
    explicit PauseResearchCommand(bool pause) : pause_(pause) {}
    std::string Describe() const override { return pause_ ? "research pause" : "research resume"; }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    bool pause_;
};

// Raises the research lab one level.
class UpgradeLabCommand final : public game::Command {
public:
    std::string Describe() const override { return "research upgrade-lab"; }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;
};

// Buys an item of the development-point shop.
class BuyExchangeItemCommand final : public game::Command {
public:
    explicit BuyExchangeItemCommand(std::string item) : item_(std::move(item)) {}
    std::string Describe() const override { return "buy " + item_; }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string item_;
};

// The money grant of a rewarded video watched to its end: a million and a ten-thousandth of a
// millionth of the city's GDP per unit, paid with its alert.
class MoneyGrantCommand final : public game::Command {
public:
    std::string Describe() const override { return "money-grant"; }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

    // floor(GDP x 10,000 / 1,000,000,000 + 1,000,000), in single precision.
    static float Amount(float totalGdp);
};

// Hires the city-hall officer (paying the rest of the month's salary) or lets him go.
class OfficerCommand final : public game::Command {
public:
    explicit OfficerCommand(bool on) : on_(on) {}
    std::string Describe() const override { return on_ ? "officer on" : "officer off"; }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    bool on_;
};

// Enters a competition with the ring around a centre tile, or with the type's stored entry.
class CompeteCommand final : public game::Command {
public:
    CompeteCommand(std::string raceType, std::optional<int32_t> centreTile)
        : raceType_(std::move(raceType)), centreTile_(centreTile) {}
    std::string Describe() const override;
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string raceType_;
    std::optional<int32_t> centreTile_;
};

// Gives a district (the index-th of its kind, counting from 0) a name of the player's.
class RenameDistrictCommand final : public game::Command {
public:
    RenameDistrictCommand(std::string kind, int32_t index, std::string name)
        : kind_(std::move(kind)), index_(index), name_(std::move(name)) {}
    // The name in the command-file form (game::NameWord), so a name reads back whole.
    std::string Describe() const override;
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string kind_;
    int32_t index_;
    std::string name_;
};

}  // namespace veltrane::economy
