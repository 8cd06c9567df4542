#pragma once

#include <cstdint>
#include <memory>

#include "hardware/components/sync/ajel/AJELClientInterfaceWrapper.h"
#include "hardware/components/sync/ajel/AJELTypes.h"
#include "hardware/components/sync/ajel/LockstepCallbackInterfaces.h"

namespace ajelch {

// One session's registration with the synchronisation library.
class AJELClient {
public:
    virtual ~AJELClient() = default;
    // Raises the library's failure (the load failure when the library is unusable).
    virtual void registerSession(std::uint32_t key) = 0;
    // Drops any failure.
    virtual void unregisterSession() = 0;
    virtual void registerSessionGetKey() = 0;
    virtual std::uint32_t getSessionKey() = 0;
    virtual std::uint32_t getRefTimestamp(std::uint32_t a, std::uint32_t b, void* c, void* d) = 0;
};

// Hands the library the session's callback objects as {function table, object} pairs; an absent object
// leaves its pair null, and the lock pair is the client's copy of the lock functions with the session
// handle (widened to a pointer) as context. Creates and owns its own library wrapper, so every client
// loads the library. The objects are borrowed and must outlive the client.
//
// Thread: the one that creates and destroys the owning session; the library calls the tables from any.
class AJELClientImpl final : public AJELClient {
public:
    // Both version arguments of a registration.
    static constexpr std::uint32_t kInterfaceVersion = 0x01000000;

    AJELClientImpl(LockstepAdjustment* adjustment, LockstepAttributeController* attributeController,
                   LockstepController* controller, LockstepDriverClient* driverClient,
                   MultiControllerCallback* multiController, ExtensionCallback1* extension1,
                   ExtensionCallback2* extension2, const AJELLockFunctions& lockFunctions,
                   std::uint32_t sessionHandle);
    ~AJELClientImpl() override;
    AJELClientImpl(const AJELClientImpl&) = delete;
    AJELClientImpl& operator=(const AJELClientImpl&) = delete;

    // The key is kept even when the library refuses the registration.
    void registerSession(std::uint32_t key) override;
    void unregisterSession() override;
    void registerSessionGetKey() override;
    std::uint32_t getSessionKey() override { return key_; }
    std::uint32_t getRefTimestamp(std::uint32_t a, std::uint32_t b, void* c, void* d) override;

private:
    // Raises -250156 when there is no wrapper.
    void checkWrapper() const;

    std::uint32_t key_ = 0;
    AJELSessionCallbacks callbacks_{};
    AJELSessionCallbacksExtension extension_{};
    AJELLockFunctions lockFunctions_;
    std::unique_ptr<ajel_wrapper::AJELClientInterfaceWrapper> wrapper_;
};

}  // namespace ajelch
