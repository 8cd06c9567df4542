#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>

namespace qxxlator {

inline constexpr std::size_t kMaxPathLength = 4095;
inline constexpr std::size_t kMaxNameLength = 255;

// One entry of a listed directory.
struct DirectoryEntry {
    char path[kMaxPathLength + 1];  // directory path, '/', name
    char name[kMaxNameLength + 1];
    const char* extension;  // after the name's last '.', or the empty text at the end of the name
    bool isDirectory;
    bool isRegularFile;
    struct stat fileStatus;  // of the file the entry names (links are followed)
};

// Walks the entries of one directory in the order the operating system lists them. The operations
// answer 0, or -1 with errno set. One thread at a time per reader.
class DirectoryReader {
public:
    DirectoryReader() = default;
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;
    ~DirectoryReader() { close(); }

    // Opens the directory and moves to its first entry. Any failure to open gives ENOENT.
    int open(const char* path);
    int next();
    bool hasNext() const { return hasNext_ != 0; }
    // Describes the current entry.
    int readEntry(DirectoryEntry& entry) const;
    void close();

private:
    void readNext();

    char path_[kMaxPathLength + 1] = {};
    std::int32_t hasNext_ = 0;
    DIR* stream_ = nullptr;
    struct dirent* current_ = nullptr;
};

}  // namespace qxxlator
