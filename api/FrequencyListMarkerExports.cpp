// The frequency lists of a session and the sparse markers of its waveforms.
#include "api/MemoryExports.h"
#include "attributes/table/TerminalNameCheck.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "iviPlugin/session/ChannelAttributeWrites.h"

namespace qxVelmarQXFgenPlugin::frequencyListExports {

// The list's handle, amplitude, offset and start phase as the caller gives them; the function waveform
// as the list was made for. The handle and the values are checked before the first write, so that a bad one
// is named also while generating; then the handle's write refuses a running board as a Set of it does,
// before anything changes.
inline void configureFreqList(Session& session, const char* channelName, ViInt32 handle, ViReal64 amplitude,
                              ViReal64 dcOffset, ViReal64 startPhase) {
    // An unknown handle is refused here, naming it, before the first write and whatever the output mode.
    const std::int32_t waveform = session.driverSession()
                                      .getHardware()
                                      ->frequencyListEngine()
                                      .getFrequencyListTable()
                                      .find(handle)
                                      ->second->getWaveform();
    // The lambda takes step as a generic parameter, so the same list of five settings can be run
    // with different step objects, once to check and once to write. Keep it free of effects other
    // than the step calls, because anything else in it could happen before the checks are
    // complete.
    configurationWrites::checkThenWrite(session, [&](const auto& step) {
        // This step has to stay first: its write is the one that refuses a running board. With
        // another setting ahead of it, that setting would already have changed when the refusal
        // came.
        step(channelName, QXFGEN_ATTR_FREQ_LIST_HANDLE, handle);
        step(channelName, QXFGEN_ATTR_FUNC_AMPLITUDE, amplitude);
        step(channelName, QXFGEN_ATTR_FUNC_DC_OFFSET, dcOffset);
        step(channelName, QXFGEN_ATTR_FUNC_START_PHASE, startPhase);
        // The waveform comes from the list and not from the caller. It is read before this block,
        // so a failed lookup leaves all five attributes untouched.
        step(channelName, QXFGEN_ATTR_FUNC_WAVEFORM, waveform);
    });
}

}  // namespace qxVelmarQXFgenPlugin::frequencyListExports

namespace qxVelmarQXFgenPlugin::markerExports {

// Markers are numbered from 1 for the caller; the driver session counts from 0. An index without a marker
// is refused here, as the caller gave it.
inline std::int32_t markerPosition(QXFgenSession& driver, ViInt32 index) {
    // The count is read once and serves both the range check and the maximum in the error, so the
    // reported limit is the one that was applied.
    const std::uint64_t count = driver.getHardware()->wfmEngine().getMarkerTable().getMarkerCount();
    // The test against 1 comes first because the cast alone would let 0 through, and 0 would
    // become position -1. With 3 markers, 1 to 3 pass while 0 and 4 are refused; with no markers,
    // any index is refused.
    if (index < 1 || static_cast<std::uint64_t>(index) > count)
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
            // The elaboration carries the index as the caller numbered it, with limits in the same
            // numbering. For a session without markers the maximum is reported as 0, below the
            // minimum of 1.
            b.addUsageString("kUsageTypeParameterName", "index")
                .addUsageInt32("kUsageTypeInvalidValue", index)
                .addUsageInt32("kUsageTypeMinValue", 1)
                .addUsageUInt64("kUsageTypeMaxValue", count);
        });
    // The check above guarantees an index of at least 1, so the result is never negative: with 3
    // markers, index 1 gives 0 and index 3 gives 2.
    return index - 1;
}

// The driver's answer is handed back instead of dropped, so that the export can return it to the
// caller on success.
inline ViStatus sparseMarkerName(QXFgenSession& driver, ViInt32 index, ViInt32 bufferSize, ViChar* name) {
    // The size is checked before the index, so a call with both wrong is told about bufferSize. A
    // size of 0 passes and is left to the driver.
    hedera::parameterValidation::throwIfNegativeSize(bufferSize, "bufferSize");
    // markerPosition throws for a bad index before the driver call starts, so nothing has been
    // written to name by then.
    return driver.getSparseMarkerName(markerPosition(driver, index), bufferSize, name);
}

}  // namespace qxVelmarQXFgenPlugin::markerExports

// Rows as QX_DEFINE_MEMORY_EXPORT takes them.
#define QX_FREQUENCY_LIST_EXPORTS(QX_FREQUENCY_LIST_EXPORT, QX_NOT_NULL)                                   \
    QX_FREQUENCY_LIST_EXPORT(CreateFreqList,                                                               \
                             (ViInt32 waveform, ViInt32 frequencyListLength, const ViReal64 frequencies[], \
                              const ViReal64 durations[], ViInt32* frequencyListHandle),                   \
                             QX_NOT_NULL(frequencyListHandle, "frequencyListHandle"),                      \
                             driver.createFreqList("", waveform, frequencyListLength, frequencies,         \
                                                   durations, *frequencyListHandle))                       \
    QX_FREQUENCY_LIST_EXPORT(ClearFreqList, (ViInt32 frequencyListHandle), ,                               \
                             driver.clearFreqList("", frequencyListHandle))

// The row bodies use driver and session, names that the expanding macro has to supply. The null
// check of a row must run before its body, since CreateFreqList dereferences frequencyListHandle
// to pass it on.
QX_FREQUENCY_LIST_EXPORTS(QX_DEFINE_MEMORY_EXPORT, QX_MEMORY_NOT_NULL)
#undef QX_FREQUENCY_LIST_EXPORTS

