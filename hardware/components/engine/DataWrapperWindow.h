#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "hardware/components/engine/DataWrapperInstanceBased.h"

namespace qxVelmarQXFgenPlugin {

// Samples first .. first+count-1 of another wrapper of the same channel, as a wrapper of their own:
// offsets are moved by the window's start, and the window's size keeps every request within it.
class DataWrapperWindow final : public DataWrapperInstanceBasedInterface {
public:
    // first + count must not exceed the whole's element count, and count must not be 0.
    DataWrapperWindow(std::shared_ptr<DataWrapperInstanceBasedInterface> whole, std::uint64_t first,
                      std::uint64_t count)
        : whole_(std::move(whole)),
          bytesPerElement_(whole_->byteSize() / whole_->elementCount()),
          firstByte_(first * bytesPerElement_),
          count_(count) {}

    std::uint32_t instanceIndex() override { return whole_->instanceIndex(); }
    std::uint64_t elementCount() override { return count_; }
    bool needsConversion() override { return whole_->needsConversion(); }
    const unsigned char* dataPointerAt(std::uint64_t byteOffset) override {
        return whole_->dataPointerAt(firstByte_ + byteOffset);
    }
    void convertRange(std::uint64_t byteCount, std::uint64_t byteOffset,
                      unsigned char* destination) override {
        whole_->convertRange(byteCount, firstByte_ + byteOffset, destination);
    }
    std::uint64_t byteSize() override { return count_ * bytesPerElement_; }

private:
    std::shared_ptr<DataWrapperInstanceBasedInterface> whole_;
    std::uint64_t bytesPerElement_;
    std::uint64_t firstByte_;
    std::uint64_t count_;
};

}  // namespace qxVelmarQXFgenPlugin
