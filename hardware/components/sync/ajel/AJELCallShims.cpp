/*
 * Lets a library call C++ callback objects through tables of plain functions. Each table entry
 * receives an untyped context and a status; onContext checks both, casts the context to the
 * object's type and runs the operation with the driver's form of the status. A skipped call
 * returns zero, so a caller must read the status to recognise it. The multi-controller entry also
 * works the other way, wrapping the library's function tables in adaptors before it calls the
 * object.
 */
#include "hardware/components/sync/ajel/AJELCallShims.h"

#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/components/sync/ajel/AJELFunctionsToLockstepAttributeControllerAdaptor.h"
#include "hardware/components/sync/ajel/LockstepCallbackInterfaces.h"

namespace ajelch {
namespace {

using qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants::qxapalerr_invalidParameter;
constexpr auto kSoftwareFault =
    static_cast<std::int32_t>(qxVelmarQXFgenPlugin::nQXAPAL000::kErrorSoftwareFault);
constexpr auto kMemoryFull = static_cast<std::int32_t>(qxVelmarQXFgenPlugin::nQXAPAL000::kErrorMemoryFull);

// Common path of the table entries. Result needs a zero value, since both early exits return
// Result{}; operations without a value use int and return a 0 that their entry drops.
template <typename Object, typename Result, typename Operation>
Result onContext(void* context, qxajel_Status* status, Operation&& operation) {
    // An error already in the status stops the call and stays as it was; zero and positive codes
    // let it go on. A null status leaves nowhere to report to, so it is tested first.
    if (!status || status->code < 0)
        return Result{};
    qxerr::Status& driver = driverStatus(*status);
    if (!context) {
        reportNullCallbackContext(driver);
        return Result{};
    }
    // Valid only if the context was made from a pointer to this same Object type: a pointer to a
    // derived class with several bases could hold another address.
    return operation(*static_cast<Object*>(context), &driver);
}

using Controller = LockstepAttributeController;
using Status = qxajel_Status;

// The method is a template argument, so each attribute type gets a plain function without captured
// state, whose address fits in a table.
template <typename T, void (Controller::*operation)(const char*, std::int32_t, T, qxerr::Status*)>
void setterShim(void* context, const char* channel, std::int32_t id, T value, Status* status) {
    onContext<Controller, int>(context, status, [&](Controller& object, qxerr::Status* driver) {
        (object.*operation)(channel, id, value, driver);
        return 0;
    });
}

// The library reads a Boolean as 0 or 1.
template <typename T>
using EntryResult = std::conditional_t<std::is_same_v<T, bool>, std::int32_t, T>;

template <typename T, void (Controller::*operation)(const char*, std::int32_t, T*, qxerr::Status*)>
EntryResult<T> getterShim(void* context, const char* channel, std::int32_t id, Status* status) {
    return onContext<Controller, EntryResult<T>>(context, status,
                                                 [&](Controller& object, qxerr::Status* driver) {
                                                     // Starts at zero, so a getter that fails without
                                                     // writing returns zero and not an undefined value.
                                                     T value{};
                                                     (object.*operation)(channel, id, &value, driver);
                                                     return static_cast<EntryResult<T>>(value);
                                                 });
}

// The attribute lists apply these macros to their operations. Each expansion ends in its own
// comma, which is why the entry after a list follows without one.
#define AJEL_SETTER_SHIM(operation, entry, Type) &setterShim<Type, &Controller::operation>,
#define AJEL_GETTER_SHIM(operation, entry, Type) &getterShim<Type, &Controller::operation>,
// The entries fill the struct by position, so their order must match its fields; swapping two
// entries of the same signature would still compile.
const AJELLockstepAttributeControllerFunctions kAttributeControllerFunctions = {
    [](void* c, const char* ch, std::int32_t id, Status* s) -> std::int32_t {
        return onContext<Controller, std::int32_t>(c, s, [&](Controller& o, qxerr::Status* d) {
            // False from the start, so a query that fails without an answer reports the attribute
            // as absent.
            bool exists = false;
            o.hasAttribute(ch, id, &exists, d);
            return exists ? 1 : 0;
        });
    },
    AJEL_ATTRIBUTE_SETTERS(AJEL_SETTER_SHIM)[](
        void* c, const char* ch, std::int32_t id, const char* const* v, std::size_t n,
        Status* s){onContext<Controller, int>(c, s, [&](Controller& o, qxerr::Status* d) {
        o.setAttributeViStringArray(ch, id, v, n, d);
        return 0;
    });
}  // namespace
, AJEL_ATTRIBUTE_GETTERS(AJEL_GETTER_SHIM)[](void* c, const char* ch, std::int32_t id, void* cc,
                                             AJELTextCallback cb, Status* s) {
    onContext<Controller, int>(c, s, [&](Controller& o, qxerr::Status* d) {
        // The text is not returned: cb and its own context cc, distinct from the object's context
        // c, are passed on for delivering it.
        o.getAttributeViString(ch, id, cc, cb, d);
        return 0;
    });
}
, [](void* c, const char* ch, std::int32_t id, void* cc, AJELListCallback cb, Status* s) {
    onContext<Controller, int>(c, s, [&](Controller& o, qxerr::Status* d) {
        o.getAttributeViStringArray(ch, id, cc, cb, d);
        return 0;
    });
},
};  // namespace ajelch
#undef AJEL_SETTER_SHIM
#undef AJEL_GETTER_SHIM

const AJELLockstepControllerFunctions kControllerFunctions = {
    [](void* c, Status* s) {
        onContext<LockstepController, int>(c, s, [](LockstepController& o, qxerr::Status* d) {
            o.initiate(d);
            return 0;
        });
    },
    [](void* c, Status* s) {
        onContext<LockstepController, int>(c, s, [](LockstepController& o, qxerr::Status* d) {
            o.commit(d);
            return 0;
        });
    },
    [](void* c, Status* s) {
        // A skipped call answers false, so an error is not mistaken for completion.
        return onContext<LockstepController, bool>(
            c, s, [](LockstepController& o, qxerr::Status* d) { return o.isDone(d); });
    },
};

template <void (LockstepDriverClient::*step)(std::uint32_t, qxerr::Status*)>
void lockstepStepShim(void* c, std::uint32_t value, Status* s) {
    onContext<LockstepDriverClient, int>(c, s, [&](LockstepDriverClient& o, qxerr::Status* d) {
        (o.*step)(value, d);
        return 0;
    });
}

const AJELLockstepDriverClientFunctions kDriverClientFunctions = {
    &lockstepStepShim<&LockstepDriverClient::lockstepStep1>,
    &lockstepStepShim<&LockstepDriverClient::lockstepStep2>,
    &lockstepStepShim<&LockstepDriverClient::lockstepStep3>,
    &lockstepStepShim<&LockstepDriverClient::lockstepStep4>,
    [](void* c, qxajel_Word a, qxajel_Word b, qxajel_Word w, Status* s) {
        return onContext<LockstepDriverClient, double>(c, s, [&](LockstepDriverClient& o, qxerr::Status* d) {
            return o.reportLockstepTime(a, b, w, d);
        });
    },
};

const AJELLockstepAdjustmentFunctions kAdjustmentFunctions = {
    [](void* c, std::uint64_t unused, std::uint32_t value, Status* s) {
        onContext<LockstepAdjustment, int>(c, s, [&](LockstepAdjustment& o, qxerr::Status* d) {
            // The argument named unused is forwarded all the same, so the object sees what the
            // library passed.
            o.adjustLockstepDelay(unused, value, d);
            return 0;
        });
    },
    [](void* c, double delay, double unused, Status* s) {
        onContext<LockstepAdjustment, int>(c, s, [&](LockstepAdjustment& o, qxerr::Status* d) {
            o.adjustSampleClockDelay(delay, unused, d);
            return 0;
        });
    },
    [](void* c, double a, double b, Status* s) {
        onContext<LockstepAdjustment, int>(c, s, [&](LockstepAdjustment& o, qxerr::Status* d) {
            o.reservedAdjustment1(a, b, d);
            return 0;
        });
    },
    [](void* c, Status* s) {
        onContext<LockstepAdjustment, int>(c, s, [](LockstepAdjustment& o, qxerr::Status* d) {
            o.reservedAdjustment2(d);
            return 0;
        });
    },
};

const AJELExtensionCallback1Functions kExtension1Functions = {
    [](void* c, Status* s) {
        onContext<ExtensionCallback1, int>(c, s, [](ExtensionCallback1& o, qxerr::Status* d) {
            o.invoke(d);
            return 0;
        });
    },
};

const AJELExtensionCallback2Functions kExtension2Functions = {
    [](void* c, qxajel_Word a, qxajel_Word b, qxajel_Word w, Status* s) {
        return onContext<ExtensionCallback2, std::uint64_t>(
            c, s, [&](ExtensionCallback2& o, qxerr::Status* d) { return o.invoke(a, b, w, d); });
    },
};

using ControllerAdaptor = AJELFunctionsToLockstepAttributeControllerAdaptor;

// Gives the callback one leading controller and count further ones, each as an adaptor over a
// context and its function table. contexts and tables run in parallel: entry i of both describes
// the same controller. The numbers a to e pass through unchanged.
std::int32_t invokeMultiController(MultiControllerCallback& callback, void* controllerContext,
                                   const AJELLockstepAttributeControllerFunctions* controllerTable,
                                   std::uint32_t count, void* const* contexts,
                                   const AJELLockstepAttributeControllerFunctions* const* tables,
                                   std::uint32_t a, std::uint32_t b, std::uint64_t c, std::uint32_t d,
                                   std::uint64_t e, qxerr::Status& status) {
    // With count 0 both arrays may be null, as the loop never reads them.
    if (count > 0 && (!contexts || !tables)) {
        qxerr::Status::setCode(status, kSoftwareFault);
        return 0;
    }
    try {
        const auto controller =
            std::make_shared<ControllerAdaptor>(controllerContext, controllerTable, status);
        // further owns the adaptors and furtherObjects lists the plain pointers the callback
        // takes, so further has to outlive the invoke call. Growing the vector moves the shared
        // pointers, not the adaptors, so addresses taken earlier stay valid.
        std::vector<std::shared_ptr<ControllerAdaptor>> further;
        std::vector<LockstepAttributeController*> furtherObjects;
        for (std::uint32_t i = 0; i < count; ++i) {
            further.push_back(std::make_shared<ControllerAdaptor>(contexts[i], tables[i], status));
            furtherObjects.push_back(further.back().get());
        }
        // One check after the loop covers every constructor, as all were given the same status; on
        // error the callback is not called.
        if (status.isError())
            return 0;
        return callback.invoke(*controller, count, furtherObjects.data(), a, b, c, d, e, &status);
    } catch (const std::bad_alloc&) {
        // Running out of memory while building the adaptors or inside the callback becomes a
        // status code, so this exception does not pass into the calling library.
        qxerr::Status::setCode(status, kMemoryFull);
    }
    return 0;
}

const AJELMultiControllerFunctions kMultiControllerFunctions = {
    [](void* context, void* controllerContext,
       const AJELLockstepAttributeControllerFunctions* controllerTable, std::uint32_t count,
       void* const* contexts, const AJELLockstepAttributeControllerFunctions* const* tables, std::uint32_t a,
       std::uint32_t b, std::uint64_t c, std::uint32_t d, std::uint64_t e, Status* s) {
        return onContext<MultiControllerCallback, std::int32_t>(
            context, s, [&](MultiControllerCallback& o, qxerr::Status* driver) {
                return invokeMultiController(o, controllerContext, controllerTable, count, contexts, tables,
                                             a, b, c, d, e, *driver);
            });
    },
};

}  // namespace

// The tables are constants with static storage, so the references handed out here and below stay
// valid after the call returns.
const AJELLockstepAttributeControllerFunctions& lockstepAttributeControllerFunctions() {
    return kAttributeControllerFunctions;
}
const AJELLockstepControllerFunctions& lockstepControllerFunctions() {
    return kControllerFunctions;
}
const AJELLockstepDriverClientFunctions& lockstepDriverClientFunctions() {
    return kDriverClientFunctions;
}
const AJELLockstepAdjustmentFunctions& lockstepAdjustmentFunctions() {
    return kAdjustmentFunctions;
}
const AJELExtensionCallback1Functions& extensionCallback1Functions() {
    return kExtension1Functions;
}
const AJELExtensionCallback2Functions& extensionCallback2Functions() {
    return kExtension2Functions;
}
const AJELMultiControllerFunctions& multiControllerFunctions() {
    return kMultiControllerFunctions;
}

// Writes the error into status and returns, so onContext can still give the library a zero result.
void reportNullCallbackContext(qxerr::Status& status) {
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_invalidParameter)
        .addComment("The callback context is null.");
}

}  // namespace ajelch
