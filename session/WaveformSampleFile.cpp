/*
 * A sample file is handled in two separate openings: the constructor derives the sample count from
 * the file's size alone, and readCodes opens the file again, checks that the size still matches,
 * and reads the samples into one vector. 16-bit samples go straight into that vector; doubles pass
 * through a small buffer where they are range-checked before conversion. Each failure throws, so a
 * caller gets either every code or none.
 */
#include "session/WaveformSampleFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "experts/SampleCodeConverters.h"
#include "foundation/files/RegularFileReading.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "session/FileCreationRecord.h"
#include "session/NormalisedSampleScan.h"

namespace qxVelmarQXFgenPlugin {
namespace waveformSampleFile {

// Doubles read, checked and converted at a time: 64 KiB, so that the check leaves them in cache for the
// conversion.
constexpr std::size_t kChunkSamples = 8192;
// Also keeps the sample count within 32 bits: at two bytes a sample the limit allows 1073741823
// samples.
constexpr std::uint64_t kMaxFileBytes = std::numeric_limits<std::int32_t>::max();

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

OpenFile openSampleFile(const WaveformCreationRecord& record) {
    OpenFile file(qxfiles::openRegularFileForReading(record.fileName.c_str()));
    if (!file) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeFilePath", record.fileName)
                .addEmpty()
                .addEmpty()
                .addElaboration("QXFGEN_elaboration_CannotOpenFile");
        });
    }
    return file;
}

// Asks the open file rather than its path, so the size belongs to the file that is then read, even
// if the path is replaced meanwhile.
std::uint64_t fileBytes(std::FILE* file) {
    struct stat attributes {};
    if (::fstat(::fileno(file), &attributes) != 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [](qxerr::ElaborationBuilder& b) {
            b.addElaboration("QXFGEN_elaboration_CannotReadFileAttr");
        });
    }
    return static_cast<std::uint64_t>(attributes.st_size);
}

std::uint64_t sampleBytes(std::uint32_t fileType) {
    if (fileType == kFileTypeI16)
        return sizeof(std::int16_t);
    if (fileType == kFileTypeF64)
        return sizeof(double);
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [](qxerr::ElaborationBuilder& b) {
        b.addElaboration("QXFGEN_elaboration_DataTypeUnsupported");
    });
}

// Twelve bytes of 16-bit samples give 6, three bytes leave a remainder and are refused. An empty
// file passes with a count of 0.
std::uint32_t sampleCountOf(std::uint64_t bytes, std::uint64_t perSample) {
    if (bytes % perSample != 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INSTRUMENT_STATUS_IVI, [&](qxerr::ElaborationBuilder& b) {
            b.addElaboration(perSample == sizeof(std::int16_t) ? "QXFGEN_elaboration_FileNotMultOf2Bytes"
                                                               : "QXFGEN_elaboration_FileNotMultOf8Bytes");
        });
    }
    if (bytes > kMaxFileBytes) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INSTRUMENT_STATUS_IVI, [](qxerr::ElaborationBuilder& b) {
            b.addText("File sizes larger than I32_MAX not supported");
        });
    }
    return static_cast<std::uint32_t>(bytes / perSample);
}

[[noreturn]] void throwCannotRead() {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INSTRUMENT_STATUS_IVI, [](qxerr::ElaborationBuilder& b) {
        b.addElaboration("QXFGEN_elaboration_CannotReadRequestedData");
    });
}

template <typename T>
void readSamples(std::FILE* file, T* into, std::size_t count, bool bigEndian) {
    // A short count means the end of the file or a read error; both are refused alike.
    if (std::fread(into, sizeof(T), count, file) < count)
        throwCannotRead();
    if (!bigEndian)
        return;
    // Swapping through a byte array keeps a reversed bit pattern from being handled as a double.
    std::for_each(into, into + count, [](T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        std::reverse(bytes, bytes + sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
    });
}

void readDoublesAsCodes(std::FILE* file, std::int16_t* codes, std::size_t count, bool bigEndian) {
    std::vector<double> chunk(std::min(count, kChunkSamples));
    // 10000 samples take a pass of 8192 and one of 1808. With no samples the buffer is empty, but
    // the loop is never entered, so the zero step does no harm.
    for (std::size_t first = 0; first < count; first += chunk.size()) {
        const std::size_t length = std::min(chunk.size(), count - first);
        readSamples(file, chunk.data(), length, bigEndian);
        const std::uint64_t outOfRange = findFirstSampleOutOfRange(chunk.data(), length);
        // The scan returns the length when every sample passes. Its index counts within the chunk,
        // so adding first gives the position in the file.
        if (outOfRange != length)
            throwSampleOutOfRange(chunk[outOfRange], first + outOfRange);
        convertToQ15DacCodes(chunk.data(), 1, length, codes + first);
    }
}

}  // namespace waveformSampleFile

WaveformSampleFile::WaveformSampleFile(WaveformCreationRecord record) : record_(std::move(record)) {
    using namespace waveformSampleFile;
    // Settled before the file is opened, so an unsupported type is refused whatever the path
    // holds.
    const std::uint64_t perSample = sampleBytes(record_.fileType);
    sampleCount_ = sampleCountOf(fileBytes(openSampleFile(record_).get()), perSample);
}

std::vector<std::int16_t> WaveformSampleFile::readCodes() const {
    using namespace waveformSampleFile;
    const OpenFile file = openSampleFile(record_);
    // Without this check a file that has grown would be cut off silently at the old count.
    if (fileBytes(file.get()) != sampleCount_ * sampleBytes(record_.fileType))
        throwCannotRead();
    const bool bigEndian = record_.byteOrder == 1;
    std::vector<std::int16_t> codes(sampleCount_);
    if (record_.fileType == kFileTypeI16)
        readSamples(file.get(), codes.data(), codes.size(), bigEndian);
    else
        readDoublesAsCodes(file.get(), codes.data(), codes.size(), bigEndian);
    return codes;
}

}  // namespace qxVelmarQXFgenPlugin