extern "C" QX_EXPORT ViStatus qxFgenVelmar_QueryFreqListCapabilities(
    ViSession vi, ViInt32* maxNumFLists, ViInt32* minFListLength, ViInt32* maxFListLength,
    ViReal64* minFListDuration, ViReal64* maxFListDuration, ViReal64* fListDurationQuantum) {
    using namespace qxVelmarQXFgenPlugin;
    using memoryExports::Capability;
    return exportCall::onSession(vi, [&](Session& session) {
        // Each entry ties an output pointer to the name used for it in errors and to the attribute
        // it is filled from. The template argument has to match the pointer's type, but two
        // entries of the same type with swapped attributes would still compile.
        memoryExports::readCapabilities(
            session, Capability<ViInt32>{maxNumFLists, "maxNumFLists", QXFGEN_ATTR_MAX_NUM_FREQ_LISTS},
            Capability<ViInt32>{minFListLength, "minFListLength", QXFGEN_ATTR_MIN_FREQ_LIST_LENGTH},
            Capability<ViInt32>{maxFListLength, "maxFListLength", QXFGEN_ATTR_MAX_FREQ_LIST_LENGTH},
            Capability<ViReal64>{minFListDuration, "minFListDuration", QXFGEN_ATTR_MIN_FREQ_LIST_DURATION},
            Capability<ViReal64>{maxFListDuration, "maxFListDuration", QXFGEN_ATTR_MAX_FREQ_LIST_DURATION},
            Capability<ViReal64>{fListDurationQuantum, "fListDurationQuantum",
                                 QXFGEN_ATTR_FREQ_LIST_DURATION_QUANTUM});
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ConfigureFreqList(ViSession vi, ViConstString channelName,
                                                             ViInt32 frequencyListHandle, ViReal64 amplitude,
                                                             ViReal64 dcOffset, ViReal64 startPhase) {
    using namespace qxVelmarQXFgenPlugin;
    // The lookup of the list and the five writes run under one hold of the session lock, so
    // another call that takes this lock cannot come between them.
    return exportCall::onSession(vi, [&](Session& session) {
        // The last three arguments are all ViReal64, so a changed order would compile without
        // complaint; keep it equal to the parameter order of configureFreqList.
        frequencyListExports::configureFreqList(session, channelName, frequencyListHandle, amplitude,
                                                dcOffset, startPhase);
    });
}

// A row's body may hold several statements, but a comma outside parentheses would split it into
// another macro argument. ConfigureSparseMarker relies on its order: the destination is checked
// before the driver configures anything, and the waveform handle attribute is set last, so it
// stays unchanged when the driver throws. GetSparseMarkerName is the row that returns a value;
// GetSparseMarkerIndexes reports its size through indexesActualSize instead.
#define QX_MARKER_EXPORTS(QX_MARKER_EXPORT, QX_NOT_NULL)                                                   \
    QX_MARKER_EXPORT(                                                                                      \
        ConfigureSparseMarker,                                                                             \
        (ViConstString name, ViInt32 wfmHandle, ViInt64 numIndexes, const ViInt64 indexes[],               \
         ViConstString destination),                                                                       \
        QX_NOT_NULL(name, "name") QX_NOT_NULL(indexes, "indexes") QX_NOT_NULL(destination, "destination"), \
        checkTerminalName(IVIFGEN_ATTR_SPARSEMARKER_DESTINATION, name, destination);                       \
        driver.configureSparseMarker(name, handleInput(wfmHandle), numIndexes, indexes, destination);      \
        setAttributeViInt32ForChannels(session, "", IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, wfmHandle))       \
    QX_MARKER_EXPORT(GetSparseMarkerName, (ViInt32 index, ViInt32 bufferSize, ViChar name[]),              \
                     QX_NOT_NULL(name, "name"),                                                            \
                     return markerExports::sparseMarkerName(driver, index, bufferSize, name))              \
    QX_MARKER_EXPORT(                                                                                      \
        GetSparseMarkerIndexes,                                                                            \
        (ViConstString name, ViInt64 bufferSize, ViInt64 indexes[], ViInt64 * indexesActualSize),          \
        QX_NOT_NULL(name, "name") QX_NOT_NULL(indexes, "indexes")                                          \
            QX_NOT_NULL(indexesActualSize, "indexesActualSize"),                                           \
        driver.getSparseMarkerIndexes(name, bufferSize, indexes, *indexesActualSize))                      \
    QX_MARKER_EXPORT(SetSparseMarkerIndexes,                                                               \
                     (ViConstString name, ViInt64 numIndexes, const ViInt64 indexes[]),                    \
                     QX_NOT_NULL(name, "name") QX_NOT_NULL(indexes, "indexes"),                            \
                     driver.setSparseMarkerIndexes(name, numIndexes, indexes))                             \
    QX_MARKER_EXPORT(DisableAllSparseMarkers, (), , driver.disableAllSparseMarkers())

// The markers go through the same defining macro as the frequency lists, so a change to
// QX_DEFINE_MEMORY_EXPORT affects both groups of exports.
QX_MARKER_EXPORTS(QX_DEFINE_MEMORY_EXPORT, QX_MEMORY_NOT_NULL)
#undef QX_MARKER_EXPORTS
