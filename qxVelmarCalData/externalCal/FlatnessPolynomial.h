#pragma once

#include <vector>

namespace qxvelmarcaldata {

// The band over which the largest flatness correction is sought, in MHz.
inline constexpr double kFlatnessBandLowMHz = 0.05;
inline constexpr double kFlatnessBandHighMHz = 80.0;
inline constexpr double kHertzPerMegahertz = 1e6;

// A gain correction in dB as a polynomial in the output frequency in MHz, coefficient of x^0 first.
using FlatnessPolynomial = std::vector<double>;

// How the interior extrema of a flatness polynomial are found, chosen from its number of coefficients.
enum class StationaryPointFinder { none, quadratic, cubic };

// Sum of x^i * p[i] in increasing i; 0.0 for a polynomial without coefficients.
double evaluateFlatnessPolynomial(const FlatnessPolynomial& polynomial, double frequencyMHz);

}  // namespace qxvelmarcaldata
