#pragma once

// Drives a configuration plug-in as the system-configuration service does: loads it by file name, calls
// its export, asks for the expert interfaces, initializes, hands in a notification sink, collections,
// property bags and firmware images, and at the end shuts the expert down and releases it, checking the
// reference counts. Only tests include this header.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/qxsysapi/qxsysapi.h"

namespace qxsysapi::testing {

// A service object that the test owns: it starts with the test's one reference and Release never
// deletes it, so the test can check that the plug-in gave back every reference it took.
template <class Interface>
class HarnessObject : public Interface {
public:
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!(iid == IID_IUnknown))
            return E_NOINTERFACE;
        AddRef();
        *out = static_cast<Interface*>(this);
        return S_OK;
    }
    std::uint32_t AddRef() override { return references_.fetch_add(1) + 1; }
    std::uint32_t Release() override { return references_.fetch_sub(1) - 1; }
    std::uint32_t references() const { return references_.load(); }

protected:
    HarnessObject() = default;
    ~HarnessObject() = default;

private:
    std::atomic<std::uint32_t> references_{1};
};

// Records every notification (slot 3) and answers `result`.
class RecordingSink final : public HarnessObject<IzySysExpertNotificationSink> {
public:
    struct Notification {
        IzySysExpert2* expert;
        std::uint32_t changeType;
        std::vector<std::wstring> names;
    };

    HRESULT notify(IzySysExpert2* expert, std::uint32_t changeType, IzySysEnumStringList* itemNames) override;

    void answer(HRESULT result) { result_ = result; }
    std::vector<Notification> notifications() const;
    // True once at least `count` notifications arrived within the time.
    bool waitFor(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<Notification> notifications_;
    std::atomic<HRESULT> result_{S_OK};
};

// The collection of enumerateItems: holds a reference on every bag added (slot 5).
class RecordingCollection final : public HarnessObject<IzySysPropertyBagCollection> {
public:
    ~RecordingCollection();
    HRESULT getCount(std::uint32_t* count) override;
    HRESULT getBag(std::uint32_t index, IzySysPropertyBag4** bag) override;
    HRESULT addBag(IzySysPropertyBag4* bag) override;

    const std::vector<IzySysPropertyBag4*>& bags() const { return bags_; }

private:
    std::vector<IzySysPropertyBag4*> bags_;
};

// A firmware image whose size query answers `result` and `size`.
class FirmwareImage final : public HarnessObject<IzySysFirmwareImage> {
public:
    explicit FirmwareImage(std::uint64_t size, HRESULT result = S_OK) : size_(size), result_(result) {}
    HRESULT getSize(std::uint64_t* size) override;
    int sizeQueries() const { return sizeQueries_.load(); }

private:
    std::uint64_t size_;
    HRESULT result_;
    std::atomic<int> sizeQueries_{0};
};

// A configuration plug-in loaded by file name (found as the dynamic loader finds it) and its export.
class LoadedExpertLibrary {
public:
    // Throws std::runtime_error with the loader's message when the library or the export is missing.
    explicit LoadedExpertLibrary(const std::string& fileName,
                                 const char* exportName = "createQxfgen6634SystemAPIExpert");
    ~LoadedExpertLibrary();
    LoadedExpertLibrary(const LoadedExpertLibrary&) = delete;
    LoadedExpertLibrary& operator=(const LoadedExpertLibrary&) = delete;

    HRESULT create(void** expert) const { return create_(expert); }

private:
    void* handle_;
    zySysCreateExpertFunction create_;
};

// One expert object as the service holds it: the export's reference to IzySysExpert2 and one reference
// to each further interface, initialized.
class ExpertSession {
public:
    // Throws std::runtime_error when a step fails.
    explicit ExpertSession(const LoadedExpertLibrary& library);
    ~ExpertSession();
    ExpertSession(const ExpertSession&) = delete;
    ExpertSession& operator=(const ExpertSession&) = delete;

    IzySysExpert2* expert = nullptr;
    IzySysExpertPlugPlay* plugPlay = nullptr;
    IzySysExpertDiagnostic2* diagnostic = nullptr;
    IzySysExpertCreateDelete* createDelete = nullptr;
    IzySysExpertFirmware* firmware = nullptr;

    // shutdown, then the release of every reference; answers what the last Release returned (0 when the
    // object went). Later calls answer 0 and do nothing.
    std::uint32_t finish();

private:
    bool finished_ = false;
};

// The text of a string the plug-in returned; frees it.
std::wstring takeText(zySysBStr text);
// Every name of the enumerator; releases it.
std::vector<std::wstring> takeNames(IzySysEnumStringList* names);
// Every tag of the enumerator; releases it.
std::vector<std::uint32_t> takeTags(IzySysEnumPropertyTag* tags);
// The names of the process's threads as the kernel keeps them (15 characters).
std::vector<std::string> threadNames();

}  // namespace qxsysapi::testing
