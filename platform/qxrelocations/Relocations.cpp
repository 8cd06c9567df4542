#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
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
    std::map<std::string, std::string> installed;
    bool installedRead = false;
    int queries = 0;
};

State& state() {
    static State instance;
    return instance;
}

constexpr int kFailure = -1;
constexpr int kRelocated = 1;
constexpr char kInstalledAnswers[] = "libqxrelocations.dirs";

// An installed tree relocates its directories as the real library of a relocatable install does: the file
// libqxrelocations.dirs beside this library holds lines "name=path", a relative path being taken from
// this library's folder. A build tree has no such file, and relocates nothing unless a test says so.
void readInstalledAnswers(State& s) {
    s.installedRead = true;
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&readInstalledAnswers), &info) == 0 || !info.dli_fname)
        return;
    std::string folder = info.dli_fname;
    const std::size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? "." : folder.substr(0, slash);
    std::ifstream file(folder + "/" + kInstalledAnswers);
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == line.size())
            continue;
        std::string path = line.substr(equals + 1);
        if (path[0] != '/')
            path = folder + "/" + path;
        s.installed[line.substr(0, equals)] = path;
    }
}

const Answer* findAnswer(State& s, const char* name, Answer& fromInstalled) {
    if (const auto found = s.answers.find(name); found != s.answers.end())
        return &found->second;
    if (!s.installedRead)
        readInstalledAnswers(s);
    const auto found = s.installed.find(name);
    if (found == s.installed.end())
        return nullptr;
    fromInstalled = Answer{kRelocated, found->second};
    return &fromInstalled;
}

}  // namespace

extern "C" QXRELOCATIONS_EXPORT int get_relocated_dir(const char* name, char* buffer, int size) try {
    State& s = state();
    std::lock_guard lock(s.mutex);
    ++s.queries;
    if (!name || !buffer || size <= 0)
        return kFailure;
    Answer fromInstalled;
    const Answer* found = findAnswer(s, name, fromInstalled);
    if (!found)
        return 0;
    const Answer& answer = *found;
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
