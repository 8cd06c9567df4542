/*
 * Builds a table of installation directories and answers lookups in it by name. The constructor
 * first enters the built-in defaults, then loads the relocation library, and relocate() asks its
 * function about each directory and overwrites the values it moves. Failures while entering or
 * relocating collect in constructionStatus_: once it holds an error, the remaining steps are
 * skipped, and lookUp() passes the error on to its caller. A library that cannot be loaded, or
 * that lacks the function, leaves only a local status behind, so the defaults then serve as the
 * answers.
 */
#include "foundation/qxsysq/RelocationTable.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "foundation/qxapal/Memory.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "foundation/qxdynlib/DynamicLibrary.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxsysq {
namespace {

struct InstallDirectory {
    const char* name;
    const char* defaultValue;
};

// In the order in which they are entered and relocated.
constexpr InstallDirectory kInstallDirectories[] = {
    {"prefixdir", "/usr"},
    {"execprefixdir", "/usr"},
    {"bindir", "/usr/bin"},
    {"sbindir", "/usr/sbin"},
    {"libdir", "/usr/lib"},
    {"lib32dir", "/usr/lib"},
    {"lib64dir", "/usr/lib64"},
    {"nativelibdir", "/usr/lib64"},
    {"multiarchlibdir", "/usr/lib/x86_64-linux-gnu"},
    {"libexecdir", "/usr/libexec"},
    {"sharedstatedir", "/var/lib"},
    {"datarootdir", "/usr/share"},
    {"datadir", "/usr/share"},
    {"sysconfdir", "/etc"},
    {"localstatedir", "/var"},
    {"runstatedir", "/var/run"},
    {"includedir", "/usr/include"},
    {"docdir", "/usr/share/doc"},
    {"initddir", "/etc/init.d"},
};

constexpr char kRelocateSymbol[] = "get_relocated_dir";
// The last byte is kept for the terminator, so a relocated path can have at most 254 characters.
constexpr int kPathBufferSize = 255;
constexpr std::int32_t kRelocationFailed = qxerr::catalogue::qxapalerr_resourceNotFound.code;
constexpr std::int32_t kUnknownDirectory = qxerr::catalogue::qxapalerr_osFault.code;

struct Unload {
    void operator()(void* library) const { qxdynlib::unload(library); }
};

// The buffer in relocate() is released with delete[] through this deleter.
struct DeleteBytes {
    void operator()(std::uint8_t* bytes) const { delete[] bytes; }
};

// The folders the dynamic loader searches for the libraries of the module that holds this code, in its
// order: the module's run path ($ORIGIN expanded), LD_LIBRARY_PATH, the system's folders.
std::vector<std::string> moduleSearchPath() {
    // The function passes its own address to dladdr, which names the module that contains it,
    // whether that is the program or a shared library.
    Dl_info thisModule{};
    if (::dladdr(reinterpret_cast<void*>(&moduleSearchPath), &thisModule) == 0 || !thisModule.dli_fname)
        return {};
    // RTLD_NOLOAD yields a handle only for a module already in memory, but still adds a reference
    // to it, which the Unload deleter gives back.
    const std::unique_ptr<void, Unload> module(::dlopen(thisModule.dli_fname, RTLD_LAZY | RTLD_NOLOAD));
    Dl_serinfo size{};
    if (!module || ::dlinfo(module.get(), RTLD_DI_SERINFOSIZE, &size) != 0)
        return {};
    // Elements of max_align_t give the alignment Dl_serinfo needs, and the added one makes up for
    // the division rounding down. With 32-byte elements, a size of 100 gives 100 / 32 + 1 = 4
    // elements, or 128 bytes.
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    // The second dlinfo call expects dls_size and dls_cnt to be filled in already, so the result
    // of the first is copied to the front of the buffer.
    auto* information = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *information = size;
    if (::dlinfo(module.get(), RTLD_DI_SERINFO, information) != 0)
        return {};
    // The names are copied into strings because the loader's entries live in the buffer, which is
    // gone after the return.
    std::vector<std::string> folders;
    for (unsigned int i = 0; i < information->dls_cnt; ++i)
        folders.emplace_back(information->dls_serpath[i].dls_name);
    return folders;
}

// A library named without a folder is looked for along the search path of the module that holds this code
// first: an installed deliverable finds its relocation library through its $ORIGIN run path, which the
// sanitizer run-times' dlopen does not honour (the loader searches for their caller). Then by name, as the
// dynamic loader searches.
void* loadRelocationLibrary(const char* name, qxerr::Status& status) {
    if (name && std::strchr(name, '/') == nullptr) {
        for (const std::string& folder : moduleSearchPath()) {
            // Each folder gets a fresh status, so a miss along the way never reaches the caller;
            // only the final search by name writes to `status`.
            qxerr::Status folderStatus;
            const std::string path = folder + "/" + name;
            if (void* library = qxdynlib::load(path.c_str(), RTLD_NOW | RTLD_GLOBAL, folderStatus))
                return library;
        }
    }
    return qxdynlib::load(name, RTLD_NOW | RTLD_GLOBAL, status);
}

}  // namespace

