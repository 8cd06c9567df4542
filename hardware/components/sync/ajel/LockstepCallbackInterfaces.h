/*
 * Declares the abstract classes whose objects sit as contexts beside the function tables, so that
 * a table entry can be served by a virtual call. Entries and operations correspond by position,
 * which makes the declaration order part of the contract. The attribute operations are generated
 * from two lists of names and types, used both for the pure declarations here and for the
 * overrides in implementing classes. An implementation must catch its own exceptions, since its
 * caller is reached through the library's function pointers.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "hardware/components/sync/ajel/AJELTypes.h"

// The objects behind the function tables that a session registers with the synchronisation library. Every
// operation takes the caller's status last and reports into it; none throws. A channel is a channel name
// (null is the empty name), an identifier an attribute identifier of the session.
namespace ajelch {

// The attribute controller's operations that move one value, in table order:
// X(operation, table entry, value type).
#define AJEL_ATTRIBUTE_SETTERS(X)                       \
    X(setAttributeViBoolean, setViBoolean, bool)        \
    X(setAttributeViReal64, setViReal64, double)        \
    X(setAttributeViInt32, setViInt32, std::int32_t)    \
    X(setAttributeViUInt32, setViUInt32, std::uint32_t) \
    X(setAttributeViUInt64, setViUInt64, std::uint64_t) \
    X(setAttributeViString, setViString, const char*)
// Has one row fewer than the setters: a string result has no single value to store, so
// getAttributeViString is declared by hand with a callback.
#define AJEL_ATTRIBUTE_GETTERS(X)                       \
    X(getAttributeViBoolean, getViBoolean, bool)        \
    X(getAttributeViReal64, getViReal64, double)        \
    X(getAttributeViInt32, getViInt32, std::int32_t)    \
    X(getAttributeViUInt32, getViUInt32, std::uint32_t) \
    X(getAttributeViUInt64, getViUInt64, std::uint64_t)

// Declares the fifteen operations in a class that implements LockstepAttributeController.
#define AJEL_ATTRIBUTE_CONTROLLER_OVERRIDES                                                                \
    void hasAttribute(const char* channel, std::int32_t id, bool* exists, qxerr::Status* status) override; \
    AJEL_ATTRIBUTE_SETTERS(AJEL_DECLARE_SETTER_OVERRIDE)                                                   \
    void setAttributeViStringArray(const char* channel, std::int32_t id, const char* const* values,        \
                                   std::size_t count, qxerr::Status* status) override;                     \
    AJEL_ATTRIBUTE_GETTERS(AJEL_DECLARE_GETTER_OVERRIDE)                                                   \
    void getAttributeViString(const char* channel, std::int32_t id, void* context,                         \
                              ajelch::AJELTextCallback callback, qxerr::Status* status) override;          \
    void getAttributeViStringArray(const char* channel, std::int32_t id, void* context,                    \
                                   ajelch::AJELListCallback callback, qxerr::Status* status) override;
// Defined after the macro that names it, which works because names inside a macro body are looked
// up where it is expanded. Both declaring macros stay defined for the classes that expand the list
// later.
#define AJEL_DECLARE_SETTER_OVERRIDE(operation, entry, Type) \
    void operation(const char* channel, std::int32_t id, Type value, qxerr::Status* status) override;
#define AJEL_DECLARE_GETTER_OVERRIDE(operation, entry, Type) \
    void operation(const char* channel, std::int32_t id, Type* value, qxerr::Status* status) override;

// The operations add up to the table's 15 entries: hasAttribute, 6 setters, the array setter, 5
// getters and 2 callback getters. A new value type therefore needs a row in the list and an entry
// in the library's table.
class LockstepAttributeController {
public:
    virtual ~LockstepAttributeController() = default;
// The entry argument is ignored here; it is in the list for code that also has to name the table
// member.
#define AJEL_DECLARE_PURE_SETTER(operation, entry, Type) \
    virtual void operation(const char* channel, std::int32_t id, Type value, qxerr::Status* status) = 0;
#define AJEL_DECLARE_PURE_GETTER(operation, entry, Type) \
    virtual void operation(const char* channel, std::int32_t id, Type* value, qxerr::Status* status) = 0;
    // The answer goes to exists and the status carries only the outcome, so a missing attribute
    // can be told from a failed query.
    virtual void hasAttribute(const char* channel, std::int32_t id, bool* exists, qxerr::Status* status) = 0;
    AJEL_ATTRIBUTE_SETTERS(AJEL_DECLARE_PURE_SETTER)
    virtual void setAttributeViStringArray(const char* channel, std::int32_t id, const char* const* values,
                                           std::size_t count, qxerr::Status* status) = 0;
    AJEL_ATTRIBUTE_GETTERS(AJEL_DECLARE_PURE_GETTER)
    virtual void getAttributeViString(const char* channel, std::int32_t id, void* context,
                                      AJELTextCallback callback, qxerr::Status* status) = 0;
    // The list is handed to callback together with context, so the implementation returns no
    // storage for the caller to release.
    virtual void getAttributeViStringArray(const char* channel, std::int32_t id, void* context,
                                           AJELListCallback callback, qxerr::Status* status) = 0;
#undef AJEL_DECLARE_PURE_SETTER
#undef AJEL_DECLARE_PURE_GETTER
};

// Three operations for the three entries of AJELLockstepControllerFunctions; inserting one in the
// middle would shift the positions after it.
class LockstepController {
public:
    virtual ~LockstepController() = default;
    virtual void initiate(qxerr::Status* status) = 0;
    virtual void commit(qxerr::Status* status) = 0;
    // The bool is the answer, not a success flag: false can also accompany an error, so the status
    // has to be read as well.
    virtual bool isDone(qxerr::Status* status) = 0;
};

// Five operations for five table entries. The four steps have identical signatures, so the
// compiler would not notice two of them being swapped in a table.
class LockstepDriverClient {
public:
    virtual ~LockstepDriverClient() = default;
    virtual void lockstepStep1(std::uint32_t value, qxerr::Status* status) = 0;
    virtual void lockstepStep2(std::uint32_t value, qxerr::Status* status) = 0;
    virtual void lockstepStep3(std::uint32_t value, qxerr::Status* status) = 0;
    virtual void lockstepStep4(std::uint32_t value, qxerr::Status* status) = 0;
    // The one operation here with a result; 0.0 may be a real answer or the sign of a skipped
    // call, and the status tells which.
    virtual double reportLockstepTime(qxajel_Word a, qxajel_Word b, qxajel_Word c, qxerr::Status* status) = 0;
};

// Four operations for four table entries. The reserved ones are pure virtual too, so an
// implementation has to define them to keep each position filled.
class LockstepAdjustment {
public:
    virtual ~LockstepAdjustment() = default;
    virtual void adjustLockstepDelay(std::uint64_t unused, std::uint32_t value, qxerr::Status* status) = 0;
    virtual void adjustSampleClockDelay(double delay, double unused, qxerr::Status* status) = 0;
    virtual void reservedAdjustment1(double a, double b, qxerr::Status* status) = 0;
    virtual void reservedAdjustment2(qxerr::Status* status) = 0;
};

// The optional callbacks of the second block.
class ExtensionCallback1 {
public:
    virtual ~ExtensionCallback1() = default;
    // A session without this object registers a null pair, so implementing it is optional.
    virtual void invoke(qxerr::Status* status) = 0;
};

class ExtensionCallback2 {
public:
    virtual ~ExtensionCallback2() = default;
    // Shares its name with the operation of ExtensionCallback1 but returns a 64-bit result and
    // takes three words, so the two are not interchangeable.
    virtual std::uint64_t invoke(qxajel_Word a, qxajel_Word b, qxajel_Word c, qxerr::Status* status) = 0;
};

// Handed the controller and the further controllers as attribute-controller objects over the library's
// tables; they live for the call only.
class MultiControllerCallback {
public:
    virtual ~MultiControllerCallback() = default;
    // The pointers in further are const but the controllers they lead to are not, so attributes
    // can be set through them. Keeping any of these addresses after returning would leave them
    // dangling.
    virtual std::int32_t invoke(LockstepAttributeController& controller, std::uint32_t count,
                                LockstepAttributeController* const* further, std::uint32_t a, std::uint32_t b,
                                std::uint64_t c, std::uint32_t d, std::uint64_t e, qxerr::Status* status) = 0;
};

}  // namespace ajelch
