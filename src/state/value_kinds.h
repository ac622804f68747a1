#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "state/date_time.h"
#include "state/nullable.h"
#include "state/ordered_map.h"
#include "state/text.h"

namespace veltrane::state {

// The kinds of value a record member may hold. Scalars are plain C++ values; texts and
// collections may be null (see Text and Nullable); a record is held by shared pointer, so
// that one tile or trade record can stand in several collections, and may be null too.
template <class T>
using List = Nullable<std::vector<T>>;
template <class T>
using Set = Nullable<OrderedSet<T>>;
// Map keys are never null, so text keys are plain strings.
template <class K, class V>
using Map = Nullable<OrderedMap<K, V>>;
template <class R>
using Ref = std::shared_ptr<R>;

// A label with a list of tile ids: a district kind with its tiles, or a trip kind with the
// tiles of its route.
using TextIdsPair = std::pair<Text, List<int32_t>>;

}  // namespace veltrane::state
