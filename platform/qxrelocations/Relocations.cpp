#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "foundation/identity/Export.h"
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

extern "C" QX_EXPORT int get_relocated_dir(const char* name, char* buffer, int size) {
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
}

extern "C" QX_EXPORT void qxrelocations_testing_setAnswer(const char* name, int result, const char* path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.answers[name] = Answer{result, path ? path : ""};
}

extern "C" QX_EXPORT void qxrelocations_testing_reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.answers.clear();
    s.queries = 0;
}

extern "C" QX_EXPORT int qxrelocations_testing_queryCount() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.queries;
}
