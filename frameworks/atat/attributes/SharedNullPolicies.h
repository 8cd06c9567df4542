#pragma once

#include "frameworks/atat/attributes/NullGetter.h"
#include "frameworks/atat/attributes/NullSetter.h"
#include "frameworks/atat/ranges/NullRange.h"

namespace atat {

// The one process-wide null getter, setter and range of each value type, for every attribute built without
// a policy of its own. Created on first use under the static guard and never destroyed, so that an
// attribute that outlives static destruction still finds its policies.
template <typename T>
NullGetter<T>& sharedNullGetter() {
    static auto* const instance = new NullGetter<T>();
    return *instance;
}

template <typename T>
NullSetter<T>& sharedNullSetter() {
    static auto* const instance = new NullSetter<T>();
    return *instance;
}

template <typename T>
NullRange<T>& sharedNullRange() {
    static auto* const instance = new NullRange<T>(kSharedNullRangeErrorCode);
    return *instance;
}

}  // namespace atat
