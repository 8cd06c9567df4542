/*
 * Reads attributes for the exported getters, either through the engine, which comes back to the
 * driver by its read callback, or straight from the attribute object. The macro at the end stamps
 * out the numeric, session and boolean functions over two templates: readOne reads a single name,
 * and readAcross calls it for each name of a list and insists that the values agree. Text follows
 * the same pattern in Session methods, comparing what arrived in the caller's buffer. The export
 * check walks the channels in the same way but looks only at the desired output mode.
 */
#include "iviPlugin/session/AttributeRetrieval.h"

#include <string>

#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "iviPlugin/session/ChannelNameExpansion.h"
#include "iviPlugin/session/IntegerAttribute.h"
#include "miivi/attributes/AttributeAccess.h"
#include "miivi/errors/CopyToUserBuffer.h"

namespace qxVelmarQXFgenPlugin {
namespace attributeRetrieval {

constexpr ViInt32 kDirectUserCall = 1;
using attributeId::kOutputMode;
using attributeId::kStreamingSpaceAvailableInWaveform;

// The cast to unsigned leaves one range to judge: a mode of -1 becomes 4294967295 and falls to the
// default case, which reports the mode as it was passed, -1.
void checkRetrievalMode(ViInt32 mode) {
    switch (static_cast<std::uint32_t>(mode)) {
        case kRetrieveThroughEngine:
        case kRetrieveFromAttribute:
            return;
        case 2:
            QXERR_THROW_ENTRY(qxerr::catalogue::ERR_FUNCTION_NOT_SUPPORTED_IVI,
                              [](qxerr::ElaborationBuilder& b) {
                                  b.addComment("Default retrieval mode not currently supported.");
                              });
        default:
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidAttributeValue,
                              [&](qxerr::ElaborationBuilder& b) {
                                  b.addUsageInt32("kUsageTypeRequestedValue", mode)
                                      .addUsageInt32Array("kUsageTypePossibleValues", {0, 1});
                              });
    }
}

// Shared by the numeric and the text reads, so that both refuse a disagreement with the same
// error. As it does not return, the callers need no exit path after it.
[[noreturn]] void throwDisagreement() {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_IVI, [](qxerr::ElaborationBuilder& b) {
        b.addElaboration("kFgenTooManyAttrVals")
            .addComment("Cannot resolve to a single value across contexts.");
    });
}

// Per IVI type: the direct reader and whether a value agrees with the one it is compared with.
template <class T>
struct Numeric;

template <>
struct Numeric<ViInt32> {
    static ViInt32 direct(Session& s, ViAttr id, const char* name) {
        return s.readAttributeViInt32(id, name);
    }
    static bool agree(ViInt32 previous, ViInt32 value) { return previous == value; }
    static constexpr bool kComparesWithFirst = false;
};

template <>
struct Numeric<ViInt64> {
    static ViInt64 direct(Session& s, ViAttr id, const char* name) {
        return s.readAttributeViInt64(id, name);
    }
    static bool agree(ViInt64 first, ViInt64 value) { return first == value; }
    // With the first value as the fixed reference, each later value is held against it; the other
    // types move the reference on to the value just read. For exact equality both ways accept the
    // same lists, since the first mismatch ends the read.
    static constexpr bool kComparesWithFirst = true;
};

template <>
struct Numeric<ViReal64> {
    static ViReal64 direct(Session& s, ViAttr id, const char* name) {
        return s.readAttributeViReal64(id, name);
    }
    // Reals agree within a tolerance and not bit for bit. As the reference moves on, the tolerance
    // holds between neighbouring channels and not between the first and the last.
    static bool agree(ViReal64 previous, ViReal64 value) { return compareDoubles(previous, value) == 0; }
    static constexpr bool kComparesWithFirst = false;
};

template <>
struct Numeric<ViSession> {
    static ViSession direct(Session& s, ViAttr id, const char* name) {
        // A ViSession is an unsigned 32-bit handle, so it is read with the unsigned reader.
        return s.readAttributeViUInt32(id, name);
    }
    static bool agree(ViSession previous, ViSession value) { return previous == value; }
    static constexpr bool kComparesWithFirst = false;
};

template <>
struct Numeric<ViBoolean> {
    static ViBoolean direct(Session& s, ViAttr id, const char* name) {
        return s.readAttributeViBoolean(id, name);
    }
    static bool agree(ViBoolean previous, ViBoolean value) { return previous == value; }
    static constexpr bool kComparesWithFirst = false;
};

// The caller must have refused a null output already, as this writes through it unchecked. Once
// the mode check has passed, anything but direct retrieval is the engine's mode.
template <class T>
void readOne(Session& session, const char* channelName, ViAttr id, ViInt32 mode, T* value) {
    checkRetrievalMode(mode);
    if (mode == kRetrieveFromAttribute)
        *value = Numeric<T>::direct(session, id, channelName);
    else
        miivi::getAttribute<T>(*session.wrapper(), channelName, id, kDirectUserCall, value);
}

