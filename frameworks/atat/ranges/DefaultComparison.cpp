/*
 * Answers the loose equalities of double and std::string by calling a three-way comparison and
 * testing its result for 0.
 */
#include "frameworks/atat/ranges/DefaultComparison.h"

#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/caseFolding/CaseFolding.h"

namespace atat {

bool DefaultComparison<double>::equal(const double& a, const double& b) {
    return qxVelmarQXFgenPlugin::compareDoubles(a, b) == 0;
}

bool DefaultComparison<std::string>::equal(const std::string& a, const std::string& b) {
    return qxsstutf8::compareIgnoringCase(a, b) == 0;
}

}  // namespace atat
