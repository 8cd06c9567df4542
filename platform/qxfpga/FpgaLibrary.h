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
#include <string_view>
#include <vector>

#include "platform/qxfpga/QxFpga.h"
#include "platform/qxfpga/testing/QxFpgaTesting.h"

namespace qxfpga::detail {

// The sum of the bytes as unsigned values, sixteen bytes per step.
std::uint64_t byteSum(const std::uint8_t* first, std::size_t count);

struct FifoModel {
    bool configured = false;
    bool started = false;
    std::size_t depth = 0;
    // What drained, unless the FIFO only counts it (as a board taking the bytes by DMA would).
    std::vector<std::uint8_t> sink;
    bool keepsWrittenBytes = true;
    std::uint64_t writtenCount = 0;
    // The sum of every byte drained, kept or not: the sink reads each byte, as a board would.
    std::uint64_t writtenSum = 0;
    // Host-side buffer that write and read acquisitions hand out.
    std::vector<std::uint8_t> hostBuffer;
    std::size_t writeAcquired = 0;
    std::size_t readAcquired = 0;
    std::deque<std::uint8_t> readSource;
    std::map<std::uint32_t, std::uint64_t> properties;

    void drain(const std::uint8_t* first, std::size_t count) {
        writtenCount += count;
        writtenSum += byteSum(first, count);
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

// One library call as the call log keeps it: plain values, so that recording allocates nothing.
struct CallRecord {
    const char* function;  // the entry point's name, a literal
    QxFpga_Session session = 0;
    std::uint32_t fifo = testing::kNoFifo;
    std::uint64_t count = 0;
};

struct Fault {
    QxFpga_Status code = 0;
    int remaining = 0;  // negative: until reset
};

// The whole state of the stand-in: personality, sessions, armed faults and the call log, under one mutex.
// Entry points reach their session or FIFO through `call`, which logs the call (when a test turned the log
// on) and answers an armed fault before the body runs; bodies run under the mutex.
class FpgaLibrary {
public:
    // Made at first use and never destroyed: a thread still inside a call outlives exit().
    static FpgaLibrary& instance();

    template <typename Body>
    QxFpga_Status call(const CallRecord& entry, Body body) {
        std::lock_guard lock(mutex_);
        record(entry);
        if (const auto fault = takeFault(entry.function))
            return *fault;
        return body();
    }
    template <typename Body>
    QxFpga_Status withSession(const CallRecord& entry, Body body) {
        return call(entry, [&] {
            SessionModel* session = findSession(entry.session);
            return session ? body(*session) : QxFpga_ErrorInvalidSession;
        });
    }
    template <typename Body>
    QxFpga_Status withFifo(const CallRecord& entry, Body body) {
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
    void recordCalls(bool on);
    std::vector<testing::Call> calls();
    template <typename Read>
    auto inspect(Read read) {
        std::lock_guard lock(mutex_);
        return read(sessions_);
    }

private:
    FpgaLibrary();
    void restoreDefaults();
    void record(const CallRecord& entry);
    std::optional<QxFpga_Status> takeFault(const char* function);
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
    std::map<std::string, Fault, std::less<>> faults_;
    bool recording_ = false;
    std::vector<CallRecord> log_;  // never grows past the capacity reserved when recording began
};

}  // namespace qxfpga::detail
