/*
 * Evaluates a flatness polynomial by direct summation; callers holding hertz must convert to
 * megahertz first.
 */
#include "qxVelmarCalData/externalCal/FlatnessPolynomial.h"

#include <cmath>
#include <cstddef>

namespace qxvelmarcaldata {

double evaluateFlatnessPolynomial(const FlatnessPolynomial& polynomial, double frequencyMHz) {
    double sum = 0.0;
    // pow(x, 0) is 1 even at x = 0, leaving the constant term.
    for (std::size_t i = 0; i < polynomial.size(); ++i)
        sum = sum + std::pow(frequencyMHz, static_cast<double>(i)) * polynomial[i];
    return sum;
}

}  // namespace qxvelmarcaldata
