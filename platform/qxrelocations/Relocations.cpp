#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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
// The state and configuration directories of the installed tree this library belongs to, as CMake's
// GNUInstallDirs places them for its prefix: <prefix>/var and <prefix>/etc, except /var and /etc for the
// prefixes / and /usr, and /var/opt/<name> and /etc/opt/<name> for /opt/<name>. A tree installed into a
// user's own prefix thus keeps its shared state and its configuration inside it. Nothing when the library
// is not installed (it does not sit in <prefix>/<libdir>, as in a build folder).
struct InstalledDirectory {
    const char* name;
    const char* root;
    const char* belowRoot;
};
constexpr InstalledDirectory kInstalledDirectories[] = {
    {"localstatedir", "var", ""},
    {"sharedstatedir", "var", "/lib"},
    {"runstatedir", "var", "/run"},
    {"sysconfdir", "etc", ""},
};

std::optional<std::filesystem::path> installPrefix() {
    Dl_info information{};
    if (::dladdr(reinterpret_cast<void*>(&get_relocated_dir), &information) == 0 || !information.dli_fname)
        return std::nullopt;
    std::filesystem::path directory =
        std::filesystem::absolute(information.dli_fname).lexically_normal().parent_path();
    const std::filesystem::path libraryDirectory(QXRELOCATIONS_INSTALL_LIBDIR);
    std::vector<std::filesystem::path> expected(libraryDirectory.begin(), libraryDirectory.end());
    for (auto part = expected.rbegin(); part != expected.rend(); ++part) {
        if (directory.filename() != *part)
            return std::nullopt;
        directory = directory.parent_path();
    }
    return directory;
}

std::string rootDirectory(const std::filesystem::path& prefix, const std::string& root) {
    const std::string text = prefix.string();
    if (text == "/" || text == "/usr")
        return "/" + root;
    if (text.rfind("/opt/", 0) == 0)
        return "/" + root + text;
    return text + "/" + root;
}

// The installed tree's answer for `name`, if it relocates it.
std::optional<std::string> installedAnswer(const char* name) {
    static const std::optional<std::filesystem::path> prefix = installPrefix();
    if (!prefix)
        return std::nullopt;
    for (const InstalledDirectory& directory : kInstalledDirectories) {
        if (std::strcmp(directory.name, name) == 0)
            return rootDirectory(*prefix, directory.root) + directory.belowRoot;
    }
    return std::nullopt;
}

}  // namespace

extern "C" QXRELOCATIONS_EXPORT int get_relocated_dir(const char* name, char* buffer, int size) try {
    State& s = state();
    std::lock_guard lock(s.mutex);
    ++s.queries;
    if (!name || !buffer || size <= 0)
        return kFailure;
    const auto found = s.answers.find(name);
    std::optional<Answer> chosen;
    if (found != s.answers.end())
        chosen = found->second;
    else if (std::optional<std::string> installed = installedAnswer(name))
        chosen = Answer{1, std::move(*installed)};
    if (!chosen)
        return 0;
    const Answer& answer = *chosen;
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
