#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/qxfpga/QxFpga.h"
#include "platform/qxfpga/testing/QxFpgaTesting.h"

namespace qxfpga::detail {

struct FifoModel {
    bool configured = false;
    bool started = false;
    std::size_t depth = 0;
    // What drained, unless the FIFO only counts it (as a board taking the bytes by DMA would).
    std::vector<std::uint8_t> sink;
    bool keepsWrittenBytes = true;
    std::uint64_t writtenCount = 0;
    // Host-side buffer that write and read acquisitions hand out.
    std::vector<std::uint8_t> hostBuffer;
    std::size_t writeAcquired = 0;
    std::size_t readAcquired = 0;
    std::deque<std::uint8_t> readSource;
    std::map<std::uint32_t, std::uint64_t> properties;

    void drain(const std::uint8_t* first, std::size_t count) {
        writtenCount += count;
        if (keepsWrittenBytes)
            sink.insert(sink.end(), first, first + count);
    }
};

struct SessionModel {
    std::string bitfile;
    std::string resource;
    bool downloaded = false;
    std::map<std::uint32_t, FifoModel> fifos;
};

struct Fault {
    QxFpga_Status code = 0;
    int remaining = 0;  // negative: until reset
};

// The whole state of the stand-in: personality, sessions, armed faults and the call log, under one mutex.
// Entry points reach their session or FIFO through `call`, which logs the call and answers an armed fault
// before the body runs; bodies run under the mutex.
class FpgaLibrary {
public:
    static FpgaLibrary& instance();

    template <typename Body>
    QxFpga_Status call(const testing::Call& entry, Body body) {
        std::lock_guard lock(mutex_);
        log_.push_back(entry);
        if (const auto fault = takeFault(entry.function))
            return *fault;
        return body();
    }
    template <typename Body>
    QxFpga_Status withSession(const testing::Call& entry, Body body) {
        return call(entry, [&] {
            SessionModel* session = findSession(entry.session);
            return session ? body(*session) : QxFpga_ErrorInvalidSession;
        });
    }
    template <typename Body>
    QxFpga_Status withFifo(const testing::Call& entry, Body body) {
        return withSession(entry, [&](SessionModel& session) {
            if (!fifoNumbers_.contains(entry.fifo))
                return QxFpga_Status{QxFpga_ErrorResourceNotFound};
            return body(session.fifos[entry.fifo]);
        });
    }

    // Under the lock (inside a body).
    QxFpga_Status open(const char* bitfile, const char* signature, const char* resource,
                       QxFpga_Session& session);
    QxFpga_Status close(QxFpga_Session session);
    QxFpga_Status signature(std::uint32_t* words, std::size_t& count) const;
    QxFpga_Status findResource(const char* name, bool isFifo, std::uint32_t& number) const;

    // Test control; each takes the lock.
    void reset();
    void addBitfile(const std::string& path);
    void setSignature(const std::array<std::uint32_t, QxFpga_SignatureWords>& words);
    void addResource(const std::string& name, std::uint32_t number, bool isFifo);
    void failCall(const std::string& function, QxFpga_Status code, int times);
    std::vector<testing::Call> calls();
    template <typename Read>
    auto inspect(Read read) {
        std::lock_guard lock(mutex_);
        return read(sessions_);
    }

private:
    FpgaLibrary();
    void restoreDefaults();
    std::optional<QxFpga_Status> takeFault(const std::string& function);
    SessionModel* findSession(QxFpga_Session session);
    bool bitfileExists(const char* path) const;
    std::string signatureText() const;

    std::mutex mutex_;
    std::map<QxFpga_Session, SessionModel> sessions_;
    QxFpga_Session lastSession_ = 0;
    std::set<std::string> addedBitfiles_;
    std::array<std::uint32_t, QxFpga_SignatureWords> signature_{};
    std::map<std::string, std::uint32_t> fifos_;
    std::set<std::uint32_t> fifoNumbers_;
    std::map<std::string, std::uint32_t> registers_;
    std::map<std::string, Fault> faults_;
    std::vector<testing::Call> log_;
};

}  // namespace qxfpga::detail