// With ViInt32 values 3, 3 and 5 on three names, the first read sets the reference to 3, the
// second agrees, and the third has already stored 5 in the output when the comparison throws.
template <class T>
void readAcross(Session& session, const char* channelList, ViAttr id, ViInt32 mode, T* value) {
    hedera::parameterValidation::throwIfNull(value, "value");
    bool first = true;
    T compareWith{};
    forEachChannelName(session, id, channelList, [&](const char* name) {
        // Later names are skipped before the read, so the output keeps the first name's value and
        // no comparison takes place.
        if (!first && id == kStreamingSpaceAvailableInWaveform)
            return;
        readOne(session, name, id, mode, value);
        // The first value has nothing to agree with; without the test on first it would be
        // compared with the zero that compareWith starts from.
        if (!first && !Numeric<T>::agree(compareWith, *value))
            throwDisagreement();
        if (first || !Numeric<T>::kComparesWithFirst)
            compareWith = *value;
        first = false;
    });
}

}  // namespace attributeRetrieval

// Type is pasted into the function names and also selects the Numeric specialisation, so a new
// type needs both a specialisation and a line below. The single-name form tests the output for
// null itself, while the list form leaves that to readAcross.
#define QX_RETRIEVAL_FUNCTIONS(Type)                                                                  \
    void getChannelAttribute##Type##WithOptions(Session& session, const char* channelName, ViAttr id, \
                                                ViInt32 retrievalMode, Type* value) {                 \
        hedera::parameterValidation::throwIfNull(value, "value");                                     \
        attributeRetrieval::readOne(session, channelName, id, retrievalMode, value);                  \
    }                                                                                                 \
    void getAttribute##Type##WithOptions(Session& session, const char* channelList, ViAttr id,        \
                                         ViInt32 retrievalMode, Type* value) {                        \
        attributeRetrieval::readAcross(session, channelList, id, retrievalMode, value);               \
    }
QX_RETRIEVAL_FUNCTIONS(ViInt32)
QX_RETRIEVAL_FUNCTIONS(ViInt64)
QX_RETRIEVAL_FUNCTIONS(ViReal64)
QX_RETRIEVAL_FUNCTIONS(ViSession)
QX_RETRIEVAL_FUNCTIONS(ViBoolean)
#undef QX_RETRIEVAL_FUNCTIONS

std::string Session::getChannelAttributeViStringWithOptions(const char* channelName, ViAttr id,
                                                            ViInt32 retrievalMode) {
    // Checked before either path is taken, so that an unsupported mode does not reach the engine
    // branch, which would otherwise take any value but 1.
    attributeRetrieval::checkRetrievalMode(retrievalMode);
    if (retrievalMode == kRetrieveFromAttribute)
        return readAttributeString(id, channelName);
    std::string text;
    miivi::getAttributeString(*wrapper(), channelName, id, attributeRetrieval::kDirectUserCall, text);
    return text;
}

ViStatus Session::getAttributeViStringWithOptions(const char* channelList, ViAttr id, ViInt32 retrievalMode,
                                                  ViInt32 bufferSize, char* value) {
    // Must precede the cast to unsigned, where a size of -1 would turn into 18446744073709551615.
    hedera::parameterValidation::throwIfNegativeSize(bufferSize, "bufferSize");
    const auto size = static_cast<std::uint64_t>(bufferSize);
    ViStatus result = 0;
    bool first = true;
    std::string firstText;
    forEachChannelName(*this, id, channelList, [&](const char* name) {
        const std::string text = getChannelAttributeViStringWithOptions(name, id, retrievalMode);
        // Each name's text is copied over the one before, so on success the buffer holds the last
        // name's copy.
        const auto copied = static_cast<ViStatus>(miivi::copyToUserBuffer(text, size, value));
        if (first) {
            // The reference is taken from the buffer and not from the full text, so that later
            // names are compared as the caller sees them. With size 0 the buffer is not read here
            // and only the copy results are compared.
            if (size != 0)
                firstText = value;
        } else if (copied != result || (size != 0 && firstText != value)) {
            attributeRetrieval::throwDisagreement();
        }
        result = copied;
        first = false;
    });
    // The result of the last copy, which equals that of every earlier one, or 0 if the list gave
    // no name.
    return result;
}

// The output mode the user set on each channel, as the export writes it: a read through the engine would
// verify, and a tie pending in the session (channels in modes that differ among them) is its commit's to
// refuse, not its export's.
void Session::checkExportAllowed() {
    forEachChannelName(*this, attributeRetrieval::kOutputMode, "", [&](const char* name) {
        const ViInt32 outputMode =
            findIntegerAttribute(driverSession().attributeRegistry(), attributeRetrieval::kOutputMode, name)
                .getDesired();
        // Modes 0 and 1 pass. The cast makes a negative mode a large number, so this one
        // comparison refuses both sides of the range.
        if (static_cast<std::uint32_t>(outputMode) <= 1)
            return;
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidOutputMode_attribute,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageInt32("kUsageTypeInvalidValue", outputMode)
                                  .addUsageInt32Array("kUsageTypeSupportedValues", {1, 0});
                          });
    });
}

}  // namespace qxVelmarQXFgenPlugin
