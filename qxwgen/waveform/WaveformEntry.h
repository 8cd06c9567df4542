// The generation library's waveform entry (qxwgen::WaveformEntry); the driver's derived entry is
// hardware/components/engine/WaveformEntry.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "foundation/qxhtl/NonCopyable.h"
#include "qxwgen/waveform/WaveformMetaData.h"

namespace qxwgen {

// One row of a waveform table: the waveform's handle and its shared metadata.
class WaveformEntry : private qxhtl::NonCopyableT {
public:
    WaveformEntry(std::string name, std::uint32_t handle, std::uint32_t length)
        : metaData_(std::make_shared<WaveformMetaData>(WaveformMetaData{std::move(name), length, 0, 0})),
          handle_(handle) {}
    virtual ~WaveformEntry() = default;

    std::string getName() const { return metaData_->name; }
    std::uint32_t getHandle() const { return handle_; }
    WaveformMetaData& getMetaData() const { return *metaData_; }
    const std::shared_ptr<WaveformMetaData>& getMetaDataPointer() const { return metaData_; }

private:
    std::shared_ptr<WaveformMetaData> metaData_;
    std::uint32_t handle_;
};

}  // namespace qxwgen
