#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "foundation/qxhtl/NonCopyable.h"
#include "hardware/components/engine/WaveformEntry.h"

namespace qxVelmarQXFgenPlugin {

// Reads a raw file of samples (T = 16-bit integer or double, no header) named by a creation record, in
// the record's byte order (0 little-endian, 1 big-endian). Opening raises 0xBFFA0010 with the path when the
// file cannot be opened or is no regular file (a pipe or device is refused at once, never waited for); the file is closed and the buffer freed when the reader goes. Used by one thread.
template <typename T>
class BinaryFileReader : private qxhtl::NonCopyableT {
public:
    explicit BinaryFileReader(const WaveformCreationRecord& record);
    ~BinaryFileReader();

    // Samples in the file: its size must be a multiple of the sample size and at most 2147483647 bytes
    // (0xBFFA0001 otherwise).
    std::int32_t elementCount();
    // The first count samples in host byte order, owned by the reader; a short file raises 0xBFFA0001.
    const T* readAll(std::int32_t count);

private:
    std::int32_t elementSize_ = sizeof(T);
    const WaveformCreationRecord& record_;
    std::FILE* file_ = nullptr;
    std::vector<T> buffer_;
};

extern template class BinaryFileReader<std::int16_t>;
extern template class BinaryFileReader<double>;

}  // namespace qxVelmarQXFgenPlugin
