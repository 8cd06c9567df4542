#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/qxrelocations/qxrelocations.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"

namespace {

struct Answer {
    int result;
    std::string path;
};

struct State {
    std::mutex mutex;
    std::map<std::string, Answer> answers;
    int queries = 0;
};

State& state() {
    static State instance;
    return instance;
}

constexpr int kFailure = -1;

}  // namespace

extern "C" QXRELOCATIONS_EXPORT int get_relocated_dir(const char* name, char* buffer, int size) try {
    State& s = state();
    std::lock_guard lock(s.mutex);
    ++s.queries;
    if (!name || !buffer || size <= 0)
        return kFailure;
    const auto found = s.answers.find(name);
    if (found == s.answers.end())
        return 0;
    const Answer& answer = found->second;
    if (answer.result <= 0)
        return answer.result;
    if (answer.path.size() >= static_cast<std::size_t>(size))
        return kFailure;
    std::memcpy(buffer, answer.path.c_str(), answer.path.size() + 1);
    return answer.result;
} catch (...) {
    return kFailure;
}

// Test control: a test whose set-up could not be stored must not run on, so a failure ends the process.
extern "C" QXRELOCATIONS_EXPORT void qxrelocations_testing_setAnswer(const char* name, int result,
                                                                     const char* path) try {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.answers[name] = Answer{result, path ? path : ""};
} catch (...) {
    std::abort();
}

extern "C" QXRELOCATIONS_EXPORT void qxrelocations_testing_reset() try {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.answers.clear();
    s.queries = 0;
} catch (...) {
    std::abort();
}

extern "C" QXRELOCATIONS_EXPORT int qxrelocations_testing_queryCount() try {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.queries;
} catch (...) {
    return -1;
}
