#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "config-plugin/qxafa/FileLock.h"
#include "foundation/qxapal/CqxCS.h"

namespace qxjsonconfig {

// The open configuration file, with a lock that excludes other threads (a recursive critical section)
// and other processes (an advisory file lock).
//
// Threads: lock and unlock from any thread; read and write only while holding the lock. Lock order: the
// critical section, then the file lock; released in reverse.
class LockableFile {
public:
    // Opens read-write with close-on-exec, never through a link and only a regular file (otherwise
    // -52013). With createIfMissing a missing file is created with mode 0644 (whatever the umask; an
    // existing file keeps its mode); otherwise -52006.
    LockableFile(const std::string& path, bool createIfMissing);
    LockableFile(const LockableFile&) = delete;
    LockableFile& operator=(const LockableFile&) = delete;

    // A failure of the file lock leaves the critical section released.
    void lock();
    void unlock();

    // The whole file, from its start.
    void read(std::string& text);
    // Replaces the file's contents by [begin, end), truncated and synced to disk.
    void write(const char* begin, const char* end);

private:
    struct CloseStream {
        void operator()(FILE* stream) const { std::fclose(stream); }
    };

    std::unique_ptr<FILE, CloseStream> stream_;
    CodeMart::CqxCS section_;
    qxafa::FileLock fileLock_;
};

}  // namespace qxjsonconfig
