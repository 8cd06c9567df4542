// The arbitrary waveforms of a session: capabilities, creation from arrays, from sample files and from
// waveform-data-type objects, allocation and piecewise writes by handle or by name, deletion and selection.
#include <cstdint>

#include "api/ExportCallPath.h"
#include "api/MemoryExports.h"
#include "api/WdtUtility.h"
#include "api/include/qxFgenVelmar.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "session/QXFgenSession.h"

namespace qxVelmarQXFgenPlugin::waveformExports {

// The samples of a waveform-data-type object handed to write(count, samples, beforeFirstSample). The flag
// and the object are checked first; with the flag VI_TRUE the object's rate is set once the driver session
// has checked the write and made its waveform, so that a call refused for either changes nothing.
template <class Write>
void withWdtSamples(Session& session, const char* channelName, void* waveformPtr,
                    ViBoolean useRateFromWaveform, Write&& write) {
    // The flag is judged before anything of the object runs, so a value such as 2 ends the call
    // without its describe operation ever being reached. Keep this line above the read.
    const bool usesRate = usesRateOfWaveform(useRateFromWaveform);
    // Left uninitialised here because readWdtArgument zeroes the whole record before the object
    // sees it. The samples address taken from it does not point into the record, so the record may
    // go out of scope when this function ends.
    WdtDescription description;
    double sampleRate = 0.0;
    std::uint32_t sampleCount = 0;
    // The cast from void* tests nothing: waveformPtr must be non-null and must point at an object
    // whose first word is its operation table, which is why each export that comes here refuses a
    // null pointer beforehand. The address returned is the object's own memory, not a copy, so the
    // object must keep its samples alive until write has returned.
    const double* samples = readWdtArgument(description, static_cast<WdtWaveformInterface*>(waveformPtr),
                                            usesRate, sampleRate, sampleCount);
    // The object counts in unsigned 32 bits and the driver session takes a signed count. A count
    // of 0 or above 2147483647 throws here, so write never receives a zero or negative count, nor
    // a null address.
    const std::int32_t count = checkedWdtSampleCount(samples, sampleCount);
    // Without the flag sampleRate is only the placeholder 0.0, so it must not reach the attribute:
    // write gets an empty callback and the session keeps its rate. Returning the call's result
    // from a void function compiles only while write itself returns void, which holds for the
    // lambdas below.
    if (!usesRate)
        return write(count, samples, QXFgenSession::BeforeFirstSample{});
    // The callback captures local variables by reference, sampleRate among them. It may run only
    // while write is running; a driver session that kept it for later would read variables that no
    // longer exist.
    write(count, samples, [&] {
        // Uses the same channel string as the write. An object with a dT of 1e-8 s arrives here
        // with a sampleRate of 100e6 samples per second.
        setAttributeViReal64ForChannels(session, channelName, QXFGEN_ATTR_ARB_SAMPLE_RATE, sampleRate);
    });
}

}  // namespace qxVelmarQXFgenPlugin::waveformExports

