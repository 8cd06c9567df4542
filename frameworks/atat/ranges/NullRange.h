#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "frameworks/atat/ranges/DefaultComparison.h"
#include "frameworks/atat/ranges/Range.h"

namespace atat {

// The code of the shared null ranges (an invalid attribute value).
inline constexpr std::int32_t kSharedNullRangeErrorCode = qxerr::catalogue::kErrorInvalidAttributeValue.code;

// Raises errorCode for a value that is not a number, with the value and an explanation.
[[noreturn]] void throwNotANumber(std::int32_t errorCode, double value);

// Takes every value as it is; for double it refuses a NaN (infinities pass).
template <typename T, typename Comparison = DefaultComparison<T>>
class NullRange : public Range<T> {
public:
    explicit NullRange(std::int32_t errorCode) : errorCode_(errorCode) {}

    T coerce(const T& value) const override {
        if constexpr (std::is_same_v<T, double>) {
            if (std::isnan(value))
                throwNotANumber(errorCode_, value);
        }
        return value;
    }
    bool equal(const T& a, const T& b) const override { return Comparison::equal(a, b); }

private:
    const std::int32_t errorCode_;
};

}  // namespace atat
