/*
 * Walks the device-interface directories that a glob finds under the driver's tree and reads their
 * properties from small files. The constructor runs the glob and puts cursor_ on the first match;
 * next and isEnd move and test it. The property getters go through readCurrent, which reads either
 * in the interface directory itself or in the device directory two levels above. cursor_ points
 * into glob_, whose list is freed only by the destructor.
 */
#include "config-plugin/qxapal/protons/tDeviceInterfaceIterator.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "config-plugin/qxapal/protons/DeviceRoots.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/PlatformError.h"

namespace qx6634_sae::nQXAPAL000 {
namespace {

namespace apal = qxVelmarQXFgenPlugin::nQXAPAL000;

constexpr std::size_t kPathSize = 4096;
constexpr std::size_t kContentSize = 4096;
constexpr int kOpenAttempts = 10;
constexpr std::size_t kMaxInterfacePathLength = 255;

struct CloseFile {
    void operator()(FILE* file) const { std::fclose(file); }
};

// Up to kContentSize bytes of the file; false with the code in the status on failure.
bool readContent(const std::string& path, std::string& content, nQXAPALS100::tStatus& status) {
    std::unique_ptr<FILE, CloseFile> file;
    // Tries up to ten times in a row without a pause. Whatever made the last attempt fail, the
    // caller sees kErrorResourceNotFound.
    for (int attempt = 0; attempt < kOpenAttempts && !file; ++attempt)
        file.reset(std::fopen(path.c_str(), "re"));
    if (!file) {
        QXAPAL_SET_CODE(status, apal::kErrorResourceNotFound);
        return false;
    }
    content.resize(kContentSize);
    // Shrinks the buffer to the bytes actually read. A short read is normal for a small file, so
    // only ferror below tells a real failure.
    content.resize(std::fread(content.data(), 1, content.size(), file.get()));
    if (std::ferror(file.get())) {
        QXAPAL_SET_CODE(status, apal::kErrorCommunication);
        return false;
    }
    return true;
}

// The path without its last two components.
std::string parentOfParent(const char* path) {
    std::string directory(path);
    for (int i = 0; i < 2; ++i) {
        const std::size_t slash = directory.rfind('/');
        directory.erase(slash == std::string::npos ? 0 : slash);
    }
    return directory;
}

}  // namespace

tDeviceInterfaceIterator::tDeviceInterfaceIterator(const char* interfaceName, nQXAPALS100::tStatus& status)
    : interfaceTree_(currentDeviceRoots().interfaceTree) {
    char pattern[kPathSize];
    // Two backslashes: glob matches one literal backslash between the name and the suffix.
    std::snprintf(pattern, sizeof pattern, "%s/*/deviceInterfaces/%s\\\\*", interfaceTree_.c_str(),
                  interfaceName);
    const int result = ::glob(pattern, GLOB_ONLYDIR, nullptr, &glob_);
    // No match is not an error: the status stays as it was and there is simply nothing to walk.
    // Other glob failures set a code.
    if (result == 0)
        cursor_ = glob_.gl_pathv;
    else if (result != GLOB_NOMATCH)
        QXAPAL_SET_CODE(status, apal::kErrorSoftwareFault);
}

tDeviceInterfaceIterator::~tDeviceInterfaceIterator() {
    ::globfree(&glob_);
}

void tDeviceInterfaceIterator::next() {
    // glob ends its list with a null pointer, which serves as the end mark. The cursor never moves
    // past it, so extra calls do nothing.
    if (cursor_ && *cursor_)
        ++cursor_;
}

bool tDeviceInterfaceIterator::isEnd() const {
    return !cursor_ || !*cursor_;
}

bool tDeviceInterfaceIterator::readCurrent(bool inDeviceDirectory, const std::string& relativePath,
                                           std::string& content, nQXAPALS100::tStatus& status) const {
    // An earlier fatal status is kept and no file is touched, so callers can chain several getters
    // and check once.
    if (status.isFatal())
        return false;
    if (isEnd()) {
        QXAPAL_SET_CODE(status, apal::kErrorResourceNotFound);
        return false;
    }
    const std::string base = inDeviceDirectory ? parentOfParent(*cursor_) : std::string(*cursor_);
    return readContent(base + "/" + relativePath, content, status);
}

void tDeviceInterfaceIterator::getInterfacePath(tInterfacePath& path, nQXAPALS100::tStatus& status) const {
    std::string content;
    if (!readCurrent(false, "interfacePath", content, status))
        return;
    // The limit leaves room for the terminator: 255 characters fill 256 bytes of path.text. A
    // longer path is refused rather than cut.
    if (content.size() > kMaxInterfacePathLength) {
        QXAPAL_SET_CODE(status, apal::kErrorNoBuffers);
        return;
    }
    std::memcpy(path.text, content.data(), content.size());
    path.text[content.size()] = '\0';
    // The length counts the terminator, so a path of 20 characters gives 21.
    path.length = content.size() + 1;
}

void tDeviceInterfaceIterator::getBusProperty(const char* name, void* buffer, std::size_t size,
                                              std::uint64_t* count, nQXAPALS100::tStatus& status) const {
    getProperty("busProperties", name, buffer, size, count, status);
}

void tDeviceInterfaceIterator::getDeviceProperty(const char* name, void* buffer, std::size_t size,
                                                 std::uint64_t* count, nQXAPALS100::tStatus& status) const {
    getProperty("deviceProperties", name, buffer, size, count, status);
}

void tDeviceInterfaceIterator::getProperty(const char* group, const char* name, void* buffer,
                                           std::size_t size, std::uint64_t* count,
                                           nQXAPALS100::tStatus& status) const {
    std::string content;
    if (!readCurrent(true, std::string(group) + "/" + name, content, status))
        return;
    // Stored before the size check, so a caller can learn the size needed even when the copy
    // fails. For 8 bytes of content and a buffer of 4, count becomes 8, the buffer stays untouched
    // and the status gets kErrorNoBuffers. A null buffer gives the same result.
    if (count)
        *count = content.size();
    // Copies the raw bytes without adding a terminator; text callers have to rely on the count.
    if (buffer && size >= content.size())
        std::memcpy(buffer, content.data(), content.size());
    else
        QXAPAL_SET_CODE(status, apal::kErrorNoBuffers);
}

// Unlike the property getters, a call at the end leaves the name unchanged and sets no error, so
// check isEnd first.
void tDeviceInterfaceIterator::getDeviceDirectoryName(std::string& name, nQXAPALS100::tStatus& status) const {
    if (status.isFatal() || isEnd())
        return;
    try {
        std::string path(*cursor_);
        const std::string prefix = interfaceTree_ + "/";
        if (path.compare(0, prefix.size(), prefix) == 0)
            path.erase(0, prefix.size());
        // Keeps what lies between the tree and the interface part:
        // /proc/driver/qx/dev0/deviceInterfaces/abc gives dev0.
        name = path.substr(0, path.find("/deviceInterfaces/"));
    } catch (const std::bad_alloc&) {
        QXAPAL_SET_CODE(status, apal::kErrorMemoryFull);
    }
}

}  // namespace qx6634_sae::nQXAPAL000
