/*
 * Answers driver API questions about boards, attributes and channels from the session table or the
 * IVI engine, keeping no state between calls. The board question goes through the cross-process
 * table under its lock; the others go to the engine wrapper the caller passes in. Output pointers
 * are checked before any lookup, and results are written last, so a call that throws leaves the
 * caller's variables as they were.
 */
#include "iviPlugin/session/SessionQueries.h"

#include <cstring>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "foundation/qxhtl/NameText.h"
#include "miivi/attributes/AttributeAccess.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr ViStatus kInvalidAttribute = qxerr::catalogue::ERR_INVALID_ATTRIBUTE.code;

}  // namespace

void isSessionInitialized(const qxslid::DeviceInformationRetrieverInterface& retriever,
                          qxslid::SessionInformationManagerInterface& manager, const char* resourceName,
                          ViBoolean* isInitialized, ViBoolean* isCalibrationSession) {
    hedera::parameterValidation::throwIfNull(isInitialized, "isInitialized");
    hedera::parameterValidation::throwIfNull(isCalibrationSession, "isCalibrationSession");
    const std::string name = qxsstutf8::nameInUtf8(resourceName, "resourceName");
    qxerr::Status status;
    const qxslid::DeviceInformation device = retriever.getDeviceInformation(name.c_str(), status);
    qxerr::throwIfError(status);
    bool inUse = false;
    {
        // The board lookup above is done before the lock is taken, and the block ends the lock
        // before the answers are written, so other processes wait only for the table query itself.
        qxslid::LockGuard lock(manager, status);
        qxerr::throwIfError(status);
        inUse = manager.isDeviceInUse(lock, device.deviceId, status);
        manager.writeBack(lock, status);
        qxerr::throwIfError(status);
    }
    *isInitialized = inUse ? VI_TRUE : VI_FALSE;
    *isCalibrationSession = VI_FALSE;
}

void attributeWasSetByUser(miivi::IviWrapperInterface& wrapper, const char* channelName, ViAttr attributeId,
                           ViBoolean* wasSetByUser) {
    hedera::parameterValidation::throwIfNull(wasSetByUser, "wasSetByUser");
    hedera::parameterValidation::throwIfNull(channelName, "channelName");
    // Validation goes first so that a refused attribute is reported with its name and channel; the
    // question itself is asked only for an attribute that passed.
    miivi::namingRefusedAttribute(wrapper, channelName, attributeId, [&] {
        return wrapper.ValidateAttrForChannel(channelName, attributeId, false);
    });
    *wasSetByUser = wrapper.AttributeWasSetByUser(channelName, attributeId);
}

void isAttributeValid(miivi::IviWrapperInterface& wrapper, const char* channelName, ViAttr attributeId,
                      ViBoolean* isValid) {
    hedera::parameterValidation::throwIfNull(isValid, "isValid");
    const ViStatus result = wrapper.ValidateAttrForChannel(channelName, attributeId, true);
    // This one code is an answer rather than a failure, so it is tested before the general check
    // for negative codes.
    if (result == kInvalidAttribute) {
        *isValid = VI_FALSE;
        return;
    }
    if (result < 0) {
        // The status already obtained is thrown inside the helper, which adds the attribute and
        // channel to the error without validating a second time.
        miivi::namingRefusedAttribute(wrapper, channelName, attributeId, [&]() -> ViStatus {
            QXERR_THROW_FORWARDED(result, qxerr::forwarded::status);
        });
    }
    if (result > 0)
        wrapper.SetErrorInfo(VI_FALSE, result, VI_SUCCESS, VI_NULL, true);
    *isValid = VI_TRUE;
}

ViInt32 getChannelName(miivi::IviWrapperInterface& wrapper, ViInt32 index, ViInt32 bufferSize, char* name) {
    hedera::parameterValidation::throwIfNegativeSize(bufferSize, "bufferSize");
    if (bufferSize != 0)
        hedera::parameterValidation::throwIfNull(name, "name");
    ViConstString tableName = nullptr;
    // The engine refuses an index below 1 without naming it: the refusal keeps its code and names it.
    if (const ViStatus code = wrapper.GetNthChannelString(index, &tableName, true); code < 0) {
        QXERR_THROW_FORWARDED(code, qxerr::forwarded::code, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageInt32("kUsageTypeInvalidValue", index).addUsageInt32("kUsageTypeMinValue", 1);
        });
    }
    ViConstString userName = nullptr;
    wrapper.GetUserChannelName(tableName, &userName, false);
    // No user name means that the index has no channel, which is reported as an invalid value.
    if (userName == nullptr) {
        // The count only adds to the refusal: a failed read of it leaves the highest index out.
        ViInt32 channelCount = 0;
        const bool counted = wrapper.GetAttributeViInt32(VI_NULL, IVI_ATTR_CHANNEL_COUNT, 0, &channelCount,
                                                         true) == VI_SUCCESS;
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageInt32("kUsageTypeInvalidValue", index);
            if (counted)
                b.addUsageInt32("kUsageTypeMaxValue", channelCount);
        });
    }
    const std::size_t length = std::strlen(userName);
    // The terminator counts: a name of 4 characters needs 5, so a bufferSize of 4 returns 5 and
    // copies nothing, while 5 copies the name and returns 0. The need is at least 1, so a
    // bufferSize of 0 returns before the copy and a null name is not touched.
    const auto required = static_cast<ViInt32>(length + 1);
    // A buffer too small for the whole name gets nothing, not a cut name.
    if (bufferSize < required)
        return required;
    std::memcpy(name, userName, length + 1);
    return VI_SUCCESS;
}

}  // namespace qxVelmarQXFgenPlugin
