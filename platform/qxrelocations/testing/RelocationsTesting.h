#pragma once

// Test control of the relocation library stand-in. Only tests include this header; they link the
// stand-in, so that the code under test, which loads "libqxrelocations.so.0" by name, finds this very
// library (already loaded, and on the test's run path).
//
// Until a test resets it, the stand-in answers as it does for any program: the folders of the tree it lies
// in (in the folder it was built into, the build's shared-data and configuration folders). Reset, no
// directory is relocated. The state is process-wide and thread-safe.

#include <string>

extern "C" {

// From now on `name` answers `result`, with `path` as the relocated path when `result` is positive.
void qxrelocations_testing_setAnswer(const char* name, int result, const char* path);
// No directory is relocated again, and the query count is 0.
void qxrelocations_testing_reset();
// The directories no test sets answer again as for any program (the folders of the stand-in's own tree).
void qxrelocations_testing_answerOwnTree();
// How many times get_relocated_dir was called.
int qxrelocations_testing_queryCount();
}

namespace qxrelocations::testing {

// Points `name` at `path`.
inline void relocate(const std::string& name, const std::string& path) {
    qxrelocations_testing_setAnswer(name.c_str(), 1, path.c_str());
}
// Makes every query of `name` fail.
inline void fail(const std::string& name, int result = -1) {
    qxrelocations_testing_setAnswer(name.c_str(), result, "");
}

// Resets the stand-in when it begins and when it ends.
class ScopedRelocations {
public:
    ScopedRelocations() { qxrelocations_testing_reset(); }
    ~ScopedRelocations() { qxrelocations_testing_reset(); }
    ScopedRelocations(const ScopedRelocations&) = delete;
    ScopedRelocations& operator=(const ScopedRelocations&) = delete;
};

}  // namespace qxrelocations::testing
