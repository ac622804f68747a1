#include "tables/facilities_static_data.h"

namespace veltrane::tables {
namespace {

std::vector<std::pair<std::string_view, const TableRecord*>>& Index() {
    static std::vector<std::pair<std::string_view, const TableRecord*>> index;
    return index;
}

}  // namespace

void QuickFacilityData::Genera() {
    auto& index = Index();
    if (!index.empty()) {
        return;
    }
    for (const TableCategory& category : FacilitiesStaticData::AllData()) {
        for (const TableRecord& record : category.records) {
            index.emplace_back(record.Text("Name"), &record);
        }
    }
}

const std::vector<std::pair<std::string_view, const TableRecord*>>& QuickFacilityData::Data() {
    // The facility lookup may come before the title screen has filled the index; filling
    // it here keeps the answer independent of which screen ran first.
    Genera();
    return Index();
}

const TableRecord* QuickFacilityData::Find(std::string_view name) {
    for (const auto& [facility, record] : Data()) {
        if (facility == name) {
            return record;
        }
    }
    return nullptr;
}

}  // namespace veltrane::tables
