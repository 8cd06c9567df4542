#pragma once

namespace atat {

// Turns a desired value into the value in force, or refuses it by raising.
template <typename T>
class Range {
public:
    Range() = default;
    Range(const Range&) = delete;
    Range& operator=(const Range&) = delete;
    virtual ~Range() = default;
    virtual T coerce(const T& value) const = 0;
    // Offered to other users; the attribute itself never calls it.
    virtual bool equal(const T& a, const T& b) const = 0;
};

}  // namespace atat
