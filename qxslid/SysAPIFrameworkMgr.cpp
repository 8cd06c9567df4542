/*
 * Keeps one system-configuration session for the process and searches it for resources.
 * startInitialization creates the singleton and starts its thread, whose run() instantiates the
 * session and stores the outcome. The first request for the session joins that thread; later ones
 * reuse the stored result. findResource then searches by name and walks the hits to settle on one
 * present resource. The manager lock guards the singleton and its thread controller, the status
 * lock the outcome and session pointer that the thread writes.
 */
#include "qxslid/SysAPIFrameworkMgr.h"

#include "foundation/qxapal/CqxCS.h"
#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "qxslid/PropertyTags.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {
namespace {

constexpr std::uint32_t kSearchMode = 2;
constexpr HRESULT kAmbiguousResource = ZYSYS_E_ITEM_NOT_FOUND;
constexpr wchar_t kLocalSystem[] = L"//localhost/";

// Holds a section for the length of a scope, so that each early return and exception releases it.
class Locked {
public:
    explicit Locked(CodeMart::CqxCS& section) : section_(section) { section_.lock(); }
    ~Locked() { section_.unlock(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    CodeMart::CqxCS& section_;
};

template <class Interface>
CQXComPtr<Interface> queryInterface(IUnknown* object, const GUID& iid) {
    void* found = nullptr;
    if (!object || object->QueryInterface(iid, &found) < 0)
        return {};
    return CQXComPtr<Interface>::adopt(static_cast<Interface*>(found));
}

bool isPreferredDuplicate(IzySysPropertyBag& resource) {
    std::int32_t flag = 0;
    // A flag that cannot be read counts as not set.
    return resource.getBool(propertyTags::kPreferredDuplicate, &flag) == S_OK && flag == 1;
}

// The walk over the resources a search found: the one present resource, preferring an unflagged one of
// two duplicates.
struct ResourceChoice {
    CQXComPtr<IzySysPropertyBag> candidate;
    int present = 0;
    HRESULT failure = S_OK;

    // Takes present resources one at a time. Of two, exactly one must be unflagged, and that one
    // is chosen in either order; two flagged, two unflagged or a third resource make the name
    // ambiguous.
    void consider(CQXComPtr<IzySysPropertyBag> resource) {
        if (++present == 1) {
            candidate = std::move(resource);
            return;
        }
        if (present > 2) {
            failure = kAmbiguousResource;
            return;
        }
        // The first resource gives way if flagged. An empty candidate below therefore means that
        // the second must be unflagged to be chosen.
        if (isPreferredDuplicate(*candidate.get()))
            candidate.reset();
        if (!isPreferredDuplicate(*resource.get())) {
            if (candidate.get())
                failure = kAmbiguousResource;
            else
                candidate = std::move(resource);
        } else if (!candidate.get()) {
            failure = kAmbiguousResource;
        }
    }
};

}  // namespace

struct FrameworkManagerState {
    CodeMart::CqxCS managerLock;
    CodeMart::CqxCS statusLock;
    FrameworkInitThread* singleton = nullptr;  // never destroyed: the session stays referenced

    static FrameworkManagerState& instance() {
        // Never destroyed: a lookup still running while the process exits takes its locks.
        static FrameworkManagerState& state = *new FrameworkManagerState;
        return state;
    }

    // Expects the manager lock to be held, because it sets the controller that session() and
    // reset() test.
    void startThread(FrameworkInitThread& thread) {
        thread.controller_ = std::make_unique<qxVelmarQXFgenPlugin::nQXAPAL000::tThreadController>();
        nQXAPALS100::tStatus started;
        thread.controller_->start(&thread, started);
        // No run() will deliver an outcome after a failed start, so the start error is stored in
        // its place. Dropping the controller keeps later callers from joining a thread that never
        // ran.
        if (started.isFatal()) {
            const Locked status(statusLock);
            qxerr::ThrowingAPALStatus::toStatus(started, thread.outcome_);
            thread.controller_.reset();
        }
    }

    static void joinThread(FrameworkInitThread& thread) {
        thread.controller_->join();
        thread.controller_.reset();
    }

    // Runs on the instantiation thread and takes the status lock only. Taking the manager lock
    // here would deadlock with session(), which holds it while joining.
    static void takeOutcome(FrameworkInitThread& thread, qxerr::Status& local,
                            CQXComPtr<IzySysFramework>& session) {
        const Locked status(instance().statusLock);
        qxerr::Status::assign(thread.outcome_, local);
        if (!thread.outcome_.isError())
            thread.session_ = session;
    }

    // Joining under the manager lock makes concurrent callers queue, so that one of them joins and
    // the others find the controller gone. The pointer returned is owned by the singleton.
    IzySysFramework* session(qxerr::Status& status) {
        const Locked manager(managerLock);
        if (!singleton) {
            raiseSoftwareFault(status);
            return nullptr;
        }
        if (singleton->controller_)
            joinThread(*singleton);
        const Locked outcome(statusLock);
        if (singleton->outcome_.isError())
            qxerr::Status::mergeCopy(status, singleton->outcome_);
        return singleton->session_.get();
    }

