#pragma once

#include <cstdint>

namespace qxFgenImportExport {

// What an attribute-configuration import needs of a driver session to re-create a listed arbitrary
// waveform: its channel list, the file it was read from (byte order 0 little-endian, 1 big-endian; file
// type 1 16-bit samples, 2 64-bit floating-point samples) and the handle it had.
class ArbWaveformCreationInterface {
public:
    virtual ~ArbWaveformCreationInterface() = default;
    // Raises what createWaveformFromTypedData would raise for this waveform alone (its handle, channels,
    // file and samples) and changes nothing.
    virtual void checkWaveformFromTypedData(const char* channels, const char* fileName,
                                            std::int32_t byteOrder, std::int32_t fileType,
                                            std::int32_t handle) = 0;
    virtual void createWaveformFromTypedData(const char* channels, const char* fileName,
                                             std::int32_t byteOrder, std::int32_t fileType,
                                             std::int32_t handle) = 0;
};

}  // namespace qxFgenImportExport
