#pragma once

#include <cstdint>

namespace qxwgen {

// How the download FIFO is set up. The defaults are the arbitrary-waveform engine's values.
struct DownloadFifoConfiguration {
    std::uint64_t fifoDepth = 40960;           // elements requested when the FIFO is configured
    std::uint64_t property4Value = 0;          // value of FIFO property 4
    std::uint64_t transferBlockBytes = 32768;  // largest number of bytes one FIFO write takes

    friend bool operator==(const DownloadFifoConfiguration&, const DownloadFifoConfiguration&) = default;
};

}  // namespace qxwgen