    void reset() {
        const Locked manager(managerLock);
        if (singleton && singleton->controller_)
            joinThread(*singleton);
        // The thread has been joined by now, so nothing still runs on the object being deleted.
        delete singleton;
        singleton = nullptr;
    }

    std::wstring expertName() {
        const Locked manager(managerLock);
        return singleton ? singleton->expertName_ : std::wstring();
    }
};

void FrameworkInitThread::run() {
    IzySysFramework* created = nullptr;
    const HRESULT result = qxsysInstantiateFramework3(1, 0, 2, expertName_.c_str(), &created);
    // Adopted before the result is checked, so that a pointer delivered along with a failure code
    // is released too.
    CQXComPtr<IzySysFramework> session = CQXComPtr<IzySysFramework>::adopt(created);
    qxerr::Status local;
    if (result != S_OK)
        raiseServiceFailure(local, result);
    else if (!session.get())
        raiseSoftwareFault(local);
    FrameworkManagerState::takeOutcome(*this, local, session);
}

namespace SysAPIFrameworkMgr {

void startInitialization(const std::wstring& expertName, qxerr::Status& status) {
    if (status.isError())
        return;
    FrameworkManagerState& state = FrameworkManagerState::instance();
    const Locked manager(state.managerLock);
    if (state.singleton)
        return;
    // If the allocation fails, the singleton stays null and a later call can try again.
    reportingMemoryFull(status, [&] { state.singleton = new FrameworkInitThread(expertName); });
    if (state.singleton)
        state.startThread(*state.singleton);
}

IzySysFramework* getFrameworkSession(qxerr::Status& status) {
    if (status.isError())
        return nullptr;
    return FrameworkManagerState::instance().session(status);
}

void findResource(const wchar_t* resourceName, CQXComPtr<IzySysPropertyBag>& resource,
                  qxerr::Status& status) {
    if (status.isError())
        return;
    if (!resourceName) {
        raiseSoftwareFault(status);
        return;
    }
    IzySysFramework* session = getFrameworkSession(status);
    if (!session) {
        // Has an effect only if the status holds no error yet; a merged instantiation failure is
        // kept.
        raiseSoftwareFault(status);
        return;
    }
    IUnknown* created = nullptr;
    if (const HRESULT result = session->createPropertyBag(&created); result < 0) {
        raiseServiceFailure(status, result);
        return;
    }
    // The temporary pointer drops the created reference at the end of this statement, after the
    // query has obtained its own.
    const auto filter =
        queryInterface<IzySysPropertyBag4>(CQXComPtr<IUnknown>::adopt(created).get(), IID_IzySysPropertyBag4);
    if (!filter.get()) {
        raiseSoftwareFault(status);
        return;
    }
    filter.get()->setString(propertyTags::kResourceName, resourceName);
    filter.get()->setString(propertyTags::kListedName, resourceName);
    // For an expert named "abc" the search target is "//localhost/abc".
    const std::wstring target = kLocalSystem + FrameworkManagerState::instance().expertName();
    IzySysEnumUnknown* found = nullptr;
    const HRESULT searched = session->findItems(target.c_str(), kSearchMode, filter.get(), &found);
    const auto items = CQXComPtr<IzySysEnumUnknown>::adopt(found);
    if (searched < 0) {
        raiseServiceFailure(status, searched);
        return;
    }
    // Finding nothing is no error here: the resource stays as the caller passed it and the caller
    // must test it.
    if (searched == S_FALSE || !items.get())
        return;

    ResourceChoice choice;
    HRESULT lastPresenceRead = S_OK;
    IUnknown* next = nullptr;
    std::uint32_t fetched = 0;
    // Fetches one item per call and stops at the first ambiguity, since further items could not
    // resolve it.
    while (choice.failure == S_OK && items.get()->next(1, &next, &fetched) == S_OK && fetched == 1) {
        auto item =
            queryInterface<IzySysPropertyBag>(CQXComPtr<IUnknown>::adopt(next).get(), IID_IzySysPropertyBag);
        std::int32_t present = 0;
        lastPresenceRead =
            item.get() ? item.get()->getInt32(propertyTags::kPresent, &present) : E_NOINTERFACE;
        if (lastPresenceRead >= 0 && present == 1)
            choice.consider(std::move(item));
    }
    // An ambiguity takes precedence over a failed presence read.
    if (choice.failure == S_OK && lastPresenceRead < 0)
        choice.failure = lastPresenceRead;
    if (choice.failure != S_OK) {
        raiseServiceFailure(status, choice.failure);
        return;
    }
    resource = std::move(choice.candidate);
}

}  // namespace SysAPIFrameworkMgr

void testing::resetFrameworkManager() {
    FrameworkManagerState::instance().reset();
}

}  // namespace qxslid
