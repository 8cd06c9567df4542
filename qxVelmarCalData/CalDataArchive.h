#pragma once

#include <cstdint>
#include <span>
#include <sstream>
#include <string>

#include <boost/archive/archive_exception.hpp>

#include "calbs/portable_binary_iarchive.h"
#include "calbs/portable_binary_oarchive.h"
#include "qxVelmarCalData/CalDataErrors.h"

// The one pair of helpers through which every calibration record becomes bytes and back: a portable
// binary archive with flags 0 holding one record.
namespace qxvelmarcaldata {

// Appends the archive of `record` to `bytes`; on failure `bytes` keeps what it held.
template <class Record>
void saveToArchiveBytes(const Record& record, std::string& bytes) {
    std::ostringstream stream;
    {
        calbs::portable_binary_oarchive archive(stream, 0);
        archive << record;
    }
    bytes.append(stream.view());
}

// Raises the invalid-constants error of `source` with the header "Invalid Calibration Data".
[[noreturn]] void throwInvalidCalibrationData(CalConstants source);

// Replaces `record` with the one archived in `bytes`. A bad header fails with the archive's own error; a
// bad record part with the invalid-constants error of `source`. The record is read into a new one that replaces `record` only once
// it was read completely, so a failure leaves `record` as it was.
template <class Record>
void loadFromArchiveBytes(std::span<const char> bytes, Record& record, CalConstants source) {
    calbs::portable_binary_iarchive archive(bytes, 0);
    Record loaded;
    try {
        archive >> loaded;
    } catch (const boost::archive::archive_exception&) {
        throwInvalidCalibrationData(source);
    }
    record = loaded;
}

}  // namespace qxvelmarcaldata
