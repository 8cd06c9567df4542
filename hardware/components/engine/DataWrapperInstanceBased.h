#pragma once

#include <cstdint>

#include "hardware/components/engine/InterleavedConversionInterface.h"
#include "qxwgen/download/DataWrapperNoCopy.h"

namespace qxVelmarQXFgenPlugin {

// Sample data for one channel of a write: the arbitrary-waveform engine takes the wrappers whose
// instance index is its own channel, so one list can carry every channel's data.
class DataWrapperInstanceBasedInterface : public qxwgen::DataWrapperInterface {
public:
    virtual std::uint32_t instanceIndex() = 0;
    // The channels this wrapper's channel is converted together with, this one among them; nullptr when
    // it is converted on its own.
    virtual InterleavedConversionInterface* interleavedConversion() = 0;
};

// Samples already in device format, handed out from the caller's buffer without a copy; the buffer
// must outlive the write.
template <typename T>
class DataWrapperNoCopyInstanceBased final : public DataWrapperInstanceBasedInterface {
public:
    DataWrapperNoCopyInstanceBased(const T* data, std::uint64_t count, std::uint32_t instance)
        : data_(data, count), instance_(instance) {}

    std::uint32_t instanceIndex() override { return instance_; }
    InterleavedConversionInterface* interleavedConversion() override { return nullptr; }
    std::uint64_t elementCount() override { return data_.elementCount(); }
    bool needsConversion() override { return false; }
    const unsigned char* dataPointerAt(std::uint64_t byteOffset) override {
        return data_.dataPointerAt(byteOffset);
    }
    void convertRange(std::uint64_t, std::uint64_t, unsigned char*) override {}
    std::uint64_t byteSize() override { return data_.byteSize(); }

private:
    qxwgen::DataWrapperNoCopy<T> data_;
    std::uint32_t instance_;
};

}  // namespace qxVelmarQXFgenPlugin
