/*
 * Turns calls on a C++ attribute controller into calls through a table of function pointers. Each
 * operation first asks usable, then goes through call, which puts the stored context first and the
 * converted status last. Single values come back as the entry's result, while strings and string
 * arrays are delivered through a callback.
 */
#include "hardware/components/sync/ajel/AJELFunctionsToLockstepAttributeControllerAdaptor.h"

#include "foundation/qxapal/PlatformCodes.h"

namespace ajelch {

using Adaptor = AJELFunctionsToLockstepAttributeControllerAdaptor;

Adaptor::AJELFunctionsToLockstepAttributeControllerAdaptor(
    void* context, const AJELLockstepAttributeControllerFunctions* table, qxerr::Status& status)
    : context_(context), table_(table) {
    // Construction still completes without a table; usable then answers false for each operation,
    // so the null table is not dereferenced.
    if (!table_)
        qxerr::Status::setCode(
            status, static_cast<std::int32_t>(qxVelmarQXFgenPlugin::nQXAPAL000::kErrorSoftwareFault));
}

// A null status also blocks the call, because there would be nowhere to report a failure.
bool Adaptor::usable(const qxerr::Status* status) const {
    return table_ && status && !status->isError();
}

// Dereferences status without a test, so usable must have answered true first. Returning the
// entry's result directly also works for void, which lets setters and getters share this template.
template <typename Entry, typename... Arguments>
auto Adaptor::call(Entry entry, qxerr::Status* status, Arguments... arguments)
    -> decltype(entry(nullptr, arguments..., nullptr)) {
    return entry(context_, arguments..., libraryStatus(*status));
}

void Adaptor::hasAttribute(const char* channel, std::int32_t id, bool* exists, qxerr::Status* status) {
    // When nothing is called, *exists keeps the caller's value. Otherwise a nonzero answer becomes
    // true, so 1 gives true and 0 gives false.
    if (usable(status))
        *exists = call(table_->hasAttribute, status, channel, id) != 0;
}

#define AJEL_ADAPTOR_SETTER(operation, entry, Type)                                                    \
    void Adaptor::operation(const char* channel, std::int32_t id, Type value, qxerr::Status* status) { \
        if (usable(status))                                                                            \
            call(table_->entry, status, channel, id, value);                                           \
    }
AJEL_ATTRIBUTE_SETTERS(AJEL_ADAPTOR_SETTER)
#undef AJEL_ADAPTOR_SETTER

void Adaptor::setAttributeViStringArray(const char* channel, std::int32_t id, const char* const* values,
                                        std::size_t count, qxerr::Status* status) {
    if (usable(status))
        call(table_->setViStringArray, status, channel, id, values, count);
}

// The Boolean entry answers 0 or 1.
#define AJEL_ADAPTOR_GETTER(operation, entry, Type)                                                     \
    void Adaptor::operation(const char* channel, std::int32_t id, Type* value, qxerr::Status* status) { \
        if (usable(status))                                                                             \
            *value = static_cast<Type>(call(table_->entry, status, channel, id));                       \
    }
// A getter stores the answer even if the entry reported an error during the call, so the caller
// must check the status before using the value. If the call was skipped, the value is left
// untouched.
AJEL_ATTRIBUTE_GETTERS(AJEL_ADAPTOR_GETTER)
#undef AJEL_ADAPTOR_GETTER

void Adaptor::getAttributeViString(const char* channel, std::int32_t id, void* context,
                                   AJELTextCallback callback, qxerr::Status* status) {
    // The context parameter here belongs to the callback and is passed on as an argument; it is
    // separate from context_, which call adds in front.
    if (usable(status))
        call(table_->getViString, status, channel, id, context, callback);
}

void Adaptor::getAttributeViStringArray(const char* channel, std::int32_t id, void* context,
                                        AJELListCallback callback, qxerr::Status* status) {
    if (usable(status))
        call(table_->getViStringArray, status, channel, id, context, callback);
}

}  // namespace ajelch
