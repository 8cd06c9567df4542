#pragma once

// Test control of the FPGA interface library stand-in. Only tests include this header.
//
// The stand-in keeps one process-wide personality that every bitfile carries: a signature and tables of
// FIFO and register names (by default the two download FIFOs "wfm gen.download fifo 0" and "... 1" as
// FIFOs 0 and 1, no register). A bitfile opens when its path is a readable file or was added here.
// Each FIFO of a session drains what is written (or released after a write acquisition) into a memory
// sink that tests read, and a read takes bytes that tests supply. All functions are thread-safe; tests
// call `reset` first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/qxfpga/QxFpga.h"

namespace qxfpga::testing {

inline constexpr std::uint32_t kNoFifo = 0xFFFFFFFFu;
// Depth of a FIFO written before it was configured.
inline constexpr std::size_t kDefaultFifoDepth = 4096;

// One library call as it arrived: the entry point's name, its session, its FIFO (kNoFifo for calls
// without one) and its element count or attribute (0 where it has none).
struct Call {
    std::string function;
    QxFpga_Session session = 0;
    std::uint32_t fifo = kNoFifo;
    std::uint64_t count = 0;

    friend bool operator==(const Call&, const Call&) = default;
};

struct FifoState {
    bool configured = false;
    bool started = false;
    std::size_t depth = 0;
    // Elements handed out by write acquisition and not released yet.
    std::size_t acquired = 0;
    // Raw 64-bit value of every property set, by property number.
    std::map<std::uint32_t, std::uint64_t> properties;
};

// Closes every session and restores the default personality; clears faults and the call log, and turns
// the log off.
QXFPGA_EXPORT void reset();

QXFPGA_EXPORT void addBitfile(const std::string& path);
QXFPGA_EXPORT void setSignature(const std::array<std::uint32_t, QxFpga_SignatureWords>& signature);
QXFPGA_EXPORT void addFifo(const std::string& name, std::uint32_t fifo);
QXFPGA_EXPORT void addRegister(const std::string& name, std::uint32_t reg);

// The next `times` calls of `function` (an entry point's name) answer `code` and do nothing else;
// a negative `times` arms the fault until reset.
QXFPGA_EXPORT void failCall(const std::string& function, QxFpga_Status code, int times = 1);

// The call log is off until a test turns it on: it then keeps the first 65536 calls (more would make
// the library's calls allocate), until the test turns it off again or resets.
QXFPGA_EXPORT void recordCalls(bool on);
// The calls logged, in order.
QXFPGA_EXPORT std::vector<Call> calls();
// The names of the calls logged, in order.
QXFPGA_EXPORT std::vector<std::string> callNames();

QXFPGA_EXPORT bool isOpen(QxFpga_Session session);
QXFPGA_EXPORT bool isDownloaded(QxFpga_Session session);
QXFPGA_EXPORT std::size_t openSessionCount();

// Empty for an unknown session or FIFO.
QXFPGA_EXPORT std::vector<std::uint8_t> writtenBytes(QxFpga_Session session, std::uint32_t fifo);
// Bytes written to the FIFO since it was created, kept or not; 0 for an unknown session or FIFO.
QXFPGA_EXPORT std::uint64_t writtenByteCount(QxFpga_Session session, std::uint32_t fifo);
// The sum of the bytes written to the FIFO since it was created (each byte as an unsigned value), kept or
// not: the sink reads every byte; 0 for an unknown session or FIFO.
QXFPGA_EXPORT std::uint64_t writtenByteSum(QxFpga_Session session, std::uint32_t fifo);
// A FIFO that does not keep its bytes only counts them, so that large downloads cost no host memory;
// answers false for an unknown session.
QXFPGA_EXPORT bool keepWrittenBytes(QxFpga_Session session, std::uint32_t fifo, bool keep);
QXFPGA_EXPORT void supplyReadBytes(QxFpga_Session session, std::uint32_t fifo,
                                   const std::vector<std::uint8_t>& bytes);
QXFPGA_EXPORT std::optional<FifoState> fifoState(QxFpga_Session session, std::uint32_t fifo);

// Resets the stand-in when it begins and when it ends.
class ScopedFpgaLibrary {
public:
    ScopedFpgaLibrary() { reset(); }
    ~ScopedFpgaLibrary() { reset(); }
    ScopedFpgaLibrary(const ScopedFpgaLibrary&) = delete;
    ScopedFpgaLibrary& operator=(const ScopedFpgaLibrary&) = delete;
};

}  // namespace qxfpga::testing
