#pragma once

#include <cstdint>

namespace qxwgen {

// The source of one write's data. Offsets and counts are in bytes of the output (the device format),
// not of the caller's input. A wrapper either hands out its own bytes (dataPointerAt) or converts
// straight into FIFO memory (convertRange); needsConversion says which. Used in the caller's thread.
class DataWrapperInterface {
public:
    virtual ~DataWrapperInterface() = default;
    // Samples or instructions.
    virtual std::uint64_t elementCount() = 0;
    virtual bool needsConversion() = 0;
    virtual const unsigned char* dataPointerAt(std::uint64_t byteOffset) = 0;
    // Writes byteCount output bytes, starting at output byte byteOffset, into destination.
    virtual void convertRange(std::uint64_t byteCount, std::uint64_t byteOffset,
                              unsigned char* destination) = 0;
    // Output bytes the wrapper holds: every offset and count it is asked for stays within them.
    virtual std::uint64_t byteSize() = 0;
};

}  // namespace qxwgen
