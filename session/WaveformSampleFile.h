#pragma once

#include <cstdint>
#include <vector>

#include "hardware/components/engine/WaveformEntry.h"

namespace qxVelmarQXFgenPlugin {

// The raw sample file of one waveform as its creation record names it: 16-bit codes (file type 1) or
// normalised doubles (file type 2), without a header, in the record's byte order (0 little-endian,
// 1 big-endian). Its sample count comes from its size, so that a waveform the board cannot take is refused
// before a sample is read; its samples are read once, as the board's 16-bit codes. The file is open only
// inside each call, so that the files of a whole document can wait for their turn.
//
// Used by one thread.
class WaveformSampleFile {
public:
    // Takes the file's size. Another file type raises 0xBFFA9178; a file that cannot be opened or is no
    // regular file 0xBFFA0010 with the path (a pipe or device is refused at once, never waited for); a
    // size that is no whole number of samples or above 2147483647 bytes 0xBFFA0001.
    explicit WaveformSampleFile(WaveformCreationRecord record);

    const WaveformCreationRecord& record() const { return record_; }
    std::uint32_t sampleCount() const { return sampleCount_; }

    // Every sample in file order as the board's code: 16-bit samples as they are, doubles converted once
    // the range check passed them (0xBFFA0010 with the value and index of the first beyond
    // ±kNormalisedSampleLimit or NaN). Refused as the constructor refuses, and with 0xBFFA0001 when the
    // file no longer has the size it had.
    std::vector<std::int16_t> readCodes() const;

private:
    WaveformCreationRecord record_;
    std::uint32_t sampleCount_ = 0;
};

}  // namespace qxVelmarQXFgenPlugin
