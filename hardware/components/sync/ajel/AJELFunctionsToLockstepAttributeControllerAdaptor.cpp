#include "hardware/components/sync/ajel/AJELFunctionsToLockstepAttributeControllerAdaptor.h"

#include "foundation/qxapal/PlatformCodes.h"

namespace ajelch {

using Adaptor = AJELFunctionsToLockstepAttributeControllerAdaptor;

Adaptor::AJELFunctionsToLockstepAttributeControllerAdaptor(
    void* context, const AJELLockstepAttributeControllerFunctions* table, qxerr::Status& status)
    : context_(context), table_(table) {
    if (!table_)
        qxerr::Status::setCode(
            status, static_cast<std::int32_t>(qxVelmarQXFgenPlugin::nQXAPAL000::kErrorSoftwareFault));
}

bool Adaptor::usable(const qxerr::Status* status) const {
    return table_ && status && !status->isError();
}

template <typename Entry, typename... Arguments>
auto Adaptor::call(Entry entry, qxerr::Status* status, Arguments... arguments)
    -> decltype(entry(nullptr, arguments..., nullptr)) {
    return entry(context_, arguments..., libraryStatus(*status));
}

void Adaptor::hasAttribute(const char* channel, std::int32_t id, bool* exists, qxerr::Status* status) {
    if (usable(status))
        *exists = call(table_->hasAttribute, status, channel, id) != 0;
}

void Adaptor::setAttributeViBoolean(const char* channel, std::int32_t id, bool value, qxerr::Status* status) {
    if (usable(status))
        call(table_->setViBoolean, status, channel, id, value);
}

void Adaptor::setAttributeViReal64(const char* channel, std::int32_t id, double value,
                                   qxerr::Status* status) {
    if (usable(status))
        call(table_->setViReal64, status, channel, id, value);
}

void Adaptor::setAttributeViInt32(const char* channel, std::int32_t id, std::int32_t value,
                                  qxerr::Status* status) {
    if (usable(status))
        call(table_->setViInt32, status, channel, id, value);
}

void Adaptor::setAttributeViUInt32(const char* channel, std::int32_t id, std::uint32_t value,
                                   qxerr::Status* status) {
    if (usable(status))
        call(table_->setViUInt32, status, channel, id, value);
}

void Adaptor::setAttributeViUInt64(const char* channel, std::int32_t id, std::uint64_t value,
                                   qxerr::Status* status) {
    if (usable(status))
        call(table_->setViUInt64, status, channel, id, value);
}

void Adaptor::setAttributeViString(const char* channel, std::int32_t id, const char* value,
                                   qxerr::Status* status) {
    if (usable(status))
        call(table_->setViString, status, channel, id, value);
}

void Adaptor::setAttributeViStringArray(const char* channel, std::int32_t id, const char* const* values,
                                        std::size_t count, qxerr::Status* status) {
    if (usable(status))
        call(table_->setViStringArray, status, channel, id, values, count);
}

void Adaptor::getAttributeViBoolean(const char* channel, std::int32_t id, bool* value,
                                    qxerr::Status* status) {
    if (usable(status))
        *value = call(table_->getViBoolean, status, channel, id) != 0;
}

void Adaptor::getAttributeViReal64(const char* channel, std::int32_t id, double* value,
                                   qxerr::Status* status) {
    if (usable(status))
        *value = call(table_->getViReal64, status, channel, id);
}

void Adaptor::getAttributeViInt32(const char* channel, std::int32_t id, std::int32_t* value,
                                  qxerr::Status* status) {
    if (usable(status))
        *value = call(table_->getViInt32, status, channel, id);
}

void Adaptor::getAttributeViUInt32(const char* channel, std::int32_t id, std::uint32_t* value,
                                   qxerr::Status* status) {
    if (usable(status))
        *value = call(table_->getViUInt32, status, channel, id);
}

void Adaptor::getAttributeViUInt64(const char* channel, std::int32_t id, std::uint64_t* value,
                                   qxerr::Status* status) {
    if (usable(status))
        *value = call(table_->getViUInt64, status, channel, id);
}

void Adaptor::getAttributeViString(const char* channel, std::int32_t id, void* context,
                                   AJELTextCallback callback, qxerr::Status* status) {
    if (usable(status))
        call(table_->getViString, status, channel, id, context, callback);
}

void Adaptor::getAttributeViStringArray(const char* channel, std::int32_t id, void* context,
                                        AJELListCallback callback, qxerr::Status* status) {
    if (usable(status))
        call(table_->getViStringArray, status, channel, id, context, callback);
}

}  // namespace ajelch
