// The ways a configuration file can be found damaged or out of reach, each set up in a folder that holds
// it. Some rows depend on permissions that root does not feel; such a row reports itself inapplicable.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qxtest {

struct DamagedStore {
    const char* name;
    // Puts the damage in place of `store` (in its folder); false when it cannot bite this user.
    bool (*damage)(const std::filesystem::path& store);
};

// Undoes what a row did to the folder and the store, so that the folder can be removed and used again.
inline void repairStore(const std::filesystem::path& store) {
    std::filesystem::permissions(store.parent_path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::error_code ignored;
    std::filesystem::remove_all(store, ignored);
}

// Whether this process may still read and write the path: root may, whatever the mode.
inline bool stillReachable(const std::filesystem::path& path) {
    return ::access(path.c_str(), R_OK | W_OK) == 0;
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline constexpr DamagedStore kDamagedStores[] = {
    {"text that is no JSON",
     [](const std::filesystem::path& store) {
         writeText(store, "{\"version\": 1, \"devices\": {");
         return true;
     }},
    {"a newer format",
     [](const std::filesystem::path& store) {
         writeText(store, R"({"version": 9, "oldest_compatible_version": 9, "devices": {}})");
         return true;
     }},
    {"mode 000",
     [](const std::filesystem::path& store) {
         writeText(store, "");
         ::chmod(store.c_str(), 0);
         return !stillReachable(store);
     }},
    {"a link",
     [](const std::filesystem::path& store) {
         writeText(store.parent_path() / "elsewhere", "");
         std::filesystem::create_symlink(store.parent_path() / "elsewhere", store);
         return true;
     }},
    {"a FIFO", [](const std::filesystem::path& store) { return ::mkfifo(store.c_str(), 0600) == 0; }},
    {"a folder", [](const std::filesystem::path& store) { return std::filesystem::create_directory(store); }},
    {"a folder that cannot be written",
     [](const std::filesystem::path& store) {
         ::chmod(store.parent_path().c_str(), 0555);
         return !stillReachable(store.parent_path());
     }},
};

}  // namespace qxtest
