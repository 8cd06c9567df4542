/*
 * Helps tests drive an expert library from the outside. LoadedExpertLibrary loads it and finds its
 * creating export, ExpertSession creates and initializes one expert and holds its interfaces, and
 * the recording classes take the place of the service objects an expert calls. The take functions
 * copy what an expert hands out and release the original. A library must stay loaded until the
 * sessions made from it have finished.
 */
#include "platform/qxsysapi/testing/ExpertHarness.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace qxsysapi::testing {
namespace {

std::runtime_error harnessFailure(const std::string& what) {
    return std::runtime_error("expert harness: " + what);
}

// The pointer answered carries a reference that the caller must release; ExpertSession does so in
// finish.
template <class Interface>
Interface* interfaceOf(IzySysExpert2* expert, const GUID& iid) {
    void* answered = nullptr;
    if (expert->QueryInterface(iid, &answered) != S_OK || !answered)
        throw harnessFailure("QueryInterface refused an expert interface");
    return static_cast<Interface*>(answered);
}

}  // namespace

HRESULT RecordingSink::notify(IzySysExpert2* expert, std::uint32_t changeType,
                              IzySysEnumStringList* itemNames) {
    Notification notification{expert, changeType, {}};
    if (itemNames) {
        // takeNames releases the enumerator it is given, so this extra reference leaves the
        // caller's own one intact.
        itemNames->AddRef();
        notification.names = takeNames(itemNames);
    }
    {
        // The names were read before locking, so no code of the expert runs while the mutex is
        // held.
        const std::lock_guard<std::mutex> guard(mutex_);
        notifications_.push_back(std::move(notification));
    }
    arrived_.notify_all();
    return result_.load();
}

std::vector<RecordingSink::Notification> RecordingSink::notifications() const {
    const std::lock_guard<std::mutex> guard(mutex_);
    return notifications_;
}

bool RecordingSink::waitFor(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> guard(mutex_);
    // The predicate is checked first and after each wake-up, so notifications that came earlier
    // count and spurious wake-ups do not. False means the timeout passed with fewer than count.
    return arrived_.wait_for(guard, timeout, [&] { return notifications_.size() >= count; });
}

RecordingCollection::~RecordingCollection() {
    for (IzySysPropertyBag4* bag : bags_)
        bag->Release();
}

HRESULT RecordingCollection::getCount(std::uint32_t* count) {
    if (!count)
        return E_POINTER;
    *count = static_cast<std::uint32_t>(bags_.size());
    return S_OK;
}

HRESULT RecordingCollection::getBag(std::uint32_t index, IzySysPropertyBag4** bag) {
    if (!bag)
        return E_POINTER;
    if (index >= bags_.size())
        return E_INVALIDARG;
    *bag = bags_[index];
    (*bag)->AddRef();
    return S_OK;
}

HRESULT RecordingCollection::addBag(IzySysPropertyBag4* bag) {
    if (!bag)
        return E_POINTER;
    // The collection keeps its own reference until its destructor releases it.
    bag->AddRef();
    bags_.push_back(bag);
    return S_OK;
}

HRESULT FirmwareImage::getSize(std::uint64_t* size) {
    // Queries are counted before the pointer check. The size is written even when result_ is a
    // failure code.
    sizeQueries_.fetch_add(1);
    if (!size)
        return E_POINTER;
    *size = size_;
    return result_;
}

LoadedExpertLibrary::LoadedExpertLibrary(const std::string& fileName, const char* exportName)
    : handle_(::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_)
        throw harnessFailure(::dlerror());
    create_ = reinterpret_cast<zySysCreateExpertFunction>(::dlsym(handle_, exportName));
    if (!create_) {
        // The message is copied first because dlclose may overwrite it. The library is closed by
        // hand because the destructor does not run when a constructor throws.
        const std::string message = ::dlerror();
        ::dlclose(handle_);
        throw harnessFailure(message);
    }
}

LoadedExpertLibrary::~LoadedExpertLibrary() {
    ::dlclose(handle_);
}

ExpertSession::ExpertSession(const LoadedExpertLibrary& library) {
    void* created = nullptr;
    if (library.create(&created) != S_OK || !created)
        throw harnessFailure("the export created no expert");
    expert = static_cast<IzySysExpert2*>(created);
    try {
        plugPlay = interfaceOf<IzySysExpertPlugPlay>(expert, IID_IzySysExpertPlugPlay);
        diagnostic = interfaceOf<IzySysExpertDiagnostic2>(expert, IID_IzySysExpertDiagnostic2);
        createDelete = interfaceOf<IzySysExpertCreateDelete>(expert, IID_IzySysExpertCreateDelete);
        firmware = interfaceOf<IzySysExpertFirmware>(expert, IID_IzySysExpertFirmware);
        if (expert->initialize() != S_OK)
            throw harnessFailure("initialize failed");
    } catch (...) {
        // The destructor does not run for a session that was not fully constructed, so the
        // references gained so far are released here.
        finish();
        throw;
    }
}

ExpertSession::~ExpertSession() {
    finish();
}

// Shuts the expert down before dropping any reference. The answer is the count left after the last
// Release, so 0 shows that nobody else holds the expert; a repeated call also answers 0.
std::uint32_t ExpertSession::finish() {
    if (finished_ || !expert)
        return 0;
    finished_ = true;
    expert->shutdown();
    for (IUnknown* further : {static_cast<IUnknown*>(plugPlay), static_cast<IUnknown*>(diagnostic),
                              static_cast<IUnknown*>(createDelete), static_cast<IUnknown*>(firmware)})
        if (further)
            further->Release();
    return expert->Release();
}

std::wstring takeText(zySysBStr text) {
    if (!text)
        return {};
    std::wstring copy(text);
    // The block begins at the length prefix, one int32 before the characters.
    std::free(reinterpret_cast<char*>(text) - sizeof(std::int32_t));
    return copy;
}

std::vector<std::wstring> takeNames(IzySysEnumStringList* names) {
    std::vector<std::wstring> list;
    if (!names)
        return list;
    zySysBStr name = nullptr;
    // A null fetched is allowed because one name is asked for at a time.
    while (names->next(1, &name, nullptr) == S_OK)
        list.push_back(takeText(name));
    names->Release();
    return list;
}

std::vector<std::uint32_t> takeTags(IzySysEnumPropertyTag* tags) {
    std::vector<std::uint32_t> list;
    if (!tags)
        return list;
    std::uint32_t tag = 0;
    while (tags->next(1, &tag, nullptr) == S_OK)
        list.push_back(tag);
    tags->Release();
    return list;
}

std::vector<std::string> threadNames() {
    std::vector<std::string> names;
    // The directory has one entry per thread of the process.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        // A thread may end between the listing and the read; its name is then skipped. Linux keeps
        // at most 15 characters of a name.
        if (std::getline(comm, name))
            names.push_back(name);
    }
    return names;
}

}  // namespace qxsysapi::testing
