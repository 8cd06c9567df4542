/*
 * Reads a headerless sample file once it is open: elementCount derives the number of samples from
 * the file size, and readAll loads the number asked for into the reader's own buffer. The record
 * is held by reference and its byte order is looked at only in readAll, so it must outlive the
 * reader. Failures are raised as catalogue errors.
 */
#include "session/BinaryFileReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/files/RegularFileReading.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "session/SessionErrors.h"

namespace qxVelmarQXFgenPlugin {
namespace binaryFileReaderDetail {

template <typename T>
const char* notMultipleElaboration() {
    return sizeof(T) == 2 ? "QXFGEN_elaboration_FileNotMultOf2Bytes"
                          : "QXFGEN_elaboration_FileNotMultOf8Bytes";
}

// 0x1234 from a big-endian file is read as 0x3412 on a little-endian host; reversing the bytes
// gives 0x1234 again.
template <typename T>
void reverseBytes(T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
}

}  // namespace binaryFileReaderDetail

template <typename T>
BinaryFileReader<T>::BinaryFileReader(const WaveformCreationRecord& record)
    : record_(record), file_(qxfiles::openRegularFileForReading(record.fileName.c_str())) {
    if (!file_) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeFilePath", record_.fileName)
                .addEmpty()
                .addEmpty()
                .addElaboration("QXFGEN_elaboration_CannotOpenFile");
        });
    }
}

template <typename T>
BinaryFileReader<T>::~BinaryFileReader() {
    if (file_)
        std::fclose(file_);
}

template <typename T>
std::int32_t BinaryFileReader<T>::elementCount() {
    struct stat attributes {};
    if (::fstat(::fileno(file_), &attributes) != 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [](qxerr::ElaborationBuilder& b) {
            b.addElaboration("QXFGEN_elaboration_CannotReadFileAttr");
        });
    }
    const auto size = static_cast<std::uint64_t>(attributes.st_size);
    // A file of 10 bytes holds five 16-bit samples but is refused for doubles, as 2 bytes would be
    // left over.
    if (size % static_cast<std::uint64_t>(elementSize_) != 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INSTRUMENT_STATUS_IVI, [](qxerr::ElaborationBuilder& b) {
            b.addElaboration(binaryFileReaderDetail::notMultipleElaboration<T>());
        });
    }
    // The limit is on bytes, not samples, so a file of doubles can hold at most 268435455 of them.
    if (size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INSTRUMENT_STATUS_IVI, [](qxerr::ElaborationBuilder& b) {
            b.addText("File sizes larger than I32_MAX not supported");
        });
    }
    return static_cast<std::int32_t>(size / static_cast<std::uint64_t>(elementSize_));
}

template <typename T>
const T* BinaryFileReader<T>::readAll(std::int32_t count) {
    // A negative count is taken as 0, which reads nothing and cannot fall short.
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    buffer_.resize(wanted);
    if (std::fread(buffer_.data(), static_cast<std::size_t>(elementSize_), wanted, file_) < wanted) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INSTRUMENT_STATUS_IVI, [](qxerr::ElaborationBuilder& b) {
            b.addElaboration("QXFGEN_elaboration_CannotReadRequestedData");
        });
    }
    if (record_.byteOrder == 1)
        std::for_each(buffer_.begin(), buffer_.end(), binaryFileReaderDetail::reverseBytes<T>);
    // The pointer is good until the next readAll, which refills the buffer, or until the reader
    // goes.
    return buffer_.data();
}

// The member bodies are visible only here, so a further sample type needs its own line here and in
// the header.
template class BinaryFileReader<std::int16_t>;
template class BinaryFileReader<double>;

}  // namespace qxVelmarQXFgenPlugin
