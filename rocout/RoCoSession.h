#pragma once

#include "foundation/qxdynlib/AutoLib.h"
#include "foundation/qxerr/Status.h"
#include "rocout/RoCoLib.h"
#include "rocout/RoCoSessionInterface.h"

namespace rocout {

// The driver's client of the routing library. Construction loads and binds "libqxrocoapi.so.1" and never
// fails: when the library or any of its entry points is missing, every operation raises the load status
// (-52005 with the loader's detail). Library sessions are opened on first need: one for routes and
// terminal names, and one for device resets that each initiateDeviceReset replaces.
//
// No lock: one owner uses a session from one thread at a time (the driver's calls hold the IVI session
// lock). While an exception propagates, failures of library calls are dropped; the load status is not.
class RoCoSession final : public RoCoSessionInterface {
public:
    RoCoSession();
    ~RoCoSession() override;
    RoCoSession(const RoCoSession&) = delete;
    RoCoSession& operator=(const RoCoSession&) = delete;

    std::uint32_t calculateRoute(const char* source, const char* destination,
                                 qxrocoapi_Handle attributes) override;
    void reserveRoute(std::uint32_t route) override;
    void programRoute(std::uint32_t route) override;
    void unprogramRoute(std::uint32_t route) override;
    void unreserveRoute(std::uint32_t route) override;
    void destroyRoute(std::uint32_t route) override;
    void resetTerminal(const char* terminal, const char* mode) override;
    std::int32_t calculateResetTerminal(qxrocoapi_Word a, qxrocoapi_Word b) override;
    void destroyImmediateRoute(qxrocoapi_Word a, qxrocoapi_Word b) override;
    void initiateDeviceReset(const char* device) override;
    void completeDeviceReset(const char* device) override;
    qxrocoapi_Handle getTerminalNamesAndAttributesForDevice(const char* device,
                                                            const std::vector<std::string>& names) override;
    qxrocoapi_Handle TerminalContainer_begin(qxrocoapi_Handle container) override;
    void TerminalIterator_next(qxrocoapi_Handle iterator) override;
    qxrocoapi_Word TerminalIterator_isEnd(qxrocoapi_Handle iterator, qxrocoapi_Word a) override;
    void TerminalContainer_destroy(qxrocoapi_Handle container) override;
    const char* TerminalIterator_getStringAttribute(qxrocoapi_Handle iterator, qxrocoapi_Word a,
                                                    qxrocoapi_Word b) override;
    std::int32_t TerminalIterator_getBoolAttribute(qxrocoapi_Handle iterator, qxrocoapi_Word a,
                                                   qxrocoapi_Word b) override;
    qxrocoapi_Handle RouteAttributes_new() override;
    void RouteAttributes_destroy(qxrocoapi_Handle attributes) override;
    void RouteAttributes_setCalculationTargetState(qxrocoapi_Handle attributes, std::uint32_t state) override;
    bool validateTerminalURI(const char* terminal) override;
    bool areTerminalURIsEqual(const char* a, const char* b) override;

private:
    using Entries = qxrocoapi::dynlib::RoCoLibInterface;

    // A call that takes the library session (or the reset session, by `handle`) and a status.
    template <typename Method, typename... Args>
    auto callInSession(qxrocoapi_Session& handle, Method method, Args... args);
    // A call on a handle the library made that takes a status.
    template <typename Method, typename... Args>
    auto callWithStatus(Method method, Args... args);
    // A call on a handle the library made, passed on as it is.
    template <typename Method, typename... Args>
    auto forward(Method method, Args... args);
    // Raises a copy of the load status when it holds an error, also while an exception propagates.
    void raiseLoadFailure() const;
    // Creates `handle` when it is null.
    qxrocoapi_Session ensureLibrarySession(qxrocoapi_Session& handle);

    qxrocoapi_Session librarySession_ = nullptr;
    qxrocoapi_Session resetSession_ = nullptr;
    qxerr::Status loadStatus_;
    qxdynlib::AutoLibWithInterface<qxrocoapi::dynlib::RoCoLib> library_;
    Entries* entries_;
};

}  // namespace rocout
