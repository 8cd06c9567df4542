#include "qxVelmarCalData/VelmarCalData.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <sstream>

#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "foundation/files/OwnDescription.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxhtl/AtExit.h"
#include "foundation/qxhtl/OpenSessionsAtExit.h"
#include "foundation/qxhtl/OwningProcess.h"
#include "qxVelmarCalData/CalDataArchive.h"
#include "qxVelmarCalData/CalibrationFile.h"
#include "qxVelmarCalData/InvalidSelector.h"

namespace qxvelmarcaldata {
namespace {

// The XML archive's type tables are the serialization library's static objects, made at their first use
// and destroyed at exit whatever this library does. The gate's action at exit, set up once a first write
// has made them all, runs before they go: it bars new writes, which are refused as calls on the sessions
// the closers at exit close (a refused write never waits: its caller may hold locks the closers need),
// and waits for the writes in flight until the closers' deadline.
class XmlWriteGate {
public:
    // A write holds the gate as a shared lock.
    void lock_shared() {
        writer_.takeOver();
        const std::lock_guard lock(mutex_);
        if (barred_) {
            QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_SESSION_HANDLE,
                              [](qxerr::ElaborationBuilder& b) { b.addComment("The process is exiting."); });
        }
        ++writing_;
    }
    void unlock_shared() {
        const std::lock_guard lock(mutex_);
        --writing_;
        changed_.notify_all();
    }
    // A child made by fork that never wrote has no write to wait for: it leaves the gate alone.
    void barAtExit() {
        if (!writer_.isThisProcess())
            return;
        std::unique_lock lock(mutex_);
        barred_ = true;
        changed_.wait_until(lock, qxhtl::exitDeadline(), [&] { return writing_ == 0; });
    }

    // Only for a child's fork handler: the child counts none of its parent's writes, whose threads are not
    // in it, and may take the mutex whoever held it at the fork.
    void forgetInheritedWrites() {
        new (&mutex_) std::mutex;
        new (&changed_) std::condition_variable;
        writing_ = 0;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int writing_ = 0;
    bool barred_ = false;
    // The process that wrote last.
    qxhtl::OwningProcess writer_;
};

void writeXml(const VelmarCalData& store, std::ostream& text) {
    boost::archive::xml_oarchive archive(text, 0);
    archive << boost::serialization::make_nvp("data", store);
}

XmlWriteGate* gateMade = nullptr;

XmlWriteGate& xmlWrites() {
    static XmlWriteGate& gate = [&]() -> XmlWriteGate& {
        gateMade = new XmlWriteGate;
        return *gateMade;
    }();
    [[maybe_unused]] static const bool tablesMade = [] {
        std::ostringstream discarded;
        writeXml(VelmarCalData(), discarded);
        return true;
    }();
    static const qxhtl::AtExit barAtExit([] { gate.barAtExit(); });
    return gate;
}

const bool forgottenInChildren = (qxfiles::forgetInForkedChild([] {
                                      if (gateMade)
                                          gateMade->forgetInheritedWrites();
                                  }),
                                  true);

using RecordWriter = void (*)(const VelmarCalData& store, std::string& bytes);

// Indexed by CalDataRecordSelector - 1.
constexpr std::array<RecordWriter, 4> kBinaryFileRecords{
    [](const VelmarCalData& store, std::string& bytes) { saveToArchiveBytes(store.selfCalData, bytes); },
    [](const VelmarCalData& store, std::string& bytes) { saveToArchiveBytes(store.externalCalData, bytes); },
    [](const VelmarCalData& store, std::string& bytes) {
        saveToArchiveBytes(store.manufacturingCalData, bytes);
    },
    [](const VelmarCalData& store, std::string& bytes) { saveToArchiveBytes(store, bytes); },
};

}  // namespace

VelmarCalData::VelmarCalData() : manufacturingCalData(defaultModuleInfo()) {}

VelmarCalData::VelmarCalData(const ManufacturingCalData& manufacturingCalData,
                             const ExternalCalData& externalCalData, const SelfCalData& selfCalData)
    : manufacturingCalData(manufacturingCalData),
      externalCalData(externalCalData),
      selfCalData(selfCalData) {}

void VelmarCalData::serializeExternalCalDataToBlob(std::string& blob) const {
    saveToArchiveBytes(externalCalData, blob);
}

void VelmarCalData::serializeSelfCalDataToBlob(std::string& blob) const {
    saveToArchiveBytes(selfCalData, blob);
}

void VelmarCalData::serializeToXmlFile(const std::string& path) const {
    std::ostringstream text;
    {
        const std::shared_lock writing(xmlWrites());
        writeXml(*this, text);
    }
    writeCalibrationFile(path, text.view());
}

void VelmarCalData::serializeToBinaryFile(std::int32_t selector, const std::string& path) const {
    requireSelector("content", selector, 1, static_cast<std::int32_t>(kBinaryFileRecords.size()));
    std::string bytes;
    kBinaryFileRecords[static_cast<std::size_t>(selector - 1)](*this, bytes);
    writeCalibrationFile(path, bytes);
}

ModuleInfo defaultModuleInfo() {
    ModuleInfo info;
    info.serialNumber = 0x1234;
    info.productNumber = 0x1234;
    info.modelName = "qxVelmar";
    info.moduleAssemblyDate = unixEpochTimestamp();
    return info;
}

}  // namespace qxvelmarcaldata
