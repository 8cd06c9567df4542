#pragma once

#include <cstdint>

#include "foundation/qxhtl/NonCopyable.h"
#include "qxwgen/download/DataWrapperInterface.h"

namespace qxwgen {

// Elements already in device format (16- or 32-bit samples, sequencer instructions), handed to the
// FIFO from the caller's buffer without a copy. The buffer stays the caller's and must outlive the
// write.
template <typename T>
class DataWrapperNoCopy : public DataWrapperInterface, private qxhtl::NonCopyableT {
public:
    DataWrapperNoCopy(const T* data, std::uint64_t count) : data_(data), count_(count) {}

    std::uint64_t elementCount() override { return count_; }
    bool needsConversion() override { return false; }
    const unsigned char* dataPointerAt(std::uint64_t byteOffset) override {
        return reinterpret_cast<const unsigned char*>(data_) + byteOffset;
    }
    void convertRange(std::uint64_t, std::uint64_t, unsigned char*) override {}
    std::uint64_t byteSize() override { return count_ * sizeof(T); }

private:
    const T* data_;
    std::uint64_t count_;
};

}  // namespace qxwgen
