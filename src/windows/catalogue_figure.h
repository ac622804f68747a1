#pragma once

#include "tables/table_value.h"

#include <string_view>

namespace veltrane::windows {

// A catalogue figure whichever number kind the table stored it as; 0 when absent.
inline float CatalogueFigure(const tables::TableRecord& record, std::string_view key) {
    const tables::TableValue* value = record.Find(key);
    if (!value) return 0;
    if (value->Kind() == tables::ValueKind::Int32) return static_cast<float>(value->Int32Value());
    if (value->Kind() == tables::ValueKind::Float32) return value->Float32Value();
    return 0;
}

}  // namespace veltrane::windows