RelocationTable::RelocationTable(const char* relocationLibrary) {
    for (const InstallDirectory& directory : kInstallDirectories)
        enter(directory.name, directory.defaultValue, directory.defaultValue);
    qxerr::Status loadStatus;
    // The library stays loaded only until the constructor returns, so neither the function pointer
    // nor memory of the library may be kept in the table.
    const std::unique_ptr<void, Unload> library(loadRelocationLibrary(relocationLibrary, loadStatus));
    const auto relocateDirectory =
        reinterpret_cast<RelocateFunction>(qxdynlib::getSymbol(library.get(), kRelocateSymbol, loadStatus));
    if (loadStatus.isError())
        return;
    relocate(relocateDirectory);
}

// For a name already in the table only the value is replaced and `defaultValue` is ignored, which
// is how relocate() moves an entry made by the constructor.
void RelocationTable::enter(const char* name, const char* value, const char* defaultValue) {
    if (constructionStatus_.isError())
        return;
    if (Entry* existing = find(name)) {
        existing->value.assignCString(value, constructionStatus_);
        return;
    }
    // The vector reports lack of memory by throwing, which is turned into a status here like the
    // other failures of the construction.
    try {
        entries_.push_back({qxhtl::BasicString(name, constructionStatus_),
                            qxhtl::BasicString(defaultValue, constructionStatus_),
                            qxhtl::BasicString(value, constructionStatus_)});
    } catch (const std::bad_alloc&) {
        qxerr::Status::setCodeWithConstant(constructionStatus_, qxerr::catalogue::qxapalerr_memoryFull.code,
                                           QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull));
    }
}

// A positive answer moves the directory, zero keeps its default, and a negative one records a
// failure that ends the loop at the check of the next round.
void RelocationTable::relocate(RelocateFunction relocateDirectory) {
    for (const InstallDirectory& directory : kInstallDirectories) {
        if (constructionStatus_.isError())
            return;
        nQXAPALS100::tStatus allocation;
        const std::unique_ptr<std::uint8_t[], DeleteBytes> buffer(
            qxVelmarQXFgenPlugin::nQXAPAL000::allocate(kPathBufferSize, allocation));
        if (!buffer) {
            qxerr::ThrowingAPALStatus::toStatus(allocation, constructionStatus_);
            return;
        }
        auto* path = reinterpret_cast<char*>(buffer.get());
        std::memset(path, 0, kPathBufferSize);
        const int answer = relocateDirectory(directory.name, path, kPathBufferSize);
        // The library's text is not trusted to end inside the buffer.
        path[kPathBufferSize - 1] = '\0';
        if (answer > 0)
            enter(directory.name, path, directory.defaultValue);
        if (answer < 0)
            qxerr::Status::setCode(constructionStatus_, kRelocationFailed);
    }
}

RelocationTable::Entry* RelocationTable::find(const char* name) {
    return const_cast<Entry*>(static_cast<const RelocationTable*>(this)->find(name));
}

// `name` must not be null. Lengths are compared first, so memcmp runs only over equally long
// texts: "libdir" is passed over for "lib64dir" by length and told from "bindir" by its bytes.
const RelocationTable::Entry* RelocationTable::find(const char* name) const {
    const std::size_t length = std::strlen(name);
    for (const Entry& entry : entries_) {
        if (entry.name.length() == length && std::memcmp(entry.name.c_str(), name, length) == 0)
            return &entry;
    }
    return nullptr;
}

// An error the caller already had stops the lookup just as a construction error does, and `out` is
// then left as it was.
void RelocationTable::lookUp(const char* name, qxhtl::BasicString& out, qxerr::Status& status) const {
    qxerr::Status::mergeCopy(status, constructionStatus_);
    if (status.isError())
        return;
    const Entry* entry = find(name);
    if (!entry) {
        qxerr::Status::setCode(status, kUnknownDirectory);
        return;
    }
    out.assign(entry->value.c_str(), entry->value.length(), status);
}

}  // namespace qxsysq
