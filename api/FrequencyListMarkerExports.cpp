// The sparse markers of a session's waveforms.
#include "api/MemoryExports.h"
#include "foundation/qxerr/Exception.h"
#include "iviPlugin/session/ChannelAttributeWrites.h"

namespace qxVelmarQXFgenPlugin::markerExports {

constexpr ViAttr kSparseMarkerWaveformHandle = 1250706;

// Markers are numbered from 1 for the caller; the driver session counts from 0.
inline std::int32_t markerPosition(ViInt32 index) {
    if (index < 1)
        QXERR_THROW(
            qxerr::errorCode(0x0010), "ivierrors::ERR_INVALID_VALUE",
            [&](qxerr::ElaborationBuilder& b) { b.addUsageInt32("kUsageTypeRequestedValue", index); });
    return index - 1;
}

}  // namespace qxVelmarQXFgenPlugin::markerExports

// Rows as QX_DEFINE_MEMORY_EXPORT takes them.
#define QX_MARKER_EXPORTS(QX_MARKER_EXPORT, QX_NOT_NULL)                                                    \
    QX_MARKER_EXPORT(                                                                                       \
        ConfigureSparseMarker,                                                                              \
        (ViConstString name, ViInt32 wfmHandle, ViInt64 numIndexes, const ViInt64 indexes[],                \
         ViConstString destination),                                                                        \
        QX_NOT_NULL(name, "name") QX_NOT_NULL(indexes, "indexes") QX_NOT_NULL(destination, "destination"),  \
        driver.configureSparseMarker(name, handleInput(wfmHandle), numIndexes, indexes, destination);       \
        setAttributeViInt32ForChannels(session, "", markerExports::kSparseMarkerWaveformHandle, wfmHandle)) \
    QX_MARKER_EXPORT(                                                                                       \
        GetSparseMarkerName, (ViInt32 index, ViInt32 bufferSize, ViChar name[]), QX_NOT_NULL(name, "name"), \
        return driver.getSparseMarkerName(markerExports::markerPosition(index), bufferSize, name))          \
    QX_MARKER_EXPORT(                                                                                       \
        GetSparseMarkerIndexes,                                                                             \
        (ViConstString name, ViInt64 bufferSize, ViInt64 indexes[], ViInt64 * indexesActualSize),           \
        QX_NOT_NULL(name, "name") QX_NOT_NULL(indexes, "indexes")                                           \
            QX_NOT_NULL(indexesActualSize, "indexesActualSize"),                                            \
        driver.getSparseMarkerIndexes(name, bufferSize, indexes, *indexesActualSize))                       \
    QX_MARKER_EXPORT(SetSparseMarkerIndexes,                                                                \
                     (ViConstString name, ViInt64 numIndexes, const ViInt64 indexes[]),                     \
                     QX_NOT_NULL(name, "name") QX_NOT_NULL(indexes, "indexes"),                             \
                     driver.setSparseMarkerIndexes(name, numIndexes, indexes))                              \
    QX_MARKER_EXPORT(DisableAllSparseMarkers, (), , driver.disableAllSparseMarkers())

QX_MARKER_EXPORTS(QX_DEFINE_MEMORY_EXPORT, QX_MEMORY_NOT_NULL)
#undef QX_MARKER_EXPORTS
