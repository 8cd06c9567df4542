#pragma once

#include <string>

namespace atat {

// The equality of the null range: exact for most types, tolerant where the driver compares loosely.
template <typename T>
struct DefaultComparison {
    static bool equal(const T& a, const T& b) { return a == b; }
};

// Equal within the relative tolerance 1e-12.
template <>
struct DefaultComparison<double> {
    static bool equal(const double& a, const double& b);
};

// Equal after case folding.
template <>
struct DefaultComparison<std::string> {
    static bool equal(const std::string& a, const std::string& b);
};

}  // namespace atat
