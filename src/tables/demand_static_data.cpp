#include "tables/demand_static_data.h"

namespace veltrane::tables {

std::optional<std::int32_t> DemandStaticData::ProductName_To_ID(std::string_view product) {
    for (std::size_t id = 0; id < ProductID_To_Name.size(); ++id) {
        if (ProductID_To_Name[id] == product) {
            return static_cast<std::int32_t>(id);
        }
    }
    return std::nullopt;
}

}  // namespace veltrane::tables
