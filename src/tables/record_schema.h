#pragma once

#include "tables/table_value.h"

#include <span>
#include <string_view>

namespace veltrane::tables {

// The keys of a record table in their order, each with the one kind its values have.
// The table generator holds the spreadsheets to these, so a reader that asks a record
// for a listed key with its listed kind cannot fail.
struct SchemaKey {
    std::string_view key;
    ValueKind kind;
    // A list key whose cell may read "null" for "no list".
    bool nullAllowed = false;
};

inline constexpr SchemaKey kBuildingSchema[] = {
    {"Type", ValueKind::Text},
    {"Name", ValueKind::Text},
    {"UnlockLevel", ValueKind::Int32},
    {"TrafficCost", ValueKind::Int32},
    {"Cost", ValueKind::Float32},
    {"Maintain", ValueKind::Float32},
    {"Income", ValueKind::Float32},
    {"GDPType", ValueKind::Int32},
    {"GDPFactor", ValueKind::Float32},
    {"Eletric", ValueKind::Float32},
    {"Water", ValueKind::Float32},
    {"Jobs", ValueKind::Float32},
    {"Low", ValueKind::Float32},
    {"Mid", ValueKind::Float32},
    {"High", ValueKind::Float32},
    {"EffectName", ValueKind::Text},
    {"EffectRange", ValueKind::Int32},
    {"Effect", ValueKind::Float32},
    {"LandValueEffect", ValueKind::Float32},
    {"PollutionEffect", ValueKind::Float32},
    {"Products", ValueKind::TextList, true},
    {"ProductsValue", ValueKind::FloatList, true},
    {"BottomLevel", ValueKind::Int32},
    {"Description", ValueKind::Text},
};

inline constexpr SchemaKey kFacilitySchema[] = {
    {"Type", ValueKind::Text},
    {"Name", ValueKind::Text},
    {"Cost", ValueKind::Float32},
    {"Maintain", ValueKind::Float32},
    {"MapUnique", ValueKind::Int32},
    {"BlockUnique", ValueKind::Int32},
    {"Jobs", ValueKind::Float32},
    {"LowJob", ValueKind::Float32},
    {"MidJob", ValueKind::Float32},
    {"HighJob", ValueKind::Float32},
    {"EffectRange", ValueKind::Int32},
    {"Effect", ValueKind::Float32},
    {"LandValueRange", ValueKind::Int32},
    {"LandValueEffect", ValueKind::Float32},
    {"PollutionRange", ValueKind::Int32},
    {"PollutionEffect", ValueKind::Float32},
    {"NoiseRange", ValueKind::Int32},
    {"NoiseEffect", ValueKind::Float32},
    {"LiveEffect", ValueKind::Float32},
    {"TrafficTime", ValueKind::Float32},
    {"Eletric", ValueKind::Float32},
    {"Water", ValueKind::Float32},
    {"Description", ValueKind::Text},
};

inline constexpr SchemaKey kZoneSchema[] = {
    {"Type", ValueKind::Text},
    {"Name", ValueKind::Text},
    {"Cost", ValueKind::Float32},
    {"Tax", ValueKind::Float32},
    {"NeedPower", ValueKind::Float32},
    {"NeedWater", ValueKind::Float32},
    {"Jobs", ValueKind::Float32},
    {"Low", ValueKind::Float32},
    {"Mid", ValueKind::Float32},
    {"High", ValueKind::Float32},
    {"Need", ValueKind::Null},
    {"NeedValues", ValueKind::Null},
    {"Products", ValueKind::Null},
    {"ProductsValue", ValueKind::Null},
    {"Description", ValueKind::Text},
};

}  // namespace veltrane::tables
