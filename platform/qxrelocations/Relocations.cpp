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

using Directories = std::map<std::string, std::string>;

struct State {
    std::mutex mutex;
    std::map<std::string, Answer> answers;
    // Whether the directories no test has set answer the folders of the tree this library lies in.
    bool ownTree = true;
    int queries = 0;
};

// Destroyed with the library, unlike the other stand-ins' state: the library is loaded only while a
// relocation table is built and unloaded right after, so no call is inside it at exit, and state left on
// the heap would be lost (leaked) at each unload.
State& state() {
    static State instance;
    return instance;
}

constexpr int kFailure = -1;

// Asked by the address of a function of its own: an exported one may resolve to another copy loaded first.
std::optional<std::filesystem::path> ownFolder() {
    Dl_info information{};
    if (::dladdr(reinterpret_cast<void*>(&ownFolder), &information) == 0 || !information.dli_fname)
        return std::nullopt;
    return std::filesystem::absolute(information.dli_fname).lexically_normal().parent_path();
}

// The prefix of the tree this library is installed into: its folder less the folder below the prefix
// where the install puts it; nothing when it does not lie in such a folder.
std::optional<std::filesystem::path> installPrefix(std::filesystem::path folder) {
    const std::filesystem::path installFolder(QXRELOCATIONS_INSTALL_DIR);
    std::vector<std::filesystem::path> expected(installFolder.begin(), installFolder.end());
    for (auto part = expected.rbegin(); part != expected.rend(); ++part) {
        if (folder.filename() != *part)
            return std::nullopt;
        folder = folder.parent_path();
    }
    return folder;
}

// Where CMake's GNUInstallDirs puts the state and configuration folders for a prefix: <prefix>/var and
// <prefix>/etc, except /var and /etc for the prefixes / and /usr, and /var/opt/<name> and /etc/opt/<name>
// for /opt/<name>. A tree installed into a user's own prefix thus keeps its shared state and its
// configuration inside it.
std::string rootDirectory(const std::filesystem::path& prefix, const std::string& root) {
    const std::string text = prefix.string();
    if (text == "/" || text == "/usr")
        return "/" + root;
    if (text.rfind("/opt/", 0) == 0)
        return "/" + root + text;
    return text + "/" + root;
}

Directories treeDirectories(const std::string& localState, const std::string& sysconf,
                            const std::string& dataRoot, const std::string& data) {
    return {
        {"localstatedir", localState},
        {"sharedstatedir", localState + "/lib"},
        {"runstatedir", localState + "/run"},
        {"sysconfdir", sysconf},
        {"datarootdir", dataRoot},
        {"datadir", data},
    };
}

Directories installedDirectories(const std::filesystem::path& prefix) {
    return treeDirectories(rootDirectory(prefix, "var"), rootDirectory(prefix, "etc"),
                           (prefix / QXRELOCATIONS_INSTALL_DATAROOTDIR).string(),
                           (prefix / QXRELOCATIONS_INSTALL_DATADIR).string());
}

// The build folder is laid out like a tree installed into a user's own prefix: its programs keep their
// data, configuration and shared state inside it.
Directories buildDirectories() {
    return treeDirectories(QXRELOCATIONS_BUILD_LOCALSTATEDIR, QXRELOCATIONS_BUILD_SYSCONFDIR,
                           QXRELOCATIONS_BUILD_DATAROOTDIR, QXRELOCATIONS_BUILD_DATAROOTDIR);
}

// The folders of the tree this library lies in: an installed tree's, or the build folder's where it was
// built; none elsewhere.
const Directories& ownTreeDirectories() {
    static const Directories directories = [] {
        const std::optional<std::filesystem::path> folder = ownFolder();
        if (!folder)
            return Directories{};
        std::error_code unreadable;
        if (std::filesystem::equivalent(*folder, QXRELOCATIONS_BUILD_DIR, unreadable))
            return buildDirectories();
        if (const std::optional<std::filesystem::path> prefix = installPrefix(*folder))
            return installedDirectories(*prefix);
        return Directories{};
    }();
    return directories;
}

std::optional<Answer> answerFor(const State& s, const char* name) {
    if (const auto set = s.answers.find(name); set != s.answers.end())
        return set->second;
    if (!s.ownTree)
        return std::nullopt;
    const Directories& own = ownTreeDirectories();
    if (const auto found = own.find(name); found != own.end())
        return Answer{1, found->second};
    return std::nullopt;
}

}  // namespace

extern "C" QXRELOCATIONS_EXPORT int get_relocated_dir(const char* name, char* buffer, int size) try {
    State& s = state();
    std::lock_guard lock(s.mutex);
    ++s.queries;
    if (!name || !buffer || size <= 0)
        return kFailure;
    const std::optional<Answer> chosen = answerFor(s, name);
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
    s.ownTree = false;
    s.queries = 0;
} catch (...) {
    std::abort();
}

extern "C" QXRELOCATIONS_EXPORT void qxrelocations_testing_answerOwnTree() try {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.answers.clear();
    s.ownTree = true;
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
