#pragma once

// Linking qx-test-counting-new replaces the global operator new and delete of a test executable with
// ones that count every allocation, so that a test can show a path allocates nothing.
namespace qxtest {

// Calls of operator new since the program started.
long operatorNewCalls();
// Bytes requested from operator new since the program started.
long long operatorNewBytes();

}  // namespace qxtest
