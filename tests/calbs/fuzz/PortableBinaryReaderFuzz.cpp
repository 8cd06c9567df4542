// Fuzz target of the portable binary archive reader: every input is read as a self-calibration blob, an
// external-calibration blob and a whole calibration store. Whatever reads completely must write and
// read back to the same bytes. Built with libFuzzer by scripts/fuzz.sh; the seed corpus is replayed as
// an ordinary test.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>

#include <boost/archive/archive_exception.hpp>

#include "calbs/portable_binary_iarchive.h"
#include "calbs/portable_binary_oarchive.h"
#include "foundation/qxerr/Exception.h"
#include "qxVelmarCalData/CalibrationBlobs.h"
#include "qxVelmarCalData/VelmarCalData.h"

namespace {

template <class Record>
std::string archiveOf(const Record& record) {
    std::ostringstream stream;
    {
        calbs::portable_binary_oarchive archive(stream);
        archive << record;
    }
    return stream.str();
}

template <class Record>
void expectStableRoundTrip(const Record& record) {
    const std::string written = archiveOf(record);
    Record reread;
    calbs::portable_binary_iarchive archive(written);
    archive >> reread;
    if (archiveOf(reread) != written)
        std::abort();
}

void readBlobs(std::span<const char> bytes) {
    qxvelmarcaldata::VelmarCalData store;
    try {
        qxvelmarcaldata::deserializeSelfCalDataFromBlob(bytes, store);
        expectStableRoundTrip(store.selfCalData);
    } catch (const qxerr::Exception&) {
    } catch (const boost::archive::archive_exception&) {
    }
    try {
        qxvelmarcaldata::deserializeExternalCalDataFromBlob(bytes, store);
        expectStableRoundTrip(store.externalCalData);
    } catch (const qxerr::Exception&) {
    } catch (const boost::archive::archive_exception&) {
    }
}

void readStore(std::span<const char> bytes) {
    try {
        calbs::portable_binary_iarchive archive(bytes);
        qxvelmarcaldata::VelmarCalData store;
        archive >> store;
        expectStableRoundTrip(store);
    } catch (const boost::archive::archive_exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const char> bytes(reinterpret_cast<const char*>(data), size);
    readBlobs(bytes);
    readStore(bytes);
    return 0;
}