// The exports that check their pointers and run one operation of the driver session (rows as
// QX_DEFINE_MEMORY_EXPORT takes them).
#define QX_WAVEFORM_EXPORTS(QX_WAVEFORM_EXPORT, QX_NOT_NULL)                                                \
    QX_WAVEFORM_EXPORT(                                                                                     \
        CreateWaveformF64,                                                                                  \
        (ViConstString channelName, ViInt32 waveformSize, const ViReal64 wfmData[], ViInt32* wfmHandle),    \
        QX_NOT_NULL(wfmHandle, "wfmHandle") QX_NOT_NULL(wfmData, "wfmData"),                                \
        driver.createWaveformF64(channelName, waveformSize, wfmData, handleOutput(wfmHandle), kNoOrigin))   \
    QX_WAVEFORM_EXPORT(                                                                                     \
        CreateWaveformI16,                                                                                  \
        (ViConstString channelName, ViInt32 waveformSize, const ViInt16 wfmData[], ViInt32* wfmHandle),     \
        QX_NOT_NULL(wfmHandle, "wfmHandle") QX_NOT_NULL(wfmData, "wfmData"),                                \
        driver.createWaveformI16(channelName, waveformSize, wfmData, handleOutput(wfmHandle), kNoOrigin))   \
    QX_WAVEFORM_EXPORT(                                                                                     \
        AllocateWaveform, (ViConstString channelName, ViInt32 waveformSize, ViInt32 * waveformHandle),      \
        QX_NOT_NULL(waveformHandle, "waveformHandle"),                                                      \
        driver.allocateWaveform(channelName, waveformSize, handleOutput(waveformHandle), kNoOrigin))        \
    QX_WAVEFORM_EXPORT(                                                                                     \
        AllocateNamedWaveform, (ViConstString channelName, ViConstString wfmName, ViInt32 waveformSize),    \
        QX_NOT_NULL(wfmName, "wfmName"), driver.allocateNamedWaveform(channelName, waveformSize, wfmName))  \
    QX_WAVEFORM_EXPORT(                                                                                     \
        SetWaveformNextWritePosition,                                                                       \
        (ViConstString channelName, ViInt32 wfmHandle, ViInt32 relativeTo, ViInt32 offset), ,               \
        driver.setWaveformNextWritePosition(channelName, handleInput(wfmHandle), relativeTo, offset))       \
    QX_WAVEFORM_EXPORT(                                                                                     \
        SetNamedWaveformNextWritePosition,                                                                  \
        (ViConstString channelName, ViConstString wfmName, ViInt32 relativeTo, ViInt32 offset),             \
        QX_NOT_NULL(wfmName, "wfmName"),                                                                    \
        driver.setNamedWaveformNextWritePosition(channelName, wfmName, relativeTo, offset))                 \
    QX_WAVEFORM_EXPORT(                                                                                     \
        WriteWaveform,                                                                                      \
        (ViConstString channelName, ViInt32 wfmHandle, ViInt32 waveformSize, const ViReal64 wfmData[]),     \
        QX_NOT_NULL(wfmData, "wfmData"),                                                                    \
        driver.writeWaveform(channelName, waveformSize, wfmData, handleInput(wfmHandle)))                   \
    QX_WAVEFORM_EXPORT(                                                                                     \
        WriteBinary16Waveform,                                                                              \
        (ViConstString channelName, ViInt32 wfmHandle, ViInt32 waveformSize, const ViInt16 wfmData[]),      \
        QX_NOT_NULL(wfmData, "wfmData"),                                                                    \
        driver.writeBinary16Waveform(channelName, waveformSize, wfmData, handleInput(wfmHandle)))           \
    QX_WAVEFORM_EXPORT(                                                                                     \
        WriteNamedWaveformF64,                                                                              \
        (ViConstString channelName, ViConstString wfmName, ViInt32 waveformSize, const ViReal64 wfmData[]), \
        QX_NOT_NULL(wfmName, "wfmName") QX_NOT_NULL(wfmData, "wfmData"),                                    \
        driver.writeNamedWaveformF64(channelName, waveformSize, wfmData, wfmName))                          \
    QX_WAVEFORM_EXPORT(                                                                                     \
        WriteNamedWaveformI16,                                                                              \
        (ViConstString channelName, ViConstString wfmName, ViInt32 waveformSize, const ViInt16 wfmData[]),  \
        QX_NOT_NULL(wfmName, "wfmName") QX_NOT_NULL(wfmData, "wfmData"),                                    \
        driver.writeNamedWaveformI16(channelName, waveformSize, wfmData, wfmName))                          \
    QX_WAVEFORM_EXPORT(DeleteNamedWaveform, (ViConstString channelName, ViConstString wfmName),             \
                       QX_NOT_NULL(wfmName, "wfmName"), driver.deleteNamedWaveform(channelName, wfmName))   \
    QX_WAVEFORM_EXPORT(                                                                                     \
        CreateWaveformFromFileI16,                                                                          \
        (ViConstString channelName, ViConstString fileName, ViInt32 byteOrder, ViInt32 * wfmHandle),        \
        QX_NOT_NULL(fileName, "fileName") QX_NOT_NULL(wfmHandle, "wfmHandle"),                              \
        driver.createWaveformFromFileI16(channelName, fileName, byteOrder, handleOutput(wfmHandle)))        \
    QX_WAVEFORM_EXPORT(                                                                                     \
        CreateWaveformFromFileF64,                                                                          \
        (ViConstString channelName, ViConstString fileName, ViInt32 byteOrder, ViInt32 * wfmHandle),        \
        QX_NOT_NULL(fileName, "fileName") QX_NOT_NULL(wfmHandle, "wfmHandle"),                              \
        driver.createWaveformFromFileF64(channelName, fileName, byteOrder, handleOutput(wfmHandle)))        \
    QX_WAVEFORM_EXPORT(ClearArbWaveform, (ViInt32 wfmHandle), ,                                             \
                       driver.clearArbWaveform("", handleInput(wfmHandle)))

