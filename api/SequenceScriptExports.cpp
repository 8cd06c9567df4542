// The sequences and generation scripts of a session, and its whole waveform memory.
#include "api/MemoryExports.h"

// Rows as QX_DEFINE_MEMORY_EXPORT takes them. Loop counts are unsigned for the driver session: a negative
// one reads as a count above the limit and is refused.
#define QX_SEQUENCE_SCRIPT_EXPORTS(QX_SEQUENCE_SCRIPT_EXPORT, QX_NOT_NULL)                                  \
    QX_SEQUENCE_SCRIPT_EXPORT(                                                                              \
        CreateArbSequence,                                                                                  \
        (ViInt32 sequenceLength, const ViInt32 wfmHandle[], const ViInt32 wfmLoopCount[],                   \
         ViInt32* seqHandle),                                                                               \
        QX_NOT_NULL(wfmHandle, "wfmHandle") QX_NOT_NULL(wfmLoopCount, "wfmLoopCount")                       \
            QX_NOT_NULL(seqHandle, "seqHandle"),                                                            \
        driver.createArbSequence("", sequenceLength, unsignedArray(wfmHandle), unsignedArray(wfmLoopCount), \
                                 nullptr, nullptr, nullptr, handleOutput(seqHandle)))                       \
    QX_SEQUENCE_SCRIPT_EXPORT(                                                                              \
        CreateAdvancedArbSequence,                                                                          \
        (ViInt32 sequenceLength, const ViInt32 wfmHandles[], const ViInt32 loopCounts[],                    \
         const ViInt32 sampleCounts[], const ViInt32 markerLocations[], ViInt32 coercedMarkers[],           \
         ViInt32* seqHandle),                                                                               \
        QX_NOT_NULL(wfmHandles, "wfmHandles") QX_NOT_NULL(loopCounts, "loopCounts")                         \
            QX_NOT_NULL(seqHandle, "seqHandle"),                                                            \
        driver.createArbSequence("", sequenceLength, unsignedArray(wfmHandles), unsignedArray(loopCounts),  \
                                 sampleCounts, markerLocations, coercedMarkers, handleOutput(seqHandle)))   \
    QX_SEQUENCE_SCRIPT_EXPORT(ClearArbSequence, (ViInt32 seqHandle), ,                                      \
                              driver.clearArbSequence("", handleInput(seqHandle)))                          \
    QX_SEQUENCE_SCRIPT_EXPORT(ClearArbMemory, (), , driver.clearArbMemory(""))                              \
    QX_SEQUENCE_SCRIPT_EXPORT(WriteScript, (ViConstString channelName, ViConstString script),               \
                              QX_NOT_NULL(script, "script"), driver.writeScript(channelName, script))       \
    QX_SEQUENCE_SCRIPT_EXPORT(DeleteScript, (ViConstString channelName, ViConstString scriptName),          \
                              QX_NOT_NULL(scriptName, "scriptName"),                                        \
                              driver.deleteScript(channelName, scriptName))

// Expands each row into one exported function that runs its null checks in the order written and
// then the driver operation. For CreateAdvancedArbSequence, sampleCounts, markerLocations and
// coercedMarkers have no null check and go to the driver as given; CreateArbSequence passes null
// for all three. The script rows likewise hand channelName on unchecked. New handles are written
// straight into the caller's seqHandle, and a seqHandle of -1 reaches clearArbSequence as
// 0xFFFFFFFF.
QX_SEQUENCE_SCRIPT_EXPORTS(QX_DEFINE_MEMORY_EXPORT, QX_MEMORY_NOT_NULL)
#undef QX_SEQUENCE_SCRIPT_EXPORTS

extern "C" QX_EXPORT ViStatus qxFgenVelmar_QueryArbSeqCapabilities(ViSession vi, ViInt32* maxNumSeqs,
                                                                   ViInt32* minSeqLength,
                                                                   ViInt32* maxSeqLength,
                                                                   ViInt32* maxLoopCount) {
    using namespace qxVelmarQXFgenPlugin;
    using memoryExports::Capability;
    // All four pointers are checked before the first attribute is read, so a null maxLoopCount,
    // although last, leaves the other three outputs unwritten.
    return exportCall::onSession(vi, [&](Session& session) {
        // The argument order is also the order of checks and reads. With two null pointers the
        // earlier one is named in the error; if reading maxSeqLength fails, maxNumSeqs and
        // minSeqLength already hold their values and maxLoopCount is untouched.
        memoryExports::readCapabilities(
            session, Capability<ViInt32>{maxNumSeqs, "maxNumSeqs", QXFGEN_ATTR_MAX_NUM_SEQUENCES},
            Capability<ViInt32>{minSeqLength, "minSeqLength", QXFGEN_ATTR_MIN_SEQUENCE_LENGTH},
            Capability<ViInt32>{maxSeqLength, "maxSeqLength", QXFGEN_ATTR_MAX_SEQUENCE_LENGTH},
            Capability<ViInt32>{maxLoopCount, "maxLoopCount", QXFGEN_ATTR_MAX_LOOP_COUNT});
    });
}

// Selects a sequence on the named channels and sets its gain and offset through one grouped write.
// The handle is looked up before that write begins, so a seqHandle of 7 that the session's
// sequence table lacks throws the sequence-not-found error, naming "seqHandle" and 7, with
// selection, gain and offset unchanged. A handle of -1 means no sequence and skips the lookup.
extern "C" QX_EXPORT ViStatus qxFgenVelmar_ConfigureArbSequence(ViSession vi, ViConstString channelName,
                                                                ViInt32 seqHandle, ViReal64 gain,
                                                                ViReal64 offset) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        // The attribute in the braces does more than name what is written: it also makes the
        // lookup use the sequence table instead of the waveform table and picks the matching
        // error. The text beside it is the parameter name the caller sees in that error, so it has
        // to follow the export's signature.
        memoryExports::selectWithGainAndOffset(
            session, channelName, {QXFGEN_ATTR_ARB_SEQUENCE_HANDLE, "seqHandle", seqHandle}, gain, offset);
    });
}
