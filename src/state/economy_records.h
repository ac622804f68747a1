/*
 * Each record's members are written once, as a macro list that is expanded twice: inside the
 * struct to declare the fields, and at the end to describe them to code that walks fields, such as
 * the deep copy. A member is therefore added or changed in the list alone.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/record_members.h"
#include "state/sub_records.h"
#include "state/value_kinds.h"

// The trade, contract and loan records that a city saves.
namespace veltrane::state {

// A type with a comma in it, such as Map<std::string, float>, stands in parentheses so that the
// preprocessor takes it as one argument. A // comment inside the list would swallow the lines
// after it, because the backslashes join them first.
#define VELTRANE_TRADE_DATA_MEMBERS(M)                  \
    M(Text, ProductName)                                \
    M(float, Production, 0.0f)                          \
    M(float, LocalDemand, 0.0f)                         \
    M((Map<std::string, float>), SupplyFrom)            \
    M((Map<std::string, float>), DemandFrom)            \
    M((Map<std::string, float>), SupplyFrom_ForDisplay) \
    M((Map<std::string, float>), DemandFrom_ForDisplay) \
    M(float, LocalUnitPrice, 0.0f)                      \
    M(float, Quality, 0.0f)                             \
    M(float, Export, 0.0f)                              \
    M(float, ExportUnitPrice, 0.0f)                     \
    M(float, Import, 0.0f)                              \
    M(float, ImportUnitPrice, 0.0f)                     \
    M(float, UseLocalMaterial, 0.0f)                    \
    M(float, UseImportMaterial, 0.0f)                   \
    M(float, Import_AsMaterial, 0.0f)                   \
    M(Ref<RandomTradeEVentData>, CurrentTradeEVent)     \
    M(float, AverageProduceIncome, 0.0f)                \
    M(float, TotalProduce, 0.0f)                        \
    M(float, TotalDemand, 0.0f)                         \
    M(float, TotalQuality, 0.0f)

struct TradeData {
    VELTRANE_TRADE_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)

    // Adds the amount to the entry of the key, creating it with the amount.
    void ModifySupplyFrom(std::string_view blockType, float amount);
    // A negative amount lowers the entry, with no floor at 0: 2 and then -2.5 leaves -0.5.
    void ModifyDemandFrom(std::string_view key, float amount);
};

// Name alone does not tell an export from an import of the same product; GetNameWithExport joins
// it with IsExport for that.
#define VELTRANE_TRADE_CONTRACT_DATA_MEMBERS(M) \
    M(Text, Name)                               \
    M(int32_t, Level, 1)                        \
    M(bool, IsExport, true)                     \
    M(bool, isSign, false)                      \
    M(int32_t, UpgradePoint, 0)

struct TradeContractData {
    VELTRANE_TRADE_CONTRACT_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)

    // The contract's key: its product followed by "Export" or "Import".
    std::string GetNameWithExport() const;
};

#define VELTRANE_LOAN_DATA_MEMBERS(M)         \
    M(int32_t, LoanID, 0)                     \
    M(float, LoanNum, 0.0f)                   \
    M(int32_t, AlreadyRepaymentMonth, 0)      \
    M(float, AlreadyRepaymentPrincipal, 0.0f) \
    M(bool, IsLoan, false)                    \
    M(float, MonthlyRepaymentNum, 0.0f)       \
    M(float, MonthlyRepaymentPrincipal, 0.0f) \
    M(float, MonthlyRepaymentInterest, 0.0f)

struct LoanData {
    VELTRANE_LOAN_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)
};

// CurrentTradeEVent is the one field here that refers to another record, so a deep copy of a
// TradeData duplicates that event too, while the contract and loan records hold plain values.
VELTRANE_RECORD_INFO(TradeData, VELTRANE_TRADE_DATA_MEMBERS)

VELTRANE_RECORD_INFO(TradeContractData, VELTRANE_TRADE_CONTRACT_DATA_MEMBERS)

VELTRANE_RECORD_INFO(LoanData, VELTRANE_LOAN_DATA_MEMBERS)

}  // namespace veltrane::state