// Each row gives the name without its prefix, the parameters after vi, the pointer checks and the
// driver call. Parentheses keep the commas of the parameter list within one macro argument, and a
// row without pointers leaves the third argument empty. Mind the order of arguments: the C
// functions put the handle or name before size and samples, while the driver session's operations
// take it after them. ClearArbWaveform has no channel parameter, so its row supplies a fixed
// string.
QX_WAVEFORM_EXPORTS(QX_DEFINE_MEMORY_EXPORT, QX_MEMORY_NOT_NULL)
#undef QX_WAVEFORM_EXPORTS

extern "C" QX_EXPORT ViStatus qxFgenVelmar_QueryArbWfmCapabilities(ViSession vi, ViInt32* maxNumWfms,
                                                                   ViInt32* wfmQuantum,
                                                                   ViInt32* minNumberOfSamples,
                                                                   ViInt32* maxNumberOfSamples) {
    using namespace qxVelmarQXFgenPlugin;
    using memoryExports::Capability;
    // The lambda returns nothing; onSession supplies the ViStatus. Checks and driver calls report
    // refusals by throwing, and the public interface promises that no function throws, so whatever
    // can throw belongs inside the lambda, here and in the exports below.
    return exportCall::onSession(vi, [&](Session& session) {
        // Each output pointer travels with its parameter name and the attribute that fills it. All
        // four have the same type, so a mixed-up pair would compile without complaint and answer,
        // say, the quantum as the minimum size.
        memoryExports::readCapabilities(
            session, Capability<ViInt32>{maxNumWfms, "maxNumWfms", QXFGEN_ATTR_MAX_NUM_WAVEFORMS},
            Capability<ViInt32>{wfmQuantum, "wfmQuantum", QXFGEN_ATTR_WAVEFORM_QUANTUM},
            Capability<ViInt32>{minNumberOfSamples, "minNumberOfSamples", QXFGEN_ATTR_MIN_WAVEFORM_SIZE},
            Capability<ViInt32>{maxNumberOfSamples, "maxNumberOfSamples", QXFGEN_ATTR_MAX_WAVEFORM_SIZE});
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ConfigureArbWaveform(ViSession vi, ViConstString channelName,
                                                                ViInt32 wfmHandle, ViReal64 gain,
                                                                ViReal64 offset) {
    using namespace qxVelmarQXFgenPlugin;
    // The handle, gain and offset go to one helper in a single call, so that the selection and the
    // two values are handled together under one entry into the session.
    return exportCall::onSession(vi, [&](Session& session) {
        // The braces hold the attribute to write, the parameter name and the handle as the caller
        // gave it. Gain is the voltage at a sample of 1.0 and offset is added to it: with gain 2.0
        // and offset 0.5, a sample of 1.0 comes out at 2.5 V and one of -1.0 at -1.5 V.
        memoryExports::selectWithGainAndOffset(
            session, channelName, {QXFGEN_ATTR_ARB_WAVEFORM_HANDLE, "wfmHandle", wfmHandle}, gain, offset);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_CreateWaveformWDT(ViSession vi, ViConstString channelName,
                                                             ViAddr waveformPtr,
                                                             ViBoolean useRateFromWaveform,
                                                             ViInt32* wfmHandle) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        // Both pointers are tested before the object's own code is called. When both are null, the
        // refusal names wfmHandle, since it is tested first.
        hedera::parameterValidation::throwIfNull(wfmHandle, "wfmHandle");
        hedera::parameterValidation::throwIfNull(waveformPtr, "waveformPtr");
        // The lambda is where the three waveform-object exports differ: withWdtSamples reads and
        // checks the object, then calls it once with the count, the samples and the step that sets
        // the rate.
        waveformExports::withWdtSamples(
            session, channelName, waveformPtr, useRateFromWaveform,
            [&](std::int32_t count, const double* samples, const QXFgenSession::BeforeFirstSample& setRate) {
                // The same operation as CreateWaveformF64 uses, with setRate as an added last
                // argument. The rate is handed over rather than set here, because setting it
                // before the driver session has checked the write would leave it changed after a
                // refused creation.
                session.driverSession().createWaveformF64(channelName, count, samples,
                                                          memoryExports::handleOutput(wfmHandle),
                                                          memoryExports::kNoOrigin, setRate);
            });
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_WriteWDTWaveform(ViSession vi, ViConstString channelName,
                                                            ViInt32 wfmHandle, ViAddr waveformPtr,
                                                            ViBoolean useRateFromWaveform) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        // Only the object is tested here. The waveform handle is a plain number, and whether it
        // names a waveform is left to the driver session.
        hedera::parameterValidation::throwIfNull(waveformPtr, "waveformPtr");
        waveformExports::withWdtSamples(
            session, channelName, waveformPtr, useRateFromWaveform,
            [&](std::int32_t count, const double* samples, const QXFgenSession::BeforeFirstSample& setRate) {
                // The samples go in at the waveform's write position and count every channel's. On
                // two channels, an object of 64 samples fills 32 per channel, so a waveform
                // allocated with 64 takes two such calls.
                session.driverSession().writeWaveform(channelName, count, samples,
                                                      memoryExports::handleInput(wfmHandle), setRate);
            });
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_WriteNamedWaveformWDT(ViSession vi, ViConstString channelName,
                                                                 ViConstString wfmName, ViAddr waveformPtr,
                                                                 ViBoolean useRateFromWaveform) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        // The name is tested for null before the object is asked for anything; its spelling is
        // judged later, by the driver session.
        hedera::parameterValidation::throwIfNull(wfmName, "wfmName");
        hedera::parameterValidation::throwIfNull(waveformPtr, "waveformPtr");
        waveformExports::withWdtSamples(
            session, channelName, waveformPtr, useRateFromWaveform,
            [&](std::int32_t count, const double* samples, const QXFgenSession::BeforeFirstSample& setRate) {
                // WriteNamedWaveformF64 runs this operation without the last argument. Here
                // setRate goes along, so the rate changes only once the write has been checked,
                // also when the waveform has to be made first.
                session.driverSession().writeNamedWaveformF64(channelName, count, samples, wfmName, setRate);
            });
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_CreateArbWaveform(ViSession vi, ViInt32 waveformSize,
                                                             const ViReal64 wfmData[], ViInt32* wfmHandle) {
    // Forwards to the public function, which brings the session entry, the pointer checks and the
    // status with it. Wrapping this call in onSession would only enter the session a second time.
    // This signature has no channel parameter, so a fixed string is passed.
    return qxFgenVelmar_CreateWaveformF64(vi, "", waveformSize, wfmData, wfmHandle);
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_CreateBinary16ArbWaveform(ViSession vi, ViInt32 waveformSize,
                                                                     const ViInt16 wfmData[],
                                                                     ViInt32* wfmHandle) {
    // The 16-bit counterpart, forwarded in the same way; waveformSize counts samples, not bytes.
    return qxFgenVelmar_CreateWaveformI16(vi, "", waveformSize, wfmData, wfmHandle);
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_CreateChannelArbWaveform(ViSession vi, ViConstString channelName,
                                                                    ViInt64 waveformSize,
                                                                    const ViReal64 wfmData[],
                                                                    ViInt32* wfmHandle) {
    // The 64-bit size is narrowed before the session is entered, because an oversized one must
    // return 0xBFFA2005 without touching the session or its error information. 2147483647 still
    // goes through as size; 2147483648 does not, and the inner call never runs.
    return qxVelmarQXFgenPlugin::memoryExports::withLegacySize(vi, waveformSize, [&](ViInt32 size) {
        return qxFgenVelmar_CreateWaveformF64(vi, channelName, size, wfmData, wfmHandle);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_CreateChannelArbWaveform16(ViSession vi, ViConstString channelName,
                                                                      ViInt64 waveformSize,
                                                                      const ViInt16 wfmData[],
                                                                      ViInt32* wfmHandle) {
    return qxVelmarQXFgenPlugin::memoryExports::withLegacySize(vi, waveformSize, [&](ViInt32 size) {
        // Inside the lambda use size, the narrowed value. Passing waveformSize would convert it to
        // 32 bits implicitly.
        return qxFgenVelmar_CreateWaveformI16(vi, channelName, size, wfmData, wfmHandle);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_CreateChannelArbWaveform32(ViSession vi, ViConstString channelName,
                                                                      ViInt64 waveformSize,
                                                                      const ViInt32 data[],
                                                                      ViInt32* wfmHandle) {
    using namespace qxVelmarQXFgenPlugin;
    // No other export takes 32-bit samples, so this one enters the session itself instead of
    // forwarding. The size check stays outermost, for the same reason as in the two functions
    // above.
    return memoryExports::withLegacySize(vi, waveformSize, [&](ViInt32 size) {
        return exportCall::onSession(vi, [&](Session& session) {
            // Tested in the same order as in the array exports, the handle before the data, so a
            // call with both null names wfmHandle in each of them.
            hedera::parameterValidation::throwIfNull(wfmHandle, "wfmHandle");
            hedera::parameterValidation::throwIfNull(data, "data");
            // By the public header, only the low 16 bits of each element are written: 74565
            // (0x12345) goes in as 9029 (0x2345). Callers must therefore scale their samples to 16
            // bits beforehand.
            session.driverSession().createChannelArbWaveform32(channelName, size, data,
                                                               memoryExports::handleOutput(wfmHandle));
        });
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_CreateWaveformFromFileHWS(ViSession vi, ViConstString channelName,
                                                                     ViConstString fileName,
                                                                     ViBoolean useRateFromWaveform,
                                                                     ViBoolean useGainAndOffsetFromWaveform,
                                                                     ViInt32* wfmHandle) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        // The arguments are checked although the operation is not supported, so a null pointer or
        // a bad flag is reported as such before the general refusal.
        hedera::parameterValidation::throwIfNull(fileName, "fileName");
        hedera::parameterValidation::throwIfNull(wfmHandle, "wfmHandle");
        // Called only for the refusal it may raise; the value it returns is not used, here and on
        // the next check.
        hedera::parameterValidation::checkedFlag(useRateFromWaveform, "useRateFromWaveform");
        hedera::parameterValidation::checkedFlag(useGainAndOffsetFromWaveform,
                                                 "useGainAndOffsetFromWaveform");
        // Only the channel string is handed on: the file is not opened here, neither flag has an
        // effect, and nothing in this body writes to wfmHandle. By the public header the call ends
        // in 0xBFFA0011.
        session.driverSession().createWaveformFromFileHWS(channelName);
    });
}
