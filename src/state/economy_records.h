#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/record_members.h"
#include "state/sub_records.h"
#include "state/value_kinds.h"

// The trade, contract and loan records that a city saves.
namespace veltrane::state {

struct TradeData {
    Text ProductName;
    float Production = 0.0f;
    float LocalDemand = 0.0f;
    Map<std::string, float> SupplyFrom;
    Map<std::string, float> DemandFrom;
    Map<std::string, float> SupplyFrom_ForDisplay;
    Map<std::string, float> DemandFrom_ForDisplay;
    float LocalUnitPrice = 0.0f;
    float Quality = 0.0f;
    float Export = 0.0f;
    float ExportUnitPrice = 0.0f;
    float Import = 0.0f;
    float ImportUnitPrice = 0.0f;
    float UseLocalMaterial = 0.0f;
    float UseImportMaterial = 0.0f;
    float Import_AsMaterial = 0.0f;
    Ref<RandomTradeEVentData> CurrentTradeEVent;
    float AverageProduceIncome = 0.0f;
    float TotalProduce = 0.0f;
    float TotalDemand = 0.0f;
    float TotalQuality = 0.0f;

    // Adds the amount to the entry of the key, creating it with the amount.
    void ModifySupplyFrom(std::string_view block_type, float amount);
    void ModifyDemandFrom(std::string_view key, float amount);
};

struct TradeContractData {
    Text Name;
    int32_t Level = 1;
    bool IsExport = true;
    bool isSign = false;
    int32_t UpgradePoint = 0;

    // The contract's key: its product followed by "Export" or "Import".
    std::string GetNameWithExport() const;
};

struct LoanData {
    int32_t LoanID = 0;
    float LoanNum = 0.0f;
    int32_t AlreadyRepaymentMonth = 0;
    float AlreadyRepaymentPrincipal = 0.0f;
    bool IsLoan = false;
    float MonthlyRepaymentNum = 0.0f;
    float MonthlyRepaymentPrincipal = 0.0f;
    float MonthlyRepaymentInterest = 0.0f;
};

template <>
struct RecordInfo<TradeData> {
    static constexpr std::string_view kName = "TradeData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"ProductName", &TradeData::ProductName});
        f(Field{"Production", &TradeData::Production});
        f(Field{"LocalDemand", &TradeData::LocalDemand});
        f(Field{"SupplyFrom", &TradeData::SupplyFrom});
        f(Field{"DemandFrom", &TradeData::DemandFrom});
        f(Field{"SupplyFrom_ForDisplay", &TradeData::SupplyFrom_ForDisplay});
        f(Field{"DemandFrom_ForDisplay", &TradeData::DemandFrom_ForDisplay});
        f(Field{"LocalUnitPrice", &TradeData::LocalUnitPrice});
        f(Field{"Quality", &TradeData::Quality});
        f(Field{"Export", &TradeData::Export});
        f(Field{"ExportUnitPrice", &TradeData::ExportUnitPrice});
        f(Field{"Import", &TradeData::Import});
        f(Field{"ImportUnitPrice", &TradeData::ImportUnitPrice});
        f(Field{"UseLocalMaterial", &TradeData::UseLocalMaterial});
        f(Field{"UseImportMaterial", &TradeData::UseImportMaterial});
        f(Field{"Import_AsMaterial", &TradeData::Import_AsMaterial});
        f(Field{"CurrentTradeEVent", &TradeData::CurrentTradeEVent});
        f(Field{"AverageProduceIncome", &TradeData::AverageProduceIncome});
        f(Field{"TotalProduce", &TradeData::TotalProduce});
        f(Field{"TotalDemand", &TradeData::TotalDemand});
        f(Field{"TotalQuality", &TradeData::TotalQuality});
    }
};

template <>
struct RecordInfo<TradeContractData> {
    static constexpr std::string_view kName = "TradeContractData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"Name", &TradeContractData::Name});
        f(Field{"Level", &TradeContractData::Level});
        f(Field{"IsExport", &TradeContractData::IsExport});
        f(Field{"isSign", &TradeContractData::isSign});
        f(Field{"UpgradePoint", &TradeContractData::UpgradePoint});
    }
};

template <>
struct RecordInfo<LoanData> {
    static constexpr std::string_view kName = "LoanData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"LoanID", &LoanData::LoanID});
        f(Field{"LoanNum", &LoanData::LoanNum});
        f(Field{"AlreadyRepaymentMonth", &LoanData::AlreadyRepaymentMonth});
        f(Field{"AlreadyRepaymentPrincipal", &LoanData::AlreadyRepaymentPrincipal});
        f(Field{"IsLoan", &LoanData::IsLoan});
        f(Field{"MonthlyRepaymentNum", &LoanData::MonthlyRepaymentNum});
        f(Field{"MonthlyRepaymentPrincipal", &LoanData::MonthlyRepaymentPrincipal});
        f(Field{"MonthlyRepaymentInterest", &LoanData::MonthlyRepaymentInterest});
    }
};

}  // namespace veltrane::state
