#pragma once

#include <glob.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/qxapal/tStatus.h"

namespace qx6634_sae::nQXAPAL000 {

// The device-interface entries "<interface tree>/*/deviceInterfaces/<name>\<suffix>" of one interface
// name, in sorted order, with the files of each entry and of its device directory. The read operations
// use the current entry and must not be called at the end. Not copyable; one thread at a time.
class tDeviceInterfaceIterator {
public:
    // Text and a length that counts the terminating NUL.
    struct tInterfacePath {
        char text[256];
        std::uint64_t length;
    };

    // Lists the entries whatever the status holds. No entry is no error; another glob failure is -52003.
    tDeviceInterfaceIterator(const char* interfaceName, nQXAPALS100::tStatus& status);
    ~tDeviceInterfaceIterator();
    tDeviceInterfaceIterator(const tDeviceInterfaceIterator&) = delete;
    tDeviceInterfaceIterator& operator=(const tDeviceInterfaceIterator&) = delete;

    void next();
    bool isEnd() const;

    // The entry's interfacePath file; -52019 (record unchanged) beyond 255 bytes.
    void getInterfacePath(tInterfacePath& path, nQXAPALS100::tStatus& status) const;
    // A file of the device directory's "busProperties" or "deviceProperties": the byte count goes to
    // `count` when given, the bytes to `buffer` when given and large enough; otherwise -52019.
    void getBusProperty(const char* name, void* buffer, std::size_t size, std::uint64_t* count,
                        nQXAPALS100::tStatus& status) const;
    void getDeviceProperty(const char* name, void* buffer, std::size_t size, std::uint64_t* count,
                           nQXAPALS100::tStatus& status) const;
    // The name of the directory under the interface tree that holds the entry.
    void getDeviceDirectoryName(std::string& name, nQXAPALS100::tStatus& status) const;

private:
    // The file at the relative path below the current entry, or below its device directory.
    bool readCurrent(bool inDeviceDirectory, const std::string& relativePath, std::string& content,
                     nQXAPALS100::tStatus& status) const;
    void getProperty(const char* group, const char* name, void* buffer, std::size_t size,
                     std::uint64_t* count, nQXAPALS100::tStatus& status) const;

    glob_t glob_{};
    char** cursor_ = nullptr;
    std::string interfaceTree_;
};

}  // namespace qx6634_sae::nQXAPAL000
