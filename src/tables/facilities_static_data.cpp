#include "tables/facilities_static_data.h"

namespace veltrane::tables {

void QuickFacilityData::Genera() { Data(); }

const std::vector<std::pair<std::string_view, const TableRecord*>>& QuickFacilityData::Data() {
    // Read-only, from the generated table: built on the first lookup, which may come before the
    // title screen asks for it, so the answer never depends on which screen ran first.
    static const std::vector<std::pair<std::string_view, const TableRecord*>> index = [] {
        std::vector<std::pair<std::string_view, const TableRecord*>> built;
        for (const TableCategory& category : FacilitiesStaticData::AllData()) {
            for (const TableRecord& record : category.records) {
                built.emplace_back(record.Text("Name"), &record);
            }
        }
        return built;
    }();
    return index;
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
