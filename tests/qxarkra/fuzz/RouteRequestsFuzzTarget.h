#pragma once

#include <string_view>

namespace qxtest {

// Runs one input through route calculation on a simulated board: its lines are the seeds, destinations
// and modifiers texts ("[]", "[]" and "{}" for missing lines). Answers whether the calculation was
// accepted. Aborts when an accepted answer is no well-formed list of routes.
bool calculateRouteOf(std::string_view input);

}  // namespace qxtest
